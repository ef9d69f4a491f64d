/*
 * Checks SmtpReplies, which is fed the bytes sent to and received from a mail server. It keeps the
 * refusal, if any, that ended the exchange, with the server's words and the recipient whose RCPT
 * TO drew it. Bytes may arrive in any pieces, and only a complete line counts. plainWords turns a
 * reply's raw lines into one readable line no longer than kMaxWords.
 */
#include "platform/mail/SmtpReplies.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// An exchange as the transfer sees it: ">" lines go out, "<" lines come in.
SmtpReplies exchange(const QList<QByteArray>& lines)
{
    SmtpReplies replies;
    // Lines starting with '>' are fed as sent and all others as received, each without its marker
    // and with CRLF added.
    for (const QByteArray& line : lines) {
        if (line.startsWith('>'))
            replies.sent(line.mid(1) + "\r\n");
        else
            replies.received(line.mid(1) + "\r\n");
    }
    return replies;
}

TEST(SmtpRepliesTest, KeepsTheRefusalThatEndedTheExchange)
{
    const QList<QByteArray> start
        = {"<220 mx.test ESMTP", ">EHLO me", "<250-mx.test", "<250 SIZE 1000000", ">MAIL FROM:<me@example.org>", "<250 OK"};
    const struct {
        const char* name;
        QList<QByteArray> rest;
        bool refused;
        const char* words;
        const char* recipient;
    } cases[] = {
        {"taken",
         {">RCPT TO:<gran@example.net>", "<250 OK", ">DATA", "<354 go on", "<250 queued", ">QUIT", "<221 bye"},
         false,
         "",
         ""},
        {"an address refused, then the closing",
         {">RCPT TO:<ann@example.org>", "<250 OK", ">RCPT TO:<nobody@example.net>", "<550 5.1.1 No such user here", ">QUIT",
          "<221 bye"},
         true,
         "550 5.1.1 No such user here",
         "nobody@example.net"},
        {"the message refused, in several lines",
         {">RCPT TO:<gran@example.net>", "<250 OK", ">DATA", "<354 go on", "<554-5.7.1 Message rejected",
          "<554 5.7.1 Looks like spam"},
         true,
         "554 5.7.1 Message rejected 5.7.1 Looks like spam",
         ""},
        {"a refusal made good by a later reply", {">RSET", "<502 not here", ">NOOP", "<250 OK"}, false, "", ""},
    };
    // The 221 after QUIT does not clear the 550, while the 250 to NOOP clears the 502 to RSET. A
    // reply of several lines keeps its code once and joins each line's text with spaces.
    for (const auto& c : cases) {
        const SmtpReplies replies = exchange(start + c.rest);
        ASSERT_EQ(replies.refusal().has_value(), c.refused) << c.name;
        if (!c.refused)
            continue;
        EXPECT_EQ(replies.refusal()->words, QString::fromUtf8(c.words)) << c.name;
        // recipient is the refused RCPT TO address without its angle brackets, and empty when the
        // refusal came after DATA.
        EXPECT_EQ(replies.refusal()->recipient, QString::fromUtf8(c.recipient)) << c.name;
    }

    // A greeting refused in its newer form and taken in the older one is no refusal.
    EXPECT_FALSE(exchange({"<220 old.test", ">EHLO me", "<500 what?", ">HELO me", "<250 old.test"}).refusal());
    // A greeting that refuses from the start.
    EXPECT_EQ(exchange({"<421 4.3.2 Service not available, closing channel"}).refusal()->words,
              QStringLiteral("421 4.3.2 Service not available, closing channel"));
}

TEST(SmtpRepliesTest, LinesMayComeInParts)
{
    SmtpReplies replies;
    // The command and the reply are each split mid-line. The pieces are joined until CRLF arrives,
    // and the recipient is read from the joined command.
    replies.sent("RCPT TO:<gr");
    replies.sent("an@example.net>\r\n");
    replies.received("550 5.1.1 No such ");
    EXPECT_FALSE(replies.refusal()) << "a reply counts once it has ended";
    replies.received("user here\r\n");
    ASSERT_TRUE(replies.refusal());
    EXPECT_EQ(replies.refusal()->words, QStringLiteral("550 5.1.1 No such user here"));
    EXPECT_EQ(replies.refusal()->recipient, QStringLiteral("gran@example.net"));
}

// Whatever a server sends, the user reads one line of plain text of a readable length.
TEST(SmtpRepliesTest, WordsArePlainTextCutToAReadableLength)
{
    // The escape and bell bytes are dropped while the text after them stays. The tab becomes a
    // space and trailing spaces are trimmed.
    EXPECT_EQ(SmtpReplies::plainWords({"550 5.1.1 \x1b[31mno\tsuch\x07 user  "}),
              QStringLiteral("550 5.1.1 [31mno such user"));
    // The direction mark becomes a space, so the words around it stay apart.
    EXPECT_EQ(SmtpReplies::plainWords({QByteArray("550 evil\xe2\x80\xae") + "txt.exe"}), QStringLiteral("550 evil txt.exe"))
        << "no direction marks";
    // Valid multi-byte UTF-8 is kept, and the invalid byte becomes a replacement character.
    EXPECT_EQ(SmtpReplies::plainWords({"554 caf\xc3\xa9 \xff!"}), QString::fromUtf8("554 caf\xc3\xa9 \xef\xbf\xbd!"));
    EXPECT_EQ(SmtpReplies::plainWords({"451"}), QStringLiteral("451"));

    // The 2004 bytes are cut to exactly kMaxWords characters, the last three of them dots.
    const QString cut = SmtpReplies::plainWords({"554 " + QByteArray(2000, 'x')});
    EXPECT_EQ(cut.size(), SmtpReplies::kMaxWords);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("554 xxx")));
    EXPECT_TRUE(cut.endsWith(QStringLiteral("x...")));
    // Never half a character at the cut.
    QByteArray smiles = "554 ";
    // Each four-byte sequence becomes two UTF-16 units in a QString, so a cut by unit count could
    // fall between them.
    for (int i = 0; i < 400; ++i)
        smiles += "\xf0\x9f\x98\x80";
    const QString cutSmiles = SmtpReplies::plainWords({smiles});
    EXPECT_LE(cutSmiles.size(), SmtpReplies::kMaxWords);
    // chopped(3) removes the dots, leaving the last unit kept before the cut, which must not open
    // a pair; the length may fall short of kMaxWords for that.
    EXPECT_FALSE(cutSmiles.chopped(3).back().isHighSurrogate());
}

} // namespace
