// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "displacementtext.h"

#include "displacement.h"

QString displacementText(double ds)
{
    return QStringLiteral("dS = ") + QString::fromStdString(displacementFigures(ds))
        + QStringLiteral(" cm");
}
