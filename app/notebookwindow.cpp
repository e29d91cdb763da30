// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "notebookwindow.h"

#include "graph.h"
#include "notebook.h"
#include "notebookcontroller.h"
#include "ui_notebookwindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

NotebookWindow::NotebookWindow(NotebookController *controller, QAction *record, QAction *labSwitch,
                               QWidget *parent)
    : QWidget(parent, Qt::Window)
    , controller(controller)
    , notebook(controller->notebook())
    , ui(new Ui_NotebookWindowClass)
    , axisChoice(new QButtonGroup(this))
{
    ui->setupUi(this);
    // Closing the main window ends espelho, this one open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    addAction(record);
    ui->registrar->setToolTip(record->toolTip());
    connect(ui->registrar, &QPushButton::clicked, record, &QAction::trigger);

    ui->ocular->setChecked(labSwitch->isChecked());
    ui->ocular->setEnabled(labSwitch->isEnabled());
    connect(ui->ocular, &QCheckBox::toggled, labSwitch, &QAction::setChecked);
    connect(labSwitch, &QAction::changed, this, [this, labSwitch] {
        ui->ocular->setChecked(labSwitch->isChecked());
        ui->ocular->setEnabled(labSwitch->isEnabled());
    });
    connect(ui->posicoes, &QRadioButton::toggled, this, &NotebookWindow::showGraph);
    auto answer = [this] { emit answered(ui->resposta->text()); };
    connect(ui->conferir, &QPushButton::clicked, this, answer);
    connect(ui->resposta, &QLineEdit::returnPressed, this, answer);
    ui->resposta->installEventFilter(this);
    setAnswering(false);

    showHeaders();
    ui->tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Sized to the rows in sight: measuring all of a full notebook's takes longer than the
    // rest of a change.
    ui->tabela->horizontalHeader()->setResizeContentsPrecision(0);
    // A choice of four as buttons in sight: a closed list's choice is not heard with
    // its name by a screen reader.
    const QStringList names = Graph::axisNames();
    const QStringList spokenNames = Graph::spokenAxisNames();
    QWidget *before = ui->tabela;
    for (int axis = 0; axis < names.size(); ++axis) {
        auto *choice = new QRadioButton(names[axis], ui->eixo);
        choice->setAccessibleName(spokenNames[axis]);
        // Tab reaches the chosen one alone, the arrows the others, as Qt sets them once
        // the choice has had the focus.
        if (axis != int(Graph::Axis::Frequency))
            choice->setFocusPolicy(Qt::ClickFocus);
        setTabOrder(before, choice);
        before = choice;
        ui->eixos->addWidget(choice);
        axisChoice->addButton(choice, axis);
    }
    ui->eixos->addStretch();
    axisChoice->button(int(Graph::Axis::Frequency))->setChecked(true);

    auto *remove = new QAction(this);
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    ui->tabela->addAction(remove);
    auto *undo = new QAction(this);
    undo->setShortcut(QKeySequence::Undo);
    addAction(undo);

    connect(remove, &QAction::triggered, this, &NotebookWindow::removeSelected);
    connect(ui->remover, &QPushButton::clicked, this, &NotebookWindow::removeSelected);
    // The table shows what they did: beside it the window tells only what went wrong.
    connect(ui->limpar, &QPushButton::clicked, controller, &NotebookController::clear);
    connect(ui->desfazer, &QPushButton::clicked, controller, &NotebookController::undoClear);
    connect(undo, &QAction::triggered, controller, &NotebookController::undoClear);
    connect(ui->copiar, &QPushButton::clicked, this, &NotebookWindow::copyTable);
    connect(ui->salvar, &QPushButton::clicked, this, &NotebookWindow::saveTable);
    connect(axisChoice, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            showGraph();
    });
    connect(ui->tabela, &QTableWidget::itemSelectionChanged, this,
            [this] { ui->remover->setEnabled(!ui->tabela->selectedItems().isEmpty()); });
    connect(notebook, &Notebook::changed, this, &NotebookWindow::showReadings);
    showReadings();
    // Its own least size, set before it is first shown, which the layout then leaves alone
    // as the notice and the eyepiece's choice come and go.
    setMinimumSize(minimumSizeHint());
}

// Defined here, where Ui_NotebookWindowClass is complete: the header only declares it, and
// unique_ptr needs the full type to delete it.
NotebookWindow::~NotebookWindow() = default;

