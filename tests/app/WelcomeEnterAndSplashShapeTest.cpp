#include "app/frmSplash.h"
#include "app/frmWelcome.h"
#include "platform/controls/asxToolButton.h"
#include "shell/Settings.h"
#include "support/WindowsTest.h"

#include <QCheckBox>
#include <QTest>

namespace {

using WelcomeEnterAndSplashShapeTest = WindowsTest;

// OK is the welcome window's default button: Enter takes it from wherever the focus is,
// except from Cancel, which Enter presses instead.
TEST_F(WelcomeEnterAndSplashShapeTest, EnterClosesTheWelcomeWindowWithOk)
{
    const struct {
        const char* focus;
        const char* written; // the setting afterwards; "?" when nothing was written
    } cases[] = {{"window", "0"}, {"check box", "0"}, {"Cancel", "?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        writeFile(QStringLiteral("Lumeno.ini"), "");
        QPointer<frmWelcome> welcome = new frmWelcome();
        welcome->show();
        welcome->activateWindow();
        welcome->chkShow->setChecked(true);
        QWidget* focus = welcome;
        if (QLatin1String(c.focus) == QLatin1String("check box"))
            focus = welcome->chkShow;
        else if (QLatin1String(c.focus) == QLatin1String("Cancel"))
            focus = welcome->cmdCancel;
        QTest::keyClick(focus, Qt::Key_Return);
        processEvents();
        EXPECT_TRUE(welcome.isNull() || !welcome->isVisible()) << "the window closed";
        EXPECT_EQ(readSetting(Setting::WelcomeShow, QStringLiteral("?")), QLatin1String(c.written));
        delete welcome.data();
    }
}

// The splash card has rounded corners; the window takes the card's shape, so no light
// square corners show round it.
TEST_F(WelcomeEnterAndSplashShapeTest, SplashWindowHasTheShapeOfItsRoundedCard)
{
    frmSplash::overrideScreenSizeForTests(QSize(1024, 768));
    frmSplash& splash = frmSplash::load();
    const QRegion shape = splash.mask();
    ASSERT_FALSE(shape.isEmpty());
    const QRect r = splash.rect();
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(shape.contains(r.center()));
    EXPECT_TRUE(shape.contains(QPoint(r.center().x(), r.top() + 1))) << "the card reaches the edges";
    EXPECT_TRUE(shape.contains(QPoint(r.left() + 1, r.center().y())));
}

} // namespace
