#pragma once

#include "output/printing/PrintQuestion.h"

class QCheckBox;
class QLineEdit;
class asxToolButton;

// "Print ?" in the Windows dialog style: also a number of copies, 1 to 999, changed only
// by "-" and "+", and two options, centring and fitting to the page, both unticked at
// first.
class frmPrint2 : public PrintQuestion {
    Q_OBJECT
public:
    explicit frmPrint2(const PrintQuestionInputs& inputs);

    static void showFor(const PrintQuestionInputs& inputs) { loadAndShow<frmPrint2>(inputs); }

    void LoadLanguage() override;
    void cmdYes_Click() override;
    void cmdDown_Click();
    void cmdUp_Click();

    QWidget* pnlPrint = nullptr;
    QLabel* lblNumCopies = nullptr;
    QLineEdit* txtNumCopies = nullptr; // locked: only the two buttons change it
    asxToolButton* cmdDown = nullptr;
    asxToolButton* cmdUp = nullptr;
    QCheckBox* chkCentre = nullptr;
    QCheckBox* chkFit2Page = nullptr;

    static constexpr int kMostCopies = 999;
    static inline qint16 mAnimFrame = 0;
};
