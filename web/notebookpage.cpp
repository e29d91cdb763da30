// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "notebookpage.h"

#include "experiment.h"
#include "eyepiecepage.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>

using emscripten::val;

// Once the browser has shown the frame that comes next.
EM_JS(void, espelho_show_notebook_after_a_frame, (), {
    requestAnimationFrame(
        function() { setTimeout(function() { Module.espelhoNotebook("mostrar", 0); }); });
});

namespace {

// Carries the notebook between the page's elements and the controller that records, answers and
// removes. The script's calls pass through the two free functions below and this pointer, null
// until a page with a notebook is built; the text they return goes back to the script. Actions
// that alter the notebook do not redraw it themselves: its changed signal leads to show, which
// updates the table and then the graph.
NotebookPage *page = nullptr;

std::string onNotebook(const std::string &action, int argument)
{
    return page ? page->handle(action, argument) : std::string();
}

std::string onAnswer(const std::string &typed)
{
    return page ? page->answer(typed) : std::string();
}

val element(const char *id)
{
    return val::global("document").call<val>("getElementById", val(id));
}

void setText(const char *id, const QString &text)
{
    element(id).set("textContent", val(text.toStdString()));
}

// Markup, here and for the table's rows, made of numbers and fixed texts alone, never of
// what a user typed.
void setMarkup(const char *id, const QString &markup)
{
    element(id).set("innerHTML", val(markup.toStdString()));
}

// Six significant digits, with a decimal point whatever the locale, as SVG needs.
QString coordinate(double value)
{
    return QString::number(value, 'g', 6);
}

// The graph's box in the SVG's own units, and the room around it for ticks and titles.
constexpr double width = 360, height = 250;
// These leave a plot of 360 - 58 - 14 = 288 by 250 - 22 - 40 = 188 units: x runs from 58 to 346
// and y from 22 to 210.
constexpr double left = 58, right = 14, top = 22, bottom = 40;

QString svg(const Graph &graph)
{
    // The middle of the range lands at 58 + 0.5 * 288 = 202. The range must not be empty, as its
    // width is the divisor.
    auto x = [&graph](double value) {
        return coordinate(left
                          + (value - graph.xMinimum()) / (graph.xMaximum() - graph.xMinimum())
                              * (width - left - right));
    };
    // The y axis starts at zero, so only a maximum is needed. SVG's y grows downwards, hence the
    // subtraction: 0 lands at 210, the maximum at 22 and half of it at 116.
    auto y = [&graph](double value) {
        return coordinate(height - bottom - value / graph.yMaximum() * (height - top - bottom));
    };
    // One stroke draws both axes: from the top of the y axis down to the corner, then right along
    // x.
    QString s = QStringLiteral("<g class=\"eixos\"><path d=\"M%1 %2V%3H%4\"/>")
                    .arg(coordinate(left), coordinate(top), coordinate(height - bottom),
                         coordinate(width - right));
    // Passing all the strings to one arg call fills the places in a single pass, so a percent sign
    // in a label would not be taken for a place.
    for (const Graph::Tick &tick : graph.xTicks())
        s += QStringLiteral(
                 "<path d=\"M%1 %2v4\"/><text x=\"%1\" y=\"%3\" text-anchor=\"middle\">%4</text>")
                 .arg(x(tick.value), coordinate(height - bottom), coordinate(height - bottom + 16),
                      tick.label);
    // The tick reaches 4 units left of the axis and the label ends 7 units left of it; the dy
    // brings the text's middle level with the tick.
    for (const Graph::Tick &tick : graph.yTicks())
        s += QStringLiteral("<path d=\"M%1 %2h-4\"/><text x=\"%3\" y=\"%2\" dy=\"0.35em\" "
                            "text-anchor=\"end\">%4</text>")
                 .arg(coordinate(left), y(tick.value), coordinate(left - 7), tick.label);
    // The x title is centred under the plot, not the whole drawing, at (58 + 360 - 14) / 2 = 202;
    // the y title sits in the corner above the plot.
    s += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text><text x=\"4\" "
                        "y=\"13\">%4</text></g>")
             .arg(coordinate((left + width - right) / 2), coordinate(height - 4), graph.xTitle(),
                  graph.yTitle());
    // The fitted line is drawn before the points, which therefore show on top of it.
    if (graph.slope())
        s += QStringLiteral("<line class=\"reta\" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>")
                 .arg(x(graph.lineStart().x()), y(graph.lineStart().y()), x(graph.lineEnd().x()),
                      y(graph.lineEnd().y()));
    // Those left out of the fit first, so that a fitted one on top of one shows.
    for (const bool fitted : {false, true}) {
        for (const Graph::Point &point : graph.points()) {
            if (point.fitted == fitted)
                s += QStringLiteral("<circle class=\"%1\" cx=\"%2\" cy=\"%3\" r=\"3.5\"/>")
                         .arg(fitted ? QStringLiteral("ajustada") : QStringLiteral("fora"),
                              x(point.value.x()), y(point.value.y()));
        }
    }
    return s;
}

} // namespace

