// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "answer.h"

#include <QRegularExpression>

// Reads a typed answer into its value and uncertainty, and leaves the judging to Receipt, so that
// an answer and a receipt follow the same rules.
std::optional<Answer> Answer::read(const QString &typed)
{
    // Anchored at both ends and without signs: "2,59" alone or a negative value gives none.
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
    return Receipt::isCheckable(value, uncertainty);
}

Answer::Verdict Answer::against(double truth, double step) const
{
    return Receipt::judge(truth, value, uncertainty, step);
}

QString Answer::verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Within:
        return QStringLiteral("dentro da sua incerteza");
    case Verdict::WithinTwice:
        return QStringLiteral("dentro de duas vezes a sua incerteza");
    case Verdict::Outside:
        // Leaves for the return below, which also ends the function for the compiler.
        break;
    }
    return QStringLiteral("fora: revejam as medidas");
}
