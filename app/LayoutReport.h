#pragma once

#include <QByteArray>
#include <QString>

class QObject;

// For tests that drive the real program through the window system: when the environment
// variable LUMENO_REPORT_LAYOUT names a file, the program keeps that file up to date with
// where its windows and named controls are on the screen, so a test finds a button by its
// name instead of by coordinates copied from a screenshot. Without the variable nothing
// is installed.
//
// The file is JSON, replaced whole (written beside it, then renamed) shortly after a
// window or control moves, is resized, shown, hidden, enabled or disabled, retitled, a
// window gets a new frame from the window manager, or the pointer moves; nothing is done while nothing changes. Rectangles are [x, y, width,
// height] in screen pixels:
//
//   {"windows":  [{"name": "MainWindow", "title": "Lumeno", "rect": [...], "frame": [...],
//                  "visible": true, "modal": false, "active": true, "kind": "window"}, ...],
//    "controls": [{"name": "cmdOpen", "window": "MainWindow", "rect": [...], "shown": [...],
//                  "visible": true, "enabled": true, "text": "Open"}, ...],
//    "pointer":  {"at": [x, y], "over": "FT4/keySFX3"}}
//
// A control is named by its objectName; the buttons of a toolbar by "<toolbar>/<key>", the
// arrows of a pager or of a scrolling toolbar by "<control>/back" and "<control>/forward"
// (enabled while they would scroll), the rows of a file list by "<list>/<file name>", the
// photo within an image view by "<view>/picture".
// A window's "kind" is "window", "hint" (the hint under the pointer) or "popup" (a
// drop-down list). "shown" is the part not cut off by the controls around it (empty when
// none shows);
// "text" the words of a label, button or text box.
// "over" names the innermost of those under the pointer.
namespace layoutReport {

void installWhenAsked();

// Keeps `file` up to date from now on, until the returned reporter is deleted (it goes
// with the application otherwise).
QObject* install(const QString& file);

// The report as it would be written now.
QByteArray describeScreen();

} // namespace layoutReport
