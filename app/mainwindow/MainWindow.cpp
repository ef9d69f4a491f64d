/*
 * Builds the program's main window: its controls, its hidden image surfaces, its timers and then
 * every area object that handles photos, tools, effects, devices and commands, which it wires
 * together. buildAreas creates the areas in dependency order, since each constructor takes
 * references to areas made before it. Where an area has to reach one made after it, the link is
 * added later, either by a setter, by a signal connection or by a lambda that looks up the member
 * only when it is called. SetMeUp runs on Form_Load and fills in texts, devices and settings, then
 * opens the start-up photo, the scanner search and the welcome window. Resizes, state changes and
 * late window-manager frames all lay the window out through a lazily built MainLayout and then
 * keep a normal window inside the screen's available area.
 */
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/WindowFit.h"

#include "app/frmLauncher.h"
#include "app/frmWelcome.h"
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainLayout.h"
#include "app/mainwindow/WayOutInView.h"
#include "app/mainwindow/MainTexts.h"
#include "app/Options.h"
#include "canvas/CanvasBackground.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/PhotoDocument.h"
#include "canvas/files/PhotoFiles.h"
#include "canvas/tools/CanvasMouse.h"
#include "canvas/tools/CanvasSelection.h"
#include "canvas/tools/CanvasTools.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/CropTool.h"
#include "canvas/tools/RedEyeTool.h"
#include "effects/ColourModes.h"
#include "effects/EffectRunner.h"
#include "effects/Effects.h"
#include "effects/Rotation.h"
#include "effects/Adjustments.h"
#include "effects/Frames.h"
#include "effects/sfx/SpecialEffects.h"
#include "effects/ResizeTool.h"
#include "output/Email.h"
#include "output/help/Help.h"
#include "output/panels/ScanPanel.h"
#include "output/Printing.h"
#include "output/Scanning.h"
#include "output/slideshow/SlideShow.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/desktop/ScreenPointer.h"
#include "platform/desktop/WindowFrames.h"
#include "platform/devices/PrinterList.h"
#include "platform/system/StartTrace.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/AppState.h"
#include "shell/CommandRights.h"
#include "shell/MainSettings.h"
#include "shell/ProgramSteps.h"
#include "shell/Settings.h"
#include "shell/ToolPanels.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

// The build steps run in a fixed order: buildAreas reads the control, surface and timer pointers
// that the three calls before it have set, so moving it earlier would hand null pointers to every
// area.
MainWindow::MainWindow()
{
    // Closing never deletes the window, so the areas built here stay alive after a close;
    // closeEvent decides whether a close goes ahead at all.
    setAttribute(Qt::WA_DeleteOnClose, false);
    startTrace::mark("main window: begins");
    registerProgramSteps();
    buildControls();
    startTrace::mark("main window: controls built");
    buildHiddenSurfaces();
    buildTimers();
    startTrace::mark("main window: surfaces and timers built");
    buildAreas();
    startTrace::mark("main window: areas built");
    // The window manager may give the restored window its frame after the last resize
    // and state change: the least size and the fit read the frame again when it comes.
    connect(&WindowFrames::instance(), &WindowFrames::frameChanged, this, [this](QWindow* framed) {
        // Frames of other windows are ignored, and so are frames that arrive while this window is
        // minimised, when there is nothing to lay out.
        if (framed != windowHandle() || isMinimized())
            return;
        ReSizeMe();
        keepInsideWorkArea();
    });
}

MainWindow::~MainWindow() = default;

