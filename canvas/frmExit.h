#pragma once

#include "canvas/QuestionWindow.h"

// "Exit ?": asked on leaving the main window when the photo has no unsaved changes. Yes
// closes the main window and brings the launcher back; No (or Escape) keeps the photo
// open. Shown modally with no owner.
class frmExit : public QuestionWindow {
    Q_OBJECT
public:
    frmExit();

    void Form_Load();
    void LoadLanguage();
    void cmdYes_Click();
    void cmdNo_Click();

    QLabel* lblExit = nullptr;

    static inline qint16 mAnimFrame = 0;
};
