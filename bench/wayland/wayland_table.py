#!/usr/bin/env python3
"""The table of bench/wayland/peers.sh: one row per figure, Kopino's median with min–max beside
its yardstick's or the plain reader's, and Kopino's median divided by theirs (at most 1.2 is
the goal).

  wayland_table.py SAMPLES.tsv [--machine TEXT] [--versions NAME=VERSION...]
"""
import argparse
import os
import statistics
import sys
from collections import defaultdict

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from peer_table import cell, number  # noqa: E402

# (figure, title, the program Kopino is measured against; None: Kopino alone)
FIGURES = [
    ("startup_ms", "Start-up until the tray item is registered (ms)", "sni_yardstick"),
    ("idle_pss_kib", "At rest: PSS (KiB)", "sni_yardstick"),
    ("idle_private_kib", "At rest: private (KiB)", "sni_yardstick"),
    ("idle_private_dirty_kib", "At rest: private dirty (KiB)", "sni_yardstick"),
    ("capture_1k_ms", "Capture 1 KB, offer to whole text (ms)", "wl-paste"),
    ("capture_1m_ms", "Capture 1 MB (ms)", "wl-paste"),
    ("capture_64m_ms", "Capture 64 MB (ms)", "wl-paste"),
    ("paste_ms", "Paste, release of Ctrl to the editor's text (ms)", "paste_yardstick"),
    ("paste_focus_back_ms", "… of which until the editor has the keyboard back (ms)", None),
    ("full_1000x1k_private_dirty_kib", "Private dirty after 1,000 × 1 KB (KiB)", None),
    ("full_1000x1k_growth_per_byte_held", "… growth per byte the history holds", None),
    ("full_100x1m_private_dirty_kib", "Private dirty after 100 × 1 MB (KiB)", None),
    ("full_100x1m_growth_per_byte_held", "… growth per byte the history holds", None),
    ("full_1000x1k_missed", "Copies of 1,000 × 1 KB not read", None),
    ("full_100x1m_missed", "Copies of 100 × 1 MB not read", None),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("samples")
    parser.add_argument("--machine", default="")
    parser.add_argument("--versions", nargs="*", default=[])
    args = parser.parse_args()

    data = defaultdict(lambda: defaultdict(list))
    processes = defaultdict(set)
    with open(args.samples) as f:
        for line in f:
            program, _, figure, value = line.rstrip("\n").split("\t")
            if figure == "processes":
                processes[program].add(value)
            else:
                data[figure][program].append(value)

    print("| Figure | kopino | against | their figure | kopino ÷ theirs |")
    print("|---|---|---|---|---|")
    for figure, title, against in FIGURES:
        if figure not in data:
            continue
        text, median = cell(data[figure].get("kopino", []))
        row = [title, text]
        if against:
            theirs, their_median = cell(data[figure].get(against, []))
            ratio = f"{median / their_median:.2f}" if median and their_median else "–"
            row += [against, theirs, ratio]
        else:
            row += ["–", "–", "–"]
        print("| " + " | ".join(row) + " |")
    print()
    for program in sorted(processes):
        print(f"- {program} runs as: {'; '.join(sorted(processes[program]))}")
    if args.versions:
        print(f"- Versions: {', '.join(args.versions)}")
    if args.machine:
        print(f"- Machine: {args.machine}")


if __name__ == "__main__":
    main()
