/*
 * Looks up mail servers and sends messages for the UI. LookupMailServer runs a replaceable
 * DnsQuery (the system resolver unless tests set one) off the UI thread and maps its status and
 * mxAnswer's result to a host name or a MailError. SendMessage validates the message, fills an
 * SmtpTransfer and runs it off the UI thread. While the transfer runs, a SendClock shared with the
 * transfer lets serverSilent and secondsLeft answer from the UI thread. Progress reports from the
 * transfer's thread are queued back to this object's thread, and those of an earlier send are
 * dropped by comparing send counters.
 */
#include "platform/mail/SMTP.h"

#include "platform/AppError.h"
#include "platform/mail/MailAddress.h"
#include "platform/mail/MailError.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/MxAnswer.h"
#include "platform/mail/SendClock.h"
#include "platform/mail/SmtpTransfer.h"
#include "platform/threads/WorkOffUiThread.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <arpa/nameser.h>
#include <netdb.h>
#include <resolv.h>

#include <limits>

namespace {

// Uses the res_n calls with a resolver state of its own for each lookup, so that lookups on
// different threads share no resolver state.
SMTP::DnsReply systemDnsQuery(const QByteArray& domain)
{
    // Big enough for any answer over UDP with EDNS; a longer one comes back cut short and
    // its records still read as far as they go.
    QByteArray answer(8192, Qt::Uninitialized);
    struct __res_state state = {};
    if (res_ninit(&state) != 0)
        return {SMTP::DnsReply::Status::Failed, {}};
    const int length = res_nquery(&state, domain.constData(), ns_c_in, ns_t_mx,
                                  reinterpret_cast<unsigned char*>(answer.data()), static_cast<int>(answer.size()));
    // The error is read before res_nclose releases the state.
    const int failure = state.res_h_errno;
    res_nclose(&state);
    if (length >= 0) {
        // res_nquery returns the answer's length; truncating leaves only the message for the
        // parser.
        answer.truncate(length);
        return {SMTP::DnsReply::Status::Answer, answer};
    }
    // NO_DATA is a domain without MX records and HOST_NOT_FOUND a domain that does not exist; any
    // other error, a timeout included, is a failed lookup.
    switch (failure) {
    case NO_DATA:
        return {SMTP::DnsReply::Status::NoData, {}};
    case HOST_NOT_FOUND:
        return {SMTP::DnsReply::Status::NoSuchDomain, {}};
    default:
        return {SMTP::DnsReply::Status::Failed, {}};
    }
}

SMTP::DnsQuery& dnsQuery()
{
    // One function object for the process, which setDnsQueryForTests replaces.
    static SMTP::DnsQuery query = systemDnsQuery;
    return query;
}

MailError notFound(MailError::Kind kind, const QString& domain, const QString& why)
{
    return MailError(kind, ErrorNumber::MailServerNotFound, QStringLiteral("No mail server for %1: %2").arg(domain, why),
                     domain);
}

// The signal carries qint32: negative values give 0, and 3,000,000,000 gives 2147483647.
qint32 clamped(qint64 value)
{
    return static_cast<qint32>(std::clamp<qint64>(value, 0, std::numeric_limits<qint32>::max()));
}

QString uniqueToken()
{
    const quint64 random = QRandomGenerator::system()->generate64();
    // Base-36 milliseconds and a 64-bit system random number, joined by a dot.
    return QStringLiteral("%1.%2").arg(QDateTime::currentMSecsSinceEpoch(), 0, 36).arg(random, 0, 36);
}

} // namespace

SMTP::SMTP(QObject* parent) : QObject(parent) {}

SMTP::~SMTP() = default;

// False when no send is running.
bool SMTP::serverSilent() const { return m_clock && m_clock->silent(); }

long SMTP::secondsLeft() const { return m_clock ? m_clock->secondsLeft() : sendTimeout; }

void SMTP::setDnsQueryForTests(DnsQuery query) { dnsQuery() = query ? std::move(query) : DnsQuery(systemDnsQuery); }

