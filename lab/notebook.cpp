// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "notebook.h"

#include "challenge.h"
#include "displacement.h"
#include "notebookstorage.h"
#include "receipt.h"
#include "setup.h"
#include "spoken.h"
#include "unitnames.h"
#include "written.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The stored form's names of a reading's fields: its number, the link's parameters, dS.
const char *const numberKey = "n";
// toJson() writes either this key or the two below, and fromJson() refuses a reading that mixes
// them.
const char *const dsKey = "dS";
// In lab mode's readings, in place of dS: the mirror's way, 1 clockwise or -1, and the
// drum's position.
const char *const directionKey = "sentido";
const char *const positionKey = "posicao";
// Only in a challenge's readings, in place of the inputs it hides: its code.
const char *const challengeKey = "desafio";

// A number as a spreadsheet in Portuguese reads it: a decimal comma, no thousands
// separator, no exponent.
QString decimalText(double value, int decimals)
{
    return Written::number(QString::number(value, 'f', decimals));
}

// The result's six significant figures without an exponent: 0,00000301593 for 3.01593e-06.
QString figuresText(double ds)
{
    if (ds == 0)
        return QStringLiteral("0");
    const QString scientific = QString::number(ds, 'e', 5);
    // Read from the text once it is rounded to six figures, so that 9.9999996, which becomes
    // 1.00000e+01, counts as exponent 1 and is shown as 10,0000.
    const int exponent = scientific.mid(scientific.indexOf(QLatin1Char('e')) + 1).toInt();
    // Exponent -6 asks for 5 + 6 = 11 decimals; from exponent 5 up there are none, and the whole
    // part is shown in full.
    return decimalText(ds, std::max(0, 5 - exponent));
}

// The code of the challenge a reading was taken in, which opens it again for the teacher
// who reads the table; none for a reading of no challenge.
QString challengeOf(const Reading &reading)
{
    const std::optional<std::string> code
        = challengeCode(reading.inputs, reading.hidden, reading.mode, reading.salt);
    return code ? QString::fromStdString(*code) : QString();
}

// With a last column of the challenges' codes when a reading is of one.
QString table(const QList<Reading> &readings, QChar separator, const QString &lineEnd)
{
    const bool challenges = std::any_of(readings.cbegin(), readings.cend(),
                                        [](const Reading &reading) { return reading.hidden; });
    // Chosen once for the whole table, so that the header and the rows agree in their number of
    // cells. In a table with challenges, a reading without a code gets an empty last cell.
    const Notebook::Columns columns = Notebook::columnsOf(readings);
    QStringList headers = Notebook::headers(columns);
    if (challenges)
        headers.append(QStringLiteral("Desafio"));
    QString text = headers.join(separator) + lineEnd;
    for (const Reading &reading : readings) {
        QStringList cells = Notebook::cells(reading, columns);
        if (challenges)
            cells.append(challengeOf(reading));
        // Cells are joined without quotes, so the text of a new column must not hold the separator
        // or a line break.
        text += cells.join(separator) + lineEnd;
    }
    return text;
}

} // namespace

Notebook::Notebook(NotebookStorage *storage, QObject *parent)
    : QObject(parent)
    , storage(storage)
{
    // This also fills the receipts, and sets trouble when the stored text can't be read.
    shown = load();
    connect(storage, &NotebookStorage::changedElsewhere, this, &Notebook::reload);
}

