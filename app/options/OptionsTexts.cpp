// The options dialog's texts: the language file's, with the English defaults.
#include "app/options/frmOptions.h"

#include "shell/ErrorTrap.h"
#include "shell/basMisc.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/asxLineHeaderEx.h"
#include "platform/controls/asxPowerButton.h"
#include "platform/controls/asxToolbar.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Each value is a position in the table texts() returns and in the list LoadLanguage builds from
// that table. The order here must match the table row for row, and TextCount, which is 35, is the
// number of rows.
enum TextIndex {
    BtnOK,
    BtnCancel,
    SlideshowDelay,
    Title,
    TB1General,
    TB1Devices,
    TB1Dialogs,
    TB1Misc,
    LN1General,
    LN2Devices,
    LN3Dialogs,
    LN4Misc,
    BtnReset,
    ChkAdvSFX,
    ChkAdvResize,
    ChkAdvPopart,
    ChkGrid,
    ChkEmail,
    LblWD,
    ChkScan,
    LblScanners,
    DlgOpt1,
    DlgOpt2,
    ChkWelcome,
    LblPrinters,
    LblPrintNotice,
    PrintOption1,
    PrintOption2,
    PrintInfo,
    PrintLabel,
    ResetNotice1,
    ResetNotice2,
    MyDocs,
    ChkDisScanner,
    ChkDisPrinter,
    TextCount
};

} // namespace

const QList<frmOptions::Text>& frmOptions::texts()
{
    // Each row pairs a language-file section with its English default. The four TB rows appear
    // twice: the first four caption the tab buttons and the next four caption the line headers LN1
    // to LN4, so each header reads the same text as its tab. The table is a function-local static,
    // built once on the first call.
    static const QList<Text> table = {
        {"DlgOptionsBtnOK", "OK"},
        {"DlgOptionsBtnCancel", "Cancel"},
        {"SlideshowDelay", "Slideshow Delay"},
        {"DlgOptionsTitle", "Options"},
        {"DlgOptionsTB1", "General"},
        {"DlgOptionsTB3", "Devices"},
        {"DlgOptionsTB5", "Dialog Boxes"},
        {"DlgOptionsTB7", "Miscellaneous"},
        {"DlgOptionsTB1", "General"},
        {"DlgOptionsTB3", "Devices"},
        {"DlgOptionsTB5", "Dialog Boxes"},
        {"DlgOptionsTB7", "Miscellaneous"},
        {"BtnReset", "Reset warnings and messages"},
        {"DlgOptionsChkAdvSFX", "Enable advanced settings when applying special effects"},
        {"DlgOptionschkAdvResize", "Enable advanced settings when resizing"},
        {"DlgOptionschkAdvPopart", "Enable advanced settings when applying popart effects"},
        {"DlgOptionschkGrid", "Show grid when applying rotation"},
        {"DlgOptionschkEmail", "Enable E-mail (Please enter your e-mail address below)"},
        {"DlgOptionsLblWD", "Working Directory"},
        {"DlgOptionschkScan", "Enable advanced settings when scanning a photo"},
        {"DlgOptionsLblScanners", "Available Scanners"},
        {"DlgOptionsDlgOpt1", "Windows Dialog Box"},
        {"DlgOptionsDlgOpt2", "Vantor Dialog Box"},
        {"DlgOptionschkWelcome", "Show Welcome Screen on Startup"},
        {"LblPrinters", "Available Printers"},
        {"LblPrintNotice", "Please Note: Changing dialog boxes will also effect the print dialog box."},
        {"Print_Option1", "Disable print button for"},
        {"Print_Option2", "Enable print button at all times"},
        {"Print_Info", "Please Note: This helps avoid printer jams caused by children repeatedly pressing the print button"},
        {"Print_Label", "minute(s) after printing"},
        {"LblResetNotice1",
         "When you use Lumeno you will get popup tips the first time you use a tool. You can disable "
         "these as soon as they appear. Pressing the Reset Warnings and Reminders button here will "
         "enable them again."},
        {"LblResetNotice2", "Please Note: You must restart Lumeno for the changes to take effect."},
        {"MyDocs", "Use My Documents Folder"},
        {"ChkDisScanner", "Disable Scanner Button"},
        {"ChkDisPrinter", "Disable Printer Button"},
    };
    // This check runs only in debug builds. It fails if a row is added here without its enum
    // entry, or an enum entry without its row.
    Q_ASSERT(table.size() == TextCount);
    return table;
}

