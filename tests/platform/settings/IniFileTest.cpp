/*
 * Checks the settings reader and writer, ini::readValue and ini::writeValue, against files whose
 * bytes are set and inspected directly. Reads are tested for section and key matching, trimming,
 * quoting, line-break and encoding rules, and for the cache. A file last changed an hour ago is
 * answered from memory, a Notified read looks at disk only after the file system reports a change,
 * and every kind of change must still be seen. Writes must change only the one value, keep the
 * file's line-break style and byte order mark, store values so they read back unchanged, refuse
 * names that could not read back, and leave the old file whole when the disk fills.
 */
#include "platform/settings/IniFile.h"
#include "platform/settings/Windows1252.h"
#include "support/DiskFullSimulation.h"
#include "support/LumenoTest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

// One read scenario: the whole file content, the section and key asked for, and the text expected
// back, where "DEFAULT" means the fallback was returned.
struct ReadCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    const char* expected;
};

class IniFileTest : public LumenoTest {
protected:
    QString path() const { return installDir() + QStringLiteral("/test.ini"); }
    // The fallback defaults to "DEFAULT", so a missing key can be told apart from a key whose
    // value is empty.
    QString read(const char* section, const char* key, const char* fallback = "DEFAULT")
    {
        return ini::readValue(path(), QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(fallback));
    }
    // A file last changed an hour ago: its reads are answered from memory after the first.
    void age() const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // setFileTime needs an open file; ReadWrite opens without truncating, so the content stays
        // and only the time moves back 3600 seconds.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    // The case read from a file just written, then twice from the same file once settled.
    void expectRead(const ReadCase& c);
};

void IniFileTest::expectRead(const ReadCase& c)
{
    // The first read sees a file changed moments ago; after age(), the second read loads it and
    // the third must come from memory, so both the parse rule and its cached copy are checked.
    writeFile(path(), c.file);
    EXPECT_EQ(read(c.section, c.key), QString::fromUtf8(c.expected)) << c.name;
    age();
    EXPECT_EQ(read(c.section, c.key), QString::fromUtf8(c.expected)) << c.name << ", settled file";
    EXPECT_EQ(read(c.section, c.key), QString::fromUtf8(c.expected)) << c.name << ", from memory";
}

TEST_F(IniFileTest, ReadRules)
{
    // Quotes are stripped only when the same kind encloses the trimmed value, so "\"half" and
    // "\"mixed'" keep theirs; among duplicate keys only the first is used; the binary file passes
    // its length, 12, so its NUL bytes stay in and it must still give the fallback.
    const ReadCase cases[] = {
        {"exact", "[Tool4]\r\nCaption=Crop\r\n", "Tool4", "Caption", "Crop"},
        {"section case", "[tool4]\nCaption=Crop\n", "TOOL4", "Caption", "Crop"},
        {"key case", "[Tool4]\ncaption=Crop\n", "Tool4", "CAPTION", "Crop"},
        {"blanks dropped", "[S]\nK =   spaced out  \t\n", "S", "K", "spaced out"},
        {"double quotes keep blanks", "[S]\nK= \"  padded  \" \n", "S", "K", "  padded  "},
        {"single quotes keep blanks", "[S]\nK='  padded  '\n", "S", "K", "  padded  "},
        {"unpaired quote kept", "[S]\nK=\"half\n", "S", "K", "\"half"},
        {"mixed quotes kept", "[S]\nK=\"mixed'\n", "S", "K", "\"mixed'"},
        {"empty value is not the default", "[S]\nK=\n", "S", "K", ""},
        {"missing key", "[S]\nOther=1\n", "S", "K", "DEFAULT"},
        {"missing section", "[T]\nK=1\n", "S", "K", "DEFAULT"},
        {"key of another section", "[T]\nK=1\n[S]\nJ=2\n", "S", "K", "DEFAULT"},
        {"first match wins", "[S]\nK=first\nK=second\n[S]\nK=third\n", "S", "K", "first"},
        {"blanks in header and key", "[  S  ]\n  K  = v\n", "S", "K", "v"},
        {"comment line", "[S]\n;K=commented\nK=real\n", "S", "K", "real"},
        {"ampersands as written", "[Tool9]\nCaption=Black && White\n", "Tool9", "Caption", "Black && White"},
        {"equals inside value", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"no line break at end", "[S]\nK=last", "S", "K", "last"},
        {"no sections", "K=1\nJ=2\n", "S", "K", "DEFAULT"},
        {"binary", QByteArray("\0\x01\xff[S]\0\nK=\x02\n", 12), "S", "K", "DEFAULT"},
    };
    for (const ReadCase& c : cases)
        expectRead(c);
}

