#!/usr/bin/env bash
# The date sweep: the tests bound to the calendar run again with the day pinned (KELVARO_TEST_NOW, 10:00 in the
# demo store's zone) where dates go wrong: a store week's first day (Sunday) and a Wednesday, a week of a year's
# end that already counts as the next year's, the last day of a year and the first of the next, both US clock
# changes and the days after, a leap day. Each day runs the executables its kind of day can break, so every one
# of them meets several kinds of day and the whole sweep stays a fraction of the test run (the README's CI notes).
#   scripts/datesweep.sh BUILD_DIR [DAY...]      (no day named: every day of the table)
# A failed test runs once more, as in make test.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: scripts/datesweep.sh BUILD_DIR [DAY...]}
shift
# As make test: three test processes a core, no more than there are free gigabytes.
if [ -z "${CTEST_JOBS:-}" ]; then
    CTEST_JOBS=$(( 3 * $(nproc) ))
    free=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
    [ "${free:-0}" -gt 0 ] && [ "$free" -lt "$CTEST_JOBS" ] && CTEST_JOBS=$free
fi
jobs=$CTEST_JOBS

schedule='test_myschedule_shard[0-9]+|test_myschedule_classic|test_myschedule_road'
weeks='test_myschedule_shard[0-9]+'
dates='test_foundation|test_dto_calendar'

# day | what it runs (CTest names)
sweep=(
    # A store week's first day (the demo's weeks start on it), and a Wednesday (the demo's Wednesday shifts).
    "2027-06-13|$schedule|test_myschedule_older|test_offers|test_trades|test_approvals|test_approvaldetails|test_roster"
    "2027-06-16|test_roster|test_olderroster|test_shifteditor"
    # A week that already counts as the next year's, the year's last day and the next year's first.
    "2027-12-27|$weeks|test_offers|test_timeoff|test_pay|$dates"
    "2027-12-31|test_timeoff_availability|test_todos_shard[0-9]+|test_tasklists_shard[0-9]+"
    "2028-01-01|test_myschedule_classic|$dates"
    # The clock changes (days of 23 and 25 hours) and the days after.
    "2027-03-14|$weeks|test_roster|test_olderroster|test_shifteditor|test_storelogs_shard[0-9]+|test_todos_shard[0-9]+"
    "2027-03-15|test_roster|test_olderroster"
    "2027-11-07|test_roster|test_olderroster|test_storelogs_shard[0-9]+"
    "2027-11-08|test_roster|test_olderroster"
    # A leap day.
    "2028-02-29|test_timeoff|test_timeoff_availability|test_pay|test_approvals|test_olderapprovals|$dates"
)

failed=()
for entry in "${sweep[@]}"; do
    day=${entry%%|*}
    names=${entry#*|}
    if [ $# -gt 0 ] && [[ " $* " != *" $day "* ]]; then
        continue
    fi
    echo "datesweep: $day"
    if ! (cd "$build" && KELVARO_TEST_NOW="${day}T10:00" ctest --output-on-failure -j "$jobs" --repeat until-pass:2 \
        -R "^(${names})\$"); then
        failed+=("$day")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "datesweep: failed on ${failed[*]}"
    exit 1
fi
echo "datesweep: every day passed"
