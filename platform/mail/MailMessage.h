#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One e-mail to send: an HTML text and attached files. Made new for every send.
struct MailMessage {
    QString From; // the sender's plain address
    QString Subject;
    QString HtmlBody;   // sent as typed, as one HTML part
    QString Recipients; // plain addresses separated by ";" (blanks and empty parts allowed)

    // Attaches the file at `path` (a JPEG picture), read when the message is sent.
    void AddAttachment(const QString& path) { attachments << path; }

    QStringList attachments;
};

// The header lines of a message, one text per line without its line break: From, To,
// Subject, Date, Message-ID and MIME-Version. `To` lists the addresses joined by ", ". A
// subject with letters beyond ASCII is encoded as UTF-8 words. `messageIdToken` is the
// unique part before the "@" of the Message-ID.
// Throws AppError when the sender or a recipient is not a plain address, or the subject
// holds a line break: nothing may add a header line of its own.
QStringList mailHeaderLines(const MailMessage& message, const QDateTime& sent, const QString& messageIdToken);

// A date as mail headers write it: "Sun, 13 Dec 2026 18:30:05 +0100".
QString mailDate(const QDateTime& moment);

// The HTML text with every line ending made CR LF, as mail lines must end.
QByteArray mailBodyBytes(const QString& html);
