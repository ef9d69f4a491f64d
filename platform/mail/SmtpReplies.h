#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What a mail server answered, read from the exchange line by line as the transfer sees it
// go out and come in. Keeps the refusal that ended an exchange, so that the user can be
// told why in the server's own words, and which address it refused. Used on one thread.
class SmtpReplies {
public:
    // The server's words are cut to this many characters: enough for a reason and an
    // address, not a page a hostile server might send.
    static constexpr int kMaxWords = 300;

    struct Refusal {
        QString words;     // the server's reply as one line of plain text, its code first
        QString recipient; // the address a refused RCPT named; empty when the refusal was not of an address
    };

    // Command lines the client sent, whole or in parts.
    void sent(const QByteArray& bytes);
    // Reply lines the server sent, whole or in parts.
    void received(const QByteArray& bytes);

    // The last refusal (a reply of 4xx or 5xx) that no later reply made good: a greeting
    // refused and taken in the older form is none; the closing after a refusal changes
    // nothing.
    const std::optional<Refusal>& refusal() const { return m_refusal; }

    // A reply's lines as one line of plain text: the code once, the lines' texts joined by
    // blanks, control and direction characters made blanks, cut to kMaxWords.
    static QString plainWords(const QList<QByteArray>& lines);

private:
    void command(const QByteArray& line);
    void replyLine(const QByteArray& line);

    QByteArray m_sentPart;     // a command line not yet ended
    QByteArray m_receivedPart; // a reply line not yet ended
    QList<QByteArray> m_reply; // the lines of a reply of several lines, so far
    QByteArray m_verb;         // the last command's verb, in capitals
    QString m_recipient;       // the address of the last RCPT
    std::optional<Refusal> m_refusal;
};
