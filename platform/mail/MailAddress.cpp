/*
 * Checks addresses character by character against fixed ASCII sets. isPlain splits an address at
 * its single "@" and hands the local part to isDotAtom and the domain to isDomain, which apply
 * isAtomCharacter and isLabel to each character. splitRecipients, firstNotPlain and domainOf serve
 * callers that take a list of recipients or need the domain of an address that has already passed
 * isPlain.
 */
#include "platform/mail/MailAddress.h"

namespace mailAddress {
namespace {

// Lengths are counted in UTF-16 units, which for the ASCII text that passes equals characters.
constexpr qsizetype kMaxLocalLength = 64;
constexpr qsizetype kMaxDomainLength = 253;
constexpr qsizetype kMaxLabelLength = 63;

bool isLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool isAtomCharacter(QChar c)
{
    static constexpr char16_t kSpecials[] = u"!#$%&'*+-/=?^_`{|}~";
    if (isLetterOrDigit(c))
        return true;
    for (const char16_t special : kSpecials) {
        // The string literal keeps its terminating zero in kSpecials, and skipping that zero keeps
        // a NUL character from matching.
        if (special != 0 && c.unicode() == special)
            return true;
    }
    return false;
}

bool isDotAtom(QStringView text)
{
    if (text.isEmpty() || text.size() > kMaxLocalLength || text.front() == u'.' || text.back() == u'.')
        return false;
    // A default QChar is never a dot, so the first character passes the double-dot test; a leading
    // dot was already refused above.
    QChar previous;
    for (const QChar c : text) {
        if (c == u'.') {
            if (previous == u'.')
                return false;
        } else if (!isAtomCharacter(c)) {
            return false;
        }
        previous = c;
    }
    return true;
}

bool isLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > kMaxLabelLength || label.front() == u'-' || label.back() == u'-')
        return false;
    for (const QChar c : label) {
        if (!isLetterOrDigit(c) && c != u'-')
            return false;
    }
    return true;
}

bool isDomain(QStringView domain)
{
    if (domain.size() > kMaxDomainLength)
        return false;
    // split keeps empty parts, so "a..org" or a trailing dot as in "example.org." gives an empty
    // label that isLabel refuses.
    const QList<QStringView> labels = domain.split(u'.');
    // A single label such as "localhost" is refused.
    if (labels.size() < 2)
        return false;
    for (const QStringView label : labels) {
        if (!isLabel(label))
            return false;
    }
    return true;
}

} // namespace

bool isPlain(const QString& address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at < 0 || address.indexOf(u'@', at + 1) >= 0)
        return false;
    return isDotAtom(QStringView(address).left(at)) && isDomain(QStringView(address).mid(at + 1));
}

QStringList splitRecipients(const QString& text)
{
    QStringList addresses;
    for (const QString& part : text.split(u';')) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty() && !addresses.contains(trimmed, Qt::CaseInsensitive))
            addresses << trimmed;
    }
    return addresses;
}

QString firstNotPlain(const QStringList& addresses)
{
    for (const QString& address : addresses) {
        if (!isPlain(address))
            return address;
    }
    return {};
}

// With no "@", lastIndexOf gives -1, so the whole text comes back, lowered.
QString domainOf(const QString& address) { return address.mid(address.lastIndexOf(u'@') + 1).toLower(); }

} // namespace mailAddress
