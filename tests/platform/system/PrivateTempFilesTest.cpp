/*
 * Checks privateTempFiles::folder and privateTempFiles::writeFile on a POSIX system. The folder is
 * normally lumeno-<effective uid> under the temp path, ends up mode 0700 whatever the umask, and
 * is shut again if found open. A symbolic link or another user's folder under that name makes it
 * pick a different private folder and keep it for the run. Files are written mode 0600, replace a
 * planted link rather than writing through it, leave no partial files, and keep the previous copy
 * when a write fails.
 */
#include "platform/AppError.h"
#include "platform/system/PrivateTempFiles.h"
#include "support/DiskFullSimulation.h"
#include "support/LumenoTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using PrivateTempFilesTest = LumenoTest;

// lstat reports a link itself rather than its target, and the 07777 mask keeps the permission bits
// plus setuid, setgid and sticky, so 0700 compares exactly.
int modeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return static_cast<int>(status.st_mode & 07777);
}

QString usualFolder() { return QStringLiteral("%1/lumeno-%2").arg(QDir::tempPath()).arg(::geteuid()); }

TEST_F(PrivateTempFilesTest, FolderIsTheUsersOwnAndShut)
{
    // Guards against the test changing folders in the system's real temporary directory.
    ASSERT_TRUE(QDir::tempPath().startsWith(tempRoot())) << "the fixture's own temporary folder";
    const mode_t savedMask = ::umask(0277); // a mask that would take the owner's own bits
    const QString folder = privateTempFiles::folder();
    ::umask(savedMask);
    // The returned folder ends in a slash, ready for a file name to be appended.
    EXPECT_EQ(folder, usualFolder() + QLatin1Char('/'));
    EXPECT_EQ(modeOf(usualFolder()), 0700);

    // A folder of ours left open to others is shut before use.
    ASSERT_EQ(::chmod(QFile::encodeName(usualFolder()).constData(), 0755), 0);
    EXPECT_EQ(privateTempFiles::folder(), folder);
    EXPECT_EQ(modeOf(usualFolder()), 0700);
}

TEST_F(PrivateTempFilesTest, PlantedLinkInPlaceOfTheFolderIsNotUsed)
{
    const QString elsewhere = tempRoot() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, usualFolder()));

    const QString folder = privateTempFiles::folder();
    EXPECT_NE(folder, usualFolder() + QLatin1Char('/'));
    EXPECT_TRUE(folder.startsWith(QDir::tempPath() + QStringLiteral("/lumeno-")));
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_FALSE(QFileInfo(folder).isSymLink());
    EXPECT_EQ(privateTempFiles::folder(), folder) << "the same folder for the rest of the run";
    privateTempFiles::writeFile(folder, QStringLiteral("LM_Photo.jpg"), "photo");
    // The write must not have passed through the link into its target.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(PrivateTempFilesTest, FileIsPrivateAndNeverWrittenThroughALink)
{
    const QString folder = privateTempFiles::folder();
    const QString victim = writeFile(QStringLiteral("victim.txt"), "keep me");
    // A link under the file's name points at a file outside the folder.
    ASSERT_TRUE(QFile::link(victim, folder + QStringLiteral("LM_Photo.jpg")));

    const mode_t savedMask = ::umask(0277); // a mask that would take the owner's own bits
    privateTempFiles::writeFile(folder, QStringLiteral("LM_Photo.jpg"), "new photo");
    ::umask(savedMask);
    const QString written = folder + QStringLiteral("LM_Photo.jpg");
    EXPECT_FALSE(QFileInfo(written).isSymLink());
    EXPECT_EQ(readBytes(written), "new photo");
    EXPECT_EQ(modeOf(written), 0600);
    EXPECT_EQ(readBytes(victim), "keep me");

    privateTempFiles::writeFile(folder, QStringLiteral("LM_Photo.jpg"), "newer");
    EXPECT_EQ(readBytes(written), "newer");
    // Hidden entries are counted too, so a dot-named partial file would show up.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no part files left";
}

TEST_F(PrivateTempFilesTest, FullDiskFailsAndKeepsTheLastCopy)
{
    const QString folder = privateTempFiles::folder();
    privateTempFiles::writeFile(folder, QStringLiteral("LM_Photo.jpg"), "old");
    {
        DiskFullSimulation full(1000);
        EXPECT_THROW(privateTempFiles::writeFile(folder, QStringLiteral("LM_Photo.jpg"), QByteArray(5000, 'x')), AppError);
    }
    EXPECT_EQ(readBytes(folder + QStringLiteral("LM_Photo.jpg")), "old");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no part files left";
}

TEST_F(PrivateTempFilesTest, AnotherUsersFolderUnderTheUsualNameIsNotUsed)
{
    ASSERT_TRUE(QDir().mkpath(usualFolder()));
    // Handing the folder to uid euid+1 needs root; otherwise the test is skipped.
    if (::chown(QFile::encodeName(usualFolder()).constData(), ::geteuid() + 1, ::getegid()) != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    const int othersMode = modeOf(usualFolder());
    const QString folder = privateTempFiles::folder();
    EXPECT_NE(folder, usualFolder() + QLatin1Char('/'));
    EXPECT_EQ(modeOf(folder), 0700);
    // The other user's folder keeps its mode untouched.
    EXPECT_EQ(modeOf(usualFolder()), othersMode) << "someone else's folder is left alone";
}

} // namespace
