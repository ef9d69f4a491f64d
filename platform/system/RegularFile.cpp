/*
 * Asks stat(), which follows links, and refuses an empty encoded name before calling it.
 */
#include "platform/system/RegularFile.h"

#include <QFile>

#include <sys/stat.h>

namespace regularFile {

bool is(const QString& path)
{
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    return !name.isEmpty() && ::stat(name.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace regularFile
