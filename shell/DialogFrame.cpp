#include "shell/DialogFrame.h"

#include "platform/controls/Artwork.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/MouseArguments.h"
#include "platform/desktop/KeyCodes.h"
#include "platform/units/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
constexpr int kAnimationIntervalMs = 100;
} // namespace

// Sees every key event of the application before the focused control does (the window's
// key preview) and hands those meant for this window to the frame.
class DialogFrame::KeyPreview : public QObject {
public:
    explicit KeyPreview(DialogFrame* frame) : QObject(frame), m_frame(frame) { qApp->installEventFilter(this); }
    ~KeyPreview() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        return m_frame->handleKey(watched, event);
    }

private:
    DialogFrame* m_frame;
};

DialogFrame::DialogFrame(QWidget* window, const DialogFrameTraits& traits, const DialogFrameParts& parts)
    : QObject(window), m_window(window), m_traits(traits), m_parts(parts),
      m_animFrame(parts.animFrame ? parts.animFrame : &m_ownFrameCounter)
{
    Q_ASSERT(window);
    if (window->isWindow())
        window->setWindowFlag(Qt::FramelessWindowHint, true);

    if (m_traits.dragByTitleStrip && m_parts.picTBar)
        m_parts.picTBar->installEventFilter(this);
    if (m_traits.titleLabelDrags && m_parts.titleLabel)
        m_parts.titleLabel->installEventFilter(this);

    new KeyPreview(this);

    if (m_traits.animatedButtons > 0 && m_parts.affirmative) {
        m_tmrYes = new QTimer(this);
        m_tmrYes->setInterval(kAnimationIntervalMs);
        connect(m_tmrYes, &QTimer::timeout, this, &DialogFrame::tmrYes_Timer);
        // Running from the moment the window is built, before it is shown.
        m_tmrYes->start();
        window->installEventFilter(this);
    }
}

QIcon DialogFrame::Pic(int number)
{
    if (number < 1 || number > 2 * kFramesPerButton)
        return {};
    return artwork::icon(QStringLiteral("faces/Pic%1.svg").arg(number));
}

void DialogFrame::tmrYes_Timer()
{
    if (!m_parts.affirmative)
        return;
    qint16 frame = static_cast<qint16>(*m_animFrame + 1);
    if (frame > kFramesPerButton || frame < 1)
        frame = 1;
    *m_animFrame = frame;
    m_parts.affirmative->setPicture(Pic(frame));
    if (m_traits.animatedButtons >= 2 && m_parts.negative)
        m_parts.negative->setPicture(Pic(frame + kFramesPerButton));
}

void DialogFrame::closeWindow()
{
    if (m_tmrYes)
        m_tmrYes->stop();
    if (m_window)
        m_window->close();
}

void DialogFrame::picTBar_MouseDown(int Button, int, float, float)
{
    if (Button != mouseArguments::kLeftButton)
        return;
    beginMove();
}

void DialogFrame::Form_KeyUp(int KeyCode, int)
{
    if (KeyCode == keyCodes::kEscape && m_window)
        m_window->close();
}

void DialogFrame::beginMove()
{
    if (!m_window)
        return;
    QWindow* handle = m_window->window()->windowHandle();
    if (handle && handle->startSystemMove())
        return; // the window system moves it until the button is released
    m_movingByHand = true;
    m_windowAtPress = m_window->window()->pos();
}

bool DialogFrame::startsDrag(QWidget* source, const QPoint& position) const
{
    if (source == m_parts.titleLabel)
        return m_traits.titleLabelDrags;
    if (source != m_parts.picTBar || !m_traits.dragByTitleStrip)
        return false;
    // Only the strip's own surface: a press on the label or a button lying on it (or one
    // that reached the strip because the label let it through) starts nothing.
    return source->childAt(position) == nullptr;
}

bool DialogFrame::handleMouse(QWidget* source, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint position = mouse->position().toPoint();
        if (!startsDrag(source, position))
            return false;
        m_pressGlobal = mouse->globalPosition();
        picTBar_MouseDown(mouseArguments::buttonCode(mouse->button()), mouseArguments::shiftCode(mouse->modifiers()),
                          twips::fromPixelsX(position.x()), twips::fromPixelsY(position.y()));
        return true;
    }
    case QEvent::MouseMove:
        if (!m_movingByHand)
            return false;
        if (!mouse->buttons().testFlag(Qt::LeftButton)) {
            m_movingByHand = false;
            return false;
        }
        if (m_window)
            m_window->window()->move(m_windowAtPress + (mouse->globalPosition() - m_pressGlobal).toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_movingByHand || mouse->button() != Qt::LeftButton)
            return false;
        m_movingByHand = false;
        return true;
    default:
        return false;
    }
}

bool DialogFrame::escapeReachesWindow(QObject* receiver) const
{
    switch (m_traits.escape) {
    case EscapeRule::Never:
        return false;
    case EscapeRule::FromAnyControl:
        return true;
    case EscapeRule::OnlyWithoutFocusedControl: {
        // Without key preview the window's own handler runs only when the key comes to the
        // window itself, not passed up from a control that has the focus.
        QWidget* focus = QApplication::focusWidget();
        const bool controlHasFocus = focus && focus != m_window && m_window->isAncestorOf(focus);
        return receiver == m_window && !controlHasFocus;
    }
    }
    return false;
}

bool DialogFrame::handleKey(QObject* receiver, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    auto* target = qobject_cast<QWidget*>(receiver);
    if (!target || !m_window || (target != m_window && !m_window->isAncestorOf(target)))
        return false;
    if (key->key() != Qt::Key_Escape)
        return false;

    if (event->type() == QEvent::KeyPress) {
        // A Qt dialog closes itself on the press; here Escape acts on the release only,
        // and only in the windows that allow it.
        return receiver == m_window && qobject_cast<QDialog*>(m_window.data()) != nullptr;
    }
    // Held down, the key repeats: only the final release counts, so it closes once.
    if (key->isAutoRepeat() || !escapeReachesWindow(receiver))
        return false;
    Form_KeyUp(keyCodes::fromQtKey(key->key()), mouseArguments::shiftCode(key->modifiers()));
    return true;
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (watched == m_parts.picTBar || watched == m_parts.titleLabel)
            return handleMouse(static_cast<QWidget*>(watched), event);
        return false;
    case QEvent::Show:
        // Opened again after closing: the animation runs again while it is open.
        if (watched == m_window && m_tmrYes && !m_tmrYes->isActive())
            m_tmrYes->start();
        return false;
    case QEvent::Hide:
        if (watched == m_window && m_tmrYes && !event->spontaneous())
            m_tmrYes->stop();
        return false;
    default:
        return false;
    }
}
