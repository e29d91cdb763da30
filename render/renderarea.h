// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef RENDERAREA_H
#define RENDERAREA_H

#include <QWidget>

class QPainter;

class RenderArea : public QWidget
{
    Q_OBJECT

public:
    explicit RenderArea(QWidget *parent = nullptr);

    double ds = 0.0; // displacement of the reflected spot, in cm
    double scale = 58.0; // pixels per cm of displacement
    // Whether the description tells dS's figures; in lab mode the class measures them.
    bool figuresShown = true;

    // What the picture shows, in words, for assistive technology.
    QString description() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int offset() const;
    bool beamMissesMirror() const;
    void drawReferenceBeam(QPainter &painter);
    void drawDisplacedBeam(QPainter &painter);
    void drawMirror(QPainter &painter);
};

#endif // RENDERAREA_H
