// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef EYEPIECEVIEW_H
#define EYEPIECEVIEW_H

#include <QAbstractSlider>
#include <QString>

class Eyepiece;

// What the micrometer eyepiece shows, magnified: its scale across the field, the reference
// spot and the displaced spot with their soft edges, and the crosshair. The view is the
// drum too: its value is the crosshair's place in the drum's steps, moved by the arrow keys
// a step at a time, Page Up and Page Down ten, the wheel, and a drag of the mouse or a
// finger; it tells in words, the eyepiece's, where the crosshair stands against the spot.
class EyepieceView : public QAbstractSlider
{
    Q_OBJECT

public:
    explicit EyepieceView(Eyepiece *eyepiece, QWidget *parent = nullptr);

    // Where a place on the drum's scale, in cm, is drawn, and back.
    double xOf(double position) const;
    double positionAt(double x) const;

    QSize sizeHint() const override { return {620, 150}; }
    QSize minimumSizeHint() const override { return {320, 120}; }

public slots:
    // Draws and tells the spot and the crosshair where the eyepiece has them now.
    void spotMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    void tell();

    Eyepiece *eyepiece;
};

#endif // EYEPIECEVIEW_H
