#include "platform/mail/SmtpReplies.h"

#include <cctype>
#include <utility>

namespace {

// Hands each whole line of `bytes` (what was kept of an earlier part first) to `line`,
// without its line break, and keeps an unended rest for next time. A line that never ends
// is kept only as far as a reply line may be long.
template <typename LineHandler> void splitLines(QByteArray& part, const QByteArray& bytes, LineHandler line)
{
    constexpr qsizetype kLongestLine = 4096;
    part += bytes;
    qsizetype start = 0;
    for (qsizetype end = part.indexOf('\n'); end >= 0; end = part.indexOf('\n', start)) {
        QByteArray whole = part.mid(start, end - start);
        if (whole.endsWith('\r'))
            whole.chop(1);
        line(whole);
        start = end + 1;
    }
    part.remove(0, start);
    if (part.size() > kLongestLine)
        part.truncate(kLongestLine);
}

bool isReplyCode(const QByteArray& line)
{
    return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0]))
        && std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2]));
}

// Control characters would break the message's lines, direction marks could turn its
// words round.
bool showsAsBlank(QChar c)
{
    const QChar::Category category = c.category();
    return c.isSpace() || category == QChar::Other_Control || category == QChar::Other_Format;
}

} // namespace

void SmtpReplies::sent(const QByteArray& bytes)
{
    splitLines(m_sentPart, bytes, [this](const QByteArray& line) { command(line); });
}

void SmtpReplies::received(const QByteArray& bytes)
{
    splitLines(m_receivedPart, bytes, [this](const QByteArray& line) { replyLine(line); });
}

void SmtpReplies::command(const QByteArray& line)
{
    const qsizetype blank = line.indexOf(' ');
    m_verb = (blank < 0 ? line : line.left(blank)).toUpper();
    if (m_verb != "RCPT")
        return;
    const qsizetype open = line.indexOf('<');
    const qsizetype close = line.indexOf('>', open + 1);
    m_recipient = open >= 0 && close > open ? QString::fromUtf8(line.mid(open + 1, close - open - 1)) : QString();
}

void SmtpReplies::replyLine(const QByteArray& line)
{
    if (!isReplyCode(line))
        return; // not a reply line: nothing a user could be told
    m_reply << line;
    constexpr qsizetype kMostLines = 50;
    if (line.size() > 3 && line[3] == '-' && m_reply.size() < kMostLines)
        return; // more lines of the same reply follow
    const QList<QByteArray> reply = std::exchange(m_reply, {});
    if (reply.first()[0] == '4' || reply.first()[0] == '5')
        m_refusal = Refusal{plainWords(reply), m_verb == "RCPT" ? m_recipient : QString()};
    else if (m_verb != "QUIT")
        m_refusal.reset();
}

QString SmtpReplies::plainWords(const QList<QByteArray>& lines)
{
    QString words;
    for (const QByteArray& line : lines) {
        if (words.isEmpty())
            words = QString::fromUtf8(line.left(3));
        words += u' ' + QString::fromUtf8(line.mid(4));
    }
    QString plain;
    plain.reserve(words.size());
    for (const QChar c : words) {
        const bool blank = showsAsBlank(c);
        if (!blank)
            plain += c;
        else if (!plain.isEmpty() && !plain.endsWith(u' '))
            plain += u' ';
    }
    plain = plain.trimmed();
    if (plain.size() <= kMaxWords)
        return plain;
    const QString ellipsis = QStringLiteral("...");
    qsizetype cut = kMaxWords - ellipsis.size();
    if (plain.at(cut).isLowSurrogate())
        --cut; // never half a character
    return plain.left(cut).trimmed() + ellipsis;
}
