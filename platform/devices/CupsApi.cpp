/*
 * Fills a table of libcups function pointers, with the library opened and bound on first use by
 * whichever thread asks first. The table lives in a function-local static, so the load runs once
 * and its outcome, success or failure, stays for the program's life; cupsApiIfLoaded() and
 * cupsApiError() read that outcome, and cupsApi() aborts rather than return a table that is not
 * there.
 */
#include "platform/devices/CupsApi.h"

#include "platform/system/LateLibrary.h"

#include <cstdlib>

namespace {

// Each string is the exported symbol behind the field it fills; one symbol not found leaves the
// whole table unloaded.
void bindAll(LateLibrary& library, CupsApi& api)
{
    library.bind(api.httpConnect2, "httpConnect2");
    library.bind(api.cupsServer, "cupsServer");
    library.bind(api.ippPort, "ippPort");
    library.bind(api.cupsEncryption, "cupsEncryption");
    library.bind(api.httpSetTimeout, "httpSetTimeout");
    library.bind(api.httpClose, "httpClose");
    library.bind(api.cupsGetDests2, "cupsGetDests2");
    library.bind(api.cupsFreeDests, "cupsFreeDests");
    library.bind(api.cupsAddOption, "cupsAddOption");
    library.bind(api.cupsFreeOptions, "cupsFreeOptions");
    library.bind(api.cupsPrintFile2, "cupsPrintFile2");
    library.bind(api.cupsLastErrorString, "cupsLastErrorString");
    library.bind(api.httpAssembleURIf, "httpAssembleURIf");
    library.bind(api.ippNewRequest, "ippNewRequest");
    library.bind(api.ippAddString, "ippAddString");
    library.bind(api.ippAddStrings, "ippAddStrings");
    library.bind(api.cupsDoRequest, "cupsDoRequest");
    library.bind(api.ippFindAttribute, "ippFindAttribute");
    library.bind(api.ippGetCount, "ippGetCount");
    library.bind(api.ippGetResolution, "ippGetResolution");
    library.bind(api.ippDelete, "ippDelete");
}

const LateTable<CupsApi>& table()
{
    static const auto instance = LateTable<CupsApi>::load({"libcups.so.2"}, bindAll); // thread-safe
    return instance;
}

} // namespace

const CupsApi* cupsApiIfLoaded() { return table().get(); }

QString cupsApiError() { return table().why; }

const CupsApi& cupsApi()
{
    const CupsApi* api = cupsApiIfLoaded();
    if (!api)
        std::abort(); // a call without a connection: a programming fault, not a missing library
    return *api;
}
