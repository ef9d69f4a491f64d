#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QtGlobal>

class QEvent;
class QObject;

// Input that arrives as windows come and go is not meant for what it lands on: the second
// click of a double-click whose first click closed a window lands on whatever lay under
// it (the main window behind a dialog's button) or took its place (the launcher under a
// "No" double-clicked), and so does a key pressed twice quickly on a button that closes
// its window. For one double-click interval after the press before it, a press goes
// nowhere when it is aimed at a window that has appeared since the last press taken, or
// at another window than that press once a window has closed since; so does its release.
// A press refused starts the interval again: the third click of a quick triple click is
// judged against the second. The keys guarded are those that answer a window (Enter,
// Return, Space, Escape); typing is not held back.
//
// The times are the window system's own stamps on the events, so a busy program judges
// them as the person gave them; input without a stamp (0) is let through.
class ClickThroughGuard {
public:
    // True when `event`, on its way to `receiver`, must go nowhere. Sees every event the
    // application delivers (LumenoApplication::notify).
    bool refuses(QObject* receiver, const QEvent* event);

    // The guard for every window of the program.
    static ClickThroughGuard& instance();

private:
    // Judges a press (of a button or a guarded key) aimed at `target`: true when it must go
    // nowhere. Either way it is the press the next one is judged against.
    bool refusesPress(const QWidget* target, quint64 stamp);
    bool arrivesTooSoon(const QWidget* target, quint64 stamp) const;
    void takePress(const QWidget* target, quint64 stamp);

    quint64 m_lastPressStamp = 0; // the last press, taken or refused
    // Since the last press taken: the windows shown, and whether a window has gone.
    QList<QPointer<QWidget>> m_appearedSincePress;
    bool m_closedSincePress = false;
    QPointer<const QWidget> m_lastPressWindow; // the window the last press taken went to
    Qt::MouseButtons m_refusedButtons;         // pressed too soon: their releases go nowhere too
    QSet<int> m_refusedKeys;
};
