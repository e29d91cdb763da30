// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef NOTEBOOK_H
#define NOTEBOOK_H

#include "input.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class NotebookStorage;

// A reading as the notebook records it: the five inputs, in the order of a link's
// parameters, and the displacement with the result's six significant figures. Inputs a
// teacher's challenge hides are kept, for the graph's fit, and shown as "?".
struct Reading
{
    int number;
    InputValues inputs;
    double ds;
    unsigned hidden = 0; // bit i set: a challenge hides inputs[i]

    bool isHidden(std::size_t input) const { return hidden & (1u << input); }

    bool isHidden(Input input) const { return isHidden(index(input)); }

    double vluz() const { return inputs[index(Input::Vluz)]; }
    double d() const { return inputs[index(Input::D)]; }
    double R() const { return inputs[index(Input::R)]; }
    double H() const { return inputs[index(Input::H)]; }
    int f() const { return int(inputs[index(Input::F)]); }

    bool operator==(const Reading &other) const
    {
        return number == other.number && inputs == other.inputs && ds == other.ds
            && hidden == other.hidden;
    }
};

// One step of what turns a view's rows into the notebook's readings: at row, so many rows
// taken out, then these readings put in.
struct RowChange
{
    int row;
    int removed;
    QList<Reading> inserted;
};

// The readings a class takes, numbered as they are recorded, kept in storage after every
// change, and the forms they leave in: a spreadsheet's, a screen reader's.
class Notebook : public QObject
{
    Q_OBJECT

public:
    static constexpr int capacity = 1000;

    explicit Notebook(NotebookStorage *storage, QObject *parent = nullptr);

    const QList<Reading> &readings() const { return shown; }

    // Records a reading of the inputs, hidden as a challenge's bits say; none when the
    // notebook is full.
    std::optional<Reading> record(const InputValues &inputs, unsigned hidden = 0);
    void remove(int number);
    void clear();
    // The readings the last clearing took, back.
    bool canUndoClear() const { return !cleared.isEmpty(); }
    void undoClear();

    // What went wrong with the storage, for the student, or nothing.
    QString problem() const { return trouble; }

    // The table for a spreadsheet in Portuguese: a header row with the units, then a row a
    // reading, numbers with a decimal comma. CSV as Excel opens it by a double-click (a
    // byte-order mark, ";" between fields, CRLF), and the clipboard's tab-separated text.
    QByteArray csv() const;
    QString tsv() const;
    // The table's header, "dS (cm)", and a reading's cells, as the table shows them.
    static QStringList headers();
    static QStringList cells(const Reading &reading);
    // The header as a Portuguese voice reads it right, units in words: "dS em centímetros".
    static QStringList spokenHeaders();

    // The steps, in order, from the rows a view shows to the readings now: only the rows
    // that changed, so that a change to a full notebook redraws one row.
    static QList<RowChange> rowChanges(const QList<Reading> &shown, const QList<Reading> &now);

    // What a screen reader hears as a reading is recorded: "Medida 3 registrada: f 720
    // hertz, dS 0,301593 centímetros".
    static QString recordedText(const Reading &reading);

    // The stored form, and the readings back from it: none from a damaged or altered one.
    static QByteArray toJson(const QList<Reading> &readings);
    static std::optional<QList<Reading>> fromJson(const QByteArray &data);

public slots:
    // Shows what is stored now, as another window left it.
    void reload();

signals:
    void changed();

private:
    template<typename Change> void edit(Change change);
    QList<Reading> load();

    NotebookStorage *storage;
    QList<Reading> shown;
    QList<Reading> cleared;
    QString trouble;
    bool unsaved = false;
    QByteArray written;
};

#endif // NOTEBOOK_H
