#pragma once
// The widget set: the window system connection under every form.

// Connects to the window system. Without one, writes a clear message to
// standard error and ends the program with 217; never aborts. The default
// font takes the face that stands in for the desktop's message font where
// the machine has it.
void CreateWidgetSet();
// Loads the toolkit's own texts in the language of the environment's
// messages locale (LC_ALL, then LC_MESSAGES, then LANG), as it is now,
// replacing those loaded before; English where no translation exists.
void LoadToolkitTranslations();
bool WidgetSetExists();
// Closes every window and the connection.
void DestroyWidgetSet();
