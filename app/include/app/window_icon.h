#pragma once
// zelva's icon, built into the program, for its windows and task bar entry.

#include <QIcon>

// The icon in every size it was drawn at; a null icon only if the resources
// were not linked in.
QIcon windowIcon();
