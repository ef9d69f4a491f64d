/*
 * Builds the options dialog's widgets and routes its events. The constructor lays out a title
 * strip, a page toolbar, four stacked panels built one at a time, and a footer with OK and Cancel,
 * all measured in twips. It then connects the handlers and hands the chrome to a DialogFrame. Only
 * the General panel starts visible, and TB1_ButtonClick swaps panels by toolbar key. The static
 * entry points take the instance from load(), may adjust it, and run it modally over an owner.
 */
#include "app/options/frmOptions.h"

#include "shell/DialogFrame.h"
#include "shell/FormStyle.h"
#include "shell/TitleStrip.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/units/Twips.h"
#include "platform/controls/Artwork.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/asxLineHeaderEx.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerButton.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/cpvSlider.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

// Window size in twips, the unit that placeInTwips and Move take; the page and item sizes below
// are derived from it.
constexpr float kWidth = 9390;
constexpr float kHeight = 7110;

// The pages, all at one place below the page toolbar.
constexpr float kPageLeft = 120;
constexpr float kPageTop = 1560;
// A 120-twip margin on each side: 9390 - 240 = 9150 wide.
constexpr float kPageWidth = kWidth - 240;
constexpr float kPageHeight = 4320;

// Inside a page: the pictures down the left, the controls beside them.
constexpr float kPictureLeft = 300;
constexpr float kPictureSize = 480;
constexpr float kItemLeft = 1020;
// The space right of the pictures, less a 300-twip right margin: 9150 - 1020 - 300 = 7830, so rows
// end at 1020 + 7830 = 8850.
constexpr float kItemWidth = kPageWidth - kItemLeft - 300;
constexpr float kRowHeight = 330;

// Slider range in seconds, shown beside the slider as e.g. "2 s".
constexpr int kSlideshowMinimum = 2;
constexpr int kSlideshowMaximum = 30;

// The icon is rendered at the pixel size the twip square maps to, so it is not scaled again when
// placed.
QLabel* makePicture(QWidget* parent, const QString& artPath, float left, float top, float size = kPictureSize)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(artwork::icon(artPath).pixmap(twips::toPixelsX(size), twips::toPixelsY(size)));
    placeInTwips(picture, left, top, size, size);
    return picture;
}

// Every row control gets the hand cursor and one row's height of 330 twips; the width defaults to
// the full item column.
QCheckBox* makeCheckBox(QWidget* parent, float left, float top, float width = kItemWidth)
{
    auto* box = new QCheckBox(parent);
    box->setCursor(Qt::PointingHandCursor);
    placeInTwips(box, left, top, width, kRowHeight);
    return box;
}

// No button group is made: Qt's auto-exclusivity pairs radio buttons by parent, so the print-timer
// pair on PNL2 and the dialog pair on PNL3 don't affect each other.
QRadioButton* makeOption(QWidget* parent, float left, float top, float width)
{
    auto* option = new QRadioButton(parent);
    option->setCursor(Qt::PointingHandCursor);
    placeInTwips(option, left, top, width, kRowHeight);
    return option;
}

// Each page is a panel on the shared page rectangle, with a header band inset 180 twips at each
// side; the header comes back through `banner` so the caller can store it in its own field.
asxPanel* makePage(QWidget* window, asxLineHeaderEx*& banner)
{
    auto* page = new asxPanel(window);
    page->Move(kPageLeft, kPageTop, kPageWidth, kPageHeight);
    banner = new asxLineHeaderEx(page);
    banner->Move(180, 120, kPageWidth - 360, 390);
    return page;
}

// Picture labels and the credits line answer a click.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void(QObject*)> onClick) : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    // Fires the callback only for a left-button release inside the watched widget, so a press
    // dragged off the label before release does not count.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                m_onClick(watched);
        }
        // Returning false lets the widget still receive every event, clicks included.
        return false;
    }

private:
    std::function<void(QObject*)> m_onClick;
};

} // namespace

