// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef RENDERAREA_H
#define RENDERAREA_H

#include "eyepiece.h"

#include <QWidget>

#include <optional>

class QPainter;

class RenderArea : public QWidget
{
    Q_OBJECT

public:
    explicit RenderArea(QWidget *parent = nullptr);

    double ds = 0.0; // displacement of the reflected spot, in cm
    double scale = 58.0; // pixels per cm of displacement

    // In lab mode the class measures dS: the picture shows the experiment, not its figure,
    // the displaced beam a fixed way off to the side that the mirror's turning sends it,
    // whatever ds is, and the description tells that side in words alone.
    void setMeasured(std::optional<Eyepiece::Direction> turning);

    // What the picture shows, in words, for assistive technology.
    QString description() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<Eyepiece::Direction> measured;

    int offset() const;
    bool beamMissesMirror() const;
    void drawReferenceBeam(QPainter &painter);
    void drawDisplacedBeam(QPainter &painter);
    void drawMirror(QPainter &painter);
};

#endif // RENDERAREA_H
