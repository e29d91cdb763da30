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
// which of the group's tries it was. Twenty-eight characters of the challenge code's
// alphabet, read in any case, spaces and hyphens left out: the code's twelve, then sixteen
// that hold the answer and a keyed hash of the code and the answer, 41 bits of it, so that an
// edited or made-up receipt reads as one about once in two million millions. Plain C++, for
// every build of the program and for the teacher's page.
class Receipt
{
public:
    static constexpr std::size_t length = 28;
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
    // None from a receipt that no answer gives, mistyped, altered or of an older version.
    static std::optional<Answer> read(std::string_view receipt);
    // The answer of a receipt as versions before this one made them, 21 characters with one
    // check character, which about one edit in 31 passes: what a notebook kept from then
    // counts among its tries, and what the teacher's page tells as older, never as an answer.
    static std::optional<Answer> readOlder(std::string_view receipt);
    // Either: what a notebook counts of its tries.
    static std::optional<Answer> readAnyVersion(std::string_view receipt);

    // Whether an answer is one to check: an uncertainty above 0 and at most a tenth of the
    // value.
    static bool isCheckable(double value, double uncertainty);
    // Where an answer stands against the true value: within its uncertainty, within twice
    // it, or outside; an uncertainty below the input's step counts as the step.
    enum class Verdict { Within, WithinTwice, Outside };
    static Verdict judge(double truth, double value, double uncertainty, double step);

    // In groups of four, as it is read out: "9NYX HC5F W4NR 7KQ2 M8XD P3AB 4TZE".
    static std::string spaced(std::string_view receipt);
};

#endif // RECEIPT_H
