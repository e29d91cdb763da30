#include "widget.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt aborts, dumping core, when it cannot open a display. That is no crash of
// ours: say what to do instead, and end with a plain failure status.
void failToStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    qtHandler(type, context, message);
    if (type == QtFatalMsg) {
        std::fputs("espelho: no display could be opened. Run it from a desktop session, or under"
                   " a virtual X server (Debian package xvfb): xvfb-run -a espelho\n",
                   stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qtHandler = qInstallMessageHandler(failToStart);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);

    Widget window;
    window.show();
    return app.exec();
}
