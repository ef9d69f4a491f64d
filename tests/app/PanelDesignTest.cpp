/*
 * Checks the state every panel and hint of the main window has straight after construction: sizes,
 * banner and close-button placement, object names, that children fit inside their containers,
 * slider ranges, the stacked effect pages, preset choices and texts, and which parts start hidden.
 * The fixture builds each panel once as a child of one plain QWidget, and gtest makes a new
 * fixture for each TEST_F, so every test starts from fresh panels. slidingPanels() gathers the six
 * banner panels with their expected sizes so one loop can check them all. Nothing is shown or
 * clicked, so the tests do not depend on each other's order.
 */
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "canvas/tools/panels/CropPanel.h"
#include "canvas/tools/panels/CropTip.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "effects/panels/ColourManagerPanel.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "output/panels/ScanPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/cpvSlider.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/controls/TwipsPlacement.h"
#include "shell/panels/CircleShape.h"
#include "shell/panels/PictureBox.h"
#include "shell/panels/ProgressPanel.h"
#include "support/LumenoTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The six sliding panels, the progress panel and the two hints, built as the main window
// builds them.
class PanelDesignTest : public LumenoTest {
protected:
    // Declared before the panel pointers because their initialisers take its address; as parent it
    // deletes every panel when the fixture ends.
    QWidget window;
    SfxSettingsPanel* panelSFX = new SfxSettingsPanel(&window);
    CropPanel* pnlCrop = new CropPanel(&window);
    ColourManagerPanel* pnlColmgr = new ColourManagerPanel(&window);
    RedEyePanel* pnlRedEye = new RedEyePanel(&window);
    ScanPanel* pnlScan = new ScanPanel(&window);
    ColourFocusPanel* pnlBrio = new ColourFocusPanel(&window);
    ProgressPanel* pnlProgress = new ProgressPanel(&window);
    SelectionTip* picTip = new SelectionTip(&window);
    CropTip* picTip2 = new CropTip(&window);

    // One row per sliding panel: a name for SCOPED_TRACE, the panel through its asxPanel base, its
    // title banner and close button, and the expected width and height.
    struct Sliding {
        const char* name;
        asxPanel* panel;
        asxPowerBanner* banner;
        asxToolButton* close;
        float width;
        float height;
    };
    std::vector<Sliding> slidingPanels() const
    {
        // Built on each call from the fixture's own pointers, so the rows always refer to the
        // panels of the running test.
        return {{"panelSFX", panelSFX, panelSFX->LN1, panelSFX->cmdpnlSFXExit, 6975, 2400},
                {"pnlCrop", pnlCrop, pnlCrop->LN2, pnlCrop->cmdpnlCropExit, 6975, 1350},
                {"pnlColmgr", pnlColmgr, pnlColmgr->LN3, pnlColmgr->cmdExitColMgr, 6975, 2400},
                {"pnlRedEye", pnlRedEye, pnlRedEye->LN4, pnlRedEye->cmdExitPnlRedEye, 4575, 1875},
                {"pnlScan", pnlScan, pnlScan->LN5, pnlScan->cmdPnlScanExit, 5535, 2400},
                {"pnlBrio", pnlBrio, pnlBrio->LN6, pnlBrio->cmdExitBrio, 6975, 1455}};
    }
};

// Example for pnlRedEye: width 4575 gives a banner 30 from the left and top and 4575 - 60 = 4515
// wide, which leaves a 30 margin on the right as well.
TEST_F(PanelDesignTest, SlidingPanelsHaveTheirSizeBannerAndCloseButton)
{
    for (const Sliding& s : slidingPanels()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.panel->Width(), s.width);
        EXPECT_EQ(s.panel->Height(), s.height);
        // Visible() reports the panel's own flag, which stays set even though the window is never
        // shown.
        EXPECT_TRUE(s.panel->Visible()) << "parked below the window, not hidden";
        EXPECT_EQ(s.banner->parentWidget(), s.panel);
        EXPECT_EQ(s.banner->Left(), 30);
        EXPECT_EQ(s.banner->Top(), 30);
        EXPECT_EQ(s.banner->Width(), s.width - 60);
        EXPECT_EQ(s.banner->Height(), 375) << "the drag takes half of it";

        // The close button: picture only, on the banner's right end, above it.
        EXPECT_TRUE(s.close->Caption().isEmpty());
        EXPECT_FALSE(s.close->Picture().isNull());
        const QRect banner = s.banner->geometry();
        const QRect close = s.close->geometry();
        EXPECT_TRUE(banner.contains(close)) << "inside the banner";
        // Its left edge lies right of the banner's centre, so the whole button sits in the
        // banner's right half.
        EXPECT_GT(close.left(), banner.center().x()) << "at its right end";
        // childAt returns the topmost child at that point, so a banner stacked over the button
        // would fail here even though the geometries overlap correctly.
        EXPECT_EQ(s.panel->childAt(close.center()), s.close) << "a press reaches the button, not the banner";
    }
}

