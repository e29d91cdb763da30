// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// startwithoutconsole [--console-left] PROGRAM [ARGUMENT...]: runs a program as Windows'
// command line runs one with windows of its own, which gets neither the console nor its
// handles (Wine hands it both), and ends with its exit status.
//
// With --console-left, once the program shows a window it says whether the program has
// let go of the console, whose closing ends every program still attached to it, and ends
// the program: exit status 0 when it has, 3 when it is still attached, 4 when no window
// came, 5 when the console does not list even this program.

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// The command line past its first word, which Windows quotes when it holds spaces.
wchar_t *pastFirstWord(wchar_t *line)
{
    const wchar_t end = *line == L'"' ? L'"' : L' ';
    do
        ++line;
    while (*line && *line != end);
    if (*line == L'"')
        ++line;
    while (*line == L' ')
        ++line;
    return line;
}

BOOL CALLBACK isVisibleWindowOf(HWND window, LPARAM process)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner != DWORD(process) || !IsWindowVisible(window); // FALSE stops at it
}

bool showsWindow(DWORD process)
{
    return !EnumWindows(isVisibleWindowOf, LPARAM(process));
}

std::vector<DWORD> consoleProcesses()
{
    std::vector<DWORD> processes(64);
    processes.resize(std::min<size_t>(
        GetConsoleProcessList(processes.data(), DWORD(processes.size())), processes.size()));
    return processes;
}

} // namespace

int wmain()
{
    wchar_t *line = pastFirstWord(GetCommandLineW());
    const wchar_t option[] = L"--console-left";
    const size_t length = std::wcslen(option);
    const bool consoleLeft = std::wcsncmp(line, option, length) == 0 && line[length] == L' ';
    if (consoleLeft)
        line = pastFirstWord(line);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION started;
    if (!CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                        &startup, &started))
        return 127;
    if (consoleLeft) {
        int status = 4;
        for (int tries = 0; tries < 1200; ++tries) {
            if (WaitForSingleObject(started.hProcess, 100) != WAIT_TIMEOUT)
                break;
            if (showsWindow(started.dwProcessId)) {
                const std::vector<DWORD> attached = consoleProcesses();
                const auto holds = [&attached](DWORD process) {
                    return std::find(attached.begin(), attached.end(), process) != attached.end();
                };
                status = !holds(GetCurrentProcessId()) ? 5 : holds(started.dwProcessId) ? 3 : 0;
                break;
            }
        }
        TerminateProcess(started.hProcess, 0);
        return status;
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(started.hProcess, &status);
    return int(status);
}
