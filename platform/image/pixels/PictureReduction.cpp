#include "platform/image/pixels/PictureReduction.h"

#include <QMutex>
#include <QMutexLocker>

#include <deque>

namespace pictureReduction {
namespace {

// A few photos' small pictures: the one shown and the steps next to it in the undo history,
// each at the sizes asked for (the view, the working copy).
constexpr std::size_t kKeptPictures = 6;
constexpr qint64 kLargestKeptPixels = 4'000'000;

struct Kept {
    qint64 sourceKey = 0;
    QSize sourceSize;
    QImage reduced;
};

struct Store {
    QMutex mutex;
    std::deque<Kept> kept; // newest first
};

Store& store()
{
    static Store instance;
    return instance;
}

} // namespace

QImage reduced(const QImage& source, QSize size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    if (size == source.size())
        return source;
    Store& s = store();
    const qint64 key = source.cacheKey(); // a write to the pixels changes it
    {
        QMutexLocker lock(&s.mutex);
        for (auto it = s.kept.begin(); it != s.kept.end(); ++it)
            if (it->sourceKey == key && it->sourceSize == source.size() && it->reduced.size() == size) {
                const Kept found = *it;
                s.kept.erase(it);
                s.kept.push_front(found);
                return found.reduced;
            }
    }
    QImage result = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Only small pictures are kept: a large one would hold memory the photo needs.
    if (result.isNull() || qint64(size.width()) * size.height() > kLargestKeptPixels)
        return result;
    QMutexLocker lock(&s.mutex);
    s.kept.push_front(Kept{key, source.size(), result});
    while (s.kept.size() > kKeptPictures)
        s.kept.pop_back();
    return result;
}

void forgetKept()
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.kept.clear();
}

} // namespace pictureReduction
