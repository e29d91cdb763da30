// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "inputs.h"
#include "renderarea.h"
#include "widget.h"

#include <QAccessible>
#include <QDial>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// The order is that in which the slots are declared, which slotsFollowQWidgetsMethods() checks,
// and a slot number in these tests is an index here. It differs from the order of Inputs and
// inputNames, which begin with the speed.
const char *const slotSignatures[] = {
    "on_num_d_valueChanged(double)", "on_num_R_valueChanged(double)",
    "on_num_H_valueChanged(double)", "on_num_vluz_valueChanged(double)",
    "on_varivolt_valueChanged(int)",
};
// The same slots in the same order, without parameters, as QMetaObject::invokeMethod() wants them.
// Both arrays have to change together.
const char *const slotNames[]
    = {"on_num_d_valueChanged", "on_num_R_valueChanged", "on_num_H_valueChanged",
       "on_num_vluz_valueChanged", "on_varivolt_valueChanged"};

// The control whose signal reaches slot i, by the slots' names: "num_d" for
// "on_num_d_valueChanged".
QByteArray controlOf(int slot)
{
    // Removes the 3 characters of "on_" and the 13 of "_valueChanged". Of the 24 characters of
    // "on_varivolt_valueChanged" that leaves the 8 of "varivolt".
    return QByteArray(slotNames[slot]).mid(3).chopped(int(qstrlen("_valueChanged")));
}

} // namespace

// Drives the main window as a user, a screen reader and the meta-object system would. Input
// reaches it by setValue(), by keys, by accessibility interfaces or by calling a slot directly;
// the outcome is read from the result label and from the diagram's ds, which must agree. Setting
// controls quietly lets a test prepare values first and then see what one chosen slot does with
// them.
class tst_Widget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each row of one
    // with data, so no row sees the inputs or the locale of the row before.
    void init();
    void cleanup();

    void isTopLevelWindowWithTheForm();
    void startUpComputesNothing();
    void metacast_data();
    void metacast();
    void destroyingTheWindowDestroysTheForm();

    void slotsFollowQWidgetsMethods();
    void metacallDispatchesToSlots_data();
    void metacallDispatchesToSlots();
    void anySlotComputesTheSameDisplacement_data();
    void anySlotComputesTheSameDisplacement();
    void slotTakesItsOwnInputFromItsArgument_data();
    void slotTakesItsOwnInputFromItsArgument();
    void typingInABoxRecomputesAtEachKeystroke_data();
    void typingInABoxRecomputesAtEachKeystroke();
    void dialBackToZeroRestoresStartText();
    void onlyTheResultIsAnAccessibleNotification_data();
    void onlyTheResultIsAnAccessibleNotification();
    void boxesSpeakTheirTextWithADecimalComma_data();
    void boxesSpeakTheirTextWithADecimalComma();
    void assistiveToolsWriteEitherDecimalSign_data();
    void assistiveToolsWriteEitherDecimalSign();
    void assistiveToolsReadAndEditExactlyTheirRange_data();
    void assistiveToolsReadAndEditExactlyTheirRange();
    void boxesTellTheirOwnRangeAndStep_data();
    void boxesTellTheirOwnRangeAndStep();
    void inputChangeRepaintsTheDiagram();
    void randomInputsKeepLabelAndDiagramInStep();

private:
    // Searches all descendants by object name and type. The answer is null when the name is absent
    // or belongs to another type, so a renamed control shows up in the tests that use it.
    template<typename T> T *find(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    RenderArea *diagram() const { return find<RenderArea>("local4paint"); }
    QString result() const { return find<QLabel>("label_ds_value")->text(); }
    // Sets the control of slot i without running its slot.
    void setQuietly(int slot, double value) { ::setQuietly(window, controlOf(slot), value); }
    // Makes the window anew in a session of this locale, as a student's desktop starts it.
    void startInLocale(const QString &name);

    // Owned by the fixture: made in init(), deleted in cleanup(). A test that deletes it earlier
    // has to leave null or a new window here.
    Widget *window = nullptr;
};

void tst_Widget::init()
{
    window = new Widget;
}

// Runs even when a check has ended the test early. Deleting null does nothing, which
// destroyingTheWindowDestroysTheForm() depends on.
void tst_Widget::cleanup()
{
    delete window;
    window = nullptr;
}

