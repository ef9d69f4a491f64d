/*
 * Checks how the main window's captions, hints and labels are filled from the sections of a
 * Language.ini file. The list that shownMainTexts reads back is compared index by index with
 * MainTexts::sections(): entry i of one is the control for section i of the other. Index 0 is the
 * status bar, whose text gets a blank prefix and a version suffix, so most loops start at 1. The
 * texts are read when the window loads, so each test writes the file before loadMainWindow.
 * Header6's control is filled again from LblAQFX, so its expected text is handled apart.
 */
#include "ShownMainTexts.h"

#include "app/mainwindow/MainTexts.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "output/panels/ScanPanel.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "shell/panels/ProgressPanel.h"
#include "support/WindowsTest.h"

#include <QLabel>
#include <QRadioButton>

namespace {

using MainTextsTest = WindowsTest;

// Twenty blanks lead the status bar caption; the expectations add them instead of trimming the
// shown text.
const QString kStatusPrefix(20, QLatin1Char(' '));

// Linear scan with an exact, case-sensitive match, giving -1 when the name is absent; callers
// index with the result directly, so the name passed must be one of the sections.
qsizetype indexOf(const QList<MainTexts::Text>& sections, const char* section)
{
    for (qsizetype i = 0; i < sections.size(); ++i)
        if (sections[i].section == QLatin1String(section))
            return i;
    return -1;
}

// A language file giving every section the text "<section>!".
QByteArray fileNamingEverySection()
{
    // Each section gets a CRLF-ended header and a Caption key holding its own name plus '!', so
    // [Tool4] carries Caption=Tool4!; the names go through toLatin1, so the file is single-byte
    // text.
    QByteArray file;
    for (const MainTexts::Text& text : MainTexts::sections())
        file += "[" + text.section.toLatin1() + "]\r\nCaption=" + text.section.toLatin1() + "!\r\n";
    return file;
}

// With no language file, every control shows the English default of its own section.
TEST_F(MainTextsTest, WithoutLanguageFileEveryTextIsItsEnglishDefault)
{
    MainWindow& w = loadMainWindow();
    const QList<ShownText> shown = shownMainTexts(w);
    const QList<MainTexts::Text> sections = MainTexts::sections();
    // Both lists must hold the same 105 entries, or the index-by-index loop below would pair the
    // wrong control with a section.
    ASSERT_EQ(shown.size(), 105);
    ASSERT_EQ(sections.size(), 105);

    EXPECT_EQ(w.SBar->Caption(), kStatusPrefix + QStringLiteral("Lumeno - Version 1.1.0"));
    const QString focusBanner = QStringLiteral("Colour Focus - Select a colour, then press 'Apply':");
    EXPECT_EQ(w.pnlBrio->LN6->Caption(), focusBanner);
    EXPECT_EQ(w.cmdTool4->ToolTipText(), QStringLiteral("Resize"));
    // The toolbar keeps the doubled ampersand as stored, while shownMainTexts reports one, which
    // is why the loop collapses && to & for every section but Header6.
    EXPECT_EQ(w.FT3->ButtonCaption(1), QStringLiteral("Black && White"));
    EXPECT_EQ(w.FT4->ButtonCaption(21), QStringLiteral("Perspective"));
    EXPECT_EQ(w.panelSFX->lblOil->text(), QStringLiteral("Strength"));
    // lblOil and lblBlobs(1) both show the same text, so one section feeds more than one label.
    EXPECT_EQ(w.panelSFX->lblBlobs[1]->text(), QStringLiteral("Strength"));
    EXPECT_EQ(w.cmdSetZoom->ToolTipText(), QStringLiteral("Set Zoom Level"));
    EXPECT_EQ(w.Toolbar1->ButtonToolTipText(15), QStringLiteral("E-mail Photo to a Friend"));
    EXPECT_EQ(w.panelSFX->lbl3x3->text(), QStringLiteral("No settings for this effect. Simply click the 'Apply' button."));

    // Starts at 1 because entry 0, the status bar, carries the prefix and version checked above.
    for (qsizetype i = 1; i < shown.size(); ++i) {
        QString expected = sections[i].englishDefault;
        if (sections[i].section == QLatin1String("Header6"))
            expected = focusBanner; // set again below from LblAQFX
        else
            expected.replace(QStringLiteral("&&"), QStringLiteral("&"));
        // The control's name is streamed into the failure so a mismatch says which control went
        // wrong.
        EXPECT_EQ(shown[i].text, expected) << shown[i].control.toStdString();
    }
    // A load with no language file must raise no message box.
    EXPECT_TRUE(messages().isEmpty());
}

// Each control gets the text of its own section, so two sections swapped would show as a wrong
// name.
TEST_F(MainTextsTest, EveryTextComesFromItsOwnSection)
{
    writeFile(QStringLiteral("Language.ini"), fileNamingEverySection());
    MainWindow& w = loadMainWindow();
    const QList<ShownText> shown = shownMainTexts(w);
    const QList<MainTexts::Text> sections = MainTexts::sections();
    ASSERT_EQ(shown.size(), sections.size());
    // The file replaces only the name part of the status bar text; the blank prefix and the
    // version are still added around it.
    EXPECT_EQ(shown[0].text, kStatusPrefix + QStringLiteral("Statusbar! - Version 1.1.0"));
    for (qsizetype i = 1; i < shown.size(); ++i) {
        const QString section
            = sections[i].section == QLatin1String("Header6") ? QStringLiteral("LblAQFX") : sections[i].section;
        EXPECT_EQ(shown[i].text, section + QLatin1Char('!')) << shown[i].control.toStdString();
    }
}

// The language file is read only while the window loads: writing it with the window open changes
// nothing until the window is unloaded and loaded again, and then only Tool4's control differs.
TEST_F(MainTextsTest, FileWithOnlyTool4ChangesOnlyTheResizeHintFromTheNextOpening)
{
    // Defaults are taken from a window loaded with no language file; that window stays loaded for
    // the next check.
    const QList<ShownText> defaults = shownMainTexts(loadMainWindow());
    // Section and key are lower case while the list spells Tool4 and Caption, so the lookup must
    // ignore case; the two high bytes must be read as Windows-1252, not UTF-8, to match the
    // expected text below.
    writeFile(QStringLiteral("Language.ini"),
              "[tool4]\r\ncaption=Gr\xf6\xdf"
              "e\r\n"); // Windows-1252
    EXPECT_EQ(shownMainTexts(*MainWindow::loaded())[indexOf(MainTexts::sections(), "Tool4")].text, QStringLiteral("Resize"))
        << "read when the window loads";

    // Unloading makes the next loadMainWindow build a new window that reads the file.
    MainWindow::unload();
    const QList<ShownText> shown = shownMainTexts(loadMainWindow());
    ASSERT_EQ(shown.size(), defaults.size());
    const qsizetype tool4 = indexOf(MainTexts::sections(), "Tool4");
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QString expected = i == tool4 ? QString::fromUtf8("Gr\u00f6\u00dfe") : defaults[i].text;
        EXPECT_EQ(shown[i].text, expected) << shown[i].control.toStdString();
    }
}

