#pragma once
// The process's filter for floating-point faults: SIGFPE becomes the
// program's exception, raised in the faulting code.

// Registers the filter; the first thing start-up does.
void InstallFaultFilter();
// Unregisters it; the last thing the process does.
void RemoveFaultFilter();
