#pragma once

#include "platform/AppError.h"

// A lookup or a send that failed, with what went wrong in a form the e-mail window can put
// into its own words: the kind, and the server (or the recipients' domain) it concerned.
class MailError : public AppError {
public:
    enum class Kind {
        NoSuchServer,   // the name does not exist, or its domain takes no mail
        LookupFailed,   // the name could not be looked up (no answer from the name service)
        Refused,        // the server did not take the connection
        NoAnswer,       // the server did not answer in time
        Rejected,       // the server answered with a refusal: its words, and the address it refused
        LibraryMissing, // the mail library could not be loaded
        Other,          // anything else: the number and the server's or the library's words
    };

    MailError(Kind kind, int number, QString description, QString server = {}, long seconds = 0)
        : AppError(number, std::move(description)), m_kind(kind), m_server(std::move(server)), m_seconds(seconds)
    {
    }

    // The server `server` refused with `words` (plain text), the address `recipient` when
    // it refused an address.
    static MailError rejected(int number, const QString& server, const QString& words, const QString& recipient)
    {
        MailError error(Kind::Rejected, number, QStringLiteral("The mail server refused: ") + words, server);
        error.m_serverWords = words;
        error.m_recipient = recipient;
        return error;
    }

    Kind kind() const { return m_kind; }
    // The mail server's name, or the domain whose mail server was looked up.
    const QString& server() const { return m_server; }
    // For NoAnswer: how long the server was given.
    long seconds() const { return m_seconds; }
    // For Rejected: what the server said, as one line of plain text, and the address it
    // refused (empty when it refused the message, not an address).
    const QString& serverWords() const { return m_serverWords; }
    const QString& refusedRecipient() const { return m_recipient; }

private:
    Kind m_kind;
    QString m_server;
    long m_seconds;
    QString m_serverWords;
    QString m_recipient;
};
