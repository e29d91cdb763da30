// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef SETUP_H
#define SETUP_H

#include "parameter.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// How a class measures dS: read from the result label, or, in lab mode ("ocular=1"), with
// the micrometer eyepiece, whose spot scatters as much as "ruido=0", "1" (a good school
// lab, as when not said) or "2" (a poor one) sets. A challenge's code may carry lab mode:
// it is then fixed, and neither the link's other parameters nor a switch turn it off; and
// it carries what the class's notebook works out from its fit.
struct LabMode
{
    bool eyepiece = false;
    int noise = 1;
    bool fixed = false;
    // What the notebook works out, as a challenge's code says.
    Worked worked = Worked::Speed;

    bool operator==(const LabMode &other) const
    {
        return eyepiece == other.eyepiece && noise == other.noise && fixed == other.fixed
            && worked == other.worked;
    }
};

// A set-up of the window's five inputs and of the lab mode as a teacher hands it out: a
// link to the page, "https://…/espelho/?d=10&f=720", or its parameters alone, "d=10&f=720".
// The page and the program read links alike. Each value is taken as a student would type it
// into its input, with a point or a comma as the decimal sign, rounded to the input's
// decimals; a value the input cannot take is told, never guessed, and the input keeps its
// default. A teacher's challenge, "desafio=CODE", hides the values its code carries: the
// inputs show "?" and take no change, and the link's other values set the rest.
class Setup
{
public:
    using Parameter = ::Parameter;
    static constexpr const std::array<Parameter, inputCount> &parameters = linkParameters;

    // Reads the links in order: names in any case, a later value of a parameter replaces an
    // earlier one, and parameters of no input are ignored.
    explicit Setup(const QStringList &links);

    // The code of a challenge hiding each input the links set, in lab mode where they ask
    // for it and with the notebook working out what "mostra=c", "inclinacao" or "tabela"
    // says (c when not said), for a teacher without the page; none, with the problem told,
    // when the links set none, set f, or set all four.
    std::optional<QString> challenge();

    // What could not be taken, a sentence for each input, in Portuguese:
    // "d deve estar entre 0 e 99 metros; recebido: abc".
    QStringList problems() const { return notices; }

    // The value each input gets from the links, for those they set.
    std::array<std::optional<double>, inputCount> values() const;
    // The inputs a challenge hides, a bit each in the order of parameters: they show
    // unknown, take no change, and keep the value the challenge's code carries.
    unsigned hidden() const;
    // The lab mode the links ask for, if they say any of it; what they do not say of it is
    // as when off.
    std::optional<LabMode> labMode() const;
    // Which of the codes that hide the same values the challenge's is: the links to it and
    // its notebook's readings carry that code.
    std::uint64_t salt() const { return codeSalt; }

    // What a hidden input shows, and the notebook shows in its place.
    static constexpr char unknown = '?';

    // The parameters of a link to a set-up of these values: "vluz=3&d=15&R=4.8&H=0.2&f=0",
    // with a challenge's code in place of the hidden ones: "desafio=…&R=4.8&H=0.2&f=0".
    static QString query(const InputValues &values, unsigned hidden);
    // And with the lab mode, when it is on: "…&ocular=1&ruido=1", or in the challenge's
    // code when the code carries it.
    static QString query(const InputValues &values, unsigned hidden, const LabMode &lab,
                         std::uint64_t salt = 0);

    // A lab mode as a challenge's code carries it.
    static std::uint32_t challengeModeOf(const LabMode &lab);

    // The parameters and their ranges, for the program's help.
    static QString parameterHelp();

private:
    void readLabMode(const std::optional<QString> &eyepiece, const std::optional<QString> &noise);
    void readWorked(const QString &text);

    std::array<std::optional<double>, inputCount> given;
    unsigned hiddenInputs = 0;
    std::uint64_t codeSalt = 0;
    std::optional<LabMode> lab;
    // What a challenge made of the links has its notebook work out.
    Worked asked = Worked::Speed;
    QStringList notices;
};

#endif // SETUP_H
