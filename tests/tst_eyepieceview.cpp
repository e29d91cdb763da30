// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "eyepiece.h"
#include "eyepieceview.h"

#include <QTest>

namespace {

// The drum's steps the crosshair stands at.
int stepsOf(const Eyepiece &eyepiece)
{
    return int(std::lround(eyepiece.crosshair() / Eyepiece::resolution));
}

} // namespace

class tst_EyepieceView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysMoveTheDrum_data();
    void keysMoveTheDrum();
    void wheelAndMouseMoveTheDrum();
    void toldInWords_data();
    void toldInWords();
    void drawsTheSpotsAndTheCrosshairWhereTheyAre();
    void spotsCoreIsAsWideAsOnTheSpotHolds();

private:
    Eyepiece *eyepiece = nullptr;
    EyepieceView *view = nullptr;
};

void tst_EyepieceView::init()
{
    // No scatter: the displaced spot at the drum's zero plus dS, 0,452389 cm at 720 Hz.
    eyepiece = new Eyepiece(0, 1);
    eyepiece->setDisplacement(0.452389);
    view = new EyepieceView(eyepiece);
    view->resize(view->sizeHint());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->setFocus();
}

void tst_EyepieceView::cleanup()
{
    delete view;
    delete eyepiece;
}

void tst_EyepieceView::keysMoveTheDrum_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("steps");

    QTest::newRow("right") << Qt::Key_Right << 1 << 1;
    QTest::newRow("left, three times") << Qt::Key_Left << 3 << -3;
    QTest::newRow("page up") << Qt::Key_PageUp << 1 << 10;
    QTest::newRow("page down, twice") << Qt::Key_PageDown << 2 << -20;
}

void tst_EyepieceView::keysMoveTheDrum()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, times);
    QFETCH(int, steps);

    const int before = stepsOf(*eyepiece);
    for (int i = 0; i < times; ++i)
        QTest::keyClick(view, key);
    QCOMPARE(stepsOf(*eyepiece), before + steps);
    QCOMPARE(view->value(), before + steps);
}

void tst_EyepieceView::wheelAndMouseMoveTheDrum()
{
    // A click puts the crosshair where it is, on the scale's step beneath it.
    const QPoint at(int(view->xOf(0.5)), view->height() / 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QVERIFY2(qAbs(eyepiece->crosshair() - 0.5) <= 0.005, qPrintable(eyepiece->crosshairText()));
    // Dragged to the right, it follows.
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    QMouseEvent drag(QEvent::MouseMove, QPointF(view->xOf(1.5), at.y()),
                     view->mapToGlobal(QPointF(view->xOf(1.5), at.y())), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drag);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(int(view->xOf(1.5)), at.y()));
    QVERIFY2(qAbs(eyepiece->crosshair() - 1.5) <= 0.005, qPrintable(eyepiece->crosshairText()));
    // A notch of the wheel away from the user moves it on by the lines a notch scrolls.
    const int before = stepsOf(*eyepiece);
    QWheelEvent wheel(at, view->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    QVERIFY(stepsOf(*eyepiece) > before);
}

void tst_EyepieceView::toldInWords_data()
{
    QTest::addColumn<double>("crosshair");
    QTest::addColumn<double>("ds");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("field"); // as the field shows it, its three decimals kept

    // The drum's zero of this eyepiece is 1,184 cm: the spot at 1,636389 cm.
    QTest::newRow("left of the spot") << 0.684 << 0.452389 << "cruz em 0,684 centímetros"
                                      << "à esquerda do ponto"
                                      << "0,684 cm";
    QTest::newRow("on the spot") << 1.636 << 0.452389 << "cruz em 1,636 centímetros"
                                 << "sobre o ponto"
                                 << "1,636 cm";
    QTest::newRow("right of the spot") << 2.0 << 0.452389 << "cruz em 2,000 centímetros"
                                       << "à direita do ponto"
                                       << "2,000 cm";
    QTest::newRow("the spot beyond the field") << 1.0 << 2.03575 << "cruz em 1,000 centímetros"
                                               << "fora do campo da ocular"
                                               << "1,000 cm";
}

void tst_EyepieceView::toldInWords()
{
    QFETCH(double, crosshair);
    QFETCH(double, ds);
    QFETCH(QString, reading);
    QFETCH(QString, side);
    QFETCH(QString, field);

    QCOMPARE(eyepiece->zero(), 1.184);
    eyepiece->setDisplacement(ds);
    view->spotMoved();
    view->setValue(int(std::lround(crosshair / Eyepiece::resolution)));
    QCOMPARE(eyepiece->crosshairText(), reading);
    QCOMPARE(eyepiece->sideText(), side);
    QCOMPARE(eyepiece->readingText(), field);
    QCOMPARE(view->accessibleDescription(), reading + QStringLiteral(", ") + side);
}

void tst_EyepieceView::drawsTheSpotsAndTheCrosshairWhereTheyAre()
{
    view->setValue(300); // 0,3 cm, away from both spots
    const QImage frame = view->grab().toImage();
    const int middle = view->height() / 2;
    const QColor spot = frame.pixelColor(int(view->xOf(eyepiece->spot())), middle);
    QVERIFY2(spot.red() > 200 && spot.green() < 120, qPrintable(spot.name()));
    const QColor reference = frame.pixelColor(int(view->xOf(eyepiece->zero())), middle);
    QVERIFY2(reference.red() > 80 && reference.red() < spot.red(), qPrintable(reference.name()));
    // The crosshair's line, smoothed over the two pixels it falls between.
    QColor crosshair;
    for (int x = int(view->xOf(0.3)) - 1; x <= int(view->xOf(0.3)) + 1; ++x) {
        if (frame.pixelColor(x, middle - 20).green() > crosshair.green())
            crosshair = frame.pixelColor(x, middle - 20);
    }
    QVERIFY2(crosshair.green() > 150 && crosshair.red() < 120, qPrintable(crosshair.name()));
    // Between them, the dark of the field.
    const QColor between = frame.pixelColor(int(view->xOf(0.65)), middle);
    QVERIFY2(between.lightness() < 40, qPrintable(between.name()));
}

// What an eye sees as the spot's bright core is where the drum says "sobre o ponto": the
// steps it says so over span the core's width on the screen.
void tst_EyepieceView::spotsCoreIsAsWideAsOnTheSpotHolds()
{
    const int spot = Eyepiece::stepsOf(eyepiece->spot());
    int on = 0;
    for (int step = spot - 50; step <= spot + 50; ++step) {
        view->setValue(step);
        on += eyepiece->side() == Eyepiece::Side::On;
    }
    const double pixelsPerStep = (view->xOf(1) - view->xOf(0)) * Eyepiece::resolution;
    const double band = (on - 1) * pixelsPerStep;

    view->setValue(200); // the crosshair away from the spot
    const QImage frame = view->grab().toImage();
    const int middle = view->height() / 2;
    const int centre = int(view->xOf(eyepiece->spot()));
    const QColor core = frame.pixelColor(centre, middle);
    int bright = 0;
    for (int x = centre - 30; x <= centre + 30; ++x)
        bright += frame.pixelColor(x, middle) == core;
    QVERIFY2(
        qAbs(bright - band) <= 1.5,
        qPrintable(QStringLiteral("core %1 px, on the spot over %2 px").arg(bright).arg(band)));
}

QTEST_MAIN(tst_EyepieceView)
#include "tst_eyepieceview.moc"
