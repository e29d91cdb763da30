// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "ui_widget.h"

#include <QtTest>

// The form built on a plain top-level widget: its tree, settings and texts.
class tst_Form : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each run of a test function, once per data row,
    // so a row can change a value or resize the window without the next row seeing it.
    void init();
    void cleanup();

    // Qt Test calls a slot ending in _data first to fill a table, then runs its namesake once per
    // row. Many rows here are named after an object of the form, and the test looks that object up
    // by the row's name, so renaming a row changes what is tested.
    void objectTree_data();
    void objectTree();
    void topLevelNameKeptOrSet_data();
    void topLevelNameKeptOrSet();
    void windowSizeAndMinimum();
    void layoutSpacingAndMargins_data();
    void layoutSpacingAndMargins();
    void spinBoxes_data();
    void spinBoxes();
    void spinBoxShowsItsValue_data();
    void spinBoxShowsItsValue();
    void numHHasNoSpecialTextOrPrefix();
    void dialRangeAndSteps();
    void dialDrivesItsValueLabel_data();
    void dialDrivesItsValueLabel();
    void texts_data();
    void texts();
    void accessibleNamesSayWhatAndInWhichUnit_data();
    void accessibleNamesSayWhatAndInWhichUnit();
    void accentedTitlesAreUtf8_data();
    void accentedTitlesAreUtf8();
    void labelAlignments_data();
    void labelAlignments();
    void resultLabelLooks();
    void resultLabelSelectableNotEditable();
    void fontsInheritWhatTheyDoNotSet();
    void diagramHasCrossCursorAndNoFocus();

private:
    // Owned by this class from init to cleanup, and the parent at the root of the form's objects.
    QWidget *top = nullptr;
    // Holds pointers to objects that belong to top, so they are valid only between init and
    // cleanup; the next setupUi points them at the new form.
    Ui_WidgetClass ui;
};

void tst_Form::init()
{
    // Left without an object name on purpose of the tables: setupUi then names it "WidgetClass",
    // the parent name that objectTree_data expects and the row that texts looks for.
    top = new QWidget;
    ui.setupUi(top);
}

void tst_Form::cleanup()
{
    // Deleting the top-level widget deletes its children with it, so nothing reached through ui
    // may be used after this.
    delete top;
    top = nullptr;
}

