/*
 * Lets the main window scan a picture into the photo. The source list is filled from the Scanner,
 * or left empty with the scan button off until the background search for sources ends;
 * m_scannersAwaited links LoadScannersWhenFound to SearchForScanners so that wait is registered
 * once. The scan button either scans at once or starts the timer that slides the scan panel in,
 * and Scan Now on that panel scans from there. Both roads meet in scan(), which holds a BusyGuard,
 * opens the chosen source, turns the window's controls off for the acquire and hands a non-null
 * picture to PhotoDocument.
 */
#include "output/Scanning.h"

#include "canvas/PhotoDocument.h"
#include "output/panels/ScanPanel.h"
#include "platform/AppError.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/devices/Scanner.h"
#include "platform/devices/ScannerSources.h"
#include "platform/units/Twips.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "output/OutputFlags.h"
#include "shell/PanelFlags.h"
#include "shell/BusyGuard.h"
#include "shell/ErrorTrap.h"
#include "shell/GuardedHandler.h"
#include "shell/SettingsHolders.h"
#include "shell/MainSettings.h"
#include "shell/ToolPanels.h"

#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QTimer>

#include <utility>

Scanning::Scanning(const ScanningParts& parts, PhotoDocument& photo, ToolPanels& panels, MainSettings& settings)
    : m_parts(parts), m_photo(photo), m_panels(panels), m_settings(settings),
      m_twain1(std::make_unique<Scanner>(parts.window))
{
    // Connected here, so the button and panel controls act as soon as the object exists.
    connectSignals();
}

Scanning::~Scanning() = default;

