// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "receipt.h"

#include "challenge.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::uint64_t base = Challenge::alphabet.size();
constexpr std::size_t answerDigits = Receipt::length - Challenge::length - 1;

// Added to the answer's digits, so that a small answer is no run of the alphabet's first
// characters.
constexpr std::array<std::uint64_t, answerDigits> key {9, 26, 3, 18, 12, 30, 7, 21};

// The digits weighted 1, 2, … 21 add up to a multiple of 31, as in the challenge's code.
std::uint64_t check(const std::array<std::uint64_t, Receipt::length> &digits)
{
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k + 1 < Receipt::length; ++k)
        sum += (k + 1) * digits[k];
    constexpr std::uint64_t inverseOf21 = 3; // 21 × 3 = 2 × 31 + 1
    return (base - sum % base) * inverseOf21 % base;
}

// Twelve characters of the challenge code's alphabet: the caller's code is the program's.
bool isCode(std::string_view code)
{
    return code.size() == Challenge::length
        && code.find_first_not_of(Challenge::alphabet) == std::string_view::npos;
}

} // namespace

std::optional<std::string> Receipt::code(const Answer &answer)
{
    if (!isCode(answer.challenge) || answer.value > largestSteps
        || answer.uncertainty > largestSteps || answer.attempt < 1 || answer.attempt > tries)
        return std::nullopt;
    std::uint64_t number = (std::uint64_t(answer.value) << 20)
        | (std::uint64_t(answer.uncertainty) << 2) | (answer.attempt - 1);
    std::array<std::uint64_t, length> digits {};
    for (std::size_t k = 0; k < Challenge::length; ++k)
        digits[k] = Challenge::alphabet.find(answer.challenge[k]);
    for (std::size_t k = 0; k < answerDigits; ++k, number /= base)
        digits[Challenge::length + k] = (number % base + key[k]) % base;
    digits[length - 1] = check(digits);
    std::string text;
    for (const std::uint64_t digit : digits)
        text += Challenge::alphabet[digit];
    return text;
}

std::optional<Receipt::Answer> Receipt::read(std::string_view receipt)
{
    std::array<std::uint64_t, length> digits {};
    if (!Challenge::digitsOf(receipt, digits.data(), length) || check(digits) != digits[length - 1])
        return std::nullopt;
    std::uint64_t number = 0;
    for (std::size_t k = answerDigits; k-- > 0;)
        number = number * base + (digits[Challenge::length + k] + base - key[k]) % base;
    Answer answer;
    for (std::size_t k = 0; k < Challenge::length; ++k)
        answer.challenge += Challenge::alphabet[digits[k]];
    answer.attempt = std::uint32_t(number & 3) + 1;
    answer.uncertainty = std::uint32_t(number >> 2) & largestSteps;
    answer.value = std::uint32_t(number >> 20);
    if (answer.value > largestSteps || answer.attempt > tries)
        return std::nullopt;
    return answer;
}

Receipt::Verdict Receipt::judge(double truth, double value, double uncertainty, double step)
{
    const double off = std::abs(value - truth) / std::max(uncertainty, step);
    // A hair's breadth of rounding keeps an answer on its edge inside.
    constexpr double slack = 1e-9;
    return off <= 1 + slack ? Verdict::Within
        : off <= 2 + slack  ? Verdict::WithinTwice
                            : Verdict::Outside;
}

std::string Receipt::spaced(std::string_view receipt)
{
    std::string text;
    for (std::size_t k = 0; k < receipt.size(); ++k) {
        if (k > 0 && k % 4 == 0)
            text += ' ';
        text += receipt[k];
    }
    return text;
}
