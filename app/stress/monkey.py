#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kestrava developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Random-action stress run of the real program, driven from outside.

Each instance starts an X server of its own (Xvfb on a display it picks), the
openbox window manager, a PulseAudio server with a null sink and, where they
are installed, a session bus and an accessibility bus; it starts the program
on them and sends it random actions through the X server's test extension
(xdotool) and the window manager (wmctrl), at random intervals: opening
chapters from the menu's hotspots or its keyboard, playing a recording and
playing it again, selecting text, zooming, finding, F3, Tab, Esc and Enter
(sometimes with a second key struck nearly together), the close box. The
places of the menu's hotspots and of each chapter's panes, listening controls
and buttons come from the window descriptions in content/windows.

The program ending with status 0 (the exit hotspot, the last window closed)
is part of the game: it is started again. Ending through a signal or with any
other status is a failure: the signal or status, the seed and the last 50
actions are printed, and the exit status is 1. Setting up (a missing tool, an
X server that does not start) fails with status 2.

The actions and their parameters are drawn from one generator seeded with
--seed, so a seed always gives the same list; which window an action lands on
can still depend on timing.
"""

import argparse
import collections
import ctypes
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass, field
from pathlib import Path

SOURCE_ROOT = Path(__file__).resolve().parents[2]
TWIPS_PER_PIXEL = 15
SCREEN = "1280x1024x24"
NEEDED_TOOLS = ("Xvfb", "openbox", "xdotool", "wmctrl", "pulseaudio")
# A session bus and an accessibility bus that says a screen reader runs, as
# on a reader's desktop: Qt then routes every key through the bus before the
# widget gets it.
BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
# The menu's hotspot that ends the program (its other hotspots open chapters).
EXIT_HOTSPOT = "Label1"
ACTIONS_SHOWN = 50
PROGRESS_EVERY = 500


class SetupError(Exception):
    pass


# ---------------------------------------------------------------------------
# Where things are: the window descriptions read into pixel rectangles.

@dataclass
class Rect:
    x: int
    y: int
    w: int
    h: int

    def point(self, u, v, margin=4):
        """A point inside, at fractions u and v of the width and height."""
        m = min(margin, self.w // 3, self.h // 3)
        return (self.x + m + int(u * max(1, self.w - 2 * m)), self.y + m + int(v * max(1, self.h - 2 * m)))


@dataclass
class WindowLayout:
    cls: str
    caption: str
    width: int
    height: int
    controls: dict = field(default_factory=dict)  # type -> [(name, Rect)]

    def of(self, *types):
        return [c for t in types for c in self.controls.get(t, [])]


_RECORD = re.compile(r'^(\s*)record\s+(\S+)\s+(\S+)')
_FIELD = re.compile(r'^(\s*)(rect|client|caption)\s+(.*)$')


def _quoted(text):
    m = re.match(r'"((?:[^"\\]|\\.)*)"', text.strip())
    return re.sub(r'\\(.)', r'\1', m.group(1)) if m else ""


def read_layout(path):
    """One window description: its caption, client size, and every control
    that lies inside the client area, in pixels relative to it. A control in a
    frame or picture box is placed relative to its container."""
    stack = []  # (indent, name, type, [left, top] in twips or None)
    layout = None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.lstrip().startswith("#"):
            continue
        rec = _RECORD.match(line)
        if rec:
            indent = len(rec.group(1))
            while stack and stack[-1][0] >= indent:
                stack.pop()
            stack.append([indent, rec.group(2), rec.group(3), None])
            continue
        fld = _FIELD.match(line)
        if not fld or not stack:
            continue
        indent, key, value = len(fld.group(1)), fld.group(2), fld.group(3)
        owner = stack[-1]
        if indent != owner[0] + 2:
            continue
        if key == "caption" and len(stack) == 1:
            layout = layout or WindowLayout(owner[1], "", 0, 0)
            layout.caption = _quoted(value)
        elif key == "client" and len(stack) == 1:
            layout = layout or WindowLayout(owner[1], "", 0, 0)
            _, _, w, h = (int(n) for n in value.split()[:4])
            layout.width, layout.height = w // TWIPS_PER_PIXEL, h // TWIPS_PER_PIXEL
        elif key == "rect" and len(stack) > 1:
            left, top, w, h = (int(n) for n in value.split()[:4])
            owner[3] = (left, top)
            parents = stack[1:-1]
            if any(p[3] is None for p in parents):
                continue
            left += sum(p[3][0] for p in parents)
            top += sum(p[3][1] for p in parents)
            r = Rect(left // TWIPS_PER_PIXEL, top // TWIPS_PER_PIXEL, w // TWIPS_PER_PIXEL, h // TWIPS_PER_PIXEL)
            if layout and r.x >= 0 and r.y >= 0 and r.x + r.w <= layout.width and r.y + r.h <= layout.height:
                layout.controls.setdefault(owner[2], []).append((owner[1], r))
    if not layout or not layout.width:
        raise SetupError(f"{path}: no window record with a client area")
    return layout


@dataclass
class Book:
    menu: WindowLayout
    chapters: dict  # caption -> WindowLayout
    words: list


_MARKS = re.compile("[\u0610-\u061a\u0640\u064b-\u065f\u0670\u06d6-\u06ed]")


def read_book(root):
    windows = root / "content" / "windows"
    menu = read_layout(windows / "Form1.window")
    chapters = {}
    for path in sorted(windows.glob("frmOptions*.window")):
        layout = read_layout(path)
        chapters[layout.caption] = layout
    words = set()
    for path in sorted((root / "content" / "texts").glob("*/commentary.txt")):
        for word in _MARKS.sub("", path.read_text(encoding="utf-8")).split():
            if 3 <= len(word) <= 8 and all("\u0621" <= ch <= "\u064a" for ch in word):
                words.add(word)
    return Book(menu, chapters, sorted(words) or ["البسملة", "المد", "القصر", "الهمز"])


# ---------------------------------------------------------------------------
# The actions: a kind and its parameters, drawn the same way whatever happens.

KINDS = [  # (kind, weight)
    ("open", 10), ("open-keys", 3), ("exit", 0.4), ("play", 12), ("play-keys", 3), ("select", 6),
    ("word", 2), ("zoom", 4), ("find", 4), ("f3", 3), ("tab", 4), ("arrow", 2), ("esc", 8), ("enter", 2),
    ("close-box", 4), ("alt-f4", 1), ("back", 2), ("activate", 1), ("scroll", 2),
]


@dataclass
class Action:
    index: int
    kind: str
    u: tuple  # six numbers in [0, 1) that pick the target, place and keys
    pause: float  # seconds to wait after the action


def actions(seed, max_interval):
    rng = random.Random(seed)
    kinds, weights = zip(*KINDS)
    index = 0
    while True:
        index += 1
        kind = rng.choices(kinds, weights)[0]
        u = tuple(rng.random() for _ in range(6))
        yield Action(index, kind, u, rng.uniform(0, max_interval))


def pick(seq, u):
    return seq[min(len(seq) - 1, int(u * len(seq)))]


# ---------------------------------------------------------------------------
# Processes.

try:
    _LIBC = ctypes.CDLL(None, use_errno=True)
except OSError:
    _LIBC = None


def _die_with_parent():
    # The servers and the program end when the thread that started them does,
    # even if this driver is killed outright.
    if _LIBC is not None:
        _LIBC.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _stop(proc, grace=3.0):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def _wait_until(test, seconds, proc=None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if test():
            return True
        if proc is not None and proc.poll() is not None:
            return False
        time.sleep(0.05)
    return test()


def accessibility_launcher():
    found = [p for p in BUS_LAUNCHERS if os.access(p, os.X_OK)]
    return found[0] if found and shutil.which("dbus-daemon") else None


class Session:
    """One X server, window manager and sound server, and the program on them;
    an accessibility bus too when `launcher` is given."""

    def __init__(self, program, seed, launcher=None):
        self.program = program
        self.seed = seed
        self.launcher = launcher
        self.bus = self.a11y = None
        self.dir = Path(tempfile.mkdtemp(prefix=f"kestrava-monkey-{seed}-"))
        os.chmod(self.dir, 0o700)
        self.xvfb = self.wm = self.pulse = self.app = None
        self.app_log = None
        self.display = None
        self.env = None

    def __enter__(self):
        try:
            self._start_x()
            self._start_wm()
            self._start_pulse()
            if self.launcher:
                self._start_accessibility()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for proc in (self.app, self.a11y, self.bus, self.wm, self.pulse, self.xvfb):
            _stop(proc)
        if self.app_log:
            self.app_log.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def _start_x(self):
        read_end, write_end = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                preexec_fn=_die_with_parent)
            os.close(write_end)
            write_end = None
            number = b""
            deadline = time.monotonic() + 20
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                ready, _, _ = select.select([read_end], [], [], 0.2)
                if ready:
                    chunk = os.read(read_end, 16)
                    if not chunk:
                        break
                    number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        if not number.strip().isdigit():
            raise SetupError("Xvfb did not start")
        self.display = ":" + number.strip().decode()
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_QPA_", "WAYLAND_"))}
        self.env.update(DISPLAY=self.display, HOME=str(self.dir), XDG_RUNTIME_DIR=str(self.dir),
                        XDG_CONFIG_HOME=str(self.dir / "config"), XDG_CACHE_HOME=str(self.dir / "cache"))

    def _start_wm(self):
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        ready = lambda: self.run(["wmctrl", "-m"]) is not None  # noqa: E731
        if not _wait_until(ready, 20, self.wm):
            raise SetupError("openbox did not start")

    def _start_pulse(self):
        socket = self.dir / "native"
        self.pulse = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--log-level=error",
             "--load=module-null-sink sink_name=silence",
             f"--load=module-native-protocol-unix auth-anonymous=1 socket={socket}"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        if not _wait_until(socket.exists, 10, self.pulse):
            raise SetupError("pulseaudio did not start")
        self.env["PULSE_SERVER"] = f"unix:{socket}"

    def _start_accessibility(self):
        socket = self.dir / "bus"
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--address=unix:path={socket}"],
                                    env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    preexec_fn=_die_with_parent)
        if not _wait_until(socket.exists, 10, self.bus):
            raise SetupError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={socket}"
        self.a11y = subprocess.Popen([self.launcher, "--launch-immediately", "--a11y=1", "--screen-reader=1"],
                                     env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=_die_with_parent)
        if not _wait_until(lambda: "org.a11y.Bus" in self._bus_names(), 10, self.a11y):
            raise SetupError("the accessibility bus did not start")

    def _bus_names(self):
        return self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                         "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"]) or ""

    def start_program(self):
        """Starts the program and waits for its menu; False if it never came."""
        if self.app_log:
            self.app_log.close()
        self.app_log = open(self.dir / "program.log", "ab")
        self.app = subprocess.Popen([self.program], env=self.env, stdin=subprocess.DEVNULL, stdout=self.app_log,
                                    stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
        return _wait_until(lambda: self.menu_window() is not None, 30, self.app)

    def program_output(self, lines):
        try:
            text = (self.dir / "program.log").read_text(encoding="utf-8", errors="replace")
        except OSError:
            return ""
        return "\n".join(text.splitlines()[-lines:])

    # X, through xdotool and wmctrl.

    def run(self, args, timeout=10):
        """Runs one tool on this display; its output, or None if it failed."""
        try:
            done = subprocess.run(args, env=self.env, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        return done.stdout.decode("utf-8", errors="replace") if done.returncode == 0 else None

    def xdotool(self, *args):
        return self.run(["xdotool", *map(str, args)])

    def windows(self):
        """The program's visible windows: [(id, name)], the active one first."""
        if self.app is None or self.app.poll() is not None:
            return []
        out = self.xdotool("search", "--onlyvisible", "--pid", self.app.pid)
        ids = [int(w) for w in (out or "").split()]
        active = self.xdotool("getactivewindow")
        active = int(active) if active and active.strip().isdigit() else None
        ids.sort(key=lambda w: w != active)
        found = []
        for w in ids:
            name = self.xdotool("getwindowname", w)
            if name is not None:
                found.append((w, name.rstrip("\n")))
        return found

    def menu_window(self):
        menu = [w for w, name in self.windows() if name == BOOK.menu.caption]
        return menu[0] if menu else None


