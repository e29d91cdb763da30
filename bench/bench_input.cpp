// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// What one change of an input costs, from the control to the repainted diagram,
// what one paint of the diagram costs, and how many dial changes a second the
// window absorbs.

#include "renderarea.h"
#include "widget.h"

#include <QDial>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

class bench_Input : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void inputChangeToRepaintedDiagram();
    void bareSpinBoxAndLabelChange();
    void diagramPaint();
    void sustainedDialChanges();

private:
    Widget *window = nullptr;
    RenderArea *diagram = nullptr;
};

void bench_Input::init()
{
    window = new Widget;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    diagram = window->findChild<RenderArea *>(QStringLiteral("local4paint"));
    QVERIFY(diagram);
    window->findChild<QDial *>(QStringLiteral("varivolt"))->setValue(1080);
    QCoreApplication::processEvents();
}

void bench_Input::cleanup()
{
    delete window;
}

void bench_Input::inputChangeToRepaintedDiagram()
{
    auto *box = window->findChild<QDoubleSpinBox *>(QStringLiteral("num_R"));
    bool flip = false;
    QBENCHMARK
    {
        flip = !flip;
        box->setValue(flip ? 9.8 : 4.8); // moves the spot by 39 pixels
        QCoreApplication::processEvents(); // the repaint that update() asked for
    }
}

// The floor for an input change: the same kinds of widgets, a spin box in a group
// box and a label, changed the same way, with no diagram and no computation.
void bench_Input::bareSpinBoxAndLabelChange()
{
    QWidget bare;
    bare.resize(617, 416);
    auto *group = new QGroupBox(QStringLiteral("Parâmetros"), &bare);
    group->setGeometry(20, 10, 181, 291);
    auto *box = new QDoubleSpinBox(group);
    box->setGeometry(40, 50, 70, 25);
    box->setDecimals(3);
    auto *label = new QLabel(QStringLiteral("dS = 0 cm"), &bare);
    label->setGeometry(10, 370, 191, 31);
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    bool flip = false;
    QBENCHMARK
    {
        flip = !flip;
        box->setValue(flip ? 9.8 : 4.8);
        label->setText(flip ? QStringLiteral("dS = 1.35717 cm")
                            : QStringLiteral("dS = 0.678584 cm"));
        QCoreApplication::processEvents();
    }
}

void bench_Input::diagramPaint()
{
    QBENCHMARK
    {
        diagram->repaint();
    }
}

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void bench_Input::sustainedDialChanges()
{
    auto *dial = window->findChild<QDial *>(QStringLiteral("varivolt"));
    PaintCounter counter;
    diagram->installEventFilter(&counter);
    constexpr int changes = 10000;
    int changed = 0;
    connect(dial, &QDial::valueChanged, this, [&changed] { ++changed; });

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < changes; ++i)
        QCoreApplication::postEvent(dial,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));
    // Drained when every key has been handled and the frame after the last one is painted.
    int paintsAfterLast = 0;
    while (changed < changes || paintsAfterLast == 0) {
        const int before = counter.paints;
        QCoreApplication::processEvents();
        if (changed == changes)
            paintsAfterLast += counter.paints - before;
    }
    const qint64 ns = timer.nsecsElapsed();
    std::printf("RESULT : bench_Input::sustainedDialChanges(): %.0f changes per second "
                "(%d changes in %.1f ms, %d frames painted)\n",
                changes / (ns * 1e-9), changes, ns * 1e-6, counter.paints);
}

QTEST_MAIN(bench_Input)
#include "bench_input.moc"
