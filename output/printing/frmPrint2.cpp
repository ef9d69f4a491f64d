/*
 * Extends the "Print ?" window with a copies row and two ticks. The constructor enlarges the
 * window, moves Yes and No to the new bottom, and lays out a panel in twips. LoadLanguage adds
 * three extra texts after the shared ones. Yes resets the image box and hands printAndClose the
 * copies and ticks. The copies box is read-only, and only the "-" and "+" handlers change it,
 * keeping it between 1 and kMostCopies.
 */
#include "output/printing/frmPrint2.h"

#include "shell/ErrorTrap.h"
#include "shell/FormStyle.h"
#include "shell/basMisc.h"
#include "platform/units/Twips.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/controls/asxToolButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr float kWidth = 5400;
constexpr float kHeight = 4560;
constexpr float kButtonWidth = 1560;
constexpr float kButtonHeight = 660;
} // namespace

frmPrint2::frmPrint2(const PrintQuestionInputs& inputs) : PrintQuestion(QStringLiteral("frmPrint2"), &mAnimFrame, inputs)
{
    // Taller than the plain question: the copies row and the two options sit between the
    // question and the buttons.
    resize(twips::toPixelsX(kWidth), twips::toPixelsY(kHeight));
    // Both buttons sit 240 twips above the bottom edge, with 120 twips between them. No starts at
    // 5400 - 1560 - 240 = 3600. Yes starts at 5400 - 3120 - 360 = 1920 and ends at 3480.
    cmdYes->Move(kWidth - 2 * kButtonWidth - 360, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);
    cmdNo->Move(kWidth - kButtonWidth - 240, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);

    pnlPrint = new QWidget(this);
    // The panel runs from 1680 to 3480 twips, which ends above the buttons' top at 4560 - 660 -
    // 240 = 3660.
    placeInTwips(pnlPrint, 360, 1680, kWidth - 720, 1800);
    lblNumCopies = formStyle::makeLabel(pnlPrint, QStringLiteral("Number of copies"));
    placeInTwips(lblNumCopies, 0, 120, 2400, 360);
    cmdDown = new asxToolButton(pnlPrint);
    cmdDown->setCaption(QStringLiteral("-"));
    cmdDown->Move(2520, 60, 480, 480);
    txtNumCopies = new QLineEdit(QStringLiteral("1"), pnlPrint);
    // Read-only, so the text is always a number the two buttons wrote, starting from "1".
    txtNumCopies->setReadOnly(true);
    txtNumCopies->setAlignment(Qt::AlignCenter);
    placeInTwips(txtNumCopies, 3060, 60, 840, 480);
    cmdUp = new asxToolButton(pnlPrint);
    cmdUp->setCaption(QStringLiteral("+"));
    cmdUp->Move(3960, 60, 480, 480);
    chkCentre = new QCheckBox(pnlPrint);
    setCaption(*chkCentre, QStringLiteral("print centred on page"));
    placeInTwips(chkCentre, 0, 780, kWidth - 720, 405);
    chkFit2Page = new QCheckBox(pnlPrint);
    setCaption(*chkFit2Page, QStringLiteral("Fit printout to page"));
    placeInTwips(chkFit2Page, 0, 1260, kWidth - 720, 405);

    connect(cmdDown, &asxToolButton::Click, this, &frmPrint2::cmdDown_Click);
    connect(cmdUp, &asxToolButton::Click, this, &frmPrint2::cmdUp_Click);
}

void frmPrint2::LoadLanguage()
{
    // The shared title, prompt and button texts go first, then this window's three.
    PrintQuestion::LoadLanguage();
    trapErrors(this, [this] {
        setCaption(*chkCentre,
                   ReadLanguageText(QStringLiteral("DlgPrintPrintCentre"), QStringLiteral("print centred on page")));
        setCaption(*chkFit2Page,
                   ReadLanguageText(QStringLiteral("DlgPrintfit2page"), QStringLiteral("Fit printout to page")));
        setCaption(*lblNumCopies, ReadLanguageText(QStringLiteral("DlgPrintNumcopies"), QStringLiteral("Number of copies")));
    });
}

void frmPrint2::cmdYes_Click()
{
    // Runs before printAndClose, so the shared settings and then these three are applied on top of
    // the reset.
    PhotoPrinter.Reset();
    printAndClose([this] {
        // The box always holds 1 to 999, so toInt gives that count.
        PhotoPrinter.setCopies(txtNumCopies->text().toInt());
        PhotoPrinter.setCenterImage(chkCentre->isChecked());
        PhotoPrinter.setFitToPage(chkFit2Page->isChecked());
    });
}

void frmPrint2::cmdDown_Click()
{
    // Example: from 1 the text becomes "0" and is then replaced by "1", so the count never drops
    // below 1.
    const int copies = txtNumCopies->text().toInt() - 1;
    txtNumCopies->setText(QString::number(copies));
    if (copies <= 0)
        txtNumCopies->setText(QStringLiteral("1"));
}

void frmPrint2::cmdUp_Click()
{
    // Example: from 999 the text becomes "1000" and is then put back to "999".
    const int copies = txtNumCopies->text().toInt() + 1;
    txtNumCopies->setText(QString::number(copies));
    if (copies > kMostCopies)
        txtNumCopies->setText(QString::number(kMostCopies));
}
