#pragma once

#include <QWidget>

class QLabel;
class QRadioButton;
class asxToolButton;
class DialogFrame;
class TitleStrip;

// "Help": a choice between the videos program and the user guide, both kept beside the
// program. OK runs the chosen help; Cancel or Escape closes the window. A fresh window
// per opening, destroyed once closed.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    // The videos program and the guide, in the installation folder.
    static QString videosProgramPath();
    static QString userGuidePath();

    explicit frmHelp(QWidget* owner);

    void Form_Load();
    void LoadLanguage();
    void picVideos_Click();
    void picUserGuide_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    TitleStrip* picTBar = nullptr;
    QLabel* lblTitle = nullptr;
    asxToolButton* picVideos = nullptr;
    asxToolButton* picUserGuide = nullptr;
    QRadioButton* opt1 = nullptr;
    QRadioButton* opt2 = nullptr;
    asxToolButton* cmdOK = nullptr;
    asxToolButton* cmdCancel = nullptr;
    DialogFrame* frame = nullptr;

    static inline qint16 mAnimFrame = 0;

private:
    void launchVideos();
    void openUserGuide();
    // A help that cannot be shown says why, as a notice over this window, which stays.
    void tellWhy(const QString& text);
    void unload();
};