// A panel built anywhere names its own buttons and sliders after their members, so the
// screen's report and the robot find them without the main window naming them.
TEST_F(PanelDesignTest, PanelsNameTheirOwnButtonsAndSliders)
{
    // Each row gives the panel to search, the member pointer it must match and the object name it
    // should carry.
    const struct {
        QWidget* panel;
        QObject* control;
        const char* name;
    } named[] = {{panelSFX, panelSFX->cmdApplySFXNow, "cmdApplySFXNow"},
                 {panelSFX, panelSFX->cmdpnlSFXExit, "cmdpnlSFXExit"},
                 {pnlCrop, pnlCrop->cmdCropNow, "cmdCropNow"},
                 {pnlCrop, pnlCrop->cmdCropCutNow, "cmdCropCutNow"},
                 {pnlCrop, pnlCrop->cmdDelInverse, "cmdDelInverse"},
                 {pnlCrop, pnlCrop->cmdpnlCropExit, "cmdpnlCropExit"},
                 {pnlColmgr, pnlColmgr->cmdExitColMgr, "cmdExitColMgr"},
                 {pnlColmgr, pnlColmgr->cmdFreeResize, "cmdFreeResize"},
                 {pnlColmgr, pnlColmgr->cmdApplyResize, "cmdApplyResize"},
                 {pnlColmgr, pnlColmgr->cmdApplyBCS, "cmdApplyBCS"},
                 {pnlColmgr, pnlColmgr->sldSFX9_1, "sldSFX9_1"},
                 {pnlColmgr, pnlColmgr->sldSFX9_2, "sldSFX9_2"},
                 {pnlColmgr, pnlColmgr->sldSFX9_3, "sldSFX9_3"},
                 {pnlRedEye, pnlRedEye->sldRD, "sldRD"},
                 {pnlRedEye, pnlRedEye->cmdExitPnlRedEye, "cmdExitPnlRedEye"},
                 {pnlScan, pnlScan->cmdScanNow, "cmdScanNow"},
                 {pnlScan, pnlScan->cmdPnlScanExit, "cmdPnlScanExit"},
                 {pnlBrio, pnlBrio->sldCFocus, "sldCFocus"},
                 {pnlBrio, pnlBrio->cmdApplyColourFocus, "cmdApplyColourFocus"},
                 {pnlBrio, pnlBrio->cmdExitBrio, "cmdExitBrio"}};
    for (const auto& n : named) {
        SCOPED_TRACE(n.name);
        // findChild searches the whole subtree by objectName, so a control on a nested page is
        // still found; if another object with the same name comes first, the match fails.
        EXPECT_EQ(n.panel->findChild<QObject*>(QString::fromLatin1(n.name)), n.control);
    }
}

TEST_F(PanelDesignTest, EveryControlLiesInsideItsContainer)
{
    for (QWidget* root : std::initializer_list<QWidget*>{panelSFX, pnlCrop, pnlColmgr, pnlRedEye, pnlScan, pnlBrio,
                                                         pnlProgress, picTip, picTip2}) {
        for (QWidget* child : root->findChildren<QWidget*>()) {
            // A top-level child has screen geometry, not geometry relative to its parent, so
            // comparing it with the parent's rect would mean nothing.
            if (child->isWindow())
                continue; // a list's pop-up
            QWidget* container = child->parentWidget();
            // rect() is the container's own area from 0,0 and geometry() is the child's place in
            // those same coordinates, so the child must fit entirely inside; QRect::contains is
            // false for a null rectangle, so a 0 by 0 child fails too.
            EXPECT_TRUE(container->rect().contains(child->geometry()))
                << root->metaObject()->className() << ": a " << child->metaObject()->className() << " at "
                << child->geometry().x() << "," << child->geometry().y() << " " << child->geometry().width() << "x"
                << child->geometry().height() << " sticks out of its " << container->metaObject()->className();
        }
    }
}

