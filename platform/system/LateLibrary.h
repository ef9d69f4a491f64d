#pragma once

#include <QString>

#include <initializer_list>

// A system library opened the first time a feature needs it instead of when the program
// starts. Linked in, it and every library it needs (libcurl alone brings two dozen) were
// loaded and set up before the first window could show; most runs never scan or send mail.
// Once opened it stays for the rest of the run.
class LateLibrary {
public:
    // Opens the first of `fileNames` (the library's name with its interface version) that
    // can be opened.
    explicit LateLibrary(std::initializer_list<const char*> fileNames);
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    bool isLoaded() const { return m_handle != nullptr; }
    // Why it could not be opened, in the system's words.
    QString error() const { return m_error; }

    // The function `name` as a `Function` pointer, or nullptr when the library is not loaded
    // or lacks it.
    template <typename Function> Function function(const char* name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }

    // Fills `slot` with the function `name`; the first one missing is remembered, so a
    // feature's table of functions is whole or says which one it lacks.
    template <typename Function> void bind(Function& slot, const char* name)
    {
        slot = function<Function>(name);
        if (!slot && m_missing.isEmpty())
            m_missing = QString::fromLatin1(name);
    }
    // Empty when the library opened and every bound function was found; otherwise why not,
    // in words a settings page or an error box can show.
    QString whyUnusable() const;

private:
    void* symbol(const char* name) const;

    void* m_handle = nullptr;
    QString m_error;
    QString m_missing;
};

// A feature's table of library functions, loaded once: whole, or absent with the reason kept
// for the message the user sees. `bindAll(LateLibrary&, Api&)` binds each member.
template <typename Api> struct LateTable {
    Api api{};
    QString why; // empty when the whole table is there

    const Api* get() const { return why.isEmpty() ? &api : nullptr; }

    template <typename BindAll> static LateTable load(std::initializer_list<const char*> fileNames, BindAll bindAll)
    {
        LateLibrary library(fileNames);
        LateTable table;
        bindAll(library, table.api);
        table.why = library.whyUnusable();
        return table;
    }
};
