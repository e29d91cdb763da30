// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef WIDGET_H
#define WIDGET_H

#include "eyepiece.h"

#include <QWidget>

#include <memory>
#include <optional>

class Ui_WidgetClass;

class Widget : public QWidget
{
    Q_OBJECT

public:
    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    // In lab mode the class measures dS: the result label shows no figure of it, a screen
    // reader hears none, and the diagram shows the experiment, the displaced beam to the
    // side that the mirror's turning sends it, not the figure.
    void setMeasured(std::optional<Eyepiece::Direction> turning);

private slots:
    void on_num_d_valueChanged(double);
    void on_num_R_valueChanged(double);
    void on_num_H_valueChanged(double);
    void on_num_vluz_valueChanged(double);
    void on_varivolt_valueChanged(int);

private:
    void showDisplacement(double d, double R, double H, double v, int f);

    std::unique_ptr<Ui_WidgetClass> ui;
    bool displacementShown = true;
};

#endif // WIDGET_H
