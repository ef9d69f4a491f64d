#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class SendClock;

// One SMTP transaction over libcurl, run to its end on the calling thread: no Qt objects
// are touched, so it may run on any thread.
struct SmtpTransfer {
    struct Attachment {
        QString fileName;
        QByteArray bytes; // a JPEG picture
    };

    QString host; // a host name or an IP address
    int port = 25;
    QString envelopeFrom;
    QStringList envelopeRecipients;
    QStringList headerLines;
    QByteArray htmlBody; // UTF-8, lines ending in CR LF
    QList<Attachment> attachments;

    // Seconds to wait for the connection, and for the whole transaction, closing the
    // connection included.
    long connectTimeout = 20;
    long totalTimeout = 120;

    // Called from the transfer as bytes go out: bytes sent so far and the message's size.
    std::function<void(qint64 sent, qint64 total)> progress;
    // When set, hears every byte that goes out or comes in and the end of the connection's
    // part, from the transfer's thread.
    SendClock* clock = nullptr;

    // Sends the message: a multipart text with the HTML part first and each attachment
    // base64-encoded after it; STARTTLS whenever the server offers it. Throws MailError
    // with libcurl's result code as number (28 for a server that did not answer in time,
    // 2 when libcurl is missing) and the server's or libcurl's words as description; a
    // server that refused the message or an address gives a MailError of kind Rejected
    // with its own words.
    void run() const;
};
