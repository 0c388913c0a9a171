#pragma once
// Tells the dialogs which windows are the program's: its forms, disabled
// while a dialog is open, and the active form, which the dialog belongs to.

// Installs the forms of Screen as the windows a prompt disables, and the
// active form (else the main form, else none) as its owner.
void InstallApplicationPromptHost();
