// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef INPUT_H
#define INPUT_H

#include <array>
#include <cstddef>

// The window's inputs, in the order of its form, of a link and of the notebook's columns:
// the speed of light, the distances d, R and H, the dial's frequency. What is kept for each
// input is kept in an array in this order.
enum class Input : std::size_t { Vluz, D, R, H, F };
inline constexpr std::size_t inputCount = 5;
constexpr std::size_t index(Input input)
{
    return static_cast<std::size_t>(input);
}
// The values of the inputs: vluz in 10^8 m/s, d, R and H in metres, f in hertz.
using InputValues = std::array<double, inputCount>;

#endif // INPUT_H
