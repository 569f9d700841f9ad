#!/usr/bin/env python3
"""One clipboard manager in one X session, measured from outside.

Runs inside an X session with a window manager and a D-Bus session bus (bench/x11/peers.sh
starts them); starts trayer, configures the manager for a history of 100 entries, starts it and
appends tab-separated samples (program, run, figure, value) to the output file.

  peer_session.py --program NAME --run K --out FILE --owner CLIP_OWNER [--kopino KOPINO]
                  [--yardstick TRAY_YARDSTICK] [--parts rest,capture] [--full]
                  [--idle-seconds 60]

The copies come from clip_owner, which prints when it took the clipboard and when each request
was served: capture latency and the transfers per copy are read from its side. The start-up is
always measured; --parts picks the rest from: rest (memory at rest), capture (latencies, the
password-hinted copy, the burst), cpu (CPU at rest), full (the memory with a full history).
--full adds cpu and full. The program "tray_yardstick" is an empty GTK 3 program with a status
icon: it reads no clipboard, so only its start-up and its memory at rest are measured.
"""
import argparse
import os
import re
import subprocess
import sys
import threading
import time

SESSION_MARK = "KOPINO_PEERS_SESSION"
TEXT_TARGETS = {"UTF8_STRING", "text/plain;charset=utf-8"}
KB, MB = 1024, 1024 * 1024
HISTORY = 100  # entries, as configure() sets for every manager


def now_ns():
    return time.monotonic_ns()  # CLOCK_MONOTONIC, as clip_owner's times


def run(*argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, **kwargs)


# --- processes of the session -------------------------------------------------------------

def session_pids():
    """Pids of the processes that carry this session's mark in their environment."""
    mark = f"{SESSION_MARK}={os.environ[SESSION_MARK]}".encode()
    pids = set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if mark in f.read().split(b"\0"):
                    pids.add(int(entry))
        except OSError:
            pass
    return pids


TOOLS = {"clip_owner", "xwininfo", "xclip", "xdotool", "python3", "gsettings", "sleep"}


def comm(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return ""


class Program:
    """The manager and everything it started (D-Bus activated daemons included): every
    process of the session that was not there before its launch, the benchmark's tools left out."""

    def __init__(self, argv, env):
        self.before = session_pids()
        self.launched = now_ns()
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)

    def pids(self):
        return [p for p in session_pids() - self.before if comm(p) not in TOOLS]

    def memory_kib(self):
        """(PSS, private, private dirty) summed over the tree, in KiB. Private counts the
        clean pages of a library as well when no other process maps it just then (libgtk-3's
        code, some 6 MiB, whenever no other GTK 3 program runs): the dirty part is what the
        program alone costs, whatever else runs on the machine."""
        pss = private = dirty = 0
        for pid in self.pids():
            try:
                with open(f"/proc/{pid}/smaps_rollup") as f:
                    for line in f:
                        key, _, rest = line.partition(":")
                        if key == "Pss":
                            pss += int(rest.split()[0])
                        elif key in ("Private_Clean", "Private_Dirty"):
                            private += int(rest.split()[0])
                            if key == "Private_Dirty":
                                dirty += int(rest.split()[0])
            except OSError:
                pass
        return pss, private, dirty

    def cpu_ticks(self):
        ticks = 0
        for pid in self.pids():
            try:
                with open(f"/proc/{pid}/stat") as f:
                    fields = f.read().rpartition(")")[2].split()
                ticks += int(fields[11]) + int(fields[12])  # utime, stime
            except OSError:
                pass
        return ticks

    def names(self):
        return sorted(comm(p) for p in self.pids())

    def stop(self):
        for pid in self.pids():
            try:
                os.kill(pid, 15)
            except OSError:
                pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


# --- the copies ----------------------------------------------------------------------------

