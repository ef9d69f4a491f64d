#include "canvas/tools/CropTool.h"

#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasMouseRules.h"
#include "canvas/tools/CanvasPointers.h"
#include "canvas/tools/CanvasSelection.h"
#include "canvas/tools/CanvasTools.h"
#include "canvas/tools/ToolEnding.h"
#include "canvas/tools/panels/CropPanel.h"
#include "canvas/tools/panels/CropTip.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "platform/units/Rounding.h"
#include "platform/units/Twips.h"
#include "platform/threads/WorkOffUiThread.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/pixels/CutOut.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/PanelFlags.h"
#include "shell/BusyGuard.h"
#include "shell/ErrorTrap.h"
#include "shell/GuardedHandler.h"
#include "shell/MainSettings.h"
#include "shell/Settings.h"
#include "shell/SettingsHolders.h"
#include "shell/ToolPanels.h"
#include "shell/basMisc.h"
#include "shell/panels/ProgressPanel.h"

#include <QEvent>
#include <QTimer>

namespace {

constexpr int kFirstCropSide = 100;

// Hides the progress panel when the work ends, however it ends: a panel left up would
// keep the toolbars disabled for good.
class ProgressPanelHider {
public:
    explicit ProgressPanelHider(ProgressPanel& panel) : m_panel(panel) {}
    ~ProgressPanelHider() { m_panel.setVisible(false); }
    ProgressPanelHider(const ProgressPanelHider&) = delete;
    ProgressPanelHider& operator=(const ProgressPanelHider&) = delete;

private:
    ProgressPanel& m_panel;
};

// The selection box with a negative width or height counted from the other corner.
struct Box {
    int left, top, width, height;
};

Box currentSelection(const ImageSurface& canvas)
{
    Box box{};
    canvas.GetSelection(box.left, box.top, box.width, box.height);
    if (box.height < 0) {
        box.top += box.height;
        box.height = -box.height;
    }
    if (box.width < 0) {
        box.left += box.width;
        box.width = -box.width;
    }
    return box;
}

} // namespace

CropTool::CropTool(const CropToolParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                   MainSettings& settings, CanvasSelection& selection)
    : m_parts(parts), m_ending(ending), m_photo(photo), m_panels(panels), m_settings(settings), m_selection(selection)
{
    // Each button's work is trapped: a failure is shown and the photo stays as it was.
    const std::pair<asxToolButton*, void (CropTool::*)()> buttons[] = {
        {m_parts.cmdTool3, &CropTool::cmdTool3_Click},
        {m_parts.cmdCropCut, &CropTool::cmdCropCut_Click},
        {m_parts.pnlCrop->cmdCropNow, &CropTool::cmdCropNow_Click},
        {m_parts.pnlCrop->cmdCropCutNow, &CropTool::cmdCropCutNow_Click},
        {m_parts.pnlCrop->cmdDelInverse, &CropTool::cmdDelInverse_Click},
        {m_parts.pnlCrop->cmdpnlCropExit, &CropTool::cmdpnlCropExit_Click},
    };
    for (const auto& [button, handler] : buttons)
        connectGuarded(button, &asxToolButton::Click, this, handler, m_parts.window);
    m_parts.pnlCrop->installEventFilter(this);
}

void CropTool::giveCanvasPointer(int index) { canvasPointers::give(*m_parts.picCanvas, *m_parts.picTarget, index); }

void CropTool::writeCropTip() { writeSetting(Setting::TipsCrop, m_parts.holders->txtCropTip); }

void CropTool::cmdTool3_Click()
{
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::CropTool))
        return;
    writeCropTip();
    ownToolFlags().gToolMode = toolMode::kNormal;
    giveCanvasPointer(canvasMouseRules::kCrop);
    m_parts.picTip2->setVisible(false);
    m_panels.latchTool(*m_parts.cmdTool3);
    if (m_tools)
        m_tools->HideFloatingToolbars();
    toolEnding::endOtherTools(m_ending, m_photo, toolEnding::ToolButton::Crop);
    commandRights::toolHolds(m_ending.rights, commandRights::HoldingTool::Crop);
    ownToolFlags().gCropMode = true;
    // The square drawn below is the rectangle "Crop Photo" keeps until another is drawn:
    // what the canvas outlines is what is cropped. A selection finished with another
    // tool gives way to it.
    ownToolFlags().gCropReady = true;
    m_parts.pnlCrop->LN2->setCaption(
        ReadLanguageText(QStringLiteral("CropDescription"), QStringLiteral("Crop - Make a selection and then:")));
    m_parts.pnlCrop->cmdCropNow->setVisible(true);
    m_parts.pnlCrop->cmdCropCutNow->setVisible(false);
    m_parts.pnlCrop->cmdDelInverse->setVisible(false);

    // The first rectangle's corner lies at the photo's centre.
    ImageSurface& canvas = *m_parts.picCanvas;
    canvas.SetSelection(static_cast<int>(roundHalfEven(canvas.ImageWidth() / 2.0)),
                        static_cast<int>(roundHalfEven(canvas.ImageHeight() / 2.0)), kFirstCropSide, kFirstCropSide);
    canvas.setMouseMode(mouseMode::kRectangle);
    canvas.setTransparent(0);
    canvas.setSelectionShape(ImageDocument::ShapeRectangle);
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
    m_parts.tmrAnimateCrop->start();
}

