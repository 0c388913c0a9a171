#pragma once
// Windows that another X client destroys or withdraws.

// Qt goes on treating such a window as shown: a dialog's own loop would
// wait for an answer for ever, with the program's other windows disabled,
// and a destroyed main window would leave a process without a window. From
// this call on, a top-level window of the program that is destroyed, or
// unmapped and withdrawn (not minimized, not taken into a new frame by a
// window manager), while Qt shows it gets a close request,
// as from its close box; the toolkit's reports of requests that fail on a
// destroyed window are dropped. Does nothing outside X11.
void WatchForLostWindows();