void tst_Form::objectTree_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry"); // null where a layout places the object
    QTest::addColumn<int>("siblingIndex"); // its place among its parent's children

    // In creation order, so that each object's place among its siblings follows.
    const QString top = QStringLiteral("WidgetClass");
    // Counts the rows seen so far for each parent. A parent not met before starts at 0, and the
    // post-increment hands out the place before counting it: under "widget", verticalLayout gets
    // 0, label_varivolt 1, varivolt 2, label 3 and label_6 4. Moving a row among its siblings
    // therefore changes the expected order.
    QHash<QString, int> childrenSoFar;
    const auto row = [&childrenSoFar](const char *name, const char *cls, const QString &parent,
                                      QRect g = {}) {
        QTest::newRow(name) << QString::fromLatin1(cls) << parent << g << childrenSoFar[parent]++;
    };
    row("horizontalLayoutWidget_4", "QWidget", top, QRect(20, 310, 181, 41));
    // Rows for layouts must leave the geometry out: objectTree casts the object to QWidget to
    // compare it, and a layout is not a widget, so the cast would give null.
    row("horizontalLayout_4", "QHBoxLayout", "horizontalLayoutWidget_4");
    // Adding a widget to a layout makes it a child of the widget the layout serves, not of the
    // layout. The layout itself comes first among those children.
    row("label_freq", "QLabel", "horizontalLayoutWidget_4");
    row("num_vluz", "QDoubleSpinBox", "horizontalLayoutWidget_4");
    row("label_5", "QLabel", "horizontalLayoutWidget_4");
    row("label_ds_value", "QLabel", top, QRect(10, 370, 191, 31));
    row("groupBox", "QGroupBox", top, QRect(20, 10, 181, 291));
    row("horizontalLayoutWidget", "QWidget", "groupBox", QRect(0, 10, 181, 41));
    row("horizontalLayout", "QHBoxLayout", "horizontalLayoutWidget");
    row("label_d", "QLabel", "horizontalLayoutWidget");
    row("num_d", "QDoubleSpinBox", "horizontalLayoutWidget");
    row("label_2", "QLabel", "horizontalLayoutWidget");
    // Geometry is compared exactly, so this width of 183, two more than in the neighbouring rows,
    // has to match the form as it stands.
    row("horizontalLayoutWidget_2", "QWidget", "groupBox", QRect(0, 50, 183, 41));
    row("horizontalLayout_2", "QHBoxLayout", "horizontalLayoutWidget_2");
    row("label_R", "QLabel", "horizontalLayoutWidget_2");
    row("num_R", "QDoubleSpinBox", "horizontalLayoutWidget_2");
    row("label_3", "QLabel", "horizontalLayoutWidget_2");
    row("horizontalLayoutWidget_3", "QWidget", "groupBox", QRect(0, 90, 181, 41));
    row("horizontalLayout_3", "QHBoxLayout", "horizontalLayoutWidget_3");
    row("label_H", "QLabel", "horizontalLayoutWidget_3");
    row("num_H", "QDoubleSpinBox", "horizontalLayoutWidget_3");
    row("label_4", "QLabel", "horizontalLayoutWidget_3");
    row("widget", "QWidget", "groupBox", QRect(20, 140, 131, 141));
    row("verticalLayout", "QVBoxLayout", "widget");
    row("label_varivolt", "QLabel", "widget");
    row("varivolt", "QDial", "widget");
    // A layout nested in another has that layout as its parent, while the labels it arranges are
    // still children of "widget". It is thus child 0 of verticalLayout and takes no place in the
    // count for "widget".
    row("horizontalLayout_5", "QHBoxLayout", "verticalLayout");
    row("label", "QLabel", "widget");
    row("label_6", "QLabel", "widget");
    row("groupBox_3", "QGroupBox", top, QRect(210, 10, 391, 391));
    // The class name comes from the meta-object, so RenderArea needs its own Q_OBJECT; without it
    // the name reported would be that of its base class.
    row("local4paint", "RenderArea", "groupBox_3", QRect(10, 20, 370, 360));
}

void tst_Form::objectTree()
{
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(int, siblingIndex);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // The search goes through the whole tree below top, so a count of one also proves that no two
    // objects share the name. A failed QCOMPARE returns from the test, which keeps first() off an
    // empty list.
    const QList<QObject *> found = top->findChildren<QObject *>(name);
    QCOMPARE(found.size(), 1);
    QObject *object = found.first();
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    QVERIFY(object->parent());
    QCOMPARE(object->parent()->objectName(), parentName);
    // children() keeps the order in which objects were added to the parent, so this catches a
    // change in the creation order even when the names and parents are still right.
    QCOMPARE(object->parent()->children().indexOf(object), siblingIndex);
    // The null rectangle that row() passes by default skips the check, since a layout gives those
    // widgets their place.
    if (!geometry.isNull())
        QCOMPARE(qobject_cast<QWidget *>(object)->geometry(), geometry);
}

void tst_Form::topLevelNameKeptOrSet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // setupUi names the window only if it has no name yet; a name given beforehand must survive,
    // as the second row checks.
    QTest::newRow("nameless") << QString() << QStringLiteral("WidgetClass");
    QTest::newRow("named") << QStringLiteral("classroom") << QStringLiteral("classroom");
}

void tst_Form::topLevelNameKeptOrSet()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);

    QWidget window;
    window.setObjectName(name);
    Ui_WidgetClass form;
    // A separate form on a local window, because init has already run setupUi on top and given it
    // a name.
    form.setupUi(&window);
    QCOMPARE(window.objectName(), expected);
}

