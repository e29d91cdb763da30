// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef NOTEBOOKFILE_H
#define NOTEBOOKFILE_H

#include "notebookstorage.h"

#include <QFileSystemWatcher>
#include <QLockFile>

// The notebook in the user's data folder, caderno.json: replaced whole on each change, so
// that a crash or a full disk leaves the last notebook, and held with a lock file while a
// window changes it, so that two windows of espelho each keep the other's readings.
class NotebookFile : public NotebookStorage
{
    Q_OBJECT

public:
    // In folder, the user's data folder unless a test names another.
    explicit NotebookFile(const QString &folder = QString(), QObject *parent = nullptr);

    QByteArray read() override;
    bool write(const QByteArray &data) override;
    QString setAside() override;
    void hold() override;
    void release() override;

    QString path() const { return file; }

private:
    void watch();

    QString folder;
    QString file;
    QLockFile lock;
    QFileSystemWatcher watcher;
};

#endif // NOTEBOOKFILE_H
