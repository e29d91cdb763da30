// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "challenge.h"
#include "notebook.h"
#include "notebookcontroller.h"
#include "notebookstorage.h"
#include "receipt.h"
#include "setup.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using Inputs = std::array<double, 5>;

namespace {

// The order is that of the table's columns: vluz, d, R, H and f. Tests that write an array out by
// hand rely on it.
const Inputs atDefaults {3, 15, 4.8, 0.2, 1080};

// What is stored, in memory; a write fails while failing is set.
class Memory : public NotebookStorage
{
public:
    QByteArray read() override { return stored; }
    // A failed write leaves the earlier bytes as they were, so a test can tell what was saved
    // before the failure from what the window holds after it.
    bool write(const QByteArray &data) override
    {
        if (failing)
            return false;
        stored = data;
        return true;
    }
    // Moves the bytes out of the storage: the list keeps them for the test to compare, and the
    // next read finds nothing. The name returned is the one the notebook's message must quote.
    QString setAside() override
    {
        asideList.append(stored);
        stored.clear();
        return QStringLiteral("caderno-ilegível.json");
    }

    // Open to the tests, which plant bytes here before a notebook reads them and look at what a
    // notebook wrote.
    QByteArray stored;
    QByteArrayList asideList;
    bool failing = false;
};

// The numbers come in the notebook's own order, so comparing the list checks order and gaps as
// well as which readings are there.
QList<int> numbers(const Notebook &notebook)
{
    QList<int> numbers;
    for (const Reading &reading : notebook.readings())
        numbers.append(reading.number);
    return numbers;
}

// Readings written as "1 2 3", a number each; "1'" is another reading under number 1, as
// another window records it after clearing.
QList<Reading> readings(const QString &written)
{
    QList<Reading> readings;
    // The word is a copy because its mark is cut off below. Skipping empty parts makes "" an empty
    // list instead of one word that is no number.
    for (QString word : written.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The mark has to be looked for before the next line removes it from the word. It sets f
        // to 72 instead of 720, so that "1" and "1'" share a number but are unequal readings.
        const double f = word.endsWith(QLatin1Char('\'')) ? 72 : 720;
        readings.append({word.remove(QLatin1Char('\'')).toInt(), {3, 15, 4.8, 0.2, f}, 0});
    }
    return readings;
}

} // namespace

// Exercises the notebook of readings through an in-memory storage: recording, removing, clearing,
// exporting, saving and reading back. Most tests act on one notebook and then open a second on the
// same storage, which sees what was really written and nothing the first merely holds. Tests of
// the controller check the sentences told to the student, and those of challenges check that
// hidden values stay out of tables and stored data. Each test makes its own storage, so their
// order does not matter.
class tst_Notebook : public QObject
{
    Q_OBJECT

private slots:
    void recordsTheInputsAndTheShownResult_data();
    void recordsTheInputsAndTheShownResult();
    void numbersReadingsAndRemovesThem();
    void clearingCanBeUndone();
    void takesNoMoreThanItsCapacity();
    void spreadsheetTables();
    void eyepieceReadingsKeepNoDs();
    void eyepieceReadingsGroupBySettingAndWay();
    void challengeReadingsKeepTheirCodesMode();
    void saltedChallengeReadingsKeepTheirCode();
    void challengesHiddenInputsShowNowhere();
    void survivesBeingReadAgain();
    void setsAsideWhatItCannotRead_data();
    void setsAsideWhatItCannotRead();
    void twoWindowsAddToOneNotebook();
    void keepsReadingsItCouldNotSave();
    void rowChangesTouchOnlyWhatChanged_data();
    void rowChangesTouchOnlyWhatChanged();
    void controllerTellsWhatEachChangeDid();
    void answerCheckedWithoutTellingTheValue_data();
    void answerCheckedWithoutTellingTheValue();
    void answersHintIsInTheHiddenInputsUnit_data();
    void answersHintIsInTheHiddenInputsUnit();
    void answersOfAChallengeAreThreeAndKept();
};

void tst_Notebook::recordsTheInputsAndTheShownResult_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<double>("ds");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("heard");

    // The expected figures agree with dS = 8π·f·d·(R + H) / vluz: 8π · 1080 · 15 · 5 / (3·10⁸) is
    // 0.00678584 m, or 0.678584 cm.
    QTest::newRow("dial at 1080") << atDefaults << 0.678584 << "0,678584"
                                  << "Medida 1 registrada: f 1080 hertz, dS 0,678584 centímetros";
    QTest::newRow("dial at 72") << Inputs {3, 15, 4.8, 0.2, 72} << 0.0452389 << "0,0452389"
                                << "Medida 1 registrada: f 72 hertz, dS 0,0452389 centímetros";
    QTest::newRow("largest, no thousands separator")
        << Inputs {0.001, 99, 99, 99, 1080} << 532064.0 << "532064"
        << "Medida 1 registrada: f 1080 hertz, dS 532064 centímetros";
    // 8π · 0.001 · 0.001 / (3·10⁸) m is 8.37758e-12 cm. The cell and the spoken text must write
    // out its zeros, though the number's default text would have an exponent.
    QTest::newRow("smallest, no exponent")
        << Inputs {3, 0.001, 0.001, 0, 1} << 8.37758e-12 << "0,00000000000837758"
        << "Medida 1 registrada: f 1 hertz, dS 0,00000000000837758 centímetros";
    QTest::newRow("dial at 0") << Inputs {3, 15, 4.8, 0.2, 0} << 0.0 << "0"
                               << "Medida 1 registrada: f 0 hertz, dS 0 centímetros";
}