class Copy:
    """One clip_owner: a copy of one text, and what was asked of it."""

    def __init__(self, owner, *args):
        self.process = subprocess.Popen([owner, "--quiet-targets", *args],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True)
        self.lines = []
        self.changed = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self.changed:
                self.lines.append(line.split())
                self.changed.notify_all()
        with self.changed:
            self.lines.append(["exit"])
            self.changed.notify_all()

    def wait_for(self, predicate, seconds):
        """The first line that satisfies predicate, or None after `seconds`."""
        deadline = time.monotonic() + seconds
        with self.changed:
            while True:
                for line in self.lines:
                    if predicate(line):
                        return line
                left = deadline - time.monotonic()
                if left <= 0 or (self.lines and self.lines[-1] == ["exit"]):
                    return None
                self.changed.wait(left)

    def ready_ns(self, seconds=10):
        line = self.wait_for(lambda l: l[0] == "ready", seconds)
        return int(line[1]) if line else None

    def served_ns(self, seconds):
        line = self.wait_for(lambda l: l[0] == "served" and l[2] in TEXT_TARGETS, seconds)
        return int(line[1]) if line else None

    def text_transfers(self):
        with self.changed:
            return sum(1 for l in self.lines if l[0] == "served" and l[2] in TEXT_TARGETS)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


class Copier:
    def __init__(self, owner):
        self.owner = owner
        self.serial = 0
        self.previous = None

    def copy(self, size=None, text=None, secret=False, wait=True, seconds=30):
        """Copies a distinct text and returns (copy, latency in ns or None). The copy before is
        let go once this one owns the clipboard: by then every request of the manager for the
        older one has been answered."""
        self.serial += 1
        args = ["--secret"] if secret else []
        if text is not None:
            args += ["--text", text]
        else:
            args += ["--size", str(size), "--tag", f"copy-{os.getpid()}-{self.serial}"]
        copy = Copy(self.owner, *args)
        ready = copy.ready_ns()
        if self.previous:
            self.previous.stop()
        self.previous = copy
        if ready is None:
            return copy, None
        if not wait:
            return copy, None
        served = copy.served_ns(seconds)
        return copy, (served - ready if served else None)

    def barrier(self, seconds=30):
        """A marker copy that the manager fetched: every earlier copy has been dealt with."""
        copy, latency = self.copy(text=f"marker-{now_ns()}", seconds=seconds)
        return latency is not None

    def stop(self):
        if self.previous:
            self.previous.stop()


# --- tray ----------------------------------------------------------------------------------

def tray_windows():
    """The ids of the windows inside trayer's window: an embedded icon adds some."""
    tree = run("xwininfo", "-root", "-tree").stdout.splitlines()
    ids, depth = set(), None
    for line in tree:
        indent = len(line) - len(line.lstrip())
        if depth is not None:
            if indent <= depth:
                depth = None
            elif "0x" in line:
                ids.add(line.split()[0])
        if depth is None and re.search(r'"(panel|trayer)"', line, re.I):
            depth = indent
    return ids


# A program may embed a first window and withdraw it (GTK's status icon made hidden does):
# the start-up ends when the icon that stays is embedded, so the windows are watched this long
# after the first one.
SETTLE_SECONDS = 1.5


def await_lasting_icon(before, launched_ns, running, timeout=60):
    """Nanoseconds from `launched_ns` until trayer embedded the first window that is still
    there SETTLE_SECONDS after the first new one, or None if none came while `running()`."""
    deadline = time.monotonic() + timeout
    seen = {}
    settled = None
    while settled is None or time.monotonic() < settled:
        now = now_ns()
        for window in tray_windows() - before:
            seen.setdefault(window, now)
        if seen and settled is None:
            settled = time.monotonic() + SETTLE_SECONDS
        if settled is None and (time.monotonic() > deadline or not running()):
            return None
        time.sleep(0.01)
    lasting = tray_windows() & seen.keys()
    if not lasting:
        return None
    return min(seen[window] for window in lasting) - launched_ns


def start_trayer(env):
    subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                      "--height", "24", "--SetDockType", "true"], env=env,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if run("xdotool", "search", "--class", "trayer").stdout.strip():
            time.sleep(0.5)  # trayer claims the tray selection right after mapping its window
            return True
        time.sleep(0.05)
    return False


