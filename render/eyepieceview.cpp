// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "eyepieceview.h"

#include "eyepiece.h"
#include "written.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

// Draws a scale with two glowing spots and a crosshair, and lets the user move the crosshair as a
// slider. Keys, wheel and mouse all end in sliderChange, which writes the new place to the
// eyepiece, refreshes the description and asks for a repaint. The other way, spotMoved takes up
// what the eyepiece holds. The slider counts whole steps and the eyepiece centimetres, so places
// are converted between them. The eyepiece is read at each paint through a plain pointer and must
// outlive that use.
constexpr double margin = 18;
const QColor fieldColor(16, 18, 28);
const QColor scaleColor(170, 180, 200);
const QColor spotColor(255, 60, 40);
const QColor crosshairColor(120, 255, 140);

} // namespace

EyepieceView::EyepieceView(Eyepiece *eyepiece, QWidget *parent)
    : QAbstractSlider(parent)
    , eyepiece(eyepiece)
{
    setOrientation(Qt::Horizontal);
    // The range comes before the value: setValue bounds to it, and a slider's default range ends
    // at 99.
    setRange(0, Eyepiece::stepsOf(Eyepiece::field));
    setSingleStep(1);
    setPageStep(10);
    setValue(Eyepiece::stepsOf(eyepiece->crosshair()));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Ocular micrométrica"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // setValue reaches sliderChange only when the value changes, so a crosshair at step 0 would
    // otherwise start with no description.
    tell();
}

double EyepieceView::xOf(double position) const
{
    // In a view 620 pixels wide the scale spans 584: 0 falls at 18, the field's middle at 310 and
    // its end at 602.
    return margin + position / Eyepiece::field * (width() - 2 * margin);
}

double EyepieceView::positionAt(double x) const
{
    return (x - margin) / (width() - 2 * margin) * Eyepiece::field;
}

void EyepieceView::spotMoved()
{
    setValue(Eyepiece::stepsOf(eyepiece->crosshair()));
    // The spot may have moved while the crosshair kept its step; setValue then changes nothing and
    // tells nothing.
    tell();
    update();
}

void EyepieceView::sliderChange(SliderChange change)
{
    if (change == SliderValueChange) {
        // Set before tell, which reads the eyepiece, and before valueChanged, which Qt emits once
        // this returns.
        eyepiece->setCrosshair(value() * Eyepiece::resolution);
        tell();
    }
    QAbstractSlider::sliderChange(change);
    update();
}

void EyepieceView::tell()
{
    const QString before = accessibleDescription();
    const QString now = eyepiece->crosshairText() + QStringLiteral(", ") + eyepiece->sideText();
    if (now == before)
        return;
    setAccessibleDescription(now);
    // The words are the drum's value too, which a screen reader speaks as they change.
    QAccessibleTextUpdateEvent changed(this, 0, before, now);
    QAccessible::updateAccessibility(&changed);
}

void EyepieceView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractSlider::mousePressEvent(event);
    // Left of the scale positionAt is negative, hence the floor at 0; past the right end setValue
    // stops at the maximum.
    setValue(Eyepiece::stepsOf(std::max(0.0, positionAt(event->position().x()))));
}

void EyepieceView::mouseMoveEvent(QMouseEvent *event)
{
    // A move event's button() is always none, so the held buttons are tested instead.
    if (!(event->buttons() & Qt::LeftButton))
        return QAbstractSlider::mouseMoveEvent(event);
    setValue(Eyepiece::stepsOf(std::max(0.0, positionAt(event->position().x()))));
}

void EyepieceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), fieldColor);
    const double middle = height() / 2.0;

    // The reticle: a tick every 0,1 cm, a long one and its figure every 0,5 cm.
    painter.setPen(QPen(scaleColor, 1));
    const QFontMetrics metrics = fontMetrics();
    for (int tenth = 0; tenth <= Eyepiece::stepsOf(Eyepiece::field) / 100; ++tenth) {
        const double x = xOf(tenth / 10.0);
        const bool major = tenth % 5 == 0;
        painter.drawLine(QPointF(x, height() - margin),
                         QPointF(x, height() - margin - (major ? 12 : 6)));
        if (major) {
            const QString label = Written::number(QString::number(tenth / 10.0, 'f', 1));
            painter.drawText(
                QPointF(x - metrics.horizontalAdvance(label) / 2.0, height() - margin - 14), label);
        }
    }

    // A spot is brightest in its core and fades over five times its width, as a beam's
    // image does.
    const double scale = (width() - 2 * margin) / Eyepiece::field;
    const double core = Eyepiece::spotWidth * scale / 2;
    // A core of 2 pixels gives a radius of 10, at full strength up to 0.2 of it; a core of 1 is
    // held to a radius of 6.
    const double radius = std::max(5 * core, 6.0);
    auto drawSpot = [&](double position, int alpha) {
        if (!eyepiece->holds(position))
            return;
        const QPointF centre(xOf(position), middle);
        QRadialGradient glow(centre, radius);
        QColor bright = spotColor;
        bright.setAlpha(alpha);
        QColor faded = spotColor;
        faded.setAlpha(0);
        glow.setColorAt(0, bright);
        glow.setColorAt(core / radius, bright);
        glow.setColorAt(1, faded);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius, radius);
    };
    // The reference is fainter and drawn first, so that the displaced spot lies on top where they
    // overlap.
    drawSpot(eyepiece->zero(), 90);
    drawSpot(eyepiece->spot(), 255);

    painter.setPen(QPen(crosshairColor, 1));
    const double x = xOf(eyepiece->crosshair());
    painter.drawLine(QPointF(x, margin / 2), QPointF(x, height() - margin - 20));
    painter.drawLine(QPointF(x - 8, middle), QPointF(x + 8, middle));

    painter.setPen(scaleColor);
    painter.drawText(QPointF(margin, margin), eyepiece->readingText());
    if (!eyepiece->holds(eyepiece->spot())) {
        const QString away = eyepiece->sideText();
        painter.drawText(QPointF(width() - margin - metrics.horizontalAdvance(away), margin), away);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // drawSpot may have left its gradient as the brush, which would fill the focus frame.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
