#!/usr/bin/env python3
"""Start-up benchmark: time and peak memory until the main window is first shown.

Runs カナル and two baselines built by the project (an empty QMainWindow, and a main window holding
one Japanese label in the application's font) alternately, each ending at the first show of its
main window through the same preloaded probe (startup/startup_probe.cpp). Prints the median time
and peak memory of each program and the ratios, with their spread.

    bench/startup_bench.py --build build-rel [--runs 20] [--xvfb]
        [--program before=build-before/app/kanaru --program after=build-rel/app/kanaru]
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


def run_once(path, env, cwd, out):
    if os.path.exists(out):
        os.remove(out)
    start = time.monotonic_ns()
    proc = subprocess.run([path], env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          timeout=60)
    if not os.path.exists(out):
        sys.exit(f"{path}: ended (code {proc.returncode}) without showing a main window:\n"
                 f"{proc.stderr.decode(errors='replace')}")
    with open(out) as f:
        shown_ns, peak_kib = (int(x) for x in f.read().split())
    return (shown_ns - start) / 1e6, peak_kib / 1024.0


def start_xvfb():
    for display in range(90, 120):
        if os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return server, f":{display}"
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
        server.wait()
    sys.exit("could not start Xvfb")


def fmt_spread(values, digits):
    lo, hi = quartiles(values)
    return f"{statistics.median(values):.{digits}f} (IQR {lo:.{digits}f}-{hi:.{digits}f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="build folder with the probe and the baselines")
    parser.add_argument("--program", action="append", default=[], metavar="NAME=PATH",
                        help="a program to measure (default: kanaru=BUILD/app/kanaru); repeatable")
    parser.add_argument("--runs", type=int, default=20, help="rounds; each round runs every program once")
    parser.add_argument("--warmup", type=int, default=2, help="rounds run first and not counted")
    parser.add_argument("--xvfb", action="store_true", help="run under a new Xvfb server instead of offscreen")
    parser.add_argument("--settings", default=os.path.join(SOURCE, "resources", "Kanaru.INI"),
                        help="settings file placed in the programs' current folder")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    probe = os.path.join(build, "bench", "libstartup_probe.so")
    programs = [("empty", os.path.join(build, "bench", "startup_empty")),
                ("label", os.path.join(build, "bench", "startup_label"))]
    named = args.program or [f"kanaru={os.path.join(build, 'app', 'kanaru')}"]
    for item in named:
        name, _, path = item.partition("=")
        programs.append((name, os.path.abspath(path)))
    for name, path in programs + [("probe", probe)]:
        if not os.path.exists(path):
            sys.exit(f"missing {name}: {path} (build the targets startup_probe startup_empty startup_label kanaru)")

    work = tempfile.mkdtemp(prefix="kanaru-startup-")
    server = None
    try:
        env = dict(os.environ)
        env["LD_PRELOAD"] = probe
        env["STARTUP_PROBE_OUT"] = os.path.join(work, "probe.out")
        if args.xvfb:
            server, display = start_xvfb()
            env["DISPLAY"] = display
            env["QT_QPA_PLATFORM"] = "xcb"
        else:
            env["QT_QPA_PLATFORM"] = "offscreen"
        times = {name: [] for name, _ in programs}
        peaks = {name: [] for name, _ in programs}
        rng = random.Random(15)
        for round_no in range(args.warmup + args.runs):
            order = list(programs)
            rng.shuffle(order)
            for name, path in order:
                # A fresh current folder with the settings file for every run: nothing one run
                # leaves behind reaches the next.
                cwd = os.path.join(work, f"run-{round_no}-{name}")
                os.mkdir(cwd)
                if os.path.exists(args.settings):
                    shutil.copy(args.settings, os.path.join(cwd, "Kanaru.INI"))
                ms, mib = run_once(path, env, cwd, env["STARTUP_PROBE_OUT"])
                shutil.rmtree(cwd)
                if round_no >= args.warmup:
                    times[name].append(ms)
                    peaks[name].append(mib)

        platform = "Xvfb (xcb)" if args.xvfb else "offscreen"
        print(f"{args.runs} alternating rounds (order shuffled each round), platform {platform}, "
              f"load average {os.getloadavg()[0]:.1f}")
        print(f"{'program':<10} {'time to shown main window, ms':<34} {'peak memory, MiB':<30}")
        for name, _ in programs:
            print(f"{name:<10} {fmt_spread(times[name], 1):<34} {fmt_spread(peaks[name], 2):<30}")
        print()
        print("ratios: median of the per-round ratios (IQR), and ratio of the medians")
        pairs = [(name, base) for name, _ in programs[2:] for base in ("label", "empty")]
        measured = [name for name, _ in programs[2:]]
        pairs += [(measured[i], measured[0]) for i in range(1, len(measured))]
        for a, b in pairs:
            t = [x / y for x, y in zip(times[a], times[b])]
            m = [x / y for x, y in zip(peaks[a], peaks[b])]
            tm = statistics.median(times[a]) / statistics.median(times[b])
            mm = statistics.median(peaks[a]) / statistics.median(peaks[b])
            print(f"{a}/{b}: time {fmt_spread(t, 3)}, of medians {tm:.3f};  "
                  f"peak memory {fmt_spread(m, 3)}, of medians {mm:.3f}")
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
