/*
 * Builds the scan panel's controls, placed in twips on a sliding panel: a banner across the top, a
 * labelled scanner list, two scanning options, a Scan button, and a close button on the banner.
 * The constructor only creates, places and names them. It leaves the list empty and connects no
 * handlers.
 */
#include "output/panels/ScanPanel.h"

#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/TwipsPlacement.h"
#include "shell/panels/PanelParts.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using namespace panelParts;

ScanPanel::ScanPanel(QWidget* parent) : SlidingPanel(parent)
{
    // Every horizontal position below is derived from this width. Changing it stretches the label
    // and list and moves the right-aligned Scan button with it.
    constexpr float kWidth = 5535;
    LN5 = addBanner(*this, kWidth, 2400, QStringLiteral("Scan"));

    constexpr float kLeft = 120;
    // Equal margins on both sides: 5535 - 2 × 120 = 5295 twips for the label and the list.
    constexpr float kInnerWidth = kWidth - 2 * kLeft;
    lblScanners = addLabel(*this, QStringLiteral("Available Scanners"), kLeft, 525, kInnerWidth, 330);
    cboSelect = new QComboBox(this);
    cboSelect->setEditable(false);
    placeInTwips(cboSelect, kLeft, 885, kInnerWidth, 405);

    constexpr float kOptionWidth = 3480;
    // The trailing true is the only difference from the manual option below.
    optAutomatic = addOption(*this, QStringLiteral("Scan Automatically"), kLeft, 1440, kOptionWidth, 375, true);
    optManual = addOption(*this, QStringLiteral("Use Scanner's Software"), kLeft, 1890, kOptionWidth, 375);

    constexpr float kButtonWidth = 1575;
    // Right-aligned with the same margin: left = 5535 - 120 - 1575 = 3840 twips. Its span from
    // 1500 to 2265 runs beside both option rows.
    cmdScanNow = addButton(*this, QStringLiteral("Scan"), kWidth - kLeft - kButtonWidth, 1500, kButtonWidth, 765);

    // Needs the banner already made, since the close button is placed against it.
    cmdPnlScanExit = addCloseButton(*this, *LN5);
    nameControls({{cmdScanNow, "cmdScanNow"}, {cmdPnlScanExit, "cmdPnlScanExit"}});
}
