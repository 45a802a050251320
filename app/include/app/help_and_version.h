#pragma once
// zelva's only arguments of its own, "--help" and "--version": each prints
// its text and ends the program before a window or a display is needed.
// Every other argument is left to Qt (-platform, -display, ...).

#include <optional>
#include <string>

// What to print instead of starting the window: the help for "--help" or
// "-h", the version line for "--version", whichever comes first; nothing
// when the arguments hold neither.
std::optional<std::string> helpOrVersionText(int argc, char** argv);
