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

private slots:
    void on_num_d_valueChanged(double);
    void on_num_R_valueChanged(double);
    void on_num_H_valueChanged(double);
    void on_num_vluz_valueChanged(double);
    void on_varivolt_valueChanged(int);

private:
    void showDisplacement(double d, double R, double H, double v, int f);

    std::unique_ptr<Ui_WidgetClass> ui;
};

#endif // WIDGET_H
