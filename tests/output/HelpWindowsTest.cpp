#include "output/help/HelpWindows.h"
#include "output/help/frmHelp.h"
#include "output/help/frmSamples.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/LocalPageBrowser.h"
#include "platform/controls/asxToolButton.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/dialogs/MessageBox.h"
#include "support/WindowsTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

namespace {

class HelpWindowsTest : public WindowsTest {
protected:
    // Every test starts with an opener that only records; tests that need the desktop's own way of
    // opening set it back to nullptr.
    void SetUp() override
    {
        WindowsTest::SetUp();
        desktopShell::setOpenerForTests([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }

    // Opens the help window over `owner` and returns it, left open.
    frmHelp* openHelp(QWidget* owner = nullptr)
    {
        // Null when no help window was shown, or when it was deleted before the return.
        QPointer<frmHelp> shown;
        DialogRunner::setHandler([&shown](QWidget& window) { shown = qobject_cast<frmHelp*>(&window); });
        helpWindows::LoadHelp(owner);
        return shown.data();
    }

    frmSamples* openIdeas(QWidget* owner = nullptr)
    {
        QPointer<frmSamples> shown;
        DialogRunner::setHandler([&shown](QWidget& window) { shown = qobject_cast<frmSamples*>(&window); });
        helpWindows::ShowIdeas(owner);
        return shown.data();
    }

    // The ideas pages as they ship, from the build folder.
    void installShippedPages()
    {
        // Each file under the build's data folder is copied to the same relative path under data/
        // in the install folder, subfolders included.
        const QDir shipped(QStringLiteral(LUMENO_BUILD_DIR "/data"));
        QDirIterator files(shipped.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            writeFile(QStringLiteral("data/") + shipped.relativeFilePath(file), readBytes(file));
        }
    }

    QList<QUrl> opened;
};

// The window belongs to its owner and opens on the videos choice; clicking either picture selects
// its matching option and clears the other.
TEST_F(HelpWindowsTest, HelpOpensWithVideosChosenAndThePicturesChoose)
{
    QWidget owner;
    frmHelp* help = openHelp(&owner);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->parentWidget(), &owner);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->lblTitle->text(), QStringLiteral("Help"));
    EXPECT_EQ(shownCaption(*help->opt1), QStringLiteral("Launch Videos"));
    EXPECT_EQ(shownCaption(*help->opt2), QStringLiteral("View User Guide"));
    EXPECT_EQ(help->cmdOK->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(help->cmdCancel->Caption(), QStringLiteral("Cancel"));
    EXPECT_TRUE(help->opt1->isChecked());

    QTest::mouseClick(help->picUserGuide, Qt::LeftButton);
    EXPECT_TRUE(help->opt2->isChecked());
    EXPECT_FALSE(help->opt1->isChecked());
    QTest::mouseClick(help->picVideos, Qt::LeftButton);
    EXPECT_TRUE(help->opt1->isChecked());
    help->cmdCancel_Click();
    EXPECT_FALSE(help->isVisible());
}

// With no videos program, the OK press only warns, with no title and the exclamation icon, and the
// window stays for another try. Once a guide file exists, choosing it hands the opener a file URL
// inside the install folder and closes the window.
TEST_F(HelpWindowsTest, VideosThatAreNotInstalledSayHowAndTheWindowStays)
{
    QPointer<frmHelp> help = openHelp();
    ASSERT_TRUE(help);
    help->cmdOK_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("It appears you have not installed the videos. Please install them and try again."));
    EXPECT_EQ(messages()[0].title, QString());
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Exclamation);
    EXPECT_TRUE(help->isVisible());

    // Another choice from the same window.
    writeFile(QStringLiteral("userguide.pdf"), "%PDF-1.4\n");
    help->picUserGuide_Click();
    help->cmdOK_Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(installDir()).filePath(QStringLiteral("userguide.pdf"))));
    EXPECT_FALSE(help->isVisible());
}

// A Videos program that can run is started, and the window closes without a message. The mark
// appears only later, because the program runs on its own, so the wait allows ten seconds. Once
// the file can no longer be executed, the OK press shows nothing and the window stays.
TEST_F(HelpWindowsTest, InstalledVideosAreStartedDirectly)
{
    // A program named like the videos, whose only work is to leave a mark.
    const QString mark = QDir(tempRoot()).filePath(QStringLiteral("videos ran"));
    // The script touches the mark path, quoted because the path holds a space.
    const QString program
        = writeFile(QStringLiteral("Videos"), QByteArray("#!/bin/sh\ntouch \"") + mark.toLocal8Bit() + "\"\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);

    QPointer<frmHelp> help = openHelp();
    ASSERT_TRUE(help);
    help->cmdOK_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&mark] { return QFile::exists(mark); }, 10000));

    // Not a program: the window stays, without a message.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    help = openHelp();
    help->cmdOK_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(help->isVisible());
}

