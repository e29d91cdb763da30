// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef EXTENDEDSTEPS_H
#define EXTENDEDSTEPS_H

#include <cmath>

// The displacement's steps in the floating-point type Extended, which must have a
// 64-bit significand: the same inputs give the same bits in every such type, and
// reordering the steps would change the last bit. The result is rounded to double once.
template<typename Extended> double displacementSteps(double d, double R, double H, double v, int f)
{
    const Extended pi = std::acos(-1.0);
    Extended p = pi * 8;
    const Extended s = Extended(R) + H;
    p = p * d;
    Extended n = s * p;
    const Extended m = Extended(100000000) * v;
    n = n * f;
    n = n * 100;
    return static_cast<double>(n / m);
}

#endif // EXTENDEDSTEPS_H
