#include "output/email/SenderAddress.h"

#include "platform/mail/MailAddress.h"
#include "shell/Settings.h"

namespace senderAddress {

QString read()
{
    // Blanks typed around the address in the options are no part of it.
    return readSetting(Setting::SenderAddress, QString::fromLatin1(SettingDefault::Email::SenderAddress)).trimmed();
}

bool isSet(const QString& sender)
{
    return mailAddress::isPlain(sender) && sender != QLatin1String(kPlaceholderSenderAddress);
}

} // namespace senderAddress
