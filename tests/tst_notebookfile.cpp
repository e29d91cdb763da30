// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "notebook.h"
#include "notebookfile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const InputValues reading {3, 15, 4.8, 0.2, 720};

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

// The notebook's file in a folder of the test's own, as two windows of espelho share it.
class tst_NotebookFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesNothingBeforeTheFirstReading();
    void anotherWindowSeesEachChange_data();
    void anotherWindowSeesEachChange();
    void damagedFileIsSetAsideAndTold();
    void setAsideNeverReplacesAnEarlierOne();
    void lockHeldByAHungWindowDelaysButNeverLosesAReading();
    void lockIsFreeAfterEachChange();
    void fileReplacedFromOutsideIsShown();

private:
    std::unique_ptr<QTemporaryDir> home;
    QString folder() const { return home->filePath(QStringLiteral("espelho")); }
};

void tst_NotebookFile::init()
{
    home = std::make_unique<QTemporaryDir>();
    QVERIFY(home->isValid());
}

void tst_NotebookFile::writesNothingBeforeTheFirstReading()
{
    NotebookFile file(folder());
    Notebook notebook(&file);
    QVERIFY(!QFileInfo::exists(folder()));
    QVERIFY(notebook.record(reading));
    QCOMPARE(Notebook::fromJson(contentsOf(file.path()))->size(), 1);
    // Replaced whole, never left half written beside a temporary copy.
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList {QStringLiteral("caderno.json")});
}

// The first window's reading made the folder, which the second window watched the parent
// of until then; or the folder was there from the start.
void tst_NotebookFile::anotherWindowSeesEachChange_data()
{
    QTest::addColumn<bool>("folderThere");
    QTest::newRow("a new user's first reading") << false;
    QTest::newRow("a notebook kept from before") << true;
}

void tst_NotebookFile::anotherWindowSeesEachChange()
{
    QFETCH(bool, folderThere);
    if (folderThere)
        QVERIFY(QDir().mkpath(folder()));
    NotebookFile firstFile(folder()), secondFile(folder());
    Notebook first(&firstFile), second(&secondFile);
    QSignalSpy shown(&second, &Notebook::changed);

    QVERIFY(first.record(reading));
    QTRY_COMPARE(second.readings().size(), 1);
    QVERIFY(second.record(reading));
    QTRY_COMPARE(first.readings().size(), 2);
    // Each numbers the readings as the other did.
    QCOMPARE(first.readings().last().number, 2);
    first.clear();
    QTRY_VERIFY(second.readings().isEmpty());
    QVERIFY(shown.count() >= 3);
}

void tst_NotebookFile::damagedFileIsSetAsideAndTold()
{
    QVERIFY(QDir().mkpath(folder()));
    const QByteArray damaged = "{\"medidas\": [{\"n\": 1, \"d\": ";
    writeFile(folder() + QStringLiteral("/caderno.json"), damaged);

    NotebookFile file(folder());
    Notebook notebook(&file);
    QVERIFY(notebook.readings().isEmpty());
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("caderno-ilegível-*.json")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(contentsOf(folder() + QLatin1Char('/') + aside.first()), damaged);
    QVERIFY2(notebook.problem().endsWith(
                 QDir::toNativeSeparators(folder() + QLatin1Char('/') + aside.first())),
             qPrintable(notebook.problem()));
    // The next reading starts a notebook of its own, and the damaged one stays aside.
    QVERIFY(notebook.record(reading));
    QCOMPARE(Notebook::fromJson(contentsOf(file.path()))->size(), 1);
    QCOMPARE(contentsOf(folder() + QLatin1Char('/') + aside.first()), damaged);
}

void tst_NotebookFile::setAsideNeverReplacesAnEarlierOne()
{
    QVERIFY(QDir().mkpath(folder()));
    NotebookFile file(folder());
    QStringList told;
    for (const char *damaged : {"first", "second"}) {
        writeFile(file.path(), damaged);
        told.append(file.setAside());
    }
    QCOMPARE(told.size(), 2);
    QVERIFY(told[0] != told[1]);
    QCOMPARE(contentsOf(QDir::fromNativeSeparators(told[0])), QByteArray("first"));
    QCOMPARE(contentsOf(QDir::fromNativeSeparators(told[1])), QByteArray("second"));
}

void tst_NotebookFile::lockHeldByAHungWindowDelaysButNeverLosesAReading()
{
    QVERIFY(QDir().mkpath(folder()));
    NotebookFile file(folder());
    Notebook notebook(&file);
    QLockFile hung(file.path() + QStringLiteral(".lock"));
    hung.setStaleLockTime(0);
    QVERIFY(hung.tryLock());
    QVERIFY(notebook.record(reading));
    QCOMPARE(Notebook::fromJson(contentsOf(file.path()))->size(), 1);
}

// So that another window's next change waits for nothing.
void tst_NotebookFile::lockIsFreeAfterEachChange()
{
    NotebookFile file(folder());
    Notebook notebook(&file);
    QLockFile other(file.path() + QStringLiteral(".lock"));
    QVERIFY(notebook.record(reading));
    QVERIFY(other.tryLock(0));
    other.unlock();
    notebook.clear();
    QVERIFY(other.tryLock(0));
}

// As a copy from a colleague's machine, or a backup put back, replaces it.
void tst_NotebookFile::fileReplacedFromOutsideIsShown()
{
    NotebookFile file(folder());
    Notebook notebook(&file);
    QVERIFY(notebook.record(reading));
    NotebookFile elsewhere(QDir(folder()).filePath(QStringLiteral("copia")));
    Notebook copy(&elsewhere);
    QVERIFY(copy.record(reading));
    QVERIFY(copy.record(reading));
    QVERIFY(QFile::remove(file.path()));
    QVERIFY(QFile::copy(elsewhere.path(), file.path()));
    QTRY_COMPARE(notebook.readings().size(), 2);
}

QTEST_MAIN(tst_NotebookFile)
#include "tst_notebookfile.moc"
