#include "webpage.h"

#include <QLabel>

#include <emscripten/val.h>

namespace {

void setText(const char *id, const QString &text)
{
    using emscripten::val;
    val element = val::global("document").call<val>("getElementById", val(id));
    // A page without the element, such as a test's, has nothing to update.
    if (!element.isNull())
        element.set("textContent", val(text.toStdString()));
}

} // namespace

void WebPage::showResult(const QLabel *result, const QWidget *diagram)
{
    setText("resultado", result->accessibleName());
    setText("descricao", diagram->accessibleDescription());
}
