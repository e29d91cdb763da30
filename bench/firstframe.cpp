// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// Linked only into the benchmark builds: ends the process right after the first
// paint of the widget named "local4paint" has been flushed, so that one run
// measures start-up to first frame through the program's own main().

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <ctime>

namespace {

double monotonicNow()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double applicationReady = 0.0;

class QuitAfterFirstFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint
            && watched->objectName() == QLatin1String("local4paint")) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so that it runs once this paint and its flush are done.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::printf("first-frame %.6f %.6f\n", applicationReady, monotonicNow());
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

void install()
{
    applicationReady = monotonicNow();
    auto *app = QCoreApplication::instance();
    app->installEventFilter(new QuitAfterFirstFrame(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
