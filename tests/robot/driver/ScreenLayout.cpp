/*
 * Reads the program's JSON layout report back into windows, named places and the pointer, and
 * answers lookups and a failure summary from it. `parse` turns down text that is not a JSON object
 * with both "windows" and "controls"; inside an entry, a missing field falls back to an empty
 * string, false or an empty rectangle. `place` prefers a visible match over a hidden one, `window`
 * takes the first of a name, and `summary` lists only visible windows, each with its visible
 * controls that show some part.
 */
#include "robot/driver/ScreenLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Four numbers are x, y, width and height: [10,20,30,40] gives a 30x40 rectangle at 10,20. Any
// other shape, a missing value included, gives an empty QRect.
QRect rectOf(const QJsonValue& value)
{
    const QJsonArray numbers = value.toArray();
    if (numbers.size() != 4)
        return {};
    return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
}

} // namespace

std::optional<ScreenLayout> ScreenLayout::parse(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Text cut off mid-write fails to parse as JSON, so it gives nothing rather than a layout with
    // no windows.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject whole = document.object();
    // Both lists must be present, though either may be empty; without them the object is not a
    // report.
    if (!whole.contains(QStringLiteral("windows")) || !whole.contains(QStringLiteral("controls")))
        return std::nullopt;
    ScreenLayout layout;
    for (const QJsonValue& value : whole.value(QStringLiteral("windows")).toArray()) {
        const QJsonObject o = value.toObject();
        layout.windows.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("title")).toString(),
                               rectOf(o.value(QStringLiteral("rect"))), rectOf(o.value(QStringLiteral("frame"))),
                               o.value(QStringLiteral("visible")).toBool(), o.value(QStringLiteral("modal")).toBool(),
                               o.value(QStringLiteral("active")).toBool(), o.value(QStringLiteral("kind")).toString()});
    }
    for (const QJsonValue& value : whole.value(QStringLiteral("controls")).toArray()) {
        const QJsonObject o = value.toObject();
        layout.places.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("window")).toString(),
                              rectOf(o.value(QStringLiteral("rect"))), rectOf(o.value(QStringLiteral("shown"))),
                              o.value(QStringLiteral("visible")).toBool(), o.value(QStringLiteral("enabled")).toBool(),
                              o.value(QStringLiteral("text")).toString()});
    }
    // The pointer part may be missing: the pointer then stays at QPoint's default of 0,0 and
    // pointerOver is empty.
    const QJsonObject pointer = whole.value(QStringLiteral("pointer")).toObject();
    const QJsonArray at = pointer.value(QStringLiteral("at")).toArray();
    if (at.size() == 2)
        layout.pointer = QPoint(at[0].toInt(), at[1].toInt());
    layout.pointerOver = pointer.value(QStringLiteral("over")).toString();
    return layout;
}

std::optional<ScreenLayout::Place> ScreenLayout::place(const QString& name, const QString& window) const
{
    std::optional<Place> found;
    for (const Place& place : places) {
        // An empty window name matches a place in any window.
        if (place.name != name || (!window.isEmpty() && place.window != window))
            continue;
        // The first visible match wins at once; failing that, the first hidden match. With
        // "cmdOpen" hidden in frmA and shown in frmB, frmB's comes back.
        if (place.visible)
            return place;
        if (!found)
            found = place;
    }
    return found;
}

std::optional<ScreenLayout::Window> ScreenLayout::window(const QString& name) const
{
    // Only the first window with the name is returned; later ones with the same name are never
    // reached.
    for (const Window& window : windows) {
        if (window.name == name)
            return window;
    }
    return std::nullopt;
}

QString rectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString ScreenLayout::summary() const
{
    QString lines;
    for (const Window& window : windows) {
        if (!window.visible)
            continue;
        lines += QStringLiteral("  %1 %2 \"%3\" at %4%5%6\n")
                     .arg(window.kind, window.name, window.title, rectText(window.rect),
                          window.modal ? QStringLiteral(" modal") : QString(),
                          window.active ? QStringLiteral(" active") : QString());
        for (const Place& place : places) {
            // Controls of hidden windows never get here, since the outer loop skips those windows;
            // controls that are hidden, or wholly cut off (shown empty), are left out too.
            if (place.window != window.name || !place.visible || place.shown.isEmpty())
                continue;
            lines += QStringLiteral("    %1 at %2, shown %3%4%5\n")
                         .arg(place.name, rectText(place.rect), rectText(place.shown),
                              place.enabled ? QString() : QStringLiteral(", greyed"),
                              place.text.isEmpty() ? QString() : QStringLiteral(", \"%1\"").arg(place.text));
        }
    }
    // The pointer line is written even when no window is visible.
    lines += QStringLiteral("  pointer at %1,%2 over %3\n").arg(pointer.x()).arg(pointer.y()).arg(pointerOver);
    return lines;
}
