// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "graph.h"

#include "displacement.h"
#include "linefit.h"
#include "spoken.h"
#include "unitnames.h"
#include "written.h"

#include <algorithm>
#include <cmath>

namespace {

struct AxisTexts
{
    const char *name;
    const char *spokenName;
    Unit unit;
    bool inverse; // the axis is 1 over a number of unit
};

// In the order of Graph::Axis.
const AxisTexts axes[] = {
    {"f", "f", Unit::Hertz, false},
    {"d", "d", Unit::Metre, false},
    {"R + H", "R + H", Unit::Metre, false},
    {"1/v", "1 sobre v", Unit::SpeedOfLight, true},
};

const AxisTexts &textsOf(Graph::Axis axis)
{
    return axes[int(axis)];
}

// The axis's unit and the slope's, dS's over the axis's, written and spoken: "Hz", "hertz",
// "cm/Hz", "centímetros por hertz"; against an inverse, "10⁻⁸ s/m", "cm × 10⁸ m/s",
// "centímetros vezes 10 elevado a 8 metros por segundo".
struct AxisUnits
{
    QString unit;
    QString spokenUnit;
    QString slopeUnit;
    QString spokenSlopeUnit;
};

AxisUnits unitsOf(Graph::Axis axis)
{
    const UnitNames names = unitNames(textsOf(axis).unit);
    const UnitNames centimetre = unitNames(Unit::Centimetre);
    if (textsOf(axis).inverse)
        return {names.inverseSymbol, names.inverseWords,
                centimetre.symbol + QStringLiteral(" × ") + names.symbol,
                centimetre.words + QStringLiteral(" vezes ") + names.words};
    return {names.symbol, names.words, centimetre.symbol + QLatin1Char('/') + names.symbol,
            centimetre.words + QStringLiteral(" por ") + names.wordsAfterPer};
}

// One text of every axis, in their order.
QStringList namesOf(const char *AxisTexts::*text)
{
    QStringList names;
    for (const AxisTexts &texts : axes)
        names.append(QString::fromUtf8(texts.*text));
    return names;
}

// Six significant figures, as the result shows them, with an exponent as a power of ten:
// "0,000628319", "6,28319 × 10⁻⁹".
QString shown(double value)
{
    const QString written = QString::number(value, 'g', 6);
    const qsizetype e = written.indexOf(QLatin1Char('e'));
    if (e < 0)
        return Written::number(written);
    static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString exponent;
    for (const QChar c : QString::number(written.mid(e + 1).toInt())) {
        exponent
            += c == QLatin1Char('-') ? QStringLiteral("⁻") : QString(superscripts[c.digitValue()]);
    }
    return Written::number(written.left(e)) + QStringLiteral(" × 10") + exponent;
}

// Ticks from 0 in steps of 1, 2 or 5 times a power of ten, about five of them, the last
// at or above maximum.
QList<Graph::Tick> ticks(double maximum)
{
    if (!(maximum > 0))
        maximum = 1;
    const double rough = maximum / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double scaled = rough / power;
    const double step = (scaled <= 1 ? 1 : scaled <= 2 ? 2 : scaled <= 5 ? 5 : 10) * power;
    const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    const int count = int(std::ceil(maximum / step - 1e-9));
    QList<Graph::Tick> ticks;
    for (int i = 0; i <= count; ++i)
        ticks.append({i * step, Written::number(QString::number(i * step, 'f', decimals))});
    return ticks;
}

QString speedFigures(double value)
{
    return Written::number(QString::number(value, 'f', 3));
}

// Ticks either side of 0 when the values run below it.
QList<Graph::Tick> signedTicks(double minimum, double maximum)
{
    if (!(minimum < 0))
        return ticks(maximum);
    QList<Graph::Tick> both = ticks(std::max(-minimum, maximum));
    for (qsizetype i = 1, count = both.size(); i < count; ++i)
        both.prepend({-both[2 * i - 1].value, QLatin1Char('-') + both[2 * i - 1].label});
    return both;
}

} // namespace

QStringList Graph::axisNames()
{
    return namesOf(&AxisTexts::name);
}

QStringList Graph::spokenAxisNames()
{
    return namesOf(&AxisTexts::spokenName);
}

