#pragma once

#include <QWidget>

class QLabel;
class LocalPageBrowser;
class asxToolButton;
class DialogFrame;
class TitleStrip;

// "Lumeno Ideas": the program's own page of things to make with a photo, from the data
// folder beside the program. The page follows its own links inside that folder and no
// others. OK and the close button both just close it.
class frmSamples : public QWidget {
    Q_OBJECT
public:
    // The data folder and its first page, in the installation folder.
    static QString pagesFolder();
    static QString ideasPagePath();

    explicit frmSamples(QWidget* owner);

    void Form_Load();
    void LoadLanguage();
    void cmdYes_Click();
    void cmdExit_Click();

    TitleStrip* picTBar = nullptr;
    QLabel* lblTitle = nullptr;
    asxToolButton* cmdExit = nullptr;
    LocalPageBrowser* WB1 = nullptr;
    asxToolButton* cmdYes = nullptr;
    DialogFrame* frame = nullptr;

    static inline qint16 mAnimFrame = 0;

private:
    void unload();
};
