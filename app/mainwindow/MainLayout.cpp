#include "app/mainwindow/MainLayout.h"

#include "app/mainwindow/design/MainToolbarDesign.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/WindowFit.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "canvas/tools/panels/CropPanel.h"
#include "canvas/tools/panels/CropTip.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "effects/panels/ColourManagerPanel.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "output/panels/ScanPanel.h"
#include "platform/AppError.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/units/Rounding.h"
#include "platform/units/Twips.h"
#include "shell/ErrorTrap.h"
#include "shell/ToolPanels.h"
#include "shell/design/ToolbarFit.h"
#include "shell/panels/ProgressPanel.h"
#include "shell/panels/SlidingPanel.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Between the last keyed command of the main toolbar and the minimise button.
constexpr float kCommandRoomMargin = 60;
// One step of the large-button stack below the last of the seven.
constexpr float kCutOutLargeTop = 8320 + 1410;

std::optional<int>& screenWidthOverride()
{
    static std::optional<int> pixels;
    return pixels;
}

// One statement of the layout: when the control refuses the value, the statement is
// skipped, as the layout has always done.
void statement(const std::function<void()>& assignment) { ignoreErrors(assignment); }

// The canvas view is placed like any control, in twips of the window.
class CanvasPlacement {
public:
    explicit CanvasPlacement(QWidget* view) : m_view(view) {}
    float width() const { return geometryInTwips(m_view).width(); }
    void setLeft(float value)
    {
        set([&](QRectF& r) { r.moveLeft(value); });
    }
    void setTop(float value)
    {
        set([&](QRectF& r) { r.moveTop(value); });
    }
    void setWidth(float value)
    {
        set([&](QRectF& r) { r.setWidth(value); }, value);
    }
    void setHeight(float value)
    {
        set([&](QRectF& r) { r.setHeight(value); }, value);
    }

private:
    void set(const std::function<void(QRectF&)>& change, float size = 0)
    {
        if (!m_view)
            return;
        if (size < 0)
            throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value"));
        QRectF r = geometryInTwips(m_view);
        change(r);
        placeInTwips(m_view, static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.width()),
                     static_cast<float>(r.height()));
    }
    QWidget* m_view;
};

} // namespace

void MainLayout::overrideScreenWidthForTests(std::optional<int> pixels) { screenWidthOverride() = pixels; }

void MainLayout::NormalResize() { arrange(false); }

void MainLayout::SimpleResize() { arrange(true); }

void MainLayout::arrange(bool simple)
{
    if (w.isMinimized())
        return;
    const float W = twips::fromPixelsX(w.width());
    const float H = twips::fromPixelsY(w.height());
    CanvasPlacement canvas(w.picCanvas->view());

    // The main toolbar, the status bar and the tool column follow the window's size, so
    // the window can be any size, maximised included.
    statement([&] { w.Toolbar1->setWidth(W); });
    statement([&] { w.SBar->Move(0, H - w.SBar->Height(), W, w.SBar->Height()); });
    statement([&] { w.Pager1->setHeight(H - w.Pager1->Top() - w.SBar->Height()); });

    statement([&] { w.cmdExit->setLeft(W - 810); });
    statement([&] { w.cmdMin->setLeft(W - 1650); });
    // The keyed commands end before the minimise button: on a narrow window they narrow,
    // then scroll, rather than slip under it.
    statement([&] { w.Toolbar1->setCommandRoom(kFirstCommandPlace, w.cmdMin->Left() - kCommandRoomMargin); });
    if (simple) {
        statement([&] { w.Pager1->setWidth(1260); });
        statement([&] { w.SidePanel1->setWidth(w.Pager1->Width()); });
        placeLargeToolButtons();
        // The panel holds the whole stack of large buttons, however low the window: the
        // pager scrolls over it, so no tool is ever out of reach. On a tall window it
        // fills the pager as before.
        statement([&] { w.SidePanel1->setHeight(std::max(w.Pager1->Height() - 100, largeButtonStackHeight())); });
    }
    statement([&] { w.picCanvas->setBorderStyle(0); });
    statement([&] { canvas.setLeft(simple ? 1260 : 890); });
    statement([&] { canvas.setTop(850); });
    statement([&] { canvas.setWidth(W - w.SidePanel1->Width()); });
    statement([&] { canvas.setHeight(H - w.SBar->Height() - 880); });
    if (!simple) {
        statement([&] { w.picTip2->setLeft(720); });
        statement([&] { w.picTip2->setTop(1800); });
    }
    for (Control* centred : std::initializer_list<Control*>{w.picTip, w.pnlProgress}) {
        statement([&] { centred->setTop(H / 2 - centred->Height() / 2); });
        statement([&] { centred->setLeft(W / 2 - centred->Width() / 2); });
    }
    // Centred across; a closed panel goes below the window's inside, where its next
    // slide-in starts, and a panel whose tool is on stays in view, resting on the status
    // bar as its slide-in left it.
    for (SlidingPanel* panel : w.slidingPanels) {
        const bool inView = panel->Visible() && m_laidHeight && panel->Top() < *m_laidHeight;
        statement([&] { panel->setTop(inView ? w.toolPanels().restingTop(*panel) : H); });
        statement([&] { panel->setLeft(W / 2 - panel->Width() / 2); });
    }
    m_laidHeight = H;
    statement([&] { w.FT1->setTop(1200); });
    statement([&] { w.FT1->setLeft(simple ? 1260 : 870); });
    statement([&] { w.FT2->setTop(3550); });
    statement([&] { w.FT2->setLeft(w.FT1->Left()); });
    statement([&] { w.FT3->setTop(simple ? w.cmdTool8->Top() + 300 : 5880); });
    statement([&] { w.FT3->setLeft(w.FT1->Left()); });
    statement([&] { w.FT6->setTop(6720); });
    statement([&] { w.FT6->setLeft(w.FT1->Left()); });
    sizePagers(simple);
    keepBarsInside();
    keepLeastSize();
}

