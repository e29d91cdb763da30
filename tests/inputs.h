// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef INPUTS_H
#define INPUTS_H

#include <QByteArray>
#include <QDial>
#include <QDoubleSpinBox>
#include <QMetaType>
#include <QSignalBlocker>
#include <QString>
#include <QTest>
#include <QWidget>

// The window's five inputs, in the form's order: the speed of light in 10^8 m/s, the
// distances d, R and H in metres, and the dial's frequency in hertz.
struct Inputs
{
    double vluz, d, R, H;
    int f;
};
Q_DECLARE_METATYPE(Inputs)

// Their controls' object names, in the same order.
inline const char *const inputNames[] = {"num_vluz", "num_d", "num_R", "num_H", "varivolt"};

inline const Inputs startInputs {3.0, 15.0, 4.8, 0.2, 0};

// What the window's inputs hold.
inline Inputs inputsOf(const QWidget &window)
{
    const auto box = [&window](const char *name) {
        return window.findChild<QDoubleSpinBox *>(QLatin1String(name))->value();
    };
    return {box(inputNames[0]), box(inputNames[1]), box(inputNames[2]), box(inputNames[3]),
            window.findChild<QDial *>(QLatin1String(inputNames[4]))->value()};
}

// Sets the window's input of that name without its signals: no slot runs.
inline void setQuietly(QWidget *window, const char *name, double value)
{
    QObject *control = window->findChild<QObject *>(QLatin1String(name));
    const QSignalBlocker blocker(control);
    if (auto *box = qobject_cast<QDoubleSpinBox *>(control))
        box->setValue(value);
    else
        qobject_cast<QDial *>(control)->setValue(int(value));
}

inline void setQuietly(QWidget *window, const Inputs &inputs)
{
    const double values[] = {inputs.vluz, inputs.d, inputs.R, inputs.H, double(inputs.f)};
    for (int i = 0; i < 5; ++i)
        setQuietly(window, inputNames[i], values[i]);
}

// For a failure's message: "vluz 3, d 15, R 4.8, H 0.2, f 72".
inline QByteArray describe(const Inputs &in)
{
    return QStringLiteral("vluz %1, d %2, R %3, H %4, f %5")
        .arg(in.vluz)
        .arg(in.d)
        .arg(in.R)
        .arg(in.H)
        .arg(in.f)
        .toLatin1();
}

inline bool operator==(const Inputs &a, const Inputs &b)
{
    return a.vluz == b.vluz && a.d == b.d && a.R == b.R && a.H == b.H && a.f == b.f;
}

namespace QTest {
template<> inline char *toString(const Inputs &inputs)
{
    return qstrdup(describe(inputs).constData());
}
} // namespace QTest

#endif // INPUTS_H
