// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "displacement.h"
#include "displacementtext.h"
#include "extendedsteps.h"
#include "inputs.h"
#include "spoken.h"

#include <QtTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#if LDBL_MANT_DIG == 64 && __has_include(<boost/multiprecision/cpp_bin_float.hpp>)
#include <boost/multiprecision/cpp_bin_float.hpp>
#define ESPELHO_COMPARE_EXTENDED_TYPES
#endif

namespace {

// The controls hold d, R and H from 0 to 99 and v from 0.001 to 3, in thousandths,
// and f from 0 to 1080: every corner of that box, then seeded random points in it.
QList<Inputs> sweep()
{
    QList<Inputs> inputs;
    for (int corner = 0; corner < 32; ++corner) {
        const auto pick = [corner](int bit, double low, double high) {
            return corner & (1 << bit) ? high : low;
        };
        inputs.append({pick(3, 0.001, 3), pick(0, 0, 99), pick(1, 0, 99), pick(2, 0, 99),
                       int(pick(4, 0, 1080))});
    }
    QRandomGenerator random(20261216);
    const auto thousandths
        = [&random](int low, int high) { return random.bounded(low, high + 1) / 1000.0; };
    while (inputs.size() < 100000) {
        // Drawn in this order, d first, whatever the order of the fields.
        const double d = thousandths(0, 99000), R = thousandths(0, 99000),
                     H = thousandths(0, 99000), vluz = thousandths(1, 3000);
        inputs.append({vluz, d, R, H, int(random.bounded(1081))});
    }
    return inputs;
}

} // namespace

class tst_Displacement : public QObject
{
    Q_OBJECT

private slots:
    void matchesExtendedPrecision_data();
    void matchesExtendedPrecision();
    void zeroWhenAnyFactorIsZero_data();
    void zeroWhenAnyFactorIsZero();
    void wholeInputRangeGivesDrawableResults();
    void wholeInputRangeGivesRecordedBits();
    void softwareExtendedMatchesHardwareBits();
    void spokenTextHasTheLabelsFiguresAsPortugueseReadsThem_data();
    void spokenTextHasTheLabelsFiguresAsPortugueseReadsThem();
};

void tst_Displacement::matchesExtendedPrecision_data()
{
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("H");
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("f");
    QTest::addColumn<double>("ds");
    QTest::addColumn<QString>("shown");

    QTest::newRow("dial at 72") << 15.0 << 4.8 << 0.2 << 3.0 << 72 << 0.04523893421169302
                                << QStringLiteral("0.0452389");
    QTest::newRow("speed 2.9, dial at 72")
        << 15.0 << 4.8 << 0.2 << 2.9 << 72 << 0.046798897460372094 << QStringLiteral("0.0467989");
    QTest::newRow("dial at 1080") << 15.0 << 4.8 << 0.2 << 3.0 << 1080 << 0.6785840131753953
                                  << QStringLiteral("0.678584");
    QTest::newRow("largest") << 99.0 << 99.0 << 99.0 << 0.001 << 1080 << 532064.153050564
                             << QStringLiteral("532064");
    // Computed once with the steps in extended precision: the exactly rounded quotient
    // would be 169.13192449598867, and moving the "x 100" after the division changes the
    // last bit.
    QTest::newRow("speed 0.011, dial at 987")
        << 15.0 << 4.8 << 0.2 << 0.011 << 987 << 169.1319244959887 << QStringLiteral("169.132");
    // π is the double that acos(-1.0) returns, widened: with π in extended precision the
    // result would be 0.0031415926535897933.
    QTest::newRow("dial at 5, double-precision pi")
        << 15.0 << 4.8 << 0.2 << 3.0 << 5 << 0.0031415926535897929 << QStringLiteral("0.00314159");
    QTest::newRow("smallest, R") << 0.001 << 0.001 << 0.0 << 3.0 << 1 << 8.377580409572782e-12
                                 << QStringLiteral("8.37758e-12");
    QTest::newRow("smallest, H") << 0.001 << 0.0 << 0.001 << 3.0 << 1 << 8.377580409572782e-12
                                 << QStringLiteral("8.37758e-12");
}

void tst_Displacement::matchesExtendedPrecision()
{
    QFETCH(double, d);
    QFETCH(double, R);
    QFETCH(double, H);
    QFETCH(double, v);
    QFETCH(int, f);
    QFETCH(double, ds);
    QFETCH(QString, shown);

    const double result = displacement(d, R, H, v, f);
    // Bit for bit: rounding each step to double lands one unit higher at dial 72.
    QVERIFY2(std::memcmp(&result, &ds, sizeof ds) == 0,
             qPrintable(QString::number(result, 'g', 17)));
    QCOMPARE(QString::number(result, 'g', 6), shown);
}

void tst_Displacement::zeroWhenAnyFactorIsZero_data()
{
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("H");
    QTest::addColumn<int>("f");

    QTest::newRow("dial at 0") << 15.0 << 4.8 << 0.2 << 0;
    QTest::newRow("d at 0") << 0.0 << 4.8 << 0.2 << 72;
    QTest::newRow("R + H at 0") << 15.0 << 0.0 << 0.0 << 72;
}

