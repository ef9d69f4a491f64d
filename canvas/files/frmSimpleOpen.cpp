/*
 * The program's own open dialog: it lists the photos of one folder, puts the name clicked into a
 * read-only name box and, on OK, hands the full path to the main window through its holders and
 * its load timer. The constructor builds every control, attaches the frame counter for its use,
 * then runs Form_Load, which reads the settings and then the language texts. Each new choice is
 * read ahead through PhotoDocument; m_readAhead and m_handedBack, shared by readChosenAhead,
 * dropReadAhead, cmdOK_Click and the destructor, decide whether that read is kept or dropped.
 */
#include "canvas/files/frmSimpleOpen.h"

#include "canvas/PhotoDocument.h"
#include "canvas/files/PhotoFiles.h"
#include "platform/AppError.h"
#include "platform/controls/Artwork.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/FileListBox.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/system/InstallFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "canvas/files/FileFlags.h"
#include "shell/basMisc.h"
#include "shell/DialogFrame.h"
#include "shell/ErrorTrap.h"
#include "shell/FormStyle.h"
#include "shell/SettingsHolders.h"
#include "shell/TitleStrip.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// The window's size, in twips as are all the positions below.
constexpr float kWidth = 7710;
constexpr float kHeight = 6870;

// Left column: the heading, the sample buttons, the list and the name box.
constexpr float kLeft = 240;
constexpr float kListWidth = 5520;
// Right column: OK and Cancel at the top, More... at the bottom.
constexpr float kButtonsLeft = 5940;
constexpr float kButtonWidth = 1530;

constexpr float kSampleButtonSize = 600; // a 32 x 32 icon with a little room
constexpr float kSampleButtonGap = 90;

// One sample button: the folder it lists, its tooltip's language key and English default, and its
// icon.
struct SampleFolder {
    const char* folder;  // under "My Photos" in the installation folder
    const char* section; // tooltip text in the language file
    const char* tooltip; // its English default
    const char* icon;
};

// In button order: button n uses row n - 1.
const SampleFolder kSampleFolders[frmSimpleOpen::kSampleFolderCount] = {
    {"animals", "DlgOpenGrp1", "Animals", "icons/samples-animals.svg"},
    {"backgrounds for stories", "DlgOpenGrp2", "Backgrounds for Stories", "icons/samples-backgrounds.svg"},
    {"geographical features", "DlgOpenGrp3", "Geographic Features", "icons/samples-geography.svg"},
    {"machines", "DlgOpenGrp4", "Machines", "icons/samples-machines.svg"},
    {"old buildings", "DlgOpenGrp5", "Old Buildings", "icons/samples-buildings.svg"},
};

} // namespace

QString frmSimpleOpen::sampleFolder(int button)
{
    // Numbers outside 1 to 5, such as 0 or 6, give an empty path.
    if (button < 1 || button > kSampleFolderCount)
        return {};
    // Button 2, for example, gives the installation folder followed by "/My Photos/backgrounds for
    // stories".
    return installFolder::path() + QStringLiteral("/My Photos/") + QString::fromUtf8(kSampleFolders[button - 1].folder);
}

// The controls exist before Form_Load runs, which fills the list, the title and the captions.
frmSimpleOpen::frmSimpleOpen(PhotoFiles& files, PhotoDocument& photo, Use use)
    : OwnFileDialog(files.parts().window, windowNameFor(use)), m_files(files), m_photo(&photo), m_use(use)
{
    buildControls();
    // Each of the two windows counts frames in its own static counter.
    attachFrame(m_use == Use::Open ? &mAnimFrame : &mAnimFrame2);
    Form_Load();
}

// However the showing ended without OK (also the window manager's close button), the
// photo read ahead is not kept.
frmSimpleOpen::~frmSimpleOpen() { dropReadAhead(); }

void frmSimpleOpen::readChosenAhead()
{
    // With the document gone (the QPointer is null) or no name chosen, nothing is read.
    if (!m_photo || txtFile->text().isEmpty())
        return;
    // Remembered so that dropReadAhead drops only this path and no other.
    m_readAhead = pathInFolder(txtFile->text());
    m_photo->ReadAhead(m_readAhead);
}

void frmSimpleOpen::dropReadAhead()
{
    // Only this showing's own: a window destroyed late must not drop the next one's.
    if (m_photo && !m_handedBack && !m_readAhead.isEmpty() && m_photo->pathReadAhead() == m_readAhead)
        m_photo->DropReadAhead();
    // Cleared in every case, so a second call, as from the destructor after Cancel, does nothing.
    m_readAhead.clear();
}