frmOptions::frmOptions()
{
    // Size and centring come first; openModal later reads this centred position back when it
    // reparents.
    formStyle::prepareSmallWindow(this, kWidth, kHeight);
    formStyle::centreOnScreen(this);
    picTBar = new TitleStrip(this);
    lblCaption = formStyle::makeStripTitle(picTBar, QString(), kWidth);

    TB1 = new asxToolbar(this);
    TB1->Move(kPageLeft, 600, kPageWidth, 900);
    TB1->setCursor(Qt::PointingHandCursor);
    // Builds one page button; its key must match a key that TB1_ButtonClick looks up.
    const auto page = [](const char* key, const char* caption, const char* art, bool visible, bool pressed) {
        ToolbarButton button;
        button.key = QString::fromLatin1(key);
        button.caption = QString::fromLatin1(caption);
        button.picture = artwork::icon(QString::fromLatin1(art));
        button.visible = visible;
        button.pressed = pressed;
        return button;
    };
    const auto separator = [](bool visible) {
        ToolbarButton button;
        button.style = ToolbarButton::Separator;
        button.visible = visible;
        return button;
    };
    // Counting from 1, as TB1_ButtonClick does, the pages fall on positions 1, 3, 5 and 7 with
    // separators between. Dialog Boxes, Miscellaneous and the separator before Miscellaneous start
    // hidden.
    TB1->addButton(page("keyGeneral", "General", "art/options-general.svg", true, true));
    TB1->addButton(separator(true));
    TB1->addButton(page("keyDevices", "Devices", "art/options-devices.svg", true, false));
    TB1->addButton(separator(true));
    TB1->addButton(page("keyDlgs", "Dialog Boxes", "art/options-dialogs.svg", false, false));
    TB1->addButton(separator(false));
    TB1->addButton(page("keyMisc", "Miscellaneous", "art/options-misc.svg", false, false));

    // The panels must exist before the build functions run, because those functions parent their
    // controls to PNL1 to PNL4.
    PNL1 = makePage(this, LN1);
    PNL2 = makePage(this, LN2);
    PNL3 = makePage(this, LN3);
    PNL4 = makePage(this, LN4);
    buildGeneralPage();
    buildDevicesPage();
    buildDialogsPage();
    buildMiscPage();
    // Only General stays shown, matching its pressed toolbar button.
    PNL2->setVisible(false);
    PNL3->setVisible(false);
    PNL4->setVisible(false);
    // The footer creates cmdOK and cmdCancel, which connectHandlers and the frame below both need.
    buildFooter();

    // Handlers are connected only after every page is built, so the setChecked calls made while
    // building run no handler.
    connectHandlers();
    nameControls({{TB1, "TB1"},
                  {chkAdvSFX, "chkAdvSFX"},
                  {chkAdvResize, "chkAdvResize"},
                  {chkGrid, "chkGrid"},
                  {chkEmail, "chkEmail"},
                  {txtAddress, "txtAddress"},
                  {txtWD, "txtWD"},
                  {cmdBrowse, "cmdBrowse"},
                  {chkMyDox, "chkMyDox"},
                  {sldSShow, "sldSShow"},
                  {cboPrinter, "cboPrinter"},
                  {chkHidePrinterButton, "chkHidePrinterButton"},
                  {cboSelect, "cboSelect"},
                  {chkDisableScannerButton, "chkDisableScannerButton"},
                  {chkScan, "chkScan"},
                  {optPrintTimer1, "optPrintTimer1"},
                  {optPrintTimer2, "optPrintTimer2"},
                  {cboPrinterTimer, "cboPrinterTimer"},
                  {optDLG1, "optDLG1"},
                  {optDLG2, "optDLG2"},
                  {cmdReset, "cmdReset"},
                  {chkWelcome, "chkWelcome"},
                  {chkPopart, "chkPopart"},
                  {cmdOK, "cmdOK"},
                  {cmdCancel, "cmdCancel"}});
    // Built last because it takes the title strip, the caption and both footer buttons. mAnimFrame
    // is passed by address, so the frame works on the one static counter.
    frame = new DialogFrame(this, dialogFrameTraits(u"frmOptions"), {picTBar, lblCaption, cmdOK, cmdCancel, &mAnimFrame});
}

