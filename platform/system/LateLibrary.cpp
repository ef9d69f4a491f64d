/*
 * Tries each file name in order until one opens; lookups and whyUnusable() all use that one
 * handle.
 */
#include "platform/system/LateLibrary.h"

#include <dlfcn.h>

LateLibrary::LateLibrary(std::initializer_list<const char*> fileNames)
{
    for (const char* fileName : fileNames) {
        // RTLD_NODELETE: never unloaded, so its memory stays named for the leak checker.
        m_handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (m_handle) {
            // A later name opened, so the failures of earlier names no longer matter.
            m_error.clear();
            return;
        }
        // Only the first name's failure is kept.
        if (m_error.isEmpty())
            m_error = QString::fromLocal8Bit(dlerror());
    }
}

void* LateLibrary::symbol(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }

QString LateLibrary::whyUnusable() const
{
    if (!isLoaded())
        return m_error;
    if (!m_missing.isEmpty())
        return QStringLiteral("The library lacks the function %1").arg(m_missing);
    return {};
}
