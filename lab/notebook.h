// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef NOTEBOOK_H
#define NOTEBOOK_H

#include "eyepiece.h"
#include "input.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class NotebookStorage;

// What the eyepiece read in lab mode: the way the mirror turned and the drum's position on
// the displaced spot, in cm, to the drum's step.
struct Measure
{
    Eyepiece::Direction direction;
    double position;

    bool operator==(const Measure &other) const
    {
        return direction == other.direction && position == other.position;
    }
};

// A reading as the notebook records it: the five inputs, in the order of a link's
// parameters, and the displacement with the result's six significant figures, or in lab
// mode what the eyepiece read in its place, and no dS. Inputs a teacher's challenge hides
// are kept, for the graph's fit, and shown as "?".
struct Reading
{
    int number;
    InputValues inputs;
    double ds;
    unsigned hidden = 0; // bit i set: a challenge hides inputs[i]
    std::optional<Measure> measure = std::nullopt;
    std::uint32_t mode = 0; // the challenge's, as its code carries it
    std::uint64_t salt = 0; // and which of the codes of its values it is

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
            && hidden == other.hidden && measure == other.measure && mode == other.mode
            && salt == other.salt;
    }
};

// Readings of the eyepiece at one setting and one way of the mirror: how many, their mean
// position and, of two or more, their standard deviation, in cm.
struct MeasureGroup
{
    InputValues inputs;
    unsigned hidden;
    Eyepiece::Direction direction;
    int count;
    double mean;
    double deviation;
};

// A notebook table's columns: dS for the readings that have it, the eyepiece's way and
// position for those of lab mode.
struct NotebookColumns
{
    bool displacement = true;
    bool eyepiece = false;

    bool operator!=(const NotebookColumns &other) const
    {
        return displacement != other.displacement || eyepiece != other.eyepiece;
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
    // The receipts of the answers given to challenges, in order.
    const QStringList &receipts() const { return answered; }
    void addReceipt(const QString &receipt);

    // Records a reading of the inputs, hidden as a challenge's bits, mode and salt say, with
    // the eyepiece's measure in lab mode; none when the notebook is full.
    std::optional<Reading> record(const InputValues &inputs, unsigned hidden = 0,
                                  const std::optional<Measure> &measure = std::nullopt,
                                  std::uint32_t mode = 0, std::uint64_t salt = 0);
    void remove(int number);
    void clear();
    // The readings the last clearing took, back, before those recorded since; how many
    // came back.
    bool canUndoClear() const { return !cleared.isEmpty(); }
    int undoClear();

    // What went wrong with the storage, for the student, or nothing.
    QString problem() const { return trouble; }

    // The table for a spreadsheet in Portuguese: a header row with the units, then a row a
    // reading, numbers with a decimal comma. CSV as Excel opens it by a double-click (a
    // byte-order mark, ";" between fields, CRLF), and the clipboard's tab-separated text.
    QByteArray csv() const;
    QString tsv() const;
    using Columns = NotebookColumns;
    static Columns columnsOf(const QList<Reading> &readings);
    // The table's header, "dS (cm)", "Sentido", "Posição (cm)", and a reading's cells, as
    // the table shows them.
    static QStringList headers(Columns columns = {});
    static QStringList cells(const Reading &reading, Columns columns = {});
    // The header as a Portuguese voice reads it right, units in words: "dS em centímetros".
    static QStringList spokenHeaders(Columns columns = {});
    // "horário", "anti-horário".
    static QString directionText(Eyepiece::Direction direction);

    // The eyepiece's readings grouped by setting and way, in the order first taken, and a
    // group as the notebook tells it: "f 720 Hz, horário: média 1,523 cm, desvio padrão
    // 0,004 cm, 5 medidas".
    static QList<MeasureGroup> groupsOf(const QList<Reading> &readings);
    static QString groupText(const MeasureGroup &group);

    // The steps, in order, from the rows a view shows to the readings now: only the rows
    // that changed, so that a change to a full notebook redraws one row.
    static QList<RowChange> rowChanges(const QList<Reading> &shown, const QList<Reading> &now);

    // What a screen reader hears as a reading is recorded: "Medida 3 registrada: f 720
    // hertz, dS 0,301593 centímetros", or in lab mode "…: f 720 hertz, sentido horário,
    // posição 1,523 centímetros".
    static QString recordedText(const Reading &reading);

    // The stored form, and the readings back from it: none from a damaged or altered one.
    static QByteArray toJson(const QList<Reading> &readings, const QStringList &receipts = {});
    static std::optional<QList<Reading>> fromJson(const QByteArray &data);
    // The receipts a stored form keeps; none that no answer gives.
    static QStringList receiptsOf(const QByteArray &data);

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
    QStringList answered;
    QString trouble;
    bool unsaved = false;
    QByteArray written;
};

#endif // NOTEBOOK_H
