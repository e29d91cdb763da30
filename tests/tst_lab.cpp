// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "experiment.h"
#include "eyepieceview.h"
#include "lab.h"
#include "notebookfile.h"
#include "setup.h"
#include "widget.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDial>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// dS at the defaults and f = 720 Hz, as the result label shows it out of lab mode.
const QString exactFigures = QStringLiteral("452389");

QWidget *windowTitled(const QString &title)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == title && window->isVisible())
            return window;
    }
    return nullptr;
}

// Every text a student reads or a screen reader tells, in every window.
QStringList everyText()
{
    QStringList texts;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.append(window);
        for (const QWidget *widget : widgets) {
            texts << widget->accessibleName() << widget->accessibleDescription()
                  << widget->toolTip();
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                texts << label->text();
        }
    }
    return texts;
}

} // namespace

// Lab mode as a class uses it: the window shows no dS, the eyepiece's crosshair is brought
// onto the spot by keys as its words tell, readings are recorded both ways, and the notebook
// fits them to a speed of light with its uncertainty.
class tst_Lab : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void classMeasuresTheSpeedWithTheEyepiece();
    void switchOffShowsDsAgain();
    void challengeKeepsItsLabMode();
    void groupAnswersItsChallenge();
    void assistiveToolsSetTheDrumAndHearTheSpotMove();
    void readingTypedByHandIsRecordedAsTypedInTheWayChosen();
    void spotFollowsADistanceTyped();

private:
    // Moves the crosshair by keys until the eyepiece tells it is on the spot.
    void alignOnTheSpot();
    void recordFive();

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<Widget> window;
    Experiment *experiment = nullptr;
    Lab *lab = nullptr;
    EyepieceView *view = nullptr;
};

void tst_Lab::init()
{
    folder = std::make_unique<QTemporaryDir>();
    window = std::make_unique<Widget>();
    experiment = new Experiment(window.get());
    lab = new Lab(experiment, folder->path());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    experiment->apply(Setup({QStringLiteral("ocular=1&f=720")}));
    QWidget *eyepiece = windowTitled(QStringLiteral("Ocular micrométrica"));
    QVERIFY(eyepiece);
    QVERIFY(QTest::qWaitForWindowActive(eyepiece));
    view = eyepiece->findChild<EyepieceView *>();
    QVERIFY(view);
}

void tst_Lab::cleanup()
{
    window.reset();
    for (QWidget *other : QApplication::topLevelWidgets())
        delete other;
    folder.reset();
}

void tst_Lab::alignOnTheSpot()
{
    for (int key = 0; key < 3000 && !view->accessibleDescription().endsWith(u"sobre o ponto");
         ++key) {
        const QString told = view->accessibleDescription();
        QVERIFY2(!told.endsWith(u"fora do campo da ocular"), qPrintable(told));
        QTest::keyClick(view, told.endsWith(u"à esquerda do ponto") ? Qt::Key_Right : Qt::Key_Left);
    }
    QVERIFY2(view->accessibleDescription().endsWith(u"sobre o ponto"),
             qPrintable(view->accessibleDescription()));
}

void tst_Lab::recordFive()
{
    for (int reading = 0; reading < 5; ++reading) {
        alignOnTheSpot();
        QTest::keyClick(view, Qt::Key_Enter, Qt::ControlModifier);
    }
}

void tst_Lab::classMeasuresTheSpeedWithTheEyepiece()
{
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("label_ds_value"))->text(),
             QStringLiteral("dS = ? cm"));
    recordFive();
    auto *counter = view->window()->findChild<QAbstractButton *>(QStringLiteral("antihorario"));
    QTest::mouseClick(counter, Qt::LeftButton);
    QVERIFY(counter->isChecked());
    recordFive();

    lab->openNotebook();
    QWidget *notebook = windowTitled(QStringLiteral("Caderno de medidas"));
    QVERIFY(notebook);
    const QString speed = notebook->findChild<QLabel *>(QStringLiteral("velocidade"))->text();
    const QRegularExpressionMatch found
        = QRegularExpression(QStringLiteral("^c = (\\d),(\\d{3}) ± (\\d),(\\d{3}) × 10⁸ m/s$"))
              .match(speed);
    QVERIFY2(found.hasMatch(), qPrintable(speed));
    const double c = (found.captured(1) + u'.' + found.captured(2)).toDouble();
    const double u = (found.captured(3) + u'.' + found.captured(4)).toDouble();
    QVERIFY2(qAbs(c - 3) <= 0.06, qPrintable(speed));
    QVERIFY2(u > 0, qPrintable(speed));
    const QString groups = notebook->findChild<QLabel *>(QStringLiteral("grupos"))->text();
    QVERIFY2(groups.contains(u"f 720 Hz, horário: média ")
                 && groups.contains(u"f 720 Hz, anti-horário: média ")
                 && groups.count(u", 5 medidas") == 2,
             qPrintable(groups));

    // dS is nowhere: not in a text or a screen reader's words, the table, the stored
    // notebook, the link.
    const QStringList texts = everyText();
    for (const QString &text : texts)
        QVERIFY2(!text.contains(exactFigures) && !text.contains(u"0,4524"), qPrintable(text));
    NotebookFile file(folder->path());
    const QByteArray stored = file.read();
    QVERIFY(stored.contains("\"posicao\":"));
    QVERIFY2(!stored.contains("dS") && !stored.contains("0.4524"), stored.constData());
    QVERIFY(!experiment->query().contains(exactFigures));
    QVERIFY(experiment->query().contains(u"ocular=1"));
}

