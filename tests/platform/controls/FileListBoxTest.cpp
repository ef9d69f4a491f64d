/*
 * Checks that FileListBox lists only the regular files of a folder whose names match a
 * semicolon-separated pattern, ordered by case-folded name, and that the list keeps in step with
 * the folder. The fixture makes folders under tempRoot, writes small files into them, and reads
 * the list back through ListCount and List. Each test sets the pattern before the path. It then
 * checks names, order, selection, refused paths, changes on disk and mouse signals.
 */
#include "platform/AppError.h"
#include "platform/controls/FileListBox.h"
#include "support/LumenoTest.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace {

// Each entry matches a whole extension in any case, so *.jpg takes zebra.JPG but not eel.jpeg.
constexpr const char* kPhotoPattern = "*.jpg;*.bmp;*.gif;*.png;*.tif";

class FileListBoxTest : public LumenoTest {
protected:
    // Makes the folder and any missing parents under tempRoot and returns its path; a folder that
    // already exists is used as it is.
    QString folder(const QString& name)
    {
        const QString path = QDir(tempRoot()).filePath(name);
        QDir().mkpath(path);
        return path;
    }
    // Writes a file holding "x" through the base fixture's writeFile.
    void touch(const QString& folderPath, const QString& name) { writeFile(folderPath + QLatin1Char('/') + name, "x"); }

    QStringList listed(const FileListBox& list)
    {
        QStringList names;
        for (int i = 0; i < list.ListCount(); ++i)
            names << list.List(i);
        return names;
    }
};

TEST_F(FileListBoxTest, ListsMatchingFilesInAnyCaseSortedByName)
{
    const QString photos = folder(QStringLiteral("photos"));
    // Only five names pass. eel.jpeg and fox.tiff have four-letter extensions, notes.txt and
    // tiger.jpg.txt end in .txt, jpg has no dot at all, and .hidden.jpg is hidden.
    for (const char* name : {"zebra.JPG", "Apple.png", "banana.Gif", "cat.tif", "dog.bmp", "eel.jpeg", "fox.tiff",
                             "notes.txt", ".hidden.jpg", "jpg", "tiger.jpg.txt"})
        touch(photos, QString::fromLatin1(name));
    QDir(photos).mkpath(QStringLiteral("folder.jpg"));

    FileListBox list;
    list.setPattern(QString::fromLatin1(kPhotoPattern));
    list.setPath(photos);
    EXPECT_EQ(listed(list),
              (QStringList{QStringLiteral("Apple.png"), QStringLiteral("banana.Gif"), QStringLiteral("cat.tif"),
                           QStringLiteral("dog.bmp"), QStringLiteral("zebra.JPG")}))
        << "four-letter extensions, hidden files, folders and other types stay out";
    // Setting the path chooses nothing: there is no index and no file name.
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.FileName(), QString());
}

// A device or FIFO under a photo's name, or a link to one, would be read for ever or
// never: only regular files, and links to them, are listed.
TEST_F(FileListBoxTest, OnlyRegularFilesAreListed)
{
    const QString photos = folder(QStringLiteral("photos"));
    touch(photos, QStringLiteral("a.jpg"));
    // A FIFO named pipe.jpg; a later link points at it, so the test stops here if it cannot be
    // made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(photos + QStringLiteral("/pipe.jpg")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), photos + QStringLiteral("/zero.jpg")));
    ASSERT_TRUE(QFile::link(photos + QStringLiteral("/pipe.jpg"), photos + QStringLiteral("/linked-pipe.jpg")));
    // The one link to a regular file, which is listed under the link's own name.
    ASSERT_TRUE(QFile::link(photos + QStringLiteral("/a.jpg"), photos + QStringLiteral("/linked-photo.jpg")));

    FileListBox list;
    list.setPattern(QString::fromLatin1(kPhotoPattern));
    list.setPath(photos);
    EXPECT_EQ(listed(list), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("linked-photo.jpg")}));
}

TEST_F(FileListBoxTest, AwkwardNamesAreListedAsTheyAre)
{
    const QString photos = folder(QStringLiteral("awkward"));
    const QStringList names
        = {QStringLiteral("-leading dash.jpg"), QStringLiteral("my \"best\" photo.png"), QStringLiteral("it's <b>bold.bmp"),
           QStringLiteral("Ünïcødé 写真.gif"), QStringLiteral("two  spaces .tif")};
    for (const QString& name : names)
        touch(photos, name);
    FileListBox list;
    list.setPattern(QString::fromLatin1(kPhotoPattern));
    list.setPath(photos);
    QStringList expected = names;
    // The expected order compares case-folded names, the same order the list keeps.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.toCaseFolded() < b.toCaseFolded(); });
    EXPECT_EQ(listed(list), expected);
    // The model's display text must equal the file name, quotes, tags and all.
    for (int i = 0; i < list.ListCount(); ++i)
        EXPECT_EQ(list.model()->index(i, 0).data().toString(), expected.at(i)) << "shown exactly as named";
}

