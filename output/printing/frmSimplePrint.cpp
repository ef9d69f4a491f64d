/*
 * The layout print dialog. It lists the installed printers, takes a copies count of at most two
 * digits, and shows the photo in four previews: half a portrait page, half a landscape page, a
 * whole portrait page and a whole landscape page. The chosen preview is ringed. load builds the
 * window and runs Form_Load; the caller then sets picCanvas's picture and calls UpdatePreviews
 * before showing it. Clicking a preview moves the ring and ticks one of four hidden radio buttons,
 * which chosenLayout reads back when Yes draws the photo through printJobs. No closes, and
 * Advanced... closes and then runs the caller's callback.
 */
#include "output/printing/frmSimplePrint.h"

#include "shell/DialogFrame.h"
#include "shell/ErrorTrap.h"
#include "shell/FormStyle.h"
#include "shell/TitleStrip.h"
#include "shell/basMisc.h"
#include "output/printing/PreviewParts.h"
#include "output/printing/PrintLayouts.h"
#include "platform/AppError.h"
#include "platform/Rounding.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/controls/asxToolButton.h"
#include "platform/devices/PictureDrawing.h"
#include "platform/devices/PrinterList.h"
#include "platform/image/view/ImageSurface.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>

namespace {

// The window's size in twips; the bottom buttons are placed from these.
constexpr float kWidth = 7560;
constexpr float kHeight = 9240;
constexpr float kButtonWidth = 1560;
constexpr float kButtonHeight = 660;
// The key code txtNumbers_KeyPress lets through besides the digits.
constexpr int kBackspace = 8;

QString text(const char* latin1) { return QString::fromLatin1(latin1); }

// The copies box keeps ASCII digits only, at most two, whatever brings the text in: keys,
// pasting or dropping. Anything else is dropped from what comes in.
class CopiesValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Example: pasting "a1b23" keeps the digits "123" and truncates them to "12". The cursor is
    // pulled back to at most the new end. The cleaned text is then always Acceptable.
    State validate(QString& input, int& position) const override
    {
        QString digits;
        for (const QChar c : input) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
        }
        digits.truncate(frmSimplePrint::kMostCopiesDigits);
        if (digits != input) {
            input = digits;
            position = std::min<int>(position, digits.size());
        }
        return Acceptable;
    }
};

// Only the surface's view is placed, inside `parent`. This lets a half-page preview sit within its
// page widget while the surface belongs to the window.
void placeSurface(ImageSurface* surface, QWidget* parent, float left, float top, float width, float height)
{
    ImageView* view = surface->createView(parent);
    placeInTwips(view, left, top, width, height);
}

} // namespace

frmSimplePrint* frmSimplePrint::load(const AdvancedPrintInputs& inputs)
{
    // Form_Load runs before the caller sets the picture, so the previews stay empty until
    // UpdatePreviews.
    auto* window = new frmSimplePrint(inputs);
    window->Form_Load();
    return window;
}

