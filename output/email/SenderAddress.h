#pragma once

#include <QString>

// The sender of the photo's e-mails, [Sender] Address: set in the options, and read once
// for each e-mail, so the address the e-mail window shows is the one it goes out from.
namespace senderAddress {

// The setting as the file holds it now, without blanks around it (the placeholder
// without one).
QString read();

// True when `sender` can go out as the sender of a message: a plain address that is not
// the placeholder the program ships with.
bool isSet(const QString& sender);

} // namespace senderAddress
