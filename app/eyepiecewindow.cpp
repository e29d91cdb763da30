// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "eyepiecewindow.h"

#include "displacement.h"
#include "experiment.h"
#include "eyepieceaccessible.h"
#include "eyepieceview.h"
#include "ui_eyepiecewindow.h"

#include <QAccessible>
#include <QAction>

EyepieceWindow::EyepieceWindow(Experiment *experiment, QAction *record, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , experiment(experiment)
    , ui(new Ui_EyepieceWindowClass)
{
    // Before the view exists: interfaces are made once per object and kept.
    static const bool spokenInWords
        = (QAccessible::installFactory(EyepieceAccessible::create), true);
    Q_UNUSED(spokenInWords);
    ui->setupUi(this);
    // Closing the main window ends espelho, this one open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    addAction(record);
    ui->registrar->setToolTip(record->toolTip());
    connect(ui->registrar, &QPushButton::clicked, record, &QAction::trigger);
    connect(ui->registrarManual, &QPushButton::clicked, this, [this] {
        emit typed({direction(), ui->manual->value()});
    });
    connect(ui->horario, &QRadioButton::toggled, this, &EyepieceWindow::follow);
    connect(experiment, &Experiment::changed, this, &EyepieceWindow::follow);
}

EyepieceWindow::~EyepieceWindow() = default;

void EyepieceWindow::start(int noise, std::uint64_t seed)
{
    if (eyepiece) {
        *eyepiece = Eyepiece(noise, seed);
    } else {
        eyepiece = std::make_unique<Eyepiece>(noise, seed);
        view = new EyepieceView(eyepiece.get(), this);
        ui->campo->addWidget(view);
        // Its own least size, set before it is first shown, which the layout then leaves
        // alone.
        setMinimumSize(minimumSizeHint());
        setTabOrder(view, ui->horario);
        view->setFocus();
    }
    follow();
}

Measure EyepieceWindow::take()
{
    const Measure measure {direction(), eyepiece->take()};
    view->spotMoved();
    return measure;
}

void EyepieceWindow::follow()
{
    if (!eyepiece)
        return;
    eyepiece->setDisplacement(displacementOf(experiment->values()));
    eyepiece->setDirection(direction());
    experiment->setTurning(direction());
    view->spotMoved();
}

Eyepiece::Direction EyepieceWindow::direction() const
{
    return ui->horario->isChecked() ? Eyepiece::Direction::Clockwise
                                    : Eyepiece::Direction::CounterClockwise;
}
