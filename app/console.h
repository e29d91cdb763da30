// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef CONSOLE_H
#define CONSOLE_H

#include <QString>

#include <cstdio>

namespace Console {

// Writes text to stdout or stderr: on Windows, to the console the program was started from
// when it has no stream of its own there.
void write(FILE *stream, const QString &text);

} // namespace Console

#endif // CONSOLE_H
