/*
 * Runs one of three Python SMTP helper scripts as a child process and reads what it leaves behind.
 * start, startSilent and startRefusing each choose a script and its arguments and go through
 * startScript, which waits for the script's first line of output, its port. messages and greetings
 * read files in m_folder, whose path only start passes to its script. header and headerNames read
 * a message's "headers" array of name and value pairs. closedLoopbackPort gives a loopback port
 * that was free when probed and is closed again once returned.
 */
#include "support/SmtpSink.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {
const QString kScript = QStringLiteral(LUMENO_SOURCE_DIR "/tests/support/smtp_sink.py");
const QString kSilentScript = QStringLiteral(LUMENO_SOURCE_DIR "/tests/support/smtp_silent.py");
const QString kRefusingScript = QStringLiteral(LUMENO_SOURCE_DIR "/tests/support/smtp_refusing.py");
// Debian's aiosmtpd belongs to the system's Python, not to whatever python3 PATH finds.
const QString kPython = QStringLiteral("/usr/bin/python3");
constexpr int kStartTimeoutMs = 10000;
} // namespace

SmtpSink::SmtpSink() = default;

SmtpSink::~SmtpSink()
{
    if (m_server.state() != QProcess::NotRunning) {
        // Killed rather than asked to end, then awaited for up to the start timeout.
        m_server.kill();
        m_server.waitForFinished(kStartTimeoutMs);
    }
}

bool SmtpSink::start() { return startScript(kScript, {m_folder.path()}); }

bool SmtpSink::startSilent(int hangUpSeconds, SilentFrom from)
{
    // Each step is passed to the silent script by its word: "connect", "rcpt" or "data".
    const QString step = from == SilentFrom::Connect ? QStringLiteral("connect")
        : from == SilentFrom::Recipient              ? QStringLiteral("rcpt")
                                                     : QStringLiteral("data");
    return startScript(kSilentScript, {QString::number(hangUpSeconds), step});
}

bool SmtpSink::startRefusing(RefuseAt at, const QString& reply)
{
    return startScript(kRefusingScript,
                       {at == RefuseAt::Recipient ? QStringLiteral("rcpt") : QStringLiteral("data"), reply});
}

bool SmtpSink::startScript(const QString& script, const QStringList& arguments)
{
    m_server.setProgram(kPython);
    m_server.setArguments(QStringList{script} + arguments);
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start();
    if (!m_server.waitForStarted(kStartTimeoutMs)) {
        m_error = m_server.errorString();
        return false;
    }
    // Each wait allows up to 10 s for more output; the error then comes from what the script wrote
    // to standard error.
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(kStartTimeoutMs)) {
            m_error = QString::fromUtf8(m_server.readAllStandardError());
            return false;
        }
    }
    // A first line that is not a positive number gives false.
    m_port = m_server.readLine().trimmed().toInt();
    return m_port > 0;
}

QList<QJsonObject> SmtpSink::messages() const
{
    QDir folder(m_folder.path());
    QStringList names = folder.entryList({QStringLiteral("message-*.json")}, QDir::Files);
    // Shorter names first, so message-2.json comes before message-10.json, then by text.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
    QList<QJsonObject> result;
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        // Unreadable files are skipped; a file that is not valid JSON gives an empty object.
        if (file.open(QIODevice::ReadOnly))
            result << QJsonDocument::fromJson(file.readAll()).object();
    }
    return result;
}

QStringList SmtpSink::greetings() const
{
    QFile file(m_folder.filePath(QStringLiteral("greetings")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // No file gives an empty list; empty lines are dropped.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString SmtpSink::header(const QJsonObject& message, const QString& name)
{
    // Names match without regard to case, and the first pair wins: "subject" finds ["Subject",
    // "Hi"] and returns "Hi"; no match gives an empty string.
    for (const QJsonValue& pair : message.value(QStringLiteral("headers")).toArray()) {
        if (pair.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            return pair.toArray().at(1).toString();
    }
    return {};
}

QStringList SmtpSink::headerNames(const QJsonObject& message)
{
    QStringList names;
    // Names in message order, duplicates kept.
    for (const QJsonValue& pair : message.value(QStringLiteral("headers")).toArray())
        names << pair.toArray().at(0).toString();
    return names;
}

int closedLoopbackPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // Binding to port 0 lets the system pick a free port, which getsockname then reads; the socket
    // never listens, so after close a connection to it is refused. Any failure returns 0.
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port;
}
