#pragma once

#include <Qt>

// Key events reach the program's handlers as the classic virtual-key codes (65 for "A",
// 46 for Delete, 112 for F1, ...) and a shift state (1 Shift, 2 Ctrl, 4 Alt, summed).
namespace keyCodes {

inline constexpr int kDelete = 46;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kF1 = 112;
inline constexpr int kF4 = 115;

// 0 for keys the program has no code for.
int fromQtKey(int qtKey);

} // namespace keyCodes
