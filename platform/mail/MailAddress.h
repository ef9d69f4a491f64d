#pragma once

#include <QString>
#include <QStringList>

// Plain e-mail addresses ("name@example.org"): the only form the mailer accepts, so that a
// typed text can never add a header line, a recipient or a display name to a message.
namespace mailAddress {

// True for local@domain with exactly one "@"; the local part a dot-atom (letters, digits
// and !#$%&'*+-/=?^_`{|}~, dots between them), the domain at least two dot-separated
// labels of letters, digits and inner hyphens. Anything else is refused: blanks, CR/LF,
// commas, quotes, "<>", brackets, non-ASCII letters.
bool isPlain(const QString& address);

// The recipient text split at ";", each part trimmed, empty parts dropped, and a part that
// repeats an earlier one (in any letter case) dropped: every address is named once.
QStringList splitRecipients(const QString& text);

// The first part of `addresses` that is not a plain address, or an empty text when all are.
QString firstNotPlain(const QStringList& addresses);

// The part after the "@" of a plain address, in lower case.
QString domainOf(const QString& address);

} // namespace mailAddress
