#pragma once
// The checks every form of the prompt makes on its arguments.

#include <cstddef>
#include <span>

// Throws Exception, with a message that names the fault, for a dialog type
// or a button identifier that has no caption, or for an empty button list.
void CheckPromptArguments(int dialogType, std::span<const int> buttons);

// defaultIndex when it points into a list of buttonCount buttons, else 0:
// the first button is the default then.
int EffectiveDefaultIndex(int defaultIndex, std::size_t buttonCount);
