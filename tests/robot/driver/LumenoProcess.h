#pragma once

#include "robot/driver/ScreenLayout.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class PrivateDesktop;

// The real program, run as a person runs it, from an installation folder of its own (a
// copy of the program file beside links to the built pictures, pages and sample photos,
// with its own settings file), with its own home and XDG folders, no scanners and no
// printers. It reports its layout and its painted photo (LUMENO_REPORT_LAYOUT,
// LUMENO_REPORT_PHOTO_PAINT); nothing else of it is reached but through the screen.
class LumenoProcess {
public:
    // `program`: the built program file, its pictures and pages beside it.
    explicit LumenoProcess(QString program);
    ~LumenoProcess();
    LumenoProcess(const LumenoProcess&) = delete;
    LumenoProcess& operator=(const LumenoProcess&) = delete;

    // Makes the folders; false, with the reason, when it cannot.
    bool prepare(QString* whyNot);

    QString installFolder() const { return m_root.filePath(QStringLiteral("install")); }
    QString homeFolder() const { return m_root.filePath(QStringLiteral("home")); }
    // A folder for the test's own files (photos to open), outside the installation.
    QString filesFolder() const { return m_root.filePath(QStringLiteral("files")); }
    QString settingsFile() const { return installFolder() + QStringLiteral("/Lumeno.ini"); }

    bool start(const PrivateDesktop& desktop, const QStringList& arguments, QString* whyNot);
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // Takes what the program has written, waiting up to `ms` for something to come (or
    // for the program to end): the pause of every wait for a condition.
    void pump(int ms);
    // Lines written to standard output so far.
    const QStringList& outputLines() const { return m_lines; }

    // The newest whole layout report.
    std::optional<ScreenLayout> layout();

    // Waits up to `ms` for the program to end.
    bool waitForEnd(int ms);
    // "status 0", "status 23", "crashed", "still running".
    QString endDescription() const;
    bool endedWith(int status) const;

    void stop();

private:
    QString m_program;
    QTemporaryDir m_root;
    QProcess m_process;
    QByteArray m_pending;
    QStringList m_lines;
    QByteArray m_layoutText;
    std::optional<ScreenLayout> m_layout;
};