void tst_Lab::switchOffShowsDsAgain()
{
    lab->openNotebook();
    QWidget *notebook = windowTitled(QStringLiteral("Caderno de medidas"));
    auto *labSwitch = notebook->findChild<QAbstractButton *>(QStringLiteral("ocular"));
    QVERIFY(labSwitch->isChecked());
    labSwitch->click();
    QVERIFY(!experiment->labMode().eyepiece);
    QVERIFY(!view->window()->isVisible());
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("label_ds_value"))->text(),
             QStringLiteral("dS = 0.452389 cm"));
    // The window's Ctrl+Enter records dS again, not an eyepiece's reading.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
    const QByteArray stored = NotebookFile(folder->path()).read();
    QVERIFY2(stored.contains("\"dS\":0.452389") && !stored.contains("posicao"), stored.constData());
    labSwitch->click();
    QVERIFY(experiment->labMode().eyepiece);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("label_ds_value"))->text(),
             QStringLiteral("dS = ? cm"));
}

// A student who edits a challenge's link, or clicks the switch, does not turn off the lab
// mode that its code carries.
void tst_Lab::challengeKeepsItsLabMode()
{
    Setup made({QStringLiteral("vluz=2,7&ocular=1")});
    const std::optional<QString> code = made.challenge();
    QVERIFY(code);
    experiment->apply(Setup({QStringLiteral("desafio=%1&ocular=0").arg(*code)}));
    QVERIFY(experiment->labMode().eyepiece);
    lab->openNotebook();
    auto *labSwitch = windowTitled(QStringLiteral("Caderno de medidas"))
                          ->findChild<QAbstractButton *>(QStringLiteral("ocular"));
    QVERIFY(labSwitch->isChecked());
    QVERIFY(!labSwitch->isEnabled());
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("label_ds_value"))->text(),
             QStringLiteral("dS = ? cm"));
}

// A group answers its challenge in the notebook, typed as it writes it, and reads how it
// stands and its receipt; the hidden value is in no text.
void tst_Lab::groupAnswersItsChallenge()
{
    lab->openNotebook();
    QWidget *notebook = windowTitled(QStringLiteral("Caderno de medidas"));
    auto *answer = notebook->findChild<QLineEdit *>(QStringLiteral("resposta"));
    // Outside a challenge there is nothing to answer.
    QVERIFY(!answer->isVisible());
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window.get())
            other->hide();
    }

    Widget challenged;
    auto *experiment = new Experiment(&challenged);
    auto *lab = new Lab(experiment, folder->path());
    challenged.show();
    QVERIFY(QTest::qWaitForWindowExposed(&challenged));
    // vluz=2,7, as `espelho --desafio vluz=2,7` prints it.
    experiment->apply(Setup({QStringLiteral("desafio=9NYXHC5FW4NR&f=720")}));
    lab->openNotebook();
    notebook = windowTitled(QStringLiteral("Caderno de medidas"));
    answer = notebook->findChild<QLineEdit *>(QStringLiteral("resposta"));
    QVERIFY(answer->isVisible());
    QTest::keyClicks(answer, QStringLiteral("2,71 ± 0,02"));
    QTest::keyClick(answer, Qt::Key_Return);
    const QString told = notebook->findChild<QLabel *>(QStringLiteral("veredito"))->text();
    QVERIFY2(told.startsWith(u"Tentativa 1 de 3: dentro da sua incerteza. Comprovante: 9NYX HC5F"
                             " W4NR "),
             qPrintable(told));
    const QRegularExpression hidden(QStringLiteral("2[,.]70*(?!\\d)"));
    for (const QString &text : everyText())
        QVERIFY2(!text.contains(hidden), qPrintable(text));

    // A reading taken with the window's own Ctrl+Enter: the code in the stored file in place
    // of the value (this challenge's notebook works out c, which its fit then shows).
    challenged.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&challenged));
    QTest::keyClick(&challenged, Qt::Key_Return, Qt::ControlModifier);
    const QByteArray stored = NotebookFile(folder->path()).read();
    QVERIFY2(stored.contains("\"desafio\":\"9NYXHC5FW4NR\"") && !stored.contains("2.7"),
             stored.constData());
}