// Hand-edited files must read as Windows' own reader reads them, or a setting silently
// falls back to its default and the next write adds a second copy of the key.
TEST_F(IniFileTest, ReadsHandEditedFilesAsWindowsDoes)
{
    // A lone CR ends a line as LF does, and once a section is found no later one of the same name
    // is searched: in the fifth case the first [S] lacks K, so the later [s] holding it is ignored
    // and the fallback comes back.
    const ReadCase cases[] = {
        {"lone CR breaks lines", "[S]\rK=1\rJ=2\r", "S", "J", "2"},
        {"lone CR, first key", "[S]\rK=1\rJ=2", "S", "K", "1"},
        {"mixed breaks", "[T]\r\nA=0\n[S]\rK=mixed\r\n", "S", "K", "mixed"},
        {"blank lines of CRs", "[S]\r\r\r\n\rK=1\r", "S", "K", "1"},
        {"second same-named section not read", "[S]\nA=1\n[T]\nB=2\n[s]\nK=second\n", "S", "K", "DEFAULT"},
        {"first same-named section read", "[S]\nK=first\n[T]\nB=2\n[S]\nK=second\n", "S", "K", "first"},
        {"header without its bracket", "[Options\nK=1\n", "Options", "K", "1"},
        {"text after the bracket ignored", "[s] ; see [x]\nK=1\n", "s", "K", "1"},
        {"second bracket not part of the name", "[s]x]\nK=1\n", "s", "K", "1"},
        {"section argument trimmed", "[S]\nK=1\n", "  S \t", "K", "1"},
        {"key argument trimmed", "[S]\nK=1\n", "S", " K  ", "1"},
    };
    for (const ReadCase& c : cases)
        expectRead(c);

    // Only trailing spaces are cut from the fallback: "default  " gives "default", "  one two  "
    // gives "  one two", and a trailing tab stays.
    writeFile(path(), "[S]\nK=1\n");
    EXPECT_EQ(read("S", "Missing", "default  "), QStringLiteral("default"));
    EXPECT_EQ(read("S", "Missing", "  one two  "), QStringLiteral("  one two"));
    EXPECT_EQ(read("S", "Missing", "tab\t"), QStringLiteral("tab\t")) << "only spaces are cut";
}

// The language file is read once and its captions come from memory; a file changed on
// disk since, by this program or by an editor, must still be read as it now is.
TEST_F(IniFileTest, ChangesOnDiskAreSeen)
{
    writeFile(path(), "[S]\nK=one\n");
    // After age(), this read fills the memory copy, so the next read proves that copy is dropped
    // once the file changes.
    age();
    EXPECT_EQ(read("S", "K"), QStringLiteral("one"));
    writeFile(path(), "[S]\nK=two\n"); // same size, same file
    // The new content has the same length as the old, so spotting the change cannot rest on size
    // alone.
    EXPECT_EQ(read("S", "K"), QStringLiteral("two")) << "rewritten in place";
    age();
    EXPECT_EQ(read("S", "K"), QStringLiteral("two"));
    // A write through writeValue must also replace the memory copy, so the read right after sees
    // "six" without aging.
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("six")));
    EXPECT_EQ(read("S", "K"), QStringLiteral("six")) << "replaced by our own write";
    age();
    EXPECT_EQ(read("S", "K"), QStringLiteral("six"));
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_EQ(read("S", "K"), QStringLiteral("DEFAULT")) << "deleted";
}