// Choosing the guide when there is no guide file shows an exclamation notice without calling the
// opener. The window stays, and Escape then closes it.
TEST_F(HelpWindowsTest, AMissingGuideSaysSoInsteadOfClosingSilently)
{
    QPointer<frmHelp> help = openHelp();
    help->opt2->setChecked(true);
    help->cmdOK_Click();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("It appears the user guide is missing. Please install Lumeno again and try again."));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Exclamation);
    EXPECT_TRUE(help->isVisible());
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible()) << "Escape closes the help window";
}

TEST_F(HelpWindowsTest, AComputerWithNoProgramForTheGuideSaysSo)
{
    // The desktop's opener as this machine would run it, standing in for xdg-open.
    const QByteArray path = qgetenv("PATH");
    desktopShell::setOpenerForTests(nullptr);
    writeFile(QStringLiteral("userguide.pdf"), "%PDF-1.4\n");
    // When the notice comes: during the OK press, never, or after the window has closed.
    enum class Told { AtOnce, Never, Later };
    const struct {
        const char* opener;
        Told told;
    } cases[] = {
        {"echo 'xdg-open: no method available' >&2; exit 3", Told::AtOnce},
        {"exit 0", Told::Never},
        {"sleep 3", Told::Never},         // a viewer still showing the guide
        {"sleep 6; exit 3", Told::Later}, // a slow search of the desktop's programs
    };
    const QString noProgram = QStringLiteral("It appears this computer has no program to show the user guide. "
                                             "Please install a PDF reader and try again.");
    for (const auto& c : cases) {
        // A folder each: a shell still running an earlier stand-in reads on in its file.
        const QString bin = QDir(tempRoot()).filePath(QStringLiteral("bin%1").arg(&c - cases));
        // The case's folder goes before the saved PATH, so its xdg-open is found before any
        // installed one.
        qputenv("PATH", QFile::encodeName(bin) + ':' + path);
        const QString program = writeFile(bin + QStringLiteral("/xdg-open"), QByteArray("#!/bin/sh\n") + c.opener + "\n");
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        const qsizetype before = messages().size();
        QPointer<frmHelp> help = openHelp();
        ASSERT_TRUE(help);
        help->opt2->setChecked(true);
        help->cmdOK_Click();
        // A quick failure leaves the window up, so it is cancelled here before the next case opens
        // another.
        if (c.told == Told::AtOnce) {
            ASSERT_EQ(messages().size(), before + 1) << c.opener;
            EXPECT_EQ(messages().last().text, noProgram);
            EXPECT_EQ(messages().last().title, QString());
            EXPECT_EQ(messages().last().icon, MessageBox::Icon::Exclamation);
            EXPECT_TRUE(help->isVisible()) << "the window stays for another choice";
            help->cmdCancel_Click();
        } else {
            EXPECT_EQ(messages().size(), before) << c.opener;
            EXPECT_FALSE(help && help->isVisible()) << c.opener;
        }
        if (c.told == Told::Later) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return messages().size() == before + 1; }, 15000)) << c.opener;
            EXPECT_EQ(messages().last().text, noProgram);
        }
        processEvents();
    }
    QTest::qWait(1500); // the stand-in viewer ends
    qputenv("PATH", path);
}

// The desktop may take seconds to answer: from the click on, the pointer says the guide is
// on its way, until the guide shows or the notice says why it cannot.
TEST_F(HelpWindowsTest, TheGuideShowsAtOnceThatItIsOnItsWay)
{
    writeFile(QStringLiteral("userguide.pdf"), "%PDF-1.4\n");
    // Busy means an override cursor is set and has the busy shape; with no override cursor it
    // counts as not busy.
    const auto busy
        = [] { return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor; };

    // An answer at once.
    bool busyWhileAsked = false;
    // The opener fails at once. The pointer must already be busy inside the call, and back to
    // normal by the time the notice is listed.
    desktopShell::setOpenerForTests([&](const QUrl&) {
        busyWhileAsked = busy();
        return false;
    });
    QPointer<frmHelp> help = openHelp();
    ASSERT_TRUE(help);
    help->opt2->setChecked(true);
    help->cmdOK_Click();
    EXPECT_TRUE(busyWhileAsked);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_FALSE(busy()) << "the pointer is back with the notice";
    help->cmdCancel_Click();

    // A slow search of the desktop's programs, by a stand-in for xdg-open: the help window
    // goes after its wait, and the pointer stays busy until the notice.
    desktopShell::setOpenerForTests(nullptr);
    const QByteArray path = qgetenv("PATH");
    const QString bin = QDir(tempRoot()).filePath(QStringLiteral("bin"));
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    const QString program = writeFile(bin + QStringLiteral("/xdg-open"), "#!/bin/sh\nsleep 6; exit 3\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    bool busyAtNotice = true;
    // The message handler samples the cursor as the notice is shown. busyAtNotice starts true, so
    // a notice that never comes fails the check.
    MessageBox::setHandler([&](const MessageBox::Request&) {
        busyAtNotice = busy();
        return MessageBox::Answer::OK;
    });
    help = openHelp();
    ASSERT_TRUE(help);
    help->opt2->setChecked(true);
    help->cmdOK_Click();
    EXPECT_FALSE(help && help->isVisible());
    EXPECT_TRUE(busy()) << "still searching";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !busy(); }, 20000));
    EXPECT_FALSE(busyAtNotice);
    qputenv("PATH", path);
}

