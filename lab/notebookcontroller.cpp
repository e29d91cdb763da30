// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "notebookcontroller.h"

NotebookController::NotebookController(NotebookStorage *storage, QObject *parent)
    : QObject(parent)
    , book(storage)
{ }

QString NotebookController::record(const InputValues &inputs, unsigned hidden,
                                   const std::optional<Measure> &measure, std::uint32_t mode)
{
    const std::optional<Reading> reading = book.record(inputs, hidden, measure, mode);
    return reading ? Notebook::recordedText(*reading) : book.problem();
}

QString NotebookController::remove(int number)
{
    book.remove(number);
    return QStringLiteral("Medida %1 removida.").arg(number);
}

QString NotebookController::clear()
{
    book.clear();
    return QStringLiteral("Caderno limpo. Desfazer traz as medidas de volta.");
}

QString NotebookController::undoClear()
{
    if (!book.canUndoClear())
        return QString();
    book.undoClear();
    return QStringLiteral("%1 medidas de volta.").arg(book.readings().size());
}

QString NotebookController::copied(bool done)
{
    return done ? QStringLiteral("Tabela copiada: cole-a numa planilha.")
                : QStringLiteral("Não foi possível copiar a tabela: use Salvar CSV.");
}

QString NotebookController::savedAs(const QString &name)
{
    return QStringLiteral("Tabela salva como %1.").arg(name);
}

QString NotebookController::savedIn(const QString &path)
{
    return QStringLiteral("Tabela salva em %1.").arg(path);
}

QString NotebookController::notSavedIn(const QString &path, const QString &why)
{
    return QStringLiteral("Não foi possível salvar a tabela em %1: %2").arg(path, why);
}