// The timers read the settings ten times a second, as notified: a read looks at nothing on
// disk until the file system reports a change, and then sees it however it was made.
TEST_F(IniFileTest, NotifiedReadsFollowEveryKindOfChangeOnceItIsReported)
{
    const auto notified = [this] {
        return ini::readValue(path(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("DEFAULT"),
                              ini::Freshness::Notified);
    };
    // Writes the new content beside the file and renames it over, so the path then names a
    // different file; the next case checks that writes in place to that new file are still
    // reported.
    const auto replaceByRename = [this](const QByteArray& bytes) {
        const QString beside = writeFile(path() + QStringLiteral(".new"), bytes);
        // POSIX rename is used because QFile::rename will not replace an existing file.
        ASSERT_EQ(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path()).constData()), 0);
    };
    struct Change {
        const char* name;
        std::function<void()> make;
        const char* expected;
    };
    const Change changes[] = {
        {"created", [&] { writeFile(path(), "[S]\nK=one\n"); }, "one"},
        {"rewritten in place", [&] { writeFile(path(), "[S]\nK=two\n"); }, "two"},
        {"replaced by a rename", [&] { replaceByRename("[S]\nK=three\n"); }, "three"},
        {"rewritten in place after the rename", [&] { writeFile(path(), "[S]\nK=four\n"); }, "four"},
        {"deleted", [&] { QFile::remove(path()); }, "DEFAULT"},
        {"created again", [&] { writeFile(path(), "[S]\nK=five\n"); }, "five"},
    };
    EXPECT_EQ(notified(), QStringLiteral("DEFAULT"));
    for (const Change& c : changes) {
        c.make();
        // qWaitFor runs the event loop while polling for up to 60 seconds, which lets the file
        // system report arrive; on failure the message shows what the last read returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return notified() == QLatin1String(c.expected); }, 60000))
            << c.name << ": read " << notified().toStdString();
    }

    // Until the report has arrived, the last read stands: nothing was looked at on disk.
    writeFile(path(), "[S]\nK=six\n");
    // No event has been processed since the write, so the notified read still answers "five" from
    // memory.
    EXPECT_EQ(notified(), QStringLiteral("five"));
    EXPECT_EQ(read("S", "K"), QStringLiteral("six")) << "a checked read looks";
    EXPECT_TRUE(QTest::qWaitFor([&] { return notified() == QLatin1String("six"); }, 60000));

    // The program's own write needs no report: the next read sees it at once.
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("seven")));
    // No wait is needed: writeValue itself updates what notified reads return.
    EXPECT_EQ(notified(), QStringLiteral("seven"));
}

TEST_F(IniFileTest, WriteKeepsALoneCrFileInOneStyle)
{
    // The file uses lone CR breaks and its last line has none; after three writes every line, the
    // old last one included, ends in CR, and each new key goes at the end of its own section.
    writeFile(path(), "[S]\rK=old\rJ=2\r[T]\rX=1");
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new")));
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("3")));
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("T"), QStringLiteral("Y"), QStringLiteral("4")));
    EXPECT_EQ(readBytes(path()), QByteArray("[S]\rK=new\rJ=2\rL=3\r[T]\rX=1\rY=4\r"));

    // A header missing its ']' is matched on writing as on reading, so the value changes in place
    // and no new [Options] section is added.
    writeFile(path(), "[Options\nK=old\n");
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("Options"), QStringLiteral("K"), QStringLiteral("new")));
    EXPECT_EQ(readBytes(path()), QByteArray("[Options\nK=new\n"));
}

TEST_F(IniFileTest, LongValuesAreCutTo899Characters)
{
    const QByteArray value(1000, 'x');
    writeFile(path(), "[S]\nK=" + value + "\n");
    // 1000 characters are stored, but only the first 899 come back.
    EXPECT_EQ(read("S", "K"), QString(899, QLatin1Char('x')));

    const QByteArray hugeLine(100000, 'y');
    writeFile(path(), "[S]\nJ=" + hugeLine + "\nK=short\n");
    // A 100000-character line before K must not stop the reader from reaching the next key.
    EXPECT_EQ(read("S", "K"), QStringLiteral("short"));
}

TEST_F(IniFileTest, MissingUnreadableOrFolderGivesDefault)
{
    EXPECT_EQ(read("S", "K"), QStringLiteral("DEFAULT"));
    EXPECT_FALSE(QFileInfo::exists(path())) << "reading must not create the file";

    QDir().mkpath(path()); // a folder where the file should be
    EXPECT_EQ(read("S", "K"), QStringLiteral("DEFAULT"));
    // With a folder at the path, reads give the fallback and writes fail without removing the
    // folder.
    EXPECT_FALSE(ini::writeValue(path(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(IniFileTest, Windows1252RoundTrip)
{
    const QString text = QStringLiteral("Lumeno\u2122 caf\u00e9 \u20ac5 \u201cquoted\u201d");
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("S"), QStringLiteral("K"), text));
    const QByteArray bytes = readBytes(path());
    EXPECT_TRUE(bytes.contains("Lumeno\x99 caf\xe9 \x80"
                               "5 \x93quoted\x94"));
    EXPECT_EQ(read("S", "K"), text);
    // A letter the code page lacks encodes as '?'.
    EXPECT_EQ(windows1252::encode(QStringLiteral("\u4e2d")), QByteArray("?"));
}

// A file saved by an editor in UTF-8 reads as its letters, and so does one in the code
// page; a byte that is no UTF-8 keeps its code-page letter.
TEST_F(IniFileTest, ValuesWrittenInUtf8ReadAsUtf8)
{
    // UTF-8 is chosen per value, only when all of its bytes form valid UTF-8: in the fourth case
    // the lone code-page byte at the end makes all four bytes read as code-page letters. A leading
    // byte order mark is skipped.
    const ReadCase cases[] = {
        {"UTF-8", "[Working Directory]\nPath=/home/ann/\xc3\x89l\xc3\xa8ve\n", "Working Directory", "Path",
         "/home/ann/\u00c9l\u00e8ve"},
        {"UTF-8 outside the code page", "[S]\nK=\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe\n", "S", "K", "\u0424\u043e\u0442\u043e"},
        {"code page", "[S]\nK=\xc9l\xe8ve \x80\n", "S", "K", "\u00c9l\u00e8ve \u20ac"},
        {"code page beside UTF-8 in one value", "[S]\nK=\xc3\xa9 \xe9\n", "S", "K", "\u00c3\u00a9 \u00e9"},
        {"quoted UTF-8", "[S]\nK=\" \xc3\xa9 \"\n", "S", "K", " \u00e9 "},
        {"byte order mark", "\xef\xbb\xbf[S]\r\nK=\xc3\xa9\r\n", "S", "K", "\u00e9"},
    };
    for (const ReadCase& c : cases)
        expectRead(c);

    // A write keeps the mark where it is.
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("S"), QStringLiteral("J"), QStringLiteral("1")));
    // The mark stays first and the new key uses the file's CRLF breaks.
    EXPECT_EQ(readBytes(path()), QByteArray("\xef\xbb\xbf[S]\r\nK=\xc3\xa9\r\nJ=1\r\n"));
}

