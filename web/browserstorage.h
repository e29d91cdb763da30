// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef BROWSERSTORAGE_H
#define BROWSERSTORAGE_H

#include "notebookstorage.h"

// The notebook in the browser's storage for the site, kept by the browser between visits
// and shared by its tabs: the page tells of another tab's change.
class BrowserStorage : public NotebookStorage
{
    Q_OBJECT

public:
    using NotebookStorage::NotebookStorage;

    QByteArray read() override;
    bool write(const QByteArray &data) override;
    QString setAside() override;
};

#endif // BROWSERSTORAGE_H
