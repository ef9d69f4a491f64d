#include "app/LayoutReport.h"

#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/view/ImageView.h"
#include "platform/WindowFrames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <functional>

namespace layoutReport {
namespace {

// A pause long enough to gather the events of one change (a panel shown with its
// controls, a bar laid out) into one report, short enough for a waiting test.
constexpr int kGatherMs = 30;

QString windowName(const QWidget& window)
{
    return window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : window.objectName();
}

// Qt's own parts carry names too ("qt_scrollarea_viewport"); they are not ours to report.
bool isNamed(const QWidget& widget)
{
    return !widget.objectName().isEmpty() && !widget.objectName().startsWith(QLatin1String("qt_"));
}

// From Qt's screen pixels to the screen's physical pixels.
QRect physical(const QRect& global, qreal ratio)
{
    const auto scaled = [ratio](int value) { return static_cast<int>(std::nearbyint(value * ratio)); };
    return QRect(scaled(global.x()), scaled(global.y()), scaled(global.width()), scaled(global.height()));
}

// From the widget's pixels to the screen's physical pixels.
QRect onScreen(const QWidget& widget, const QRect& area)
{
    return physical(QRect(widget.mapToGlobal(area.topLeft()), area.size()), widget.devicePixelRatioF());
}

// What of `area` (pixels of `widget`) shows through every container up to its window.
QRect shownPart(const QWidget& widget, const QRect& area)
{
    if (!widget.isVisible())
        return {};
    QRect shown = area.intersected(widget.rect());
    QPoint offset; // from `widget` to the container looked at
    for (const QWidget* w = &widget; w && !w->isWindow() && !shown.isEmpty(); w = w->parentWidget()) {
        offset += w->pos();
        const QWidget* container = w->parentWidget();
        if (!container)
            break;
        shown = shown.intersected(container->rect().translated(-offset));
    }
    return shown.isEmpty() ? QRect() : shown;
}

// A hint under the pointer or a drop-down list comes and goes by itself; a test waiting
// for the window a click opens must not take one for it.
QString windowKind(const QWidget& window)
{
    switch (window.windowType()) {
    case Qt::ToolTip:
        return QStringLiteral("hint");
    case Qt::Popup:
        return QStringLiteral("popup");
    default:
        return QStringLiteral("window");
    }
}

QJsonArray rectArray(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

class Report {
public:
    QJsonArray windows;
    QJsonArray controls;

    void place(const QString& name, const QWidget& window, const QWidget& holder, const QRect& area, bool visible,
               bool enabled, const QString& text = QString())
    {
        const QRect shown = visible ? shownPart(holder, area) : QRect();
        QJsonObject control{
            {QStringLiteral("name"), name},
            {QStringLiteral("window"), windowName(window)},
            {QStringLiteral("rect"), rectArray(onScreen(holder, area))},
            {QStringLiteral("shown"), rectArray(shown.isEmpty() ? QRect() : onScreen(holder, shown))},
            {QStringLiteral("visible"), visible},
            {QStringLiteral("enabled"), enabled},
        };
        if (!text.isNull())
            control.insert(QStringLiteral("text"), text);
        controls.append(control);
    }
};

const char* arrowName(int direction) { return direction < 0 ? "/back" : "/forward"; }

void reportArrows(Report& report, const QWidget& window, const QString& owner, const std::function<QWidget*(int)>& arrow,
                  const std::function<bool(int)>& available)
{
    for (int direction : {-1, 1}) {
        if (const QWidget* button = arrow(direction))
            report.place(owner + QLatin1String(arrowName(direction)), window, *button, button->rect(), button->isVisible(),
                         available(direction));
    }
}

// The words a control shows, where it shows any.
QString shownText(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const asxToolButton*>(&widget))
        return button->Caption();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget))
        return box->text();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(&widget))
        return box->toPlainText();
    return QString();
}

void reportControl(Report& report, const QWidget& window, const QWidget& widget)
{
    const QString name = widget.objectName();
    report.place(name, window, widget, widget.rect(), widget.isVisible(), widget.isEnabled(), shownText(widget));
    if (const auto* bar = qobject_cast<const asxToolbar*>(&widget)) {
        for (int index = 1; index <= bar->ButtonCount(); ++index) {
            if (bar->ButtonKey(index).isEmpty() || bar->ButtonStyle(index) == ToolbarButton::Separator)
                continue;
            const QRect place = bar->buttonRect(index);
            // A button laid out beyond the end of its bar is not part of the bar as shown.
            report.place(name + QLatin1Char('/') + bar->ButtonKey(index), window, widget, place,
                         widget.isVisible() && bar->ButtonVisible(index) && place.intersects(widget.rect()),
                         widget.isEnabled() && bar->ButtonEnabled(index));
        }
        reportArrows(
            report, window, name, [bar](int d) { return bar->commandArrow(d); },
            [bar](int d) { return bar->commandArrowAvailable(d); });
    } else if (const auto* view = qobject_cast<const ImageView*>(&widget)) {
        const bool shown = widget.isVisible() && !view->document().isEmpty();
        report.place(name + QLatin1String("/picture"), window, widget,
                     shown ? view->pictureRect().translated(view->contentsRect().topLeft()) : QRect(), shown,
                     widget.isEnabled());
    } else if (const auto* pager = qobject_cast<const asxPager*>(&widget)) {
        reportArrows(
            report, window, name, [pager](int d) { return pager->arrow(d); },
            [pager](int d) { return pager->arrowAvailable(d); });
    } else if (const auto* list = qobject_cast<const QAbstractItemView*>(&widget); list && list->model()) {
        const QWidget& viewport = *list->viewport();
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex item = list->model()->index(row, 0, list->rootIndex());
            const QRect place = list->visualRect(item);
            // Only the rows in view: a folder may hold thousands of files.
            if (!place.intersects(viewport.rect()))
                continue;
            report.place(name + QLatin1Char('/') + item.data().toString(), window, viewport, place, viewport.isVisible(),
                         list->isEnabled());
        }
    }
}

