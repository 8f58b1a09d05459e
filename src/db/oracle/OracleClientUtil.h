#pragma once

#include <QString>

// Oracle client helpers.

// Trims the name; a name that is one double-quoted identifier loses its
// quotes (doubled inner quotes become one). Anything else stays as trimmed.
QString TrimDequote(const QString &name);
