#include "output/help/HelpWindows.h"

#include "output/help/frmHelp.h"
#include "output/help/frmSamples.h"
#include "platform/DialogRunner.h"

namespace helpWindows {

void LoadHelp(QWidget* owner) { DialogRunner::runModal(new frmHelp(owner)); }

void ShowIdeas(QWidget* owner) { DialogRunner::runModal(new frmSamples(owner)); }

} // namespace helpWindows
