#!/usr/bin/env bash
# The date sweep: the tests bound to the calendar run again with the day pinned (KELVARO_TEST_NOW, 10:00 in the
# demo store's zone) where dates go wrong: a store week's first day (Sunday), a Monday and a Wednesday, a week
# of a year's end that already counts as the next year's, the last day of a year and the first of the next, both
# US clock changes and the days after, a leap day. Each day runs the executables its kind of day can break, and
# of each only its date-bound cases: those that compare with today, or read the demo store, which builds its
# weeks from today. Screen cases run on the phone only (the tablet reads the same dates) unless the tablet's
# larger rows are what a day breaks, so the sweep costs minutes of CPU, not the test run's forty.
#   scripts/datesweep.sh BUILD_DIR [DAY...]      (no day named: every day of the table)
# A failed test runs once more, as in make test.
set -uo pipefail
cd "$(dirname "$0")/.." || exit

build=${1:?usage: scripts/datesweep.sh BUILD_DIR [DAY...]}
shift
# As make test: three test processes a core, no more than there are free gigabytes.
if [ -z "${CTEST_JOBS:-}" ]; then
    CTEST_JOBS=$(( 3 * $(nproc) ))
    free=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
    [ "${free:-0}" -gt 0 ] && [ "$free" -lt "$CTEST_JOBS" ] && CTEST_JOBS=$free
fi
jobs=$CTEST_JOBS

# Each executable's date-bound cases (GoogleTest filters). A day runs its executables under the union of their
# filters, so each suite named here is its executable's alone, and no filter is a bare "*".
declare -A cases=(
    [test_myschedule]='WeeksModelTest.*:DemoScheduleTest.*:WeekCardDays.*:ApprovedTimeOffsTest.*:Layouts/WeekListPictures.*/phone:Layouts/DayDetailsScreen.ShowsEachCardKindItsCoworkersAndSendsEachActionOnce/phone'
    [test_myschedule_classic]='ClassicListTest.*:Layouts/ClassicScheduleScreen.ListWeekDetailsDayDetailsAndARelease/phone'
    [test_myschedule_older]='OlderScheduleLoad.*:All/OlderScheduleWeeks.*:Layouts/OlderScheduleScreen.WeekListDayDetailAndAPickUpWithItsReason/phone:Layouts/OlderScheduleScreen.ReleaseModalSendsAPartialReleaseToAChosenCoworker/phone'
    [test_myschedule_road]='Layouts/DayDetailsRoad.ADayWithoutAShiftOpensItsCoworkersAndLeadsBack/phone'
    [test_offers]='AutoPickupModelTest.*:DemoAutoRequestRoutes.*:Devices/OffersScreenTest.AcceptingTheLastCardClosesTheScreen/phone'
    [test_trades]='DemoTrades.*:DemoTradeLedger.*:Demo/DemoTradeWrites.*'
    [test_approvals]='ApprovalsGraph.*:Devices/ApprovalsScreen.TheManagersInboxTimeOffPaidEditDenialAndPhoto/phone'
    [test_approvaldetails]='ApprovalDetailsDemoRoad.*:VxqAvailabilityDays.*'
    [test_olderapprovals]='OlderApprovalsModelTest.*:Devices/OlderApprovalsScreen.ListTimeOffWithPaidEditSwapAndBatchApproval/phone'
    [test_roster]='RosterSearch.*:Layouts/RosterScreen.TheManagersDayWithSearchAnOpenRowItsNoteAndAFilter/phone:Layouts/RosterScreen.TheListsControlsAnswerTheKeyboardAndAScreenReader/tablet'
    [test_olderroster]='RosterTimeLine.*:OlderRosterData.*:Layouts/OlderRosterScreen.TheDayWithItsNoteFromTheSideMenu/phone'
    [test_shifteditor]='ShiftEditorSave.*:Layouts/ShiftEditorScreen.TheManagerAddsAShiftThroughTheWarningsAndSeesTheDayReloaded/phone:Layouts/ShiftEditorScreen.WhatTheManagerWritesReachesTheEmployee/phone'
    [test_timeoff]='RequestsModelOverHttp.*:RequestsModelInWholeDays.*:RequestFormRules.*:Devices/TimeOffScreen.TheCalendarShowsRequestsAndBlockedDaysAndALongPressCreatesARequest/phone'
    [test_timeoff_availability]='AvailabilityOverHttp.*:Devices/AvailabilityScreen.ANewEffectiveDateIsPickedShapedAndSubmitted/phone'
    [test_todos]='ToDoWorkWeek.*:Phone/ToDoModelOverHttp.*:Devices/ToDosScreen.ASeriesGoesFromItsRowOneOccurrenceOrWhole/phone:Devices/ToDosScreen.AnOverdueToDoIsMovedOnTheMonthGrid/phone'
    [test_tasklists]='FollowUpBucketsWeek.*:Devices/FollowUpsScreen.BucketsTheTickAndTheFormReachTheServerOnceEach/phone:Devices/TaskListsScreen.AnEarlierDayIsChosenInTheCalendarAndShownReadOnly/phone'
    [test_storelogs]='KVQTLModel*:Cases/KVQTLModelRequestDay.*:BusinessDayPermission/*:Devices/StoreLogsScreen.TheManagerShowsOnlyUnreadEntriesAndPicksAnotherDay/phone:Devices/StoreLogsScreen.TheSearchLooksOnlyAtItsDays/phone'
    [test_pay]='PayOverHttp.*:Layouts/PayScreens.MyPayFromTheSideMenuAndTheWeekCard/phone:Layouts/PayScreens.BannerOpensTheCompanionAppOrTheDetailSheetOfItsFlow/phone'
    [test_foundation]='Instant.*:KVDateTime*:DateFormatter.*:SimpleDate.*:DateRange.*:All/KVDateTime*:All/SimpleDateKeys.*:All/DateOverlaps.*'
    [test_uicomponents]='KVRefreshViewModel.*'
    [test_dto_calendar]='StoreCalendar.*:StoreFormattersTest.*:BusinessWeek.*:All/Store*:All/BusinessWeekStart.*'
)