void frmOptions::buildGeneralPage()
{
    // The rows step down by one row height: 630, 960, 1290.
    picGeneral = makePicture(PNL1, QStringLiteral("art/options-general.svg"), kPictureLeft, 660);
    chkAdvSFX = makeCheckBox(PNL1, kItemLeft, 630);
    chkAdvResize = makeCheckBox(PNL1, kItemLeft, 960);
    chkGrid = makeCheckBox(PNL1, kItemLeft, 1290);

    picEmail = makePicture(PNL1, QStringLiteral("icons/email.svg"), kPictureLeft, 1710);
    chkEmail = makeCheckBox(PNL1, kItemLeft, 1680);
    txtAddress = new QLineEdit(PNL1);
    // Starts disabled; SimpleOption also disables it, so no address can be typed in simple mode.
    txtAddress->setEnabled(false);
    placeInTwips(txtAddress, kItemLeft + 300, 2040, 4800, 360);

    picFolder = makePicture(PNL1, QStringLiteral("icons/open.svg"), kPictureLeft, 2550);
    lblWDDesc = formStyle::makeLabel(PNL1, QString());
    placeInTwips(lblWDDesc, kItemLeft, 2520, 2400, kRowHeight);
    txtWD = new QLineEdit(PNL1);
    // Read-only, so the user can't type a path into it.
    txtWD->setReadOnly(true);
    // Width 7830 - 2880 = 4950 puts its right edge at 8370, which is 60 twips short of the browse
    // button. That button runs from 8430 to the row's right edge at 8850.
    placeInTwips(txtWD, kItemLeft + 2400, 2505, kItemWidth - 2400 - 480, 360);
    cmdBrowse = new asxToolButton(PNL1);
    cmdBrowse->setCaption(QStringLiteral("..."));
    cmdBrowse->setCursor(Qt::PointingHandCursor);
    cmdBrowse->Move(kItemLeft + kItemWidth - 420, 2505, 420, 360);
    // Lines up under the path box, not under the label column.
    chkMyDox = makeCheckBox(PNL1, kItemLeft + 2400, 2910, kItemWidth - 2400);

    picSS = makePicture(PNL1, QStringLiteral("icons/slideshow.svg"), kPictureLeft, 3450);
    lblSSSFX = formStyle::makeLabel(PNL1, QString());
    placeInTwips(lblSSSFX, kItemLeft, 3540, 2400, kRowHeight);
    sldSShow = new cpvSlider(PNL1);
    sldSShow->setMin(kSlideshowMinimum);
    sldSShow->setMax(kSlideshowMaximum);
    sldSShow->setSmallChange(1);
    sldSShow->setLargeChange(5);
    // Spans 3420 to 7950, leaving room for the value label at 8010 to 8850.
    sldSShow->Move(kItemLeft + 2400, 3420, kItemWidth - 2400 - 900, 540);
    lblSSValue = formStyle::makeLabel(PNL1, QString());
    lblSSValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeInTwips(lblSSValue, kItemLeft + kItemWidth - 840, 3540, 840, kRowHeight);
    // Fills the value label once now; after this, only the slider's Change signal refreshes it.
    showSlideshowDelay(sldSShow->Value());
}

