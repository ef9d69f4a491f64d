#include "output/slideshow/PhotoPrefetcher.h"

#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"

#include <new>

void PhotoPrefetcher::setBound(QSize bound)
{
    if (bound == m_bound)
        return;
    m_bound = bound;
    clear(); // decoded for another size
}

QImage PhotoPrefetcher::decode(const QString& path, QSize bound, const std::stop_token& stop)
{
    // Every failure reaches the slide show as the AppError it shows.
    try {
        // A large photo reports its progress as it is read: there a decode no longer
        // wanted stops.
        return imageFiles::readScaled(path, bound, [&stop](int) {
            if (stop.stop_requested())
                throw AppError(ErrorNumber::CancelError, QStringLiteral("Cancel"));
        });
    } catch (const AppError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("there is not enough memory for the photo"));
    } catch (const std::exception& error) {
        throw AppError(ErrorNumber::InvalidPicture, QString::fromLocal8Bit(error.what()));
    }
}

void PhotoPrefetcher::prefetch(const QString& path)
{
    if (path == m_path && m_decode.hasWork())
        return;
    clear();
    m_path = path;
    m_decode.start([path, bound = m_bound](std::stop_token stop) { return decode(path, bound, stop); });
}

QImage PhotoPrefetcher::take(const QString& path)
{
    if (path != m_path || !m_decode.hasWork())
        return decode(path, m_bound, {});
    m_path.clear();
    return m_decode.take();
}

void PhotoPrefetcher::clear()
{
    m_decode.requestStop();
    m_decode.takeOutcome(); // dropped
    m_path.clear();
}
