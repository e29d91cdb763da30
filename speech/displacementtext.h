// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef DISPLACEMENTTEXT_H
#define DISPLACEMENTTEXT_H

#include <QString>

// The displacement as the window shows it, "dS = 0.678584 cm".
QString displacementText(double ds);

#endif // DISPLACEMENTTEXT_H
