// The program's report of where its windows and named controls are on the screen: what
// the robot roads find their places by.

#include "app/LayoutReport.h"
#include "app/mainwindow/MainWindow.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/FileListBox.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/ImageView.h"
#include "support/WindowsTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A report rect is a four-number array of x, y, width and height. Any other shape gives a null
// QRect, which fails a comparison with a real one.
QRect rectOf(const QJsonValue& value)
{
    const QJsonArray n = value.toArray();
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

// The report's entries by name.
struct Described {
    QJsonObject whole;

    // The report is parsed once. Text that is not a JSON object leaves an empty object, so every
    // lookup reports a failure.
    explicit Described(const QByteArray& json) : whole(QJsonDocument::fromJson(json).object()) {}

    // Returns the first entry under "controls" with this name. An absent name records a failure
    // without stopping the test and returns an empty object, whose values read as false or empty.
    QJsonObject control(const QString& name) const
    {
        for (const QJsonValue& entry : whole.value(QStringLiteral("controls")).toArray()) {
            if (entry.toObject().value(QStringLiteral("name")).toString() == name)
                return entry.toObject();
        }
        ADD_FAILURE() << "no control " << name.toStdString();
        return {};
    }

    // Searches "windows" the same way, with the same failure on an absent name.
    QJsonObject window(const QString& name) const
    {
        for (const QJsonValue& entry : whole.value(QStringLiteral("windows")).toArray()) {
            if (entry.toObject().value(QStringLiteral("name")).toString() == name)
                return entry.toObject();
        }
        ADD_FAILURE() << "no window " << name.toStdString();
        return {};
    }
};

// The area is in the widget's own coordinates. Its top-left corner is mapped to the screen, and
// its size is kept.
QRect onScreen(const QWidget* widget, const QRect& area) { return QRect(widget->mapToGlobal(area.topLeft()), area.size()); }

class LayoutReportTest : public WindowsTest {};

TEST_F(LayoutReportTest, TheMainWindowsControlsAreReportedByTheirNamesWhereTheyShow)
{
    MainWindow& w = loadMainWindow();
    w.resize(1000, 700);
    w.show();
    openPhoto(w, 60, 40);
    // Lays out the window with the photo open, so the controls stand where they will be reported.
    w.ReSizeMe();
    w.FT3->setVisible(true);
    int invertIndex = 0;
    // Buttons count from 1. The last button whose key is keyInvert wins, and 0 means none was
    // found.
    for (int i = 1; i <= w.FT3->ButtonCount(); ++i)
        invertIndex = w.FT3->ButtonKey(i) == QLatin1String("keyInvert") ? i : invertIndex;
    ASSERT_GT(invertIndex, 0);
    // Greys the first button so the report has an entry whose enabled is false.
    w.FT3->setButtonEnabled(1, false);
    // Lets pending layout and show events run before the screen is described.
    processEvents();

    const Described report(layoutReport::describeScreen());
    const QJsonObject main = report.window(QStringLiteral("MainWindow"));
    EXPECT_EQ(main.value(QStringLiteral("title")).toString(), QStringLiteral("Lumeno"));
    EXPECT_TRUE(main.value(QStringLiteral("visible")).toBool());
    EXPECT_EQ(main.value(QStringLiteral("kind")).toString(), QStringLiteral("window"));
    // The window's rect is reported in screen coordinates, not its own.
    EXPECT_EQ(rectOf(main.value(QStringLiteral("rect"))), onScreen(&w, w.rect()));

    const struct {
        const char* name;
        const QWidget* widget;
    } named[] = {{"cmdOpen", w.cmdOpen}, {"cmdTool8", w.cmdTool8}, {"FT3", w.FT3}, {"SBar", w.SBar}};
    for (const auto& [name, widget] : named) {
        const QJsonObject control = report.control(QString::fromLatin1(name));
        EXPECT_EQ(rectOf(control.value(QStringLiteral("rect"))), onScreen(widget, widget->rect())) << name;
        EXPECT_EQ(control.value(QStringLiteral("window")).toString(), QStringLiteral("MainWindow")) << name;
    }

    // A bar's buttons by key, each where the bar draws it, greyed as the bar greys it.
    const QJsonObject invert = report.control(QStringLiteral("FT3/keyInvert"));
    // A bar button's name is the bar's name, a slash and the button's key. Its rect comes from the
    // bar's own coordinates, mapped to the screen.
    EXPECT_EQ(rectOf(invert.value(QStringLiteral("rect"))), onScreen(w.FT3, w.FT3->buttonRect(invertIndex)));
    EXPECT_TRUE(invert.value(QStringLiteral("enabled")).toBool());
    EXPECT_FALSE(report.control(QStringLiteral("FT3/") + w.FT3->ButtonKey(1)).value(QStringLiteral("enabled")).toBool());

    // The photo inside the canvas, where the view draws it.
    ImageView* canvas = w.picCanvas->view();
    // The picture rect is relative to the view's contents rect, so it is shifted by the contents'
    // top-left corner before mapping.
    EXPECT_EQ(rectOf(report.control(QStringLiteral("picCanvas/picture")).value(QStringLiteral("rect"))),
              onScreen(canvas, canvas->pictureRect().translated(canvas->contentsRect().topLeft())));
}

// A bar longer than its pager: the arrows are reported as the child finds them (greyed
// where they would not scroll), and a button half out of view shows only its part in view.
TEST_F(LayoutReportTest, PagerArrowsAndTheShownPartOfAButtonScrolledHalfOutOfView)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(300, 120);
    auto* pager = new asxPager(Qt::Horizontal, &window);
    pager->setObjectName(QStringLiteral("hPagerTest"));
    pager->setGeometry(0, 0, 300, 100);
    auto* bar = new asxToolbar;
    bar->setObjectName(QStringLiteral("FTTest"));
    // Buttons longer than the room between the arrows: they cannot show whole, so the
    // pager scrolls them as it scrolls any child.
    for (int i = 1; i <= 8; ++i)
        bar->addButton(
            {.key = QStringLiteral("key%1").arg(i), .caption = QStringLiteral("Button %1").arg(i), .widthPixels = 270});
    // 8 times 271 plus 6 gives 2174 pixels, far wider than the 300-pixel pager.
    bar->resize(8 * 271 + 6, 100);
    pager->setChild(bar);
    bar->setVisible(true);
    window.show();
    processEvents();

    const Described report(layoutReport::describeScreen());
    // Before any scrolling the bar sits at its start, so only the forward arrow can move it.
    EXPECT_FALSE(report.control(QStringLiteral("hPagerTest/back")).value(QStringLiteral("enabled")).toBool());
    EXPECT_TRUE(report.control(QStringLiteral("hPagerTest/forward")).value(QStringLiteral("enabled")).toBool());
    // The room is the strip between the two arrows, one pixel inside each, over the pager's full
    // height.
    const QRect room = onScreen(pager,
                                QRect(QPoint(pager->arrow(-1)->geometry().right() + 1, 0),
                                      QPoint(pager->arrow(1)->geometry().left() - 1, pager->height() - 1)));
    int cutButtons = 0;
    for (int i = 1; i <= 8; ++i) {
        const QJsonObject button = report.control(QStringLiteral("FTTest/key%1").arg(i));
        const QRect rect = rectOf(button.value(QStringLiteral("rect")));
        const QRect shown = rectOf(button.value(QStringLiteral("shown")));
        // The shown part is the button clipped to that room. A button wholly out of view therefore
        // shows an empty rect.
        EXPECT_EQ(shown, rect.intersected(room)) << i;
        // Counts buttons that are partly in view: their shown part is not empty, yet smaller than
        // the whole button.
        cutButtons += !shown.isEmpty() && shown != rect;
    }
    EXPECT_GE(cutButtons, 1) << "the fixture has a button half in view";
}

