#include "output/printing/PrintProgress.h"

#include "shell/BusyGuard.h"

namespace {

class PanelShown {
public:
    PanelShown(const PrintProgressView& view, bool show) : m_view(show ? &view : nullptr)
    {
        if (m_view && m_view->showPanel)
            m_view->showPanel(true);
    }
    ~PanelShown()
    {
        if (m_view && m_view->showPanel)
            m_view->showPanel(false);
    }
    PanelShown(const PanelShown&) = delete;
    PanelShown& operator=(const PanelShown&) = delete;

private:
    const PrintProgressView* m_view;
};

} // namespace

void printWithProgress(const PrintProgressView& view, const QImage& photo,
                       const std::function<void(const printJobs::Progress&)>& print)
{
    const bool large = qint64(photo.width()) * photo.height() >= kLargePhotoPixels;
    // Held while the page is made and sent: nothing else starts meanwhile. The print itself
    // waits letting only non-input events through, so the window keeps repainting.
    BusyGuard guard;
    PanelShown panel(view, large);
    print([&view, large](double percent) {
        if (large && view.setPercent)
            view.setPercent(percent);
    });
}
