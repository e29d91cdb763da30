// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef SPINBOXACCESSIBLE_H
#define SPINBOXACCESSIBLE_H

#include <QAccessibleWidget>

class QDoubleSpinBox;
class QLineEdit;

// A number box as assistive technology sees it: its value, and the text it shows, with a
// decimal comma whatever the session's locale, as a Portuguese voice reads numbers; the
// box itself shows the locale's own form. The text keeps its length, so every offset
// into it (caret, selection, characters) is the box's own.
class SpinBoxAccessible : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit SpinBoxAccessible(QDoubleSpinBox *box);

    // A QAccessible factory: the interface for the window's number boxes.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // QAccessibleTextInterface: the box's line edit, its text in spoken form.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface: edits reach the line edit.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QDoubleSpinBox *box() const;
    // Whether a teacher's challenge hides the box's value.
    bool isHidden() const;
    QLineEdit *lineEdit() const;
};

#endif // SPINBOXACCESSIBLE_H
