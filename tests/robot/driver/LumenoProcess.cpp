#include "robot/driver/LumenoProcess.h"

#include "robot/driver/PrivateDesktop.h"
#include "robot/driver/StopProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// What the program reads beside itself at run time. Linked, not copied: the sample photos
// and pages are large, and the program only reads them.
const char* const kSharedBesideProgram[]
    = {"art", "cursors", "data", "effects", "faces", "frames", "icons", "My Photos", "userguide.pdf"};

} // namespace

LumenoProcess::LumenoProcess(QString program) : m_program(std::move(program)) {}

LumenoProcess::~LumenoProcess() { stop(); }

bool LumenoProcess::prepare(QString* whyNot)
{
    if (!m_root.isValid()) {
        *whyNot = QStringLiteral("no temporary folder for the program");
        return false;
    }
    const QDir root(m_root.path());
    for (const char* folder : {"install", "home", "runtime", "tmp", "sane", "files"})
        root.mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // No scanners: SANE with no backends.
    QFile(root.filePath(QStringLiteral("sane/dll.conf"))).open(QIODevice::WriteOnly);

    // The program finds its installation folder from its own file: a copy, not a link.
    const QFileInfo program(m_program);
    const QString install = installFolder();
    if (!QFile::copy(m_program, install + QStringLiteral("/lumeno"))) {
        *whyNot = QStringLiteral("cannot copy the program ") + m_program;
        return false;
    }
    const QDir built = program.absoluteDir();
    if (!QFile::copy(built.filePath(QStringLiteral("Language.ini")), install + QStringLiteral("/Language.ini"))) {
        *whyNot = QStringLiteral("no language file beside ") + m_program;
        return false;
    }
    for (const char* name : kSharedBesideProgram) {
        const QString source = built.filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(source))
            QFile::link(source, install + QLatin1Char('/') + QString::fromLatin1(name));
    }
    return true;
}

bool LumenoProcess::start(const PrivateDesktop& desktop, const QStringList& arguments, QString* whyNot)
{
    const QDir root(m_root.path());
    const QString home = homeFolder();
    QProcessEnvironment environment = desktop.environment();
    const std::pair<const char*, QString> values[] = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + QStringLiteral("/.config")},
        {"XDG_DATA_HOME", home + QStringLiteral("/.local/share")},
        {"XDG_CACHE_HOME", home + QStringLiteral("/.cache")},
        {"XDG_STATE_HOME", home + QStringLiteral("/.local/state")},
        {"XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime"))},
        {"TMPDIR", root.filePath(QStringLiteral("tmp"))},
        {"SANE_CONFIG_DIR", root.filePath(QStringLiteral("sane"))},
        // No printers: a print server that is not there answers at once.
        {"CUPS_SERVER", root.filePath(QStringLiteral("no-print-server"))},
        // No desktop bus of the person running the tests.
        {"DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=") + root.filePath(QStringLiteral("no-bus"))},
        {"LUMENO_REPORT_LAYOUT", root.filePath(QStringLiteral("layout.json"))},
        {"LUMENO_REPORT_PHOTO_PAINT", QStringLiteral("1")},
    };
    for (const auto& [name, value] : values)
        environment.insert(QString::fromLatin1(name), value);
    // In a sanitizer build: the X keyboard library reads its strings in a way strict string
    // checks report (a later option wins over the one inherited).
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(home);
    // Its warnings and any sanitizer report go into the test's log.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(installFolder() + QStringLiteral("/lumeno"), arguments);
    if (!m_process.waitForStarted(60000)) {
        *whyNot = QStringLiteral("the program did not start: ") + m_process.errorString();
        return false;
    }
    return true;
}

void LumenoProcess::pump(int ms)
{
    if (m_process.state() == QProcess::Running && m_process.bytesAvailable() == 0)
        m_process.waitForReadyRead(ms);
    m_pending += m_process.readAllStandardOutput();
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        m_lines << QString::fromLocal8Bit(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
    }
}

std::optional<ScreenLayout> LumenoProcess::layout()
{
    // Small, and replaced whole: read each time, parsed only when it has changed.
    QFile report(m_root.filePath(QStringLiteral("layout.json")));
    if (!report.open(QIODevice::ReadOnly))
        return m_layout;
    const QByteArray text = report.readAll();
    if (text == m_layoutText)
        return m_layout;
    if (auto parsed = ScreenLayout::parse(text)) {
        m_layout = std::move(parsed);
        m_layoutText = text;
    }
    return m_layout;
}

bool LumenoProcess::waitForEnd(int ms)
{
    if (m_process.state() == QProcess::NotRunning)
        return true;
    const bool ended = m_process.waitForFinished(ms);
    pump(0);
    return ended;
}

QString LumenoProcess::endDescription() const
{
    if (m_process.state() != QProcess::NotRunning)
        return QStringLiteral("still running");
    if (m_process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("crashed");
    return QStringLiteral("status %1").arg(m_process.exitCode());
}

bool LumenoProcess::endedWith(int status) const
{
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
        && m_process.exitCode() == status;
}

void LumenoProcess::stop() { stopProcess(m_process); }