TEST_F(LayoutReportTest, AListsRowsInViewAndTheWordsOfLabelsAndButtons)
{
    const QString folder = tempRoot() + QStringLiteral("/photos");
    // The files are written in reverse order, so the list's sorting, not the creation order,
    // decides the rows. Their contents are never read.
    for (const char* name : {"b.jpg", "a.jpg"})
        writeFile(folder + QLatin1Char('/') + QString::fromLatin1(name), "not read");
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.setWindowTitle(QStringLiteral("Open - ") + folder);
    auto* list = new FileListBox(&window);
    list->setObjectName(QStringLiteral("File1"));
    list->setGeometry(0, 0, 200, 150);
    list->setPattern(QStringLiteral("*.jpg"));
    list->setPath(folder);
    auto* label = new QLabel(QStringLiteral("Save Changes?"), &window);
    label->setObjectName(QStringLiteral("lblSave"));
    label->setGeometry(0, 160, 200, 20);
    auto* button = new asxToolButton(&window);
    button->setObjectName(QStringLiteral("cmdNo"));
    button->setCaption(QStringLiteral("No"));
    button->setGeometry(0, 190, 80, 30);
    window.show();
    processEvents();

    const Described report(layoutReport::describeScreen());
    EXPECT_EQ(report.window(QStringLiteral("frmTest")).value(QStringLiteral("title")).toString(),
              QStringLiteral("Open - ") + folder);
    // Rows are reported as the list's name, a slash and the file name.
    const QRect first = rectOf(report.control(QStringLiteral("File1/a.jpg")).value(QStringLiteral("rect")));
    const QRect second = rectOf(report.control(QStringLiteral("File1/b.jpg")).value(QStringLiteral("rect")));
    // Row rects are in the viewport's coordinates, so they are mapped from the viewport, not from
    // the list.
    EXPECT_EQ(first, onScreen(list->viewport(), list->visualRect(list->model()->index(0, 0))));
    EXPECT_LT(first.top(), second.top()) << "sorted by name, as listed";
    // Labels report their text, and buttons report their caption, under the same "text" key.
    EXPECT_EQ(report.control(QStringLiteral("lblSave")).value(QStringLiteral("text")).toString(),
              QStringLiteral("Save Changes?"));
    EXPECT_EQ(report.control(QStringLiteral("cmdNo")).value(QStringLiteral("text")).toString(), QStringLiteral("No"));
}

