/*
 * Binds libsane's functions into one SaneApi table, loaded the first time any accessor is called.
 * Both saneApiIfLoaded() and saneApiError() read that same table, and saneApi() relies on it being
 * loaded.
 */
#include "platform/devices/SaneApi.h"

#include "platform/system/LateLibrary.h"

#include <cstdlib>

namespace {

// Each SaneApi field needs its bind here, under the library's own symbol name.
void bindAll(LateLibrary& library, SaneApi& api)
{
    library.bind(api.init, "sane_init");
    library.bind(api.exit, "sane_exit");
    library.bind(api.get_devices, "sane_get_devices");
    library.bind(api.open, "sane_open");
    library.bind(api.close, "sane_close");
    library.bind(api.get_option_descriptor, "sane_get_option_descriptor");
    library.bind(api.control_option, "sane_control_option");
    library.bind(api.get_parameters, "sane_get_parameters");
    library.bind(api.start, "sane_start");
    library.bind(api.read, "sane_read");
    library.bind(api.cancel, "sane_cancel");
    library.bind(api.strstatus, "sane_strstatus");
}

const LateTable<SaneApi>& table()
{
    // A function-local static is initialised once even when threads race to it, so the library is
    // opened at most once. A failed load is kept, along with its reason, and is not tried again.
    static const auto instance = LateTable<SaneApi>::load({"libsane.so.1"}, bindAll); // thread-safe
    return instance;
}

} // namespace

const SaneApi* saneApiIfLoaded() { return table().get(); }

QString saneApiError() { return table().why; }

const SaneApi& saneApi()
{
    const SaneApi* api = saneApiIfLoaded();
    if (!api)
        std::abort(); // a caller outside an ok() session: a programming fault, not a missing library
    return *api;
}