# ---------------------------------------------------------------------------
# The monkey.

BOOK = None  # set once in main(); read-only afterwards


class Monkey:
    def __init__(self, session, seed, max_interval, out, verbose=False):
        self.s = session
        self.verbose = verbose
        self.seed = seed
        self.max_interval = max_interval
        self.out = out
        self.history = collections.deque(maxlen=ACTIONS_SHOWN)
        self.count = 0  # actions sent (one that found nothing to act on is skipped)
        self.skipped = False
        self.restarts = 0
        self.started = time.monotonic()

    def note(self, text):
        line = f"{time.monotonic() - self.started:9.3f}s  {text}"
        self.history.append(line)
        if self.verbose:
            self.out(f"seed {self.seed}: {line}")

    def run(self, limit_actions, limit_seconds, stop):
        if not self.s.start_program():
            return self.fail("the menu did not appear after starting the program")
        deadline = self.started + limit_seconds if limit_seconds else None
        for action in actions(self.seed, self.max_interval):
            if stop.is_set():
                break
            if limit_actions and self.count >= limit_actions:
                break
            if deadline and time.monotonic() >= deadline:
                break
            result = self.check()
            if result is not None:
                return result
            self.skipped = False
            self.note(f"#{action.index} {self.perform(action)}")
            if self.skipped:
                continue  # nothing was sent: no pause, and not counted
            self.count += 1
            if self.count % PROGRESS_EVERY == 0:
                self.out(f"seed {self.seed}: {self.count} actions, {self.restarts} restarts, "
                         f"{time.monotonic() - self.started:.0f} s")
            end = time.monotonic() + action.pause
            while time.monotonic() < end:
                if self.s.app.poll() is not None:
                    break
                time.sleep(min(0.05, max(0, end - time.monotonic())))
        result = self.check()
        if result is not None:
            return result
        self.out(f"seed {self.seed}: {self.count} actions, {self.restarts} restarts, "
                 f"{time.monotonic() - self.started:.0f} s, no crash")
        return 0

    def check(self):
        """None while the program runs or ended normally (and was started
        again); the exit status of the run when it died."""
        status = self.s.app.poll()
        if status is None:
            return None
        if status == 0:
            self.restarts += 1
            self.note("the program ended with status 0; starting it again")
            if not self.s.start_program():
                status = self.s.app.poll()
                if status is None:
                    return self.fail("the menu did not appear after starting the program again")
            else:
                return None
        if status < 0:
            try:
                name = signal.Signals(-status).name
            except ValueError:
                name = f"signal {-status}"
            return self.fail(f"the program died of {name}")
        return self.fail(f"the program ended with status {status}")

    def fail(self, why):
        lines = [f"MONKEY FAILURE, seed {self.seed}: {why}",
                 f"after {self.count} actions, {self.restarts} restarts, {time.monotonic() - self.started:.1f} s",
                 f"the last {len(self.history)} actions:", *("  " + h for h in self.history),
                 "the program's last output:", self.s.program_output(80)]
        self.out("\n".join(lines))
        return 1

    # Each action returns what it did, for the history.

    def perform(self, a):
        u = a.u
        k = a.kind
        # Keys go to whatever has the focus, at once: only the other actions
        # look for the program's windows first.
        if k == "zoom":
            key = pick(["ctrl+plus", "ctrl+minus", "ctrl+0", "ctrl+equal"], u[0])
            return self.keys([key] * (1 + int(u[1] * 3)))
        if k == "find":
            word = pick(BOOK.words, u[0])
            self.keys(["ctrl+f"])
            time.sleep(0.1)
            self.s.xdotool("type", "--delay", "20", word)
            enter = u[1] < 0.8
            if enter:
                self.keys(["Return"])
            return f"find: Ctrl+F, {word}{', Enter' if enter else ''}"
        if k == "f3":
            return self.keys(["shift+F3" if u[0] < 0.3 else "F3"])
        if k == "tab":
            return self.keys([("shift+Tab" if u[0] < 0.3 else "Tab")] * (1 + int(u[1] * 3)), self.quick(u[2]))
        if k == "arrow":
            return self.keys([pick(["Up", "Down", "Left", "Right", "Home", "End", "Prior", "Next"], u[0])])
        if k in ("esc", "enter"):
            # Half the time another key follows at once, as when a reader
            # types on before the window has answered the first.
            keys = ["Escape" if k == "esc" else "Return"]
            if u[0] < 0.5:
                keys.append(pick(["Tab", "Escape", "Return", "space", "Down", "ctrl+f"], u[1]))
            return self.keys(keys, self.quick(u[2]))
        windows = self.s.windows()
        menu = next((w for w, name in windows if name == BOOK.menu.caption), None)
        chapters = [(w, BOOK.chapters[name]) for w, name in windows if name in BOOK.chapters]
        chapter = chapters[0] if chapters else None  # the active one, if a chapter is active
        if k in ("open", "exit"):
            if menu is None:
                return self.skip(k, "no menu")
            spots = [(n, r) for n, r in BOOK.menu.of("label") if (n == EXIT_HOTSPOT) == (k == "exit")]
            name, rect = pick(spots, u[0])
            return self.click(menu, rect.point(u[1], u[2]), f"{k}: click {name}")
        if k == "open-keys":
            if menu is None:
                return self.skip(k, "no menu")
            self.s.xdotool("windowactivate", menu)
            time.sleep(0.1)
            keys = ["Tab"] * int(u[0] * 4) + [pick(["Down", "Up", "Left", "Right"], u[1])] * int(u[2] * 3)
            self.keys(keys + [pick(["Return", "space"], u[3])])
            return f"open-keys: {' '.join(keys)} then Enter"
        if k in ("play", "play-keys", "select", "word", "back", "scroll") and chapter is None:
            return self.skip(k, "no chapter")
        if k == "play":
            w, layout = chapter
            name, rect = pick(layout.of("ole-container"), u[0])
            return self.click(w, rect.point(u[1], u[2], 1), f"play: double click {name} of {layout.cls}", 2)
        if k == "play-keys":
            w, layout = chapter
            name, rect = pick(layout.of("ole-container"), u[0])
            self.click(w, rect.point(u[1], u[2], 1), "")
            self.keys([pick(["Return", "space"], u[3])])
            return f"play-keys: click {name} of {layout.cls}, Enter"
        if k in ("select", "word", "scroll"):
            w, layout = chapter
            name, rect = pick(layout.of("text-box"), u[0])
            if k == "word":
                return self.click(w, rect.point(u[1], u[2], 20), f"word: double click in {name} of {layout.cls}", 2)
            if k == "scroll":
                button = 5 if u[3] < 0.6 else 4
                x, y = rect.point(u[1], u[2], 20)
                self.s.xdotool("mousemove", "--window", w, x, y, "click", "--repeat", 1 + int(u[4] * 5), button)
                return f"scroll: wheel {'down' if button == 5 else 'up'} in {name} of {layout.cls}"
            (x1, y1), (x2, y2) = rect.point(u[1], u[2], 20), rect.point(u[3], u[4], 20)
            self.s.xdotool("mousemove", "--window", w, x1, y1, "mousedown", "1", "sleep", "0.05",
                           "mousemove", "--window", w, (x1 + x2) // 2, (y1 + y2) // 2, "sleep", "0.05",
                           "mousemove", "--window", w, x2, y2, "mouseup", "1")
            return f"select: drag in {name} of {layout.cls} from {x1},{y1} to {x2},{y2}"
        if k == "back":
            w, layout = chapter
            buttons = layout.of("command-button", "label")
            if not buttons:
                return self.skip(k, "no button")
            name, rect = pick(buttons, u[0])
            return self.click(w, rect.point(u[1], u[2]), f"back: click {name} of {layout.cls}")
        if k in ("close-box", "alt-f4", "activate"):
            if not windows:
                return self.skip(k, "no window")
            w, name = windows[0] if u[0] < 0.7 else pick(windows, u[1])
            if k == "close-box":
                self.s.run(["wmctrl", "-i", "-c", hex(w)])
                return f"close-box: {name}"
            if k == "activate":
                self.s.xdotool("windowactivate", w)
                return f"activate: {name}"
            self.s.xdotool("windowactivate", w)
            time.sleep(0.1)
            return self.keys(["alt+F4"]) + f" on {name}"
        raise ValueError(f"unknown action {k}")

    def skip(self, kind, why):
        self.skipped = True
        return f"{kind}: skipped, {why}"

    def click(self, window, point, what, count=1):
        x, y = point
        self.s.xdotool("mousemove", "--window", window, x, y, "click", "--repeat", count, "--delay", 90, 1)
        return f"{what} at {x},{y}"

    def keys(self, keys, delay=40):
        self.s.xdotool("key", "--clearmodifiers", "--delay", delay, *keys)
        return "keys: " + " ".join(keys) + (f" ({delay} ms apart)" if len(keys) > 1 else "")

    @staticmethod
    def quick(u):
        """Milliseconds between keys typed in a row: 0 to 60, most often
        under 15, as keys struck nearly together."""
        return int(u * u * 61)