// A window takes the default locale when it is made, so the one from init() is of no use here and
// is replaced. The earlier default is put back at once: the new window keeps its own locale, and
// later tests start from the usual one. Pointers to the old window's controls are no longer valid
// after this call.
void tst_Widget::startInLocale(const QString &name)
{
    const QLocale session;
    delete window;
    QLocale::setDefault(QLocale(name));
    window = new Widget;
    QLocale::setDefault(session);
}

void tst_Widget::isTopLevelWindowWithTheForm()
{
    QVERIFY(window->isWindow());
    QCOMPARE(window->objectName(), QStringLiteral("WidgetClass"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Widget"));
    QCOMPARE(window->size(), QSize(617, 416));
    QCOMPARE(window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 4);
    QVERIFY(diagram());
}

// With the dial at 0 a computed result would be 0 too, so what is held here is the start text and
// a zero ds, both before the window is first shown and after.
void tst_Widget::startUpComputesNothing()
{
    QCOMPARE(result(), QStringLiteral("dS = 0 cm"));
    QCOMPARE(diagram()->ds, 0.0);
    QCOMPARE(find<QLabel>("label")->text(), QStringLiteral("0"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(result(), QStringLiteral("dS = 0 cm"));
    QCOMPARE(diagram()->ds, 0.0);
}

void tst_Widget::metacast_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<bool>("answered");

    QTest::newRow("Widget") << QByteArray("Widget") << true;
    QTest::newRow("QWidget") << QByteArray("QWidget") << true;
    QTest::newRow("QObject") << QByteArray("QObject") << true;
    // The diagram is a child of the window, not one of its base classes, so the cast must answer
    // null.
    QTest::newRow("RenderArea") << QByteArray("RenderArea") << false;
    QTest::newRow("unrelated") << QByteArray("QDial") << false;
    QTest::newRow("null") << QByteArray() << false;
}

void tst_Widget::metacast()
{
    QFETCH(QByteArray, className);
    QFETCH(bool, answered);

    // constData() of a null QByteArray points to an empty string, not to null, so the null row has
    // to pass its null pointer explicitly.
    void *cast = window->qt_metacast(className.isNull() ? nullptr : className.constData());
    QCOMPARE(cast, answered ? static_cast<void *>(window) : nullptr);
    // inherits() is asked the same question as a second opinion, though not for the null row, as
    // it expects a class name.
    if (!className.isNull())
        QCOMPARE(window->inherits(className.constData()), answered);
    // The paint device base lives at its own address; QWidget answers for it.
    QCOMPARE(window->qt_metacast("QPaintDevice"),
             static_cast<void *>(static_cast<QPaintDevice *>(window)));
}

void tst_Widget::destroyingTheWindowDestroysTheForm()
{
    // A QPointer becomes null when its object is destroyed, so these can be asked after the
    // delete, where plain pointers would dangle.
    QList<QPointer<QObject>> objects;
    int formObjects = 0;
    for (QObject *object : window->findChildren<QObject *>()) {
        objects << object;
        // Objects without a name and those whose name starts with "qt_" belong to Qt's own
        // widgets, such as the editor inside a box. Leaving them out keeps the count to named form
        // objects, so it does not depend on how Qt builds its controls.
        formObjects += !object->objectName().isEmpty() && !object->objectName().startsWith("qt_");
    }
    QCOMPARE(formObjects, 31);
    delete window;
    // cleanup() still runs after this test and would otherwise delete the window a second time.
    window = nullptr;
    for (const QPointer<QObject> &object : objects)
        QVERIFY(object.isNull());
}

// Method indexes continue from the base class, so the five slots sit at base to base + 4 and
// nothing else, such as a signal, may be added to the class. Adding or reordering slots moves the
// ids that metacallDispatchesToSlots() uses and the slot numbers of the other tests.
void tst_Widget::slotsFollowQWidgetsMethods()
{
    const QMetaObject &meta = Widget::staticMetaObject;
    const int base = QWidget::staticMetaObject.methodCount();
    QCOMPARE(meta.superClass(), &QWidget::staticMetaObject);
    QCOMPARE(meta.methodCount(), base + 5);
    QCOMPARE(meta.propertyCount(), QWidget::staticMetaObject.propertyCount());
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(meta.indexOfSlot(slotSignatures[i]), base + i);
        const QMetaMethod method = meta.method(base + i);
        QCOMPARE(method.methodType(), QMetaMethod::Slot);
        QCOMPARE(method.access(), QMetaMethod::Private);
        QCOMPARE(method.returnType(), int(QMetaType::Void));
    }
}

// Each class takes its own method count off the id it is given and returns the rest, so after
// Widget's five slots the expected return is relativeId - 5: 0 gives -5, 4 gives -1, 5 gives 0 and
// 12 gives 7. A negative return means that the call was handled.
void tst_Widget::metacallDispatchesToSlots_data()
{
    QTest::addColumn<int>("relativeId");
    QTest::addColumn<int>("returned");
    QTest::addColumn<QString>("shown");

    // With f at 72 and d passed as 1: 8π · 72 · 1 · 5 / (3 · 10^6) = 0.00301593. The dial row
    // passes f as 1 and keeps d at 15: 8π · 1 · 15 · 5 / (3 · 10^6) = 0.000628319.
    QTest::newRow("d slot") << 0 << -5 << QStringLiteral("dS = 0.00301593 cm");
    QTest::newRow("dial slot") << 4 << -1 << QStringLiteral("dS = 0.000628319 cm");
    QTest::newRow("past the slots") << 5 << 0 << QStringLiteral("dS = 0 cm");
    QTest::newRow("far past the slots") << 12 << 7 << QStringLiteral("dS = 0 cm");
}

void tst_Widget::metacallDispatchesToSlots()
{
    QFETCH(int, relativeId);
    QFETCH(int, returned);
    QFETCH(QString, shown);

    // The dial is set without running its slot, so the label still has its start text. The rows
    // past the slots then show that no slot ran, since any of them would have left a result other
    // than 0.
    setQuietly(4, 72);
    // Only the argument's own type is read: a double for d, an int for the dial.
    double d = 1.0;
    int f = 1;
    void *const untouched = reinterpret_cast<void *>(0x1); // slots return nothing
    // The first entry is the place for a return value and the arguments follow. The address 1
    // cannot be written to, so a slot that stored a result there would crash rather than pass
    // unnoticed.
    void *args[] = {untouched, relativeId == 0 ? static_cast<void *>(&d) : static_cast<void *>(&f)};
    const int id = QWidget::staticMetaObject.methodCount() + relativeId;
    QCOMPARE(window->qt_metacall(QMetaObject::InvokeMetaMethod, id, args), returned);
    QCOMPARE(args[0], untouched);
    QCOMPARE(result(), shown);
}

void tst_Widget::anySlotComputesTheSameDisplacement_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<int>("slot");
    QTest::addColumn<double>("ds");
    QTest::addColumn<QString>("shown");

    // Expected values are kept twice: as the full double, compared bit by bit with what the
    // diagram got, and as the six significant digits of the label. The cases take in both ends of
    // the ranges and both ways to reach zero, by d and by R + H.
    const struct
    {
        const char *name;
        Inputs inputs;
        double ds;
        const char *shown;
    } cases[] = {
        {"dial at 72", {3.0, 15.0, 4.8, 0.2, 72}, 0.04523893421169302, "0.0452389"},
        {"speed 2.9", {2.9, 15.0, 4.8, 0.2, 72}, 0.046798897460372094, "0.0467989"},
        {"dial at 1080", {3.0, 15.0, 4.8, 0.2, 1080}, 0.6785840131753953, "0.678584"},
        {"largest", {0.001, 99.0, 99.0, 99.0, 1080}, 532064.153050564, "532064"},
        {"smallest", {3.0, 0.001, 0.001, 0.0, 1}, 8.377580409572782e-12, "8.37758e-12"},
        {"d at 0", {3.0, 0.0, 4.8, 0.2, 720}, 0.0, "0"},
        {"R + H at 0", {3.0, 15.0, 0.0, 0.0, 720}, 0.0, "0"},
    };
    for (const auto &c : cases) {
        // Seven cases times five slots make 35 rows. The result may not depend on which control
        // was changed last.
        for (int slot = 0; slot < 5; ++slot) {
            QTest::addRow("%s, %s", c.name, controlOf(slot).constData())
                << c.inputs << slot << c.ds
                << QStringLiteral("dS = %1 cm").arg(QLatin1String(c.shown));
        }
    }
}

void tst_Widget::anySlotComputesTheSameDisplacement()
{
    QFETCH(Inputs, inputs);
    QFETCH(int, slot);
    QFETCH(double, ds);
    QFETCH(QString, shown);

    ::setQuietly(window, inputs);
    // Inputs is ordered speed, d, R, H, f, so the values are put in slot order here for
    // values[slot] to fit the chosen control.
    const double values[] = {inputs.d, inputs.R, inputs.H, inputs.vluz, double(inputs.f)};
    // Move the chosen control away and back, so that its own signal runs its slot.
    setQuietly(slot, slot == 3 ? 1.0 : 36);
    // The value moved away to must differ from the one set below, as setValue() with an unchanged
    // value emits nothing. 36 does so for the distances and the dial, but the speed box would cut
    // it to its maximum of 3, the speed of most cases, and hence gets 1.0.
    QObject *control = window->findChild<QObject *>(QLatin1String(controlOf(slot)));
    // The signal is chosen at run time, by its text signature, because the dial sends an int and
    // the boxes a double.
    QSignalSpy changed(control,
                       slot == 4 ? SIGNAL(valueChanged(int)) : SIGNAL(valueChanged(double)));
    if (auto *box = qobject_cast<QDoubleSpinBox *>(control))
        box->setValue(values[slot]);
    else
        qobject_cast<QDial *>(control)->setValue(inputs.f);
    // One signal means one run of the slot. None would mean that the values compared below were
    // never computed.
    QCOMPARE(changed.count(), 1);

    const double stored = diagram()->ds;
    // QCOMPARE on doubles has a tolerance and treats -0 and 0 as equal; comparing the bytes does
    // neither. On failure the message has 17 significant digits, enough to tell any two doubles
    // apart.
    QVERIFY2(std::memcmp(&stored, &ds, sizeof ds) == 0,
             qPrintable(QString::number(stored, 'g', 17)));
    QCOMPARE(result(), shown);
}

// A slot gets its own input as an argument and takes the other four from the controls. R 9.8 and H
// 5.2 both make R + H equal 10 on paper, yet their expected values end differently, so a change in
// the order of the arithmetic can fail a row even when the label stays the same.
void tst_Widget::slotTakesItsOwnInputFromItsArgument_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<double>("argument"); // differs from what its control holds
    QTest::addColumn<double>("ds");
    QTest::addColumn<QString>("shown");

    // The controls hold d 15, R 4.8, H 0.2, v 3 and f 72. Expected values were computed
    // once with the steps in extended precision; R 9.8 and H 5.2 differ in the last bit.
    QTest::newRow("d 45") << 0 << 45.0 << 0.13571680263507907 << QStringLiteral("dS = 0.135717 cm");
    QTest::newRow("R 9.8") << 1 << 9.8 << 0.090477868423386051
                           << QStringLiteral("dS = 0.0904779 cm");
    QTest::newRow("H 5.2") << 2 << 5.2 << 0.090477868423386038
                           << QStringLiteral("dS = 0.0904779 cm");
    QTest::newRow("v 2.9") << 3 << 2.9 << 0.046798897460372094
                           << QStringLiteral("dS = 0.0467989 cm");
    QTest::newRow("f 1080") << 4 << 1080.0 << 0.6785840131753953
                            << QStringLiteral("dS = 0.678584 cm");
}

