// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "announcement.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *notification(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcement") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget *window)
    : QLabel(window)
    , window(window)
{
    static const bool installed = (QAccessible::installFactory(notification), true);
    Q_UNUSED(installed);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setMargin(6);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    shown.setSingleShot(true);
    shown.setInterval(4000);
    connect(&shown, &QTimer::timeout, this, &QWidget::hide);
    // Hidden until told: a child made before its window is shown would show with it.
    hide();
}

void Announcement::tell(const QString &message)
{
    // Shown anew, so that a screen reader speaks each message, the same one twice as well.
    hide();
    setText(message);
    setAccessibleName(message);
    adjustSize();
    // Over the foot of the diagram, clear of the inputs and the result.
    move(window->width() - width() - 30, window->height() - height() - 30);
    raise();
    show();
    shown.start();
}