void frmOptions::LoadLanguage()
{
    trapErrors(this, [this] {
        // The list is filled in table order, so t[BtnOK] holds the OK text and so on through
        // t[ChkDisPrinter].
        QStringList t;
        for (const Text& text : texts())
            t << ReadLanguageText(QString::fromLatin1(text.section), QString::fromLatin1(text.englishDefault));
        // Every caption reads t by its enum name, so a table reordered without the enum would swap
        // captions with no warning in release builds.
        cmdOK->setCaption(t[BtnOK]);
        cmdCancel->setCaption(t[BtnCancel]);
        setCaption(*lblSSSFX, t[SlideshowDelay]);
        lblCaption->setText(t[Title]);
        // The four tab captions go to places 1, 3, 5 and 7 of TB1.
        TB1->setButtonCaption(1, t[TB1General]);
        TB1->setButtonCaption(3, t[TB1Devices]);
        TB1->setButtonCaption(5, t[TB1Dialogs]);
        TB1->setButtonCaption(7, t[TB1Misc]);
        LN1->setCaption(t[LN1General]);
        LN2->setCaption(t[LN2Devices]);
        LN3->setCaption(t[LN3Dialogs]);
        LN4->setCaption(t[LN4Misc]);
        cmdReset->setCaption(t[BtnReset]);
        setCaption(*chkAdvSFX, t[ChkAdvSFX]);
        setCaption(*chkAdvResize, t[ChkAdvResize]);
        setCaption(*chkPopart, t[ChkAdvPopart]);
        setCaption(*chkGrid, t[ChkGrid]);
        setCaption(*chkEmail, t[ChkEmail]);
        setCaption(*lblWDDesc, t[LblWD]);
        setCaption(*chkScan, t[ChkScan]);
        setCaption(*lblScanners, t[LblScanners]);
        setCaption(*optDLG1, t[DlgOpt1]);
        setCaption(*optDLG2, t[DlgOpt2]);
        setCaption(*chkWelcome, t[ChkWelcome]);
        setCaption(*lblAvPrinters, t[LblPrinters]);
        setCaption(*lblDLGNote, t[LblPrintNotice]);
        setCaption(*optPrintTimer1, t[PrintOption1]);
        setCaption(*optPrintTimer2, t[PrintOption2]);
        setCaption(*lblPrintInfo, t[PrintInfo]);
        setCaption(*lblMins, t[PrintLabel]);
        // The two reset notices share one label, joined by a blank line.
        setCaption(*lblRestart, t[ResetNotice1] + QStringLiteral("\n\n") + t[ResetNotice2]);
        setCaption(*chkMyDox, t[MyDocs]);
        setCaption(*chkDisableScannerButton, t[ChkDisScanner]);
        setCaption(*chkHidePrinterButton, t[ChkDisPrinter]);
    });
}

QString frmOptions::creditsText()
{
    // No names: the program is the team's work.
    const char* headings[]
        = {"Design:", "Programming:", "Additional Programming:", "Installation:", "Graphics:", "User Guide & Videos:",
           "Testing:"};
    const QString team = QStringLiteral("The Lumeno team");
    // The result is seven blocks, each a heading line over the team line, for example "Design:"
    // then the team line, a blank line, then "Programming:", and so on.
    QString text;
    for (const char* heading : headings) {
        // The blank line goes before every block but the first, so the joined text neither starts
        // nor ends with a blank line before the padding is added.
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += QString::fromLatin1(heading) + QLatin1Char('\n') + team;
    }
    // Keeps the box wide enough for its title.
    return text + QString(56, QLatin1Char(' '));
}

void frmOptions::lblCredits_Click()
{
    // The credits open in an information box with its own title, built afresh by creditsText on
    // each click.
    MessageBox::show(this, creditsText(), QStringLiteral("Lumeno Crew..."), MessageBox::Icon::Information);
}