// The file follows the screen: written soon after the start, again after a control hides
// and after words are typed into a text box; never half written (the reader meets a whole report or the previous one).
TEST_F(LayoutReportTest, TheFileIsRewrittenWholeSoonAfterAControlHides)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(200, 100);
    auto* button = new asxToolButton(&window);
    button->setObjectName(QStringLiteral("cmdYes"));
    button->setGeometry(10, 10, 80, 30);
    auto* box = new QLineEdit(&window);
    box->setObjectName(QStringLiteral("txtFile"));
    box->setGeometry(10, 50, 150, 30);
    window.show();
    processEvents();

    const QString file = tempRoot() + QStringLiteral("/layout.json");
    // Keeps the file in step with the screen until the returned object is deleted below.
    QObject* reporter = layoutReport::install(file);
    // Polls for up to 30 seconds, handling events between reads. Every read must parse as whole
    // JSON, and the wait ends at the first report that meets the condition.
    const auto waitForReport = [&](const std::function<bool(const Described&)>& holds) {
        const QDeadlineTimer limit(30000);
        while (!limit.hasExpired()) {
            processEvents(10);
            QFile report(file);
            if (report.open(QIODevice::ReadOnly)) {
                const QByteArray json = report.readAll();
                EXPECT_FALSE(QJsonDocument::fromJson(json).isNull()) << "a whole report";
                if (holds(Described(json)))
                    return true;
            }
        }
        return false;
    };
    const auto cmdYesVisible = [](const Described& report) {
        return report.control(QStringLiteral("cmdYes")).value(QStringLiteral("visible")).toBool();
    };
    EXPECT_TRUE(waitForReport(cmdYesVisible));
    button->hide();
    // Hiding the button must bring a newer report in which it is no longer visible.
    EXPECT_TRUE(waitForReport([&](const Described& report) { return !cmdYesVisible(report); }));
    QTest::keyClicks(box, QStringLiteral("Hi"));
    EXPECT_TRUE(waitForReport([](const Described& report) {
        return report.control(QStringLiteral("txtFile")).value(QStringLiteral("text")).toString() == QLatin1String("Hi");
    })) << "the words typed";
    delete reporter;
    // Only the report itself may match layout.json*. A leftover temporary file beside it would
    // make the count two.
    EXPECT_TRUE(QDir(tempRoot()).entryList({QStringLiteral("layout.json*")}, QDir::Files).size() == 1)
        << "no half-written file left beside the report";
}

} // namespace
