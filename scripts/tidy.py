#!/usr/bin/env python3
"""Runs clang-tidy over every translation unit of a configured build that holds tracked sources.

A unity unit of the build (a generated file that includes a batch of a library's or a test
folder's sources) is checked as the compiler sees it, in one run: parsing Qt's, QCoro's and
GoogleTest's headers and matching every check over them is most of a run's cost, and a batch shares
it as the build does (test folders in batches: 175 units instead of 382, the test files' share
of a cold run about halved, the whole run about a third shorter). Findings still name the source file and line. A batch that also holds
generated code (the QML cache's and the type registrations' sources) is checked without it, through
a unit of our own with the same flags: that code is not ours, no finding in it is reported, and
matching over it is paid for nothing. Every configured check stays: the set has found faults here
(64-bit products, moves that moved nothing, copies of kept elements, whole-second division,
coroutine reference parameters), and measured per check (--enable-check-profile) none takes
more than a tenth of the matching time, so dropping one would save little and lose what it catches.

A unit whose check came back clean is remembered in a result cache, keyed by
everything that decides the outcome: the unit's preprocessed text, the text of
every project file it reads (comments carry NOLINT), the compile flags, every
.clang-tidy file, the clang-tidy version and this script. Only clean results
are cached, so a finding is reported again on every run until it is fixed.

usage: tidy.py BUILD_DIR [-j N] [FILE...]     (FILE: check only the units that hold these sources)
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import resource
import shlex
import subprocess
import sys
import time

TIDY = os.environ.get("CLANG_TIDY", "clang-tidy-16")
CLANGXX = os.environ.get("CLANGXX", "clang++-16")
# Folders that hold the project's own code; findings in any other header are not ours.
OWN_DIRS = ("kvkit", "app", "extensions", "testserver", "tests", "bench", "fuzz")
# The build's -Werror would turn clang's own compiler warnings into errors; only the
# configured checks are findings here.
EXTRA_ARGS = ["-Wno-error"]
QUERY = os.environ.get("CLANG_QUERY", "clang-query-16")
COROUTINE_CHECK = "cppcoreguidelines-avoid-reference-coroutine-parameters"
# A reference parameter of a function that is itself a coroutine: a co_await, co_return or
# co_yield whose innermost enclosing function is the parameter's own.
COROUTINE_PARAMS = ('parmVarDecl(hasType(referenceType()), hasDeclContext(functionDecl().bind("f")), '
    'hasDeclContext(functionDecl(hasDescendant(stmt(anyOf(coawaitExpr(), coreturnStmt(), coyieldExpr()), '
    'forFunction(equalsBoundNode("f")))))))')
BINDS = re.compile(r'^(/[^:\n]+):(\d+):(\d+): note: "root" binds here', re.M)
DIAG = re.compile(r"^(?P<path>[^:\n ]+):(?P<line>\d+):(?P<col>\d+): (?P<kind>error|warning|note): ")
LINE_MARKER = re.compile(rb'^# \d+ "([^"]+)"', re.M)
UNITY = re.compile(r"/Unity/unity_\d+_cxx\.cxx$")
UNITY_MEMBER = re.compile(r'^#include "([^"]+)"', re.M)
# The including line of a unity unit is the build's, not a finding in our code.
UNITY_INCLUDE_CHECK = "bugprone-suspicious-include"
MISSING_FILE = re.compile(r"fatal error: '[^']+' file not found")


def ere_escape(text):
    return re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", text)


def tracked_files(root):
    out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "*.cpp"], check=True, capture_output=True).stdout
    return {os.path.join(root, p) for p in out.decode().split("\0") if p}


def compile_args(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def flag_args(entry):
    """The unit's compile flags: no compiler, output, dependency file or -c."""
    args = compile_args(entry)[1:]
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD"):
            continue
        out.append(a)
    return out


def preprocess_args(entry):
    """The unit's compile command turned into a clang preprocessor run on stdout."""
    return [CLANGXX, "-E", *EXTRA_ARGS, *flag_args(entry), "-o", "-"]


def tool_source_args(entry):
    """How clang-tidy and clang-query are told a unit and its flags: by the build's compile database, or, for a
    unit of our own making that the database does not list, by its flags after '--'."""
    if "own_unit" not in entry:
        return [entry["file"]]
    return [entry["file"], "--", *[a for a in flag_args(entry) if a != entry["file"]]]


def trimmed_unit(build, entry, path, members):
    """A unity unit of the build without its generated members (QML cache and type registration code that
    qmlcachegen and qmltyperegistrar write): the same flags, our files in the same order. Returns the entry."""
    own = os.path.join(build, "tidy-units", os.path.relpath(path, build))
    text = "".join(f'#include "{m}"\n' for m in members)
    os.makedirs(os.path.dirname(own), exist_ok=True)
    try:
        with open(own) as f:
            same = f.read() == text
    except OSError:
        same = False
    if not same:
        with open(own, "w") as f:
            f.write(text)
    args = [own if a == entry["file"] or a == path else a for a in compile_args(entry)]
    trimmed = {k: v for k, v in entry.items() if k != "command"}
    return dict(trimmed, arguments=args, file=own, own_unit=True)


