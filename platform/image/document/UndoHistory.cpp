/*
 * Keeps the undo steps oldest first in a deque and the redo steps in a vector. Each step is a
 * whole picture or a patch that also records the size of the picture it belongs to. store() pushes
 * a whole picture and empties the redo side. undo() and redo() both use goThrough(), which swaps
 * whole pictures, or pastes a patch into a copy of the current picture while saving the pixels it
 * covers as the step back. hold() and release() count the steps that share each piece of pixel
 * data, keyed by cacheKey, so every push or pop must be paired with one of them or bytesHeld
 * drifts.
 */
#include "platform/image/document/UndoHistory.h"

#include "platform/AppError.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/system/UsableMemory.h"

#include <algorithm>
#include <cstring>

qint64 UndoHistory::defaultByteBudget()
{
    const qint64 usable = usableMemory::bytes();
    // A zero or negative answer means the usable memory is unknown.
    if (usable <= 0)
        return qint64(1) << 30; // memory unknown: room for ten steps of a 24-megapixel photo
    return usable / 4;
}

UndoHistory::UndoHistory(qint64 byteBudget) : m_byteBudget(byteBudget) {}

void UndoHistory::store(const QImage& picture)
{
    if (picture.isNull())
        return;
    // Each dropped redo step releases its hold, so bytesHeld stays the sum of the pictures still
    // held.
    for (const Step& step : m_redo)
        release(step.pixels);
    m_redo.clear();
    m_undo.push_back(Step{picture, QRect(), picture.size()});
    hold(picture);
    trimToBudget();
}

bool UndoHistory::limitNewestTo(const QRect& area)
{
    if (m_undo.empty() || m_undo.back().isPatch())
        return false;
    Step& newest = m_undo.back();
    if (area.isEmpty() || !newest.pixels.rect().contains(area))
        return false;
    // The patch is made before the whole picture is released, so a failed copy leaves the step as
    // it was.
    QImage patch = newest.pixels.copy(area);
    if (patch.isNull())
        return false; // no memory for the patch: the whole picture stays, which is right too
    release(newest.pixels);
    newest = Step{patch, area, newest.wholeSize};
    hold(newest.pixels);
    return true;
}

QImage UndoHistory::newestWholePicture() const
{
    if (m_undo.empty() || m_undo.back().isPatch())
        return {};
    return m_undo.back().pixels;
}

std::optional<std::pair<QImage, UndoHistory::Step>> UndoHistory::goThrough(const Step& step, const QImage& current)
{
    if (!step.isPatch())
        return std::pair{step.pixels, Step{current, QRect(), current.size()}};
    // A patch fits only a picture of the size and format it was cut from; otherwise the caller
    // drops that side.
    if (current.size() != step.wholeSize || current.format() != step.pixels.format())
        return std::nullopt;
    // The pixels under the patch are saved from `current` before they are overwritten; pasting
    // them back is the reverse step.
    Step back{current.copy(step.area), step.area, step.wholeSize};
    QImage restored = pictureMemory::copyOf(current);
    if (back.pixels.isNull() || restored.isNull())
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("cannot step through the history: not enough memory"));
    // Rows are copied at four bytes a pixel: an area 10 pixels wide copies 40 bytes a row.
    const qsizetype rowBytes = qsizetype(step.area.width()) * 4;
    for (int y = 0; y < step.area.height(); ++y)
        std::memcpy(restored.scanLine(step.area.top() + y) + qsizetype(step.area.left()) * 4, step.pixels.constScanLine(y),
                    size_t(rowBytes));
    return std::pair{restored, back};
}

std::optional<QImage> UndoHistory::undo(const QImage& current)
{
    if (m_undo.empty())
        return std::nullopt;
    auto result = goThrough(m_undo.back(), current);
    if (!result) {
        // The unfitting step is the newest, so the whole undo side goes with it.
        clearUndoSide();
        return std::nullopt;
    }
    release(m_undo.back().pixels);
    m_undo.pop_back();
    m_redo.push_back(result->second);
    hold(result->second.pixels);
    return result->first;
}

std::optional<QImage> UndoHistory::redo(const QImage& current)
{
    if (m_redo.empty())
        return std::nullopt;
    auto result = goThrough(m_redo.back(), current);
    if (!result) {
        for (const Step& step : m_redo)
            release(step.pixels);
        m_redo.clear();
        return std::nullopt;
    }
    release(m_redo.back().pixels);
    m_redo.pop_back();
    m_undo.push_back(result->second);
    hold(result->second.pixels);
    // The undo side grew here, so it may now be over the budget.
    trimToBudget();
    return result->first;
}

bool UndoHistory::giveUpOldSteps()
{
    if (pictureMemory::giveBackForRoom() > 0)
        return true;
    if (!m_redo.empty()) {
        for (const Step& step : m_redo)
            release(step.pixels);
        m_redo.clear();
        return true;
    }
    if (m_undo.size() <= 1)
        return false;
    // Half first, so a little room costs only the oldest steps; the newest always stays.
    const size_t keep = std::max<size_t>(1, m_undo.size() / 2);
    while (m_undo.size() > keep) {
        release(m_undo.front().pixels);
        m_undo.pop_front();
    }
    return true;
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
    // Only the first holder of a piece of pixel data adds its bytes; release() subtracts them when
    // the last holder lets go.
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

void UndoHistory::clearUndoSide()
{
    for (const Step& step : m_undo)
        release(step.pixels);
    m_undo.clear();
}

void UndoHistory::trimToBudget()
{
    // Stops at kMinimumSteps even when the history is still over the budget.
    while (m_bytesHeld > m_byteBudget && m_undo.size() > static_cast<size_t>(kMinimumSteps)) {
        release(m_undo.front().pixels);
        m_undo.pop_front();
    }
}
