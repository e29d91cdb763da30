// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "displacement.h"
#include "displacementtext.h"
#include "setup.h"
#include "setuprows.h"

#include <QtTest>

namespace {

// The inputs a set-up leaves: what its links give, the start's values for the rest.
Inputs inputsAfter(const Setup &setup)
{
    const auto given = setup.values();
    const auto value
        = [&given](Input input, double start) { return given[index(input)].value_or(start); };
    return {value(Input::Vluz, startInputs.vluz), value(Input::D, startInputs.d),
            value(Input::R, startInputs.R), value(Input::H, startInputs.H),
            int(value(Input::F, startInputs.f))};
}

InputValues valuesOf(const Inputs &inputs)
{
    return {inputs.vluz, inputs.d, inputs.R, inputs.H, double(inputs.f)};
}

// The result the window shows for these inputs. At the start's values, as before any
// change, the displacement is 0 too: the dial stands at 0 hertz.
QString resultOf(const Inputs &inputs)
{
    return displacementText(displacementOf(valuesOf(inputs)));
}

} // namespace

// A teacher's link read into the inputs' values, without a window: as the program reads
// it, and as the page does in the browser.
class tst_Setup : public QObject
{
    Q_OBJECT

private slots:
    void linkSetsTheInputsAsTyped_data() { addLinkRows(); }
    void linkSetsTheInputsAsTyped();
    void linkToTheSetUpOpensItAgain_data() { addSetUpRows(); }
    void linkToTheSetUpOpensItAgain();
    void challengeHidesWhatItsCodeCarries_data() { addChallengeRows(); }
    void challengeHidesWhatItsCodeCarries();
    void challengeNamedInAnyCase();
    void whatNoChallengeCanHideIsTold_data();
    void whatNoChallengeCanHideIsTold();
    void labModeAsTheLinkSays_data();
    void labModeAsTheLinkSays();
    void challengeCarriesItsLabMode();
    void saltedCodeLinksAsItself();
};

void tst_Setup::linkSetsTheInputsAsTyped()
{
    QFETCH(QStringList, links);
    QFETCH(Inputs, inputs);
    QFETCH(QString, result);
    QFETCH(QStringList, problems);

    const Setup setup(links);
    const Inputs taken = inputsAfter(setup);
    QCOMPARE(taken, inputs);
    QCOMPARE(resultOf(taken), result);
    QCOMPARE(setup.problems(), problems);
    QCOMPARE(setup.hidden(), 0u);
}

void tst_Setup::linkToTheSetUpOpensItAgain()
{
    QFETCH(QStringList, typed);
    QFETCH(int, frequency);
    QFETCH(QString, query);

    Inputs set = startInputs;
    double *const boxes[] = {&set.vluz, &set.d, &set.R, &set.H};
    for (qsizetype i = 0; i < typed.size(); ++i)
        *boxes[i] = typed[i].toDouble();
    set.f = frequency;
    QCOMPARE(Setup::query(valuesOf(set), 0), query);

    const Setup setup({QStringLiteral("https://escola.example/espelho/?") + query});
    QCOMPARE(setup.problems(), QStringList());
    const Inputs opened = inputsAfter(setup);
    QCOMPARE(opened, set);
}

void tst_Setup::challengeHidesWhatItsCodeCarries()
{
    QFETCH(QString, hidden);
    QFETCH(QString, link);
    QFETCH(Inputs, inputs);
    QFETCH(QString, result);
    QFETCH(QString, query);

    QLocale::setDefault(QLocale::c());
    Setup challenge({hidden});
    const std::optional<QString> code = challenge.challenge();
    QVERIFY(code);
    QCOMPARE(challenge.problems(), QStringList());

    const Setup setup({QStringLiteral("desafio=") + *code + QLatin1Char('&') + link});
    QCOMPARE(setup.problems(), QStringList());
    const Inputs taken = inputsAfter(setup);
    QCOMPARE(taken, inputs);
    QCOMPARE(resultOf(taken), result);
    for (std::size_t i = 0; i < Challenge::inputs; ++i) {
        QCOMPARE(bool(setup.hidden() & (1u << i)),
                 hidden.contains(QLatin1String(Setup::parameters[i].name) + QLatin1Char('=')));
    }

    // The link to the set-up carries the code and what is shown, and opens it again.
    const QString again = Setup::query(valuesOf(taken), setup.hidden());
    QCOMPARE(again, QStringLiteral("desafio=") + *code + query);
    const Setup opened({again});
    QCOMPARE(opened.hidden(), setup.hidden());
    QCOMPARE(Setup::query(valuesOf(inputsAfter(opened)), opened.hidden()), again);
}

