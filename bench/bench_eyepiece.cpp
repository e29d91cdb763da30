// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// What a frame of the micrometer eyepiece costs: the crosshair moved a drum's step and
// the view repainted, and a reading taken, after which the spot moves on and is drawn again.

#include "eyepiece.h"
#include "eyepieceview.h"

#include <QtTest>

class bench_Eyepiece : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drumStepRepainted();
    void readingTakenRepainted();

private:
    Eyepiece *eyepiece = nullptr;
    EyepieceView *view = nullptr;
};

void bench_Eyepiece::init()
{
    eyepiece = new Eyepiece(1, 1);
    eyepiece->setDisplacement(0.452389);
    view = new EyepieceView(eyepiece);
    view->resize(view->sizeHint());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void bench_Eyepiece::cleanup()
{
    delete view;
    delete eyepiece;
}

void bench_Eyepiece::drumStepRepainted()
{
    int key = Qt::Key_Right;
    QBENCHMARK
    {
        QTest::keyClick(view, Qt::Key(key));
        view->repaint();
        key = key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
    }
}

void bench_Eyepiece::readingTakenRepainted()
{
    QBENCHMARK
    {
        eyepiece->take();
        view->spotMoved();
        view->repaint();
    }
}

QTEST_MAIN(bench_Eyepiece)
#include "bench_eyepiece.moc"
