#include "support/PrivateDisplay.h"

#include <QDeadlineTimer>

#include <algorithm>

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
    // The server picks a free number itself and writes it once it takes connections: two
    // tests that chose the same number would share (and lose) one server. It never resets:
    // a server resets when its last client leaves, and a program the test starts right
    // then cannot open the display.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(10000)) {
        if (whyNot)
            *whyNot = QStringLiteral("Xvfb could not be started: ") + m_server.errorString();
        return false;
    }
    QByteArray number;
    const QDeadlineTimer deadline(60000); // a busy machine may take long to start a server
    while (!number.endsWith('\n') && !deadline.hasExpired() && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
        number += m_server.readAllStandardOutput();
    }
    bool isNumber = false;
    number.trimmed().toInt(&isNumber);
    if (!isNumber) {
        if (whyNot)
            *whyNot = QStringLiteral("Xvfb gave no display number (%1)")
                          .arg(m_server.state() == QProcess::Running ? QStringLiteral("still silent")
                                                                     : QStringLiteral("it ended"));
        return false;
    }
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

QProcessEnvironment PrivateDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

PrivateDisplay::Run PrivateDisplay::run(const QString& program, const QStringList& arguments, int timeoutMs) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    Run result;
    process.closeWriteChannel();
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(10000);
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}
