/*
 * Reads the main window's texts by section key, each with an English fallback, and hands them to
 * the status bar, the button and toolbar hints, and the captions of panels, tips and floating
 * bars. One constant table pairs each key with its default and a setter. LoadLanguage sets the
 * status bar first, then walks that table in order and applies each text. sections() walks the
 * same table to list the keys and defaults without touching the window, so the list and the load
 * stay in step, duplicates and order included. LoadLanguage needs the window's controls already
 * built, since every setter dereferences them.
 */
#include "app/mainwindow/MainTexts.h"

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
#include "shell/basMisc.h"
#include "shell/ErrorTrap.h"
#include "shell/panels/ClickableLabel.h"
#include "shell/panels/ProgressPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <iterator>

namespace {

// One text of the window: where it comes from and where it goes. Captions of buttons,
// labels, option buttons, check boxes and toolbar buttons follow the access-key
// convention ("&&" shows one ampersand); hints show the text as written; labels never
// read it as markup.
struct Row {
    // The key of the text in the language file. It points at a static char16_t literal, so it
    // stays valid for the program's life, and it is turned into a QString only when read. A key
    // may appear on more than one row: "LblOil" is read twice, once for each label it captions.
    const char16_t* section;
    // Passed along with the key as the fallback. It follows the same convention as the control it
    // lands on: "Black && White" on the FT3 button shows one ampersand, "Black & White".
    const char16_t* englishDefault;
    // A plain function pointer: each row's lambda captures nothing and so converts to it, which
    // lets the table be a constant array. The window comes in as an argument because the rows hold
    // no state of their own.
    void (*apply)(MainWindow& w, const QString& text);
};

// The status bar's key and default are kept out of kRows because its caption is built around the
// text read (padding and version) rather than set as read. LoadLanguage and sections() both use
// these two constants, so the listed pair matches the one loaded.
const QString kStatusbarSection = QStringLiteral("Statusbar");
const QString kStatusbarDefault = QStringLiteral("Lumeno");

// In the order the window has always read them: table by table, row by row.
const Row kRows[] = {
    // The strength label of the texture settings.
    {u"LblTexTure", u"Strength", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblTextureDesc, t); }},

    // Hints of the main window's buttons.
    {u"Open", u"Open", [](MainWindow& w, const QString& t) { w.cmdOpen->setToolTipText(t); }},
    {u"Save", u"Save", [](MainWindow& w, const QString& t) { w.cmdSave->setToolTipText(t); }},
    {u"Scan", u"Scan a Photo", [](MainWindow& w, const QString& t) { w.cmdScan->setToolTipText(t); }},
    {u"Print", u"Print", [](MainWindow& w, const QString& t) { w.cmdPrint->setToolTipText(t); }},
    {u"Minimise", u"Minimise", [](MainWindow& w, const QString& t) { w.cmdMin->setToolTipText(t); }},
    {u"Exit", u"Exit", [](MainWindow& w, const QString& t) { w.cmdExit->setToolTipText(t); }},
    {u"SetZoom", u"Set Zoom Level", [](MainWindow& w, const QString& t) { w.cmdSetZoom->setToolTipText(t); }},

    // Hints of the main toolbar's buttons, by index.
    {u"Slideshow", u"Slideshow", [](MainWindow& w, const QString& t) { w.Toolbar1->setButtonToolTipText(13, t); }},
    {u"E-mail", u"E-mail Photo to a Friend",
     [](MainWindow& w, const QString& t) { w.Toolbar1->setButtonToolTipText(15, t); }},
    {u"Copy", u"Copy Entire Photo", [](MainWindow& w, const QString& t) { w.Toolbar1->setButtonToolTipText(17, t); }},
    {u"Paste", u"Paste", [](MainWindow& w, const QString& t) { w.Toolbar1->setButtonToolTipText(18, t); }},
    {u"Undo", u"Undo", [](MainWindow& w, const QString& t) { w.Toolbar1->setButtonToolTipText(20, t); }},
    {u"Redo", u"Redo", [](MainWindow& w, const QString& t) { w.Toolbar1->setButtonToolTipText(21, t); }},
    {u"Ideas", u"Ideas", [](MainWindow& w, const QString& t) { w.Toolbar1->setButtonToolTipText(23, t); }},
    {u"Help", u"Help", [](MainWindow& w, const QString& t) { w.Toolbar1->setButtonToolTipText(24, t); }},

    // The tool buttons and the cut-out buttons.
    {u"Free Resize", u"Free Resize", [](MainWindow& w, const QString& t) { w.pnlColmgr->cmdFreeResize->setCaption(t); }},
    {u"Tool1", u"Arrow Tool", [](MainWindow& w, const QString& t) { w.cmdTool1->setToolTipText(t); }},
    {u"Tool2", u"Selection", [](MainWindow& w, const QString& t) { w.cmdTool2->setToolTipText(t); }},
    {u"Tool3", u"Crop", [](MainWindow& w, const QString& t) { w.cmdTool3->setToolTipText(t); }},
    {u"Tool4", u"Resize", [](MainWindow& w, const QString& t) { w.cmdTool4->setToolTipText(t); }},
    {u"Tool5", u"Rotate", [](MainWindow& w, const QString& t) { w.cmdTool5->setToolTipText(t); }},
    {u"Tool6", u"Remove Red Eye", [](MainWindow& w, const QString& t) { w.cmdTool6->setToolTipText(t); }},
    {u"Tool7", u"Frames", [](MainWindow& w, const QString& t) { w.cmdTool7->setToolTipText(t); }},
    {u"Tool8", u"Basic Effects", [](MainWindow& w, const QString& t) { w.cmdTool8->setToolTipText(t); }},
    {u"Tool9", u"Adjust Brightness/Contrast", [](MainWindow& w, const QString& t) { w.cmdTool9->setToolTipText(t); }},
    {u"Tool10", u"Special Effects", [](MainWindow& w, const QString& t) { w.cmdTool10->setToolTipText(t); }},
    {u"Tool11", u"Colour Focus", [](MainWindow& w, const QString& t) { w.cmdTool11->setToolTipText(t); }},
    {u"BtnCutout", u"Cut out", [](MainWindow& w, const QString& t) { w.cmdCropCut->setToolTipText(t); }},
    {u"BtnCutout1", u"Delete Background", [](MainWindow& w, const QString& t) { w.pnlCrop->cmdCropCutNow->setCaption(t); }},
    {u"BtnCutout2", u"Delete Selection", [](MainWindow& w, const QString& t) { w.pnlCrop->cmdDelInverse->setCaption(t); }},
    {u"Selection Bubble", u"Please Make a Selection First",
     [](MainWindow& w, const QString& t) { setCaption(*w.picTip->lblBubble, t); }},
    {u"Colour Focus Level", u"Strength", [](MainWindow& w, const QString& t) { setCaption(*w.pnlBrio->lblIntensity, t); }},

    // Button texts of the floating toolbars, by index.
    {u"Selection1", u"Rectangular Selection", [](MainWindow& w, const QString& t) { w.FT1->setButtonCaption(1, t); }},
    {u"Selection2", u"Circular Selection", [](MainWindow& w, const QString& t) { w.FT1->setButtonCaption(3, t); }},
    {u"Selection3", u"Lasso Tool", [](MainWindow& w, const QString& t) { w.FT1->setButtonCaption(5, t); }},
    {u"Rotation1", u"Rotate Anti-Clockwise", [](MainWindow& w, const QString& t) { w.FT2->setButtonCaption(1, t); }},
    {u"Rotation2", u"Flip Vertical", [](MainWindow& w, const QString& t) { w.FT2->setButtonCaption(3, t); }},
    {u"Rotation3", u"Rotate Clockwise", [](MainWindow& w, const QString& t) { w.FT2->setButtonCaption(5, t); }},
    {u"Rotation4", u"Free Rotation", [](MainWindow& w, const QString& t) { w.FT2->setButtonCaption(7, t); }},
    {u"BasicEffects1", u"Black && White", [](MainWindow& w, const QString& t) { w.FT3->setButtonCaption(1, t); }},
    {u"BasicEffects2", u"Greyscale", [](MainWindow& w, const QString& t) { w.FT3->setButtonCaption(3, t); }},
    {u"BasicEffects3", u"Sepia", [](MainWindow& w, const QString& t) { w.FT3->setButtonCaption(5, t); }},
    {u"BasicEffects4", u"Invert", [](MainWindow& w, const QString& t) { w.FT3->setButtonCaption(7, t); }},
    {u"SFX1", u"Solarise", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(1, t); }},
    {u"SFX2", u"Colourise", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(3, t); }},
    {u"SFX3", u"Sharpen", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(5, t); }},
    {u"SFX4", u"Mosaic", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(7, t); }},
    {u"SFX5", u"Oil Painting", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(9, t); }},
    {u"SFX6", u"Blur", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(11, t); }},
    {u"SFX7", u"Texture", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(13, t); }},
    {u"SFX8", u"Tile", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(15, t); }},
    {u"SFX9", u"Colour Emboss", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(17, t); }},
    {u"SFX10", u"Tracing", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(19, t); }},
    {u"SFX11", u"Perspective", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(21, t); }},
    {u"SFX12", u"Reflection", [](MainWindow& w, const QString& t) { w.FT4->setButtonCaption(23, t); }},
    {u"Colour1", u"Brightness", [](MainWindow& w, const QString& t) { w.FT6->setButtonCaption(1, t); }},
    {u"Colour2", u"Contrast", [](MainWindow& w, const QString& t) { w.FT6->setButtonCaption(3, t); }},
    {u"Colour3", u"Saturation", [](MainWindow& w, const QString& t) { w.FT6->setButtonCaption(5, t); }},

    // Panels, banners, tips and the progress panel.
    {u"BtnResize", u"Resize", [](MainWindow& w, const QString& t) { w.pnlColmgr->cmdApplyResize->setCaption(t); }},
    {u"BtnApplyBCS", u"Apply", [](MainWindow& w, const QString& t) { w.pnlColmgr->cmdApplyBCS->setCaption(t); }},
    {u"OptCustomSize", u"Custom", [](MainWindow& w, const QString& t) { setCaption(*w.pnlColmgr->optSize4, t); }},
    {u"Header1", u"Special Effects", [](MainWindow& w, const QString& t) { w.panelSFX->LN1->setCaption(t); }},
    {u"Header2", u"Crop", [](MainWindow& w, const QString& t) { w.pnlCrop->LN2->setCaption(t); }},
    {u"Header3", u"Adjust Brightness/Contrast", [](MainWindow& w, const QString& t) { w.pnlColmgr->LN3->setCaption(t); }},
    {u"Header4", u"Remove Red Eye", [](MainWindow& w, const QString& t) { w.pnlRedEye->LN4->setCaption(t); }},
    {u"Header5", u"Scan", [](MainWindow& w, const QString& t) { w.pnlScan->LN5->setCaption(t); }},
    {u"Header6", u"Colour Focus", [](MainWindow& w, const QString& t) { w.pnlBrio->LN6->setCaption(t); }},
    {u"Scanners", u"Available Scanners", [](MainWindow& w, const QString& t) { setCaption(*w.pnlScan->lblScanners, t); }},
    {u"BtnScan", u"Scan", [](MainWindow& w, const QString& t) { w.pnlScan->cmdScanNow->setCaption(t); }},
    {u"ScanOption1", u"Scan Automatically",
     [](MainWindow& w, const QString& t) { setCaption(*w.pnlScan->optAutomatic, t); }},
    {u"ScanOption2", u"Use Scanner's Software",
     [](MainWindow& w, const QString& t) { setCaption(*w.pnlScan->optManual, t); }},
    {u"BtnCrop", u"Crop Photo", [](MainWindow& w, const QString& t) { w.pnlCrop->cmdCropNow->setCaption(t); }},
    {u"LblProgress", u"Processing... Please Wait.",
     [](MainWindow& w, const QString& t) { setCaption(*w.pnlProgress->lblProgress, t); }},
    {u"BtnPopArt1", u"Apply", [](MainWindow& w, const QString& t) { w.pnlBrio->cmdApplyColourFocus->setCaption(t); }},
    {u"TextureStyle1", u"Stretched", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->optStretched, t); }},
    {u"TextureStyle2", u"Tiled", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->optTiled, t); }},
    {u"BtnApplySFX", u"Apply", [](MainWindow& w, const QString& t) { w.panelSFX->cmdApplySFXNow->setCaption(t); }},
    {u"Tip1", u"Click here to crop your photo now!",
     [](MainWindow& w, const QString& t) { setCaption(*w.picTip2->lblCropWarning, t); }},
    {u"TipChkBox1", u"Don't show this again",
     [](MainWindow& w, const QString& t) { setCaption(*w.picTip2->chkNoCropShow, t); }},

    // Labels and choices of the effect settings and of the colour-focus panel.
    {u"Lbl3x3", u"No settings for this effect. Simply click the 'Apply' button.",
     [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lbl3x3, t); }},
    {u"LblReflection", u"Select a style", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblReflect, t); }},
    // The colour-focus banner is set twice: this text is the one it shows.
    {u"LblAQFX", u"Colour Focus - Select a colour, then press 'Apply':",
     [](MainWindow& w, const QString& t) { w.pnlBrio->LN6->setCaption(t); }},
    {u"LblColourEmboss", u"Click on 'Apply' to add this effect.",
     [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblEmbossDir, t); }},
    {u"LblPresepective", u"Choose a background colour and click on 'Apply'.",
     [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblPrespective, t); }},
    {u"LblSharpen", u"Click on 'Apply' to add this effect.",
     [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblSharpen, t); }},
    {u"OtpShapen1", u"Weak", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->optHighPass[0], t); }},
    {u"OtpShapen2", u"Medium", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->optHighPass[1], t); }},
    {u"OtpShapen3", u"Strong", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->optHighPass[2], t); }},
    {u"OtpPerspective1", u"Style 1", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->optHighPass[3], t); }},
    {u"OtpPerspective2", u"Style 2", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->optHighPass[4], t); }},
    {u"LblAQFXChosenColour", u"Chosen Colour",
     [](MainWindow& w, const QString& t) { setCaption(*w.pnlBrio->lblAQFXCC, t); }},
    {u"Mosaic_Height", u"Height", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblMHeight, t); }},
    {u"Mosaic_Width", u"Width", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblMWidth, t); }},
    {u"Colourise_Red", u"Red Amount", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblColRGB[0], t); }},
    {u"Colourise_Green", u"Green Amount", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblColRGB[1], t); }},
    {u"Colourise_Blue", u"Blue Amount", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblColRGB[2], t); }},
    {u"Tiles_Across", u"Tiles Across", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblTDesc1, t); }},
    {u"Tiles_Down", u"Tiles Down", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblTDesc2, t); }},
    {u"LblSolarR", u"Red", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblBlobs[0], t); }},
    {u"LblSolarG", u"Green", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblBlobs[2], t); }},
    {u"LblSolarB", u"Blue", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblBlobs[3], t); }},
    {u"LblOil", u"Strength", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblOil, t); }},
    // The same section labels the blur settings too.
    {u"LblOil", u"Strength", [](MainWindow& w, const QString& t) { setCaption(*w.panelSFX->lblBlobs[1], t); }},
};