// The name the report gives to what lies under the point (global, logical pixels).
QString nameAt(const QPoint& global)
{
    for (QWidget* widget = QApplication::widgetAt(global); widget; widget = widget->parentWidget()) {
        QWidget* container = widget->parentWidget();
        for (int direction : {-1, 1}) {
            const auto* pager = qobject_cast<const asxPager*>(container);
            if (pager && isNamed(*pager) && pager->arrow(direction) == widget)
                return pager->objectName() + QLatin1String(arrowName(direction));
            const auto* bar = qobject_cast<const asxToolbar*>(container);
            if (bar && isNamed(*bar) && bar->commandArrow(direction) == widget)
                return bar->objectName() + QLatin1String(arrowName(direction));
        }
        if (const auto* list = qobject_cast<const QAbstractItemView*>(container);
            list && isNamed(*list) && list->viewport() == widget) {
            const QModelIndex item = list->indexAt(widget->mapFromGlobal(global));
            return item.isValid() ? list->objectName() + QLatin1Char('/') + item.data().toString() : list->objectName();
        }
        if (const auto* bar = qobject_cast<const asxToolbar*>(widget); bar && isNamed(*bar)) {
            const int index = bar->buttonAt(bar->mapFromGlobal(global));
            return index > 0 ? bar->objectName() + QLatin1Char('/') + bar->ButtonKey(index) : bar->objectName();
        }
        if (isNamed(*widget))
            return widget->objectName();
        if (widget->isWindow())
            return windowName(*widget);
    }
    return {};
}

class Reporter : public QObject {
public:
    Reporter(const QString& file, QObject* owner) : QObject(owner), m_file(file)
    {
        m_gather.setSingleShot(true);
        m_gather.setInterval(kGatherMs);
        QObject::connect(&m_gather, &QTimer::timeout, this, [this] { write(); });
        // A window's frame changes without an event of the window's own.
        QObject::connect(&WindowFrames::instance(), &WindowFrames::frameChanged, this, [this] {
            if (!m_gather.isActive())
                m_gather.start();
        });
        m_gather.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_gather.isActive() && changesLayout(*watched, *event))
            m_gather.start();
        return false;
    }

private:
    static bool changesLayout(const QObject& watched, const QEvent& event)
    {
        switch (event.type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::WindowTitleChange:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            return watched.isWidgetType();
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::Leave:
            // Wherever they are delivered: a move over a widget that does not follow the
            // mouse reaches only its window.
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // What is typed changes a text box's words without a widget event of its own
            // (and its repaints include the caret's blinking, which changes nothing).
            return true;
        case QEvent::Paint:
            // A toolbar's buttons, a list's rows, a label's words and the photo in a view
            // change without a widget event of their own; they repaint.
            return qobject_cast<const asxToolbar*>(&watched) || qobject_cast<const ImageView*>(&watched)
                || qobject_cast<const QLabel*>(&watched) || qobject_cast<const QAbstractItemView*>(watched.parent());
        default:
            return false;
        }
    }

    void write()
    {
        const QByteArray now = describeScreen();
        if (now == m_written)
            return;
        QSaveFile file(m_file);
        if (file.open(QIODevice::WriteOnly) && file.write(now) == now.size() && file.commit())
            m_written = now;
    }

    QString m_file;
    QTimer m_gather;
    QByteArray m_written;
};

} // namespace

QByteArray describeScreen()
{
    Report report;
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        report.windows.append(QJsonObject{
            {QStringLiteral("name"), windowName(*window)},
            {QStringLiteral("title"), window->windowTitle()},
            {QStringLiteral("rect"), rectArray(onScreen(*window, window->rect()))},
            {QStringLiteral("frame"), rectArray(physical(window->frameGeometry(), window->devicePixelRatioF()))},
            {QStringLiteral("visible"), window->isVisible()},
            {QStringLiteral("modal"), window->isModal()},
            {QStringLiteral("active"), window->isActiveWindow()},
            {QStringLiteral("kind"), windowKind(*window)},
        });
        if (!window->isVisible())
            continue;
        const auto children = window->findChildren<QWidget*>();
        for (const QWidget* child : children) {
            if (isNamed(*child) && child->window() == window)
                reportControl(report, *window, *child);
        }
    }
    const QPoint pointer = QCursor::pos();
    const QRect at = physical(QRect(pointer, QSize()), qApp->devicePixelRatio());
    const QJsonObject whole{
        {QStringLiteral("windows"), report.windows},
        {QStringLiteral("controls"), report.controls},
        {QStringLiteral("pointer"),
         QJsonObject{{QStringLiteral("at"), QJsonArray{at.x(), at.y()}}, {QStringLiteral("over"), nameAt(pointer)}}},
    };
    return QJsonDocument(whole).toJson(QJsonDocument::Indented);
}

QObject* install(const QString& file)
{
    QCoreApplication* application = QCoreApplication::instance();
    auto* reporter = new Reporter(file, application);
    application->installEventFilter(reporter);
    return reporter;
}

void installWhenAsked()
{
    const QString file = qEnvironmentVariable("LUMENO_REPORT_LAYOUT");
    if (!file.isEmpty())
        install(file);
}

} // namespace layoutReport
