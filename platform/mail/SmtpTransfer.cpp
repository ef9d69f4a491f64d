#include "platform/mail/SmtpTransfer.h"

#include "platform/AppError.h"
#include "platform/mail/CurlApi.h"
#include "platform/mail/MailError.h"
#include "platform/mail/SendClock.h"
#include "platform/mail/SmtpReplies.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace {

// Only reached once run() has found the library.
const CurlApi& curlLib() { return *curlApi(); }

void initialiseCurlOnce()
{
    // Not thread-safe in this libcurl; done once, whichever thread sends first.
    static std::once_flag once;
    std::call_once(once, [] { curlLib().global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curlLib().easy_cleanup(handle); }
    void operator()(curl_mime* mime) const { curlLib().mime_free(mime); }
    void operator()(curl_slist* list) const { curlLib().slist_free_all(list); }
};

using Handle = std::unique_ptr<CURL, CurlDeleter>;
using Mime = std::unique_ptr<curl_mime, CurlDeleter>;

class StringList {
public:
    void append(const QString& text)
    {
        curl_slist* grown = curlLib().slist_append(m_list.get(), text.toUtf8().constData());
        if (!grown)
            throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory"));
        m_list.release();
        m_list.reset(grown);
    }
    curl_slist* get() const { return m_list.get(); }

private:
    std::unique_ptr<curl_slist, CurlDeleter> m_list;
};

QString curlWords(CURLcode code, const char* detail)
{
    return detail && *detail ? QString::fromUtf8(detail) : QString::fromUtf8(curlLib().easy_strerror(code));
}

void check(CURLcode code, const char* detail)
{
    if (code != CURLE_OK)
        throw MailError(MailError::Kind::Other, static_cast<int>(code), curlWords(code, detail));
}

MailError noAnswer(const QString& host, long seconds)
{
    return MailError(MailError::Kind::NoAnswer, static_cast<int>(CURLE_OPERATION_TIMEDOUT),
                     QStringLiteral("The mail server did not answer within %1 seconds.").arg(seconds), host, seconds);
}

// libcurl's own time limit covers the transfer but not the closing: after a server went
// silent, closing the connection sends QUIT and waits for the answer once more, as long
// again. The send keeps one deadline of its own for everything, closing included: once it
// has passed, the connection is shut so that nothing more can wait on it.
class Deadline {
public:
    explicit Deadline(long seconds)
        : m_end(std::chrono::steady_clock::now() + std::chrono::seconds(seconds) - kCheckInterval)
    {
    }

    bool passed() const { return std::chrono::steady_clock::now() >= m_end; }
    void shutConnection() const
    {
        if (m_socket != CURL_SOCKET_BAD)
            shutdown(m_socket, SHUT_RDWR);
    }
    void noteSocket(curl_socket_t socket) { m_socket = socket; }

private:
    // libcurl asks the progress function at least this often, also while it waits for a
    // silent server; the deadline lies this much before the limit so the send ends by it.
    static constexpr std::chrono::seconds kCheckInterval{1};
    std::chrono::steady_clock::time_point m_end;
    curl_socket_t m_socket = CURL_SOCKET_BAD;
};

struct ProgressTarget {
    const SmtpTransfer* transfer;
    Deadline* deadline;
};

int reportProgress(void* target, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent)
{
    const auto* progress = static_cast<const ProgressTarget*>(target);
    if (progress->deadline->passed()) {
        progress->deadline->shutConnection();
        return 1; // ends the transfer, and the closing after it
    }
    if (progress->transfer->progress && total > 0)
        progress->transfer->progress(sent, total);
    return 0;
}

// The exchange as libcurl tells it: the commands and replies for the server's words, and
// every byte for the clock that tells a silent server.
struct Exchange {
    SmtpReplies replies;
    SendClock* clock = nullptr;
};

int followExchange(CURL*, curl_infotype type, char* data, size_t size, void* target)
{
    auto* exchange = static_cast<Exchange*>(target);
    const auto lines = [data, size] { return QByteArray(data, static_cast<qsizetype>(size)); };
    switch (type) {
    case CURLINFO_HEADER_OUT: {
        const QByteArray sent = lines();
        exchange->replies.sent(sent);
        // The sender goes out once the server has greeted: the connection's part is over.
        if (exchange->clock && sent.startsWith("MAIL "))
            exchange->clock->noteConnected();
        break;
    }
    case CURLINFO_HEADER_IN:
        exchange->replies.received(lines());
        break;
    case CURLINFO_TEXT:
        return 0; // libcurl's own remarks: nothing went out or came in
    default:
        break;
    }
    if (exchange->clock)
        exchange->clock->noteActivity();
    return 0;
}

int noteSocket(void* deadline, curl_socket_t socket, curlsocktype)
{
    static_cast<Deadline*>(deadline)->noteSocket(socket);
    return CURL_SOCKOPT_OK;
}

QString urlHost(const QString& host) { return host.contains(u':') ? u'[' + host + u']' : host; }

} // namespace

