#pragma once

#include "canvas/QuestionWindow.h"

#include <QPointer>

class PhotoFiles;

// "Save Changes?" on leaving the main window with unsaved changes; shown modally with no
// owner. Yes saves by the dialog style (the own exit-time save dialog, or the system
// dialog) and ends at the launcher, or, when that save is cancelled, goes back to the
// photo; No drops the changes and goes to the launcher; the
// close button (or Escape) keeps the photo open.
class frmSave : public QuestionWindow {
    Q_OBJECT
public:
    explicit frmSave(PhotoFiles& files);

    void Form_Load();
    void LoadLanguage();
    void cmdYes_Click();
    void cmdNo_Click();
    void cmdExit_Click();

    QLabel* lblSave = nullptr;

    static inline qint16 mAnimFrame = 0;

private:
    // The main window may close while the question is up; its areas go with it.
    QPointer<QWidget> m_window;
    PhotoFiles& m_files;
};

// "Save Changes?" before another photo is opened over one with unsaved changes; shown
// modally over the main window. Yes saves, then opens; No opens without saving; the close
// button (or Escape) opens nothing.
class frmSave2 : public QuestionWindow {
    Q_OBJECT
public:
    // Shown over the window of `files`.
    explicit frmSave2(PhotoFiles& files);

    void Form_Load();
    void LoadLanguage();
    void cmdYes_Click();
    void cmdNo_Click();
    void cmdExit_Click();

    QLabel* lblSave = nullptr;

    static inline qint16 mAnimFrame = 0;

private:
    PhotoFiles& m_files;
};
