#pragma once

#include "FileRoadsTest.h"

#include "app/frmLauncher.h"
#include "platform/dialogs/DialogRunner.h"
#include "shell/ProgramLifetime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include "canvas/PhotoFlags.h"

// For the save roads and their questions: every window the program shows modally is
// recorded by name, and a test scripts what the user does in each showing of a window
// (one action per showing, in order). Unscripted windows are left on the screen, as a
// user who walks away would. Ending the program is counted instead of done.
class SaveRoadsTest : public FileRoadsTest {
protected:
    void SetUp() override
    {
        FileRoadsTest::SetUp();
        DialogRunner::setHandler([this](QWidget& window) {
            const QString name = window.objectName();
            shown << name;
            auto script = scripts.find(name);
            if (script == scripts.end() || script->second.empty())
                return;
            const std::function<void(QWidget&)> action = std::move(script->second.front());
            script->second.pop_front();
            action(window);
        });
        programLifetime::watch([this] { ++programEnds; });
    }

    void TearDown() override
    {
        programLifetime::stopWatching();
        FileRoadsTest::TearDown();
    }

    // What the user does in the next showing of the window of class T named `name`.
    template <class T> void when(const QString& name, std::function<void(T&)> action)
    {
        scripts[name].push_back([name, action = std::move(action)](QWidget& window) {
            T* typed = qobject_cast<T*>(&window);
            ASSERT_NE(typed, nullptr) << name.toStdString();
            action(*typed);
        });
    }

    static void pressEscape(QWidget* target) { QTest::keyClick(target, Qt::Key_Escape); }

    static bool launcherVisible() { return frmLauncher::loaded() && frmLauncher::loaded()->isVisible(); }

    // Lets timers run inside a window's showing, as its event loop would. Closed windows
    // are not destroyed meanwhile: their handlers may still be on the way out.
    static void runTimers(int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        } while (clock.elapsed() < milliseconds);
    }

    // A main window on the screen with a photo that has unsaved changes, the launcher
    // loaded and hidden behind it, as the program runs; no welcome window.
    MainWindow& shownWindowWithChanges(const QString& style, int width = 120, int height = 80)
    {
        frmLauncher::load();
        MainWindow& w = windowWithPhoto(style, width, height);
        w.tmrWelcome->stop();
        w.show();
        ownPhotoFlags().gPhotoModified = true;
        return w;
    }

    QStringList shown;
    std::map<QString, std::deque<std::function<void(QWidget&)>>> scripts;
    int programEnds = 0;
};
