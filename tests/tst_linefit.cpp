// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "linefit.h"

#include <QTest>

using Line = LineFit::Line;
using Points = QList<QPointF>;

// Checks a least-squares line fit against sums worked by hand. Qt Test calls each slot named with
// _data first, then its partner once for each row the table holds. Valid fits, inputs that fix no
// line, and the table of coverage factors are tested apart, and no state passes from one row to
// the next.
class tst_LineFit : public QObject
{
    Q_OBJECT

private slots:
    void fitsAsWorkedByHand_data();
    void fitsAsWorkedByHand();
    void pointsThatFixNoLine_data();
    void pointsThatFixNoLine();
    void coverageFactorsOfTheGum_data();
    void coverageFactorsOfTheGum();
};

void tst_LineFit::fitsAsWorkedByHand_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<Points>("points");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    QTest::addColumn<double>("slopeUncertainty");
    QTest::addColumn<double>("interceptUncertainty");
    QTest::addColumn<int>("degrees");

    // x̄ = 1,5, ȳ = 4, Sxx = 5, Sxy = 11; residuals 0,3, 0,1, -1,1 and 0,7, s² = 1,8 / 2.
    QTest::newRow("intercept") << Line::WithIntercept << Points {{0, 1}, {1, 3}, {2, 4}, {3, 8}}
                               << 2.2 << 0.7 << 0.424264 << 0.793725 << 2;
    // Two points leave no degree of freedom, 2 - 2 = 0, so the zeros given as uncertainties are
    // never compared: the test expects none at all and returns before them.
    QTest::newRow("intercept, exact") << Line::WithIntercept << Points {{-720, 0.8}, {720, 1.6}}
                                      << 0.8 / 1440 << 1.2 << 0.0 << 0.0 << 0;
    // Three points on y = 7 - 2x leave one degree, so here the uncertainties exist and are 0,
    // unlike the row above.
    QTest::newRow("intercept, on a line") << Line::WithIntercept << Points {{1, 5}, {2, 3}, {4, -1}}
                                          << -2.0 << 7.0 << 0.0 << 0.0 << 1;
    // Σxy = 27,5, Σx² = 14; residuals 0,0357, 0,5714 and -0,3929, s² = 0,48214 / 2.
    QTest::newRow("origin") << Line::ThroughOrigin << Points {{1, 2}, {2, 4.5}, {3, 5.5}}
                            << 1.964286 << 0.0 << 0.131223 << 0.0 << 2;
}

void tst_LineFit::fitsAsWorkedByHand()
{
    QFETCH(Line, line);
    QFETCH(Points, points);
    QFETCH(double, slope);
    QFETCH(double, intercept);
    QFETCH(double, slopeUncertainty);
    QFETCH(double, interceptUncertainty);
    QFETCH(int, degrees);

    const LineFit fit(points, line);
    QVERIFY(fit.isValid());
    QCOMPARE(fit.degreesOfFreedom(), degrees);
    QVERIFY2(qAbs(fit.slope() - slope) < 1e-6 * qAbs(slope),
             qPrintable(QString::number(fit.slope())));
    // The added 1e-9 is needed where the expected intercept is 0: a relative tolerance alone would
    // be 0 there, and a strict comparison could not pass.
    QVERIFY2(qAbs(fit.intercept() - intercept) < 1e-9 + 1e-6 * qAbs(intercept),
             qPrintable(QString::number(fit.intercept())));
    if (degrees == 0) {
        QCOMPARE(fit.slopeUncertainty(), std::nullopt);
        QCOMPARE(fit.interceptUncertainty(), std::nullopt);
        return;
    }
    QVERIFY(fit.slopeUncertainty());
    QVERIFY2(qAbs(*fit.slopeUncertainty() - slopeUncertainty) < 1e-6,
             qPrintable(QString::number(*fit.slopeUncertainty())));
    QVERIFY2(qAbs(*fit.interceptUncertainty() - interceptUncertainty) < 1e-6,
             qPrintable(QString::number(*fit.interceptUncertainty())));
    // Residuals cancel out when the intercept is fitted. Through the origin they need not: the
    // last row's sum to about 0.0357 + 0.5714 - 0.3929 = 0.2143.
    double sum = 0;
    for (const double residual : fit.residuals())
        sum += residual;
    if (line == Line::WithIntercept)
        QVERIFY(qAbs(sum) < 1e-9);
}

void tst_LineFit::pointsThatFixNoLine_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<Points>("points");

    QTest::newRow("none") << Line::WithIntercept << Points {};
    QTest::newRow("one point") << Line::WithIntercept << Points {{720, 1.5}};
    // Two readings at the same x have Sxx = 0, so the slope would be a division by zero, however
    // many points there are.
    QTest::newRow("one f, read again") << Line::WithIntercept << Points {{720, 1.5}, {720, 1.6}};
    QTest::newRow("origin, none") << Line::ThroughOrigin << Points {};
    // Through the origin the slope divides by Σx², which is 0 when each x is 0.
    QTest::newRow("origin, at 0 Hz") << Line::ThroughOrigin << Points {{0, 0.1}, {0, 0.2}};
}

void tst_LineFit::pointsThatFixNoLine()
{
    QFETCH(Line, line);
    QFETCH(Points, points);

    const LineFit fit(points, line);
    QVERIFY(!fit.isValid());
    QCOMPARE(fit.slopeUncertainty(), std::nullopt);
}

void tst_LineFit::coverageFactorsOfTheGum_data()
{
    QTest::addColumn<int>("degrees");
    QTest::addColumn<double>("factor");

    // These are rounded table values. QCOMPARE on doubles allows about one part in 10¹², so an
    // unrounded factor, such as 1.837 for one degree, would fail.
    QTest::newRow("1") << 1 << 1.84;
    QTest::newRow("2") << 2 << 1.32;
    QTest::newRow("3") << 3 << 1.20;
    QTest::newRow("8") << 8 << 1.07;
    QTest::newRow("10") << 10 << 1.05;
    QTest::newRow("20") << 20 << 1.03;
    QTest::newRow("25") << 25 << 1.02;
    QTest::newRow("50") << 50 << 1.01;
    QTest::newRow("100") << 100 << 1.005;
    QTest::newRow("1000") << 1000 << 1.0;
}

void tst_LineFit::coverageFactorsOfTheGum()
{
    QFETCH(int, degrees);
    QFETCH(double, factor);
    QCOMPARE(LineFit::coverageFactor(degrees), factor);
}

// The class is declared in this source file, so its generated moc code has to be included after it
// for Q_OBJECT to link.
QTEST_MAIN(tst_LineFit)
#include "tst_linefit.moc"