// Each area is built only after every area it takes by reference. Settings and tool panels come
// first, then the photo document, then the tools, and the commands come last because they gather
// nearly all of the others. Dereferencing a unique_ptr that is still empty here would fail at
// once.
void MainWindow::buildAreas()
{
    // The MainForm part of this window is the one handed to MainCommands at the end.
    MainForm& form = *this;
    // Settings are built first because the photo document, the tools, printing and scanning all
    // take *m_settings.
    m_settings = std::make_unique<MainSettings>(
        MainSettingsParts{this, &holders, Toolbar1, cmdScan, cboSelect, tmrSettings, commandRightsParts()});
    startTrace::mark("area: settings");
    new WayOutInView(*this, Pager1, toolButtons); // the window owns it
    m_toolPanels = std::make_unique<ToolPanels>(ToolPanelsParts{.window = this,
                                                                .SBar = SBar,
                                                                .cmdTool1 = cmdTool1,
                                                                .toolButtons = toolButtons,
                                                                .FT1 = FT1,
                                                                .FT2 = FT2,
                                                                .FT3 = FT3,
                                                                .FT6 = FT6,
                                                                .hPager1 = hPager1,
                                                                .hPager2 = hPager2,
                                                                .slidingPanels = slidingPanels,
                                                                .panelBanners = panelBanners,
                                                                .tmrAnimateSFX = tmrAnimateSFX,
                                                                .tmrAnimateCrop = tmrAnimateCrop,
                                                                .tmrAniAdjust = tmrAniAdjust,
                                                                .tmrAniRedEye = tmrAniRedEye,
                                                                .tmrAnimateScan = tmrAnimateScan,
                                                                .tmrAnimateBrio = tmrAnimateBrio});
    startTrace::mark("area: toolPanels");
    // The rights parts are read once and copied into every area below that checks commands; the
    // print check later captures this copy by value.
    const commandRights::Parts rights = commandRightsParts();
    m_photo = std::make_unique<PhotoDocument>(PhotoDocumentParts{.window = this,
                                                                 .picCanvas = picCanvas,
                                                                 .picThumb = picThumb,
                                                                 .pic2nd = pic2nd,
                                                                 .Pager1 = Pager1,
                                                                 .SidePanel1 = SidePanel1,
                                                                 .SBar = SBar,
                                                                 .pnlProgress = pnlProgress,
                                                                 .picTarget = &picTarget,
                                                                 .tmrLoadPhoto = tmrLoadPhoto,
                                                                 .holders = &holders},
                                              rights, *m_settings);
    startTrace::mark("area: photo");
    // The photo-loaded state is read through a callback, so each rights check sees the current
    // value of photoFlags rather than the value at build time.
    commandRights::readPhotoLoadedThrough([] { return photoFlags().gPhotoLoaded; });
    m_background = std::make_unique<CanvasBackground>(*picCanvas, mBackBrush);
    startTrace::mark("area: background");
    m_selection = std::make_unique<CanvasSelection>(*picCanvas, *picTip);
    startTrace::mark("area: selection");
    // Every tool and effect that can end a tool mode gets this same ending parts value.
    const toolEnding::Parts ending = toolEndingParts();
    m_crop = std::make_unique<CropTool>(CropToolParts{.window = this,
                                                      .cmdTool1 = cmdTool1,
                                                      .cmdTool3 = cmdTool3,
                                                      .cmdCropCut = cmdCropCut,
                                                      .toolButtons = toolButtons,
                                                      .pnlCrop = pnlCrop,
                                                      .tmrAnimateCrop = tmrAnimateCrop,
                                                      .picCanvas = picCanvas,
                                                      .picThumb = picThumb,
                                                      .pic2nd = pic2nd,
                                                      .picTip = picTip,
                                                      .picTip2 = picTip2,
                                                      .pnlProgress = pnlProgress,
                                                      .tmrTBHandler = tmrTBHandler,
                                                      .picTarget = &picTarget,
                                                      .holders = &holders,
                                                      .mCropRect = &mCropRect},
                                        ending, *m_photo, *m_toolPanels, *m_settings, *m_selection);
    startTrace::mark("area: crop");
    m_redEye = std::make_unique<RedEyeTool>(RedEyeToolParts{.window = this,
                                                            .cmdTool6 = cmdTool6,
                                                            .pnlRedEye = pnlRedEye,
                                                            .tmrAniRedEye = tmrAniRedEye,
                                                            .picCanvas = picCanvas,
                                                            .Toolbar1 = Toolbar1},
                                            ending, rights, *m_photo, *m_toolPanels, *m_settings);
    startTrace::mark("area: redEye");
    m_colourFocus = std::make_unique<ColourFocusTool>(ColourFocusToolParts{.window = this,
                                                                           .cmdTool1 = cmdTool1,
                                                                           .cmdTool11 = cmdTool11,
                                                                           .toolButtons = toolButtons,
                                                                           .pnlBrio = pnlBrio,
                                                                           .tmrAnimateBrio = tmrAnimateBrio,
                                                                           .picCanvas = picCanvas,
                                                                           .picThumb = picThumb,
                                                                           .picCust_RX = picCust_RX,
                                                                           .pnlProgress = pnlProgress,
                                                                           .picTarget = &picTarget},
                                                      ending, *m_photo, *m_toolPanels, *m_settings);
    startTrace::mark("area: colourFocus");
    m_tools = std::make_unique<CanvasTools>(CanvasToolsParts{.window = this,
                                                             .picCanvas = picCanvas,
                                                             .cmdTool1 = cmdTool1,
                                                             .cmdTool2 = cmdTool2,
                                                             .toolButtons = toolButtons,
                                                             .FT1 = FT1,
                                                             .picTip = picTip,
                                                             .picSimpleIcons = &picSimpleIcons,
                                                             .picSelSqr = &picSelSqr,
                                                             .picSelCircle = &picSelCircle,
                                                             .picSelLasso = &picSelLasso,
                                                             .picTarget = &picTarget},
                                            ending, *m_photo, *m_toolPanels, *m_settings,
                                            CanvasTools::ToolAreas{*m_background, *m_crop, *m_redEye, *m_colourFocus});
    startTrace::mark("area: tools");
    // The crop tool is built before the canvas tools, yet it needs them as its arrow tool; the
    // link is set here, once both exist, which breaks the cycle.
    m_crop->setArrowTool(*m_tools);
    // The mouse area comes after the tools, selection, red-eye and colour-focus areas, because it
    // routes canvas input to all of them.
    m_mouse = std::make_unique<CanvasMouse>(
        CanvasMouseParts{.window = this,
                         .picCanvas = picCanvas,
                         .picThumb = picThumb,
                         .pic2nd = pic2nd,
                         .i2 = i2,
                         .picTip = picTip,
                         .pnlCrop = pnlCrop,
                         .pnlRedEye = pnlRedEye,
                         .pnlBrio = pnlBrio,
                         .pnlProgress = pnlProgress,
                         .picTarget = &picTarget,
                         .mCropRect = &mCropRect},
        CanvasMouse::Areas{*m_photo, *m_toolPanels, *m_tools, *m_selection, *m_redEye, *m_colourFocus});
    startTrace::mark("area: mouse");
    m_files = std::make_unique<PhotoFiles>(PhotoFileParts{this, &holders, picCanvas, tmrLoadPhoto, tmrSavePhoto},
                                           PhotoFilesControls{cmdOpen, cmdSave, Toolbar1, toolButtons, rights}, *m_photo,
                                           *m_toolPanels, *m_settings, *m_tools);
    startTrace::mark("area: files");
    m_clipboardAndHistory = std::make_unique<ClipboardAndHistory>(
        ClipboardParts{this, Toolbar1, picCanvas, picThumb, tmrClipboard, &mResizeRect, rights}, *m_photo);
    startTrace::mark("area: clipboardAndHistory");
    m_effects = std::make_unique<Effects>(EffectsParts{.window = this,
                                                       .cmdTool1 = cmdTool1,
                                                       .toolButtons = toolButtons,
                                                       .pnlColmgr = pnlColmgr,
                                                       .tmrAniAdjust = tmrAniAdjust,
                                                       .holders = &holders,
                                                       .runner = effectRunnerParts(),
                                                       .specialEffects = specialEffectsParts()},
                                          ending, *m_photo, *m_selection, *m_toolPanels, *m_settings);
    startTrace::mark("area: effects");
    // The arrow tool closes the effects' panels from below: by its signals.
    QObject::connect(m_tools.get(), &CanvasTools::effectSettingsPanelExit, this,
                     [this] { m_effects->leaveSettingsPanel(); });
    QObject::connect(m_tools.get(), &CanvasTools::adjustPanelExit, this, [this] { m_effects->cmdExitColMgr_Click(); });
    // Adjustments takes *m_effects, so it has to follow the effects area.
    m_adjustments = std::make_unique<Adjustments>(
        AdjustmentsParts{this, cmdTool9, FT6, picBCS1, picBCS2, picBCS3, picCanvas, pnlColmgr, tmrAniAdjust, &holders},
        ending, *m_photo, *m_toolPanels, *m_effects);
    startTrace::mark("area: adjustments");
    // Frames, colour modes and rotation all share the effects area's runner, so each of them comes
    // after m_effects.
    m_frames = std::make_unique<Frames>(framesParts(), ending, *m_photo, *m_toolPanels, m_effects->runner());
    startTrace::mark("area: frames");
    // These lambdas capture this and read the members only when they are called. m_colourModes and
    // m_rotation are still empty at this point, so none of these previews can be run before
    // buildAreas has finished.
    m_frames->setOtherPreviewSets({.CreateThumbnailSFX = [this] { m_effects->specialEffects().CreateThumbnailSFX(); },
                                   .CreateCMSFX = [this] { m_colourModes->CreateCMSFX(); },
                                   .CreateTHMRorationSFX = [this] { m_rotation->CreateTHMRorationSFX(); },
                                   .CreateBCSSFX = [this] { m_adjustments->CreateBCSSFX(); }});
    // The print permission is asked again on every call through mayActNow, not decided once here.
    m_printing = std::make_unique<Printing>(
        PrintingParts{this, cmdPrint, cboPrinter, picCanvas, pnlProgress, &holders,
                      [rights] { return commandRights::mayActNow(rights, commandRights::Command::Print); }},
        *m_toolPanels, *m_settings, *m_files);
    startTrace::mark("area: printing");
    m_scanning = std::make_unique<Scanning>(ScanningParts{.window = this,
                                                          .cmdScan = cmdScan,
                                                          .pnlScan = pnlScan,
                                                          .cboSelect = cboSelect,
                                                          .tmrAnimateScan = tmrAnimateScan,
                                                          .holders = &holders,
                                                          .Toolbar1 = Toolbar1,
                                                          .cmdOpen = cmdOpen,
                                                          .SidePanel1 = SidePanel1,
                                                          .rights = rights},
                                            *m_photo, *m_toolPanels, *m_settings);
    startTrace::mark("area: scanning");
    m_resize = std::make_unique<ResizeTool>(
        ResizeToolParts{.window = this,
                        .cmdTool1 = cmdTool1,
                        .cmdTool4 = cmdTool4,
                        .cmdCropCut = cmdCropCut,
                        .toolButtons = toolButtons,
                        .pnlColmgr = pnlColmgr,
                        .tmrAniAdjust = tmrAniAdjust,
                        .picCanvas = picCanvas,
                        .picThumb = picThumb,
                        .mResizeRect = &mResizeRect,
                        .holders = &holders},
        ending, ResizeTool::Areas{*m_photo, *m_toolPanels, *m_redEye, *m_colourFocus, *m_effects});
    startTrace::mark("area: resize");
    // The resize tool closes the scan panel, which lives beside the effects: by its signal.
    QObject::connect(m_resize.get(), &ResizeTool::scanPanelExit, this, [this] { m_scanning->cmdPnlScanExit_Click(); });
    // Email is given the address of the window's mLeaveAskedDuringWork flag, so the window and the
    // email area share that one flag.
    m_email = std::make_unique<Email>(EmailParts{this, &holders, tmrPostman, pnlProgress, cmdExit, &mLeaveAskedDuringWork});
    startTrace::mark("area: email");
    // The slide show writes and reads the path and effect texts held in holders directly, through
    // the pointers it is given here.
    m_slideShow = std::make_unique<SlideShow>(
        SlideShowParts{this, listBoxName, tmrSlideShow, &holders.txtSSPath, &holders.txtSSSFX});
    startTrace::mark("area: slideShow");
    m_help = std::make_unique<Help>(*this);
    startTrace::mark("area: help");
    m_options = std::make_unique<Options>(OptionsParts{this, picCanvas, tmrSettings}, *m_tools);
    startTrace::mark("area: options");
    m_colourModes
        = std::make_unique<ColourModes>(ColourModesParts{this, cmdTool8, FT3, picCanvas, picCM1, picCM2, picCM3, picCM4},
                                        ending, *m_photo, *m_toolPanels, m_effects->runner());
    startTrace::mark("area: colourModes");
    m_rotation
        = std::make_unique<Rotation>(rotationParts(), ending, *m_photo, *m_toolPanels, *m_background, m_effects->runner());
    startTrace::mark("area: rotation");
    // The command layer is built last, over every area it dispatches to; closeEvent relies on it
    // through ExitApp.
    m_commands = std::make_unique<MainCommands>(
        form, rights,
        MainCommandAreas{*m_toolPanels, *m_settings, *m_files, *m_clipboardAndHistory, *m_tools, *m_crop, *m_redEye,
                         *m_colourFocus, *m_effects, *m_printing, *m_scanning, *m_email, *m_slideShow, *m_help, *m_options});
    startTrace::mark("area: commands");
}