Graph::Graph(const QList<Reading> &readings, Axis axis, SpeedFit::Against against)
    : chosen(axis)
{
    if (!readings.isEmpty() && readings.last().measure)
        fitEyepiece(readings, against);
    else
        fitDisplacements(readings);
    // What the teacher's challenge leaves the class to work out itself.
    if (!readings.isEmpty() && readings.last().hidden)
        rule = challengeModeParts(readings.last().mode).worked;
    if (rule != Worked::Speed) {
        c.reset();
        u.reset();
    }
    if (rule == Worked::Nothing) {
        gradient.reset();
        gradientUncertainty.reset();
    }
}

void Graph::fitDisplacements(const QList<Reading> &readings)
{
    QList<QPointF> inFit;
    double xMost = 0;
    double yMost = 0;
    for (const Reading &reading : readings) {
        // A hidden input has no place on its axis.
        if (hidesInput(reading))
            continue;
        const bool fits = sameSetUp(reading, readings.last());
        const QPointF value(input(reading), reading.ds);
        all.append({value, reading.number, fits});
        xMost = std::max(xMost, value.x());
        yMost = std::max(yMost, value.y());
        if (fits)
            inFit.append(value);
    }
    fitted = int(inFit.size());
    const LineFit line(inFit, LineFit::Line::ThroughOrigin);
    if (line.isValid()) {
        gradient = line.slope();
        gradientUncertainty = line.slopeUncertainty();
        // From a hidden input, the speed would be the challenge's answer, not a measurement.
        if (chosen != Axis::InverseSpeed && !hidesFactor(readings.last()) && *gradient != 0) {
            c = speedFactor(readings.last()) / *gradient;
            if (gradientUncertainty)
                u = *c * *gradientUncertainty / *gradient;
        }
    }
    horizontal = ticks(xMost);
    vertical = ticks(yMost);
}

void Graph::fitEyepiece(const QList<Reading> &readings, SpeedFit::Against way)
{
    eyepiece = true;
    against = way;
    chosen = Axis::Frequency;
    const Reading &last = readings.last();
    QList<EyepieceReading> taken;
    for (const Reading &reading : readings) {
        if (!reading.measure || reading.isHidden(Input::F))
            continue;
        const Eyepiece::Direction direction = reading.measure->direction;
        const bool fits = sameSetUp(reading, last);
        if (fits)
            taken.append({reading.f(), direction, reading.measure->position});
        if (way == SpeedFit::Against::Position) {
            const int sign = direction == Eyepiece::Direction::Clockwise ? 1 : -1;
            all.append(
                {{double(sign * reading.f()), reading.measure->position}, reading.number, fits});
        }
        ++measured;
    }
    fitted = int(taken.size());
    const SpeedFit fit(taken, last.d(), last.R() + last.H(), way);
    // dS is each f's pair of ways, no one reading's.
    if (way == SpeedFit::Against::Displacement) {
        for (const QPointF &point : fit.points())
            all.append({point, 0, true});
    }
    if (fit.line().isValid()) {
        gradient = fit.line().slope();
        gradientUncertainty = fit.line().slopeUncertainty();
        offset = fit.line().intercept();
        if (!hidesFactor(last)) {
            c = fit.speed();
            u = fit.uncertainty();
        }
    }
    double xLeast = 0;
    double xMost = 0;
    double yMost = 0;
    for (const Point &point : std::as_const(all)) {
        xLeast = std::min(xLeast, point.value.x());
        xMost = std::max(xMost, point.value.x());
        yMost = std::max(yMost, point.value.y());
    }
    horizontal = signedTicks(xLeast, xMost);
    vertical = ticks(yMost);
}

double Graph::input(const Reading &reading) const
{
    switch (chosen) {
    case Axis::Frequency:
        return reading.f();
    case Axis::Distance:
        return reading.d();
    case Axis::Arm:
        return reading.R() + reading.H();
    case Axis::InverseSpeed:
        return 1 / reading.vluz();
    }
    return 0;
}

