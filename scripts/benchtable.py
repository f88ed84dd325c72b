#!/usr/bin/env python3
"""Prints one table of the benchmark figures that have goals: each figure, its goal, whether it is
within, and the two measures it is the ratio of (what was measured and its floor, measured in the same
run). Reads the goals file and the JSON results Google Benchmark wrote (--benchmark_out).
Usage: benchtable.py GOALS RESULT.json...   Exits 0 whatever the figures are: a benchmark reports."""
import json
import sys


def read_goals(path):
    goals = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            name, counter, direction, goal, measures, what = line.split("\t", 5)
            measures = [] if measures == "-" else measures.split()
            goals.append((name, counter, direction, None if goal == "-" else float(goal), measures, what))
    return goals


def unit(counter):
    """The unit a counter's name gives: ms_decode, hit_ms, s_app, mb_app, p95_ms."""
    parts = counter.lower().split("_")
    for token, shown in (("ms", "ms"), ("us", "us"), ("s", "s"), ("mb", "MB"), ("kb", "kB")):
        if token in parts:
            return shown
    return ""


def measure_text(run, counter):
    if counter not in run:
        return "-"
    value = float(run[counter])
    text = f"{value:.3g}" if abs(value) < 1000 else f"{value:.0f}"
    return f"{text} {unit(counter)}".rstrip()


def read_runs(paths):
    """The last run of each benchmark, by its name without Google Benchmark's suffixes."""
    runs = {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as error:
            print(f"bench: {path} unreadable ({error})", file=sys.stderr)
            continue
        for run in data.get("benchmarks", []):
            if run.get("run_type", "iteration") != "iteration":
                continue
            runs[run.get("name", "").split("/")[0]] = run
    return runs


def verdict(direction, goal, value):
    if direction == "none" or goal is None:
        return "reported"
    within = value <= goal if direction == "max" else value >= goal
    return "within" if within else "missed"


def expand(goals, runs):
    """Each goal with its run; a name ending in '*' stands for every run it starts, named with its label."""
    for name, counter, direction, goal, measures, what in goals:
        if not name.endswith("*"):
            yield name, counter, direction, goal, measures, what, runs.get(name)
            continue
        matched = [n for n in runs if n.startswith(name[:-1])]
        if not matched:
            yield name, counter, direction, goal, measures, what, None
        for run_name in matched:
            run = runs[run_name]
            label = run.get("label") or run_name[len(name) - 1:]
            yield run_name, counter, direction, goal, measures, f"{what} {label}", run


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    goals = read_goals(argv[1])
    runs = read_runs(argv[2:])
    rows = []
    for name, counter, direction, goal, measures, what, run in expand(goals, runs):
        goal_text = "-" if goal is None else ("<= " if direction == "max" else ">= ") + f"{goal:g}"
        measured = [measure_text(run or {}, m) for m in measures] + ["-", "-"]
        if run is None:
            rows.append((what, "not run", goal_text, "missing", "-", "-"))
        elif run.get("error_occurred"):
            rows.append((what, "error", goal_text, run.get("error_message", "error")[:40], "-", "-"))
        elif counter not in run:
            rows.append((what, "no figure", goal_text, "missing", measured[0], measured[1]))
        else:
            value = float(run[counter])
            rows.append((what, f"{value:.3f}", goal_text, verdict(direction, goal, value), measured[0], measured[1]))
    header = ("figure", "value", "goal", "", "measured", "floor")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    print()
    print("  ".join(h.ljust(w) for h, w in zip(header, widths)).rstrip())
    print("  ".join("-" * w for w in widths))
    for row in rows:
        print("  ".join(c.ljust(w) for c, w in zip(row, widths)).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