TEST_F(PanelDesignTest, SlidersStartAtTheirDesignValues)
{
    // Design range and starting value for each slider, checked exactly.
    const struct {
        const char* name;
        cpvSlider* slider;
        int min, max, start;
    } sliders[] = {
        {"sldSFX1_1", panelSFX->sldSFX1_1, 1, 255, 127}, {"sldSFX1_2", panelSFX->sldSFX1_2, 1, 255, 127},
        {"sldSFX1_3", panelSFX->sldSFX1_3, 1, 255, 127}, {"sldSFX2_1", panelSFX->sldSFX2_1, 1, 255, 127},
        {"sldSFX2_2", panelSFX->sldSFX2_2, 1, 255, 127}, {"sldSFX2_3", panelSFX->sldSFX2_3, 1, 255, 127},
        {"sldSFX4_1", panelSFX->sldSFX4_1, 1, 30, 15},   {"sldSFX4_2", panelSFX->sldSFX4_2, 1, 30, 15},
        {"sldSFX5", panelSFX->sldSFX5, 1, 6, 3},         {"sldSFX6_1", panelSFX->sldSFX6_1, 1, 10, 5},
        {"sldSFX7", panelSFX->sldSFX7, 1, 100, 50},      {"sldSFX8_1", panelSFX->sldSFX8_1, 1, 20, 10},
        {"sldSFX8_2", panelSFX->sldSFX8_2, 1, 20, 10},   {"sldSFX9_1", pnlColmgr->sldSFX9_1, 1, 100, 50},
        {"sldSFX9_2", pnlColmgr->sldSFX9_2, 1, 100, 50}, {"sldSFX9_3", pnlColmgr->sldSFX9_3, 1, 100, 50},
        {"sldRD", pnlRedEye->sldRD, 1, 50, 10},          {"sldCFocus", pnlBrio->sldCFocus, 30, 100, 30},
    };
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.slider->Min(), s.min);
        EXPECT_EQ(s.slider->Max(), s.max);
        EXPECT_EQ(s.slider->Value(), s.start);
    }
    // An adjustment shows its slider where the contrast slider is; they share the page.
    EXPECT_EQ(pnlColmgr->sldSFX9_1->Left(), pnlColmgr->sldSFX9_2->Left());
    // Equal widths keep the third slider the same size as the contrast slider whose place the
    // others share.
    EXPECT_EQ(pnlColmgr->sldSFX9_3->Width(), pnlColmgr->sldSFX9_2->Width());
}

// SFXBox(n) maps 1 to 12 onto the twelve effect pages; 0 and 13 test the bounds on either side,
// where it must return null.
TEST_F(PanelDesignTest, EffectPagesLieAtOnePlaceWithTheFirstShown)
{
    EXPECT_EQ(panelSFX->SFXBox(0), nullptr);
    EXPECT_EQ(panelSFX->SFXBox(13), nullptr);
    EXPECT_EQ(panelSFX->SFXBox(1), panelSFX->SFXBox1);
    EXPECT_EQ(panelSFX->SFXBox(12), panelSFX->SFXBox12);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        PictureBox* box = panelSFX->SFXBox(n);
        // ASSERT ends the whole test on the first null page, since the lines below would
        // dereference it.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), panelSFX);
        EXPECT_EQ(box->Visible(), n == 1);
        // All pages share page 1's geometry, so changing the effect only needs a change of which
        // page is visible.
        EXPECT_EQ(box->geometry(), panelSFX->SFXBox1->geometry());
    }
    // Controls of one program array live on different pages.
    EXPECT_EQ(panelSFX->lblBlobs[1]->parentWidget(), panelSFX->SFXBox6);
    EXPECT_EQ(panelSFX->lblBlobs[3]->parentWidget(), panelSFX->SFXBox1);
    // Because these entries have different parents, Qt's automatic exclusion of radio buttons,
    // which acts only among siblings, lets two of them be checked at once, as the next test
    // expects.
    EXPECT_EQ(panelSFX->optHighPass[2]->parentWidget(), panelSFX->SFXBox3);
    EXPECT_EQ(panelSFX->optHighPass[3]->parentWidget(), panelSFX->SFXBox11);
}

