// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "graphview.h"

#include <QPainter>

namespace {

const QColor fittedColor(0, 90, 170);
const QColor apartColor(128, 128, 128);
const QColor lineColor(200, 0, 0);
constexpr double dotRadius = 3.5;

} // namespace

GraphView::GraphView(QWidget *parent)
    : QWidget(parent)
    , shown(QList<Reading>(), Graph::Axis::Frequency)
{
    setAccessibleName(QStringLiteral("Gráfico"));
    setAccessibleDescription(shown.description());
    setMinimumSize(240, 180);
    // Reached with Tab, so that a screen reader reads its description.
    setFocusPolicy(Qt::TabFocus);
}

void GraphView::setGraph(const Graph &graph)
{
    shown = graph;
    setAccessibleDescription(shown.description());
    update();
}

// Room for the ticks' labels on the left and below, and the axes' titles.
QRectF GraphView::plotArea() const
{
    const QFontMetrics metrics = fontMetrics();
    double widest = 0;
    for (const Graph::Tick &tick : shown.yTicks())
        widest = std::max(widest, double(metrics.horizontalAdvance(tick.label)));
    const double left = widest + 10;
    const double line = metrics.height();
    return QRectF(left, line * 1.5,
                  width() - left - metrics.horizontalAdvance(QStringLiteral("0000")),
                  height() - line * 4);
}

QPointF GraphView::place(const QRectF &area, const QPointF &value) const
{
    const double across = shown.xMaximum() - shown.xMinimum();
    return {area.left() + (value.x() - shown.xMinimum()) / across * area.width(),
            area.bottom() - value.y() / shown.yMaximum() * area.height()};
}

void GraphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QRectF area = plotArea();
    drawAxes(painter, area);
    if (shown.slope()) {
        painter.setPen(QPen(lineColor, 1.5));
        painter.drawLine(place(area, shown.lineStart()), place(area, shown.lineEnd()));
        // The residuals, each fitted point's distance from the line.
        for (const Graph::Point &point : shown.points()) {
            if (point.fitted)
                painter.drawLine(place(area, point.value),
                                 place(area, {point.value.x(), shown.lineAt(point.value.x())}));
        }
    }
    // Those left out of the fit first, so that a fitted one on top of one shows.
    for (const bool fitted : {false, true}) {
        painter.setPen(QPen(fitted ? fittedColor : apartColor, 1.5));
        painter.setBrush(fitted ? QBrush(fittedColor) : Qt::NoBrush);
        for (const Graph::Point &point : shown.points()) {
            if (point.fitted == fitted)
                painter.drawEllipse(place(area, point.value), dotRadius, dotRadius);
        }
    }
}

void GraphView::drawAxes(QPainter &painter, const QRectF &area)
{
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    for (const Graph::Tick &tick : shown.xTicks()) {
        const QPointF at = place(area, {tick.value, 0});
        painter.drawLine(at, at + QPointF(0, 4));
        const double half = metrics.horizontalAdvance(tick.label) / 2.0;
        painter.drawText(QPointF(at.x() - half, at.y() + 4 + metrics.ascent()), tick.label);
    }
    for (const Graph::Tick &tick : shown.yTicks()) {
        const QPointF at(area.left(), place(area, {0, tick.value}).y());
        painter.drawLine(at, at - QPointF(4, 0));
        painter.drawText(QPointF(at.x() - 6 - metrics.horizontalAdvance(tick.label),
                                 at.y() + metrics.ascent() / 2.0 - 1),
                         tick.label);
    }
    const QString xTitle = shown.xTitle();
    painter.drawText(QPointF(area.center().x() - metrics.horizontalAdvance(xTitle) / 2.0,
                             height() - metrics.descent() - 2),
                     xTitle);
    painter.drawText(QPointF(2, metrics.ascent() + 2), shown.yTitle());
}
