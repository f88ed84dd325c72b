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

With --since BASE_FILE only the units a change touches are checked (CI's lint): BASE_FILE names
revisions whose whole tree passed this script (make lint writes them). A unit counts as touched when a
file of ours it reads (its members and, by their #include lines, every header of ours they reach)
differs from the revision's, or when its compile flags or its batch's members differ from what the
revision's own configuration gives (configured once under BUILD_DIR/tidy-base). Everything is checked
when no named revision is in the clone and an ancestor of HEAD, when a .clang-tidy file or this script changed, or when
clang-tidy's version is not the revision's. Every other unit reads exactly what it read when it was
checked clean, so it would come back clean again.

usage: tidy.py BUILD_DIR [-j N] [--since BASE_FILE] [FILE...]
       (FILE: check only the units that hold these sources)
"""

import argparse
import concurrent.futures
import functools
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
    return list(split_command(entry["command"]))


@functools.lru_cache(maxsize=None)
def split_command(command):
    return tuple(shlex.split(command))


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


INCLUDE_LINE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^">\n]+)[">]', re.M)
# What decides a unit's outcome beside its text: a change to any of these checks everything.
TIDY_SETUP = re.compile(r"(^|/)\.clang-tidy$|^scripts/tidy\.py$")


def tool_version():
    out = subprocess.run([TIDY, "--version"], check=True, capture_output=True, text=True).stdout
    m = re.search(r"version (\S+)", out)
    return m.group(1) if m else out.strip()


def read_bases(base_file):
    """The (revision, clang-tidy version) lines of a base file, comments left out."""
    bases = []
    try:
        with open(base_file) as f:
            for line in f:
                fields = line.split("#", 1)[0].split()
                if len(fields) >= 2:
                    bases.append((fields[0], fields[1]))
    except OSError:
        pass
    return bases


def git(root, *args):
    return subprocess.run(["git", "-C", root, *args], capture_output=True, text=True)


def is_ancestor(root, revision):
    """Whether the revision is in the clone and HEAD descends from it."""
    return git(root, "merge-base", "--is-ancestor", revision, "HEAD").returncode == 0


def changed_since(root, revision):
    """Paths (relative to root) that differ between the revision and the working tree, untracked files
    included; None when the revision is not in the clone."""
    if git(root, "cat-file", "-e", revision + "^{commit}").returncode != 0:
        return None
    diff = git(root, "diff", "--name-only", "--no-renames", "-z", revision, "--")
    if diff.returncode != 0:
        return None
    untracked = git(root, "ls-files", "--others", "--exclude-standard", "-z").stdout
    return {p for p in (diff.stdout + untracked).split("\0") if p}


def include_dirs(entry, root):
    """The unit's include folders inside the tree, in order (-I, -iquote, -isystem)."""
    args = flag_args(entry)
    dirs = []
    for i, a in enumerate(args):
        for flag in ("-I", "-iquote", "-isystem"):
            if not a.startswith(flag):
                continue
            d = a[len(flag):] or (args[i + 1] if i + 1 < len(args) else "")
            d = os.path.normpath(os.path.join(entry["directory"], d))
            if d == root or d.startswith(root + "/"):
                dirs.append(d)
            break
    return tuple(dirs)


class IncludeGraph:
    """Which of our files a unit reads, from the #include lines of our files. Every folder an include
    could resolve to counts, and lines under any #if branch count, so the set is never smaller than what
    the compiler reads from our tree (generated files of the build are not ours and are not followed)."""

    def __init__(self, root):
        self.root = root
        listed = git(root, "ls-files", "-z", "--cached", "--others", "--exclude-standard").stdout
        self.files = {os.path.join(root, p) for p in listed.split("\0") if p}
        self.lines = {}
        self.edges = {}

    def includes(self, path):
        if path not in self.lines:
            try:
                with open(path, errors="replace") as f:
                    self.lines[path] = INCLUDE_LINE.findall(f.read())
            except OSError:
                self.lines[path] = []
        return self.lines[path]

    def reads(self, path, dirs):
        key = (path, dirs)
        if key not in self.edges:
            found = set()
            for name in self.includes(path):
                for d in (os.path.dirname(path), *dirs):
                    candidate = os.path.normpath(os.path.join(d, name))
                    if candidate in self.files:
                        found.add(candidate)
            self.edges[key] = found
        return self.edges[key]

    def closure(self, path, dirs):
        seen, todo = {path}, [path]
        while todo:
            for found in self.reads(todo.pop(), dirs):
                if found not in seen:
                    seen.add(found)
                    todo.append(found)
        return seen


def configure_base(root, build, revision):
    """The revision's own test build configuration under BUILD_DIR/tidy-base (made once per revision), with
    this build's options. Returns its compile database and source folder, or None when it does not configure."""
    base = os.path.join(build, "tidy-base")
    src, out, stamp = os.path.join(base, "src"), os.path.join(base, "build"), os.path.join(base, "revision")
    try:
        with open(stamp) as f:
            ready = f.read().strip() == revision
    except OSError:
        ready = False
    if not ready:
        subprocess.run(["rm", "-rf", base], check=True)
        os.makedirs(src)
        archive = subprocess.Popen(["git", "-C", root, "archive", revision], stdout=subprocess.PIPE)
        subprocess.run(["tar", "-x", "-C", src], stdin=archive.stdout, check=True)
        if archive.wait() != 0:
            return None
        options = []
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            for line in f:
                m = re.match(r"^((?:KV_|CMAKE_BUILD_TYPE|CMAKE_CXX_FLAGS|CMAKE_CXX_COMPILER)[A-Z_]*):(\w+)=(.*)$", line)
                if m and m.group(2) != "INTERNAL":
                    options.append(f"-D{m.group(1)}:{m.group(2)}={m.group(3)}")
        run = subprocess.run(["cmake", "-S", src, "-B", out, "-G", "Ninja", *options], capture_output=True, text=True)
        if run.returncode != 0:
            return None
        with open(stamp, "w") as f:
            f.write(revision + "\n")
    with open(os.path.join(out, "compile_commands.json")) as f:
        return json.load(f), src, out


def unit_shape(entry, members, root, build):
    """A unit's flags and members with the tree's and the build's folders written alike, so that two
    configurations of different folders compare."""
    def plain(text):
        return text.replace(build, "@BUILD@").replace(root, "@ROOT@")
    flags = [plain(a) for a in flag_args(entry) if os.path.normpath(os.path.join(entry["directory"], a)) != entry["file"]]
    return json.dumps([flags, [plain(m) for m in members]])


def unit_members(path):
    if UNITY.search(path):
        with open(path) as f:
            return [os.path.normpath(m) for m in UNITY_MEMBER.findall(f.read())]
    return [path]


def touched_units(root, build, units, base_file):
    """The units a change since a recorded clean revision touches, and a line that says why; every unit
    when no recorded revision serves."""
    version = tool_version()
    best = None
    for revision, base_version in read_bases(base_file):
        # Only a revision this tree grew from: a base on a branch that did not reach it says nothing
        # about the history between them.
        if base_version != version or not is_ancestor(root, revision):
            continue
        changed = changed_since(root, revision)
        if changed is None:
            continue
        if best is None or len(changed) < len(best[1]):
            best = (revision, changed)
    if best is None:
        return units, (f"no revision of {os.path.relpath(base_file, root)} is an ancestor of HEAD in this clone "
            f"with clang-tidy {version}: every unit")
    revision, changed = best
    setup = sorted(p for p in changed if TIDY_SETUP.search(p))
    if setup:
        return units, f"{', '.join(setup)} changed since {revision[:12]}: every unit"
    base = configure_base(root, build, revision)
    if base is None:
        return units, f"{revision[:12]} does not configure here: every unit"
    database, base_src, base_build = base
    shapes = {}
    for entry in database:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        rel = os.path.relpath(path, base_build) if path.startswith(base_build + "/") else os.path.relpath(path, base_src)
        # A source that two targets compile (each with its own flags) has one entry per target.
        shapes.setdefault(rel, set()).add(unit_shape(dict(entry, file=path), unit_members(path), base_src, base_build))
    changed = {os.path.join(root, p) for p in changed}
    graph = IncludeGraph(root)
    picked = []
    for unit in units:
        path, entry = unit["unit_path"], dict(unit["db_entry"], file=unit["unit_path"])
        rel = os.path.relpath(path, build) if path.startswith(build + "/") else os.path.relpath(path, root)
        if unit_shape(entry, unit_members(path), root, build) not in shapes.get(rel, set()):
            picked.append(unit)
            continue
        dirs = include_dirs(entry, root)
        if any(graph.closure(m, dirs) & changed for m in unit["own_members"]):
            picked.append(unit)
    return picked, f"{len(changed)} files changed since {revision[:12]}"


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
    ap.add_argument("--since", metavar="BASE_FILE", help="only the units changed since a revision it names")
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
        db_entry = entry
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
        units.append(dict(entry, members=new, unit_path=path, db_entry=db_entry, own_members=ours))
    units.sort(key=lambda e: e["members"][0])
    missing = sorted(tracked - seen) if not asked else sorted(asked - seen)
    if opts.since:
        all_units = len(units)
        units, why = touched_units(root, build, units, os.path.abspath(opts.since))
        print(f"tidy: {why}; {len(units)} of {all_units} units to check", flush=True)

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