// Whatever a value holds, it reads back as it was written: letters the code page cannot
// hold, code-page bytes that would read as UTF-8, blanks at its ends and quotes around it.
TEST_F(IniFileTest, EveryValueWrittenReadsBackAsItWas)
{
    // The writer stores UTF-8 when a value holds letters outside the code page or when its
    // code-page bytes would read as UTF-8. It adds double quotes when the value has blanks at an
    // end or is already enclosed in a matching pair, so reading strips only the added pair; a
    // quote at one end only is stored as is, since an unpaired quote is kept on reading.
    const struct {
        const char* name;
        QString value;
        QByteArray stored; // as it stands in the file after "K="
    } cases[] = {
        {"code page", QStringLiteral("/home/ann/\u00c9l\u00e8ve"), "/home/ann/\xc9l\xe8ve"},
        {"outside the code page", QStringLiteral("/home/ann/\u0424\u043e\u0442\u043e"),
         "/home/ann/\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe"},
        {"code page and beyond", QStringLiteral("\u00e9\u4e2d"), "\xc3\xa9\xe4\xb8\xad"},
        {"code-page bytes that read as UTF-8", QStringLiteral("\u00c3\u00a9"), "\xc3\x83\xc2\xa9"},
        {"blank at the end", QStringLiteral("/home/ann/Photos "), "\"/home/ann/Photos \""},
        {"blank at the start", QStringLiteral("\tx"), "\"\tx\""},
        {"enclosed in quotes", QStringLiteral("\"x\""), "\"\"x\"\""},
        {"enclosed in single quotes", QStringLiteral("'x'"), "\"'x'\""},
        {"a quote at one end", QStringLiteral("\"x"), "\"x"},
        {"empty", QString(), ""},
    };
    for (const auto& c : cases) {
        // Removing the file makes each write create it anew, so the exact "[S]\r\nK=...\r\n"
        // layout can be compared.
        QFile::remove(path());
        ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("S"), QStringLiteral("K"), c.value)) << c.name;
        EXPECT_EQ(readBytes(path()), "[S]\r\nK=" + c.stored + "\r\n") << c.name;
        EXPECT_EQ(read("S", "K"), c.value) << c.name;
    }
}

TEST_F(IniFileTest, FirstWriteCreatesFileWithSection)
{
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("Dialogs"), QStringLiteral("Style"), QStringLiteral("0")));
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("SFX"), QStringLiteral("Advanced"), QStringLiteral("1")));
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("dialogs"), QStringLiteral("Grid"), QStringLiteral("1")));
    // A new file gets CRLF breaks; "dialogs" matches [Dialogs] in any case, so Grid joins that
    // section after Style and before [SFX], and the header keeps its first spelling.
    EXPECT_EQ(readBytes(path()), QByteArray("[Dialogs]\r\nStyle=0\r\nGrid=1\r\n[SFX]\r\nAdvanced=1\r\n"));
}

