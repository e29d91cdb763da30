// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// The floor of any Qt program that shows espelho's form: a window of the same
// size with the same kinds of standard widgets at the same places, and no logic.

#include <QApplication>
#include <QDial>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A holder widget at a fixed place with a caption, a spin box and a unit.
void addRow(QWidget *parent, const QRect &geometry, const QString &caption, const QString &unit)
{
    auto *holder = new QWidget(parent);
    holder->setGeometry(geometry);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(caption, holder));
    row->addWidget(new QDoubleSpinBox(holder));
    row->addWidget(new QLabel(unit, holder));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(617, 416);

    addRow(&window, QRect(20, 310, 181, 41), QStringLiteral("vel. luz"),
           QStringLiteral("10e8 m/s"));
    auto *result = new QLabel(QStringLiteral("dS = 0 cm"), &window);
    result->setGeometry(10, 370, 191, 31);

    auto *parameters = new QGroupBox(QStringLiteral("Parâmetros"), &window);
    parameters->setGeometry(20, 10, 181, 291);
    addRow(parameters, QRect(0, 10, 181, 41), QStringLiteral("d:"), QStringLiteral("m"));
    addRow(parameters, QRect(0, 50, 183, 41), QStringLiteral("R:"), QStringLiteral("m"));
    addRow(parameters, QRect(0, 90, 181, 41), QStringLiteral("H:"), QStringLiteral("m"));
    auto *column = new QWidget(parameters);
    column->setGeometry(20, 140, 131, 141);
    auto *dialColumn = new QVBoxLayout(column);
    dialColumn->setContentsMargins(0, 0, 0, 0);
    dialColumn->addWidget(new QLabel(QStringLiteral("varivolt"), column));
    dialColumn->addWidget(new QDial(column));
    dialColumn->addWidget(new QLabel(QStringLiteral("0 Hz"), column));

    auto *simulation = new QGroupBox(QStringLiteral("Simulação"), &window);
    simulation->setGeometry(210, 10, 391, 391);
    auto *area = new QWidget(simulation);
    area->setObjectName(QStringLiteral("local4paint"));
    area->setGeometry(10, 20, 370, 360);

    window.show();
    return app.exec();
}
