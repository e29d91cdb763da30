// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef RESULTACCESSIBLE_H
#define RESULTACCESSIBLE_H

#include <QAccessibleWidget>

class QLabel;

// The result label as assistive technology sees it: a notification, which a
// screen reader speaks whenever it is shown anew, even while the user stays on
// the control that changed it. It speaks the label's accessible name, the
// result as a Portuguese voice reads it.
class ResultAccessible : public QAccessibleWidget
{
public:
    explicit ResultAccessible(QLabel *label);

    // A QAccessible factory: the interface for the window's result label.
    static QAccessibleInterface *create(const QString &className, QObject *object);
    // Has a screen reader speak the label's current text.
    static void announce(QLabel *label);
};

#endif // RESULTACCESSIBLE_H
