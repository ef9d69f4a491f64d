/*
 * Checks mxAnswer::bestExchange on raw DNS answers to an MX question. It must report the preferred
 * mail host, no MX records, a domain that takes no mail, or a malformed message. DnsAnswer builds
 * these answers byte by byte: the constructor writes a header and the question, and each mx or
 * cname call appends one record and counts it.
 */
#include "platform/mail/MxAnswer.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// DNS answers built by hand, as a resolver would receive them for "example.org" MX.
class DnsAnswer {
public:
    explicit DnsAnswer(const char* domain)
    {
        // The header is twelve bytes long, so the question name starts at offset 12, where
        // pointerToQuestion points.
        m_bytes = QByteArray::fromHex("1234"
                                      "8180"
                                      "0001"
                                      "0000"
                                      "0000"
                                      "0000");
        m_bytes += name(domain);
        m_bytes += QByteArray::fromHex("000f0001");
    }

    // An answer record for the asked name (a pointer to the question, offset 12).
    DnsAnswer& mx(int preference, const QByteArray& exchange) { return record(15, u16(preference) + exchange); }
    DnsAnswer& cname(const char* target) { return record(5, name(target)); }

    QByteArray bytes() const { return m_bytes; }

    // Each label is written as its length byte followed by its bytes, and the name ends in a zero
    // byte. Empty labels are skipped, so "." gives the lone zero byte.
    static QByteArray name(const char* dotted)
    {
        QByteArray out;
        for (const QByteArray& label : QByteArray(dotted).split('.')) {
            if (label.isEmpty())
                continue;
            out += char(label.size());
            out += label;
        }
        return out + '\0';
    }
    static QByteArray pointerToQuestion() { return QByteArray::fromHex("c00c"); }
    // Two bytes, high byte first; only the low 16 bits of value are kept.
    static QByteArray u16(int value)
    {
        QByteArray bytes(2, '\0');
        bytes[0] = char(value >> 8);
        bytes[1] = char(value & 0xff);
        return bytes;
    }

private:
    DnsAnswer& record(int type, const QByteArray& data)
    {
        // Each record names the question through the pointer, then gives the type, the value 1,
        // four fixed bytes, the length of data and data itself.
        m_bytes += pointerToQuestion() + u16(type) + u16(1) + QByteArray::fromHex("00000e10") + u16(int(data.size())) + data;
        // Bytes 6 and 7 hold the record count, high byte first. The count is read back, raised by
        // one and written again so the header matches the appended records.
        const int count = (uchar(m_bytes[6]) << 8 | uchar(m_bytes[7])) + 1;
        m_bytes[6] = char(count >> 8);
        m_bytes[7] = char(count & 0xff);
        return *this;
    }

    QByteArray m_bytes;
};

using Kind = mxAnswer::Result::Kind;

TEST(MxAnswerTest, LowestPreferenceWinsAndOtherRecordsArePassedOver)
{
    // Two exchangers share the lowest preference 10 and the first of them is expected; the CNAME
    // ahead of them is skipped.
    const DnsAnswer answer = DnsAnswer("example.org")
                                 .cname("alias.example.org")
                                 .mx(20, DnsAnswer::name("backup.example.org"))
                                 .mx(10, DnsAnswer::name("mx1.example.org"))
                                 .mx(10, DnsAnswer::name("mx2.example.org"));
    const mxAnswer::Result result = mxAnswer::bestExchange(answer.bytes());
    EXPECT_EQ(result.kind, Kind::Exchange);
    EXPECT_EQ(result.host, QStringLiteral("mx1.example.org"));
}

TEST(MxAnswerTest, CompressedExchangeNamesAreExpanded)
{
    // "mail" followed by a pointer to "example.org" in the question.
    const QByteArray exchange = QByteArray("\x04mail", 5) + DnsAnswer::pointerToQuestion();
    const mxAnswer::Result result = mxAnswer::bestExchange(DnsAnswer("example.org").mx(5, exchange).bytes());
    EXPECT_EQ(result.kind, Kind::Exchange);
    EXPECT_EQ(result.host, QStringLiteral("mail.example.org"));
}

TEST(MxAnswerTest, AnswersWithoutAnExchanger)
{
    EXPECT_EQ(mxAnswer::bestExchange(DnsAnswer("example.org").bytes()).kind, Kind::NoRecords);
    EXPECT_EQ(mxAnswer::bestExchange(DnsAnswer("example.org").cname("other.example.net").bytes()).kind, Kind::NoRecords);
    // A single MX of "." (RFC 7505): the domain takes no mail.
    EXPECT_EQ(mxAnswer::bestExchange(DnsAnswer("example.org").mx(0, QByteArray(1, '\0')).bytes()).kind, Kind::NoMail);
}

TEST(MxAnswerTest, BrokenAnswersAreRefused)
{
    const QByteArray whole = DnsAnswer("example.org").mx(10, DnsAnswer::name("mx.example.org")).bytes();
    QByteArray badPointer = DnsAnswer("example.org").mx(10, QByteArray::fromHex("c0ff")).bytes();
    // Refused: an empty answer, a header cut at eight bytes, an answer missing its last three
    // bytes, a pointer far past the end, and a length byte promising five bytes that never follow.
    for (const QByteArray& broken : {QByteArray(), whole.left(8), whole.left(whole.size() - 3), badPointer,
                                     DnsAnswer("example.org").mx(10, QByteArray(1, '\x05')).bytes()}) {
        EXPECT_EQ(mxAnswer::bestExchange(broken).kind, Kind::Malformed) << broken.toHex().constData();
    }
}

} // namespace
