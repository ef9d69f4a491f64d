#pragma once

#include <cups/cups.h>

#include <QString>

// libcups's functions the print-system calls use, from the library opened the first time
// the printers are asked for (see LateLibrary): linked in, it and the score of libraries
// it needs (TLS, Kerberos, Avahi) were loaded and set up before the first window could
// show. The first reading of the printers opens it, on that reading's own thread.
struct CupsApi {
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::cupsServer) cupsServer;
    decltype(&::ippPort) ippPort;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::httpSetTimeout) httpSetTimeout;
    decltype(&::httpClose) httpClose;
    decltype(&::cupsGetDests2) cupsGetDests2;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsAddOption) cupsAddOption;
    decltype(&::cupsFreeOptions) cupsFreeOptions;
    decltype(&::cupsPrintFile2) cupsPrintFile2;
    decltype(&::cupsLastErrorString) cupsLastErrorString;
    decltype(&::httpAssembleURIf) httpAssembleURIf;
    decltype(&::ippNewRequest) ippNewRequest;
    decltype(&::ippAddString) ippAddString;
    decltype(&::ippAddStrings) ippAddStrings;
    decltype(&::cupsDoRequest) cupsDoRequest;
    decltype(&::ippFindAttribute) ippFindAttribute;
    decltype(&::ippGetCount) ippGetCount;
    decltype(&::ippGetResolution) ippGetResolution;
    decltype(&::ippDelete) ippDelete;
};

// Loaded once, on first use, from any thread; nullptr when libcups (or one of these
// functions) is not there, with cupsApiError() saying why. The same answer as curlApi().
const CupsApi* cupsApiIfLoaded();
QString cupsApiError();

// The loaded table, for code that holds a printSystem::Connection: a connection is only
// made when the library is there, so the calls on it need no check of their own.
const CupsApi& cupsApi();
