// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "eyepiece.h"
#include "speedfit.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using Direction = Eyepiece::Direction;
using Side = Eyepiece::Side;

namespace {

// dS at the window's defaults (d = 15 m, R + H = 5 m, c = 3 × 10⁸ m/s) with the dial at
// 720 Hz, as the result label shows it.
constexpr double dsAt720 = 0.452389;

struct Spread
{
    double mean;
    double deviation;
};

Spread spreadOf(const QList<double> &values)
{
    double sum = 0;
    for (const double value : values)
        sum += value;
    const double mean = sum / values.size();
    double squares = 0;
    for (const double value : values)
        squares += (value - mean) * (value - mean);
    return {mean, std::sqrt(squares / (values.size() - 1))};
}

// What a careful class does at one setting: the crosshair brought onto the spot's centre
// as near as the drum's steps allow, and read, so many times each way.
QList<EyepieceReading> measure(Eyepiece &eyepiece, int f, double ds, int clockwise,
                               int counterClockwise)
{
    QList<EyepieceReading> readings;
    eyepiece.setDisplacement(ds);
    for (const auto &[direction, count] : {std::pair {Direction::Clockwise, clockwise},
                                           {Direction::CounterClockwise, counterClockwise}}) {
        eyepiece.setDirection(direction);
        for (int i = 0; i < count; ++i) {
            eyepiece.setCrosshair(eyepiece.spot());
            readings.append({f, direction, eyepiece.take()});
        }
    }
    return readings;
}

} // namespace

class tst_Eyepiece : public QObject
{
    Q_OBJECT

private slots:
    void withoutScatterTheSpotIsWhereDsPutsIt();
    void spotScattersAsTheTeacherSet_data();
    void spotScattersAsTheTeacherSet();
    void sameActionsTakeTheSameReadings();
    void drumsZeroIsNotOnTheReferenceSpot();
    void crosshairAgainstTheSpot_data();
    void crosshairAgainstTheSpot();
    void crosshairStaysInTheField();
    void aSpotBeyondTheFieldIsOutOfIt();
    void speedFromExactReadings_data();
    void speedFromExactReadings();
    void noUncertaintyFromTooFewReadings_data();
    void noUncertaintyFromTooFewReadings();
    void uncertaintyHoldsTheTrueSpeedAsOftenAsItSays_data();
    void uncertaintyHoldsTheTrueSpeedAsOftenAsItSays();
    void fiveReadingsOfAGoodLabFindTheSpeedWithin2Percent();
};

void tst_Eyepiece::withoutScatterTheSpotIsWhereDsPutsIt()
{
    Eyepiece eyepiece(0, 7);
    eyepiece.setDisplacement(dsAt720);
    for (int look = 0; look < 3; ++look) {
        QCOMPARE(eyepiece.spot(), eyepiece.zero() + dsAt720);
        eyepiece.setCrosshair(eyepiece.spot());
        QCOMPARE(eyepiece.take(), std::round((eyepiece.zero() + dsAt720) * 1000) / 1000);
    }
    eyepiece.setDirection(Direction::CounterClockwise);
    QCOMPARE(eyepiece.spot(), eyepiece.zero() - dsAt720);
    eyepiece.setDisplacement(0);
    QCOMPARE(eyepiece.spot(), eyepiece.zero());
}

void tst_Eyepiece::spotScattersAsTheTeacherSet_data()
{
    QTest::addColumn<int>("noise");
    QTest::addColumn<double>("ds");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<double>("deviation");

    // The levels as the teacher's options state them: 0,5 % of dS and 0,005 cm for a good
    // school lab, 1,5 % and 0,012 cm for a poor one, in quadrature.
    QTest::newRow("good lab, 720 Hz") << 1 << dsAt720 << Direction::Clockwise << 0.0054878;
    QTest::newRow("good lab, 720 Hz, the other way")
        << 1 << dsAt720 << Direction::CounterClockwise << 0.0054878;
    QTest::newRow("good lab, at rest") << 1 << 0.0 << Direction::Clockwise << 0.005;
    QTest::newRow("poor lab, 720 Hz") << 2 << dsAt720 << Direction::Clockwise << 0.0137858;
    QTest::newRow("poor lab, 1080 Hz, the other way")
        << 2 << 0.678584 << Direction::CounterClockwise << 0.0157356;
}

void tst_Eyepiece::spotScattersAsTheTeacherSet()
{
    QFETCH(int, noise);
    QFETCH(double, ds);
    QFETCH(Direction, direction);
    QFETCH(double, deviation);

    // Many looks of many classes: within each class after each reading, and across them.
    QList<double> offsets;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Eyepiece eyepiece(noise, seed);
        eyepiece.setDirection(direction);
        eyepiece.setDisplacement(ds);
        const double place = eyepiece.zero() + (direction == Direction::Clockwise ? ds : -ds);
        for (int look = 0; look < 20; ++look) {
            offsets.append(eyepiece.spot() - place);
            eyepiece.take();
        }
    }
    const Spread spread = spreadOf(offsets);
    // 4000 looks: the mean within 4 standard errors, the deviation within 5 %.
    QVERIFY2(qAbs(spread.mean) < 4 * deviation / std::sqrt(4000.0),
             qPrintable(QStringLiteral("mean offset %1 cm").arg(spread.mean)));
    QVERIFY2(qAbs(spread.deviation / deviation - 1) < 0.05,
             qPrintable(QStringLiteral("deviation %1 cm").arg(spread.deviation)));
}

