// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "answer.h"

#include <QRegularExpression>

#include <cmath>

std::optional<Answer> Answer::read(const QString &typed)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d+(?:[.,]\d+)?)\s*(?:±|\+-|\+/-)\s*(\d+(?:[.,]\d+)?)\s*$)"));
    const QRegularExpressionMatch found = form.match(typed);
    if (!found.hasMatch())
        return std::nullopt;
    auto number = [&found](int group) {
        return found.captured(group).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    return Answer {number(1), number(2)};
}

bool Answer::isCheckable() const
{
    return uncertainty > 0 && uncertainty <= value / 10;
}

Answer::Verdict Answer::against(double truth, double step) const
{
    const double off = std::abs(value - truth) / std::max(uncertainty, step);
    // A hair's breadth of rounding keeps an answer on its edge inside.
    constexpr double slack = 1e-9;
    return off <= 1 + slack ? Verdict::Within
        : off <= 2 + slack  ? Verdict::WithinTwice
                            : Verdict::Outside;
}

QString Answer::verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Within:
        return QStringLiteral("dentro da sua incerteza");
    case Verdict::WithinTwice:
        return QStringLiteral("dentro de duas vezes a sua incerteza");
    case Verdict::Outside:
        break;
    }
    return QStringLiteral("fora: revejam as medidas");
}
