// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "renderarea.h"

#include "spoken.h"

#include <QPainter>

namespace {

// The picture is laid out in pixels for the 370 x 360 area the form gives it;
// it does not scale with the widget.

// The incoming beam runs at this height from the left edge to the mirror.
constexpr int beamY = 90;
// Where the undisplaced beam meets the mirror and is turned down.
constexpr int turnX = 205;
// Bottom edge, where the turned beams land; only the upper half of a spot shows.
constexpr int floorY = 360;
// A beam that misses the mirror runs on to the right edge.
constexpr int rightEdgeX = 370;
// The 45-degree mirror, from upper left to lower right (on y = x - 115).
constexpr QLine mirror(185, 70, 310, 195);

// In lab mode, how far the displaced beam is drawn from the reference beam: a look at the
// set-up, the same whatever dS is, and short enough for a beam above the reference to meet
// the mirror.
constexpr int schematicOffset = 15;

constexpr qreal beamWidth = 3.0;
// With a round cap, a point drawn with this width is a disc as wide.
constexpr qreal spotWidth = 10.0;

QPen pen(Qt::GlobalColor color, qreal width, Qt::PenStyle style)
{
    return QPen(QBrush(color, Qt::SolidPattern), width, style, Qt::RoundCap, Qt::BevelJoin);
}

} // namespace

RenderArea::RenderArea(QWidget *parent)
    : QWidget(parent)
{
    QColor paleYellow;
    paleYellow.setRgb(250, 250, 200, 255);
    setPalette(QPalette(paleYellow));
    setAutoFillBackground(true);
    setAccessibleDescription(description());
}

void RenderArea::setMeasured(std::optional<Eyepiece::Direction> turning)
{
    measured = turning;
    update();
    setAccessibleDescription(description());
}

int RenderArea::offset() const
{
    if (measured)
        return *measured == Eyepiece::Direction::Clockwise ? schematicOffset : -schematicOffset;
    // Truncated toward zero: a shift of less than a whole pixel is not drawn.
    return int(ds * scale);
}

bool RenderArea::beamMissesMirror() const
{
    // Below the mirror's lower end nothing turns the beam.
    return beamY + offset() > mirror.y2();
}

QString RenderArea::description() const
{
    if (measured)
        return *measured == Eyepiece::Direction::Clockwise
            ? tr("O feixe deslocado é refletido pelo espelho e chega à direita do feixe de"
                 " referência, a uma distância que se mede com a ocular.")
            : tr("O feixe deslocado é refletido pelo espelho e chega à esquerda do feixe de"
                 " referência, a uma distância que se mede com a ocular.");
    // Every picture its own words: the figures of the result label, and where along the
    // mirror the beam is turned.
    const QString shift = Spoken::result(ds);
    if (beamMissesMirror())
        return tr("O feixe deslocado passa abaixo do espelho e não é refletido: corre %1 abaixo"
                  " do feixe de referência.")
            .arg(shift);
    const int y = beamY + offset();
    const int along = qRound(100.0 * (y - mirror.y1()) / (mirror.y2() - mirror.y1()));
    if (offset() == 0)
        return tr("O feixe deslocado coincide com o feixe de referência e chega ao mesmo"
                  " ponto (%1); ambos atingem o espelho a %2% do seu comprimento, contado"
                  " de cima.")
            .arg(shift)
            .arg(along);
    return tr("O feixe deslocado é refletido pelo espelho a %1% do seu comprimento, contado"
              " de cima, e chega %2 à direita do feixe de referência.")
        .arg(along)
        .arg(shift);
}

void RenderArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Later steps paint over earlier ones: the solid beam covers the dotted one,
    // and the mirror covers both.
    drawReferenceBeam(painter);
    drawDisplacedBeam(painter);
    drawMirror(painter);
}

void RenderArea::drawReferenceBeam(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen(Qt::red, beamWidth, Qt::DotLine));
    painter.drawLine(QLine(0, beamY, turnX, beamY));
    painter.drawLine(QLine(turnX, beamY, turnX, floorY));
    painter.setPen(pen(Qt::red, spotWidth, Qt::SolidLine));
    painter.drawPoint(QPoint(turnX, floorY));
}

void RenderArea::drawDisplacedBeam(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen(Qt::red, beamWidth, Qt::SolidLine));
    const int y = beamY + offset();
    if (beamMissesMirror()) {
        painter.drawLine(QLine(0, y, rightEdgeX, y));
        return;
    }
    const int x = turnX + offset();
    painter.drawLine(QLine(0, y, x, y));
    painter.drawLine(QLine(x, y, x, floorY));
    painter.setPen(pen(Qt::red, spotWidth, Qt::SolidLine));
    painter.drawPoint(QPoint(x, floorY));
}

void RenderArea::drawMirror(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen(Qt::blue, beamWidth, Qt::SolidLine));
    painter.drawLine(mirror);
}
