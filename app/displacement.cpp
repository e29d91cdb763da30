#include "displacement.h"

#include <cmath>

double displacement(double d, double R, double H, double v, int f)
{
    // Every step runs in extended precision and the result is rounded to
    // double once, so the figure shown does not depend on the order in which
    // rounding errors pile up.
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
