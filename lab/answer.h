// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef ANSWER_H
#define ANSWER_H

#include "receipt.h"

#include <QString>

#include <optional>

// A group's answer to its challenge, "2,59 ± 0,03", checked against the hidden value
// without telling it: within the group's uncertainty, within twice it, or outside, and never
// above or below. An uncertainty below the hidden input's step counts as that step; one
// above a tenth of the answer, or none, is no answer to check. With its three words at most
// Receipt::tries times a challenge, the check finds the value no sooner than measuring does.
class Answer
{
public:
    using Verdict = Receipt::Verdict;

    double value;
    double uncertainty;

    // "2,59 ± 0,03", "2.59 +- 0.03" or "2,59 +/- 0,03"; none from anything else.
    static std::optional<Answer> read(const QString &typed);
    // Whether the uncertainty is one to check: above 0, and at most a tenth of the value.
    bool isCheckable() const;
    Verdict against(double truth, double step) const;

    // "dentro da sua incerteza", "dentro de duas vezes a sua incerteza", "fora: revejam as
    // medidas".
    static QString verdictText(Verdict verdict);
};

#endif // ANSWER_H
