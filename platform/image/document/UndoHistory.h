#pragma once

#include <QHash>
#include <QImage>
#include <QRect>

#include <deque>
#include <optional>
#include <vector>

// The pictures an image surface can step back and forth through. Pictures are held as
// shared QImages, so a step costs nothing until the live picture is written to. A step of
// an edit that changed only part of the picture can keep just that part (a patch): going
// through it swaps the patch with the same pixels of the picture on either side. The
// history is capped by memory: past the byte budget the oldest steps go, but the newest
// kMinimumSteps undo steps always stay, however large the pictures.
class UndoHistory {
public:
    static constexpr int kMinimumSteps = 5;

    // A quarter of the memory this process may really use (the machine's, or less under
    // a cgroup's or an address-space limit): the history grows with what there is.
    static qint64 defaultByteBudget();

    explicit UndoHistory(qint64 byteBudget = defaultByteBudget());

    // Stores `picture` as the newest undo step and drops the redo side. A null picture
    // (an empty surface) is not stored: there is nothing to come back to.
    void store(const QImage& picture);

    // Makes the newest undo step keep only the pixels of `area` of the picture it holds.
    // Only for an edit since that step that changed nothing outside `area`: the picture
    // now on the surface must equal the step's picture there. False (nothing changed)
    // when the newest step is not a whole picture or `area` is not inside it.
    bool limitNewestTo(const QRect& area);
    // The whole picture the newest undo step holds; null when there is none or it keeps
    // only a patch.
    QImage newestWholePicture() const;

    // One step back: `current` goes to the redo side and the picture to show is returned;
    // nothing when there is no step back. A patch step that does not fit `current` (another
    // size) cannot be gone through: it and the older steps are dropped.
    std::optional<QImage> undo(const QImage& current);
    // One step forward, the mirror of undo().
    std::optional<QImage> redo(const QImage& current);

    // Makes room for an edit that could not get the memory it needs, a stage at a call:
    // the picture memory's kept buffers (held for speed only), the redo side (an edit
    // drops it anyway), then the older half of the undo side, then half of what is left,
    // down to the newest step, which stays so the photo before the edit is one Undo away.
    // False when there was nothing left to give up.
    bool giveUpOldSteps();

    int undoCount() const { return static_cast<int>(m_undo.size()); }
    int redoCount() const { return static_cast<int>(m_redo.size()); }
    // Memory held by the stored pictures; pictures that share their pixels count once.
    qint64 bytesHeld() const { return m_bytesHeld; }
    qint64 byteBudget() const { return m_byteBudget; }
    void setByteBudget(qint64 bytes);

private:
    struct Step {
        QImage pixels;   // the whole picture, or the pixels of `area`
        QRect area;      // null for a whole picture
        QSize wholeSize; // the size of the picture a patch belongs to
        bool isPatch() const { return !area.isNull(); }
    };

    // The picture a step brings back from `current`, and the step that leads back to
    // `current` from it. Nothing when the patch does not fit.
    std::optional<std::pair<QImage, Step>> goThrough(const Step& step, const QImage& current);
    void hold(const QImage& picture);
    void release(const QImage& picture);
    void clearUndoSide();
    void trimToBudget();

    std::deque<Step> m_undo;      // oldest first
    std::vector<Step> m_redo;     // newest redo step last
    QHash<qint64, int> m_holders; // pixel data (cacheKey) -> steps that share it
    qint64 m_bytesHeld = 0;
    qint64 m_byteBudget;
};