std::optional<Reading> Notebook::record(const InputValues &inputs, unsigned hidden,
                                        const std::optional<Measure> &measure, std::uint32_t mode,
                                        std::uint64_t salt)
{
    // Stays empty when the notebook is full. A failed save still returns the reading, since edit()
    // keeps it in what this window shows.
    std::optional<Reading> recorded;
    edit([&](QList<Reading> &readings) {
        // Checked within the edit, against the list it starts from, as another window may have
        // added readings since this one last loaded.
        if (readings.size() >= capacity) {
            trouble = QStringLiteral("O caderno está cheio: %1 medidas. Remova medidas ou limpe"
                                     " o caderno para registrar outras.")
                          .arg(capacity);
            // Leaves the change alone, not edit(), which still writes the list back as it was and
            // emits changed().
            return;
        }
        // What the eyepiece read stands in for dS, which lab mode keeps nowhere.
        const double ds = measure
            ? 0
            : QString::fromStdString(displacementFigures(displacementOf(inputs))).toDouble();
        // The number follows the last reading's, not the count: after 1, 2 and 5 comes 6, which
        // keeps the numbers rising as fromJson() demands. Mode and salt are kept just for a
        // reading with hidden inputs, as the stored form carries them within the challenge's code.
        recorded = Reading {readings.isEmpty() ? 1 : readings.last().number + 1,
                            inputs,
                            ds,
                            hidden,
                            measure,
                            hidden ? mode : 0,
                            hidden ? salt : 0};
        // To the drum's step, as the stored form has it back.
        if (measure)
            recorded->measure->position = QString::number(measure->position, 'f', 3).toDouble();
        readings.append(*recorded);
    });
    // A reading that went in ends the chance to undo a clearing; one refused by a full notebook
    // does not.
    if (recorded)
        cleared.clear();
    return recorded;
}

void Notebook::addReceipt(const QString &receipt)
{
    // Appended within the change because edit() may load first, and load() replaces the list of
    // receipts with the stored one. Added before that, the receipt could be lost.
    edit([this, &receipt](QList<Reading> &) { answered.append(receipt); });
}

void Notebook::remove(int number)
{
    // Ends the chance to undo a clearing, even if no reading has this number.
    cleared.clear();
    edit([number](QList<Reading> &readings) {
        // The other readings keep their numbers, so a gap is left: 1, 2, 3 without 2 is 1, 3.
        readings.removeIf([number](const Reading &reading) { return reading.number == number; });
    });
}

void Notebook::clear()
{
    edit([this](QList<Reading> &readings) {
        // Copied from the list edit() starts from, so that readings another window stored can be
        // restored too. A second clearing replaces what the first one kept. The receipts are left
        // as they are.
        cleared = readings;
        readings.clear();
    });
}

int Notebook::undoClear()
{
    // Emptied as it is taken, so that a second call does not restore the same readings twice and
    // returns 0.
    const QList<Reading> restored = std::exchange(cleared, {});
    edit([&restored](QList<Reading> &readings) {
        // What another window recorded since comes after them.
        QList<Reading> all = restored;
        // Taken by value, as its number changes: with 1, 2, 3 restored, a reading recorded since
        // as 1 becomes 4. Two readings numbered 1 would make fromJson() refuse the notebook.
        for (Reading reading : readings) {
            reading.number = all.isEmpty() ? 1 : all.last().number + 1;
            all.append(reading);
        }
        // The restored readings come first, so past the capacity it is the newer ones at the end
        // that are dropped.
        readings = all.mid(0, capacity);
    });
    // Counts the restored readings, without those recorded since.
    return int(std::min<qsizetype>(restored.size(), capacity));
}

void Notebook::reload()
{
    // This window's own change, or one it could not save and keeps.
    if (unsaved || storage->read() == written)
        return;
    // Has to come before load(), which sets it again if the new text can't be read.
    trouble.clear();
    shown = load();
    emit changed();
}

// Each change starts from what is stored, so that two windows each add to the other's
// readings, unless the last write failed: then from what this window shows.
template<typename Change> void Notebook::edit(Change change)
{
    // Cleared before load() and the change, as either may set it. If the write fails, its message
    // replaces theirs.
    trouble.clear();
    // Reading, changing and writing all fall between hold() and release(), as a change another
    // window stored in between would be overwritten. The change must return normally for release()
    // to be reached.
    storage->hold();
    // While the last write is unsaved load() is skipped, which also keeps this window's receipts
    // from being replaced by the stored ones.
    QList<Reading> readings = unsaved ? shown : load();
    change(readings);
    const QByteArray data = toJson(readings, answered);
    unsaved = !storage->write(data);
    // After a failed write the storage does not hold this text, so none is remembered. The empty
    // value matches nothing in load(), which has returned for empty data before it compares.
    written = unsaved ? QByteArray() : data;
    storage->release();
    if (unsaved)
        trouble = QStringLiteral("Não foi possível salvar o caderno: as medidas ficam só nesta"
                                 " janela até que ele possa ser salvo.");
    // Done after a failed write too: the views then show the change, and the next edit starts from
    // it and tries to save it again.
    shown = readings;
    emit changed();
}

