// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef GRAPH_H
#define GRAPH_H

#include "notebook.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

// The graph of a notebook's readings, dS against one input, with the least-squares line
// through the origin and the speed of light its slope gives: everything a view draws or
// says, so that the desktop's and the page's views draw the same graph.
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

    Graph(const QList<Reading> &readings, Axis axis);

    Axis axis() const { return chosen; }
    // The axes run from 0 to their largest tick, which holds every point.
    QString xTitle() const; // "f (Hz)"
    QString yTitle() const;
    const QList<Tick> &xTicks() const { return horizontal; }
    const QList<Tick> &yTicks() const { return vertical; }
    double xMaximum() const { return horizontal.last().value; }
    double yMaximum() const { return vertical.last().value; }
    // The readings that differ only in the chosen input from the last one are fitted; the
    // others are drawn apart.
    const QList<Point> &points() const { return all; }
    int fittedCount() const { return fitted; }

    // The fit, once a fitted point has its input above 0; its standard uncertainty needs two.
    std::optional<double> slope() const { return gradient; }
    std::optional<double> slopeUncertainty() const { return gradientUncertainty; }
    // Where the line leaves the axes' box, from the origin.
    QPointF lineEnd() const;
    // The speed of light the slope gives, in 10⁸ m/s, for all but 1/v.
    std::optional<double> speed() const;
    std::optional<double> speedUncertainty() const;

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

    Axis chosen;
    QList<Point> all;
    int fitted = 0;
    std::optional<double> gradient;
    std::optional<double> gradientUncertainty;
    std::optional<double> factor;
    QList<Tick> horizontal;
    QList<Tick> vertical;
};

#endif // GRAPH_H
