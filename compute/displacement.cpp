// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "displacement.h"

#include "extendedsteps.h"

#include <array>
#include <cfloat>
#include <charconv>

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
    // As printf's %.6g writes it, whatever the locale.
    std::array<char, 32> figures;
    const auto written
        = std::to_chars(figures.begin(), figures.end(), ds, std::chars_format::general, 6);
    return std::string(figures.begin(), written.ptr);
}