QString frmSimpleOpen::windowNameFor(Use use)
{
    return use == Use::Open ? QStringLiteral("frmSimpleOpen") : QStringLiteral("frmSimpleOpen2");
}

void frmSimpleOpen::buildControls()
{
    formStyle::prepareSmallWindow(this, kWidth, kHeight);
    picTBar = new TitleStrip(this);
    lblCaption = formStyle::makeStripTitle(picTBar, QStringLiteral("Open"), kWidth);
    setWindowTitle(lblCaption->text());

    lblFileList = formStyle::makeLabel(this, QStringLiteral("Files"));
    placeInTwips(lblFileList, kLeft, 840, 1800, 360);
    // Right-aligns the row of sample buttons with the list: 240 + 5520 - 5 × 600 - 4 × 90 = 2400,
    // so the buttons start at 2400, 3090, 3780, 4470 and 5160, and the last ends at 5760, the
    // list's right edge.
    const float firstSampleLeft
        = kLeft + kListWidth - kSampleFolderCount * kSampleButtonSize - (kSampleFolderCount - 1) * kSampleButtonGap;
    for (int i = 0; i < kSampleFolderCount; ++i) {
        auto* button = new asxToolButton(this);
        button->setPicture(artwork::icon(QString::fromLatin1(kSampleFolders[i].icon)));
        button->setButtonStyle(1);
        button->Move(firstSampleLeft + i * (kSampleButtonSize + kSampleButtonGap), 705, kSampleButtonSize,
                     kSampleButtonSize);
        cmdGrp[std::size_t(i)] = button;
        button->setObjectName(QStringLiteral("cmdGrp%1").arg(i + 1));
        // i is captured by value and turned into the 1-based button number that cmdGrp_Click
        // expects.
        connect(button, &asxToolButton::Click, this, [this, i] { cmdGrp_Click(i + 1); });
    }

    Line1 = formStyle::makeLine(this, Qt::Horizontal);
    placeInTwips(Line1, kLeft, 1380, kListWidth, 30);
    File1 = new FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    placeInTwips(File1, kLeft, 1470, kListWidth, 3780);

    Line2 = formStyle::makeLine(this, Qt::Horizontal);
    placeInTwips(Line2, kLeft, 5370, kListWidth, 30);
    lblSelectedFile = formStyle::makeLabel(this, QStringLiteral("Selected File"));
    placeInTwips(lblSelectedFile, kLeft, 5460, 3000, 360);
    txtFile = new QLineEdit(this);
    txtFile->setReadOnly(true); // filled from the list only
    placeInTwips(txtFile, kLeft, 5850, kListWidth, 420);

    Line3 = formStyle::makeLine(this, Qt::Vertical);
    placeInTwips(Line3, kButtonsLeft - 105, 705, 30, 5565);

    cmdOK = new asxToolButton(this);
    cmdOK->setCaption(QStringLiteral("Open"));
    cmdOK->setPicture(DialogFrame::Pic(1));
    cmdOK->Move(kButtonsLeft, 705, kButtonWidth, 660);
    // OK starts disabled; the double-click and Enter paths open only while it is enabled.
    cmdOK->setEnabled(false);
    cmdCancel = new asxToolButton(this);
    cmdCancel->setCaption(QStringLiteral("Cancel"));
    cmdCancel->setPicture(DialogFrame::Pic(9));
    cmdCancel->Move(kButtonsLeft, 1485, kButtonWidth, 660);
    cmdAdvCMDLG = new asxToolButton(this);
    cmdAdvCMDLG->setCaption(QStringLiteral("More..."));
    cmdAdvCMDLG->setPicture(artwork::icon(QStringLiteral("icons/more-dialogs.svg")));
    cmdAdvCMDLG->Move(kButtonsLeft, 5130, kButtonWidth, 1140);

    connect(File1, &FileListBox::Click, this, &frmSimpleOpen::File1_Click);
    connect(File1, &FileListBox::DblClick, this, &frmSimpleOpen::File1_DblClick);
    // Changes to the name box go to the base dialog's handler.
    connect(txtFile, &QLineEdit::textChanged, this, &OwnFileDialog::txtFile_Change);
    connect(cmdOK, &asxToolButton::Click, this, &frmSimpleOpen::cmdOK_Click);
    connect(cmdCancel, &asxToolButton::Click, this, &frmSimpleOpen::cmdCancel_Click);
    connect(cmdAdvCMDLG, &asxToolButton::Click, this, &frmSimpleOpen::cmdAdvCMDLG_Click);
}

void frmSimpleOpen::Form_Load()
{
    LoadMySettings();
    LoadLanguage();
}