QString SMTP::LookupMailServer(const QString& address)
{
    const QString plain = address.trimmed();
    if (!mailAddress::isPlain(plain))
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Not an e-mail address: ") + plain);
    const QString domain = mailAddress::domainOf(plain);

    DnsReply reply;
    // A copy is taken on the calling thread, so the worker never reads the shared static.
    const DnsQuery query = dnsQuery();
    // reply is filled by reference and read only after runOffUiThread returns.
    runOffUiThread([&] { reply = query(domain.toLatin1()); });
    switch (reply.status) {
    // The domain exists but names no exchanger: mail goes to the domain itself.
    case DnsReply::Status::NoData:
        return domain;
    case DnsReply::Status::NoSuchDomain:
        throw notFound(MailError::Kind::NoSuchServer, domain, QStringLiteral("the domain does not exist"));
    case DnsReply::Status::Failed:
        throw notFound(MailError::Kind::LookupFailed, domain, QStringLiteral("the lookup failed"));
    case DnsReply::Status::Answer:
        break;
    }
    const mxAnswer::Result best = mxAnswer::bestExchange(reply.answer);
    switch (best.kind) {
    case mxAnswer::Result::Kind::Exchange:
        // The resolver writes names fully qualified: "mx.example.org." becomes "mx.example.org".
        return best.host.endsWith(u'.') ? best.host.chopped(1) : best.host;
    case mxAnswer::Result::Kind::NoRecords:
        return domain;
    case mxAnswer::Result::Kind::NoMail:
        throw notFound(MailError::Kind::NoSuchServer, domain, QStringLiteral("the domain takes no mail"));
    case mxAnswer::Result::Kind::Malformed:
        break;
    }
    throw notFound(MailError::Kind::LookupFailed, domain, QStringLiteral("the answer could not be read"));
}

void SMTP::SendMessage(const MailMessage& message)
{
    // The envelope is the same trimmed, de-duplicated list the To line names.
    SendMessage(message, mailAddress::splitRecipients(message.Recipients));
}

void SMTP::SendMessage(const MailMessage& message, const QStringList& envelopeRecipients)
{
    SmtpTransfer transfer;
    // Header lines are built first, so a bad sender, To list or subject is reported before the
    // envelope is checked; the Date is local time.
    transfer.headerLines = mailHeaderLines(message, QDateTime::currentDateTime(), uniqueToken());
    if (envelopeRecipients.isEmpty())
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("The message has no recipient."));
    const QString bad = mailAddress::firstNotPlain(envelopeRecipients);
    if (!bad.isEmpty())
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Not an e-mail address: ") + bad);
    if (Server.trimmed().isEmpty())
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("No mail server is set."));

    transfer.host = Server.trimmed();
    transfer.port = Port;
    transfer.envelopeFrom = message.From;
    transfer.envelopeRecipients = envelopeRecipients;
    transfer.htmlBody = mailBodyBytes(message.HtmlBody);
    transfer.connectTimeout = connectTimeout;
    transfer.totalTimeout = sendTimeout;
    // Every attachment is read whole into memory before any connection, so an unreadable file
    // stops the send before anything goes out.
    for (const QString& path : message.attachments) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found: ") + path);
        transfer.attachments.append({QFileInfo(path).fileName(), file.readAll()});
    }

    // Reset so that the new send's first report is emitted even when its count equals the last one
    // of the send before.
    m_lastSent = -1;
    // A report of an earlier send that arrives late is not this one's.
    const quint64 send = ++m_sends;
    QPointer<SMTP> self(this);
    // The transfer calls this on its own thread; the queued call carries the numbers to this
    // object's thread, and the QPointer drops the report if the SMTP object is gone by then.
    transfer.progress = [self, send](qint64 sent, qint64 total) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, send, sent, total] {
                if (self && self->m_sends == send)
                    self->deliverProgress(sent, total);
            },
            Qt::QueuedConnection);
    };
    // A fresh clock for each send, read by serverSilent and secondsLeft from the UI thread while
    // the transfer writes to it.
    m_clock = std::make_unique<SendClock>(connectTimeout, sendTimeout);
    transfer.clock = m_clock.get();
    // The guard drops the clock when the send returns or throws, so afterwards serverSilent is
    // false and secondsLeft gives sendTimeout.
    const auto clockGoes = qScopeGuard([this] { m_clock.reset(); });
    runOffUiThread([&] { transfer.run(); });
}

void SMTP::deliverProgress(qint64 sent, qint64 total)
{
    // Repeats of the same byte count are not signalled again.
    if (sent == m_lastSent)
        return;
    m_lastSent = sent;
    emit Progress(clamped(sent), clamped(total));
}
