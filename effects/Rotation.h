#pragma once

#include "canvas/tools/ToolEnding.h"
#include "effects/EffectMember.h"
#include "effects/FloatingBarButtons.h"
#include "shell/ToolButtons.h"

#include <QObject>
#include <array>
#include <QString>

class CanvasBackground;
class EffectRunner;
class PhotoDocument;
class ToolPanels;
class ImageSurface;
class QWidget;
class asxToolButton;
class asxToolbar;
struct SettingsHolders;

// What the rotation tool works with in the main window: the window, its button and bar with
// the three previews, the tool buttons it greys during free rotation, the photo and its
// copies, and the holders (whether the grid is shown).
struct RotationParts {
    QWidget* window = nullptr;
    asxToolButton* cmdTool1 = nullptr;
    asxToolButton* cmdTool5 = nullptr;
    ToolButtons toolButtons{};
    asxToolbar* FT2 = nullptr;
    ImageSurface* picR1 = nullptr;
    ImageSurface* picR2 = nullptr;
    ImageSurface* picR3 = nullptr;
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picThumb = nullptr;
    ImageSurface* pic2nd = nullptr;
    const SettingsHolders* holders = nullptr;
};

// The rotation tool (cmdTool5) and its floating toolbar FT2: a quarter turn either way and
// a top-to-bottom flip of the whole photo, each shown as a preview, and free rotation, in
// which the user turns the photo by the handles at its corners until the arrow tool ends it.
class Rotation : public QObject {
    Q_OBJECT
public:
    // Connects cmdTool5 and FT2.
    Rotation(const RotationParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
             CanvasBackground& background, EffectRunner& runner);

    // Without a photo nothing happens. Otherwise the selection is dropped, the previews are
    // rebuilt and the toolbar shown or hidden.
    void cmdTool5_Click();
    // "keyRotate1" to "keyRotate3" turn the photo, without the progress panel (the tool
    // button's previews are what the child waits for), "keyRotate4" starts free rotation
    // (FloatingBarButtons); any other key does nothing.
    void FT2_ButtonClick(int index, const QString& key);

    // The three previews on FT2, from one 120-pixel copy of the photo.
    void CreateTHMRorationSFX();

    // The whole photo a quarter turn anti-clockwise, flipped top to bottom, a quarter turn
    // clockwise. They never look at the selection.
    void RotatePic90();
    void RotatePic180();
    void RotatePic270();

    // The canvas shows the turning handles (and the grid when the settings want it), the
    // photo as it stands is kept for Undo, and every tool but the arrow is disabled.
    void StartFreeRotation();

private:
    std::vector<FloatingBarButtons::Row> barRows();
    EffectMember quarterTurn(const char* name, bool (EffectEngine::*turn)());

    RotationParts m_parts;
    toolEnding::Parts m_ending;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    CanvasBackground& m_background;
    EffectRunner& m_runner;
    FloatingBarButtons m_bar;
    EffectMember m_rotate90;
    EffectMember m_rotate180;
    EffectMember m_rotate270;
};
