#pragma once

#include "shell/ToolButtons.h"

#include <QObject>

#include <array>

class asxPager;
class asxToolButton;

// Keeps the way out of a tool within sight in the tool column. A tool that greys every
// other tool (resize by handles, crop, red-eye, colour focus, free rotation) leaves the
// arrow tool as the only way back; when the column is scrolled so that the arrow tool is
// out of view, the column scrolls back to show it, as long as the tools still usable
// stay in view with it. Where they cannot both show, the chosen tool's own button stays.
class WayOutInView : public QObject {
    Q_OBJECT
public:
    // The tool buttons, the arrow tool first, in the column `Pager1` scrolls; owned by
    // `window`.
    WayOutInView(QObject& window, asxPager* Pager1, const ToolButtons& toolButtons);

    // Scrolls the tool column as described above, when some tool is greyed.
    void keepWayOutInView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    asxPager* m_pager;
    ToolButtons m_toolButtons;
    bool m_pending = false;
};
