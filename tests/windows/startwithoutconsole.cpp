// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// startwithoutconsole PROGRAM [ARGUMENT...]: runs a program as Windows' command line runs
// one with windows of its own, which gets neither the console nor its handles (Wine hands
// it both), and ends with its exit status.

#include <windows.h>

int wmain()
{
    // The command line past this program's own name, which Windows quotes when it holds
    // spaces.
    wchar_t *line = GetCommandLineW();
    const wchar_t end = *line == L'"' ? L'"' : L' ';
    do
        ++line;
    while (*line && *line != end);
    if (*line == L'"')
        ++line;
    while (*line == L' ')
        ++line;

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION started;
    if (!CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                        &startup, &started))
        return 127;
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(started.hProcess, &status);
    return int(status);
}
