#ifndef WEBPAGE_H
#define WEBPAGE_H

class QLabel;
class QWidget;

// The page around espelho in a browser. Qt's web platform gives screen readers no view
// of the window, so the page itself carries what they read: the result in a live region
// that they speak at each change, and the diagram's description beside it.
class WebPage
{
public:
    static void showResult(const QLabel *result, const QWidget *diagram);
};

#endif // WEBPAGE_H
