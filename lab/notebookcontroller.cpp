// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "notebookcontroller.h"

#include "answer.h"
#include "receipt.h"
#include "setup.h"
#include "unitnames.h"

#include <cmath>

// storage is handed straight to book, a member with no QObject parent, which is destroyed together
// with the controller.
NotebookController::NotebookController(NotebookStorage *storage, QObject *parent)
    : QObject(parent)
    , book(storage)
{ }

// The sentence is built from the reading the notebook returns, since the number it announces is
// given there; with no reading, the notebook's own problem is told instead.
QString NotebookController::record(const InputValues &inputs, unsigned hidden,
                                   const std::optional<Measure> &measure, std::uint32_t mode,
                                   std::uint64_t salt)
{
    const std::optional<Reading> reading = book.record(inputs, hidden, measure, mode, salt);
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
    // With nothing to bring back the sentence is empty, rather than one announcing 0 readings.
    if (!book.canUndoClear())
        return QString();
    const int back = book.undoClear();
    return back == 1 ? QStringLiteral("1 medida de volta.")
                     : QStringLiteral("%1 medidas de volta.").arg(back);
}

// Each early return comes before addReceipt, so the receipts, and with them the tries left, stay
// as they were.
QString NotebookController::answer(const QString &typed, const InputValues &inputs, unsigned hidden,
                                   std::uint32_t mode, std::uint64_t salt)
{
    const std::optional<std::string> code = challengeCode(inputs, hidden, mode, salt);
    if (!code)
        return QString();
    // Bits, inputs and parameters share one order, so the lowest set bit picks all three: hidden 6
    // (binary 110) stops at input 1, and input 2 is not checked.
    std::size_t input = 0;
    while (!(hidden & (1u << input)))
        ++input;
    const Setup::Parameter &parameter = Setup::parameters[input];
    const std::optional<Answer> given = Answer::read(typed);
    if (!given)
        return QStringLiteral("Escrevam a resposta com a sua incerteza, em %1: 2,59 ± 0,03.")
            .arg(unitNames(parameter.unit).symbol);
    // Nothing is told of these, and no try is spent.
    if (given->uncertainty <= 0)
        return QStringLiteral("Escrevam também a incerteza da resposta: 2,59 ± 0,03.");
    if (!given->isCheckable())
        return QStringLiteral("A incerteza passa de um décimo da resposta: meçam de novo, com"
                              " mais cuidado, antes de conferir.");
    // The tries have no counter of their own: they are the kept receipts that carry this
    // challenge's code, so those of other challenges do not count.
    int tried = 0;
    for (const QString &receipt : book.receipts())
        tried += Receipt::readAnyVersion(receipt.toStdString())->challenge == *code;
    if (tried >= int(Receipt::tries))
        return QStringLiteral("As %1 tentativas deste desafio já foram usadas: entreguem ao"
                              " professor o comprovante da última.")
            .arg(Receipt::tries);
    // The receipt holds whole steps of the input's last decimal. With 2 decimals the step is 0.01,
    // and 2.59 ± 0.03 becomes 259 and 3; lround is needed because the division may land a hair
    // below the whole number.
    const double step = std::pow(10.0, -parameter.decimals);
    const std::optional<std::string> receipt = Receipt::code(
        {*code, std::uint32_t(std::lround(given->value / step)),
         std::uint32_t(std::lround(given->uncertainty / step)), std::uint32_t(tried + 1)});
    if (!receipt)
        return QStringLiteral("A resposta passa do que o comprovante guarda: confiram a unidade,"
                              " %1.")
            .arg(unitNames(parameter.unit).symbol);
    // A try is spent here, whatever the verdict, and the next call will count it.
    book.addReceipt(QString::fromStdString(*receipt));
    // The verdict compares the answer as typed, not its rounded steps. The last arg takes both
    // texts at once, so neither is searched for the other's place marker.
    return QStringLiteral("Tentativa %1 de %2: %3. Comprovante: %4.")
        .arg(tried + 1)
        .arg(Receipt::tries)
        .arg(Answer::verdictText(given->against(inputs[input], step)),
             QString::fromStdString(Receipt::spaced(*receipt)));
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
    // Both texts go in one arg call: chained calls would put why inside a path that itself
    // contains "%2".
    return QStringLiteral("Não foi possível salvar a tabela em %1: %2").arg(path, why);
}
