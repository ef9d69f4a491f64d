#include "effects/ResizeTool.h"

#include "canvas/PhotoDocument.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/RedEyeTool.h"
#include "canvas/tools/ToolEnding.h"
#include "effects/Effects.h"
#include "effects/panels/ColourManagerPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/PanelFlags.h"
#include "shell/BusyGuard.h"
#include "shell/GuardedHandler.h"
#include "shell/SettingsHolders.h"
#include "shell/ToolPanels.h"
#include "shell/basMisc.h"
#include "shell/panels/PictureBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

constexpr int kBackspace = 8;

// A field's text as a whole number; nothing for an empty text or one that is no number
// (which only a paste can bring).
std::optional<int> sizeIn(const QLineEdit& field)
{
    bool ok = false;
    const int value = field.text().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

ResizeTool::ResizeTool(const ResizeToolParts& parts, toolEnding::Parts ending, const Areas& areas)
    : m_parts(parts), m_ending(ending), m_areas(areas)
{
    ColourManagerPanel& panel = *m_parts.pnlColmgr;
    connectGuarded(m_parts.cmdTool4, &asxToolButton::Click, this, &ResizeTool::cmdTool4_Click, m_parts.window);
    connectGuarded(panel.cmdFreeResize, &asxToolButton::Click, this, &ResizeTool::cmdFreeResize_Click, m_parts.window);
    connectGuarded(panel.cmdApplyResize, &asxToolButton::Click, this, &ResizeTool::cmdApplyResize_Click, m_parts.window);

    // Selecting an option from code runs its click as well.
    const std::pair<QRadioButton*, void (ResizeTool::*)()> options[] = {
        {panel.optSize0, &ResizeTool::optSize0_Click}, {panel.optSize1, &ResizeTool::optSize1_Click},
        {panel.optSize2, &ResizeTool::optSize2_Click}, {panel.optSize3, &ResizeTool::optSize3_Click},
        {panel.optSize4, &ResizeTool::optSize4_Click},
    };
    for (const auto& [option, handler] : options)
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });

    for (QLineEdit* field : {panel.txtWidth, panel.txtHeight}) {
        field->installEventFilter(this);
        // A paste (from the field's own menu) would bring more than digits.
        field->setContextMenuPolicy(Qt::NoContextMenu);
        field->setAcceptDrops(false);
    }
}

