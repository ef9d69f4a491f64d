#pragma once

#include "canvas/tools/ToolEnding.h"
#include "effects/FloatingBarButtons.h"

#include <QObject>
#include <QString>

class EffectRunner;
class PhotoDocument;
class ToolPanels;
class ImageSurface;
class QWidget;
class asxToolButton;
class asxToolbar;

// What the colour-mode tool works with in the main window: the window, its button and bar,
// the photo, and the bar's four previews.
struct ColourModesParts {
    QWidget* window = nullptr;
    asxToolButton* cmdTool8 = nullptr;
    asxToolbar* FT3 = nullptr;
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picCM1 = nullptr;
    ImageSurface* picCM2 = nullptr;
    ImageSurface* picCM3 = nullptr;
    ImageSurface* picCM4 = nullptr;
};

// The colour-mode tool (cmdTool8) and its floating toolbar FT3: black and white, greyscale,
// sepia and invert, each shown as a preview of the photo and applied to the armed
// selection or, without one, to the whole photo.
class ColourModes : public QObject {
    Q_OBJECT
public:
    // Connects cmdTool8 and FT3.
    ColourModes(const ColourModesParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                EffectRunner& runner);

    // Without a photo nothing happens. Otherwise the previews are rebuilt and the toolbar
    // shown or hidden; an armed selection stays armed for the colour mode chosen next.
    void cmdTool8_Click();
    // "keyBW", "keyGS", "keySepia", "keyInvert": that colour mode runs, with progress
    // (FloatingBarButtons); any other key does nothing.
    void FT3_ButtonClick(int index, const QString& key);

    // The four previews on FT3, from one 120-pixel copy of the photo.
    void CreateCMSFX();

    void ApplyBW();
    void ApplyGS();
    void ApplySepia();
    void ApplyInvert();

private:
    std::vector<FloatingBarButtons::Row> barRows();

    ColourModesParts m_parts;
    toolEnding::Parts m_ending;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    EffectRunner& m_runner;
    FloatingBarButtons m_bar;
};
