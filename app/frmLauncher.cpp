/*
 * Builds the launcher as a fixed small window laid out in twips: a title strip, a logo, three
 * large mode buttons and a version line. Its clicks and F1 start a mode or open help. Simple Mode
 * and Advanced Mode both hide the launcher, set gSimpleMode, forget any photo and show the main
 * window through basMain. The Simple road first rewrites settings and rearranges the window.
 * Form_Load fills the version line, resets the pointer and loads the language texts.
 */
#include "app/frmLauncher.h"

#include "app/basMain.h"
#include "app/mainwindow/MainWindow.h"
#include "app/SimpleModeRearrangement.h"
#include "output/help/HelpWindows.h"
#include "platform/controls/Artwork.h"
#include "platform/controls/asxLineHeaderEx.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/desktop/KeyCodes.h"
#include "platform/desktop/ScreenPointer.h"
#include "platform/units/Twips.h"
#include "canvas/PhotoFlags.h"
#include "shell/AppState.h"
#include "shell/basMisc.h"
#include "shell/CommandRights.h"
#include "shell/DialogFrame.h"
#include "shell/FormStyle.h"
#include "shell/KeyPreview.h"
#include "shell/TitleStrip.h"

#include <QLabel>

namespace {
// The fill shown while the pointer is over a mode button; kFaceColour comes back when the pointer
// leaves.
constexpr ColourValue kHoverColour = rgbColour(255, 128, 255);
constexpr float kWidth = 8400;
constexpr float kHeight = 6300;
} // namespace

frmLauncher::frmLauncher()
{
    formStyle::prepareSmallWindow(this, kWidth, kHeight);
    formStyle::centreOnScreen(this);

    picTBar = new TitleStrip(this);
    lblTitle = formStyle::makeStripTitle(picTBar, QStringLiteral("Welcome to Lumeno"), kWidth - 1440);
    cmdExit = new asxToolButton(picTBar);
    cmdExit->setPicture(artwork::icon(QStringLiteral("icons/exit.svg")));
    cmdExit->Move(kWidth - 540, 60, 405, 405);

    picLogo = new QLabel(this);
    picLogo->setPixmap(artwork::icon(QStringLiteral("art/logo.svg")).pixmap(twips::toPixelsX(1500), twips::toPixelsY(1500)));
    // Placing the 1500-wide logo at (8400 - 1500) / 2 = 3450 twips from the left centres it in the
    // window.
    placeInTwips(picLogo, (kWidth - 1500) / 2, 660, 1500, 1500);

    pnlLauncher = new asxPanel(this);
    pnlLauncher->Move(300, 2340, kWidth - 600, 3000);
    // Each entry says where the built button is stored, so the loop below can fill cmdSimpleMode,
    // cmdAdvMode and cmdVideos.
    struct ModeButton {
        asxToolButton** button;
        const char* icon;
        const char* caption;
        float left;
    } buttons[] = {
        {&cmdSimpleMode, "icons/simple-mode.svg", "Simple Mode", 150},
        {&cmdAdvMode, "icons/advanced-mode.svg", "Advaced Mode", 2750},
        {&cmdVideos, "icons/help-videos.svg", "Help", 5350},
    };
    for (const ModeButton& mode : buttons) {
        auto* button = new asxToolButton(pnlLauncher);
        // Buttons 2300 wide at 150, 2750 and 5350 leave 300 between them. The last ends at 7650,
        // 150 short of the 7800-wide panel, which matches the 150 on the left. Likewise 150 + 2700
        // leaves 150 below in the 3000-high panel.
        button->Move(mode.left, 150, 2300, 2700);
        button->setPicture(artwork::icon(QString::fromLatin1(mode.icon)));
        button->setCaption(QString::fromLatin1(mode.caption));
        button->setBackColor(formStyle::kFaceColour);
        button->setCursor(Qt::PointingHandCursor);
        hoverColours(button);
        *mode.button = button;
    }

    HR1 = new asxLineHeaderEx(this);
    // Placeholder text; Form_Load replaces it with the version line.
    HR1->setCaption(QStringLiteral("lblVersion"));
    HR1->Move(300, 5520, kWidth - 600, 450);

    connect(cmdSimpleMode, &asxToolButton::Click, this, &frmLauncher::cmdSimpleMode_Click);
    connect(cmdAdvMode, &asxToolButton::Click, this, &frmLauncher::cmdAdvMode_Click);
    connect(cmdVideos, &asxToolButton::Click, this, &frmLauncher::cmdVideos_Click);
    connect(cmdExit, &asxToolButton::Click, this, &frmLauncher::cmdExit_Click);

    nameControls(
        {{cmdExit, "cmdExit"}, {cmdSimpleMode, "cmdSimpleMode"}, {cmdAdvMode, "cmdAdvMode"}, {cmdVideos, "cmdVideos"}});
    frame = new DialogFrame(this, dialogFrameTraits(u"frmLauncher"), {picTBar, lblTitle, nullptr, nullptr, nullptr});
    new KeyPreview(this, [this](int keyCode, int shift) { Form_KeyUp(keyCode, shift); });
}

