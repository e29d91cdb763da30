// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "notebookfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

NotebookFile::NotebookFile(const QString &folder, QObject *parent)
    : NotebookStorage(parent)
    , folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                              : folder)
    , file(this->folder + QStringLiteral("/caderno.json"))
    , lock(file + QStringLiteral(".lock"))
{
    // A change replaces the file, which the watcher then no longer sees: the folder tells.
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        watch();
        emit changedElsewhere();
    });
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &NotebookStorage::changedElsewhere);
    watch();
}

QByteArray NotebookFile::read()
{
    QFile stored(file);
    if (!stored.open(QIODevice::ReadOnly))
        return QByteArray();
    return stored.readAll();
}

bool NotebookFile::write(const QByteArray &data)
{
    QDir().mkpath(folder);
    QSaveFile saved(file);
    const bool written
        = saved.open(QIODevice::WriteOnly) && saved.write(data) == data.size() && saved.commit();
    watch();
    return written;
}

QString NotebookFile::setAside()
{
    const QString name = folder + QStringLiteral("/caderno-ilegível-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = name + QStringLiteral(".json");
    for (int n = 2; QFile::exists(aside); ++n)
        aside = name + QStringLiteral("-%1.json").arg(n);
    // Where it cannot be moved, a copy keeps it.
    if (!QFile::rename(file, aside))
        QFile::copy(file, aside);
    return QDir::toNativeSeparators(aside);
}

void NotebookFile::hold()
{
    // The lock file lies beside the notebook, in a folder that the first reading makes;
    // where none can be made, there is nothing to lock, and the write tells.
    if (!QDir().mkpath(folder))
        return;
    // A window that cannot have the lock in time, as when another hangs, changes the
    // notebook all the same: a reading is never refused for it.
    lock.tryLock(2000);
}

void NotebookFile::release()
{
    lock.unlock();
}

// The folder, or until another window's first reading makes it, the nearest one above it
// that exists: nothing is written before a reading is recorded.
void NotebookFile::watch()
{
    QString watched = folder;
    while (!QFileInfo::exists(watched) && QFileInfo(watched).dir().path() != watched)
        watched = QFileInfo(watched).dir().path();
    for (const QString &other : watcher.directories()) {
        if (other != watched)
            watcher.removePath(other);
    }
    if (QFileInfo::exists(watched) && !watcher.directories().contains(watched))
        watcher.addPath(watched);
    if (QFile::exists(file) && !watcher.files().contains(file))
        watcher.addPath(file);
}
