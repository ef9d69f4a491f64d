#pragma once

#include "shell/CommandTable.h"
#include "shell/MainToolbarButtons.h"
#include "shell/SettingsHolders.h"
#include "shell/SlidingPanelIndices.h"
#include "shell/ToolButtons.h"

#include <QBrush>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <array>

class QComboBox;
class QListWidget;
class QTimer;
class asxPager;
class asxPanel;
class asxPowerBanner;
class asxToolButton;
class asxToolbar;
class ImageSurface;
class ProgressPanel;
class SlidingPanel;
// The panels belong to the areas above this layer; only the area that owns a panel
// includes its header and reaches inside it.
class SfxSettingsPanel;
class CropPanel;
class ColourManagerPanel;
class RedEyePanel;
class ScanPanel;
class ColourFocusPanel;
class SelectionTip;
class CropTip;

// The main window's state as plain data: its controls, hidden holders, surfaces, timers
// and the values several areas share. No behaviour lives here and no area is reachable
// from here: an area gets this form, or only the parts of it it works with, and, in its
// constructor, exactly the areas it calls. The main window (app/) derives from it, builds
// the controls and owns the areas. The main toolbar's button indices (`kCopyButton`...)
// are its own names.
struct MainForm : public QWidget, public MainToolbarButtons, public SlidingPanelIndices {
    MainForm() = default;

    // Controls. Names are the program's own: cmd a button, FT a floating toolbar, pic a
    // picture box or image surface, pnl a sliding panel (ARCHITECTURE.md, "Names").
    asxToolbar* Toolbar1 = nullptr; // the main toolbar along the top (undo, copy, paste, ...)
    // The big buttons beside the main toolbar.
    asxToolButton* cmdOpen = nullptr;
    asxToolButton* cmdSave = nullptr;
    asxToolButton* cmdPrint = nullptr;
    asxToolButton* cmdScan = nullptr;
    asxToolButton* cmdMin = nullptr; // minimise the window
    asxToolButton* cmdExit = nullptr;
    asxToolButton* cmdSetZoom = nullptr; // carries only its hint: the window has no zoom
    asxPager* Pager1 = nullptr;          // scrolls the tool column on a low screen
    asxPanel* SidePanel1 = nullptr;      // the tool column: the tool buttons below
    // The tool buttons (their handlers: ARCHITECTURE.md, "Where a button's behaviour lives").
    asxToolButton* cmdTool1 = nullptr;   // arrow: every tool back to rest
    asxToolButton* cmdTool2 = nullptr;   // selection: opens the shapes bar FT1
    asxToolButton* cmdTool3 = nullptr;   // crop
    asxToolButton* cmdTool4 = nullptr;   // resize (handles or the resize page of pnlColmgr)
    asxToolButton* cmdTool5 = nullptr;   // rotation: opens FT2
    asxToolButton* cmdTool6 = nullptr;   // red-eye: opens pnlRedEye
    asxToolButton* cmdTool7 = nullptr;   // frames: opens FT5 in hPager1
    asxToolButton* cmdTool8 = nullptr;   // colour modes: opens FT3
    asxToolButton* cmdTool9 = nullptr;   // brightness, contrast, saturation: opens FT6
    asxToolButton* cmdTool10 = nullptr;  // special effects: opens FT4 in hPager2
    asxToolButton* cmdTool11 = nullptr;  // colour focus: opens pnlBrio
    asxToolButton* cmdCropCut = nullptr; // cut-out: the lasso with the crop panel
    ToolButtons toolButtons{};
    asxPanel* SBar = nullptr; // the status bar
    // The floating toolbars, each opened by its tool button.
    asxToolbar* FT1 = nullptr;   // selection shapes: rectangle, ellipse, lasso
    asxToolbar* FT2 = nullptr;   // rotation: the three turns and free rotation
    asxToolbar* FT3 = nullptr;   // colour modes: black and white, greyscale, sepia, invert
    asxToolbar* FT4 = nullptr;   // the twelve special effects (inside hPager2)
    asxToolbar* FT5 = nullptr;   // frames (inside hPager1)
    asxToolbar* FT6 = nullptr;   // brightness, contrast, saturation
    asxPager* hPager1 = nullptr; // scrolls FT5
    asxPager* hPager2 = nullptr; // scrolls FT4
    // The sliding tool panels.
    SfxSettingsPanel* panelSFX = nullptr;    // a special effect's settings before it is applied
    CropPanel* pnlCrop = nullptr;            // crop and cut-out
    ColourManagerPanel* pnlColmgr = nullptr; // two pages: resize, and brightness/contrast/saturation
    RedEyePanel* pnlRedEye = nullptr;        // the red-eye brush size
    ScanPanel* pnlScan = nullptr;            // scanner choice and Scan
    ColourFocusPanel* pnlBrio = nullptr;     // colour focus ("Brio" is its old name)
    // The same six panels as their shared kind, in banner order: panelSFX, pnlCrop,
    // pnlColmgr, pnlRedEye, pnlScan, pnlBrio; and their banners LN1 to LN6.
    std::array<SlidingPanel*, 6> slidingPanels{};
    std::array<asxPowerBanner*, 6> panelBanners{};
    ProgressPanel* pnlProgress = nullptr; // the progress bar of long work
    SelectionTip* picTip = nullptr;       // the hint "Please Make a Selection First"
    CropTip* picTip2 = nullptr;           // the crop and cut-out hint
    QComboBox* cboPrinter = nullptr;      // the printers, filled by the toolbar timer
    QComboBox* cboSelect = nullptr;       // the scanner list, on the scan panel
    QListWidget* listBoxName = nullptr;   // the slide show's file list

