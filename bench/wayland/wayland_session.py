#!/usr/bin/env python3
"""One program in one headless sway session, measured from outside (bench/wayland/peers.sh).

Runs inside scripts/wayland-env.sh with a private D-Bus session bus; starts the StatusNotifier
watcher (tests/wayland_tools/sni_watcher.py), one virtual keyboard for the session (wl_keys),
the test editor and wl_copy_series, then the program, and appends tab-separated samples
(program, run, figure, value) to the output file.

  wayland_session.py --program NAME --run K --out FILE --parts rest,capture,full,paste
                     --tools BUILD_DIR --kopino KOPINO

Programs: kopino; sni_yardstick (an empty GTK 3 program with a StatusNotifierItem: start-up and
memory at rest); wl-paste (`wl-paste --watch cat`, the plain reader: capture); paste_yardstick
(makes the selection and types Ctrl+V, nothing else: the paste). The start-up is measured for
the programs with a tray item, until the watcher has the item's registration.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from peer_session import SESSION_MARK, Program, now_ns  # noqa: E402

KB, MB = 1024, 1024 * 1024
HISTORY = 100
CTRL, KEY_D = 29, 32
HOLD_S = 0.15  # how long the popup is in front before the release of Ctrl
TRAY_PROGRAMS = {"kopino", "sni_yardstick"}


class Lines:
    """A process's standard output, line by line, each with the time it was read."""

    def __init__(self, argv, env=None, stdin=None, stderr=subprocess.DEVNULL):
        self.process = subprocess.Popen(argv, env=env, stdin=stdin, stdout=subprocess.PIPE,
                                        stderr=stderr, text=True, bufsize=1)
        self.lines = []
        self.changed = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self.changed:
                self.lines.append((now_ns(), line.split()))
                self.changed.notify_all()
        with self.changed:
            self.lines.append((now_ns(), ["exit"]))
            self.changed.notify_all()

    def wait_for(self, predicate, seconds, start=0):
        """The first (time, words) from index `start` on that satisfies predicate, or None."""
        deadline = time.monotonic() + seconds
        with self.changed:
            while True:
                for entry in self.lines[start:]:
                    if predicate(entry[1]):
                        return entry
                left = deadline - time.monotonic()
                if left <= 0 or (self.lines and self.lines[-1][1] == ["exit"]):
                    return None
                self.changed.wait(left)

    def count(self):
        with self.changed:
            return len(self.lines)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.stdin:
            self.process.stdin.close()
        if self.process.poll() is None:
            self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


class Copies:
    """wl_copy_series: copies of distinct texts, and when each was read."""

    def __init__(self, program):
        self.series = Lines([program], stdin=subprocess.PIPE)
        self.serial = 0

    def copy(self, size, seconds=30):
        """(offered, served words) of a new copy: served is None when no reader read it."""
        self.serial += 1
        return self._await(f"copy {size} copy-{os.getpid()}-{self.serial}-{now_ns()}", seconds)

    def copy_text(self, text, seconds=30):
        return self._await(f"text {text}", seconds)

    def _await(self, command, seconds):
        start = self.series.count()
        self.series.send(command)
        ready = self.series.wait_for(lambda w: w[0] == "ready", 30, start)
        if not ready:
            return None, None
        offered = int(ready[1][1])
        served = self.series.wait_for(lambda w: w[0] == "served", seconds, start)
        return offered, (served[1] if served else None)

    def stop(self):
        self.series.stop()


class Editor:
    """The test editor, which writes its text and whether it has the keyboard to files."""

    def __init__(self, program, folder):
        self.file = os.path.join(folder, "editor.txt")
        self.process = subprocess.Popen([program, self.file], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        if not poll_until(10, lambda: self.focus() == "active"):
            sys.exit("wayland_session: the editor did not get the keyboard")

    def read(self, name):
        try:
            with open(name) as f:
                return f.read()
        except OSError:
            return None

    def text(self):
        return self.read(self.file)

    def focus(self):
        return self.read(self.file + ".focus")

    def clear(self):
        try:
            os.unlink(self.file)
        except OSError:
            pass
        self.process.send_signal(10)  # SIGUSR1 empties it
        return poll_until(5, lambda: self.text() == "")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def start_portal():
    """A desktop session runs its portals before any program starts (Kopino asks the
    GlobalShortcuts portal for its chords): here they are started first too, so that they
    count for no program."""
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.portal.Desktop",
                    "/org/freedesktop/portal/desktop", "org.freedesktop.DBus.Peer.Ping"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)


