#include "displacement.h"

#include "extendedsteps.h"

#include <cfloat>
#include <cstdlib>

// x86's long double is the 80-bit extended format. Where long double is something
// else (quad precision in WebAssembly and on 64-bit ARM, plain double with MSVC),
// Boost computes in the same 80-bit format in software.
#if LDBL_MANT_DIG == 64
using Extended = long double;
#else
#include <boost/multiprecision/cpp_bin_float.hpp>
using Extended = boost::multiprecision::cpp_bin_float_double_extended;
#endif

namespace {

// The label's six significant digits.
QString figures(double ds)
{
    return QString::number(ds, 'g', 6);
}

} // namespace

double displacement(double d, double R, double H, double v, int f)
{
    return displacementSteps<Extended>(d, R, H, v, f);
}

QString displacementText(double ds)
{
    return QStringLiteral("dS = ") + figures(ds) + QStringLiteral(" cm");
}

QString spokenDisplacementText(double ds)
{
    return QStringLiteral("dS = ") + spokenNumber(figures(ds)) + QStringLiteral(" centímetros");
}

QString spokenNumber(const QString &number)
{
    const qsizetype e = number.indexOf(QLatin1Char('e'));
    QString spoken = number.left(e).replace(QLatin1Char('.'), QLatin1Char(','));
    if (e < 0)
        return spoken;
    const int exponent = number.mid(e + 1).toInt();
    return spoken + QStringLiteral(" vezes 10 elevado a ")
        + (exponent < 0 ? QStringLiteral("menos ") : QString())
        + QString::number(std::abs(exponent));
}