void tst_Notebook::recordsTheInputsAndTheShownResult()
{
    QFETCH(Inputs, inputs);
    QFETCH(double, ds);
    QFETCH(QString, cell);
    QFETCH(QString, heard);

    Memory memory;
    Notebook notebook(&memory);
    QSignalSpy changed(&notebook, &Notebook::changed);
    const std::optional<Reading> reading = notebook.record(inputs);
    QVERIFY(reading);
    // One recording sends one signal; a view that redraws on it would otherwise do the work twice.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(notebook.readings().size(), 1);
    QCOMPARE(reading->inputs, inputs);
    // The stored dS is already rounded to six significant digits: the full value, 0.67858401...,
    // is too far from 0.678584 for QCOMPARE's narrow tolerance.
    QCOMPARE(reading->ds, ds);
    QCOMPARE(Notebook::cells(*reading).last(), cell);
    QCOMPARE(Notebook::recordedText(*reading), heard);
}

void tst_Notebook::numbersReadingsAndRemovesThem()
{
    Memory memory;
    Notebook notebook(&memory);
    for (int f : {72, 360, 720})
        notebook.record({3, 15, 4.8, 0.2, double(f)});
    QCOMPARE(numbers(notebook), QList<int>({1, 2, 3}));
    // remove takes a reading's number, not its row: after this, row 1 holds number 3, and the
    // others keep the numbers they were given.
    notebook.remove(2);
    QCOMPARE(numbers(notebook), QList<int>({1, 3}));
    QCOMPARE(notebook.readings().last().f(), 720);
    // The next one follows the last one recorded, so that no two share a number.
    notebook.remove(1);
    notebook.record(atDefaults);
    QCOMPARE(numbers(notebook), QList<int>({3, 4}));
}

void tst_Notebook::clearingCanBeUndone()
{
    Memory memory;
    Notebook notebook(&memory);
    notebook.record(atDefaults);
    notebook.record({3, 15, 4.8, 0.2, 72});
    QVERIFY(!notebook.canUndoClear());
    notebook.clear();
    QVERIFY(notebook.readings().isEmpty());
    // A new notebook on the same storage finds it empty, so clearing is saved at once and not held
    // back until undoing is no longer possible.
    QCOMPARE(Notebook(&memory).readings().size(), 0);
    QVERIFY(notebook.canUndoClear());
    notebook.undoClear();
    QCOMPARE(numbers(notebook), QList<int>({1, 2}));
    QCOMPARE(notebook.readings().last().f(), 72);
    QCOMPARE(numbers(Notebook(&memory)), QList<int>({1, 2}));
    // Undoing uses up what was cleared; a second undo has nothing to bring back.
    QVERIFY(!notebook.canUndoClear());

    // A reading recorded after clearing starts a new notebook: the old one stays cleared.
    notebook.clear();
    notebook.record(atDefaults);
    QVERIFY(!notebook.canUndoClear());
    // Numbering starts again at 1 here, whereas after a removal it goes on from the readings still
    // there.
    QCOMPARE(numbers(notebook), QList<int>({1}));
}

void tst_Notebook::takesNoMoreThanItsCapacity()
{
    Memory memory;
    Notebook notebook(&memory);
    // The remainder keeps f between 0 and 1080, the dial's range, even if the capacity is raised
    // past 1081.
    for (int i = 0; i < Notebook::capacity; ++i)
        QVERIFY(notebook.record({3, 15, 4.8, 0.2, double(i % 1081)}));
    QVERIFY(notebook.problem().isEmpty());
    // A refused reading gives an empty optional and sets the problem, and the readings already
    // there stay untouched.
    QVERIFY(!notebook.record(atDefaults));
    QCOMPARE(notebook.readings().size(), Notebook::capacity);
    QCOMPARE(notebook.problem(),
             "O caderno está cheio: 1000 medidas. Remova medidas ou limpe o"
             " caderno para registrar outras.");
    // Read back whole; Ctrl+Enter then tells why nothing was recorded.
    QCOMPARE(Notebook(&memory).readings().size(), Notebook::capacity);
    NotebookController controller(&memory);
    // The controller returns the problem in place of the usual confirmation, so the caller has one
    // sentence to show either way.
    QCOMPARE(controller.record(atDefaults, 0), notebook.problem());
}

void tst_Notebook::spreadsheetTables()
{
    Memory memory;
    Notebook notebook(&memory);
    notebook.record({2.5, 10, 4.8, 0.25, 720});
    notebook.record({3, 0.001, 0.001, 0, 1});
    // The byte order mark lets spreadsheet programs recognise UTF-8, which the 10⁸ in the header
    // needs. Fields are split by semicolons because the comma is the decimal mark. The
    // tab-separated form below has neither the mark nor carriage returns.
    QCOMPARE(notebook.csv(),
             "\xEF\xBB\xBF"
             "Medida;vluz (10⁸ m/s);d (m);R (m);H (m);f (Hz);dS (cm)\r\n"
             "1;2,500;10,000;4,800;0,250;720;0,365531\r\n"
             "2;3,000;0,001;0,001;0,000;1;0,00000000000837758\r\n");
    QCOMPARE(notebook.tsv(),
             "Medida\tvluz (10⁸ m/s)\td (m)\tR (m)\tH (m)\tf (Hz)\tdS (cm)\n"
             "1\t2,500\t10,000\t4,800\t0,250\t720\t0,365531\n"
             "2\t3,000\t0,001\t0,001\t0,000\t1\t0,00000000000837758\n");
    QCOMPARE(Notebook::spokenHeaders(),
             QStringList({"Medida", "vluz em 10 elevado a 8 metros por segundo", "d em metros",
                          "R em metros", "H em metros", "f em hertz", "dS em centímetros"}));
}

