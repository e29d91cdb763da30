// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef UNIT_H
#define UNIT_H

// The units of espelho's numbers; speech/ gives each the words a voice reads after a
// number of it.
enum class Unit { SpeedOfLight, Metre, Centimetre, Hertz };

#endif // UNIT_H
