/*
 * Builds the ideas window: a title strip with its own exit button, a LocalPageBrowser, and one OK
 * button. The browser shows index.html from the data folder in the installation folder. The exit
 * and OK buttons both just close the window. Form_Load loads the language texts and the page in
 * separate steps, so a failure in one still lets the other run.
 */
#include "output/help/frmSamples.h"

#include "shell/DialogFrame.h"
#include "shell/ErrorTrap.h"
#include "shell/FormStyle.h"
#include "shell/TitleStrip.h"
#include "shell/basMisc.h"
#include "platform/system/InstallFolder.h"
#include "platform/controls/Artwork.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/LocalPageBrowser.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/controls/asxToolButton.h"

#include <QDir>
#include <QLabel>

namespace {
constexpr float kWidth = 11400;
constexpr float kHeight = 8700;
constexpr float kButtonWidth = 1560;
constexpr float kButtonHeight = 660;
constexpr float kCloseButtonSize = 405;
} // namespace

QString frmSamples::pagesFolder() { return QDir(installFolder::path()).filePath(QStringLiteral("data")); }

QString frmSamples::ideasPagePath() { return QDir(pagesFolder()).filePath(QStringLiteral("index.html")); }

frmSamples::frmSamples(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmSamples"));
    formStyle::prepareSmallWindow(this, kWidth, kHeight);

    picTBar = new TitleStrip(this);
    // The title is 720 twips narrower to leave room for the exit button at kWidth − 540.
    lblTitle = formStyle::makeStripTitle(picTBar, QStringLiteral("Lumeno Ideas"), kWidth - 720);
    cmdExit = new asxToolButton(picTBar);
    cmdExit->setPicture(artwork::icon(QStringLiteral("icons/exit.svg")));
    cmdExit->Move(kWidth - 540, 60, kCloseButtonSize, kCloseButtonSize);

    WB1 = new LocalPageBrowser(this);
    // The browser fills the area between the strip and the button row. Below it, 480 twips plus
    // the button height leave space for OK and its 240-twip bottom margin.
    placeInTwips(WB1, 240, TitleStrip::kHeightTwips + 180, kWidth - 480,
                 kHeight - TitleStrip::kHeightTwips - 180 - kButtonHeight - 480);

    cmdYes = new asxToolButton(this);
    cmdYes->setCaption(QStringLiteral("OK"));
    cmdYes->setPicture(DialogFrame::Pic(1));
    cmdYes->Move(kWidth - kButtonWidth - 240, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);

    connect(cmdYes, &asxToolButton::Click, this, &frmSamples::cmdYes_Click);
    connect(cmdExit, &asxToolButton::Click, this, &frmSamples::cmdExit_Click);

    nameControls({{cmdExit, "cmdExit"}, {WB1, "WB1"}, {cmdYes, "cmdYes"}});
    // No Cancel button: the ideas window has only OK and the strip's exit button.
    frame = new DialogFrame(this, dialogFrameTraits(u"frmSamples"), {picTBar, lblTitle, cmdYes, nullptr, &mAnimFrame});
    Form_Load();
}

void frmSamples::Form_Load()
{
    // Each step goes on even when the one before fails.
    ignoreErrors([this] { LoadLanguage(); });
    ignoreErrors([this] {
        // The page opened next lies inside this folder, since ideasPagePath is built from
        // pagesFolder.
        WB1->setRootFolder(pagesFolder());
        WB1->Navigate(ideasPagePath());
    });
}

void frmSamples::LoadLanguage()
{
    trapErrors(this, [this] {
        setCaption(*lblTitle, ReadLanguageText(QStringLiteral("DlgIdeasTitle"), QStringLiteral("Lumeno Ideas")));
        setWindowTitle(lblTitle->text());
        cmdYes->setCaption(ReadLanguageText(QStringLiteral("DlgIdeasBtnYes"), QStringLiteral("OK")));
    });
}

void frmSamples::cmdYes_Click() { unload(); }

void frmSamples::cmdExit_Click() { unload(); }

void frmSamples::unload() { frame->closeWindow(); }