void tst_Form::windowSizeAndMinimum()
{
    QCOMPARE(top->size(), QSize(617, 416));
    QCOMPARE(top->minimumSize(), QSize(617, 416));
    QCOMPARE(top->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(!top->layout()); // controls keep their places when the window grows

    // The minimum size bounds resize: asking for 300 x 200 leaves the window at 617 x 416, while
    // 900 x 600 is taken as it is.
    top->resize(300, 200);
    QCOMPARE(top->size(), QSize(617, 416));
    top->resize(900, 600);
    QCOMPARE(top->size(), QSize(900, 600));
    // The same rectangle as in objectTree_data, now in a window 283 pixels wider: the group
    // neither moves nor stretches.
    QCOMPARE(ui.groupBox_3->geometry(), QRect(210, 10, 391, 391));
}

void tst_Form::layoutSpacingAndMargins_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("horizontalLayout_4") << QStringLiteral("horizontalLayout_4");
    QTest::newRow("horizontalLayout") << QStringLiteral("horizontalLayout");
    QTest::newRow("horizontalLayout_2") << QStringLiteral("horizontalLayout_2");
    QTest::newRow("horizontalLayout_3") << QStringLiteral("horizontalLayout_3");
    QTest::newRow("verticalLayout") << QStringLiteral("verticalLayout");
    // A nested layout keeps the style's margins, which are none for a sub-layout.
    QTest::newRow("horizontalLayout_5") << QStringLiteral("horizontalLayout_5");
}

void tst_Form::layoutSpacingAndMargins()
{
    QFETCH(QString, name);

    // QBoxLayout is the base of both the horizontal and the vertical layouts, so one lookup serves
    // every row. The search also descends through layouts, which is how it reaches
    // horizontalLayout_5 inside verticalLayout.
    auto *layout = top->findChild<QBoxLayout *>(name);
    QVERIFY(layout);
    // spacing() gives the value in effect: a layout without its own takes it from its parent
    // layout or from the style. The check holds the result, not where it was set.
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
}

void tst_Form::spinBoxes_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("singleStep");
    QTest::addColumn<double>("value");

    // The ranges are those that sweep() in tst_displacement.cpp covers, so widening one here
    // leaves values that the sweep does not try. The speed starts at 0.001 rather than 0 because
    // the displacement is divided by it.
    QTest::newRow("num_vluz") << 0.001 << 3.0 << 0.1 << 3.0;
    QTest::newRow("num_d") << 0.0 << 99.0 << 1.0 << 15.0;
    QTest::newRow("num_R") << 0.0 << 99.0 << 0.1 << 4.8;
    QTest::newRow("num_H") << 0.0 << 99.0 << 0.1 << 0.2;
}

void tst_Form::spinBoxes()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, singleStep);
    QFETCH(double, value);

    auto *box = top->findChild<QDoubleSpinBox *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(box);
    // A double spin box rounds its limits and value to its decimals. With two decimals the minimum
    // of 0.001 would become 0, so the three decimals must be set before the range.
    QCOMPARE(box->decimals(), 3);
    // QCOMPARE on doubles allows a tiny relative difference, so values such as 0.1 need not match
    // bit for bit.
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->singleStep(), singleStep);
    QCOMPARE(box->value(), value);
    QVERIFY(!box->isReadOnly());
    QVERIFY(!box->isAccelerated());
    QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
}

void tst_Form::spinBoxShowsItsValue_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("set");
    QTest::addColumn<double>("kept");

    // The second number is set and the third is what the box must keep. Each one set lies outside
    // the range and is moved to the nearest limit: 0 becomes 0.001, 100 becomes 99, -1 becomes 0
    // and 99.5 becomes 99.
    QTest::newRow("num_vluz") << QStringLiteral("3.000") << 0.0 << 0.001;
    QTest::newRow("num_d") << QStringLiteral("15.000") << 100.0 << 99.0;
    QTest::newRow("num_R") << QStringLiteral("4.800") << -1.0 << 0.0;
    QTest::newRow("num_H") << QStringLiteral("0.200") << 99.5 << 99.0;
}

