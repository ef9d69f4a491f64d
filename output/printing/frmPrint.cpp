/*
 * Plain "Print ?": Yes prints one copy, always centred and fitted to the page.
 */
#include "output/printing/frmPrint.h"

frmPrint::frmPrint(const PrintQuestionInputs& inputs) : PrintQuestion(QStringLiteral("frmPrint"), &mAnimFrame, inputs) {}

void frmPrint::cmdYes_Click()
{
    printAndClose([this] {
        PhotoPrinter.setCenterImage(true);
        PhotoPrinter.setFitToPage(true);
    });
}