QList<Reading> Notebook::load()
{
    const QByteArray data = storage->read();
    // Nothing stored is an empty notebook and gives no message, unlike text that can't be read,
    // below.
    if (data.isEmpty())
        return {};
    // Unchanged since this window wrote it: no need to read it again.
    if (data == written)
        return shown;
    // The readings decide whether the text counts as readable; the receipts are taken from it once
    // they parse.
    if (auto readings = fromJson(data)) {
        answered = receiptsOf(data);
        return *readings;
    }
    // Building the message is also what sets the unreadable text aside. Without that call the next
    // edit() would write over it.
    trouble = QStringLiteral("O caderno salvo não pôde ser lido, e um caderno vazio foi aberto."
                             " O que estava salvo foi guardado: %1")
                  .arg(storage->setAside());
    return {};
}

QByteArray Notebook::csv() const
{
    // The UTF-8 byte order mark, by which spreadsheets know the encoding and show accented headers
    // right. Cells are parted by semicolons because the numbers have decimal commas.
    return QByteArray("\xEF\xBB\xBF")
        + table(shown, QLatin1Char(';'), QStringLiteral("\r\n")).toUtf8();
}

QString Notebook::tsv() const
{
    return table(shown, QLatin1Char('\t'), QStringLiteral("\n"));
}

Notebook::Columns Notebook::columnsOf(const QList<Reading> &readings)
{
    const auto measured = [](const Reading &reading) { return reading.measure.has_value(); };
    // For an empty list all_of is true and any_of false, which would leave out both dS and the
    // eyepiece's columns; the default columns are given in its place.
    if (readings.isEmpty())
        return {};
    // One reading without a measure is enough for the dS column, and one with a measure for the
    // eyepiece's two, so a mixed notebook shows them all.
    return {!std::all_of(readings.cbegin(), readings.cend(), measured),
            std::any_of(readings.cbegin(), readings.cend(), measured)};
}

QStringList Notebook::headers(Columns columns)
{
    const QString centimetre = unitNames(Unit::Centimetre).symbol;
    // The order of the columns, number, inputs, dS, way and position, is the same in
    // spokenHeaders() and cells(). A column added or moved here has to be added or moved there
    // too.
    QStringList headers {QStringLiteral("Medida")};
    for (const Setup::Parameter &parameter : Setup::parameters)
        headers.append(QStringLiteral("%1 (%2)").arg(QLatin1String(parameter.name),
                                                     unitNames(parameter.unit).symbol));
    if (columns.displacement)
        headers.append(QStringLiteral("dS (%1)").arg(centimetre));
    if (columns.eyepiece)
        headers << QStringLiteral("Sentido") << QStringLiteral("Posição (%1)").arg(centimetre);
    return headers;
}

QStringList Notebook::spokenHeaders(Columns columns)
{
    const QString centimetres = Spoken::unit(Unit::Centimetre);
    QStringList spoken {QStringLiteral("Medida")};
    for (const Setup::Parameter &parameter : Setup::parameters)
        spoken.append(QStringLiteral("%1 em %2")
                          .arg(QLatin1String(parameter.name), unitNames(parameter.unit).words));
    if (columns.displacement)
        spoken.append(QStringLiteral("dS em ") + centimetres);
    if (columns.eyepiece)
        spoken << QStringLiteral("Sentido") << QStringLiteral("Posição em ") + centimetres;
    return spoken;
}

QStringList Notebook::cells(const Reading &reading, Columns columns)
{
    QStringList cells {QString::number(reading.number)};
    // A hidden input shows the sign for an unknown, so that its value stays out of the table.
    for (std::size_t i = 0; i < Setup::parameters.size(); ++i)
        cells.append(reading.isHidden(i)
                         ? QString(QLatin1Char(Setup::unknown))
                         : decimalText(reading.inputs[i], Setup::parameters[i].decimals));
    // In a mixed table an eyepiece's reading gets an empty cell here, not the 0 that record()
    // stores as its dS, and the cells after it stay under their headers.
    if (columns.displacement)
        cells.append(reading.measure ? QString() : figuresText(reading.ds));
    if (columns.eyepiece && reading.measure)
        cells << directionText(reading.measure->direction)
              << decimalText(reading.measure->position, 3);
    else if (columns.eyepiece)
        cells << QString() << QString();
    return cells;
}

