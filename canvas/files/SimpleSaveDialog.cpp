/*
 * Builds the controls shared by the two own save dialogs and turns the typed name and chosen type
 * into a path. Sizes are in twips. Form_Load is called by the derived window once it is built: it
 * reads the start folder, fills the six types with JPEG selected, then loads the language texts.
 * savePath joins the folder, the name and the type's extension through saveNameCheck::fileName.
 * nameIsUsable runs saveNameCheck::problem and, if the name fails, shows why and sends the user
 * back to the name box. OK, Cancel and More... are pure virtual, so each derived dialog decides
 * how it ends.
 */
#include "canvas/files/SimpleSaveDialog.h"

#include "canvas/files/SaveNameCheck.h"
#include "platform/dialogs/MessageBox.h"

#include "platform/controls/Artwork.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/system/UserFolders.h"
#include "shell/basMisc.h"
#include "shell/DialogFrame.h"
#include "shell/ErrorTrap.h"
#include "shell/FormStyle.h"
#include "shell/TitleStrip.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Twips, as placeInTwips and Move take them.
constexpr float kWidth = 7590;
constexpr float kHeight = 3390;
constexpr float kLeft = 240;
// The fields span the width less a margin on each side: 7590 − 2 × 240 = 7110.
constexpr float kFieldWidth = kWidth - 2 * kLeft;
constexpr float kButtonWidth = 1530;
constexpr float kButtonHeight = 720;
// The button row ends 150 above the bottom: 3390 − 720 − 150 = 2520.
constexpr float kButtonsTop = kHeight - kButtonHeight - 150;

// One entry of the type list: the text the combo box shows and the extension savePath appends.
struct FileType {
    const char* item;
    const char* extension;
};

// In list order: the index decides the extension.
constexpr FileType kTypes[SimpleSaveDialog::kTypeCount] = {
    {"BMP Files (*.bmp)", ".bmp"}, {"JPEG Files (*.jpg)", ".jpg"}, {"PNG Files (*.png)", ".png"},
    {"GIF Files (*.gif)", ".gif"}, {"TIFF Files (*.tif)", ".tif"}, {"TGA Files (*.tga)", ".tga"},
};

} // namespace

QString SimpleSaveDialog::typeItem(int index)
{
    // Any index outside 0 to 5 gives an empty string. That includes -1, which QComboBox reports
    // when nothing is selected, and savePath relies on this.
    return index >= 0 && index < kTypeCount ? QString::fromLatin1(kTypes[index].item) : QString();
}

QString SimpleSaveDialog::typeExtension(int index)
{
    return index >= 0 && index < kTypeCount ? QString::fromLatin1(kTypes[index].extension) : QString();
}

SimpleSaveDialog::SimpleSaveDialog(QWidget* owner, const QString& windowName, qint16* animFrame)
    : OwnFileDialog(owner, windowName)
{
    buildControls();
    attachFrame(animFrame);
}

