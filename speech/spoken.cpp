// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "spoken.h"

#include "displacement.h"

#include <QLocale>

#include <cstdlib>

namespace Spoken {

QString number(const QString &written)
{
    const qsizetype e = written.indexOf(QLatin1Char('e'));
    QString spoken = written.left(e).replace(QLatin1Char('.'), QLatin1Char(','));
    if (e < 0)
        return spoken;
    const int exponent = written.mid(e + 1).toInt();
    return spoken + QStringLiteral(" vezes 10 elevado a ")
        + (exponent < 0 ? QStringLiteral("menos ") : QString())
        + QString::number(std::abs(exponent));
}

QString number(double value)
{
    return number(QString::number(value));
}

QString unit(Unit unit)
{
    const QString words = unitNames(unit).words;
    return unit == Unit::SpeedOfLight ? QStringLiteral("(em ") + words + QLatin1Char(')') : words;
}

QString result(double ds)
{
    return QStringLiteral("dS = ") + number(QString::fromStdString(displacementFigures(ds)))
        + QLatin1Char(' ') + unit(Unit::Centimetre);
}

QString boxText(QString shown, const QLocale &locale)
{
    return number(shown.replace(locale.decimalPoint(), QLatin1String(".")));
}

QString typedText(const QString &text, const QLocale &locale)
{
    return withDecimalSign(text, locale.decimalPoint().front());
}

QString frequency(int hertz)
{
    return QString::number(hertz) + QLatin1Char(' ') + unit(Unit::Hertz);
}

QString withDecimalSign(QString text, QChar decimalSign)
{
    for (QChar &c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            c = decimalSign;
    }
    return text;
}

} // namespace Spoken
