#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class asxToolButton;
class DialogFrame;
class TitleStrip;

// Where the e-mail dialog hands its answer: the main window's recipient and message
// holders and its one-shot timer that starts the send once the dialog has closed.
struct EmailHandBack {
    QString* txtEmailAddress = nullptr;
    QString* txtMessage = nullptr;
    QTimer* tmrPostman = nullptr;
    // The folder of the photo's e-mail copy, which goes when the dialog closes without OK.
    QString copyFolder;
    // The sender the e-mail goes out from, as the main window read it for this e-mail.
    QString sender;
};

// "E-mail Photo": the sender (shown, not editable), the recipients separated by ";" and a
// message. Its texts come from the settings file. A fresh window per showing, destroyed
// once closed; closed any way but OK, it takes the photo's e-mail copy with it. OK with
// no recipient asks for one.
class frmEmail : public QWidget {
    Q_OBJECT
public:
    frmEmail(QWidget* owner, const EmailHandBack& handBack);
    ~frmEmail() override;

    void Form_Load();
    void SetMeUp();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The recipients and the message as the child typed them last time.
    void showTexts(const QString& recipients, const QString& message);

    // True once OK has handed the texts back.
    bool handedBack() const { return m_handedBack; }

    TitleStrip* picTBar = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblYourAddress = nullptr;
    QLineEdit* txtYourAddress = nullptr;
    QLabel* lblSend = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLabel* lblMessage = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    asxToolButton* cmdOK = nullptr;
    asxToolButton* cmdCancel = nullptr;
    DialogFrame* frame = nullptr;

    static inline qint16 mAnimFrame = 0;

private:
    void unload();

    EmailHandBack m_handBack;
    bool m_handedBack = false;
};
