// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef DISPLACEMENT_H
#define DISPLACEMENT_H

#include "input.h"

#include <string>

// Displacement of the reflected spot, in cm, for the distances d, R and H in
// metres, the speed of light v in units of 10^8 m/s and the mirror's
// frequency f in Hz. Plain C++, for the program and for the page that makes
// challenges.
double displacement(double d, double R, double H, double v, int f);
// The same for the inputs' values.
double displacementOf(const InputValues &inputs);

// dS in cm is this coefficient times d (R + H) f / v: 8π / 10⁶, for a graph's slope. The
// displacement itself is computed in its own steps, for its bits.
double displacementCoefficient();

// The label's six significant digits, as the C locale writes them: "0.678584".
std::string displacementFigures(double ds);

#endif // DISPLACEMENT_H