// Registers three steps: unloading the main window, showing the launcher, and showing the loaded
// main window. The last one returns false when no main window is loaded. The callbacks capture
// nothing, so each one acts on whatever window is loaded at the moment it runs.
void registerProgramSteps()
{
    programSteps::registerSteps([] { MainWindow::unload(); }, [] { frmLauncher::load().show(); },
                                [] {
                                    MainWindow* window = MainWindow::loaded();
                                    if (!window)
                                        return false;
                                    window->show();
                                    return true;
                                });
}

// Every surface is made with this window as its parent. Only picCanvas gets a view widget in this
// method, so the other surfaces are never shown on screen from here.
void MainWindow::buildHiddenSurfaces()
{
    auto surface = [this] { return new ImageSurface(this); };
    picCanvas = surface();
    QWidget* canvas = picCanvas->createView(this);
    canvas->setObjectName(QStringLiteral("picCanvas"));
    canvas->hide(); // shown with the first photo
    picThumb = surface();
    pic2nd = surface();
    picEmail = surface();
    picCust_RX = surface();
    picBuffer = surface();
    picLasso = surface();
    picFrame1 = surface();
    i2 = surface();
    // Taken by reference so that the assignment fills the picSFX array's own elements.
    for (ImageSurface*& preview : picSFX)
        preview = surface();
    // Iterates over the addresses of the member pointers, so that assigning through each one sets
    // the field itself.
    for (ImageSurface** preview : {&picCM1, &picCM2, &picCM3, &picCM4, &picR1, &picR2, &picR3, &picBCS1, &picBCS2, &picBCS3})
        *preview = surface();
}

