// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef NOTEBOOKSTORAGE_H
#define NOTEBOOKSTORAGE_H

#include <QByteArray>
#include <QObject>
#include <QString>

// Where a notebook is kept between visits: a file of the user's on the desktop, the
// browser's storage in a page. Another window or tab of espelho may keep the same notebook,
// so that every change reads what is stored, changes it and writes it back, held.
class NotebookStorage : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // What is stored, empty when nothing is yet.
    virtual QByteArray read() = 0;
    // Replaces what is stored, whole or not at all; false when it could not.
    virtual bool write(const QByteArray &data) = 0;
    // Moves what is stored where nothing writes over it, for a notebook that could not be
    // read: what the student is told of where it went.
    virtual QString setAside() = 0;

    // Held from a change's read to its write, against another window's change between them.
    virtual void hold() { }
    virtual void release() { }

signals:
    // Another window or tab changed what is stored.
    void changedElsewhere();
};

#endif // NOTEBOOKSTORAGE_H
