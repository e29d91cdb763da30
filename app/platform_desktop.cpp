// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "platform.h"

#include "console.h"
#include "experiment.h"
#include "lab.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace Platform {

void useFormFont()
{
    // The desktop's own fonts fit the form.
}

void useQtTranslations(const QLocale &locale)
{
    // The application's own, gone with it: a static one would outlive Qt at exit, where
    // Windows' program then hangs until Wine or Windows kills it.
    auto *translator = QCoreApplication::instance()->findChild<QTranslator *>(
        QString(), Qt::FindDirectChildrenOnly);
    if (!translator)
        translator = new QTranslator(QCoreApplication::instance());
    // Debian's, in Qt's own folder; on Windows, in the folder beside espelho.exe.
    for (const QString &folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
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
    lab->openOnceShown(QCoreApplication::arguments().contains(QLatin1String("--caderno")));
}

} // namespace Platform