QSize MainLayout::leastInside() const
{
    // Across: the top row's big buttons, at least one keyed command whole between its
    // arrows, and the window's own buttons, side by side; every floating bar's buttons;
    // every panel. Down: the tallest panel or bar between the main toolbar and the status
    // line (the tool column and the pagers scroll).
    const asxToolbar& top = *w.Toolbar1;
    const float rightButtons = twips::fromPixelsX(w.width()) - w.cmdMin->Left();
    const float rowEnd = std::max(w.cmdScan->Left() + w.cmdScan->Width(),
                                  twips::fromPixelsX(top.commandRoomStart() + top.leastCommandRoom()));
    float width = rowEnd + kCommandRoomMargin + rightButtons;
    float height = 0;
    for (asxToolbar* bar : {w.FT1, w.FT2, w.FT3, w.FT6}) {
        width = std::max(width, bar->Left() + widthToFit(*bar));
        height = std::max(height, bar->Height());
    }
    for (const Control* held :
         std::initializer_list<const Control*>{w.pnlColmgr, w.pnlCrop, w.panelSFX, w.pnlScan, w.pnlBrio, w.pnlRedEye,
                                               w.pnlProgress, w.picTip, w.hPager1, w.hPager2}) {
        if (held != w.hPager1 && held != w.hPager2)
            width = std::max(width, held->Width());
        height = std::max(height, held->Height());
    }
    height += w.Toolbar1->Top() + w.Toolbar1->Height() + w.SBar->Height();
    return QSize(twips::toPixelsX(width) + 1, twips::toPixelsY(height) + 1);
}

void MainLayout::keepLeastSize()
{
    // Only a window on the screen: one being built, or laid out unseen, may be any size.
    if (!w.isVisible())
        return;
    QSize least = leastInside();
    if (QScreen* screen = w.screen()) {
        const QSize borders = w.frameGeometry().size() - w.size();
        least = least.boundedTo(windowFit::largestInside(borders, screen->availableGeometry()));
    }
    // Set last: a window smaller than this grows, and its layout runs again from the top.
    if (least != w.minimumSize())
        w.setMinimumSize(least);
}

float MainLayout::largeButtonStackHeight() const
{
    float bottom = 0;
    for (const asxToolButton* button :
         {w.cmdTool1, w.cmdTool2, w.cmdTool4, w.cmdTool5, w.cmdTool7, w.cmdTool8, w.cmdTool10, w.cmdCropCut})
        if (button->Visible())
            bottom = std::max(bottom, button->Top() + button->Height());
    // The same margin below the last button as above the first.
    return bottom + w.cmdTool1->Top();
}

