#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ProgressBarXP;
class QTimer;
class QWidget;
class SMTP;
struct MailMessage;

// The main window's part in e-mailing the photo: its holders, its timer and progress
// panel, and what it does once the e-mail dialog has handed the recipients back.
struct EmailSendingParts {
    QWidget* window = nullptr;           // owner of the message boxes
    QString* txtEmailAddress = nullptr;  // the recipients, as typed
    QString* txtMessage = nullptr;       // the message, as typed
    const QString* txtYourEmail = nullptr; // the sender, from [Sender] Address
    const QString* txtComma = nullptr;   // one double quote
    const QString* gTempDir = nullptr;   // the folder of the photo's e-mail copy
    QTimer* tmrPostman = nullptr;
    QWidget* pnlProgress = nullptr;
    ProgressBarXP* pBar1 = nullptr;
};

// Sends the photo's e-mail copy with the handed-back recipients and message: through the
// server of [Mail Server] Host when set (one message), else through each recipient
// domain's own mail server (one message per domain, all addressed to every recipient).
class EmailSending : public QObject {
    Q_OBJECT
public:
    explicit EmailSending(const EmailSendingParts& parts, QObject* parent = nullptr);
    ~EmailSending() override;

    void tmrPostman_Timer();
    void EmailSignlePhoto();
    void SMTP1_Progress(qint32 Sent, qint32 Total);

    // The folder for the photo's e-mail copy, ending in "/".
    static QString GetTempDir();
    // The text before its first NUL character.
    static QString TrimNull(const QString& text);
    // The part after the last folder separator ("/", or "\" as old paths wrote it).
    static QString StripPath(const QString& path);

    // The message body: the text as typed, two line breaks and the link to the product.
    static QString htmlBody(const QString& message, const QString& quote);

    // True when `sender` can go out as the sender of a message: a plain address that is
    // not the placeholder the program ships with.
    static bool senderIsSet(const QString& sender);

    // The e-mail copy of the photo in `folder`, removed once it is no longer needed.
    static void deleteCopy(const QString& folder);

    SMTP* SMTP1 = nullptr;

private:
    void send(MailMessage& message);

    EmailSendingParts m;
};
