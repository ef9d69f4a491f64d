/*
 * Gives each test its own folder tree and points HOME, the XDG folders, TMPDIR and SANE_CONFIG_DIR
 * there, saving the earlier values in m_savedEnvironment. SetUp also resets every area's run-long
 * flags and installs handlers that stop message boxes, dialogs, the desktop opener and the printer
 * list from touching the real system. TearDown clears those handlers and puts each saved variable
 * back, or unsets it. writeFile and readBytes are small file helpers relative to the install
 * folder.
 */
#include "support/LumenoTest.h"

#include "canvas/files/FileFlags.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "output/OutputFlags.h"
#include "shell/PanelFlags.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/devices/PrinterList.h"
#include "platform/devices/ScannerSources.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/system/InstallFolder.h"
#include "platform/units/Twips.h"
#include "shell/AppState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Each name here needs an entry in the `values` map below, because values.at throws for a missing
// key.
const char* const kIsolatedVariables[]
    = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"};
}

void LumenoTest::SetUp()
{
    // A failed ASSERT in SetUp skips the test body; TearDown still runs, and with nothing saved
    // yet it restores nothing.
    ASSERT_TRUE(m_root.isValid());
    const QDir root(m_root.path());
    m_install = root.filePath(QStringLiteral("install"));
    m_home = root.filePath(QStringLiteral("home"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    const QString tmp = root.filePath(QStringLiteral("tmp"));
    for (const QString& dir : {m_install, m_home, runtime, tmp})
        ASSERT_TRUE(QDir().mkpath(dir));
    // The XDG rules require the runtime folder to be owner-only, and Qt warns about one that is
    // not.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const std::map<QByteArray, QString> values = {
        {"HOME", m_home},
        {"XDG_CONFIG_HOME", m_home + QStringLiteral("/.config")},
        {"XDG_DATA_HOME", m_home + QStringLiteral("/.local/share")},
        {"XDG_CACHE_HOME", m_home + QStringLiteral("/.cache")},
        {"XDG_STATE_HOME", m_home + QStringLiteral("/.local/state")},
        {"XDG_RUNTIME_DIR", runtime},
        {"TMPDIR", tmp},
    };
    for (const char* name : kIsolatedVariables) {
        // Keeps "unset" apart from "set to empty", so TearDown can unset a variable that was not
        // there before.
        m_savedEnvironment[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        qputenv(name, values.at(name).toLocal8Bit());
    }

    // No real scanners or printers: an empty SANE configuration and an empty printer
    // list unless a test asks for others.
    const QString sane = root.filePath(QStringLiteral("sane"));
    QDir().mkpath(sane);
    // Opening for writing creates the empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile(sane + QStringLiteral("/dll.conf")).open(QIODevice::WriteOnly);
    m_savedEnvironment["SANE_CONFIG_DIR"] = qEnvironmentVariableIsSet("SANE_CONFIG_DIR")
        ? std::optional<QByteArray>(qgetenv("SANE_CONFIG_DIR"))
        : std::nullopt;
    qputenv("SANE_CONFIG_DIR", sane.toLocal8Bit());
    scannerSources::resetForTests();
    // The printer list gets an empty snapshot until a test installs another provider.
    PrinterList::setProviderForTests([] { return PrinterSnapshot{}; });
    // Every area's run-long flags start fresh.
    ownAppState() = AppState{};
    ownPhotoFlags() = PhotoFlags{};
    ownFileFlags() = FileFlags{};
    ownToolFlags() = ToolFlags{};
    ownPanelFlags() = PanelFlags{};
    ownEffectFlags() = EffectFlags{};
    ownOutputFlags() = OutputFlags{};

    installFolder::overrideForTests(m_install);
    // TearDown passes 0.0f to drop this override.
    twips::overrideForTests(15.0f);
    // Every request is recorded before it is answered, and scripted answers are used first-in
    // first-out; the lambda captures `this`, so TearDown must clear it.
    MessageBox::setHandler([this](const MessageBox::Request& request) {
        m_messages.append(request);
        if (m_answers.empty())
            return MessageBox::Answer::OK;
        const MessageBox::Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
    // Nothing blocks in a test: a modal window is shown and the call returns at once,
    // unless the test installs its own handler to work the window.
    DialogRunner::setHandler([](QWidget&) {});
    FileDialogs::setHandler([](const FileDialogs::Request&) { return FileDialogs::Result{}; });
    // Reports success without opening anything.
    desktopShell::setOpenerForTests([](const QUrl&) { return true; });
}

void LumenoTest::TearDown()
{
    // A window's search for scanners may still run: it ends inside the test, so SANE's
    // memory is never left to the leak check at exit.
    scannerSources::resetForTests();
    // The message-box handler captures the fixture, so it must not outlive the test.
    MessageBox::setHandler(nullptr);
    DialogRunner::setHandler(nullptr);
    FileDialogs::setHandler(nullptr);
    desktopShell::setOpenerForTests(nullptr);
    PrinterList::setProviderForTests(nullptr);
    installFolder::overrideForTests(QString());
    twips::overrideForTests(0.0f);
    // SANE_CONFIG_DIR is in the saved map too, so it is restored or unset along with the isolated
    // variables.
    for (const auto& [name, value] : m_savedEnvironment) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

QString LumenoTest::writeFile(const QString& path, const QByteArray& bytes)
{
    // Relative paths are resolved against the install folder, and missing parent folders are
    // created first.
    const QString full = QDir::isAbsolutePath(path) ? path : QDir(m_install).filePath(path);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // A failed open is a non-fatal failure: the write that follows fails too, and the path is
    // still returned.
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << full.toStdString();
    file.write(bytes);
    return full;
}

QByteArray LumenoTest::readBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
