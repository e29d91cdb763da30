#include "displacement.h"

#include <QtTest>

#include <cstring>

class tst_Displacement : public QObject
{
    Q_OBJECT

private slots:
    void matchesExtendedPrecision_data();
    void matchesExtendedPrecision();
    void zeroWhenAnyFactorIsZero_data();
    void zeroWhenAnyFactorIsZero();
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

QTEST_MAIN(tst_Displacement)
#include "tst_displacement.moc"
