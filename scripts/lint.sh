#!/usr/bin/env bash
# The lint run: clang-format, clang-tidy's configured checks and qmllint. Any finding fails it.
#   scripts/lint.sh BUILD_DIR [format] [tidy | tidy-changed] [qml]     (no step named: format tidy qml)
# BUILD_DIR is a configured build of the tree (the Makefile's test build); its compile database
# drives clang-tidy and its QML modules drive qmllint.
# tidy checks every unit; when it passes on a tree with no uncommitted change and every other step of
# the run passes too, .ci/tidy-base names the revision. tidy-changed (CI) checks only the units touched
# since a revision that file names (all of them when it names none this tree descends from).
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: scripts/lint.sh BUILD_DIR [format] [tidy] [qml]}
shift
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(format tidy qml)
jobs=${JOBS:-$(nproc)}
failed=()
tidy_revision=""  # set by a whole clang-tidy step that passed on a committed tree

if ! git rev-parse --show-toplevel >/dev/null 2>&1; then
    echo "lint: needs a git checkout: the tracked files are the ones checked" >&2
    exit 2
fi

step_format() {
    echo "lint: clang-format"
    git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 40 -P "$jobs" clang-format-16 --dry-run -Werror \
        || { echo "lint: clang-format: the files above differ from the house style; 'make format' rewrites them"; return 1; }
}

tidy_base=.ci/tidy-base

# tidy.py makes moc's output first if a unit includes it.
step_tidy() {
    echo "lint: clang-tidy"
    # The tree checked is a revision only when nothing tracked differs from HEAD, before and after the run.
    tidy_revision=""
    local revision=""
    if git diff --quiet HEAD -- . ":(exclude)$tidy_base"; then
        revision=$(git rev-parse -q --verify HEAD)
    fi
    python3 scripts/tidy.py "$build" -j "$jobs" || return 1
    if [ -n "$revision" ] && [ "$(git rev-parse -q --verify HEAD)" = "$revision" ] \
        && git diff --quiet HEAD -- . ":(exclude)$tidy_base"; then
        tidy_revision=$revision
    else
        echo "lint: clang-tidy passed over uncommitted changes; $tidy_base stays (it names committed revisions)"
    fi
}

# Names the revision whose every unit clang-tidy passed, once the whole run is clean.
record_tidy_base() {
    local version
    version=$(clang-tidy-16 --version | sed -n 's/.*version \([^ ]*\).*/\1/p' | head -n 1)
    [ -n "$version" ] || return 0
    [ "$(git rev-parse -q --verify HEAD)" = "$tidy_revision" ] || return 0
    if ! grep -q "^$tidy_revision $version\$" "$tidy_base" 2>/dev/null; then
        {
            grep '^#' "$tidy_base" 2>/dev/null
            echo "$tidy_revision $version"
        } >"$tidy_base.new" && mv "$tidy_base.new" "$tidy_base"
        echo "lint: clang-tidy passed at $(git rev-parse --short "$tidy_revision"); $tidy_base names it now: commit it"
    fi
}

step_tidy-changed() {
    echo "lint: clang-tidy, the units changed since $tidy_base"
    python3 scripts/tidy.py "$build" -j "$jobs" --since "$tidy_base"
}

step_qml() {
    echo "lint: qmllint"
    # Qt's all_qmllint runs qmllint on each QML module with the build's import paths; -k 0 reports every module.
    local out rc
    out=$(cmake --build "$build" -j "$jobs" --target all_qmllint -- -k 0 2>&1)
    rc=$?
    # ninja's own lines repeat the long qmllint command; qmllint's messages name file, line and column.
    grep -vE '^(\[[0-9]+/[0-9]+\]|FAILED: |cd /|ninja: (build stopped|Entering|no work))' <<<"$out"
    if [ $rc -ne 0 ]; then
        echo "lint: qmllint: findings above"
        return 1
    fi
}

for step in "${steps[@]}"; do
    case $step in
    format | tidy | tidy-changed | qml)
        # bash's time: wall, then the CPU time of everything the step ran
        TIMEFORMAT="lint: $step took %0R s (CPU: %0U s user, %0S s system)"
        time "step_$step" || failed+=("$step")
        ;;
    *)
        echo "lint: unknown step '$step' (format, tidy, tidy-changed, qml)" >&2
        exit 2
        ;;
    esac
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "lint: FAILED: ${failed[*]}"
    [ -n "$tidy_revision" ] && echo "lint: $tidy_base stays: the run had findings"
    exit 1
fi
[ -n "$tidy_revision" ] && record_tidy_base
echo "lint: clean"
