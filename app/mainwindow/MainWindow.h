#pragma once

#include "app/LoadedWindow.h"
#include "app/mainwindow/SettingsHolders.h"

#include <QBrush>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QListWidget;
class QTimer;
class asxPager;
class asxPanel;
class asxToolButton;
class asxToolbar;
class ImageSurface;
class SfxSettingsPanel;
class CropPanel;
class ColourManagerPanel;
class RedEyePanel;
class ScanPanel;
class ColourFocusPanel;
class ProgressPanel;
class SelectionTip;
class CropTip;
class MainSettings;
class PhotoDocument;
class PhotoFiles;
class Effects;
class Printing;
class Scanning;
class ToolPanels;
class MainCommands;
class ClipboardAndHistory;
class CanvasBackground;

// The main window: it owns the controls, the hidden holders and surfaces and the timers,
// and sets itself up when it loads. What the controls do lives in one class per area
// (settings, photo, effects, printing, scanning, ...), each holding a reference to this
// window; the controls keep the names the program's behaviour is written against.
class MainWindow : public QWidget, public LoadedWindow<MainWindow> {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Main toolbar buttons the program addresses by index.
    static constexpr int kSimpleModeSpacerButton = 9;
    static constexpr int kSlideShowButton = 13;
    static constexpr int kEmailSeparatorButton = 14;
    static constexpr int kEmailButton = 15;
    static constexpr int kCopyButton = 17;
    static constexpr int kPasteButton = 18;
    static constexpr int kIdeasButton = 23;

    // The photo to load during set-up; set by the start-up road before the window loads
    // and taken by the next set-up.
    static inline QString StartupPhotoPath;

    void Form_Load();
    void SetMeUp();
    void ReSizeMe();
    void NormalResize();
    void SimpleResize();
    void tmrWelcome_Timer();

    // Areas.
    MainSettings& settings() { return *m_settings; }
    PhotoDocument& photo() { return *m_photo; }
    PhotoFiles& files() { return *m_files; }
    Effects& effects() { return *m_effects; }
    Printing& printing() { return *m_printing; }
    Scanning& scanning() { return *m_scanning; }
    ToolPanels& toolPanels() { return *m_toolPanels; }
    MainCommands& commands() { return *m_commands; }
    ClipboardAndHistory& clipboardAndHistory() { return *m_clipboardAndHistory; }
    CanvasBackground& background() { return *m_background; }

    QComboBox* cboSelect() const;
    std::array<asxToolButton*, 12> toolButtons() const; // cmdTool1..11, cmdCropCut
    std::array<asxPanel*, 6> slidingPanels() const;     // panelSFX, pnlCrop, pnlColmgr, pnlRedEye, pnlScan, pnlBrio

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
    ProgressPanel* pnlProgress = nullptr;
    SelectionTip* picTip = nullptr;
    CropTip* picTip2 = nullptr;
    QComboBox* cboPrinter = nullptr;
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
    // The canvas pointers: 0 red eye, 1 colour picker, 3 selection, 4 lasso and cut-out,
    // 5 crop (2 is the picked colour's swatch, on the colour-focus panel).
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
    std::array<qint32, 4> mSelRect{};  // Left, Top, Right, Bottom
    qint32 mDragStartX = 0;
    qint32 mDragStartY = 0;
    qint32 mDragCurX = 0;
    qint32 mDragCurY = 0;
    std::array<qint32, 4> mCropRect{};
    std::array<qint32, 4> mResizeRect{}; // Left, Top, Width, Height where free resize began
    QBrush mBackBrush;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildHiddenSurfaces();
    void buildTimers();
    QTimer* makeTimer(int intervalMs, bool running);

    std::unique_ptr<MainSettings> m_settings;
    std::unique_ptr<PhotoDocument> m_photo;
    std::unique_ptr<PhotoFiles> m_files;
    std::unique_ptr<Effects> m_effects;
    std::unique_ptr<Printing> m_printing;
    std::unique_ptr<Scanning> m_scanning;
    std::unique_ptr<ToolPanels> m_toolPanels;
    std::unique_ptr<MainCommands> m_commands;
    std::unique_ptr<ClipboardAndHistory> m_clipboardAndHistory;
    std::unique_ptr<CanvasBackground> m_background;
};
