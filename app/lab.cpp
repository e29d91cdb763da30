// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "lab.h"

#include "announcement.h"
#include "experiment.h"
#include "eyepiecewindow.h"
#include "notebookwindow.h"
#include "platform.h"
#include "seededrandom.h"

#include <QAction>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

Lab::Lab(Experiment *experiment, const QString &folder)
    : QObject(experiment->window())
    , experiment(experiment)
    , window(experiment->window())
    , file(folder)
    , controller(&file)
    , recordAction(new QAction(QStringLiteral("Registrar medida"), this))
    , labSwitch(new QAction(QStringLiteral("Medir com a ocular"), this))
    , openEyepieceAction(new QAction(QStringLiteral("Abrir a ocular micrométrica"), this))
    , announcement(new Announcement(window))
{
    recordAction->setShortcuts(shortcuts(Qt::ControlModifier));
    connect(recordAction, &QAction::triggered, this, &Lab::record);
    labSwitch->setCheckable(true);
    connect(labSwitch, &QAction::toggled, this, [this](bool on) {
        LabMode mode = this->experiment->labMode();
        mode.eyepiece = on;
        this->experiment->setLabMode(mode);
    });
    connect(experiment, &Experiment::labModeChanged, this, &Lab::followLabMode);
    connect(openEyepieceAction, &QAction::triggered, this, &Lab::openEyepiece);

    auto *open = new QAction(QStringLiteral("Abrir o caderno de medidas"), this);
    open->setShortcuts(shortcuts(Qt::ControlModifier | Qt::ShiftModifier));
    connect(open, &QAction::triggered, this, &Lab::openNotebook);

    window->addAction(recordAction);
    window->addAction(open);
    window->addAction(labSwitch);
    window->addAction(openEyepieceAction);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    if (!controller.notebook()->problem().isEmpty())
        Platform::tellProblems({controller.notebook()->problem()});
    followLabMode();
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
    if (!notebookWindow) {
        notebookWindow = std::make_unique<NotebookWindow>(&controller, recordAction, labSwitch);
        notebookWindow->setAnswering(experiment->hidden() != 0);
        connect(
            notebookWindow.get(), &NotebookWindow::answered, this, [this](const QString &typed) {
                const QString told
                    = controller.answer(typed, experiment->values(), experiment->hidden(),
                                        experiment->challengeMode(), experiment->challengeSalt());
                notebookWindow->showAnswer(told);
                announcement->tell(told);
            });
    }
    // What the student keeps an eye on while recording: the dial and the result.
    QRect keep;
    for (const char *name : {"varivolt", "label_ds_value"}) {
        if (const auto *widget = window->findChild<QWidget *>(QLatin1String(name)))
            keep |= QRect(widget->mapToGlobal(QPoint()), widget->size());
    }
    notebookWindow->showBeside(window, keep);
}

void Lab::openOnceShown(bool notebook)
{
    notebookAsked = notebook;
    window->windowHandle()->installEventFilter(this);
}

bool Lab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && window->windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        // The notebook first: it may move the window over, and the eyepiece goes below it.
        if (notebookAsked)
            openNotebook();
        if (experiment->labMode().eyepiece)
            openEyepiece();
    }
    return false;
}

void Lab::record()
{
    const bool measuring = experiment->labMode().eyepiece && eyepieceWindow;
    announcement->tell(
        controller.record(experiment->values(), experiment->hidden(),
                          measuring ? std::optional(eyepieceWindow->take()) : std::nullopt,
                          experiment->challengeMode(), experiment->challengeSalt()));
}

void Lab::followLabMode()
{
    const LabMode mode = experiment->labMode();
    {
        const QSignalBlocker quiet(labSwitch);
        labSwitch->setChecked(mode.eyepiece);
    }
    // A challenge that carries lab mode keeps it.
    labSwitch->setEnabled(!mode.fixed);
    openEyepieceAction->setVisible(mode.eyepiece);
    recordAction->setToolTip((mode.eyepiece
                                  ? QStringLiteral("Registra a leitura da ocular no caderno de"
                                                   " medidas (%1)")
                                  : QStringLiteral("Registra os valores e o dS no caderno de"
                                                   " medidas (%1)"))
                                 .arg(recordAction->shortcut().toString(QKeySequence::NativeText)));
    if (!mode.eyepiece) {
        if (eyepieceWindow)
            eyepieceWindow->hide();
        return;
    }
    if (!eyepieceWindow) {
        eyepieceWindow = std::make_unique<EyepieceWindow>(experiment, recordAction);
        connect(eyepieceWindow.get(), &EyepieceWindow::typed, this, [this](const Measure &measure) {
            announcement->tell(controller.record(experiment->values(), experiment->hidden(),
                                                 measure, experiment->challengeMode(),
                                                 experiment->challengeSalt()));
        });
    }
    // The same link, the same scatter: seeded by the set-up and the challenge's code.
    eyepieceWindow->start(mode.noise, SeededRandom::seedOf(experiment->query().toStdString()));
    if (window->isVisible() && !eyepieceWindow->isVisible())
        openEyepiece();
}

void Lab::openEyepiece()
{
    // A window newly shown comes forward of itself.
    if (eyepieceWindow->isVisible()) {
        eyepieceWindow->raise();
    } else {
        // Below the window, where the beam comes back. Where the screen has no room below
        // it, the window moves up, with the notebook beside it, as far as it takes and the
        // screen allows: the eyepiece covers the result only on a screen too small for both.
        const QRect screen = window->screen()->availableGeometry();
        const QRect main = window->frameGeometry();
        // As wide as the window, clear of the notebook beside it.
        eyepieceWindow->resize(window->width(), eyepieceWindow->height());
        QRect mine(main.bottomLeft() + QPoint(0, 1),
                   eyepieceWindow->size() + main.size() - window->size());
        const int up = std::clamp(mine.bottom() - screen.bottom(), 0, main.top() - screen.top());
        // Each window's title bar stays on the screen: a window shown a moment ago has no
        // frame yet that Qt knows of, and is placed by its inside, so the main window's title
        // bar stands in for its own.
        const int title = window->geometry().top() - main.top();
        for (QWidget *moved : {window, static_cast<QWidget *>(notebookWindow.get())}) {
            if (!moved || !moved->isVisible() || up == 0)
                continue;
            const int top = std::max(moved->geometry().top() - up, screen.top() + title);
            moved->move(moved->pos() + QPoint(0, top - moved->geometry().top()));
        }
        mine.translate(0, -up);
        if (mine.bottom() > screen.bottom())
            mine.moveBottom(screen.bottom());
        eyepieceWindow->move(mine.topLeft());
        eyepieceWindow->show();
    }
    eyepieceWindow->activateWindow();
}
