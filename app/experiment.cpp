// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "experiment.h"

#include "widget.h"

#include <QDial>
#include <QDoubleSpinBox>

// Keeps a copy of the window's input values, one slot for each entry of Setup::parameters, and
// emits changed once a slot is written. Values travel one way: apply moves the widgets, and their
// valueChanged signals fill the slots. Lab mode and turning direction are stored here directly and
// reach the window through showMeasured.
Experiment::Experiment(Widget *window)
    : QObject(window)
{
    // Qt calls slots in the order they were connected: made here, this one runs before those of
    // later listeners, which find the window already switched.
    connect(this, &Experiment::labModeChanged, window, [this] { showMeasured(); });
    // Connected after the form's own slots: the window has its new result before anyone
    // that follows the experiment hears of the change.
    for (std::size_t i = 0; i < inputCount; ++i) {
        inputs[i] = window->findChild<QWidget *>(QLatin1String(Setup::parameters[i].input));
        if (auto *box = qobject_cast<QDoubleSpinBox *>(inputs[i])) {
            current[i] = box->value();
            connect(box, &QDoubleSpinBox::valueChanged, this, [this, i](double value) {
                current[i] = value;
                emit changed();
            });
        } else if (auto *dial = qobject_cast<QDial *>(inputs[i])) {
            current[i] = dial->value();
            connect(dial, &QDial::valueChanged, this, [this, i](int value) {
                current[i] = value;
                emit changed();
            });
        }
    }
}

Experiment *Experiment::of(const QWidget *widget)
{
    return widget->window()->findChild<Experiment *>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget *Experiment::window() const
{
    return static_cast<QWidget *>(parent());
}

void Experiment::apply(const Setup &setup)
{
    // The mode goes first, so that whoever hears the inputs change below already reads the new
    // one.
    if (const std::optional<LabMode> mode = setup.labMode())
        setLabMode(*mode);
    if (setup.hidden())
        salt = setup.salt();
    const auto values = setup.values();
    for (std::size_t i = 0; i < inputCount; ++i) {
        if (!values[i])
            continue;
        auto *box = qobject_cast<QDoubleSpinBox *>(inputs[i]);
        // Bit i stands for input i: a mask of 5, binary 101, hides inputs 0 and 2. Only a spin box
        // can be hidden; a dial just takes its value.
        if (box && (setup.hidden() & (1u << i))) {
            // A box shows its special text at its minimum: pinned there, it shows nothing
            // else, and no key, wheel or arrow moves it.
            hiddenInputs |= 1u << i;
            box->setSpecialValueText(QString(Setup::unknown));
            box->setRange(*values[i], *values[i]);
            box->setReadOnly(true);
            // Cut at the first comma, so a second call does not pile up suffixes. Without a comma
            // indexOf gives -1, and left then returns the whole name.
            const QString name = box->accessibleName();
            box->setAccessibleName(name.left(name.indexOf(QLatin1Char(',')))
                                   + QStringLiteral(", desconhecida"));
        } else if (box) {
            box->setValue(*values[i]);
        } else if (auto *dial = qobject_cast<QDial *>(inputs[i])) {
            // The cast drops the fraction: 59.9 sets 59.
            dial->setValue(static_cast<int>(*values[i]));
        }
    }
}

bool Experiment::hides(const QWidget *widget) const
{
    for (std::size_t i = 0; i < inputCount; ++i) {
        if (inputs[i] == widget)
            return isHidden(Input(i));
    }
    return false;
}

void Experiment::setTurning(Eyepiece::Direction direction)
{
    if (direction == way)
        return;
    way = direction;
    if (lab.eyepiece)
        showMeasured();
    emit turningChanged();
}

void Experiment::showMeasured()
{
    static_cast<Widget *>(window())->setMeasured(lab.eyepiece ? std::optional(way) : std::nullopt);
}

void Experiment::setLabMode(const LabMode &mode)
{
    // Lab restarts the eyepiece when it hears of a mode that uses it, so an unchanged mode must
    // stay silent.
    if (mode == lab)
        return;
    lab = mode;
    emit labModeChanged();
}

QString Experiment::query() const
{
    return Setup::query(current, hiddenInputs, lab, salt);
}
