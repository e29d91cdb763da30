#include "widget.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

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
    // The Wayland app id: docks and task bars tie the window to its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(ESPELHO_APP_ID));
    Widget::useFormFont();

    int status;
    {
        Widget window;
#ifdef Q_OS_WASM
        // In a page the browser's tab is the frame: the window fills its place in the page,
        // without a title bar of Qt's own.
        window.showFullScreen();
#else
        window.show();
#endif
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
