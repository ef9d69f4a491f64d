#pragma once

#include "canvas/tools/ToolEnding.h"
#include "effects/EffectRunner.h"
#include "effects/Frames.h"
#include "effects/Rotation.h"
#include "effects/sfx/SpecialEffects.h"
#include "shell/CommandRights.h"
#include "shell/LoadedWindow.h"
#include "shell/MainForm.h"

#include <QString>

#include <memory>

class Adjustments;
class CanvasBackground;
class CanvasMouse;
class CanvasSelection;
class CanvasTools;
class ClipboardAndHistory;
class ColourFocusTool;
class ColourModes;
class CropTool;
class Effects;
class Email;
class Frames;
class Help;
class MainCommands;
class MainLayout;
class MainSettings;
class Options;
class PhotoDocument;
class PhotoFiles;
class Printing;
class RedEyeTool;
class Rotation;
class ResizeTool;
class Scanning;
class SlideShow;
class ToolPanels;

// The main window: it builds the controls, hidden surfaces and timers of its form, owns
// the areas and wires them: each area gets the form and exactly the areas it calls, and
// connects its own controls and timers. What the controls do lives in the areas; the
// controls keep the names the program's behaviour is written against.
class MainWindow : public MainForm, public LoadedWindow<MainWindow> {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // The photo to load during set-up; set by the start-up road before the window loads
    // and taken by the next set-up.
    static inline QString StartupPhotoPath;

    void Form_Load();
    void SetMeUp();
    void ReSizeMe();
    void NormalResize();
    void SimpleResize();
    void tmrWelcome_Timer();

    // The areas, for the program's start-up and for tests; the areas themselves never
    // reach each other through the window.
    MainSettings& settings() { return *m_settings; }
    ToolPanels& toolPanels() { return *m_toolPanels; }
    PhotoDocument& photo() { return *m_photo; }
    CanvasTools& tools() { return *m_tools; }
    CanvasSelection& selection() { return *m_selection; }
    CanvasMouse& mouse() { return *m_mouse; }
    CropTool& crop() { return *m_crop; }
    RedEyeTool& redEye() { return *m_redEye; }
    ColourFocusTool& colourFocus() { return *m_colourFocus; }
    PhotoFiles& files() { return *m_files; }
    ClipboardAndHistory& clipboardAndHistory() { return *m_clipboardAndHistory; }
    CanvasBackground& background() { return *m_background; }
    Effects& effects() { return *m_effects; }
    Adjustments& adjustments() { return *m_adjustments; }
    Frames& frames() { return *m_frames; }
    ResizeTool& resizeTool() { return *m_resize; }
    Printing& printing() { return *m_printing; }
    Scanning& scanning() { return *m_scanning; }
    Email& email() { return *m_email; }
    SlideShow& slideShow() { return *m_slideShow; }
    Help& help() { return *m_help; }
    Options& options() { return *m_options; }
    ColourModes& colourModes() { return *m_colourModes; }
    Rotation& rotation() { return *m_rotation; }
    MainCommands& commands() { return *m_commands; }

    // What ending the tools works with, as every tool button's area gets it.
    // What the effects' runner works with.
    EffectRunnerParts effectRunnerParts()
    {
        return {this,   picCanvas, picThumb, pic2nd,      picLasso,     picCM1,
                picCM2, picCM3,    picCM4,   pnlProgress, tmrTBHandler, commandRightsParts()};
    }
    // What the rotation tool works with.
    RotationParts rotationParts()
    {
        return {this, cmdTool1, cmdTool5, toolButtons, FT2, picR1, picR2, picR3, picCanvas, picThumb, pic2nd, &holders};
    }
    // What the frames work with.
    FramesParts framesParts()
    {
        return {this,     cmdTool7, FT5,       hPager1,   FT1,         picCanvas,
                picThumb, pic2nd,   picBuffer, picFrame1, pnlProgress, tmrLoadFX};
    }
    // What the special effects work with.
    SpecialEffectsParts specialEffectsParts()
    {
        return {this, cmdTool2, cmdTool10, FT1, FT4, hPager2, picSFX, picCanvas, panelSFX, tmrAnimateSFX, &holders};
    }
    toolEnding::Parts toolEndingParts() { return {picCanvas, cmdTool2, &picSimpleIcons, &picSelSqr, commandRightsParts()}; }
    // What every road to a command asks its right to act through (shell/CommandRights.h).
    commandRights::Parts commandRightsParts()
    {
        return {this,         cmdOpen,     cmdSave,   cmdPrint,  cmdScan,
                Toolbar1,     toolButtons, picCanvas, cboSelect, &holders.txtScannerButton,
                &mToolHolding};
    }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Each control's objectName is the member that holds it.
    void nameBuiltControls();
    void buildHiddenSurfaces();
    void buildTimers();
    void buildAreas();
    QTimer* makeTimer(int intervalMs, bool running);
    MainLayout& arrangement();
    // A window restored (or first shown) larger than the screen's work area shrinks and
    // moves into it; a maximised or minimised one is the window manager's.
    void keepInsideWorkArea();
    std::unique_ptr<MainLayout> m_layout;

    // In the order they are built: an area is built after the areas it calls.
    std::unique_ptr<MainSettings> m_settings;
    std::unique_ptr<ToolPanels> m_toolPanels;
    std::unique_ptr<PhotoDocument> m_photo;
    std::unique_ptr<CanvasBackground> m_background;
    std::unique_ptr<CanvasSelection> m_selection;
    std::unique_ptr<CropTool> m_crop;
    std::unique_ptr<RedEyeTool> m_redEye;
    std::unique_ptr<ColourFocusTool> m_colourFocus;
    std::unique_ptr<CanvasTools> m_tools;
    std::unique_ptr<CanvasMouse> m_mouse;
    std::unique_ptr<PhotoFiles> m_files;
    std::unique_ptr<ClipboardAndHistory> m_clipboardAndHistory;
    std::unique_ptr<Effects> m_effects;
    std::unique_ptr<Adjustments> m_adjustments;
    std::unique_ptr<Frames> m_frames;
    std::unique_ptr<Printing> m_printing;
    std::unique_ptr<Scanning> m_scanning;
    std::unique_ptr<ResizeTool> m_resize;
    std::unique_ptr<Email> m_email;
    std::unique_ptr<SlideShow> m_slideShow;
    std::unique_ptr<Help> m_help;
    std::unique_ptr<Options> m_options;
    std::unique_ptr<ColourModes> m_colourModes;
    std::unique_ptr<Rotation> m_rotation;
    std::unique_ptr<MainCommands> m_commands;
};

// Registers the steps the lower layers take to close the main window and show the
// launcher; run at start-up (and by a main window's constructor, so tests have them).
void registerProgramSteps();