void tst_Eyepiece::sameActionsTakeTheSameReadings()
{
    Eyepiece first(2, 42);
    Eyepiece again(2, 42);
    Eyepiece another(2, 43);
    const QList<EyepieceReading> taken = measure(first, 720, dsAt720, 3, 3);
    const QList<EyepieceReading> retaken = measure(again, 720, dsAt720, 3, 3);
    const QList<EyepieceReading> other = measure(another, 720, dsAt720, 3, 3);
    for (qsizetype i = 0; i < taken.size(); ++i) {
        QCOMPARE(retaken[i].position, taken[i].position);
        QVERIFY(other[i].position != taken[i].position);
    }
    // Read again at one setting, the readings differ: the spot moved on.
    QVERIFY(taken[0].position != taken[1].position || taken[1].position != taken[2].position);
}

void tst_Eyepiece::drumsZeroIsNotOnTheReferenceSpot()
{
    QList<double> zeroes;
    for (std::uint64_t seed = 1; seed <= 1000; ++seed)
        zeroes.append(Eyepiece(1, seed).zero());
    const auto [least, most] = std::minmax_element(zeroes.cbegin(), zeroes.cend());
    QVERIFY(*least >= 1.0);
    QVERIFY(*most <= 1.5);
    // Spread evenly over the half centimetre: its mean and a uniform's deviation, 0,144 cm.
    const Spread spread = spreadOf(zeroes);
    QVERIFY2(qAbs(spread.mean - 1.25) < 0.02, qPrintable(QString::number(spread.mean)));
    QVERIFY2(qAbs(spread.deviation - 0.144) < 0.01, qPrintable(QString::number(spread.deviation)));
}

void tst_Eyepiece::crosshairAgainstTheSpot_data()
{
    QTest::addColumn<double>("off");
    QTest::addColumn<Side>("side");

    // The spot's core is 0,01 cm wide: 5 steps either side of its centre.
    QTest::newRow("well left") << -0.2 << Side::Left;
    QTest::newRow("a step off the core, left") << -0.006 << Side::Left;
    QTest::newRow("the core's left edge") << -0.005 << Side::On;
    QTest::newRow("the centre") << 0.0 << Side::On;
    QTest::newRow("the core's right edge") << 0.005 << Side::On;
    QTest::newRow("a step off the core, right") << 0.006 << Side::Right;
}

void tst_Eyepiece::crosshairAgainstTheSpot()
{
    QFETCH(double, off);
    QFETCH(Side, side);

    Eyepiece eyepiece(0, 3);
    eyepiece.setDisplacement(0.25);
    eyepiece.setCrosshair(eyepiece.spot());
    eyepiece.moveCrosshair(int(std::lround(off * 1000)));
    QCOMPARE(eyepiece.side(), side);
}

void tst_Eyepiece::crosshairStaysInTheField()
{
    Eyepiece eyepiece(1, 5);
    eyepiece.setCrosshair(-1);
    QCOMPARE(eyepiece.crosshair(), 0.0);
    eyepiece.moveCrosshair(-10);
    QCOMPARE(eyepiece.crosshair(), 0.0);
    eyepiece.moveCrosshair(684);
    QCOMPARE(eyepiece.crosshair(), 0.684);
    eyepiece.setCrosshair(9);
    QCOMPARE(eyepiece.crosshair(), Eyepiece::field);
    eyepiece.moveCrosshair(1);
    QCOMPARE(eyepiece.crosshair(), Eyepiece::field);
}

void tst_Eyepiece::aSpotBeyondTheFieldIsOutOfIt()
{
    Eyepiece eyepiece(0, 11);
    // d = 45 m at 1080 Hz.
    eyepiece.setDisplacement(2.03575);
    QVERIFY(!eyepiece.holds(eyepiece.spot()));
    eyepiece.setDisplacement(dsAt720);
    QVERIFY(eyepiece.holds(eyepiece.spot()));
    eyepiece.setDirection(Direction::CounterClockwise);
    QVERIFY(eyepiece.holds(eyepiece.spot()));
}

void tst_Eyepiece::speedFromExactReadings_data()
{
    QTest::addColumn<SpeedFit::Against>("against");
    QTest::addColumn<double>("speed");

    QTest::newRow("position") << SpeedFit::Against::Position << 3.0;
    QTest::newRow("dS") << SpeedFit::Against::Displacement << 3.0;
}

