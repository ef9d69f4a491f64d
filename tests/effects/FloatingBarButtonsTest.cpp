// The five floating bars of the effects answer a button the same way: the bars hidden,
// red-eye mode ended, the progress flag as the bar says, then the button's work; a key
// of no button does nothing on any bar.
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "effects/Adjustments.h"
#include "effects/ColourModes.h"
#include "effects/EffectFlags.h"
#include "effects/Effects.h"
#include "effects/Frames.h"
#include "effects/Rotation.h"
#include "effects/sfx/SpecialEffects.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolbar.h"
#include "platform/image/view/ImageSurface.h"

#include "support/WindowsTest.h"

#include <functional>

namespace {

// One row per floating bar: how to reach its toolbar, the tool-button handler that opens the bar,
// the button index and key to send, and the value gShowProgress must hold after that button has
// run.
struct Bar {
    const char* name;
    std::function<asxToolbar&(MainWindow&)> toolbar;
    std::function<void(MainWindow&)> openByItsTool;
    int button;
    const char* key;
    bool showsProgress;
};

// Every row sends button index 1. The first test counts exactly one new undo step after each row's
// key, so each key here must start that bar's work.
const Bar kBars[] = {
    {"colour modes", [](MainWindow& w) -> asxToolbar& { return *w.FT3; },
     [](MainWindow& w) { w.colourModes().cmdTool8_Click(); }, 1, "keyBW", true},
    {"rotation", [](MainWindow& w) -> asxToolbar& { return *w.FT2; }, [](MainWindow& w) { w.rotation().cmdTool5_Click(); },
     1, "keyRotate1", false},
    {"adjustments", [](MainWindow& w) -> asxToolbar& { return *w.FT6; },
     [](MainWindow& w) { w.adjustments().cmdTool9_Click(); }, 1, "keyBrightness", true},
    {"special effects", [](MainWindow& w) -> asxToolbar& { return *w.FT4; },
     [](MainWindow& w) { w.effects().specialEffects().cmdTool10_Click(); }, 1, "keySFX1", true},
    {"frames", [](MainWindow& w) -> asxToolbar& { return *w.FT5; }, [](MainWindow& w) { w.frames().cmdTool7_Click(); }, 1,
     "keyFrame1", true},
};

class FloatingBarButtonsTest : public WindowsTest {
protected:
    // Opens a 160 by 120 photo, opens the bar through its tool button, and only then turns RDMode
    // on. Because RDMode is set after the bar is open, the tests see whether the button itself
    // ends it.
    MainWindow& openedBar(const Bar& bar)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, 160, 120);
        w.holders.txtSFX = QStringLiteral("0"); // a button's effect runs at once
        bar.openByItsTool(w);
        w.photo().setRDMode(true);
        return w;
    }
    // anyBarShown is true as soon as any one of these six widgets is not hidden.
    static std::vector<QWidget*> floatingBars(MainWindow& w) { return {w.FT1, w.FT2, w.FT3, w.FT6, w.hPager1, w.hPager2}; }
    static bool anyBarShown(MainWindow& w)
    {
        for (QWidget* bar : floatingBars(w))
            if (!bar->isHidden())
                return true;
        return false;
    }
    // The canvas history's undo count is the sign that a button's work ran.
    static int undoSteps(MainWindow& w) { return w.picCanvas->history().undoCount(); }
};

} // namespace

TEST_F(FloatingBarButtonsTest, EachBarsButtonHidesTheBarsEndsRedEyeSetsProgressAndDoesItsWork)
{
    for (const Bar& bar : kBars) {
        SCOPED_TRACE(bar.name);
        MainWindow& w = openedBar(bar);
        // Without a shown bar at this point, the EXPECT_FALSE after the click would pass without
        // proving anything.
        ASSERT_TRUE(anyBarShown(w));
        // The flag is set to the opposite of the expected value, so the EXPECT_EQ after the click
        // passes only if the button wrote it.
        ownEffectFlags().gShowProgress = !bar.showsProgress;
        const int stepsBefore = undoSteps(w);

        // The signal is emitted directly, as a click on the bar would report it, with the row's
        // index and key.
        emit bar.toolbar(w).ButtonClick(bar.button, QString::fromLatin1(bar.key));

        EXPECT_FALSE(anyBarShown(w));
        EXPECT_FALSE(w.photo().RDMode());
        EXPECT_EQ(effectFlags().gShowProgress, bar.showsProgress);
        EXPECT_EQ(undoSteps(w), stepsBefore + 1) << "the button's work ran";
        EXPECT_TRUE(messages().isEmpty());
        // The window is closed and pending events are run before the next row loads its own
        // window.
        w.close();
        processEvents();
    }
}

TEST_F(FloatingBarButtonsTest, AKeyOfNoButtonDoesNothingOnAnyBar)
{
    for (const Bar& bar : kBars) {
        SCOPED_TRACE(bar.name);
        MainWindow& w = openedBar(bar);
        const QImage before = w.picCanvas->Picture();
        // The flag starts false, so any key that set it would show up in the check below.
        ownEffectFlags().gShowProgress = false;

        // None of these keys matches a button: an unknown name, an empty string, and "KeyBW",
        // which differs from the colour-modes key only in its first letter's case. Each is sent
        // with button index 2.
        for (const char* key : {"keyNone", "", "KeyBW"})
            emit bar.toolbar(w).ButtonClick(2, QString::fromLatin1(key));

        EXPECT_TRUE(anyBarShown(w)) << "the bar stays open";
        EXPECT_TRUE(w.photo().RDMode());
        EXPECT_FALSE(effectFlags().gShowProgress);
        // The whole picture is compared, so a change to any pixel fails.
        EXPECT_EQ(w.picCanvas->Picture(), before);
        w.close();
        processEvents();
    }
}
