// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef SIPHASH_H
#define SIPHASH_H

#include <array>
#include <cstdint>
#include <string_view>

// SipHash-2-4 (Aumasson and Bernstein, 2012): a keyed hash of bytes, 64 bits, for a check
// that no one who lacks the key can make for a text of their own.
std::uint64_t sipHash24(const std::array<std::uint64_t, 2> &key, std::string_view bytes);

#endif // SIPHASH_H
