/*
 * Runs a one-thread loopback SMTP server that answers each finished message only when the test
 * calls answer. start binds, learns the port and launches serve, which accepts one connection at a
 * time and hands it to talk. talk reads CRLF lines through readLine and, after a message's closing
 * dot, blocks in awaitAnswer with m_holding set. The destructor and answer wake that wait through
 * m_answered, and m_stopping ends every loop.
 */
#include "robot/driver/HeldMailServer.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// How often a wait looks whether the server is being stopped.
constexpr int kLookMs = 100;

// MSG_NOSIGNAL turns a peer that has hung up into a failed send instead of SIGPIPE, and the result
// is ignored.
void say(int connection, const char* line) { (void)::send(connection, line, std::strlen(line), MSG_NOSIGNAL); }

} // namespace

HeldMailServer::~HeldMailServer()
{
    // Wakes a held awaitAnswer. The poll timeouts let serve and readLine see the flag within
    // kLookMs, so join returns.
    m_stopping = true;
    m_answered.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_listening >= 0)
        ::close(m_listening);
}

bool HeldMailServer::start(QString* whyNot)
{
    m_listening = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one, which getsockname reads back for m_port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listening < 0 || ::bind(m_listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listening, 4) != 0
        || ::getsockname(m_listening, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        *whyNot = QStringLiteral("the mail server cannot listen: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
    return true;
}

void HeldMailServer::answer(Answer answer)
{
    {
        const std::lock_guard lock(m_mutex);
        // One answer releases one message, because awaitAnswer clears m_hasAnswer. An answer given
        // before a message ends is kept for that message.
        m_answer = answer;
        m_hasAnswer = true;
    }
    m_answered.notify_all();
}

void HeldMailServer::serve()
{
    while (!m_stopping) {
        pollfd waiting{m_listening, POLLIN, 0};
        if (::poll(&waiting, 1, kLookMs) <= 0)
            continue;
        const int connection = ::accept(m_listening, nullptr, nullptr);
        if (connection < 0)
            continue;
        // Connections are served one after another, and later ones wait in the listen backlog of
        // 4.
        talk(connection);
        ::close(connection);
    }
}

void HeldMailServer::talk(int connection)
{
    say(connection, "220 held.test ESMTP\r\n");
    QByteArray buffer;
    QByteArray line;
    bool inData = false;
    while (readLine(connection, buffer, line)) {
        if (inData) {
            // The message body is skipped line by line, and only a line that is exactly "." ends
            // it.
            if (line != ".")
                continue;
            inData = false;
            m_holding = true;
            const Answer given = awaitAnswer();
            m_holding = false;
            // When stopping, the message gets no reply.
            if (m_stopping)
                return;
            say(connection, given == Answer::Taken ? "250 2.0.0 taken\r\n" : "554 5.7.1 not taken\r\n");
            continue;
        }
        // Verbs compare case-insensitively on their first four characters. "MAIL FROM:" and "RCPT
        // TO:" fall through to 250 ok.
        const QByteArray verb = line.left(4).toUpper();
        if (verb == "EHLO" || verb == "HELO") {
            say(connection, "250 held.test\r\n");
        } else if (verb == "DATA") {
            say(connection, "354 go on\r\n");
            inData = true;
        } else if (verb == "QUIT") {
            say(connection, "221 bye\r\n");
            return;
        } else {
            say(connection, "250 ok\r\n");
        }
    }
}

bool HeldMailServer::readLine(int connection, QByteArray& buffer, QByteArray& line)
{
    for (;;) {
        // Only CRLF ends a line, so text ending in a bare LF stays buffered.
        const qsizetype end = buffer.indexOf("\r\n");
        if (end >= 0) {
            line = buffer.left(end);
            buffer.remove(0, end + 2);
            return true;
        }
        if (m_stopping)
            return false;
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, kLookMs) <= 0)
            continue;
        char chunk[4096];
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        // Zero means the peer closed the connection, and talk then ends.
        if (got <= 0)
            return false;
        buffer.append(chunk, got);
    }
}

HeldMailServer::Answer HeldMailServer::awaitAnswer()
{
    std::unique_lock lock(m_mutex);
    m_answered.wait(lock, [this] { return m_hasAnswer || m_stopping; });
    m_hasAnswer = false;
    return m_answer;
}
