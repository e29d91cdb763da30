# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""A real X server with a window manager, and espelho's window driven in it as a person would."""

import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, error, protocol


def wait_for(condition, timeout=60.0, what="condition"):
    """Polls until condition() is true. The timeout is generous: it only ends a wait that
    would never succeed, and a busy machine may take many seconds to map a window."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def without_display(*also):
    """This process's environment with no display in it, nor the variables named in also."""
    dropped = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", *also)
    return {name: value for name, value in os.environ.items() if name not in dropped}


class XSession:
    """Xvfb on a free display number, with openbox, which enforces size hints as a desktop does
    (or, where timings must not include one, without a window manager)."""

    def __init__(self, width=1024, height=768, window_manager=True):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.xvfb.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"
        self.runtime_dir = tempfile.mkdtemp(prefix="espelho-runtime-")  # private: 0700
        # The user's data folder, where espelho keeps its notebook: one of the session's own.
        self.data_home = tempfile.mkdtemp(prefix="espelho-data-")
        self.display = display.Display(self.name)
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self._wait_for_window_manager()

    def _wait_for_window_manager(self):
        """Waits until the window manager answers from its event loop. Openbox names itself
        on the root window early in its start-up, and a window mapped after that but before
        its loop runs stays unmapped until some other event wakes it: a program started then
        would wait for ever. So a probe asks for a window's frame extents, which the loop
        answers, again and again until it does."""
        root = self.display.screen().root
        probe = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        extents = self.display.intern_atom("_NET_FRAME_EXTENTS")
        request = protocol.event.ClientMessage(
            window=probe, client_type=self.display.intern_atom("_NET_REQUEST_FRAME_EXTENTS"),
            data=(32, [0] * 5))

        def answered():
            root.send_event(request,
                            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            return probe.get_full_property(extents, Xatom.CARDINAL) is not None

        wait_for(answered, what="the window manager")
        probe.destroy()
        self.display.sync()

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.name, XDG_RUNTIME_DIR=self.runtime_dir,
                   XDG_DATA_HOME=self.data_home)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("QT_QPA_PLATFORM", None)
        env.update(extra)
        return env

    def close(self):
        self.display.close()
        for process in filter(None, (self.wm, self.xvfb)):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
        shutil.rmtree(self.data_home, ignore_errors=True)

    def find_window(self, match):
        """The first window in the tree for which match(window) is true, or None. Windows made
        and dropped meanwhile, as Wine's and weston's as they start, are passed over."""
        pending = [self.display.screen().root]
        while pending:
            window = pending.pop()
            try:
                if match(window):
                    return window
                pending.extend(window.query_tree().children)
            except error.BadWindow:
                pass
        return None

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env(), check=True, timeout=60)

    def selection(self, name):
        """The text of the X selection "primary" or "clipboard", or None while it has none."""
        out = subprocess.run(["xclip", "-o", "-selection", name], env=self.env(),
                             capture_output=True, text=True, timeout=60)
        return out.stdout if out.returncode == 0 else None

    def offer(self, name, text):
        """Owns the selection with this text until another client takes it over."""
        owner = subprocess.Popen(["xclip", "-i", "-selection", name], env=self.env(),
                                 stdin=subprocess.PIPE)
        owner.communicate(text.encode(), timeout=60)  # xclip serves it in the background
        wait_for(lambda: self.selection(name) == text, what=f"the {name} selection")

    def new_selection(self, name, action):
        """Runs action, which makes a new selection, and returns its text: never what an
        earlier selection held, however late the new one comes."""
        pending = "espelho-test: no selection yet"
        self.offer(name, pending)
        action()
        return wait_for(lambda: (text := self.selection(name)) != pending and text,
                        what=f"a new {name} selection")


