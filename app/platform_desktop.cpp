// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "platform.h"

#include "console.h"
#include "experiment.h"
#include "lab.h"

#include <QCoreApplication>
#include <QWidget>

namespace Platform {

void useFormFont()
{
    // The desktop's own fonts fit the form.
}

void tellProblems(const QStringList &problems)
{
    for (const QString &problem : problems)
        Console::write(stderr, QStringLiteral("espelho: ") + problem + QLatin1Char('\n'));
}

void show(Experiment *experiment)
{
    auto *lab = new Lab(experiment);
    experiment->window()->show();
    if (QCoreApplication::arguments().contains(QLatin1String("--caderno")))
        lab->openNotebook();
}

} // namespace Platform
