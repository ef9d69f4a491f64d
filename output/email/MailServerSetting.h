#pragma once

#include <QString>

// [Mail Server] Host and Port: the server every message goes through. An empty host
// means each recipient domain's own mail server, found by its MX records. No login or
// password is kept.
struct MailServerSetting {
    static constexpr const char* kSection = "Mail Server";
    static constexpr const char* kDefaultHost = "";
    static constexpr const char* kDefaultPort = "25";

    QString host;
    int port = 25;

    // Reads both keys afresh. Throws AppError (380) when the port is not a number from 1
    // to 65535 or the host is not a host name or an IP address.
    static MailServerSetting read();
};
