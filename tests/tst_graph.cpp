// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "graph.h"

#include <QTest>

using Axis = Graph::Axis;
using Readings = QList<Reading>;

namespace {

// Readings numbered in order, each of its inputs (vluz, d, R, H, f) and its dS in cm.
Readings numbered(const QList<std::pair<std::array<double, 5>, double>> &taken)
{
    // The size before an append gives the reading's number, so numbers start at 1 and the last one
    // equals the count. Order matters to the tests: the graph takes the last reading's set-up as
    // the one to fit.
    Readings readings;
    for (const auto &[inputs, ds] : taken)
        readings.append({int(readings.size()) + 1, inputs, ds});
    return readings;
}

// The window's defaults with the dial at 72 and at 1080 Hz.
const Readings atDefaults
    = numbered({{{3, 15, 4.8, 0.2, 72}, 0.0452389}, {{3, 15, 4.8, 0.2, 1080}, 0.678584}});

// The eyepiece's readings at the window's defaults, numbered in order: f, the way (+1
// clockwise) and the drum's position in cm.
Readings measured(const QList<std::tuple<int, int, double>> &taken)
{
    // dS and the hidden bits stay 0 because an eyepiece reading carries a position instead. The
    // set-up is fixed at d = 15 m and R + H = 5 m, so only f and the way tell these readings
    // apart. A way of 0 would count as anticlockwise.
    Readings readings;
    for (const auto &[f, way, position] : taken)
        readings.append({int(readings.size()) + 1,
                         {3, 15, 4.8, 0.2, double(f)},
                         0,
                         0,
                         Measure {way > 0 ? Eyepiece::Direction::Clockwise
                                          : Eyepiece::Direction::CounterClockwise,
                                  position}});
    return readings;
}

// dS at the defaults is 0,452389 cm at 720 Hz and 0,678584 cm at 1080 Hz: the drum's zero
// at 1,200 cm, each way's position to the drum's step.
const Readings bothWays
    = measured({{720, 1, 1.652}, {720, -1, 0.748}, {1080, 1, 1.879}, {1080, -1, 0.521}});

// Keeps the text alone, so a comparison checks the number of ticks, their order, the decimal comma
// and the count of decimals together.
QStringList labels(const QList<Graph::Tick> &ticks)
{
    QStringList labels;
    for (const Graph::Tick &tick : ticks)
        labels.append(tick.label);
    return labels;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills a table
// first, and the slot of the same name without the ending then runs once for a row, so a pair has
// to be renamed together. Expected texts are in Portuguese with a decimal comma, and a change of
// wording in Graph must be matched here.
class tst_Graph : public QObject
{
    Q_OBJECT

private slots:
    void speedOfLightFromTheSlope_data();
    void speedOfLightFromTheSlope();
    void uncertaintyFromTheResiduals_data();
    void uncertaintyFromTheResiduals();
    void fitsTheReadingsThatDifferOnlyInTheInput_data();
    void fitsTheReadingsThatDifferOnlyInTheInput();
    void aReadingOfAnotherSetUpIsNotFittedAgainstF_data();
    void aReadingOfAnotherSetUpIsNotFittedAgainstF();
    void axesHoldEveryPoint_data();
    void axesHoldEveryPoint();
    void toldInWords();
    void challengeHidesAnAxisAndTheFitFindsItsSpeed_data();
    void challengeHidesAnAxisAndTheFitFindsItsSpeed();
    void eyepieceReadingsFitTheSpeed_data();
    void eyepieceReadingsFitTheSpeed();
    void eyepiecePositionsAgainstSignedF();
    void challengeLeavesTheClassWhatItsCodeSays_data();
    void challengeLeavesTheClassWhatItsCodeSays();
};

// A challenge hiding the speed of light, its readings those of 2,718 at 360, 720 and 1080
// Hz: its code says whether the notebook gives c, only the slope with its uncertainty, or
// neither; codes printed before the choice give c.
void tst_Graph::challengeLeavesTheClassWhatItsCodeSays_data()
{
    // The names and types of the columns must agree with the QFETCH lines of the test that reads
    // them; a mismatch shows only when the test runs.
    QTest::addColumn<Worked>("worked");
    QTest::addColumn<QString>("fit");
    QTest::addColumn<QString>("slope");
    QTest::addColumn<QString>("speed");

    // Both rows that allow a fit count the same three readings, so the choice of what to show must
    // not change this sentence.
    const QString fitted = QStringLiteral("3 de 3 medidas no ajuste.");
    // By hand, 0,168106 / 360 gives 0,000466962 cm/Hz. The slope is shown without its uncertainty
    // here, as the speed's own line carries one.
    QTest::newRow("c") << Worked::Speed << fitted << "inclinação = 0,000466962 cm/Hz"
                       << "c = 2,718 ± 0,000 × 10⁸ m/s";
    // With the speed withheld, the uncertainty moves to the slope. It is not zero because the dS
    // values are rounded to six figures; relative to the slope it is about 5 × 10⁻⁷, which is why
    // the row above shows ± 0,000.
    QTest::newRow("the slope") << Worked::Slope << fitted
                               << "inclinação = 0,000466962 ± 2,43005 × 10⁻¹⁰ cm/Hz"
                               << "";
    // The sentence still counts the readings but says nothing of a fit, and both result texts are
    // empty.
    QTest::newRow("neither")
        << Worked::Nothing
        << "3 medidas. Neste desafio, a reta e a velocidade da luz ficam com a turma."
        << ""
        << "";
}

void tst_Graph::challengeLeavesTheClassWhatItsCodeSays()
{
    QFETCH(Worked, worked);
    QFETCH(QString, fit);
    QFETCH(QString, slope);
    QFETCH(QString, speed);

    // One set-up, R + H = 5,05 m, at f in the ratio 1 : 2 : 3. The last reading decides the
    // set-up, and all three share it.
    Readings readings = numbered({{{2.718, 10, 4.8, 0.25, 360}, 0.168106},
                                  {{2.718, 10, 4.8, 0.25, 720}, 0.336213},
                                  {{2.718, 10, 4.8, 0.25, 1080}, 0.504319}});
    // Bit 1 hides the speed of light, and the mode carries the choice under test. Both are set on
    // all the readings, as the graph sees no challenge other than through them.
    for (Reading &reading : readings) {
        reading.hidden = 1;
        reading.mode = challengeMode(false, 0, worked);
    }
    const Graph graph(readings, Axis::Frequency);
    QCOMPARE(graph.fitText(), fit);
    QCOMPARE(graph.slopeText(), slope);
    QCOMPARE(graph.speedText(), speed);
    // The text alone is not enough: the value behind it must be absent too when neither result is
    // allowed, and present when only the speed is withheld.
    QCOMPARE(graph.slope().has_value(), worked != Worked::Nothing);

    // After a reading of the class's own, the notebook's first: the rule is the challenge's.
    Readings after = numbered({{{3, 15, 4.8, 0.2, 720}, 0.452389}});
    // The challenge's readings are renumbered from 2 to 4 and come last, so theirs is the set-up
    // fitted. The class's own reading differs in vluz, d and H and stays out of the line, so the
    // speed is still 2,718. The fit's sentence is not compared, since the total is now 4.
    for (const Reading &reading : readings)
        after.append({int(after.size()) + 1, reading.inputs, reading.ds, reading.hidden,
                      std::nullopt, reading.mode});
    const Graph ruled(after, Axis::Frequency);
    QCOMPARE(ruled.speedText(), speed);
    QCOMPARE(ruled.slope().has_value(), worked != Worked::Nothing);
}

// Fitted by hand: both lines have the slope 0,000628419 cm/Hz, whence c = 2,99952 × 10⁸
// m/s, and at 720 Hz alone 0,000627778 cm/Hz, whence 3,00258; without enough readings for
// an uncertainty, the graph says why.
void tst_Graph::eyepieceReadingsFitTheSpeed_data()
{
    // Chooses which line is fitted: positions against signed f, with a free intercept, or dS,
    // taken as half the difference between the two ways at one f, against f through the origin.
    QTest::addColumn<SpeedFit::Against>("against");
    QTest::addColumn<Readings>("readings");
    QTest::addColumn<double>("speed"); // 0: none
    QTest::addColumn<bool>("uncertain");
    QTest::addColumn<QString>("told");

    using Against = SpeedFit::Against;
    // Shared by the rows in which the four readings enter the fit, whichever line is drawn.
    const QString allFitted = QStringLiteral("4 de 4 medidas da ocular no ajuste.");
    const QString rule = QStringLiteral(" A incerteza de c: a da inclinação (fator de Student,"
                                        " 68 %) e a de d, R e H, lidos a 1 mm.");
    // Over f = ±720 and ±1080 the products of f and position add up to 2117,52 and the squares of
    // f to 3369600, which gives 0,000628419 cm/Hz.
    QTest::newRow("positions") << Against::Position << bothWays << 2.99952 << true
                               << allFitted + rule;
    // Half differences are 0,452 cm at 720 Hz and 0,679 cm at 1080 Hz; through the origin, 1058,76
    // / 1684800 is again 0,000628419 cm/Hz.
    QTest::newRow("dS") << Against::Displacement << bothWays << 2.99952 << true << allFitted + rule;
    // Two points fix a line with a free intercept exactly: 0,904 cm over 1440 Hz. No degree of
    // freedom is left for an uncertainty, though there is a speed.
    QTest::newRow("positions, two") << Against::Position << bothWays.mid(0, 2) << 3.00258 << false
                                    << "2 de 2 medidas da ocular no ajuste. Sem incerteza: ela"
                                       " pede três medidas ou mais.";
    // The third reading, at 1080 Hz, has no partner the other way, so the only dS is 0,452 cm at
    // 720 Hz. It is still counted among the readings in the fit.
    QTest::newRow("dS at one f") << Against::Displacement << bothWays.mid(0, 3) << 3.00258 << false
                                 << "3 de 3 medidas da ocular no ajuste. Sem incerteza: ela pede"
                                    " dS em dois valores de f ou mais.";
    // Without a pair at one f there is no half difference, hence no dS, no line and no speed. The
    // sentence asks for what is missing instead of explaining an uncertainty.
    QTest::newRow("dS, one way") << Against::Displacement
                                 << measured({{720, 1, 1.652}, {1080, 1, 1.879}}) << 0.0 << false
                                 << "2 de 2 medidas da ocular no ajuste. Para dS, registre medidas"
                                    " nos dois sentidos num mesmo f.";
    // The odd reading goes first, with d = 10 m, because the last reading decides the set-up. Were
    // it appended, it would be the one fitted and the other four left out.
    Readings another = bothWays;
    another.prepend(measured({{720, -1, 0.9}}).first());
    another.first().inputs[index(Input::D)] = 10;
    // The prepended reading and the first of the others are both numbered 1 until this loop, so
    // the list is numbered anew from 1 to 5.
    for (qsizetype i = 0; i < another.size(); ++i)
        another[i].number = int(i) + 1;
    QTest::newRow("another set-up apart")
        << Against::Position << another << 2.99952 << true
        << "4 de 5 medidas da ocular no ajuste, as da montagem da última." + rule;
}

void tst_Graph::eyepieceReadingsFitTheSpeed()
{
    QFETCH(SpeedFit::Against, against);
    QFETCH(Readings, readings);
    QFETCH(double, speed);
    QFETCH(bool, uncertain);
    QFETCH(QString, told);

    // The axis and the kind of line are separate arguments; the second matters here because the
    // readings hold positions.
    const Graph graph(readings, Axis::Frequency, against);
    QVERIFY(graph.ofEyepiece());
    QCOMPARE(graph.fitText(), told);
    // This comparison comes before the dereference below: a failed QCOMPARE leaves the test, so an
    // empty speed is never read.
    QCOMPARE(graph.speed().has_value(), speed > 0);
    if (speed > 0)
        QVERIFY2(qAbs(*graph.speed() - speed) < 0.00001, qPrintable(graph.speedText()));
    // The same guard for the uncertainty. Both values are in units of 10⁸ m/s, so the bound of
    // 0.01 is a third of one per cent of 3.
    QCOMPARE(graph.speedUncertainty().has_value(), uncertain);
    // The drum's steps alone scatter these positions: well under 1 %.
    if (uncertain)
        QVERIFY2(*graph.speedUncertainty() > 0 && *graph.speedUncertainty() < 0.01,
                 qPrintable(graph.speedText()));
}

// Positions against f signed by the way: the axis runs both sides of 0, the line crosses
// it at the drum's reading of the reference spot, and each point stands off the line by its
// residual.
void tst_Graph::eyepiecePositionsAgainstSignedF()
{
    const Graph graph(bothWays, Axis::Frequency, SpeedFit::Against::Position);
    QCOMPARE(graph.xTitle(), QStringLiteral("±f (Hz)"));
    QCOMPARE(graph.yTitle(), QStringLiteral("posição (cm)"));
    // The mean of the four positions is 4,8 / 4 = 1,2 cm. As the signed f values add up to 0, that
    // mean is where the line crosses f = 0.
    QCOMPARE(graph.slopeText(),
             QStringLiteral("inclinação = 0,000628419 cm/Hz; ponto de referência em 1,2 cm"));
    // The data reach ±1080 Hz, and the axis goes on to the next step of 500 on both sides.
    QCOMPARE(labels(graph.xTicks()),
             QStringList({"-1500", "-1000", "-500", "0", "500", "1000", "1500"}));
    QCOMPARE(graph.yMaximum(), 2.0);
    // From the axis's left end, 0,257 cm up, to where it reaches the top, short of 1500 Hz.
    QCOMPARE(graph.lineStart().x(), -1500.0);
    // Checks the intercept by the line itself and not by its rounded text.
    QVERIFY(qAbs(graph.lineAt(0) - 1.2) < 1e-9);
    QVERIFY(qAbs(graph.lineEnd().y() - 2.0) < 1e-9);
    // From 1,2 cm the line climbs 0,8 cm to the top at 2,0: 0,8 / 0,000628419 = 1273,04 Hz. It is
    // cut there so that it does not leave the plot.
    QVERIFY(qAbs(graph.lineEnd().x() - 1273.04) < 0.01);
    QCOMPARE(graph.points().size(), 4);
    // Only f takes the sign of the way; the position is plotted as read. Points keep the order of
    // the readings, so index 1 is the anticlockwise one at 720 Hz.
    QCOMPARE(graph.points().at(1).value, QPointF(-720, 0.748));
    QVERIFY(graph.description().startsWith(
        u"Gráfico da posição em centímetros contra f, com o sinal do sentido, em hertz. 4 de 4"
        " medidas da ocular no ajuste."));
}

void tst_Graph::speedOfLightFromTheSlope_data()
{
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<Readings>("readings");
    QTest::addColumn<QString>("slope");
    QTest::addColumn<QString>("speed");

    // 0,678584 / 1080 gives the slope. The speed comes from dividing 8π · d · (R + H), in
    // centimetres, by it: 188495,6 / 0,000628319 is 3,000 × 10⁸.
    QTest::newRow("f, at the defaults")
        << Axis::Frequency << atDefaults << "inclinação = 0,000628319 cm/Hz"
        << "c = 3,000 ± 0,000 × 10⁸ m/s";
    // Against d the factor is 8π · f · (R + H) instead, and the slope is 0,814301 / 15. A vluz
    // other than the default shows that c comes from the data and not from a fixed 3.
    QTest::newRow("d, at 1080 Hz and vluz 2.5") << Axis::Distance
                                                << numbered({{{2.5, 5, 4.8, 0.2, 1080}, 0.271434},
                                                             {{2.5, 10, 4.8, 0.2, 1080}, 0.542867},
                                                             {{2.5, 15, 4.8, 0.2, 1080}, 0.814301}})
                                                << "inclinação = 0,0542867 cm/m"
                                                << "c = 2,500 ± 0,000 × 10⁸ m/s";
    // R alone varies, but the axis takes the sum: 1,2, 3 and 5 m. The slope is 0,678584 / 5;
    // dividing by R alone would give another.
    QTest::newRow("R + H, at 720 Hz and vluz 2") << Axis::Arm
                                                 << numbered({{{2, 15, 1, 0.2, 720}, 0.16286},
                                                              {{2, 15, 2.8, 0.2, 720}, 0.40715},
                                                              {{2, 15, 4.8, 0.2, 720}, 0.678584}})
                                                 << "inclinação = 0,135717 cm/m"
                                                 << "c = 2,000 ± 0,000 × 10⁸ m/s";
    // The input is 1/3 and 1/1,5 in 10⁻⁸ s/m, and 0,678584 × 3 = 2,03575. The speed is already in
    // the input, so the slope cannot measure it.
    QTest::newRow("1/v, no speed of its own")
        << Axis::InverseSpeed
        << numbered({{{3, 15, 4.8, 0.2, 1080}, 0.678584}, {{1.5, 15, 4.8, 0.2, 1080}, 1.35717}})
        << "inclinação = 2,03575 cm × 10⁸ m/s"
        << "";
    // A line through the origin needs just one point, so there is a slope and a speed, but no
    // residual to judge them by.
    QTest::newRow("one reading, no uncertainty")
        << Axis::Frequency << atDefaults.mid(1) << "inclinação = 0,000628319 cm/Hz"
        << "c = 3,000 × 10⁸ m/s";
    // The sum of squares of f is 0 and a slope would divide by it. The reading still counts as
    // fitted, which the test checks for this row too.
    QTest::newRow("only at 0 Hz, no line")
        << Axis::Frequency << numbered({{{3, 15, 4.8, 0.2, 0}, 0}}) << ""
        << "";
    QTest::newRow("none") << Axis::Distance << Readings() << ""
                          << "";
}

void tst_Graph::speedOfLightFromTheSlope()
{
    QFETCH(Axis, axis);
    QFETCH(Readings, readings);
    QFETCH(QString, slope);
    QFETCH(QString, speed);

    const Graph graph(readings, axis);
    QCOMPARE(graph.slopeText(), slope);
    QCOMPARE(graph.speedText(), speed);
    // In these rows the readings differ in the axis's input alone, so none may be left out; with
    // no readings the count is 0.
    QCOMPARE(graph.fittedCount(), readings.size());
}

void tst_Graph::uncertaintyFromTheResiduals_data()
{
    // The dS values are small whole numbers chosen for hand arithmetic, not what the set-up would
    // give, so that the residuals are large enough to test.
    QTest::addColumn<Readings>("readings");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("uncertainty");

    // Lines through the origin by hand: y = 1.4 x leaves residuals -0.4 and 0.2, whose
    // squares over one degree of freedom and 5 = 1² + 2² give 0.2² for the slope.
    QTest::newRow("two points") << numbered({{{3, 10, 5, 0, 1}, 1}, {{3, 10, 5, 0, 2}, 3}}) << 1.4
                                << 0.2;
    // 13/14, with residuals 1/14, 16/14 and -11/14: sqrt(378/196/2/14).
    QTest::newRow("three points") << numbered(
        {{{3, 10, 5, 0, 1}, 1}, {{3, 10, 5, 0, 2}, 3}, {{3, 10, 5, 0, 3}, 2}})
                                  << 13.0 / 14 << 0.26244533;
}

void tst_Graph::uncertaintyFromTheResiduals()
{
    QFETCH(Readings, readings);
    QFETCH(double, slope);
    QFETCH(double, uncertainty);

    const Graph graph(readings, Axis::Frequency);
    // Stops the test before the optionals are dereferenced. The last check holds because c is
    // inversely proportional to the slope, so both have the same relative uncertainty.
    QVERIFY(graph.slope() && graph.slopeUncertainty());
    QCOMPARE(*graph.slope(), slope);
    QVERIFY(qAbs(*graph.slopeUncertainty() - uncertainty) < 1e-8);
    // As much of c as of the slope.
    QVERIFY(qAbs(*graph.speedUncertainty() / *graph.speed() - uncertainty / slope) < 1e-8);
}

void tst_Graph::fitsTheReadingsThatDifferOnlyInTheInput_data()
{
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<QList<bool>>("fitted");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("speed");

    // Readings 1 and 3 share d = 15 m and differ in f, while reading 2 has d = 10 m and stays out.
    QTest::newRow("f") << Axis::Frequency << QList<bool>({true, false, true})
                       << "2 de 3 medidas no ajuste, as que só diferem em f da última."
                       << "c = 3,000 ± 0,000 × 10⁸ m/s";
    // Reading 2 has another d but also another f, and reading 1 has another f, so the last one
    // stands alone. It still gives a speed, with no uncertainty.
    QTest::newRow("d") << Axis::Distance << QList<bool>({false, false, true})
                       << "1 de 3 medidas no ajuste, as que só diferem em d da última."
                       << "c = 3,000 × 10⁸ m/s";
    QTest::newRow("R + H") << Axis::Arm << QList<bool>({false, false, true})
                           << "1 de 3 medidas no ajuste, as que só diferem em R + H da última."
                           << "c = 3,000 × 10⁸ m/s";
    QTest::newRow("1/v") << Axis::InverseSpeed << QList<bool>({false, false, true})
                         << "1 de 3 medidas no ajuste, as que só diferem em 1/v da última."
                         << "";
}

void tst_Graph::fitsTheReadingsThatDifferOnlyInTheInput()
{
    QFETCH(Axis, axis);
    QFETCH(QList<bool>, fitted);
    QFETCH(QString, told);
    QFETCH(QString, speed);

    // The third reading is the reference the other two are compared with; changing its place would
    // change the expected lists.
    const Readings readings = numbered({{{3, 15, 4.8, 0.2, 72}, 0.0452389},
                                        {{3, 10, 4.8, 0.2, 360}, 0.150796},
                                        {{3, 15, 4.8, 0.2, 1080}, 0.678584}});
    const Graph graph(readings, axis);
    QList<bool> drawn;
    for (const Graph::Point &point : graph.points())
        drawn.append(point.fitted);
    // A reading left out of the fit is still drawn, only marked, and keeps its own number so that
    // it can be found in the notebook.
    QCOMPARE(drawn, fitted);
    QCOMPARE(graph.points().size(), 3);
    QCOMPARE(graph.points()[1].number, 2);
    QCOMPARE(graph.fitText(), told);
    QCOMPARE(graph.speedText(), speed);
}

void tst_Graph::aReadingOfAnotherSetUpIsNotFittedAgainstF_data()
{
    QTest::addColumn<Readings>("readings");

    // The second reading differs from the last in one input besides f.
    const auto withSecond = [](std::array<double, 5> inputs, double ds) {
        // The odd reading sits in the middle so that the last is still the usual set-up at 1080 Hz
        // and the first still belongs with it.
        return numbered({{{3, 15, 4.8, 0.2, 72}, 0.0452389},
                         {inputs, ds},
                         {{3, 15, 4.8, 0.2, 1080}, 0.678584}});
    };
    QTest::newRow("another R") << withSecond({3, 15, 5.8, 0.2, 360}, 0.180956);
    QTest::newRow("another H") << withSecond({3, 15, 4.8, 1.2, 360}, 0.180956);
    QTest::newRow("another d") << withSecond({3, 10, 4.8, 0.2, 360}, 0.150796);
    // Its own slope is 0,339292 / 360 = 0,000942 cm/Hz against 0,000628 for the others, so letting
    // it in would pull c visibly away from 3,000.
    QTest::newRow("another speed of light") << withSecond({2, 15, 4.8, 0.2, 360}, 0.339292);
}

void tst_Graph::aReadingOfAnotherSetUpIsNotFittedAgainstF()
{
    QFETCH(Readings, readings);

    const Graph graph(readings, Axis::Frequency);
    QList<bool> fitted;
    for (const Graph::Point &point : graph.points())
        fitted.append(point.fitted);
    QCOMPARE(fitted, QList<bool>({true, false, true}));
    // The two of the last set-up lie on its line: c is exact.
    QCOMPARE(graph.speedText(), QStringLiteral("c = 3,000 ± 0,000 × 10⁸ m/s"));
}

void tst_Graph::axesHoldEveryPoint_data()
{
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<Readings>("readings");
    QTest::addColumn<QString>("xTitle");
    QTest::addColumn<QStringList>("xLabels");
    QTest::addColumn<QStringList>("yLabels");
    QTest::addColumn<QPointF>("lineEnd");

    // The line meets the top, 0,8 cm, at 0,8 / 0,000628319 = 1273,24 Hz, before the right edge at
    // 1500.
    QTest::newRow("f, the line leaves by the top")
        << Axis::Frequency << atDefaults << "f (Hz)" << QStringList({"0", "500", "1000", "1500"})
        << QStringList({"0,0", "0,2", "0,4", "0,6", "0,8"}) << QPointF(1273.24, 0.8);
    // The point lies exactly on the right edge, 15 m, and the line ends in it, below the top at
    // 0,8 cm.
    QTest::newRow("d, by the right")
        << Axis::Distance << numbered({{{3, 15, 4.8, 0.2, 1080}, 0.678584}}) << "d (m)"
        << QStringList({"0", "5", "10", "15"}) << QStringList({"0,0", "0,2", "0,4", "0,6", "0,8"})
        << QPointF(15, 0.678584);
    // Tiny steps need many decimals: with a step of 2 × 10⁻¹², twelve are shown on every label, 0
    // included, so that no two labels read the same.
    QTest::newRow("R + H, small")
        << Axis::Arm << numbered({{{3, 0.001, 0.001, 0, 1}, 8.37758e-12}}) << "R + H (m)"
        << QStringList({"0,0000", "0,0002", "0,0004", "0,0006", "0,0008", "0,0010"})
        << QStringList({"0,000000000000", "0,000000000002", "0,000000000004", "0,000000000006",
                        "0,000000000008", "0,000000000010"})
        << QPointF(0.001, 8.37758e-12);
    // 1/0,001 is 1000 in the axis's unit. Large labels have neither decimals nor a separator of
    // thousands.
    QTest::newRow("1/v, large") << Axis::InverseSpeed
                                << numbered({{{0.001, 99, 99, 99, 1080}, 532064}})
                                << "1/v (10⁻⁸ s/m)"
                                << QStringList({"0", "200", "400", "600", "800", "1000"})
                                << QStringList({"0", "200000", "400000", "600000"})
                                << QPointF(1000, 532064);
    // With nothing to scale by, both axes run from 0 to 1 and the line's end lies on the base, at
    // (1, 0).
    QTest::newRow("none") << Axis::Frequency << Readings() << "f (Hz)"
                          << QStringList({"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"})
                          << QStringList({"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"})
                          << QPointF(1, 0);
}

void tst_Graph::axesHoldEveryPoint()
{
    QFETCH(Axis, axis);
    QFETCH(Readings, readings);
    QFETCH(QString, xTitle);
    QFETCH(QStringList, xLabels);
    QFETCH(QStringList, yLabels);
    QFETCH(QPointF, lineEnd);

    const Graph graph(readings, axis);
    QCOMPARE(graph.xTitle(), xTitle);
    QCOMPARE(graph.yTitle(), "dS (cm)");
    QCOMPARE(labels(graph.xTicks()), xLabels);
    QCOMPARE(labels(graph.yTicks()), yLabels);
    for (const Graph::Point &point : graph.points()) {
        // A point may lie on the edge itself, as the one at 15 m does, hence not a strict
        // comparison.
        QVERIFY(point.value.x() <= graph.xMaximum());
        QVERIFY(point.value.y() <= graph.yMaximum());
    }
    // The rows run from 10⁻¹² to hundreds of thousands, so the tolerance is relative. For y it is
    // multiplied and not divided, and equality allowed, because the row without readings expects
    // 0.
    QVERIFY(qAbs(graph.lineEnd().x() / lineEnd.x() - 1) < 1e-5);
    QVERIFY(qAbs(graph.lineEnd().y() - lineEnd.y()) <= 1e-5 * lineEnd.y());
}

void tst_Graph::toldInWords()
{
    QCOMPARE(Graph(atDefaults, Axis::Frequency).description(),
             "Gráfico de dS em centímetros contra f em hertz. 2 de 2 medidas no ajuste. Reta pela"
             " origem: inclinação 0,000628319 centímetros por hertz; c = 3,000 mais ou menos 0,000"
             " vezes 10 elevado a 8 metros por segundo.");
    // One reading takes the singular "medida", and with no speed on this axis the sentence ends
    // after the slope.
    QCOMPARE(Graph(atDefaults.mid(1), Axis::InverseSpeed).description(),
             "Gráfico de dS em centímetros contra 1 sobre v em 10 elevado a menos 8 segundos por"
             " metro."
             " 1 de 1 medida no ajuste. Reta pela origem: inclinação 2,03575 centímetros vezes 10"
             " elevado a 8 metros por segundo.");
    // dS 0.678584 cm at d = 15 m: a slope of 0.678584 / 15 centimetres per metre.
    QCOMPARE(Graph(numbered({{{3, 15, 4.8, 0.2, 1080}, 0.678584}}), Axis::Distance).description(),
             "Gráfico de dS em centímetros contra d em metros. 1 de 1 medida no ajuste. Reta pela"
             " origem: inclinação 0,0452389 centímetros por metro; c = 3,000 vezes 10 elevado a 8"
             " metros por segundo.");
    // An empty notebook gets one closing sentence, with no count and no line.
    QCOMPARE(Graph(Readings(), Axis::Frequency).description(),
             "Gráfico de dS em centímetros contra f em hertz. Nenhuma medida registrada.");
    // The view's lines one by one, as the page reads its caption.
    const Graph inverse(atDefaults.mid(1), Axis::InverseSpeed);
    QCOMPARE(inverse.spokenFitText(), "1 de 1 medida no ajuste.");
    QCOMPARE(inverse.spokenSlopeText(),
             "inclinação 2,03575 centímetros vezes 10 elevado a 8 metros por segundo");
    QCOMPARE(inverse.spokenSpeedText(), QString());
    const Graph partly(
        numbered({{{3, 15, 4.8, 0.2, 72}, 0.0452389}, {{3, 10, 4.8, 0.2, 1080}, 0.452389}}),
        Axis::InverseSpeed);
    // The two readings differ in d and f, so against 1/v only the last is fitted. The name of the
    // axis is spoken within the sentence too.
    QCOMPARE(partly.spokenFitText(),
             "1 de 2 medidas no ajuste, as que só diferem em 1 sobre v"
             " da última.");
    QCOMPARE(Graph(atDefaults, Axis::Frequency).spokenSpeedText(),
             "c = 3,000 mais ou menos 0,000 vezes 10 elevado a 8 metros por segundo");
    QCOMPARE(Graph::axisNames(), QStringList({"f", "d", "R + H", "1/v"}));
    // A voice reads the slash as nothing: "um vê".
    QCOMPARE(Graph::spokenAxisNames(), QStringList({"f", "d", "R + H", "1 sobre v"}));
}

// A challenge hiding the speed of light, 2,718: the fit against f finds it from dS, worked
// out by hand to six figures at 360, 720 and 1080 Hz; its own axis, 1/v, shows no point,
// nor does d's when a challenge hides d. Where the speed would come from another hidden
// input, the slope is all a class gets: the speed would be the challenge's answer.
void tst_Graph::challengeHidesAnAxisAndTheFitFindsItsSpeed_data()
{
    // The bits follow the order of a reading's inputs: 0b0001 is vluz, 0b0010 is d and 0b1000 is
    // H.
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<unsigned>("hidden");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("speed");

    QTest::newRow("the speed of light, against f")
        << Axis::Frequency << 0b0001u << 3 << "c = 2,718 ± 0,000 × 10⁸ m/s";
    // A point's place on the axis would give the hidden value away, so the points go and not just
    // the speed.
    QTest::newRow("the speed of light, against 1/v") << Axis::InverseSpeed << 0b0001u << 0 << "";
    QTest::newRow("d, against d") << Axis::Distance << 0b0010u << 0 << "";
    // Hiding H is enough to empty this axis: R is known, so the sum would tell H.
    QTest::newRow("H, against R + H") << Axis::Arm << 0b1000u << 0 << "";
    // The points show only f and dS and may stay. The speed is withheld, as working it out from
    // the slope takes the hidden d.
    QTest::newRow("the speed and d, against f") << Axis::Frequency << 0b0011u << 3 << "";
    QTest::newRow("H, against f") << Axis::Frequency << 0b1000u << 3 << "";
    QTest::newRow("d, against R + H") << Axis::Arm << 0b0010u << 3 << "";
}

void tst_Graph::challengeHidesAnAxisAndTheFitFindsItsSpeed()
{
    QFETCH(Axis, axis);
    QFETCH(unsigned, hidden);
    QFETCH(int, points);
    QFETCH(QString, speed);

    Readings readings = numbered({{{2.718, 10, 4.8, 0.25, 360}, 0.168106},
                                  {{2.718, 10, 4.8, 0.25, 720}, 0.336213},
                                  {{2.718, 10, 4.8, 0.25, 1080}, 0.504319}});
    for (Reading &reading : readings)
        reading.hidden = hidden;
    const Graph graph(readings, axis);
    QCOMPARE(graph.points().size(), points);
    QCOMPARE(graph.speedText(), speed);
}

// Supplies the main function that runs the slots. The class with Q_OBJECT is defined in this
// source and not in a header, so its generated code has to be included after it.
QTEST_MAIN(tst_Graph)
#include "tst_graph.moc"