def start_accessibility():
    """The accessibility bus and registry run in a desktop session before any program starts;
    here they are started first too, so that they count for no program."""
    reply = run("dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                "/org/a11y/bus", "org.a11y.Bus.GetAddress").stdout.strip()
    if reply:
        run("dbus-send", f"--bus={reply}", "--print-reply", "--dest=org.a11y.atspi.Registry",
            "/org/a11y/atspi/registry", "org.freedesktop.DBus.Peer.Ping")


# --- the managers --------------------------------------------------------------------------

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def configure(program, home, config):
    """A history of 100 entries, the rest as installed."""
    for folder in (config, f"{home}/.local/share", f"{home}/.cache"):
        os.makedirs(folder, exist_ok=True)  # Zeitgeist, for one, does not make its own
    if program == "kopino":
        write(f"{config}/kopino/KOPINO.INI", "[OPTION]\nDCOUNT=100\n")
    elif program == "copyq":
        write(f"{config}/copyq/copyq.conf", "[Options]\nmaxitems=100\n")
    elif program == "parcellite":
        write(f"{config}/parcellite/parcelliterc", "[rc]\nhistory_limit=100\n")
    elif program == "clipit":
        # Without a clipitrc ClipIt opens a modal "save history?" box on its first run.
        write(f"{config}/clipit/clipitrc", "[rc]\nhistory_limit=100\nsave_history=false\n")
    elif program == "diodon":
        run("gsettings", "set", "net.launchpad.Diodon.clipboard", "recent-items-size", "100")


def command(program, kopino, yardstick):
    return {"kopino": [kopino], "copyq": ["copyq"], "parcellite": ["parcellite"],
            "clipit": ["clipit.real"], "diodon": ["diodon"],
            "tray_yardstick": [yardstick]}[program]


def copyq_count(prefix):
    script = (f'var n = 0; for (var i = 0; i < size(); ++i) '
              f'if (str(read(i)).indexOf("{prefix}") == 0) ++n; print(n)')
    result = run("copyq", "eval", script, timeout=30)
    return int(result.stdout.strip()) if result.stdout.strip().isdigit() else None


def copyq_has(text):
    script = (f'var n = 0; for (var i = 0; i < size(); ++i) '
              f'if (str(read(i)) == "{text}") ++n; print(n)')
    result = run("copyq", "eval", script, timeout=30)
    return result.stdout.strip() not in ("", "0")


# --- the measurements ----------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--run", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--owner", required=True)
    parser.add_argument("--kopino", default="kopino")
    parser.add_argument("--yardstick", default="tray_yardstick")
    parser.add_argument("--parts", default="rest,capture")
    parser.add_argument("--full", action="store_true")
    parser.add_argument("--idle-seconds", type=float, default=60)
    args = parser.parse_args()
    parts = set(filter(None, args.parts.split(",")))
    if args.full:
        parts |= {"cpu", "full"}
    reads_clipboard = args.program != "tray_yardstick"

    out = open(args.out, "a")

    def sample(figure, value):
        out.write(f"{args.program}\t{args.run}\t{figure}\t{value}\n")
        out.flush()
        print(f"  {args.program} run {args.run}: {figure} = {value}", flush=True)

    if SESSION_MARK not in os.environ:
        sys.exit(f"peer_session: {SESSION_MARK} must be set before the session's D-Bus starts")
    env = dict(os.environ)
    home = env["HOME"]
    config = env.get("XDG_CONFIG_HOME", f"{home}/.config")
    if not start_trayer(env):
        sys.exit("peer_session: trayer did not start")
    configure(args.program, home, config)
    start_accessibility()

    icons_before = tray_windows()
    program = Program(command(args.program, args.kopino, args.yardstick), env)
    startup = await_lasting_icon(icons_before, program.launched,
                                 lambda: program.process.poll() is None)
    if startup is None:
        program.stop()
        sys.exit(f"peer_session: {args.program} showed no tray icon that stayed")
    sample("startup_ms", startup / 1e6)

    copier = Copier(args.owner)
    try:
        # At rest: a first copy fetched tells that the manager is listening.
        if reads_clipboard and not copier.barrier(seconds=30):
            sys.exit(f"peer_session: {args.program} fetched no copy")
        idle_pss = idle_private = idle_dirty = None
        if parts & {"rest", "full"}:
            time.sleep(3)
            idle_pss, idle_private, idle_dirty = program.memory_kib()
        if "rest" in parts:
            sample("idle_pss_kib", idle_pss)
            sample("idle_private_kib", idle_private)
            sample("idle_private_dirty_kib", idle_dirty)
            sample("processes", "+".join(program.names()))
        if "cpu" in parts:
            ticks = program.cpu_ticks()
            time.sleep(args.idle_seconds)
            hz = os.sysconf("SC_CLK_TCK")
            sample("idle_cpu_ms_per_60s",
                   (program.cpu_ticks() - ticks) * 1000 / hz * 60 / args.idle_seconds)
        if not reads_clipboard:
            return
        if "capture" in parts:
            capture(args, sample, copier)
        if "full" in parts:
            full_history(sample, copier, program, idle_dirty)
    finally:
        copier.stop()
        program.stop()


def capture(args, sample, copier):
    for size, name, repeats, seconds in ((KB, "1k", 5, 10), (MB, "1m", 3, 30),
                                         (64 * MB, "64m", 1, 180)):
        for _ in range(repeats):
            copy, latency = copier.copy(size=size, seconds=seconds)
            if latency is None:
                sample(f"capture_{name}_ms", "missed")
                continue
            sample(f"capture_{name}_ms", latency / 1e6)
            if name in ("1k", "1m"):
                copier.barrier()  # the next copy ends the transfers this one can get
                sample(f"transfers_{name}", copy.text_transfers())

    secret_text = f"hunter2-{now_ns()}"
    secret, _ = copier.copy(text=secret_text, secret=True, wait=False)
    copier.barrier()
    sample("secret_fetched", secret.text_transfers())
    if args.program == "copyq":
        sample("secret_stored", int(copyq_has(secret_text)))

    # A burst: 100 distinct copies 10 ms apart, then a marker.
    burst = []
    tag = f"burst-{now_ns()}-"
    start = time.monotonic()
    for i in range(100):
        burst.append(Copy(args.owner, "--text", f"{tag}{i:03d}"))
        time.sleep(max(0.0, start + (i + 1) * 0.010 - time.monotonic()))
    copier.barrier(seconds=60)
    sample("burst_fetched", sum(1 for c in burst if c.text_transfers() > 0))
    for c in burst:
        c.stop()
    if args.program == "copyq":
        sample("burst_in_history", copyq_count(tag))
        sample("copyq_markers_in_history", copyq_count("marker-"))


def full_history(sample, copier, program, idle_dirty):
    # The small copies first: the large ones then replace them in a history of 100,
    # and each figure is the growth from rest.
    for count, size, name in ((1000, KB, "1000x1k"), (100, MB, "100x1m")):
        missed = done = 0
        deadline = time.monotonic() + 300  # a slow manager gets five minutes a set
        while done < count and time.monotonic() < deadline:
            _, latency = copier.copy(size=size, seconds=30)
            missed += latency is None
            done += 1
        copier.barrier(seconds=120)
        sample(f"full_{name}_copies", done)
        time.sleep(3)
        pss, private, dirty = program.memory_kib()
        sample(f"full_{name}_missed", missed)
        sample(f"full_{name}_pss_kib", pss)
        sample(f"full_{name}_private_kib", private)
        sample(f"full_{name}_private_dirty_kib", dirty)
        # The growth counts dirty pages only: a library's clean pages turn private or shared
        # as other programs start and end.
        growth = (dirty - idle_dirty) * 1024
        sample(f"full_{name}_growth_per_byte", growth / (done * size))
        # The history keeps the newest 100 of them, whatever the manager frees of the rest.
        sample(f"full_{name}_growth_per_byte_held", growth / (min(done, HISTORY) * size))


if __name__ == "__main__":
    main()
