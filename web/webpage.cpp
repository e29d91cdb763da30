// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "webpage.h"

#include "experiment.h"
#include "eyepiecepage.h"
#include "notebookpage.h"
#include "pagecontrols.h"
#include "setup.h"

#include <QLabel>

#include <emscripten/val.h>

using emscripten::val;

namespace {

val element(const char *id)
{
    return val::global("document").call<val>("getElementById", val(id));
}

void setTextContent(const char *id, const QString &text)
{
    val shown = element(id);
    // A page without the element, such as a test's, has nothing to update.
    if (!shown.isNull())
        shown.set("textContent", val(text.toStdString()));
}

// What the window shows now: the result as it is spoken, the diagram's description, and
// the link to the set-up.
void show(const Experiment *experiment)
{
    const QWidget *window = experiment->window();
    const auto *result = window->findChild<const QLabel *>(QStringLiteral("label_ds_value"));
    const auto *diagram = window->findChild<const QWidget *>(QStringLiteral("local4paint"));
    setTextContent("resultado", result->accessibleName());
    setTextContent("descricao", diagram->accessibleDescription());
    val link = element("link");
    if (!link.isNull())
        link.set("href", val((QLatin1Char('?') + experiment->query()).toStdString()));
}

// A teacher's challenge, told above the window: "Desafio: descubra a velocidade da luz e d
// pelas suas medidas".
void showChallenge(const Experiment *experiment)
{
    if (experiment->hidden() == 0)
        return;
    QStringList names;
    for (std::size_t i = 0; i < Setup::parameters.size(); ++i) {
        if (experiment->isHidden(Input(i)))
            names.append(Input(i) == Input::Vluz ? QStringLiteral("a velocidade da luz")
                                                 : QLatin1String(Setup::parameters[i].name));
    }
    const QString last = names.takeLast();
    const QString all
        = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
    setTextContent("desafio", QStringLiteral("Desafio: descubra %1 pelas suas medidas").arg(all));
    val heading = element("desafio");
    if (!heading.isNull())
        heading.set("hidden", val(false));
}

} // namespace

void WebPage::attach(Experiment *experiment)
{
    showChallenge(experiment);
    new PageControls(experiment,
                     experiment->window()->findChild<QWidget *>(QStringLiteral("local4paint")));
    new NotebookPage(experiment, new EyepiecePage(experiment));
    show(experiment);
    for (const auto change :
         {&Experiment::changed, &Experiment::labModeChanged, &Experiment::turningChanged})
        QObject::connect(experiment, change, experiment, [experiment] { show(experiment); });
}

void WebPage::showProblems(const QStringList &problems)
{
    val notice = element("aviso");
    if (notice.isNull() || problems.isEmpty())
        return;
    // As text, never markup: the values come from the address.
    for (const QString &problem : problems) {
        val line = val::global("document").call<val>("createElement", val("p"));
        line.set("textContent", val(problem.toStdString()));
        notice.call<void>("appendChild", line);
    }
    notice.set("hidden", val(false));
}
