#pragma once

#include "platform/WorkOffUiThread.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <stop_token>

// Decodes the slide show's next photo ahead, on a thread of its own, at the size it will
// be shown at, so the photo is ready when its turn comes. Holds at most one photo besides
// the one on screen; a decode no longer wanted is stopped (a large photo at its next
// progress step) and waited for.
class PhotoPrefetcher {
public:
    // The size photos are decoded to fit (device pixels of the screen); no bound decodes
    // at full size.
    void setBound(QSize bound);
    QSize bound() const { return m_bound; }

    // Starts decoding `path` in the background, unless that photo is already decoded or
    // on its way. An earlier photo not yet taken is dropped.
    void prefetch(const QString& path);

    // The photo at `path`: the one decoded ahead when it is this one (waiting for the
    // decode if it has not finished), else decoded now. Throws AppError when the file
    // does not load. The photo is handed over, not kept.
    QImage take(const QString& path);

    // Drops the photo decoded ahead.
    void clear();

    // Waits until the photo decoded ahead is ready (for benchmarks, which stand for the
    // interval between two photos).
    void waitUntilReady() { m_decode.wait(); }

    // For tests: the path being decoded or decoded ahead ("" for none).
    QString pendingPath() const { return m_path; }

private:
    static QImage decode(const QString& path, QSize bound, const std::stop_token& stop);

    QSize m_bound;
    QString m_path;
    BackgroundTask<QImage> m_decode; // last: goes first
};
