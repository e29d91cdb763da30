// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "challenge.h"

namespace {

constexpr std::uint64_t base = Challenge::alphabet.size();
constexpr std::size_t digits = Challenge::length - 1; // the last is the check
constexpr std::uint64_t masks = 1 << Challenge::inputs;

constexpr std::uint64_t power(std::uint64_t b, std::size_t e)
{
    return e == 0 ? 1 : b * power(b, e - 1);
}
// The numbers eleven digits hold.
constexpr std::uint64_t capacity = power(base, digits);

// Added to the digits as they are mixed, so that a code of small values is no run of
// the alphabet's first characters.
constexpr std::array<std::uint64_t, digits> key {17, 4, 29, 11, 23, 2, 14, 27, 8, 20, 5};

// A mode is carried above all that a code of a mode can hide: a multiple of masks, so that
// the mask reads alike with a mode and without, and the codes of no mode are the ones made
// before modes were.
constexpr std::uint64_t modeStep = capacity / Challenge::modes / masks * masks;

// Whether the inputs that mask hides fit in the digits, whatever their values, below a mode
// when there is one.
bool fits(unsigned mask, const std::array<std::uint32_t, Challenge::inputs> &counts,
          std::uint32_t mode)
{
    if (mask == 0)
        return false;
    const std::uint64_t room = mode == 0 ? capacity : modeStep;
    std::uint64_t size = masks;
    for (std::size_t i = 0; i < Challenge::inputs; ++i) {
        if (mask & (1u << i)) {
            if (counts[i] == 0 || size > room / counts[i])
                return false;
            size *= counts[i];
        }
    }
    return true;
}

// The numbers that the values of mask and its mask take; 0 when they do not fit.
std::uint64_t sizeOf(unsigned mask, const std::array<std::uint32_t, Challenge::inputs> &counts)
{
    std::uint64_t size = masks;
    for (std::size_t i = 0; i < Challenge::inputs; ++i) {
        if (mask & (1u << i))
            size *= counts[i];
    }
    return size;
}

// The salts of a mask: as many as leave room above them for a mode, where the mask has that
// room, since a number past it reads as a mode.
std::uint64_t saltsOf(unsigned mask, const std::array<std::uint32_t, Challenge::inputs> &counts)
{
    if (fits(mask, counts, 1))
        return modeStep / sizeOf(mask, counts);
    return fits(mask, counts, 0) ? capacity / sizeOf(mask, counts) : 0;
}

unsigned maskOf(const Challenge::Steps &hidden)
{
    unsigned mask = 0;
    for (std::size_t i = 0; i < Challenge::inputs; ++i) {
        if (hidden[i])
            mask |= 1u << i;
    }
    return mask;
}

// The check digit: with it, the digits weighted 1, 2, … 12 add up to a multiple of 31.
// Being prime, 31 divides no single change of a digit times its weight, and a swap of
// neighbours changes the sum by their difference.
std::uint64_t check(const std::array<std::uint64_t, Challenge::length> &code)
{
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k < digits; ++k)
        sum += (k + 1) * code[k];
    constexpr std::uint64_t inverseOfTwelve = 13; // 12 × 13 = 5 × 31 + 1
    return (base - sum % base) * inverseOfTwelve % base;
}

} // namespace

std::uint64_t Challenge::salts(const Steps &hidden, const std::array<std::uint32_t, inputs> &counts)
{
    return saltsOf(maskOf(hidden), counts);
}

std::optional<std::string> Challenge::code(const Steps &hidden,
                                           const std::array<std::uint32_t, inputs> &counts,
                                           std::uint32_t mode, std::uint64_t salt)
{
    if (mode >= modes)
        return std::nullopt;
    const unsigned mask = maskOf(hidden);
    for (std::size_t i = 0; i < inputs; ++i) {
        if (hidden[i] && *hidden[i] >= counts[i])
            return std::nullopt;
    }
    if (!fits(mask, counts, mode))
        return std::nullopt;

    std::uint64_t number = salt % saltsOf(mask, counts);
    for (std::size_t i = 0; i < inputs; ++i) {
        if (hidden[i])
            number = number * counts[i] + *hidden[i];
    }
    number = number * masks + mask + mode * modeStep;

    // Each digit added to the ones before it, then to the ones after: a change of any
    // value changes every character.
    std::array<std::uint64_t, length> code {};
    std::uint64_t before = 0;
    for (std::size_t k = 0; k < digits; ++k, number /= base)
        code[k] = before = (number % base + key[k] + before) % base;
    for (std::size_t k = digits - 1; k-- > 0;)
        code[k] = (code[k] + code[k + 1]) % base;
    code[digits] = check(code);

    std::string text;
    for (const std::uint64_t digit : code)
        text += alphabet[digit];
    return text;
}

bool Challenge::digitsOf(std::string_view text, std::uint64_t *digits, std::size_t count)
{
    std::size_t size = 0;
    for (char c : text) {
        if (c == ' ' || c == '-')
            continue;
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        const std::size_t digit = alphabet.find(c);
        if (digit == std::string_view::npos || size == count)
            return false;
        digits[size++] = digit;
    }
    return size == count;
}

std::optional<Challenge::Steps> Challenge::read(std::string_view text,
                                                const std::array<std::uint32_t, inputs> &counts,
                                                std::uint32_t *mode, std::uint64_t *salt)
{
    std::array<std::uint64_t, length> code {};
    if (!digitsOf(text, code.data(), length) || check(code) != code[digits])
        return std::nullopt;

    std::array<std::uint64_t, digits> mixed {};
    for (std::size_t k = 0; k < digits; ++k)
        mixed[k] = (code[k] + base - (k + 1 < digits ? code[k + 1] : 0)) % base;
    std::uint64_t number = 0;
    for (std::size_t k = digits; k-- > 0;) {
        const std::uint64_t before = k > 0 ? mixed[k - 1] : 0;
        number = number * base + (mixed[k] + 2 * base - key[k] - before) % base;
    }

    const auto mask = unsigned(number % masks);
    std::uint32_t carried = 0;
    if (fits(mask, counts, 1)) {
        carried = std::uint32_t(number / modeStep);
        number %= modeStep;
    }
    number /= masks;
    if (carried >= modes || !fits(mask, counts, 0))
        return std::nullopt;
    Steps hidden;
    for (std::size_t i = inputs; i-- > 0;) {
        if (mask & (1u << i)) {
            hidden[i] = std::uint32_t(number % counts[i]);
            number /= counts[i];
        }
    }
    // What no challenge leaves: a number beyond the salts.
    if (number >= saltsOf(mask, counts))
        return std::nullopt;
    if (mode)
        *mode = carried;
    if (salt)
        *salt = number;
    return hidden;
}
