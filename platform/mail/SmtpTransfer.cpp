#include "platform/mail/SmtpTransfer.h"

#include "platform/AppError.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

void initialiseCurlOnce()
{
    // Not thread-safe in this libcurl; done once, whichever thread sends first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

using Handle = std::unique_ptr<CURL, CurlDeleter>;
using Mime = std::unique_ptr<curl_mime, CurlDeleter>;

class StringList {
public:
    void append(const QString& text)
    {
        curl_slist* grown = curl_slist_append(m_list.get(), text.toUtf8().constData());
        if (!grown)
            throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory"));
        m_list.release();
        m_list.reset(grown);
    }
    curl_slist* get() const { return m_list.get(); }

private:
    std::unique_ptr<curl_slist, CurlDeleter> m_list;
};

void check(CURLcode code, const char* detail)
{
    if (code != CURLE_OK) {
        const QString words = detail && *detail ? QString::fromUtf8(detail) : QString::fromUtf8(curl_easy_strerror(code));
        throw AppError(static_cast<int>(code), words);
    }
}

int reportProgress(void* target, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent)
{
    const auto* transfer = static_cast<const SmtpTransfer*>(target);
    if (transfer->progress && total > 0)
        transfer->progress(sent, total);
    return 0;
}

QString urlHost(const QString& host)
{
    return host.contains(u':') ? u'[' + host + u']' : host;
}

} // namespace

void SmtpTransfer::run() const
{
    initialiseCurlOnce();
    Handle curl(curl_easy_init());
    if (!curl)
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory"));
    CURL* h = curl.get();

    Mime mime(curl_mime_init(h));
    curl_mimepart* html = curl_mime_addpart(mime.get());
    check(curl_mime_data(html, htmlBody.constData(), static_cast<size_t>(htmlBody.size())), nullptr);
    check(curl_mime_type(html, "text/html; charset=UTF-8"), nullptr);
    // base64 rather than quoted-printable: libcurl can tell its size in advance, which
    // progress reports need.
    check(curl_mime_encoder(html, "base64"), nullptr);
    for (const Attachment& attachment : attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        check(curl_mime_data(part, attachment.bytes.constData(), static_cast<size_t>(attachment.bytes.size())), nullptr);
        check(curl_mime_type(part, "image/jpeg"), nullptr);
        check(curl_mime_filename(part, attachment.fileName.toUtf8().constData()), nullptr);
        check(curl_mime_encoder(part, "base64"), nullptr);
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
    check(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail), nullptr);
    check(curl_easy_setopt(h, CURLOPT_URL, url.constData()), detail);
    check(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp"), detail);
    check(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L), detail);
    check(curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY)), detail);
    check(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, connectTimeout), detail);
    check(curl_easy_setopt(h, CURLOPT_TIMEOUT, totalTimeout), detail);
    check(curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData()), detail);
    check(curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get()), detail);
    check(curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()), detail);
    check(curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get()), detail);
    check(curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &reportProgress), detail);
    check(curl_easy_setopt(h, CURLOPT_XFERINFODATA, this), detail);
    check(curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L), detail);
    check(curl_easy_perform(h), detail);
}
