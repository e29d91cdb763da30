// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "resultaccessible.h"

#include <QLabel>

namespace {

const QLatin1String resultLabelName("label_ds_value");

} // namespace

ResultAccessible::ResultAccessible(QLabel *label)
    : QAccessibleWidget(label, QAccessible::Notification)
{ }

QAccessibleInterface *ResultAccessible::create(const QString &className, QObject *object)
{
    auto *label = qobject_cast<QLabel *>(object);
    if (className == QLatin1String("QLabel") && label && label->objectName() == resultLabelName)
        return new ResultAccessible(label);
    return nullptr;
}

void ResultAccessible::announce(QLabel *label)
{
    // Screen readers ignore a label's name changes, but speak a notification
    // that appears; the label itself stays on screen.
    QAccessibleEvent shown(label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
