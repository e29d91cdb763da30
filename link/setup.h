// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef SETUP_H
#define SETUP_H

#include "parameter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QWidget;

// A set-up of the window's five inputs as a teacher hands it out: a link to the page,
// "https://…/espelho/?d=10&f=720", or its parameters alone, "d=10&f=720". The page and the
// program read links alike. Each value is taken as a student would type it into its input,
// with a point or a comma as the decimal sign, rounded to the input's decimals; a value the
// input cannot take is told, never guessed, and the input keeps its default. A teacher's
// challenge, "desafio=CODE", hides the values its code carries: the inputs show "?" and
// take no change, and the link's other values set the rest.
class Setup
{
public:
    using Parameter = ::Parameter;
    static constexpr const std::array<Parameter, 5> &parameters = linkParameters;

    // Reads the links in order: names in any case, a later value of a parameter replaces an
    // earlier one, and parameters of no input are ignored.
    explicit Setup(const QStringList &links);

    // The code of a challenge hiding each input the links set, for a teacher without the
    // page; none, with the problem told, when the links set none, set f, or set all four.
    std::optional<QString> challenge();

    // What could not be taken, a sentence for each input, in Portuguese:
    // "d deve estar entre 0 e 99 metros; recebido: abc".
    QStringList problems() const { return notices; }

    // Sets the inputs of window that the links give, each through its own signals, as
    // typing would: the result and all that shows it follow. A hidden input shows "?", is
    // named unknown and takes no change.
    void applyTo(QWidget *window) const;

    // The values window's inputs hold now, in the order of parameters.
    static std::array<double, parameters.size()> inputsOf(const QWidget *window);

    // What a hidden input shows, and the notebook shows in its place.
    static constexpr char unknown = '?';
    // Whether an input of window is one a challenge hides.
    static bool isHidden(const QWidget *input);
    // Those of window's inputs, a bit each in the order of parameters.
    static unsigned hiddenOf(const QWidget *window);

    // The parameters of a link to the set-up window shows now: "vluz=3&d=15&R=4.8&H=0.2&f=0",
    // with a challenge's code in place of what it hides: "desafio=…&R=4.8&H=0.2&f=0".
    static QString query(const QWidget *window);

    // The parameters and their ranges, for the program's help.
    static QString parameterHelp();

private:
    struct Value
    {
        std::size_t parameter; // its index in parameters
        double value;
        bool hidden;
    };
    QList<Value> values;
    QStringList notices;
};

#endif // SETUP_H
