// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef NOTEBOOKCONTROLLER_H
#define NOTEBOOKCONTROLLER_H

#include "notebook.h"

#include <QObject>
#include <QString>

// What a class does with its notebook, the same beside the desktop's window and on the
// page: a reading of the experiment recorded, readings removed, the notebook cleared and
// the clearing undone, the table copied and saved; and the sentence the student reads or
// hears of each, written here once. The notebook's views show it and forward to it.
class NotebookController : public QObject
{
    Q_OBJECT

public:
    explicit NotebookController(NotebookStorage *storage, QObject *parent = nullptr);

    Notebook *notebook() { return &book; }

    // Each change, and what the student is told of it: "Medida 3 registrada: …".
    QString record(const InputValues &inputs, unsigned hidden,
                   const std::optional<Measure> &measure = std::nullopt, std::uint32_t mode = 0,
                   std::uint64_t salt = 0);
    QString remove(int number);
    QString clear();
    QString undoClear();
    // A group's answer, as typed, to the challenge of these inputs, hidden as its bits, mode
    // and salt say: checked against the first input it hides, its receipt kept, and what the
    // group is told, "Tentativa 1 de 3: dentro da sua incerteza. Comprovante: …".
    QString answer(const QString &typed, const InputValues &inputs, unsigned hidden,
                   std::uint32_t mode, std::uint64_t salt = 0);

    // The table taken to a spreadsheet, and what the student is told of how it went.
    static QString copied(bool done);
    static QString savedAs(const QString &name);
    static QString savedIn(const QString &path);
    static QString notSavedIn(const QString &path, const QString &why);

private:
    Notebook book;
};

#endif // NOTEBOOKCONTROLLER_H
