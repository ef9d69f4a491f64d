/*
 * Binds the libcurl functions the mailer uses into one CurlApi table and hands out that table, or
 * the text of why it could not be had. The table is loaded at most once, on the first call to
 * curlApi() or curlApiError(), and both calls read the same result.
 */
#include "platform/mail/CurlApi.h"

#include "platform/system/LateLibrary.h"

namespace {

// Binds each CurlApi pointer to the export of the same name, one line per field, so a field added
// to CurlApi needs its own line here.
void bindAll(LateLibrary& library, CurlApi& api)
{
    library.bind(api.global_init, "curl_global_init");
    library.bind(api.easy_init, "curl_easy_init");
    library.bind(api.easy_cleanup, "curl_easy_cleanup");
    library.bind(api.easy_setopt, "curl_easy_setopt");
    library.bind(api.easy_perform, "curl_easy_perform");
    library.bind(api.easy_strerror, "curl_easy_strerror");
    library.bind(api.mime_init, "curl_mime_init");
    library.bind(api.mime_free, "curl_mime_free");
    library.bind(api.mime_addpart, "curl_mime_addpart");
    library.bind(api.mime_data, "curl_mime_data");
    library.bind(api.mime_type, "curl_mime_type");
    library.bind(api.mime_encoder, "curl_mime_encoder");
    library.bind(api.mime_filename, "curl_mime_filename");
    library.bind(api.slist_append, "curl_slist_append");
    library.bind(api.slist_free_all, "curl_slist_free_all");
}

const LateTable<CurlApi>& table()
{
    // A function-local static, so the library is opened and bound on the first call only.
    static const auto instance = LateTable<CurlApi>::load({"libcurl.so.4"}, bindAll); // thread-safe
    return instance;
}

} // namespace

const CurlApi* curlApi() { return table().get(); }

QString curlApiError() { return table().why; }
