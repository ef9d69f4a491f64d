#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A mail server on 127.0.0.1 for the e-mail roads: it takes a message to its end and then
// holds its answer until the road gives one (taken or refused), so the road can act while
// the program waits on the server. It speaks just enough SMTP for the program's mailer.
class HeldMailServer {
public:
    enum class Answer { Taken, Refused };

    HeldMailServer() = default;
    ~HeldMailServer();
    HeldMailServer(const HeldMailServer&) = delete;
    HeldMailServer& operator=(const HeldMailServer&) = delete;

    // Listens on a free port; false, with the reason, when it cannot.
    bool start(QString* whyNot);
    int port() const { return m_port; }

    // A whole message has come and its answer is held.
    bool holding() const { return m_holding; }
    // Lets the held answer go.
    void answer(Answer answer);

private:
    void serve();
    void talk(int connection);
    bool readLine(int connection, QByteArray& buffer, QByteArray& line);
    Answer awaitAnswer();

    int m_listening = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_holding{false};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_hasAnswer = false;
    Answer m_answer = Answer::Taken;
};