void frmOptions::buildDevicesPage()
{
    picPrinter = makePicture(PNL2, QStringLiteral("icons/print.svg"), kPictureLeft, 690);
    lblAvPrinters = formStyle::makeLabel(PNL2, QString());
    placeInTwips(lblAvPrinters, kItemLeft, 660, kItemWidth, kRowHeight);
    cboPrinter = new QComboBox(PNL2);
    placeInTwips(cboPrinter, kItemLeft, 1020, 5400, 390);
    // Kept for the settings it carries; the print button is never disabled from here.
    chkHidePrinterButton = makeCheckBox(PNL2, kItemLeft, 1470);
    chkHidePrinterButton->setVisible(false);

    picScanner = makePicture(PNL2, QStringLiteral("icons/scan.svg"), kPictureLeft, 1890);
    lblScanners = formStyle::makeLabel(PNL2, QString());
    placeInTwips(lblScanners, kItemLeft, 1860, kItemWidth, kRowHeight);
    cboSelect = new QComboBox(PNL2);
    placeInTwips(cboSelect, kItemLeft, 2220, 5400, 390);
    chkDisableScannerButton = makeCheckBox(PNL2, kItemLeft, 2760);
    chkScan = makeCheckBox(PNL2, kItemLeft, 3120);

    // The print-button lock: carried between loading and saving, never shown.
    optPrintTimer1 = makeOption(PNL2, kItemLeft, 3600, 2600);
    optPrintTimer2 = makeOption(PNL2, kItemLeft, 3930, 3600);
    cboPrinterTimer = new QComboBox(PNL2);
    placeInTwips(cboPrinterTimer, kItemLeft + 2700, 3570, 900, 390);
    lblMins = formStyle::makeLabel(PNL2, QString());
    placeInTwips(lblMins, kItemLeft + 3700, 3600, 2400, kRowHeight);
    lblPrintInfo = formStyle::makeLabel(PNL2, QString(), true);
    placeInTwips(lblPrintInfo, kItemLeft, 4200, kItemWidth, 600);
    // The casts give the initializer list a single element type, so a range-for can walk it.
    for (QWidget* hidden :
         {static_cast<QWidget*>(optPrintTimer1), static_cast<QWidget*>(optPrintTimer2),
          static_cast<QWidget*>(cboPrinterTimer), static_cast<QWidget*>(lblMins), static_cast<QWidget*>(lblPrintInfo)})
        hidden->setVisible(false);
    // One of the pair is checked so the hidden choice always holds a value.
    optPrintTimer1->setChecked(true);
}

void frmOptions::buildDialogsPage()
{
    optDLG1 = makeOption(PNL3, kItemLeft, 660, 3600);
    // optDLG1 starts checked; checking optDLG2 later unchecks it through auto-exclusivity within
    // PNL3.
    optDLG1->setChecked(true);
    // The 1800-twip previews sit under their radio buttons, indented 300 twips; ClickFilter makes
    // a click on either picture pick the matching option.
    picDLG1 = makePicture(PNL3, QStringLiteral("art/options-dialog-system.svg"), kItemLeft + 300, 1050, 1800);
    optDLG2 = makeOption(PNL3, kItemLeft + 4000, 660, 3600);
    picDLG2 = makePicture(PNL3, QStringLiteral("art/options-dialog-own.svg"), kItemLeft + 4300, 1050, 1800);
    picDLG1->setCursor(Qt::PointingHandCursor);
    picDLG2->setCursor(Qt::PointingHandCursor);
    picExclam = makePicture(PNL3, QStringLiteral("art/notice.svg"), kPictureLeft, 3180);
    lblDLGNote = formStyle::makeLabel(PNL3, QString(), true);
    placeInTwips(lblDLGNote, kItemLeft, 3150, kItemWidth, 660);
}

void frmOptions::buildMiscPage()
{
    // The picture is not stored, since nothing reaches it later.
    makePicture(PNL4, QStringLiteral("art/options-misc.svg"), kPictureLeft, 750);
    cmdReset = new asxPowerButton(PNL4);
    cmdReset->Move(kItemLeft, 690, 4200, 600);
    lblRestart = formStyle::makeLabel(PNL4, QString(), true);
    placeInTwips(lblRestart, kItemLeft, 1500, kItemWidth, 1800);
    // Carried between loading and saving, never shown.
    chkWelcome = makeCheckBox(PNL4, kItemLeft, 3450);
    chkPopart = makeCheckBox(PNL4, kItemLeft, 3780);
    chkWelcome->setVisible(false);
    chkPopart->setVisible(false);
}

