#include "app/mainwindow/WayOutInView.h"

#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"
#include "shell/MainForm.h"

#include <QEvent>
#include <QTimer>

WayOutInView::WayOutInView(MainForm& form) : QObject(&form), w(form)
{
    for (asxToolButton* button : w.toolButtons)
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
    asxToolButton* wayOut = w.toolButtons.front(); // the arrow tool
    if (!w.Pager1 || !wayOut->Visible() || !wayOut->Enabled())
        return;
    QRect keep = wayOut->geometry();
    bool othersGreyed = false;
    for (asxToolButton* button : w.toolButtons) {
        if (button == wayOut || !button->Visible())
            continue;
        if (button->Enabled())
            keep |= button->geometry();
        else
            othersGreyed = true;
    }
    if (!othersGreyed || w.Pager1->showsWhole(wayOut->geometry()))
        return;
    // From the column's very start, so that nothing is left to scroll back to above it.
    keep.setTop(0);
    if (keep.height() <= w.Pager1->roomLength())
        w.Pager1->bringIntoView(keep);
}