def poll_until(seconds, predicate, interval=0.001):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(interval)
    return predicate()


def configure(program, env):
    if program == "kopino":
        folder = os.path.join(env["XDG_CONFIG_HOME"], "kopino")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "KOPINO.INI"), "w") as f:
            f.write(f"[OPTION]\r\nDCOUNT={HISTORY}\r\n")


def command(program, args, work):
    return {"kopino": [args.kopino],
            "sni_yardstick": [os.path.join(args.tools, "bench/wayland/sni_yardstick")],
            "wl-paste": ["sh", "-c", f"exec wl-paste --watch cat >{work}/wl-paste.out"],
            "paste_yardstick": [os.path.join(args.tools,
                                             "bench/wayland/paste_yardstick_wayland")]}[program]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--run", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--parts", default="rest")
    parser.add_argument("--tools", required=True, help="the build folder")
    parser.add_argument("--kopino", required=True)
    parser.add_argument("--work", required=True, help="a folder the bindings write into")
    args = parser.parse_args()
    parts = set(filter(None, args.parts.split(",")))
    if SESSION_MARK not in os.environ:
        sys.exit(f"wayland_session: {SESSION_MARK} must be set before the session's D-Bus starts")
    out = open(args.out, "a")

    def sample(figure, value):
        out.write(f"{args.program}\t{args.run}\t{figure}\t{value}\n")
        out.flush()
        print(f"  {args.program} run {args.run}: {figure} = {value}", flush=True)

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    env = dict(os.environ)
    tools = []
    try:
        watcher = Lines(["/usr/bin/python3", os.path.join(root, "tests/wayland_tools/sni_watcher.py")])
        tools.append(watcher)
        if not watcher.wait_for(lambda w: w[0] == "watching", 10):
            sys.exit("wayland_session: the StatusNotifierWatcher did not start")
        keys = Lines([os.path.join(args.tools, "tests/wayland_tools/wl_keys")], stdin=subprocess.PIPE)
        tools.append(keys)
        # The editor's files are the session's own: another session's would answer for it.
        editor = Editor(os.path.join(args.tools, "tests/e2e_x11/kopino_test_editor"),
                        tempfile.mkdtemp(dir=args.work))
        tools.append(editor)
        copies = Copies(os.path.join(args.tools, "bench/wayland/wl_copy_series"))
        tools.append(copies)
        configure(args.program, env)
        start_portal()

        items = watcher.count()
        if args.program == "paste_yardstick":
            program = Lines(command(args.program, args, args.work), env=env,
                            stdin=subprocess.PIPE, stderr=None)
            if not program.wait_for(lambda w: w[0] == "ready", 10):
                sys.exit("wayland_session: the paste yardstick did not start")
        else:
            program = Program(command(args.program, args, args.work), env)
        tools.append(program)
        if args.program in TRAY_PROGRAMS:
            item = watcher.wait_for(lambda w: w[0] == "item", 60, items)
            if not item:
                sys.exit(f"wayland_session: {args.program} registered no tray item")
            sample("startup_ms", (item[0] - program.launched) / 1e6)
        if args.program == "kopino":
            trigger = os.path.join(env["XDG_RUNTIME_DIR"], "kopino-trigger")
            if not poll_until(10, lambda: os.path.exists(trigger), 0.01):
                sys.exit("wayland_session: Kopino made no trigger socket")
            os.chmod(trigger, 0o666)  # the bindings run as the compositor's user
        if args.program in ("kopino", "wl-paste"):
            # A first copy read tells that the reader is listening.
            _, served = copies.copy(64)
            if not served:
                sys.exit(f"wayland_session: {args.program} read no copy")
        idle_dirty = None
        if parts & {"rest", "full"} and args.program in TRAY_PROGRAMS:
            time.sleep(3)
            pss, private, idle_dirty = program.memory_kib()
            if "rest" in parts:
                sample("idle_pss_kib", pss)
                sample("idle_private_kib", private)
                sample("idle_private_dirty_kib", idle_dirty)
                sample("processes", "+".join(program.names()))
        if "capture" in parts and args.program in ("kopino", "wl-paste"):
            capture(sample, copies)
        if "full" in parts and idle_dirty is not None:
            full_history(sample, copies, program, idle_dirty)
        if "paste" in parts and args.program in ("kopino", "paste_yardstick"):
            paste(args, sample, keys, editor, copies, program)
    finally:
        for tool in reversed(tools):
            tool.stop()