TEST_F(IniFileTest, WriteKeepsEverythingElseByteForByte)
{
    const QByteArray original = "; Lumeno settings\n"
                                "[Display Message]\n"
                                "Value=1\n"
                                "\n"
                                "; the dialog style\n"
                                "[Dialogs]\n"
                                "style = 1   \n"
                                "Other=x\n"
                                "\n"
                                "[Tips]\n"
                                "Crop=0";
    writeFile(path(), original);

    // The key line keeps everything up to '=', the blank before it included, and only what follows
    // is replaced: "style = 1   " becomes "style =0".
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("DIALOGS"), QStringLiteral("Style"), QStringLiteral("0")));
    EXPECT_EQ(readBytes(path()), QByteArray(original).replace("style = 1   ", "style =0"));

    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("Dialogs"), QStringLiteral("New"), QStringLiteral("n")));
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("Tips"), QStringLiteral("Extra"), QStringLiteral("e")));
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("Brand New"), QStringLiteral("K"), QStringLiteral("v")));
    // New keys follow the last key of their section, before its blank line; the final line, which
    // had no break, gets an LF before Extra, and the new section goes at the end in the file's LF
    // style.
    EXPECT_EQ(readBytes(path()),
              QByteArray("; Lumeno settings\n"
                         "[Display Message]\n"
                         "Value=1\n"
                         "\n"
                         "; the dialog style\n"
                         "[Dialogs]\n"
                         "style =0\n"
                         "Other=x\n"
                         "New=n\n"
                         "\n"
                         "[Tips]\n"
                         "Crop=0\n"
                         "Extra=e\n"
                         "[Brand New]\n"
                         "K=v\n"));
}

TEST_F(IniFileTest, LineBreakInValueCannotAddKeys)
{
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("Recipient"), QStringLiteral("Address"),
                                QStringLiteral("a@b.example\n[Dialogs]\nStyle=1")));
    // Line breaks inside a value become spaces, so its text cannot open a [Dialogs] section of its
    // own.
    EXPECT_EQ(read("Dialogs", "Style"), QStringLiteral("DEFAULT"));
    EXPECT_EQ(read("Recipient", "Address"), QStringLiteral("a@b.example [Dialogs] Style=1"));
    // A ']' in a section name or an '=' in a key name could not be read back, so writeValue
    // returns false.
    EXPECT_FALSE(ini::writeValue(path(), QStringLiteral("Bad]"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_FALSE(ini::writeValue(path(), QStringLiteral("S"), QStringLiteral("K=1"), QStringLiteral("v")));
}

TEST_F(IniFileTest, NamesThatWouldNotReadBackAreRefusedAndWriteNothing)
{
    const QByteArray before("[Options]\r\nGrid=1\r\n");
    writeFile(path(), before);
    const struct {
        QString section, key;
    } refused[] = {
        {QStringLiteral("Opt\rions"), QStringLiteral("Grid")}, // a lone CR ends a line
        {QStringLiteral("Options"), QStringLiteral("Ke\ry")},
        {QStringLiteral("Options"), QStringLiteral("Ke\ny")},
        {QStringLiteral("Opt\nions"), QStringLiteral("Grid")},
        {QStringLiteral("\u4e2d"), QStringLiteral("Grid")}, // outside the code page: '?'
        {QStringLiteral("Options"), QStringLiteral("K\u03a9")},
    };
    // Each refused pair must leave the file identical to before.
    for (const auto& c : refused) {
        EXPECT_FALSE(ini::writeValue(path(), c.section, c.key, QStringLiteral("v")))
            << c.section.toStdString() << "/" << c.key.toStdString();
        EXPECT_EQ(readBytes(path()), before) << c.section.toStdString() << "/" << c.key.toStdString();
    }
    // Names the code page holds are written and read back.
    ASSERT_TRUE(ini::writeValue(path(), QStringLiteral("Caf\u00e9"), QStringLiteral("\u20ac"), QStringLiteral("v")));
    EXPECT_EQ(ini::readValue(path(), QStringLiteral("Caf\u00e9"), QStringLiteral("\u20ac"), QString()), QStringLiteral("v"));
}

TEST_F(IniFileTest, FailedWriteLeavesOldFile)
{
    const QByteArray original = "[S]\nK=old\n";
    writeFile(path(), original);
    {
        // The simulation ends with this block, so the checks below run on a normal disk.
        DiskFullSimulation diskFull(16);
        EXPECT_FALSE(ini::writeValue(path(), QStringLiteral("S"), QStringLiteral("K"),
                                     QStringLiteral("a value longer than the disk has room for")));
    }
    EXPECT_EQ(readBytes(path()), original);
    // Only test.ini may remain after the failed write.
    EXPECT_EQ(QDir(installDir()).entryList(QDir::Files), QStringList{QStringLiteral("test.ini")})
        << "no temporary file left behind";
}

} // namespace
