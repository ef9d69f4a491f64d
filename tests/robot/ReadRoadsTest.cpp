// A read the child no longer wants ends when they say so, seen from outside: a picture
// another program sends a byte at a time stops on Escape with the photo as it was, and
// leaving while it comes leaves.

#include "robot/RobotRoad.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <iostream>

namespace {

class ReadRoads : public RobotRoad {
protected:
    void TearDown() override
    {
        sender.kill();
        sender.waitForFinished(10000);
        RobotRoad::TearDown();
    }

    // The photo on the canvas, and another program offering a small picture it sends a
    // byte every 20 seconds; V starts the paste, which waits for those bytes.
    void startPastingFromASlowSender()
    {
        const QString path = photo(QStringLiteral("photo.jpg"), {640, 480});
        startMainWindow(kLargeScreen, {path});
        waitForColours(QStringLiteral("its colours"), photoColours());

        // The X keyboard library reads its strings in a way strict string checks report;
        // the sender is a tool of the test, its own leaks are not the program's.
        QProcessEnvironment environment = desktop().environment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("abort_on_error=1:detect_leaks=0"));
        sender.setProcessEnvironment(environment);
        sender.start(QStringLiteral(LUMENO_CLIPBOARD_PEER),
                     {QStringLiteral("trickle"), QStringLiteral("64"), QStringLiteral("64"), QStringLiteral("0"),
                      QStringLiteral("1"), QStringLiteral("20000"), QStringLiteral("all")});
        waitUntil(QStringLiteral("the other program offers its picture"), [this] { return senderSaid("ready"); });
        waitUntil(QStringLiteral("Paste comes alive"), [this] {
            const auto paste = layout().place(QStringLiteral("Toolbar1/keyPaste"));
            return paste && paste->enabled;
        });
        press(QStringLiteral("V"));
        waitUntil(QStringLiteral("the picture is asked for"), [this] { return senderSaid("sending"); });
    }

    // Whether the sending program has said this line (read as it comes).
    bool senderSaid(const QByteArray& line)
    {
        sender.waitForReadyRead(50);
        while (sender.canReadLine())
            said << sender.readLine().trimmed();
        return said.contains(line)
            || std::any_of(said.begin(), said.end(), [&](const QByteArray& l) { return l.startsWith(line + ' '); });
    }

    QProcess sender;
    QList<QByteArray> said;
};

TEST_F(ReadRoads, EscapeStopsAPasteThatComesAByteAtATimeAndThePhotoStays)
{
    startPastingFromASlowSender();
    QElapsedTimer sinceEscape;
    press(QStringLiteral("Escape"));
    sinceEscape.start();
    waitUntil(QStringLiteral("the paste lets go of the other program"), [this] { return senderSaid("gone"); });
    const qint64 readEnded = sinceEscape.elapsed();
    waitUntil(QStringLiteral("the window takes commands again"), [this] {
        const auto paste = layout().place(QStringLiteral("Toolbar1/keyPaste"));
        return paste && paste->enabled;
    });
    std::cerr << "Escape to the paste's end: " << readEnded
              << " ms; to the window taking commands: " << sinceEscape.elapsed() << " ms\n";
    waitForColours(QStringLiteral("its colours, nothing pasted"), photoColours());
    const auto windows = robot().windows();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](const RobotChild::ScreenWindow& window) {
        return window.mapped && window.title == QLatin1String("Error");
    })) << "a paste the child stopped says nothing";
}

// Alt+F4 while the picture comes: the paste stops and the way out asks, as it always does,
// at once; Yes and the launcher's close end the program.
TEST_F(ReadRoads, LeavingWhileAPasteComesAByteAtATimeEndsTheProgram)
{
    startPastingFromASlowSender();
    press(QStringLiteral("Alt+F4"));
    waitForWindowManager();
    expectWindow(QStringLiteral("Exit"));
    EXPECT_TRUE(waitUntilWithin(
        QStringLiteral("the paste lets go of the other program"), [this] { return senderSaid("gone"); }, kLimitMs));
    click(QStringLiteral("cmdYes"), QStringLiteral("frmExit"));
    click(QStringLiteral("cmdExit"), QStringLiteral("frmLauncher"));
    expectEnded(0);
}

} // namespace
