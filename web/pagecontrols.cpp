// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "pagecontrols.h"

#include "experiment.h"
#include "spoken.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <emscripten/bind.h>

#include <string>
#include <utility>

using emscripten::val;

namespace {

PageControls *controls = nullptr;

void onPageEvent(val event)
{
    if (controls)
        controls->handleEvent(std::move(event));
}

} // namespace

EMSCRIPTEN_BINDINGS(espelho_page_controls)
{
    emscripten::function("espelhoPageEvent", &onPageEvent);
}

namespace {

val document()
{
    return val::global("document");
}

QString toQString(const val &text)
{
    return QString::fromStdString(text.as<std::string>());
}

// The browser's names of the keys that edit a box or turn the dial, besides characters.
Qt::Key namedKey(const QString &name)
{
    static const std::pair<const char *, Qt::Key> keys[] = {
        {"ArrowUp", Qt::Key_Up},          {"ArrowDown", Qt::Key_Down},
        {"ArrowLeft", Qt::Key_Left},      {"ArrowRight", Qt::Key_Right},
        {"PageUp", Qt::Key_PageUp},       {"PageDown", Qt::Key_PageDown},
        {"Home", Qt::Key_Home},           {"End", Qt::Key_End},
        {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
        {"Enter", Qt::Key_Return},        {"Escape", Qt::Key_Escape},
    };
    for (const auto &[browser, qt] : keys) {
        if (name == QLatin1String(browser))
            return qt;
    }
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers modifiers(const val &event)
{
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ShiftModifier, event["shiftKey"].as<bool>());
    held.setFlag(Qt::ControlModifier, event["ctrlKey"].as<bool>());
    held.setFlag(Qt::AltModifier, event["altKey"].as<bool>());
    held.setFlag(Qt::MetaModifier, event["metaKey"].as<bool>());
    return held;
}

void sendKey(QWidget *widget, int key, Qt::KeyboardModifiers held, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, held, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, held, text);
    QCoreApplication::sendEvent(widget, &release);
}

void setAttribute(val &element, const char *name, const std::string &value)
{
    element.call<void>("setAttribute", val(name), val(value));
}

std::string number(double value)
{
    return QString::number(value).toStdString();
}

} // namespace

PageControls::PageControls(Experiment *experiment, QWidget *diagram)
    : QObject(experiment->window())
    , experiment(experiment)
    , window(experiment->window())
{
    val layer = document().call<val>("getElementById", val("controles"));
    // A page without the layer, such as a test's, has no controls to keep.
    if (layer.isNull())
        return;
    controls = this;

    // The page's Tab order is the order of the elements: the window's focus chain.
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((qobject_cast<QDoubleSpinBox *>(w) || qobject_cast<QAbstractSlider *>(w))
            && (w->focusPolicy() & Qt::TabFocus))
            widgets.append(w);
    }
    const val listener = val::module_property("espelhoPageEvent");
    for (int i = 0; i < widgets.size(); ++i) {
        val element = document().call<val>("createElement", val("input"));
        if (const auto *box = qobject_cast<QDoubleSpinBox *>(widgets[i])) {
            element.set("type", val("text"));
            setAttribute(element, "inputmode", "decimal");
            setAttribute(element, "role", "spinbutton");
            setAttribute(element, "autocomplete", "off");
            setAttribute(element, "spellcheck", "false");
            // A challenge's hidden value is in no attribute: the field holds the "?" alone.
            if (experiment->hides(box)) {
                element.set("readOnly", val(true));
            } else {
                setAttribute(element, "aria-valuemin", number(box->minimum()));
                setAttribute(element, "aria-valuemax", number(box->maximum()));
            }
        } else {
            const auto *dial = qobject_cast<QAbstractSlider *>(widgets[i]);
            element.set("type", val("range"));
            element.set("min", val(dial->minimum()));
            element.set("max", val(dial->maximum()));
            element.set("step", val(dial->singleStep()));
        }
        setAttribute(element, "aria-label", widgets[i]->accessibleName().toStdString());
        setAttribute(element, "data-control", std::to_string(i));
        for (const char *type : {"keydown", "input", "focus"})
            element.call<void>("addEventListener", val(type), listener);
        layer.call<void>("appendChild", element);
        elements.append(element);
        showValue(i);

        if (auto *box = qobject_cast<QDoubleSpinBox *>(widgets[i]))
            connect(box, &QDoubleSpinBox::textChanged, this, [this, i] { showValue(i); });
        else
            connect(qobject_cast<QAbstractSlider *>(widgets[i]), &QAbstractSlider::valueChanged,
                    this, [this, i] { showValue(i); });
    }

    // The diagram: a picture with a name, described by the page's description.
    val picture = document().call<val>("createElement", val("div"));
    setAttribute(picture, "role", "img");
    setAttribute(picture, "aria-label", diagram->accessibleName().toStdString());
    setAttribute(picture, "aria-describedby", "descricao");
    layer.call<void>("appendChild", picture);
    widgets.append(diagram);
    elements.append(picture);

    // Each element lies where its widget is drawn, once the window's layouts have placed it.
    for (int i = 0; i < widgets.size(); ++i) {
        widgets[i]->installEventFilter(this);
        place(i);
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusPage(now); });
}