void tst_Widget::slotTakesItsOwnInputFromItsArgument()
{
    QFETCH(int, slot);
    QFETCH(double, argument);
    QFETCH(double, ds);
    QFETCH(QString, shown);

    // The dial holds 72 without any slot having run. A slot that read its own control instead of
    // its argument would give 0.0452389 here, which is in none of the rows.
    setQuietly(4, 72);
    // The argument type has to match the slot's signature exactly, int for the dial and double for
    // the boxes, or invokeMethod() finds no slot to call.
    if (slot < 4)
        QMetaObject::invokeMethod(window, slotNames[slot], Q_ARG(double, argument));
    else
        QMetaObject::invokeMethod(window, slotNames[slot], Q_ARG(int, int(argument)));

    const double stored = diagram()->ds;
    QVERIFY2(std::memcmp(&stored, &ds, sizeof ds) == 0,
             qPrintable(QString::number(stored, 'g', 17)));
    QCOMPARE(result(), shown);
}

// The first column of results is for the text after one key. Typing 4 of 45 makes d 4 for a
// moment: 8π · 1080 · 4 · 5 / (3 · 10^6) = 0.180956, and the 5 then brings it to 2.03575.
void tst_Widget::typingInABoxRecomputesAtEachKeystroke_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterFirstKey");
    QTest::addColumn<QString>("afterLastKey");

    // From the defaults d 15, R 4.8, H 0.2 and speed 3, with the dial at 1080 Hz.
    QTest::newRow("d 45") << QByteArray("num_d") << QStringLiteral("45")
                          << QStringLiteral("dS = 0.180956 cm")
                          << QStringLiteral("dS = 2.03575 cm");
    QTest::newRow("R 9.8") << QByteArray("num_R") << QStringLiteral("9.8")
                           << QStringLiteral("dS = 1.24859 cm")
                           << QStringLiteral("dS = 1.35717 cm");
    QTest::newRow("H 1.2") << QByteArray("num_H") << QStringLiteral("1.2")
                           << QStringLiteral("dS = 0.787157 cm")
                           << QStringLiteral("dS = 0.814301 cm");
    QTest::newRow("speed 1.5") << QByteArray("num_vluz") << QStringLiteral("1.5")
                               << QStringLiteral("dS = 2.03575 cm")
                               << QStringLiteral("dS = 1.35717 cm");
}