// In lab mode the table, both spreadsheet forms and the stored notebook carry what the
// eyepiece read, the way and the drum's position, and no dS; beside a reading of dS, each
// keeps its own columns.
void tst_Notebook::eyepieceReadingsKeepNoDs()
{
    using Direction = Eyepiece::Direction;
    Memory memory;
    Notebook notebook(&memory);
    const Inputs at720 {3, 15, 4.8, 0.2, 720};
    // The position is rounded to a thousandth when recorded, 1.5229999 becoming 1.523. Finer
    // positions are refused when a notebook is read, so storing it unrounded would make the saved
    // notebook unreadable.
    notebook.record(at720, 0, Measure {Direction::Clockwise, 1.5229999});
    notebook.record(at720, 0, Measure {Direction::CounterClockwise, 0.618});
    QCOMPARE(notebook.tsv(),
             "Medida\tvluz (10⁸ m/s)\td (m)\tR (m)\tH (m)\tf (Hz)\tSentido\tPosição (cm)\n"
             "1\t3,000\t15,000\t4,800\t0,200\t720\thorário\t1,523\n"
             "2\t3,000\t15,000\t4,800\t0,200\t720\tanti-horário\t0,618\n");
    // The way is stored as 1 for clockwise and -1 for counter-clockwise, and there is no "dS" key
    // at all: its presence beside a position makes a stored notebook unreadable.
    QCOMPARE(memory.stored,
             R"({"medidas":[{"n":1,"vluz":3,"d":15,"R":4.8,"H":0.2,"f":720,"sentido":1,)"
             R"("posicao":1.523},{"n":2,"vluz":3,"d":15,"R":4.8,"H":0.2,"f":720,"sentido":-1,)"
             R"("posicao":0.618}]})");
    QCOMPARE(Notebook::recordedText(notebook.readings().first()),
             "Medida 1 registrada: f 720 hertz, sentido horário, posição 1,523 centímetros");
    QCOMPARE(Notebook(&memory).readings(), notebook.readings());

    // With both kinds of reading the table takes the columns of both, and each row leaves blank
    // the ones it has no value for.
    notebook.record(at720);
    QCOMPARE(notebook.csv(),
             "\xEF\xBB\xBF"
             "Medida;vluz (10⁸ m/s);d (m);R (m);H (m);f (Hz);dS (cm);Sentido;Posição (cm)\r\n"
             "1;3,000;15,000;4,800;0,200;720;;horário;1,523\r\n"
             "2;3,000;15,000;4,800;0,200;720;;anti-horário;0,618\r\n"
             "3;3,000;15,000;4,800;0,200;720;0,452389;;\r\n");
    // The first six headers, from the number to f, are common to both kinds; mid(6) leaves those
    // that depend on the readings.
    QCOMPARE(Notebook::spokenHeaders(Notebook::columnsOf(notebook.readings())).mid(6),
             QStringList({"dS em centímetros", "Sentido", "Posição em centímetros"}));
}

// Figures worked by hand: positions 1,520, 1,524, 1,528 and 1,524, one taken after a reading
// of another kind, have the mean 1,5240 and the standard deviation 0,0033; a reading alone
// has none.
void tst_Notebook::eyepieceReadingsGroupBySettingAndWay()
{
    using Direction = Eyepiece::Direction;
    Memory memory;
    Notebook notebook(&memory);
    const Inputs at720 {3, 15, 4.8, 0.2, 720};
    for (const double position : {1.520, 1.524, 1.528})
        notebook.record(at720, 0, Measure {Direction::Clockwise, position});
    notebook.record(at720, 0, Measure {Direction::CounterClockwise, 0.618});
    notebook.record({3, 15, 4.8, 0.2, 360}, 0, Measure {Direction::Clockwise, 1.35});
    // A reading of dS has no position, so it forms no group and does not split the one around it.
    notebook.record(at720);
    // Joins the first group although others were recorded in between. Groups come in the order of
    // their first readings: 720 clockwise, 720 counter-clockwise, then 360.
    notebook.record(at720, 0, Measure {Direction::Clockwise, 1.524});
    QStringList told;
    for (const MeasureGroup &group : Notebook::groupsOf(notebook.readings()))
        told.append(Notebook::groupText(group));
    // The deviation is that of a sample, dividing by n - 1: the squares sum to 0.000032, and
    // √(0.000032 / 3) = 0.0033, where dividing by 4 would give 0.0028. A mean has one decimal more
    // than a single position.
    QCOMPARE(told,
             QStringList({"f 720 Hz, horário: média 1,5240 cm, desvio padrão 0,0033 cm, 4 medidas",
                          "f 720 Hz, anti-horário: 0,618 cm, 1 medida",
                          "f 360 Hz, horário: 1,350 cm, 1 medida"}));
}

