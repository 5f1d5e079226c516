#pragma once
// Virtual key codes, as the form's key handlers receive them.
#include <cstdint>

namespace toolkit {

using WORD = uint16_t;

constexpr WORD VK_BACK = 8;
constexpr WORD VK_TAB = 9;
constexpr WORD VK_RETURN = 13;
constexpr WORD VK_SHIFT = 16;
constexpr WORD VK_ESCAPE = 27;
constexpr WORD VK_SPACE = 32;
constexpr WORD VK_PRIOR = 33;
constexpr WORD VK_NEXT = 34;
constexpr WORD VK_END = 35;
constexpr WORD VK_HOME = 36;
constexpr WORD VK_LEFT = 37;
constexpr WORD VK_UP = 38;
constexpr WORD VK_RIGHT = 39;
constexpr WORD VK_DOWN = 40;
constexpr WORD VK_F1 = 112;
constexpr WORD VK_F11 = 122;
// Letters and digits use their upper-case ASCII codes: 'A' = 65 ... 'Z' = 90.

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state bits.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

}  // namespace toolkit