void tst_Widget::typingInABoxRecomputesAtEachKeystroke()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(QString, afterFirstKey);
    QFETCH(QString, afterLastKey);

    window->show();
    // Setting the focus has its full effect in an active window, so the test waits for that before
    // it types.
    QVERIFY(QTest::qWaitForWindowActive(window));
    find<QDial>("varivolt")->setValue(1080);
    auto *spinBox = find<QDoubleSpinBox>(box.constData());
    spinBox->setFocus();
    // Selecting everything makes the first key replace the box's text. Without it the digits would
    // be added to the number already there.
    QTest::keyClick(spinBox, Qt::Key_A, Qt::ControlModifier);
    // No Return: the result follows the text as it is typed.
    QTest::keyClicks(spinBox, typed.left(1));
    QCOMPARE(result(), afterFirstKey);
    QTest::keyClicks(spinBox, typed.mid(1));
    QCOMPARE(result(), afterLastKey);
}

// Going back to 0 runs the slot like any other change, so the zero is computed here, and it must
// be written just as the start text is, without a sign or decimals.
void tst_Widget::dialBackToZeroRestoresStartText()
{
    auto *dial = find<QDial>("varivolt");
    dial->setValue(72);
    QCOMPARE(result(), QStringLiteral("dS = 0.0452389 cm"));
    dial->setValue(0);
    QCOMPARE(result(), QStringLiteral("dS = 0 cm"));
    QCOMPARE(diagram()->ds, 0.0);
    QCOMPARE(find<QLabel>("label")->text(), QStringLiteral("0"));
}

