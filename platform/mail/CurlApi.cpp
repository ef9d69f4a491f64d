#include "platform/mail/CurlApi.h"

#include "platform/LateLibrary.h"

#include <optional>

namespace {

const LateLibrary& library()
{
    static const LateLibrary instance({"libcurl.so.4"});
    return instance;
}

// Every function or none: a library that lacks one is treated as missing.
std::optional<CurlApi> load()
{
    const LateLibrary& l = library();
    CurlApi api{};
    api.global_init = l.function<decltype(api.global_init)>("curl_global_init");
    api.easy_init = l.function<decltype(api.easy_init)>("curl_easy_init");
    api.easy_cleanup = l.function<decltype(api.easy_cleanup)>("curl_easy_cleanup");
    api.easy_setopt = l.function<decltype(api.easy_setopt)>("curl_easy_setopt");
    api.easy_perform = l.function<decltype(api.easy_perform)>("curl_easy_perform");
    api.easy_strerror = l.function<decltype(api.easy_strerror)>("curl_easy_strerror");
    api.mime_init = l.function<decltype(api.mime_init)>("curl_mime_init");
    api.mime_free = l.function<decltype(api.mime_free)>("curl_mime_free");
    api.mime_addpart = l.function<decltype(api.mime_addpart)>("curl_mime_addpart");
    api.mime_data = l.function<decltype(api.mime_data)>("curl_mime_data");
    api.mime_type = l.function<decltype(api.mime_type)>("curl_mime_type");
    api.mime_encoder = l.function<decltype(api.mime_encoder)>("curl_mime_encoder");
    api.mime_filename = l.function<decltype(api.mime_filename)>("curl_mime_filename");
    api.slist_append = l.function<decltype(api.slist_append)>("curl_slist_append");
    api.slist_free_all = l.function<decltype(api.slist_free_all)>("curl_slist_free_all");
    const bool complete = api.global_init && api.easy_init && api.easy_cleanup && api.easy_setopt
        && api.easy_perform && api.easy_strerror && api.mime_init && api.mime_free && api.mime_addpart
        && api.mime_data && api.mime_type && api.mime_encoder && api.mime_filename && api.slist_append
        && api.slist_free_all;
    if (!complete)
        return std::nullopt;
    return api;
}

} // namespace

const CurlApi* curlApi()
{
    static const std::optional<CurlApi> api = load(); // thread-safe: the first user loads it
    return api ? &*api : nullptr;
}

QString curlApiError()
{
    const QString why = library().error();
    return why.isEmpty() ? QStringLiteral("libcurl lacks a function this program needs") : why;
}