void CropTool::cmdCropCut_Click()
{
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::CutOutTool))
        return;
    writeCropTip();
    m_parts.pnlCrop->cmdCropCutNow->setEnabled(false);
    m_parts.pnlCrop->cmdDelInverse->setEnabled(false);
    toolEnding::endOtherTools(m_ending, m_photo, toolEnding::ToolButton::CutOut);
    ownToolFlags().gToolMode = toolMode::kCutOut;
    ownToolFlags().gSelectActive = true;
    ownToolFlags().gSelectShape = selectShape::kLasso;

    ImageSurface& canvas = *m_parts.picCanvas;
    canvas.ClearFreehandSelection();
    canvas.SetSelection(0, 0, 0, 0);
    canvas.setSelectionShape(ImageDocument::ShapeNone);
    giveCanvasPointer(canvasMouseRules::kLasso);
    m_parts.picTip2->setVisible(false);
    for (asxToolButton* button : m_parts.toolButtons)
        if (button != m_parts.cmdTool1)
            button->setValue(button == m_parts.cmdCropCut);
    commandRights::toolHolds(m_ending.rights, commandRights::HoldingTool::CutOut);
    if (m_tools)
        m_tools->HideFloatingToolbars();
    canvas.setMouseMode(mouseMode::kFreehand);
    giveCanvasPointer(canvasMouseRules::kLasso);
    m_parts.pnlCrop->LN2->setCaption(
        ReadLanguageText(QStringLiteral("SelectBkgDescription"), QStringLiteral("Cut out - Make a selection and then:")));
    m_parts.pnlCrop->cmdCropNow->setVisible(false);
    m_parts.pnlCrop->cmdCropCutNow->setVisible(true);
    m_parts.pnlCrop->cmdDelInverse->setVisible(true);
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
    m_parts.tmrAnimateCrop->start();
}

void CropTool::cmdCropCutNow_Click()
{
    if (DeleteSelection())
        cmdpnlCropExit_Click();
}

void CropTool::cmdDelInverse_Click()
{
    if (InverseDelete())
        cmdpnlCropExit_Click();
}

void CropTool::parkPanel()
{
    // Just below the window's inside, where every panel's slide-in starts.
    m_parts.pnlCrop->setTop(twips::fromPixelsY(m_parts.window->height()));
}

void CropTool::cmdpnlCropExit_Click()
{
    runEachStep({
        [] {
            // First, so the arrow tool below does not come back here.
            ownToolFlags().gCropMode = false;
            ownToolFlags().gSelectActive = false;
        },
        [this] {
            if (m_tools)
                m_tools->HideFloatingToolbars();
        },
        [this] {
            ImageSurface& canvas = *m_parts.picCanvas;
            canvas.setSelectionShape(ImageDocument::ShapeNone);
            canvas.setMouseMode(mouseMode::kNone);
            canvas.setTransparent(0);
            canvas.SetSelection(0, 0, 0, 0);
        },
        [this] {
            m_parts.tmrAnimateCrop->stop(); // closed while still rising, it stays closed
            parkPanel();
        },
        [this] {
            if (m_tools)
                m_tools->cmdTool1_Click();
        },
        [this] { m_settings.chkLMButtons(); },
        [this] {
            m_parts.pnlCrop->cmdCropCutNow->setVisible(false);
            m_parts.pnlCrop->cmdDelInverse->setVisible(false);
        },
    });
}

void CropTool::cmdCropNow_Click()
{
    if (photoFlags().gPhotoLoaded && !rectangleReady()) {
        m_selection.showTip();
        m_tipShown = true;
        return;
    }
    CropPhoto();
}

bool CropTool::rectangleReady() const
{
    // The selection as it is now: a rectangle kept from an earlier drag would cut the
    // photo to something the child no longer sees.
    const Box box = currentSelection(*m_parts.picCanvas);
    return toolFlags().gCropReady && box.width != 0 && box.height != 0;
}

// The hint asking for a selection belongs to the panel's button: it goes with the panel,
// however the panel goes (closed, parked by a crop or the arrow tool, hidden by another
// tool), and not only when the pointer next moves over the canvas.
bool CropTool::eventFilter(QObject* watched, QEvent* event)
{
    if (m_tipShown && watched == m_parts.pnlCrop && (event->type() == QEvent::Hide || event->type() == QEvent::Move)
        && (m_parts.pnlCrop->isHidden() || m_parts.pnlCrop->y() >= m_parts.window->height())) {
        m_tipShown = false;
        m_parts.picTip->setVisible(false);
    }
    return QObject::eventFilter(watched, event);
}

