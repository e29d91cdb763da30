// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef RECEIPT_H
#define RECEIPT_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A group's answer to a challenge as the receipt it hands the teacher: the challenge's code,
// the answer and its uncertainty in steps of the hidden input (up to twice its range), and
// which of the group's tries it was. Twenty-one characters of the challenge code's alphabet,
// read in any case, spaces and hyphens left out: the code's twelve, eight for the answer,
// and a check over all that finds any one character changed and any two neighbours
// swapped. Plain C++, for every build of the program and for the teacher's page.
class Receipt
{
public:
    static constexpr std::size_t length = 21;
    static constexpr std::uint32_t largestSteps = (1u << 18) - 1;
    static constexpr std::uint32_t tries = 3;

    struct Answer
    {
        std::string challenge; // its code, as the program writes it
        std::uint32_t value;
        std::uint32_t uncertainty;
        std::uint32_t attempt; // from 1 to tries

        bool operator==(const Answer &other) const
        {
            return challenge == other.challenge && value == other.value
                && uncertainty == other.uncertainty && attempt == other.attempt;
        }
    };

    // None for an answer out of range or of a code that is no challenge's.
    static std::optional<std::string> code(const Answer &answer);
    // None from a receipt that no answer gives, mistyped or altered.
    static std::optional<Answer> read(std::string_view receipt);
    // Where an answer stands against the true value: within its uncertainty, within twice
    // it, or outside; an uncertainty below the input's step counts as the step.
    enum class Verdict { Within, WithinTwice, Outside };
    static Verdict judge(double truth, double value, double uncertainty, double step);

    // In groups of four, as it is read out: "9NYX HC5F W4NR 7KQ2 M8XD P".
    static std::string spaced(std::string_view receipt);
};

#endif // RECEIPT_H