void tst_Eyepiece::speedFromExactReadings()
{
    QFETCH(SpeedFit::Against, against);
    QFETCH(double, speed);

    // The window's defaults at 360 and 720 Hz, read both ways with the drum's zero at
    // 1,2 cm: dS 0,226195 and 0,452389 cm.
    const QList<EyepieceReading> readings = {
        {360, Direction::Clockwise, 1.426195}, {360, Direction::CounterClockwise, 0.973805},
        {720, Direction::Clockwise, 1.652389}, {720, Direction::CounterClockwise, 0.747611},
        {720, Direction::Clockwise, 1.652389},
    };
    const SpeedFit fit(readings, 15, 5, against);
    QVERIFY(fit.speed());
    QVERIFY2(qAbs(*fit.speed() - speed) < 1e-5, qPrintable(QString::number(*fit.speed())));
    if (against == SpeedFit::Against::Position)
        QVERIFY(qAbs(fit.line().intercept() - 1.2) < 1e-6);
    // What is left is the distances' millimetre: 0,0019 % of d, 0,0082 % of R + H.
    QVERIFY(fit.uncertainty());
    QVERIFY2(qAbs(*fit.uncertainty() - 0.000252) < 0.000002,
             qPrintable(QString::number(*fit.uncertainty())));
}

void tst_Eyepiece::noUncertaintyFromTooFewReadings_data()
{
    QTest::addColumn<SpeedFit::Against>("against");
    QTest::addColumn<QList<EyepieceReading>>("readings");
    QTest::addColumn<bool>("speed");

    const EyepieceReading clockwise {720, Direction::Clockwise, 1.652};
    const EyepieceReading counter {720, Direction::CounterClockwise, 0.748};
    QTest::newRow("none") << SpeedFit::Against::Position << QList<EyepieceReading> {} << false;
    QTest::newRow("one way") << SpeedFit::Against::Position
                             << QList<EyepieceReading> {clockwise, clockwise} << false;
    QTest::newRow("two readings") << SpeedFit::Against::Position
                                  << QList<EyepieceReading> {clockwise, counter} << true;
    QTest::newRow("dS, one f") << SpeedFit::Against::Displacement
                               << QList<EyepieceReading> {clockwise, counter, counter} << true;
}

void tst_Eyepiece::noUncertaintyFromTooFewReadings()
{
    QFETCH(SpeedFit::Against, against);
    QFETCH(QList<EyepieceReading>, readings);
    QFETCH(bool, speed);

    const SpeedFit fit(readings, 15, 5, against);
    QCOMPARE(bool(fit.speed()), speed);
    QCOMPARE(fit.uncertainty(), std::nullopt);
}

void tst_Eyepiece::uncertaintyHoldsTheTrueSpeedAsOftenAsItSays_data()
{
    QTest::addColumn<int>("noise");
    QTest::addColumn<SpeedFit::Against>("against");
    QTest::addColumn<int>("each");

    QTest::newRow("good lab, 5 each way") << 1 << SpeedFit::Against::Position << 5;
    QTest::newRow("poor lab, 5 each way") << 2 << SpeedFit::Against::Position << 5;
    QTest::newRow("good lab, 2 each way") << 1 << SpeedFit::Against::Position << 2;
    QTest::newRow("good lab, dS at three f") << 1 << SpeedFit::Against::Displacement << 2;
}

void tst_Eyepiece::uncertaintyHoldsTheTrueSpeedAsOftenAsItSays()
{
    QFETCH(int, noise);
    QFETCH(SpeedFit::Against, against);
    QFETCH(int, each);

    // 1000 classes at the defaults: at 720 Hz, and for dS at 360 and 1080 Hz as well.
    int held = 0;
    const int classes = 1000;
    for (std::uint64_t seed = 1; seed <= classes; ++seed) {
        Eyepiece eyepiece(noise, seed);
        QList<EyepieceReading> readings = measure(eyepiece, 720, dsAt720, each, each);
        if (against == SpeedFit::Against::Displacement) {
            readings += measure(eyepiece, 360, 0.226195, each, each);
            readings += measure(eyepiece, 1080, 0.678584, each, each);
        }
        const SpeedFit fit(readings, 15, 5, against);
        QVERIFY(fit.uncertainty());
        if (qAbs(*fit.speed() - 3) <= *fit.uncertainty())
            ++held;
    }
    // 68 % stated; 1000 classes hold it within 1,5 % either way, 3 standard errors.
    QVERIFY2(held >= 0.60 * classes && held <= 0.76 * classes,
             qPrintable(QStringLiteral("c ± u held 3 in %1 of %2 classes").arg(held).arg(classes)));
}

void tst_Eyepiece::fiveReadingsOfAGoodLabFindTheSpeedWithin2Percent()
{
    QList<double> errors;
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
        Eyepiece eyepiece(1, seed);
        const SpeedFit fit(measure(eyepiece, 720, dsAt720, 3, 2), 15, 5,
                           SpeedFit::Against::Position);
        errors.append(qAbs(*fit.speed() / 3 - 1));
    }
    std::sort(errors.begin(), errors.end());
    // Nineteen classes in twenty.
    QVERIFY2(errors[949] < 0.02, qPrintable(QStringLiteral("%1 %").arg(errors[949] * 100)));
}

QTEST_MAIN(tst_Eyepiece)
#include "tst_eyepiece.moc"
