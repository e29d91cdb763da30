// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef PLATFORM_H
#define PLATFORM_H

#include <QLocale>
#include <QStringList>

class Experiment;

// What differs between the desktop program and the page at start-up. The build picks the
// desktop's definitions (app/platform_desktop.cpp) or the page's (web/platform_wasm.cpp).
namespace Platform {

// Before the window is made: the font the form is laid out for, where the platform's own
// would not fit it.
void useFormFont();

// Qt's own texts, those of its dialogs and of its boxes' menus, in the language of locale,
// where Qt's translations for it are installed or shipped beside the program.
void useQtTranslations(const QLocale &locale = QLocale());

// Tells the user what the links could not set.
void tellProblems(const QStringList &problems);

// Shows the experiment's finished window, with what the platform keeps around it.
void show(Experiment *experiment);

} // namespace Platform

#endif // PLATFORM_H
