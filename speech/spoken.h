// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef SPOKEN_H
#define SPOKEN_H

#include "unitnames.h"

#include <QString>

class QLocale;

// Every text a screen reader gets, in the form a Portuguese voice reads right, whatever the
// session's language: numbers with a decimal comma and no thousands separator, exponents
// and units in words. A voice reads a point as a thousands separator, "e-06" and "cm"
// letter by letter. What the window shows does not change.
namespace Spoken {

// A number written with a decimal point and maybe an exponent, as QString::number and the
// C locale write it ("0.678584", "3.01593e-06"): "0,678584", "3,01593 vezes 10 elevado a
// menos 6". Digits keep their places, so a text and its spoken form have the same length
// without exponent.
QString number(const QString &written);
QString number(double value);

// The words that follow a number of unit: "metros", "hertz"; the speed of light's bare
// number is told its unit apart, "(em 10 elevado a 8 metros por segundo)".
QString unit(Unit unit);

// The result label's figures: "dS = 0,678584 centímetros".
QString result(double ds);

// A number box's text, shown in its locale: "15,000" for "15.000" and "15,000".
QString boxText(QString shown, const QLocale &locale);

// Text in the spoken form, or typed with either decimal sign, as a box in that locale
// reads it.
QString typedText(const QString &text, const QLocale &locale);

// The dial's value: "1080 hertz".
QString frequency(int hertz);

// Text with either decimal sign, a comma as spoken or a point, written with decimalSign
// instead, as an input that takes decimalSign reads it.
QString withDecimalSign(QString text, QChar decimalSign);

} // namespace Spoken

#endif // SPOKEN_H
