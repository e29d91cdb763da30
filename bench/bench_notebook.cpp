// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// What a reading costs in a full notebook, 1,000 readings less one: recorded and written
// to its file, and then shown by the notebook's window, its table and its graph repainted.

#include "graph.h"
#include "notebook.h"
#include "notebookcontroller.h"
#include "notebookfile.h"
#include "notebookwindow.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

class bench_Notebook : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordInFullNotebook();
    void recordShownByItsWindow();
    void graphOfFullNotebook();

private:
    void fill();

    QTemporaryDir folder;
    NotebookFile *file = nullptr;
    NotebookController *controller = nullptr;
    Notebook *notebook = nullptr;
};

void bench_Notebook::init()
{
    // Stored at once: Qt Test runs this again before each round of a benchmark, and a
    // thousand changes written one after another would take most of its time.
    QList<Reading> readings;
    for (int i = 1; i < Notebook::capacity; ++i)
        readings.append({i, {3, 15, 4.8, 0.2, double(i % 1081)}, 0.000628319 * (i % 1081)});
    file = new NotebookFile(folder.path());
    QVERIFY(file->write(Notebook::toJson(readings)));
    controller = new NotebookController(file);
    notebook = controller->notebook();
    QCOMPARE(notebook->readings().size(), Notebook::capacity - 1);
}

void bench_Notebook::cleanup()
{
    delete controller;
    delete file;
}

void bench_Notebook::recordInFullNotebook()
{
    QBENCHMARK
    {
        const auto reading = notebook->record({3, 15, 4.8, 0.2, 720});
        notebook->remove(reading->number);
    }
}

void bench_Notebook::recordShownByItsWindow()
{
    QAction record;
    QAction labSwitch;
    NotebookWindow window(controller, &record, &labSwitch);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QBENCHMARK
    {
        const auto reading = notebook->record({3, 15, 4.8, 0.2, 720});
        window.repaint();
        notebook->remove(reading->number);
    }
}

void bench_Notebook::graphOfFullNotebook()
{
    QBENCHMARK
    {
        const Graph graph(notebook->readings(), Graph::Axis::Frequency);
        QVERIFY(graph.speed());
    }
}

QTEST_MAIN(bench_Notebook)
#include "bench_notebook.moc"
