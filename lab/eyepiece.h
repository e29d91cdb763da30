// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef EYEPIECE_H
#define EYEPIECE_H

#include <QString>

#include <cstdint>

// A micrometer eyepiece over the place where the beam comes back: the reference spot, of
// the mirror at rest, and the displaced spot, dS to one side or the other as the mirror
// turns one way or the other; a crosshair the drum moves across the field, read in its
// steps. The drum's zero is not on the reference spot, so that a reading is a position, not
// dS. The displaced spot scatters as a real mirror's rate and the air do: after every
// reading taken, and every change of the mirror, it stands somewhere else around its true
// place, by as much as the teacher sets. Where it stands follows from the seed and the
// number of the look alone, so that the same actions take the same readings.
class Eyepiece
{
public:
    enum class Direction { Clockwise, CounterClockwise };
    enum class Side { Left, On, Right };

    // The drum's travel and its smallest step, in cm.
    static constexpr double field = 2.5;
    static constexpr double resolution = 0.001;
    // The drum's steps to a place at or past 0 on its scale, in cm.
    static constexpr int stepsOf(double position) { return int(position / resolution + 0.5); }
    // The spot's bright core, in cm: the crosshair is on the spot within it.
    static constexpr double spotWidth = 0.01;
    // The teacher's scatter: 0 none, 1 a good school lab's, 2 a poor one's.
    static constexpr int noiseLevels = 3;

    Eyepiece(int noise, std::uint64_t seed);

    // The drum's reading of the reference spot.
    double zero() const { return reference; }

    // The true displacement, in cm, and the way the mirror turns; a change is a new look.
    void setDisplacement(double ds);
    void setDirection(Direction direction);

    // Where the displaced spot's centre stands now, on the drum's scale, and whether the
    // field holds it.
    double spot() const { return spotNow; }
    bool holds(double position) const { return position >= 0 && position <= field; }

    // The crosshair, always at a step of the drum within the field.
    double crosshair() const { return steps * resolution; }
    void setCrosshair(double position);
    void moveCrosshair(int by);
    // Where the crosshair stands against the displaced spot.
    Side side() const;
    // The drum's reading, "cruz em 0,684 centímetros", and where the crosshair stands:
    // "à esquerda do ponto", "sobre o ponto", "à direita do ponto", or "fora do campo da
    // ocular" when the spot is beyond the field.
    QString crosshairText() const;
    QString sideText() const;
    // The drum's reading as the field shows it to the eye: "0,684 cm".
    QString readingText() const;

    // The crosshair's reading; the spot moves on, as the next look finds it.
    double take();

private:
    void look();

    int level;
    std::uint64_t seed;
    double reference;
    double shift = 0;
    Direction turning = Direction::Clockwise;
    std::uint64_t looks = 0;
    double spotNow;
    int steps;
};

#endif // EYEPIECE_H
