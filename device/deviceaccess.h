#pragma once

#include <QString>

// Whether the system refuses this user reading and writing the device file at path: its
// owner, group and mode leave the user out. A missing file is no refusal.
bool accessRefused(const QString& path);
