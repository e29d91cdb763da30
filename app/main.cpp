// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "console.h"
#include "experiment.h"
#include "platform.h"
#include "setup.h"
#include "widget.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

QtMessageHandler qtHandler = nullptr;
bool displayUnreachable = false;

// What Qt's X11 and Wayland plugins say when they cannot reach the display
// server; any other start-up failure keeps Qt's own message alone.
bool isDisplayConnectionFailure(const QMessageLogContext &context, const QString &message)
{
    const bool xcb = qstrcmp(context.category, "qt.qpa.xcb") == 0
        && message.startsWith(QLatin1String("could not connect to display"));
    return xcb || message.startsWith(QLatin1String("Failed to create wl_display"));
}

// Qt aborts, dumping core, when no platform plugin starts. That is no crash of
// ours: end with a plain failure status and, when the display was the cause,
// say what to do instead.
void failToStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    qtHandler(type, context, message);
    displayUnreachable = displayUnreachable || isDisplayConnectionFailure(context, message);
    if (type == QtFatalMsg) {
        if (displayUnreachable)
            Console::write(
                stderr,
                QStringLiteral("espelho: não foi possível abrir uma tela. Abra o espelho numa"
                               " sessão gráfica, ou num servidor X virtual (pacote xvfb do"
                               " Debian): xvfb-run -a espelho\n"));
        std::_Exit(EXIT_FAILURE);
    }
}

// A teacher's challenge made without the page: its code alone on the output.
int printChallenge(const char *hidden)
{
    Setup setup({QString::fromLocal8Bit(hidden)});
    const std::optional<QString> code = setup.challenge();
    if (code)
        Console::write(stdout, *code + QLatin1Char('\n'));
    Platform::tellProblems(setup.problems());
    return code ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Answered before Qt starts, so that they need no display: the exit status, or none.
std::optional<int> answerWithoutWindow(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            Console::write(stdout, QStringLiteral("espelho " ESPELHO_VERSION "\n"));
            return EXIT_SUCCESS;
        }
        if (std::strcmp(argv[i], "--desafio") == 0) {
            if (i + 1 == argc) {
                Platform::tellProblems({QStringLiteral("--desafio pede os valores a esconder")});
                return EXIT_FAILURE;
            }
            return printChallenge(argv[i + 1]);
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Console::write(
                stdout,
                QStringLiteral(
                    "Uso: espelho [LINK...] [opções do Qt]\n"
                    "Simula o método do espelho giratório para medir a velocidade da luz.\n"
                    "\n"
                    "LINK é o link de uma configuração, como o que a página do espelho dá\n"
                    "(\"https://escola.example/espelho/?d=10&f=720\"), ou só os seus parâmetros\n"
                    "(\"d=10&f=720\"). A janela abre com esses valores:\n")
                    + Setup::parameterHelp()
                    + QStringLiteral(
                        "com ponto ou vírgula como separador decimal. Os que faltam ficam nos\n"
                        "valores de partida. Um valor que a entrada não aceita é informado na\n"
                        "saída de erro, e a entrada fica no valor de partida.\n"
                        "\n"
                        "Um desafio (\"desafio=CÓDIGO\", o código que --desafio dá) esconde da\n"
                        "turma a velocidade da luz, d, R ou H: a entrada mostra \"?\" e não\n"
                        "muda, e a turma acha o valor pelas medidas.\n"
                        "\n"
                        "No modo laboratório (\"ocular=1\") a janela não mostra o dS: a turma o\n"
                        "mede com a ocular micrométrica, cujo ponto treme como \"ruido=0\" "
                        "(nada),\n"
                        "\"1\" (um bom laboratório escolar, o padrão) ou \"2\" (um ruim) manda.\n"
                        "\n"
                        "Ctrl+Enter registra os valores e o dS no caderno de medidas, e\n"
                        "Ctrl+Shift+Enter (ou o menu de contexto da janela) abre o caderno: a\n"
                        "tabela das medidas, o gráfico de dS com a reta e a velocidade da luz\n"
                        "que ela dá, e a tabela para planilhas. O caderno fica guardado entre\n"
                        "uma vez e outra.\n"
                        "\n"
                        "Opções:\n"
                        "  --caderno          abre também o caderno de medidas\n"
                        "  --desafio VALORES  mostra o código de um desafio que esconde esses\n"
                        "                     valores, até três de vluz, d, R e H: \"vluz=2,7\"\n"
                        "  -h, --help         mostra esta ajuda\n"
                        "  --version          mostra a versão\n"
                        "e as opções do Qt, como -style fusion, -reverse e -platform xcb.\n"));
            return EXIT_SUCCESS;
        }
    }
    return std::nullopt;
}

// A teacher's link, as the program's arguments hand it or, in a page, the page's address:
// the arguments that are no options.
QStringList links(const QStringList &arguments)
{
    QStringList links;
    for (const QString &argument : arguments.mid(1)) {
        if (!argument.startsWith(QLatin1Char('-')))
            links.append(argument);
    }
    return links;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = answerWithoutWindow(argc, argv))
        return *status;
    qtHandler = qInstallMessageHandler(failToStart);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    // The Wayland app id: docks and task bars tie the window to its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(ESPELHO_APP_ID));
    Platform::useFormFont();
    Platform::useQtTranslations();

    int status;
    {
        Widget window;
        auto *experiment = new Experiment(&window);
        const Setup setup(links(QCoreApplication::arguments()));
        experiment->apply(setup);
        Platform::tellProblems(setup.problems());
        Platform::show(experiment);
        status = app.exec();
    }
    // Qt 6.4's Wayland platform can hang for good as it disconnects: one of its two reading
    // threads may stop with a read still announced, and the other waits for that read. The
    // window is gone by now, and the compositor frees what a client leaves when it goes.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