// A reading of a challenge whose code leaves c to the class stores that code, which opens
// the challenge again with its mode, and is read back with it.
void tst_Notebook::challengeReadingsKeepTheirCodesMode()
{
    Memory memory;
    Notebook notebook(&memory);
    const std::uint32_t slope = challengeMode(false, 0, Worked::Slope);
    const Inputs inputs {2.7, 15, 4.8, 0.2, 720};
    notebook.record(inputs, 1, std::nullopt, slope);
    const std::string code = *challengeCode(inputs, 1, slope);
    // That is the code of the same hidden value with mode 0. If the mode did not change the code,
    // the checks below would pass even for a notebook that dropped it.
    QVERIFY(code != "9NYXHC5FW4NR");
    QVERIFY2(memory.stored.contains(QByteArray::fromStdString(code)), memory.stored.constData());
    QVERIFY(notebook.tsv().contains(QString::fromStdString(code)));
    QCOMPARE(Notebook(&memory).readings().first().mode, slope);
}

// A code the teacher's page made, one of many of the same value: its readings, its tables
// and its receipts carry that code, not another of the same value.
void tst_Notebook::saltedChallengeReadingsKeepTheirCode()
{
    Memory memory;
    NotebookController controller(&memory);
    const Inputs inputs {2.7, 15, 4.8, 0.2, 720};
    const std::uint64_t salt = 31'415'926'535;
    const std::string code = *challengeCode(inputs, 1, 0, salt);
    // The salt must alter the code, or finding it in the storage and the tables would not show
    // that the salt was carried along.
    QVERIFY(code != "9NYXHC5FW4NR");
    // The salt goes in with the reading, since the code can't be made again from the inputs, the
    // hidden set and the mode alone.
    controller.record(inputs, 1, std::nullopt, 0, salt);
    QVERIFY2(memory.stored.contains(QByteArray::fromStdString(code)), memory.stored.constData());
    QVERIFY(controller.notebook()->tsv().contains(QString::fromStdString(code)));
    QCOMPARE(Notebook(&memory).readings().first().salt, salt);
    const QString told = controller.answer(QStringLiteral("2,7 ± 0,1"), inputs, 1, 0, salt);
    // Takes what follows the label and drops the sentence's closing full stop. The spaces between
    // the receipt's groups stay, and Receipt::read accepts them.
    const QString receipt = told.section(QStringLiteral("Comprovante: "), 1).chopped(1);
    QCOMPARE(Receipt::read(receipt.toStdString())->challenge, code);
}

// A challenge hiding the speed of light (2,718) and H (0,250): "?" in the table for the
// student, in both spreadsheet forms, which carry the challenge's code instead, and kept
// for the fit, also once stored.
void tst_Notebook::challengesHiddenInputsShowNowhere()
{
    // Bit i hides input i in the array's order, so bit 0 is vluz and bit 3 is H.
    const unsigned speedAndH = 0b1001;
    Memory memory;
    Notebook notebook(&memory);
    notebook.record({2.718, 10, 4.8, 0.25, 720}, speedAndH);
    notebook.record({3, 10, 4.8, 0.25, 720});
    QCOMPARE(Notebook::cells(notebook.readings().first()),
             QStringList({"1", "?", "10,000", "4,800", "?", "720", "0,336213"}));
    const QStringList csv = QString::fromUtf8(notebook.csv()).split(QStringLiteral("\r\n"));
    // Four parts for three lines: the last line ends in a line break too, which leaves an empty
    // string after it.
    QCOMPARE(csv.size(), 4);
    // Checked on the raw bytes, because decoding them with fromUtf8 drops the mark, and csv[0]
    // below starts at "Medida".
    QVERIFY(notebook.csv().startsWith("\xEF\xBB\xBF"));
    QCOMPARE(csv[0], "Medida;vluz (10⁸ m/s);d (m);R (m);H (m);f (Hz);dS (cm);Desafio");
    QVERIFY2(csv[1].startsWith(QStringLiteral("1;?;10,000;4,800;?;720;0,336213;")),
             qPrintable(csv[1]));
    QCOMPARE(csv[2], "2;3,000;10,000;4,800;0,250;720;0,304609;");
    QCOMPARE(csv[3], QString());
    // The code opens the same challenge.
    const std::optional<Challenge::Steps> steps = Challenge::read(
        csv[1].section(QLatin1Char(';'), -1).toStdString(), challengeStepCounts());
    QVERIFY(steps);
    QCOMPARE(Setup::parameters[0].valueAt(*(*steps)[0]), 2.718);
    QCOMPARE(Setup::parameters[3].valueAt(*(*steps)[3]), 0.25);
    QVERIFY(!(*steps)[1] && !(*steps)[2]);
    QCOMPARE(
        notebook.tsv().section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("Medida\tvluz (10⁸ m/s)\td (m)\tR (m)\tH (m)\tf (Hz)\tdS (cm)\tDesafio"));
    for (const QString &text : {QString::fromUtf8(notebook.csv()), notebook.tsv()}) {
        QVERIFY2(!text.contains(QStringLiteral("2,718")) && !text.contains(QStringLiteral("2.718")),
                 qPrintable(text));
        // The single "0,250" is the second reading's open H. A second one would mean that the
        // first reading's hidden H had leaked.
        QCOMPARE(text.count(QStringLiteral("0,250")), 1);
    }

    Notebook again(&memory);
    QVERIFY(again.problem().isEmpty());
    QCOMPARE(again.readings(), notebook.readings());
    // The hidden values come back although the storage holds no plain copy of them: they are
    // worked out from the code.
    QCOMPARE(again.readings().first().inputs, Inputs({2.718, 10, 4.8, 0.25, 720}));
    QCOMPARE(again.readings().first().hidden, speedAndH);
    QCOMPARE(again.readings().last().hidden, 0u);
    // Stored as the challenge's code, the values nowhere; a notebook without challenges
    // is stored as before them.
    const QByteArray first = memory.stored.left(memory.stored.indexOf("},"));
    QVERIFY2(!first.contains("2.718") && !first.contains("0.25")
                 && first.contains(R"("desafio":")"),
             first.constData());
    QVERIFY(!memory.stored.mid(memory.stored.indexOf("},")).contains("desafio"));
}

