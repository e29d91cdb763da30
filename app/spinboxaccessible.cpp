// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "spinboxaccessible.h"

#include "experiment.h"
#include "spoken.h"

#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLineEdit>

// Presents a QDoubleSpinBox to assistive technology both as a number and as editable text. The
// factory wraps the box, and interface_cast then decides which of the two sides a client gets.
// Number calls go to the box itself, while selection, cursor and edits go to the line edit inside
// it, so nothing is cached here. Text handed out as value or substring passes through
// Spoken::boxText, and text coming in through Spoken::typedText, both with the box's locale.
SpinBoxAccessible::SpinBoxAccessible(QDoubleSpinBox *box)
    : QAccessibleWidget(box, QAccessible::SpinBox)
{ }

QAccessibleInterface *SpinBoxAccessible::create(const QString &className, QObject *object)
{
    auto *box = qobject_cast<QDoubleSpinBox *>(object);
    // Qt asks with each class name up the object's inheritance, so the name must match as well as
    // the cast; null leaves the object to other factories.
    if (className == QLatin1String("QDoubleSpinBox") && box)
        return new SpinBoxAccessible(box);
    return nullptr;
}

QDoubleSpinBox *SpinBoxAccessible::box() const
{
    return static_cast<QDoubleSpinBox *>(widget());
}

bool SpinBoxAccessible::isHidden() const
{
    // A box that belongs to no experiment counts as shown.
    const Experiment *experiment = Experiment::of(box());
    return experiment && experiment->hides(box());
}

void *SpinBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result is a bare void pointer, so each case must cast to the exact base first: the bases
    // lie at different addresses within the object.
    switch (type) {
    case QAccessible::ValueInterface:
        // A challenge's hidden value is no number to read, only the "?" shown.
        return isHidden() ? nullptr : static_cast<QAccessibleValueInterface *>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface *>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface *>(this);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QString SpinBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Spoken::boxText(box()->text(), box()->locale());
    return QAccessibleWidget::text(t);
}

QVariant SpinBoxAccessible::currentValue() const
{
    return box()->value();
}

void SpinBoxAccessible::setCurrentValue(const QVariant &value)
{
    // The box clamps to its range and rounds to its decimals; a value that is no number arrives as
    // 0.
    box()->setValue(value.toDouble());
}

QVariant SpinBoxAccessible::maximumValue() const
{
    return box()->maximum();
}

QVariant SpinBoxAccessible::minimumValue() const
{
    return box()->minimum();
}

QVariant SpinBoxAccessible::minimumStepSize() const
{
    return box()->singleStep();
}

// Qt gives the box's line edit no interface of its own: the box speaks for it.
QLineEdit *SpinBoxAccessible::lineEdit() const
{
    return box()->findChild<QLineEdit *>();
}

void SpinBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Without a selection, or for an index other than 0, both offsets stay 0.
    if (selectionIndex == 0 && lineEdit()->hasSelectedText()) {
        *startOffset = lineEdit()->selectionStart();
        *endOffset = lineEdit()->selectionEnd();
    }
}

int SpinBoxAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void SpinBoxAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit holds one selection, so a new one replaces the old.
    setSelection(0, startOffset, endOffset);
}

void SpinBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void SpinBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The end offset is exclusive and the line edit wants a length: 2 to 5 becomes start 2, length
    // 3.
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int SpinBoxAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void SpinBoxAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString SpinBoxAccessible::text(int startOffset, int endOffset) const
{
    return Spoken::boxText(box()->text(), box()->locale())
        .mid(startOffset, endOffset - startOffset);
}

int SpinBoxAccessible::characterCount() const
{
    return int(lineEdit()->text().size());
}

QRect SpinBoxAccessible::characterRect(int offset) const
{
    // The line edit lays its one short line out from the left, after its margins and
    // the two pixels it keeps free on each side.
    const QLineEdit *edit = lineEdit();
    const QFontMetrics metrics(edit->font());
    const QRect inside = edit->contentsRect().marginsRemoved(edit->textMargins());
    // With characters 7 pixels wide and inside.x() 0, offset 3 starts at 0 + 2 + 21 = 23.
    const QPoint corner(inside.x() + 2 + metrics.horizontalAdvance(edit->text().left(offset)),
                        inside.y() + (inside.height() - metrics.height()) / 2);
    const QSize size(metrics.horizontalAdvance(edit->text().mid(offset, 1)), metrics.height());
    // Clients work in screen coordinates, as offsetAtPoint does in the other direction.
    return QRect(edit->mapToGlobal(corner), size);
}

int SpinBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void SpinBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the cursor scrolls the text. The start goes last, so it stays in sight when the whole
    // range does not fit, and the cursor is left there.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString SpinBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    Q_UNUSED(offset);
    // One plain run of text.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void SpinBoxAccessible::deleteText(int startOffset, int endOffset)
{
    // Offsets 1 to 3 of "12,5" remove "2," and leave "15".
    lineEdit()->setText(lineEdit()->text().remove(startOffset, endOffset - startOffset));
}

void SpinBoxAccessible::insertText(int offset, const QString &text)
{
    lineEdit()->setText(
        lineEdit()->text().insert(offset, Spoken::typedText(text, box()->locale())));
}

void SpinBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Set in one go, so the box never sees the text with the old part gone and the new not yet in;
    // equal offsets only insert.
    lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset,
                                                   Spoken::typedText(text, box()->locale())));
}