void tst_Form::spinBoxShowsItsValue()
{
    QFETCH(QString, shown);
    QFETCH(double, set);
    QFETCH(double, kept);

    auto *box = top->findChild<QDoubleSpinBox *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(box);
    // The text follows the box's locale: with a decimal comma it would read "15,000" and the row
    // would fail. It is checked before setValue changes it.
    QCOMPARE(box->text(), shown);
    box->setValue(set);
    QCOMPARE(box->value(), kept);
}

void tst_Form::numHHasNoSpecialTextOrPrefix()
{
    QVERIFY(ui.num_H->specialValueText().isEmpty());
    QVERIFY(ui.num_H->prefix().isEmpty());
    // 0 is the minimum of num_H, the one value for which a spin box shows its special text, if it
    // has any, instead of the number.
    ui.num_H->setValue(0.0);
    QCOMPARE(ui.num_H->text(), QStringLiteral("0.000"));
}

void tst_Form::dialRangeAndSteps()
{
    QCOMPARE(ui.varivolt->minimum(), 0);
    QCOMPARE(ui.varivolt->maximum(), 1080);
    QCOMPARE(ui.varivolt->value(), 0);
    // A single step of 72 divides the range into 15 equal parts, 15 x 72 = 1080. The page step is
    // half of that, so here it is the smaller of the two.
    QCOMPARE(ui.varivolt->singleStep(), 72);
    QCOMPARE(ui.varivolt->pageStep(), 36);
    // With wrapping on, turning the dial past one end of its range goes on from the other end.
    QVERIFY(ui.varivolt->wrapping());
    QVERIFY(ui.varivolt->notchesVisible());
}

void tst_Form::dialDrivesItsValueLabel_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");

    QTest::newRow("one step") << 72 << QStringLiteral("72");
    QTest::newRow("top") << 1080 << QStringLiteral("1080");
    QTest::newRow("back to zero") << 0 << QStringLiteral("0");
}

void tst_Form::dialDrivesItsValueLabel()
{
    QFETCH(int, value);
    QFETCH(QString, label);

    // Nothing but setupUi has run by now, so the label can follow the dial only through a link
    // made there.
    QCOMPARE(ui.label->text(), QStringLiteral("0"));
    if (value == 0)
        ui.varivolt->setValue(360); // so that going back to 0 is a change
    // The dial signals a change only when its value differs. Without the detour to 360 above, the
    // row for 0 would pass even with no link, as the label already starts at "0".
    ui.varivolt->setValue(value);
    QCOMPARE(ui.label->text(), label);
}

void tst_Form::texts_data()
{
    QTest::addColumn<QString>("text");

    // The top-level widget itself, under the name setupUi gave it; its text is the window title.
    QTest::newRow("WidgetClass") << QStringLiteral("Widget");
    QTest::newRow("label_freq") << QStringLiteral("vel. luz");
    QTest::newRow("label_5") << QStringLiteral("10e8 m/s");
    // The same text that displacementText must give for 0 in tst_displacement.cpp. The form's
    // initial text and that function have to change together.
    QTest::newRow("label_ds_value") << QStringLiteral("dS = 0 cm");
    QTest::newRow("groupBox") << QStringLiteral("Parâmetros");
    QTest::newRow("label_d") << QStringLiteral("d:");
    QTest::newRow("label_2") << QStringLiteral("m");
    QTest::newRow("label_R") << QStringLiteral("R:");
    QTest::newRow("label_3") << QStringLiteral("m");
    QTest::newRow("label_H") << QStringLiteral("H:");
    QTest::newRow("label_4") << QStringLiteral("m");
    QTest::newRow("label_varivolt") << QStringLiteral("varivolt");
    QTest::newRow("label") << QStringLiteral("0");
    QTest::newRow("label_6") << QStringLiteral("Hz");
    QTest::newRow("groupBox_3") << QStringLiteral("Simulação");
}

