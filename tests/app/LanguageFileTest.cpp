/*
 * Holds the shipped language file to the program's built-in English. The file must match the
 * source asset byte for byte, use Windows line breaks and Windows-1252 text, and give each section
 * exactly one Caption key. The main window's sections must come first, in the order MainTexts
 * lists them. Each window is then read twice, once with its built-in texts and once after
 * installShippedLanguageFile, and the shown texts must agree. Because of that second read, each
 * test takes its built-in reading before it installs the file.
 */
#include "ShownMainTexts.h"

#include "app/frmLauncher.h"
#include "app/frmWelcome.h"
#include "app/mainwindow/MainTexts.h"
#include "app/mainwindow/MainWindow.h"
#include "app/options/frmOptions.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "platform/controls/asxLineHeaderEx.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/CaptionText.h"
#include "platform/settings/IniFile.h"
#include "effects/EffectFlags.h"
#include "shell/ToolPanels.h"
#include "support/WindowsTest.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSet>

namespace {

// The language file as it ships: beside the program, in the build folder.
const QString kShippedFile = QStringLiteral(LUMENO_BUILD_DIR "/Language.ini");

// Its helpers load a window, read what it shows and unload it again, so a later call meets a
// freshly built window.
class LanguageFileTest : public WindowsTest {
protected:
    // The texts of the other windows that read the language file today.
    static QStringList launcherAndWelcomeTexts()
    {
        QStringList texts;
        // The launcher is read while loaded and unloaded at once, so the next load builds it anew
        // from whichever texts are in force.
        frmLauncher& launcher = frmLauncher::load();
        texts << launcher.lblTitle->text() << captionText(launcher.cmdSimpleMode->Caption())
              << captionText(launcher.cmdAdvMode->Caption()) << captionText(launcher.cmdVideos->Caption());
        frmLauncher::unload();
        // Built and deleted on each call, so a call made after the file is installed reads the
        // file's words.
        auto* welcome = new frmWelcome();
        texts << welcome->lblDesc->text() << shownCaption(*welcome->chkShow);
        delete welcome;
        return texts;
    }

    // The banner of the effects panel for each effect, as its slide-in names it.
    static QStringList effectBanners(MainWindow& w)
    {
        QStringList banners;
        // For effects 1 to 12, setting the current effect and running one tick of the slide-in
        // timer makes the panel's banner name that effect. List index 10 therefore holds effect
        // 11.
        for (qint16 effect = 1; effect <= 12; ++effect) {
            ownEffectFlags().gCurrentSFX = effect;
            w.toolPanels().tmrAnimateSFX_Timer();
            banners << w.panelSFX->LN1->Caption();
        }
        return banners;
    }
};

// One section of the file, with its keys in the order they appear.
struct Section {
    QString name;
    QStringList keys;
};

TEST_F(LanguageFileTest, ShippedFileIsATemplateInTheMainWindowsOrder)
{
    const QByteArray bytes = readBytes(kShippedFile);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes, readBytes(QStringLiteral(LUMENO_SOURCE_DIR "/assets/Language.ini")));
    // Equal counts mean every line feed follows a carriage return, so no bare Unix line break is
    // present.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "Windows line breaks only";
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // None of these bytes occurs in Windows-1252 text, so finding any of them fails the encoding
    // check.
    for (const char unassigned : {'\x81', '\x8d', '\x8f', '\x90', '\x9d', '\0'})
        EXPECT_FALSE(bytes.contains(unassigned)) << "not Windows-1252 text";

    QList<Section> sections;
    // Splitting on line feeds and trimming drops the trailing carriage return. Blank lines and
    // lines starting with ';' are skipped.
    for (const QByteArray& rawLine : bytes.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            ASSERT_TRUE(line.endsWith(']')) << line.constData();
            // Drops the brackets. For example, "[Launcher]" has size 10, and mid(1, 8) gives
            // "Launcher".
            sections.append({QString::fromLatin1(line.mid(1, line.size() - 2)), {}});
            continue;
        }
        ASSERT_FALSE(sections.isEmpty()) << "a value before the first section";
        sections.last().keys << QString::fromLatin1(line.left(line.indexOf('=')));
    }
    QSet<QString> seen;
    // Names are compared in lower case, so "Launcher" and "launcher" count as the same section
    // appearing twice.
    for (const Section& section : sections) {
        EXPECT_EQ(section.keys, QStringList{QStringLiteral("Caption")}) << section.name.toStdString();
        EXPECT_FALSE(seen.contains(section.name.toLower())) << "twice: " << section.name.toStdString();
        seen.insert(section.name.toLower());
    }

    // The main window's texts first, in the order the window reads them, each with the
    // window's English default.
    QStringList mainOrder;
    // A section that MainTexts lists more than once enters the order only at its first appearance.
    // The "(missing)" default makes an absent key fail the comparison.
    for (const MainTexts::Text& text : MainTexts::sections()) {
        if (!mainOrder.contains(text.section))
            mainOrder << text.section;
        EXPECT_EQ(ini::readValue(kShippedFile, text.section, QStringLiteral("Caption"), QStringLiteral("(missing)")),
                  text.englishDefault)
            << text.section.toStdString();
    }
    // Asserted first so the loop below cannot index past the sections found. The file's leading
    // sections must then match the main window's order position by position.
    ASSERT_GE(sections.size(), mainOrder.size());
    for (qsizetype i = 0; i < mainOrder.size(); ++i)
        EXPECT_EQ(sections[i].name, mainOrder[i]);

    // The other windows that read the file today.
    for (const char* other :
         {"ApplicationName", "Launcher", "BtnSimple", "BtnAdv", "BtnVideos", "LblWelcomeTip", "Welcome_Bubble"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(other).toLower())) << other;
    // The splash window's and the print jobs' default; the launcher's title differs.
    EXPECT_EQ(ini::readValue(kShippedFile, QStringLiteral("ApplicationName"), QStringLiteral("Caption"), {}),
              QStringLiteral("Lumeno"));
}

