#!/usr/bin/env python3
"""The large demo store's runs of the benchmarks of what a user waits for, for the table of bench/goals.tsv.
  benchlarge.py RESULT.json            names each benchmark of the file with "Large" after its "BM_", in place
  benchlarge.py --peak SMALL LARGE OUT writes OUT: BM_LargeStorePeak, the peak resident size after every module's
                                       open on the large store (mb_large) against the small store's (mb_small)"""
import json
import sys


def rename(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    for run in data.get("benchmarks", []):
        for key in ("name", "run_name"):
            if run.get(key, "").startswith("BM_") and not run[key].startswith("BM_Large"):
                run[key] = "BM_Large" + run[key][3:]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)


def peak_of(path):
    with open(path, encoding="utf-8") as f:
        for run in json.load(f).get("benchmarks", []):
            if run.get("name", "").split("/")[0] in ("BM_PeakAfterEveryModule", "BM_LargePeakAfterEveryModule"):
                return float(run["mb_peak"])
    return None


def peak(small_path, large_path, out_path):
    small, large = peak_of(small_path), peak_of(large_path)
    if not small or large is None:
        print("bench: no peak after every module's open in both runs", file=sys.stderr)
        return
    run = {"name": "BM_LargeStorePeak", "run_type": "iteration", "mb_large": large, "mb_small": small,
           "peak_ratio": large / small}
    with open(out_path, "w", encoding="utf-8") as f:
        json.dump({"benchmarks": [run]}, f, indent=1)


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "--peak":
        peak(*sys.argv[2:])
    elif len(sys.argv) == 2:
        rename(sys.argv[1])
    else:
        sys.exit(__doc__)
