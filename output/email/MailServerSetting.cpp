/*
 * Reads [Mail Server] Host and Port from the settings, trims both and checks them before returning
 * a MailServerSetting. The port is checked before the host, so when both are bad the Port error is
 * the one thrown.
 */
#include "output/email/MailServerSetting.h"

#include "shell/Settings.h"

#include <QRegularExpression>

namespace {
constexpr SettingKey kHost{MailServerSetting::kSection, "Host"};
constexpr SettingKey kPort{MailServerSetting::kSection, "Port"};

bool isHostName(const QString& host)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
                                                        "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*\\.?$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    return name.match(host).hasMatch() || (host.contains(u':') && ipv6.match(host).hasMatch());
}
} // namespace

MailServerSetting MailServerSetting::read()
{
    MailServerSetting setting;
    setting.host = readSetting(kHost, QString::fromLatin1(kDefaultHost)).trimmed();
    bool isNumber = false;
    const int port = readSetting(kPort, QString::fromLatin1(kDefaultPort)).trimmed().toInt(&isNumber);
    // An empty or blank port fails toInt and throws. So does "70000".
    if (!isNumber || port < 1 || port > 65535)
        throw Unusable(Unusable::Key::Port, QStringLiteral("[Mail Server] Port is not a port number."));
    // An empty host is allowed and skips the checks.
    if (!setting.host.isEmpty() && (setting.host.size() > 253 || !isHostName(setting.host)))
        throw Unusable(Unusable::Key::Host, QStringLiteral("[Mail Server] Host is not a host name."));
    setting.port = port;
    return setting;
}
