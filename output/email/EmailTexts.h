#pragma once

#include <QString>

class QWidget;

// The e-mail road's messages and the link every message ends with.
namespace emailTexts {

// The product's web page, linked at the end of every message (also in README.md).
inline constexpr const char* kProductPage = "https://www.vantor.example/lumeno";

inline constexpr const char* kSubject = "My Photo";

// Language sections and their English texts.
inline constexpr const char* kSentSection = "MsgEmail";
inline constexpr const char* kSent = "E-mail Sent!";
inline constexpr const char* kNoSenderSection = "MsgEmailSender";
inline constexpr const char* kNoSender = "Please put your own e-mail address in the Options first.";
inline constexpr const char* kNotAnAddressSection = "MsgEmailAddress";
inline constexpr const char* kNotAnAddress = "This is not an e-mail address:";

// "E-mail Sent!", information icon, a blank title.
void showSent(QWidget* parent);
// "Error <number>", two line breaks and the advice to try again; critical icon, "Error".
void showNotSent(QWidget* parent, int errorNumber);
QString notSentText(int errorNumber);
// Asks for the sender's address in the options.
void showNoSender(QWidget* parent);
// Names the recipient that is not a plain address.
void showNotAnAddress(QWidget* parent, const QString& address);

} // namespace emailTexts
