// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef GRAPH_H
#define GRAPH_H

#include "notebook.h"
#include "parameter.h"
#include "speedfit.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The graph of a notebook's readings, dS against one input, with the least-squares line
// through the origin and the speed of light its slope gives: everything a view draws or
// says, so that the desktop's and the page's views draw the same graph. When the last
// reading is the eyepiece's, the graph is of the eyepiece's readings at its setting against
// f: their positions against f signed by the mirror's way, with the line's intercept, or
// dS, half the difference of the two ways, through the origin; and c with an uncertainty
// that holds the true value about as often as one standard deviation does. In a teacher's
// challenge, what its code leaves to the class is not worked out: c, or the line too.
class Graph
{
public:
    // The inputs dS grows in proportion to, in the order a student is offered them.
    enum class Axis { Frequency, Distance, Arm, InverseSpeed };
    static QStringList axisNames(); // "f", "d", "R + H", "1/v"
    static QStringList spokenAxisNames(); // as a Portuguese voice reads them right: "1 sobre v"

    struct Point
    {
        QPointF value; // the input, dS
        int number; // the reading's
        bool fitted;
    };
    struct Tick
    {
        double value;
        QString label; // "0,5"
    };

    Graph(const QList<Reading> &readings, Axis axis,
          SpeedFit::Against against = SpeedFit::Against::Position);

    Axis axis() const { return chosen; }
    // Whether it is the graph of the eyepiece's readings.
    bool ofEyepiece() const { return eyepiece; }
    // The axes run from 0, or for signed f from the smallest tick, to their largest tick,
    // which holds every point.
    QString xTitle() const; // "f (Hz)"
    QString yTitle() const;
    const QList<Tick> &xTicks() const { return horizontal; }
    const QList<Tick> &yTicks() const { return vertical; }
    double xMinimum() const { return horizontal.first().value; }
    double xMaximum() const { return horizontal.last().value; }
    double yMaximum() const { return vertical.last().value; }
    // The readings that differ only in the chosen input from the last one are fitted; the
    // others are drawn apart.
    const QList<Point> &points() const { return all; }
    int fittedCount() const { return fitted; }

    // The fit, once a fitted point has its input above 0; its standard uncertainty needs two.
    std::optional<double> slope() const { return gradient; }
    std::optional<double> slopeUncertainty() const { return gradientUncertainty; }
    // Where the line enters and leaves the axes' box, and its height at x.
    QPointF lineStart() const;
    QPointF lineEnd() const;
    double lineAt(double x) const { return offset + gradient.value_or(0) * x; }
    // The speed of light the slope gives, in 10⁸ m/s, for all but 1/v.
    std::optional<double> speed() const { return c; }
    std::optional<double> speedUncertainty() const { return u; }

    // As the views show them: "inclinação = 0,000628319 cm/Hz", "c = 3,000 ± 0,000 × 10⁸
    // m/s", "4 de 5 medidas no ajuste"; each as a Portuguese voice reads it right,
    // "inclinação 0,000628319 centímetros por hertz", "c = 3,000 mais ou menos 0,000 vezes
    // 10 elevado a 8 metros por segundo"; and the graph told in words for screen readers.
    QString slopeText() const;
    QString spokenSlopeText() const;
    QString speedText() const;
    QString spokenSpeedText() const;
    QString fitText() const;
    QString spokenFitText() const;
    QString description() const;

private:
    double input(const Reading &reading) const;
    // Whether the chosen input is one a challenge hid from the reading.
    bool hidesInput(const Reading &reading) const;
    // Whether the speed factor takes an input a challenge hid from the reading.
    bool hidesFactor(const Reading &reading) const;
    bool sameSetUp(const Reading &reading, const Reading &last) const;
    // The constant that turns the slope into the speed of light: dS = k f / v for f.
    double speedFactor(const Reading &reading) const;
    // The fit's text with the input named as name.
    QString fitText(const QString &name) const;
    QString speedText(const QString &plusMinus, const QString &unit) const;

    // Whether it is of the eyepiece's positions against signed f.
    bool ofPositions() const;
    QString eyepieceFitText() const;
    void fitDisplacements(const QList<Reading> &readings);
    void fitEyepiece(const QList<Reading> &readings, SpeedFit::Against against);
    // Where along x the line is within the box.
    std::pair<double, double> span() const;

    Axis chosen;
    bool eyepiece = false;
    Worked rule = Worked::Speed;
    SpeedFit::Against against = SpeedFit::Against::Position;
    QList<Point> all;
    int fitted = 0;
    int measured = 0; // the eyepiece's readings, fitted or not
    std::optional<double> gradient;
    std::optional<double> gradientUncertainty;
    double offset = 0;
    std::optional<double> c;
    std::optional<double> u;
    QList<Tick> horizontal;
    QList<Tick> vertical;
};

#endif // GRAPH_H