// The row names are object names, which the test uses to find the label, so renaming a row makes
// it look for another label. The result's accessible name has a decimal comma and the unit spelt
// out, while the label on the screen keeps "0.0452389 cm".
void tst_Widget::onlyTheResultIsAnAccessibleNotification_data()
{
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    QTest::newRow("label_ds_value")
        << QAccessible::Notification << QStringLiteral("dS = 0,0452389 centímetros");
    QTest::newRow("label_d") << QAccessible::StaticText << QStringLiteral("d:");
    QTest::newRow("label") << QAccessible::StaticText << QStringLiteral("72");
    QTest::newRow("label_6") << QAccessible::StaticText << QStringLiteral("hertz");
}

void tst_Widget::onlyTheResultIsAnAccessibleNotification()
{
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    // A screen reader speaks a notification when it is shown (the end-to-end test hears
    // it); a caption spoken that way would interrupt the user at every step.
    find<QDial>("varivolt")->setValue(72);
    // The object name comes from the tag of the current row.
    QAccessibleInterface *label
        = QAccessible::queryAccessibleInterface(find<QLabel>(QTest::currentDataTag()));
    QVERIFY(label);
    QCOMPARE(label->role(), role);
    QCOMPARE(label->text(QAccessible::Name), name);
    // Spoken once, as the name: no description that repeats it.
    QCOMPARE(label->text(QAccessible::Description), QString());
}

