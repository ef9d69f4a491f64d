/*
 * Tests DialogFrame on a small dialog built like the program's own, with behaviour chosen by the
 * window's member name: dragging the window by its title strip, the strip's size, the Yes/No face
 * animation and which windows close on an Escape release. FramedTestWindow creates its widgets
 * first and then hands them to DialogFrame together with the address of one class-wide frame
 * counter. The animation timer's handler advances that shared counter and sets both button
 * pictures from it. The fixture resets the counter before each test. Most tests call the frame's
 * handlers directly; a few send real events or let the real timer fire.
 */
#include "platform/controls/asxToolButton.h"
#include "shell/DialogFrame.h"
#include "shell/TitleStrip.h"
#include "support/LumenoTest.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// A small window built the way the program's dialogs are: title strip with its label and
// a close button on it, a text box, and the Yes/No buttons whose faces the frame animates.
class FramedTestWindow : public QDialog {
public:
    // Static, so every FramedTestWindow reads and advances the same counter. A window made after
    // another one closed carries on from that window's frame (see
    // AWindowClosedOnFrameFiveShowsFrameSixWhenOpenedAgain).
    static inline qint16 mAnimFrame = 0; // one counter for the window class

    explicit FramedTestWindow(const QString& memberName)
    {
        resize(420, 240);
        picTBar = new TitleStrip(this);
        lblTitle = new QLabel(QStringLiteral("Exit ?"), picTBar);
        lblTitle->setTextFormat(Qt::PlainText);
        lblTitle->setGeometry(10, 6, 120, 22);
        cmdExit = new asxToolButton(picTBar);
        cmdExit->setGeometry(385, 2, 31, 31);
        txtName = new QLineEdit(this);
        txtName->setGeometry(20, 60, 200, 24);
        cmdYes = new asxToolButton(this);
        cmdYes->setGeometry(100, 150, 100, 60);
        cmdNo = new asxToolButton(this);
        cmdNo->setGeometry(220, 150, 100, 60);
        // Must come after the widgets exist, because the frame receives pointers to them. The
        // traits come from the member name, so one test window can act as frmExit, frmLauncher and
        // the rest. The counter's address lets every window share one animation state.
        frame = new DialogFrame(this, dialogFrameTraits(memberName), {picTBar, lblTitle, cmdYes, cmdNo, &mAnimFrame});
    }

    TitleStrip* picTBar;
    QLabel* lblTitle;
    asxToolButton* cmdExit;
    QLineEdit* txtName;
    asxToolButton* cmdYes;
    asxToolButton* cmdNo;
    DialogFrame* frame;
};

class DialogFrameTest : public LumenoTest {
protected:
    void SetUp() override
    {
        LumenoTest::SetUp();
        // The counter is static and outlives each test, so without this reset the expected frame
        // numbers would start wherever the previous test stopped.
        FramedTestWindow::mAnimFrame = 0;
    }

    static void showActive(QWidget& window)
    {
        window.move(100, 100);
        window.show();
        window.activateWindow();
        // Key and mouse events below go to an active window. A failed ASSERT here returns only
        // from this helper, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A press on `target` at `local`, a move of the pointer by `delta` with the button
    // held, and the release, with real screen positions.
    static void drag(QWidget* target, QPoint local, QPoint delta, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The global point is taken once. Move and release add the same delta to both the local
        // and global points, so a window that follows the strip should end exactly delta away from
        // where it started.
        const QPoint global = target->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, modifiers);
        QApplication::sendEvent(target, &press);
        // On a move event the button argument is NoButton; only the buttons state carries the held
        // button.
        QMouseEvent move(QEvent::MouseMove, local + delta, global + delta, Qt::NoButton, button, modifiers);
        QApplication::sendEvent(target, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local + delta, global + delta, button, Qt::NoButton, modifiers);
        QApplication::sendEvent(target, &release);
    }

    // Icons are turned into 32x32 ARGB32 images so that equality compares pixels, not icon
    // objects.
    static QImage imageOf(const QIcon& icon) { return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); }
};