// The built guide must be a PDF of at least three pages. Page objects are counted as "/Type /Page"
// followed by a newline or a space, which leaves out "/Type /Pages".
TEST_F(HelpWindowsTest, TheBuildShipsAUserGuide)
{
    const QByteArray guide = readBytes(QStringLiteral(LUMENO_BUILD_DIR "/userguide.pdf"));
    ASSERT_FALSE(guide.isEmpty());
    EXPECT_TRUE(guide.startsWith("%PDF-"));
    EXPECT_GE(guide.count("/Type /Page\n") + guide.count("/Type /Page "), 3) << "several pages";
}

// The shipped ideas page opens from its own path with its text and three pictures, each read
// through loadResource and decoded from its bytes. Addresses outside its folder, such as web,
// mail, another file in the install folder or a path going up, leave the page where it was, load
// nothing and raise refused. A page from its own folder is followed, and backward returns to the
// index. The Exit and OK buttons both close the window.
TEST_F(HelpWindowsTest, IdeasPageLoadsWithItsPicturesAndFollowsOnlyItsOwnLinks)
{
    installShippedPages();
    QWidget owner;
    QPointer<frmSamples> ideas = openIdeas(&owner);
    ASSERT_TRUE(ideas);
    EXPECT_EQ(ideas->parentWidget(), &owner);
    EXPECT_EQ(ideas->lblTitle->text(), QStringLiteral("Lumeno Ideas"));
    EXPECT_EQ(ideas->cmdYes->Caption(), QStringLiteral("OK"));
    LocalPageBrowser& page = *ideas->WB1;
    const QUrl index = QUrl::fromLocalFile(frmSamples::ideasPagePath());
    EXPECT_EQ(page.source(), index);
    EXPECT_TRUE(page.toPlainText().contains(QStringLiteral("Things to make with a photo!")));
    for (const char* picture : {"birthday-card", "comic-strip", "treasure-map"}) {
        const QUrl url = index.resolved(QUrl(QStringLiteral("pictures/%1.svg").arg(QString::fromLatin1(picture))));
        const QImage drawn = page.document()->resource(QTextDocument::ImageResource, url).value<QImage>();
        const QByteArray bytes = page.loadResource(QTextDocument::ImageResource, url).toByteArray();
        EXPECT_FALSE(bytes.isEmpty()) << picture;
        EXPECT_FALSE(QImage::fromData(bytes).isNull()) << picture << " draws";
        Q_UNUSED(drawn);
    }

    QSignalSpy refused(&page, &LocalPageBrowser::refused);
    const QUrl outside[] = {
        QUrl(QStringLiteral("http://127.0.0.1/")),
        QUrl::fromLocalFile(QDir(installDir()).filePath(QStringLiteral("Lumeno.ini"))),
        QUrl(QStringLiteral("../Language.ini")),
        QUrl(QStringLiteral("mailto:someone@example.org")),
    };
    for (const QUrl& url : outside) {
        page.setSource(url);
        EXPECT_EQ(page.source(), index) << url.toString().toStdString();
        EXPECT_TRUE(page.loadResource(QTextDocument::ImageResource, url).toByteArray().isEmpty());
    }
    // A lower bound, since a single address may raise refused more than once.
    EXPECT_GE(refused.size(), int(std::size(outside)));

    page.setSource(QUrl(QStringLiteral("grown-ups.html")));
    EXPECT_EQ(page.source(), index.resolved(QUrl(QStringLiteral("grown-ups.html"))));
    page.backward();
    EXPECT_EQ(page.source(), index);

    ideas->cmdExit_Click();
    EXPECT_FALSE(ideas->isVisible());
    ideas = openIdeas();
    ideas->cmdYes_Click();
    EXPECT_FALSE(ideas->isVisible());
}

