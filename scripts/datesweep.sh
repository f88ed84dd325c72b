#!/usr/bin/env bash
# The date sweep: the tests bound to the calendar and the clock run again with the moment pinned
# (KELVARO_TEST_NOW, a local time in the demo store's zone) and, on some rows, the device in another zone
# (KELVARO_TEST_DEVICE_ZONE): each of the seven weekdays at an hour of its own (twenty past midnight, noon, twenty
# to midnight, in turn), the week of a year's end that already counts as the next year's, the last day of a year
# and the first of the next, both US clock changes (in the skipped and the repeated hour too) and the days after,
# a leap day, a day with the device twelve and three quarter hours ahead of the store, and one moment drawn from
# the commit's own hash (a day of 2027-2028, a minute, a zone), printed with the command that runs it again.
# Each row runs the executables its kind of moment can break, and of each only its date-bound cases: those
# that compare with today or the hour, or read the demo store, which builds its weeks from today. Screen cases
# run on the phone only (the tablet reads the same dates) unless the tablet's larger rows are what a day breaks.
#   scripts/datesweep.sh BUILD_DIR [MOMENT[|ZONE]...]   (none named: every row of the table, and the drawn one)
# A MOMENT is a day (run at 10:00) or a day and time: 2027-06-13, 2027-11-07T01:30, 2027-01-05T10:00|Pacific/Chatham.
# A failed case fails the sweep; the only rerun is the test runner's, for the leak checker's crash at exit.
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
    [test_myschedule_classic]='ClassicListTest.*:Layouts/ClassicScheduleScreen.ListWeekDetailsDayDetailsAndARelease/phone:Layouts/ClassicScheduleScreen.ASwapGoesFromItsCandidatesToTheSentRequestAndIsWithdrawn/phone'
    [test_myschedule_older]='OlderScheduleLoad.*:All/OlderScheduleWeeks.*:Layouts/OlderScheduleScreen.WeekListDayDetailAndAPickUpWithItsReason/phone:Layouts/OlderScheduleScreen.ReleaseModalSendsAPartialReleaseToAChosenCoworker/phone'
    [test_myschedule_road]='Layouts/DayDetailsRoad.ADayWithoutAShiftOpensItsCoworkersAndLeadsBack/phone'
    [test_offers]='AutoPickupModelTest.*:DemoAutoRequestRoutes.*:Devices/OffersScreenTest.AcceptingTheLastCardClosesTheScreen/phone'
    [test_trades]='DemoTrades.*:DemoTradeLedger.*:Demo/DemoTradeWrites.*'
    [test_approvals]='ApprovalsGraph.*:Devices/ApprovalsScreen.TheManagersInboxTimeOffPaidEditDenialAndPhoto/phone'
    [test_approvaldetails]='ApprovalDetailsDemoRoad.*:VxqAvailabilityDays.*'
    [test_olderapprovals]='OlderApprovalsModelTest.*:Devices/OlderApprovalsScreen.ListTimeOffWithPaidEditSwapAndAnEffectiveDateEntryApprovedAlone/phone'
    [test_roster]='RosterSearch.*:Layouts/RosterScreen.TheManagersDayWithSearchAnOpenRowItsNoteAndAFilter/phone:Layouts/RosterScreen.TheListsControlsAnswerTheKeyboardAndAScreenReader/tablet'
    [test_olderroster]='RosterTimeLine.*:OlderRosterData.*:Layouts/OlderRosterScreen.TheDayWithItsNoteFromTheSideMenu/phone'
    [test_shifteditor]='ShiftEditorSave.*:Layouts/ShiftEditorScreen.TheManagerAddsAShiftThroughTheWarningsAndSeesTheDayReloaded/phone:Layouts/ShiftEditorScreen.WhatTheManagerWritesReachesTheEmployee/phone:Layouts/ShiftEditorScreen.AShiftSavedUnchangedStaysInItsDayPart/phone:Layouts/ShiftEditorScreen.AnotherShiftIsAddedByTapOrKeyAndDeletedAfterAsking/phone'
    [test_reports]='Devices/ReportsScreens.DashboardCardsOpenTheirModules/phone'
    [test_timeoff]='RequestsModelOverHttp.*:RequestsModelInWholeDays.*:RequestFormRules.*:Devices/TimeOffScreen.TheCalendarShowsRequestsAndBlockedDaysAndALongPressCreatesARequest/phone:Devices/TimeOffScreen.TheCalendarsRequestIsForTheStoresDayTheUserPicksWithTheDeviceFarAway/phone'
    [test_timeoff_availability]='AvailabilityOverHttp.*:Devices/AvailabilityScreen.ANewEffectiveDateIsPickedShapedAndSubmitted/phone'
    [test_todos]='ToDoWorkWeek.*:Phone/ToDoModelOverHttp.*:Devices/ToDosScreen.ASeriesGoesFromItsRowOneOccurrenceOrWhole/phone:Devices/ToDosScreen.AnOverdueToDoIsMovedOnTheMonthGrid/phone:Devices/ToDosScreen.TheOverdueFilterReadsTheMomentOfTheLastLoad/phone'
    [test_tasklists]='FollowUpBucketsWeek.*:Devices/FollowUpsScreen.BucketsTheTickAndTheFormReachTheServerOnceEach/phone:Devices/TaskListsScreen.AnEarlierDayIsChosenInTheCalendarAndShownReadOnly/phone'
    [test_storelogs]='KVQTLModel*:Cases/KVQTLModelRequestDay.*:BusinessDayPermission/*:Devices/StoreLogsScreen.TheManagerShowsOnlyUnreadEntriesAndPicksAnotherDay/phone:Devices/StoreLogsScreen.TheSearchLooksOnlyAtItsDays/phone:Devices/StoreLogsScreen.TheAuthorEditsAndDeletesHerEntryAndHerReply/phone'
    [test_pay]='PayOverHttp.*:Layouts/PayScreens.MyPayFromTheSideMenuAndTheWeekCard/phone:Layouts/PayScreens.BannerOpensTheCompanionAppOrTheDetailSheetOfItsFlow/phone'
    [test_foundation]='Instant.*:KVDateTime*:DateFormatter.*:SimpleDate.*:DateRange.*:All/KVDateTime*:All/SimpleDateKeys.*:All/DateOverlaps.*'
    [test_uicomponents]='KVRefreshViewModel.*'
    [test_dto_calendar]='StoreCalendar.*:StoreFormattersTest.*:BusinessWeek.*:All/Store*:All/BusinessWeekStart.*'
)

