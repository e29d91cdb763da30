// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef UNITNAMES_H
#define UNITNAMES_H

#include "unit.h"

#include <QString>

// A unit's names, in one table for every text: its symbol, as the eye reads it ("m",
// "10⁸ m/s"), and its words, as a voice reads them after a number ("metros", "10 elevado
// a 8 metros por segundo") and after "por" ("metro"); and those of its inverse, where a
// graph's axis has it ("10⁻⁸ s/m", "10 elevado a menos 8 segundos por metro").
struct UnitNames
{
    QString symbol;
    QString words;
    QString wordsAfterPer;
    QString inverseSymbol;
    QString inverseWords;
};
UnitNames unitNames(Unit unit);

#endif // UNITNAMES_H