bool NotebookWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A line edit reached by Tab selects its text as it takes the focus, and tells a screen
    // reader of the selection first; Orca then takes the focus for told and says nothing.
    // So it takes the focus as from elsewhere, and its text is selected once it is heard.
    if (watched == ui->resposta && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            QFocusEvent focused(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(ui->resposta, &focused);
            QTimer::singleShot(0, ui->resposta, [edit = ui->resposta] {
                if (edit->hasFocus())
                    edit->selectAll();
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NotebookWindow::showBeside(QWidget *window, const QRect &keepClear)
{
    if (!isVisible()) {
        const QRect screen = window->screen()->availableGeometry();
        QRect main = window->frameGeometry();
        // Its frame as the main window's, which the window manager gives it once shown.
        const QSize frame = main.size() - window->size();
        QRect mine(QPoint(), size() + frame);
        if (mine.width() + main.width() <= screen.width()) {
            // Beside it, on the side with room; with room on neither, the main window moves
            // over as far as it takes.
            if (main.right() + mine.width() > screen.right()
                && main.left() - mine.width() < screen.left()) {
                window->move(screen.right() - mine.width() - main.width() + 1, main.top());
                main = window->frameGeometry();
            }
            const bool right = main.right() + mine.width() <= screen.right();
            mine.moveTo(right ? main.right() + 1 : main.left() - mine.width(), main.top());
        } else {
            // On a small screen, over the diagram and clear of the dial and the result, as
            // narrow as it can be for that; at the screen's edge when it cannot.
            mine.moveTo(keepClear.right() + 1, main.top());
            if (mine.right() > screen.right())
                mine.setRight(std::max(
                    screen.right(), mine.left() + minimumSizeHint().width() + frame.width() - 1));
            if (mine.right() > screen.right())
                mine.moveRight(screen.right());
            resize(mine.size() - frame);
        }
        if (mine.bottom() > screen.bottom())
            mine.moveBottom(screen.bottom());
        move(mine.topLeft());
        show();
    } else {
        // A window newly shown comes forward of itself.
        raise();
    }
    activateWindow();
}

void NotebookWindow::setAnswering(bool answering)
{
    for (QWidget *part :
         {static_cast<QWidget *>(ui->rotuloResposta), static_cast<QWidget *>(ui->resposta),
          static_cast<QWidget *>(ui->conferir)})
        part->setVisible(answering);
    ui->veredito->setVisible(answering && !ui->veredito->text().isEmpty());
}

void NotebookWindow::showAnswer(const QString &told)
{
    ui->veredito->setText(told);
    ui->veredito->setVisible(!told.isEmpty());
}

void NotebookWindow::showHeaders()
{
    const QStringList headers = Notebook::headers(columns);
    const QStringList spoken = Notebook::spokenHeaders(columns);
    ui->tabela->setColumnCount(int(headers.size()));
    for (int column = 0; column < headers.size(); ++column) {
        auto *header = new QTableWidgetItem(headers[column]);
        header->setData(Qt::AccessibleTextRole, spoken[column]);
        ui->tabela->setHorizontalHeaderItem(column, header);
    }
}

void NotebookWindow::showReadings()
{
    const QList<Reading> &readings = notebook->readings();
    // The eyepiece's readings have columns of their own: the rows are filled anew.
    if (const Notebook::Columns now = Notebook::columnsOf(readings); now != columns) {
        columns = now;
        ui->tabela->setRowCount(0);
        listed.clear();
        showHeaders();
    }
    // Only the rows that changed: a reading recorded in a full notebook adds one row, where
    // filling the table anew would take a tenth of a second.
    for (const RowChange &change : Notebook::rowChanges(listed, readings)) {
        for (int removed = 0; removed < change.removed; ++removed)
            ui->tabela->removeRow(change.row);
        for (int row = change.row; row < change.row + change.inserted.size(); ++row) {
            ui->tabela->insertRow(row);
            const QStringList cells = Notebook::cells(change.inserted[row - change.row], columns);
            for (int column = 0; column < cells.size(); ++column) {
                auto *item = new QTableWidgetItem(cells[column]);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                ui->tabela->setItem(row, column, item);
            }
        }
    }
    listed = readings;
    if (!readings.isEmpty())
        ui->tabela->scrollToBottom();
    ui->remover->setEnabled(!ui->tabela->selectedItems().isEmpty());
    ui->limpar->setEnabled(!readings.isEmpty());
    ui->desfazer->setEnabled(notebook->canUndoClear());
    ui->copiar->setEnabled(!readings.isEmpty());
    ui->salvar->setEnabled(!readings.isEmpty());
    tell(notebook->problem());
    showGraph();
}

void NotebookWindow::showGraph()
{
    const Graph graph(notebook->readings(), Graph::Axis(axisChoice->checkedId()),
                      ui->posicoes->isChecked() ? SpeedFit::Against::Position
                                                : SpeedFit::Against::Displacement);
    // The eyepiece's graph is against f, of positions or of dS.
    ui->eixo->setVisible(!graph.ofEyepiece());
    ui->ajusteOcular->setVisible(graph.ofEyepiece());
    QStringList groups;
    for (const MeasureGroup &group : Notebook::groupsOf(notebook->readings()))
        groups.append(Notebook::groupText(group));
    ui->grupos->setText(groups.join(QLatin1Char('\n')));
    ui->grupos->setVisible(!groups.isEmpty());
    ui->grafico->setGraph(graph);
    ui->ajuste->setText(graph.fitText());
    ui->inclinacao->setText(graph.slopeText());
    ui->velocidade->setText(graph.speedText());
}

void NotebookWindow::removeSelected()
{
    QList<int> numbers;
    for (const QModelIndex &index : ui->tabela->selectionModel()->selectedRows())
        numbers.append(notebook->readings().at(index.row()).number);
    for (int number : numbers)
        controller->remove(number);
}

void NotebookWindow::copyTable()
{
    QGuiApplication::clipboard()->setText(notebook->tsv());
    tell(NotebookController::copied(true));
}

void NotebookWindow::saveTable()
{
    // The student's documents, or where there are none yet, as on a new account, the home
    // folder: never the folder espelho was started from.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar CSV"),
                                                      folder + QStringLiteral("/medidas.csv"),
                                                      QStringLiteral("Tabela CSV (*.csv)"));
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    const QByteArray csv = notebook->csv();
    const QString shown = QDir::toNativeSeparators(path);
    if (file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit())
        tell(NotebookController::savedIn(shown));
    else
        tell(NotebookController::notSavedIn(shown, file.errorString()));
}

// An empty message hides the label. showReadings passes the notebook's problem here, so a note
// about copying or saving lasts until the notebook next changes.
void NotebookWindow::tell(const QString &message)
{
    ui->aviso->setText(message);
    ui->aviso->setVisible(!message.isEmpty());
}