bool Graph::hidesInput(const Reading &reading) const
{
    switch (chosen) {
    case Axis::Frequency:
        return reading.isHidden(Input::F);
    case Axis::Distance:
        return reading.isHidden(Input::D);
    case Axis::Arm:
        return reading.isHidden(Input::R) || reading.isHidden(Input::H);
    case Axis::InverseSpeed:
        return reading.isHidden(Input::Vluz);
    }
    return false;
}

bool Graph::hidesFactor(const Reading &reading) const
{
    switch (chosen) {
    case Axis::Frequency:
        return reading.isHidden(Input::D) || reading.isHidden(Input::R)
            || reading.isHidden(Input::H);
    case Axis::Distance:
        return reading.isHidden(Input::R) || reading.isHidden(Input::H)
            || reading.isHidden(Input::F);
    case Axis::Arm:
        return reading.isHidden(Input::D) || reading.isHidden(Input::F);
    case Axis::InverseSpeed:
        break;
    }
    return false;
}

bool Graph::sameSetUp(const Reading &reading, const Reading &last) const
{
    const bool speed = reading.vluz() == last.vluz();
    const bool distance = reading.d() == last.d();
    const bool arm = reading.R() == last.R() && reading.H() == last.H();
    const bool frequency = reading.f() == last.f();
    switch (chosen) {
    case Axis::Frequency:
        return speed && distance && arm;
    case Axis::Distance:
        return speed && arm && frequency;
    case Axis::Arm:
        return speed && distance && frequency;
    case Axis::InverseSpeed:
        return distance && arm && frequency;
    }
    return false;
}

// dS in cm is the displacement's coefficient times d (R + H) f / v, v in 10⁸ m/s: the slope
// against one input is the rest of it over v.
double Graph::speedFactor(const Reading &reading) const
{
    const double k = displacementCoefficient();
    switch (chosen) {
    case Axis::Frequency:
        return k * reading.d() * (reading.R() + reading.H());
    case Axis::Distance:
        return k * (reading.R() + reading.H()) * reading.f();
    case Axis::Arm:
        return k * reading.d() * reading.f();
    case Axis::InverseSpeed:
        break;
    }
    return 0;
}

bool Graph::ofPositions() const
{
    return eyepiece && against == SpeedFit::Against::Position;
}

QString Graph::xTitle() const
{
    return (ofPositions() ? QStringLiteral("±") : QString())
        + QString::fromUtf8(textsOf(chosen).name) + QStringLiteral(" (") + unitsOf(chosen).unit
        + QLatin1Char(')');
}

QString Graph::yTitle() const
{
    return (ofPositions() ? QStringLiteral("posição (%1)") : QStringLiteral("dS (%1)"))
        .arg(unitNames(Unit::Centimetre).symbol);
}

std::pair<double, double> Graph::span() const
{
    double from = xMinimum();
    double to = xMaximum();
    const double slope = gradient.value_or(0);
    if (slope != 0) {
        const double bottom = -offset / slope;
        const double top = (yMaximum() - offset) / slope;
        from = std::max(from, std::min(bottom, top));
        to = std::min(to, std::max(bottom, top));
    }
    return {from, to};
}

QPointF Graph::lineStart() const
{
    return {span().first, lineAt(span().first)};
}

QPointF Graph::lineEnd() const
{
    return {span().second, lineAt(span().second)};
}

QString Graph::slopeText() const
{
    if (!gradient)
        return QString();
    QString text = QStringLiteral("inclinação = ") + shown(*gradient);
    // Where the class works c out, from the slope and its uncertainty.
    if (rule == Worked::Slope && gradientUncertainty)
        text += QStringLiteral(" ± ") + shown(*gradientUncertainty);
    text += QLatin1Char(' ') + unitsOf(chosen).slopeUnit;
    if (ofPositions())
        text += QStringLiteral("; ponto de referência em ") + shown(offset) + QLatin1Char(' ')
            + unitNames(Unit::Centimetre).symbol;
    return text;
}

QString Graph::spokenSlopeText() const
{
    if (!gradient)
        return QString();
    QString text = QStringLiteral("inclinação ") + Spoken::number(*gradient);
    if (rule == Worked::Slope && gradientUncertainty)
        text += QStringLiteral(" mais ou menos ") + Spoken::number(*gradientUncertainty);
    text += QLatin1Char(' ') + unitsOf(chosen).spokenSlopeUnit;
    if (ofPositions())
        text += QStringLiteral("; ponto de referência em ") + Spoken::number(offset)
            + QLatin1Char(' ') + Spoken::unit(Unit::Centimetre);
    return text;
}

