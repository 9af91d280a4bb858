#!/usr/bin/env python3
"""Runs two builds of one Google Benchmark program alternately and prints the median CPU time of
each benchmark, its spread and the ratio of the second build to the first.

    bench/ab_compare.py BEFORE_BINARY AFTER_BINARY [--filter REGEX] [--rounds 10] [--min-time 0.3]
"""
import argparse
import csv
import io
import os
import statistics
import subprocess


def run(binary, bench_filter, min_time):
    out = subprocess.run([binary, f"--benchmark_filter={bench_filter}", f"--benchmark_min_time={min_time}",
                          "--benchmark_format=csv"], capture_output=True, text=True, check=True).stdout
    lines = out[out.index("name,"):]
    return {row["name"]: float(row["cpu_time"]) for row in csv.DictReader(io.StringIO(lines))}


def spread(values):
    q = statistics.quantiles(values, n=4, method="inclusive")
    return f"{statistics.median(values):.1f} (IQR {q[0]:.1f}-{q[2]:.1f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--filter", default=".")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--min-time", type=float, default=0.3)
    args = parser.parse_args()
    results = {"before": {}, "after": {}}
    for _ in range(args.rounds):
        for side, binary in (("before", args.before), ("after", args.after)):
            for name, cpu in run(binary, args.filter, args.min_time).items():
                results[side].setdefault(name, []).append(cpu)
    print(f"{args.rounds} alternating rounds, load average {os.getloadavg()[0]:.1f}; CPU time per iteration "
          "(the benchmark's time unit), median (IQR)")
    for name in results["before"]:
        before, after = results["before"][name], results["after"].get(name)
        if not after:
            continue
        ratios = sorted(a / b for a, b in zip(after, before))
        q = statistics.quantiles(ratios, n=4, method="inclusive")
        print(f"{name}: before {spread(before)}, after {spread(after)}, after/before: per-round median "
              f"{statistics.median(ratios):.3f} (IQR {q[0]:.3f}-{q[2]:.3f}), of medians "
              f"{statistics.median(after) / statistics.median(before):.3f}")


if __name__ == "__main__":
    main()