void SmtpTransfer::run() const
{
    if (!curlApi())
        throw MailError(MailError::Kind::LibraryMissing, static_cast<int>(CURLE_FAILED_INIT),
                        QStringLiteral("The mail library could not be loaded: ") + curlApiError());
    initialiseCurlOnce();
    // Declared before the handle: its cleanup comes first.
    Deadline deadline(totalTimeout);
    ProgressTarget target{this, &deadline};
    Exchange exchange{{}, clock};
    if (clock)
        clock->noteActivity();
    Handle curl(curlLib().easy_init());
    if (!curl)
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory"));
    CURL* h = curl.get();

    Mime mime(curlLib().mime_init(h));
    curl_mimepart* html = curlLib().mime_addpart(mime.get());
    check(curlLib().mime_data(html, htmlBody.constData(), static_cast<size_t>(htmlBody.size())), nullptr);
    check(curlLib().mime_type(html, "text/html; charset=UTF-8"), nullptr);
    // base64 rather than quoted-printable: libcurl can tell its size in advance, which
    // progress reports need.
    check(curlLib().mime_encoder(html, "base64"), nullptr);
    for (const Attachment& attachment : attachments) {
        curl_mimepart* part = curlLib().mime_addpart(mime.get());
        check(curlLib().mime_data(part, attachment.bytes.constData(), static_cast<size_t>(attachment.bytes.size())),
              nullptr);
        check(curlLib().mime_type(part, "image/jpeg"), nullptr);
        check(curlLib().mime_filename(part, attachment.fileName.toUtf8().constData()), nullptr);
        check(curlLib().mime_encoder(part, "base64"), nullptr);
    }

    StringList headers;
    for (const QString& line : headerLines)
        headers.append(line);
    StringList recipients;
    for (const QString& address : envelopeRecipients)
        recipients.append(u'<' + address + u'>');

    char detail[CURL_ERROR_SIZE] = {};
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(urlHost(host)).arg(port).toUtf8();
    const QByteArray from = (u'<' + envelopeFrom + u'>').toUtf8();
    check(curlLib().easy_setopt(h, CURLOPT_ERRORBUFFER, detail), nullptr);
    check(curlLib().easy_setopt(h, CURLOPT_URL, url.constData()), detail);
    check(curlLib().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp"), detail);
    check(curlLib().easy_setopt(h, CURLOPT_NOSIGNAL, 1L), detail);
    check(curlLib().easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY)), detail);
    check(curlLib().easy_setopt(h, CURLOPT_CONNECTTIMEOUT, connectTimeout), detail);
    check(curlLib().easy_setopt(h, CURLOPT_TIMEOUT, totalTimeout), detail);
    check(curlLib().easy_setopt(h, CURLOPT_MAIL_FROM, from.constData()), detail);
    check(curlLib().easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get()), detail);
    check(curlLib().easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()), detail);
    check(curlLib().easy_setopt(h, CURLOPT_MIMEPOST, mime.get()), detail);
    check(curlLib().easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &reportProgress), detail);
    check(curlLib().easy_setopt(h, CURLOPT_XFERINFODATA, &target), detail);
    check(curlLib().easy_setopt(h, CURLOPT_NOPROGRESS, 0L), detail);
    check(curlLib().easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &noteSocket), detail);
    check(curlLib().easy_setopt(h, CURLOPT_SOCKOPTDATA, &deadline), detail);
    // Without it libcurl tells nothing of the exchange; with a function of ours it prints nothing.
    check(curlLib().easy_setopt(h, CURLOPT_DEBUGFUNCTION, &followExchange), detail);
    check(curlLib().easy_setopt(h, CURLOPT_DEBUGDATA, &exchange), detail);
    check(curlLib().easy_setopt(h, CURLOPT_VERBOSE, 1L), detail);
    // The connection closes (QUIT) inside the transfer, under the deadline, rather than in
    // the handle's cleanup, where nothing limits the wait.
    check(curlLib().easy_setopt(h, CURLOPT_FORBID_REUSE, 1L), detail);
    const auto started = std::chrono::steady_clock::now();
    const CURLcode result = curlLib().easy_perform(h);
    switch (result) {
    case CURLE_OK:
        return;
    case CURLE_ABORTED_BY_CALLBACK:
        throw noAnswer(host, totalTimeout);
    case CURLE_OPERATION_TIMEDOUT: {
        // libcurl's own limits: the connection's, unless the whole time has gone by.
        const auto waited = std::chrono::steady_clock::now() - started;
        throw noAnswer(host, waited < std::chrono::seconds(totalTimeout - 1) ? connectTimeout : totalTimeout);
    }
    case CURLE_COULDNT_RESOLVE_HOST:
        throw MailError(MailError::Kind::NoSuchServer, static_cast<int>(result), curlWords(result, detail), host);
    case CURLE_COULDNT_CONNECT:
        throw MailError(MailError::Kind::Refused, static_cast<int>(result), curlWords(result, detail), host);
    default:
        // libcurl names only the step and the code ("RCPT failed: 550"); the server's own
        // words say why.
        if (const auto& refusal = exchange.replies.refusal())
            throw MailError::rejected(static_cast<int>(result), host, refusal->words, refusal->recipient);
        throw MailError(MailError::Kind::Other, static_cast<int>(result), curlWords(result, detail), host);
    }
}
