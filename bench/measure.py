#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""Measures espelho side by side with two bare Qt windows and prints one table.

Usage: bench/measure.py BUILD_DIR [--runs N] [--no-profile]
"""

import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import XSession  # noqa: E402

PROGRAMS = {
    "espelho": "espelho_firstframe",
    "same widgets": "baseline_widgets",
    "empty window": "baseline_empty",
}


def run_once(binary, env):
    """Start-up to first frame, whole-process time (both ms) and peak RSS (MiB) of one run."""
    start = time.monotonic()
    process = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    end = time.monotonic()
    output = process.stdout.read().decode()
    process.stdout.close()
    if status != 0 or "first-frame" not in output:
        sys.exit(f"{binary} failed: status {status}, output {output!r}")
    _, _, first_frame = output.split()
    return (float(first_frame) - start) * 1e3, (end - start) * 1e3, usage.ru_maxrss / 1024


def start_up(bench_dir, env, runs):
    """Medians per program over interleaved runs, in a new random order each round."""
    samples = {name: [] for name in PROGRAMS}
    names = list(PROGRAMS)
    for _ in range(runs):
        random.shuffle(names)
        for name in names:
            samples[name].append(run_once(os.path.join(bench_dir, PROGRAMS[name]), env))
    return {name: [statistics.median(column) for column in zip(*values)]
            for name, values in samples.items()}


def input_costs(bench_dir, env):
    out = subprocess.run([os.path.join(bench_dir, "bench_input"), "-median", "11"], env=env,
                         capture_output=True, text=True, check=True).stdout
    costs = {name: float(value) for name, value in
             re.findall(r"bench_Input::(\w+)\(\):\s+([\d.]+) msecs per iteration", out)}
    rate = re.search(r"sustainedDialChanges\(\): (\d+) changes per second \((.*)\)", out)
    return costs, int(rate.group(1)), rate.group(2)


def qtest_costs(bench_dir, env, program, test_class, rounds):
    """The median milliseconds of each QBENCHMARK of a Qt Test benchmark."""
    out = subprocess.run([os.path.join(bench_dir, program), "-median", str(rounds)], env=env,
                         capture_output=True, text=True, check=True).stdout
    return {name: float(value) for name, value in
            re.findall(rf"{test_class}::(\w+)\(\):\s+([\d.]+) msecs per iteration", out)}


CATEGORIES = [
    ("espelho's own code", r"espelho_firstframe"),
    ("fonts: fontconfig, FreeType, HarfBuzz, expat", r"libfontconfig|libfreetype|libharfbuzz|libexpat|libpng|libz\.|libbz2|libbrotli"),
    ("Qt Widgets: widgets and style", r"libQt6Widgets"),
    ("Qt Gui: painting, text, images", r"libQt6Gui"),
    ("Qt Core: objects, events, plugins", r"libQt6Core|libicu|libdouble-conversion|libpcre2|libb2|libzstd|libglib|libgthread|libQt6DBus|libdbus"),
    ("platform plugin", r"libqoffscreen|libqxcb|libQt6XcbQpa|libxcb|libX|libxkb|libEGL|libGL|libgbm"),
    ("dynamic loader", r"ld-linux"),
    ("C and C++ runtime", r"libc\.so|libstdc\+\+|libm\.so|libgcc"),
]


def profile(bench_dir, env, name):
    """Instructions to the first frame, per category of shared object (callgrind)."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                        os.path.join(bench_dir, PROGRAMS[name])], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        report = subprocess.run(["callgrind_annotate", "--inclusive=no", "--threshold=100", out],
                                capture_output=True, text=True, check=True).stdout
    totals = {label: 0 for label, _ in CATEGORIES}
    totals["other"] = 0
    for count, obj in re.findall(r"^\s*([\d,]+) \([^)]*\)\s+\S.*\[(.+)\]\s*$", report, re.M):
        label = next((label for label, pattern in CATEGORIES if re.search(pattern, obj)), "other")
        totals[label] += int(count.replace(",", ""))
    return totals


