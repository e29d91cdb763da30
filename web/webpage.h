// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef WEBPAGE_H
#define WEBPAGE_H

#include <QStringList>

class Experiment;

// The page around espelho in a browser. Qt's web platform gives screen readers no view
// of the window, so the page itself carries what they read: the window's inputs as page
// controls, the result in a live region that they speak at each change, and the diagram's
// description beside it. Around the window the page also tells what its address could
// not set, and links to the set-up the window shows.
class WebPage
{
public:
    // Keeps the page in step with an experiment's finished window, which it observes
    // through the experiment: each change of an input, once the window has shown its result.
    static void attach(Experiment *experiment);

    // In the page's notice, which screen readers announce as it appears.
    static void showProblems(const QStringList &problems);
};

#endif // WEBPAGE_H
