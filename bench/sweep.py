#!/usr/bin/env python3
"""cpstab-sweep against its floor, side by side on one core: ROUNDS rounds,
each running, in a new random order, `cpstab-sweep S 2 12 ROWS` in the
worked example's directory and the reference (bench/sweep_reference.cpp),
which writes the same rows from memory by the same function and reports the
seconds of the writing alone. Both write to /dev/null. Prints "name: value"
lines: the medians (with the 10th and 90th percentiles) of the sweep's whole
run and of the reference's writing, as seconds and rows per second, and the
median of the per-round ratios.

usage: sweep.py ROUNDS ROWS CORE SWEEP REFERENCE DIRECTORY
"""
import os
import random
import statistics
import subprocess
import sys
import time


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    rounds, rows, core = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    sweep, reference, directory = sys.argv[4:7]
    pin = ["taskset", "-c", core]
    times = {"sweep": [], "reference": []}
    with open(os.devnull, "wb") as null:
        for _ in range(rounds):
            order = ["sweep", "reference"]
            random.shuffle(order)
            for name in order:
                if name == "sweep":
                    start = time.perf_counter()
                    subprocess.run(
                        pin + [sweep, "S", "2", "12", str(rows)],
                        cwd=directory,
                        stdout=null,
                        stderr=subprocess.DEVNULL,
                        check=True,
                        env={},
                    )
                    times[name].append(time.perf_counter() - start)
                else:
                    done = subprocess.run(
                        pin + [reference, str(rows)], stdout=null, stderr=subprocess.PIPE, check=True, env={}
                    )
                    times[name].append(float(done.stderr))
    labels = {"sweep": "cpstab-sweep, whole run", "reference": "reference, writing from memory"}
    for name, label in labels.items():
        t = times[name]
        m = statistics.median(t)
        print(
            f"sweep wall time s {label}, {rows} rows: {m:.4f} "
            f"(p10 {percentile(t, 0.1):.4f}, p90 {percentile(t, 0.9):.4f})"
        )
        print(f"sweep rate rows/s {label}: {rows / m:,.0f}")
    ratios = [a / b for a, b in zip(times["sweep"], times["reference"])]
    print(
        f"ratio sweep wall time cpstab-sweep / reference: "
        f"{statistics.median(ratios):.3f} "
        f"(p10 {percentile(ratios, 0.1):.3f}, "
        f"p90 {percentile(ratios, 0.9):.3f}, {rounds} rounds)"
    )


if __name__ == "__main__":
    main()
