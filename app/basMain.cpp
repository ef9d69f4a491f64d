#include "app/basMain.h"

#include "app/AfterFirstPaint.h"
#include "app/frmLauncher.h"
#include "app/frmSplash.h"
#include "app/mainwindow/MainWindow.h"
#include "app/SimpleModeRearrangement.h"
#include "app/StartupRoad.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/ImageView.h"
#include "canvas/PhotoFlags.h"
#include "shell/AppState.h"
#include "shell/basMisc.h"
#include "shell/Settings.h"

namespace basMain {

namespace {

// Ending without a word would look like a program that never started.
void tellWhyNothingStarts(const QString& why, const QString& path)
{
    MessageBox::show(nullptr, why + QStringLiteral("\n\n") + path,
                     ReadLanguageText(QStringLiteral("ApplicationName"), QStringLiteral("Lumeno")),
                     MessageBox::Icon::Exclamation);
}

} // namespace

bool Main(const QString& commandLine)
{
    const StartupRoad road = decideStartupRoad(commandLine);
    switch (road.kind) {
    case StartupRoad::Kind::Simple:
        StartSimpleMode();
        return true;
    case StartupRoad::Kind::Advanced:
        StartAdvancedMode(QString());
        return true;
    case StartupRoad::Kind::AdvancedWithPhoto:
        StartAdvancedMode(road.photoPath);
        return true;
    case StartupRoad::Kind::Splash:
        frmSplash::load().show();
        return true;
    case StartupRoad::Kind::Folder:
        // A folder named like a photo is there: "could not be found" would send the user
        // looking for a file that does not exist.
        tellWhyNothingStarts(QStringLiteral("This is a folder, not a photo:"), road.photoPath);
        break;
    case StartupRoad::Kind::Nothing:
        tellWhyNothingStarts(
            ReadLanguageText(QStringLiteral("MsgPhotoNotFound"), QStringLiteral("This photo could not be found:")),
            road.photoPath);
        break;
    }
    return false;
}

void WriteSimpleModeDefaults()
{
    for (SettingKey key : {Setting::DialogsStyle, Setting::SfxAdvanced, Setting::ResizeAdvanced, Setting::GridValue,
                           Setting::EmailValue, Setting::PrinterTimed, Setting::TipsCrop})
        writeSetting(key, QStringLiteral("0"));
}

void StartSimpleMode()
{
    frmLauncher::load(); // loaded, left hidden
    WriteSimpleModeDefaults();
    MainWindow& main = MainWindow::load();
    RearrangeForSimpleMode(main, SimpleModeRoad::CommandLine);
    ownAppState().gSimpleMode = true;
    SizeSimpleModeBars(main, SimpleModeRoad::CommandLine);
    photoChanges::forgetPhoto();
    ShowMainWindow();
}

void StartAdvancedMode(const QString& photoPath)
{
    if (!photoPath.isEmpty())
        MainWindow::StartupPhotoPath = photoPath;
    ownAppState().gSimpleMode = false;
    photoChanges::forgetPhoto();
    ShowMainWindow();
    // The launcher waits loaded and hidden, loaded once the first picture is on the screen
    // (the start-up photo's, or the window's own): built before, it held that picture up.
    // (Shown and hidden again at once it looked no different, but its window was made and
    // mapped for nothing: a flash on some desktops.) Should that picture never come, the
    // launcher is loaded when first shown, as on every other road.
    MainWindow& main = *MainWindow::loaded();
    QWidget* first = photoPath.isEmpty() ? static_cast<QWidget*>(&main) : main.picCanvas->view();
    afterFirstPaint(first ? *first : main, [] { frmLauncher::load(); });
}

void ShowMainWindow()
{
    MainWindow& main = MainWindow::load();
    main.showMaximized();
}

} // namespace basMain
