#pragma once
// The process's filter for floating-point faults: SIGFPE becomes the
// program's exception, raised in the faulting code.
//
// A fault in the program's own code (the executable, built with
// -fnon-call-exceptions) resets the unit to the program's words and hands
// the run-time error to RunError: the handler throws the exception, which
// unwinds through the faulting function and runs its destructors.
//
// A fault inside a shared library (libc, libm, Qt) cannot be unwound
// through. The filter then masks the faulting exceptions in the interrupted
// context, clears their flags and returns: the instruction completes with
// the unit's masked default (an infinity, a NaN) and the library goes on.
// The thread keeps those masks until RestoreProgramFPU, which every return
// from foreign code into the program's own code (the guarded delivery of
// the widget set's calls) must call.

// Registers the filter; the first thing start-up does.
void InstallFaultFilter();
// Unregisters it; the last thing the process does.
void RemoveFaultFilter();

// Brings the calling thread's unit back under Default8087CW and the
// program's SSE value, flags cleared, when foreign code has left it
// otherwise. Cheap when nothing changed: two stores and a compare.
void RestoreProgramFPU();

// How many faults in foreign code the filter has masked, over all threads.
unsigned long MaskedForeignFaults();
