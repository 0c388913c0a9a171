#pragma once
// Key codes and modifier states as the controls' key handling sees them.

#include "components/flag_set.h"

enum class TShiftStateMember { ssShift, ssCtrl, ssAlt };
using TShiftState = TFlagSet<TShiftStateMember>;

// Virtual key codes of the keys the library acts on; every other key keeps a
// code of its own above kVirtualKeyOther.
using TKeyCode = int;
inline constexpr TKeyCode VK_TAB = 0x09;
inline constexpr TKeyCode VK_RETURN = 0x0D;
inline constexpr TKeyCode VK_ESCAPE = 0x1B;
inline constexpr TKeyCode VK_SPACE = 0x20;
inline constexpr TKeyCode VK_LEFT = 0x25;
inline constexpr TKeyCode VK_UP = 0x26;
inline constexpr TKeyCode VK_RIGHT = 0x27;
inline constexpr TKeyCode VK_DOWN = 0x28;
inline constexpr TKeyCode VK_A = 0x41;
inline constexpr TKeyCode kVirtualKeyOther = 0x10000;

inline bool IsArrowKey(TKeyCode key) { return key >= VK_LEFT && key <= VK_DOWN; }