def instance(program, seed, opts, stop, out):
    try:
        with Session(program, seed, opts.launcher) as session:
            bus = ", accessibility bus" if opts.launcher else ""
            out(f"seed {seed}: display {session.display}{bus}")
            return Monkey(session, seed, opts.max_interval, out, opts.verbose).run(opts.actions, opts.seconds, stop)
    except SetupError as e:
        out(f"seed {seed}: cannot set up: {e}")
        return 2


def main():
    global BOOK
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=str(SOURCE_ROOT / "build" / "app" / "kestrava"))
    parser.add_argument("--seed", type=int, default=None, help="the first instance's seed (default: random)")
    parser.add_argument("--actions", type=int, default=0, help="actions per instance (0: no limit)")
    parser.add_argument("--seconds", type=float, default=0, help="time per instance (0: no limit)")
    parser.add_argument("--max-interval", type=float, default=1.5, help="longest pause between actions, in s")
    parser.add_argument("--jobs", type=int, default=1, help="instances in parallel, seeds seed, seed+1, ...")
    parser.add_argument("--accessibility", choices=("auto", "on", "off"), default="auto",
                        help="run a session bus and an accessibility bus (auto: where installed)")
    parser.add_argument("--verbose", action="store_true", help="print every action as it is sent")
    parser.add_argument("--source", default=str(SOURCE_ROOT), help="the source tree, for the window descriptions")
    opts = parser.parse_args()
    if not opts.actions and not opts.seconds:
        parser.error("give --actions, --seconds or both")
    missing = [t for t in NEEDED_TOOLS if shutil.which(t) is None]
    if missing:
        print("monkey: missing " + ", ".join(missing), file=sys.stderr)
        return 2
    if not os.access(opts.program, os.X_OK):
        print(f"monkey: no program at {opts.program}", file=sys.stderr)
        return 2
    opts.launcher = accessibility_launcher() if opts.accessibility != "off" else None
    if opts.accessibility == "on" and not opts.launcher:
        print("monkey: --accessibility on needs dbus-daemon and at-spi-bus-launcher", file=sys.stderr)
        return 2
    BOOK = read_book(Path(opts.source))
    seed = opts.seed if opts.seed is not None else random.SystemRandom().randrange(1 << 31)
    # The monkey looks for crashes; a sanitizer build's leak report at a
    # normal exit would read as one.
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=0")

    lock = threading.Lock()

    def out(text):
        with lock:
            print(text, flush=True)

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    results = [None] * opts.jobs

    def work(i):
        results[i] = instance(opts.program, seed + i, opts, stop, out)
        if results[i]:
            stop.set()  # one failure is enough: the others stop and report

    threads = [threading.Thread(target=work, args=(i,)) for i in range(opts.jobs)]
    for t in threads:
        t.start()
    try:
        while any(t.is_alive() for t in threads):
            time.sleep(0.2)
    except KeyboardInterrupt:
        stop.set()
    for t in threads:
        t.join()
    return max((r for r in results if r is not None), default=2)


if __name__ == "__main__":
    sys.exit(main())
