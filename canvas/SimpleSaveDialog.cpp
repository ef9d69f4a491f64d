/*
 * Builds the shared own save dialog, placed in twips: a name box, a file-type list, and More...,
 * Cancel and Save buttons, with Save disabled until a name is typed. The derived dialog calls
 * Form_Load once it is built. That reads the save folder from [MyDocs] and the settings, fills the
 * type list, and then sets the captions from the language file. On OK the derived dialog reads
 * savePath, which joins the folder, the typed name and the chosen type's extension. It ends with
 * unload, which stops the frame's Yes timer if there is one and closes the window.
 */
#include "canvas/SimpleSaveDialog.h"

#include "app/DialogFrame.h"
#include "app/ErrorTrap.h"
#include "app/FormStyle.h"
#include "app/Settings.h"
#include "app/TitleStrip.h"
#include "app/basMisc.h"
#include "platform/UserFolders.h"
#include "platform/controls/Artwork.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/controls/asxToolButton.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Sizes are in twips. kButtonsTop = 3390 - 720 - 150 = 2520, which puts the button row 150 twips
// above the bottom edge.
constexpr float kWidth = 7590;
constexpr float kHeight = 3390;
constexpr float kLeft = 240;
constexpr float kFieldWidth = kWidth - 2 * kLeft;
constexpr float kButtonWidth = 1530;
constexpr float kButtonHeight = 720;
constexpr float kButtonsTop = kHeight - kButtonHeight - 150;

// One list entry: the text shown in cboFilter and the extension savePath appends.
struct FileType {
    const char* item;
    const char* extension;
};

// In list order: the index decides the extension.
constexpr FileType kTypes[SimpleSaveDialog::kTypeCount] = {
    {"BMP Files (*.bmp)", ".bmp"}, {"JPEG Files (*.jpg)", ".jpg"}, {"PNG Files (*.png)", ".png"},
    {"GIF Files (*.gif)", ".gif"}, {"TIFF Files (*.tif)", ".tif"}, {"TGA Files (*.tga)", ".tga"},
};