void frmOptions::buildFooter()
{
    lblAppTitle = formStyle::makeLabel(this, QString());
    // Copies the label's current font before bolding, which keeps its family and size.
    QFont titleFont = lblAppTitle->font();
    titleFont.setBold(true);
    lblAppTitle->setFont(titleFont);
    placeInTwips(lblAppTitle, 240, 6000, 3600, 300);
    lblCopyright = formStyle::makeLabel(this, QString());
    lblCopyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeInTwips(lblCopyright, 240, 6300, 3600, 600);
    // Over the second line of the version label, which ends with the same word.
    lblCredits = formStyle::makeLabel(this, QStringLiteral("Credits"));
    // The filled background paints over whatever lies beneath the label.
    lblCredits->setAutoFillBackground(true);
    lblCredits->setStyleSheet(QStringLiteral("color: #1a4fd6; text-decoration: underline;"));
    lblCredits->setCursor(Qt::PointingHandCursor);
    lblCredits->adjustSize();

    cmdOK = new asxToolButton(this);
    cmdOK->setPicture(DialogFrame::Pic(1));
    // OK spans 5910 to 7470 and Cancel spans 7590 to 9150. That leaves a 120-twip gap between them
    // and a 240-twip right margin, with both buttons 900 twips above the bottom.
    cmdOK->Move(kWidth - 3480, kHeight - 900, 1560, 660);
    cmdCancel = new asxToolButton(this);
    cmdCancel->setPicture(DialogFrame::Pic(9));
    cmdCancel->Move(kWidth - 1800, kHeight - 900, 1560, 660);
}

void frmOptions::connectHandlers()
{
    // toggled fires when code sets a box as well as when the user clicks it, so these handlers
    // also run whenever code changes the boxes' state after this point.
    connect(chkAdvSFX, &QCheckBox::toggled, this, &frmOptions::chkAdvSFX_Click);
    connect(chkAdvResize, &QCheckBox::toggled, this, &frmOptions::chkAdvResize_Click);
    connect(chkGrid, &QCheckBox::toggled, this, &frmOptions::chkGrid_Click);
    connect(chkEmail, &QCheckBox::toggled, this, &frmOptions::chkEmail_Click);
    // stateChanged, unlike toggled, also reports a change to or from the partially checked state.
    connect(chkMyDox, &QCheckBox::stateChanged, this, &frmOptions::chkMyDox_Click);
    connect(chkScan, &QCheckBox::toggled, this, &frmOptions::chkScan_Click);
    connect(chkDisableScannerButton, &QCheckBox::toggled, this, &frmOptions::chkDisableScannerButton_Click);
    // activated fires only for a user's choice, not for setCurrentIndex, so selecting an item in
    // code leaves cboSelect_Click unrun.
    connect(cboSelect, &QComboBox::activated, this, &frmOptions::cboSelect_Click);
    connect(chkHidePrinterButton, &QCheckBox::toggled, this, &frmOptions::chkHidePrinterButton_Click);
    connect(chkPopart, &QCheckBox::toggled, this, &frmOptions::chkPopart_Click);
    connect(chkWelcome, &QCheckBox::toggled, this, &frmOptions::chkWelcome_Click);
    // clicked comes from the user or click(), not from setChecked, so code that checks a radio
    // button runs none of these handlers.
    connect(optDLG1, &QRadioButton::clicked, this, &frmOptions::optDLG1_Click);
    connect(optDLG2, &QRadioButton::clicked, this, &frmOptions::optDLG2_Click);
    connect(optPrintTimer1, &QRadioButton::clicked, this, &frmOptions::optPrintTimer1_Click);
    connect(optPrintTimer2, &QRadioButton::clicked, this, &frmOptions::optPrintTimer2_Click);
    // The slider's own Change signal keeps the seconds label in step.
    connect(sldSShow, &cpvSlider::Change, this, [this] { showSlideshowDelay(sldSShow->Value()); });
    connect(cmdOK, &asxToolButton::Click, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &asxToolButton::Click, this, &frmOptions::cmdCancel_Click);
    connect(cmdBrowse, &asxToolButton::Click, this, &frmOptions::cmdBrowse_Click);
    connect(cmdReset, &asxToolButton::Click, this, &frmOptions::cmdReset_Click);
    connect(TB1, &asxToolbar::ButtonClick, this, &frmOptions::TB1_ButtonClick);

    // One filter, owned by the dialog, serves all three labels and tells the clicks apart by their
    // source.
    auto* clicks = new ClickFilter(this, [this](QObject* source) {
        if (source == lblCredits)
            lblCredits_Click();
        else if (source == picDLG1)
            picDLG1_Click();
        else if (source == picDLG2)
            picDLG2_Click();
    });
    for (QLabel* label : {lblCredits, picDLG1, picDLG2})
        label->installEventFilter(clicks);
}