frmSimplePrint::frmSimplePrint(const AdvancedPrintInputs& inputs) : QWidget(inputs.owner, Qt::Window), m_inputs(inputs)
{
    // The window is deleted once closed, so a pointer from load is good only until it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmSimplePrint"));
    formStyle::prepareSmallWindow(this, kWidth, kHeight);

    picTBar = new TitleStrip(this);
    lblTitle = formStyle::makeStripTitle(picTBar, text("Print"), kWidth);
    lblPrint = formStyle::makeLabel(this, text("Print"));
    placeInTwips(lblPrint, 240, 660, kWidth - 480, 420);

    lblPrinter = formStyle::makeLabel(this, text("Printer"));
    placeInTwips(lblPrinter, 240, 1200, 1400, 360);
    Combo1 = new QComboBox(this);
    placeInTwips(Combo1, 1680, 1140, kWidth - 1920, 420);
    lblNumberofcopies = formStyle::makeLabel(this, text("Number of Copies"));
    placeInTwips(lblNumberofcopies, 240, 1740, 2600, 360);
    txtNumbers = new QLineEdit(this);
    // Parented to the box, so it goes with it. It filters pasted and dropped text, which the key
    // filter does not see.
    txtNumbers->setValidator(new CopiesValidator(txtNumbers));
    txtNumbers->setAlignment(Qt::AlignCenter);
    placeInTwips(txtNumbers, 2880, 1680, 720, 420);
    // Feeds focus and key events to eventFilter for select-all and per-key filtering.
    txtNumbers->installEventFilter(this);

    buildPreviews();

    cmdAdvancePrinting = new asxToolButton(this);
    cmdAdvancePrinting->setCaption(text("Advanced..."));
    cmdAdvancePrinting->Move(240, kHeight - kButtonHeight - 240, 1800, kButtonHeight);
    cmdYes = new asxToolButton(this);
    cmdYes->setCaption(text("Yes"));
    cmdYes->setPicture(DialogFrame::Pic(1));
    cmdYes->Move(kWidth - 2 * kButtonWidth - 360, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);
    cmdNo = new asxToolButton(this);
    cmdNo->setCaption(text("No"));
    cmdNo->setPicture(DialogFrame::Pic(9));
    cmdNo->Move(kWidth - kButtonWidth - 240, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);

    picCanvas = new ImageSurface(this);
    Option1 = new QRadioButton(this);
    Option2 = new QRadioButton(this);
    Option3 = new QRadioButton(this);
    Option4 = new QRadioButton(this);
    for (QRadioButton* option : {Option1, Option2, Option3, Option4})
        option->hide();

    connect(picPrint1, &PreviewPage::Click, this, &frmSimplePrint::picPrint1_Click);
    connect(ImageX1->view(), &ImageView::Click, this, &frmSimplePrint::ImageX1_Click);
    connect(picPrint2, &PreviewPage::Click, this, &frmSimplePrint::picPrint2_Click);
    connect(ImageX2->view(), &ImageView::Click, this, &frmSimplePrint::ImageX2_Click);
    connect(ImageX3->view(), &ImageView::Click, this, &frmSimplePrint::ImageX3_Click);
    connect(ImageX4->view(), &ImageView::Click, this, &frmSimplePrint::ImageX4_Click);
    connect(cmdYes, &asxToolButton::Click, this, &frmSimplePrint::cmdYes_Click);
    connect(cmdNo, &asxToolButton::Click, this, &frmSimplePrint::cmdNo_Click);
    connect(cmdAdvancePrinting, &asxToolButton::Click, this, &frmSimplePrint::cmdAdvancePrinting_Click);

    setWindowTitle(lblTitle->text());
    nameControls({{Combo1, "Combo1"},
                  {txtNumbers, "txtNumbers"},
                  {Option1, "Option1"},
                  {Option2, "Option2"},
                  {Option3, "Option3"},
                  {Option4, "Option4"},
                  {cmdYes, "cmdYes"},
                  {cmdNo, "cmdNo"},
                  {cmdAdvancePrinting, "cmdAdvancePrinting"}});
    // Built last, since the frame is handed the strip, title, Yes and No already made.
    frame = new DialogFrame(this, dialogFrameTraits(u"frmSimplePrint"), {picTBar, lblTitle, cmdYes, cmdNo, &mAnimFrame});
}

void frmSimplePrint::buildPreviews()
{
    picPrint1 = new PreviewPage(this);
    // Half-portrait preview: a 1815 × 2535 page with the fold across at 1200. ImageX1 fills the
    // lower half just inside the page's 15-twip edge.
    placeInTwips(picPrint1, 1560, 2280, 1815, 2535);
    Line4 = makeFoldLine(picPrint1, Qt::Horizontal);
    placeInTwips(Line4, 0, 1200, 1815, 15);
    ImageX1 = new ImageSurface(this);
    placeSurface(ImageX1, picPrint1, 15, 1260, 1770, 1245);

    picPrint2 = new PreviewPage(this);
    // Half-landscape preview: a 2535 × 1815 page with the fold down at 1200. ImageX2 fills the
    // right half.
    placeInTwips(picPrint2, 4440, 2640, 2535, 1815);
    Line5 = makeFoldLine(picPrint2, Qt::Vertical);
    placeInTwips(Line5, 1200, 0, 15, 1815);
    ImageX2 = new ImageSurface(this);
    placeSurface(ImageX2, picPrint2, 1215, 15, 1290, 1770);

    // Whole-page previews have no page widget. The bordered surface is the page: ImageX4 is
    // portrait, ImageX3 is landscape.
    ImageX4 = new ImageSurface(this);
    placeSurface(ImageX4, this, 1560, 5400, 1815, 2535);
    ImageX3 = new ImageSurface(this);
    placeSurface(ImageX3, this, 4440, 5760, 2535, 1815);
    for (ImageSurface* whole : {ImageX3, ImageX4})
        whole->setBorderStyle(1);

    shpRing = new RingShape(this);
    // Starts on half portrait, matching the picPrint1_Click that Form_Load makes. Its ring lies
    // 120 twips outside picPrint1: 1560 - 120 = 1440 and 1815 + 240 = 2055.
    const QRectF ring = printLayouts::ringTwips(printLayouts::kHalfPortrait);
    placeInTwips(shpRing, ring.left(), ring.top(), ring.width(), ring.height());
}

