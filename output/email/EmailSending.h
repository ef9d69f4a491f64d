#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ProgressBarXP;
class QLabel;
class QTimer;
class QWidget;
class SMTP;
struct MailMessage;

// The main window's part in e-mailing the photo: its holders, its timer and progress
// panel, and what it does once the e-mail dialog has handed the recipients back.
struct EmailSendingParts {
    QWidget* window = nullptr;             // owner of the message boxes
    QString* txtEmailAddress = nullptr;    // the recipients, as typed
    QString* txtMessage = nullptr;         // the message, as typed
    const QString* txtYourEmail = nullptr; // the sender, from [Sender] Address
    const QString* txtComma = nullptr;     // one double quote
    const QString* gTempDir = nullptr;     // the folder of the photo's e-mail copy
    QTimer* tmrPostman = nullptr;
    QWidget* pnlProgress = nullptr;
    ProgressBarXP* pBar1 = nullptr;
    QLabel* lblProgress = nullptr; // the words above the bar
    QWidget* wayOut = nullptr;     // the close button: the veil leaves it to be clicked
};

// Sends the photo's e-mail copy with the handed-back recipients and message: through the
// server of [Mail Server] Host when set (one message), else through each recipient
// domain's own mail server (one message per domain, all addressed to every recipient).
//
// From the start of a send to its end the progress panel shows what is going on, also
// while a server that has the whole message is still to answer, and the rest of the
// window lies under a veil: nothing there can be clicked, and a click or key given
// meanwhile does not act once the send is over. The close button stays out from under
// it: leaving, by that road as by any other, waits for the end of the send.
class EmailSending : public QObject {
    Q_OBJECT
public:
    // How a send ended: sent; not sent, the typed texts and the photo's copy kept for
    // another try; or given up (no sender address of the user's own), the copy gone.
    enum class Outcome { Sent, NotSent, GivenUp };

    explicit EmailSending(const EmailSendingParts& parts, QObject* parent = nullptr);
    ~EmailSending() override;

    Outcome tmrPostman_Timer();
    Outcome EmailSignlePhoto();
    // Below 100 the bar follows; at 100 the message is out, and the panel stays, saying
    // how long the mail server may still take to answer. The same words show whenever the
    // server keeps the send waiting, from the greeting on.
    void SMTP1_Progress(qint32 Sent, qint32 Total);

    // The folder for the photo's e-mail copy, ending in "/".
    static QString GetTempDir();
    // The text before its first NUL character.
    static QString TrimNull(const QString& text);
    // The part after the last folder separator ("/", or "\" as old paths wrote it).
    static QString StripPath(const QString& path);

    // The message body: the text as typed (messageHtml), two line breaks and the link to
    // the product.
    static QString htmlBody(const QString& message, const QString& quote);

    // True when `sender` can go out as the sender of a message: a plain address that is
    // not the placeholder the program ships with.
    static bool senderIsSet(const QString& sender);

    // The e-mail copy of the photo in `folder`, removed once it is no longer needed.
    static void deleteCopy(const QString& folder);

    SMTP* SMTP1 = nullptr;

    // The name of the veil over the window during a send.
    static constexpr const char* kVeilName = "emailSendingVeil";

private:
    void send(MailMessage& message);
    void showSecondsLeft();

    EmailSendingParts m;
    QTimer* m_secondsLeft = nullptr;   // counts down while the server keeps the send waiting
    bool m_allOut = false;             // the current message is out; its answer is awaited
    bool m_serverFromSettings = false; // [Mail Server] Host named the server of the last send
};
