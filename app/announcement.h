// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef ANNOUNCEMENT_H
#define ANNOUNCEMENT_H

#include <QLabel>
#include <QTimer>

// A short message shown for a moment over the foot of a window, and spoken by screen
// readers as it shows: to them it is a notification. Not a window of its own, a tooltip's,
// whose showing Qt does not tell screen readers.
class Announcement : public QLabel
{
    Q_OBJECT

public:
    explicit Announcement(QWidget *window);

    void tell(const QString &message);

private:
    QWidget *window;
    QTimer shown;
};

#endif // ANNOUNCEMENT_H
