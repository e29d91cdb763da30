// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef PAGECONTROLS_H
#define PAGECONTROLS_H

#include <QList>
#include <QObject>

#include <emscripten/val.h>

class Experiment;
class QWidget;

// The window's inputs as controls of the page, laid over the window where each is drawn.
// Qt's web platform draws the window on a canvas that screen readers cannot look into,
// and a phone opens its keyboard only for an editable element of the page. Each box is
// an editable field and the dial a slider, named as on the desktop, in the desktop's Tab
// order, and kept in step with the window both ways: keys in a page control reach its
// widget as the same keys typed in the window would, and what the widget then shows is
// what the control holds. A control and its widget have the focus together.
class PageControls : public QObject
{
    Q_OBJECT

public:
    PageControls(Experiment *experiment, QWidget *diagram);
    ~PageControls() override;

    // From the page's event listeners.
    void handleEvent(emscripten::val event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusPage(QWidget *now);
    void forwardKey(int index, emscripten::val event);
    void takeText(int index);
    void showValue(int index);
    void place(int index);

    Experiment *experiment;
    QWidget *window;
    QList<QWidget *> widgets;
    QList<emscripten::val> elements;
};

#endif // PAGECONTROLS_H
