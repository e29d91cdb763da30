#include "widget.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;
bool displayUnreachable = false;

// Qt's platform plugins say so, in these categories, when they cannot reach
// the display server; any other start-up failure keeps Qt's own message.
bool isDisplayConnectionFailure(const QMessageLogContext &context, const QString &message)
{
    const QLatin1String category(context.category ? context.category : "");
    return (category == QLatin1String("qt.qpa.xcb")
            && message.startsWith(QLatin1String("could not connect to display")))
        || (category == QLatin1String("qt.qpa.wayland")
            && message.startsWith(QLatin1String("Failed to create wl_display")));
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
            std::fputs("espelho: no display could be opened. Run it from a desktop session, or"
                       " under a virtual X server (Debian package xvfb): xvfb-run -a espelho\n",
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
