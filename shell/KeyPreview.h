#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Lets a window see key releases before its focused control does, as the program's
// windows with key preview expect: the handler gets the virtual-key code and the shift
// state (1 Shift, 2 Ctrl, 4 Alt) of every key released anywhere in the window. The
// repeats of a held key are ignored, so a held key acts once. A key acts with the
// modifiers held when it went down: typed quickly, Ctrl is often let go before the letter.
class KeyPreview : public QObject {
public:
    using Handler = std::function<void(int keyCode, int shift)>;

    KeyPreview(QWidget* window, Handler onKeyUp);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    Handler m_onKeyUp;
    quint64 m_actedInDelivery = 0;
    QHash<int, Qt::KeyboardModifiers> m_modifiersWhenDown; // Qt key -> modifiers at its press
};