void MainLayout::placeLargeToolButtons()
{
    const struct {
        asxToolButton* button;
        int icon;
        std::optional<float> top;
    } large[] = {
        {w.cmdTool1, 0, std::nullopt}, {w.cmdTool2, 2, 1270.0f}, {w.cmdTool4, 3, 2680.0f},  {w.cmdTool5, 4, 4090.0f},
        {w.cmdTool7, 7, 5500.0f},      {w.cmdTool8, 5, 6910.0f}, {w.cmdTool10, 6, 8320.0f},
    };
    for (const auto& item : large) {
        statement([&] { item.button->setHeight(1100); });
        statement([&] { item.button->setWidth(1100); });
        statement([&] { item.button->setPicture(w.picSimpleIcons[static_cast<std::size_t>(item.icon)]); });
        if (item.top)
            statement([&] { item.button->setTop(*item.top); });
    }
    // Started with "/s", simple mode keeps the cut-out tool, whose place in the column
    // lies under the large buttons: it joins the end of the stack, large like them.
    if (w.cmdCropCut->Visible()) {
        statement([&] { w.cmdCropCut->Move(w.cmdTool1->Left(), kCutOutLargeTop, 1100, 1100); });
        statement([&] { w.cmdCropCut->raise(); });
    }
}

void MainLayout::sizePagers(bool simple)
{
    const float twipsPerPixel = twips::perPixelX();
    int screenPixels = 0;
    float SW = 0;
    if (screenWidthOverride()) {
        screenPixels = *screenWidthOverride();
        SW = static_cast<float>(screenPixels) * twipsPerPixel;
    } else {
        QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
        SW = screen ? static_cast<float>(screen->size().width()) * twipsPerPixel : 0;
        const long wholeTwipsPerPixel = roundHalfEven(twipsPerPixel);
        screenPixels = wholeTwipsPerPixel > 0 ? static_cast<int>(roundHalfEven(SW) / wholeTwipsPerPixel) : 0;
    }
    const bool smallScreen = screenPixels == 800 || screenPixels == 1024;
    statement([&] { w.hPager1->setLeft(w.FT1->Left()); });
    statement([&] { w.hPager1->setWidth(smallScreen ? SW - w.Pager1->Width() : 15550); });
    statement([&] { w.hPager2->setLeft(w.FT1->Left()); });
    statement([&] { w.hPager2->setWidth(!simple ? SW - w.Pager1->Width() : (smallScreen ? 9000.0f : 12000.0f)); });
    statement([&] { w.hPager1->setTop(w.cmdTool7->Top() + 350); });
    statement([&] { w.hPager2->setTop(w.cmdTool10->Top() + 350); });
}

void MainLayout::keepBarsInside()
{
    // In a window smaller than its screen (the window's own size of 920 x 628 pixels, a low
    // screen, or a maximised window under a title bar) a bar would hide the status bar, cut
    // off its own captions and put its scroll arrow out of reach: it rises until it rests
    // on the status bar, never over the main toolbar, and ends at the window's right edge.
    // A bar that fits keeps its place.
    const float windowWidth = twips::fromPixelsX(w.width());
    const float lowestTop = twips::fromPixelsY(w.height()) - w.SBar->Height();
    const float highestTop = w.Toolbar1->Top() + w.Toolbar1->Height();
    const auto rise = [&](Control& bar) {
        statement([&] {
            if (bar.Top() + bar.Height() > lowestTop)
                bar.setTop(std::max(highestTop, lowestTop - bar.Height()));
        });
    };
    // A bar's buttons stay whole: it is never narrowed below them.
    for (asxToolbar* bar : {w.FT1, w.FT2, w.FT3, w.FT6}) {
        rise(*bar);
        statement([&] { fitWidth(*bar, windowWidth - bar->Left(), widthToFit(*bar)); });
    }
    // A pager scrolls what does not fit; the layout gives it its width on every run.
    for (asxPager* pager : {w.hPager1, w.hPager2}) {
        rise(*pager);
        statement([&] {
            const float room = windowWidth - pager->Left();
            if (room > 0 && pager->Width() > room)
                pager->setWidth(room);
        });
    }
}

void MainLayout::fitWidth(Control& bar, float room, float least)
{
    BarWidth& known = m_barWidths[&bar];
    if (bar.Width() != known.laid)
        known.own = bar.Width();
    bar.setWidth(std::max(least, std::min(known.own, room)));
    known.laid = bar.Width();
}
