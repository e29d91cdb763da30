// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "lab.h"

#include "announcement.h"
#include "experiment.h"
#include "notebookwindow.h"
#include "platform.h"

#include <QAction>
#include <QEvent>
#include <QWidget>
#include <QWindow>

Lab::Lab(Experiment *experiment, const QString &folder)
    : QObject(experiment->window())
    , experiment(experiment)
    , window(experiment->window())
    , file(folder)
    , controller(&file)
    , recordAction(new QAction(QStringLiteral("Registrar medida"), this))
    , announcement(new Announcement(window))
{
    recordAction->setShortcuts(shortcuts(Qt::ControlModifier));
    recordAction->setToolTip(QStringLiteral("Registra os valores e o dS no caderno de medidas (%1)")
                                 .arg(recordAction->shortcut().toString(QKeySequence::NativeText)));
    connect(recordAction, &QAction::triggered, this, &Lab::record);

    auto *open = new QAction(QStringLiteral("Abrir o caderno de medidas"), this);
    open->setShortcuts(shortcuts(Qt::ControlModifier | Qt::ShiftModifier));
    connect(open, &QAction::triggered, this, &Lab::openNotebook);

    window->addAction(recordAction);
    window->addAction(open);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    if (!controller.notebook()->problem().isEmpty())
        Platform::tellProblems({controller.notebook()->problem()});
}

Lab::~Lab() = default;

QList<QKeySequence> Lab::shortcuts(Qt::KeyboardModifiers modifiers)
{
    // Enter, which no desktop, browser or screen reader takes with Ctrl (Ctrl+R reloads a
    // page, Insert is Orca's), and is the page's too: the keypad's first, so that menus and
    // tooltips name it as the page does, "Ctrl+Enter", and not "Ctrl+Return".
    return {QKeyCombination(modifiers, Qt::Key_Enter), QKeyCombination(modifiers, Qt::Key_Return)};
}

void Lab::openNotebook()
{
    if (!notebookWindow)
        notebookWindow = std::make_unique<NotebookWindow>(&controller, recordAction);
    // What the student keeps an eye on while recording: the dial and the result.
    QRect keep;
    for (const char *name : {"varivolt", "label_ds_value"}) {
        if (const auto *widget = window->findChild<QWidget *>(QLatin1String(name)))
            keep |= QRect(widget->mapToGlobal(QPoint()), widget->size());
    }
    notebookWindow->showBeside(window, keep);
}

void Lab::openNotebookOnceShown()
{
    window->windowHandle()->installEventFilter(this);
}

bool Lab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && window->windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        openNotebook();
    }
    return false;
}

void Lab::record()
{
    announcement->tell(controller.record(experiment->values(), experiment->hidden()));
}
