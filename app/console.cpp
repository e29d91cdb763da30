// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "console.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace Console {

#ifdef Q_OS_WIN
namespace {

// A console takes text as text, whatever its code page: the accents stay accents.
bool writeToConsole(HANDLE console, const QString &text)
{
    DWORD mode;
    DWORD written;
    return GetConsoleMode(console, &mode)
        && WriteConsoleW(console, text.utf16(), DWORD(text.size()), &written, nullptr);
}

} // namespace
#endif

void write(FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    const HANDLE own = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (!own || own == INVALID_HANDLE_VALUE) {
        // A program with windows of its own gets neither the console of the command line
        // that started it nor its handles. It borrows that console for the text and lets it
        // go at once: closing the console later leaves the window open. Started from
        // Explorer there is no console to borrow, and none is opened.
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, 0, nullptr);
            if (console != INVALID_HANDLE_VALUE) {
                writeToConsole(console, text);
                CloseHandle(console);
            }
            FreeConsole();
        }
        return;
    }
    if (writeToConsole(own, text))
        return;
#endif
    std::fputs(text.toUtf8().constData(), stream);
}

} // namespace Console
