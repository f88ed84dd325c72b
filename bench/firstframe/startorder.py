#!/usr/bin/env python3
"""Writes the list of the app's own functions and read-only data its start uses before the first frame,
for the release link.

The release build links the kelvaro executable with these first, side by side: spread over its text and
read-only data, the few hundred kilobytes the start uses were faulted in 64 kB at a time and kept about
eight megabytes of the executable resident at the first frame. Run it on a release build after changes
to the start (a stale list only packs less; a name that is gone is skipped by the linker). It takes about
a quarter of an hour, most of it reading lackey's trace:

    bench/firstframe/startorder.py build/bench/app/main/kelvaro app/main/startorder.txt

The app is started the way the first-frame benchmark starts it (offscreen, a folder of its own, a closed
loopback server), once under callgrind, which names every function it runs, and once under lackey, whose
trace of every load and store finds the data; what lies in the executable is kept. The resource blobs
all share one name, and the start reads a few bytes of a few of them: they are left where they are.
"""
import bisect
import os
import re
import subprocess
import sys
import tempfile
import time

APP_ARGUMENTS = ["--quit-after-first-frame", "--in-memory-keychain", "--server", "http://127.0.0.1:9"]


def start_environment(folder):
    os.makedirs(os.path.join(folder, "run"), mode=0o700)
    return dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=folder + "/config",
                XDG_DATA_HOME=folder + "/data", XDG_CACHE_HOME=folder + "/cache", XDG_RUNTIME_DIR=folder + "/run",
                KELVARO_GROUP_DIR=folder + "/group", USER="kelvaro-startorder-%d" % os.getpid())


def run_to_first_frame(app, profile):
    with tempfile.TemporaryDirectory(prefix="kelvaro-startorder.") as folder:
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + profile, "--demangle=no",
                        "--compress-strings=no", "--compress-pos=no", app] + APP_ARGUMENTS,
                       env=start_environment(folder), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


def executable_range(pid, app):
    """Where valgrind loaded the executable: its segments, the first from offset 0 and the next one its
    code. (Valgrind maps the file elsewhere too, to read it.)"""
    for _ in range(600):
        segments = []
        with open("/proc/%d/maps" % pid, encoding="utf-8") as maps:
            for line in maps:
                fields = line.split()
                if len(fields) > 5 and os.path.realpath(fields[5]) == app:
                    low, high = (int(x, 16) for x in fields[0].split("-"))
                    segments.append((low, high, fields[1], int(fields[2], 16)))
        for i, (low, high, _, offset) in enumerate(segments):
            if offset == 0 and i + 1 < len(segments) and segments[i + 1][0] == high and "x" in segments[i + 1][2]:
                end = high
                for next_low, next_high, _, _ in segments[i + 1:]:
                    if next_low != end:
                        break
                    end = next_high
                return low, end
        time.sleep(0.05)
    sys.exit("the executable was never loaded")


def data_touched(app):
    """Offsets in the executable of every 8-byte word the start loads or stores."""
    seen = set()
    with tempfile.TemporaryDirectory(prefix="kelvaro-startorder.") as folder:
        read_end, write_end = os.pipe()
        run = subprocess.Popen(["valgrind", "--tool=lackey", "--trace-mem=yes", "--log-fd=%d" % write_end, app]
                               + APP_ARGUMENTS, env=start_environment(folder), pass_fds=(write_end,),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        low, high = executable_range(run.pid, app)
        with os.fdopen(read_end, "rb", buffering=1 << 20) as trace:
            for line in trace:
                # " L addr,size", " S ...", " M ..."; instruction lines start with "I".
                if line[0] != 32:
                    continue
                address = int(line[3:line.index(b",")], 16)
                if low <= address < high:
                    seen.add((address - low) >> 3 << 3)
        if run.wait() != 0:
            sys.exit("the start under lackey failed")
    return seen


def read_only_ranges(app):
    """The addresses of the executable's .rodata sections. The data the loader relocates is written
    whole at launch, so its order does not matter."""
    ranges = []
    headers = subprocess.run(["readelf", "-SW", app], capture_output=True, text=True, check=True).stdout
    for line in headers.splitlines():
        match = re.match(r"\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", line)
        if match and match.group(1).startswith(".rodata"):
            start = int(match.group(2), 16)
            ranges.append((start, start + int(match.group(3), 16)))
    return ranges


def data_symbols(app, offsets):
    """The read-only data symbols holding any of `offsets` (the executable is mapped from its offset 0)."""
    ranges = read_only_ranges(app)
    symbols = []
    nm = subprocess.run(["nm", "-S", app], capture_output=True, text=True, check=True).stdout
    for line in nm.splitlines():
        fields = line.split()
        if len(fields) != 4 or "qt_resource_data" in fields[3]:
            continue
        address = int(fields[0], 16)
        if any(start <= address < end for start, end in ranges):
            symbols.append((address, int(fields[1], 16), fields[3]))
    symbols.sort()
    starts = [s[0] for s in symbols]
    names = set()
    for offset in offsets:
        i = bisect.bisect_right(starts, offset) - 1
        if i >= 0 and offset < symbols[i][0] + symbols[i][1]:
            names.add(symbols[i][2])
    return sorted(names)


def functions_of(profile, app):
    names = set()
    in_app = False
    for line in open(profile, encoding="utf-8", errors="replace"):
        if line.startswith("ob="):
            in_app = os.path.realpath(line[3:].strip()) == app
        elif line.startswith("fn=") and in_app:
            # "name'2" is callgrind's name for a function's second recursion level.
            name = re.sub(r"'\d+$", "", line[3:].strip())
            if not name.startswith(("0x", "(")):
                names.add(name)
    return sorted(names)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: startorder.py <kelvaro executable> <list to write>")
    app = os.path.realpath(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        profile = os.path.join(scratch, "callgrind.out")
        run_to_first_frame(app, profile)
        functions = functions_of(profile, app)
    data = data_symbols(app, data_touched(app))
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(functions + data) + "\n")
    print("%d functions, %d data" % (len(functions), len(data)))


if __name__ == "__main__":
    main()