QString Notebook::directionText(Eyepiece::Direction direction)
{
    return direction == Eyepiece::Direction::Clockwise ? QStringLiteral("horário")
                                                       : QStringLiteral("anti-horário");
}

QList<MeasureGroup> Notebook::groupsOf(const QList<Reading> &readings)
{
    // Groups stand in the order of their first reading, and positions runs beside them:
    // positions[i] holds what was read for groups[i].
    QList<MeasureGroup> groups;
    QList<QList<double>> positions;
    for (const Reading &reading : readings) {
        if (!reading.measure)
            continue;
        auto same = [&reading](const MeasureGroup &group) {
            return group.inputs == reading.inputs && group.hidden == reading.hidden
                && group.direction == reading.measure->direction;
        };
        // With no match this is groups.size(), the very index that the group and its list take
        // when appended below.
        qsizetype group = std::find_if(groups.cbegin(), groups.cend(), same) - groups.cbegin();
        if (group == groups.size()) {
            groups.append({reading.inputs, reading.hidden, reading.measure->direction, 0, 0, 0});
            positions.append(QList<double>());
        }
        positions[group].append(reading.measure->position);
    }
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QList<double> &taken = positions[i];
        MeasureGroup &group = groups[i];
        // Set before the mean, which divides by it. A group is made just when there is a position
        // to put in it, so the count is at least 1.
        group.count = int(taken.size());
        for (double position : taken)
            group.mean += position / group.count;
        double squares = 0;
        for (double position : taken)
            squares += (position - group.mean) * (position - group.mean);
        // The sample deviation, over one less than the count: positions 1 and 3 have mean 2 and
        // squares 2, which gives √2, about 1.414. A single reading would give 0 / 0, so it gets 0.
        group.deviation = group.count > 1 ? std::sqrt(squares / (group.count - 1)) : 0;
    }
    return groups;
}

QString Notebook::groupText(const MeasureGroup &group)
{
    const QString centimetre = unitNames(Unit::Centimetre).symbol;
    const QString setting = QStringLiteral("f %1 Hz, %2: ")
                                .arg(group.inputs[index(Input::F)])
                                .arg(directionText(group.direction));
    // One reading has no spread, so neither a mean nor a deviation is named.
    if (group.count == 1)
        return setting
            + QStringLiteral("%1 %2, 1 medida").arg(decimalText(group.mean, 3), centimetre);
    // The mean has one decimal more than a reading, as it can fall between two of them: 1.234 and
    // 1.235 give 1.2345.
    return setting
        + QStringLiteral("média %1 %3, desvio padrão %2 %3, %4 medidas")
              .arg(decimalText(group.mean, 4), decimalText(group.deviation, 4), centimetre)
              .arg(group.count);
}

QString Notebook::recordedText(const Reading &reading)
{
    const QString centimetres = Spoken::unit(Unit::Centimetre);
    // An eyepiece's reading holds no dS of its own, so its way and position are told instead.
    if (reading.measure)
        return QStringLiteral("Medida %1 registrada: f %2, sentido %3, posição %4 %5")
            .arg(QString::number(reading.number), Spoken::frequency(reading.f()),
                 directionText(reading.measure->direction),
                 decimalText(reading.measure->position, 3), centimetres);
    return QStringLiteral("Medida %1 registrada: f %2, dS %3 %4")
        .arg(QString::number(reading.number), Spoken::frequency(reading.f()),
             figuresText(reading.ds), centimetres);
}

