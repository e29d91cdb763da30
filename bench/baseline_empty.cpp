// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// The floor of any Qt Widgets program: one empty window of espelho's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("local4paint"));
    window.resize(617, 416);
    window.show();
    return app.exec();
}
