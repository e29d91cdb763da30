// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "siphash.h"

namespace {

// Hashes bytes under a 128-bit key: the key seeds four words of state, two rounds mix in each
// eight-byte word, and four more finish.
constexpr std::uint64_t rotated(std::uint64_t x, int bits)
{
    // bits must lie from 1 to 63, as a shift by 64 is undefined.
    return (x << bits) | (x >> (64 - bits));
}

struct State
{
    std::uint64_t v0, v1, v2, v3;

    void round()
    {
        v0 += v1;
        v1 = rotated(v1, 13) ^ v0;
        v0 = rotated(v0, 32);
        v2 += v3;
        v3 = rotated(v3, 16) ^ v2;
        v0 += v3;
        v3 = rotated(v3, 21) ^ v0;
        v2 += v1;
        v1 = rotated(v1, 17) ^ v2;
        v2 = rotated(v2, 32);
    }

    void take(std::uint64_t word)
    {
        v3 ^= word;
        round();
        round();
        v0 ^= word;
    }
};

} // namespace

std::uint64_t sipHash24(const std::array<std::uint64_t, 2> &key, std::string_view bytes)
{
    State s {key[0] ^ 0x736f6d6570736575, key[1] ^ 0x646f72616e646f6d, key[0] ^ 0x6c7967656e657261,
             key[1] ^ 0x7465646279746573};
    // Eight bytes a word, least significant first; the last word carries the length.
    std::uint64_t word = 0;
    std::size_t k = 0;
    for (; k < bytes.size(); ++k) {
        // Without the unsigned cast, a byte from 0x80 up could extend its sign over the bytes
        // above it.
        word |= std::uint64_t(static_cast<unsigned char>(bytes[k])) << (8 * (k % 8));
        if (k % 8 == 7) {
            s.take(word);
            word = 0;
        }
    }
    // Runs for empty input too. At most seven bytes are left over, so the top byte is free for the
    // length modulo 256.
    s.take(word | std::uint64_t(bytes.size()) << 56);
    s.v2 ^= 0xff;
    for (int i = 0; i < 4; ++i)
        s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}
