#pragma once
// The text the error box shows for an error's message.

#include <QString>

// The message with a full stop appended when its last character's code is
// above that of "." (0x2E): "abc" gives "abc.", while "x.", "x!", "x)", "x "
// and the empty message stay as they are.
QString errorBoxText(const QString& message);
