// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef PARAMETER_H
#define PARAMETER_H

#include "challenge.h"
#include "input.h"
#include "unit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// An input as a link sets it: its name there, the window's input it sets, and what that
// input takes. Plain C++, for the program and for the page that makes challenges.
struct Parameter
{
    const char *name;
    const char *input;
    double minimum;
    double maximum;
    int decimals; // none: a whole number, as the dial takes
    Unit unit;

    // A challenge counts a value in steps of its last decimal from the minimum.
    std::uint32_t stepCount() const;
    std::uint32_t stepOf(double value) const;
    double valueAt(std::uint32_t step) const;
};

// In the order of the window's form: the speed of light, the distances, the dial.
inline constexpr std::array<Parameter, inputCount> linkParameters {{
    {"vluz", "num_vluz", 0.001, 3, 3, Unit::SpeedOfLight},
    {"d", "num_d", 0, 99, 3, Unit::Metre},
    {"R", "num_R", 0, 99, 3, Unit::Metre},
    {"H", "num_H", 0, 99, 3, Unit::Metre},
    {"f", "varivolt", 0, 1080, 0, Unit::Hertz},
}};

// The step counts of the inputs a challenge can hide, those before the dial.
std::array<std::uint32_t, Challenge::inputs> challengeStepCounts();

// What a challenge's notebook works out from its fit: the speed of light, as codes made
// before the choice did, only the slope with its uncertainty, or neither.
enum class Worked { Speed, Slope, Nothing };

// A challenge's mode as its code carries it: lab mode, 0 off or 1 more than the eyepiece's
// scatter, and four times what the notebook works out.
constexpr std::uint32_t challengeMode(bool eyepiece, int noise, Worked worked)
{
    return (eyepiece ? std::uint32_t(1 + noise) : 0) + 4 * std::uint32_t(worked);
}

// And back, from a mode below Challenge::modes.
struct ChallengeModeParts
{
    bool eyepiece;
    int noise;
    Worked worked;
};
constexpr ChallengeModeParts challengeModeParts(std::uint32_t mode)
{
    return {mode % 4 != 0, int(mode % 4) - 1, Worked(mode / 4)};
}

// The code of the challenge that hides the values of those inputs whose bit is set in
// hidden, in the order of linkParameters, with its mode and salt; none when no challenge
// hides them.
std::optional<std::string> challengeCode(const InputValues &values, unsigned hidden,
                                         std::uint32_t mode = 0, std::uint64_t salt = 0);

#endif // PARAMETER_H
