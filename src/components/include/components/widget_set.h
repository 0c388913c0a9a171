#pragma once
// The widget set: the window system connection under every form.

// Connects to the window system. Without one, writes a clear message to
// standard error and ends the program with 217; never aborts. The default
// font takes the face that stands in for the desktop's message font where
// the machine has it.
void CreateWidgetSet();
bool WidgetSetExists();
// Closes every window and the connection.
void DestroyWidgetSet();
