// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "parameter.h"

#include <cmath>

namespace {

// Converts an input's values to whole steps of its last decimal, counted from its minimum, and
// back, so that challengeCode can hand the hidden ones to Challenge::code as integers.
double scaleOf(const Parameter &parameter)
{
    return std::pow(10.0, parameter.decimals);
}

} // namespace

std::uint32_t Parameter::stepCount() const
{
    // Both ends count: vluz from 0.001 to 3 spans 2999 thousandths, so 3000 steps.
    return std::uint32_t(std::lround((maximum - minimum) * scaleOf(*this))) + 1;
}

std::uint32_t Parameter::stepOf(double value) const
{
    // Rounded, as the product can fall just short of a whole number. A value below minimum would
    // wrap to a huge step.
    return std::uint32_t(std::lround((value - minimum) * scaleOf(*this)));
}

double Parameter::valueAt(std::uint32_t step) const
{
    const double scale = scaleOf(*this);
    return std::round((minimum + step / scale) * scale) / scale;
}

std::array<std::uint32_t, Challenge::inputs> challengeStepCounts()
{
    std::array<std::uint32_t, Challenge::inputs> counts {};
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = linkParameters[i].stepCount();
    return counts;
}

std::optional<std::string> challengeCode(const InputValues &values, unsigned hidden,
                                         std::uint32_t mode, std::uint64_t salt)
{
    Challenge::Steps steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Bit i stands for linkParameters[i]: hidden = 5 sets the steps of vluz and R.
        if (hidden & (1u << i))
            steps[i] = linkParameters[i].stepOf(values[i]);
    }
    return Challenge::code(steps, challengeStepCounts(), mode, salt);
}
