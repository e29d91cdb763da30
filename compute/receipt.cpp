// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "receipt.h"

#include "challenge.h"
#include "siphash.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::uint64_t base = Challenge::alphabet.size();

// The answer, its try and the hash fill two halves of eight digits: the low half holds the
// answer's 38 bits and a factor of three of the hash, which fits as 3 × 2³⁸ < 31⁸; the high
// half holds the rest of the hash.
constexpr std::size_t halfDigits = 8;
constexpr std::uint64_t half = 852'891'037'441; // 31⁸
constexpr int answerBits = 38;
constexpr std::uint64_t lowHashes = 3;
constexpr std::uint64_t hashes = lowHashes * half;
static_assert(Challenge::length + 2 * halfDigits == Receipt::length);
static_assert(lowHashes << answerBits <= half);

constexpr std::array<std::uint64_t, 2> hashKey {0x6573'7065'6c68'6f21, 0x9e37'79b9'7f4a'7c15};

std::uint64_t packed(const Receipt::Answer &answer)
{
    return (std::uint64_t(answer.value) << 20) | (std::uint64_t(answer.uncertainty) << 2)
        | (answer.attempt - 1);
}

Receipt::Answer unpacked(std::string challenge, std::uint64_t number)
{
    return {std::move(challenge), std::uint32_t(number >> 20),
            std::uint32_t(number >> 2) & Receipt::largestSteps, std::uint32_t(number & 3) + 1};
}

std::uint64_t hashOf(const std::string &challenge, std::uint64_t answer)
{
    std::string bytes = challenge;
    for (int k = 0; k < 5; ++k)
        bytes += char(answer >> (8 * k) & 0xff);
    return sipHash24(hashKey, bytes) % hashes;
}

// Twelve characters of the challenge code's alphabet: the caller's code is the program's.
bool isCode(std::string_view code)
{
    return code.size() == Challenge::length
        && code.find_first_not_of(Challenge::alphabet) == std::string_view::npos;
}

std::string challengeOf(const std::uint64_t *digits)
{
    std::string code;
    for (std::size_t k = 0; k < Challenge::length; ++k)
        code += Challenge::alphabet[digits[k]];
    return code;
}

// The receipts of versions before this one.
namespace older {

constexpr std::size_t length = 21;
constexpr std::size_t answerDigits = length - Challenge::length - 1;
// Added to the answer's digits, so that a small answer is no run of the alphabet's first
// characters.
constexpr std::array<std::uint64_t, answerDigits> key {9, 26, 3, 18, 12, 30, 7, 21};

// The digits weighted 1, 2, … 21 add up to a multiple of 31, as in the challenge's code.
std::uint64_t check(const std::array<std::uint64_t, length> &digits)
{
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k + 1 < length; ++k)
        sum += (k + 1) * digits[k];
    constexpr std::uint64_t inverseOf21 = 3; // 21 × 3 = 2 × 31 + 1
    return (base - sum % base) * inverseOf21 % base;
}

} // namespace older

} // namespace

std::optional<std::string> Receipt::code(const Answer &answer)
{
    if (!isCode(answer.challenge) || answer.value > largestSteps
        || answer.uncertainty > largestSteps || answer.attempt < 1 || answer.attempt > tries)
        return std::nullopt;
    const std::uint64_t number = packed(answer);
    const std::uint64_t hash = hashOf(answer.challenge, number);
    std::uint64_t halves[2] {number + (hash % lowHashes << answerBits), hash / lowHashes};
    std::string text = answer.challenge;
    for (std::uint64_t &part : halves) {
        for (std::size_t k = 0; k < halfDigits; ++k, part /= base)
            text += Challenge::alphabet[part % base];
    }
    return text;
}

std::optional<Receipt::Answer> Receipt::read(std::string_view receipt)
{
    std::array<std::uint64_t, length> digits {};
    if (!Challenge::digitsOf(receipt, digits.data(), length))
        return std::nullopt;
    std::uint64_t halves[2] {};
    for (std::size_t part = 0; part < 2; ++part) {
        for (std::size_t k = halfDigits; k-- > 0;)
            halves[part] = halves[part] * base + digits[Challenge::length + part * halfDigits + k];
    }
    const std::uint64_t number = halves[0] & ((std::uint64_t(1) << answerBits) - 1);
    const std::uint64_t hash = halves[1] * lowHashes + (halves[0] >> answerBits);
    Answer answer = unpacked(challengeOf(digits.data()), number);
    if (answer.attempt > tries || halves[0] >> answerBits >= lowHashes
        || hashOf(answer.challenge, number) != hash)
        return std::nullopt;
    return answer;
}

std::optional<Receipt::Answer> Receipt::readOlder(std::string_view receipt)
{
    std::array<std::uint64_t, older::length> digits {};
    if (!Challenge::digitsOf(receipt, digits.data(), older::length)
        || older::check(digits) != digits[older::length - 1])
        return std::nullopt;
    std::uint64_t number = 0;
    for (std::size_t k = older::answerDigits; k-- > 0;)
        number = number * base + (digits[Challenge::length + k] + base - older::key[k]) % base;
    Answer answer = unpacked(challengeOf(digits.data()), number);
    if (number >> 20 > largestSteps || answer.attempt > tries)
        return std::nullopt;
    return answer;
}

std::optional<Receipt::Answer> Receipt::readAnyVersion(std::string_view receipt)
{
    std::optional<Answer> answer = read(receipt);
    return answer ? answer : readOlder(receipt);
}

bool Receipt::isCheckable(double value, double uncertainty)
{
    return uncertainty > 0 && uncertainty <= value / 10;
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
