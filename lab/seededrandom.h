// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef SEEDEDRANDOM_H
#define SEEDEDRANDOM_H

#include <cstdint>
#include <string_view>

// Numbers that scatter as chance does and come out the same for the same seed in every
// build, the desktop's, Windows' and the page's, as the standard library's distributions,
// which differ between its implementations, do not: a class's readings can be taken
// again by a test, the benchmark or a teacher checking them.
class SeededRandom
{
public:
    explicit SeededRandom(std::uint64_t seed)
        : state(seed)
    { }

    // The seed of the count-th draw of a stream of seed, so that the draws of a count come
    // out alike whatever happened before it.
    static std::uint64_t seedOf(std::uint64_t seed, std::uint64_t count);
    // The seed of a text, such as a link: the same on every machine.
    static std::uint64_t seedOf(std::string_view text);

    std::uint64_t next();
    // In [0, 1).
    double uniform();
    // Of mean 0 and standard deviation 1.
    double normal();

private:
    std::uint64_t state;
};

#endif // SEEDEDRANDOM_H
