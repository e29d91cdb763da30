// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "lab.h"

#include "announcement.h"
#include "notebookwindow.h"
#include "platform.h"
#include "setup.h"

#include <QAction>
#include <QWidget>

Lab::Lab(QWidget *window, const QString &folder)
    : QObject(window)
    , window(window)
    , file(folder)
    , notebook(&file)
    , recordAction(new QAction(QStringLiteral("Registrar medida"), this))
    , announcement(new Announcement(window))
{
    recordAction->setShortcut(recordShortcut());
    recordAction->setToolTip(QStringLiteral("Registra os valores e o dS no caderno de medidas (%1)")
                                 .arg(recordShortcut().toString(QKeySequence::NativeText)));
    connect(recordAction, &QAction::triggered, this, &Lab::record);

    auto *open = new QAction(QStringLiteral("Abrir o caderno de medidas"), this);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return));
    connect(open, &QAction::triggered, this, &Lab::openNotebook);

    window->addAction(recordAction);
    window->addAction(open);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    if (!notebook.problem().isEmpty())
        Platform::tellProblems({notebook.problem()});
}

Lab::~Lab() = default;

QKeySequence Lab::recordShortcut()
{
    // Ctrl+R reloads a browser's page, and Insert is the screen reader's.
    return QKeySequence(Qt::CTRL | Qt::Key_Return);
}

void Lab::openNotebook()
{
    if (!notebookWindow)
        notebookWindow = std::make_unique<NotebookWindow>(&notebook, recordAction);
    notebookWindow->showBeside(window);
}

void Lab::record()
{
    const std::optional<Reading> reading = notebook.record(Setup::inputsOf(window));
    const QString told = reading ? Notebook::recordedText(*reading) : notebook.problem();
    announcement->tell(told);
}
