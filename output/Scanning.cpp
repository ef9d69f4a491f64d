#include "output/Scanning.h"

#include "app/AppState.h"
#include "app/ErrorTrap.h"
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainSettings.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/ToolPanels.h"
#include "app/mainwindow/panels/ScanPanel.h"
#include "canvas/PhotoDocument.h"
#include "effects/Effects.h"
#include "platform/AppError.h"
#include "platform/MessageBox.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/devices/Scanner.h"
#include "platform/image/ImageSurface.h"
#include "platform/image/ImageView.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTimer>

Scanning::Scanning(MainWindow& window) : w(window), m_twain1(std::make_unique<Scanner>(&window)) {}

Scanning::~Scanning() = default;

void Scanning::connectSignals()
{
    ScanPanel& panel = *w.pnlScan;
    QObject::connect(w.cmdScan, &asxToolButton::Click, w.cmdScan, [this] { cmdScan_Click(); });
    QObject::connect(panel.cmdScanNow, &asxToolButton::Click, &panel, [this] { cmdScanNow_Click(); });
    QObject::connect(panel.cmdPnlScanExit, &asxToolButton::Click, &panel, [this] { cmdPnlScanExit_Click(); });
    // Selected from code or by the user, the flag follows.
    QObject::connect(panel.optAutomatic, &QRadioButton::toggled, &panel, [this](bool on) {
        if (on)
            optAutomatic_Click();
    });
    QObject::connect(panel.optManual, &QRadioButton::toggled, &panel, [this](bool on) {
        if (on)
            optManual_Click();
    });
}

void Scanning::LoadScanners()
{
    QComboBox* cboSelect = w.cboSelect();
    try {
        const int count = m_twain1->SourceCount();
        if (count == 0) {
            w.cmdScan->setEnabled(false);
            return;
        }
        cboSelect->clear();
        for (int i = 0; i < count; ++i)
            cboSelect->addItem(m_twain1->SourceName(i));
        cboSelect->setCurrentIndex(0);
        w.cmdScan->setEnabled(true);
    } catch (const AppError& error) {
        if (error.number() == ErrorNumber::InvalidPropertyValue) {
            cboSelect->setEnabled(false);
            w.cmdScan->setEnabled(false);
            return;
        }
        MessageBox::show(&w, error.description() + QLatin1Char(' ') + QString::number(error.number()),
                         QStringLiteral("Error"), MessageBox::Icon::Critical);
    }
}

void Scanning::cmdScan_Click()
{
    const QString& autoScan = w.holders.txtAutoScan;
    if (autoScan != QLatin1String("0") && autoScan != QLatin1String("1"))
        return;
    if (appState().gPanelOpen)
        w.toolPanels().HideBoxes();
    if (autoScan == QLatin1String("0"))
        SimpleScan();
    else
        w.tmrAnimateScan->start();
    w.settings().chkLMButtons();
}

void Scanning::cmdScanNow_Click() { ScanNow(); }

void Scanning::optAutomatic_Click() { appState().gScanAutomatic = true; }

void Scanning::optManual_Click() { appState().gScanAutomatic = false; }

void Scanning::cmdPnlScanExit_Click()
{
    appState().gSelectActive = false;
    ignoreErrors([this] { w.commands().HideFloatingToolbars(); });
    ignoreErrors([this] { w.pnlScan->setTop(twips::fromPixelsY(w.height())); });
    ignoreErrors([this] { w.settings().chkLMButtons(); });
}

void Scanning::ScanNow() { scan(Road::Panel); }

void Scanning::SimpleScan() { scan(Road::AtOnce); }

void Scanning::setScanControlsEnabled(Road road, bool enabled)
{
    ScanPanel& panel = *w.pnlScan;
    if (road == Road::Panel)
        for (QWidget* control : {static_cast<QWidget*>(panel.cboSelect), static_cast<QWidget*>(panel.cmdScanNow),
                                 static_cast<QWidget*>(panel.optAutomatic), static_cast<QWidget*>(panel.optManual),
                                 static_cast<QWidget*>(panel.cmdPnlScanExit)})
            control->setEnabled(enabled);
    w.SidePanel1->setEnabled(enabled);
    w.Toolbar1->setEnabled(enabled);
    w.cmdOpen->setEnabled(enabled);
}

void Scanning::scan(Road road)
{
    AppState& g = appState();
    Scanner& twain = *m_twain1;
    bool controlsDisabled = false;
    try {
        twain.setSourceIndex(w.cboSelect()->currentIndex());
        // A source that cannot be opened ends either road here: scanning from nothing
        // could only fail.
        if (!twain.OpenSource())
            return;
        const bool showScannerWindow = road == Road::Panel && !g.gScanAutomatic;
        twain.setShowUI(showScannerWindow);
        if (!showScannerWindow)
            twain.setSyncAcquire(true);
        setScanControlsEnabled(road, false);
        controlsDisabled = true;
        twain.Acquire();
        if (road == Road::Panel) {
            setScanControlsEnabled(road, true);
            controlsDisabled = false;
        }
        const QImage picture = twain.Picture();
        // A scan that brought no picture changes nothing, as a cancelled one.
        if (picture.isNull()) {
            if (controlsDisabled)
                setScanControlsEnabled(road, true);
            return;
        }
        takeScannedPicture(picture);
        g.gPhotoModified = true;
        if (controlsDisabled) {
            setScanControlsEnabled(road, true);
            controlsDisabled = false;
        }
        g.gPhotoLoaded = true;
    } catch (const std::exception& error) {
        // A failed or cancelled scan leaves the photo and its flags as they were: the
        // photo on the canvas may be one the user has not saved yet.
        if (controlsDisabled)
            setScanControlsEnabled(road, true);
        const auto* appError = dynamic_cast<const AppError*>(&error);
        if (!appError || appError->number() != ErrorNumber::UnexpectedFailure)
            showTrappedError(&w, error);
    }
}

void Scanning::takeScannedPicture(const QImage& picture)
{
    ImageSurface& canvas = *w.picCanvas;
    canvas.SaveUndoPoint();
    canvas.setPicture(picture);
    // The first photo of the window may come from the scanner: the canvas and the tools
    // show with it, as on every other road to a photo.
    w.Pager1->setVisible(true);
    w.SidePanel1->setVisible(true);
    if (ImageView* view = canvas.view())
        view->setVisible(true);
    w.photo().ResizePicCanvas();
    w.picThumb->setPicture(canvas.Picture());
    ignoreErrors([this] { w.effects().CreateDummyPicture(); });
    w.photo().ShowPhotoSizeInStatusBar();
}
