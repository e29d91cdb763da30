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

// The code of the steps hidden, an array of a step or null for each input, in the lab mode
// that mode carries; null when no challenge hides them.
val code(const val &steps, std::uint32_t mode)
{
    Challenge::Steps hidden;
    for (std::size_t i = 0; i < Challenge::inputs; ++i) {
        const val step = steps[i];
        if (!step.isNull() && !step.isUndefined())
            hidden[i] = step.as<std::uint32_t>();
    }
    const std::optional<std::string> made = Challenge::code(hidden, challengeStepCounts(), mode);
    return made ? val(*made) : val::null();
}

// A challenge's mode: lab mode, its scatter, and what the notebook works out (in the order
// of Worked).
std::uint32_t mode(bool eyepiece, int noise, int worked)
{
    return challengeMode(eyepiece, noise, Worked(worked));
}

// What a group's receipt says, checked against its challenge's hidden value: the challenge's
// code, the try, the input answered, the answer and its uncertainty, the hidden value, how
// far off the answer is in its uncertainties and the verdict (0 within, 1 within twice, 2
// outside); null for a receipt that no answer gives.
val receipt(const std::string &text)
{
    const std::optional<Receipt::Answer> answer = Receipt::read(text);
    if (!answer)
        return val::null();
    const std::optional<Challenge::Steps> hidden
        = Challenge::read(answer->challenge, challengeStepCounts());
    if (!hidden)
        return val::null();
    const auto first = std::find_if(hidden->cbegin(), hidden->cend(),
                                    [](const auto &step) { return step.has_value(); });
    const std::size_t input = std::size_t(first - hidden->cbegin());
    const Parameter &parameter = linkParameters.at(input);
    const double step = std::pow(10.0, -parameter.decimals);
    const double truth = parameter.valueAt(**first);
    const double value = answer->value * step;
    const double uncertainty = answer->uncertainty * step;
    val read = val::object();
    read.set("code", answer->challenge);
    read.set("attempt", answer->attempt);
    read.set("input", input);
    read.set("value", value);
    read.set("uncertainty", uncertainty);
    read.set("hidden", truth);
    read.set("off", std::abs(value - truth) / std::max(uncertainty, step));
    read.set("verdict", int(Receipt::judge(truth, value, uncertainty, step)));
    return read;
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
    emscripten::function("receipt", &receipt);
    emscripten::function("figures", &figures);
}