def capture(sample, copies):
    for size, name, repeats, seconds in ((KB, "1k", 5, 10), (MB, "1m", 3, 30),
                                         (64 * MB, "64m", 1, 120)):
        for _ in range(repeats):
            offered, served = copies.copy(size, seconds)
            if not served:
                sample(f"capture_{name}_ms", "missed")
                continue
            # From the offer until the whole text is in the reader's pipe, as for the X11
            # figures: a reader that reads at all has it a pipe's buffer later.
            sample(f"capture_{name}_ms", (int(served[2]) - offered) / 1e6)


def full_history(sample, copies, program, idle_dirty):
    # The small copies first: the large ones then replace them in a history of 100, and each
    # figure is the growth from rest.
    for count, size, name in ((1000, KB, "1000x1k"), (100, MB, "100x1m")):
        missed = 0
        for _ in range(count):
            _, served = copies.copy(size, 30)
            missed += served is None
        time.sleep(3)
        pss, private, dirty = program.memory_kib()
        sample(f"full_{name}_missed", missed)
        sample(f"full_{name}_pss_kib", pss)
        sample(f"full_{name}_private_kib", private)
        sample(f"full_{name}_private_dirty_kib", dirty)
        growth = (dirty - idle_dirty) * 1024
        sample(f"full_{name}_growth_per_byte_held", growth / (min(count, HISTORY) * size))


def paste(args, sample, keys, editor, copies, program):
    """From the release of Ctrl until the editor's file has the text: Kopino's popup pastes
    on it, the yardstick once the compositor has handled it."""

    def key(command):
        start = keys.count()
        keys.send(command)
        return keys.wait_for(lambda w: w[0] == "ok", 10, start)

    triggers = os.path.join(args.work, "triggers")

    def trigger_count():
        try:
            with open(triggers) as f:
                return sum(1 for _ in f)
        except OSError:
            return 0

    for attempt in range(5):
        if not editor.clear() or not poll_until(10, lambda: editor.focus() == "active"):
            sample("paste_ms", "missed")
            continue
        text = f"pasted-{os.getpid()}-{attempt}-{now_ns()}"
        if args.program == "kopino":
            # The newest entry, which the popup opens on.
            if not copies.copy_text(text)[1]:
                sample("paste_ms", "missed")
                continue
            before = trigger_count()
            key(f"down {CTRL}")
            key(f"tap {KEY_D}")
            opened = (poll_until(10, lambda: trigger_count() > before) and
                      poll_until(10, lambda: editor.focus() == "inactive"))
            if not opened:
                key(f"up {CTRL}")
                sample("paste_ms", "missed")
                continue
            # A user holds Ctrl while the popup is in front, for longer than the editor takes to
            # repaint itself as inactive (some 12 ms here): a release at once would have the
            # editor handle the paste only after that repaint, which is not the paste's time.
            time.sleep(HOLD_S)
            released = keys.count()
            start = now_ns()
            keys.send(f"up {CTRL}")
        else:
            # The user's Ctrl goes up first, as before Kopino's paste: the compositor then
            # switches the seat from that keyboard to the virtual one, sending every program
            # the keymap again, which both pastes wait for.
            key(f"down {CTRL}")
            released = keys.count()
            start = now_ns()
            keys.send(f"up {CTRL}")
            keys.wait_for(lambda w: w[0] == "ok", 10, released)
            program.send(text)
        focus_back = None
        while time.monotonic_ns() - start < 10e9:
            if focus_back is None and editor.focus() == "active":
                focus_back = now_ns()
            if editor.text() == text:
                sample("paste_ms", (now_ns() - start) / 1e6)
                if args.program == "kopino" and focus_back is not None:
                    # How much of it the compositor took to give the editor the keyboard back.
                    sample("paste_focus_back_ms", (focus_back - start) / 1e6)
                break
            time.sleep(0.001)
        else:
            sample("paste_ms", "missed")
        if args.program == "kopino":
            keys.wait_for(lambda w: w[0] == "ok", 10, released)

if __name__ == "__main__":
    main()
