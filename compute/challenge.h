// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef CHALLENGE_H
#define CHALLENGE_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A teacher's challenge as its code carries it: which of the four inputs a class must find
// (the speed of light, d, R, H) and their values, each as a count of the input's steps
// from its minimum. Twelve characters of 31 that no one reads or types for another (no 0,
// O, 1, I or L), read in any case, spaces and hyphens left out; the values mixed over all
// characters, so that none shows in it, and the last a check that finds any one character
// changed and any two neighbours swapped. It carries, too, how the class must measure, a
// mode below modes, 0 as in the codes before modes were carried. Plain C++, for every build
// of the program and for the page that makes challenges.
class Challenge
{
public:
    static constexpr std::size_t inputs = 4;
    static constexpr std::size_t length = 12;
    static constexpr std::string_view alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    static constexpr std::uint32_t modes = 12;

    // An input's steps, or none where the input is shown.
    using Steps = std::array<std::optional<std::uint32_t>, inputs>;

    // The code of the steps hidden, each below its input's count of steps, and the mode;
    // none when nothing is hidden, a step is out of its input's range, the mode is not
    // below modes, or they are too many for twelve characters (all four inputs are: at most
    // three hide, and with a mode other than 0, not every three). Of the many codes that
    // hide the same steps, salt (taken below salts()) chooses one: 0 gives the code that
    // versions before salts gave.
    static std::optional<std::string> code(const Steps &hidden,
                                           const std::array<std::uint32_t, inputs> &counts,
                                           std::uint32_t mode = 0, std::uint64_t salt = 0);
    // How many codes hide these inputs, whatever their steps and mode: a code of a salt drawn
    // at random is one that no one finds again by making codes of values of their own.
    static std::uint64_t salts(const Steps &hidden,
                               const std::array<std::uint32_t, inputs> &counts);

    // The alphabet's digits of text, read in any case, spaces and hyphens left out, into
    // digits; false unless text holds exactly count of them. Receipts are read alike.
    static bool digitsOf(std::string_view text, std::uint64_t *digits, std::size_t count);

    // The steps a code hides, and its mode and salt where they are asked for; none from a
    // code that no challenge has, mistyped or altered.
    static std::optional<Steps> read(std::string_view code,
                                     const std::array<std::uint32_t, inputs> &counts,
                                     std::uint32_t *mode = nullptr, std::uint64_t *salt = nullptr);
};

#endif // CHALLENGE_H
