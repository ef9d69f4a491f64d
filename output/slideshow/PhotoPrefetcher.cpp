#include "output/slideshow/PhotoPrefetcher.h"

#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"

#include <QtConcurrent/QtConcurrentRun>

#include <new>

PhotoPrefetcher::PhotoPrefetcher()
{
    // One decode at a time, apart from the pool the effects share.
    m_pool.setMaxThreadCount(1);
}

PhotoPrefetcher::~PhotoPrefetcher() { m_pool.waitForDone(); }

void PhotoPrefetcher::setBound(QSize bound)
{
    if (bound == m_bound)
        return;
    m_bound = bound;
    clear(); // decoded for another size
}

PhotoPrefetcher::Decoded PhotoPrefetcher::decode(const QString& path, QSize bound)
{
    // Exceptions do not cross the thread: the failure travels with the result.
    Decoded decoded;
    try {
        decoded.picture = imageFiles::readScaled(path, bound);
    } catch (const AppError& error) {
        decoded.errorNumber = error.number();
        decoded.errorDescription = error.description();
    } catch (const std::bad_alloc&) {
        decoded.errorNumber = ErrorNumber::OutOfMemory;
        decoded.errorDescription = QStringLiteral("there is not enough memory for the photo");
    } catch (const std::exception& error) {
        decoded.errorNumber = ErrorNumber::InvalidPicture;
        decoded.errorDescription = QString::fromLocal8Bit(error.what());
    }
    return decoded;
}

void PhotoPrefetcher::prefetch(const QString& path)
{
    if (path == m_path && m_future.isValid())
        return;
    clear();
    m_path = path;
    m_future = QtConcurrent::run(&m_pool, &PhotoPrefetcher::decode, path, m_bound);
}

QImage PhotoPrefetcher::take(const QString& path)
{
    Decoded decoded;
    if (path == m_path && m_future.isValid()) {
        decoded = m_future.result();
        clear();
    } else {
        decoded = decode(path, m_bound);
    }
    if (decoded.errorNumber != 0)
        throw AppError(decoded.errorNumber, decoded.errorDescription);
    return decoded.picture;
}

void PhotoPrefetcher::waitUntilReady()
{
    if (m_future.isValid())
        m_future.waitForFinished();
}

void PhotoPrefetcher::clear()
{
    // A decode still running finishes on its thread; its photo is dropped there.
    m_future = {};
    m_path.clear();
}