// The timer is parented to the window and gets its interval either way; only a timer asked to run
// is started.
QTimer* MainWindow::makeTimer(int intervalMs, bool running)
{
    auto* timer = new QTimer(this);
    timer->setInterval(intervalMs);
    if (running)
        timer->start();
    return timer;
}

void MainWindow::buildTimers()
{
    // The toolbar and clipboard timers run from the moment the window loads, also while
    // it is still hidden; every other timer waits until something enables it.
    tmrTBHandler = makeTimer(100, true);
    tmrClipboard = makeTimer(100, true);
    tmrSettings = makeTimer(2, false);
    tmrWelcome = makeTimer(250, false);
    tmrLoadPhoto = makeTimer(100, false);
    tmrSavePhoto = makeTimer(10, false);
    tmrPostman = makeTimer(2, false);
    tmrSlideShow = makeTimer(500, false);
    tmrAniAdjust = makeTimer(100, false);
    tmrAnimateBrio = makeTimer(100, false);
    tmrAnimateCrop = makeTimer(100, false);
    tmrAnimateScan = makeTimer(100, false);
    tmrAnimateSFX = makeTimer(100, false);
    tmrAniRedEye = makeTimer(100, false);
    tmrCrop = makeTimer(500, false);
    tmrLoadFX = makeTimer(50, false);

    // The welcome timer's timeout is the only one connected in this file; the other timers are
    // passed to the areas or left as they are.
    connect(tmrWelcome, &QTimer::timeout, this, &MainWindow::tmrWelcome_Timer);
}