// Each button gets two connections with the launcher as context, so they end when the launcher is
// destroyed; the lambdas hold the button pointer itself.
void frmLauncher::hoverColours(asxToolButton* button)
{
    connect(button, &asxToolButton::MouseEnter, this, [button] {
        button->setBackColor(kHoverColour);
        button->setButtonStyle(0);
    });
    connect(button, &asxToolButton::MouseLeave, this, [button] {
        button->setBackColor(formStyle::kFaceColour);
        button->setButtonStyle(0);
    });
}

void frmLauncher::Form_Load()
{
    HR1->setCaption(QStringLiteral("Version ") + QStringLiteral(LUMENO_VERSION));
    // The splash's throbber sets a custom pointer and the splash's handover leaves it set; this
    // puts the ordinary pointer back.
    screenPointer::setDefault();
    LoadLanguage();
}

void frmLauncher::LoadLanguage()
{
    setWindowTitle(ReadLanguageText(QStringLiteral("ApplicationName"), QStringLiteral("Vantor\u2122 | Lumeno")));
    setCaption(*lblTitle, ReadLanguageText(QStringLiteral("Launcher"), QStringLiteral("Welcome to Lumeno")));
    cmdSimpleMode->setCaption(ReadLanguageText(QStringLiteral("BtnSimple"), QStringLiteral("Simple Mode")));
    cmdAdvMode->setCaption(ReadLanguageText(QStringLiteral("BtnAdv"), QStringLiteral("Advanced Mode")));
    cmdVideos->setCaption(ReadLanguageText(QStringLiteral("BtnVideos"), QStringLiteral("Help")));
}

void frmLauncher::SetupSimpleMode() { basMain::WriteSimpleModeDefaults(); }

void frmLauncher::Form_KeyUp(int KeyCode, int)
{
    // F1 goes through cmdVideos_Click, so it meets the same right check as the Help button.
    if (KeyCode == keyCodes::kF1)
        cmdVideos_Click();
}

void frmLauncher::cmdSimpleMode_Click()
{
    // These are the same steps as basMain::StartSimpleMode, but on the Launcher road. The launcher
    // is hidden, not unloaded, so it can come back when the main window closes.
    hide();
    SetupSimpleMode();
    MainWindow& main = MainWindow::load();
    RearrangeForSimpleMode(main, SimpleModeRoad::Launcher);
    ownAppState().gSimpleMode = true;
    SizeSimpleModeBars(main, SimpleModeRoad::Launcher);
    photoChanges::forgetPhoto();
    basMain::ShowMainWindow();
}

void frmLauncher::cmdAdvMode_Click()
{
    // Unlike basMain::StartAdvancedMode, this sets no start-up photo path and defers no launcher
    // load, since the launcher is already loaded.
    ownAppState().gSimpleMode = false;
    hide();
    photoChanges::forgetPhoto();
    basMain::ShowMainWindow();
}

void frmLauncher::cmdVideos_Click()
{
    // The launcher holds no photo and no tool: only running work stands in the way.
    if (commandRights::mayActNow(commandRights::Parts{.window = this}, commandRights::Command::Help))
        helpWindows::LoadHelp(this);
}

void frmLauncher::cmdExit_Click() { unload(); }
