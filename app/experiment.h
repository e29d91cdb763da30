// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef EXPERIMENT_H
#define EXPERIMENT_H

#include "eyepiece.h"
#include "input.h"
#include "setup.h"

#include <QObject>
#include <QString>

#include <array>

class QWidget;
class Widget;

// The experiment the window sets up: the values of its five inputs as the student leaves
// them, which inputs a teacher's challenge hides, and whether the class measures dS. It is attached
// to a window's inputs from outside the window, follows them as they change, sets them from a
// teacher's link and writes the link to what they hold. Whatever reads the set-up (the notebook,
// the page, a screen reader's interface) asks it, not the inputs.
class Experiment : public QObject
{
    Q_OBJECT

public:
    // In lab mode the window shows no figure of dS.
    explicit Experiment(Widget *window);

    // The experiment of the window that widget is in, or none.
    static Experiment *of(const QWidget *widget);
    QWidget *window() const;

    // Sets the inputs that the set-up gives, each through its own signals, as typing
    // would: the result and all that shows it follow. A hidden input shows "?", is named
    // unknown and takes no change.
    void apply(const Setup &setup);

    const InputValues &values() const { return current; }
    // The inputs a challenge hides, a bit each in the order of Input.
    unsigned hidden() const { return hiddenInputs; }
    bool isHidden(Input input) const { return hiddenInputs & (1u << index(input)); }
    // Whether widget is one of the inputs, and one that a challenge hides.
    bool hides(const QWidget *widget) const;

    // How the class measures dS, as a teacher's link or the student set it.
    const LabMode &labMode() const { return lab; }
    void setLabMode(const LabMode &mode);

    // The way the rotating mirror turns, as the eyepiece's views set it; in lab mode the
    // window's diagram sends the displaced beam to that side.
    Eyepiece::Direction turning() const { return way; }
    void setTurning(Eyepiece::Direction direction);

    // The mode a challenge's code carries, and which of the codes of its values it is, with
    // which its readings are recorded.
    std::uint32_t challengeMode() const { return Setup::challengeModeOf(lab); }
    std::uint64_t challengeSalt() const { return salt; }

    // The parameters of a link to the set-up now.
    QString query() const;

signals:
    // An input's value has changed, after the window has shown its new result.
    void changed();
    void labModeChanged();
    // The mirror's way has changed, after the window has shown it.
    void turningChanged();

private:
    void showMeasured();

    std::array<QWidget *, inputCount> inputs;
    InputValues current;
    unsigned hiddenInputs = 0;
    std::uint64_t salt = 0;
    LabMode lab;
    Eyepiece::Direction way = Eyepiece::Direction::Clockwise;
};

#endif // EXPERIMENT_H
