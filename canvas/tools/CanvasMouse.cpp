/*
 * Turns the canvas's mouse events into the work of the photo tools. A press records where a drag
 * starts, in image and view pixels, and gives the pointer; a move extends the selection rectangle,
 * the ellipse and the status line; a release takes the crop rectangle, a picked colour, a free
 * resize or a red-eye fix; a click resets the tools; a finished selection arms the crop buttons.
 * Progress from either document shows the progress panel and holds one BusyGuard while below 100,
 * and every mouse handler returns at once while the program is busy.
 */
#include "canvas/tools/CanvasMouse.h"

#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasMouseRules.h"
#include "canvas/tools/CanvasPointers.h"
#include "canvas/tools/CanvasSelection.h"
#include "canvas/tools/CanvasTools.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/RedEyeTool.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "canvas/tools/panels/CropPanel.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "platform/units/Twips.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/cpvSlider.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/geometry/SelectionGeometry.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/ErrorTrap.h"
#include "shell/ToolPanels.h"
#include "shell/panels/PictureBox.h"
#include "shell/panels/ProgressPanel.h"

namespace {
// The Button value the handlers compare with for the left button.
constexpr int kLeftButton = 1;
constexpr ColourValue kWhite = 0x00FFFFFF;
} // namespace

// Only the move handler is not wrapped in trapErrors; it runs its work through runEachStep
// instead.
CanvasMouse::CanvasMouse(const CanvasMouseParts& parts, const Areas& areas) : m_parts(parts), m_areas(areas)
{
    ImageView* view = m_parts.picCanvas->view();
    // An error in a handler shows "Error" and leaves the photo as it is.
    connect(view, &ImageView::MouseDown, this, [this](int button, int shift, float x, float y) {
        trapErrors(m_parts.window, [&] { picCanvas_MouseDown(button, shift, x, y); });
    });
    connect(view, &ImageView::MouseMove, this,
            [this](int button, int shift, float x, float y) { picCanvas_MouseMove(button, shift, x, y); });
    connect(view, &ImageView::MouseUp, this, [this](int button, int shift, float x, float y) {
        trapErrors(m_parts.window, [&] { picCanvas_MouseUp(button, shift, x, y); });
    });
    connect(view, &ImageView::Click, this, [this] { trapErrors(m_parts.window, [this] { picCanvas_Click(); }); });
    connect(view, &ImageView::SelectionDone, this,
            [this] { trapErrors(m_parts.window, [this] { picCanvas_SelectionDone(); }); });
    connect(m_parts.picCanvas, &ImageDocument::Progress, this, &CanvasMouse::picCanvas_Progress);
    // The second document is optional; its progress goes to the same handler.
    if (m_parts.i2)
        connect(m_parts.i2, &ImageDocument::Progress, this, &CanvasMouse::i2_Progress);
}

// Each axis is converted with its own twips-per-pixel value.
QPoint CanvasMouse::toViewPixel(float X, float Y) const
{
    return QPoint(canvasMouseRules::twipsToViewPixel(X, twips::perPixelX()),
                  canvasMouseRules::twipsToViewPixel(Y, twips::perPixelY()));
}

// Twips go first to view pixels, then through the canvas's own mapping from view to image.
QPoint CanvasMouse::toImage(float X, float Y) const
{
    const QPoint view = toViewPixel(X, Y);
    return QPoint(m_parts.picCanvas->ViewToImageX(view.x()), m_parts.picCanvas->ViewToImageY(view.y()));
}

void CanvasMouse::giveCanvasPointer(int index) { canvasPointers::give(*m_parts.picCanvas, *m_parts.picTarget, index); }

void CanvasMouse::picCanvas_MouseDown(int Button, int /*Shift*/, float X, float Y)
{
    // A read the user may stop lets input through its wait (Escape must be heard): the
    // photo it will replace takes no drag or click meanwhile.
    if (BusyGuard::isBusy())
        return;
    CanvasSelection& selection = m_areas.selection;
    m_parts.picTip->setVisible(false);
    const QPoint image = toImage(X, Y);
    selection.mDragStartX = image.x();
    selection.mDragStartY = image.y();
    const QPoint view = toViewPixel(X, Y);
    // mSelRect holds the press in view pixels at 0 and 1; a left drag fills 2 and 3.
    selection.mSelRect[0] = view.x();
    selection.mSelRect[1] = view.y();
    giveCanvasPointer(canvasMouseRules::pointerAfterPress(Button, toolFlags().gSelectActive, toolFlags().gSelectShape));
    // A press that pressKeepsFreeResize rejects, given its image point and the selection box,
    // takes the resize handles away, clears the selection and selects tool 1.
    if (m_parts.picCanvas->MouseMode() == mouseMode::kResizeHandles
        && !canvasMouseRules::pressKeepsFreeResize(image, selection.box())) {
        m_parts.picCanvas->setMouseMode(mouseMode::kNone);
        m_parts.picCanvas->SetSelection(0, 0, 0, 0);
        m_areas.tools.cmdTool1_Click();
    }
}

