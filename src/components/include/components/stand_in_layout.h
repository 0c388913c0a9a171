#pragma once
// The bytes that stand for the main window's layout until the real stream
// reader is merged; goes with stand_ins.cpp.

#include <array>
#include <cstdint>

inline constexpr std::array<std::uint8_t, 8> kStandInLayoutBytes = {'T', 'P', 'F', '0', 'S', 'T', 'N', 'D'};
