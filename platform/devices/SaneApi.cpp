#include "platform/devices/SaneApi.h"

#include "platform/LateLibrary.h"

namespace {

SaneApi unavailable()
{
    SaneApi api{};
    api.init = [](SANE_Int*, SANE_Auth_Callback) { return SANE_STATUS_UNSUPPORTED; };
    api.exit = [] {};
    api.get_devices = [](const SANE_Device***, SANE_Bool) { return SANE_STATUS_UNSUPPORTED; };
    api.open = [](SANE_String_Const, SANE_Handle*) { return SANE_STATUS_UNSUPPORTED; };
    api.close = [](SANE_Handle) {};
    api.get_option_descriptor = [](SANE_Handle, SANE_Int) -> const SANE_Option_Descriptor* { return nullptr; };
    api.control_option = [](SANE_Handle, SANE_Int, SANE_Action, void*, SANE_Int*) { return SANE_STATUS_UNSUPPORTED; };
    api.get_parameters = [](SANE_Handle, SANE_Parameters*) { return SANE_STATUS_UNSUPPORTED; };
    api.start = [](SANE_Handle) { return SANE_STATUS_UNSUPPORTED; };
    api.read = [](SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int*) { return SANE_STATUS_UNSUPPORTED; };
    api.cancel = [](SANE_Handle) {};
    api.strstatus = [](SANE_Status) -> SANE_String_Const { return "Scanning is not available on this computer"; };
    return api;
}

// Every function or none: a library that lacks one is treated as missing.
SaneApi load()
{
    static const LateLibrary library({"libsane.so.1"});
    SaneApi api{};
    api.init = library.function<decltype(api.init)>("sane_init");
    api.exit = library.function<decltype(api.exit)>("sane_exit");
    api.get_devices = library.function<decltype(api.get_devices)>("sane_get_devices");
    api.open = library.function<decltype(api.open)>("sane_open");
    api.close = library.function<decltype(api.close)>("sane_close");
    api.get_option_descriptor = library.function<decltype(api.get_option_descriptor)>("sane_get_option_descriptor");
    api.control_option = library.function<decltype(api.control_option)>("sane_control_option");
    api.get_parameters = library.function<decltype(api.get_parameters)>("sane_get_parameters");
    api.start = library.function<decltype(api.start)>("sane_start");
    api.read = library.function<decltype(api.read)>("sane_read");
    api.cancel = library.function<decltype(api.cancel)>("sane_cancel");
    api.strstatus = library.function<decltype(api.strstatus)>("sane_strstatus");
    const bool complete = api.init && api.exit && api.get_devices && api.open && api.close
        && api.get_option_descriptor && api.control_option && api.get_parameters && api.start && api.read
        && api.cancel && api.strstatus;
    return complete ? api : unavailable();
}

} // namespace

const SaneApi& saneApi()
{
    static const SaneApi api = load(); // thread-safe: the first user loads it
    return api;
}
