// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "platform.h"

#include "experiment.h"
#include "webpage.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

namespace Platform {

void useFormFont()
{
    // The desktop's font: Qt's web platform would set the texts a third larger, in another
    // face, and cut them off.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

void useQtTranslations(const QLocale &)
{
    // The page opens no dialog of Qt's; its translations would add to every first visit.
}

void tellProblems(const QStringList &problems)
{
    WebPage::showProblems(problems);
}

void show(Experiment *experiment)
{
    WebPage::attach(experiment);
    // In a page the browser's tab is the frame: the window fills its place in the page,
    // without a title bar of Qt's own.
    experiment->window()->showFullScreen();
}

} // namespace Platform
