/*
 * Tests that the slideshow toolbar command and the launcher's help entry points each open their
 * window over the right owner. The FileDialogs and DialogRunner handlers take the place of the
 * real folder picker and of each modal run, so the test answers every dialog in code. Each handler
 * records what it saw and closes the window, and the checks after the command run once that
 * handler has returned.
 */
#include "app/frmLauncher.h"
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "output/help/frmHelp.h"
#include "output/slideshow/SlideShow.h"
#include "output/slideshow/frmSlideShow.h"
#include "platform/controls/asxToolButton.h"
#include "platform/desktop/KeyCodes.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/image/view/ImageSurface.h"
#include "support/WindowsTest.h"

#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace {

using SlideShowAndHelpWiringTest = WindowsTest;

TEST_F(SlideShowAndHelpWiringTest, TheSlideShowKeyShowsTheFolderOverTheMainWindowOnItsTimer)
{
    MainWindow& w = loadMainWindow();
    const QString dir = QDir(tempRoot()).filePath(QStringLiteral("photos"));
    writePhoto(QDir(dir).filePath(QStringLiteral("b.png")), 50, 30);
    writePhoto(QDir(dir).filePath(QStringLiteral("a.png")), 40, 30);
    // The folder dialog is accepted and answers with the photos folder, so the slideshow reads
    // both files written above.
    FileDialogs::setHandler([&dir](const FileDialogs::Request&) { return FileDialogs::Result{true, dir, 0}; });
    int firstWidth = 0;
    QWidget* owner = nullptr;
    // This runs in place of the slideshow's modal loop. Pressing Escape inside it ends the show,
    // so the command returns and the checks below can run.
    DialogRunner::setHandler([&](QWidget& window) {
        auto& show = static_cast<frmSlideShow&>(window);
        owner = show.parentWidget();
        // The main window's timer brings the first photo after its 500 ms.
        EXPECT_TRUE(QTest::qWaitFor([&show] { return !show.XShow1->isEmpty(); }, 60000));
        firstWidth = show.XShow1->ImageWidth();
        QTest::keyClick(&show, Qt::Key_Escape);
    });
    w.commands().Toolbar1_ButtonClick(MainWindow::kSlideShowButton, QStringLiteral("keySlideShow"));
    EXPECT_EQ(owner, &w);
    // a.png is 40 wide and was written after b.png. A first width of 40 therefore shows the
    // slideshow starts with the first file by name, not the first written.
    EXPECT_EQ(firstWidth, 40);
    EXPECT_EQ(w.listBoxName->count(), 2);
    // After Escape the main window drops the path, stops its timer and forgets the slideshow
    // window.
    EXPECT_TRUE(w.holders.txtSSPath.isEmpty());
    EXPECT_FALSE(w.tmrSlideShow->isActive());
    EXPECT_EQ(w.slideShow().window(), nullptr);
}

TEST_F(SlideShowAndHelpWiringTest, TheLaunchersHelpButtonAndF1OpenHelpOverTheLauncher)
{
    frmLauncher& launcher = frmLauncher::load();
    QList<QWidget*> owners;
    DialogRunner::setHandler([&owners](QWidget& window) {
        // Only frmHelp windows are counted, but every window is closed so each run returns.
        if (qobject_cast<frmHelp*>(&window))
            owners << window.parentWidget();
        window.close();
    });
    // Clicking cmdVideos and releasing F1 each open one help window, and both list the launcher as
    // owner, in that order.
    emit launcher.cmdVideos->Click();
    launcher.Form_KeyUp(keyCodes::kF1, 0);
    EXPECT_EQ(owners, (QList<QWidget*>{&launcher, &launcher}));
}

} // namespace
