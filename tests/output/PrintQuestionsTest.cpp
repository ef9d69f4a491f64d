/*
 * Drives the print question that Ctrl+P opens, in both its styles: dialog style "0" brings up
 * frmPrint, "1" brings up frmPrint2, and any other value or a missing photo opens nothing. The
 * fixture loads the main window with a photo and sets the style. It then installs a DialogRunner
 * handler that catches the shown window and clicks through it, so each test runs PrintPhotos from
 * start to end. Results are read from the private print queues of PrintingTest: finished jobs,
 * their copies and title, and the pages and page size of the output. Messages shown on the way are
 * collected and checked too.
 */
#include "output/OutputFlags.h"
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "output/Printing.h"
#include "output/printing/PrintProgress.h"
#include "output/printing/frmPrint.h"
#include "output/printing/frmPrint2.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/asxToolButton.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/devices/PrinterList.h"
#include "support/PrintingTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

class PrintQuestionsTest : public PrintingTest {
protected:
    // The main window in simple mode with a photo, and the dialog style of the options.
    MainWindow& mainWindowWithPhoto(int width, int height, const char* dialogStyle)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        // Set after the window has loaded, so this is the style PrintPhotos reads.
        w.holders.txtDlgs = QString::fromLatin1(dialogStyle);
        return w;
    }

    // Opens the print question with Ctrl+P's procedure; `work` gets the shown window.
    template <class Window> Window* printPhotos(MainWindow& w, const std::function<void(Window&)>& work)
    {
        // Stays null when no window of type Window is shown, whether nothing opened or another
        // kind did, since qobject_cast gives null then. The tests read that null as "nothing
        // opened".
        Window* shown = nullptr;
        // The handler runs while PrintPhotos shows the window, so `shown` is set before it is
        // returned. `work` clicks what a user would; an empty `work` only records the window.
        DialogRunner::setHandler([&](QWidget& window) {
            shown = qobject_cast<Window*>(&window);
            if (shown && work)
                work(*shown);
        });
        w.printing().PrintPhotos();
        return shown;
    }
};