void CropTool::CropPhoto()
{
    if (!photoFlags().gPhotoLoaded || !rectangleReady())
        return;
    ImageSurface& canvas = *m_parts.picCanvas;
    const Box box = currentSelection(canvas);
    BusyGuard guard;
    if (!guard)
        return;
    QImage cropped = cutOut::cropped(canvas.Picture(), QRect(box.left, box.top, box.width, box.height));
    *m_parts.mCropRect = {box.left, box.top, box.width, box.height};

    canvas.SaveUndoPoint();
    canvas.setMouseMode(mouseMode::kNone);
    canvas.setTransparent(0);
    canvas.setPicture(cropped);
    canvas.setViewOffsetX(0);
    canvas.setViewOffsetY(0);
    canvas.setSelectionShape(ImageDocument::ShapeNone);
    m_parts.picThumb->setPicture(canvas.Picture());
    m_parts.pic2nd->setPicture(m_parts.picThumb->Picture());
    m_photo.announcePictureChanged();
    ownPhotoFlags().gPhotoModified = true;
    parkPanel();
    ownToolFlags().gCropMode = false;
    ownToolFlags().gCropReady = false;
    m_photo.ResizePicCanvas();
    m_photo.ShowPhotoSizeInStatusBar();
    commandRights::toolLetsGo(m_ending.rights); // the photo is cropped: the other tools may follow
}

bool CropTool::DeleteSelection() { return runCutOut(CutOut::Background); }

bool CropTool::InverseDelete() { return runCutOut(CutOut::Selection); }

bool CropTool::runCutOut(CutOut kind)
{
    // Only a closed lasso outline says what to delete: a rectangle, an ellipse or a
    // cut-out already done leave nothing to cut round, and neither does a straight drag,
    // whose outline goes round nothing (its own pixels would go, as a thin line).
    const ImageSurface& canvas = *m_parts.picCanvas;
    if (!photoFlags().gPhotoLoaded || !canvas.HasFreehandSelection() || !canvas.FreehandMask().enclosesArea())
        return false;
    BusyGuard guard;
    if (!guard)
        return false;
    bool changed = false;
    trapErrors(m_parts.window, [&] { changed = applyCutOut(kind); });
    return changed;
}

void CropTool::showProgress(int percent)
{
    runEachStep({
        [&] {
            m_parts.pnlProgress->setVisible(true);
            m_parts.pnlProgress->pBar1->setValue(percent);
            m_parts.pnlProgress->raise();
            m_parts.tmrTBHandler->start();
        },
    });
}

bool CropTool::applyCutOut(CutOut kind)
{
    ImageSurface& canvas = *m_parts.picCanvas;
    const ProgressPanelHider hider(*m_parts.pnlProgress);
    // The box's last column is Left + Width and its last row Top + Height: both belong to
    // the lasso. The work keeps to the picture when the outline touches its edges.
    const Box box = currentSelection(canvas);
    const QRect lassoBox(box.left, box.top, box.width + 1, box.height + 1);
    const QRgb colour = colourToQRgb(canvas.BackColor());
    const QRect keep(box.left, box.top, box.width, box.height);
    showProgress(0);
    // Made off the window's thread from shared copies of the photo and the outline; the
    // window shows the progress meanwhile, and the photo changes only below.
    const QImage result = runShowingProgress<QImage>(
        [kind, picture = canvas.Picture(), mask = canvas.FreehandMask(), lassoBox, keep,
         colour](std::stop_token, const std::function<void(int)>& progress) {
            if (kind == CutOut::Selection)
                return cutOut::paintedInside(picture, mask, lassoBox, colour, progress);
            return cutOut::keptInside(picture, mask, lassoBox, keep, colour, progress);
        },
        [this](int percent) { showProgress(percent); });
    showProgress(100);

    canvas.SaveUndoPoint();
    canvas.setPicture(result);
    canvas.ClearFreehandSelection();
    if (kind == CutOut::Background) {
        canvas.setTransparent(1);
        canvas.setTransparentColor(canvas.BackColor());
        canvas.Refresh();
        canvas.setMouseMode(mouseMode::kNone);
        canvas.setViewMode(viewGeometry::Fit);
        canvas.setViewAlignment(viewGeometry::Centre);
    } else {
        canvas.Refresh();
    }
    m_parts.picThumb->setPicture(canvas.Picture());
    m_parts.pic2nd->setPicture(m_parts.picThumb->Picture());
    m_photo.announcePictureChanged();
    // The cut-out is an edit like any other: leaving now asks whether to save it.
    ownPhotoFlags().gPhotoModified = true;
    if (kind == CutOut::Background)
        m_photo.ShowPhotoSizeInStatusBar();
    return true;
}
