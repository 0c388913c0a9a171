#pragma once
// Waiting for the x87 unit, so that a pending fault surfaces at a chosen
// point of the program.

// Executes a wait. Out of line and opaque to the optimiser, so that every
// call is a call site that may throw: a fault raised inside it unwinds into
// the caller as an exception of that call, with the caller's destructors.
void WaitForFPU();
