#pragma once

#include <sane/sane.h>

// SANE's functions, from libsane opened the first time scanning is needed (see LateLibrary).
// Every member can be called: without the library each one answers
// SANE_STATUS_UNSUPPORTED (sane_init among them, so no session starts and no scanner is
// listed).
struct SaneApi {
    SANE_Status (*init)(SANE_Int* version, SANE_Auth_Callback authorize);
    void (*exit)();
    SANE_Status (*get_devices)(const SANE_Device*** list, SANE_Bool localOnly);
    SANE_Status (*open)(SANE_String_Const name, SANE_Handle* handle);
    void (*close)(SANE_Handle handle);
    const SANE_Option_Descriptor* (*get_option_descriptor)(SANE_Handle handle, SANE_Int option);
    SANE_Status (*control_option)(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value,
                                  SANE_Int* info);
    SANE_Status (*get_parameters)(SANE_Handle handle, SANE_Parameters* parameters);
    SANE_Status (*start)(SANE_Handle handle);
    SANE_Status (*read)(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);
    void (*cancel)(SANE_Handle handle);
    SANE_String_Const (*strstatus)(SANE_Status status);
};

// Loaded once, on first use, from any thread.
const SaneApi& saneApi();
