#include "app/mainwindow/WayOutInView.h"

#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"

#include <QEvent>
#include <QTimer>

WayOutInView::WayOutInView(QObject& window, asxPager* Pager1, const ToolButtons& toolButtons)
    : QObject(&window), m_pager(Pager1), m_toolButtons(toolButtons)
{
    for (asxToolButton* button : m_toolButtons)
        button->installEventFilter(this);
}

bool WayOutInView::eventFilter(QObject* watched, QEvent* event)
{
    // A tool greys the others one by one: look once they are all done.
    if (event->type() == QEvent::EnabledChange && !m_pending) {
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            keepWayOutInView();
        });
    }
    return QObject::eventFilter(watched, event);
}

void WayOutInView::keepWayOutInView()
{
    asxToolButton* wayOut = m_toolButtons.front(); // the arrow tool
    if (!m_pager || !wayOut->Visible() || !wayOut->Enabled())
        return;
    QRect keep = wayOut->geometry();
    bool othersGreyed = false;
    for (asxToolButton* button : m_toolButtons) {
        if (button == wayOut || !button->Visible())
            continue;
        if (button->Enabled())
            keep |= button->geometry();
        else
            othersGreyed = true;
    }
    if (!othersGreyed || m_pager->showsWhole(wayOut->geometry()))
        return;
    // From the column's very start, so that nothing is left to scroll back to above it.
    keep.setTop(0);
    if (keep.height() <= m_pager->roomLength())
        m_pager->bringIntoView(keep);
}
