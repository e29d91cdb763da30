// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "experiment.h"
#include "setup.h"
#include "setuprows.h"
#include "widget.h"

#include <QAccessible>
#include <QDial>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString resultOf(const QWidget &window)
{
    return window.findChild<QLabel *>(QStringLiteral("label_ds_value"))->text();
}

// What assistive technology finds in the window: each object's role, name, description
// and value, depth first.
QStringList treeOf(QAccessibleInterface *node)
{
    QStringList tree {QStringLiteral("%1 %2 | %3 | %4")
                          .arg(node->role())
                          .arg(node->text(QAccessible::Name), node->text(QAccessible::Description),
                               node->text(QAccessible::Value))};
    for (int i = 0; i < node->childCount(); ++i)
        tree += treeOf(node->child(i));
    return tree;
}

// A lab-mode challenge hiding what set says, in a window of its own, the mirror turning as
// clockwise says.
struct LabWindow
{
    Widget window;
    Experiment experiment {&window};

    LabWindow(const QString &set, bool clockwise = true)
    {
        window.resize(window.minimumSize());
        const QString code = *Setup({set + QStringLiteral("&ocular=1")}).challenge();
        experiment.apply(Setup({QStringLiteral("desafio=%1&f=720").arg(code)}));
        experiment.setTurning(clockwise ? Eyepiece::Direction::Clockwise
                                        : Eyepiece::Direction::CounterClockwise);
    }
    QImage picture() { return window.grab().toImage(); }
    QStringList tree() { return treeOf(QAccessible::queryAccessibleInterface(&window)); }
};

} // namespace

// The window's experiment: a teacher's link set into the window's inputs as typing would
// set them, which a challenge hides, and the link written from what the inputs hold.
class tst_Experiment : public QObject
{
    Q_OBJECT

private slots:
    void linkNamesEachInputOfTheFormInItsOrder();
    void linkTakesWhatItsInputTakes_data();
    void linkTakesWhatItsInputTakes();
    void linkSetsTheInputsAsTyped_data() { addLinkRows(); }
    void linkSetsTheInputsAsTyped();
    void linkToTheSetUpOpensItAgain_data() { addSetUpRows(); }
    void linkToTheSetUpOpensItAgain();
    void challengeHidesWhatItsCodeCarries_data() { addChallengeRows(); }
    void challengeHidesWhatItsCodeCarries();
    void followsEachChangeAfterTheWindowShowsIt();
    void eyepieceTurnedOnInAChallengeIsInItsLink();
    void labModeShowsNothingThatFollowsTheHiddenFigure_data();
    void labModeShowsNothingThatFollowsTheHiddenFigure();
};

void tst_Experiment::linkNamesEachInputOfTheFormInItsOrder()
{
    const Widget window;
    QStringList inputs;
    for (const QWidget *input : window.findChildren<const QWidget *>()) {
        if (qobject_cast<const QDoubleSpinBox *>(input) || qobject_cast<const QDial *>(input))
            inputs.append(input->objectName());
    }
    QStringList named;
    for (const Setup::Parameter &parameter : Setup::parameters)
        named.append(QLatin1String(parameter.input));
    QCOMPARE(named, inputs);
    QCOMPARE(named, QStringList(std::begin(inputNames), std::end(inputNames)));
}

// The link's ranges and decimals are the form's: a value a box would refuse is refused,
// and one it takes is taken, rounded as the box rounds it.
void tst_Experiment::linkTakesWhatItsInputTakes_data()
{
    QTest::addColumn<int>("parameter");
    for (int i = 0; i < int(Setup::parameters.size()); ++i)
        QTest::newRow(Setup::parameters[i].name) << i;
}

void tst_Experiment::linkTakesWhatItsInputTakes()
{
    QFETCH(int, parameter);
    const Setup::Parameter &taken = Setup::parameters[parameter];

    const Widget window;
    const QWidget *input = window.findChild<const QWidget *>(QLatin1String(taken.input));
    if (const auto *box = qobject_cast<const QDoubleSpinBox *>(input)) {
        QCOMPARE(taken.minimum, box->minimum());
        QCOMPARE(taken.maximum, box->maximum());
        QCOMPARE(taken.decimals, box->decimals());
    } else {
        const auto *dial = qobject_cast<const QDial *>(input);
        QVERIFY(dial);
        QCOMPARE(taken.minimum, double(dial->minimum()));
        QCOMPARE(taken.maximum, double(dial->maximum()));
        QCOMPARE(taken.decimals, 0);
    }
}

void tst_Experiment::linkSetsTheInputsAsTyped()
{
    QFETCH(QStringList, links);
    QFETCH(Inputs, inputs);
    QFETCH(QString, result);
    QFETCH(QStringList, problems);

    Widget window;
    Experiment experiment(&window);
    const Setup setup(links);
    experiment.apply(setup);

    const Inputs shown = inputsOf(window);
    QCOMPARE(shown, inputs);
    QCOMPARE(resultOf(window), result);
    QCOMPARE(setup.problems(), problems);
    const InputValues held = experiment.values();
    QCOMPARE(held, (InputValues {shown.vluz, shown.d, shown.R, shown.H, double(shown.f)}));
}