class Linter:
    def __init__(self, root, build, cache_dir):
        self.root = root
        self.build = build
        self.cache_dir = cache_dir
        self.header_filter = "^" + ere_escape(root) + "/(" + "|".join(OWN_DIRS) + ")/"
        version = subprocess.run([TIDY, "--version"], check=True, capture_output=True).stdout
        configs = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", ".clang-tidy", "*/.clang-tidy"],
            check=True, capture_output=True).stdout.decode().split("\0")
        h = hashlib.sha256(version)
        for name in sorted(c for c in configs if c):
            h.update(name.encode() + b"\0")
            with open(os.path.join(root, name), "rb") as f:
                h.update(f.read() + b"\0")
        with open(os.path.abspath(__file__), "rb") as f:
            h.update(f.read())
        h.update(self.normalise(self.header_filter.encode()))
        self.setup_key = h.digest()

    def normalise(self, data):
        # Clones in different folders share entries, as they do in the compiler cache.
        return data.replace(self.root.encode(), b"@ROOT@")

    def cache_key(self, entry):
        """Returns (key, error): key is None when the unit does not preprocess; error says why."""
        pp = subprocess.run(preprocess_args(entry), cwd=entry["directory"], capture_output=True)
        if pp.returncode != 0:
            return None, pp.stderr.decode(errors="replace")
        h = hashlib.sha256(self.setup_key)
        h.update(self.normalise(json.dumps(compile_args(entry)[1:]).encode()))
        h.update(self.normalise(pp.stdout))
        own = sorted({p for p in LINE_MARKER.findall(pp.stdout) if p.startswith(self.root.encode() + b"/")})
        for path in own:
            try:
                with open(path, "rb") as f:
                    h.update(self.normalise(path) + b"\0" + f.read())
            except OSError:
                pass
        return h.hexdigest(), ""

    def cache_path(self, key):
        return os.path.join(self.cache_dir, key[:2], key[2:])

    def check(self, entry, key):
        """Returns (status, output): status is cached, clean or findings. key None: not cacheable."""
        if key and os.path.exists(self.cache_path(key)):
            os.utime(self.cache_path(key))
            return "cached", ""
        cmd = [TIDY, "-p", self.build, "--quiet", "--header-filter=" + self.header_filter]
        cmd += ["--extra-arg=" + a for a in EXTRA_ARGS]
        cmd += tool_source_args(entry)
        run = subprocess.run(cmd, cwd=entry["directory"] if "own_unit" in entry else self.root, capture_output=True,
            text=True)
        blocks = split_blocks(run.stdout)
        kept = blocks
        if UNITY.search(entry["file"]):
            kept = [b for b in kept if not is_unity_include(b, entry["file"])]
        kept = self.confirm_coroutine_findings(entry, kept)
        if not any(DIAG.match(b) for b in blocks):
            clean = run.returncode == 0
        else:
            # clang-tidy exits with 1 for the findings it printed; all of them may have been dropped
            clean = not any(DIAG.match(b) for b in kept) and run.returncode in (0, 1)
        if clean:
            if key:
                path = self.cache_path(key)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w"):
                    pass
            return "clean", ""
        output = "\n".join(kept)
        if not any(DIAG.match(b) for b in kept):
            output += run.stdout + run.stderr
        return "findings", output

    def confirm_coroutine_findings(self, entry, blocks):
        """Drops the coroutine check's findings that are not a coroutine's own parameter.

        clang-tidy 16 flags every reference parameter anywhere under a function that holds a
        co_await: plain lambdas inside a coroutine, the closure's implicit copy constructor, and
        the parameters of a function that merely contains a coroutine lambda. clang-query finds
        the parameters of the coroutines themselves (what later clang-tidy releases report); a
        finding stays when it is one of them, or when clang-query cannot tell.
        """
        if not any(DIAG.match(b) and f"[{COROUTINE_CHECK}" in b.split("\n", 1)[0] for b in blocks):
            return blocks
        cmd = [QUERY, "-p", self.build, *("--extra-arg=" + a for a in EXTRA_ARGS), "-c", "set output diag", "-c",
            "set bind-root true", "-c", "match " + COROUTINE_PARAMS, *tool_source_args(entry)]
        run = subprocess.run(cmd, cwd=entry["directory"] if "own_unit" in entry else self.root, capture_output=True,
            text=True)
        if run.returncode != 0 or "Match #" not in run.stdout and "0 matches." not in run.stdout:
            return blocks
        confirmed = {(os.path.normpath(p), int(l), int(c)) for p, l, c in BINDS.findall(run.stdout)}
        kept = []
        for block in blocks:
            m = DIAG.match(block)
            if m and f"[{COROUTINE_CHECK}" in block.split("\n", 1)[0]:
                where = (os.path.normpath(m.group("path")), int(m.group("line")), int(m.group("col")))
                if where not in confirmed:
                    continue
            kept.append(block)
        return kept


