#pragma once

#include "canvas/QuestionWindow.h"
#include "canvas/files/PhotoFileParts.h"

#include <memory>

// "Overwrite?": asked before the own save dialog's choice replaces an existing file.
//  - Over the main window (its deferred save): Yes writes the canvas to the path in
//    txtSimpleSavePath and the user goes on editing; No writes nothing. Both stop the
//    save timer.
//  - As the question alone, for the exit-time save dialog that writes its picture itself
//    (confirmReplace).
// Escape does nothing here: the question wants an answer.
class frmOverwrite : public QuestionWindow {
    Q_OBJECT
public:
    // Over the main window, for its deferred save.
    explicit frmOverwrite(const PhotoFileParts& parts);

    // Asks over `owner` and waits; true when the user chose Yes.
    static bool confirmReplace(QWidget* owner);

    void Form_Load();
    void LoadLanguage();
    void cmdYes_Click();
    void cmdNo_Click();

    QLabel* lblExit = nullptr;

    static inline qint16 mAnimFrame = 0;

private:
    frmOverwrite(QWidget* owner, std::shared_ptr<bool> replace);
    void connectButtons();

    PhotoFileParts m_parts;          // the main window's deferred save
    std::shared_ptr<bool> m_replace; // the question alone: the answer
};