    // The canvas and the hidden surfaces.
    ImageSurface* picCanvas = nullptr;  // the photo as shown and edited
    ImageSurface* picThumb = nullptr;   // the photo without its frame; frames start from it
    ImageSurface* pic2nd = nullptr;     // the effects' small working copy for previews
    ImageSurface* picEmail = nullptr;   // the copy the e-mail sends
    ImageSurface* picCust_RX = nullptr; // the colour focus's copy of the photo while it works
    ImageSurface* picBuffer = nullptr;  // a copy of the photo taken when the bars' previews are built
    ImageSurface* picLasso = nullptr;   // an effect's result, merged into the photo through the lasso
    ImageSurface* picFrame1 = nullptr;  // the frames' working picture
    ImageSurface* i2 = nullptr;         // given no work; its progress goes where the canvas's does
    // The preview pictures of the floating toolbars' buttons: picSFX FT4, picCM (colour
    // modes) FT3, picR (rotation) FT2, picBCS (brightness, contrast, saturation) FT6.
    std::array<ImageSurface*, 12> picSFX{};
    ImageSurface* picCM1 = nullptr;
    ImageSurface* picCM2 = nullptr;
    ImageSurface* picCM3 = nullptr;
    ImageSurface* picCM4 = nullptr;
    ImageSurface* picR1 = nullptr;
    ImageSurface* picR2 = nullptr;
    ImageSurface* picR3 = nullptr;
    ImageSurface* picBCS1 = nullptr;
    ImageSurface* picBCS2 = nullptr;
    ImageSurface* picBCS3 = nullptr;

    // Pictures kept with the window's design.
    std::array<QIcon, 8> picSimpleIcons; // the tool buttons' pictures in simple mode
    // The selection button's picture for each shape.
    QIcon picSelSqr;
    QIcon picSelCircle;
    QIcon picSelLasso;
    std::array<QPixmap, 6> picTarget; // "target": the pointer pictures, by canvasMouseRules::Pointer

    SettingsHolders holders; // the txt... copies of the settings file's values

    // Timers.
    QTimer* tmrTBHandler = nullptr; // 100 ms: toolbars off during long work, printers, scan button
    QTimer* tmrClipboard = nullptr; // 100 ms: Paste enabled when the clipboard has a picture
    QTimer* tmrSettings = nullptr;  // one shot: re-reads the settings after the options dialog
    QTimer* tmrWelcome = nullptr;   // one shot: the welcome window after start-up
    QTimer* tmrLoadPhoto = nullptr; // loads the photo chosen in the own open dialog
    QTimer* tmrSavePhoto = nullptr; // saves under the name chosen in the own save dialog
    QTimer* tmrPostman = nullptr;   // sends the e-mail once its window has gone
    QTimer* tmrSlideShow = nullptr; // the slide show's next picture
    // Each slides one tool panel in: pnlColmgr, pnlBrio, pnlCrop, pnlScan, panelSFX, pnlRedEye.
    QTimer* tmrAniAdjust = nullptr;
    QTimer* tmrAnimateBrio = nullptr;
    QTimer* tmrAnimateCrop = nullptr;
    QTimer* tmrAnimateScan = nullptr;
    QTimer* tmrAnimateSFX = nullptr;
    QTimer* tmrAniRedEye = nullptr;
    QTimer* tmrCrop = nullptr;   // kept with the design; nothing listens to it
    QTimer* tmrLoadFX = nullptr; // one shot: builds every bar's previews (nothing starts it now)

    // Window-level values shared by several areas.
    std::array<qint32, 4> mCropRect{};
    std::array<qint32, 4> mResizeRect{}; // Left, Top, Width, Height where free resize began
    // The tool now on, as far as it holds commands (shell/CommandTable.h) until it ends.
    commandRights::HoldingTool mToolHolding = commandRights::HoldingTool::None;
    // The way out was asked for (the close button, Alt+F4, the window manager's close)
    // while work held the program: the main window's commands take it once the work is
    // done, unless the work brings its own window back first (an e-mail that was not
    // sent), which clears it.
    bool mLeaveAskedDuringWork = false;
    QBrush mBackBrush;
};
