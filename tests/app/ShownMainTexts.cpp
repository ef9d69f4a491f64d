/*
 * Builds a list of name and shown-text pairs, in a fixed order, from the captions, tooltips,
 * labels, options and toolbar texts a built MainWindow displays. Small lambdas adapt each kind of
 * control: labels also check with gtest that their format is plain text, options go through
 * shownCaption, and tool and toolbar buttons go through captionText. Because it uses EXPECT_EQ it
 * must run inside a gtest test; a failed check is recorded and collection goes on. The order and
 * repeated names are part of the result, so a caller comparing lists notices any change of order.
 */
#include "ShownMainTexts.h"

#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "canvas/tools/panels/CropPanel.h"
#include "canvas/tools/panels/CropTip.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "effects/panels/ColourManagerPanel.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "output/panels/ScanPanel.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/CaptionText.h"
#include "shell/panels/ClickableLabel.h"
#include "shell/panels/ProgressPanel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

QList<ShownText> shownMainTexts(const MainWindow& w)
{
    QList<ShownText> shown;
    // Turns the Latin-1 control name into a QString and appends the pair.
    auto add = [&shown](const char* control, const QString& text) { shown.append({QString::fromLatin1(control), text}); };
    auto label = [&add](const char* control, const QLabel* l) {
        // Checked before the text is read; a failure does not stop the list being built.
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << control;
        add(control, l->text());
    };
    auto option = [&add](const char* control, const QAbstractButton* b) { add(control, shownCaption(*b)); };
    auto button = [&add](const char* control, const asxToolButton* b) { add(control, captionText(b->Caption())); };
    auto barText = [&add](const char* control, const asxToolbar* bar, int index) {
        add(control, captionText(bar->ButtonCaption(index)));
    };
    // Most effect-page texts come from this panel, so it gets a short alias.
    const SfxSettingsPanel& sfx = *w.panelSFX;

    // Status bar and tooltip texts are added raw, without captionText.
    add("SBar", w.SBar->Caption());
    label("lblTextureDesc", sfx.lblTextureDesc);
    add("cmdOpen", w.cmdOpen->ToolTipText());
    add("cmdSave", w.cmdSave->ToolTipText());
    add("cmdScan", w.cmdScan->ToolTipText());
    add("cmdPrint", w.cmdPrint->ToolTipText());
    add("cmdMin", w.cmdMin->ToolTipText());
    add("cmdExit", w.cmdExit->ToolTipText());
    add("cmdSetZoom", w.cmdSetZoom->ToolTipText());
    // Only these toolbar indexes carry tooltips to collect.
    for (int index : {13, 15, 17, 18, 20, 21, 23, 24})
        add("Toolbar1", w.Toolbar1->ButtonToolTipText(index));
    button("cmdFreeResize", w.pnlColmgr->cmdFreeResize);
    // All twelve share the name "tool button", so only their position tells them apart.
    for (const asxToolButton* tool : {w.cmdTool1, w.cmdTool2, w.cmdTool3, w.cmdTool4, w.cmdTool5, w.cmdTool6, w.cmdTool7,
                                      w.cmdTool8, w.cmdTool9, w.cmdTool10, w.cmdTool11, w.cmdCropCut})
        add("tool button", tool->ToolTipText());
    button("cmdCropCutNow", w.pnlCrop->cmdCropCutNow);
    button("cmdDelInverse", w.pnlCrop->cmdDelInverse);
    label("lblBubble", w.picTip->lblBubble);
    label("lblIntensity", w.pnlBrio->lblIntensity);
    for (int index : {1, 3, 5})
        barText("FT1", w.FT1, index);
    for (int index : {1, 3, 5, 7})
        barText("FT2", w.FT2, index);
    for (int index : {1, 3, 5, 7})
        barText("FT3", w.FT3, index);
    // Odd indexes 1 to 23, twelve entries.
    for (int index = 1; index <= 23; index += 2)
        barText("FT4", w.FT4, index);
    for (int index : {1, 3, 5})
        barText("FT6", w.FT6, index);
    button("cmdApplyResize", w.pnlColmgr->cmdApplyResize);
    button("cmdApplyBCS", w.pnlColmgr->cmdApplyBCS);
    option("optSize4", w.pnlColmgr->optSize4);
    add("LN1", sfx.LN1->Caption());
    add("LN2", w.pnlCrop->LN2->Caption());
    add("LN3", w.pnlColmgr->LN3->Caption());
    add("LN4", w.pnlRedEye->LN4->Caption());
    add("LN5", w.pnlScan->LN5->Caption());
    add("LN6", w.pnlBrio->LN6->Caption());
    label("lblScanners", w.pnlScan->lblScanners);
    button("cmdScanNow", w.pnlScan->cmdScanNow);
    option("optAutomatic", w.pnlScan->optAutomatic);
    option("optManual", w.pnlScan->optManual);
    button("cmdCropNow", w.pnlCrop->cmdCropNow);
    label("lblProgress", w.pnlProgress->lblProgress);
    button("cmdApplyColourFocus", w.pnlBrio->cmdApplyColourFocus);
    option("optStretched", sfx.optStretched);
    option("optTiled", sfx.optTiled);
    button("cmdApplySFXNow", sfx.cmdApplySFXNow);
    label("lblCropWarning", w.picTip2->lblCropWarning);
    option("chkNoCropShow", w.picTip2->chkNoCropShow);
    label("lbl3x3", sfx.lbl3x3);
    label("lblReflect", sfx.lblReflect);
    add("LN6", w.pnlBrio->LN6->Caption());
    label("lblEmbossDir", sfx.lblEmbossDir);
    label("lblPrespective", sfx.lblPrespective);
    label("lblSharpen", sfx.lblSharpen);
    // Every entry goes in array order under the same name.
    for (const QRadioButton* choice : sfx.optHighPass)
        option("optHighPass", choice);
    label("lblAQFXCC", w.pnlBrio->lblAQFXCC);
    label("lblMHeight", sfx.lblMHeight);
    label("lblMWidth", sfx.lblMWidth);
    for (const QLabel* amount : sfx.lblColRGB)
        label("lblColRGB", amount);
    label("lblTDesc1", sfx.lblTDesc1);
    label("lblTDesc2", sfx.lblTDesc2);
    // Blob labels carry their index in the name; index 1 is added last, after lblOil.
    label("lblBlobs(0)", sfx.lblBlobs[0]);
    label("lblBlobs(2)", sfx.lblBlobs[2]);
    label("lblBlobs(3)", sfx.lblBlobs[3]);
    label("lblOil", sfx.lblOil);
    label("lblBlobs(1)", sfx.lblBlobs[1]);
    // The order of the add calls above is the order of the list.
    return shown;
}