TEST_F(PanelDesignTest, ChoicesTextsAndHiddenPartsAtDesign)
{
    // Options chosen by design; each page's options exclude only each other.
    EXPECT_TRUE(panelSFX->optHighPass[0]->isChecked());
    // Entries 0 and 4 are both checked while entry 3 is not, so each page keeps its own checked
    // option.
    EXPECT_TRUE(panelSFX->optHighPass[4]->isChecked()) << "Style 2: the angle holder starts at -30";
    EXPECT_FALSE(panelSFX->optHighPass[3]->isChecked());
    EXPECT_TRUE(panelSFX->optTiled->isChecked());
    EXPECT_TRUE(pnlColmgr->optSize0->isChecked());
    EXPECT_TRUE(pnlScan->optAutomatic->isChecked());
    // The colour box starts white.
    EXPECT_EQ(panelSFX->CP1->BackColor(), rgbColour(255, 255, 255));
    EXPECT_TRUE(panelSFX->ReflectToolbox1->ButtonPressed(1));
    EXPECT_FALSE(panelSFX->ReflectToolbox1->ButtonPressed(2));

    // The resize boxes: fixed texts, four characters, locked until "Custom".
    for (QLineEdit* box : {pnlColmgr->txtWidth, pnlColmgr->txtHeight}) {
        // Four characters allow sizes up to 9999.
        EXPECT_EQ(box->maxLength(), 4);
        EXPECT_TRUE(box->isReadOnly());
    }
    EXPECT_EQ(pnlColmgr->txtWidth->text(), QStringLiteral("340"));
    EXPECT_EQ(pnlColmgr->txtHeight->text(), QStringLiteral("200"));
    // A non-editable combo box allows only its listed entries.
    EXPECT_FALSE(pnlScan->cboSelect->isEditable());

    // Pages and buttons that share a place: the resize use shows by design, the crop
    // button shows and the cut-out buttons wait for their tool.
    EXPECT_TRUE(pnlColmgr->picQZP2->Visible());
    EXPECT_FALSE(pnlColmgr->picQZP1->Visible());
    // The two pages take turns in one place, so only one of them can show at a time.
    EXPECT_EQ(pnlColmgr->picQZP1->geometry(), pnlColmgr->picQZP2->geometry());
    EXPECT_TRUE(pnlColmgr->cmdApplyResize->Visible());
    EXPECT_FALSE(pnlColmgr->cmdApplyBCS->Visible());
    EXPECT_TRUE(pnlCrop->cmdCropNow->Visible());
    EXPECT_FALSE(pnlCrop->cmdCropCutNow->Visible());
    EXPECT_FALSE(pnlCrop->cmdDelInverse->Visible());

    // English texts until the language file is read; file texts are never markup.
    EXPECT_EQ(panelSFX->LN1->Caption(), QStringLiteral("Special Effects"));
    EXPECT_EQ(pnlBrio->LN6->Caption(), QStringLiteral("Colour Focus - Select a colour, then press 'Apply':"));
    EXPECT_EQ(panelSFX->cmdApplySFXNow->Caption(), QStringLiteral("Apply"));
    // Read through shownCaption, the same helper shownMainTexts uses for options.
    EXPECT_EQ(shownCaption(*pnlScan->optManual), QStringLiteral("Use Scanner's Software"));
    EXPECT_EQ(pnlProgress->lblProgress->text(), QStringLiteral("Processing... Please Wait."));
    // Every panel is a child of window, so this one search covers the labels of all of them; a
    // label left at AutoText or RichText fails, and the message gives its text.
    for (QLabel* label : window.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

TEST_F(PanelDesignTest, ProgressPanelAndHintsStartHidden)
{
    EXPECT_FALSE(pnlProgress->Visible());
    EXPECT_EQ(pnlProgress->Width(), 7335);
    EXPECT_EQ(pnlProgress->Height(), 2535);
    // The bar starts empty.
    EXPECT_EQ(pnlProgress->pBar1->Value(), 0.0);

    const struct {
        const char* name;
        PictureBox* tip;
        QRectF design;
    } tips[] = {{"picTip", picTip, {3840, 960, 3255, 1215}}, {"picTip2", picTip2, {3840, 2280, 3255, 1455}}};
    for (const auto& t : tips) {
        SCOPED_TRACE(t.name);
        EXPECT_FALSE(t.tip->Visible());
        // The QRectF is rebuilt from the four accessors, so each value must match the design
        // exactly.
        EXPECT_EQ(QRectF(t.tip->Left(), t.tip->Top(), t.tip->Width(), t.tip->Height()), t.design);
    }
    // The tip's checkbox starts cleared.
    EXPECT_FALSE(picTip2->chkNoCropShow->isChecked());

    // The red-eye brush preview: 10 x 20 twips across, centred in its box.
    EXPECT_EQ(pnlRedEye->picRedEye->Width(), 1335);
    EXPECT_EQ(pnlRedEye->shpRedEye->Width(), 200);
    // (1335 - 200) / 2.0 = 567.5, which a float holds exactly, so the centred Left() can be
    // compared with EXPECT_EQ.
    EXPECT_EQ(pnlRedEye->shpRedEye->Left(), (1335 - 200) / 2.0f);
    EXPECT_EQ(pnlBrio->picTarget2->Width(), 975);
    EXPECT_EQ(pnlBrio->picTarget2->Height(), 495);
}

} // namespace
