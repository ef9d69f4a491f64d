#pragma once

#include <QHash>
#include <QImage>

#include <deque>
#include <optional>
#include <vector>

// The pictures an image surface can step back and forth through. Pictures are held as
// shared QImages, so a step costs nothing until the live picture is written to. The
// history is capped by memory: past the byte budget the oldest steps go, but the newest
// kMinimumSteps undo steps always stay, however large the pictures.
class UndoHistory {
public:
    static constexpr qint64 kDefaultByteBudget = qint64(1) << 30; // 1 GiB
    static constexpr int kMinimumSteps = 5;

    explicit UndoHistory(qint64 byteBudget = kDefaultByteBudget);

    // Stores `picture` as the newest undo step and drops the redo side. A null picture
    // (an empty surface) is not stored: there is nothing to come back to.
    void store(const QImage& picture);

    // One step back: `current` goes to the redo side and the picture to show is returned;
    // nothing when there is no step back.
    std::optional<QImage> undo(const QImage& current);
    // One step forward, the mirror of undo().
    std::optional<QImage> redo(const QImage& current);

    int undoCount() const { return static_cast<int>(m_undo.size()); }
    int redoCount() const { return static_cast<int>(m_redo.size()); }
    // Memory held by the stored pictures; pictures that share their pixels count once.
    qint64 bytesHeld() const { return m_bytesHeld; }
    qint64 byteBudget() const { return m_byteBudget; }
    void setByteBudget(qint64 bytes);

private:
    void hold(const QImage& picture);
    void release(const QImage& picture);
    void trimToBudget();

    std::deque<QImage> m_undo; // oldest first
    std::vector<QImage> m_redo; // newest redo step last
    QHash<qint64, int> m_holders; // pixel data (cacheKey) -> steps that share it
    qint64 m_bytesHeld = 0;
    qint64 m_byteBudget;
};
