/*
 * Builds the Help window with two picture buttons and two radio options; clicking a picture
 * selects its option. OK runs the chosen help and closes the window only when that succeeds. A
 * FileNotFound AppError becomes a notice explaining what is missing; any other std::exception is
 * swallowed, and the window stays open in both cases. Opening the guide holds a busy pointer
 * through GuideOnItsWay until the desktop answers, the application loses focus, or 15 seconds
 * pass.
 */
#include "output/help/frmHelp.h"

#include "shell/DialogFrame.h"
#include "shell/ErrorTrap.h"
#include "shell/FormStyle.h"
#include "shell/TitleStrip.h"
#include "shell/basMisc.h"
#include "platform/AppError.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/system/InstallFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/units/Twips.h"
#include "platform/controls/Artwork.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/controls/asxToolButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

namespace {
constexpr float kWidth = 7200;
constexpr float kHeight = 5400;
constexpr float kPictureSize = 2700;
constexpr float kPictureTop = 840;
// 840 + 2700 + 120 = 3660 twips, just under the pictures.
constexpr float kOptionTop = kPictureTop + kPictureSize + 120;
constexpr float kButtonWidth = 1560;
constexpr float kButtonHeight = 660;

// Square buttons of kPictureSize at kPictureTop. The right one sits at 7200 − 600 − 2700 = 3900,
// mirroring the left one's 600 margin.
asxToolButton* makePicture(QWidget* parent, const char* icon, float left)
{
    auto* picture = new asxToolButton(parent);
    picture->setPicture(artwork::icon(QString::fromLatin1(icon)));
    picture->setButtonStyle(1);
    picture->setBackColor(formStyle::kFaceColour);
    picture->setCursor(Qt::PointingHandCursor);
    picture->Move(left, kPictureTop, kPictureSize, kPictureSize);
    return picture;
}

QRadioButton* makeOption(QWidget* parent, const QString& caption, float left)
{
    auto* option = new QRadioButton(parent);
    setCaption(*option, caption);
    QFont font = option->font();
    // 1.2 times the default size, in bold.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    font.setBold(true);
    option->setFont(font);
    option->setCursor(Qt::PointingHandCursor);
    // Inset 120 twips from its picture's left edge.
    placeInTwips(option, left + 120, kOptionTop, kPictureSize, 480);
    return option;
}

// The desktop can take seconds to find a program for the guide, or to find that there is
// none, with nothing new on the screen meanwhile. From the click on, the pointer says
// the guide is on its way; it goes when the desktop has answered, when another program's
// window takes the focus (the guide showing), or after the longest search seen.
class GuideOnItsWay : public QObject {
public:
    // Parented to the application rather than the help window, which may close and be destroyed
    // before the desktop answers.
    GuideOnItsWay() : QObject(QCoreApplication::instance())
    {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        // Any change away from the active state ends the wait.
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                end();
        });
        // The fallback that restores the pointer if neither other trigger fires.
        QTimer::singleShot(kLongestSearchMilliseconds, this, &GuideOnItsWay::end);
    }

    void end()
    {
        // end can be reached from several triggers. The flag makes the single setOverrideCursor be
        // undone exactly once and deleteLater be called once.
        if (m_ended)
            return;
        m_ended = true;
        QGuiApplication::restoreOverrideCursor();
        deleteLater();
    }

private:
    static constexpr int kLongestSearchMilliseconds = 15'000;
    bool m_ended = false;
};
} // namespace

QString frmHelp::videosProgramPath() { return QDir(installFolder::path()).filePath(QStringLiteral("Videos")); }

QString frmHelp::userGuidePath() { return QDir(installFolder::path()).filePath(QStringLiteral("userguide.pdf")); }

frmHelp::frmHelp(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmHelp"));
    formStyle::prepareSmallWindow(this, kWidth, kHeight);

    picTBar = new TitleStrip(this);
    lblTitle = formStyle::makeStripTitle(picTBar, QStringLiteral("Help"), kWidth);

    picVideos = makePicture(this, "icons/help-videos.svg", 600);
    picUserGuide = makePicture(this, "icons/help-guide.svg", kWidth - 600 - kPictureSize);
    opt1 = makeOption(this, QStringLiteral("Launch Videos"), 600);
    opt2 = makeOption(this, QStringLiteral("View User Guide"), kWidth - 600 - kPictureSize);
    // Checked at the start so OK has a choice even before any click.
    opt1->setChecked(true);

    cmdOK = new asxToolButton(this);
    cmdOK->setCaption(QStringLiteral("OK"));
    cmdOK->setPicture(DialogFrame::Pic(1));
    cmdOK->Move(kWidth - 2 * kButtonWidth - 360, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);
    cmdCancel = new asxToolButton(this);
    cmdCancel->setCaption(QStringLiteral("Cancel"));
    cmdCancel->setPicture(DialogFrame::Pic(9));
    cmdCancel->Move(kWidth - kButtonWidth - 240, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);

    connect(picVideos, &asxToolButton::Click, this, &frmHelp::picVideos_Click);
    connect(picUserGuide, &asxToolButton::Click, this, &frmHelp::picUserGuide_Click);
    connect(cmdOK, &asxToolButton::Click, this, &frmHelp::cmdOK_Click);
    connect(cmdCancel, &asxToolButton::Click, this, &frmHelp::cmdCancel_Click);

    nameControls({{picVideos, "picVideos"},
                  {picUserGuide, "picUserGuide"},
                  {opt1, "opt1"},
                  {opt2, "opt2"},
                  {cmdOK, "cmdOK"},
                  {cmdCancel, "cmdCancel"}});
    frame = new DialogFrame(this, dialogFrameTraits(u"frmHelp"), {picTBar, lblTitle, cmdOK, cmdCancel, &mAnimFrame});
    Form_Load();
}

