#include "output/help/HelpWindows.h"

#include "output/help/frmHelp.h"
#include "output/help/frmSamples.h"
#include "platform/dialogs/DialogRunner.h"

#include <QPointer>

namespace helpWindows {

void LoadHelp(QWidget* owner)
{
    // One help window at a time: a second request (F1 again while it opens) brings the
    // open one forward instead of stacking another.
    static QPointer<frmHelp> open;
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    open = new frmHelp(owner);
    DialogRunner::runModal(open);
}

void ShowIdeas(QWidget* owner) { DialogRunner::runModal(new frmSamples(owner)); }

} // namespace helpWindows
