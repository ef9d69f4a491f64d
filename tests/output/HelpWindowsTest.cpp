#include "output/help/HelpWindows.h"
#include "output/help/frmHelp.h"
#include "output/help/frmSamples.h"
#include "platform/DesktopShell.h"
#include "platform/DialogRunner.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/LocalPageBrowser.h"
#include "platform/controls/asxToolButton.h"
#include "support/WindowsTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

namespace {

class HelpWindowsTest : public WindowsTest {
protected:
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
        const QDir shipped(QStringLiteral(LUMENO_BUILD_DIR "/data"));
        QDirIterator files(shipped.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            writeFile(QStringLiteral("data/") + shipped.relativeFilePath(file), readBytes(file));
        }
    }

    QList<QUrl> opened;
};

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

TEST_F(HelpWindowsTest, InstalledVideosAreStartedDirectly)
{
    // A program named like the videos, whose only work is to leave a mark.
    const QString mark = QDir(tempRoot()).filePath(QStringLiteral("videos ran"));
    const QString program = writeFile(QStringLiteral("Videos"),
                                      QByteArray("#!/bin/sh\ntouch \"") + mark.toLocal8Bit() + "\"\n");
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

TEST_F(HelpWindowsTest, TheBuildShipsAUserGuide)
{
    const QByteArray guide = readBytes(QStringLiteral(LUMENO_BUILD_DIR "/userguide.pdf"));
    ASSERT_FALSE(guide.isEmpty());
    EXPECT_TRUE(guide.startsWith("%PDF-"));
    EXPECT_GE(guide.count("/Type /Page\n") + guide.count("/Type /Page "), 3) << "several pages";
}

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
        EXPECT_TRUE(page.loadResource(QTextDocument::ImageResource, url).isNull());
    }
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

TEST_F(HelpWindowsTest, AMissingIdeasPageShowsANoteAndNothingElse)
{
    QPointer<frmSamples> ideas = openIdeas();
    ASSERT_TRUE(ideas);
    EXPECT_TRUE(ideas->isVisible());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(ideas->WB1->source().isValid());
    EXPECT_FALSE(ideas->WB1->toPlainText().isEmpty());
}

TEST_F(HelpWindowsTest, ShippedLanguageFileHoldsTheBuiltInTexts)
{
    auto texts = [this] {
        QStringList shown;
        frmHelp* help = openHelp();
        shown << help->lblTitle->text() << shownCaption(*help->opt1) << shownCaption(*help->opt2)
              << help->cmdOK->Caption() << help->cmdCancel->Caption();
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
