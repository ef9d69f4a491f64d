/*
 * Drives the program's own controls (tool and power buttons, the banner, panel, line header and
 * slider) with synthetic Qt mouse, key, enter and leave events, and counts their signals with
 * QSignalSpy. Most tests send events straight to widgets that are never shown, so nothing depends
 * on a real pointer or window system. The tool button tests pin down exactly what counts as a
 * click: which button, where it is released, the enabled state at press and release, and how
 * double-clicks are told apart by the timestamps on the events. The slider tests pin its range
 * checks, which throw AppError, and its Change signal.
 */
#include "platform/AppError.h"
#include "platform/controls/asxLineHeaderEx.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxPowerButton.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/cpvSlider.h"
#include "support/LumenoTest.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

namespace {

using ControlEventsTest = LumenoTest;

// Builds the enter event at local point (2, 2), with the matching global point, and sends it
// directly, so hover signals fire without the widget being shown.
void enter(QWidget& widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&widget, &event);
}

// A bare Leave event is enough, because a leave event carries no position.
void leave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(ControlEventsTest, ToolButtonRaisesClickAndHoverEvents)
{
    asxToolButton button;
    QSignalSpy clicks(&button, &asxToolButton::Click);
    QSignalSpy enters(&button, &asxToolButton::MouseEnter);
    QSignalSpy leaves(&button, &asxToolButton::MouseLeave);

    // Entering before the click and leaving after it makes each spy see exactly one signal from
    // this sequence.
    enter(button);
    QTest::mouseClick(&button, Qt::LeftButton);
    leave(button);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(enters.count(), 1);
    EXPECT_EQ(leaves.count(), 1);

    // None of these three events may add a click, so the count stays at 1 from the first block.
    QTest::mouseClick(&button, Qt::RightButton);
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-5, -5)); // let go outside
    EXPECT_EQ(clicks.count(), 1) << "right button, or released elsewhere: no click";

    // The button takes focus first; Space then has to press and release it just as a left click
    // does.
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2) << "the keyboard presses it too";
}

TEST_F(ControlEventsTest, DisabledToolButtonRaisesNoEvent)
{
    QWidget window;
    // The button is given a parent so that disabling the window at the end also disables it.
    auto* button = new asxToolButton(&window);
    QSignalSpy clicks(button, &asxToolButton::Click);
    QSignalSpy enters(button, &asxToolButton::MouseEnter);
    QSignalSpy leaves(button, &asxToolButton::MouseLeave);

    button->setEnabled(false);
    enter(*button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Return);
    leave(*button);
    // Summing the three counts checks that no signal of any kind was raised while the button was
    // disabled.
    EXPECT_EQ(clicks.count() + enters.count() + leaves.count(), 0);

    // Disabled while held down: letting go once it is enabled again clicks nothing.
    button->setEnabled(true);
    // The press lands while the button is enabled; the off-and-on toggle in between must drop it,
    // so the later release is not paired with it.
    QTest::mousePress(button, Qt::LeftButton);
    button->setEnabled(false);
    button->setEnabled(true);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);

    // A disabled container makes its buttons inert too.
    window.setEnabled(false);
    // The button itself is still enabled here; only its parent is not.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
}

// A double-click comes as press, release, double-click, release: two clicks, unless the
// button is one that opens and closes something, where it is one.
TEST_F(ControlEventsTest, ToolButtonDoubleClickIsTwoClicksOrOne)
{
    // Each mode gets a fresh button and spy, so the counts from one pass never carry into the
    // next.
    for (const bool oneClick : {false, true}) {
        asxToolButton button;
        button.setDoubleClickIsOneClick(oneClick);
        QSignalSpy clicks(&button, &asxToolButton::Click);
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseDClick(&button, Qt::LeftButton);
        // The explicit release completes the double-click gesture, so the count is taken after the
        // whole gesture.
        QTest::mouseRelease(&button, Qt::LeftButton);
        EXPECT_EQ(clicks.count(), oneClick ? 1 : 2) << oneClick;
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(clicks.count(), oneClick ? 2 : 3) << "the next click is a click again";
    }
}

