"""Drives orv /C in a detached tmux session, as a person at a terminal would.

The editor runs in a pane of 80 by 25 (or another size) on a private tmux server (its own
socket), on a fixture tree in a temporary directory. Keys go in with
send-keys, the screen comes back with capture-pane, and every step waits for
what it expects to see instead of sleeping for a fixed time. The server is
always killed at the end.
"""

import fcntl
import os
import re
import shutil
import struct
import subprocess
import tempfile
import termios
import threading
import time

TIMEOUT = float(os.environ.get("ORV_EDITOR_TIMEOUT", "20"))
TMUX = "tmux"  # the program; the scenarios may name another
# The End key as an xterm sends it (the toolkit does not know tmux's own).
XTERM_END = "\x1b[F"
EXIT_MARK = re.compile(r"\[orv exit (\d+)\]")


class ScenarioFailure(AssertionError):
    pass


class Editor:
    """One run of orv /C in tmux on its own fixture tree."""

    def __init__(self, orv, fixture, term="xterm-256color", with_settings=False,
                 orv_copy=False, drive_c=False, columns=80, rows=25, stderr_file=False,
                 many_groups=False, outside_text=False, many_magics=False, locale="C.UTF-8",
                 count_from_start=False, as_nobody=False):
        base = os.environ.get("TMPDIR") or "/tmp"
        self.root = tempfile.mkdtemp(prefix="orv-editor-", dir=base)
        self.nemt = os.path.join(self.root, "nemt")
        self.zep = os.path.join(self.root, "zep")
        self.cwd = os.path.join(self.root, "cwd")
        os.makedirs(self.cwd)
        args = [fixture, self.root] + (["with-settings"] if with_settings else [])
        if many_groups:
            args.append("many-groups")
        if outside_text:
            args.append("outside-text")
        if many_magics:
            args.append("many-magics")
        subprocess.run(args, check=True)
        self.orv = orv
        if orv_copy:
            # A program directory without ORV.HLP beside it, and the
            # editor's module where an installed orv has it.
            bindir = os.path.join(self.root, "bin")
            os.makedirs(bindir)
            self.orv = os.path.join(bindir, "orv")
            shutil.copy2(orv, self.orv)
            moduledir = os.path.join(self.root, "lib", "orv")
            os.makedirs(moduledir)
            shutil.copy2(os.path.join(os.path.dirname(orv), "orv-editor.so"), moduledir)
        self.term = term
        self.count_from_start = count_from_start
        # LC_ALL for orv, None for no locale variable at all.
        self.locale = locale
        self.columns, self.rows = columns, rows
        # Standard error into a file of the tree instead of onto the screen.
        self.stderr_path = os.path.join(self.root, "stderr.txt") if stderr_file else None
        # Drive C: of the DOS names, an empty directory of the fixture tree.
        self.drive_c = os.path.join(self.root, "c") if drive_c else None
        if self.drive_c:
            os.makedirs(self.drive_c)
        # orv run as the user nobody, for whom the tree is open (root
        # writes where nobody else may).
        self.as_nobody = as_nobody
        if as_nobody:
            os.chmod(self.root, 0o777)
            for folder, dirs, files in os.walk(self.root):
                for name in dirs:
                    os.chmod(os.path.join(folder, name), 0o777)
                for name in files:
                    os.chmod(os.path.join(folder, name), 0o666)
        # A server of its own, with its socket inside the fixture tree.
        self.socket = os.path.join(self.root, "tmux.socket")
        self.started = False

    # -- the tmux session ------------------------------------------------

    def tmux(self, *args, check=True):
        result = subprocess.run([TMUX, "-S", self.socket, "-f", "/dev/null"] + list(args),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
        if check and result.returncode != 0:
            raise ScenarioFailure("tmux %s failed: %s" % (args[0], result.stderr.decode()))
        return result.stdout.decode("utf-8", "replace")

    def start(self):
        env = {
            "TERM": self.term,
            "NEMT": self.nemt,
            "ZEP": self.zep,
            "HOME": self.root,
        }
        if self.locale is not None:
            env["LC_ALL"] = self.locale
        if self.drive_c:
            env["ORV_DRIVE_C"] = self.drive_c
        assignments = " ".join("%s=%s" % (k, shlex_quote(v)) for k, v in env.items())
        redirect = " 2>%s" % shlex_quote(self.stderr_path) if self.stderr_path else ""
        # With output counted from the first byte, orv waits for go().
        hold = "%s -S %s wait-for go; " % (shlex_quote(TMUX), shlex_quote(self.socket)) \
            if self.count_from_start else ""
        runner = "setpriv --reuid=65534 --regid=65534 --clear-groups " if self.as_nobody else ""
        command = hold + "cd %s && %senv -i PATH=/usr/bin:/bin %s %s /C%s; echo \"[orv exit $?]\"; exec sleep 3600" % (
            shlex_quote(self.cwd), runner, assignments, shlex_quote(self.orv), redirect)
        self.tmux("new-session", "-d", "-x", str(self.columns), "-y", str(self.rows), "-s", "orv",
                  "sh", "-c", command)
        self.started = True
        if self.count_from_start:
            self.count_output()
            self.tmux("wait-for", "-S", "go")
        return self

    def close(self):
        if self.started:
            self.tmux("kill-server", check=False)
            self.started = False
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, kind, value, trace):
        if kind is not None and self.started:
            try:
                print("--- screen when the scenario failed ---")
                print(self.screen_text())
            except Exception:  # the failure itself matters more
                pass
        self.close()
        return False

    # -- input -------------------------------------------------------------

    def keys(self, *names):
        """Sends tmux key names (Enter, Escape, M-x, F10, Tab, BTab, Space)."""
        for name in names:
            self.tmux("send-keys", "-t", "orv", name)

    def type(self, text):
        self.tmux("send-keys", "-t", "orv", "-l", text)

    def raw(self, data):
        """Sends bytes as a terminal would (a vt100's F10, a mouse report)."""
        self.tmux("send-keys", "-t", "orv", "-l", data)

    def type_ahead(self, *steps, gap=0.03):
        """Keys as a quick typist sends them, each `gap` seconds after the one
        before, without waiting for the screen in between. A step is a tmux
        key name, or a list holding literal text (sent as it stands, so also
        an xterm escape sequence)."""
        for i, step in enumerate(steps):
            if i:
                time.sleep(gap)
            if isinstance(step, list):
                self.type(step[0])
            else:
                self.keys(step)

    def click(self, row, col, button="left"):
        """A mouse click at a 0-based screen cell, as an SGR mouse report."""
        code = {"left": 0, "middle": 1, "right": 2}[button]
        self.raw("\x1b[<%d;%d;%dM\x1b[<%d;%d;%dm" % (code, col + 1, row + 1, code, col + 1, row + 1))

    # -- output ------------------------------------------------------------

    def screen(self, escapes=False):
        """The rows of the pane (25), each padded to its width (80 cells)."""
        args = ["capture-pane", "-p", "-t", "orv"] + (["-e"] if escapes else [])
        text = self.tmux(*args)
        rows = text.split("\n")[:self.rows]
        rows += [""] * (self.rows - len(rows))
        if escapes:
            return rows
        return [row.ljust(self.columns) for row in rows]

    def count_output(self):
        """From now on, every byte orv writes to the terminal is also kept
        (tmux pipe-pane); output_bytes() tells how many there were."""
        self.output_path = os.path.join(self.root, "output.bin")
        open(self.output_path, "wb").close()
        self.tmux("pipe-pane", "-t", "orv", "-o", "cat >> %s" % shlex_quote(self.output_path))

    def output(self):
        with open(self.output_path, "rb") as f:
            return f.read()

    def output_bytes(self):
        return os.path.getsize(self.output_path)

    def bytes_for(self, *keys, quiet=0.4):
        """The bytes orv writes for the keys, counted once its output has
        rested for `quiet` seconds."""
        self.settle_output(quiet)
        before = self.output_bytes()
        self.keys(*keys)
        self.settle_output(quiet, changed_from=before)
        return self.output_bytes() - before

    def settle_output(self, quiet=0.4, changed_from=None, timeout=TIMEOUT):
        """Waits until orv's output has not grown for `quiet` seconds (and,
        given a size, has grown beyond it first)."""
        deadline = time.monotonic() + timeout
        size = self.output_bytes()
        while changed_from is not None and size == changed_from:
            if time.monotonic() > deadline:
                raise ScenarioFailure("no output for the keys\n" + self.screen_text())
            time.sleep(0.02)
            size = self.output_bytes()
        since = time.monotonic()
        while time.monotonic() - since < quiet:
            if time.monotonic() > deadline:
                raise ScenarioFailure("the output does not come to rest")
            time.sleep(0.02)
            now = self.output_bytes()
            if now != size:
                size, since = now, time.monotonic()

    def resize(self, columns, rows):
        """The terminal made larger or smaller, as a user drags its window."""
        self.tmux("resize-window", "-t", "orv", "-x", str(columns), "-y", str(rows))
        self.columns, self.rows = columns, rows

    def pane(self, formats):
        """tmux's values of the pane (#{pane_pid}, #{cursor_flag}, ...)."""
        return self.tmux("display-message", "-p", "-t", "orv", formats).strip()

    def orv_pid(self):
        """The process id of orv, the child of the pane's shell."""
        shell = self.pane("#{pane_pid}")
        children = subprocess.run(["ps", "-o", "pid=,comm=", "--ppid", shell],
                                  stdout=subprocess.PIPE, check=False).stdout.decode().split()
        for pid, name in zip(children[::2], children[1::2]):
            if name == "orv":
                return int(pid)
        raise ScenarioFailure("orv is not running in the pane")

    def terminal_modes(self):
        """The pane's tty settings as stty shows them (icanon, echo, ...)."""
        tty = self.pane("#{pane_tty}")
        result = subprocess.run(["stty", "-F", tty, "-a"], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, check=False)
        return result.stdout.decode().split()

    def stderr_text(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def screen_text(self):
        return "\n".join("%2d|%s" % (i, row.rstrip()) for i, row in enumerate(self.screen()))

    def wait_for(self, predicate, what, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            rows = self.screen()
            if predicate(rows):
                return rows
            if time.monotonic() > deadline:
                raise ScenarioFailure("timed out waiting for %s\n%s" % (what, self.screen_text()))
            time.sleep(0.05)

    def wait_text(self, text, row=None, col=None, timeout=TIMEOUT):
        """Waits until `text` stands on the screen (at row/col when given)."""
        def seen(rows):
            if row is None:
                return any(text in r for r in rows)
            if col is None:
                return text in rows[row]
            return rows[row][col:col + len(text)] == text
        where = "" if row is None else " at row %d%s" % (row, "" if col is None else " col %d" % col)
        return self.wait_for(seen, repr(text) + where, timeout)

    def wait_gone(self, text, timeout=TIMEOUT):
        return self.wait_for(lambda rows: not any(text in r for r in rows), "%r to go" % text, timeout)

    def settle(self, quiet=0.6, timeout=TIMEOUT):
        """Waits until the screen has not changed for `quiet` seconds, for the
        steps whose point is that nothing happens."""
        deadline = time.monotonic() + timeout
        last = self.screen()
        since = time.monotonic()
        while time.monotonic() - since < quiet:
            if time.monotonic() > deadline:
                raise ScenarioFailure("the screen does not come to rest\n" + self.screen_text())
            time.sleep(0.05)
            now = self.screen()
            if now != last:
                last, since = now, time.monotonic()
        return last

    def cursor(self):
        """The terminal cursor's 0-based (row, col): where the focused
        control puts it."""
        row, col = self.tmux("display-message", "-p", "-t", "orv",
                             "#{cursor_y} #{cursor_x}").split()
        return int(row), int(col)

    def wait_cursor(self, row, col, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while self.cursor() != (row, col):
            if time.monotonic() > deadline:
                raise ScenarioFailure("timed out waiting for the cursor at row %d col %d, it is at %r\n%s"
                                      % (row, col, self.cursor(), self.screen_text()))
            time.sleep(0.05)

    def type_at(self, text, row, col, width):
        """Types into the focused input line (its text at row, col, `width`
        cells) character by character, each once the one before it shows."""
        shown = self.screen()[row][col:col + width].rstrip()
        for c in text:
            self.type(c)
            shown += c
            self.wait_text(shown, row=row, col=col)

    def wait_exit(self, timeout=TIMEOUT):
        """Waits until orv has ended; returns its exit status."""
        rows = self.wait_for(lambda rows: any(EXIT_MARK.search(r) for r in rows), "orv to end",
                             timeout)
        for r in rows:
            match = EXIT_MARK.search(r)
            if match:
                return int(match.group(1))
        raise ScenarioFailure("no exit status")

    # -- the fixture tree --------------------------------------------------

    def nemt_files(self):
        """Every file of the NEMT directory with its bytes, but for the lock
        file the running editor holds (it goes when the editor ends)."""
        files = {}
        for name in sorted(os.listdir(self.nemt)):
            if name == "ORVEDIT.LCK":
                continue
            path = os.path.join(self.nemt, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    files[name] = f.read()
        return files


SGR = re.compile(r"\x1b\[([0-9;]*)m")


def colours_used(rows):
    """The colour codes the screen's SGR sequences set (the defaults 39 and
    49 do not count)."""
    found = set()
    for row in rows:
        for match in SGR.finditer(row):
            params = [p for p in match.group(1).split(";") if p]
            i = 0
            while i < len(params):
                code = int(params[i])
                if code in (38, 48):
                    found.add(";".join(params[i:i + 3]))
                    i += 3
                    continue
                if 30 <= code <= 37 or 40 <= code <= 47 or 90 <= code <= 97 or 100 <= code <= 107:
                    found.add(str(code))
                i += 1
    return found


def styled_screen(rows):
    """The rows of a screen captured with escapes as cells: tmux gives each
    row only the changes from the cell before it, the last of the row above
    included, so the rows are read in order."""
    state = {}
    return [styled_cells(row, state) for row in rows]


def styled_cells(row, state=None):
    """A row captured with escapes as its cells: (character, style) pairs,
    the style a dict of the SGR state (fg, bg, bold, underline, reverse) in
    force for that cell. `state` carries the style on from the row above."""
    if state is None:
        state = {}
    if not state:
        state.update({"fg": None, "bg": None, "bold": False, "underline": False,
                      "reverse": False})
    cells = []
    at = 0
    while at < len(row):
        match = SGR.match(row, at)
        if match:
            params = [int(p) for p in match.group(1).split(";") if p] or [0]
            i = 0
            while i < len(params):
                code = params[i]
                if code == 0:
                    state.update({"fg": None, "bg": None, "bold": False, "underline": False,
                                  "reverse": False})
                elif code == 1:
                    state["bold"] = True
                elif code == 22:
                    state["bold"] = False
                elif code == 4:
                    state["underline"] = True
                elif code == 24:
                    state["underline"] = False
                elif code == 7:
                    state["reverse"] = True
                elif code == 27:
                    state["reverse"] = False
                elif code in (38, 48):
                    key = "fg" if code == 38 else "bg"
                    width = 3 if params[i + 1:i + 2] == [5] else 5
                    state[key] = ";".join(str(p) for p in params[i:i + width])
                    i += width
                    continue
                elif 30 <= code <= 37 or 90 <= code <= 97:
                    state["fg"] = str(code)
                elif code == 39:
                    state["fg"] = None
                elif 40 <= code <= 47 or 100 <= code <= 107:
                    state["bg"] = str(code)
                elif code == 49:
                    state["bg"] = None
                i += 1
            at = match.end()
            continue
        if row[at] == "\x1b":  # another sequence: skipped
            end = at + 1
            while end < len(row) and not row[end].isalpha():
                end += 1
            at = end + 1
            continue
        cells.append((row[at], dict(state)))
        at += 1
    return cells


def shlex_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def expect(condition, message, editor=None):
    if not condition:
        if editor is not None:
            message += "\n" + editor.screen_text()
        raise ScenarioFailure(message)


def expect_cells(rows, expected, editor=None):
    """Each (row, col, text) must stand exactly on those cells."""
    wrong = []
    for row, col, text in expected:
        seen = rows[row][col:col + len(text)]
        if seen != text:
            wrong.append("row %d col %d: expected %r, found %r" % (row, col, text, seen))
    if wrong:
        message = "\n".join(wrong)
        if editor is not None:
            message += "\n" + editor.screen_text()
        raise ScenarioFailure(message)


def main_settings(data):
    """The first fields of ORV.CFF's MainSettings block."""
    def word(offset):
        return data[offset] | (data[offset + 1] << 8)

    def counted(offset, capacity):
        length = min(data[offset], capacity)
        return data[offset + 1:offset + 1 + length].decode("latin-1")

    return {
        "deleteAutoFile": word(0),
        "updateTargets": word(2),
        "filesBbsMode": word(4),
        "altDirectory": counted(6, 67),
        "portalPath": counted(74, 67),
    }


class PtyRun:
    """orv /C on a terminal of this process's own (a pseudo-terminal of 80
    by 25), for the steps whose point is timing between bytes, which tmux's
    send-keys cannot keep: each write reaches orv as it is made."""

    def __init__(self, editor, term="xterm", extra_env=None):
        import pty
        self.editor = editor
        env = {"LC_ALL": "C.UTF-8", "TERM": term, "NEMT": editor.nemt, "ZEP": editor.zep,
               "HOME": editor.root, "PATH": "/usr/bin:/bin"}
        env.update(extra_env or {})
        self.output = bytearray()
        self.lock = threading.Lock()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
                os.chdir(editor.cwd)
                orv = os.path.abspath(editor.orv)
                os.execve(orv, [orv, "/C"], env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.status = None
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        while True:
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.output += data

    def size(self):
        with self.lock:
            return len(self.output)

    def write(self, data):
        os.write(self.fd, data.encode("latin-1") if isinstance(data, str) else data)

    def settle(self, quiet=0.4, timeout=TIMEOUT):
        """Waits until orv has written nothing for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        size, since = self.size(), time.monotonic()
        while time.monotonic() - since < quiet:
            if time.monotonic() > deadline:
                raise ScenarioFailure("the output does not come to rest")
            time.sleep(0.02)
            if self.size() != size:
                size, since = self.size(), time.monotonic()

    def wait_exit(self, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
                return self.status
            time.sleep(0.05)
        raise ScenarioFailure("orv does not end")

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, 9)
                os.waitpid(self.pid, 0)
            except OSError:
                pass
        try:
            os.close(self.fd)
        except OSError:
            pass
