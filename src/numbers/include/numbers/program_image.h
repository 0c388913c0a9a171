#pragma once
// Where the program's own machine code lies: the executable's code
// segments, as opposed to the shared libraries it calls (libc, Qt), which
// are not built to be unwound through from a fault.

#include <cstdint>

// Notes the executable's code segments; call once before the first query.
void RecordProgramImage();
// True when address lies in a code segment of the executable. Reads only
// what RecordProgramImage noted, so a signal handler may call it.
bool InProgramImage(std::uintptr_t address);
