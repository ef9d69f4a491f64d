#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

// The program's own report of where its windows and named controls are on the screen
// (written when the environment variable LUMENO_REPORT_LAYOUT names a file), read back.
struct ScreenLayout {
    struct Window {
        QString name;
        QString title;
        QRect rect;  // the inside
        QRect frame; // with the window manager's frame
        bool visible = false;
        bool modal = false;
        bool active = false;
        QString kind; // "window", or "hint" and "popup", which come and go by themselves
    };
    struct Place {
        QString name;   // "cmdOpen", "FT4/keySFX9", "hPager2/forward", "File1/photo.jpg"
        QString window; // the window's name ("MainWindow", "frmSave2")
        QRect rect;     // all of it
        QRect shown;    // the part not cut off by what holds it; empty when none shows
        bool visible = false;
        bool enabled = false;
        QString text; // the words of a label, button or text box
    };

    QList<Window> windows;
    QList<Place> places;
    QPoint pointer;
    QString pointerOver; // the innermost place (or window) under the pointer

    // Empty when the text is not a whole report.
    static std::optional<ScreenLayout> parse(const QByteArray& json);

    // The place of that name, the visible one first, in `window` when one is named.
    std::optional<Place> place(const QString& name, const QString& window = QString()) const;
    std::optional<Window> window(const QString& name) const;

    // A few lines for a failure report: the visible windows and controls.
    QString summary() const;
};

// "x,y wxh", as failure reports give a rectangle.
QString rectText(const QRect& rect);
