#!/usr/bin/env python3
"""editor_bench: what a user of orv /C waits for and what a key costs on the
line, at 100,000 echoes (and 1,000 for comparison).

    editor_bench.py --orv ORV --bench ORV_BENCH [--json FILE] [--runs N]

The trees are laid out by `orv_bench --tree`. orv runs in a detached tmux
session of 80 by 25 (TERM=xterm-256color; the first screen also with each
TERM a sysop's terminal may give: xterm, screen, vt100, linux); tmux
pipe-pane keeps every byte
it writes, with the time it came, so that
  first screen  is the time from exec to the last byte of the About box,
  Esc, F10      the time from the key to the last byte of the dialog's close,
  bytes         what one key (Tab, Down) or one close sends to the terminal,
                and the first Tab after a dialog has closed.
Times are medians over the runs.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import threading
import time

QUIET = 0.25  # seconds without output that end a screen update


class Output:
    """The bytes orv writes, read from a FIFO that tmux's pipe-pane fills,
    each chunk with the monotonic time it arrived."""

    def __init__(self, path):
        self.path = path
        os.mkfifo(path)
        self.chunks = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        with open(self.path, "rb", buffering=0) as f:
            while True:
                data = f.read(65536)
                if not data:
                    return
                with self.lock:
                    self.chunks.append((time.monotonic(), data))

    def size(self):
        with self.lock:
            return sum(len(d) for _, d in self.chunks)

    def text(self):
        with self.lock:
            return b"".join(d for _, d in self.chunks)

    def settle(self, since_size, timeout=30):
        """Waits for output beyond `since_size` and then for QUIET seconds
        without more; returns (time of the last byte, bytes since)."""
        deadline = time.monotonic() + timeout
        while self.size() == since_size:
            if time.monotonic() > deadline:
                raise RuntimeError("no output")
            time.sleep(0.002)
        while True:
            with self.lock:
                last = self.chunks[-1][0]
            if time.monotonic() - last >= QUIET:
                return last, self.size() - since_size
            time.sleep(0.01)


TERMS = ("xterm-256color", "xterm", "screen", "vt100", "linux")


class Session:
    def __init__(self, orv, tree, term="xterm-256color"):
        self.root = tempfile.mkdtemp(prefix="orv-editor-bench-")
        self.socket = os.path.join(self.root, "tmux.socket")
        env = {"LC_ALL": "C.UTF-8", "TERM": term, "HOME": self.root,
               "NEMT": os.path.join(tree, "nemt"), "ZEP": os.path.join(tree, "zep"),
               "SBBS": os.path.join(tree, "sbbs"), "PROBOARD": os.path.join(tree, "pb")}
        assignments = " ".join("%s='%s'" % kv for kv in env.items())
        # orv starts once the output is piped: the shell waits for a signal.
        command = ("tmux -S '%s' wait-for go; cd '%s' && exec env -i PATH=/usr/bin:/bin %s '%s' /C"
                   % (self.socket, self.root, assignments, orv))
        self.tmux("new-session", "-d", "-x", "80", "-y", "25", "-s", "orv", "sh", "-c", command)
        self.output = Output(os.path.join(self.root, "output"))
        self.tmux("pipe-pane", "-t", "orv", "-o", "cat > '%s'" % self.output.path)

    def tmux(self, *args):
        subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null"] + list(args), check=True,
                       stdout=subprocess.DEVNULL)

    def start(self):
        """Starts orv; returns seconds until its first screen stands."""
        start = time.monotonic()
        self.tmux("wait-for", "-S", "go")
        last, _ = self.output.settle(0)
        return last - start

    def key(self, *names):
        """Sends the keys; returns (seconds until the screen stands, bytes)."""
        before = self.output.size()
        start = time.monotonic()
        self.tmux("send-keys", "-t", "orv", *names)
        last, count = self.output.settle(before)
        return last - start, count

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], stderr=subprocess.DEVNULL)
        shutil.rmtree(self.root, ignore_errors=True)


def first_screens(orv, tree, runs):
    """The median first screen for each TERM, in milliseconds."""
    shown = {}
    for term in TERMS:
        times = []
        for _ in range(runs):
            session = Session(orv, tree, term)
            try:
                times.append(session.start())
            finally:
                session.close()
        shown[term] = statistics.median(times) * 1e3
    return shown


def measure(orv, tree, runs):
    first, esc, f10, tab, down, close, after = [], [], [], {}, {}, {}, {}
    for _ in range(runs):
        session = Session(orv, tree)
        try:
            first.append(session.start())
            session.key("Enter")  # the About box closes: Area Configuration
            for _ in range(3):
                t, _ = session.key("Escape")
                esc.append(t)
                session.key("M-c")
                t, _ = session.key("F10")
                f10.append(t)
                session.key("M-c")
            # Bytes per key in each dialog: Tab (and Down in the group lists).
            tab.setdefault("Area Configuration", []).append(session.key("Tab")[1])
            for name, opener in (("ZEP", "M-z"), ("SuperBBS", "M-s"), ("ProBoard", "M-p")):
                session.key(opener)
                down.setdefault(name, []).append(session.key("Down")[1])
                tab.setdefault(name, []).append(session.key("Tab")[1])
                close.setdefault(name, []).append(session.key("F10")[1])
                after.setdefault(name, []).append(session.key("Tab")[1])
        finally:
            session.close()
    return {
        "first_screen_ms": statistics.median(first) * 1e3,
        "esc_ms": statistics.median(esc) * 1e3,
        "f10_ms": statistics.median(f10) * 1e3,
        "tab_bytes": {k: max(v) for k, v in tab.items()},
        "down_bytes": {k: max(v) for k, v in down.items()},
        "close_bytes": {k: max(v) for k, v in close.items()},
        "tab_after_close_bytes": {k: max(v) for k, v in after.items()},
        "first_screen_by_term_ms": first_screens(orv, tree, runs),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--orv", required=True)
    parser.add_argument("--bench", required=True)
    parser.add_argument("--json", default="")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    base = tempfile.mkdtemp(prefix="orv-editor-trees-")
    results = {}
    try:
        for n in (1000, 100000):
            tree = os.path.join(base, "n%d" % n)
            subprocess.run([args.bench, "--tree", tree, str(n)], check=True)
            results[n] = measure(os.path.abspath(args.orv), tree, args.runs)
    finally:
        shutil.rmtree(base, ignore_errors=True)
    for n, r in results.items():
        print("editor %6d echoes: first screen %.0f ms, Esc %.0f ms, F10 %.0f ms; "
              "bytes per Tab %s, per Down %s, per close %s" % (
                  n, r["first_screen_ms"], r["esc_ms"], r["f10_ms"],
                  max(r["tab_bytes"].values()), max(r["down_bytes"].values()),
                  max(r["close_bytes"].values())))
        for kind in ("tab_bytes", "down_bytes", "close_bytes", "tab_after_close_bytes"):
            print("    %-11s %s" % (kind, ", ".join("%s %d" % kv for kv in r[kind].items())))
        print("    first screen by TERM: %s" % ", ".join(
            "%s %.0f ms" % kv for kv in r["first_screen_by_term_ms"].items()))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({str(n): r for n, r in results.items()}, f, indent=2)
        print("written to %s" % args.json)


if __name__ == "__main__":
    main()