EMSCRIPTEN_BINDINGS(espelho_notebook)
{
    // The script run after the first frame calls the module by this very name, with "mostrar": the
    // two must change together.
    emscripten::function("espelhoNotebook", &onNotebook);
    emscripten::function("espelhoAnswer", &onAnswer);
}

NotebookPage::NotebookPage(Experiment *experiment, EyepiecePage *eyepiece)
    : QObject(experiment)
    , experiment(experiment)
    , eyepiece(eyepiece)
    , controller(&storage)
    , notebook(*controller.notebook())
{
    // A page without the notebook, such as a test's, has nothing to show.
    if (element("caderno").isNull())
        return;
    // From here on the script's calls reach this object; without the notebook's element they get
    // an empty string.
    page = this;
    // Needed once here, as show makes the headers again only when the columns change.
    showHeaders();
    val axes = element("eixo");
    const QStringList names = Graph::axisNames();
    const QStringList spokenNames = Graph::spokenAxisNames();
    // The argument of "eixo" is cast straight to Graph::Axis, so the names must come in the
    // enumeration's order for an option's index to name its axis.
    for (int axis = 0; axis < names.size(); ++axis) {
        val option = val::global("document").call<val>("createElement", val("option"));
        option.set("textContent", val(names[axis].toStdString()));
        option.call<void>("setAttribute", val("aria-label"), val(spokenNames[axis].toStdString()));
        axes.call<void>("appendChild", option);
    }
    connect(&notebook, &Notebook::changed, this, &NotebookPage::show);
    connect(experiment, &Experiment::labModeChanged, this, &NotebookPage::followLabMode);
    // The signal tells only of later changes, so the state at the start is taken by hand.
    followLabMode();
    // In a teacher's challenge, the group's answer.
    element("resposta-linha").set("hidden", val(experiment->hidden() == 0));
    // A returning student's thousand readings are some twenty thousand elements: laid out
    // after the window's first frame, which they would hold back.
    espelho_show_notebook_after_a_frame();
    // The section appears at once, with its headers and choices; rows and graph come with the
    // "mostrar" that was just put off.
    element("caderno").set("hidden", val(false));
}

// The answer goes to the controller with the experiment's values, hidden inputs and challenge as
// they are now. What it says is both written on the page and returned to the script.
std::string NotebookPage::answer(const std::string &typed)
{
    const QString told = controller.answer(QString::fromStdString(typed), experiment->values(),
                                           experiment->hidden(), experiment->challengeMode(),
                                           experiment->challengeSalt());
    setText("veredito", told);
    return told.toStdString();
}

void NotebookPage::showHeaders()
{
    QString headers;
    const QStringList written = Notebook::headers(columns);
    const QStringList spoken = Notebook::spokenHeaders(columns);
    // Screen readers name a cell's column by its header's text, not its label: the words
    // are the text they read, the symbols hidden from them.
    for (int column = 0; column < written.size(); ++column)
        headers += QStringLiteral("<th scope=\"col\"><span aria-hidden=\"true\">%1</span>"
                                  "<span class=\"leitor\">%2</span></th>")
                       .arg(written[column], spoken[column]);
    // The last column, of the remove buttons, has a header only for screen readers.
    setMarkup(
        "medidas-cabecalho",
        QStringLiteral("<tr>") + headers
            + QStringLiteral("<th scope=\"col\"><span class=\"leitor\">Remover</span></th></tr>"));
}

