#pragma once

#include <sane/sane.h>

#include <QString>

// SANE's functions, from libsane opened the first time scanning is needed (see LateLibrary).
struct SaneApi {
    SANE_Status (*init)(SANE_Int* version, SANE_Auth_Callback authorize);
    void (*exit)();
    SANE_Status (*get_devices)(const SANE_Device*** list, SANE_Bool localOnly);
    SANE_Status (*open)(SANE_String_Const name, SANE_Handle* handle);
    void (*close)(SANE_Handle handle);
    const SANE_Option_Descriptor* (*get_option_descriptor)(SANE_Handle handle, SANE_Int option);
    SANE_Status (*control_option)(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value, SANE_Int* info);
    SANE_Status (*get_parameters)(SANE_Handle handle, SANE_Parameters* parameters);
    SANE_Status (*start)(SANE_Handle handle);
    SANE_Status (*read)(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);
    void (*cancel)(SANE_Handle handle);
    SANE_String_Const (*strstatus)(SANE_Status status);
};

// Loaded once, on first use, from any thread; nullptr when libsane (or one of these
// functions) is not there, with saneApiError() saying why. The same answer as curlApi().
const SaneApi* saneApiIfLoaded();
QString saneApiError();

// The loaded table, for code that runs inside a SaneSession that is ok(): a session only
// starts when the library is there, so scanning code needs no check of its own.
const SaneApi& saneApi();
