#ifndef DISPLACEMENT_H
#define DISPLACEMENT_H

#include <QString>

// Displacement of the reflected spot, in cm, for the distances d, R and H in
// metres, the speed of light v in units of 10^8 m/s and the mirror's
// frequency f in Hz.
double displacement(double d, double R, double H, double v, int f);

// The displacement as the window shows it, "dS = 0.678584 cm": six significant digits.
QString displacementText(double ds);

// The same figures as a screen reader speaks them: "dS = 0,678584 centímetros".
QString spokenDisplacementText(double ds);

// A number written with a decimal point and maybe an exponent, as QString::number and
// the C locale write it ("0.678584", "3.01593e-06"), in the form a Portuguese voice
// reads as that number: "0,678584", "3,01593 vezes 10 elevado a menos 6". The voice
// reads a point as a thousands separator and "e-06" letter by letter. Digits keep
// their places, so a text and its spoken form have the same length without exponent.
QString spokenNumber(const QString &number);

#endif // DISPLACEMENT_H