void tst_Notebook::survivesBeingReadAgain()
{
    Memory memory;
    {
        // The block ends this notebook before the next one opens, so whatever the second shows can
        // have come from the storage alone.
        Notebook notebook(&memory);
        notebook.record({2.5, 10, 4.8, 0.25, 720});
        notebook.record({0.001, 99, 99, 99, 1080});
        notebook.remove(1);
        // Recorded as number 3 after number 1 was removed, so reading back must keep the stored
        // numbers and not count the rows anew.
        notebook.record({3, 0.001, 0.001, 0, 1});
    }
    Notebook again(&memory);
    QVERIFY(again.problem().isEmpty());
    QCOMPARE(numbers(again), QList<int>({2, 3}));
    QCOMPARE(again.readings().first().inputs, Inputs({0.001, 99, 99, 99, 1080}));
    QCOMPARE(again.readings().first().ds, 532064.0);
    QCOMPARE(again.readings().last().inputs, Inputs({3, 0.001, 0.001, 0, 1}));
    QCOMPARE(again.readings().last().ds, 8.37758e-12);
}

void tst_Notebook::setsAsideWhatItCannotRead_data()
{
    QTest::addColumn<QByteArray>("stored");

    // A reading that is valid as it stands. The rows made from it replace one part each, so that a
    // refusal can be put down to that part.
    const QByteArray reading = R"({"n":1,"vluz":3,"d":15,"R":4.8,"H":0.2,"f":1080,"dS":0.678584})";
    auto with = [&reading](const char *from, const char *to) {
        return QByteArray(R"({"medidas":[)") + QByteArray(reading).replace(from, to) + "]}";
    };
    QTest::newRow("not JSON") << QByteArray("medidas: 1");
    QTest::newRow("cut short") << (R"({"medidas":[)" + reading).left(40);
    QTest::newRow("zeros, as after a crash") << QByteArray(64, '\0');
    QTest::newRow("no readings") << QByteArray(R"({"readings":[]})");
    QTest::newRow("a formula for a number") << with("1080", R"("=1+1")");
    QTest::newRow("a field missing") << with(R"(,"dS":0.678584)", "");
    QTest::newRow("d out of range") << with(R"("d":15)", R"("d":100)");
    // 4.8125 is within R's range but finer than its step of 0.001, so it can't have come from the
    // form.
    QTest::newRow("four decimals") << with(R"("R":4.8)", R"("R":4.8125)");
    QTest::newRow("f not whole") << with("1080", "1080.5");
    QTest::newRow("vluz 0") << with(R"("vluz":3)", R"("vluz":0)");
    QTest::newRow("dS negative") << with("0.678584", "-0.678584");
    QTest::newRow("number 0") << with(R"("n":1)", R"("n":0)");
    // A challenge's reading stores the code that hides vluz = 2,7 in place of its value.
    auto challenge = [](const char *speed, const char *code) {
        // The speed is either empty or a whole field with its comma, and the code brings its own
        // quotes, so that a row can also put a bare number there.
        return QByteArray(R"({"medidas":[{"n":1,)") + speed
            + R"("d":15,"R":4.8,"H":0.2,"f":1080,"dS":0.754,"desafio":)" + code + "}]}";
    };
    // One character differs from the valid code, the last: a damaged code has to be refused, not
    // read as another challenge.
    QTest::newRow("a challenge's code altered") << challenge("", R"("9NYXHC5FW4NS")");
    QTest::newRow("a challenge's code, not text") << challenge("", "7");
    // Value and code together are refused even though they agree: the value would be written out
    // in plain sight, and the two could come to differ.
    QTest::newRow("a hidden value stored too") << challenge(R"("vluz":2.7,)", R"("9NYXHC5FW4NR")");
    // Numbers identify readings, for removing among other things, so a stored notebook can't have
    // the same one twice.
    QTest::newRow("a number twice")
        << QByteArray(R"({"medidas":[)" + reading + "," + reading + "]}");
    QByteArray tooMany = R"({"medidas":[)";
    // Each copy gets its own number, 1 to 1001, so the count is the only thing wrong and the rule
    // on repeated numbers can't be what refuses it.
    for (int n = 1; n <= Notebook::capacity + 1; ++n)
        tooMany += QByteArray(reading).replace(R"("n":1)", "\"n\":" + QByteArray::number(n)) + ",";
    // JSON allows no comma after the last element; left in, it would make this a repeat of the
    // "not JSON" case.
    tooMany.chop(1);
    QTest::newRow("more than its capacity") << tooMany + "]}";
    const QByteArray eyepiece
        = R"({"n":1,"vluz":3,"d":15,"R":4.8,"H":0.2,"f":720,"sentido":1,"posicao":1.523})";
    auto measured = [&eyepiece](const char *from, const char *to) {
        return QByteArray(R"({"medidas":[)") + QByteArray(eyepiece).replace(from, to) + "]}";
    };
    QTest::newRow("an eyepiece's way missing") << measured(R"("sentido":1,)", "");
    QTest::newRow("an eyepiece's way 2") << measured(R"("sentido":1)", R"("sentido":2)");
    QTest::newRow("beyond the drum") << measured("1.523", "2.6");
    QTest::newRow("finer than the drum") << measured("1.523", "1.5235");
    // A reading has either dS or an eyepiece's way and position. This row and the next mix them
    // from both sides.
    QTest::newRow("an eyepiece's reading with dS") << measured("1.523", R"(1.523,"dS":0.452389)");
    QTest::newRow("dS with a way") << with(R"("dS")", R"("sentido":1,"dS")");
}