schedule='test_myschedule test_myschedule_classic test_myschedule_road'
dates='test_foundation test_dto_calendar test_uicomponents'
all_dated="${!cases[*]}"

# moment | the device's zone (empty: the store's) | the executables it runs
sweep=(
    # The seven weekdays, from a store week's first day (the demo's weeks start on it), at the three hours in
    # turn: just after midnight (the server's day, an hour behind, is still yesterday), at noon, and just before
    # midnight (an evening shift has begun, the next day is minutes away).
    "2027-06-13T00:20||$schedule test_myschedule_older test_offers test_trades test_approvals test_approvaldetails test_roster test_storelogs test_todos test_reports"
    "2027-06-14T12:00||$schedule test_myschedule_older test_roster test_shifteditor test_tasklists"
    "2027-06-15T23:40||$schedule test_trades test_approvaldetails test_storelogs test_todos test_timeoff test_reports"
    "2027-06-16T00:20||test_roster test_olderroster test_shifteditor test_offers test_pay"
    "2027-06-17T12:00||$schedule test_myschedule_older test_trades test_approvals test_olderapprovals"
    "2027-06-18T23:40||$schedule test_roster test_olderroster test_shifteditor test_tasklists test_timeoff_availability"
    "2027-06-19T00:20||$schedule test_myschedule_older test_storelogs test_todos test_timeoff"
    # A week that already counts as the next year's, the year's last day and the next year's first.
    "2027-12-27||test_myschedule test_offers test_timeoff test_pay $dates"
    "2027-12-31T23:40||test_timeoff_availability test_todos test_tasklists test_storelogs"
    "2028-01-01T00:20||test_myschedule_classic $dates"
    # The clock changes (days of 23 and 25 hours), the hour before the skipped one, the repeated hour, and the
    # days after.
    "2027-03-14T01:30||test_roster test_storelogs test_todos $dates"
    "2027-03-14||test_myschedule test_roster test_olderroster test_shifteditor test_storelogs test_todos"
    "2027-03-15||test_roster test_olderroster"
    "2027-11-07T01:30||test_roster test_olderroster test_storelogs test_todos $dates"
    "2027-11-08||test_roster test_olderroster"
    # A leap day.
    "2028-02-29||test_timeoff test_timeoff_availability test_pay test_approvals test_olderapprovals $dates"
    # The device far ahead of the store (New York, 18:45 behind in January): its date is the store's next day
    # from 5:15 AM on.
    "2027-01-05T13:00|Pacific/Chatham|$all_dated"
)