void Scanning::connectSignals()
{
    ScanPanel& panel = *m_parts.pnlScan;
    // Nothing starts or changes while other work holds the program.
    connectGuardedUntrapped(m_parts.cmdScan, &asxToolButton::Click, m_parts.cmdScan, [this] { cmdScan_Click(); });
    connectGuardedUntrapped(panel.cmdScanNow, &asxToolButton::Click, &panel, [this] { cmdScanNow_Click(); });
    connectGuardedUntrapped(panel.cmdPnlScanExit, &asxToolButton::Click, &panel, [this] { cmdPnlScanExit_Click(); });
    // Selected from code or by the user, the flag follows.
    QObject::connect(panel.optAutomatic, &QRadioButton::toggled, &panel, [this](bool on) {
        // toggled fires for both radio buttons when the choice moves; only the one turned on sets
        // the flag, so each change sets it once.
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
    QComboBox* cboSelect = m_parts.cboSelect;
    try {
        // With no source the function returns before clear(), so the combo keeps whatever it
        // listed and only the scan button goes off.
        const int count = m_twain1->SourceCount();
        if (count == 0) {
            m_parts.cmdScan->setEnabled(false);
            return;
        }
        cboSelect->clear();
        for (int i = 0; i < count; ++i)
            cboSelect->addItem(m_twain1->SourceName(i));
        // scan() passes currentIndex() as the source index, so the combo's order must stay the
        // Scanner's own order.
        cboSelect->setCurrentIndex(0);
        // The button is lit through the rights table rather than enabled outright, so a scan that
        // may not act stays off.
        commandRights::showOnButton(m_parts.rights, commandRights::Command::Scan);
    } catch (const AppError& error) {
        // This error turns the list and the button off without a message; any other error is shown
        // with its description and number and leaves both as they were.
        if (error.number() == ErrorNumber::InvalidPropertyValue) {
            cboSelect->setEnabled(false);
            m_parts.cmdScan->setEnabled(false);
            return;
        }
        MessageBox::show(m_parts.window, error.description() + QLatin1Char(' ') + QString::number(error.number()),
                         QStringLiteral("Error"), MessageBox::Icon::Critical);
    }
}

void Scanning::LoadScannersWhenFound()
{
    // Search unfinished: the flag is set and the button stays off until SearchForScanners
    // registers the wait; finished: the list fills now.
    m_scannersAwaited = !scannerSources::searchFinished();
    if (m_scannersAwaited)
        m_parts.cmdScan->setEnabled(false);
    else
        LoadScanners();
}

void Scanning::SearchForScanners()
{
    // std::exchange clears the flag and returns its old value, so only the first call after a
    // deferral waits for the search; any later call returns here.
    if (!std::exchange(m_scannersAwaited, false))
        return;
    scannerSources::whenSearchEnds(m_parts.cboSelect, [this] {
        // No scanner found, none listed: nothing to change under the user's hands.
        if (scannerSources::foundSoFar().isEmpty() && m_parts.cboSelect->count() == 0)
            return;
        LoadScanners();
        // Runs after LoadScanners so the stored choice replaces the setCurrentIndex(0) made there
        // instead of being overwritten by it.
        m_settings.LoadScannerChoice();
        m_settings.chkLMButtons();
    });
}

void Scanning::cmdScan_Click()
{
    if (!commandRights::mayActNow(m_parts.rights, commandRights::Command::Scan))
        return;
    const QString& autoScan = m_parts.holders->txtAutoScan;
    // Any value other than "0" or "1" leaves the scan button doing nothing.
    if (autoScan != QLatin1String("0") && autoScan != QLatin1String("1"))
        return;
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
    if (autoScan == QLatin1String("0"))
        SimpleScan();
    else
        m_parts.tmrAnimateScan->start();
    m_settings.chkLMButtons();
}

void Scanning::cmdScanNow_Click() { ScanNow(); }

void Scanning::optAutomatic_Click() { ownOutputFlags().gScanAutomatic = true; }

void Scanning::optManual_Click() { ownOutputFlags().gScanAutomatic = false; }

// Reads the radio state directly, so the flag matches the panel even if no toggled signal has
// fired yet.
void Scanning::takeScanChoiceFromPanel() { ownOutputFlags().gScanAutomatic = m_parts.pnlScan->optAutomatic->isChecked(); }

void Scanning::cmdPnlScanExit_Click()
{
    toolModes::disarmSelection();
    runEachStep({
        [this] { m_panels.HideFloatingToolbars(); },
        [this] {
            m_parts.tmrAnimateScan->stop(); // closed while still rising, it stays closed
            // The window's height, converted to twips, puts the panel's top at the window's bottom
            // edge, out of sight.
            m_parts.pnlScan->setTop(twips::fromPixelsY(m_parts.window->height()));
        },
        [this] { m_settings.chkLMButtons(); },
    });
}

void Scanning::ScanNow() { scan(Road::Panel); }

void Scanning::SimpleScan() { scan(Road::AtOnce); }

void Scanning::setScanControlsEnabled(Road road, bool enabled)
{
    ScanPanel& panel = *m_parts.pnlScan;
    // Only the panel road turns the panel's own controls off; the at-once road leaves them as they
    // are.
    if (road == Road::Panel)
        for (QWidget* control : {static_cast<QWidget*>(panel.cboSelect), static_cast<QWidget*>(panel.cmdScanNow),
                                 static_cast<QWidget*>(panel.optAutomatic), static_cast<QWidget*>(panel.optManual),
                                 static_cast<QWidget*>(panel.cmdPnlScanExit)})
            control->setEnabled(enabled);
    m_parts.SidePanel1->setEnabled(enabled);
    m_parts.Toolbar1->setEnabled(enabled);
    // Open is lit again through the rights table, not enabled outright.
    if (enabled)
        commandRights::showOnButton(m_parts.rights, commandRights::Command::Open);
    else
        m_parts.cmdOpen->setEnabled(false);
}

void Scanning::scan(Road road)
{
    BusyGuard busy;
    // A false guard means other work holds the program; the scan returns without touching
    // anything.
    if (!busy)
        return;
    Scanner& twain = *m_twain1;
    bool controlsDisabled = false;
    // controlsDisabled makes this re-enable at most once, however many of its calls run.
    auto enableControls = [&] {
        if (controlsDisabled)
            setScanControlsEnabled(road, true);
        controlsDisabled = false;
    };
    // A failed or cancelled scan leaves the photo and its flags as they were: the photo
    // on the canvas may be one the user has not saved yet. A cancel says nothing.
    trapErrorsExcept(m_parts.window, {{ErrorNumber::UnexpectedFailure, kSilently}}, [&] {
        twain.setSourceIndex(m_parts.cboSelect->currentIndex());
        // A source that cannot be opened ends either road here: scanning from nothing
        // could only fail.
        if (!twain.OpenSource())
            return;
        // Panel with manual chosen shows the scanner's window; panel with automatic, and every
        // at-once scan, hide it and acquire synchronously.
        const bool showScannerWindow = road == Road::Panel && !outputFlags().gScanAutomatic;
        twain.setShowUI(showScannerWindow);
        if (!showScannerWindow)
            twain.setSyncAcquire(true);
        setScanControlsEnabled(road, false);
        controlsDisabled = true;
        twain.Acquire();
        // The panel road gives its controls back as soon as the acquire returns; the at-once road
        // keeps them off until the picture is adopted or the scan ends.
        if (road == Road::Panel)
            enableControls();
        const AdmittedPicture picture = twain.Picture();
        // A scan that brought no picture changes nothing, as a cancelled one.
        if (picture.isNull())
            return;
        m_photo.adopt(picture, PhotoDocument::Source::Scan);
        enableControls();
    });
    enableControls(); // after a failure, once its message has been seen
}
