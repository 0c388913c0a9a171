#pragma once
// The program from its first step to its end.

#include <functional>
#include <span>

#include "components/resources.h"

class TForm1;

// Called once the main window exists, before the loop runs: test builds of
// the program watch or replace the button's handler there.
using TMainWindowHook = std::function<void(TForm1&)>;

// Prepares the process, creates the application object and the main window
// from the given resources, runs the message loop and ends the process
// with the exit sequence.
[[noreturn]] void RunProgram(std::span<const ResourceEntry> resources,
                             const TMainWindowHook& afterMainWindowCreated = {});