bool ResizeTool::eventFilter(QObject* watched, QEvent* event)
{
    ColourManagerPanel& panel = *m_parts.pnlColmgr;
    if (watched != panel.txtWidth && watched != panel.txtHeight)
        return false;
    if (event->type() == QEvent::FocusIn) {
        // After the press that gave the focus has placed the cursor.
        const bool width = watched == panel.txtWidth;
        QTimer::singleShot(0, this, [this, width] { width ? txtWidth_GotFocus() : txtHeight_GotFocus(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    int keyAscii = 0; // refused unless the key press handler lets it through
    if (!key->matches(QKeySequence::Paste)) {
        // Keys that type nothing (arrows, Delete, Home, End) and the focus keys go on as
        // usual; Ctrl with a letter is refused with the other keys that type no digit.
        // Delete is named: X11 gives it a text of its own (DEL), which is no digit.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape
            || key->key() == Qt::Key_Delete)
            return false;
        if (key->key() == Qt::Key_Backspace)
            keyAscii = kBackspace;
        else if (key->text().isEmpty())
            return false;
        else if (key->text().size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            keyAscii = key->text().at(0).unicode();
        if (watched == panel.txtWidth)
            txtWidth_KeyPress(keyAscii);
        else
            txtHeight_KeyPress(keyAscii);
        if (keyAscii != 0)
            return false;
    }
    // Refused: eaten, also before it can act as a shortcut.
    event->accept();
    return true;
}

void ResizeTool::txtWidth_KeyPress(int& KeyAscii)
{
    if (KeyAscii != kBackspace && (KeyAscii < '0' || KeyAscii > '9'))
        KeyAscii = 0;
}

void ResizeTool::txtHeight_KeyPress(int& KeyAscii) { txtWidth_KeyPress(KeyAscii); }

void ResizeTool::txtWidth_GotFocus()
{
    QLineEdit& field = *m_parts.pnlColmgr->txtWidth;
    field.setSelection(0, static_cast<int>(field.text().size()));
}

void ResizeTool::txtHeight_GotFocus()
{
    QLineEdit& field = *m_parts.pnlColmgr->txtHeight;
    field.setSelection(0, static_cast<int>(field.text().size()));
}

void ResizeTool::beginResize()
{
    ImageSurface& canvas = *m_parts.picCanvas;
    canvas.setMousePointer(ImageView::kDefaultPointer);
    toolEnding::endOtherTools(m_ending, m_areas.photo, toolEnding::ToolButton::Resize);
    toolModes::setFreeResize(true);
    m_areas.panels.latchTool(*m_parts.cmdTool4);
    if (panelFlags().gPanelOpen)
        m_areas.panels.HideBoxes();
    canvas.setMouseMode(mouseMode::kNone);
    canvas.setMousePointer(ImageView::kDefaultPointer);
    m_areas.effects.cmdpnlSFXExit_Click();
    m_areas.redEye.cmdExitPnlRedEye_Click();
    m_areas.colourFocus.cmdExitBrio_Click();
    emit scanPanelExit();
}

void ResizeTool::showHandles()
{
    ImageSurface& canvas = *m_parts.picCanvas;
    // No undo point yet: the end of a drag stores its own before it resamples, so only a
    // drag is a step, and entering and leaving the tool leaves Undo and Redo as they were.
    canvas.setMouseMode(mouseMode::kResizeHandles);
    canvas.setSelectionShape(ImageDocument::ShapeNone);
    int left = 0, top = 0, width = 0, height = 0;
    canvas.GetSelection(left, top, width, height);
    *m_parts.mResizeRect = {left, top, width, height};
    commandRights::toolHolds(m_ending.rights, commandRights::HoldingTool::ResizeByHandles);
}

void ResizeTool::cmdTool4_Click()
{
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::ResizeTool))
        return;
    beginResize();
    const QString& mode = m_parts.holders->txtResizeMode;
    if (mode == QLatin1String("0")) {
        m_areas.panels.HideFloatingToolbars();
        showHandles();
    } else if (mode == QLatin1String("1")) {
        ColourManagerPanel& panel = *m_parts.pnlColmgr;
        m_areas.panels.HideFloatingToolbars();
        m_areas.photo.setRDMode(false);
        panel.picQZP1->setVisible(false);
        panel.picQZP2->setVisible(true);
        panel.cmdApplyResize->setVisible(true);
        panel.cmdApplyBCS->setVisible(false);
        panel.LN3->setCaption(ReadLanguageText(QStringLiteral("Tool4"), QStringLiteral("ReSize Tool")));
        m_parts.tmrAniAdjust->start();
        commandRights::toolHolds(m_ending.rights, commandRights::HoldingTool::ResizeByPage);
        panel.cmdFreeResize->setVisible(true);
    }
}

void ResizeTool::cmdFreeResize_Click()
{
    beginResize();
    m_areas.panels.HideFloatingToolbars();
    showHandles();
    m_parts.pnlColmgr->setVisible(false);
    m_parts.holders->txtResizeMode = QStringLiteral("1");
}

void ResizeTool::cmdApplyResize_Click()
{
    ColourManagerPanel& panel = *m_parts.pnlColmgr;
    const std::optional<int> width = sizeIn(*panel.txtWidth);
    const std::optional<int> height = sizeIn(*panel.txtHeight);
    if ((height && *height > kLargestSide) || (width && *width > kLargestSide)) {
        refuseSize();
        return;
    }
    if (!width || *width < 0 || !height || *height < 0) {
        panel.txtWidth->setText(QStringLiteral("0"));
        panel.txtHeight->setText(QStringLiteral("0"));
        return;
    }
    // Two zeros (what the fields show after an empty one) are no size at all.
    if (*width == 0 && *height == 0)
        return;
    if (!photoFlags().gPhotoLoaded)
        return;
    BusyGuard guard;
    if (!guard)
        return;
    ImageSurface& canvas = *m_parts.picCanvas;
    // A side left at 0 follows the photo's proportions, and on a long thin photo that can
    // reach a size no memory holds: refused before anything is stored.
    const QSize size = ImageDocument::resizedSize(QSize(canvas.ImageWidth(), canvas.ImageHeight()), *width, *height);
    if (!imageLimits::fits(size.width(), size.height())) {
        refuseSize();
        return;
    }
    canvas.SaveUndoPoint();
    canvas.ResizeImage(*width, *height);
    m_areas.photo.ShowPhotoSizeInStatusBar();
    m_parts.picThumb->setPicture(canvas.Picture());
    m_areas.photo.announcePictureChanged();
    photoChanges::markEdited();
    m_areas.photo.ResizePicCanvas();
}

void ResizeTool::refuseSize()
{
    MessageBox::show(m_parts.window,
                     ReadLanguageText(QStringLiteral("MsgInvalidSize"),
                                      QStringLiteral("Invalid Size! Maximum size allowed is 5000 x 5000")),
                     QStringLiteral("Notice"), MessageBox::Icon::Exclamation);
    m_parts.pnlColmgr->txtWidth->setFocus();
    // Also when the field had the focus already: the child types the new width over it.
    txtWidth_GotFocus();
}

void ResizeTool::presetSize(const char* width, const char* height)
{
    ColourManagerPanel& panel = *m_parts.pnlColmgr;
    panel.txtWidth->setText(QString::fromLatin1(width));
    panel.txtWidth->setReadOnly(true);
    panel.txtHeight->setText(QString::fromLatin1(height));
    panel.txtHeight->setReadOnly(true);
}

void ResizeTool::optSize0_Click() { presetSize("340", "200"); }
void ResizeTool::optSize1_Click() { presetSize("640", "480"); }
void ResizeTool::optSize2_Click() { presetSize("800", "600"); }
void ResizeTool::optSize3_Click() { presetSize("1024", "768"); }

void ResizeTool::optSize4_Click()
{
    ColourManagerPanel& panel = *m_parts.pnlColmgr;
    panel.txtWidth->setReadOnly(false);
    panel.txtWidth->setFocus();
    panel.txtHeight->setReadOnly(false);
}
