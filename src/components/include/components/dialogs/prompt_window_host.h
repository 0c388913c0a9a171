#pragma once
// What a modal prompt needs to know of the program's windows: which to
// disable while it is open, and which one it belongs to. The application
// supplies its forms; until then every top-level widget of QApplication
// counts, and the active window owns the prompt.

#include <functional>
#include <vector>

class QWidget;

struct PromptWindowHost {
  std::function<std::vector<QWidget*>()> windows;
  std::function<QWidget*()> owner;
};

// Installs host; a member left empty keeps its default.
void SetPromptWindowHost(PromptWindowHost host);

// The windows a prompt disables while it is open.
std::vector<QWidget*> PromptWindows();
// The window a prompt belongs to, or null.
QWidget* PromptOwnerWindow();