// Setting up runs on Form_Load rather than in the constructor, so every area already exists by the
// time it starts.
void MainWindow::Form_Load() { SetMeUp(); }

// The order matters here. Shared modes are reset before the photo area enters colour-picker mode,
// the pagers get their children before the toolbar refreshes, texts are loaded before devices and
// settings, and the start-up photo or welcome step comes last.
void MainWindow::SetMeUp()
{
    screenPointer::setDefault();
    toolModes::resetForNewWindow();
    photoChanges::resetForNewWindow();
    m_photo->ColorPickerMode();
    Pager1->setChild(SidePanel1);
    hPager1->setChild(FT5);
    hPager2->setChild(FT4);
    Toolbar1->RefreshBar();
    startTrace::mark("set-up: begins");
    // A temporary object is enough: it holds only a reference to this window and is made again for
    // each load.
    MainTexts(*this).LoadLanguage();
    startTrace::mark("set-up: language");
    // Scanners are used only once they have been found; the search itself starts in startWelcome.
    m_scanning->LoadScannersWhenFound();
    // With a start-up photo the printers are read once it shows, as the scanners are
    // searched for: libcups and its libraries opened beside the photo's first read held
    // that first picture up. The list arrives on a later tick either way.
    PrinterList::instance().holdReadings(!StartupPhotoPath.isEmpty());
    // While readings are held, this request is kept back and served on a later timer tick.
    m_printing->GetPrinters();
    startTrace::mark("set-up: devices");
    // The scan button shows its permitted state before settings are read.
    commandRights::showOnButton(commandRightsParts(), commandRights::Command::Scan);
    m_settings->LoadSettingsFromINIFile();
    startTrace::mark("set-up: settings");
    // (The old design set one appearance property of the settings boxes here; these
    // boxes are drawn flat from the start.)
    effectChoices::resetForNewWindow();
    m_photo->setRDMode(false);
    m_scanning->takeScanChoiceFromPanel();
    toolModes::disarmSelection();
    // The stored welcome choice is kept as text; only the exact value "1" starts the welcome timer
    // below.
    holders.txtWelcome = readSetting(Setting::WelcomeShow, QString::fromLatin1(SettingDefault::MainWindow::WelcomeShow));
    mBackBrush = QBrush(QColor(200, 200, 200), Qt::DiagCrossPattern);
    startTrace::mark("set-up: rest");

    // Only after the start-up photo: one that cannot be read shows "Error" first, and the
    // welcome window must not open over that box while it is still up. The search for
    // scanners waits too: its backends load dozens of libraries and probe USB, work that
    // slowed the first picture down; the scan button follows when it ends.
    auto startWelcome = [this] {
        // Lifting the hold lets the printer list requested in GetPrinters be read.
        PrinterList::instance().holdReadings(false); // read on the timers' next tick
        m_scanning->SearchForScanners();
        if (holders.txtWelcome == QLatin1String("1"))
            tmrWelcome->start();
    };
    // The path is copied before it is cleared, because OpenStartupPhoto receives the copy while
    // the member is already empty.
    if (!StartupPhotoPath.isEmpty()) {
        const QString path = StartupPhotoPath;
        // Taken once: a later main window of the same run (after the launcher) starts
        // without it, in whichever mode the user then picks.
        StartupPhotoPath.clear();
        // startWelcome is handed over as the step to run once the start-up photo has been dealt
        // with, so that the welcome window and the scanner search wait for it.
        m_photo->OpenStartupPhoto(path, startWelcome);
    } else {
        startWelcome();
    }
    startTrace::mark("set-up: ends");
}