// Only mirrors the lab mode in the switch and the button's title; the eyepiece's own elements are
// followed by EyepiecePage.
void NotebookPage::followLabMode()
{
    const LabMode mode = experiment->labMode();
    val labSwitch = element("ocular-ligada");
    labSwitch.set("checked", val(mode.eyepiece));
    // A challenge that carries lab mode keeps it.
    labSwitch.set("disabled", val(mode.fixed));
    element("registrar")
        .call<void>("setAttribute", val("title"),
                    val(mode.eyepiece ? "Registra a leitura da ocular no caderno (Ctrl+Enter)"
                                      : "Registra os valores e o dS no caderno (Ctrl+Enter)"));
}

// Returns the text the script asked for: a message, or the table itself for "tsv" and "csv".
// Actions with nothing to tell, and unknown ones, give an empty string.
std::string NotebookPage::handle(const std::string &action, int argument)
{
    if (action == "registrar") {
        // The eyepiece may be read only while lab mode has it on, as take does not check. Each
        // take moves the spot, so it is called just once for a record; without the eyepiece the
        // record carries no measure.
        const bool measuring = experiment->labMode().eyepiece;
        return controller
            .record(experiment->values(), experiment->hidden(),
                    measuring ? std::optional(eyepiece->take()) : std::nullopt,
                    experiment->challengeMode(), experiment->challengeSalt())
            .toStdString();
    } else if (action == "registrar-mao") {
        // A typed reading must lie within the drum's travel, from step 0 to the field's length in
        // steps, both included. Anything else records nothing and returns an empty string.
        if (!experiment->labMode().eyepiece || argument < 0
            || argument > int(std::lround(Eyepiece::field / Eyepiece::resolution)))
            return std::string();
        return controller
            .record(experiment->values(), experiment->hidden(), eyepiece->typed(argument),
                    experiment->challengeMode(), experiment->challengeSalt())
            .toStdString();
    } else if (action == "ocular") {
        // Changes a copy, so that the mode's other settings, such as the scatter, go back as they
        // were. A fixed mode is left alone even if the script asks.
        LabMode mode = experiment->labMode();
        mode.eyepiece = argument != 0;
        if (!mode.fixed)
            experiment->setLabMode(mode);
    } else if (action == "ajuste-ocular") {
        // Alters only what the graph fits, so the table is not gone through again.
        against = argument ? SpeedFit::Against::Displacement : SpeedFit::Against::Position;
        showGraph();
    } else if (action == "remover") {
        return controller.remove(argument).toStdString();
    } else if (action == "limpar") {
        return controller.clear().toStdString();
    } else if (action == "desfazer") {
        return controller.undoClear().toStdString();
    } else if (action == "copiada") {
        return NotebookController::copied(argument != 0).toStdString();
    } else if (action == "salva") {
        return NotebookController::savedAs(QStringLiteral("medidas.csv")).toStdString();
    } else if (action == "eixo") {
        axis = Graph::Axis(argument);
        showGraph();
    } else if (action == "recarregar") {
        // The page asks for this when the stored notebook was changed elsewhere, as by another
        // tab.
        notebook.reload();
    } else if (action == "tsv") {
        return notebook.tsv().toStdString();
    } else if (action == "csv") {
        return notebook.csv().toStdString();
    } else if (action == "mostrar") {
        show();
    }
    return std::string();
}