TEST_F(PrintQuestionsTest, YesPrintsOnePageTurnedToThePhotoWithTheProgramsName)
{
    struct Case {
        int width, height;
        const char* pageSize;
    };
    // Landscape, portrait and square photos: the A4 page turns to match, and the square one gets
    // the landscape page, 842 points wide.
    for (const Case& c : {Case{800, 600, "842 x 595 pts (A4)"}, Case{600, 800, "595 x 842 pts (A4)"},
                          Case{500, 500, "842 x 595 pts (A4)"}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Jobs from earlier rounds stay in the queue, so each round counts from what is already
        // there.
        const qsizetype before = finishedJobs(queue).size();
        MainWindow& w = mainWindowWithPhoto(c.width, c.height, "0");
        // QPointer turns null once the window is deleted, which is how the check after
        // processEvents sees it closed.
        QPointer<frmPrint> shown = printPhotos<frmPrint>(w, [](frmPrint& window) { window.cmdYes_Click(); });
        ASSERT_NE(shown, nullptr);
        processEvents();
        EXPECT_EQ(shown, nullptr) << "closed after printing";
        const QList<PrivateCups::Job> jobs = finishedJobs(queue);
        ASSERT_EQ(jobs.size(), before + 1) << "printed once";
        EXPECT_EQ(jobs.last().title, QStringLiteral("Lumeno"));
        EXPECT_EQ(jobs.last().copies, 1);
        EXPECT_EQ(PrivateCups::pdfInfo(output(queue), QStringLiteral("Pages")), QStringLiteral("1"));
        EXPECT_EQ(PrivateCups::pdfInfo(output(queue), QStringLiteral("Page size")), QString::fromLatin1(c.pageSize));
        // Each round loads a fresh main window; the events processed after unload let the old one
        // go first.
        MainWindow::unload();
        processEvents();
    }
}

// Printers installed, none named the default by the print system and no printer in the
// options: the first one listed is the current printer, selected and printed on.
TEST_F(PrintQuestionsTest, WithoutADefaultPrinterTheFirstListedIsPrintedOn)
{
    // A second queue is added so one printer is left once the default queue is removed.
    addQueue();
    cups->removeQueue(queue); // the default goes with it
    // With the test provider cleared, the list read below is expected to reflect the print system
    // as it now stands: the removed queue gone and no default named.
    PrinterList::setProviderForTests(nullptr);
    const PrinterSnapshot printers = PrinterList::instance().snapshot();
    ASSERT_FALSE(printers.names.isEmpty());
    const QString first = printers.names.first();
    EXPECT_EQ(printers.defaultPrinter, first);

    MainWindow& w = mainWindowWithPhoto(300, 200, "0");
    // One toolbar timer tick enables Print and puts the current printer in cboPrinter.
    w.commands().tmrTBHandler_Timer();
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    EXPECT_EQ(w.cboPrinter->currentText(), first);
    printPhotos<frmPrint>(w, [](frmPrint& window) { window.cmdYes_Click(); });
    EXPECT_TRUE(messages().isEmpty()) << messages().value(0).text.toStdString();
    EXPECT_EQ(finishedJobs(first).size(), 1);
}

TEST_F(PrintQuestionsTest, OwnStyleQuestionPrintsCentredAndFittedOnTheConfiguredPrinter)
{
    // txtPrinter names the added queue, so the job must land there and not on the default queue.
    const QString configured = addQueue();
    MainWindow& w = mainWindowWithPhoto(300, 200, "0");
    w.holders.txtPrinter = configured;
    printPhotos<frmPrint>(w, [&](frmPrint& window) {
        EXPECT_EQ(window.lblTitle->text(), configured);
        EXPECT_EQ(window.lblPrint->text(), QStringLiteral("Print ?"));
        window.cmdYes_Click();
        EXPECT_TRUE(window.PhotoPrinter.CenterImage());
        EXPECT_TRUE(window.PhotoPrinter.FitToPage());
        EXPECT_FALSE(window.PhotoPrinter.ShowPrintDialog());
    });
    EXPECT_EQ(finishedJobs(configured).size(), 1);
    EXPECT_TRUE(finishedJobs(queue).isEmpty());

    // A name missing from the printer list falls back to the default: PrinterIndex holds
    // kNoPrinter and the job goes to `queue`.
    w.holders.txtPrinter = QStringLiteral("Not installed");
    printPhotos<frmPrint>(w, [](frmPrint& window) {
        window.cmdYes_Click();
        EXPECT_EQ(window.PhotoPrinter.PrinterIndex(), PrintingImageBox::kNoPrinter) << "the default printer";
    });
    EXPECT_EQ(finishedJobs(queue).size(), 1);
}

// The title names the printer the photo goes to, also when the options name none.
TEST_F(PrintQuestionsTest, BothQuestionsAreTitledWithThePrinterThatPrints)
{
    const QString other = addQueue();
    MainWindow& w = mainWindowWithPhoto(300, 200, "0");
    const struct {
        QString configured;
        QString title;
    } cases[] = {{QString(), queue}, {QStringLiteral("Not installed"), queue}, {other, other}};
    for (const auto& c : cases) {
        w.holders.txtPrinter = c.configured;
        QStringList titles;
        // Takes the shared base PrintQuestion, so one lambda serves both frmPrint and frmPrint2;
        // No closes each without printing.
        const auto read = [&titles](PrintQuestion& window) {
            titles << window.lblTitle->text() << window.windowTitle();
            window.cmdNo_Click();
        };
        printPhotos<frmPrint>(w, read);
        // Style "1" for the second question, then back to "0" so the next case starts with
        // frmPrint again.
        w.holders.txtDlgs = QStringLiteral("1");
        printPhotos<frmPrint2>(w, read);
        w.holders.txtDlgs = QStringLiteral("0");
        // Four entries per case: the label and the window title from each of the two questions.
        EXPECT_EQ(titles, QStringList(4, c.title)) << c.configured.toStdString();
    }
}

TEST_F(PrintQuestionsTest, WindowsStyleQuestionCountsCopiesWithTheButtonsOnly)
{
    MainWindow& w = mainWindowWithPhoto(300, 200, "1");
    printPhotos<frmPrint2>(w, [](frmPrint2& window) {
        EXPECT_EQ(window.txtNumCopies->text(), QStringLiteral("1"));
        // Read-only, so the count changes only through the buttons; the test sets the text
        // directly to reach the edges.
        EXPECT_TRUE(window.txtNumCopies->isReadOnly());
        EXPECT_FALSE(window.chkCentre->isChecked());
        EXPECT_FALSE(window.chkFit2Page->isChecked());
        // Down at 1 stays at 1, Up at 9 gives 10, and Up at 999 stays at 999: the count keeps
        // within 1 to 999.
        window.cmdDown_Click();
        EXPECT_EQ(window.txtNumCopies->text(), QStringLiteral("1"));
        window.txtNumCopies->setText(QStringLiteral("9"));
        window.cmdUp_Click();
        EXPECT_EQ(window.txtNumCopies->text(), QStringLiteral("10"));
        window.txtNumCopies->setText(QStringLiteral("999"));
        window.cmdUp_Click();
        EXPECT_EQ(window.txtNumCopies->text(), QStringLiteral("999"));

        window.txtNumCopies->setText(QStringLiteral("1"));
        // Click() goes through the button's signal, as a user's click does, rather than calling
        // the slot: 1 becomes 3, the copies of the job.
        window.cmdUp->Click();
        window.cmdUp->Click();
        window.chkFit2Page->setChecked(true);
        window.cmdYes_Click();
        EXPECT_FALSE(window.PhotoPrinter.CenterImage()) << "as the user left it";
        EXPECT_TRUE(window.PhotoPrinter.FitToPage());
    });
    const QList<PrivateCups::Job> jobs = finishedJobs(queue);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.first().copies, 3);
    EXPECT_EQ(jobs.first().title, QStringLiteral("Lumeno"));

    // Every opening starts afresh.
    printPhotos<frmPrint2>(w, [](frmPrint2& window) {
        // Copies and Fit are back to 1 and unchecked, even though the print above changed them.
        EXPECT_EQ(window.txtNumCopies->text(), QStringLiteral("1"));
        EXPECT_FALSE(window.chkFit2Page->isChecked());
        window.cmdNo_Click();
    });
    EXPECT_EQ(finishedJobs(queue).size(), 1) << "No prints nothing";
}

