#include "platform/devices/SaneApi.h"

#include "platform/LateLibrary.h"

#include <cstdlib>

namespace {

struct Loaded {
    SaneApi api{};
    QString why; // empty when the whole table is there
};

Loaded load()
{
    LateLibrary library({"libsane.so.1"});
    Loaded loaded;
    SaneApi& api = loaded.api;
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
    loaded.why = library.whyUnusable();
    return loaded;
}

const Loaded& loaded()
{
    static const Loaded instance = load(); // thread-safe: the first user loads it
    return instance;
}

} // namespace

const SaneApi* saneApiIfLoaded() { return loaded().why.isEmpty() ? &loaded().api : nullptr; }

QString saneApiError() { return loaded().why; }

const SaneApi& saneApi()
{
    const SaneApi* api = saneApiIfLoaded();
    if (!api)
        std::abort(); // a caller outside an ok() session: a programming fault, not a missing library
    return *api;
}