// Captions on toolbars and labels show a doubled ampersand as one, while tooltips keep the text
// exactly as written and show markup as literal characters.
TEST_F(MainTextsTest, CaptionsShowOneAmpersandHintsShowTheTextAsWritten)
{
    writeFile(QStringLiteral("Language.ini"),
              "[BasicEffects1]\r\nCaption=Black && White\r\n"
              "[Tool1]\r\nCaption=Cut && Paste\r\n"
              "[Exit]\r\nCaption=<b>Bye</b>\r\n"
              "[LblOil]\r\nCaption=Salt && Pepper\r\n"
              "[ScanOption1]\r\nCaption=&Auto\r\n"
              "[BtnScan]\r\nCaption=Scan && Go\r\n"
              "[LblProgress]\r\nCaption=<i>wait</i>\r\n"
              "[Header6]\r\nCaption=Never seen\r\n");
    MainWindow& w = loadMainWindow();
    const QList<ShownText> shown = shownMainTexts(w);
    auto shownOf = [&shown](const char* control) {
        for (const ShownText& s : shown)
            if (s.control == QLatin1String(control))
                return s.text;
        return QString();
    };
    // The toolbar's own caption keeps && as stored; only the shown text in the next line has one
    // ampersand.
    EXPECT_EQ(w.FT3->ButtonCaption(1), QStringLiteral("Black && White"));
    EXPECT_EQ(shown[indexOf(MainTexts::sections(), "BasicEffects1")].text, QStringLiteral("Black & White"));
    EXPECT_EQ(w.cmdTool1->ToolTipText(), QStringLiteral("Cut && Paste"));
    EXPECT_EQ(w.cmdExit->ToolTipText(), QStringLiteral("<b>Bye</b>"));
    // The tooltip escapes the angle brackets, so the tags show as text rather than as formatting.
    EXPECT_TRUE(w.cmdExit->toolTip().contains(QStringLiteral("&lt;b&gt;Bye&lt;/b&gt;"))) << "never read as markup";
    EXPECT_EQ(shownOf("lblOil"), QStringLiteral("Salt & Pepper"));
    EXPECT_EQ(shownOf("lblBlobs(1)"), QStringLiteral("Salt & Pepper"));
    // The single & that would mark a mnemonic is dropped from the shown text, and the next line
    // checks that no shortcut was made from it.
    EXPECT_EQ(shownOf("optAutomatic"), QStringLiteral("Auto"));
    EXPECT_TRUE(w.pnlScan->optAutomatic->shortcut().isEmpty());
    EXPECT_EQ(shownOf("cmdScanNow"), QStringLiteral("Scan & Go"));
    EXPECT_EQ(w.pnlProgress->lblProgress->text(), QStringLiteral("<i>wait</i>"));
    // Plain text format keeps the <i> tags visible instead of rendering them.
    EXPECT_EQ(w.pnlProgress->lblProgress->textFormat(), Qt::PlainText);
    // The file's Header6 text never shows: LN6 is filled again from LblAQFX, which this file
    // leaves at its English default.
    EXPECT_EQ(w.pnlBrio->LN6->Caption(), QStringLiteral("Colour Focus - Select a colour, then press 'Apply':"));
}

