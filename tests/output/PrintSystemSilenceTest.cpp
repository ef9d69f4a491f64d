// The main window with a print system that stops answering (the private scheduler stopped
// with SIGSTOP): nothing on the window's thread waits for it.
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoFlags.h"
#include "canvas/files/PhotoFiles.h"
#include "output/Printing.h"
#include "output/printing/frmSimplePrint.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/devices/PrintSystem.h"
#include "platform/devices/PrinterList.h"
#include "support/PrintingTest.h"
#include "support/Eventually.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QTest>

namespace {

class PrintSystemSilenceTest : public PrintingTest {};

// The window comes up at once; the print button waits for the printer list instead.
// A call that waited would be held until the watchdog wakes the scheduler, long after a
// busy machine has built the window: no answer limit ends such a wait first.
TEST_F(PrintSystemSilenceTest, WindowShowsAtOnceAndPrintingFollowsTheList)
{
    PrinterList::setProviderForTests(nullptr); // nothing read yet, as at the start
    printSystem::setAnswerTimeoutForTests(120000);
    MainWindow* w = nullptr;
    {
        PrivateCups::Stopped stopped(*cups, 60000);
        w = &loadMainWindow();
        openPhoto(*w, 40, 30); // something to print
        w->show();
        processEvents(200);
        EXPECT_FALSE(stopped.woken()) << "the window waited for the print system";
        EXPECT_FALSE(w->cmdPrint->isEnabled()) << "no printer list yet";
    }
    ASSERT_TRUE(eventually([&] { return w->cmdPrint->isEnabled(); }));
    EXPECT_TRUE(w->cboPrinter->isEnabled());
    EXPECT_EQ(w->cboPrinter->currentText(), queue);
}

// With a photo on the command line the printers are read once it shows: opening the print
// system's library beside the photo's first read held that first picture up. Until then
// the list asks the print system nothing; then it comes on a tick, as always.
TEST_F(PrintSystemSilenceTest, WithAStartupPhotoThePrintersAreReadOnceItShows)
{
    PrinterList::setProviderForTests(nullptr); // nothing read yet, as at the start
    PrinterList& list = PrinterList::instance();
    list.holdReadings(true);
    list.latest();
    EXPECT_EQ(printSystem::runningCalls(), 0) << "a held list asked the print system";
    list.holdReadings(false);

    ASSERT_TRUE(printThreadsEnded());
    PrinterList::setProviderForTests(nullptr);
    MainWindow::StartupPhotoPath = writePhoto(QStringLiteral("start.jpg"), 60, 40);
    MainWindow& w = loadMainWindow();
    EXPECT_EQ(printSystem::runningCalls(), 0) << "the printers were read before the photo showed";
    w.show();
    ASSERT_TRUE(eventually([&] { return photoFlags().gPhotoLoaded; }));
    ASSERT_TRUE(eventually([&] { return w.cmdPrint->isEnabled(); }));
    EXPECT_EQ(w.cboPrinter->currentText(), queue);
}

// "Advanced..." sets up Qt's printer, which asks the print system as it is made: a silent
// one ends the road with a message within the time limit, and no system dialog opens.
TEST_F(PrintSystemSilenceTest, SystemDialogsRoadGivesUpWithAMessage)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 40, 30);
    bool systemDialogShown = false;
    DialogRunner::setHandler([&](QWidget& window) { systemDialogShown |= qobject_cast<QPrintDialog*>(&window) != nullptr; });
    printSystem::setAnswerTimeoutForTests(400);
    {
        PrivateCups::Stopped stopped(*cups, 60000);
        w.printing().AdvancedPrinting();
        EXPECT_FALSE(stopped.woken()) << "the call waited for the print system";
    }
    EXPECT_FALSE(systemDialogShown);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("does not answer"))) << messages()[0].text.toStdString();
    EXPECT_TRUE(printThreadsEnded());
    EXPECT_TRUE(finishedJobs(queue).isEmpty());
}

// The advanced print dialog opened while no printer list can be read: a message, and
// nothing to print on.
TEST_F(PrintSystemSilenceTest, AdvancedDialogWithoutAListOffersNothingToPrintOn)
{
    printSystem::setAnswerTimeoutForTests(400);
    PrinterList::setProviderForTests(nullptr);
    frmSimplePrint* dialog = nullptr;
    {
        PrivateCups::Stopped stopped(*cups, 60000);
        dialog = frmSimplePrint::load({nullptr, {}, {}});
        EXPECT_FALSE(stopped.woken()) << "the dialog waited for the print system";
    }
    EXPECT_EQ(dialog->Combo1->count(), 0);
    EXPECT_FALSE(dialog->cmdYes->isEnabled());
    EXPECT_FALSE(dialog->cmdAdvancePrinting->isEnabled());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("does not answer"))) << messages()[0].text.toStdString();
    dialog->cmdNo_Click();
}

} // namespace
