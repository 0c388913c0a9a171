#pragma once
// A held key under X11.

// Asks the X server to repeat a held key as presses alone. Without this it
// sends a release before every repeated press, and the widget set can tell
// such a release from a real one only by a race it sometimes loses: a held
// Enter would then click the button more than once. No effect elsewhere.
void AskForPressOnlyKeyRepeat();
