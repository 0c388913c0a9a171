#pragma once
// The program from its first step to its end.

#include <span>

#include "components/resources.h"

// Prepares the process, creates the application object and the main window
// from the given resources, runs the message loop and ends the process
// with the exit sequence.
[[noreturn]] void RunProgram(std::span<const ResourceEntry> resources);
