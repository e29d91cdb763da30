// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "speedfit.h"

#include "displacement.h"

#include <QMap>

#include <cmath>

namespace {

// The sign puts both ways on one line: 720 Hz is 720 clockwise and -720 the other way.
double signedF(const EyepieceReading &reading)
{
    return reading.direction == Eyepiece::Direction::Clockwise ? reading.f : -reading.f;
}

// Repeated readings stay separate points, so their scatter reaches the fit, and an f read only one
// way still counts.
QList<QPointF> positions(const QList<EyepieceReading> &readings)
{
    QList<QPointF> points;
    for (const EyepieceReading &reading : readings)
        points.append({signedF(reading), reading.position});
    return points;
}

// At each f read both ways, half the difference of the ways' mean positions.
QList<QPointF> displacements(const QList<EyepieceReading> &readings)
{
    struct Sums
    {
        // Index 0 is clockwise, 1 the other way.
        double total[2] = {0, 0};
        int count[2] = {0, 0};
    };
    // Sorted by key, so the points come out in rising f whatever the order of the readings.
    QMap<int, Sums> byF;
    for (const EyepieceReading &reading : readings) {
        const int way = reading.direction == Eyepiece::Direction::Clockwise ? 0 : 1;
        Sums &sums = byF[reading.f];
        sums.total[way] += reading.position;
        ++sums.count[way];
    }
    QList<QPointF> points;
    for (auto it = byF.cbegin(); it != byF.cend(); ++it) {
        const Sums &sums = it.value();
        // An f read only one way has no difference to take, and its empty side would divide by
        // zero.
        if (sums.count[0] > 0 && sums.count[1] > 0) {
            const double clockwise = sums.total[0] / sums.count[0];
            const double counter = sums.total[1] / sums.count[1];
            // Means of 1.8 and 1.2 cm give 0.3; a drum zero moved by 0.1 shifts both and leaves
            // 0.3.
            points.append({double(it.key()), (clockwise - counter) / 2});
        }
    }
    return points;
}

} // namespace

// taken must stay declared before fit in the class, as members are built in that order and fit
// reads it.
SpeedFit::SpeedFit(const QList<EyepieceReading> &readings, double d, double arm, Against against)
    : taken(against == Against::Position ? positions(readings) : displacements(readings))
    , fit(taken,
          against == Against::Position ? LineFit::Line::WithIntercept
                                       : LineFit::Line::ThroughOrigin)
    , d(d)
    , arm(arm)
{ }

// A falling line gives a negative speed, hence the abs in uncertainty().
std::optional<double> SpeedFit::speed() const
{
    if (!fit.isValid() || fit.slope() == 0)
        return std::nullopt;
    return displacementCoefficient() * d * arm / fit.slope();
}

std::optional<double> SpeedFit::uncertainty() const
{
    const std::optional<double> c = speed();
    const std::optional<double> slope = fit.slopeUncertainty();
    // Written as !(x > 0) to turn away NaN as well as zero, since both distances divide below;
    // speed() has already ruled out a zero slope.
    if (!c || !slope || !(d > 0) || !(arm > 0))
        return std::nullopt;
    // The three terms are relative, so they add without units, and squaring drops the slope's
    // sign.
    const double ofSlope = LineFit::coverageFactor(fit.degreesOfFreedom()) * *slope / fit.slope();
    const double ofD = distanceUncertainty() / d;
    const double ofArm = std::sqrt(2.0) * distanceUncertainty() / arm; // R and H, each
    return std::abs(*c) * std::sqrt(ofSlope * ofSlope + ofD * ofD + ofArm * ofArm);
}

double SpeedFit::distanceUncertainty()
{
    // A uniform spread of full width w has deviation w / √12: 1 mm gives about 0.29 mm.
    return 0.001 / std::sqrt(12.0);
}
