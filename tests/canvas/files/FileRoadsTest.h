#pragma once

#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "platform/controls/asxToolButton.h"
#include "platform/dialogs/FileDialogs.h"
#include "support/WindowsTest.h"

#include <QTest>

#include <deque>
#include <vector>

// For the open and save roads: the system dialogs answered from a script (unscripted ones
// are cancelled) and every question they were asked kept.
class FileRoadsTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        FileDialogs::setHandler([this](const FileDialogs::Request& request) {
            dialogs.push_back(request);
            if (answers.empty())
                return FileDialogs::Result{};
            FileDialogs::Result answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }

    void answerDialog(const QString& path, int filterIndex = 0) { answers.push_back({true, path, filterIndex}); }

    // A click of one of the main window's buttons, as its handler receives it.
    static void press(asxToolButton* button) { emit button->Click(); }
    // A click with the mouse, as the user gives it.
    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void writeSettings(const QByteArray& text) { writeFile(QStringLiteral("Lumeno.ini"), text); }

    // The user's documents folder: with no user-dirs.dirs of the test's own, the home folder.
    QString documents() const { return homeDir(); }

    // A main window with a photo on the canvas, in the dialog style given.
    MainWindow& windowWithPhoto(const QString& style, int width = 120, int height = 80)
    {
        MainWindow& w = loadMainWindow();
        w.holders.txtDlgs = style;
        const QString photo = writePhoto(QStringLiteral("first.png"), width, height);
        EXPECT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, photo));
        return w;
    }

    std::vector<FileDialogs::Request> dialogs;
    std::deque<FileDialogs::Result> answers;
};
