#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real SMTP server on 127.0.0.1 for the tests (Debian's aiosmtpd, run by the system's
// own Python), keeping every message it takes as Python's e-mail reader decodes it.
class SmtpSink {
public:
    SmtpSink();
    ~SmtpSink();

    // Starts the server; false (with the reason in error()) when it could not.
    bool start();
    // Where a silent server stops answering: it never greets, it takes no recipient, or it
    // has the whole message.
    enum class SilentFrom { Connect, Recipient, Data };
    // Starts instead a server that answers until `from` and then goes silent, QUIT
    // included, hanging up `hangUpSeconds` later (tests/support/smtp_silent.py).
    bool startSilent(int hangUpSeconds, SilentFrom from = SilentFrom::Data);
    // Where a refusing server refuses: each recipient, or the message once it has it.
    enum class RefuseAt { Recipient, Data };
    // Starts instead a server that gives `reply` (code first, lines separated by "\n") at
    // `at` (tests/support/smtp_refusing.py).
    bool startRefusing(RefuseAt at, const QString& reply);
    int port() const { return m_port; }
    QString error() const { return m_error; }

    // The messages taken so far, oldest first: "mail_from", "rcpt_tos", "headers" ([name,
    // value] pairs), "html", "attachments" ([{"filename", "content_type", "disposition",
    // "data_base64"}]).
    QList<QJsonObject> messages() const;
    // The greetings (EHLO or HELO) received so far: one per connection that spoke SMTP.
    QStringList greetings() const;

    // The value of the header `name` (any case) in `message`; empty when missing.
    static QString header(const QJsonObject& message, const QString& name);
    static QStringList headerNames(const QJsonObject& message);

private:
    bool startScript(const QString& script, const QStringList& arguments);
    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
    QString m_error;
};

// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
int closedLoopbackPort();