TEST_F(FileListBoxTest, MissingFolderThrowsAndKeepsTheList)
{
    const QString photos = folder(QStringLiteral("photos"));
    touch(photos, QStringLiteral("cat.jpg"));
    FileListBox list;
    list.setPattern(QString::fromLatin1(kPhotoPattern));
    list.setPath(photos);
    // Three paths that are not folders: one that does not exist, an empty path and a file.
    for (const QString& missing :
         {QDir(tempRoot()).filePath(QStringLiteral("gone")), QString(), photos + QStringLiteral("/cat.jpg")}) {
        try {
            list.setPath(missing);
            ADD_FAILURE() << "no error for " << missing.toStdString();
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::PathNotFound);
        }
        EXPECT_EQ(list.Path(), photos);
        EXPECT_EQ(listed(list), QStringList{QStringLiteral("cat.jpg")});
    }
}

TEST_F(FileListBoxTest, FollowsTheFolderAndEmptiesWhenItDisappears)
{
    const QString photos = folder(QStringLiteral("photos"));
    touch(photos, QStringLiteral("cat.jpg"));
    touch(photos, QStringLiteral("dog.jpg"));
    FileListBox list;
    list.setPattern(QString::fromLatin1(kPhotoPattern));
    list.setPath(photos);
    // The spy starts after setPath, so it counts only what follows.
    QSignalSpy clicks(&list, &FileListBox::Click);
    // The names are cat.jpg then dog.jpg, so index 1 is dog.jpg; setting it emits Click once.
    list.setListIndex(1);
    EXPECT_EQ(list.FileName(), QStringLiteral("dog.jpg"));
    EXPECT_EQ(clicks.count(), 1);

    // ant.jpg sorts first and pushes dog.jpg from index 1 to index 2, so the choice must follow
    // the name, not the index.
    touch(photos, QStringLiteral("ant.jpg"));
    // No Refresh is called: the list must notice the change while the event loop runs, within 60
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.ListCount() == 3; }, 60000)) << "a new file appears by itself";
    EXPECT_EQ(list.FileName(), QStringLiteral("dog.jpg")) << "the chosen file stays chosen";
    EXPECT_EQ(clicks.count(), 1) << "reading the folder again is no choice of the user's";

    ASSERT_TRUE(QDir(photos).removeRecursively());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.ListCount() == 0; }, 60000));
    EXPECT_EQ(list.FileName(), QString());
    // Refresh on a folder that is gone must not throw, and it keeps the stored path.
    list.Refresh();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.Path(), photos);
}

TEST_F(FileListBoxTest, ThousandsOfFilesAreAllListedInOrder)
{
    const QString big = folder(QStringLiteral("big"));
    constexpr int kFiles = 5000;
    for (int i = 0; i < kFiles; ++i) {
        // Padded to five digits, so 42 gives photo 00042.JPG and name order is number order.
        // Opening for writing makes an empty file.
        QFile file(big + QStringLiteral("/photo %1.JPG").arg(i, 5, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    touch(big, QStringLiteral("readme.txt"));
    FileListBox list;
    list.setPattern(QString::fromLatin1(kPhotoPattern));
    list.setPath(big);
    ASSERT_EQ(list.ListCount(), kFiles);
    EXPECT_EQ(list.List(0), QStringLiteral("photo 00000.JPG"));
    EXPECT_EQ(list.List(kFiles - 1), QStringLiteral("photo 04999.JPG"));
}

TEST_F(FileListBoxTest, DoubleClickAndClickComeFromTheMouse)
{
    const QString photos = folder(QStringLiteral("photos"));
    touch(photos, QStringLiteral("cat.jpg"));
    touch(photos, QStringLiteral("dog.jpg"));
    FileListBox list;
    // Big enough that the point (5, 190) lies inside the widget, below the two names.
    list.resize(300, 200);
    list.setPattern(QString::fromLatin1(kPhotoPattern));
    list.setPath(photos);
    list.show();
    QSignalSpy clicks(&list, &FileListBox::Click);
    QSignalSpy doubleClicks(&list, &FileListBox::DblClick);
    // The centre of row 1, which is dog.jpg.
    const QPoint dog = list.visualRect(list.model()->index(1, 0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, dog);
    EXPECT_GE(clicks.count(), 1);
    EXPECT_EQ(list.FileName(), QStringLiteral("dog.jpg"));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, dog);
    EXPECT_EQ(doubleClicks.count(), 1);
    // Empty space below the names is no file.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, 190));
    EXPECT_EQ(doubleClicks.count(), 1);
}

} // namespace