// Brings the table from the readings it shows, kept in listed, to the notebook's present ones,
// then updates the buttons, the notice and the graph. It relies on listed matching the table's
// rows exactly: whoever alters one must alter the other.
void NotebookPage::show()
{
    // Only the rows that changed: the browser lays out a full table made anew in a third of
    // a second, a row put in or taken out in a hundredth.
    val body = element("medidas-linhas");
    // The eyepiece's readings have columns of their own: the rows are made anew.
    if (const Notebook::Columns now = Notebook::columnsOf(notebook.readings()); now != columns) {
        // Emptying the table and the list together makes every reading count as inserted below, so
        // all rows are written with the new columns.
        columns = now;
        body.set("innerHTML", val(std::string()));
        listed.clear();
        showHeaders();
    }
    // The browser keeps this collection live: it follows each row removed or inserted below
    // without being fetched again.
    val rows = body["children"];
    for (const RowChange &change : Notebook::rowChanges(listed, notebook.readings())) {
        // The index stays the same because the rows below move up: three removals at row 2 take
        // out what were rows 2, 3 and 4.
        for (int removed = 0; removed < change.removed; ++removed)
            rows[change.row].call<void>("remove");
        QString markup;
        // A run of new rows is gathered into one piece of markup and inserted at once. The arg
        // call binds to the last literal alone, so the cells' text is never searched for places;
        // the button carries the reading's number, which does not shift as a row's position does.
        for (const Reading &reading : change.inserted) {
            markup += QStringLiteral("<tr><td>")
                + Notebook::cells(reading, columns).join(QStringLiteral("</td><td>"))
                + QStringLiteral("</td><td><button type=\"button\" data-remover=\"%1\" "
                                 "aria-label=\"Remover a medida %1\">Remover</button></td></tr>")
                      .arg(reading.number);
        }
        // A change that only removes rows is done by now.
        if (markup.isEmpty())
            continue;
        // New rows go before the one now at that position. With 5 rows left, position 5 has no row
        // to go before, so they are added at the table's end.
        if (change.row < rows["length"].as<int>())
            rows[change.row].call<void>("insertAdjacentHTML", val("beforebegin"),
                                        val(markup.toStdString()));
        else
            body.call<void>("insertAdjacentHTML", val("beforeend"), val(markup.toStdString()));
    }
    // Recorded only after the table has been changed, as the starting point for the next
    // comparison.
    listed = notebook.readings();
    const bool empty = notebook.readings().isEmpty();
    for (const char *id : {"limpar", "copiar-tabela", "salvar-csv"})
        element(id).set("disabled", val(empty));
    // Shown only while a clearing can still be undone.
    element("desfazer").set("hidden", val(!notebook.canUndoClear()));
    val notice = element("caderno-aviso");
    notice.set("textContent", val(notebook.problem().toStdString()));
    notice.set("hidden", val(notebook.problem().isEmpty()));
    showGraph();
}

// Unlike the table, the drawing is made whole each time, from the readings, the chosen axis and
// what the eyepiece's fit is against. It is called alone when just a choice changes.
void NotebookPage::showGraph()
{
    const Graph graph(notebook.readings(), axis, against);
    // The eyepiece's graph is against f, of positions or of dS.
    element("eixo-escolha").set("hidden", val(graph.ofEyepiece()));
    // The two choices exclude each other: one is hidden exactly when the other shows.
    element("ajuste-ocular-escolha").set("hidden", val(!graph.ofEyepiece()));
    QStringList groups;
    for (const MeasureGroup &group : Notebook::groupsOf(notebook.readings()))
        groups.append(Notebook::groupText(group));
    setText("grupos", groups.join(QStringLiteral("; ")));
    val drawing = element("grafico");
    drawing.set("innerHTML", val(svg(graph).toStdString()));
    // The drawing's markup says little when read aloud, so its label is renewed with it to
    // describe the same graph.
    drawing.call<void>("setAttribute", val("aria-label"), val(graph.description().toStdString()));
    // Shown, and read by a screen reader's voice right.
    setText("ajuste", graph.fitText());
    setText("ajuste-falado", graph.spokenFitText());
    setText("inclinacao", graph.slopeText());
    setText("inclinacao-falada", graph.spokenSlopeText());
    setText("velocidade", graph.speedText());
    setText("velocidade-falada", graph.spokenSpeedText());
}
