// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "seededrandom.h"

#include <cmath>

std::uint64_t SeededRandom::seedOf(std::uint64_t seed, std::uint64_t count)
{
    SeededRandom mixed(seed ^ (count * 0xd1b54a32d192ed03u));
    return mixed.next();
}

// SplitMix64 (Steele, Lea and Flood, 2014): small, fast, and of one output for a state
// on every machine.
std::uint64_t SeededRandom::next()
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

double SeededRandom::uniform()
{
    // The 53 bits a double holds.
    return double(next() >> 11) * 0x1.0p-53;
}

// Box and Muller's transform of two uniform draws.
double SeededRandom::normal()
{
    const double u = 1 - uniform(); // in (0, 1], whose logarithm is finite
    const double v = uniform();
    const double pi = std::acos(-1.0);
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * pi * v);
}

std::uint64_t SeededRandom::seedOf(std::string_view text)
{
    // FNV-1a.
    std::uint64_t hash = 14695981039346656037u;
    for (const char byte : text) {
        hash ^= std::uint8_t(byte);
        hash *= 1099511628211u;
    }
    return hash;
}