// The mode is read on every call, so a switch between simple and normal mode takes effect at the
// next layout.
void MainWindow::ReSizeMe()
{
    if (appState().gSimpleMode)
        SimpleResize();
    else
        NormalResize();
}

void MainWindow::NormalResize() { arrangement().NormalResize(); }

void MainWindow::SimpleResize() { arrangement().SimpleResize(); }

// The layout object is made on first use, which can be the first resize event; every later call
// reuses it.
MainLayout& MainWindow::arrangement()
{
    if (!m_layout)
        m_layout = std::make_unique<MainLayout>(*this);
    return *m_layout;
}

// The base handler runs first, then the new size is laid out, then the window is fitted to the
// screen.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ReSizeMe();
    keepInsideWorkArea();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Restoring a minimised window lays it out again.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        ReSizeMe();
        // The window manager tells the restored size after the state: looked at once the
        // events of the change are in (a frame told later still comes to the fit).
        QTimer::singleShot(0, this, [this] { keepInsideWorkArea(); });
    }
}

// Only a visible window in its normal state is fitted; maximised, minimised and full-screen
// windows are left to the window manager. Without a screen there is no work area to fit into, so
// the call does nothing.
void MainWindow::keepInsideWorkArea()
{
    if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    QScreen* const where = screen();
    if (!where)
        return;
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    // The fit is worked out from both rectangles, because the frame adds the window manager's
    // border and title around the client area that resize and geometry use.
    const QRect fitted = windowFit::insideWithin(frame, inside, where->availableGeometry());
    // Only a window too large for the screen: one the user moved part way off stays.
    if (fitted.size() == inside.size())
        return;
    // resize takes the size of the client area, which is why the fitted inside rectangle is used
    // and not the frame.
    resize(fitted.size());
    // A window is moved by its frame's corner.
    move(frame.topLeft() + (fitted.topLeft() - inside.topLeft()));
}

void MainWindow::tmrWelcome_Timer()
{
    // Stopped first: its ticks go on inside the modal window's event loop and would open
    // the welcome window a second time.
    tmrWelcome->stop();
    // The pointer is set back to the default before the modal window opens.
    screenPointer::setDefault();
    auto* welcome = new frmWelcome(this);
    DialogRunner::runModal(welcome);
}

// The event is ignored before ExitApp runs, so the window stays up whatever the exit road decides.
// Once that road has unloaded the window, a later close finds loaded() no longer equal to this and
// is accepted.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close button and Alt+F4 take the exit road, which asks first;
    // a window the exit road has already unloaded closes.
    if (loaded() != this) {
        event->accept();
        return;
    }
    event->ignore();
    m_commands->ExitApp();
}
