#include "output/email/EmailTexts.h"

#include "platform/MessageBox.h"
#include "shell/basMisc.h"

namespace emailTexts {
namespace {
QString language(const char* section, const char* english)
{
    return ReadLanguageText(QString::fromLatin1(section), QString::fromLatin1(english));
}
} // namespace

void showSent(QWidget* parent)
{
    MessageBox::show(parent, language(kSentSection, kSent), QStringLiteral(" "), MessageBox::Icon::Information);
}

QString notSentText(int errorNumber)
{
    return QStringLiteral("Error %1\r\n\r\n").arg(errorNumber)
        + QStringLiteral("Unable to send e-mail, this may be due to the recipients SMTP settings. Please try again.");
}

void showNotSent(QWidget* parent, int errorNumber)
{
    MessageBox::show(parent, notSentText(errorNumber), QStringLiteral("Error"), MessageBox::Icon::Critical);
}

void showNoSender(QWidget* parent)
{
    MessageBox::show(parent, language(kNoSenderSection, kNoSender), QStringLiteral(" "), MessageBox::Icon::Exclamation);
}

void showNotAnAddress(QWidget* parent, const QString& address)
{
    MessageBox::show(parent, language(kNotAnAddressSection, kNotAnAddress) + QStringLiteral("\n\n") + address,
                     QStringLiteral(" "), MessageBox::Icon::Exclamation);
}

} // namespace emailTexts
