// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "linefit.h"

#include <cmath>

// Works the least-squares line out once, in the constructor, from sums about the points' mean or,
// for a line through the origin, about zero; the methods then combine what it kept. The spreads
// come from the x values and the residual deviation from the distances to the line, and an
// uncertainty is the product of the two. It is given when there are more points than parameters.
LineFit::LineFit(const QList<QPointF> &points, Line line)
    : taken(points)
{
    const qsizetype n = points.size();
    double meanX = 0;
    double meanY = 0;
    if (line == Line::WithIntercept && n > 0) {
        for (const QPointF &point : points) {
            meanX += point.x();
            meanY += point.y();
        }
        meanX /= n;
        meanY /= n;
    }
    double sxx = 0;
    double sxy = 0;
    for (const QPointF &point : points) {
        sxx += (point.x() - meanX) * (point.x() - meanX);
        sxy += (point.x() - meanX) * (point.y() - meanY);
    }
    // Written as a negation so that a NaN sum, too, leaves the line invalid.
    if (!(sxx > 0))
        return;
    valid = true;
    b = sxy / sxx;
    a = meanY - b * meanX;
    degrees = int(n) - (line == Line::WithIntercept ? 2 : 1);
    slopeSpread = 1 / std::sqrt(sxx);
    if (line == Line::WithIntercept)
        interceptSpread = std::sqrt(1.0 / n + meanX * meanX / sxx);
    // residuals() reads a and b, so both have to be set by now. Two points with an intercept leave
    // 0 degrees, which would divide by zero here.
    if (degrees > 0) {
        double squares = 0;
        for (const double residual : residuals())
            squares += residual * residual;
        residualDeviation = std::sqrt(squares / degrees);
    }
}

std::optional<double> LineFit::slopeUncertainty() const
{
    if (!valid || degrees < 1)
        return std::nullopt;
    return residualDeviation * slopeSpread;
}

std::optional<double> LineFit::interceptUncertainty() const
{
    if (!valid || degrees < 1)
        return std::nullopt;
    return residualDeviation * interceptSpread;
}

QList<double> LineFit::residuals() const
{
    QList<double> residuals;
    for (const QPointF &point : taken)
        residuals.append(point.y() - (a + b * point.x()));
    return residuals;
}

double LineFit::coverageFactor(int degreesOfFreedom)
{
    // t of p = 68,27 % for 1 to 20 degrees of freedom, then 25, 30, 35, 40, 45, 50 and 100.
    static const double factors[] = {1.84, 1.32, 1.20, 1.14, 1.11, 1.09, 1.08, 1.07, 1.06, 1.05,
                                     1.05, 1.04, 1.04, 1.04, 1.03, 1.03, 1.03, 1.03, 1.03, 1.03};
    if (degreesOfFreedom < 1)
        return 1;
    // One degree of freedom is at index 0, so 3 degrees give factors[2], 1.20.
    if (degreesOfFreedom <= 20)
        return factors[degreesOfFreedom - 1];
    if (degreesOfFreedom <= 30)
        return 1.02;
    if (degreesOfFreedom <= 50)
        return 1.01;
    if (degreesOfFreedom <= 100)
        return 1.005;
    return 1;
}
