#!/usr/bin/env python3
"""Prints one table of the benchmark figures that have goals: each figure, its goal and whether it is
within. Reads the goals file and the JSON results Google Benchmark wrote (--benchmark_out).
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
            name, counter, direction, goal, what = line.split("\t", 4)
            goals.append((name, counter, direction, None if goal == "-" else float(goal), what))
    return goals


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


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    goals = read_goals(argv[1])
    runs = read_runs(argv[2:])
    rows = []
    for name, counter, direction, goal, what in goals:
        run = runs.get(name)
        goal_text = "-" if goal is None else ("<= " if direction == "max" else ">= ") + f"{goal:g}"
        if run is None:
            rows.append((what, "not run", goal_text, "missing"))
        elif run.get("error_occurred"):
            rows.append((what, "error", goal_text, run.get("error_message", "error")[:40]))
        elif counter not in run:
            rows.append((what, "no figure", goal_text, "missing"))
        else:
            value = float(run[counter])
            rows.append((what, f"{value:.3f}", goal_text, verdict(direction, goal, value)))
    header = ("figure", "value", "goal", "")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(4)]
    print()
    print("  ".join(h.ljust(w) for h, w in zip(header, widths)).rstrip())
    print("  ".join("-" * w for w in widths))
    for row in rows:
        print("  ".join(c.ljust(w) for c, w in zip(row, widths)).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