class Frame:
    """A window's pixels, 32 bits each in the X server's BGRX order."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, bytes(data)

    def __call__(self, x, y):
        i = (y * self.width + x) * 4
        return self.data[i + 2], self.data[i + 1], self.data[i]

    def __eq__(self, other):
        return (self.width, self.height, self.data) == (other.width, other.height, other.data)

    def __repr__(self):
        return f"<frame {self.width}x{self.height}>"

    def region(self, x, y, width, height):
        return [self(x + i, y + j) for j in range(height) for i in range(width)]

    def red_runs(self, y, x_from, x_to, red=(255, 0, 0)):
        """Centres of the runs of pure red along row y, as coordinates (pixel x spans x..x+1)."""
        runs, start = [], None
        for x in range(x_from, x_to + 1):
            if self(x, y) == red and start is None:
                start = x
            elif self(x, y) != red and start is not None:
                runs.append((start + x) / 2)
                start = None
        if start is not None:
            runs.append((start + x_to + 1) / 2)
        return runs


def hold_the_machines_packages(test):
    """Holds, until test ends, the lock that every clone's tests on this machine take before
    they install espelho into the system, as a package or into /usr/local: one at a time,
    whichever CI run or developer runs them beside the others."""
    lock = open("/run/lock/espelho-package-test.lock", "w")
    test.addCleanup(lock.close)
    fcntl.flock(lock, fcntl.LOCK_EX)


def running_programs():
    """The executables of the processes that run now. A process that ends while they are
    read, as others start and end beside a test, is one that no longer runs."""
    programs = set()
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                programs.add(os.readlink(f"/proc/{pid}/exe"))
            except OSError:  # ended, or a kernel thread's, which has no executable
                pass
    return programs


def stacks(*processes):
    """Where each of the processes that still run is waiting, every thread of it, as gdb
    finds it, for a failure that a process waiting for something explains."""
    if shutil.which("gdb") is None:
        return ""
    said = []
    for name, process in processes:
        if process is None or process.poll() is not None:
            continue
        trace = subprocess.run(["gdb", "-p", str(process.pid), "-batch", "-nx",
                                "-ex", "thread apply all bt 30"],
                               capture_output=True, text=True, timeout=120).stdout
        said.append(f"\n{name}, process {process.pid}, waits in:\n"
                    + "\n".join(line for line in trace.splitlines()
                                 if line.startswith(("Thread", "#"))))
    return "".join(said)


class App:
    """One run of a program in the session, and its top-level window."""

    def __init__(self, session, command, title=None, started_by=False, timeout=60.0, **env):
        self.session = session
        # Wine gives its hidden windows the program's PID too: its window is told by title.
        self.wanted_title = title
        # A program that command only starts, as Windows' start does, has a PID of its own
        # and may outlive command.
        self.started_by = started_by
        self.d = session.display
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, env=session.env(**env),
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)
        try:
            # A command that builds the program first, as ./run does, takes longer.
            self.window = wait_for(self._find_window, timeout=timeout,
                                   what=f"a window of {command[0]}")
            try:
                # On a busy machine a new Debian system's window has taken over a minute to
                # be mapped.
                wait_for(lambda: self.window.get_attributes().map_state == X.IsViewable,
                         timeout=max(timeout, 180), what="the window to be shown")
            except AssertionError as failure:
                raise AssertionError(f"{failure}: {self._where()}") from None
            self.session.xdotool("windowactivate", "--sync", self.window.id)
        except BaseException:
            self.kill()  # no caller holds it yet to clean up
            raise

    def _find_window(self):
        pid_atom = self.d.intern_atom("_NET_WM_PID")

        def ours(window):
            pid = window.get_full_property(pid_atom, Xatom.CARDINAL)
            if not pid or not (self.started_by or pid.value[0] == self.process.pid):
                return False
            name = window.get_wm_name()
            return name is not None and self.wanted_title in (None, name)

        window = self.session.find_window(ours)
        if window is None and self.process.poll() is not None and not self.started_by:
            raise AssertionError(f"exited with {self.process.returncode}: {self.errors()}")
        return window

    def _where(self):
        """What the X server and the window manager did with the window, for a failure."""
        chain, window = [], self.window
        while window.id != self.d.screen().root.id:
            chain.append(f"{window.id:#x} map_state {window.get_attributes().map_state}")
            window = window.query_tree().parent
        wm = self.session.wm
        return (f"windows up to the root: {chain}; process running: {self.process.poll() is None}; "
                f"window manager running: {wm is None or wm.poll() is None}; {self.errors()}"
                + stacks(("the program", self.process), ("the window manager", wm)))

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def title(self):
        prop = self.window.get_full_property(self.d.intern_atom("_NET_WM_NAME"),
                                             self.d.intern_atom("UTF8_STRING"))
        return prop.value.decode() if prop else None

    def size(self):
        geometry = self.window.get_geometry()
        return geometry.width, geometry.height

    def frame(self):
        """What the window shows now."""
        self.d.sync()
        width, height = self.size()
        image = self.window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Frame(width, height, image.data)

    def screenshot(self, path):
        subprocess.run(["import", "-window", hex(self.window.id), "-depth", "8", path],
                       env=self.session.env(), check=True, timeout=60)

    def click(self, x, y):
        self.session.xdotool("mousemove", "--window", self.window.id, x, y, "click", 1)

    def keys(self, *keys):
        self.session.xdotool("key", "--window", self.window.id, "--delay", 20, *keys)

    def type(self, text):
        self.session.xdotool("type", "--window", self.window.id, "--delay", 20, text)

    def drag_across(self, x_from, x_to, y):
        """Drags across a line of text, as a person selects it."""
        w = self.window.id
        self.session.xdotool(
            "mousemove", "--window", w, x_from, y, "sleep", 0.1, "mousedown", 1,
            "mousemove", "--window", w, (x_from + x_to) // 2, y, "sleep", 0.1,
            "mousemove", "--window", w, x_to, y, "sleep", 0.1, "mouseup", 1)

    def select_text(self, x_from, x_to, y):
        """Selects a line of text with the mouse and reads the X selection."""
        return self.session.new_selection("primary", lambda: self.drag_across(x_from, x_to, y))

    def copy_from(self, x, y):
        """Clicks into a text field, selects all of it and copies it, as a person would."""
        self.click(x, y)
        return self.session.new_selection("clipboard", lambda: self.keys("ctrl+a", "ctrl+c"))

    def paste_into(self, x, y, text):
        """Puts text on the clipboard and pastes it over a text field's contents."""
        self.session.offer("clipboard", text)
        self.click(x, y)
        self.keys("ctrl+a", "ctrl+v")

    def close(self, timeout=60):
        """Closes the window as a window manager does, and returns the exit status."""
        protocols = self.d.intern_atom("WM_PROTOCOLS")
        delete = self.d.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=self.window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(event)
        self.d.sync()
        return self.process.wait(timeout)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()


if __name__ == "__main__":
    # xsession.py COMMAND...: runs the command in an X server of its own without a window
    # manager, as xvfb-run -a does, but on a display that no other server holds, also one of
    # another system on this machine, whose lock files xvfb-run cannot see.
    session = XSession(1280, 1024, window_manager=False)
    try:
        sys.exit(subprocess.run(sys.argv[1:], env=session.env()).returncode)
    finally:
        session.close()
