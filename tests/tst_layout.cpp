// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "platform.h"
#include "widget.h"

#include <QApplication>
#include <QDial>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// The form as each platform lays it out in its fonts: it is laid out in fixed places, so a
// wider font cuts texts off instead of growing the window.
class tst_Layout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextFitsItsWidget_data();
    void everyTextFitsItsWidget();
    void widgetsAreWhereLinuxPutsThem_data();
    void widgetsAreWhereLinuxPutsThem();
};

namespace {

// What each widget's text needs and has: its text, and the sizes as "needed, has".
QStringList clippedTexts(const QWidget &window)
{
    QStringList clipped;
    const auto check
        = [&clipped](const QWidget *widget, const QString &text, QSize needed, QSize has) {
              if (has.width() < needed.width() || has.height() < needed.height())
                  clipped << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                                 .arg(widget->objectName(), text)
                                 .arg(needed.width())
                                 .arg(needed.height())
                                 .arg(has.width())
                                 .arg(has.height());
          };
    // A label's margin is empty room that its text may run into; the widget's edge cuts it.
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        const int margins = 2 * label->margin();
        check(label, label->text(), label->sizeHint() - QSize(margins, margins), label->size());
    }
    // A group box's smallest size holds its title with the frame around it.
    for (const QGroupBox *box : window.findChildren<QGroupBox *>())
        check(box, box->title(), box->minimumSizeHint(), box->size());
    for (const QAbstractSpinBox *box : window.findChildren<QAbstractSpinBox *>()) {
        const QLineEdit *edit = box->findChild<QLineEdit *>();
        // A line edit keeps its text two pixels from each side, and the cursor takes one.
        const QFontMetrics metrics = edit->fontMetrics();
        const QSize needed(metrics.horizontalAdvance(edit->text()) + 5, metrics.height());
        check(box, edit->text(), needed, edit->contentsRect().size());
    }
    return clipped;
}

} // namespace

void tst_Layout::initTestCase()
{
    Platform::useFormFont();
}

void tst_Layout::everyTextFitsItsWidget_data()
{
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("H");
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("f");

    QTest::newRow("as it opens") << 15.0 << 4.8 << 0.2 << 3.0 << 0;
    // The longest numbers: the boxes' widest values and the largest result, "dS = 532066 cm".
    QTest::newRow("largest result") << 99.0 << 99.0 << 99.0 << 0.001 << 1080;
    // The longest result text: "dS = 6.03186e-10 cm".
    QTest::newRow("smallest result") << 0.001 << 0.001 << 0.0 << 3.0 << 72;
}

void tst_Layout::everyTextFitsItsWidget()
{
    QFETCH(double, d);
    QFETCH(double, R);
    QFETCH(double, H);
    QFETCH(double, v);
    QFETCH(int, f);

    Widget window;
    window.findChild<QDoubleSpinBox *>(QStringLiteral("num_d"))->setValue(d);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("num_R"))->setValue(R);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("num_H"))->setValue(H);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("num_vluz"))->setValue(v);
    window.findChild<QDial *>(QStringLiteral("varivolt"))->setValue(f);
    // Shown, the layouts place the texts; nothing here waits for the window to be exposed,
    // which the web platform cannot do inside a test.
    window.show();
    QCoreApplication::sendPostedEvents();

    const QStringList clipped = clippedTexts(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

void tst_Layout::widgetsAreWhereLinuxPutsThem_data()
{
#ifdef Q_OS_WIN
    QSKIP("Windows lays the form out in its own style and fonts");
#endif
    QTest::addColumn<QRect>("geometry");

    // In window coordinates, as Linux lays the form out in DejaVu Sans 9.
    QTest::newRow("groupBox") << QRect(20, 10, 181, 291);
    QTest::newRow("label_d") << QRect(20, 20, 50, 41);
    QTest::newRow("num_d") << QRect(76, 29, 70, 23);
    QTest::newRow("label_2") << QRect(152, 20, 49, 41);
    QTest::newRow("label_R") << QRect(20, 60, 51, 41);
    QTest::newRow("num_R") << QRect(77, 69, 70, 23);
    QTest::newRow("label_3") << QRect(153, 60, 50, 41);
    QTest::newRow("label_H") << QRect(20, 100, 50, 41);
    QTest::newRow("num_H") << QRect(76, 109, 70, 23);
    QTest::newRow("label_4") << QRect(152, 100, 49, 41);
    QTest::newRow("label_varivolt") << QRect(40, 150, 131, 15);
    QTest::newRow("varivolt") << QRect(40, 171, 131, 100);
    QTest::newRow("label") << QRect(40, 277, 63, 14);
    QTest::newRow("label_6") << QRect(109, 277, 62, 14);
    QTest::newRow("label_freq") << QRect(20, 310, 50, 41);
    QTest::newRow("num_vluz") << QRect(76, 319, 62, 23);
    QTest::newRow("label_5") << QRect(144, 310, 57, 41);
    QTest::newRow("label_ds_value") << QRect(10, 370, 191, 31);
    QTest::newRow("groupBox_3") << QRect(210, 10, 391, 391);
}

void tst_Layout::widgetsAreWhereLinuxPutsThem()
{
    QFETCH(QRect, geometry);

    Widget window;
    window.show();
    QCoreApplication::sendPostedEvents();
    const QWidget *widget
        = window.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()), geometry);
}

QTEST_MAIN(tst_Layout)
#include "tst_layout.moc"