// Written by hand, as QJsonObject takes milliseconds for a full notebook, and each change
// writes it whole.
QList<RowChange> Notebook::rowChanges(const QList<Reading> &shown, const QList<Reading> &now)
{
    // Both in the order of their numbers, which a clearing starts again.
    QList<RowChange> changes;
    qsizetype was = 0;
    qsizetype is = 0;
    // The row in the list as changed so far: kept and inserted readings move it on, removed ones
    // do not. The changes must therefore be applied in their order, taking rows out at the row
    // before putting new ones in there.
    int row = 0;
    while (was < shown.size() || is < now.size()) {
        if (was < shown.size() && is < now.size() && shown[was] == now[is]) {
            ++was;
            ++is;
            ++row;
            continue;
        }
        // From 1, 2, 3 to 1, 3, 4, the first change is at row 1 with one removed, the 2; then 3 is
        // kept, and the second change is at row 2 with 4 inserted.
        RowChange change {row, 0, {}};
        // Rows gone, or another reading under their number.
        while (was < shown.size() && (is == now.size() || shown[was].number <= now[is].number)
               && !(is < now.size() && shown[was] == now[is])) {
            ++change.removed;
            ++was;
        }
        // A reading replaced under the same number was removed above, and its successor goes in
        // here, since the next shown number is greater. Each pass thus removes or inserts at least
        // one reading, and the outer loop ends.
        while (is < now.size() && (was == shown.size() || now[is].number < shown[was].number))
            change.inserted.append(now[is++]);
        row += int(change.inserted.size());
        changes.append(change);
    }
    return changes;
}

QByteArray Notebook::toJson(const QList<Reading> &readings, const QStringList &receipts)
{
    QByteArray json;
    json.reserve(100 * readings.size() + 16);
    json.append(R"({"medidas":[)");
    // Appended in place: each change writes the whole notebook.
    auto field = [&json](char before, const char *key, double value) {
        // Keys go in unescaped, so a parameter's name must be one that JSON takes as it is.
        json.append(before).append('"').append(key).append("\":");
        // The shortest digits that read back as the same double, so that a stored reading equals
        // the shown one in rowChanges() and passes the exact test of decimals in fromJson().
        json.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
    };
    for (const Reading &reading : readings) {
        // Has to be the first field: it opens the object, and the fields after it begin with a
        // comma.
        field('{', numberKey, reading.number);
        // A challenge's values are stored as its code, as the link carries them.
        for (std::size_t i = 0; i < Setup::parameters.size(); ++i) {
            if (!reading.isHidden(i))
                field(',', Setup::parameters[i].name, reading.inputs[i]);
        }
        if (reading.measure) {
            field(',', directionKey,
                  reading.measure->direction == Eyepiece::Direction::Clockwise ? 1 : -1);
            field(',', positionKey, reading.measure->position);
        } else {
            field(',', dsKey, reading.ds);
        }
        // fromJson() gets the hidden inputs, the mode and the salt back from this code, which is
        // why none of them has a field of its own.
        if (reading.hidden)
            json.append(",\"")
                .append(challengeKey)
                .append("\":\"")
                .append(challengeOf(reading).toLatin1())
                .append('"');
        json.append("},");
    }
    // Takes off the comma after the last reading. With no readings the last character is the
    // opening bracket, which has to stay.
    if (!readings.isEmpty())
        json.chop(1);
    json.append(']');
    // The key is left out when there are no receipts, and receiptsOf() reads its absence as an
    // empty list. The receipts go in unescaped, with the quotes between them coming from the
    // separator.
    if (!receipts.isEmpty())
        json.append(R"(,"respostas":[")")
            .append(receipts.join(QStringLiteral("\",\"")).toLatin1())
            .append("\"]");
    return json.append('}');
}

QStringList Notebook::receiptsOf(const QByteArray &data)
{
    QStringList receipts;
    const QJsonValue stored
        = QJsonDocument::fromJson(data).object().value(QStringLiteral("respostas"));
    for (const QJsonValue &receipt : stored.toArray()) {
        // A receipt that can't be read is dropped by itself, whereas one bad reading makes
        // fromJson() refuse the whole notebook.
        if (Receipt::readAnyVersion(receipt.toString().toStdString()))
            receipts.append(receipt.toString());
    }
    return receipts;
}

