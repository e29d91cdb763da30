// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// The teacher's page's module: the challenge codes, the inputs' ranges and the displacement
// as the program makes and computes them, in a few kilobytes without Qt.

#include "challenge.h"
#include "displacement.h"
#include "parameter.h"
#include "receipt.h"

#include <algorithm>
#include <cmath>

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

using emscripten::val;

// What the page's form needs of an input a challenge can hide.
val parameter(std::size_t index)
{
    const Parameter &parameter = linkParameters.at(index);
    val description = val::object();
    description.set("name", std::string(parameter.name));
    description.set("minimum", parameter.minimum);
    description.set("maximum", parameter.maximum);
    description.set("decimals", parameter.decimals);
    return description;
}

std::uint32_t stepOf(std::size_t index, double value)
{
    return linkParameters.at(index).stepOf(value);
}

double valueAt(std::size_t index, std::uint32_t step)
{
    return linkParameters.at(index).valueAt(step);
}

// The steps of an array of a step or null for each input.
Challenge::Steps stepsOf(const val &steps)
{
    Challenge::Steps hidden;
    for (std::size_t i = 0; i < Challenge::inputs; ++i) {
        const val step = steps[i];
        if (!step.isNull() && !step.isUndefined())
            hidden[i] = step.as<std::uint32_t>();
    }
    return hidden;
}

// The code of the steps hidden, an array of a step or null for each input, in the lab mode
// that mode carries, with the salt of two random words; null when no challenge hides them.
val code(const val &steps, std::uint32_t mode, std::uint32_t high, std::uint32_t low)
{
    const std::optional<std::string> made = Challenge::code(stepsOf(steps), challengeStepCounts(),
                                                            mode, std::uint64_t(high) << 32 | low);
    return made ? val(*made) : val::null();
}

// What a code hides, as a class file keeps it: the steps (a step or null for each input)
// and the mode; null for a code that no challenge has.
val challenge(const std::string &text)
{
    std::uint32_t mode = 0;
    const std::optional<Challenge::Steps> hidden
        = Challenge::read(text, challengeStepCounts(), &mode);
    if (!hidden)
        return val::null();
    val steps = val::array();
    for (const std::optional<std::uint32_t> &step : *hidden)
        steps.call<void>("push", step ? val(*step) : val::null());
    val read = val::object();
    read.set("steps", steps);
    read.set("mode", mode);
    return read;
}

// A challenge's mode: lab mode, its scatter, and what the notebook works out (in the order
// of Worked).
std::uint32_t mode(bool eyepiece, int noise, int worked)
{
    return challengeMode(eyepiece, noise, Worked(worked));
}

// What a group's receipt says: the challenge's code, the try, and the answer and its
// uncertainty in steps; with older set for a receipt of an earlier version, which is told,
// never judged; null for a receipt that no answer gives. Nothing of the hidden value: the
// page judges an answer only against the value of a class it keeps.
val receipt(const std::string &text)
{
    std::optional<Receipt::Answer> answer = Receipt::read(text);
    const bool older = !answer;
    if (older)
        answer = Receipt::readOlder(text);
    if (!answer)
        return val::null();
    val read = val::object();
    read.set("code", answer->challenge);
    read.set("older", older);
    read.set("attempt", answer->attempt);
    read.set("value", answer->value);
    read.set("uncertainty", answer->uncertainty);
    return read;
}

// An answer in steps of an input judged against the input's hidden value, by the notebook's
// rules: the answer and its uncertainty in the input's unit, whether the notebook would
// check it, how far off it is in its uncertainties and the verdict (0 within, 1 within
// twice, 2 outside).
val judge(std::size_t input, double truth, std::uint32_t valueSteps, std::uint32_t uncertaintySteps)
{
    const double step = std::pow(10.0, -linkParameters.at(input).decimals);
    const double value = valueSteps * step;
    const double uncertainty = uncertaintySteps * step;
    val judged = val::object();
    judged.set("value", value);
    judged.set("uncertainty", uncertainty);
    judged.set("checkable", Receipt::isCheckable(value, uncertainty));
    judged.set("off", std::abs(value - truth) / std::max(uncertainty, step));
    judged.set("verdict", int(Receipt::judge(truth, value, uncertainty, step)));
    return judged;
}

// The label's figures for a set-up, "0.301593".
std::string figures(double vluz, double d, double R, double H, int f)
{
    return displacementFigures(displacement(d, R, H, vluz, f));
}

} // namespace

EMSCRIPTEN_BINDINGS(desafio)
{
    emscripten::constant("hideable", Challenge::inputs);
    emscripten::function("parameter", &parameter);
    emscripten::function("stepOf", &stepOf);
    emscripten::function("valueAt", &valueAt);
    emscripten::function("code", &code);
    emscripten::function("mode", &mode);
    emscripten::function("challenge", &challenge);
    emscripten::function("receipt", &receipt);
    emscripten::function("judge", &judge);
    emscripten::function("figures", &figures);
}
