#!/usr/bin/env python3
"""Whole runs of several programs side by side, in the working directory:
each round starts every program once, in a new random order, with standard
output to /dev/null and an empty environment, and takes its wall time and,
from the child's resource usage, its minor page faults. Prints "name: value"
lines: per program the median wall time with the 10th and 90th percentiles,
and the median and mean page faults (where the stack and the heap fall
moves a run's count by one or two); then, for each program after the first, the
median of the per-round ratios of its time to the first program's, with
their 10th and 90th percentiles as the spread.

usage: startup.py ROUNDS WARMUP NAME=PATH [NAME=PATH ...]
"""
import os
import random
import statistics
import sys
import time


def run(path):
    """Wall seconds and minor page faults of one whole run."""
    out = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter()
    pid = os.posix_spawn(path, [path], {}, file_actions=out)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{path} failed: status {status}")
    return elapsed, usage.ru_minflt


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    rounds, warmup = int(sys.argv[1]), int(sys.argv[2])
    programs = [argument.split("=", 1) for argument in sys.argv[3:]]
    times = {name: [] for name, _ in programs}
    faults = {name: [] for name, _ in programs}
    for round_number in range(warmup + rounds):
        order = list(programs)
        random.shuffle(order)
        for name, path in order:
            elapsed, minflt = run(path)
            if round_number >= warmup:
                times[name].append(elapsed)
                faults[name].append(minflt)
    for name, _ in programs:
        t = times[name]
        print(
            f"wall time us {name}: {statistics.median(t) * 1e6:.1f} "
            f"(p10 {percentile(t, 0.1) * 1e6:.1f}, "
            f"p90 {percentile(t, 0.9) * 1e6:.1f})"
        )
        print(
            f"minor page faults {name}: "
            f"{statistics.median(faults[name]):.0f} "
            f"(mean {statistics.fmean(faults[name]):.2f})"
        )
    first = programs[0][0]
    for name, _ in programs[1:]:
        ratios = [a / b for a, b in zip(times[name], times[first])]
        print(
            f"ratio wall time {name} / {first}: "
            f"{statistics.median(ratios):.3f} "
            f"(p10 {percentile(ratios, 0.1):.3f}, "
            f"p90 {percentile(ratios, 0.9):.3f}, {rounds} rounds)"
        )


if __name__ == "__main__":
    main()
