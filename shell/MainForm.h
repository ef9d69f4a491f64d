#pragma once

#include "shell/SettingsHolders.h"

#include <QBrush>
#include <QIcon>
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
// from here: an area gets this form and, in its constructor, exactly the areas it calls.
// The main window (app/) derives from it, builds the controls and owns the areas.
struct MainForm : public QWidget {
    MainForm() = default;

    // Main toolbar buttons the program addresses by index.
    static constexpr int kSimpleModeSpacerButton = 9;
    static constexpr int kSlideShowButton = 13;
    static constexpr int kEmailSeparatorButton = 14;
    static constexpr int kEmailButton = 15;
    static constexpr int kCopyButton = 17;
    static constexpr int kPasteButton = 18;
    static constexpr int kUndoButton = 20;
    static constexpr int kRedoButton = 21;
    static constexpr int kIdeasButton = 23;

    // The sliding tool panels in banner order (banner n is index n - 1).
    enum SlidingPanelIndex { kEffectsPanel, kCropPanel, kAdjustPanel, kRedEyePanel, kScanPanel, kColourFocusPanel };

    // Controls.
    asxToolbar* Toolbar1 = nullptr;
    asxToolButton* cmdOpen = nullptr;
    asxToolButton* cmdSave = nullptr;
    asxToolButton* cmdPrint = nullptr;
    asxToolButton* cmdScan = nullptr;
    asxToolButton* cmdMin = nullptr;
    asxToolButton* cmdExit = nullptr;
    asxToolButton* cmdSetZoom = nullptr; // carries only its hint: the window has no zoom
    asxPager* Pager1 = nullptr;
    asxPanel* SidePanel1 = nullptr;
    asxToolButton* cmdTool1 = nullptr;
    asxToolButton* cmdTool2 = nullptr;
    asxToolButton* cmdTool3 = nullptr;
    asxToolButton* cmdTool4 = nullptr;
    asxToolButton* cmdTool5 = nullptr;
    asxToolButton* cmdTool6 = nullptr;
    asxToolButton* cmdTool7 = nullptr;
    asxToolButton* cmdTool8 = nullptr;
    asxToolButton* cmdTool9 = nullptr;
    asxToolButton* cmdTool10 = nullptr;
    asxToolButton* cmdTool11 = nullptr;
    asxToolButton* cmdCropCut = nullptr;
    std::array<asxToolButton*, 12> toolButtons{}; // cmdTool1..11, cmdCropCut
    asxPanel* SBar = nullptr;
    asxToolbar* FT1 = nullptr;
    asxToolbar* FT2 = nullptr;
    asxToolbar* FT3 = nullptr;
    asxToolbar* FT4 = nullptr;
    asxToolbar* FT5 = nullptr;
    asxToolbar* FT6 = nullptr;
    asxPager* hPager1 = nullptr;
    asxPager* hPager2 = nullptr;
    SfxSettingsPanel* panelSFX = nullptr;
    CropPanel* pnlCrop = nullptr;
    ColourManagerPanel* pnlColmgr = nullptr;
    RedEyePanel* pnlRedEye = nullptr;
    ScanPanel* pnlScan = nullptr;
    ColourFocusPanel* pnlBrio = nullptr;
    // The same six panels as their shared kind, in banner order: panelSFX, pnlCrop,
    // pnlColmgr, pnlRedEye, pnlScan, pnlBrio; and their banners LN1 to LN6.
    std::array<SlidingPanel*, 6> slidingPanels{};
    std::array<asxPowerBanner*, 6> panelBanners{};
    ProgressPanel* pnlProgress = nullptr;
    SelectionTip* picTip = nullptr;
    CropTip* picTip2 = nullptr;
    QComboBox* cboPrinter = nullptr;
    QComboBox* cboSelect = nullptr; // the scanner list, on the scan panel
    QListWidget* listBoxName = nullptr;

    // The canvas and the hidden surfaces.
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picThumb = nullptr;
    ImageSurface* pic2nd = nullptr;
    ImageSurface* picEmail = nullptr;
    ImageSurface* picCust_RX = nullptr;
    ImageSurface* picBuffer = nullptr;
    ImageSurface* picLasso = nullptr;
    ImageSurface* picFrame1 = nullptr;
    ImageSurface* i2 = nullptr; // given no work; its progress goes where the canvas's does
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
    std::array<QIcon, 8> picSimpleIcons;
    QIcon picSelSqr;
    QIcon picSelCircle;
    QIcon picSelLasso;
    // The canvas pointers, by the index their pictures have always had.
    enum CanvasPointer { kRedEyePointer = 0, kColourPickerPointer = 1, kPickedColourSwatch = 2,
                         kSelectionPointer = 3, kLassoPointer = 4, kCropPointer = 5 };
    std::array<QPixmap, 6> picTarget;

    SettingsHolders holders;

    // Timers.
    QTimer* tmrTBHandler = nullptr;
    QTimer* tmrClipboard = nullptr;
    QTimer* tmrSettings = nullptr;
    QTimer* tmrWelcome = nullptr;
    QTimer* tmrLoadPhoto = nullptr;
    QTimer* tmrSavePhoto = nullptr;
    QTimer* tmrPostman = nullptr;
    QTimer* tmrSlideShow = nullptr;
    QTimer* tmrAniAdjust = nullptr;
    QTimer* tmrAnimateBrio = nullptr;
    QTimer* tmrAnimateCrop = nullptr;
    QTimer* tmrAnimateScan = nullptr;
    QTimer* tmrAnimateSFX = nullptr;
    QTimer* tmrAniRedEye = nullptr;
    QTimer* tmrCrop = nullptr;
    QTimer* tmrLoadFX = nullptr;

    // Window-level values shared by several areas.
    std::array<qint32, 4> mCropRect{};
    std::array<qint32, 4> mResizeRect{}; // Left, Top, Width, Height where free resize began
    QBrush mBackBrush;
};