void tst_Form::texts()
{
    QFETCH(QString, text);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // findChild looks only below top and never returns top itself, hence the separate case for its
    // name. A misspelt row gives null and stops at the QVERIFY.
    QWidget *widget = name == top->objectName() ? top : top->findChild<QWidget *>(name);
    QVERIFY(widget);
    // Which text counts depends on the type: a label's text, a group's title, otherwise the window
    // title. A row for another kind of widget, such as a spin box, would be compared with its
    // window title, not with what it displays.
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(group->title(), text);
    else
        QCOMPARE(widget->windowTitle(), text);
}

void tst_Form::accessibleNamesSayWhatAndInWhichUnit_data()
{
    QTest::addColumn<QString>("name");

    // Units in words: a voice reads "10e8 m/s" as "dez e oito eme esse", "Hz" letter by
    // letter.
    QTest::newRow("num_vluz") << QStringLiteral(
        "velocidade da luz, em 10 elevado a 8 metros por segundo");
    QTest::newRow("num_d") << QStringLiteral("d, em metros");
    QTest::newRow("num_R") << QStringLiteral("R, em metros");
    QTest::newRow("num_H") << QStringLiteral("H, em metros");
    QTest::newRow("varivolt") << QStringLiteral("varivolt, em hertz");
    QTest::newRow("local4paint") << QStringLiteral("Feixe de luz e espelho");
    QTest::newRow("label_5") << QStringLiteral("10 elevado a 8 metros por segundo");
    QTest::newRow("label_2") << QStringLiteral("metros");
    QTest::newRow("label_6") << QStringLiteral("hertz");
    // The words that Spoken::displacement must give for 0 in tst_displacement.cpp, so that the
    // label is read the same at the start as after a return to 0.
    QTest::newRow("label_ds_value") << QStringLiteral("dS = 0 centímetros");
}

void tst_Form::accessibleNamesSayWhatAndInWhichUnit()
{
    QFETCH(QString, name);

    // Looked up as a plain QWidget, since the rows mix labels, spin boxes, a dial and the diagram,
    // and the accessible name belongs to their common base.
    auto *widget = top->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(widget->accessibleName(), name);
}

void tst_Form::accentedTitlesAreUtf8_data()
{
    QTest::addColumn<int>("characters");
    QTest::addColumn<QByteArray>("utf8");

    // The bytes are written as escapes so that they do not depend on how the compiler reads this
    // source. In texts(), an accented literal misread here and in the form alike would still
    // match.
    QTest::newRow("groupBox") << 10 << QByteArray("\x50\x61\x72\xC3\xA2\x6D\x65\x74\x72\x6F\x73");
    QTest::newRow("groupBox_3") << 9 << QByteArray("\x53\x69\x6D\x75\x6C\x61\xC3\xA7\xC3\xA3\x6F");
}

void tst_Form::accentedTitlesAreUtf8()
{
    QFETCH(int, characters);
    QFETCH(QByteArray, utf8);

    auto *group = top->findChild<QGroupBox *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(group);
    // Counts UTF-16 units, one for each accented letter here. A title whose UTF-8 bytes had been
    // taken as separate characters would come out longer: 11 instead of 10 for groupBox.
    QCOMPARE(group->title().size(), characters);
    QCOMPARE(group->title().toUtf8(), utf8);
}

void tst_Form::labelAlignments_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Asked of a fresh label instead of written out, so the rows using it say that the form leaves
    // the alignment at Qt's default.
    const Qt::Alignment standard = QLabel().alignment();
    QTest::newRow("label_freq") << right;
    QTest::newRow("label_R") << right;
    QTest::newRow("label_H") << right;
    QTest::newRow("label") << right;
    QTest::newRow("label_d") << right;
    // The conversion is needed: Qt Test checks the type of each value against its column, and a
    // bare Qt::AlignCenter is a Qt::AlignmentFlag, not a Qt::Alignment.
    QTest::newRow("label_ds_value") << Qt::Alignment(Qt::AlignCenter);
    QTest::newRow("label_varivolt") << Qt::Alignment(Qt::AlignCenter);
    QTest::newRow("label_5") << standard;
    QTest::newRow("label_2") << standard;
    QTest::newRow("label_3") << standard;
    QTest::newRow("label_4") << standard;
    QTest::newRow("label_6") << standard;
}

