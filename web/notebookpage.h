// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef NOTEBOOKPAGE_H
#define NOTEBOOKPAGE_H

#include "browserstorage.h"
#include "graph.h"
#include "notebookcontroller.h"

#include <QObject>

#include <string>

class Experiment;
class EyepiecePage;

// The lab notebook below the window on the page, as the page's own elements, so that
// screen readers and phones read them as they read any page: the table a table, the graph
// an SVG with its description, the actions buttons. The page's script hands on what the
// student does; the readings, the fit and the texts are the notebook's and the graph's.
class NotebookPage : public QObject
{
    Q_OBJECT

public:
    // In lab mode, eyepiece takes the readings.
    NotebookPage(Experiment *experiment, EyepiecePage *eyepiece);

    // What the page's script asks: "registrar", "registrar-mao" with a reading typed by
    // hand in the drum's steps, "remover" with a reading's number, "limpar" and "desfazer"
    // answer with what the page tells of it; "ocular" with 1 to turn lab mode on and 0 off;
    // "eixo" with an axis, "ajuste-ocular" with 0 for positions and 1 for dS,
    // "recarregar" when another tab changed the notebook; "tsv" and "csv" answer with the
    // table, "copiada" (1 when it was copied, 0 when not) and "salva" with what the page
    // tells of it.
    std::string handle(const std::string &action, int argument);
    // A group's answer to its challenge, as typed: what the page shows and tells of it.
    std::string answer(const std::string &typed);

private:
    void followLabMode();
    void showHeaders();
    void show();
    void showGraph();

    Experiment *experiment;
    EyepiecePage *eyepiece;
    BrowserStorage storage;
    NotebookController controller;
    Notebook &notebook;
    Graph::Axis axis = Graph::Axis::Frequency;
    SpeedFit::Against against = SpeedFit::Against::Position;
    // The readings the table shows, and its columns.
    QList<Reading> listed;
    Notebook::Columns columns;
};

#endif // NOTEBOOKPAGE_H
