/*
 * Keeps undo steps in a deque and redo steps in a vector, counting each picture's bytes once per
 * cacheKey through hold and release, which pair with every push and pop; trimToBudget then drops
 * the oldest undo steps.
 */
#include "platform/image/UndoHistory.h"

UndoHistory::UndoHistory(qint64 byteBudget) : m_byteBudget(byteBudget) {}

void UndoHistory::store(const QImage& picture)
{
    if (picture.isNull())
        return;
    for (const QImage& step : m_redo)
        release(step);
    m_redo.clear();
    m_undo.push_back(picture);
    hold(picture);
    trimToBudget();
}

std::optional<QImage> UndoHistory::undo(const QImage& current)
{
    if (m_undo.empty())
        return std::nullopt;
    QImage restored = m_undo.back();
    m_undo.pop_back();
    release(restored);
    m_redo.push_back(current);
    hold(current);
    return restored;
}

std::optional<QImage> UndoHistory::redo(const QImage& current)
{
    if (m_redo.empty())
        return std::nullopt;
    QImage restored = m_redo.back();
    m_redo.pop_back();
    release(restored);
    m_undo.push_back(current);
    hold(current);
    trimToBudget();
    return restored;
}

void UndoHistory::setByteBudget(qint64 bytes)
{
    m_byteBudget = bytes;
    trimToBudget();
}

// Stored pictures are never written to, so their cacheKey names their pixel data for as
// long as they are held.
void UndoHistory::hold(const QImage& picture)
{
    // Steps that share pixel data count once: the first hold adds sizeInBytes, and later ones only
    // raise the count.
    if (m_holders[picture.cacheKey()]++ == 0)
        m_bytesHeld += picture.sizeInBytes();
}

void UndoHistory::release(const QImage& picture)
{
    const auto it = m_holders.find(picture.cacheKey());
    if (it == m_holders.end())
        return;
    if (--it.value() == 0) {
        m_bytesHeld -= picture.sizeInBytes();
        m_holders.erase(it);
    }
}

void UndoHistory::trimToBudget()
{
    // With a 1 GiB budget and six 300 MB undo steps, only the oldest goes: five remain at 1500 MB,
    // still over budget but at kMinimumSteps.
    while (m_bytesHeld > m_byteBudget && m_undo.size() > static_cast<size_t>(kMinimumSteps)) {
        release(m_undo.front());
        m_undo.pop_front();
    }
}