def is_unity_include(block, unit):
    m = DIAG.match(block)
    return bool(m) and os.path.normpath(m.group("path")) == unit and f"[{UNITY_INCLUDE_CHECK}" in block.split("\n", 1)[0]


def build_generated(build, jobs):
    """Builds the autogen targets (moc's output, generated headers) of the build."""
    out = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], capture_output=True, text=True).stdout
    targets = re.findall(r"^([A-Za-z0-9_.+-]+_autogen): phony$", out, re.M)
    if targets:
        print(f"tidy: units include generated files; building {len(targets)} autogen targets", flush=True)
        subprocess.run(["cmake", "--build", build, "-j", str(jobs), "--target", *targets], stdout=subprocess.DEVNULL)


def split_blocks(output):
    """One block per diagnostic with its source lines and notes."""
    blocks, current = [], []
    for line in output.splitlines():
        m = DIAG.match(line)
        if m and m.group("kind") != "note" and current:
            blocks.append(current)
            current = []
        current.append(line)
    if current:
        blocks.append(current)
    return ["\n".join(b) for b in blocks]


def prune(cache_dir, days=30):
    limit = time.time() - days * 86400
    for dirpath, _, names in os.walk(cache_dir):
        for n in names:
            p = os.path.join(dirpath, n)
            try:
                if os.path.getmtime(p) < limit:
                    os.unlink(p)
            except OSError:
                pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    ap.add_argument("files", nargs="*", help="only these source files")
    opts = ap.parse_intermixed_args()

    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True, capture_output=True,
        text=True).stdout.strip()
    build = os.path.abspath(opts.build)
    cache_dir = os.environ.get("KV_TIDY_CACHE", os.path.join(os.path.expanduser("~"), ".cache", "kelvaro-tidy"))
    with open(os.path.join(build, "compile_commands.json")) as f:
        database = json.load(f)

    tracked = tracked_files(root)
    asked = {os.path.abspath(p) for p in opts.files}
    units, seen = [], set()
    for entry in database:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        members = [path]
        if UNITY.search(path):
            with open(path) as f:
                members = [os.path.normpath(m) for m in UNITY_MEMBER.findall(f.read())]
        ours = [m for m in members if m in tracked]
        if not [m for m in ours if m not in seen] or (asked and not asked & set(ours)):
            continue
        if len(ours) < len(members):
            entry = trimmed_unit(build, entry, path, ours)
        else:
            entry = dict(entry, file=path)
        new = [m for m in ours if m not in seen]
        seen.update(new)
        units.append(dict(entry, members=new))
    units.sort(key=lambda e: e["members"][0])
    missing = sorted(tracked - seen) if not asked else sorted(asked - seen)

    linter = Linter(root, build, cache_dir)
    start = time.monotonic()
    counts = {"cached": 0, "clean": 0, "findings": 0}
    printed = set()  # a header's finding comes back from every unit that includes it
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        keys = list(pool.map(linter.cache_key, units))
        # Nothing we track includes moc's output today; when a unit does, its generated files are made
        # once here, so a plain lint run never has to build the libraries first.
        if any(key is None and MISSING_FILE.search(err) for key, err in keys):
            build_generated(build, opts.jobs)
            keys = [k if k[0] else linter.cache_key(u) for u, k in zip(units, keys)]
        futures = {pool.submit(linter.check, u, k[0]): u for u, k in zip(units, keys)}
        for done, fut in enumerate(concurrent.futures.as_completed(futures), 1):
            status, output = fut.result()
            counts[status] += 1
            if status == "findings":
                unit = futures[fut]
                names = ", ".join(os.path.relpath(m, root) for m in unit["members"])
                print(f"tidy: findings while checking {names}:", flush=True)
                for block in split_blocks(output):
                    block = block.replace(root + "/", "")
                    if block not in printed:
                        printed.add(block)
                        print(block, flush=True)
            if done % 50 == 0:
                print(f"tidy: {done}/{len(units)} units, {time.monotonic() - start:.0f} s", flush=True)

    elapsed = time.monotonic() - start
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    print(f"tidy: {len(units)} units ({counts['cached']} cached, {counts['clean']} checked clean, "
          f"{counts['findings']} with findings) in {elapsed:.0f} s, {used.ru_utime + used.ru_stime:.0f} s of CPU")
    if missing:
        folders = sorted({os.path.dirname(os.path.relpath(p, root)) for p in missing})
        print(f"tidy: {len(missing)} tracked sources are in no target of this build and were not checked: "
              + ", ".join(folders))
        if asked:
            return 2
    prune(cache_dir)
    if counts["findings"]:
        found = sum(1 for b in printed if DIAG.match(b))
        print(f"tidy: {found} findings; each names the file and line and, in brackets, the check")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