// Locale, box and keys typed, then the text on the screen and the text for assistive tools. An
// empty typed column leaves the box as it starts, and the half-typed row checks that a number not
// yet finished is spoken as it stands.
void tst_Widget::boxesSpeakTheirTextWithADecimalComma_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");

    // A Portuguese voice reads a point as a thousands separator: "15.000" is "quinze mil".
    QTest::newRow("C, d at start") << "C" << QByteArray("num_d") << ""
                                   << "15.000"
                                   << "15,000";
    QTest::newRow("pt_BR, d at start") << "pt_BR" << QByteArray("num_d") << ""
                                       << "15,000"
                                       << "15,000";
    QTest::newRow("C, H at start") << "C" << QByteArray("num_H") << ""
                                   << "0.200"
                                   << "0,200";
    QTest::newRow("C, speed at start") << "C" << QByteArray("num_vluz") << ""
                                       << "3.000"
                                       << "3,000";
    QTest::newRow("C, speed typed") << "C" << QByteArray("num_vluz") << "2.9"
                                    << "2.9"
                                    << "2,9";
    QTest::newRow("C, speed half typed") << "C" << QByteArray("num_vluz") << "2."
                                         << "2."
                                         << "2,";
    QTest::newRow("pt_BR, speed typed") << "pt_BR" << QByteArray("num_vluz") << "2,9"
                                        << "2,9"
                                        << "2,9";
    QTest::newRow("C, R typed whole") << "C" << QByteArray("num_R") << "42"
                                      << "42"
                                      << "42";
}

void tst_Widget::boxesSpeakTheirTextWithADecimalComma()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);

    // This has to come before any control is looked up, because it replaces the window.
    startInLocale(locale);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *spinBox = find<QDoubleSpinBox>(box.constData());
    if (!typed.isEmpty()) {
        spinBox->setFocus();
        QTest::keyClick(spinBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spinBox, typed);
    }
    // The sighted student sees the locale's own form.
    QCOMPARE(spinBox->text(), shown);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(spinBox);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    // The inner line edit is not offered as a child, so a tool finds one object with one text and
    // does not meet the unconverted text next to the spoken one.
    QCOMPARE(accessible->childCount(), 0);
    // The value, as Windows' UI Automation reads it.
    QCOMPARE(accessible->text(QAccessible::Value), spoken);
    // The number itself does not go through the text, so the change of decimal sign must leave it
    // alone.
    QCOMPARE(accessible->valueInterface()->currentValue().toDouble(), spinBox->value());
    // The text, as Orca reads it, with the caret where the box has it.
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    // Exchanging a point for a comma keeps the length, so positions in the spoken text are
    // positions in the box as well. After typing the caret is at the end; in an untouched box it
    // is at 0.
    QCOMPARE(text->characterCount(), spoken.size());
    QCOMPARE(text->text(0, text->characterCount()), spoken);
    QCOMPARE(text->cursorPosition(), typed.isEmpty() ? 0 : typed.size());
}

void tst_Widget::assistiveToolsWriteEitherDecimalSign_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("written");
    QTest::addColumn<double>("value");

    QTest::newRow("C, comma") << "C"
                              << "2,5" << 2.5;
    QTest::newRow("C, point") << "C"
                              << "2.5" << 2.5;
    QTest::newRow("pt_BR, comma") << "pt_BR"
                                  << "2,5" << 2.5;
    QTest::newRow("pt_BR, point") << "pt_BR"
                                  << "2.5" << 2.5;
}

// Both signs must work in both locales. This matters most where the sign is not the locale's own:
// in Brazilian Portuguese a point separates thousands, so "2.5" needs to be turned into "2,5" to
// give 2.5.
void tst_Widget::assistiveToolsWriteEitherDecimalSign()
{
    QFETCH(QString, locale);
    QFETCH(QString, written);
    QFETCH(double, value);

    // A tool writes what it reads: the spoken form, with its comma.
    startInLocale(locale);
    auto *spinBox = find<QDoubleSpinBox>("num_vluz");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(spinBox);
    // The range covers the whole text, as counted by the same interface, so the old number is
    // replaced and not added to.
    accessible->editableTextInterface()->replaceText(
        0, accessible->textInterface()->characterCount(), written);
    QCOMPARE(spinBox->value(), value);
}