// A screen reader or a switch user's tool sets the drum as it sets a spin box, and hears the
// drum's words anew when the spot moves under the crosshair, as a new f moves it.
void tst_Lab::assistiveToolsSetTheDrumAndHearTheSpotMove()
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
    QAccessibleValueInterface *drum = accessible->valueInterface();
    QVERIFY(drum);
    alignOnTheSpot();
    // A fifth of a centimetre short of the spot, as a tool sets it.
    const int left = drum->currentValue().toInt() - 200;
    drum->setCurrentValue(left);
    QCOMPARE(drum->currentValue().toInt(), left);
    const QString reading = QStringLiteral("cruz em %1 centímetros, ")
                                .arg(QString::number(left / 1000.0, 'f', 3).replace(u'.', u','));
    QCOMPARE(view->accessibleDescription(), reading + QStringLiteral("à esquerda do ponto"));
    // At 0 Hz the spot stands on the reference, 0,45 cm to the left: the drum's words, which
    // a screen reader reads as its value, say so at once.
    window->findChild<QDial *>(QStringLiteral("varivolt"))->setValue(0);
    QCOMPARE(view->accessibleDescription(), reading + QStringLiteral("à direita do ponto"));
    QCOMPARE(accessible->text(QAccessible::Value), view->accessibleDescription());
}

// A reading a student took with a real eyepiece, typed with a comma: recorded as typed, with
// the way the mirror turns now.
void tst_Lab::readingTypedByHandIsRecordedAsTypedInTheWayChosen()
{
    QWidget *eyepiece = view->window();
    QTest::mouseClick(eyepiece->findChild<QAbstractButton *>(QStringLiteral("antihorario")),
                      Qt::LeftButton);
    auto *typed = eyepiece->findChild<QDoubleSpinBox *>(QStringLiteral("manual"));
    typed->selectAll();
    QTest::keyClicks(typed,
                     QLocale().decimalPoint() == u',' ? QStringLiteral("1,523")
                                                      : QStringLiteral("1.523"));
    QTest::mouseClick(eyepiece->findChild<QAbstractButton *>(QStringLiteral("registrarManual")),
                      Qt::LeftButton);
    const QByteArray stored = NotebookFile(folder->path()).read();
    QVERIFY2(stored.contains("\"sentido\":-1,\"posicao\":1.523"), stored.constData());
}

// With no scatter, the spot moves by dS's change as d is typed: from 0,452389 cm at d = 15 m
// to 0,301593 cm at 10 m.
void tst_Lab::spotFollowsADistanceTyped()
{
    experiment->setLabMode(LabMode {true, 0, false});
    QWidget *eyepiece = windowTitled(QStringLiteral("Ocular micrométrica"));
    QVERIFY(eyepiece);
    view = eyepiece->findChild<EyepieceView *>();
    QAccessibleValueInterface *drum = QAccessible::queryAccessibleInterface(view)->valueInterface();
    alignOnTheSpot();
    const int at15 = drum->currentValue().toInt();
    auto *d = window->findChild<QDoubleSpinBox *>(QStringLiteral("num_d"));
    d->selectAll();
    QTest::keyClicks(d, QStringLiteral("10"));
    QCOMPARE(d->value(), 10.0);
    alignOnTheSpot();
    // On the spot within the band the eye centres in, 0,01 cm, at either reading.
    QVERIFY2(qAbs((at15 - drum->currentValue().toInt()) - 151) <= 10,
             qPrintable(QStringLiteral("%1 then %2").arg(at15).arg(drum->currentValue().toInt())));
}

QTEST_MAIN(tst_Lab)
#include "tst_lab.moc"