void frmHelp::Form_Load() { LoadLanguage(); }

void frmHelp::LoadLanguage()
{
    // Captions set at construction stay as defaults for any text this does not replace.
    trapErrors(this, [this] {
        setCaption(*lblTitle, ReadLanguageText(QStringLiteral("DlgHelpTitle"), QStringLiteral("Help")));
        setWindowTitle(lblTitle->text());
        setCaption(*opt1, ReadLanguageText(QStringLiteral("DlgHelpOpt1"), QStringLiteral("Launch Videos")));
        setCaption(*opt2, ReadLanguageText(QStringLiteral("DlgHelpOpt2"), QStringLiteral("View User Guide")));
        cmdOK->setCaption(ReadLanguageText(QStringLiteral("DlgHelpBtnYes"), QStringLiteral("OK")));
        cmdCancel->setCaption(ReadLanguageText(QStringLiteral("DlgHelpBtnNo"), QStringLiteral("Cancel")));
    });
}

void frmHelp::picVideos_Click() { opt1->setChecked(true); }

void frmHelp::picUserGuide_Click() { opt2->setChecked(true); }

void frmHelp::cmdOK_Click()
{
    // A help that is not installed says so and leaves the window open for another choice;
    // any other failure just leaves it open.
    try {
        if (opt1->isChecked())
            launchVideos();
        else if (opt2->isChecked())
            openUserGuide();
    } catch (const AppError& error) {
        // Only a missing help gets a notice. The text is chosen by which option is still checked,
        // since the choice has not changed since OK.
        if (error.number() == ErrorNumber::FileNotFound) {
            const bool videos = opt1->isChecked();
            tellWhy(videos ? ReadLanguageText(QStringLiteral("NoHelp"),
                                              QStringLiteral("It appears you have not installed the videos. "
                                                             "Please install them and try again."))
                           : ReadLanguageText(QStringLiteral("NoGuide"),
                                              QStringLiteral("It appears the user guide is missing. Please "
                                                             "install Lumeno again and try again.")));
        }
    } catch (const std::exception&) {
    }
}

void frmHelp::tellWhy(const QString& text) { MessageBox::show(this, text, QString(), MessageBox::Icon::Exclamation); }

void frmHelp::launchVideos()
{
    desktopShell::startProgram(videosProgramPath());
    // Reached only when startProgram returns without throwing.
    unload();
}

void frmHelp::openUserGuide()
{
    // Checked first: a FileNotFound thrown here is turned into the "NoGuide" notice by
    // cmdOK_Click.
    const QString guide = userGuidePath();
    // The desktop would quietly open nothing for a missing guide.
    if (!QFileInfo(guide).isFile())
        throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(guide));
    // The desktop tells only its terminal when nothing can show a PDF.
    static const QString noProgram = QStringLiteral("It appears this computer has no program to show the user "
                                                    "guide. Please install a PDF reader and try again.");
    // GuideOnItsWay deletes itself through deleteLater, possibly before either callback runs. The
    // QPointer lets pointerBack find it gone and do nothing.
    const QPointer<GuideOnItsWay> onItsWay = new GuideOnItsWay();
    const auto pointerBack = [onItsWay] {
        if (onItsWay)
            onItsWay->end();
    };
    // For a failure the desktop reports later. By then the help window may already be closed
    // (unload below), so the notice has no parent.
    const auto toldLater = [pointerBack] {
        pointerBack();
        MessageBox::show(nullptr, noProgram, QString(), MessageBox::Icon::Exclamation);
    };
    // With no association known at once, the pointer is restored and the notice shows over this
    // window, which stays open for another choice.
    if (desktopShell::openDocument(guide, toldLater, pointerBack) == desktopShell::kNoAssociation) {
        pointerBack();
        tellWhy(noProgram);
        return;
    }
    // The window closes while the desktop may still be searching. The busy pointer outlives it
    // through GuideOnItsWay.
    unload();
}

void frmHelp::cmdCancel_Click() { unload(); }

void frmHelp::unload() { frame->closeWindow(); }
