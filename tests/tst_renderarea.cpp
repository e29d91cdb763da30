// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "renderarea.h"

#include <QtTest>

namespace {

const QColor paleYellow(250, 250, 200);
const QColor red(Qt::red);
const QColor blue(Qt::blue);

// Renders the widget as a screen at the given device pixel ratio shows it.
QImage render(RenderArea &area, qreal ratio = 1.0)
{
    QImage image(area.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    area.render(&image);
    return image;
}

// The whole widget as the form sizes it, painted for one displacement.
QImage paint(double ds, qreal ratio = 1.0)
{
    RenderArea area;
    area.resize(370, 360);
    area.ds = ds;
    return render(area, ratio);
}

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// How many pixels along a row or column from..to are red, and how many show the background.
QPair<int, int> redAndBackground(const QImage &image, QPoint from, QPoint to)
{
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                      (to.y() > from.y()) - (to.y() < from.y()));
    QPair<int, int> counts;
    for (QPoint p = from; p != to + step; p += step) {
        const QColor c = image.pixelColor(p);
        counts.first += c == red;
        counts.second += c == paleYellow;
    }
    return counts;
}

} // namespace

class tst_RenderArea : public QObject
{
    Q_OBJECT

private slots:
    void startsWithNoDisplacement();
    void backgroundIsPaleYellow();
    void referenceBeamIsDottedAndTurnedByTheMirror();
    void mirrorIsDrawnOverTheBeams();
    void displacedBeam_data();
    void displacedBeam();
    void subPixelShiftIsTruncated_data();
    void subPixelShiftIsTruncated();
    void beamBelowTheWidgetIsNotSeen();
    void repaintsDependOnlyOnTheCurrentState_data();
    void repaintsDependOnlyOnTheCurrentState();
    void largerWidgetKeepsThePictureInItsCorner();
    void descriptionFollowsThePicture_data();
    void descriptionFollowsThePicture();
    void labModeDrawsTheSetUpNotTheFigure_data();
    void labModeDrawsTheSetUpNotTheFigure();
    void metacast_data();
    void metacast();
};

void tst_RenderArea::startsWithNoDisplacement()
{
    RenderArea area;
    QCOMPARE(area.ds, 0.0);
    QCOMPARE(area.scale, 58.0);
    QVERIFY(area.autoFillBackground());
    QCOMPARE(area.palette().color(QPalette::Window), paleYellow);
    QCOMPARE(area.palette().color(QPalette::Button), paleYellow);
}

void tst_RenderArea::backgroundIsPaleYellow()
{
    const QImage image = paint(0.0);
    QCOMPARE(at(image, 0, 0), paleYellow);
    QCOMPARE(at(image, 369, 0), paleYellow);
    QCOMPARE(at(image, 100, 250), paleYellow);
    QCOMPARE(at(image, 369, 300), paleYellow);
}

void tst_RenderArea::referenceBeamIsDottedAndTurnedByTheMirror()
{
    // Displaced far below the widget, the reference beam shows on its own.
    const QImage image = paint(10.0);

    const auto incoming = redAndBackground(image, QPoint(0, 90), QPoint(195, 90));
    QVERIFY2(incoming.first > 20 && incoming.second > 20, "the incoming beam is dotted");
    // Dots, not dashes: round dots 3 pixels wide every 9 pixels, each showing a short
    // solid core (a dash would be 4 times as long, every 18 pixels).
    QList<int> starts;
    for (int x = 1; x <= 195; ++x) {
        if (at(image, x, 90) == red && at(image, x - 1, 90) != red)
            starts << x;
    }
    QVERIFY(starts.size() > 10);
    for (int i = 1; i < starts.size(); ++i)
        QCOMPARE(starts[i] - starts[i - 1], 9);
    QCOMPARE(redAndBackground(image, QPoint(starts[1], 90), QPoint(starts[1] + 8, 90)).first, 5);
    const auto turned = redAndBackground(image, QPoint(205, 100), QPoint(205, 340));
    QVERIFY2(turned.first > 20 && turned.second > 20, "the turned beam is dotted");
    QCOMPARE(at(image, 205, 80), paleYellow); // nothing above the turn
    QCOMPARE(at(image, 215, 90), paleYellow); // nor beyond it

    // The spot is a solid disc 10 pixels across, centred on the bottom edge.
    QCOMPARE(at(image, 205, 357), red);
    QCOMPARE(at(image, 202, 358), red);
    QCOMPARE(at(image, 208, 358), red);
    QCOMPARE(at(image, 199, 352), paleYellow);
    QCOMPARE(at(image, 212, 358), paleYellow);
    // Round: the corner of the square around the disc stays clear.
    QCOMPARE(at(image, 200, 355), paleYellow);
    QCOMPARE(at(image, 209, 355), paleYellow);
}

