#pragma once

#include <curl/curl.h>

#include <QString>

// libcurl's functions the mail transfer uses, from the library opened the first time mail
// is sent (see LateLibrary).
struct CurlApi {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL* handle);
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* handle);
    const char* (*easy_strerror)(CURLcode code);
    curl_mime* (*mime_init)(CURL* handle);
    void (*mime_free)(curl_mime* mime);
    curl_mimepart* (*mime_addpart)(curl_mime* mime);
    CURLcode (*mime_data)(curl_mimepart* part, const char* data, size_t size);
    CURLcode (*mime_type)(curl_mimepart* part, const char* type);
    CURLcode (*mime_encoder)(curl_mimepart* part, const char* encoding);
    CURLcode (*mime_filename)(curl_mimepart* part, const char* name);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
};

// Loaded once, on first use, from any thread; nullptr when libcurl (or one of these
// functions) is not there, with curlApiError() saying why.
const CurlApi* curlApi();
QString curlApiError();
