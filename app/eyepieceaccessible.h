// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef EYEPIECEACCESSIBLE_H
#define EYEPIECEACCESSIBLE_H

#include <QAccessibleWidget>

class EyepieceView;

// The eyepiece's drum as assistive technology sees it: a control turned a step at a time,
// as a spin box is, whose value is its reading and where the crosshair stands in words,
// "cruz em 0,684 centímetros, sobre o ponto", which a screen reader speaks as it turns: a
// blind student finds the spot as a sighted one sees it.
class EyepieceAccessible : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface
{
public:
    explicit EyepieceAccessible(EyepieceView *view);

    // A QAccessible factory: the interface for the eyepiece's view.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleValueInterface: the drum's steps.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // QAccessibleTextInterface: the reading in words, read only.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    EyepieceView *view() const;
};

#endif // EYEPIECEACCESSIBLE_H
