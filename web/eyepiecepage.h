// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef EYEPIECEPAGE_H
#define EYEPIECEPAGE_H

#include "eyepiece.h"
#include "notebook.h"

#include <QObject>

#include <optional>
#include <string>

class Experiment;

// The micrometer eyepiece below the window on the page in lab mode, as the page's own
// elements: the field an SVG drawing, the drum a slider whose value a screen reader reads
// in words, the mirror's way two radio buttons. The page's script hands on what the student
// does; the eyepiece's spot follows the experiment's dS as the inputs change.
class EyepiecePage : public QObject
{
    Q_OBJECT

public:
    explicit EyepiecePage(Experiment *experiment);

    // What the page's script asks: "tambor" with the drum's step, "sentido" with 1 for
    // clockwise and 0 for counter-clockwise.
    void handle(const std::string &action, int argument);

    // The drum's reading and the mirror's way; the spot moves on, as the next look finds it.
    Measure take();
    // A reading typed by hand, in the drum's steps, with the mirror's way now.
    Measure typed(int steps) const;

private:
    void followLabMode();
    void follow();
    void show();

    Experiment *experiment;
    std::optional<Eyepiece> eyepiece;
    Eyepiece::Direction direction = Eyepiece::Direction::Clockwise;
};

#endif // EYEPIECEPAGE_H
