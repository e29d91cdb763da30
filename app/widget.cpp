// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "widget.h"

#include "displacement.h"
#include "displacementtext.h"
#include "resultaccessible.h"
#include "spinboxaccessible.h"
#include "spoken.h"
#include "ui_widget.h"

#include <QAccessible>

Widget::Widget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_WidgetClass)
{
    // Before the form exists: interfaces are made once per object and kept.
    static const bool spokenInPortuguese
        = (QAccessible::installFactory(ResultAccessible::create),
           QAccessible::installFactory(SpinBoxAccessible::create), true);
    Q_UNUSED(spokenInPortuguese);
    // Connects the slots below by name, after the controls hold their
    // defaults: nothing is computed until the user changes an input.
    ui->setupUi(this);
}

Widget::~Widget() = default;

// Each slot takes its own input from the signal, since the control may not
// report it yet, and reads the other four from their controls.

void Widget::on_num_d_valueChanged(double d)
{
    showDisplacement(d, ui->num_R->value(), ui->num_H->value(), ui->num_vluz->value(),
                     ui->varivolt->value());
}

void Widget::on_num_R_valueChanged(double R)
{
    showDisplacement(ui->num_d->value(), R, ui->num_H->value(), ui->num_vluz->value(),
                     ui->varivolt->value());
}

void Widget::on_num_H_valueChanged(double H)
{
    showDisplacement(ui->num_d->value(), ui->num_R->value(), H, ui->num_vluz->value(),
                     ui->varivolt->value());
}

void Widget::on_num_vluz_valueChanged(double v)
{
    showDisplacement(ui->num_d->value(), ui->num_R->value(), ui->num_H->value(), v,
                     ui->varivolt->value());
}

void Widget::on_varivolt_valueChanged(int f)
{
    showDisplacement(ui->num_d->value(), ui->num_R->value(), ui->num_H->value(),
                     ui->num_vluz->value(), f);
}

void Widget::setMeasured(std::optional<Eyepiece::Direction> turning)
{
    displacementShown = !turning;
    ui->local4paint->setMeasured(turning);
    showDisplacement(ui->num_d->value(), ui->num_R->value(), ui->num_H->value(),
                     ui->num_vluz->value(), ui->varivolt->value());
}

void Widget::showDisplacement(double d, double R, double H, double v, int f)
{
    ui->local4paint->ds = displacement(d, R, H, v, f);
    ui->local4paint->update();
    ui->local4paint->setAccessibleDescription(ui->local4paint->description());
    if (!displacementShown) {
        ui->label_ds_value->setText(QStringLiteral("dS = ? cm"));
        ui->label_ds_value->setAccessibleName(QStringLiteral("dS: meça com a ocular"));
        return;
    }
    // Formatted from the stored double, so the label shows what the diagram draws.
    ui->label_ds_value->setText(displacementText(ui->local4paint->ds));
    ui->label_ds_value->setAccessibleName(Spoken::result(ui->local4paint->ds));
    ResultAccessible::announce(ui->label_ds_value);
}
