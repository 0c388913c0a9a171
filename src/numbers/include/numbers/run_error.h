#pragma once
// A run-time error: handed to ErrorProc, or, before InitExceptions has set
// it, the end of the process.

// Raises the error through ErrorProc; while ErrorProc is empty, reports it
// with HaltOnRunError.
[[noreturn]] void RunError(int errorNumber, void* address, void* frame);

// Writes to standard output "Runtime error N at $" and the address as 16
// upper-case hex digits, a line that locates the address, an empty line,
// and ends the process with N as its exit code. Safe to call from the
// SIGFPE handler for a fault in the program's own code.
[[noreturn]] void HaltOnRunError(int errorNumber, void* address);
