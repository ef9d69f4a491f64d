#pragma once

#include <QString>

class AppError;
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
// Follows it when the text refused holds more than one address.
inline constexpr const char* kSeparateSection = "MsgEmailSeparate";
inline constexpr const char* kSeparate = "To send the photo to more than one address, separate the addresses with ;";

inline constexpr const char* kNoRecipientSection = "MsgEmailNoRecipient";
inline constexpr const char* kNoRecipient = "Please type the e-mail address to send the photo to.";

// Why an e-mail was not sent, in the program's own words: %1 is the mail server (or the
// recipients' domain), %2 the seconds waited; the last, for anything else, shows the
// error's number and the server's or the library's words, which a parent can look up.
inline constexpr const char* kNoServerSection = "MsgEmailNoServer";
inline constexpr const char* kNoServer
    = "The e-mail was not sent: there is no such mail server (%1). Please check the e-mail address.";
inline constexpr const char* kNoSetServerSection = "MsgEmailNoSetServer";
inline constexpr const char* kNoSetServer = "The e-mail was not sent: there is no such mail server (%1). Please check "
                                            "the mail server set in Lumeno.ini ([Mail Server] Host).";
inline constexpr const char* kNoLookupSection = "MsgEmailNoLookup";
inline constexpr const char* kNoLookup = "The e-mail was not sent: the mail server for %1 could not be looked up. "
                                         "Is this computer connected to the internet?";
inline constexpr const char* kRefusedSection = "MsgEmailRefused";
inline constexpr const char* kRefused = "The e-mail was not sent: the mail server (%1) refused the connection.";
inline constexpr const char* kNoAnswerSection = "MsgEmailNoAnswer";
inline constexpr const char* kNoAnswer = "The e-mail was not sent: the mail server (%1) did not answer within %2 seconds.";
// A server that did not take the message, or one of its addresses (%2); its own words
// follow on a line of their own.
inline constexpr const char* kRejectedSection = "MsgEmailRejected";
inline constexpr const char* kRejected = "The e-mail was not sent: the mail server (%1) did not accept it. It said:";
inline constexpr const char* kAddressRejectedSection = "MsgEmailAddressRejected";
inline constexpr const char* kAddressRejected
    = "The e-mail was not sent: the mail server (%1) did not accept the address %2. It said:";
inline constexpr const char* kNoLibrarySection = "MsgEmailNoLibrary";
inline constexpr const char* kNoLibrary
    = "The e-mail was not sent: the mail library (libcurl) is missing. Please install it, then try again.";
// A [Mail Server] value in the settings file that cannot be used.
inline constexpr const char* kBadPortSection = "MsgEmailBadPort";
inline constexpr const char* kBadPort = "The e-mail was not sent: the mail server's port set in Lumeno.ini "
                                        "([Mail Server] Port) is not a number from 1 to 65535. Please check it.";
inline constexpr const char* kBadHostSection = "MsgEmailBadHost";
inline constexpr const char* kBadHost = "The e-mail was not sent: the mail server set in Lumeno.ini ([Mail Server] "
                                        "Host) is not the name of a computer. Please check it.";
inline constexpr const char* kNotSentSection = "MsgEmailNotSent";
inline constexpr const char* kNotSent = "The e-mail was not sent. Error %1: %2";

// What the progress panel says while the e-mail goes out, and while the mail server is
// still to answer (%1: the seconds it has left at most).
inline constexpr const char* kSendingSection = "MsgEmailSending";
inline constexpr const char* kSending = "Sending the e-mail... Please wait.";
inline constexpr const char* kWaitingSection = "MsgEmailWaiting";
inline constexpr const char* kWaiting = "Waiting for the mail server to answer (at most %1 more seconds)...";

// "E-mail Sent!", information icon, a blank title.
void showSent(QWidget* parent);
// Why the e-mail was not sent (notSentText); critical icon, "Error".
void showNotSent(QWidget* parent, const QString& text);
// `serverFromSettings`: the server was [Mail Server] Host, so a name that does not exist
// is the setting's fault, not the address's.
QString notSentText(const AppError& error, bool serverFromSettings = false);
// Asks for the recipients' addresses.
void showNoRecipient(QWidget* parent);
// The progress panel's words.
QString sendingText();
QString waitingText(long secondsLeft);
// Asks for the sender's address in the options; the program's name as the title.
void showNoSender(QWidget* parent);
// Names the recipient that is not a plain address; one that holds more than one address
// (separated by commas or blanks) is told how to separate them.
void showNotAnAddress(QWidget* parent, const QString& address);

} // namespace emailTexts
