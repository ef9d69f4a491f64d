/*
 * Builds and shows the e-mail road's message boxes and progress words. Each text is read through
 * ReadLanguageText with its section and English text. notSentText picks the words for a failed
 * send: a MailError's kind first, then an unusable mail server setting, else a general sentence
 * with the error's number and description.
 */
#include "output/email/EmailTexts.h"

#include "output/email/MailServerSetting.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/mail/MailError.h"
#include "shell/basMisc.h"

namespace emailTexts {
namespace {
// Turns the Latin-1 constants into QStrings for ReadLanguageText.
QString language(const char* section, const char* english)
{
    return ReadLanguageText(QString::fromLatin1(section), QString::fromLatin1(english));
}
} // namespace

void showSent(QWidget* parent)
{
    MessageBox::show(parent, language(kSentSection, kSent), QStringLiteral(" "), MessageBox::Icon::Information);
}

QString notSentText(const AppError& error, bool serverFromSettings)
{
    // Applies only when the error is a MailError; kind Other breaks out and falls through to the
    // later checks.
    if (const auto* mail = dynamic_cast<const MailError*>(&error)) {
        switch (mail->kind()) {
        case MailError::Kind::NoSuchServer:
            // A server named by the settings gets the text that points at the setting; a looked-up
            // server gets the text that points at the address.
            if (serverFromSettings)
                return language(kNoSetServerSection, kNoSetServer).arg(mail->server());
            return language(kNoServerSection, kNoServer).arg(mail->server());
        case MailError::Kind::LookupFailed:
            return language(kNoLookupSection, kNoLookup).arg(mail->server());
        case MailError::Kind::Refused:
            return language(kRefusedSection, kRefused).arg(mail->server());
        case MailError::Kind::NoAnswer:
            // The two-argument arg fills %1 and %2 in one pass, so a server name holding a marker
            // is not filled again.
            return language(kNoAnswerSection, kNoAnswer).arg(mail->server(), QString::number(mail->seconds()));
        case MailError::Kind::Rejected: {
            // The server's words come after the sentence, never through a marker of it.
            const QString sentence = mail->refusedRecipient().isEmpty()
                ? language(kRejectedSection, kRejected).arg(mail->server())
                : language(kAddressRejectedSection, kAddressRejected).arg(mail->server(), mail->refusedRecipient());
            return sentence + QStringLiteral("\n\n") + mail->serverWords();
        }
        case MailError::Kind::LibraryMissing:
            return language(kNoLibrarySection, kNoLibrary);
        case MailError::Kind::Other:
            break;
        }
    }
    if (const auto* setting = dynamic_cast<const MailServerSetting::Unusable*>(&error)) {
        // The Port key gives the port text; any other key gives the host text.
        return setting->key() == MailServerSetting::Unusable::Key::Port ? language(kBadPortSection, kBadPort)
                                                                        : language(kBadHostSection, kBadHost);
    }
    // One pass: words from a server must not take the place of a marker.
    return language(kNotSentSection, kNotSent).arg(QString::number(error.number()), error.description());
}

void showNotSent(QWidget* parent, const QString& text)
{
    MessageBox::show(parent, text, QStringLiteral("Error"), MessageBox::Icon::Critical);
}

void showNoRecipient(QWidget* parent)
{
    MessageBox::show(parent, language(kNoRecipientSection, kNoRecipient), QStringLiteral(" "),
                     MessageBox::Icon::Exclamation);
}

QString sendingText() { return language(kSendingSection, kSending); }

QString waitingText(long secondsLeft) { return language(kWaitingSection, kWaiting).arg(secondsLeft); }

void showNoSender(QWidget* parent)
{
    MessageBox::show(parent, language(kNoSenderSection, kNoSender), language("ApplicationName", "Lumeno"),
                     MessageBox::Icon::Exclamation);
}

void showNotAnAddress(QWidget* parent, const QString& address)
{
    QString text = language(kNotAnAddressSection, kNotAnAddress) + QStringLiteral("\n\n") + address;
    if (address.count(u'@') > 1)
        text += QStringLiteral("\n\n") + language(kSeparateSection, kSeparate);
    MessageBox::show(parent, text, QStringLiteral(" "), MessageBox::Icon::Exclamation);
}

} // namespace emailTexts
