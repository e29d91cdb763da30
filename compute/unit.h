// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef UNIT_H
#define UNIT_H

namespace Spoken {

// The units of espelho's numbers, each with the words a voice reads after a number of it.
enum class Unit { SpeedOfLight, Metre, Centimetre, Hertz };

} // namespace Spoken

#endif // UNIT_H