// The file is written only after the window loaded, so `before` holds the defaults and only the
// direct LoadLanguage call below reads the file.
TEST_F(MainTextsTest, RefusedTextEndsThePassWithAnErrorAndKeepsTheRest)
{
    MainWindow& w = loadMainWindow();
    const QList<ShownText> before = shownMainTexts(w);
    writeFile(QStringLiteral("Language.ini"), fileNamingEverySection());

    // A brightness bar without buttons refuses its first caption.
    asxToolbar* designed = w.FT6;
    // A fresh toolbar with no buttons takes FT6's place for the pass; the designed bar is put back
    // and the empty one deleted, so the window's own teardown sees the bar it built.
    w.FT6 = new asxToolbar(&w);
    MainTexts(w).LoadLanguage();
    asxToolbar* empty = w.FT6;
    w.FT6 = designed;
    delete empty;

    // Exactly one critical message titled Error reports the refused caption.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Critical);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Index out of bounds"));

    const QList<ShownText> after = shownMainTexts(w);
    const QList<MainTexts::Text> sections = MainTexts::sections();
    // Colour1 is taken as the section whose caption goes to FT6's first button.
    const qsizetype refused = indexOf(sections, "Colour1");
    // Sections before the refused one got the file's text; from Colour1 on, every control keeps
    // its earlier text, so the pass stops at the first refusal rather than skipping it.
    for (qsizetype i = 1; i < refused; ++i)
        EXPECT_EQ(after[i].text, sections[i].section + QLatin1Char('!')) << after[i].control.toStdString();
    for (qsizetype i = refused; i < after.size(); ++i)
        EXPECT_EQ(after[i].text, before[i].text) << after[i].control.toStdString();
}

} // namespace
