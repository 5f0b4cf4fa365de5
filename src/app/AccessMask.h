#pragma once

#include <QString>

// The access mask of a role: one character per governed menu position,
// counted from 1. Only a lower-case "x" grants; any other character, or a
// mask too short to reach the position, hides the entry.
inline bool maskAllows(const QString& mask, int position)
{
    return position >= 1 && position <= mask.size() && mask.at(position - 1) == QLatin1Char('x');
}
