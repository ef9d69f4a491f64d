/*
 * Tests the shared shell procedures against a scratch install and home folder: language texts
 * looked up in a language file whatever the case of its name, settings read and written,
 * whole-number settings read back from hand-edited values, the documents folder found through the
 * user-dirs file, and files handed to a desktop opener.
 */
#include "platform/desktop/DesktopShell.h"
#include "platform/system/InstallFolder.h"
#include "shell/basMisc.h"
#include "support/LumenoTest.h"

#include <QDir>
#include <QFileInfo>

namespace {

using SharedProceduresTest = LumenoTest;

TEST_F(SharedProceduresTest, LanguageFileFoundWhateverTheCaseOfItsName)
{
    // With no language file present, the lookup returns the default text it was given.
    EXPECT_EQ(ReadLanguageText(QStringLiteral("Tool4"), QStringLiteral("Crop")), QStringLiteral("Crop"));

    const QStringList spellings
        = {QStringLiteral("Language.ini"), QStringLiteral("language.ini"), QStringLiteral("LANGUAGE.INI")};
    for (const QString& name : spellings) {
        // The section is written as tool4 while the lookup asks for Tool4, so the section name is
        // matched without regard to case as well.
        const QString file = writeFile(name, "[tool4]\r\ncaption=Snip\r\n");
        EXPECT_EQ(ReadLanguageText(QStringLiteral("Tool4"), QStringLiteral("Crop")), QStringLiteral("Snip"))
            << name.toStdString();
        // Each spelling is removed before the next is written, so only one file exists at a time
        // and an earlier spelling cannot answer for a later one.
        QFile::remove(file);
    }
}

TEST_F(SharedProceduresTest, SettingsReadGivesDefaultsWithoutCreatingTheFile)
{
    EXPECT_EQ(readSetting(Setting::SlideshowDelay, QString::fromLatin1(SettingDefault::MainWindow::SlideshowDelay)),
              QStringLiteral("2"));
    // Reading a setting hands back the default it was given and does not create the settings file;
    // only the write below does.
    EXPECT_FALSE(QFileInfo::exists(installFolder::settingsFile()));

    EXPECT_TRUE(writeSetting(Setting::DlgEmailTitle, QStringLiteral("Send it!")));
    // The written setting lands in section DLGEMAILTITLE under the key Caption.
    EXPECT_EQ(
        ReadINIValue(installFolder::settingsFile(), QStringLiteral("DLGEMAILTITLE"), QStringLiteral("Caption"), QString()),
        QStringLiteral("Send it!"));
}

// A whole-number setting edited by hand: what cannot be read counts as the default.
TEST_F(SharedProceduresTest, WholeNumberSettingThatCannotBeReadIsItsDefault)
{
    // The read allows 0 to 2 with default 1: "1.5" and "2.5" both read as 2, so halves round to
    // even; "3" and "-1" fall back to 1 instead of being clamped; text, hex, overflow and nan also
    // give 1.
    const struct {
        const char* stored; // nullptr: no such key
        int read;
    } cases[] = {{nullptr, 1}, {"0", 0}, {"2", 2},  {" 2 ", 2},   {"1.5", 2}, {"2.5", 2},        {"-0.4", 0}, {"abc", 1},
                 {"", 1},      {"3", 1}, {"-1", 1}, {"1e999", 1}, {"nan", 1}, {"4294967296", 1}, {"0x2", 1}};
    for (const auto& c : cases) {
        // An empty file stands for the case where the key is absent.
        writeFile(QStringLiteral("Lumeno.ini"), c.stored ? QByteArray("[MyDocs]\nValue=") + c.stored + "\n" : QByteArray());
        EXPECT_EQ(readWholeNumberSetting(Setting::MyDocsValue, "1", 0, 2), c.read) << (c.stored ? c.stored : "(none)");
    }
}

TEST_F(SharedProceduresTest, DocumentsFolderFromUserDirsElseHome)
{
    // Without a user-dirs file, the documents folder is the home folder itself.
    EXPECT_EQ(GetSpecialFolderPath(kFolderMyDocuments), homeDir()) << "no user dirs: the home folder";

    QDir(homeDir()).mkpath(QStringLiteral("Meine Dokumente"));
    // The documents entry holds $HOME, which the lookup expands to the home path.
    writeFile(homeDir() + QStringLiteral("/.config/user-dirs.dirs"),
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Meine Dokumente\"\n");
    EXPECT_EQ(GetSpecialFolderPath(kFolderMyDocuments), homeDir() + QStringLiteral("/Meine Dokumente"));

    // An unknown folder number gives an empty path.
    EXPECT_EQ(GetSpecialFolderPath(7), QString());
}

TEST_F(SharedProceduresTest, ShellOpenFileReportsMissingFileQuietly)
{
    int opened = 0;
    // The replaced opener counts its calls, so nothing outside the test is launched.
    desktopShell::setOpenerForTests([&](const QUrl& url) {
        ++opened;
        EXPECT_TRUE(url.isLocalFile());
        return true;
    });
    // Results above 32 mean success. A missing file fails before the opener is called and shows no
    // message.
    EXPECT_LE(ShellOpenFile(installDir() + QStringLiteral("/help/missing guide.pdf")), 32);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(messages().isEmpty());

    // The file name is full of shell characters; the opener still receives it as a local-file URL.
    const QString guide = writeFile(QStringLiteral("help/guide; rm -rf ~.html"), "<html></html>");
    EXPECT_GT(ShellOpenFile(guide), 32);
    EXPECT_EQ(opened, 1);

    // An opener that reports failure makes ShellOpenFile fail too.
    desktopShell::setOpenerForTests([](const QUrl&) { return false; });
    EXPECT_LE(ShellOpenFile(guide), 32);
}

} // namespace
