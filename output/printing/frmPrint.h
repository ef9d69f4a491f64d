#pragma once

#include "output/printing/PrintQuestion.h"

// "Print ?" with Yes and No (the program's own dialog style): Yes prints the photo once,
// centred and fitted to the page.
class frmPrint : public PrintQuestion {
    Q_OBJECT
public:
    explicit frmPrint(const PrintQuestionInputs& inputs);

    // Loads a fresh window and shows it modally over the main window.
    static void showFor(const PrintQuestionInputs& inputs) { loadAndShow<frmPrint>(inputs); }

    void cmdYes_Click() override;

    static inline qint16 mAnimFrame = 0;
};
