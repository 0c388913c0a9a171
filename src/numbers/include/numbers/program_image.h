#pragma once
// Where the program's own machine code lies: the executable's code
// segments, as opposed to the shared libraries it calls (libc, Qt), which
// are not built to be unwound through from a fault.

#include <cstdint>
#include <optional>

// Notes the executable's code segments; call once before the first query.
void RecordProgramImage();
// True when address lies in a code segment of the executable. Reads only
// what RecordProgramImage noted, so a signal handler may call it.
bool InProgramImage(std::uintptr_t address);

// The address in a code segment of the executable whose low 32 bits are
// low, if there is one: a saved x87 instruction pointer may keep only those.
// Safe in a signal handler, as InProgramImage.
std::optional<std::uintptr_t> ProgramAddressWithLow32(std::uint32_t low);