void SimpleSaveDialog::buildControls()
{
    formStyle::prepareSmallWindow(this, kWidth, kHeight);
    picTBar = new TitleStrip(this);
    lblCaption = formStyle::makeStripTitle(picTBar, QStringLiteral("Save"), kWidth);
    setWindowTitle(lblCaption->text());

    lblFile = formStyle::makeLabel(this, QStringLiteral("File"));
    placeInTwips(lblFile, kLeft, 660, kFieldWidth, 330);
    txtFile = new QLineEdit(this);
    placeInTwips(txtFile, kLeft, 990, kFieldWidth, 420);

    Line1 = formStyle::makeLine(this, Qt::Horizontal);
    placeInTwips(Line1, kLeft, 1500, kFieldWidth, 30);
    lblFileType = formStyle::makeLabel(this, QStringLiteral("File Type"));
    placeInTwips(lblFileType, kLeft, 1560, kFieldWidth, 330);
    cboFilter = new QComboBox(this); // a list to choose from, no typing
    cboFilter->setObjectName(QStringLiteral("cboFilter"));
    placeInTwips(cboFilter, kLeft, 1890, kFieldWidth, 420);

    Line2 = formStyle::makeLine(this, Qt::Horizontal);
    placeInTwips(Line2, kLeft, kButtonsTop - 105, kFieldWidth, 30);

    cmdAdvCMDLG = new asxToolButton(this);
    cmdAdvCMDLG->setCaption(QStringLiteral("More..."));
    cmdAdvCMDLG->setPicture(artwork::icon(QStringLiteral("icons/more-dialogs.svg")));
    cmdAdvCMDLG->Move(kLeft, kButtonsTop, kButtonWidth, kButtonHeight);
    Line3 = formStyle::makeLine(this, Qt::Vertical);
    placeInTwips(Line3, kLeft + kButtonWidth + 120, kButtonsTop, 30, kButtonHeight);

    cmdCancel = new asxToolButton(this);
    cmdCancel->setCaption(QStringLiteral("Cancel"));
    cmdCancel->setPicture(DialogFrame::Pic(9));
    cmdCancel->Move(kWidth - kLeft - kButtonWidth, kButtonsTop, kButtonWidth, kButtonHeight);
    cmdOK = new asxToolButton(this);
    cmdOK->setCaption(QStringLiteral("Save"));
    cmdOK->setPicture(DialogFrame::Pic(1));
    // OK sits left of Cancel with a gap of 150: 7590 − 240 − 2 × 1530 − 150 = 4140.
    cmdOK->Move(kWidth - kLeft - 2 * kButtonWidth - 150, kButtonsTop, kButtonWidth, kButtonHeight);
    // Starts disabled. The Enter handler below checks the same state, so Enter cannot save while
    // OK is off.
    cmdOK->setEnabled(false);

    connect(txtFile, &QLineEdit::textChanged, this, &OwnFileDialog::txtFile_Change);
    // Enter in the name box does what OK does, once there is a name.
    connect(txtFile, &QLineEdit::returnPressed, this, [this] {
        if (cmdOK->isEnabled())
            cmdOK_Click();
    });
    connect(cmdOK, &asxToolButton::Click, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &asxToolButton::Click, this, [this] { cmdCancel_Click(); });
    connect(cmdAdvCMDLG, &asxToolButton::Click, this, [this] { cmdAdvCMDLG_Click(); });
    txtFile->setFocus();
}

void SimpleSaveDialog::Form_Load()
{
    LoadMySettings();
    LoadLanguage();
}

void SimpleSaveDialog::LoadMySettings()
{
    trapErrors(this, [this] {
        const QString documents = GetSpecialFolderPath(kFolderMyDocuments);
        const QString title = ReadLanguageText(QStringLiteral("DlgSaveTitle"), QStringLiteral("Save As"));
        QString folder = startFolder(documents);
        // An empty start folder falls back to the user's home folder.
        if (folder.isEmpty())
            folder = userFolders::home(); // never the root: a missing home fails the save plainly
        txtPath = folder;
        showFolderInTitle(title);
        // Cleared first, so loading the settings again does not list each type twice.
        cboFilter->clear();
        for (int i = 0; i < kTypeCount; ++i)
            cboFilter->addItem(typeItem(i));
        // Index 1 is "JPEG Files (*.jpg)", the same default as the system save dialog's filter.
        cboFilter->setCurrentIndex(kJpegType);
    });
}

void SimpleSaveDialog::LoadLanguage()
{
    trapErrors(this, [this] {
        cmdOK->setCaption(ReadLanguageText(QStringLiteral("DlgSaveButton"), QStringLiteral("Save")));
        cmdCancel->setCaption(ReadLanguageText(QStringLiteral("DlgSaveCancelButton"), QStringLiteral("Cancel")));
        setCaption(*lblFile, ReadLanguageText(QStringLiteral("DlgSaveLblFile"), QStringLiteral("File Name")));
        setCaption(*lblFileType, ReadLanguageText(QStringLiteral("DlgSaveLblFileType"), QStringLiteral("File Type")));
        cmdAdvCMDLG->setCaption(ReadLanguageText(QStringLiteral("AdvDlg"), QStringLiteral("More...")));
    });
}

QString SimpleSaveDialog::savePath() const
{
    // Taken from the selected list entry, so the extension always matches the type shown.
    const QString extension = typeExtension(cboFilter->currentIndex());
    if (extension.isEmpty())
        return {};
    // The extension check ignores case, so "BEACH.JPG" with JPEG stays "BEACH.JPG" and gets no
    // second ".jpg".
    return pathInFolder(saveNameCheck::fileName(txtFile->text(), extension));
}

bool SimpleSaveDialog::nameIsUsable()
{
    // The name is rejected if it has a / or \, if its stem is empty or only dots once the
    // extension is set aside, or if the final file name is over 255 bytes.
    const QString problem = saveNameCheck::problem(txtFile->text(), typeExtension(cboFilter->currentIndex()));
    if (problem.isEmpty())
        return true;
    MessageBox::show(this, problem, QStringLiteral("Notice"), MessageBox::Icon::Exclamation);
    txtFile->setFocus();
    // The whole rejected name is selected, so typing replaces it.
    txtFile->selectAll();
    return false;
}
