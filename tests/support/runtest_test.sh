#!/usr/bin/env bash
# The test runner's rerun rule: only the leak checker's crash at exit, after every case passed, runs again.
# Each row: a fake test's outputs (first run, later runs), its exit status each time, and what the runner
# must end with and how many runs it must make.
set -uo pipefail
runner="$(dirname "$0")/runtest.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed='[  PASSED  ] 3 tests.'
failed=$'[  PASSED  ] 2 tests.\n[  FAILED  ] Suite.Case'
tracer='Tracer caught signal 11: addr=0x0 pc=0x1 sp=0x2
==1==LeakSanitizer has encountered a fatal error.'
leak='==1==ERROR: LeakSanitizer: detected memory leaks'
ubsan='a.cpp:3:5: runtime error: signed integer overflow'

errors=0
check() { # name first-output first-status later-output later-status expected-status expected-runs
    local name=$1
    printf '%s' "$2" >"$work/out1"
    printf '%s' "$4" >"$work/out2"
    rm -f "$work/runs"
    cat >"$work/fake" <<FAKE
#!/usr/bin/env bash
echo run >>"$work/runs"
if [ \$(wc -l <"$work/runs") -eq 1 ]; then cat "$work/out1"; exit $3; fi
cat "$work/out2"; exit $5
FAKE
    chmod +x "$work/fake"
    "$runner" "$work/fake" >/dev/null
    local status=$? runs
    runs=$(wc -l <"$work/runs")
    if [ "$status" -ne "$6" ] || [ "$runs" -ne "$7" ]; then
        echo "FAIL $name: exit $status after $runs runs, expected exit $6 after $7"
        errors=$((errors + 1))
    fi
}

check 'a pass runs once' "$passed" 0 '' 0 0 1
check 'a failed case fails at once' "$failed" 1 "$passed" 0 1 1
check 'a failed case beside the tracer fault fails at once' "$failed"$'\n'"$tracer" 1 "$passed" 0 1 1
check 'the crash at exit runs again and passes' "$passed"$'\n'"$tracer" 1 "$passed" 0 0 2
check 'the crash twice fails' "$passed"$'\n'"$tracer" 1 "$passed"$'\n'"$tracer" 1 1 2
check 'a leak report fails at once' "$passed"$'\n'"$leak"$'\n'"$tracer" 1 "$passed" 0 1 1
check 'undefined behaviour fails at once' "$passed"$'\n'"$ubsan"$'\n'"$tracer" 1 "$passed" 0 1 1
check 'a crash without the tracer fails at once' "$passed"$'\nSegmentation fault' 139 "$passed" 0 139 1

[ "$errors" -eq 0 ] && echo "runtest: every rule held"
exit $((errors > 0))