std::optional<QList<Reading>> Notebook::fromJson(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // After a parse error the document is null and this value undefined, so it can be looked up
    // before the error is tested. From here on the notebook is taken whole or not at all: one
    // reading that breaks a rule returns nothing, and load() sets the text aside.
    const QJsonValue stored = document.object().value(QStringLiteral("medidas"));
    if (error.error != QJsonParseError::NoError || !stored.isArray()
        || stored.toArray().size() > capacity)
        return std::nullopt;
    QList<Reading> readings;
    for (const QJsonValue &value : stored.toArray()) {
        const QJsonObject fields = value.toObject();
        Reading reading {};
        const QJsonValue number = fields.value(QLatin1String(numberKey));
        reading.number = number.toInt();
        // toInt() gives 0 for what is not a whole number, so 2.5 differs from it and is refused.
        // The numbers must rise strictly, as record() counts on from the last one and rowChanges()
        // walks both lists by them.
        if (!number.isDouble() || number.toDouble() != reading.number || reading.number < 1
            || (!readings.isEmpty() && reading.number <= readings.last().number))
            return std::nullopt;
        Challenge::Steps hiddenSteps;
        const QJsonValue challenge = fields.value(QLatin1String(challengeKey));
        if (!challenge.isUndefined()) {
            // The mode and the salt go straight into the reading, where challengeOf() needs them
            // to work the code out again.
            const std::optional<Challenge::Steps> steps
                = Challenge::read(challenge.toString().toStdString(), challengeStepCounts(),
                                  &reading.mode, &reading.salt);
            if (!challenge.isString() || !steps)
                return std::nullopt;
            hiddenSteps = *steps;
        }
        for (std::size_t i = 0; i < Setup::parameters.size(); ++i) {
            const Setup::Parameter &parameter = Setup::parameters[i];
            const QJsonValue input = fields.value(QLatin1String(parameter.name));
            // The bound is tested first, as there may be fewer steps than parameters.
            if (i < hiddenSteps.size() && hiddenSteps[i]) {
                // An input both hidden in the code and stored openly is refused, since the two
                // values could disagree.
                if (!input.isUndefined())
                    return std::nullopt;
                reading.inputs[i] = parameter.valueAt(*hiddenSteps[i]);
                // Bit i stands for parameter i: with parameters 0 and 2 hidden, this makes 1 + 4 =
                // 5.
                reading.hidden |= 1u << i;
                continue;
            }
            // Tests that the value has no more decimals than its parameter: with one decimal, 2.5
            // gives 25 and back 2.5, while 2.53 gives 25 and back 2.5, which differs and is
            // refused.
            const double scale = std::pow(10.0, parameter.decimals);
            reading.inputs[i] = input.toDouble();
            if (!input.isDouble()
                || !(reading.inputs[i] >= parameter.minimum
                     && reading.inputs[i] <= parameter.maximum)
                || std::round(reading.inputs[i] * scale) / scale != reading.inputs[i])
                return std::nullopt;
        }
        const QJsonValue position = fields.value(QLatin1String(positionKey));
        if (!position.isUndefined()) {
            // An eyepiece's reading: a way, and a position on the drum at one of its steps,
            // and no dS.
            const QJsonValue direction = fields.value(QLatin1String(directionKey));
            const double at = position.toDouble();
            // The position over the drum's step may miss a whole number by the rounding of
            // doubles, so it is compared with a small tolerance rather than exactly.
            if (!position.isDouble() || !(at >= 0 && at <= Eyepiece::field)
                || std::abs(at / Eyepiece::resolution - std::round(at / Eyepiece::resolution))
                    > 1e-6
                || !direction.isDouble() || std::abs(direction.toDouble()) != 1
                || fields.contains(QLatin1String(dsKey)))
                return std::nullopt;
            // Just 1 and -1 have passed the test above, so the sign settles the way.
            reading.measure
                = Measure {direction.toDouble() > 0 ? Eyepiece::Direction::Clockwise
                                                    : Eyepiece::Direction::CounterClockwise,
                           at};
            // Its dS stays 0, as record() has it for an eyepiece's reading.
            readings.append(reading);
            continue;
        }
        const QJsonValue ds = fields.value(QLatin1String(dsKey));
        reading.ds = ds.toDouble();
        // A way without a position is refused too, as the two make an eyepiece's reading together.
        if (!ds.isDouble() || !std::isfinite(reading.ds) || reading.ds < 0
            || fields.contains(QLatin1String(directionKey)))
            return std::nullopt;
        readings.append(reading);
    }
    return readings;
}
