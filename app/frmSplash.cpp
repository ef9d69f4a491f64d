/*
 * Builds the frameless, card-shaped splash and drives the start from it with three timers. The
 * throbber animates the mouse pointer from construction on. Form_Load writes the install record,
 * then either starts the 1.5-second loader or runs the small-screen notice and starts the 100 ms
 * second unloader. Both timers end in tmrLoader_Timer, which stops every timer, shows the launcher
 * and unloads the splash.
 */
#include "app/frmSplash.h"

#include "app/frmLauncher.h"
#include "app/frmMessage.h"
#include "app/SplashDecision.h"
#include "app/SplashPointer.h"
#include "platform/controls/Artwork.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/system/InstallFolder.h"
#include "platform/desktop/ScreenPointer.h"
#include "platform/units/Twips.h"
#include "shell/basMisc.h"
#include "shell/FormStyle.h"
#include "shell/Settings.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace {
constexpr float kWidth = 7200;
constexpr float kHeight = 4500;

// A default QSize is invalid, so no override applies until a test sets one; setting QSize() again
// clears it.
QSize& screenOverride()
{
    static QSize size;
    return size;
}
} // namespace

void frmSplash::overrideScreenSizeForTests(QSize size) { screenOverride() = size; }

frmSplash::frmSplash()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(twips::toPixelsX(kWidth), twips::toPixelsY(kHeight));
    formStyle::centreOnScreen(this);
    picSplash = new QLabel(this);
    const QPixmap card = artwork::icon(QStringLiteral("art/splash.svg")).pixmap(size());
    picSplash->setPixmap(card);
    picSplash->setGeometry(rect());
    // The card has rounded corners: the window takes its shape, so nothing shows round
    // it (without a compositor a see-through window would show black there).
    setMask(QBitmap::fromImage(card.toImage().createAlphaMask(Qt::ThresholdAlphaDither)));
    lblCaption = formStyle::makeTitleLabel(this, QStringLiteral("Lumeno"));
    QFont big = lblCaption->font();
    big.setPointSizeF(big.pointSizeF() * 2.6);
    lblCaption->setFont(big);
    lblCaption->setAlignment(Qt::AlignCenter);
    // The caption runs from 2850 to 3750 and the version from 3750 to 4200, so they stack without
    // overlap and end 300 above the 4500-high window's bottom edge.
    placeInTwips(lblCaption, 0, 2850, kWidth, 900);
    lblVersion = formStyle::makeTitleLabel(this, QString());
    lblVersion->setAlignment(Qt::AlignCenter);
    placeInTwips(lblVersion, 0, 3750, kWidth, 450);

    tmrThrobber = new QTimer(this);
    tmrThrobber->setInterval(350);
    tmrThrobber->start();
    tmrLoader = new QTimer(this);
    tmrLoader->setInterval(1500);
    tmr2ndUnloader = new QTimer(this);
    tmr2ndUnloader->setInterval(100);
    connect(tmrThrobber, &QTimer::timeout, this, &frmSplash::tmrThrobber_Timer);
    connect(tmrLoader, &QTimer::timeout, this, &frmSplash::tmrLoader_Timer);
    connect(tmr2ndUnloader, &QTimer::timeout, this, &frmSplash::tmr2ndUnloader_Timer);
}

QSize frmSplash::screenSizeInPixels() const
{
    if (screenOverride().isValid())
        return screenOverride();
    // Prefers the screen the window is on. With no screen at all, the size comes back empty, 0 by
    // 0.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->size();
}

void frmSplash::Form_Load()
{
    const QString version = QStringLiteral(LUMENO_VERSION);
    lblVersion->setText(QStringLiteral("Version ") + version);
    setCaption(*lblCaption, ReadLanguageText(QStringLiteral("ApplicationName"), QStringLiteral("Lumeno")));

    QSettings registry;
    registry.beginGroup(QStringLiteral("Lumeno"));
    registry.setValue(QStringLiteral("GlobalInstallPath"), installFolder::path());
    registry.setValue(QStringLiteral("Version"), version);
    registry.endGroup();
    // sync writes the record to storage now rather than at some later point.
    registry.sync();

    const QSize screen = screenSizeInPixels();
    txtDisplayMessage = readSetting(Setting::DisplayMessage, QString::fromLatin1(SettingDefault::Splash::DisplayMessage));
    if (decideSplashNext(txtDisplayMessage, screen.width(), screen.height()) == SplashNext::Launcher) {
        tmrLoader->start();
        return;
    }
    DialogRunner::runModal(&frmMessage::load());
    // The 100 ms timer then hands over to the launcher along the same path the loader takes.
    tmr2ndUnloader->start();
}

void frmSplash::tmrThrobber_Timer()
{
    ++mAnimFrame;
    // Frames run from 1 to 8 and then wrap (8, 9 becomes 1), so a full turn takes 8 × 350 = 2800
    // ms.
    if (mAnimFrame > 8)
        mAnimFrame = 1;
    screenPointer::setCustom(splashPointerFrame(mAnimFrame));
}

void frmSplash::tmrLoader_Timer()
{
    // Stops all three timers, since this runs from either of two timers and none may fire again
    // once the splash is gone.
    tmrLoader->stop();
    tmr2ndUnloader->stop();
    tmrThrobber->stop();
    frmLauncher::load().show();
    unload();
}

void frmSplash::tmr2ndUnloader_Timer() { tmrLoader_Timer(); }