def ratio(a, b):
    return f"{a / b:.2f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--no-profile", action="store_true")
    args = parser.parse_args()
    bench_dir = os.path.join(args.build, "bench")

    # No window manager: its reparenting would add to every start-up measured.
    session = XSession(window_manager=False)
    base = {k: v for k, v in session.env().items() if not k.startswith("QT_")}
    platforms = {
        "offscreen": dict(base, QT_QPA_PLATFORM="offscreen"),
        "Xvfb": dict(base, QT_QPA_PLATFORM="xcb"),
    }
    try:
        rows = []
        for platform, env in platforms.items():
            medians = start_up(bench_dir, env, args.runs)
            mine, widgets, empty = (medians[name] for name in PROGRAMS)
            for i, what in ((0, "start-up to first frame, ms"), (1, "whole process, ms"),
                            (2, "peak RSS, MiB")):
                rows.append((f"{what} ({platform})", mine[i], widgets[i], ratio(mine[i], widgets[i]),
                             empty[i], ratio(mine[i], empty[i])))
        print(f"Start-up and memory: medians of {args.runs} interleaved runs of each program\n")
        print("| measure | espelho | same widgets | ratio | empty window | ratio |")
        print("|---|---:|---:|---:|---:|---:|")
        for measure, *figures in rows:
            print(f"| {measure} | " + " | ".join(
                f"{f:.1f}" if isinstance(f, float) else f for f in figures) + " |")

        print("\nInput (Qt Test benchmarks, medians of 11), at 1x and 2x scale\n")
        scaled = {f"{platform} {scale}x": dict(env, QT_SCALE_FACTOR=str(scale))
                  for scale in (1, 2) for platform, env in platforms.items()}
        print("| measure | " + " | ".join(scaled) + " | goal |")
        print("|---|" + "---:|" * (len(scaled) + 1))
        results = {name: input_costs(bench_dir, env) for name, env in scaled.items()}
        frame = "< 16.7 (a frame at 60 Hz)"
        for key, what, goal in (("inputChangeToRepaintedDiagram", "one input change to repainted diagram, ms", frame),
                                ("bareSpinBoxAndLabelChange", "baseline: the same change in bare widgets, ms", ""),
                                ("diagramPaint", "one paint of the diagram, ms", frame)):
            print(f"| {what} | " + " | ".join(f"{results[name][0][key]:.3f}" for name in scaled)
                  + f" | {goal} |")
        print("| dial changes absorbed per second | "
              + " | ".join(str(results[name][1]) for name in scaled) + " | |")
        for name, (_, _, detail) in results.items():
            print(f"\n{name}: 10,000 posted dial key presses: {detail}.", end="")
        print()

        print("\nLab notebook of 999 readings, each change written to its file"
              " (Qt Test benchmarks, medians of 5)\n")
        print("| measure | " + " | ".join(platforms) + " | goal |")
        print("|---|" + "---:|" * (len(platforms) + 1))
        costs = {name: qtest_costs(bench_dir, env, "bench_notebook", "bench_Notebook", 5)
                 for name, env in platforms.items()}
        for key, what, goal in (("recordInFullNotebook", "a reading recorded and removed, ms", "< 100 (a key press felt as instant)"),
                                ("recordShownByItsWindow", "the same, the notebook's window showing both, ms", "< 200"),
                                ("graphOfFullNotebook", "the graph's content of the full notebook, ms", frame)):
            print(f"| {what} | " + " | ".join(f"{costs[name][key]:.2f}" for name in platforms)
                  + f" | {goal} |")

        print("\nThe micrometer eyepiece's frame, 620 × 150 (Qt Test benchmarks, medians of 11)\n")
        print("| measure | " + " | ".join(platforms) + " | goal |")
        print("|---|" + "---:|" * (len(platforms) + 1))
        costs = {name: qtest_costs(bench_dir, env, "bench_eyepiece", "bench_Eyepiece", 11)
                 for name, env in platforms.items()}
        for key, what in (("drumStepRepainted", "a drum's step, the view repainted, ms"),
                          ("readingTakenRepainted", "a reading taken, the spot moved and drawn, ms")):
            print(f"| {what} | " + " | ".join(f"{costs[name][key]:.3f}" for name in platforms)
                  + " | < 1 |")

        if not args.no_profile and shutil.which("valgrind"):
            env = platforms["offscreen"]
            profiles = {name: profile(bench_dir, env, name) for name in PROGRAMS}
            print("\nWhere start-up goes (callgrind, offscreen, millions of instructions from exec to exit after the first frame)\n")
            print("| part | espelho | same widgets | empty window |")
            print("|---|---:|---:|---:|")
            for label in list(profiles["espelho"]):
                figures = [profiles[name][label] / 1e6 for name in PROGRAMS]
                if any(f >= 0.05 for f in figures):
                    print(f"| {label} | " + " | ".join(f"{f:.1f}" for f in figures) + " |")
            totals = [sum(profiles[name].values()) / 1e6 for name in PROGRAMS]
            print("| total | " + " | ".join(f"{f:.1f}" for f in totals) + " |")
    finally:
        session.close()


if __name__ == "__main__":
    main()
