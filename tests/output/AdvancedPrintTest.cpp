/*
 * Checks the print layout arithmetic and the simple print dialog built on it. The first test calls
 * layoutRect and fitPhoto directly on a 600 by 800 page. The dialog tests open frmSimplePrint
 * through openDialog, work its previews, copies box, printer box and buttons, then read what the
 * PrintingTest fixture's print service finished, rendered or reported through messages(). Tests
 * that start from the main window install a DialogRunner handler that answers each window the
 * print button opens, all within that one call.
 */
#include "shell/PanelFlags.h"
#include "shell/AppState.h"
#include "app/mainwindow/MainWindow.h"
#include "shell/ToolPanels.h"
#include "canvas/files/PhotoFiles.h"
#include "output/Printing.h"
#include "output/printing/PreviewParts.h"
#include "output/printing/PrintLayouts.h"
#include "output/printing/frmPrint.h"
#include "output/printing/frmSimplePrint.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/controls/asxToolButton.h"
#include "platform/devices/PrintJob.h"
#include "platform/devices/PrintSystem.h"
#include "platform/devices/PrinterList.h"
#include "platform/image/view/ImageSurface.h"
#include "support/PrintingTest.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTest>

namespace {

// Each expected rectangle is the layout's area shrunk to the photo's proportions and centred in
// it. The half portrait numbers fit an area 600 wide and 400 high from y 400: a 300 by 100 photo
// takes the full width and is 200 high, so it sits at 400 + (400 - 200) / 2 = 500. A 100 by 300
// photo is held to 400 high and 400/3 wide, at x (600 - 400/3) / 2 = 700/3.
TEST(PrintLayoutsTest, FitPhotoKeepsThePhotoInsideItsLayout)
{
    using namespace printLayouts;
    // One layout, the photo's width and height, and the rectangle fitPhoto must leave, in the
    // units of the 600 by 800 page.
    struct Case {
        int layout;
        double IW, IH;
        PhotoRect expected;
    };
    const Case cases[] = {
        {kHalfPortrait, 300, 100, {0, 500, 600, 200}},
        {kHalfPortrait, 100, 300, {700.0 / 3, 400, 400.0 / 3, 400}},
        {kHalfLandscape, 100, 300, {300 + 50.0 / 3, 0, 800.0 / 3, 800}}, // stays in the right half
        {kWholePortrait, 600, 800, {0, 0, 600, 800}},                    // the page's own proportions fill it
        {kWholeLandscape, 300, 300, {0, 100, 600, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " " << c.IW << "x" << c.IH);
        // The layout's whole area on the page; fitPhoto then narrows these four values in place.
        PhotoRect r = layoutRect(c.layout, 600, 800);
        fitPhoto(r.X, r.Y, r.W, r.H, c.IW, c.IH);
        EXPECT_DOUBLE_EQ(r.X, c.expected.X);
        EXPECT_DOUBLE_EQ(r.Y, c.expected.Y);
        EXPECT_DOUBLE_EQ(r.W, c.expected.W);
        EXPECT_DOUBLE_EQ(r.H, c.expected.H);
    }
    EXPECT_EQ(orientation(kHalfPortrait), kPortrait);
    EXPECT_EQ(orientation(kHalfLandscape), kLandscape);
    EXPECT_EQ(orientation(kWholePortrait), kPortrait);
    EXPECT_EQ(orientation(kWholeLandscape), kLandscape);
}

// The picture goes on picCanvas before UpdatePreviews, so the previews are drawn from it. The
// optional callback is passed in the dialog's load arguments, and no test here passes one.
class AdvancedPrintTest : public PrintingTest {
protected:
    frmSimplePrint* openDialog(const QImage& photo, std::function<void()> advanced = {})
    {
        frmSimplePrint* dialog = frmSimplePrint::load({nullptr, {}, std::move(advanced)});
        dialog->picCanvas->setPicture(photo);
        dialog->UpdatePreviews();
        dialog->show();
        return dialog;
    }
    // One opaque colour over the whole photo, so the inked part of a printed page is exactly where
    // the photo landed.
    static QImage solid(int width, int height)
    {
        QImage photo(width, height, QImage::Format_RGB32);
        photo.fill(qRgb(200, 30, 30));
        return photo;
    }
};

// Prints on the test service's photo paper, 72 by 96 points, which is 600 by 800 pixels at 600 dpi
// and so matches the units of the layout test.
class AdvancedPrintOnPhotoPaperTest : public AdvancedPrintTest {
protected:
    AdvancedPrintOnPhotoPaperTest() { paper = PrivateCups::Paper::Photo600x800; }
};

// The dialog opens on layout one with one copy and the first printer, ringing the first preview.
// Each click on a preview chooses its layout and moves the ring; the portrait ring is 2055 by 2775
// twips and the landscape one the same turned on its side. Layout four is chosen just before
// cancelling, so the reopened dialog shows that the choice is not kept, and nothing is printed.
TEST_F(AdvancedPrintTest, OpensOnLayoutOneAndRingsTheClickedPreview)
{
    const QString second = addQueue();
    frmSimplePrint* dialog = openDialog(solid(300, 200));
    EXPECT_EQ(geometryInTwips(dialog->shpRing), QRectF(1440, 2160, 2055, 2775));
    EXPECT_TRUE(dialog->Option1->isChecked());
    EXPECT_EQ(dialog->txtNumbers->text(), QStringLiteral("1"));
    const QStringList printers = PrinterList::instance().snapshot().names;
    ASSERT_EQ(dialog->Combo1->count(), printers.size());
    EXPECT_EQ(dialog->Combo1->currentIndex(), 0);
    EXPECT_TRUE(printers.contains(second));
    EXPECT_EQ(dialog->ImageX1->Picture().size(), QSize(300, 200));

    struct Case {
        QWidget* clicked;
        QRadioButton* option;
        QRectF ring;
    };
    const Case cases[] = {
        {dialog->picPrint2, dialog->Option2, {4320, 2520, 2775, 2055}},
        {dialog->ImageX4->view(), dialog->Option3, {1440, 5280, 2055, 2775}},
        {dialog->ImageX3->view(), dialog->Option4, {4320, 5640, 2775, 2055}},
        {dialog->ImageX2->view(), dialog->Option2, {4320, 2520, 2775, 2055}},
        {dialog->ImageX1->view(), dialog->Option1, {1440, 2160, 2055, 2775}},
        {dialog->picPrint1, dialog->Option1, {1440, 2160, 2055, 2775}},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(c.clicked, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(c.option->isChecked()) << c.clicked->metaObject()->className();
        EXPECT_EQ(geometryInTwips(dialog->shpRing), c.ring);
    }
    dialog->ImageX3_Click();
    dialog->cmdNo_Click();
    processEvents();

    frmSimplePrint* again = openDialog(solid(30, 20));
    EXPECT_TRUE(again->Option1->isChecked()) << "whatever was chosen the last time";
    EXPECT_EQ(geometryInTwips(again->shpRing), QRectF(1440, 2160, 2055, 2775));
    again->cmdNo_Click();
    EXPECT_TRUE(finishedJobs(queue).isEmpty());
}

// Each case prints one page and checks the rendered ink against fitPhoto's numbers within one
// pixel, since 700/3 and 400/3 round to 233 and 133. The landscape layout turns the page to 96 by
// 72 points, 800 by 600 pixels, whose right half starts at x 400 and is 400 wide: a 100 by 300
// photo held to 600 high is 200 wide and starts at 400 + (400 - 200) / 2 = 500.
TEST_F(AdvancedPrintOnPhotoPaperTest, PhotoLandsWhereFitPhotoSays)
{
    struct Case {
        QSize photo;
        void (frmSimplePrint::*choose)();
        const char* pageSize;
        QRect expected; // device pixels of the 600 dpi page
    };
    const Case cases[] = {
        {{300, 100}, &frmSimplePrint::picPrint1_Click, "72 x 96 pts", {0, 500, 600, 200}},
        {{100, 300}, &frmSimplePrint::picPrint1_Click, "72 x 96 pts", {233, 400, 133, 400}},
        {{100, 300}, &frmSimplePrint::picPrint2_Click, "96 x 72 pts", {500, 0, 200, 600}},
        {{600, 800}, &frmSimplePrint::ImageX4_Click, "72 x 96 pts", {0, 0, 600, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.photo.width() << "x" << c.photo.height() << " " << c.pageSize);
        // Jobs pile up on the same queue across the cases, so each case counts from the number
        // before it.
        const qsizetype before = finishedJobs(queue).size();
        frmSimplePrint* dialog = openDialog(solid(c.photo.width(), c.photo.height()));
        (dialog->*c.choose)();
        dialog->cmdYes_Click();
        EXPECT_TRUE(messages().isEmpty());
        const QList<PrivateCups::Job> jobs = finishedJobs(queue);
        ASSERT_EQ(jobs.size(), before + 1);
        EXPECT_EQ(jobs.last().title, QStringLiteral("Lumeno"));
        EXPECT_TRUE(
            PrivateCups::pdfInfo(output(queue), QStringLiteral("Page size")).startsWith(QString::fromLatin1(c.pageSize)));
        // The printed PDF is rendered at 600 dpi, and the box inkBounds finds on it is where the
        // solid photo was drawn.
        const QRect ink = PrivateCups::inkBounds(PrivateCups::renderPage(output(queue), 600));
        EXPECT_LE(std::abs(ink.left() - c.expected.left()), 1) << ink.left();
        EXPECT_LE(std::abs(ink.top() - c.expected.top()), 1) << ink.top();
        EXPECT_LE(std::abs(ink.width() - c.expected.width()), 1) << ink.width();
        EXPECT_LE(std::abs(ink.height() - c.expected.height()), 1) << ink.height();
        processEvents();
    }
}

// The copies box takes digits only, by whatever road; nothing, "0" and "00" print once.
TEST_F(AdvancedPrintTest, CopiesBoxTakesDigitsOnlyAndAtLeastOne)
{
    frmSimplePrint* dialog = openDialog(solid(40, 30));
    QLineEdit* box = dialog->txtNumbers;
    box->setFocus();
    box->clear();
    // The x and the - are dropped as they are typed, leaving only the 1.
    QTest::keyClicks(box, QStringLiteral("x1-"));
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    // The box holds two characters, so of 2 and 3 only the 2 gets in.
    QTest::keyClicks(box, QStringLiteral("23"));
    EXPECT_EQ(box->text(), QStringLiteral("12")) << "two characters at most";
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    box->clear();
    // Pasted text is filtered as well: the letters and the space go, the 4 and the 5 stay.
    QApplication::clipboard()->setText(QStringLiteral("a4 b5c"));
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("45"));
    box->clear();
    box->insert(QStringLiteral("7\u0663z")); // a drop arrives the same way: no other digits either
    EXPECT_EQ(box->text(), QStringLiteral("7"));
    // The key handler refuses a letter by setting the key it was given to 0.
    int key = 'a';
    dialog->txtNumbers_KeyPress(key);
    EXPECT_EQ(key, 0);
    dialog->cmdNo_Click();

    for (const char* copies : {"", "0", "00"}) {
        SCOPED_TRACE(copies);
        const qsizetype before = finishedJobs(queue).size();
        frmSimplePrint* printing = openDialog(solid(40, 30));
        printing->txtNumbers->setText(QString::fromLatin1(copies));
        printing->cmdYes_Click(); // closes the dialog
        const QList<PrivateCups::Job> jobs = finishedJobs(queue);
        ASSERT_EQ(jobs.size(), before + 1);
        EXPECT_EQ(jobs.last().copies, 1);
        processEvents();
    }
    frmSimplePrint* many = openDialog(solid(40, 30));
    many->txtNumbers->setText(QStringLiteral("12"));
    many->cmdYes_Click();
    EXPECT_EQ(finishedJobs(queue).last().copies, 12);
}

// The removed queue is still listed because the snapshot was taken before it went. Printing to it
// gives an Error message, keeps the dialog with its choices and leaves the current printer empty.
// The next try on a working queue makes that queue current and sends the job there, with none on
// the default queue.
TEST_F(AdvancedPrintTest, ChosenPrinterBecomesCurrentOnlyWhenPrintingGoesAhead)
{
    const QString chosen = addQueue();
    const QString gone = addQueue();
    const QStringList printers = PrinterList::instance().snapshot().names;
    cups->removeQueue(gone);

    frmSimplePrint* failing = openDialog(solid(40, 30));
    failing->Combo1->setCurrentIndex(printers.indexOf(gone));
    failing->cmdYes_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(failing->isVisible()) << "stays open with the user's choices";
    EXPECT_EQ(failing->Combo1->currentText(), gone);
    EXPECT_EQ(PrinterList::instance().currentPrinter(), QString());
    failing->Combo1->setCurrentIndex(printers.indexOf(chosen));
    failing->cmdYes_Click();
    EXPECT_EQ(PrinterList::instance().currentPrinter(), chosen);
    EXPECT_EQ(finishedJobs(chosen).size(), 1);
    EXPECT_TRUE(finishedJobs(queue).isEmpty());
}

TEST_F(AdvancedPrintTest, NoPrinterDisablesTheControlsWithoutAMessage)
{
    PrinterList::setProviderForTests([] { return PrinterSnapshot{}; });
    frmSimplePrint* dialog = openDialog(solid(40, 30));
    EXPECT_EQ(dialog->Combo1->count(), 0);
    for (QWidget* control : {static_cast<QWidget*>(dialog->Combo1), static_cast<QWidget*>(dialog->txtNumbers),
                             static_cast<QWidget*>(dialog->cmdYes), static_cast<QWidget*>(dialog->cmdAdvancePrinting)})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(dialog->cmdNo->isEnabled());
    dialog->cmdNo_Click();

    // The main window's printer refresh disables its own printer box and print button in the same
    // case, also without a message.
    MainWindow& w = loadMainWindow();
    w.printing().GetPrinters();
    EXPECT_FALSE(w.cboPrinter->isEnabled());
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    EXPECT_TRUE(messages().isEmpty());
}

// The handler tells windows apart by type: the simple dialog must be hidden once Advanced is
// pressed, the system dialog goes to the caller's function, and any other window fails the test.
// The function is captured by reference, which holds because these windows are handled before
// cmdPrint_Click returns.
class AdvancedPrintFromMainWindowTest : public AdvancedPrintTest {
protected:
    // The advanced dialog opened from the print button; "Advanced..." pressed in it, then
    // `systemDialog` works the system print dialog.
    void advancedFromPrintButton(MainWindow& w, const std::function<void(QPrintDialog&)>& systemDialog)
    {
        DialogRunner::setHandler([&](QWidget& window) {
            if (auto* dialog = qobject_cast<frmSimplePrint*>(&window)) {
                dialog->cmdAdvancePrinting_Click();
                EXPECT_FALSE(dialog->isVisible());
            } else if (auto* system = qobject_cast<QPrintDialog*>(&window)) {
                systemDialog(*system);
            } else {
                ADD_FAILURE() << "unexpected window " << window.metaObject()->className();
            }
        });
        w.printing().cmdPrint_Click();
    }
};

// The system dialog opens on the printer set in the main window's holders, the job lands there as
// a one page PDF, and the saver's printer is left set to centre and fit the image.
TEST_F(AdvancedPrintFromMainWindowTest, AdvancedPrintsOnTheConfiguredPrinterThroughTheSystemDialog)
{
    const QString configured = addQueue();
    MainWindow& w = loadMainWindow();
    openPhoto(w, 400, 300);
    w.holders.txtPrinter = configured;
    int shown = 0;
    advancedFromPrintButton(w, [&](QPrintDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.printer()->printerName(), configured) << "not the one picked in the advanced dialog";
        dialog.accept();
    });
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(finishedJobs(configured).size(), 1);
    EXPECT_EQ(PrivateCups::pdfInfo(output(configured), QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(w.files().picSaver.printer().CenterImage());
    EXPECT_TRUE(w.files().picSaver.printer().FitToPage());

    // Cancelling the system dialog is no error and prints nothing.
    advancedFromPrintButton(w, [](QPrintDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(finishedJobs(configured).size(), 1);
    EXPECT_TRUE(messages().isEmpty());
}

// The answer timeout is cut to 400 ms and the service paused, so the print waits out the timeout
// and fails with a "does not answer" error. The dialog stays open, the current printer is
// unchanged and the print threads have ended; the service is resumed before the job list is read.
TEST_F(AdvancedPrintTest, PrinterThatStopsAnsweringShowsErrorAndKeepsTheDialog)
{
    frmSimplePrint* dialog = openDialog(solid(40, 30));
    // The printer list is read while the service still answers, so the pause only meets the print
    // itself.
    PrinterList::instance().snapshot();
    printSystem::setAnswerTimeoutForTests(400);
    cups->pause();
    dialog->cmdYes_Click();
    cups->resume();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("does not answer")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(PrinterList::instance().currentPrinter(), QString());
    EXPECT_TRUE(printThreadsEnded());
    EXPECT_TRUE(finishedJobs(queue).isEmpty());
    dialog->cmdNo_Click();
}

// The system dialog's road traps its errors: the window goes on.
TEST_F(AdvancedPrintFromMainWindowTest, FailureOnTheSystemDialogsRoadShowsError)
{
    // A failure inside AdvancedPrinting reaches the user as a critical Error message, and the call
    // returns normally.
    MainWindow& w = loadMainWindow();
    w.printing().AdvancedPrinting(); // no photo to print
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Critical);
}

// The print button does nothing without a photo. With one, it hides the open panels and shows the
// simple print dialog, whose fourth preview holds the 64 by 48 photo. In simple mode with txtDlgs
// "0", the next press shows frmPrint instead. Both windows are cancelled, so nothing prints and no
// message appears.
TEST_F(AdvancedPrintFromMainWindowTest, PrintButtonOpensTheDialogForTheModeAndPhoto)
{
    MainWindow& w = loadMainWindow();
    QStringList shown;
    DialogRunner::setHandler([&](QWidget& window) {
        shown << window.objectName();
        if (auto* dialog = qobject_cast<frmSimplePrint*>(&window)) {
            EXPECT_EQ(dialog->ImageX4->Picture().size(), QSize(64, 48));
            dialog->cmdNo_Click();
        } else if (auto* question = qobject_cast<frmPrint*>(&window)) {
            question->cmdNo_Click();
        }
    });
    w.printing().cmdPrint_Click();
    EXPECT_TRUE(shown.isEmpty()) << "no photo, nothing";

    openPhoto(w, 64, 48);
    ownPanelFlags().gPanelOpen = true;
    w.printing().cmdPrint_Click();
    EXPECT_FALSE(panelFlags().gPanelOpen) << "the panels are hidden first";
    ownAppState().gSimpleMode = true;
    w.holders.txtDlgs = QStringLiteral("0");
    w.printing().cmdPrint_Click();
    EXPECT_EQ(shown, (QStringList{"frmSimplePrint", "frmPrint"}));
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