void tst_Setup::challengeNamedInAnyCase()
{
    // A code of "vluz=2,7", named as the inputs may be.
    for (const char *name : {"DESAFIO", "Desafio", "desafio"}) {
        const Setup setup({QStringLiteral("%1=9NYX-HC5F-W4NR&f=720").arg(QLatin1String(name))});
        QCOMPARE(setup.problems(), QStringList());
        QCOMPARE(setup.hidden(), 1u << index(Input::Vluz));
        QCOMPARE(setup.values()[index(Input::Vluz)], std::optional<double>(2.7));
    }
}

void tst_Setup::whatNoChallengeCanHideIsTold_data()
{
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("told");

    const QString rule = QStringLiteral("um desafio esconde vluz, d, R ou H, até três deles");
    QTest::newRow("nothing") << "" << rule;
    QTest::newRow("all four") << "vluz=1&d=1&R=1&H=1" << rule;
    QTest::newRow("the dial") << "f=720"
                              << "f não se esconde: " + rule;
    // Named, not dropped while the speed is hidden.
    QTest::newRow("the dial beside the speed") << "f=720&vluz=2,7"
                                               << "f não se esconde: " + rule;
    QTest::newRow("the three distances, with the eyepiece")
        << "d=99&R=99&H=99&ocular=1"
        << "com a ocular, um desafio esconde até dois de d, R e H";
    QTest::newRow("a value no input takes") << "d=abc"
                                            << "d deve estar entre 0 e 99 metros; recebido: abc";
}

void tst_Setup::whatNoChallengeCanHideIsTold()
{
    QFETCH(QString, hidden);
    QFETCH(QString, told);

    Setup setup({hidden});
    QCOMPARE(setup.challenge(), std::nullopt);
    QCOMPARE(setup.problems(), QStringList {told});
}

void tst_Setup::labModeAsTheLinkSays_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<std::optional<LabMode>>("lab");
    QTest::addColumn<QStringList>("problems");

    const auto on = [](int noise) { return std::optional<LabMode>(LabMode {true, noise}); };
    QTest::newRow("not said") << "d=10&f=720" << std::optional<LabMode>() << QStringList();
    QTest::newRow("on, a good lab's scatter") << "ocular=1&f=720" << on(1) << QStringList();
    QTest::newRow("on, a poor lab's")
        << "https://escola.example/espelho/?ocular=1&ruido=2" << on(2) << QStringList();
    QTest::newRow("scatter first, names in any case")
        << "RUIDO=0&Ocular=1" << on(0) << QStringList();
    QTest::newRow("off") << "ocular=0" << std::optional<LabMode>(LabMode {}) << QStringList();
    QTest::newRow("a later value replaces")
        << "ocular=1&ocular=0" << std::optional<LabMode>(LabMode {}) << QStringList();
    QTest::newRow("a switch of no value") << "ocular=sim&f=720" << std::optional<LabMode>()
                                          << QStringList {"ocular deve ser 0 ou 1; recebido: sim"};
    QTest::newRow("written as a decimal") << "ocular=1.0" << std::optional<LabMode>()
                                          << QStringList {"ocular deve ser 0 ou 1; recebido: 1.0"};
    QTest::newRow("a scatter of no level")
        << "ocular=1&ruido=3" << on(1) << QStringList {"ruido deve ser 0, 1 ou 2; recebido: 3"};
    QTest::newRow("an empty scatter")
        << "ocular=1&ruido=" << on(1)
        << QStringList {"ruido deve ser 0, 1 ou 2; recebido: (vazio)"};
}

void tst_Setup::labModeAsTheLinkSays()
{
    QFETCH(QString, link);
    QFETCH(std::optional<LabMode>, lab);
    QFETCH(QStringList, problems);

    const Setup setup({link});
    QCOMPARE(setup.problems(), problems);
    QCOMPARE(setup.labMode(), lab);
    // The link to the set-up opens the same lab mode; a link of one that is off says
    // nothing of it.
    const LabMode mode = lab.value_or(LabMode {});
    const QString query = Setup::query(valuesOf(inputsAfter(setup)), 0, mode);
    QCOMPARE(query.contains(QLatin1String("ocular")), mode.eyepiece);
    const Setup opened({query});
    QCOMPARE(opened.problems(), QStringList());
    QCOMPARE(opened.labMode().value_or(LabMode {}), mode);
}

