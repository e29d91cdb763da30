// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef NOTEBOOKWINDOW_H
#define NOTEBOOKWINDOW_H

#include "notebook.h"

#include <QWidget>

#include <memory>

class NotebookController;
class QAction;
class QButtonGroup;
class Ui_NotebookWindowClass;

// The notebook's own window, "Caderno de medidas": the table of readings, the graph with
// its fit, and what takes them to a spreadsheet.
class NotebookWindow : public QWidget
{
    Q_OBJECT

public:
    // record is the action that records a reading of the main window, labSwitch the one
    // that turns lab mode on and off.
    NotebookWindow(NotebookController *controller, QAction *record, QAction *labSwitch,
                   QWidget *parent = nullptr);
    ~NotebookWindow() override;

    // Shows it beside window, which moves over to make room where the screen has it; on a
    // screen too small for both, it leaves keepClear, on the screen, uncovered. Or brings it
    // forward.
    void showBeside(QWidget *window, const QRect &keepClear);

    // In a teacher's challenge, the group's answer, "Nossa resposta", and how it stood.
    void setAnswering(bool answering);
    void showAnswer(const QString &told);

signals:
    void answered(const QString &typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHeaders();
    void showReadings();
    void showGraph();
    void removeSelected();
    void copyTable();
    void saveTable();
    void tell(const QString &message);

    NotebookController *controller;
    Notebook *notebook;
    std::unique_ptr<Ui_NotebookWindowClass> ui;
    QButtonGroup *axisChoice;
    // The readings the table shows, and its columns.
    QList<Reading> listed;
    Notebook::Columns columns;
};

#endif // NOTEBOOKWINDOW_H