// Fails the build whenever a row is added or removed without this count changing, so a change to
// the window's texts has to be made on purpose. The status bar is not counted here; sections()
// returns one more entry than this.
static_assert(std::size(kRows) == 104, "the window reads 104 texts after the status bar");

// Builds a QString from a null-terminated UTF-16 literal of the table. It is called on each read,
// so the table itself stays free of QString objects.
QString text(const char16_t* literal) { return QString::fromUtf16(literal); }

} // namespace

// Rereading is harmless: each setter overwrites the control's current text, so calling this again
// after the language file changes replaces every text this table covers.
void MainTexts::LoadLanguage()
{
    // The whole load runs as one statement under the window's error trap. An exception from any
    // setter leaves this lambda, so the rows after it keep whatever text they had before this
    // call.
    trapErrors(&w, [this] {
        // The caption is twenty spaces, the text read, " - Version " and the build's version
        // string. With no translation it reads the twenty spaces, then "Lumeno - Version ", then
        // the version. LUMENO_VERSION must expand to a string literal for QStringLiteral to accept
        // it.
        w.SBar->setCaption(QString(20, QLatin1Char(' ')) + ReadLanguageText(kStatusbarSection, kStatusbarDefault)
                           + QStringLiteral(" - Version ") + QStringLiteral(LUMENO_VERSION));
        // Rows are applied in table order, so where two rows set the same control, the later one's
        // text is the one left showing.
        for (const Row& row : kRows)
            row.apply(w, ReadLanguageText(text(row.section), text(row.englishDefault)));
    });
}

// Lists every key with its English default in the order LoadLanguage reads them, without reading
// the language file or touching a window. It is static, so it works with no window built.
QList<MainTexts::Text> MainTexts::sections()
{
    // The status bar's pair comes first, as in LoadLanguage, so the entry at position n + 1 of
    // this list is row n of kRows.
    QList<Text> all{{kStatusbarSection, kStatusbarDefault}};
    // Duplicate keys are kept rather than merged, so "LblOil" appears twice and the list has 105
    // entries in all.
    for (const Row& row : kRows)
        all.append({text(row.section), text(row.englishDefault)});
    // Returned by value; each call builds a fresh list from the constant table, so a caller may
    // change its copy freely.
    return all;
}
