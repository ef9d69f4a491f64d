#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QtGlobal>

class QEvent;
class QObject;

// Input that arrives as a window appears is not meant for it: the second click of a
// double-click whose first click closed a window lands on whatever window took its place
// (the launcher under a "No" double-clicked), and so does a key pressed twice quickly on a
// button that closes its window. For one double-click interval after the press before it,
// a press aimed at a window that has appeared since that press goes nowhere, and so does
// its release. The keys guarded are those that answer a window (Enter, Return, Space,
// Escape); typing is not held back.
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
    bool pressArrivesTooSoon(const QWidget* target, quint64 stamp) const;
    void notePress(quint64 stamp);

    QList<QPointer<QWidget>> m_appearedSincePress; // windows shown since the last press
    quint64 m_lastPressStamp = 0;
    Qt::MouseButtons m_refusedButtons; // pressed too soon: their releases go nowhere too
    QSet<int> m_refusedKeys;
};