void tst_Displacement::zeroWhenAnyFactorIsZero()
{
    QFETCH(double, d);
    QFETCH(double, R);
    QFETCH(double, H);
    QFETCH(int, f);

    const double result = displacement(d, R, H, 3.0, f);
    QCOMPARE(result, 0.0);
    QVERIFY(!std::signbit(result));
}

void tst_Displacement::wholeInputRangeGivesDrawableResults()
{
    for (const Inputs &in : sweep()) {
        const double ds = displacement(in.d, in.R, in.H, in.vluz, in.f);
        QVERIFY2(std::isfinite(ds) && ds >= 0, describe(in));
        // The diagram shifts by ds * 58 pixels, which must fit an int beside its coordinates.
        QVERIFY2(ds * 58 < INT_MAX - 1000, describe(in));
        // Plain double arithmetic agrees to within rounding.
        const double plain = 8 * M_PI * in.d * (in.R + in.H) * in.f * 100 / (1e8 * in.vluz);
        QVERIFY2(std::abs(ds - plain) <= 1e-14 * plain, describe(in));
        // The label's six digits read back as the stored value.
        const double shown = QString::number(ds, 'g', 6).toDouble();
        QVERIFY2(std::abs(shown - ds) <= 5e-6 * ds, describe(in));
    }
}

void tst_Displacement::wholeInputRangeGivesRecordedBits()
{
    // Every result of the sweep, bit for bit, as x86's 80-bit extended arithmetic gave
    // them when recorded: the same on Linux, on Windows and in the browser.
    QCryptographicHash bits(QCryptographicHash::Sha256);
    for (const Inputs &in : sweep()) {
        const double ds = displacement(in.d, in.R, in.H, in.vluz, in.f);
        bits.addData(QByteArrayView(reinterpret_cast<const char *>(&ds), sizeof ds));
    }
    QCOMPARE(bits.result().toHex(),
             QByteArray("ca2cbf5a0973a1480d117e01af17850daaacab2d63b5dd3c35213a8998c63319"));
}

void tst_Displacement::softwareExtendedMatchesHardwareBits()
{
#ifdef ESPELHO_COMPARE_EXTENDED_TYPES
    // Where long double is not the 80-bit format, Boost's software type stands in for it.
    using Software = boost::multiprecision::cpp_bin_float_double_extended;
    for (const Inputs &in : sweep()) {
        const double hardware = displacementSteps<long double>(in.d, in.R, in.H, in.vluz, in.f);
        const double software = displacementSteps<Software>(in.d, in.R, in.H, in.vluz, in.f);
        QVERIFY2(std::memcmp(&hardware, &software, sizeof hardware) == 0, describe(in));
    }
#else
    QSKIP("needs x86's 80-bit long double and Boost.Multiprecision side by side");
#endif
}

void tst_Displacement::spokenTextHasTheLabelsFiguresAsPortugueseReadsThem_data()
{
    QTest::addColumn<double>("ds");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("spoken");

    // A Portuguese voice reads a point as a thousands separator ("0.678584" is six hundred
    // and seventy-eight thousand and more), "e-06" letter by letter and "cm" as letters.
    QTest::newRow("start") << 0.0 << "dS = 0 cm"
                           << "dS = 0 centímetros";
    QTest::newRow("whole") << 2.0 << "dS = 2 cm"
                           << "dS = 2 centímetros";
    QTest::newRow("dial at 72") << 0.04523893421169302 << "dS = 0.0452389 cm"
                                << "dS = 0,0452389 centímetros";
    QTest::newRow("dial at 1080") << 0.6785840131753953 << "dS = 0.678584 cm"
                                  << "dS = 0,678584 centímetros";
    QTest::newRow("speed 0.001, dial at 1080, no thousands separator")
        << 2035.752 << "dS = 2035.75 cm"
        << "dS = 2035,75 centímetros";
    QTest::newRow("largest") << 532064.153050564 << "dS = 532064 cm"
                             << "dS = 532064 centímetros";
    QTest::newRow("smallest, exponent form")
        << 8.377580409572782e-12 << "dS = 8.37758e-12 cm"
        << "dS = 8,37758 vezes 10 elevado a menos 12 centímetros";
    QTest::newRow("one-digit negative exponent")
        << 3.01593e-06 << "dS = 3.01593e-06 cm"
        << "dS = 3,01593 vezes 10 elevado a menos 6 centímetros";
    QTest::newRow("positive exponent") << 1234567.0 << "dS = 1.23457e+06 cm"
                                       << "dS = 1,23457 vezes 10 elevado a 6 centímetros";
    QTest::newRow("a million, mantissa without decimals")
        << 1e6 << "dS = 1e+06 cm"
        << "dS = 1 vezes 10 elevado a 6 centímetros";
}

void tst_Displacement::spokenTextHasTheLabelsFiguresAsPortugueseReadsThem()
{
    QFETCH(double, ds);
    QFETCH(QString, label);
    QFETCH(QString, spoken);

    QCOMPARE(displacementText(ds), label);
    QCOMPARE(Spoken::result(ds), spoken);
}

QTEST_MAIN(tst_Displacement)
#include "tst_displacement.moc"
