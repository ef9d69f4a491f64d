/*
 * Checks the mailAddress helpers that decide which typed recipients can be used. isPlain accepts
 * only a bare local part at a dotted domain. It refuses display names, brackets, quotes, comments,
 * address literals, lists, spaces, line breaks, stray dots and non-ASCII text. splitRecipients,
 * firstNotPlain and domainOf work on the semicolon-separated field.
 */
#include "platform/mail/MailAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(MailAddressTest, OnlyPlainAddressesPass)
{
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        {"ann@example.org", true},
        {"first.last+photos@mail.example.co.uk", true},
        {"o'brien_{x}@a-b.example", true},
        {"", false},
        {"ann", false},
        {"ann@", false},
        {"@example.org", false},
        {"ann@@example.org", false},
        {"ann@bob@example.org", false},
        {"ann@localhost", false},
        {"ann@example..org", false},
        {"ann@-example.org", false},
        {".ann@example.org", false},
        {"ann..b@example.org", false},
        {"ann @example.org", false},
        {"ann@example.org\r\nBcc: eve@example.net", false},
        {"ann@example.org\nX: y", false},
        {"Ann <ann@example.org>", false},
        {"<ann@example.org>", false},
        {"ann@example.org>", false},
        {"ann@example.org, eve@example.net", false},
        {"\"ann\"@example.org", false},
        {"ann@[127.0.0.1]", false},
        {"ann(comment)@example.org", false},
        {"\xc3\xa5sa@example.org", false},
    };
    // Texts go through QString::fromUtf8, so the last case reaches isPlain as a non-ASCII
    // character, not as raw bytes.
    for (const auto& c : cases)
        EXPECT_EQ(mailAddress::isPlain(QString::fromUtf8(c.text)), c.plain) << c.text;
}

TEST(MailAddressTest, RecipientTextSplitsAtSemicolonsTrimmedWithoutEmptyParts)
{
    // Parts are trimmed of spaces and tabs, and the empty parts between doubled semicolons vanish.
    EXPECT_EQ(mailAddress::splitRecipients(QStringLiteral(" ann@example.org; bob@example.net ;;\t; ")),
              (QStringList{QStringLiteral("ann@example.org"), QStringLiteral("bob@example.net")}));
    EXPECT_TRUE(mailAddress::splitRecipients(QStringLiteral(" ; ")).isEmpty());
    // Duplicates are matched without regard to case, and the spelling that is kept is the first
    // one typed.
    EXPECT_EQ(
        mailAddress::splitRecipients(QStringLiteral("ann@example.org; bob@example.net; ANN@Example.org ;ann@example.org")),
        (QStringList{QStringLiteral("ann@example.org"), QStringLiteral("bob@example.net")}))
        << "a repeated address is named once, as first typed";
    EXPECT_EQ(
        mailAddress::firstNotPlain({QStringLiteral("ann@example.org"), QStringLiteral("bob"), QStringLiteral("x y@z.org")}),
        QStringLiteral("bob"));
    EXPECT_EQ(mailAddress::firstNotPlain({QStringLiteral("ann@example.org")}), QString());
    // domainOf gives the part after the at sign, lower-cased.
    EXPECT_EQ(mailAddress::domainOf(QStringLiteral("Ann@Mail.Example.ORG")), QStringLiteral("mail.example.org"));
}

} // namespace
