#pragma once

#include <memory>

class EmailSending;
class ProgressPanel;
class QTimer;
class QWidget;
class asxToolButton;
class ImageSurface;
struct SettingsHolders;

// What sending by e-mail works with in the main window.
struct EmailParts {
    QWidget* window = nullptr;            // the dialog and the messages show over it
    SettingsHolders* holders = nullptr;   // recipients, message, sender, address separator
    QTimer* tmrPostman = nullptr;         // the dialog's OK starts it: the send
    ProgressPanel* pnlProgress = nullptr; // the send's progress
    asxToolButton* cmdExit = nullptr;     // held while the send runs
    // The way out asked for during the send; a send that fails clears it.
    bool* leaveAskedDuringWork = nullptr;
};

// Sending the photo by e-mail from the main window: the e-mail dialog, its hand-back
// through `tmrPostman`, and the send with the progress panel.
class Email {
public:
    explicit Email(const EmailParts& parts);
    ~Email();

    // The e-mail dialog, modal over the main window, for the copy of the photo the E-mail
    // button has just written (EmailCopy). The sender is read from the settings here, once
    // for the dialog and the send. Without a sender address of the user's own it asks for
    // one in the options instead, and the copy goes.
    void send();
    // The copy of the photo on the canvas that the e-mail takes, put on `picEmail` and
    // written in a fresh folder (`gTempDir`). Throws when it cannot be written.
    void writeCopy(const ImageSurface& canvas, ImageSurface& picEmail);

    // The dialog's OK set the timer going: the send, under the busy guard. While other
    // work holds the guard the timer stays on and the send waits for its turn. A send
    // that fails brings the dialog back with the recipients and the message as typed,
    // also when the child asked to leave meanwhile; a send that went out lets the way
    // out asked for meanwhile follow.
    void tmrPostman_Timer();

    EmailSending& sending() { return *m_sending; }

private:
    void showDialog(bool withTypedTexts);

    EmailParts m_parts;
    std::unique_ptr<EmailSending> m_sending;
};
