// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "graphview.h"
#include "notebookcontroller.h"
#include "notebookfile.h"
#include "notebookwindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The two differ only in the last value, and dS grows in proportion to it: 1080 / 720 = 1.5, and
// 0,452389 × 1.5 gives the 0,678584 expected below.
const InputValues at720 {3, 15, 4.8, 0.2, 720};
const InputValues at1080 {3, 15, 4.8, 0.2, 1080};

} // namespace

// The notebook's own window over a notebook in a folder of the test's own: what its table,
// buttons and notice show, and what its keys and buttons do.
class tst_NotebookWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after every test function, and for each data row, so no
    // reading passes from one test to the next.
    void init();
    void cleanup();
    void tableFollowsTheNotebook();
    void tableShowsTheReadingJustRecorded();
    void buttonsOnlyWhereThereIsSomethingToDo();
    void removesTheSelectedReadingsWithDelete();
    void clearsAndUndoesWithCtrlZ();
    void copiesTheTableForASpreadsheet();
    void graphsTheLargerDsHigher();
    void readingOfAChallengeHidesItsValueEverywhere();
    void toldWhatWentWrongWithItsFile_data();
    void toldWhatWentWrongWithItsFile();

private:
    void openOver(const QString &path);
    QPushButton *button(const char *name) const
    {
        // The names are the object names the window gives its buttons; findChild returns null for
        // one it doesn't know.
        return window->findChild<QPushButton *>(QLatin1String(name));
    }
    QTableWidget *table() const { return window->findChild<QTableWidget *>(); }
    QString notice() const
    {
        // A hidden label counts as no notice, whatever text it still holds.
        const auto *label = window->findChild<QLabel *>(QStringLiteral("aviso"));
        return label->isVisible() ? label->text() : QString();
    }

    // Each object is handed plain pointers to ones declared above it, so destruction in reverse
    // order takes the window first and the folder on disk last.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<NotebookFile> file;
    std::unique_ptr<NotebookController> controller;
    std::unique_ptr<QAction> record;
    std::unique_ptr<QAction> labSwitch;
    std::unique_ptr<NotebookWindow> window;
};

void tst_NotebookWindow::init()
{
    folder = std::make_unique<QTemporaryDir>();
    record = std::make_unique<QAction>();
    labSwitch = std::make_unique<QAction>();
    labSwitch->setCheckable(true);
    openOver(folder->path());
}

