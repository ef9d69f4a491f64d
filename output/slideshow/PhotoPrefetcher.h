#pragma once

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>
#include <QThreadPool>

// Decodes the slide show's next photo ahead, on a thread of its own, at the size it will
// be shown at, so the photo is ready when its turn comes. Holds at most one photo besides
// the one on screen.
class PhotoPrefetcher {
public:
    PhotoPrefetcher();
    ~PhotoPrefetcher();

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
    void waitUntilReady();

    // For tests: the path being decoded or decoded ahead ("" for none).
    QString pendingPath() const { return m_path; }

private:
    struct Decoded {
        QImage picture;
        int errorNumber = 0;
        QString errorDescription;
    };
    static Decoded decode(const QString& path, QSize bound);

    QThreadPool m_pool;
    QSize m_bound;
    QString m_path;
    QFuture<Decoded> m_future;
};
