#!/usr/bin/env bash
# The lint run of CI: clang-format, clang-tidy's configured checks and qmllint. Any finding fails it.
#   scripts/lint.sh BUILD_DIR [format] [tidy] [qml]     (no step named: all three)
# BUILD_DIR is a configured build of the tree (the Makefile's test build); its compile database
# drives clang-tidy and its QML modules drive qmllint.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: scripts/lint.sh BUILD_DIR [format] [tidy] [qml]}
shift
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(format tidy qml)
jobs=${JOBS:-$(nproc)}
failed=()

if ! git rev-parse --show-toplevel >/dev/null 2>&1; then
    echo "lint: needs a git checkout: the tracked files are the ones checked" >&2
    exit 2
fi

step_format() {
    echo "lint: clang-format"
    git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 40 -P "$jobs" clang-format-16 --dry-run -Werror \
        || { echo "lint: clang-format: the files above differ from the house style; 'make format' rewrites them"; return 1; }
}

# tidy.py makes moc's output first if a unit includes it.
step_tidy() {
    echo "lint: clang-tidy"
    python3 scripts/tidy.py "$build" -j "$jobs"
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
    format | tidy | qml)
        # bash's time: wall, then the CPU time of everything the step ran
        TIMEFORMAT="lint: $step took %0R s (CPU: %0U s user, %0S s system)"
        time "step_$step" || failed+=("$step")
        ;;
    *)
        echo "lint: unknown step '$step' (format, tidy, qml)" >&2
        exit 2
        ;;
    esac
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "lint: FAILED: ${failed[*]}"
    exit 1
fi
echo "lint: clean"