void frmSimpleOpen::LoadMySettings()
{
    // An error thrown by any step is caught by trapErrors and stops the steps after it, so txtPath
    // and the title keep what they had.
    trapErrors(this, [this] {
        const QString documents = GetSpecialFolderPath(kFolderMyDocuments);
        const QString title = titleText();
        const QString folder = startFolder(documents);
        File1->setPattern(QString::fromLatin1(kPattern));
        File1->setPath(folder); // a missing folder ends the steps here
        // Set only after setPath has succeeded, so txtPath always names the folder the list shows.
        txtPath = folder;
        showFolderInTitle(title);
    });
}

void frmSimpleOpen::LoadLanguage()
{
    trapErrors(this, [this] {
        cmdOK->setCaption(ReadLanguageText(QStringLiteral("DlgOpenButton"), QStringLiteral("Open")));
        cmdCancel->setCaption(ReadLanguageText(QStringLiteral("DlgOpenCancelButton"), QStringLiteral("Cancel")));
        // The labels take their text through setCaption; the buttons through their own setCaption.
        setCaption(*lblFileList, ReadLanguageText(QStringLiteral("DlgOpenLblFiles"), QStringLiteral("Files")));
        setCaption(*lblSelectedFile,
                   ReadLanguageText(QStringLiteral("DlgOpenLblSelectedFile"), QStringLiteral("Selected File")));
        cmdAdvCMDLG->setCaption(ReadLanguageText(QStringLiteral("AdvDlg"), QStringLiteral("More...")));
        // Each sample button's tooltip comes from its own language key, with the English default
        // from its row.
        for (int i = 0; i < kSampleFolderCount; ++i) {
            const SampleFolder& sample = kSampleFolders[i];
            cmdGrp[std::size_t(i)]->setToolTipText(
                ReadLanguageText(QString::fromLatin1(sample.section), QString::fromLatin1(sample.tooltip)));
        }
    });
}

void frmSimpleOpen::cmdGrp_Click(int button)
{
    // A missing sample folder raises PathNotFound, which shows the reinstall message here; any
    // other error goes the usual way of trapErrorsExcept.
    const auto reinstall
        = [this](const AppError&) { MessageBox::showError(this, QStringLiteral("Please reinstall this software.")); };
    trapErrorsExcept(this, {{ErrorNumber::PathNotFound, reinstall}}, [&] {
        const QString folder = sampleFolder(button);
        File1->setPattern(QString::fromLatin1(kPattern));
        // The folder is taken only once the list shows it: a missing sample folder leaves
        // the dialog listing, and handing back, the folder it had.
        File1->setPath(folder);
        txtPath = folder;
        // The title names the folder listed, where OK takes the file from.
        showFolderInTitle(titleText());
        // OK would now hand back the name chosen before in this folder.
        readChosenAhead();
    });
}

QString frmSimpleOpen::titleText() { return ReadLanguageText(QStringLiteral("DlgOpenTitle"), QStringLiteral("Open")); }

void frmSimpleOpen::File1_Click()
{
    // A click that selects no file gives an empty name and leaves the name box and the read-ahead
    // as they were.
    const QString name = File1->FileName();
    if (name.isEmpty())
        return;
    txtFile->setText(name);
    readChosenAhead();
}

void frmSimpleOpen::File1_DblClick()
{
    // The name box already holds the name the first click chose; taken again so a
    // double-click always opens the file under the pointer.
    File1_Click();
    if (cmdOK->isEnabled())
        cmdOK_Click();
}

void frmSimpleOpen::cmdOK_Click()
{
    trapErrors(this, [this] {
        // The name is joined to the folder listed; the main window's load timer reads this path.
        m_files.parts().holders->txtSimplePath = pathInFolder(txtFile->text());
        m_handedBack = true; // the load timer takes the photo read ahead
        // The photo is loaded from the timer, after unload has closed this dialog.
        m_files.parts().tmrLoadPhoto->start();
        unload();
    });
}

void frmSimpleOpen::cmdCancel_Click()
{
    // Dropped before the window goes, since Cancel hands nothing back.
    dropReadAhead();
    unload();
}

void frmSimpleOpen::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is ignored so a held key opens the file once; Enter is used up here even while
    // OK is disabled.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        if (cmdOK->isEnabled())
            cmdOK_Click();
        return;
    }
    OwnFileDialog::keyPressEvent(event);
}

void frmSimpleOpen::cmdAdvCMDLG_Click()
{
    // The chosen name is passed on to the system dialog; the read-ahead is dropped because no OK
    // took it, and this dialog closes before LoadPhoto shows the system one.
    ownFileFlags().gDialogFileName = txtFile->text();
    dropReadAhead();
    unload();
    m_files.LoadPhoto();
}
