// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef DISPLACEMENT_H
#define DISPLACEMENT_H

#include <QString>

// Displacement of the reflected spot, in cm, for the distances d, R and H in
// metres, the speed of light v in units of 10^8 m/s and the mirror's
// frequency f in Hz.
double displacement(double d, double R, double H, double v, int f);

// The label's six significant digits, as the C locale writes them: "0.678584".
QString displacementFigures(double ds);

// The displacement as the window shows it, "dS = 0.678584 cm".
QString displacementText(double ds);

#endif // DISPLACEMENT_H
