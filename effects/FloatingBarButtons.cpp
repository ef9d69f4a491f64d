/*
 * Runs the row whose key matches a floating-bar click; rows are tried in order, so only the first
 * match runs.
 */
#include "effects/FloatingBarButtons.h"

#include "canvas/PhotoDocument.h"
#include "effects/EffectFlags.h"
#include "shell/ToolPanels.h"

FloatingBarButtons::FloatingBarButtons(ToolPanels& panels, PhotoDocument& photo, Progress progress, std::vector<Row> rows)
    : m_panels(panels), m_photo(photo), m_progress(progress), m_rows(std::move(rows))
{
}

void FloatingBarButtons::click(const QString& key) const
{
    for (const Row& row : m_rows) {
        if (row.key != key)
            continue;
        m_panels.HideFloatingToolbars();
        m_photo.setRDMode(false);
        // Set before the action runs, so the engine's progress reports during it follow this bar's
        // choice.
        ownEffectFlags().gShowProgress = m_progress == Progress::Shown;
        row.action();
        return;
    }
}
