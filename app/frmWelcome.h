#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QTimer;
class asxPanel;
class asxToolButton;
class TitleStrip;
class DialogFrame;

// The welcome window shown over the main window after it opens: a tip, a blinking ring
// and a box to turn the window off for later starts. Closing it destroys it.
class frmWelcome : public QWidget {
    Q_OBJECT
public:
    explicit frmWelcome(QWidget* owner = nullptr);

    void Form_Load();
    void chkShow_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void tmrBlinker_Timer();

    TitleStrip* picTBar = nullptr;
    QLabel* lblTitle = nullptr;
    asxPanel* pnlWelcome = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* picRing = nullptr;
    QLabel* lblDesc = nullptr;
    QCheckBox* chkShow = nullptr;
    asxToolButton* cmdOK = nullptr;
    asxToolButton* cmdCancel = nullptr;
    QTimer* tmrBlinker = nullptr;
    QString txtShow = QStringLiteral("1");
    DialogFrame* frame = nullptr;

    static inline qint16 mAnimFrame = 0;

protected:
    // OK is the default button: Enter takes it, unless Cancel has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void unload();
};
