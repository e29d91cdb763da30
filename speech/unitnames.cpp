// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "unitnames.h"

// Uses the unit's enum value as the row index, so unit must be an enumerator with a row, and
// reordering Unit means reordering the table. fromUtf8 decodes the superscripts and accents, which
// lie outside ASCII.
UnitNames unitNames(Unit unit)
{
    // In the order of Unit.
    static const char *const names[][5] = {
        {"10⁸ m/s", "10 elevado a 8 metros por segundo", "10 elevado a 8 metros por segundo",
         "10⁻⁸ s/m", "10 elevado a menos 8 segundos por metro"},
        {"m", "metros", "metro", "", ""},
        {"cm", "centímetros", "centímetro", "", ""},
        {"Hz", "hertz", "hertz", "", ""},
    };
    const char *const *of = names[int(unit)];
    return {QString::fromUtf8(of[0]), QString::fromUtf8(of[1]), QString::fromUtf8(of[2]),
            QString::fromUtf8(of[3]), QString::fromUtf8(of[4])};
}
