#!/usr/bin/env python3
"""Instructions until the tray icon is embedded, counted by callgrind: a start-up figure that does
not move with the machine's load. Runs inside the session bench/x11/startup_instructions.sh
starts (Xvfb, openbox, a D-Bus session bus), with trayer as the tray host, as peer_session.py
measures the start-up in time.

  startup_instructions.py --out CALLGRIND_FILE PROGRAM [ARG...]

Starts PROGRAM under callgrind, dumps the counts the moment trayer holds one more window, ends
the program and prints the instructions (Ir) of that dump. Both its threads count.
"""
import argparse
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peer_session import run, start_accessibility, start_trayer, tray_windows  # noqa: E402


def dumped_instructions(path):
    total = 0
    for name in os.listdir(os.path.dirname(path) or "."):
        full = os.path.join(os.path.dirname(path) or ".", name)
        if not full.startswith(path):
            continue
        with open(full) as f:
            for line in f:
                if line.startswith("summary:"):
                    total += int(line.split()[1])
    return total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    env = dict(os.environ)
    if not start_trayer(env):
        sys.exit("startup_instructions: trayer did not start")
    start_accessibility()
    icons_before = tray_windows()
    # Nothing is counted until the dump: the program's exit writes no second part.
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", f"--callgrind-out-file={args.out}",
         "--separate-threads=yes", "--dump-instr=no", *args.program],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    deadline = time.monotonic() + 300
    while not (embedded := tray_windows() - icons_before):
        if time.monotonic() > deadline or process.poll() is not None:
            process.kill()
            sys.exit("startup_instructions: no tray icon")
        time.sleep(0.05)
    run("callgrind_control", "--dump=embedded", str(process.pid))
    # The dump is written once the program next runs an instruction; then the counts are zeroed.
    time.sleep(3)
    # A first window withdrawn again (a status icon made hidden) is not the icon: its count
    # would stop short of the start-up.
    withdrawn = not tray_windows() & embedded
    os.killpg(process.pid, signal.SIGKILL)
    process.wait()
    if withdrawn:
        sys.exit("startup_instructions: the first window trayer embedded was withdrawn")
    print(dumped_instructions(args.out + "."))


if __name__ == "__main__":
    main()
