// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef WIDGET_H
#define WIDGET_H

#include <QWidget>

#include <memory>

class Ui_WidgetClass;

class Widget : public QWidget
{
    Q_OBJECT

public:
    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    // In lab mode the class measures dS: the result label and the diagram's description
    // then show no figure of it, and a screen reader hears none.
    void setDisplacementShown(bool shown);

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
