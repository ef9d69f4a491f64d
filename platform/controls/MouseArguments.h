#pragma once

#include <Qt>

// The program's mouse and key events carry the button and the modifier keys as small
// numbers: button 1 left, 2 right, 4 middle; shift state 1 Shift, 2 Ctrl, 4 Alt (summed).
namespace mouseArguments {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

constexpr int kShiftKey = 1;
constexpr int kCtrlKey = 2;
constexpr int kAltKey = 4;

// The one button that caused a press or release; 0 for any other button.
constexpr int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return kLeftButton;
    case Qt::RightButton:
        return kRightButton;
    case Qt::MiddleButton:
        return kMiddleButton;
    default:
        return 0;
    }
}

// The buttons held during a move, summed.
constexpr int buttonsCode(Qt::MouseButtons buttons)
{
    return (buttons.testFlag(Qt::LeftButton) ? kLeftButton : 0) | (buttons.testFlag(Qt::RightButton) ? kRightButton : 0)
        | (buttons.testFlag(Qt::MiddleButton) ? kMiddleButton : 0);
}

constexpr int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftKey : 0) | (modifiers.testFlag(Qt::ControlModifier) ? kCtrlKey : 0)
        | (modifiers.testFlag(Qt::AltModifier) ? kAltKey : 0);
}

} // namespace mouseArguments
