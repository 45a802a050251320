#pragma once
// The one place where an error becomes the error box. Qt gives no promise
// for an exception that leaves a slot, so every handler of the window runs
// through runGuarded().

#include <exception>
#include <functional>

class QWidget;

// Runs `handler`. Anything escaping it is shown in the error box over
// `parent` (which may be null): a std::exception with its own message,
// anything else as "Unknown error". The rest of the handler is skipped,
// nothing it did is undone, and the caller goes on once the box is closed.
void runGuarded(QWidget* parent, const std::function<void()>& handler);

// The modal error box: critical icon, one OK button, the application title as
// its caption, the message with errorBoxText()'s full stop rule as its text.
void showErrorBox(QWidget* parent, const std::exception& error);