QString Graph::speedText() const
{
    return speedText(QStringLiteral(" ± "),
                     QStringLiteral(" × ") + unitNames(Unit::SpeedOfLight).symbol);
}

QString Graph::spokenSpeedText() const
{
    return speedText(QStringLiteral(" mais ou menos "),
                     QStringLiteral(" vezes ") + unitNames(Unit::SpeedOfLight).words);
}

QString Graph::speedText(const QString &plusMinus, const QString &unit) const
{
    if (!speed())
        return QString();
    QString text = QStringLiteral("c = ") + speedFigures(*speed());
    if (speedUncertainty())
        text += plusMinus + speedFigures(*speedUncertainty());
    return text + unit;
}

QString Graph::fitText() const
{
    return fitText(QString::fromUtf8(textsOf(chosen).name));
}

QString Graph::spokenFitText() const
{
    return fitText(QString::fromUtf8(textsOf(chosen).spokenName));
}

QString Graph::fitText(const QString &name) const
{
    if (rule == Worked::Nothing && !all.isEmpty())
        return QStringLiteral("%1 %2. Neste desafio, a reta e a velocidade da luz ficam com a"
                              " turma.")
            .arg(all.size())
            .arg(all.size() == 1 ? QStringLiteral("medida") : QStringLiteral("medidas"));
    if (eyepiece)
        return eyepieceFitText();
    if (all.isEmpty())
        return QStringLiteral("Nenhuma medida registrada.");
    QString text = QStringLiteral("%1 de %2 %3 no ajuste")
                       .arg(fitted)
                       .arg(all.size())
                       .arg(all.size() == 1 ? QStringLiteral("medida") : QStringLiteral("medidas"));
    if (fitted < all.size())
        text += QStringLiteral(", as que só diferem em %1 da última").arg(name);
    text += QLatin1Char('.');
    if (!gradient)
        text += QStringLiteral(" Para a reta, registre uma medida com %1 acima de 0.").arg(name);
    return text;
}

QString Graph::eyepieceFitText() const
{
    const bool positions = ofPositions();
    QString text = QStringLiteral("%1 de %2 %3 da ocular no ajuste")
                       .arg(fitted)
                       .arg(measured)
                       .arg(measured == 1 ? QStringLiteral("medida") : QStringLiteral("medidas"));
    if (fitted < measured)
        text += QStringLiteral(", as da montagem da última");
    text += QLatin1Char('.');
    if (!gradient)
        return text
            + (positions ? QStringLiteral(" Para a reta, registre medidas em dois valores de f"
                                          " ou nos dois sentidos.")
                         : QStringLiteral(" Para dS, registre medidas nos dois sentidos num"
                                          " mesmo f."));
    if (c && !u)
        return text
            + (positions ? QStringLiteral(" Sem incerteza: ela pede três medidas ou mais.")
                         : QStringLiteral(" Sem incerteza: ela pede dS em dois valores de f ou"
                                          " mais."));
    if (u)
        text += QStringLiteral(" A incerteza de c: a da inclinação (fator de Student, 68 %) e a"
                               " de d, R e H, lidos a 1 mm.");
    return text;
}

QString Graph::description() const
{
    const AxisTexts &texts = textsOf(chosen);
    QString text = (ofPositions() ? QStringLiteral("Gráfico da posição em %1 contra %2, com o"
                                                   " sinal do sentido, em %3. ")
                                  : QStringLiteral("Gráfico de dS em %1 contra %2 em %3. "))
                       .arg(unitNames(Unit::Centimetre).words, QString::fromUtf8(texts.spokenName),
                            unitsOf(chosen).spokenUnit)
        + spokenFitText();
    if (gradient) {
        text += (ofPositions() ? QStringLiteral(" Reta ajustada: ")
                               : QStringLiteral(" Reta pela origem: "))
            + spokenSlopeText();
        if (speed())
            text += QStringLiteral("; ") + spokenSpeedText();
        text += QLatin1Char('.');
    }
    return text;
}
