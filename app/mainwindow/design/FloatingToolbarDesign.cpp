/*
 * Builds the six floating toolbars by one pattern. Each design function sets the icon size, hands
 * a list of Choice entries to fill, which lays them out with separators between, and then calls
 * place to move the bar and hide it. The preview bars share kPreviewButtonWidth, so every choice
 * on them has one width, while the selection bar has 64-pixel icons and a choice width of 0.
 * Pictures come from SVG artwork, from built frame images, or are left empty. For FT4 and FT5,
 * place must follow fill, because their width is measured from the buttons fill has just added.
 */
#include "app/mainwindow/design/FloatingToolbarDesign.h"

#include "platform/controls/Artwork.h"
#include "platform/controls/asxToolbar.h"
#include "shell/design/BuiltArtwork.h"
#include "shell/design/ToolbarFit.h"

#include <QPixmap>

#include <utility>
#include <vector>

namespace {

// Every floating bar gets this height, and the bars lying on the window share this left edge; both
// are in the units Move takes.
constexpr float kBarHeight = 2295;
constexpr float kBarLeft = 870;

// Previews are 120 pixels on their longer side (the frame pictures 120 x 92).
constexpr int kPreviewSide = 120;
// 120 plus 16 gives 136 pixels for each preview choice.
constexpr int kPreviewButtonWidth = kPreviewSide + 16;

// One choice as fill uses it. The key and caption are read as Latin-1, and a default-constructed
// picture leaves the button without one.
struct Choice {
    const char* key;
    const char* caption; // nullptr: no text
    QIcon picture{};
};

// The choices on the odd places, a spacer between two of them.
void fill(asxToolbar& bar, const std::vector<Choice>& choices, int choiceWidth)
{
    // For n choices the bar gets 2n - 1 buttons: three choices give choice, separator, choice,
    // separator, choice.
    for (size_t i = 0; i < choices.size(); ++i) {
        if (i > 0)
            bar.addButton({.style = ToolbarButton::Separator});
        const Choice& choice = choices[i];
        // addButton returns the new button's index, which setButtonCaption needs to find it.
        const int index
            = bar.addButton({.key = QString::fromLatin1(choice.key), .picture = choice.picture, .widthPixels = choiceWidth});
        // A null caption, as on the frame buttons, skips setButtonCaption, so the button shows its
        // picture alone.
        if (choice.caption)
            bar.setButtonCaption(index, QString::fromLatin1(choice.caption));
    }
}

void place(asxToolbar& bar, float left, float top, float width)
{
    // The width comes from the caller, either a fixed design width or widthToFit; the bar starts
    // hidden.
    bar.Move(left, top, width, kBarHeight);
    bar.setVisible(false);
}

QIcon svg(const char* path) { return artwork::icon(QString::fromLatin1(path)); }

} // namespace

void designSelectionToolbar(asxToolbar& FT1)
{
    FT1.setIconSize(QSize(64, 64));
    fill(FT1,
         {{"keySqr", "Rectangular Selection", svg("icons/tool-select-rect.svg")},
          {"keyCircle", "Circular Selection", svg("icons/tool-select-ellipse.svg")},
          {"keyLasso", "Lasso Tool", svg("icons/tool-select-lasso.svg")}},
         0);
    // 1200 is this bar's design top; the other bars lying on the window keep kBarLeft and have
    // their own tops.
    place(FT1, kBarLeft, 1200, 11445);
}

void designRotationToolbar(asxToolbar& FT2)
{
    FT2.setIconSize(QSize(kPreviewSide, kPreviewSide));
    // The three fixed turns carry no picture here; only free rotation gets its SVG.
    fill(FT2,
         {{"keyRotate1", "Rotate Anti-Clockwise"},
          {"keyRotate2", "Flip Vertical"},
          {"keyRotate3", "Rotate Clockwise"},
          {"keyRotate4", "Free Rotation", svg("icons/rotate-free.svg")}},
         kPreviewButtonWidth);
    place(FT2, kBarLeft, 3550, 15000);
}

void designColourModeToolbar(asxToolbar& FT3)
{
    FT3.setIconSize(QSize(kPreviewSide, kPreviewSide));
    fill(FT3, {{"keyBW", "Black && White"}, {"keyGS", "Greyscale"}, {"keySepia", "Sepia"}, {"keyInvert", "Invert"}},
         kPreviewButtonWidth);
    place(FT3, kBarLeft, 5880, 12645);
}

void designSpecialEffectsToolbar(asxToolbar& FT4)
{
    FT4.setIconSize(QSize(kPreviewSide, kPreviewSide));
    fill(FT4,
         {{"keySFX1", "Solarise"},
          {"keySFX2", "Colourise"},
          {"keySFX3", "Sharpen"},
          {"keySFX4", "Mosaic"},
          {"keySFX5", "Oil Painting"},
          {"keySFX6", "Blur"},
          {"keySFX7", "Texture"},
          {"keySFX8", "Tile"},
          {"keySFX9", "Colour Emboss"},
          {"keySFX10", "Tracing"},
          {"keySFX11", "Perspective"},
          {"keySFX12", "Reflection"}},
         kPreviewButtonWidth);
    // widthToFit measures the twelve buttons fill has just added, so it must come after fill. The
    // bar sits at 0, 0 inside its pager.
    place(FT4, 0, 0, widthToFit(FT4));
}

void designFramesToolbar(asxToolbar& FT5)
{
    // The icons are 92 high, not 120, to match the 120 x 92 frame pictures.
    FT5.setIconSize(QSize(kPreviewSide, 92));
    std::vector<Choice> frames;
    static const char* const kKeys[]
        = {"keyFrame1", "keyFrame2", "keyFrame3", "keyFrame4", "keyFrame5", "keyFrame6", "keyFrame7", "keyFrame8"};
    // Frames 1 to 8 load "frames/FrameButton1.png" to "frames/FrameButton8.png" and take keys
    // kKeys[0] to kKeys[7]. A picture that fails to build, giving a null image, becomes an empty
    // icon instead of a pixmap.
    for (int frame = 1; frame <= 8; ++frame) {
        const QImage picture = builtArtwork(QStringLiteral("frames/FrameButton%1.png").arg(frame));
        frames.push_back({kKeys[frame - 1], nullptr, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture))});
    }
    fill(FT5, frames, kPreviewButtonWidth);
    place(FT5, 0, 0, widthToFit(FT5));
}

void designAdjustmentToolbar(asxToolbar& FT6)
{
    FT6.setIconSize(QSize(kPreviewSide, kPreviewSide));
    fill(FT6, {{"keyBrightness", "Brightness"}, {"keyContrast", "Contrast"}, {"keySaturation", "Saturation"}},
         kPreviewButtonWidth);
    place(FT6, kBarLeft, 6720, 9645);
}
