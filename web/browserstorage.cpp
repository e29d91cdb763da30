// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "browserstorage.h"

#include <QDateTime>

#include <emscripten.h>
#include <emscripten/val.h>

#include <string>

// A browser that keeps nothing for the site, or has no room left, throws: caught here, as
// an exception must not pass through the program's own frames.
EM_JS(void, espelho_read_stored, (const char *key), {
    try {
        Module.espelhoStored = localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        Module.espelhoStored = null;
    }
});

EM_JS(int, espelho_write_stored, (const char *key, const char *data), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(data));
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace {

const char *const key = "espelho.caderno";

} // namespace

QByteArray BrowserStorage::read()
{
    espelho_read_stored(key);
    const emscripten::val stored = emscripten::val::module_property("espelhoStored");
    return stored.isString() ? QByteArray::fromStdString(stored.as<std::string>()) : QByteArray();
}

bool BrowserStorage::write(const QByteArray &data)
{
    return espelho_write_stored(key, data.constData());
}

QString BrowserStorage::setAside()
{
    const QString aside = QLatin1String(key) + QStringLiteral("-ilegível-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    espelho_write_stored(aside.toUtf8().constData(), read().constData());
    espelho_write_stored(key, "");
    return QStringLiteral("no armazenamento do navegador, como %1").arg(aside);
}
