// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef GRAPHVIEW_H
#define GRAPHVIEW_H

#include "graph.h"

#include <QWidget>

class QPainter;

// Draws a notebook's graph: the axes with their ticks and titles, the fitted readings as
// filled dots and the others as rings, and the fitted line.
class GraphView : public QWidget
{
    Q_OBJECT

public:
    explicit GraphView(QWidget *parent = nullptr);

    void setGraph(const Graph &graph);

    QSize sizeHint() const override { return {360, 260}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF plotArea() const;
    // Where a value lands in the plot's area, which takes measuring the labels to know.
    QPointF place(const QRectF &area, const QPointF &value) const;
    void drawAxes(QPainter &painter, const QRectF &area);

    Graph shown;
};

#endif // GRAPHVIEW_H