// What a screen reader's flat review, a braille display or UI Automation asks of a box: the
// d box holds "15.000" ("15,000" in Portuguese, and as spoken) at the start.
void tst_Widget::assistiveToolsReadAndEditExactlyTheirRange_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("operation"); // read, select, delete, or replace at the caret
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("result"); // what was read or selected, or the box's text after
    QTest::addColumn<double>("value"); // the box's value after an edit

    const double unchanged = 15.0;
    QTest::newRow("read the first character") << "C"
                                              << "read" << 0 << 1 << ""
                                              << "1" << unchanged;
    QTest::newRow("read the decimal sign") << "C"
                                           << "read" << 2 << 3 << ""
                                           << "," << unchanged;
    QTest::newRow("read the decimals") << "C"
                                       << "read" << 3 << 6 << ""
                                       << "000" << unchanged;
    QTest::newRow("read from the middle") << "pt_BR"
                                          << "read" << 1 << 4 << ""
                                          << "5,0" << unchanged;
    QTest::newRow("read it all") << "C"
                                 << "read" << 0 << 6 << ""
                                 << "15,000" << unchanged;
    QTest::newRow("select from the middle") << "C"
                                            << "select" << 1 << 4 << ""
                                            << "5.0" << unchanged;
    QTest::newRow("select in Portuguese") << "pt_BR"
                                          << "select" << 1 << 4 << ""
                                          << "5,0" << unchanged;
    QTest::newRow("select one character") << "C"
                                          << "select" << 5 << 6 << ""
                                          << "0" << unchanged;
    // Without the character at position 1, "15.000" becomes "1.000", so the value drops from 15 to
    // 1.
    QTest::newRow("delete one digit") << "C"
                                      << "delete" << 1 << 2 << ""
                                      << "1.000" << 1.0;
    // The "15," that remains is an unfinished number which the box still reads as 15.
    QTest::newRow("delete the decimals") << "pt_BR"
                                         << "delete" << 3 << 6 << ""
                                         << "15," << 15.0;
    QTest::newRow("replace it all by a comma") << "C"
                                               << "replace" << 0 << 6 << "2,5"
                                               << "2.5" << 2.5;
    QTest::newRow("replace it all by a point") << "pt_BR"
                                               << "replace" << 0 << 6 << "2.5"
                                               << "2,5" << 2.5;
    // Deleting 2 to 6 leaves "15" with the caret after it, and the ",5" inserted there becomes
    // ".5" in this locale, giving 15.5.
    QTest::newRow("new decimals at the caret") << "C"
                                               << "replace" << 2 << 6 << ",5"
                                               << "15.5" << 15.5;
    QTest::newRow("new decimals at the caret, in Portuguese") << "pt_BR"
                                                              << "replace" << 2 << 6 << ".5"
                                                              << "15,5" << 15.5;
}

void tst_Widget::assistiveToolsReadAndEditExactlyTheirRange()
{
    QFETCH(QString, locale);
    QFETCH(QString, operation);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, inserted);
    QFETCH(QString, result);
    QFETCH(double, value);

    startInLocale(locale);
    auto *box = find<QDoubleSpinBox>("num_d");
    // The editor inside the box shows what is really selected, independently of what the
    // accessibility interface reports.
    auto *edit = box->findChild<QLineEdit *>();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface *text = accessible->textInterface();
    QAccessibleEditableTextInterface *editable = accessible->editableTextInterface();
    QVERIFY(text && editable);

    if (operation == QLatin1String("read")) {
        QCOMPARE(text->text(start, end), result);
    } else if (operation == QLatin1String("select")) {
        // Selection 0 is the only one a line edit has. It is checked from both sides: by the text
        // the editor has selected and by the range read back.
        text->setSelection(0, start, end);
        QCOMPARE(edit->selectedText(), result);
        // Starting at -1, which no row expects, makes a call that fills in nothing fail.
        int from = -1, to = -1;
        text->selection(0, &from, &to);
        QCOMPARE(from, start);
        QCOMPARE(to, end);
    } else if (operation == QLatin1String("delete")) {
        editable->deleteText(start, end);
        QCOMPARE(box->text(), result);
    } else {
        editable->deleteText(start, end);
        // The caret is set and then read back as the place to insert, so an interface that loses
        // or shifts the position puts the text in the wrong place and fails.
        text->setCursorPosition(start);
        editable->insertText(text->cursorPosition(), inserted);
        QCOMPARE(box->text(), result);
    }
    // Checked for all operations: reading and selecting must leave 15, and an edit must reach the
    // number and not just the text.
    QCOMPARE(box->value(), value);
}

void tst_Widget::boxesTellTheirOwnRangeAndStep_data()
{
    QTest::addColumn<QByteArray>("box");
    for (const char *name : inputNames) {
        // The dial is the one name in the list that is not a spin box, so the test's cast would
        // find nothing for it.
        if (qstrcmp(name, "varivolt") != 0)
            QTest::newRow(name) << QByteArray(name);
    }
}