void CanvasMouse::picCanvas_MouseMove(int Button, int /*Shift*/, float X, float Y)
{
    if (BusyGuard::isBusy())
        return; // as a press is
    CanvasSelection& selection = m_areas.selection;
    runEachStep({
        [this] { m_parts.picTip->setVisible(false); },
        [this] {
            const ToolFlags& g = toolFlags();
            const canvasMouseRules::MoveState state{g.gSelectShape,
                                                    g.gSelectActive,
                                                    g.gToolMode,
                                                    g.gCropMode,
                                                    m_areas.photo.RDMode(),
                                                    !m_parts.pnlCrop->cmdCropCutNow->isHidden()
                                                        && !m_parts.pnlCrop->cmdDelInverse->isHidden()};
            const int pointer = canvasMouseRules::pointerAfterMove(state);
            // kUnchanged leaves the pointer as it is.
            if (pointer != canvasMouseRules::kUnchanged)
                giveCanvasPointer(pointer);
        },
        [&] {
            // Only a left drag extends the rectangle.
            if (Button != kLeftButton)
                return;
            const QPoint view = toViewPixel(X, Y);
            selection.mSelRect[2] = view.x();
            selection.mSelRect[3] = view.y();
        },
        [&] {
            // The ellipse follows only a left drag with the ellipse shape armed and the selection
            // active.
            if (Button != kLeftButton || toolFlags().gSelectShape != CanvasSelection::kEllipse || !toolFlags().gSelectActive)
                return;
            const QPoint image = toImage(X, Y);
            selection.mDragCurX = image.x();
            selection.mDragCurY = image.y();
            // The same box the canvas outlines and the effects fill, whichever way the
            // pointer went from the press.
            const QRect box = selectionGeometry::dragBoxOnPicture(
                QPoint(selection.mDragStartX, selection.mDragStartY), image,
                QSize(m_parts.picCanvas->ImageWidth(), m_parts.picCanvas->ImageHeight()));
            m_parts.picCanvas->SelectEllipse(box.x(), box.y(), box.width(), box.height());
        },
        [&] {
            // A handle drag: the status line tells the size the photo will take.
            if (Button != kLeftButton || !toolFlags().gFreeResizeMode
                || m_parts.picCanvas->MouseMode() != mouseMode::kResizeHandles)
                return;
            const QRect box = selection.box();
            // A box with no width or height shows nothing in the status line.
            if (box.width() > 0 && box.height() > 0)
                m_areas.photo.ShowPhotoSizeInStatusBar(box.width(), box.height());
        },
    });
}

void CanvasMouse::picCanvas_MouseUp(int Button, int /*Shift*/, float X, float Y)
{
    if (BusyGuard::isBusy())
        return; // as a press is
    // In crop mode every release, of any button, copies the canvas's current selection into
    // mCropRect.
    if (toolFlags().gCropMode) {
        int left = 0, top = 0, width = 0, height = 0;
        m_parts.picCanvas->GetSelection(left, top, width, height);
        *m_parts.mCropRect = {left, top, width, height};
    }
    // The picked colour is stored and shown on the brightness panel's target.
    if (Button == kLeftButton && toolFlags().gColourPickMode) {
        const QPoint image = toImage(X, Y);
        // The hatched margin round the photo has no colour to take.
        if (canvasMouseRules::onPicture(image, m_parts.picCanvas->ImageWidth(), m_parts.picCanvas->ImageHeight())) {
            m_areas.colourFocus.mPickedColour = m_parts.picCanvas->GetPixel(image.x(), image.y());
            m_parts.pnlBrio->picTarget2->setBackColor(m_areas.colourFocus.mPickedColour);
        }
    }
    // Only a left release ends a free resize.
    if (Button == kLeftButton && toolFlags().gFreeResizeMode)
        resizeToSelection();
    if (Button == kLeftButton && m_areas.photo.RDMode())
        fixRedEye(toImage(X, Y));
}