void frmSimplePrint::Form_Load()
{
    // Texts first, then printers, then the first layout ticked, so Yes always finds one option
    // set.
    LoadLanguage();
    LoadPrinters();
    picPrint1_Click();
}

void frmSimplePrint::LoadLanguage()
{
    trapErrors(this, [this] {
        setCaption(*lblTitle, ReadLanguageText(text("DlgPrintTitle"), text("Print")));
        setWindowTitle(lblTitle->text());
        setCaption(*lblPrint, ReadLanguageText(text("DlgPrintTitle"), text("Print")));
        cmdYes->setCaption(ReadLanguageText(text("DlgPrintBtnYes"), text("Yes")));
        cmdNo->setCaption(ReadLanguageText(text("DlgPrintBtnNo"), text("No")));
        cmdAdvancePrinting->setCaption(ReadLanguageText(text("DlgPrintAdvanced"), text("Advanced...")));
        setCaption(*lblPrinter, ReadLanguageText(text("DlgPrintDevice"), text("Printer")));
        setCaption(*lblNumberofcopies, ReadLanguageText(text("DlgPrintCopies"), text("Number of Copies")));
    });
}

void frmSimplePrint::LoadPrinters()
{
    // Every load starts at one copy.
    txtNumbers->setText(QStringLiteral("1"));
    const auto enableControls = [this](bool enabled) {
        for (QWidget* control : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(txtNumbers),
                                 static_cast<QWidget*>(cmdYes), static_cast<QWidget*>(cmdAdvancePrinting)})
            control->setEnabled(enabled);
    };
    // A print system that does not answer leaves nothing to print on, as no printer does.
    enableControls(false);
    // If the snapshot throws, trapErrors reports it and the four controls stay disabled from just
    // above.
    trapErrors(this, [this, &enableControls] {
        const QStringList printers = PrinterList::instance().snapshot().names;
        // Nothing to print on: the dialog says so by its disabled controls, not by a box.
        const bool any = !printers.isEmpty();
        enableControls(any);
        // Names go in snapshot order, so Yes can map the combo index straight onto a fresh
        // snapshot's names.
        for (const QString& name : printers)
            Combo1->addItem(name);
        if (any)
            Combo1->setCurrentIndex(0);
    });
}

void frmSimplePrint::UpdatePreviews()
{
    // Each preview shows the whole picture fitted and centred within its own box.
    for (ImageSurface* preview : {ImageX1, ImageX2, ImageX3, ImageX4}) {
        preview->setPicture(picCanvas->Picture());
        preview->setViewMode(viewGeometry::Fit);
        preview->setViewAlignment(viewGeometry::Centre);
    }
}

// Uses the canvas picture's size as the photo's size.
void frmSimplePrint::fitPhoto(double& X, double& Y, double& W, double& H) const
{
    printLayouts::fitPhoto(X, Y, W, H, picCanvas->ImageWidth(), picCanvas->ImageHeight());
}

void frmSimplePrint::chooseLayout(int layout)
{
    const QRectF ring = printLayouts::ringTwips(layout);
    placeInTwips(shpRing, ring.left(), ring.top(), ring.width(), ring.height());
    // Layouts 1 to 4 pick Option1 to Option4. The four share this window as parent, so ticking one
    // unticks the others even while hidden.
    QRadioButton* options[] = {Option1, Option2, Option3, Option4};
    options[layout - 1]->setChecked(true);
}

void frmSimplePrint::picPrint1_Click() { chooseLayout(printLayouts::kHalfPortrait); }
void frmSimplePrint::ImageX1_Click() { chooseLayout(printLayouts::kHalfPortrait); }
void frmSimplePrint::picPrint2_Click() { chooseLayout(printLayouts::kHalfLandscape); }
void frmSimplePrint::ImageX2_Click() { chooseLayout(printLayouts::kHalfLandscape); }
// The numbering crosses here: ImageX4 is whole portrait (3) and ImageX3 is whole landscape (4).
void frmSimplePrint::ImageX4_Click() { chooseLayout(printLayouts::kWholePortrait); }
void frmSimplePrint::ImageX3_Click() { chooseLayout(printLayouts::kWholeLandscape); }

int frmSimplePrint::chosenLayout() const
{
    if (Option1->isChecked())
        return printLayouts::kHalfPortrait;
    if (Option2->isChecked())
        return printLayouts::kHalfLandscape;
    if (Option3->isChecked())
        return printLayouts::kWholePortrait;
    // Also the answer when none is ticked.
    return printLayouts::kWholeLandscape;
}

