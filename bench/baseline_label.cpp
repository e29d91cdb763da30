// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// The floor of any Qt page: one label of espelho's size, built from the same Qt and shown
// in espelho's page, which reports the label's text as espelho reports its result.

#include <QApplication>
#include <QLabel>

#include <emscripten/val.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("dS = 0 cm"));
    label.resize(617, 416);
    label.showFullScreen();
    using emscripten::val;
    val result = val::global("document").call<val>("getElementById", val("resultado"));
    result.set("textContent", val(label.text().toStdString()));
    return app.exec();
}