// A first click whose work held the program: the second press reaches the button late, as
// a press of its own, but the times the window system gave the presses say double-click.
TEST_F(ControlEventsTest, ToolButtonTellsADoubleClickByThePressesTimes)
{
    // The interval comes from the platform's style hints in milliseconds, so the stamps below stay
    // relative to whatever the system uses.
    const quint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Sends a raw press and release carrying a chosen timestamp, avoiding QTest's own timing; only
    // the stamps decide whether two presses pair.
    const auto click = [](asxToolButton& button, quint64 stamp) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press reports the left button as held and the release reports none, as real
            // events do.
            QMouseEvent event(type, QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            event.setTimestamp(stamp);
            QApplication::sendEvent(&button, &event);
        }
    };
    for (const bool oneClick : {false, true}) {
        asxToolButton button;
        button.setDoubleClickIsOneClick(oneClick);
        QSignalSpy clicks(&button, &asxToolButton::Click);
        click(button, 10'000);
        // The second press is stamped interval - 1 ms after the first, just inside the window, so
        // it counts as a double-click.
        click(button, 10'000 + interval - 1);
        EXPECT_EQ(clicks.count(), oneClick ? 1 : 2) << oneClick;
        // This press comes 1 ms after the second press but a full interval after the first. It
        // adds a click in the one-click mode too, so it pairs with neither press: the window is
        // strict and a finished double-click starts afresh.
        click(button, 10'000 + interval);
        EXPECT_EQ(clicks.count(), oneClick ? 2 : 3) << "a click after the interval";
        leave(button);
        // This press is only 10 ms later, well inside the interval, but the leave in between
        // breaks the pairing.
        click(button, 10'000 + interval + 10);
        EXPECT_EQ(clicks.count(), oneClick ? 3 : 4) << "the pointer went elsewhere between the presses";
    }
}

TEST_F(ControlEventsTest, ToolButtonValueLatchesWithoutRaisingClick)
{
    asxToolButton button;
    QSignalSpy clicks(&button, &asxToolButton::Click);
    // Setting the value latches the button down without raising Click.
    button.setValue(true);
    EXPECT_TRUE(button.Value());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.Value()) << "a click does not release a latched button by itself";
    button.setValue(false);
    EXPECT_FALSE(button.Value());
    // The single click is the mouse click; neither setValue call added one.
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ControlEventsTest, ToolButtonPropertiesReadBack)
{
    // A power button is read back through the same property accessors; the icon is compared by
    // cacheKey, which shows that the same icon came back.
    asxPowerButton button;
    button.setBackColor(0x00FF80FF);
    button.setCaption(QStringLiteral("Simple Mode"));
    button.setButtonStyle(0);
    const QIcon picture(QPixmap(8, 8));
    button.setPicture(picture);
    EXPECT_EQ(button.BackColor(), 0x00FF80FF);
    EXPECT_EQ(button.Caption(), QStringLiteral("Simple Mode"));
    EXPECT_EQ(button.ButtonStyle(), 0);
    EXPECT_EQ(button.Picture().cacheKey(), picture.cacheKey());
    button.setToolTipText(QStringLiteral("Arrow Tool"));
    EXPECT_EQ(button.ToolTipText(), QStringLiteral("Arrow Tool"));
}

TEST_F(ControlEventsTest, BannerMouseDownGivesButtonShiftAndPixelsWithinTheBanner)
{
    QWidget panel;
    asxPowerBanner banner(&panel);
    // The banner is placed and sized in twips, but the coordinates it reports below come back as
    // plain pixels relative to the banner.
    banner.Move(30, 30, 6915, 375);
    QSignalSpy downs(&banner, &asxPowerBanner::MouseDown);

    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int button_code;
        int shift;
    };
    // Each case pairs a Qt button and modifiers with the expected codes: left 1, right 2, middle
    // 4; Shift alone gives shift 1, Control with Alt gives 6.
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 1, 0},
        {Qt::RightButton, Qt::ShiftModifier, 2, 1},
        {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, 4, 6},
    };
    for (const Case& c : cases) {
        // Clearing makes first() the press of the current case only.
        downs.clear();
        QTest::mousePress(&banner, c.button, c.modifiers, QPoint(37, 11));
        QTest::mouseRelease(&banner, c.button, c.modifiers, QPoint(37, 11));
        // A press and release pair must raise exactly one MouseDown; the release adds none.
        ASSERT_EQ(downs.count(), 1);
        const QList<QVariant> args = downs.first();
        EXPECT_EQ(args[0].toInt(), c.button_code);
        EXPECT_EQ(args[1].toInt(), c.shift);
        // The press point (37, 11) must come back unscaled.
        EXPECT_EQ(args[2].toFloat(), 37.0f) << "pixels, not twips";
        EXPECT_EQ(args[3].toFloat(), 11.0f);
    }
    banner.setCaption(QStringLiteral("Crop"));
    EXPECT_EQ(banner.Caption(), QStringLiteral("Crop"));
}

TEST_F(ControlEventsTest, PanelCaptionAndHeaderCaption)
{
    asxPanel bar;
    // The leading spaces must survive the round trip unchanged.
    bar.setCaption(QStringLiteral("                    Lumeno - Version 1.1.0"));
    EXPECT_EQ(bar.Caption(), QStringLiteral("                    Lumeno - Version 1.1.0"));
    asxLineHeaderEx header;
    header.setCaption(QStringLiteral("Version 1.1.0"));
    EXPECT_EQ(header.Caption(), QStringLiteral("Version 1.1.0"));
}

TEST_F(ControlEventsTest, SliderKeepsToItsRangeAndRaisesChange)
{
    cpvSlider slider;
    slider.setMin(1);
    slider.setMax(50);
    slider.setValue(10);
    // The spy is attached after setup, so the initial setValue(10) is not counted.
    QSignalSpy changes(&slider, &cpvSlider::Change);

    slider.setValue(50);
    EXPECT_EQ(slider.Value(), 50);
    EXPECT_EQ(changes.count(), 1);
    // Setting the value it already holds must not raise Change.
    slider.setValue(50);
    EXPECT_EQ(changes.count(), 1) << "no change, no event";

    // 0 is below the minimum, 51 above the maximum and -7 negative; each must throw
    // InvalidPropertyValue rather than clamp.
    for (qint32 refused : {0, 51, -7}) {
        try {
            slider.setValue(refused);
            ADD_FAILURE() << refused << " accepted";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::InvalidPropertyValue);
        }
    }
    // A refused value leaves the earlier value of 50 in place.
    EXPECT_EQ(slider.Value(), 50);

    slider.setFocus();
    // Keys go to the focus proxy, the inner widget that takes keyboard input; Left lowers the
    // value by one, from 50 to 49, and raises Change.
    QTest::keyClick(slider.focusProxy(), Qt::Key_Left);
    EXPECT_EQ(slider.Value(), 49) << "the user moves it too";
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ControlEventsTest, SliderDefaultRange)
{
    cpvSlider slider;
    // An untouched slider runs from 0 to 10.
    EXPECT_EQ(slider.Min(), 0);
    EXPECT_EQ(slider.Max(), 10);
}

} // namespace
