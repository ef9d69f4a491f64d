/*
 * Tests the two pure startup decisions. decideStartupRoad maps the command line to a kind of start
 * and, where a photo or folder is named, its unquoted path. decideSplashNext chooses between the
 * notice and the launcher from the DisplayMessage value and the screen size. Real files, a folder
 * and a POSIX named pipe made under the install folder give each kind of path to test.
 */
#include "app/SplashDecision.h"
#include "app/StartupRoad.h"
#include "support/LumenoTest.h"

#include <QDir>

#include <sys/stat.h>

namespace {

using StartupRoadTest = LumenoTest;
using Kind = StartupRoad::Kind;

TEST_F(StartupRoadTest, CommandLineRoads)
{
    // The content is never read; only the file's existence and name decide its road.
    const QString photo = writeFile(QStringLiteral("my photos/day at the sea.jpg"), "not checked here");
    // A dot-prefixed file counts as hidden and names nothing.
    const QString hidden = writeFile(QStringLiteral(".secret.jpg"), "x");
    const QString fifo = installDir() + QStringLiteral("/pipe.jpg");
    // A named pipe exists but is not a regular file, so it also names nothing.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // star1.jpg exists so that the wildcard case below would match something if patterns were
    // expanded.
    writeFile(QStringLiteral("star1.jpg"), "x");
    // A directory with a photo's extension is still a Folder.
    const QString folderNamedLikeAPhoto = installDir() + QStringLiteral("/x.jpg");
    ASSERT_TRUE(QDir().mkpath(folderNamedLikeAPhoto));

    // Switches match in either case and only when alone. With a trailing blank or two switches the
    // line is tested as a path and names nothing.
    const struct {
        QString line;
        Kind kind;
    } cases[] = {
        {QString(), Kind::Splash},
        {QStringLiteral("/s"), Kind::Simple},
        {QStringLiteral("/S"), Kind::Simple},
        {QStringLiteral("/a"), Kind::Advanced},
        {QStringLiteral("/A"), Kind::Advanced},
        {QStringLiteral("/s "), Kind::Nothing}, // trailing blank: tested as a path
        {QStringLiteral("/s /a"), Kind::Nothing},
        {QLatin1Char('"') + photo + QLatin1Char('"'), Kind::AdvancedWithPhoto},
        {photo, Kind::AdvancedWithPhoto},
        {QStringLiteral("\"\""), Kind::Nothing}, // only quotes
        {installDir() + QStringLiteral("/missing.jpg"), Kind::Nothing},
        {installDir(), Kind::Folder},
        {folderNamedLikeAPhoto, Kind::Folder},
        {QLatin1Char('"') + folderNamedLikeAPhoto + QLatin1Char('"'), Kind::Folder},
        {hidden, Kind::Nothing},
        {fifo, Kind::Nothing},
        {installDir() + QStringLiteral("/star*.jpg"), Kind::Nothing}, // no wildcard expansion
    };
    for (const auto& c : cases) {
        const StartupRoad road = decideStartupRoad(c.line);
        EXPECT_EQ(road.kind, c.kind) << c.line.toStdString();
        // The path is compared with the unquoted photo, so surrounding quotes are stripped.
        if (c.kind == Kind::AdvancedWithPhoto) {
            EXPECT_EQ(road.photoPath, photo);
        }
        if (c.kind == Kind::Folder) {
            EXPECT_FALSE(road.photoPath.contains(QLatin1Char('"'))) << c.line.toStdString();
        }
    }
    // joinCommandLine joins the arguments with one space and keeps their quotes as given.
    EXPECT_EQ(joinCommandLine({QStringLiteral("\"my"), QStringLiteral("photo.jpg\"")}), QStringLiteral("\"my photo.jpg\""));
}

TEST(SplashDecision, NoticeOnlyOnSmallScreens)
{
    // The notice comes only when the value is not "0" and the screen is small. 1280 x 600 still
    // gets it, so a height of 600 alone is enough, while 801 x 601 does not.
    const struct {
        const char* value;
        long width, height;
        SplashNext next;
    } cases[] = {
        {"1", 800, 600, SplashNext::LowResolutionNotice},
        {"1", 1280, 600, SplashNext::LowResolutionNotice},
        {"1", 801, 601, SplashNext::Launcher},
        {"1", 1024, 768, SplashNext::Launcher},
        {"0", 800, 600, SplashNext::Launcher},
        {"yes", 800, 600, SplashNext::LowResolutionNotice}, // other text counts as "1"
        {"yes", 1024, 768, SplashNext::Launcher},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decideSplashNext(QString::fromLatin1(c.value), c.width, c.height), c.next)
            << c.value << " " << c.width << "x" << c.height;
}

} // namespace