# One moment of the commit's own: a day of 2027-2028, a minute of it and a zone for the device, drawn from the
# hash, so that each commit tries a moment of its own and a failure names the moment to run again.
drawn_zones=(America/New_York Pacific/Chatham Asia/Kathmandu Pacific/Honolulu Europe/London Australia/Lord_Howe
    America/Los_Angeles Asia/Tokyo Pacific/Kiritimati America/St_Johns)
drawn_moment() {
    local hash days minute
    hash=$(git rev-parse HEAD 2>/dev/null || echo 0000000000000000)
    days=$(( 16#${hash:0:6} % 731 ))
    minute=$(( 16#${hash:6:4} % 1440 ))
    printf '%s|%s' "$(date -u -d "2027-01-01 + $days days" +%Y-%m-%d)T$(printf '%02d:%02d' $((minute / 60)) $((minute % 60)))" \
        "${drawn_zones[$(( 16#${hash:10:2} % ${#drawn_zones[@]} ))]}"
}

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

run_row() { # moment zone executables...
    local moment=$1 zone=$2 names=() filter=() regex exe
    shift 2
    [[ $moment == *T* ]] || moment="${moment}T10:00"
    for exe in "$@"; do
        names+=("$exe" "${exe}_shard[0-9]+")
        filter+=("${cases[$exe]}")
    done
    regex=$(IFS='|'; echo "^(${names[*]})\$")
    echo "datesweep: $moment${zone:+ with the device in $zone}"
    (cd "$build" && KELVARO_TEST_NOW="$moment" KELVARO_TEST_DEVICE_ZONE="$zone" \
        GTEST_FILTER=$(IFS=':'; echo "${filter[*]}") ctest --output-on-failure -j "$jobs" -R "$regex")
}

rows=()
if [ $# -gt 0 ]; then
    # Moments named on the command line run every dated executable.
    for arg in "$@"; do
        rows+=("${arg%%|*}|$([[ $arg == *'|'* ]] && echo "${arg#*|}")|$all_dated")
    done
else
    rows=("${sweep[@]}")
    drawn=$(drawn_moment)
    echo "datesweep: this commit's own moment is ${drawn%%|*} with the device in ${drawn#*|};" \
        "to run it again: scripts/datesweep.sh $build '$drawn'"
    rows+=("$drawn|$all_dated")
fi

failed=()
for row in "${rows[@]}"; do
    moment=${row%%|*}
    rest=${row#*|}
    zone=${rest%%|*}
    # shellcheck disable=SC2086 # the executables are a word list
    if ! run_row "$moment" "$zone" ${rest#*|}; then
        failed+=("$moment${zone:+|$zone}")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "datesweep: failed at ${failed[*]}"
    exit 1
fi
echo "datesweep: every moment passed"