// For example, 5 gives "5 s".
void frmOptions::showSlideshowDelay(int seconds) { lblSSValue->setText(QString::number(seconds) + QStringLiteral(" s")); }

// Static, so the host set here serves every later opening.
void frmOptions::setHost(OptionsHost host) { s_host = std::move(host); }

void frmOptions::openModal(QWidget* owner)
{
    frmOptions& dialog = load();
    // Reparents only when an owner is given and differs from the current parent. Passing the
    // current flags keeps the dialog a window rather than a child widget, and the position read
    // beforehand is put back so the constructor's centring holds.
    if (owner && dialog.parentWidget() != owner) {
        const QPoint centred = dialog.pos();
        dialog.setParent(owner, dialog.windowFlags());
        dialog.move(centred);
    }
    // Blocks until the dialog closes.
    DialogRunner::runModal(&dialog);
}

void frmOptions::showOptions(QWidget* owner) { openModal(owner); }

void frmOptions::SimpleOption(QWidget* owner)
{
    frmOptions& dialog = load();
    // Button 7 is the Miscellaneous page button; it is hidden before the dialog shows.
    dialog.TB1->setButtonVisible(7, false);
    // Disabling these before openModal means the advanced items appear greyed from the first
    // paint.
    for (QWidget* advanced : {static_cast<QWidget*>(dialog.chkAdvSFX), static_cast<QWidget*>(dialog.chkAdvResize),
                              static_cast<QWidget*>(dialog.chkEmail), static_cast<QWidget*>(dialog.chkGrid),
                              static_cast<QWidget*>(dialog.txtAddress), static_cast<QWidget*>(dialog.cboSelect),
                              static_cast<QWidget*>(dialog.chkScan)})
        advanced->setEnabled(false);
    openModal(owner);
}

void frmOptions::picCanvas_KeyDown(qint16 KeyCode, qint16 Shift, QWidget* owner)
{
    constexpr qint16 kKeyO = 79;
    constexpr qint16 kShiftAndCtrl = 3;
    // Shift must equal kShiftAndCtrl exactly, not merely include it; for example, KeyCode 79 with
    // Shift 3 opens the dialog.
    if (KeyCode == kKeyO && Shift == kShiftAndCtrl)
        openModal(owner);
}

// The index is ignored and pages are picked by key, so a separator or unknown key matches nothing
// and changes nothing.
void frmOptions::TB1_ButtonClick(int, const QString& key)
{
    struct Page {
        const char* key;
        asxPanel* shown;
        int button;
    };
    // Each entry pairs a page's key with its panel and its toolbar position.
    const Page pages[] = {{"keyGeneral", PNL1, 1}, {"keyDevices", PNL2, 3}, {"keyDlgs", PNL3, 5}, {"keyMisc", PNL4, 7}};
    for (const Page& chosen : pages) {
        if (key != QLatin1String(chosen.key))
            continue;
        // For example, "keyDlgs" shows PNL3 and hides the other three panels, presses button 5 and
        // releases buttons 1, 3 and 7.
        chosen.shown->setVisible(true);
        for (const Page& other : pages)
            if (other.shown != chosen.shown)
                other.shown->setVisible(false);
        TB1->setButtonPressed(chosen.button, true);
        for (const Page& other : pages)
            if (other.button != chosen.button)
                TB1->setButtonPressed(other.button, false);
        return;
    }
}

void frmOptions::cmdCancel_Click() { unload(); }

void frmOptions::closeEvent(QCloseEvent* event)
{
    // The window manager's close counts as Cancel: nothing is written.
    event->ignore();
    // unload() then takes the dialog down exactly as cmdCancel_Click does.
    unload();
}