void tst_RenderArea::mirrorIsDrawnOverTheBeams()
{
    const QImage image = paint(0.0);
    QCOMPARE(at(image, 185 + 62, 70 + 62), blue);
    // Its two ends, with their round caps, and nothing past them.
    QCOMPARE(at(image, 184, 69), blue);
    QCOMPARE(at(image, 309, 194), blue);
    QCOMPARE(at(image, 182, 68), paleYellow);
    QCOMPARE(at(image, 312, 197), paleYellow);
    // Where the beam meets it, the mirror lies on top.
    QCOMPARE(at(image, 205, 90), blue);
}

void tst_RenderArea::displacedBeam_data()
{
    QTest::addColumn<double>("ds");
    QTest::addColumn<int>("y"); // height of the displaced incoming beam
    QTest::addColumn<bool>("turned"); // whether the mirror turns it down
    QTest::addColumn<int>("x"); // where the turned beam and its spot are

    QTest::newRow("offset 0") << 0.0 << 90 << true << 205;
    QTest::newRow("offset 39, dial at 1080") << 0.6785840131753953 << 129 << true << 244;
    QTest::newRow("offset 105, mirror's lower end") << 105.9 / 58 << 195 << true << 310;
    QTest::newRow("offset 106, below the mirror") << 106.5 / 58 << 196 << false << 311;
    QTest::newRow("offset 200") << 200.5 / 58 << 290 << false << 405;
}

void tst_RenderArea::displacedBeam()
{
    QFETCH(double, ds);
    QFETCH(int, y);
    QFETCH(bool, turned);
    QFETCH(int, x);

    const QImage image = paint(ds);
    // Solid from the left edge: no gap of the dotted pattern shows.
    const auto incoming = redAndBackground(image, QPoint(0, y), QPoint(150, y));
    QCOMPARE(incoming.first, 151);

    if (turned) {
        QCOMPARE(at(image, x - 10, y), red);
        QCOMPARE(at(image, x + 8, y), paleYellow);
        const auto down = redAndBackground(image, QPoint(x, y + 10), QPoint(x, 350));
        QCOMPARE(down.first, 350 - y - 10 + 1);
        QCOMPARE(at(image, x, 357), red);
        QCOMPARE(at(image, x + 3, 358), red);
        QCOMPARE(at(image, x - 5, 355), paleYellow); // a round spot, not a square one
        // Its upper half fills the bottom four rows around the 2 pixels of the beam: the
        // spot is centred on the bottom edge, y = 360, of the form's 370 x 360 diagram.
        const auto redInRow = [&image, x](int row) {
            return redAndBackground(image, QPoint(x - 10, row), QPoint(x + 10, row)).first;
        };
        QCOMPARE(redInRow(355), 2);
        QCOMPARE(redInRow(356), 6);
        QCOMPARE(redInRow(358), 8);
    } else {
        // One line across the whole width, and no spot.
        QCOMPARE(at(image, 369, y), red);
        QCOMPARE(at(image, 300, y), red);
        if (x < 370) {
            QCOMPARE(at(image, x, 300), paleYellow);
            QCOMPARE(at(image, x, 357), paleYellow);
        }
        QCOMPARE(image, paint(ds + 0.001)); // nothing else moves with it
    }
}

void tst_RenderArea::subPixelShiftIsTruncated_data()
{
    QTest::addColumn<double>("ds");
    QTest::addColumn<double>("sameAs");

    QTest::newRow("0.99 px draws as 0") << 0.99 / 58 << 0.0;
    QTest::newRow("ds 0.01 draws as 0") << 0.01 << 0.0;
    QTest::newRow("105.9 px draws as 105") << 105.9 / 58 << 105.01 / 58;
    QTest::newRow("39.36 px draws as 39") << 0.6785840131753953 << 39.01 / 58;
}