// A challenge made in lab mode carries it in its code: the link's own parameters do not
// turn it off, and the link to the set-up keeps it in the code alone. A code printed before
// lab mode leaves it to the link.
void tst_Setup::challengeCarriesItsLabMode()
{
    Setup made({QStringLiteral("vluz=2,7&ocular=1&ruido=2")});
    const std::optional<QString> code = made.challenge();
    QVERIFY(code);
    QVERIFY(*code != QLatin1String("9NYXHC5FW4NR"));

    const Setup opened({QStringLiteral("desafio=%1&ocular=0&ruido=0&f=720").arg(*code)});
    QCOMPARE(opened.problems(), QStringList());
    QCOMPARE(opened.labMode(), std::optional(LabMode {true, 2, true}));
    QCOMPARE(opened.hidden(), 1u);
    QCOMPARE(*opened.values()[0], 2.7);
    const QString query
        = Setup::query(valuesOf(inputsAfter(opened)), opened.hidden(), *opened.labMode());
    QVERIFY2(query.startsWith(QStringLiteral("desafio=") + *code)
                 && !query.contains(QLatin1String("ocular")),
             qPrintable(query));
    QCOMPARE(Setup({query}).labMode(), opened.labMode());

    QCOMPARE(Setup({QStringLiteral("desafio=9NYXHC5FW4NR&ocular=1")}).labMode(),
             std::optional(LabMode {true, 1, false}));
    QCOMPARE(Setup({QStringLiteral("desafio=9NYXHC5FW4NR")}).labMode(), std::nullopt);

    // What the notebook works out rides in the code too, and a link to it keeps it there.
    Setup slope({QStringLiteral("vluz=2,7&mostra=inclinacao")});
    const std::optional<QString> slopeCode = slope.challenge();
    QVERIFY(slopeCode && *slopeCode != code && *slopeCode != QLatin1String("9NYXHC5FW4NR"));
    const Setup slopeOpened({QStringLiteral("desafio=%1&f=720").arg(*slopeCode)});
    LabMode onlySlope;
    onlySlope.worked = Worked::Slope;
    QCOMPARE(slopeOpened.labMode(), std::optional(onlySlope));
    QVERIFY(Setup::query(valuesOf(inputsAfter(slopeOpened)), slopeOpened.hidden(), onlySlope)
                .startsWith(QStringLiteral("desafio=") + *slopeCode));
    Setup unknown({QStringLiteral("vluz=2,7&mostra=tudo")});
    QCOMPARE(unknown.challenge(), std::nullopt);
    QCOMPARE(unknown.problems(),
             QStringList {"mostra deve ser c, inclinacao ou tabela; recebido: tudo"});
}

// A code of the teacher's page, one of many that hide 2,7 in lab mode: it opens as the
// code made without a salt does, and the link to its set-up carries it, not another.
void tst_Setup::saltedCodeLinksAsItself()
{
    const Challenge::Steps steps {{2699u, std::nullopt, std::nullopt, std::nullopt}};
    const std::uint32_t mode = challengeMode(true, 1, Worked::Slope);
    const std::uint64_t salt = 27'182'818'284;
    const QString code
        = QString::fromStdString(*Challenge::code(steps, challengeStepCounts(), mode, salt));
    const Setup plain(
        {QStringLiteral("desafio=%1&f=720")
             .arg(QString::fromStdString(*Challenge::code(steps, challengeStepCounts(), mode)))});
    const Setup opened({QStringLiteral("desafio=%1&f=720").arg(code)});
    QCOMPARE(opened.problems(), QStringList());
    QCOMPARE(opened.salt(), salt);
    QCOMPARE(opened.values(), plain.values());
    QCOMPARE(opened.labMode(), plain.labMode());
    QCOMPARE(opened.hidden(), 1u);
    const QString query = Setup::query(valuesOf(inputsAfter(opened)), opened.hidden(),
                                       *opened.labMode(), opened.salt());
    QVERIFY2(query.startsWith(QStringLiteral("desafio=") + code), qPrintable(query));
}

// The main function made here creates the application object the widgets need. The moc output is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(tst_Setup)
#include "tst_setup.moc"
