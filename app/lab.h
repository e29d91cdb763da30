// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef LAB_H
#define LAB_H

#include "notebookcontroller.h"
#include "notebookfile.h"

#include <QObject>

#include <memory>

class Announcement;
class Experiment;
class NotebookWindow;
class QAction;
class QWidget;

// The lab notebook beside a window of espelho, which itself knows nothing of it: the
// actions that record a reading of the window's experiment and open the notebook,
// attached to the window as its context menu and its shortcuts, and the notebook's own
// window.
class Lab : public QObject
{
    Q_OBJECT

public:
    explicit Lab(Experiment *experiment, const QString &folder = QString());
    ~Lab() override;

    void openNotebook();
    // Opens it once the window is on the screen, where the window manager put it.
    void openNotebookOnceShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter with these modifiers, on either Enter key.
    static QList<QKeySequence> shortcuts(Qt::KeyboardModifiers modifiers);
    void record();

    Experiment *experiment;
    QWidget *window;
    NotebookFile file;
    NotebookController controller;
    QAction *recordAction;
    Announcement *announcement;
    std::unique_ptr<NotebookWindow> notebookWindow;
};

#endif // LAB_H