void tst_Notebook::setsAsideWhatItCannotRead()
{
    QFETCH(QByteArray, stored);

    Memory memory;
    // Planted before the notebook is made, because the notebook reads its storage while it is
    // constructed.
    memory.stored = stored;
    Notebook notebook(&memory);
    QVERIFY(notebook.readings().isEmpty());
    // The exact bytes were set aside, once, by opening the notebook; no recording was needed, so
    // nothing had yet been written over them.
    QCOMPARE(memory.asideList, QByteArrayList({stored}));
    QCOMPARE(notebook.problem(),
             "O caderno salvo não pôde ser lido, e um caderno vazio foi"
             " aberto. O que estava salvo foi guardado: caderno-ilegível.json");
    // The student goes on in an empty notebook.
    QVERIFY(notebook.record(atDefaults));
    QVERIFY(notebook.problem().isEmpty());
    QCOMPARE(Notebook(&memory).readings().size(), 1);
    // Still one: the notebook written after the failure is readable, so opening it again sets
    // nothing aside.
    QCOMPARE(memory.asideList.size(), 1);
}

void tst_Notebook::twoWindowsAddToOneNotebook()
{
    Memory memory;
    Notebook one(&memory);
    Notebook other(&memory);
    QSignalSpy shown(&one, &Notebook::changed);
    one.record({3, 15, 4.8, 0.2, 72});
    other.record({3, 15, 4.8, 0.2, 360});
    one.record({3, 15, 4.8, 0.2, 720});
    // No signal has been sent yet, so the first window can know reading 2 only by looking into the
    // storage as it records. Without that it would have given its own second reading the number 2
    // and written over the other's.
    QCOMPARE(numbers(one), QList<int>({1, 2, 3}));
    other.remove(1);
    // Memory does not send this signal by itself; the test plays the part of a storage that
    // notices another window's write.
    emit memory.changedElsewhere();
    QCOMPARE(numbers(one), QList<int>({2, 3}));
    QCOMPARE(one.readings().first().f(), 360);
    // Two recordings and one reload. The other window's own changes do not signal here until the
    // storage tells of them.
    QCOMPARE(shown.count(), 3);
}

void tst_Notebook::keepsReadingsItCouldNotSave()
{
    Memory memory;
    Notebook notebook(&memory);
    notebook.record({3, 15, 4.8, 0.2, 72});
    memory.failing = true;
    // The reading stays in the window although the write fails, and the problem says so.
    notebook.record({3, 15, 4.8, 0.2, 360});
    QCOMPARE(notebook.problem(),
             "Não foi possível salvar o caderno: as medidas ficam só nesta"
             " janela até que ele possa ser salvo.");
    // What is stored is older: the window goes on from what it shows.
    emit memory.changedElsewhere();
    notebook.record({3, 15, 4.8, 0.2, 720});
    QCOMPARE(numbers(notebook), QList<int>({1, 2, 3}));
    memory.failing = false;
    // The first write that succeeds carries all that the window holds, including readings 2 and 3,
    // whose own writes failed.
    notebook.record(atDefaults);
    QVERIFY(notebook.problem().isEmpty());
    QCOMPARE(numbers(Notebook(&memory)), QList<int>({1, 2, 3, 4}));
}

void tst_Notebook::rowChangesTouchOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("now");
    // Each change as "row -removed +numbers inserted".
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("unchanged") << "1 2 3"
                               << "1 2 3" << QStringList();
    QTest::newRow("recorded") << "1 2 3"
                              << "1 2 3 4" << QStringList({"3 -0 +4"});
    QTest::newRow("first recorded") << ""
                                    << "1" << QStringList({"0 -0 +1"});
    QTest::newRow("removed from the middle") << "1 2 3 4"
                                             << "1 3 4" << QStringList({"1 -1 +"});
    // Rows count in the list as the earlier changes left it: number 4 was in row 3, but once the
    // first row is gone it is in row 2.
    QTest::newRow("first and last removed") << "1 2 3 4"
                                            << "2 3" << QStringList({"0 -1 +", "2 -1 +"});
    QTest::newRow("cleared") << "1 2 3"
                             << "" << QStringList({"0 -3 +"});
    QTest::newRow("clearing undone") << ""
                                     << "1 2 3" << QStringList({"0 -0 +1 2 3"});
    // The number is the same but the reading is not, so row 0 is replaced. Comparing numbers alone
    // would leave the old reading on show.
    QTest::newRow("cleared and recorded elsewhere") << "1 2 3"
                                                    << "1'" << QStringList({"0 -1 +1", "1 -2 +"});
    QTest::newRow("removed here, recorded elsewhere")
        << "1 2 3"
        << "1 3 4" << QStringList({"1 -1 +", "2 -0 +4"});
    QTest::newRow("cleared and recorded twice elsewhere")
        << "1 2 3"
        << "1' 2'" << QStringList({"0 -1 +1", "1 -1 +2", "2 -1 +"});
}