void tst_RenderArea::subPixelShiftIsTruncated()
{
    QFETCH(double, ds);
    QFETCH(double, sameAs);

    QCOMPARE(paint(ds), paint(sameAs));
    QVERIFY(paint(ds) != paint(sameAs + 1.0 / 58));
}

void tst_RenderArea::beamBelowTheWidgetIsNotSeen()
{
    // From offset 272 the 3-pixel line lies wholly below the bottom edge.
    const QImage unseen = paint(532064.153050564); // the largest displacement
    QCOMPARE(paint(272.5 / 58), unseen);
    QVERIFY(paint(271.5 / 58) != unseen);
    QCOMPARE(at(unseen, 205, 357), red);
    QCOMPARE(at(unseen, 247, 132), blue);
}

void tst_RenderArea::repaintsDependOnlyOnTheCurrentState_data()
{
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("1x") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
}

void tst_RenderArea::repaintsDependOnlyOnTheCurrentState()
{
    QFETCH(qreal, ratio);

    // A widget that has painted other displacements, sizes and scales before paints
    // exactly what a new one paints.
    RenderArea area;
    area.resize(370, 360);
    const qreal others[] = {1.0, 1.5, 2.0, 1.25};
    for (qreal other : others) {
        area.ds = other;
        render(area, other);
    }
    area.resize(400, 400);
    render(area, ratio);
    area.resize(370, 360);
    area.ds = 0.5;
    QCOMPARE(render(area, ratio), paint(0.5, ratio));
}

void tst_RenderArea::largerWidgetKeepsThePictureInItsCorner()
{
    RenderArea area;
    area.resize(370, 360);
    QImage small(area.size(), QImage::Format_RGB32);
    area.render(&small);
    area.resize(500, 450);
    QImage large(area.size(), QImage::Format_RGB32);
    area.render(&large);
    QCOMPARE(large.copy(0, 0, 370, 355), small.copy(0, 0, 370, 355));
    // The spot, centred on y = 360, now shows whole; beyond the picture lies background.
    QCOMPARE(at(large, 205, 363), red);
    QCOMPARE(at(large, 450, 420), paleYellow);
    QCOMPARE(at(large, 499, 90), paleYellow);
}

void tst_RenderArea::descriptionFollowsThePicture_data()
{
    QTest::addColumn<double>("ds");
    QTest::addColumn<QString>("words");

    // Offset in pixels = ds x 58, truncated; the beam meets the mirror at y = 90 + offset,
    // and the mirror runs from y = 70 to y = 195.
    QTest::newRow("offset 0")
        << 0.0
        << QStringLiteral(
               "O feixe deslocado coincide com o feixe de referência e chega ao mesmo"
               " ponto (dS = 0 centímetros); ambos atingem o espelho a 16% do seu comprimento,"
               " contado de cima.");
    QTest::newRow("0.99 px, drawn as 0")
        << 0.99 / 58
        << QStringLiteral("O feixe deslocado coincide com o feixe de referência e chega ao mesmo"
                          " ponto (dS = 0,017069 centímetros); ambos atingem o espelho a 16% do seu"
                          " comprimento, contado de cima.");
    QTest::newRow("72 Hz, offset 2")
        << 0.045238934211693
        << QStringLiteral(
               "O feixe deslocado é refletido pelo espelho a 18% do seu comprimento,"
               " contado de cima, e chega dS = 0,0452389 centímetros à direita do feixe de"
               " referência.");
    QTest::newRow("offset 3, one pixel on")
        << 3.5 / 58
        << QStringLiteral(
               "O feixe deslocado é refletido pelo espelho a 18% do seu comprimento,"
               " contado de cima, e chega dS = 0,0603448 centímetros à direita do feixe de"
               " referência.");
    QTest::newRow("1080 Hz, offset 39")
        << 0.6785840131753953
        << QStringLiteral(
               "O feixe deslocado é refletido pelo espelho a 47% do seu comprimento,"
               " contado de cima, e chega dS = 0,678584 centímetros à direita do feixe de"
               " referência.");
    QTest::newRow("offset 105, mirror's lower end")
        << 105.9 / 58
        << QStringLiteral("O feixe deslocado é refletido pelo espelho a 100% do seu comprimento,"
                          " contado de cima, e chega dS = 1,82586 centímetros à direita do feixe de"
                          " referência.");
    QTest::newRow("offset 106, below the mirror")
        << 106.5 / 58
        << QStringLiteral("O feixe deslocado passa abaixo do espelho e não é refletido: corre"
                          " dS = 1,83621 centímetros abaixo do feixe de referência.");
    QTest::newRow("largest")
        << 532064.153050564
        << QStringLiteral("O feixe deslocado passa abaixo do espelho e não é refletido: corre"
                          " dS = 532064 centímetros abaixo do feixe de referência.");
}

