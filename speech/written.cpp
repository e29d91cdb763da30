// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "written.h"

namespace Written {

QString number(QString pointed)
{
    return pointed.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace Written