TEST_F(LanguageFileTest, ShippedFileHoldsTheOptionsDialogsTexts)
{
    // Besides the dialog's own texts, its message sentences must also be in the file, word for
    // word.
    QList<frmOptions::Text> texts = frmOptions::texts();
    texts << frmOptions::Text{"DlgOptionsBrowse", "Choose the default location:"}
          << frmOptions::Text{"DlgOptionsNoAddress", "Please enter a valid e-mail address or switch this option off"}
          << frmOptions::Text{"DlgOptionsReset", "All warnings and reminders reset"}
          << frmOptions::Text{"DlgOptionsNotSaved",
                              "The settings could not be saved. The settings file Lumeno.ini "
                              "may be read-only, or the disk may be full."}
          << frmOptions::Text{"DlgOptionsFolderNotKept",
                              "The name of this folder cannot be kept in the settings file Lumeno.ini. "
                              "Please choose another folder."};
    for (const frmOptions::Text& text : texts)
        EXPECT_EQ(ini::readValue(kShippedFile, QString::fromLatin1(text.section), QStringLiteral("Caption"),
                                 QStringLiteral("(missing)")),
                  QString::fromLatin1(text.englishDefault))
            << text.section;

    // The dialog shows the same with the shipped file as with its built-in texts.
    const auto shown = [] {
        // The dialog is loaded and unloaded on each call, so the second call reads a fresh dialog
        // built from the installed file.
        frmOptions& d = frmOptions::load();
        QStringList all{d.lblCaption->text(),          d.cmdOK->Caption(),        d.LN2->Caption(),
                        shownCaption(*d.chkAdvResize), shownCaption(*d.chkMyDox), d.lblRestart->text(),
                        d.TB1->ButtonCaption(7)};
        frmOptions::unload();
        return all;
    };
    const QStringList builtIn = shown();
    // If installing fails, the comparison below would only compare the built-in texts with
    // themselves.
    ASSERT_TRUE(installShippedLanguageFile());
    EXPECT_EQ(shown(), builtIn);
}

// The options' confirm button and a few sentences, as a child and a parent read them, with
// the built-in texts and with the shipped file.
TEST_F(LanguageFileTest, OptionsAndWelcomeWordsReadRight)
{
    const auto shown = [] {
        frmOptions& d = frmOptions::load();
        QStringList all{d.cmdOK->Caption(), shownCaption(*d.chkAdvSFX), shownCaption(*d.chkAdvResize),
                        shownCaption(*d.chkPopart), shownCaption(*d.chkMyDox)};
        frmOptions::unload();
        auto* welcome = new frmWelcome();
        all << welcome->lblDesc->text();
        delete welcome;
        return all;
    };
    // The same literal English is expected both times, so the file cannot drift from the built-in
    // texts even where both sides would change together.
    const QStringList expected{
        QStringLiteral("OK"),
        QStringLiteral("Enable advanced settings when applying special effects"),
        QStringLiteral("Enable advanced settings when resizing"),
        QStringLiteral("Enable advanced settings when applying popart effects"),
        QStringLiteral("Use My Documents Folder"),
        QStringLiteral("To start, open a picture by clicking on the yellow folder on the main toolbar.")};
    EXPECT_EQ(shown(), expected) << "built in";
    ASSERT_TRUE(installShippedLanguageFile());
    EXPECT_EQ(shown(), expected) << "shipped";
}

TEST_F(LanguageFileTest, ShippedFileShowsTheBuiltInTexts)
{
    // Everything built in is read before the file is installed, because the install changes what
    // later loads read.
    MainWindow& builtIn = loadMainWindow();
    const QList<ShownText> builtInTexts = shownMainTexts(builtIn);
    const QStringList builtInBanners = effectBanners(builtIn);
    MainWindow::unload();
    const QStringList builtInOthers = launcherAndWelcomeTexts();
    // With the built-in texts, the launcher's title carries the brand. With the file, it takes the
    // file's ApplicationName caption instead.
    EXPECT_EQ(frmLauncher::load().windowTitle(), QString::fromUtf8("Vantor\u2122 | Lumeno"));
    frmLauncher::unload();

    ASSERT_TRUE(installShippedLanguageFile());
    MainWindow& shipped = loadMainWindow();
    const QList<ShownText> shippedTexts = shownMainTexts(shipped);
    // The lists are compared pairwise by index, so they must first be the same length.
    ASSERT_EQ(shippedTexts.size(), builtInTexts.size());
    for (qsizetype i = 0; i < shippedTexts.size(); ++i)
        EXPECT_EQ(shippedTexts[i].text, builtInTexts[i].text) << shippedTexts[i].control.toStdString();

    // The effects banner spells one name its own way; the file holds the bar's spelling.
    QStringList expectedBanners = builtInBanners;
    // Asserted so the one substitution lands on effect 11's entry and on nothing else.
    ASSERT_EQ(expectedBanners[10], QStringLiteral("Prespective"));
    expectedBanners[10] = QStringLiteral("Perspective");
    EXPECT_EQ(effectBanners(shipped), expectedBanners);
    MainWindow::unload();

    EXPECT_EQ(launcherAndWelcomeTexts(), builtInOthers);
    EXPECT_EQ(frmLauncher::load().windowTitle(), QStringLiteral("Lumeno")) << "the one text the file shares";
}

} // namespace