// With its root folder set to data, the browser's document is asked directly for what a page might
// reference. Pictures and style sheets outside the folder, reached by file URL, by plain absolute
// path or by ../ steps, and a user resource, must each come back as neither image nor bytes. A
// picture under data/pictures must still resolve relative to the page.
TEST_F(HelpWindowsTest, IdeasPagesTakePicturesAndStyleSheetsOnlyFromTheirOwnFolder)
{
    const QString outsideFolder = QDir(tempRoot()).filePath(QStringLiteral("outside"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString outsidePicture = outsideFolder + QStringLiteral("/secret.png");
    QDir().mkpath(outsideFolder);
    ASSERT_TRUE(picture.save(outsidePicture));
    const QString sheet = writeFile(outsideFolder + QStringLiteral("/look.css"), "p { color: red; }");
    const QString data = QDir(installDir()).filePath(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/pictures"));
    ASSERT_TRUE(picture.save(data + QStringLiteral("/pictures/own.png")));
    const QString page = writeFile(data + QStringLiteral("/page.html"), "<html><body><p>Ideas</p></body></html>");

    LocalPageBrowser browser;
    browser.setRootFolder(data);
    browser.Navigate(page);
    ASSERT_EQ(browser.source(), QUrl::fromLocalFile(page));
    const struct {
        int type;
        QUrl url;
    } outside[] = {
        {QTextDocument::ImageResource, QUrl::fromLocalFile(outsidePicture)},           // file:///...
        {QTextDocument::ImageResource, QUrl(outsidePicture)},                          // an absolute path
        {QTextDocument::ImageResource, QUrl(QStringLiteral("../outside/secret.png"))}, // up and out
        {QTextDocument::ImageResource, QUrl(QStringLiteral("../../outside/secret.png"))},
        {QTextDocument::StyleSheetResource, QUrl::fromLocalFile(sheet)},
        {QTextDocument::StyleSheetResource, QUrl(QStringLiteral("../outside/look.css"))},
        {QTextDocument::UserResource, QUrl::fromLocalFile(outsidePicture)},
    };
    for (const auto& c : outside) {
        // What the document's layout asks for as it draws the page.
        const QVariant got = browser.document()->resource(c.type, c.url);
        EXPECT_TRUE(got.value<QImage>().isNull() && got.toByteArray().isEmpty()) << c.url.toString().toStdString();
    }
    const QVariant own
        = browser.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("pictures/own.png")));
    // Either form counts for the folder's own picture, since the document may hold it decoded or
    // as bytes.
    EXPECT_FALSE(own.toByteArray().isEmpty() && own.value<QImage>().isNull()) << "its own pictures still draw";
}

// With no ideas page installed, the window still opens without a message box, no page source is
// set, and a note fills the browser instead.
TEST_F(HelpWindowsTest, AMissingIdeasPageShowsANoteAndNothingElse)
{
    QPointer<frmSamples> ideas = openIdeas();
    ASSERT_TRUE(ideas);
    EXPECT_TRUE(ideas->isVisible());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(ideas->WB1->source().isValid());
    EXPECT_FALSE(ideas->WB1->toPlainText().isEmpty());
}

// The texts of both windows and their two notices are collected with the built-in strings, then
// again after the shipped language file is installed. Captions and messages must match one for
// one, so the file must repeat each built-in text.
TEST_F(HelpWindowsTest, ShippedLanguageFileHoldsTheBuiltInTexts)
{
    // Each call opens and closes both windows and sets off the no-videos and missing-guide
    // notices, so it adds two messages.
    auto texts = [this] {
        QStringList shown;
        frmHelp* help = openHelp();
        shown << help->lblTitle->text() << shownCaption(*help->opt1) << shownCaption(*help->opt2) << help->cmdOK->Caption()
              << help->cmdCancel->Caption();
        help->cmdOK_Click(); // the NoHelp message
        help->opt2->setChecked(true);
        help->cmdOK_Click(); // the missing guide's message
        help->cmdCancel_Click();
        frmSamples* ideas = openIdeas();
        shown << ideas->lblTitle->text() << ideas->cmdYes->Caption();
        ideas->cmdYes_Click();
        processEvents();
        return shown;
    };
    const QStringList builtIn = texts();
    ASSERT_EQ(messages().size(), 2);
    ASSERT_TRUE(installShippedLanguageFile());
    EXPECT_EQ(texts(), builtIn);
    ASSERT_EQ(messages().size(), 4);
    EXPECT_EQ(messages()[2].text, messages()[0].text);
    EXPECT_EQ(messages()[3].text, messages()[1].text);
}

} // namespace
