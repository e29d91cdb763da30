// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef LAB_H
#define LAB_H

#include "notebookcontroller.h"
#include "notebookfile.h"

#include <QObject>

#include <memory>

class Announcement;
class EyepieceWindow;
class Experiment;
class NotebookWindow;
class QAction;
class QWidget;

// The lab notebook beside a window of espelho, which itself knows nothing of it: the
// actions that record a reading of the window's experiment, open the notebook and turn lab
// mode on and off, attached to the window as its context menu and its shortcuts; the
// notebook's own window, and in lab mode the eyepiece's, whose readings it records.
class Lab : public QObject
{
    Q_OBJECT

public:
    explicit Lab(Experiment *experiment, const QString &folder = QString());
    ~Lab() override;

    void openNotebook();
    // Once the window is on the screen, where the window manager put it, opens the
    // eyepiece in lab mode, and the notebook if asked.
    void openOnceShown(bool notebook);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter with these modifiers, on either Enter key.
    static QList<QKeySequence> shortcuts(Qt::KeyboardModifiers modifiers);
    void record();
    void followLabMode();
    void openEyepiece();

    Experiment *experiment;
    QWidget *window;
    NotebookFile file;
    NotebookController controller;
    QAction *recordAction;
    QAction *labSwitch;
    QAction *openEyepieceAction;
    Announcement *announcement;
    std::unique_ptr<NotebookWindow> notebookWindow;
    std::unique_ptr<EyepieceWindow> eyepieceWindow;
    bool notebookAsked = false;
};

#endif // LAB_H