// Limits and step are compared with the box's own properties and not with fixed numbers, so a
// change in the form needs no change here.
void tst_Widget::boxesTellTheirOwnRangeAndStep()
{
    QFETCH(QByteArray, box);

    auto *spinBox = find<QDoubleSpinBox>(box.constData());
    QAccessibleValueInterface *value
        = QAccessible::queryAccessibleInterface(spinBox)->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toDouble(), spinBox->minimum());
    QCOMPARE(value->maximumValue().toDouble(), spinBox->maximum());
    QCOMPARE(value->minimumStepSize().toDouble(), spinBox->singleStep());
    QCOMPARE(value->currentValue().toDouble(), spinBox->value());
}

void tst_Widget::inputChangeRepaintsTheDiagram()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // What the window last painted, as the screen shows it.
    const QPoint spotAt1080 = diagram()->mapTo(window, QPoint(244, 357));
    // Grabbing from the screen shows what was really painted. Rendering the widget into an image
    // would paint it afresh and hide a missing update().
    const auto painted = [this](QPoint p) {
        return window->screen()->grabWindow(window->winId()).toImage().pixelColor(p);
    };
    QCOMPARE(painted(spotAt1080), QColor(250, 250, 200));

    find<QDial>("varivolt")->setValue(1080);
    // A repaint is only queued by the change and comes with the event loop, so the colour is asked
    // for again until it arrives or the time runs out.
    QTRY_COMPARE(painted(spotAt1080), QColor(Qt::red));
}

void tst_Widget::randomInputsKeepLabelAndDiagramInStep()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The boxes are in slot order, so an index below 4 picks the same input here, in values and in
    // slotNames; 4 is the dial.
    const std::array boxes {find<QDoubleSpinBox>("num_d"), find<QDoubleSpinBox>("num_R"),
                            find<QDoubleSpinBox>("num_H"), find<QDoubleSpinBox>("num_vluz")};
    auto *dial = find<QDial>("varivolt");
    // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
    QRandomGenerator random(1216);

    for (int round = 0; round < 3000; ++round) {
        // Values anywhere in and a little past each range, set in a random order.
        int order[] = {0, 1, 2, 3, 4};
        std::shuffle(std::begin(order), std::end(order), random);
        for (int i : order) {
            if (i < 4)
                boxes[i]->setValue(random.bounded(boxes[i]->maximum() + 10.0) - 5.0);
            else
                dial->setValue(int(random.bounded(-100, 1200)));
        }
        // The values are read back from the controls, because the boxes have rounded them and cut
        // them to their ranges. A d drawn from -5 up to 104 ends within 0 to 99, and a speed below
        // 0.001 becomes 0.001, which keeps the divisor away from zero.
        const double d = boxes[0]->value(), R = boxes[1]->value(), H = boxes[2]->value(),
                     v = boxes[3]->value();
        const int f = dial->value();
        QVERIFY(d >= 0 && d <= 99 && R >= 0 && R <= 99 && H >= 0 && H <= 99);
        QVERIFY(v >= 0.001 && v <= 3 && f >= 0 && f <= 1080);

        // Whichever slot ran last, the label shows the value the diagram draws.
        const double stored = diagram()->ds;
        // The sign bit is checked apart, since -0 passes as not less than 0 but would be written
        // "-0" in the label.
        QVERIFY(std::isfinite(stored) && stored >= 0 && !std::signbit(stored));
        QCOMPARE(result(), QStringLiteral("dS = %1 cm").arg(QString::number(stored, 'g', 6)));

        // Any slot run again on the same values stores the same bits.
        const int again = int(random.bounded(5));
        // In slot order again, with the dial's whole number as a double to fit the array; the call
        // for slot 4 passes f itself.
        const double values[] = {d, R, H, v, double(f)};
        if (again < 4)
            QMetaObject::invokeMethod(window, slotNames[again], Q_ARG(double, values[again]));
        else
            QMetaObject::invokeMethod(window, slotNames[4], Q_ARG(int, f));
        // Bits are compared, so the slots must do the same arithmetic in the same order, whichever
        // of them ran last in the round.
        QVERIFY(std::memcmp(&diagram()->ds, &stored, sizeof stored) == 0);
    }
}

QTEST_MAIN(tst_Widget)
#include "tst_widget.moc"