void tst_Form::labelAlignments()
{
    QFETCH(Qt::Alignment, alignment);

    auto *label = top->findChild<QLabel *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(label);
    QCOMPARE(label->alignment(), alignment);
}

void tst_Form::resultLabelLooks()
{
    const QLabel *label = ui.label_ds_value;
    QCOMPARE(label->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QCOMPARE(label->frameShadow(), QFrame::Raised);
    // Has no visible effect while the frame shape is NoFrame; it would show if a frame were turned
    // on.
    QCOMPARE(label->lineWidth(), 5);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->hasScaledContents());
    QCOMPARE(label->margin(), 3);
    // The flags are compared as a whole, so adding keyboard selection or editing would fail here
    // too.
    QCOMPARE(label->textInteractionFlags(), Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    QCOMPARE(ui.label_varivolt->textFormat(), Qt::AutoText);
}

void tst_Form::resultLabelSelectableNotEditable()
{
    top->show();
    // The clicks need a window that is really on screen, and show() alone does not wait for that.
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QLabel *label = ui.label_ds_value;
    // A double click selects the word under the pointer. The centre of the label lies on the text
    // because the text is centred, as labelAlignments checks.
    QTest::mouseDClick(label, Qt::LeftButton, {}, label->rect().center());
    QVERIFY(label->hasSelectedText());
    QTest::keyClicks(label, QStringLiteral("x"));
    QCOMPARE(label->text(), QStringLiteral("dS = 0 cm"));
}

void tst_Form::fontsInheritWhatTheyDoNotSet()
{
    // Taken before anything is set on the window, as the reference for what the labels should
    // inherit.
    const QFont inherited = top->font();

    const QFont result = ui.label_ds_value->font();
    QCOMPARE(result.pointSize(), 12);
    QCOMPARE(result.weight(), QFont::Normal);
    QVERIFY(!result.underline());
    QVERIFY(!result.strikeOut());
    QVERIFY(result.kerning());
    QCOMPARE(result.family(), inherited.family());
    QCOMPARE(result.italic(), inherited.italic());

    const QFont d = ui.label_d->font();
    QCOMPARE(d.styleStrategy(), QFont::PreferDefault);
    QCOMPARE(d.family(), inherited.family());
    QCOMPARE(d.pointSizeF(), inherited.pointSizeF());
    QCOMPARE(d.weight(), inherited.weight());

    // Set on the window later, the family still reaches both labels.
    QFont serif = inherited;
    // Only the requested family name is compared, so the font need not be installed.
    serif.setFamily(QStringLiteral("DejaVu Serif"));
    top->setFont(serif);
    QCOMPARE(ui.label_ds_value->font().family(), serif.family());
    QCOMPARE(ui.label_d->font().family(), serif.family());
    // A font set on the parent fills in just what the child has not set itself, so the label's own
    // 12 points must outlast the change.
    QCOMPARE(ui.label_ds_value->font().pointSize(), 12);
}

void tst_Form::diagramHasCrossCursorAndNoFocus()
{
    QCOMPARE(ui.local4paint->cursor().shape(), Qt::CrossCursor);
    // The diagram is skipped by the Tab key, and a click on it does not take the focus away from a
    // spin box.
    QCOMPARE(ui.local4paint->focusPolicy(), Qt::NoFocus);
}

// Creates the application object that widgets need before any of them is built, then runs the
// slots.
QTEST_MAIN(tst_Form)
#include "tst_form.moc"
