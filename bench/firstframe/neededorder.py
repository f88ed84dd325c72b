#!/usr/bin/env python3
"""Writes the order in which the release link names the libraries the app loads at its start.

The loader looks each symbol every library needs up in the executable's needed libraries in their order,
then in their own needs, breadth first, so a symbol defined in a library loaded only as a need of a need
walks past every library named before it. The app named Qt's libraries and the C and C++ runtime first
and the rest in the graph's order: SQLite's calls to its own functions, the Templates library's, D-Bus's
and ICU's each walked twelve to forty libraries. This list names every library at least ten look-ups end
in, the most looked-up first, so that the start's look-ups walk about a fifth fewer libraries. Run it on a
release build after the app links a library more or less (a library the list names that the system has
not is skipped by the link; one it leaves out is loaded where it was):

    bench/firstframe/neededorder.py build/bench/app/main/kelvaro app/main/neededorder.txt

The app is started the way the first-frame benchmark starts it, once, with the loader writing each binding.
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

from startorder import APP_ARGUMENTS, start_environment

MIN_LOOKUPS = 10
# Named by the link itself, ahead of this list (app/main/CMakeLists.txt), or the loader and the kernel's.
NEVER = ("ld-linux-x86-64.so.2", "linux-vdso.so.1")


def loaded_at_start(app):
    """The sonames the loader maps with the executable, before any plugin is opened."""
    listing = subprocess.run([app], env=dict(os.environ, LD_TRACE_LOADED_OBJECTS="1"), capture_output=True,
                             text=True, check=True).stdout
    return {line.split()[0] for line in listing.splitlines() if line.strip()}


def lookups_by_library(app):
    counts = collections.Counter()
    binding = re.compile(r"binding file \S+ \[0\] to (\S+) \[0\]")
    with tempfile.TemporaryDirectory(prefix="kelvaro-neededorder.") as folder:
        log = os.path.join(folder, "bindings")
        env = dict(start_environment(folder), LD_DEBUG="bindings", LD_DEBUG_OUTPUT=log)
        subprocess.run([app] + APP_ARGUMENTS, env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        for name in os.listdir(folder):
            if not name.startswith("bindings."):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as lines:
                for line in lines:
                    match = binding.search(line)
                    if match:
                        counts[os.path.basename(match.group(1))] += 1
    return counts


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: neededorder.py <kelvaro executable> <list to write>")
    app = os.path.realpath(sys.argv[1])
    start = loaded_at_start(app)
    counts = lookups_by_library(app)
    order = [name for name, n in counts.most_common()
             if n >= MIN_LOOKUPS and name in start and name not in NEVER]
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("# Written by bench/firstframe/neededorder.py: the libraries the start's symbol look-ups end in,\n"
                  "# the most looked-up first.\n")
        out.write("\n".join(order) + "\n")
    print("%d libraries of %d loaded at the start" % (len(order), len(start)))


if __name__ == "__main__":
    main()