// A sunken divider: HLine for the rows between fields, VLine between More... and the other
// buttons.
QFrame* makeLine(QWidget* parent, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// Out-of-range indexes, such as -1 from an empty combo box, give an empty string instead of
// reading past kTypes.
QString SimpleSaveDialog::typeItem(int index)
{
    return index >= 0 && index < kTypeCount ? QString::fromLatin1(kTypes[index].item) : QString();
}

QString SimpleSaveDialog::typeExtension(int index)
{
    return index >= 0 && index < kTypeCount ? QString::fromLatin1(kTypes[index].extension) : QString();
}

SimpleSaveDialog::SimpleSaveDialog(QWidget* owner, const QString& windowName, qint16* animFrame)
    : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(windowName);
    buildControls();
    frame = new DialogFrame(this, dialogFrameTraits(windowName), {picTBar, lblCaption, cmdOK, cmdCancel, animFrame});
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

    Line1 = makeLine(this, QFrame::HLine);
    placeInTwips(Line1, kLeft, 1500, kFieldWidth, 30);
    lblFileType = formStyle::makeLabel(this, QStringLiteral("File Type"));
    placeInTwips(lblFileType, kLeft, 1560, kFieldWidth, 330);
    cboFilter = new QComboBox(this); // a list to choose from, no typing
    placeInTwips(cboFilter, kLeft, 1890, kFieldWidth, 420);

    Line2 = makeLine(this, QFrame::HLine);
    // Line2 sits 105 twips above the buttons, at 2415.
    placeInTwips(Line2, kLeft, kButtonsTop - 105, kFieldWidth, 30);

    cmdAdvCMDLG = new asxToolButton(this);
    cmdAdvCMDLG->setCaption(QStringLiteral("More..."));
    cmdAdvCMDLG->setPicture(artwork::icon(QStringLiteral("icons/more-dialogs.svg")));
    cmdAdvCMDLG->Move(kLeft, kButtonsTop, kButtonWidth, kButtonHeight);
    Line3 = makeLine(this, QFrame::VLine);
    // Line3 stands 120 twips right of More..., at x = 240 + 1530 + 120 = 1890.
    placeInTwips(Line3, kLeft + kButtonWidth + 120, kButtonsTop, 30, kButtonHeight);

    cmdCancel = new asxToolButton(this);
    cmdCancel->setCaption(QStringLiteral("Cancel"));
    cmdCancel->setPicture(DialogFrame::Pic(9));
    // Cancel ends 240 twips from the right edge, at x = 5820. Save sits 150 twips to its left, at
    // x = 4140, and ends at 5670.
    cmdCancel->Move(kWidth - kLeft - kButtonWidth, kButtonsTop, kButtonWidth, kButtonHeight);
    cmdOK = new asxToolButton(this);
    cmdOK->setCaption(QStringLiteral("Save"));
    cmdOK->setPicture(DialogFrame::Pic(1));
    cmdOK->Move(kWidth - kLeft - 2 * kButtonWidth - 150, kButtonsTop, kButtonWidth, kButtonHeight);
    // Save starts disabled; txtFile_Change enables it once the name box holds any text.
    cmdOK->setEnabled(false);

    connect(txtFile, &QLineEdit::textChanged, this, &SimpleSaveDialog::txtFile_Change);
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
        m_myDocuments = GetSpecialFolderPath(kFolderMyDocuments);
        const QString title = ReadLanguageText(QStringLiteral("DlgSaveTitle"), QStringLiteral("Save As"));
        txtMyDox = readSetting(Setting::MyDocsValue, QString::fromLatin1(SettingDefault::FileDialogs::MyDocsValue));
        // Any value but "0" saves in the documents folder: an unknown value used to leave
        // the folder empty and save at the root of the file system.
        QString folder = m_myDocuments;
        if (txtMyDox == QLatin1String("0"))
            folder = readSetting(Setting::WorkingDirectoryPath, m_myDocuments);
        // Fallbacks in turn: an empty working-folder setting gives the documents folder, and an
        // empty documents folder gives the home folder.
        if (folder.isEmpty())
            folder = m_myDocuments;
        if (folder.isEmpty())
            folder = userFolders::home(); // never the root: a missing home fails the save plainly
        txtPath = folder;
        // The title shows the folder, for example "Save As - /home/u/Pictures".
        lblCaption->setText(captionText(title) + QStringLiteral(" - ") + txtPath);
        setWindowTitle(lblCaption->text());
        cboFilter->clear();
        for (int i = 0; i < kTypeCount; ++i)
            cboFilter->addItem(typeItem(i));
        // JPEG, index 1, is preselected, so a user who only types a name saves a .jpg.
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

// Any non-empty text counts, even blanks only.
void SimpleSaveDialog::txtFile_Change() { cmdOK->setEnabled(!txtFile->text().isEmpty()); }

QString SimpleSaveDialog::savePath() const
{
    // An index outside 0 to 5, such as -1 with nothing selected, yields no extension and so no
    // path.
    const QString extension = typeExtension(cboFilter->currentIndex());
    if (extension.isEmpty())
        return {};
    // One separator between folder and name, also after a folder that ends in one (the root).
    const QString folder = txtPath.endsWith(QLatin1Char('/')) ? txtPath : txtPath + QLatin1Char('/');
    // For example, folder "/home/u/Pictures", name "beach" and type 2 give
    // "/home/u/Pictures/beach.png". The root "/" gives "/beach.png".
    return folder + txtFile->text() + extension;
}

void SimpleSaveDialog::unload()
{
    // The Yes animation timer, when the frame has one, is stopped before closing so it fires no
    // more once the window closes.
    if (QTimer* animation = frame->tmrYes())
        animation->stop();
    close();
}
