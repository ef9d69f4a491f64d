/*
 * Draws the canvas pointer pictures from the artwork at 32 by 32 for a pixel ratio, and hands one
 * to a canvas as its custom pointer; load must fill the array before give indexes it.
 */
#include "canvas/tools/CanvasPointers.h"

#include "platform/controls/Artwork.h"
#include "platform/image/view/ImageSurface.h"

#include <QString>

namespace canvasPointers {

namespace {
constexpr int kSize = 32;
} // namespace

void load(Pictures& pictures, qreal devicePixelRatio)
{
    // The null entry leaves index 2's pixmap untouched, so every file keeps its Pointer index.
    static const char* const kFiles[6] = {"cursors/red-eye.svg",   "cursors/colour-picker.svg", nullptr,
                                          "cursors/selection.svg", "cursors/lasso.svg",         "cursors/crop.svg"};
    for (size_t i = 0; i < pictures.size(); ++i)
        if (kFiles[i])
            pictures[i] = artwork::icon(QString::fromLatin1(kFiles[i])).pixmap(QSize(kSize, kSize), devicePixelRatio);
}

void give(ImageSurface& canvas, const Pictures& pictures, int index)
{
    canvas.setMouseIcon(pictures[static_cast<size_t>(index)]);
    canvas.setMousePointer(ImageView::kCustomPointer);
}

} // namespace canvasPointers
