#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct MailMessage;
class SendClock;

// The e-mail component: finds a mail server for an address and sends messages to it over
// SMTP. Lookups and sends run on a thread of their own while the calling thread goes on
// handling everything but user input; `Progress` arrives on the calling thread.
class SMTP : public QObject {
    Q_OBJECT
public:
    explicit SMTP(QObject* parent = nullptr);
    ~SMTP() override;

    // The server the next SendMessage delivers through, and its port.
    QString Server;
    int Port = 25;

    // The mail server for the domain of `address` (a plain address, blanks around it
    // allowed): the exchanger of lowest preference among its MX records, the domain
    // itself when it has none. Throws AppError when the address is not plain, and a
    // MailError (number MailServerNotFound) when the domain does not exist, takes no mail
    // or the lookup fails.
    QString LookupMailServer(const QString& address);

    // Sends `message` to all its recipients, or only to `envelopeRecipients` when given
    // (the To line still names them all). Throws AppError when a field is not what the
    // message may carry (see mailHeaderLines) or an attachment cannot be read (53), and a
    // MailError when the server does not take the message (libcurl's result code).
    void SendMessage(const MailMessage& message);
    void SendMessage(const MailMessage& message, const QStringList& envelopeRecipients);

    // The DNS answer for a domain's MX records, as the system resolver gives it.
    struct DnsReply {
        enum class Status { Answer, NoData, NoSuchDomain, Failed };
        Status status = Status::Failed;
        QByteArray answer;
    };
    using DnsQuery = std::function<DnsReply(const QByteArray& domain)>;
    // Tests answer lookups from canned replies; nullptr restores the system resolver.
    static void setDnsQueryForTests(DnsQuery query);

    // Seconds allowed to connect (the server's greeting included), and for a whole send.
    static constexpr long kConnectTimeout = 20;
    static constexpr long kSendTimeout = 120;
    // The limits the next sends keep (tests shorten them).
    long connectTimeout = kConnectTimeout;
    long sendTimeout = kSendTimeout;

    // True while SendMessage runs and the server keeps it waiting: nothing went out or
    // came in for a moment (SendClock::kSilence), whatever the step of the exchange.
    bool serverSilent() const;
    // The whole seconds the running send's limits still leave the server (at least 1);
    // without a send, the whole send's limit.
    long secondsLeft() const;

signals:
    // `sent` of `total` bytes of the message have gone out.
    void Progress(qint32 sent, qint32 total);

private:
    void deliverProgress(qint64 sent, qint64 total);
    qint64 m_lastSent = -1;
    quint64 m_sends = 0;                // sends started, to tell a late report of an earlier one
    std::unique_ptr<SendClock> m_clock; // the running send's
};

namespace ErrorNumber {
// No mail server could be found for a domain (the system's "host not found").
inline constexpr int MailServerNotFound = 11001;
} // namespace ErrorNumber
