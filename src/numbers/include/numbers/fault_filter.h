#pragma once
// The process's filter for floating-point faults: SIGFPE becomes the
// program's exception, raised in the faulting code.
//
// A fault in the program's own code (the executable, built with
// -fnon-call-exceptions) resets the unit to the program's words and hands
// the run-time error to RunError: the handler throws the exception, which
// unwinds through the faulting function and runs its destructors. It is
// raised where the unit signals it, when the unwind tables show that the
// unwinder can start there; else at the instruction that caused it, when
// nothing but jumps lies between the two; else it is deferred: masked,
// so that the code goes on, and raised by RaiseDeferredFault at the next
// explicit point (WaitForFPU, RoundToDouble, RestoreProgramFPU).
//
// A floating-point fault inside a shared library (libc, libm, Qt) cannot be
// unwound through. The filter then masks the faulting exceptions in the
// interrupted context, clears their flags and returns, and the library goes
// on: an SSE instruction is executed again and completes with the masked
// default (an infinity, a NaN); an x87 fault surfaces after its operation,
// whose result stays as the unit left it. When the program's code caused
// the x87 fault that a library signals, it is deferred as above. The thread
// keeps those masks until RestoreProgramFPU, which every return from
// foreign code into the program's own code (the guarded delivery of the
// widget set's calls) must call. Integer faults there, which cannot be
// masked, and signals without a floating-point or integer code get the
// system's default action.

// Registers the filter; the first thing start-up does.
void InstallFaultFilter();
// Unregisters it; the last thing the process does.
void RemoveFaultFilter();

// Brings the calling thread's unit back under Default8087CW and the
// program's SSE value, flags cleared and register stack empty, whatever
// foreign code has left. A fault still pending in the unit that the
// program's own code caused, or one the filter deferred, is raised as its
// exception; one of foreign code is dropped.
void RestoreProgramFPU();

// Raises the fault the filter deferred on this thread, if any; the explicit
// points of the program call it.
void RaiseDeferredFault();

// How many faults in foreign code the filter has masked, over all threads.
unsigned long MaskedForeignFaults();
