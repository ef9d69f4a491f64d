#include "support/PrivateDisplay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

PrivateDisplay::~PrivateDisplay()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool PrivateDisplay::start(QString* whyNot, const QSize& screen)
{
    // Numbers far above the usual ones, spread by process so tests running side by side
    // (and the displays people work on) do not meet; a number in use is passed over.
    const int first = 3000 + static_cast<int>(QCoreApplication::applicationPid() % 2000) * 3;
    for (int number = first; number < first + 30; ++number) {
        const QString name = QStringLiteral(":%1").arg(number);
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        if (QFileInfo::exists(socket) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("Xvfb"), {name, QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000)) {
            if (whyNot)
                *whyNot = QStringLiteral("Xvfb could not be started: ") + m_server.errorString();
            return false;
        }
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && m_server.state() == QProcess::Running && !QFileInfo::exists(socket))
            QThread::msleep(20);
        if (m_server.state() == QProcess::Running && QFileInfo::exists(socket)) {
            m_name = name;
            return true;
        }
        // Another server took the number first: the next one.
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    if (whyNot)
        *whyNot = QStringLiteral("no free display number for Xvfb");
    return false;
}

QProcessEnvironment PrivateDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}
