#pragma once

#include <QString>

#include <functional>
#include <vector>

class PhotoDocument;
class ToolPanels;

// The buttons of one floating toolbar of the effects (colour modes, rotation, adjustments,
// special effects, frames) as rows: a key and what it runs. Every bar answers a click the
// same way, here: a key of no row does nothing; otherwise the floating bars are hidden,
// red-eye mode ends, the progress flag is set as the bar says, and the row's action runs.
class FloatingBarButtons {
public:
    struct Row {
        QString key;
        std::function<void()> action;
    };
    // Whether the work a button starts shows the progress panel (`gShowProgress`).
    enum class Progress { Shown, NotShown };

    FloatingBarButtons(ToolPanels& panels, PhotoDocument& photo, Progress progress, std::vector<Row> rows);

    void click(const QString& key) const;

private:
    ToolPanels& m_panels;
    PhotoDocument& m_photo;
    Progress m_progress;
    std::vector<Row> m_rows;
};