// Selects the whole text, so the next digit typed replaces it.
void frmSimplePrint::txtNumbers_GotFocus() { txtNumbers->setSelection(0, txtNumbers->text().size()); }

void frmSimplePrint::txtNumbers_KeyPress(int& KeyAscii)
{
    // Backspace and ASCII digits pass. Anything else becomes 0, which eventFilter takes as
    // "swallow the key".
    if (KeyAscii != kBackspace && !(KeyAscii >= '0' && KeyAscii <= '9'))
        KeyAscii = 0;
}

bool frmSimplePrint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtNumbers) {
        if (event->type() == QEvent::FocusIn) {
            txtNumbers_GotFocus();
            // A click places the cursor after the focus arrives; select again after it.
            QTimer::singleShot(0, txtNumbers, [this] { txtNumbers_GotFocus(); });
        } else if (event->type() == QEvent::KeyPress) {
            // Only single printable characters are checked here. Anything below 0x20 goes on
            // untouched.
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            // Control keys (editing, Ctrl+V) pass; what they bring in is checked as it comes.
            if (typed.size() == 1 && typed.at(0).unicode() >= 0x20) {
                int code = typed.at(0).unicode();
                txtNumbers_KeyPress(code);
                // Returning true drops the key before the line edit sees it.
                if (code == 0)
                    return true;
            }
        }
    }
    // Every other event, and every other watched object, goes on as usual.
    return QWidget::eventFilter(watched, event);
}

void frmSimplePrint::cmdYes_Click()
{
    trapErrors(this, [this] {
        // "0", "00" and nothing at all mean one copy.
        if (txtNumbers->text().toInt() < 1)
            txtNumbers->setText(QStringLiteral("1"));
        // A fresh snapshot, indexed by the combo position that LoadPrinters filled in the same
        // order.
        const QStringList printers = PrinterList::instance().snapshot().names;
        const int chosen = Combo1->currentIndex();
        // With no printers the index is -1. trapErrors then shows this error and the dialog stays
        // open.
        if (chosen < 0 || chosen >= printers.size())
            throw AppError(ErrorNumber::PrinterError, QStringLiteral("Please choose a printer."));
        const QString printer = printers.at(chosen);
        const int layout = chosenLayout();

        printJobs::JobSettings settings;
        settings.printerName = printer;
        // Half and whole portrait print portrait, the other two landscape.
        settings.orientation
            = printLayouts::orientation(layout) == printLayouts::kPortrait ? QPageLayout::Portrait : QPageLayout::Landscape;
        // After the fix-up above this is 1 to 99.
        settings.copies = txtNumbers->text().toInt();
        settings.documentName = ReadLanguageText(text("ApplicationName"), text("Lumeno"));

        const QImage photo = picCanvas->Picture();
        // A null picture stops here, before any job starts.
        if (photo.isNull())
            throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("Invalid picture"));
        const double IW = photo.width();
        const double IH = photo.height();
        printWithProgress(m_inputs.progress, photo, [&](const printJobs::Progress& progress) {
            printJobs::printPage(
                settings, nullptr,
                [photo, layout, IW, IH](QPainter& dc, const QSize& printable, const printJobs::Progress& report) {
                    // Worked per page in device pixels. Example: a 4800 × 6600 printable area,
                    // half portrait, and a 3000 × 2000 photo give the target (0, 3350, 4800,
                    // 3200). Rounding is half to even, so 2.5 becomes 2 and 3.5 becomes 4.
                    printLayouts::PhotoRect r = printLayouts::layoutRect(layout, printable.width(), printable.height());
                    printLayouts::fitPhoto(r.X, r.Y, r.W, r.H, IW, IH);
                    const QRect target(int(roundHalfEven(r.X)), int(roundHalfEven(r.Y)), int(roundHalfEven(r.W)),
                                       int(roundHalfEven(r.H)));
                    DrawToDC(dc, photo, target, report);
                },
                progress);
        });
        // The printer printed on stays the current one for the rest of the run.
        PrinterList::instance().setCurrentPrinter(printer);
        // The window behind repaints where the dialog was as soon as this handler returns;
        // the printing's wait let no click or key through, so none acts on the closing dialog.
        unload();
    });
}

// Closes without printing or changing the current printer.
void frmSimplePrint::cmdNo_Click() { unload(); }

void frmSimplePrint::cmdAdvancePrinting_Click()
{
    // Copied out before unload, so the callback no longer depends on the closing window's members.
    const std::function<void()> advancedPrinting = m_inputs.advancedPrinting;
    unload();
    if (advancedPrinting)
        advancedPrinting();
}

// Every way out of the dialog closes through the frame.
void frmSimplePrint::unload() { frame->closeWindow(); }
