// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "eyepiece.h"

#include "seededrandom.h"
#include "spoken.h"
#include "written.h"

#include <algorithm>
#include <cmath>

namespace {

// The scatter of each level: a share of dS, as the mirror's rate wanders, and a part in cm
// that any spot has, as the air and the stand shake it.
struct Scatter
{
    double share;
    double cm;
};
constexpr Scatter scatters[Eyepiece::noiseLevels] = {{0, 0}, {0.005, 0.005}, {0.015, 0.012}};

constexpr int stepCount = Eyepiece::stepsOf(Eyepiece::field);

int stepOf(double position)
{
    return std::clamp(Eyepiece::stepsOf(std::max(0.0, position)), 0, stepCount);
}

} // namespace

Eyepiece::Eyepiece(int noise, std::uint64_t seed)
    : level(std::clamp(noise, 0, noiseLevels - 1))
    , seed(seed)
{
    // The reference spot between 1,0 and 1,5 cm on the drum: a dS up to 1 cm stays in the
    // field both ways.
    SeededRandom zeroes(SeededRandom::seedOf(seed, 0));
    reference = std::round((1.0 + 0.5 * zeroes.uniform()) / resolution) * resolution;
    steps = stepOf(reference);
    look();
}

void Eyepiece::setDisplacement(double ds)
{
    if (ds == shift)
        return;
    shift = ds;
    look();
}

void Eyepiece::setDirection(Direction direction)
{
    if (direction == turning)
        return;
    turning = direction;
    look();
}

void Eyepiece::setCrosshair(double position)
{
    steps = stepOf(position);
}

void Eyepiece::moveCrosshair(int by)
{
    steps = std::clamp(steps + by, 0, stepCount);
}

Eyepiece::Side Eyepiece::side() const
{
    const double off = crosshair() - spotNow;
    // A hair's breadth of rounding must not turn a step on the core's edge away from it.
    const double half = spotWidth / 2 + resolution / 100;
    return off < -half ? Side::Left : off > half ? Side::Right : Side::On;
}

QString Eyepiece::crosshairText() const
{
    return QStringLiteral("cruz em %1 centímetros")
        .arg(Spoken::number(QString::number(crosshair(), 'f', 3)));
}

QString Eyepiece::readingText() const
{
    return Written::number(QString::number(crosshair(), 'f', 3)) + QStringLiteral(" cm");
}

QString Eyepiece::sideText() const
{
    if (!holds(spot()))
        return QStringLiteral("fora do campo da ocular");
    switch (side()) {
    case Eyepiece::Side::Left:
        return QStringLiteral("à esquerda do ponto");
    case Eyepiece::Side::On:
        return QStringLiteral("sobre o ponto");
    case Eyepiece::Side::Right:
        break;
    }
    return QStringLiteral("à direita do ponto");
}

double Eyepiece::take()
{
    const double reading = crosshair();
    look();
    return reading;
}

void Eyepiece::look()
{
    ++looks;
    SeededRandom chance(SeededRandom::seedOf(seed, looks));
    const Scatter scatter = scatters[level];
    const double rate = 1 + scatter.share * chance.normal();
    const double shake = scatter.cm * chance.normal();
    const double sign = turning == Direction::Clockwise ? 1 : -1;
    spotNow = reference + sign * shift * rate + shake;
}