schedule='test_myschedule test_myschedule_classic test_myschedule_road'
dates='test_foundation test_dto_calendar test_uicomponents'

# day | the executables it runs
sweep=(
    # A store week's first day (the demo's weeks start on it), and a Wednesday (the demo's Wednesday shifts).
    "2027-06-13|$schedule test_myschedule_older test_offers test_trades test_approvals test_approvaldetails test_roster"
    "2027-06-16|test_roster test_olderroster test_shifteditor"
    # A Monday: the store week's other days all ahead, and the manager's additions to today's roster on a
    # day of the weekly pattern (more rows, more coworkers that day).
    "2027-06-14|$schedule test_myschedule_older test_roster test_shifteditor"
    # A week that already counts as the next year's, the year's last day and the next year's first.
    "2027-12-27|test_myschedule test_offers test_timeoff test_pay $dates"
    "2027-12-31|test_timeoff_availability test_todos test_tasklists"
    "2028-01-01|test_myschedule_classic $dates"
    # The clock changes (days of 23 and 25 hours) and the days after.
    "2027-03-14|test_myschedule test_roster test_olderroster test_shifteditor test_storelogs test_todos"
    "2027-03-15|test_roster test_olderroster"
    "2027-11-07|test_roster test_olderroster test_storelogs"
    "2027-11-08|test_roster test_olderroster"
    # A leap day.
    "2028-02-29|test_timeoff test_timeoff_availability test_pay test_approvals test_olderapprovals $dates"
)

# A renamed suite or case would leave its pattern choosing nothing, and the sweep passing on less than it says:
# each pattern must choose a case of its executable.
for exe in "${!cases[@]}"; do
    path=$(find "$build/tests" -name "$exe" -type f -perm -u+x -print -quit)
    if [ -z "$path" ]; then
        echo "datesweep: $exe is not built"
        exit 1
    fi
    listed=$(QT_QPA_PLATFORM=offscreen "$path" --gtest_list_tests 2>/dev/null \
        | awk '/^[^ ]/ { suite = $1; next } { print suite $1 }')
    IFS=':' read -ra patterns <<<"${cases[$exe]}"
    for pattern in "${patterns[@]}"; do
        found=
        while read -r name; do
            # shellcheck disable=SC2053 # the pattern is a glob, as GoogleTest's are
            if [[ $name == $pattern ]]; then
                found=1
                break
            fi
        done <<<"$listed"
        if [ -z "$found" ]; then
            echo "datesweep: $exe has no case $pattern"
            exit 1
        fi
    done
done

failed=()
for entry in "${sweep[@]}"; do
    day=${entry%%|*}
    if [ $# -gt 0 ] && [[ " $* " != *" $day "* ]]; then
        continue
    fi
    names=()
    filter=()
    for exe in ${entry#*|}; do
        names+=("$exe" "${exe}_shard[0-9]+")
        filter+=("${cases[$exe]}")
    done
    regex=$(IFS='|'; echo "^(${names[*]})\$")
    echo "datesweep: $day"
    if ! (cd "$build" && KELVARO_TEST_NOW="${day}T10:00" GTEST_FILTER=$(IFS=':'; echo "${filter[*]}") \
        ctest --output-on-failure -j "$jobs" --repeat until-pass:2 -R "$regex"); then
        failed+=("$day")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "datesweep: failed on ${failed[*]}"
    exit 1
fi
echo "datesweep: every day passed"