void tst_Experiment::linkToTheSetUpOpensItAgain()
{
    QFETCH(QStringList, typed);
    QFETCH(int, frequency);
    QFETCH(QString, query);

    QLocale::setDefault(QLocale::c());
    Widget window;
    const Experiment experiment(&window);
    for (qsizetype i = 0; i < typed.size(); ++i) {
        auto *box = window.findChild<QDoubleSpinBox *>(QLatin1String(inputNames[i]));
        box->selectAll();
        QTest::keyClicks(box, typed[i]);
    }
    window.findChild<QDial *>(QStringLiteral("varivolt"))->setValue(frequency);
    QCOMPARE(experiment.query(), query);

    Widget opened;
    Experiment openedExperiment(&opened);
    const Setup setup({QStringLiteral("https://escola.example/espelho/?") + query});
    openedExperiment.apply(setup);
    QCOMPARE(setup.problems(), QStringList());
    const Inputs expected = inputsOf(window), shown = inputsOf(opened);
    QCOMPARE(shown, expected);
    QCOMPARE(resultOf(opened), resultOf(window));
}

void tst_Experiment::challengeHidesWhatItsCodeCarries()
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

    Widget window;
    Experiment experiment(&window);
    const Setup setup({QStringLiteral("desafio=") + *code + QLatin1Char('&') + link});
    experiment.apply(setup);
    QCOMPARE(setup.problems(), QStringList());
    const Inputs shown = inputsOf(window);
    QCOMPARE(shown, inputs);
    QCOMPARE(resultOf(window), result);

    for (int i = 0; i < 4; ++i) {
        auto *box = window.findChild<QDoubleSpinBox *>(QLatin1String(inputNames[i]));
        const bool isHidden
            = hidden.contains(QLatin1String(Setup::parameters[i].name) + QLatin1Char('='));
        QCOMPARE(experiment.hides(box), isHidden);
        QCOMPARE(experiment.isHidden(Input(i)), isHidden);
        QCOMPARE(box->text() == QLatin1String("?"), isHidden);
        QCOMPARE(box->accessibleName().endsWith(QLatin1String(", desconhecida")), isHidden);
        if (!isHidden)
            continue;
        const double value = box->value();
        box->setFocus();
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_5})
            QTest::keyClick(box, key);
        box->stepBy(10);
        QCOMPARE(box->value(), value);
        QCOMPARE(box->text(), QStringLiteral("?"));
    }
    QCOMPARE(window.findChild<QDoubleSpinBox *>(QStringLiteral("num_vluz"))->accessibleName()
                 == QLatin1String("velocidade da luz, desconhecida"),
             hidden.startsWith(QLatin1String("vluz")));

    // The link to the set-up carries the code and what is shown, and opens it again.
    QCOMPARE(experiment.query(), QStringLiteral("desafio=") + *code + query);
    Widget opened;
    Experiment openedExperiment(&opened);
    openedExperiment.apply(Setup(QStringList {experiment.query()}));
    QCOMPARE(openedExperiment.query(), experiment.query());
    QCOMPARE(resultOf(opened), result);
}

// Whoever follows the experiment reads the new value, and finds the window's result
// already shown for it.
void tst_Experiment::followsEachChangeAfterTheWindowShowsIt()
{
    Widget window;
    const Experiment experiment(&window);
    QStringList seen;
    connect(&experiment, &Experiment::changed, this, [&] {
        seen.append(QString::number(experiment.values()[index(Input::F)]) + QLatin1Char(' ')
                    + resultOf(window));
    });
    auto *dial = window.findChild<QDial *>(QStringLiteral("varivolt"));
    dial->setValue(720);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("num_d"))->setValue(10);
    QCOMPARE(seen, (QStringList {"720 dS = 0.452389 cm", "720 dS = 0.301593 cm"}));
    QCOMPARE(experiment.values(), (InputValues {3, 10, 4.8, 0.2, 720}));
}

// A group that measures its challenge with the eyepiece of its own accord hands on a link
// that opens the eyepiece too, beside the challenge's code.
void tst_Experiment::eyepieceTurnedOnInAChallengeIsInItsLink()
{
    Widget window;
    Experiment experiment(&window);
    experiment.apply(Setup({QStringLiteral("desafio=9NYXHC5FW4NR&f=720")}));
    experiment.setLabMode(LabMode {true, 2, false});
    const QString query = experiment.query();
    QVERIFY2(query.startsWith(u"desafio=9NYXHC5FW4NR&") && query.contains(u"ocular=1")
                 && query.contains(u"ruido=2"),
             qPrintable(query));
    Widget opened;
    Experiment openedExperiment(&opened);
    openedExperiment.apply(Setup({query}));
    QCOMPARE(openedExperiment.labMode().eyepiece, true);
    QCOMPARE(openedExperiment.hidden(), 1u);
}

void tst_Experiment::labModeShowsNothingThatFollowsTheHiddenFigure_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    QTest::newRow("the speed of light, 2,7 and 2,9") << "vluz=2,7"
                                                     << "vluz=2,9";
    QTest::newRow("d, 10 and 12, both spots in the field") << "d=10"
                                                           << "d=12";
}

// Two groups' lab-mode challenges whose hidden values differ: the window, its diagram, its
// descriptions and its accessibility tree tell them apart in nothing, the mirror turning
// either way; the two ways draw the displaced beam on either side.
void tst_Experiment::labModeShowsNothingThatFollowsTheHiddenFigure()
{
    QFETCH(QString, one);
    QFETCH(QString, other);
    for (const bool clockwise : {true, false}) {
        LabWindow first(one, clockwise);
        LabWindow second(other, clockwise);
        QCOMPARE(resultOf(first.window), QStringLiteral("dS = ? cm"));
        QCOMPARE(first.picture(), second.picture());
        QCOMPARE(first.tree(), second.tree());
    }
    LabWindow clockwise(one, true);
    LabWindow counter(one, false);
    QVERIFY(clockwise.picture() != counter.picture());
    QVERIFY(clockwise.tree() != counter.tree());
}

QTEST_MAIN(tst_Experiment)
#include "tst_experiment.moc"
