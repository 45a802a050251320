#pragma once
// Whether the window can have a display. Started without one, QApplication
// ends the process with abort() (a core dump on many machines) after Qt's
// message about its platform plugin; zelva asks first and says what to do.

// False only when the X11 platform would be used and no X display can be
// opened. A platform chosen with "-platform" or QT_QPA_PLATFORM other than
// xcb ("offscreen", "vnc", ...) is left to Qt, and so is Wayland when
// WAYLAND_DISPLAY is set and nothing is forced.
bool displayAvailable(int argc, char** argv);
