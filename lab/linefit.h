// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef LINEFIT_H
#define LINEFIT_H

#include <QList>
#include <QPointF>

#include <optional>

// The least-squares line through points, y = a + b x, with its intercept a or through the
// origin, and the standard uncertainties of slope and intercept from the residuals, as
// lab courses work them out.
class LineFit
{
public:
    enum class Line { ThroughOrigin, WithIntercept };

    LineFit(const QList<QPointF> &points, Line line);

    // Whether the points fix a line: a point off x = 0 through the origin, two values of x
    // with an intercept.
    bool isValid() const { return valid; }
    double slope() const { return b; }
    double intercept() const { return a; }
    // With a point more than the line's parameters, at least.
    std::optional<double> slopeUncertainty() const;
    std::optional<double> interceptUncertainty() const;
    int degreesOfFreedom() const { return degrees; }
    // y less the line's value, point by point.
    QList<double> residuals() const;

    // Student's factor that widens a standard uncertainty of so many degrees of freedom to
    // an interval that holds the true value 68,27 % of the time, as one standard deviation
    // of a normal distribution does (the GUM's table G.2); 1 for none.
    static double coverageFactor(int degreesOfFreedom);

private:
    QList<QPointF> taken;
    bool valid = false;
    double a = 0;
    double b = 0;
    int degrees = 0;
    double slopeSpread = 0; // the uncertainties over the residuals' standard deviation
    double interceptSpread = 0;
    double residualDeviation = 0;
};

#endif // LINEFIT_H