void tst_Notebook::rowChangesTouchOnlyWhatChanged()
{
    QFETCH(QString, shown);
    QFETCH(QString, now);
    QFETCH(QStringList, changes);

    QList<Reading> rows = readings(shown);
    QStringList steps;
    // Applies the changes one after another, as a table view would, while writing each down as
    // text. The text shows that they are few; the replay shows that they are right.
    for (const RowChange &change : Notebook::rowChanges(rows, readings(now))) {
        QStringList inserted;
        for (const Reading &reading : change.inserted)
            inserted.append(QString::number(reading.number));
        steps.append(QStringLiteral("%1 -%2 +%3")
                         .arg(change.row)
                         .arg(change.removed)
                         .arg(inserted.join(' ')));
        // Removal comes before insertion at the same row; the other way round would delete what
        // was just inserted.
        rows.remove(change.row, change.removed);
        for (qsizetype i = 0; i < change.inserted.size(); ++i)
            rows.insert(change.row + i, change.inserted[i]);
    }
    QCOMPARE(steps, changes);
    // Compares whole readings, so a row that kept its number but had to change its content is
    // caught here.
    QVERIFY(rows == readings(now));
}

// The sentences both views show and screen readers speak, one for each change.
void tst_Notebook::controllerTellsWhatEachChangeDid()
{
    Memory storage;
    NotebookController controller(&storage);
    const InputValues inputs {3, 15, 4.8, 0.2, 1080};
    QCOMPARE(controller.record(inputs, 0),
             QStringLiteral("Medida 1 registrada: f 1080 hertz, dS 0,678584 centímetros"));
    controller.record(inputs, 0);
    controller.record(inputs, 0);
    QCOMPARE(controller.remove(2), QStringLiteral("Medida 2 removida."));
    QCOMPARE(numbers(*controller.notebook()), (QList<int> {1, 3}));
    QCOMPARE(controller.clear(),
             QStringLiteral("Caderno limpo. Desfazer traz as medidas de volta."));
    QVERIFY(controller.notebook()->readings().isEmpty());
    // What came back is counted, not what another window recorded since.
    NotebookController other(&storage);
    other.record(inputs, 0);
    // Undoing merges instead of writing over: 1 and 3 come back ahead of the other window's
    // reading, which ends up as 4, and the sentence counts only the 2 that returned.
    QCOMPARE(controller.undoClear(), QStringLiteral("2 medidas de volta."));
    QCOMPARE(numbers(*controller.notebook()), (QList<int> {1, 3, 4}));
    // Nothing left to undo: nothing done, nothing told.
    QCOMPARE(controller.undoClear(), QString());
    QCOMPARE(numbers(*controller.notebook()), (QList<int> {1, 3, 4}));
    // Leaves one reading, number 4, so that undoing has to use the singular.
    controller.remove(1);
    controller.remove(3);
    controller.clear();
    QCOMPARE(controller.undoClear(), QStringLiteral("1 medida de volta."));

    storage.failing = true;
    // The sentence still confirms the reading, since the window has it; the failed save is told
    // apart from it, by the notebook's problem.
    QCOMPARE(controller.record(inputs, 0),
             QStringLiteral("Medida 5 registrada: f 1080 hertz, dS 0,678584 centímetros"));
    QVERIFY(controller.notebook()->problem().startsWith(QStringLiteral("Não foi possível salvar")));

    QCOMPARE(NotebookController::copied(true),
             QStringLiteral("Tabela copiada: cole-a numa planilha."));
    QCOMPARE(NotebookController::copied(false),
             QStringLiteral("Não foi possível copiar a tabela: use Salvar CSV."));
    QCOMPARE(NotebookController::savedAs(QStringLiteral("medidas.csv")),
             QStringLiteral("Tabela salva como medidas.csv."));
}

// vluz=2,7 hidden at 720 Hz, as `espelho --desafio vluz=2,7` opens it.
const InputValues challengeAt720 {2.7, 15, 4.8, 0.2, 720};

void tst_Notebook::answerCheckedWithoutTellingTheValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told"); // its receipt left out
    QTest::addColumn<bool>("kept");

    QTest::newRow("right") << "2,71 ± 0,02"
                           << "Tentativa 1 de 3: dentro da sua incerteza." << true;
    // The hidden value is 2.7 and the distance equals the uncertainty, which counts as within. In
    // doubles 2.7 - 2.68 comes out a hair over 0.02, so a plain comparison of doubles would put it
    // outside.
    QTest::newRow("on its edge, a point and +-")
        << "2.68 +- 0.02"
        << "Tentativa 1 de 3: dentro da sua incerteza." << true;
    // The distance 0.04 lies between 0.03 and twice that, 0.06; in the next row 0.2 is beyond 2 ·
    // 0.05 = 0.1.
    QTest::newRow("nearly") << "2,74 ± 0,03"
                            << "Tentativa 1 de 3: dentro de duas vezes a sua incerteza." << true;
    QTest::newRow("wrong") << "2,9 +/- 0,05"
                           << "Tentativa 1 de 3: fora: revejam as medidas." << true;
    // Finer than the input's step: as if a step.
    QTest::newRow("a step off, finer") << "2,701 ± 0,0001"
                                       << "Tentativa 1 de 3: dentro da sua incerteza." << true;
    // From here on the answers are refused before being compared: no attempt is counted, no
    // receipt is kept, and the reply tells how to write an answer, not whether this one is right.
    QTest::newRow("no uncertainty") << "2,7"
                                    << "Escrevam a resposta com a sua incerteza, em 10⁸ m/s:"
                                       " 2,59 ± 0,03."
                                    << false;
    QTest::newRow("an uncertainty of 0")
        << "2,7 ± 0"
        << "Escrevam também a incerteza da resposta: 2,59 ± 0,03." << false;
    // 0.5 is more than a tenth of 2.7. So wide an answer would be "within" for almost any guess,
    // so it is turned down first.
    QTest::newRow("an uncertainty telling nothing")
        << "2,7 ± 0,5"
        << "A incerteza passa de um décimo da resposta: meçam de novo, com mais cuidado, antes de"
           " conferir."
        << false;
    QTest::newRow("words") << "uns 2,7"
                           << "Escrevam a resposta com a sua incerteza, em 10⁸ m/s:"
                              " 2,59 ± 0,03."
                           << false;
}

