#ifndef WEBPAGE_H
#define WEBPAGE_H

#include <QStringList>

class QLabel;
class QWidget;

// The page around espelho in a browser. Qt's web platform gives screen readers no view
// of the window, so the page itself carries what they read: the result in a live region
// that they speak at each change, and the diagram's description beside it. Around the
// window the page also tells what its address could not set, and links to the set-up the
// window shows.
class WebPage
{
public:
    static void showResult(const QLabel *result, const QWidget *diagram);

    // In the page's notice, which screen readers announce as it appears.
    static void showProblems(const QStringList &problems);

    // Keeps the page's link to this set-up at the values of window's inputs.
    static void keepLink(QWidget *window);
};

#endif // WEBPAGE_H
