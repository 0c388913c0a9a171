#pragma once
// The end of the program: the exit code, Halt with the exit sequence, and the
// hook that takes exceptions nothing handled.

#include <cstdint>

// Handed to the operating system at the very end; only Halt changes it.
extern int ExitCode;
// Guards of the hook for unhandled exceptions.
extern bool HaltingProgram;
extern bool HandlingException;

// Sets the exit code and runs the exit sequence: destroys what the
// application owns, the application, the widget set and the screen, writes
// a recorded run-time error, flushes the standard streams, removes the fault
// filter and ends the process. Safe to call from inside an event handler.
[[noreturn]] void Halt(int exitCode);

// The process-wide hook for exceptions that nothing handles; called inside
// the handler that caught the exception. Empty until start-up installs
// ReportUnhandledException; the application object replaces it while it
// exists.
using TExceptProc = void (*)();
extern TExceptProc ExceptProc;

// Installs ReportUnhandledException as the hook.
void InstallUnhandledExceptionReport();

// Hands the exception being handled to the hook and ends the program with
// 217; without a hook, records run-time error 217 first.
[[noreturn]] void HandleUnhandledException();
