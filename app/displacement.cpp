#include "displacement.h"

#include <cmath>

double displacement(double d, double R, double H, double v, int f)
{
    // Every step runs in extended precision, in this fixed order, and the
    // result is rounded to double once: the same inputs give the same bits on
    // every run, and reordering the steps would change the last bit.
    using Extended = long double;
    const Extended pi = std::acos(-1.0);
    Extended p = pi * 8;
    const Extended s = Extended(R) + H;
    p = p * d;
    Extended n = s * p;
    const Extended m = Extended(100000000) * v;
    n = n * f;
    n = n * 100;
    return double(n / m);
}

QString displacementText(double ds)
{
    return QStringLiteral("dS = ") + QString::number(ds, 'g', 6) + QStringLiteral(" cm");
}
