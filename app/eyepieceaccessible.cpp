// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "eyepieceaccessible.h"

#include "eyepieceview.h"

// Presents the eyepiece's view to assistive technology as a spin box with both a number and a
// text. Numeric requests go straight to the view, while the text methods all draw on
// text(QAccessible::Value), the view's accessible description, so offsets and length agree. Qt
// reaches these two sides through interface_cast.
EyepieceAccessible::EyepieceAccessible(EyepieceView *view)
    : QAccessibleWidget(view, QAccessible::SpinBox)
{ }

QAccessibleInterface *EyepieceAccessible::create(const QString &className, QObject *object)
{
    // The name check is what makes the cast valid. Null for other classes leaves them to Qt's
    // remaining factories.
    if (className == QLatin1String("EyepieceView"))
        return new EyepieceAccessible(static_cast<EyepieceView *>(object));
    return nullptr;
}

EyepieceView *EyepieceAccessible::view() const
{
    return static_cast<EyepieceView *>(widget());
}

void *EyepieceAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::ValueInterface:
        // The caller gets a bare void pointer, so it must already point at the right base: with
        // several bases, plain this would be another address.
        return static_cast<QAccessibleValueInterface *>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface *>(this);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QString EyepieceAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return view()->accessibleDescription();
    // The value says it all: a description would say it twice.
    if (t == QAccessible::Description)
        return QString();
    return QAccessibleWidget::text(t);
}

QVariant EyepieceAccessible::currentValue() const
{
    return view()->value();
}

void EyepieceAccessible::setCurrentValue(const QVariant &value)
{
    // A value that does not convert to a number arrives as 0.
    view()->setValue(value.toInt());
}

QVariant EyepieceAccessible::maximumValue() const
{
    return view()->maximum();
}

QVariant EyepieceAccessible::minimumValue() const
{
    return view()->minimum();
}

QVariant EyepieceAccessible::minimumStepSize() const
{
    return view()->singleStep();
}

void EyepieceAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString EyepieceAccessible::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: in "cruz em 0,684", 5 to 7 gives "em".
    return text(QAccessible::Value).mid(startOffset, endOffset - startOffset);
}

int EyepieceAccessible::characterCount() const
{
    return int(text(QAccessible::Value).size());
}

QString EyepieceAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    Q_UNUSED(offset);
    // The whole text is one run without attributes, whatever the offset.
    return QString();
}
