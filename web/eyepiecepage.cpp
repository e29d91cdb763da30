// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "eyepiecepage.h"

#include "displacement.h"
#include "experiment.h"
#include "seededrandom.h"
#include "written.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>

using emscripten::val;

namespace {

// Links the drawn micrometer eyepiece to the experiment in both directions. The script's actions
// come in through a free function and this pointer, which stays null until a page holding the
// eyepiece's elements is built. The experiment's signals come in through followLabMode and follow.
// The optional eyepiece exists only while lab mode has it on, and show writes its state into the
// page's elements.
EyepiecePage *page = nullptr;

void onEyepiece(const std::string &action, int argument)
{
    if (page)
        page->handle(action, argument);
}

val element(const char *id)
{
    return val::global("document").call<val>("getElementById", val(id));
}

void setAttribute(const char *id, const char *name, const QString &value)
{
    element(id).call<void>("setAttribute", val(name), val(value.toStdString()));
}

// The field in the drawing's own units: the drum's travel across it, a margin either side.
constexpr double width = 620, height = 150, margin = 18;

// Position 0 lands at 18.0 and the field's far end at 620 - 18 = 602.0. Nothing is clamped, so a
// position past the field falls beyond the margins. QString::number writes a decimal point in any
// locale, as SVG needs.
QString x(double position)
{
    return QString::number(margin + position / Eyepiece::field * (width - 2 * margin), 'f', 1);
}

// The reticle, a tick every 0,1 cm, a long one and its figure every 0,5 cm, made once.
QString scale()
{
    QString markup;
    // Counted in whole tenths so that no error adds up from tick to tick; rounding keeps the last
    // tick should the product fall just short of a whole number.
    for (int tenth = 0; tenth <= int(std::lround(Eyepiece::field * 10)); ++tenth) {
        const bool major = tenth % 5 == 0;
        markup += QStringLiteral("<path d=\"M%1 %2v-%3\"/>")
                      .arg(x(tenth / 10.0))
                      .arg(height - margin)
                      .arg(major ? 12 : 6);
        if (major)
            markup += QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>")
                          .arg(x(tenth / 10.0))
                          .arg(height - margin - 16)
                          .arg(Written::number(QString::number(tenth / 10.0, 'f', 1)));
    }
    return markup;
}

} // namespace

EMSCRIPTEN_BINDINGS(espelho_eyepiece)
{
    emscripten::function("espelhoEyepiece", &onEyepiece);
}

EyepiecePage::EyepiecePage(Experiment *experiment)
    : QObject(experiment)
    , experiment(experiment)
{
    // A page without the eyepiece, such as a test's, has nothing to show.
    if (element("ocular").isNull())
        return;
    // Set only past the check above, so on a page without the eyepiece the script's calls do
    // nothing.
    page = this;
    element("ocular-escala").set("innerHTML", val(scale().toStdString()));
    connect(experiment, &Experiment::labModeChanged, this, &EyepiecePage::followLabMode);
    connect(experiment, &Experiment::changed, this, &EyepiecePage::follow);
    followLabMode();
}

void EyepiecePage::handle(const std::string &action, int argument)
{
    // Outside lab mode there is no eyepiece to move.
    if (!eyepiece)
        return;
    if (action == "tambor") {
        eyepiece->setCrosshair(argument * Eyepiece::resolution);
    } else if (action == "sentido") {
        direction
            = argument ? Eyepiece::Direction::Clockwise : Eyepiece::Direction::CounterClockwise;
        eyepiece->setDirection(direction);
        // The experiment is told as well, since it keeps the mirror's turning apart from the
        // eyepiece's.
        experiment->setTurning(direction);
    }
    show();
}

// The caller makes sure that lab mode has the eyepiece on: it is used here unchecked. The reading
// is kept before show draws where the spot has moved to.
Measure EyepiecePage::take()
{
    const Measure measure {direction, eyepiece->take()};
    show();
    return measure;
}

// Needs no eyepiece, only the steps and the direction last chosen; the caller checks the range.
Measure EyepiecePage::typed(int steps) const
{
    return {direction, steps * Eyepiece::resolution};
}

void EyepiecePage::followLabMode()
{
    const LabMode mode = experiment->labMode();
    element("ocular").set("hidden", val(!mode.eyepiece));
    if (!mode.eyepiece) {
        // Dropping the eyepiece is what makes handle and follow return early.
        eyepiece.reset();
        return;
    }
    // The same link, the same scatter: seeded by the set-up and the challenge's code.
    eyepiece.emplace(mode.noise, SeededRandom::seedOf(experiment->query().toStdString()));
    // The eyepiece just made does not know the way chosen before, which outlives it in the member;
    // follow then gives it the displacement and draws it.
    eyepiece->setDirection(direction);
    follow();
}

void EyepiecePage::follow()
{
    if (!eyepiece)
        return;
    eyepiece->setDisplacement(displacementOf(experiment->values()));
    show();
}

void EyepiecePage::show()
{
    const double crosshair = eyepiece->crosshair();
    val drum = element("tambor");
    // Written back in the drum's steps, the same unit that "tambor" brings in.
    drum.set("value", val(Eyepiece::stepsOf(crosshair)));
    drum.call<void>("setAttribute", val("aria-valuetext"),
                    val((eyepiece->crosshairText() + QStringLiteral(", ") + eyepiece->sideText())
                            .toStdString()));
    setAttribute("ocular-cruz", "transform", QStringLiteral("translate(%1 0)").arg(x(crosshair)));
    setAttribute("ocular-zero", "cx", x(eyepiece->zero()));
    const bool held = eyepiece->holds(eyepiece->spot());
    setAttribute("ocular-ponto", "cx", x(eyepiece->spot()));
    // An SVG element has no hidden property: a spot past the field is made invisible.
    setAttribute("ocular-ponto", "visibility",
                 held ? QStringLiteral("visible") : QStringLiteral("hidden"));
    element("ocular-leitura").set("textContent", val(eyepiece->readingText().toStdString()));
    element("ocular-fora")
        .set("textContent", val(held ? std::string() : eyepiece->sideText().toStdString()));
}