TEST_F(PrintQuestionsTest, NothingOpensWithoutAPhotoOrWithAnUnknownStyle)
{
    MainWindow& w = loadMainWindow();
    w.holders.txtDlgs = QStringLiteral("0");
    // QWidget matches any window, so null here means no window of any kind was shown.
    EXPECT_EQ(printPhotos<QWidget>(w, {}), nullptr) << "no photo";
    openPhoto(w, 40, 30);
    w.holders.txtDlgs = QStringLiteral("2");
    EXPECT_EQ(printPhotos<QWidget>(w, {}), nullptr);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintQuestionsTest, NoPrinterAtAllGivesTheNotice)
{
    // An empty snapshot means no printers at all, so PrintPhotos gives the notice instead of a
    // question.
    PrinterList::setProviderForTests([] { return PrinterSnapshot{}; });
    MainWindow& w = mainWindowWithPhoto(40, 30, "1");
    EXPECT_EQ(printPhotos<QWidget>(w, {}), nullptr);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("No printer found attached to this computer."));
    EXPECT_EQ(messages()[0].title, QStringLiteral("Notice"));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Exclamation);
}

// A print-lock timer that is not a 16-bit number no longer keeps the questions shut.
TEST_F(PrintQuestionsTest, PrintLockTimerIsReadLeniently)
{
    struct Case {
        const char* value;
        qint16 expected;
    };
    MainWindow& w = mainWindowWithPhoto(40, 30, "0");
    // A value that is not a number, is past the 16-bit range (70000 is above 32767), or is empty
    // gives 1; "5" is taken as it is.
    for (const Case& c : {Case{"5", 5}, Case{"abc", 1}, Case{"70000", 1}, Case{"", 1}}) {
        SCOPED_TRACE(c.value);
        // Rewrites the options file before each opening, with CRLF line ends and the Timer value
        // under test.
        writeFile(QStringLiteral("Lumeno.ini"), QByteArray("[Printer]\r\nTimed=1\r\nTimer=") + c.value + "\r\n");
        frmPrint* shown = printPhotos<frmPrint>(w, [](frmPrint& window) { window.cmdNo_Click(); });
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(outputFlags().gPrintTimer, c.expected);
        // txtPrintTimer reads "1" in every case, whatever Timer holds.
        EXPECT_EQ(shown->txtPrintTimer, QStringLiteral("1"));
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintQuestionsTest, FailedPrintLeavesTheQuestionOpenWithTheUsersChoices)
{
    const QString gone = addQueue();
    MainWindow& w = mainWindowWithPhoto(40, 30, "1");
    w.holders.txtPrinter = gone;
    // The list still names it: held fixed, as a refresh in between would drop it.
    const QString installed = queue;
    // Holds both names in the list, so the removed queue still looks installed and gets no
    // fallback to the default, unlike an unknown name.
    PrinterList::setProviderForTests([installed, gone] { return PrinterSnapshot{{installed, gone}, installed}; });
    // Removed from the print system only after the list is fixed, so the job fails at print time.
    cups->removeQueue(gone);
    printPhotos<frmPrint2>(w, [](frmPrint2& window) {
        window.cmdUp_Click();
        window.chkCentre->setChecked(true);
        window.cmdYes_Click();
        // After the failure the question stays up with copies at 2 and Centre checked, as the user
        // left them; nothing reaches the default queue either.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.txtNumCopies->text(), QStringLiteral("2"));
        EXPECT_TRUE(window.chkCentre->isChecked());
        window.cmdNo_Click();
    });
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(messages()[0].text.contains(gone)) << messages()[0].text.toStdString();
    EXPECT_TRUE(finishedJobs(queue).isEmpty());
}

TEST_F(PrintQuestionsTest, ShippedLanguageFileHoldsTheBuiltInTexts)
{
    // Opens and unloads a whole main window on each call, so the texts are read afresh from
    // whatever language data is loaded.
    const auto texts = [this] {
        MainWindow& w = mainWindowWithPhoto(40, 30, "1");
        QStringList shown;
        printPhotos<frmPrint2>(w, [&](frmPrint2& window) {
            shown << window.lblPrint->text() << window.cmdYes->Caption() << window.cmdNo->Caption()
                  << shownCaption(*window.chkCentre) << shownCaption(*window.chkFit2Page) << window.lblNumCopies->text();
            window.cmdNo_Click();
        });
        MainWindow::unload();
        processEvents();
        return shown;
    };
    const QStringList builtIn = texts();
    EXPECT_EQ(builtIn,
              (QStringList{"Print ?", "Yes", "No", "print centred on page", "Fit printout to page", "Number of copies"}));
    // The shipped language file must give the same six texts as the built-in ones.
    ASSERT_TRUE(installShippedLanguageFile());
    EXPECT_EQ(texts(), builtIn);
}

// The progress panel shows for large photos only, and goes however the print ends.
TEST(PrintProgressTest, PanelForLargePhotosOnly)
{
    QStringList seen;
    // Records each visibility change and each percent in order, so the lists below check both what
    // is shown and when.
    const PrintProgressView view{[&](bool visible) { seen << (visible ? "shown" : "hidden"); },
                                 [&](double percent) { seen << QString::number(percent); }};
    const auto halfway = [](const printJobs::Progress& progress) { progress(50); };
    // 1000 x 1000 stays under the size that shows the panel, so neither callback runs; 2000 x 1000
    // is over it.
    printWithProgress(view, QImage(1000, 1000, QImage::Format_RGB32), halfway);
    EXPECT_TRUE(seen.isEmpty());
    printWithProgress(view, QImage(2000, 1000, QImage::Format_RGB32), halfway);
    EXPECT_EQ(seen, (QStringList{"shown", "50", "hidden"}));
    seen.clear();
    // The panel is hidden even when the print throws, and the exception still reaches the caller.
    EXPECT_THROW(printWithProgress(view, QImage(2000, 1000, QImage::Format_RGB32),
                                   [](const printJobs::Progress&) { throw std::runtime_error("failed"); }),
                 std::runtime_error);
    EXPECT_EQ(seen, (QStringList{"shown", "hidden"}));
}

} // namespace
