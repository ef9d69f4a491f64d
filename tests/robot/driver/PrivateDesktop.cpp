/*
 * Starts a private X desktop and tears it down again. start runs Xvfb, learns the display number
 * it chose through a pipe, and only then runs openbox on that display, polling until the window
 * manager's check window answers. The display found in the first step is what environment() hands
 * to every later program, openbox included, so the server must be up before the window manager.
 * Both children log into files in the desktop's temporary folder, whose tails feed the failure
 * reasons and logs(). stop, also run on destruction, ends the window manager before the server it
 * sits on.
 */
#include "robot/driver/PrivateDesktop.h"

#include "robot/driver/StopProcess.h"
#include "robot/driver/XConnection.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The last 2000 bytes of a log, enough for a failure report; an empty string when the file cannot
// be opened.
QString tail(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return QString::fromLocal8Bit(all.right(2000));
}

// The window a root property names, or 0.
Window windowProperty(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    // Asks for one 32-bit item of type WINDOW; Xlib hands format-32 data back as longs, so it is
    // read as a Window. A missing property, another type or a count other than 1 leaves 0.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data)
            == Success
        && data && type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    return named;
}

} // namespace

bool windowManagerIsRunning(const QString& display)
{
    // A connection of its own for each check, so any error it records belongs to this question
    // alone; a display that cannot be reached reads as not running.
    XConnection connection(display);
    if (!connection)
        return false;
    Display* x = connection.get();
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const Window named = windowProperty(x, DefaultRootWindow(x), check);
    // The check window may be gone by now (a window manager that just quit): an X error,
    // recorded by the connection and read as "not running".
    return named != 0 && windowProperty(x, named, check) == named && !connection.hadError();
}

PrivateDesktop::~PrivateDesktop() { stop(); }

void PrivateDesktop::stop()
{
    stopProcess(m_windowManager);
    stopProcess(m_server);
}

bool PrivateDesktop::start(QSize screen, int limitMs, QString* whyNot)
{
    m_size = screen;
    if (!m_folder.isValid()) {
        *whyNot = QStringLiteral("no temporary folder for the desktop");
        return false;
    }
    // The window manager is started only when the server came up, since it needs the display
    // number the server reported.
    return startServer(limitMs, whyNot) && startWindowManager(limitMs, whyNot);
}

bool PrivateDesktop::startServer(int limitMs, QString* whyNot)
{
    // The server writes the number it took to this pipe once it accepts connections: no
    // number is guessed, and servers started side by side never meet.
    int ends[2];
    if (pipe(ends) != 0) {
        *whyNot = QStringLiteral("no pipe for Xvfb's display number");
        return false;
    }
    // Only the write end may reach Xvfb: the read end is marked close-on-exec so the child does
    // not hold it open.
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setStandardOutputFile(m_folder.filePath(QStringLiteral("xvfb.log")));
    const QString size = QStringLiteral("%1x%2x24").arg(m_size.width()).arg(m_size.height());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QString::number(ends[1]), QStringLiteral("-screen"), QStringLiteral("0"),
                    size, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    // The parent drops its copy of the write end right after the start, so once Xvfb ends the read
    // below sees end of file instead of waiting out the deadline.
    close(ends[1]);
    if (!m_server.waitForStarted(limitMs)) {
        close(ends[0]);
        *whyNot = QStringLiteral("Xvfb could not be started: ") + m_server.errorString();
        return false;
    }
    QByteArray number;
    const QDeadlineTimer deadline(limitMs);
    // Reads until the newline that ends the number, in pieces as they come; each poll waits at
    // most one second and never past the deadline.
    while (!number.endsWith('\n') && !deadline.hasExpired()) {
        pollfd wait{ends[0], POLLIN, 0};
        const int ready = poll(&wait, 1, int(std::min<qint64>(deadline.remainingTime(), 1000)));
        // A poll cut short by a signal, or one that timed out, just goes round again while time is
        // left.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char chunk[16];
        const ssize_t got = read(ends[0], chunk, sizeof chunk);
        if (got <= 0)
            break; // the server ended without a number
        number.append(chunk, got);
    }
    close(ends[0]);
    if (!number.endsWith('\n')) {
        *whyNot = QStringLiteral("Xvfb gave no display number: ") + tail(m_folder.filePath(QStringLiteral("xvfb.log")));
        return false;
    }
    // Trimmed of its newline: "5\n" becomes ":5".
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

bool PrivateDesktop::startWindowManager(int limitMs, QString* whyNot)
{
    // Its own home: no settings of the person running the tests, nothing left behind.
    const QString home = m_folder.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    // Built from environment(), so DISPLAY already names the new server.
    QProcessEnvironment environment = this->environment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager.setStandardOutputFile(m_folder.filePath(QStringLiteral("openbox.log")));
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager.waitForStarted(limitMs)) {
        *whyNot = QStringLiteral("openbox could not be started: ") + m_windowManager.errorString();
        return false;
    }
    const QDeadlineTimer deadline(limitMs);
    // Polls the check about every 50 ms while openbox runs; an openbox that ends stops the loop at
    // once. The limit is reported in whole seconds, rounded down: 2500 ms reads as "2 s".
    while (!deadline.hasExpired() && m_windowManager.state() == QProcess::Running) {
        if (windowManagerIsRunning(m_display))
            return true;
        m_windowManager.waitForFinished(50); // returns early only when openbox ends
    }
    *whyNot = QStringLiteral("openbox did not take over the screen within %1 s: %2")
                  .arg(limitMs / 1000)
                  .arg(tail(m_folder.filePath(QStringLiteral("openbox.log"))));
    return false;
}

QProcessEnvironment PrivateDesktop::environment(QProcessEnvironment base) const
{
    // DISPLAY and the X11 platform are forced over whatever the base holds, and WAYLAND_DISPLAY
    // and XAUTHORITY of the caller's session are dropped so neither is carried onto this display.
    base.insert(QStringLiteral("DISPLAY"), m_display);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    base.remove(QStringLiteral("XAUTHORITY"));
    return base;
}

QString PrivateDesktop::logs() const
{
    return QStringLiteral("Xvfb: %1\nopenbox: %2")
        .arg(tail(m_folder.filePath(QStringLiteral("xvfb.log"))), tail(m_folder.filePath(QStringLiteral("openbox.log"))));
}