PageControls::~PageControls()
{
    if (controls == this)
        controls = nullptr;
}

void PageControls::handleEvent(val event)
{
    const int index = std::stoi(event["target"]["dataset"]["control"].as<std::string>());
    const std::string type = event["type"].as<std::string>();
    if (type == "keydown")
        forwardKey(index, event);
    else if (type == "input")
        takeText(index);
    else if (!widgets[index]->hasFocus())
        widgets[index]->setFocus(Qt::TabFocusReason);
}

bool PageControls::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize
        || event->type() == QEvent::Show)
        place(widgets.indexOf(static_cast<QWidget *>(watched)));
    return QObject::eventFilter(watched, event);
}

// Where Qt puts the focus, by a click or a tap in the window, the page puts it too: the
// keys then come through the page control, and a screen reader follows.
void PageControls::focusPage(QWidget *now)
{
    // A box's focus may be on the line edit inside it.
    for (QWidget *w = now; w; w = w->parentWidget()) {
        const int i = widgets.indexOf(w);
        if (i < 0)
            continue;
        if (!document()["activeElement"].strictlyEquals(elements[i])) {
            val options = val::object();
            options.set("preventScroll", val(true));
            elements[i].call<void>("focus", options);
        }
        showValue(i);
        return;
    }
}

// A key pressed in a page control goes to its widget, as if typed in the window. The
// browser keeps the keys that move the focus, and the clipboard's: a paste or a cut
// comes back as the field's new text.
void PageControls::forwardKey(int index, val event)
{
    const QString name = toQString(event["key"]);
    const Qt::KeyboardModifiers held = modifiers(event);
    int key = namedKey(name);
    QString text;
    if (key == Qt::Key_unknown && name.size() == 1) {
        key = name.at(0).toUpper().unicode();
        if (!(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            text = name;
    }
    if (key == Qt::Key_unknown)
        return;

    const bool box = qobject_cast<QDoubleSpinBox *>(widgets[index]);
    const bool command = held & Qt::ControlModifier;
    if (box && command && (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_V))
        return;
    // What moves the caret or selects in a box does the same in its field, which holds the
    // same text; all else the field leaves to the widget.
    const bool sameInField = box
        && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End
            || (command && key == Qt::Key_A));
    if (!box && !text.isEmpty())
        return;

    if (!widgets[index]->hasFocus())
        widgets[index]->setFocus(Qt::TabFocusReason);
    sendKey(widgets[index], key, held, text);
    if (!sameInField)
        event.call<void>("preventDefault");
    showValue(index);
}

// Text that came into a box's field without keys, from a phone's keyboard, a paste or an
// assistive tool, replaces the box's text as if typed over it, with a comma or a point as
// the decimal sign; the dial takes a value set on its slider.
void PageControls::takeText(int index)
{
    QWidget *widget = widgets[index];
    if (!widget->hasFocus())
        widget->setFocus(Qt::TabFocusReason);
    if (auto *box = qobject_cast<QDoubleSpinBox *>(widget)) {
        const QString text = toQString(elements[index]["value"]);
        if (text != Spoken::boxText(box->text(), box->locale())) {
            box->selectAll();
            if (text.isEmpty())
                sendKey(box, Qt::Key_Delete, Qt::NoModifier, QString());
            for (const QChar c : Spoken::typedText(text, box->locale()))
                sendKey(box, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        }
    } else {
        qobject_cast<QAbstractSlider *>(widget)->setValue(
            elements[index]["valueAsNumber"].as<int>());
    }
    showValue(index);
}

// The control holds what its widget shows, as the window hands it to screen readers: a
// box's text with a decimal comma, with the caret and selection where the window has
// them, and the dial's value.
void PageControls::showValue(int index)
{
    val &element = elements[index];
    if (auto *box = qobject_cast<QDoubleSpinBox *>(widgets[index])) {
        const std::string spoken = Spoken::boxText(box->text(), box->locale()).toStdString();
        element.set("value", val(spoken));
        if (!experiment->hides(box))
            setAttribute(element, "aria-valuenow", number(box->value()));
        setAttribute(element, "aria-valuetext", spoken);
        const QLineEdit *edit = box->findChild<QLineEdit *>();
        if (edit && document()["activeElement"].strictlyEquals(element)) {
            const int start
                = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
            element.call<void>("setSelectionRange", val(start), val(end));
        }
    } else if (auto *dial = qobject_cast<QAbstractSlider *>(widgets[index])) {
        element.set("value", val(dial->value()));
        setAttribute(element, "aria-valuetext", Spoken::frequency(dial->value()).toStdString());
    }
}

void PageControls::place(int index)
{
    const QWidget *widget = widgets[index];
    const QPoint corner = widget->mapTo(window, QPoint());
    val style = elements[index]["style"];
    style.set("left", val(std::to_string(corner.x()) + "px"));
    style.set("top", val(std::to_string(corner.y()) + "px"));
    style.set("width", val(std::to_string(widget->width()) + "px"));
    style.set("height", val(std::to_string(widget->height()) + "px"));
}
