#!/usr/bin/env python3
"""The table of bench/x11/peers.sh: one row per figure, per program the median with min–max,
and each peer's ratio to Kopino's median (above 1: Kopino is ahead, except for counts where
more is better, marked "more is better").

  peer_table.py SAMPLES.tsv [--machine TEXT] [--versions NAME=VERSION...]
"""
import argparse
import statistics
from collections import defaultdict

ORDER = ["kopino", "tray_yardstick", "copyq", "parcellite", "clipit", "diodon"]
# The empty GTK 3 program with a status icon: Kopino's floor at rest and at start-up.
YARDSTICK = "tray_yardstick"
YARDSTICK_FIGURES = ["startup_ms", "idle_pss_kib", "idle_private_kib", "idle_private_dirty_kib"]
FIGURES = [
    ("startup_ms", "Start-up until the tray icon is embedded (ms)", "less"),
    ("idle_pss_kib", "Idle PSS (KiB)", "less"),
    ("idle_private_kib", "Idle private (KiB)", "less"),
    ("idle_private_dirty_kib", "Idle private dirty (KiB)", "less"),
    ("idle_cpu_ms_per_60s", "CPU at rest (ms per 60 s)", "less"),
    ("full_1000x1k_copies", "Copies made of 1,000 × 1 KB (five minutes at most)", "more"),
    ("full_1000x1k_private_kib", "Private after 1,000 × 1 KB (KiB)", "less"),
    ("full_1000x1k_private_dirty_kib", "Private dirty after 1,000 × 1 KB (KiB)", "less"),
    ("full_1000x1k_growth_per_byte", "… growth of private dirty per byte copied", "less"),
    ("full_1000x1k_growth_per_byte_held", "… growth of private dirty per byte the history holds", "less"),
    ("full_100x1m_copies", "Copies made of 100 × 1 MB (five minutes at most)", "more"),
    ("full_100x1m_private_kib", "Private after 100 × 1 MB (KiB)", "less"),
    ("full_100x1m_private_dirty_kib", "Private dirty after 100 × 1 MB (KiB)", "less"),
    ("full_100x1m_pss_kib", "PSS after 100 × 1 MB (KiB)", "less"),
    ("full_100x1m_growth_per_byte", "… growth of private dirty per byte copied", "less"),
    ("full_100x1m_growth_per_byte_held", "… growth of private dirty per byte the history holds", "less"),
    ("capture_1k_ms", "Capture 1 KB (ms)", "less"),
    ("capture_1m_ms", "Capture 1 MB (ms)", "less"),
    ("capture_64m_ms", "Capture 64 MB (ms)", "less"),
    ("burst_fetched", "Burst: of 100 copies 10 ms apart, fetched", "more"),
    ("burst_in_history", "Burst: in the history (where readable)", "more"),
    ("transfers_1k", "Transfers of the text per 1 KB copy", "less"),
    ("transfers_1m", "Transfers of the text per 1 MB copy", "less"),
    ("secret_fetched", "Password-hinted copy: text fetched (times)", "less"),
    ("secret_stored", "Password-hinted copy: stored (where readable)", "less"),
]


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


def cell(values):
    if not values:
        return "–", None
    nums = [number(v) for v in values]
    missed = sum(1 for n in nums if n is None)
    nums = [n for n in nums if n is not None]
    if not nums:
        return f"missed {missed}", None
    median = statistics.median(nums)
    fmt = (lambda x: f"{x:.0f}") if median >= 100 else (lambda x: f"{x:.3g}")
    text = fmt(median)
    if len(nums) > 1:
        text += f" [{fmt(min(nums))}–{fmt(max(nums))}]"
    if missed:
        text += f", {missed} missed"
    return text, median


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
    programs = [p for p in ORDER if any(p in data[f] for f in data)]
    peers = [p for p in programs if p != "kopino"]

    header = ["Figure"] + programs + [f"{p} ÷ kopino" for p in peers]
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for figure, title, better in FIGURES:
        if figure not in data:
            continue
        cells, medians = [], {}
        for program in programs:
            text, median = cell(data[figure].get(program, []))
            cells.append(text)
            medians[program] = median
        base = medians.get("kopino")
        ratios = []
        for peer in peers:
            m = medians.get(peer)
            ratios.append(f"{m / base:.2f}" if base and m is not None else "–")
        mark = " (more is better)" if better == "more" else ""
        print("| " + " | ".join([title + mark] + cells + ratios) + " |")
    print()
    against = []
    for figure in YARDSTICK_FIGURES:
        kopino = [n for n in map(number, data[figure].get("kopino", [])) if n is not None]
        floor = [n for n in map(number, data[figure].get(YARDSTICK, [])) if n is not None]
        if kopino and floor:
            title = next(t for f, t, _ in FIGURES if f == figure)
            ratio = statistics.median(kopino) / statistics.median(floor)
            against.append(f"{title}: {ratio:.2f}")
    if against:
        print(f"- Kopino ÷ {YARDSTICK} (medians): " + "; ".join(against))
    for program in programs:
        if processes[program]:
            print(f"- {program} runs as: {'; '.join(sorted(processes[program]))}")
    if args.versions:
        print(f"- Versions: {', '.join(args.versions)}")
    if args.machine:
        print(f"- Machine: {args.machine}")


if __name__ == "__main__":
    main()
