// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef EYEPIECEWINDOW_H
#define EYEPIECEWINDOW_H

#include "eyepiece.h"
#include "notebook.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class EyepieceView;
class Experiment;
class QAction;
class Ui_EyepieceWindowClass;

// The micrometer eyepiece's own window in lab mode, "Ocular micrométrica": the magnified
// field with its drum, the way the mirror turns, and what records a reading, the drum's or
// one typed by hand. Its spot follows the experiment's dS as the inputs change.
class EyepieceWindow : public QWidget
{
    Q_OBJECT

public:
    // record is the action that records a reading of the eyepiece.
    EyepieceWindow(Experiment *experiment, QAction *record, QWidget *parent = nullptr);
    ~EyepieceWindow() override;

    // A new eyepiece for a session: its spot scattering as noise sets, from seed.
    void start(int noise, std::uint64_t seed);
    // The drum's reading and the mirror's way; the spot moves on, as the next look finds it.
    Measure take();

signals:
    // A reading the student typed, to record.
    void typed(const Measure &measure);

private:
    void follow();
    Eyepiece::Direction direction() const;

    Experiment *experiment;
    std::unique_ptr<Ui_EyepieceWindowClass> ui;
    std::unique_ptr<Eyepiece> eyepiece;
    EyepieceView *view = nullptr;
};

#endif // EYEPIECEWINDOW_H
