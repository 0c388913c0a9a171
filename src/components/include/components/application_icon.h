#pragma once
// The application icon on every window of the program.

struct TIcon;

// Gives the windows the images chosen from the icon for the small and the
// large icon size.
void ShowApplicationIcon(const TIcon& icon);