// The window over the notebook kept in path.
void tst_NotebookWindow::openOver(const QString &path)
{
    // The old window and controller go before file is replaced, since they still point into it. On
    // the call from init both are already null and the resets do nothing.
    window.reset();
    controller.reset();
    file = std::make_unique<NotebookFile>(path);
    controller = std::make_unique<NotebookController>(file.get());
    window = std::make_unique<NotebookWindow>(controller.get(), record.get(), labSwitch.get());
    // A least size of its own, which its layout then leaves alone: one that the layout set
    // while the window is on the screen, as the notice comes and goes, is one that the
    // offscreen platform, with no window manager to hand it to, warns of.
    window->setMinimumSize(1, 1);
    window->show();
    // The notice is read through isVisible, which is false for any child of a window not yet
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void tst_NotebookWindow::cleanup()
{
    // Same order as in openOver: the window first, as it was given pointers to the rest. labSwitch
    // stays until the next init replaces it, when no window uses it any more.
    window.reset();
    record.reset();
    controller.reset();
    file.reset();
    folder.reset();
}

void tst_NotebookWindow::tableFollowsTheNotebook()
{
    QCOMPARE(table()->rowCount(), 0);
    // The second argument is a mask of the inputs to hide, one bit for each; 0 hides none.
    controller->record(at720, 0);
    controller->record(at1080, 0);
    // Compared without waiting: the table has to be up to date by the time record returns.
    QCOMPARE(table()->rowCount(), 2);
    QStringList second;
    for (int column = 0; column < table()->columnCount(); ++column)
        second.append(table()->item(1, column)->text());
    QCOMPARE(second, (QStringList {"2", "3,000", "15,000", "4,800", "0,200", "1080", "0,678584"}));
    // Its columns are named in words for a screen reader, in symbols for the eye.
    QCOMPARE(table()->horizontalHeaderItem(6)->text(), QStringLiteral("dS (cm)"));
    QCOMPARE(table()->horizontalHeaderItem(6)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("dS em centímetros"));
    // Takes the reading's number, not its row: row 1 would have left the reading numbered 1. The
    // one that stays keeps its number 2.
    controller->remove(1);
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(table()->item(0, 0)->text(), QStringLiteral("2"));
}

// However many readings, the one just recorded is in sight, and the one chosen is the one
// removed, also after another was.
void tst_NotebookWindow::tableShowsTheReadingJustRecorded()
{
    // Far more rows than fit on the screen, so that the last is in sight only if the table
    // scrolled to it.
    for (int i = 0; i < 60; ++i)
        controller->record(at720, 0);
    controller->record(at1080, 0);
    QTableWidget *tabela = table();
    const QRect last = tabela->visualItemRect(tabela->item(tabela->rowCount() - 1, 0));
    QVERIFY2(tabela->viewport()->rect().contains(last), "the last row is out of sight");

    tabela->setFocus();
    tabela->selectRow(0);
    QTest::mouseClick(button("remover"), Qt::LeftButton);
    // With number 1 gone the rows hold 2, 3, 4, 5, 6 and so on, so row 3 is number 5 and 2, 3, 4,
    // 6 lead what is left.
    tabela->selectRow(3);
    QTest::mouseClick(button("remover"), Qt::LeftButton);
    QList<int> numbers;
    for (const Reading &reading : controller->notebook()->readings().mid(0, 4))
        numbers.append(reading.number);
    QCOMPARE(numbers, (QList<int> {2, 3, 4, 6}));
}

void tst_NotebookWindow::buttonsOnlyWhereThereIsSomethingToDo()
{
    for (const char *name : {"remover", "limpar", "desfazer", "copiar", "salvar"})
        QVERIFY2(!button(name)->isEnabled(), name);
    QVERIFY(button("registrar")->isEnabled());
    controller->record(at720, 0);
    for (const char *name : {"limpar", "copiar", "salvar"})
        QVERIFY2(button(name)->isEnabled(), name);
    // Readings alone are not enough for this one: it also needs a selected row.
    QVERIFY(!button("remover")->isEnabled());
    table()->selectRow(0);
    QVERIFY(button("remover")->isEnabled());
    QTest::mouseClick(button("limpar"), Qt::LeftButton);
    QVERIFY(button("desfazer")->isEnabled());
    QVERIFY(!button("limpar")->isEnabled());
    // The record button triggers the main window's action.
    QSignalSpy recorded(record.get(), &QAction::triggered);
    QTest::mouseClick(button("registrar"), Qt::LeftButton);
    QCOMPARE(recorded.count(), 1);
}

void tst_NotebookWindow::removesTheSelectedReadingsWithDelete()
{
    for (int i = 0; i < 4; ++i)
        controller->record(at720, 0);
    table()->setFocus();
    table()->selectRow(1);
    // A second selectRow could replace the first selection, so row 2 is added through the
    // selection model, where Rows widens the one cell to its whole row.
    table()->selectionModel()->select(table()->model()->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(table(), Qt::Key_Delete);
    QList<int> left;
    for (const Reading &reading : controller->notebook()->readings())
        left.append(reading.number);
    // Rows 1 and 2 held numbers 2 and 3. Removing by row, one after the other, would take 2 and
    // then 4, as the rows move up after the first, and leave 1 and 3.
    QCOMPARE(left, (QList<int> {1, 4}));
    QCOMPARE(table()->rowCount(), 2);
}

void tst_NotebookWindow::clearsAndUndoesWithCtrlZ()
{
    controller->record(at720, 0);
    controller->record(at1080, 0);
    QTest::mouseClick(button("limpar"), Qt::LeftButton);
    QCOMPARE(table()->rowCount(), 0);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table()->rowCount(), 2);
    // Clearing is undone in one step, both readings at once, and having recorded them leaves no
    // further step to undo.
    QVERIFY(!button("desfazer")->isEnabled());
    // Again, with nothing left to undo, nothing changes.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(notice(), QString());
}

void tst_NotebookWindow::copiesTheTableForASpreadsheet()
{
    controller->record(at720, 0);
    QTest::mouseClick(button("copiar"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), controller->notebook()->tsv());
    // Without a hidden input dS ends its line; a challenge's code would follow it after another
    // tab.
    QVERIFY(controller->notebook()->tsv().contains(QStringLiteral("\t0,452389\n")));
    QCOMPARE(notice(), QStringLiteral("Tabela copiada: cole-a numa planilha."));
}

void tst_NotebookWindow::graphsTheLargerDsHigher()
{
    controller->record(at720, 0);
    controller->record(at1080, 0);
    // The fitted readings' dots, from left to right: the one of 1080 Hz right and higher.
    const QImage shown = window->findChild<GraphView *>()->grab().toImage();
    // Both start outside the image, so the first dot pixel found sets both. If none is found, the
    // distance checked below is negative and the test fails there.
    QPoint left(shown.width(), 0), right(-1, 0);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Only the exact colour counts, which leaves out pixels blended at a dot's edge.
            if (shown.pixelColor(x, y) != QColor(0, 90, 170))
                continue;
            if (x < left.x())
                left = {x, y};
            if (x > right.x())
                right = {x, y};
        }
    }
    // A single dot would also give a left and a right end, but only its own width apart.
    QVERIFY2(right.x() - left.x() > 20, "two dots apart");
    // Image rows count downwards, so the higher dot has the smaller y.
    QVERIFY2(right.y() < left.y(), "the larger dS lower");
}

