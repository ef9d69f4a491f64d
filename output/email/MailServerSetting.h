#pragma once

#include "platform/AppError.h"

#include <QString>

// [Mail Server] Host and Port: the server every message goes through. An empty host
// means each recipient domain's own mail server, found by its MX records. No login or
// password is kept.
struct MailServerSetting {
    static constexpr const char* kSection = "Mail Server";
    static constexpr const char* kDefaultHost = "";
    static constexpr const char* kDefaultPort = "25";

    // A key of [Mail Server] whose value cannot be used, named so the e-mail window can
    // tell a parent which setting to check.
    class Unusable : public AppError {
    public:
        enum class Key { Host, Port };
        Unusable(Key key, const QString& description) : AppError(ErrorNumber::InvalidPropertyValue, description), m_key(key)
        {
        }
        Key key() const { return m_key; }

    private:
        Key m_key;
    };

    QString host;
    int port = 25;

    // Reads both keys afresh. Throws Unusable when the port is not a number from 1 to
    // 65535 or the host is not a host name or an IP address.
    static MailServerSetting read();
};