void tst_Notebook::answerCheckedWithoutTellingTheValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, told);
    QFETCH(bool, kept);

    Memory storage;
    NotebookController controller(&storage);
    const QString said = controller.answer(typed, challengeAt720, 1, 0);
    // Keeps what stands before the receipt. A refusal has no receipt, so it is compared whole.
    QCOMPARE(said.section(QStringLiteral(" Comprovante: "), 0, 0), told);
    QCOMPARE(controller.notebook()->receipts().size(), kept ? 1 : 0);
    if (kept) {
        // The receipt told is the one kept, and carries the answer as typed.
        const QString receipt = controller.notebook()->receipts().first();
        // The kept receipt has no spaces, while the one told is spaced into groups and followed by
        // a full stop.
        QVERIFY(said.endsWith(QString::fromStdString(Receipt::spaced(receipt.toStdString()))
                              + QLatin1Char('.')));
        const std::optional<Receipt::Answer> answer = Receipt::read(receipt.toStdString());
        QCOMPARE(answer->challenge, "9NYXHC5FW4NR");
        QCOMPARE(answer->attempt, 1u);
        // The receipt holds the answer in thousandths, 2710 for "2,71". The typed text is brought
        // to the same form: its first word, with a decimal point and without trailing zeros.
        QCOMPARE(QString::number(answer->value / 1000.0),
                 typed.section(QRegularExpression(QStringLiteral("\\s")), 0, 0)
                     .replace(QLatin1Char(','), QLatin1Char('.'))
                     .remove(QRegularExpression(QStringLiteral("0+$"))));
    }
    // Looks for 2.7 itself, with any zeros after it; the lookahead lets 2,71 or 2,701 through.
    // Rows whose typed text contains "2,7" are exempt, as the reply may repeat it, so the check
    // bites on 2.68 and 2,9.
    QVERIFY2(!said.contains(QRegularExpression(QStringLiteral("2[,.]70*(?!\\d)")))
                 || typed.contains(QStringLiteral("2,7")),
             qPrintable(said));
}

// Three tries a challenge, kept with the notebook through a clearing and a restart; the
// fourth is refused, and a challenge of its own has its own three.
void tst_Notebook::answersHintIsInTheHiddenInputsUnit_data()
{
    QTest::addColumn<unsigned>("hidden");
    QTest::addColumn<QString>("unit");
    QTest::newRow("the speed of light") << 1u << "10⁸ m/s";
    QTest::newRow("d") << 2u << "m";
    // 12 is 4 + 8, the bits of R and H; the lower bit decides which input is asked for.
    QTest::newRow("R and H: R's") << 12u << "m";
}

// The answer to a challenge is of its first hidden input, in that input's unit.
void tst_Notebook::answersHintIsInTheHiddenInputsUnit()
{
    QFETCH(unsigned, hidden);
    QFETCH(QString, unit);
    Memory storage;
    NotebookController controller(&storage);
    // "uns 15" is no answer in the expected form, so the reply is the hint, which names the unit.
    QCOMPARE(
        controller.answer(QStringLiteral("uns 15"), challengeAt720, hidden, 0),
        QStringLiteral("Escrevam a resposta com a sua incerteza, em %1: 2,59 ± 0,03.").arg(unit));
}

void tst_Notebook::answersOfAChallengeAreThreeAndKept()
{
    Memory storage;
    {
        NotebookController controller(&storage);
        controller.answer(QStringLiteral("2,9 ± 0,05"), challengeAt720, 1, 0);
        controller.answer(QStringLiteral("2,8 ± 0,05"), challengeAt720, 1, 0);
        // Clearing removes the readings but not the attempts; otherwise it would give a group
        // three new tries.
        controller.clear();
    }
    NotebookController controller(&storage);
    // Counted as the third by a new controller on the same storage, so the two earlier attempts
    // were saved along with the notebook.
    QVERIFY(controller.answer(QStringLiteral("2,71 ± 0,02"), challengeAt720, 1, 0)
                .startsWith(QStringLiteral("Tentativa 3 de 3: dentro da sua incerteza.")));
    // Refused although 2.7 ± 0.01 would be right: the count is looked at first, and no fourth
    // receipt is kept.
    QCOMPARE(controller.answer(QStringLiteral("2,7 ± 0,01"), challengeAt720, 1, 0),
             QStringLiteral("As 3 tentativas deste desafio já foram usadas: entreguem ao professor"
                            " o comprovante da última."));
    QCOMPARE(controller.notebook()->receipts().size(), 3);
    // Another mode gives another code, and attempts are counted by challenge, so the same inputs
    // start again at 1 of 3.
    const std::uint32_t slope = challengeMode(false, 0, Worked::Slope);
    QVERIFY(controller.answer(QStringLiteral("2,71 ± 0,02"), challengeAt720, 1, slope)
                .startsWith(QStringLiteral("Tentativa 1 de 3")));
}

QTEST_MAIN(tst_Notebook)
#include "tst_notebook.moc"