void tst_NotebookWindow::readingOfAChallengeHidesItsValueEverywhere()
{
    // The challenge "vluz=2,7", whose code is 9NYXHC5FW4NR, at 720 Hz.
    controller->record({2.7, 15, 4.8, 0.2, 720}, 1u << index(Input::Vluz));
    QCOMPARE(table()->rowCount(), 1);
    QStringList shown;
    for (int column = 0; column < table()->columnCount(); ++column)
        shown.append(table()->item(0, column)->text());
    // Only the hidden value turns into a question mark. dS is still worked out from the real 2.7:
    // 0,452389 × 3 / 2.7 is 0,502655 after rounding.
    QCOMPARE(shown, QStringList({"1", "?", "15,000", "4,800", "0,200", "720", "0,502655"}));

    QTest::mouseClick(button("copiar"), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    // Section 0 is the line of headings, so section 1 is the first reading, without its line
    // break.
    QCOMPARE(copied.section(QLatin1Char('\n'), 1, 1),
             QStringLiteral("1\t?\t15,000\t4,800\t0,200\t720\t0,502655\t9NYXHC5FW4NR"));
    QVERIFY(!QString::fromUtf8(controller->notebook()->csv()).contains(QLatin1String("2,7")));

    QFile stored(file->path());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray json = stored.readAll();
    QVERIFY2(json.contains("\"desafio\":\"9NYXHC5FW4NR\""), json.constData());
    // The file writes decimals with a point, unlike the table and the CSV, hence 2.7 here and 2,7
    // above. The key must be missing too, not just its value.
    QVERIFY2(!json.contains("2.7") && !json.contains("\"vluz\""), json.constData());
}

void tst_NotebookWindow::toldWhatWentWrongWithItsFile_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("folderTaken");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("rows");

    // The JSON breaks off inside its first reading. The text is only the start of the notice,
    // which goes on after the colon, and the one row is the reading recorded afterwards.
    QTest::newRow("damaged") << QByteArray(R"({"medidas":[{"n":1,"vluz":3,"d":15)") << false
                             << QStringLiteral("O caderno salvo não pôde ser lido, e um caderno"
                                               " vazio foi aberto. O que estava salvo foi"
                                               " guardado: ")
                             << 1;
    // Its folder's name taken by a file: nothing can be written there, even by root.
    QTest::newRow("cannot be saved") << QByteArray() << true
                                     << QStringLiteral("Não foi possível salvar o caderno: as"
                                                       " medidas ficam só nesta janela até que"
                                                       " ele possa ser salvo.")
                                     << 2;
}

// The window tells it, and keeps what the student recorded.
void tst_NotebookWindow::toldWhatWentWrongWithItsFile()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, folderTaken);
    QFETCH(QString, told);
    QFETCH(int, rows);

    QFile taken(folder->filePath(QStringLiteral("caderno")));
    if (folderTaken) {
        // Opening creates an empty file under the name that openOver then gives as the notebook's
        // folder, in place of the one init opened.
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        openOver(taken.fileName());
    }
    if (!stored.isEmpty()) {
        // Written behind the back of a window already open. The inner block closes the file, and
        // so flushes it, before the next reading; no events run in between, so record itself has
        // to come upon the damage.
        QFile damaged(folder->filePath(QStringLiteral("caderno.json")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(stored);
    }
    controller->record(at720, 0);
    if (folderTaken)
        controller->record(at1080, 0);
    QVERIFY2(notice().startsWith(told), qPrintable(notice()));
    QCOMPARE(table()->rowCount(), rows);
}

// Creates the QApplication that widgets and the clipboard need, then runs the private slots.
QTEST_MAIN(tst_NotebookWindow)
#include "tst_notebookwindow.moc"
