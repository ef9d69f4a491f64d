/*
 * Measures how long the mailer takes to send a small JPEG attachment to an SMTP sink on this
 * machine, beside a hand-typed SMTP dialogue that carries a message of the same size. A Python
 * sink process listens on a port that it prints as its first line. RawSmtpClient opens a loopback
 * connection, walks from EHLO to QUIT and checks each reply. Each iteration times the raw dialogue
 * and then SMTP::SendMessage on the same photo, and the counters compare the means of the two.
 */
#include "platform/image/files/ImageFiles.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/SMTP.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>

// Sending the photo's 640-pixel e-mail copy to a mail server on this machine, against the
// server's own time: the same dialogue with a message of the same size typed straight into
// a socket. The difference is what the mailer adds (message building, libcurl, its thread).
namespace {

class LocalMailSink {
public:
    LocalMailSink()
    {
        m_server.setProgram(QStringLiteral("/usr/bin/python3"));
        m_server.setArguments({QStringLiteral(LUMENO_SOURCE_DIR "/tests/support/smtp_sink.py"), m_folder.path()});
        m_server.start();
        // The sink prints its listening port first. If it does not start, or prints nothing within
        // 10 seconds, port stays 0 and the benchmark skips.
        if (m_server.waitForStarted() && m_server.waitForReadyRead(10000))
            port = m_server.readLine().trimmed().toInt();
    }
    ~LocalMailSink()
    {
        // The process is killed and waited for in the body, so it has ended before m_folder,
        // destroyed after this body, is removed.
        m_server.kill();
        m_server.waitForFinished();
    }
    int port = 0;

private:
    QTemporaryDir m_folder;
    QProcess m_server;
};

class RawSmtpClient {
public:
    explicit RawSmtpClient(int port)
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // m_ok needs both a connection and a positive greeting reply. Without both, send fails at
        // once and writes nothing.
        m_ok = ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && reply();
    }
    ~RawSmtpClient() { close(m_socket); }

    bool send(const QByteArray& message)
    {
        // Each step writes a command and then reads its reply, and && stops at the first step that
        // fails. The message ends with the CRLF.CRLF terminator of DATA. Its base64 lines never
        // begin with a dot, so no line needs dot-stuffing.
        return m_ok && command("EHLO bench\r\n") && command("MAIL FROM:<me@example.org>\r\n")
            && command("RCPT TO:<gran@example.net>\r\n") && command("DATA\r\n") && command(message + "\r\n.\r\n")
            && command("QUIT\r\n");
    }

private:
    bool command(const QByteArray& text)
    {
        // One write must take the whole text, so a short write counts as a failure.
        return ::write(m_socket, text.constData(), static_cast<size_t>(text.size())) == text.size() && reply();
    }
    // Reads one reply, to its last line ("250 ...", not "250-...").
    bool reply()
    {
        QByteArray received;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_socket, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            received.append(buffer, n);
            // This finds the start of the final line. For "250-a\r\n250 b\r\n" (size 14),
            // searching back from index 12 finds '\n' at 6, so lineStart is 7 and received[10] is
            // ' ', which means the reply is complete.
            const qsizetype lineStart = received.lastIndexOf('\n', received.size() - 2) + 1;
            // Codes below 400 count as success, including 354 after DATA. A read of 0 or an error
            // before a complete reply returns false.
            if (received.endsWith("\r\n") && received.size() - lineStart >= 4 && received[lineStart + 3] == ' ')
                return received[lineStart] < '4';
        }
    }

    int m_socket = -1;
    bool m_ok = false;
};

// A 640 x 512 picture with grain, so the JPEG has a photo's size rather than a drawing's.
QByteArray photoCopy()
{
    QImage picture(640, 512, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top five bits of the LCG give 0 to 31, so grain runs from -16 to 15 and is added
            // alike to every channel.
            const int grain = static_cast<int>(seed >> 27) - 16;
            row[x] = qRgb(qBound(0, (x * 255) / 640 + grain, 255), qBound(0, (y * 255) / 512 + grain, 255),
                          qBound(0, static_cast<int>(128 + 100 * std::sin(x * 0.05 + y * 0.03)) + grain, 255));
        }
    }
    return imageFiles::encode(picture, imageFiles::FileType::Jpeg);
}

// A message of the same size as the mailer's: headers, and the photo in base64 lines.
QByteArray rawMessage(const QByteArray& jpeg)
{
    QByteArray message = "From: me@example.org\r\nTo: gran@example.net\r\nSubject: My Photo\r\n"
                         "MIME-Version: 1.0\r\nContent-Type: image/jpeg\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    const QByteArray encoded = jpeg.toBase64();
    // Lines of 76 base64 characters, each ended by CRLF, the longest that MIME allows.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        message += encoded.mid(i, 76) + "\r\n";
    return message;
}

void BM_MailSendPhotoAgainstRawDialogue(benchmark::State& state)
{
    LocalMailSink sink;
    if (sink.port == 0) {
        state.SkipWithError("no local mail sink (python3-aiosmtpd)");
        return;
    }
    QTemporaryDir folder;
    const QByteArray jpeg = photoCopy();
    const QString path = folder.filePath(QStringLiteral("LM_Photo.jpg"));
    // The mailer attaches from a file path, so the same JPEG bytes are written out for it.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(jpeg);
    file.close();
    const QByteArray raw = rawMessage(jpeg);

    SMTP smtp;
    smtp.Server = QStringLiteral("127.0.0.1");
    smtp.Port = sink.port;
    MailMessage message;
    message.From = QStringLiteral("me@example.org");
    message.Subject = QStringLiteral("My Photo");
    message.HtmlBody
        = QStringLiteral("Hello Gran\r\n\r\n<BR> Sent via <a href=\"https://www.vantor.example/lumeno\">Lumeno</a>");
    message.Recipients = QStringLiteral("gran@example.net");
    message.AddAttachment(path);

    double oursTotal = 0;
    double rawTotal = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // A new connection each iteration: the connect and greeting fall inside the raw time.
        if (!RawSmtpClient(sink.port).send(raw)) {
            state.SkipWithError("the raw dialogue failed");
            return;
        }
        const double rawSeconds = clock.nsecsElapsed() / 1e9;
        clock.restart();
        smtp.SendMessage(message);
        const double ourSeconds = clock.nsecsElapsed() / 1e9;
        // With manual timing, only the mailer's time is reported per iteration. The raw time feeds
        // only the counters.
        state.SetIterationTime(ourSeconds);
        oursTotal += ourSeconds;
        rawTotal += rawSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000 * oursTotal / n;
    state.counters["server_ms"] = 1000 * rawTotal / n;
    // Mean difference per send. A ratio above 1 means the mailer took longer than the bare
    // dialogue.
    state.counters["added_ms"] = 1000 * (oursTotal - rawTotal) / n;
    state.counters["ratio"] = oursTotal / rawTotal;
    state.counters["photo_kB"] = jpeg.size() / 1024.0;
}
BENCHMARK(BM_MailSendPhotoAgainstRawDialogue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
