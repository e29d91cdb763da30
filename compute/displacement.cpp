// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "displacement.h"

#include "extendedsteps.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>

// x86's long double is the 80-bit extended format. Where long double is something
// else (quad precision in WebAssembly and on 64-bit ARM, plain double with MSVC),
// Boost computes in the same 80-bit format in software.
#if LDBL_MANT_DIG == 64
using Extended = long double;
#else
#include <boost/multiprecision/cpp_bin_float.hpp>
using Extended = boost::multiprecision::cpp_bin_float_double_extended;
#endif

double displacement(double d, double R, double H, double v, int f)
{
    return displacementSteps<Extended>(d, R, H, v, f);
}

std::string displacementFigures(double ds)
{
    std::array<char, 32> figures;
    const int length = std::snprintf(figures.data(), figures.size(), "%.6g", ds);
    std::string text(figures.data(), std::size_t(length));
    // A point, whatever decimal sign the session's locale has printf write.
    std::replace(text.begin(), text.end(), *std::localeconv()->decimal_point, '.');
    return text;
}

double displacementOf(const InputValues &inputs)
{
    return displacement(inputs[index(Input::D)], inputs[index(Input::R)], inputs[index(Input::H)],
                        inputs[index(Input::Vluz)], int(inputs[index(Input::F)]));
}

double displacementCoefficient()
{
    return 8 * std::acos(-1.0) / 1e6;
}
