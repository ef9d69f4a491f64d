// Dragging a tool panel by its banner. The press on the banner hands the mouse to the main
// window, so every move and the release reach the window wherever the pointer goes; the
// window's moves then carry the panel whose banner was pressed.

#include "shell/ToolPanels.h"

#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/MouseArguments.h"
#include "platform/units/Rounding.h"
#include "platform/units/Twips.h"
#include "shell/PanelFlags.h"
#include "shell/panels/SlidingPanel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>

namespace {

// Hands the main window's own mouse moves and releases (in twips of the window) to the
// drag handlers.
class FormMouseRelay : public QObject {
public:
    FormMouseRelay(QWidget& form, ToolPanels& panels) : m_form(form), m_panels(panels) { m_form.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_form)
            return false;
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_panels.Form_MouseMove(mouseArguments::buttonsCode(mouse->buttons()),
                                    mouseArguments::shiftCode(mouse->modifiers()), xTwips(*mouse), yTwips(*mouse));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_panels.Form_MouseUp(mouseArguments::buttonCode(mouse->button()), mouseArguments::shiftCode(mouse->modifiers()),
                                  xTwips(*mouse), yTwips(*mouse));
        }
        return false;
    }

private:
    static float xTwips(const QMouseEvent& mouse) { return float(mouse.position().x()) * twips::perPixelX(); }
    static float yTwips(const QMouseEvent& mouse) { return float(mouse.position().y()) * twips::perPixelY(); }

    QWidget& m_form;
    ToolPanels& m_panels;
};

} // namespace

asxPanel* ToolPanels::bannerPanel(int banner) const
{
    if (banner < 1 || banner > static_cast<int>(m_parts.slidingPanels.size()))
        return nullptr;
    return m_parts.slidingPanels[static_cast<std::size_t>(banner - 1)];
}

asxPowerBanner* ToolPanels::panelBanner(int banner) const
{
    if (banner < 1 || banner > static_cast<int>(m_parts.panelBanners.size()))
        return nullptr;
    return m_parts.panelBanners[static_cast<std::size_t>(banner - 1)];
}

void ToolPanels::connectDragging()
{
    for (int banner = 1; banner <= 6; ++banner) {
        QObject::connect(
            panelBanner(banner), &asxPowerBanner::MouseDown, panelBanner(banner),
            [this, banner](int button, int shift, float x, float y) { LN_MouseDown(banner, button, shift, x, y); });
    }
    m_formMouse = std::make_unique<FormMouseRelay>(*m_parts.window, *this);
}

void ToolPanels::LN_MouseDown(int banner, int, int, float x, float)
{
    if (!bannerPanel(banner))
        return;
    ownPanelFlags().gPanelDragOffsetX = static_cast<qint32>(roundHalfEven(x * twips::perPixelX()));
    // The pressed banner holds the mouse until now; from here on the window gets every
    // move and the release, also outside it. Any button starts a drag; only the left
    // one moves the panel.
    if (QWidget* holder = QWidget::mouseGrabber())
        holder->releaseMouse();
    ownPanelFlags().gPanelDragging = true;
    m_draggedBanner = banner;
    m_parts.window->grabMouse();
}

void ToolPanels::Form_MouseMove(int button, int, float x, float y)
{
    if (button != mouseArguments::kLeftButton || !panelFlags().gPanelDragging)
        return;
    // The panel whose banner was pressed, wherever it is: not the first one that counts
    // as open, which may be a panel hidden elsewhere while this one stays put.
    asxPanel* panel = bannerPanel(m_draggedBanner);
    if (!panel)
        return;
    // The panel keeps the distance the pointer had from the banner's left edge, and its top
    // stays half a banner above the pointer.
    panel->setLeft(x - static_cast<float>(panelFlags().gPanelDragOffsetX));
    panel->setTop(y - panelBanner(m_draggedBanner)->Height() / 2);
}

void ToolPanels::Form_MouseUp(int, int, float, float)
{
    if (!panelFlags().gPanelDragging)
        return;
    ownPanelFlags().gPanelDragging = false;
    m_draggedBanner = 0;
    m_parts.window->releaseMouse();
}
