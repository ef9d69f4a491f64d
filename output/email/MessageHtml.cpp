/*
 * Turns a typed message into HTML body text in one left-to-right pass. A '<' that begins a tag or
 * comment copies it whole, and an '&' that begins a character reference is kept. Any other '<',
 * '>' or '&' is escaped. Each line break (CR, LF or CRLF) becomes "<BR>" and a newline. tagEnd and
 * beginsReference only look ahead; fromTyped decides what to write and moves the index.
 */
#include "output/email/MessageHtml.h"

namespace messageHtml {
namespace {

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isHexDigit(QChar c) { return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Where the tag or comment that begins at `at` (a '<') ends, just past its '>'; 0 when
// none begins there. A tag is "<name", "</name" or "<!name" up to the first '>' outside
// quotes; a comment "<!--" up to "-->".
qsizetype tagEnd(const QString& text, qsizetype at)
{
    if (QStringView(text).mid(at).startsWith(u"<!--")) {
        // An unclosed comment returns 0, so its '<' is written as "&lt;".
        const qsizetype close = text.indexOf(QStringLiteral("-->"), at + 4);
        return close < 0 ? 0 : close + 3;
    }
    qsizetype name = at + 1;
    if (name < text.size() && (text[name] == u'/' || text[name] == u'!'))
        ++name;
    if (name >= text.size() || !isAsciiLetter(text[name]))
        return 0;
    QChar quote;
    // A '>' inside quotes does not end the tag: in <a title="x>y"> the tag runs to the last '>'. A
    // quote left open runs to the end of the text and returns 0.
    for (qsizetype i = name + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return 0;
}

// Whether a character reference ("&amp;", "&#233;", "&#xE9;") begins at `at` (an '&').
bool beginsReference(const QString& text, qsizetype at)
{
    qsizetype i = at + 1;
    const bool numeric = i < text.size() && text[i] == u'#';
    const bool hex = numeric && i + 1 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X');
    i += numeric ? (hex ? 2 : 1) : 0;
    const qsizetype first = i;
    // The name or number is read for at most 32 characters, so a longer run never counts as a
    // reference.
    while (i < text.size() && i - first < 32
           && (hex           ? isHexDigit(text[i])
                   : numeric ? isAsciiDigit(text[i])
                             : isAsciiLetter(text[i]) || isAsciiDigit(text[i])))
        ++i;
    // "&amp;" and "&#233;" pass. "&#;" fails because nothing was read, "&1a;" fails because a
    // named reference must begin with a letter, and "&amp" fails without its ';'.
    return i > first && i < text.size() && text[i] == u';' && (numeric || isAsciiLetter(text[first]));
}

} // namespace

QString fromTyped(const QString& message)
{
    QString html;
    // Escapes lengthen the text, so an eighth more is reserved up front.
    html.reserve(message.size() + message.size() / 8);
    for (qsizetype i = 0; i < message.size(); ++i) {
        const QChar c = message[i];
        if (c == u'<') {
            if (const qsizetype end = tagEnd(message, i)) {
                html += QStringView(message).mid(i, end - i);
                // Set to end - 1 because the loop's ++i then lands just past the '>'.
                i = end - 1;
            } else {
                html += QStringLiteral("&lt;");
            }
        } else if (c == u'>') {
            html += QStringLiteral("&gt;");
        } else if (c == u'&') {
            html += beginsReference(message, i) ? QStringLiteral("&") : QStringLiteral("&amp;");
        } else if (c == u'\r' || c == u'\n') {
            // A CR followed by LF is one break, not two.
            if (c == u'\r' && i + 1 < message.size() && message[i + 1] == u'\n')
                ++i;
            html += QStringLiteral("<BR>\n");
        } else {
            html += c;
        }
    }
    return html;
}

} // namespace messageHtml
