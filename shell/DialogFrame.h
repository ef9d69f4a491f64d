#pragma once

#include "shell/DialogFrameMembers.h"

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QPointF>

class QTimer;
class QWidget;
class asxToolButton;

// The parts of a window the frame works with, as the window builds them.
struct DialogFrameParts {
    QWidget* picTBar = nullptr;           // the title strip along the top
    QWidget* titleLabel = nullptr;        // lblTitle or lblCaption, on the strip
    asxToolButton* affirmative = nullptr; // cmdOK or cmdYes
    asxToolButton* negative = nullptr;    // cmdCancel or cmdNo (two-button windows)
    // The window class's frame counter: a static of the class, so closing and opening the
    // window again continues the cycle after the frame it showed last.
    qint16* animFrame = nullptr;
};

// The behaviour every small window of the program shares, attached to a window once it
// has built its controls:
//  - dragging the window by its title strip with the left button (the title label and
//    buttons on the strip do not drag, except the launcher's label);
//  - the 100 ms timer `tmrYes` that steps the faces on the OK/Yes and Cancel/No buttons
//    through the frames 1, 2, 3, 4, 5, 4, 3, 2;
//  - Escape, acted on when the key is released, closing the windows that allow it.
// The frame also makes the window frameless (it carries its own strip) and stops a
// dialog from closing when Escape is pressed, which Qt dialogs do by themselves. Attach it
// before the window is first shown.
//
//   static inline qint16 mAnimFrame = 0;   // in the window class
//   new DialogFrame(this, dialogFrameTraits(u"frmExit"),
//                   {picTBar, lblTitle, cmdYes, cmdNo, &mAnimFrame});
class DialogFrame : public QObject {
    Q_OBJECT
public:
    static constexpr int kFramesPerButton = 8;

    DialogFrame(QWidget* window, const DialogFrameTraits& traits, const DialogFrameParts& parts);

    // The animation frames: 1 to 8 the smiling face, 9 to 16 the straight-mouthed one.
    // Frames 6, 7, 8 are the pictures of 4, 3, 2 (and 14, 15, 16 those of 12, 11, 10).
    static QIcon Pic(int number);

    // Handlers, as the window's events call them.
    void picTBar_MouseDown(int Button, int Shift, float X, float Y);
    void tmrYes_Timer();
    void Form_KeyUp(int KeyCode, int Shift);

    // Stops the faces and closes the window (one that deletes itself on close goes at the
    // next turn of the event loop).
    void closeWindow();

    QTimer* tmrYes() const { return m_tmrYes; }
    qint16 animFrame() const { return m_animFrame ? *m_animFrame : 0; }
    const DialogFrameTraits& traits() const { return m_traits; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class KeyPreview;

    bool handleMouse(QWidget* source, QEvent* event);
    bool handleKey(QObject* receiver, QEvent* event);
    bool startsDrag(QWidget* source, const QPoint& position) const;
    bool escapeReachesWindow(QObject* receiver) const;
    void beginMove();

    QPointer<QWidget> m_window;
    DialogFrameTraits m_traits;
    DialogFrameParts m_parts;
    qint16* m_animFrame = nullptr;
    qint16 m_ownFrameCounter = 0;
    QTimer* m_tmrYes = nullptr;

    // A move the window system would not do: followed by hand until the button is up.
    bool m_movingByHand = false;
    QPointF m_pressGlobal;
    QPoint m_windowAtPress;
};
