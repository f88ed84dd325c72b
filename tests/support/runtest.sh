#!/usr/bin/env bash
# Runs one test process; every CTest entry goes through here. A failed run is run once more only when it is the
# leak checker's known crash at exit: its stop-the-world step now and then faults ("Tracer caught signal") when a
# worker thread ends at that moment, after every case has passed. It is told from a real failure by three marks:
# GoogleTest's summary names no failed case, the tracer's fault is in the output, and no sanitizer reports a
# finding (a leak, a memory error, undefined behaviour). Anything else fails as it stands.
#   tests/support/runtest.sh EXECUTABLE [ARG...]
set -uo pipefail

log=$(mktemp "${TMPDIR:-/tmp}/kelvaro-runtest-XXXXXX")
trap 'rm -f "$log"' EXIT

run() {
    "$@" 2>&1 | tee "$log"
    return "${PIPESTATUS[0]}"
}

known_exit_crash() {
    grep -q 'Tracer caught signal' "$log" &&
        ! grep -q '^\[  FAILED  \]' "$log" &&
        ! grep -Eq 'ERROR: LeakSanitizer: detected memory leaks|ERROR: AddressSanitizer|runtime error:' "$log"
}

run "$@"
status=$?
if [ "$status" -ne 0 ] && known_exit_crash; then
    echo "runtest: the leak checker crashed at exit after every case passed; running once more"
    run "$@"
    status=$?
fi
exit "$status"