// The end of a free resize: the photo resampled to the size of the handles' box. Only
// while the handles are out and the box has a size: a release after the box was cleared
// would otherwise resample the photo to nothing.
void CanvasMouse::resizeToSelection()
{
    if (m_parts.picCanvas->MouseMode() != mouseMode::kResizeHandles)
        return;
    const QRect box = m_areas.selection.box();
    if (box.width() <= 0 || box.height() <= 0)
        return;
    // If another piece of work already holds the busy state, nothing is resized; while the guard
    // lives, the other handlers return.
    BusyGuard guard;
    if (!guard)
        return;
    m_areas.photo.ShowPhotoSizeInStatusBar(box.width(), box.height());
    // The undo point is taken before the resample, so Undo gives back the photo as it was.
    m_parts.picCanvas->SaveUndoPoint();
    m_parts.picCanvas->ResizeImage(box.width(), box.height());
    // The thumbnail is refreshed from the canvas, and the second view from the thumbnail, so this
    // order matters.
    m_parts.picThumb->setPicture(m_parts.picCanvas->Picture());
    m_parts.pic2nd->setPicture(m_parts.picThumb->Picture());
    ownToolFlags().gSelectActive = false;
    ownPhotoFlags().gPhotoModified = true;
}

void CanvasMouse::fixRedEye(QPoint image)
{
    // The hatched margin round the photo has no eyes: nothing to store or to change.
    if (!canvasMouseRules::onPicture(image, m_parts.picCanvas->ImageWidth(), m_parts.picCanvas->ImageHeight()))
        return;
    BusyGuard guard;
    if (!guard)
        return;
    m_parts.picCanvas->SaveUndoPoint();
    // The strength of the fix is the red-eye slider's value.
    m_areas.redEye.FixRedEyeAt(image.x(), image.y(), m_parts.pnlRedEye->sldRD->Value());
    m_parts.picThumb->setPicture(m_parts.picCanvas->Picture());
    m_parts.pic2nd->setPicture(m_parts.picThumb->Picture());
    m_parts.picCanvas->Refresh();
}

void CanvasMouse::picCanvas_Click()
{
    if (BusyGuard::isBusy())
        return; // as a press is
    // A click during a free resize keeps the tools as they are.
    if (toolFlags().gFreeResizeMode)
        return;
    m_areas.tools.HideFloatingToolbars();
    m_areas.panels.ResetTools();
}

void CanvasMouse::picCanvas_SelectionDone()
{
    if (BusyGuard::isBusy())
        return; // as a press is
    // Any finished selection arms the crop; after a rotation the three surfaces get white
    // backgrounds and the views and the canvas size are refreshed.
    ownToolFlags().gCropMode = true;
    ownToolFlags().gCropReady = true;
    if (m_parts.picCanvas->MouseMode() == mouseMode::kRotationHandles) {
        for (ImageSurface* surface : {m_parts.picCanvas, m_parts.picThumb, m_parts.pic2nd})
            surface->setBackColor(kWhite);
        m_parts.picThumb->setPicture(m_parts.picCanvas->Picture());
        m_parts.pic2nd->setPicture(m_parts.picThumb->Picture());
        m_areas.photo.ResizePicCanvas();
        m_areas.photo.ShowPhotoSizeInStatusBar();
    }
    ownToolFlags().gFreeResizeMode = false;
    ownToolFlags().gCutOutReady = true;
    ownPhotoFlags().gPhotoModified = true;
    m_parts.pnlCrop->cmdCropCutNow->setEnabled(true);
    m_parts.pnlCrop->cmdDelInverse->setEnabled(true);
}

void CanvasMouse::picCanvas_Progress(int Percent)
{
    // The guard is made once, at the first value below 100, and kept over later ones: 10, 50, 100
    // holds a single guard from 10 until 100 releases it.
    if (Percent < 100) {
        if (!m_progressGuard)
            m_progressGuard.emplace();
    } else {
        m_progressGuard.reset();
    }
    runEachStep({
        [&] {
            // A lasso armed: the canvas shows no progress of its own.
            if (toolFlags().gSelectShape == CanvasSelection::kLasso)
                return;
            // The canvas's long work runs off the window's thread, which paints the panel
            // meanwhile (ImageDocument::Progress).
            if (Percent < 100) {
                m_parts.pnlProgress->setVisible(true);
                m_parts.pnlProgress->pBar1->setValue(Percent);
                m_parts.pnlProgress->raise();
            } else {
                m_parts.pnlProgress->setVisible(false);
            }
        },
    });
}

// The second document's progress is shown as the canvas's is.
void CanvasMouse::i2_Progress(int Percent) { picCanvas_Progress(Percent); }