TEST_F(DialogFrameTest, LeftButtonOnTheStripMovesTheWindowAlsoWithModifiers)
{
    FramedTestWindow window(QStringLiteral("frmExit"));
    showActive(window);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint)) << "the window carries its own strip";

    const QPoint start = window.pos();
    // Shift on the first drag and Control on the second: either way the window still moves by
    // exactly the drag.
    drag(window.picTBar, QPoint(250, 12), QPoint(40, 25), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(window.pos(), start + QPoint(40, 25));

    const QPoint moved = window.pos();
    drag(window.picTBar, QPoint(250, 12), QPoint(-30, 10), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(window.pos(), moved + QPoint(-30, 10));
}

TEST_F(DialogFrameTest, TitleStripSpansTheTopOfTheWindow)
{
    FramedTestWindow window(QStringLiteral("frmOptions"));
    EXPECT_EQ(window.picTBar->Top(), 0.0f);
    // Top and Height are in twips at 15 a pixel, so 525 is 35 pixels. The width check just below
    // is in pixels, matching the window's 420.
    EXPECT_EQ(window.picTBar->Height(), 525.0f);
    EXPECT_EQ(window.picTBar->width(), 420);
    showActive(window);
    window.resize(500, 300);
    // After the resize to 500 pixels the strip follows: 500 × 15 = 7500 twips.
    EXPECT_EQ(window.picTBar->Width(), 7500.0f);
    EXPECT_FALSE(window.picTBar->grab().isNull());
}

TEST_F(DialogFrameTest, OtherButtonsAndThingsOnTheStripDoNotMoveTheWindow)
{
    FramedTestWindow window(QStringLiteral("frmSave"));
    showActive(window);
    const QPoint start = window.pos();
    QSignalSpy exitClicks(window.cmdExit, &asxToolButton::Click);

    // None of these may move a frmSave window: a right drag or middle drag on the strip, a left
    // drag on the title label (which only the launcher drags by), and a press on the close button,
    // which must still register its click.
    drag(window.picTBar, QPoint(250, 12), QPoint(40, 25), Qt::RightButton);
    drag(window.picTBar, QPoint(250, 12), QPoint(40, 25), Qt::MiddleButton);
    drag(window.lblTitle, QPoint(20, 10), QPoint(40, 25), Qt::LeftButton);
    drag(window.cmdExit, QPoint(10, 10), QPoint(3, 3), Qt::LeftButton);
    EXPECT_EQ(window.pos(), start);
    EXPECT_EQ(exitClicks.count(), 1) << "the close button on the strip still works";

    // A press that only the strip's handler sees does nothing but for the left button.
    window.frame->picTBar_MouseDown(2, 0, 0, 0);
    // Called straight on the handler, bypassing the event path, with button values other than the
    // left one; the window must stay where it was.
    window.frame->picTBar_MouseDown(4, 1, 0, 0);
    EXPECT_EQ(window.pos(), start);
}

TEST_F(DialogFrameTest, LauncherLabelDragsAndSomeWindowsDoNotDragAtAll)
{
    FramedTestWindow launcher(QStringLiteral("frmLauncher"));
    showActive(launcher);
    const QPoint start = launcher.pos();
    // For frmLauncher the title label also drags the window, here by (15, 5).
    drag(launcher.lblTitle, QPoint(20, 10), QPoint(15, 5), Qt::LeftButton);
    EXPECT_EQ(launcher.pos(), start + QPoint(15, 5));
    launcher.close();

    // frmEmail and frmWelcome stay fixed even for a left-button drag on the strip.
    for (const QString& name : {QStringLiteral("frmEmail"), QStringLiteral("frmWelcome")}) {
        FramedTestWindow window(name);
        showActive(window);
        const QPoint fixed = window.pos();
        drag(window.picTBar, QPoint(250, 12), QPoint(40, 25), Qt::LeftButton);
        EXPECT_EQ(window.pos(), fixed) << name.toStdString();
    }
}

TEST_F(DialogFrameTest, FacesCycleThroughEightFramesFromTheFirstTick)
{
    FramedTestWindow window(QStringLiteral("frmOptions"));
    // The timer may be absent, as it is for frmLauncher, so it is checked before it is used.
    ASSERT_NE(window.frame->tmrYes(), nullptr);
    EXPECT_EQ(window.frame->tmrYes()->interval(), 100);
    // Checked without show(): the timer starts as the frame is built.
    EXPECT_TRUE(window.frame->tmrYes()->isActive()) << "runs from load, before the window shows";

    // The counter starts at 0 from SetUp, so the first tick gives 1. After 8 it wraps back to 1.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2};
    for (int frame : expected) {
        window.frame->tmrYes_Timer();
        EXPECT_EQ(FramedTestWindow::mAnimFrame, frame);
        // Yes shows picture n and No shows picture n + 8, so pictures 1–8 are Yes faces and 9–16
        // are No faces. Matching cacheKey shows the button holds the very pixmap Pic returns.
        EXPECT_EQ(window.cmdYes->Picture().cacheKey(), DialogFrame::Pic(frame).cacheKey()) << frame;
        EXPECT_EQ(window.cmdNo->Picture().cacheKey(), DialogFrame::Pic(frame + 8).cacheKey()) << frame;
    }

    // The real timer drives the same handler.
    QSignalSpy ticks(window.frame->tmrYes(), &QTimer::timeout);
    // After the ten manual ticks the counter is at 2. One real timeout, at the 100 ms interval,
    // brings it to 3, proving the timer calls the same handler.
    ASSERT_TRUE(ticks.wait(2000));
    EXPECT_EQ(FramedTestWindow::mAnimFrame, 3);
}

TEST_F(DialogFrameTest, FramesSixToEightShowTheImagesOfFourThreeTwo)
{
    // Frames 6, 7 and 8 reuse faces 4, 3 and 2, so the eight-frame cycle plays 1 2 3 4 5 4 3 2
    // forward and back. The No set, offset by 8, does the same.
    const std::pair<int, int> repeats[] = {{6, 4}, {7, 3}, {8, 2}, {14, 12}, {15, 11}, {16, 10}};
    for (auto [frame, same] : repeats)
        EXPECT_EQ(imageOf(DialogFrame::Pic(frame)), imageOf(DialogFrame::Pic(same))) << frame;
    // Five different faces of each kind, and the two kinds differ.
    for (int a = 1; a <= 5; ++a) {
        // Every pair among faces 1 to 5 differs, within the Yes set and within the No set.
        for (int b = a + 1; b <= 5; ++b) {
            EXPECT_NE(imageOf(DialogFrame::Pic(a)), imageOf(DialogFrame::Pic(b))) << a << " " << b;
            EXPECT_NE(imageOf(DialogFrame::Pic(a + 8)), imageOf(DialogFrame::Pic(b + 8))) << a << " " << b;
        }
        // Each Yes face also differs from the No face of the same frame.
        EXPECT_NE(imageOf(DialogFrame::Pic(a)), imageOf(DialogFrame::Pic(a + 8)));
    }
    // Numbers outside 1 to 16 give a null icon.
    EXPECT_TRUE(DialogFrame::Pic(0).isNull());
    EXPECT_TRUE(DialogFrame::Pic(17).isNull());
}

TEST_F(DialogFrameTest, AWindowClosedOnFrameFiveShowsFrameSixWhenOpenedAgain)
{
    {
        // Five ticks leave the shared counter at 5 when this window closes.
        FramedTestWindow first(QStringLiteral("frmExit"));
        showActive(first);
        for (int tick = 0; tick < 5; ++tick)
            first.frame->tmrYes_Timer();
        first.close();
        // Closing the window stops its timer.
        EXPECT_FALSE(first.frame->tmrYes()->isActive()) << "the animation stops with the window";
    }
    FramedTestWindow again(QStringLiteral("frmExit"));
    // A freshly built window's first tick gives 6, not 1, because the counter belongs to the class
    // and constructing a window does not reset it.
    again.frame->tmrYes_Timer();
    EXPECT_EQ(FramedTestWindow::mAnimFrame, 6);
    EXPECT_EQ(again.cmdYes->Picture().cacheKey(), DialogFrame::Pic(6).cacheKey());

    // The same window object closed and shown again continues likewise and ticks again.
    showActive(again);
    again.close();
    // A window shown again after close() restarts its timer.
    showActive(again);
    EXPECT_TRUE(again.frame->tmrYes()->isActive());
}

TEST_F(DialogFrameTest, OneButtonWindowsAnimateOnlyTheirButtonWithFramesOneToEight)
{
    for (const QString& name : {QStringLiteral("frmSamples"), QStringLiteral("frmMessage")}) {
        // Both windows in this loop share the counter. Twenty ticks leave it at 4, so without this
        // reset the second window's first tick would show 5 instead of 1.
        FramedTestWindow::mAnimFrame = 0;
        FramedTestWindow window(name);
        const qint64 untouched = window.cmdNo->Picture().cacheKey();
        for (int tick = 1; tick <= 20; ++tick) {
            window.frame->tmrYes_Timer();
            // For example, tick 9 gives (8 % 8) + 1 = 1 and tick 20 gives (19 % 8) + 1 = 4.
            const int frame = (tick - 1) % 8 + 1;
            EXPECT_EQ(window.cmdYes->Picture().cacheKey(), DialogFrame::Pic(frame).cacheKey());
        }
        // One-button windows never touch the No button's picture.
        EXPECT_EQ(window.cmdNo->Picture().cacheKey(), untouched) << name.toStdString();
    }
    FramedTestWindow launcher(QStringLiteral("frmLauncher"));
    // No timer at all for frmLauncher, hence the null check in the tests above.
    EXPECT_EQ(launcher.frame->tmrYes(), nullptr) << "the launcher has no animation";
}

void sendEscape(QWidget* target, QEvent::Type type, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
{
    // The event carries character 27 as its text, along with the Escape key code.
    QKeyEvent event(type, Qt::Key_Escape, modifiers, QString(QChar(27)), autoRepeat);
    QApplication::sendEvent(target, &event);
}

TEST_F(DialogFrameTest, EscapeReleaseClosesExactlyTheWindowsThatAllowIt)
{
    // Each window name paired with whether an Escape release closes it. Anything not marked true
    // must survive the release.
    const std::pair<const char16_t*, bool> members[] = {
        {u"frmOptions", false},     {u"frmSimpleOpen", false}, {u"frmSimpleOpen2", false}, {u"frmSimpleSave", false},
        {u"frmSimpleSave2", false}, {u"frmExit", true},        {u"frmSave", true},         {u"frmSave2", true},
        {u"frmOverwrite", false},   {u"frmPrint", true},       {u"frmPrint2", false},      {u"frmSimplePrint", false},
        {u"frmHelp", true},         {u"frmEmail", false},      {u"frmWelcome", false},     {u"frmSamples", false},
        {u"frmMessage", false},     {u"frmLauncher", false},
    };
    // Three sets of modifiers; whether a window closes must not depend on which is held.
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier};
    for (const auto& [memberName, closes] : members) {
        const QString name = QString::fromUtf16(memberName);
        // Every name in the table must be a recognised dialog member.
        ASSERT_TRUE(isDialogFrameMember(name));
        for (Qt::KeyboardModifiers held : modifiers) {
            // A fresh window for each modifier set, because a window that closes cannot be tested
            // again.
            FramedTestWindow window(name);
            showActive(window);
            // Focus sits in the text box, so the Escape events go to a control rather than
            // straight to the window.
            window.txtName->setFocus(); // a control has the focus
            ASSERT_EQ(QApplication::focusWidget(), window.txtName);

            sendEscape(window.txtName, QEvent::KeyPress, held);
            // The press alone must never close the window; only the release may.
            EXPECT_TRUE(window.isVisible()) << name.toStdString() << ": the press never closes";
            sendEscape(window.txtName, QEvent::KeyRelease, held);
            EXPECT_EQ(!window.isVisible(), closes) << name.toStdString() << " modifiers " << held.toInt();
        }
    }
}

// frmPrint2 closes on an Escape release only when no control has the focus. A release sent to the
// focused button, and again to the window as if passed up, leaves it open.
TEST_F(DialogFrameTest, PrintConfirmationInWindowsStyleClosesOnlyWithoutAFocusedControl)
{
    FramedTestWindow window(QStringLiteral("frmPrint2"));
    showActive(window);
    window.cmdYes->setFocus();
    sendEscape(window.cmdYes, QEvent::KeyRelease, Qt::NoModifier);
    sendEscape(&window, QEvent::KeyRelease, Qt::NoModifier); // passed up from the button
    EXPECT_TRUE(window.isVisible());

    // focusWidget is not null here, because cmdYes was given the focus above.
    QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    // With nothing focused, the press still does not close the window; the release does.
    sendEscape(&window, QEvent::KeyPress, Qt::NoModifier);
    EXPECT_TRUE(window.isVisible());
    sendEscape(&window, QEvent::KeyRelease, Qt::NoModifier);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(DialogFrameTest, HeldEscapeClosesOnceOnTheFinalRelease)
{
    FramedTestWindow window(QStringLiteral("frmHelp"));
    showActive(window);
    window.txtName->setFocus();
    QSignalSpy closings(&window, &QDialog::rejected);

    sendEscape(window.txtName, QEvent::KeyPress, Qt::NoModifier);
    for (int repeat = 0; repeat < 4; ++repeat) {
        // The auto-repeat flag marks these releases and presses as repeats, and none of them
        // closes the window.
        sendEscape(window.txtName, QEvent::KeyRelease, Qt::NoModifier, true);
        sendEscape(window.txtName, QEvent::KeyPress, Qt::NoModifier, true);
    }
    EXPECT_TRUE(window.isVisible()) << "the key repeating does not close it";
    // Only the final release without auto-repeat closes the window, and rejected fires exactly
    // once.
    sendEscape(window.txtName, QEvent::KeyRelease, Qt::NoModifier);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closings.count(), 1);
}

TEST_F(DialogFrameTest, OtherKeysDoNothing)
{
    FramedTestWindow window(QStringLiteral("frmExit"));
    showActive(window);
    window.txtName->setFocus();
    QTest::keyClick(window.txtName, Qt::Key_Q);
    QTest::keyClick(window.txtName, Qt::Key_Return, Qt::ShiftModifier);
    // A direct call with a key code other than 27 leaves the window open.
    window.frame->Form_KeyUp(112, 0);
    EXPECT_TRUE(window.isVisible());
    // Code 27, the code the Escape events above carry as their text, closes the window even with
    // shift value 7, matching the test showing modifiers do not matter.
    window.frame->Form_KeyUp(27, 7);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
