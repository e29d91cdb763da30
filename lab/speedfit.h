// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef SPEEDFIT_H
#define SPEEDFIT_H

#include "eyepiece.h"
#include "linefit.h"

#include <QList>

#include <optional>

// A reading of the eyepiece: the dial's frequency, the way the mirror turned and the
// drum's position on the displaced spot, in cm.
struct EyepieceReading
{
    int f;
    Eyepiece::Direction direction;
    double position;
};

// The speed of light from eyepiece readings at one d, R and H. Either the line of the
// position against f signed by the mirror's way (clockwise positive), whose intercept is
// the drum's reading of the reference spot and whose slope is dS per hertz; or the line
// through the origin of dS against f, dS half the difference of the two ways' mean
// positions at each f, where the drum's zero cancels. c = 8π d (R + H) / slope; its
// uncertainty is the slope's, widened by Student's factor to 68 %, and the distances'
// resolution, d, R and H read to 1 mm on a tape, added in quadrature.
class SpeedFit
{
public:
    enum class Against { Position, Displacement };

    // d and arm = R + H in metres.
    SpeedFit(const QList<EyepieceReading> &readings, double d, double arm, Against against);

    // The points fitted: (signed f, position), or (f, dS).
    const QList<QPointF> &points() const { return taken; }
    const LineFit &line() const { return fit; }
    // In 10⁸ m/s, once the line has a slope other than 0.
    std::optional<double> speed() const;
    // With three readings or more, and two values of f for dS.
    std::optional<double> uncertainty() const;

    // The distances' standard uncertainty, in metres: a tape's 1 mm, read to its nearest
    // mark, uniform within half of it either side.
    static double distanceUncertainty();

private:
    QList<QPointF> taken;
    LineFit fit;
    double d;
    double arm;
};

#endif // SPEEDFIT_H