void tst_RenderArea::descriptionFollowsThePicture()
{
    QFETCH(double, ds);
    QFETCH(QString, words);

    RenderArea area;
    QVERIFY(area.accessibleDescription().startsWith(
        QStringLiteral("O feixe deslocado coincide com o feixe de referência")));
    area.ds = ds;
    QCOMPARE(area.description(), words);
}

void tst_RenderArea::labModeDrawsTheSetUpNotTheFigure_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<int>("y"); // height of the displaced incoming beam
    QTest::addColumn<int>("x"); // where the turned beam and its spot are
    QTest::addColumn<QString>("words");
    QTest::newRow("clockwise: to the right")
        << true << 105 << 220
        << QStringLiteral("O feixe deslocado é refletido pelo espelho e chega à direita do feixe"
                          " de referência, a uma distância que se mede com a ocular.");
    QTest::newRow("counter-clockwise: to the left, its mirror image")
        << false << 75 << 190
        << QStringLiteral("O feixe deslocado é refletido pelo espelho e chega à esquerda do feixe"
                          " de referência, a uma distância que se mede com a ocular.");
}

// In lab mode the diagram shows the set-up: the same picture and words at every dS, the
// displaced beam on the side the mirror's turning sends it, as far off either way.
void tst_RenderArea::labModeDrawsTheSetUpNotTheFigure()
{
    QFETCH(bool, clockwise);
    QFETCH(int, y);
    QFETCH(int, x);
    QFETCH(QString, words);

    RenderArea area;
    area.resize(370, 360);
    area.setMeasured(clockwise ? Eyepiece::Direction::Clockwise
                               : Eyepiece::Direction::CounterClockwise);
    QCOMPARE(area.accessibleDescription(), words);
    // Hidden values, distances and dials that give these: none changes a pixel or a word,
    // not even past the mirror's lower end.
    area.ds = 0.452389;
    const QImage picture = render(area);
    for (const double ds : {0.0, 0.4524, 0.678584, 105.9 / 58, 106.5 / 58, 532064.153050564}) {
        area.ds = ds;
        QCOMPARE(render(area), picture);
        QCOMPARE(area.description(), words);
    }
    const auto incoming = redAndBackground(picture, QPoint(0, y), QPoint(150, y));
    QCOMPARE(incoming.first, 151);
    const auto down = redAndBackground(picture, QPoint(x, y + 10), QPoint(x, 350));
    QCOMPARE(down.first, 350 - y - 10 + 1);
    QCOMPARE(at(picture, x, 357), red);
    // The reference beam where it always is, dotted down to its spot.
    QCOMPARE(at(picture, 205, 357), red);
    QVERIFY(redAndBackground(picture, QPoint(205, 200), QPoint(205, 350)).second > 0);
    // Out of lab mode, the figure again.
    area.setMeasured(std::nullopt);
    area.ds = 0.6785840131753953;
    QCOMPARE(render(area), paint(0.6785840131753953));
}

void tst_RenderArea::metacast_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<bool>("answered");

    QTest::newRow("RenderArea") << QByteArray("RenderArea") << true;
    QTest::newRow("QWidget") << QByteArray("QWidget") << true;
    QTest::newRow("QObject") << QByteArray("QObject") << true;
    QTest::newRow("Widget") << QByteArray("Widget") << false;
    QTest::newRow("unrelated") << QByteArray("QDial") << false;
    QTest::newRow("null") << QByteArray() << false;
}

void tst_RenderArea::metacast()
{
    QFETCH(QByteArray, className);
    QFETCH(bool, answered);

    RenderArea area;
    void *cast = area.qt_metacast(className.isNull() ? nullptr : className.constData());
    QCOMPARE(cast, answered ? static_cast<void *>(&area) : nullptr);
    if (!className.isNull())
        QCOMPARE(area.inherits(className.constData()), answered);
}

QTEST_MAIN(tst_RenderArea)
#include "tst_renderarea.moc"
