/*
 * Turns work weeks and a flat list of shifts into what the schedule list shows: week spans, day
 * rows, titles and hour totals. weeksInfo yields the days, rows fills one row per day from shifts,
 * day parts, time off and auto-trade rules, and weekSection bundles the results for a week. Both
 * designs run through rows and differ by one flag. A ShiftTimes supplies the zone and shift times;
 * it is built per call from the session or passed in by the caller. The builder holds nothing but
 * the session.
 */
#include "myschedulesections.h"

#include "myscheduleconstants.h"
#include "shiftitemtype.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/daypartdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "roster/configlookups.h"

#include <algorithm>
#include <set>

namespace kv {

using namespace Qt::StringLiterals;

namespace {

/** An open shift is the store's or on its way to the user; an own shift is neither. */
bool sectionsIsOpen(const ShiftDTO &shift)
{
    // calculateTotalHours tests the same three conditions inline, so a change here has to be made
    // there too, or rows and hours would disagree about which shifts are the user's own.
    return shift.house || shift.isPossiblePickups() || shift.isPendingApproval();
}

JobDTOPtr sectionsJobOf(const ScheduleConfigDTO &config, const ShiftDTO &shift)
{
    return jobById(config.jobs, shift.jobID);
}

std::optional<QString> sectionsScheduleNameOf(const ScheduleConfigDTO &config, const ShiftDTO &shift)
{
    // A shift's roleID is the key into the schedules, just as schedulesInfo matches a status's
    // roleId to a scheduleID.
    return scheduleName(config.schedules, shift.roleID);
}

/** Open shifts by their start at the store; equal starts keep their order, unknown starts go last. */
std::vector<ShiftDTOPtr> sectionsByStart(const std::vector<ShiftDTOPtr> &shifts, const ShiftTimes &times)
{
    if (shifts.size() < 2)
        return shifts;
    // Each start is worked out once, not at every comparison.
    std::vector<std::pair<std::optional<Instant>, ShiftDTOPtr>> keyed;
    keyed.reserve(shifts.size());
    for (const ShiftDTOPtr &shift : shifts) {
        // Dereferenced without a test, so the list must hold no null shifts; both callers drop
        // them beforehand.
        const auto interval = times.duration(*shift);
        keyed.emplace_back(interval ? std::optional<Instant>(interval->first) : std::nullopt, shift);
    }
    // A known start sorts before an unknown one, and two unknown starts count as equal, which
    // keeps the order consistent for the sort. Starts of 14:00, none and 09:00 come out as 09:00,
    // 14:00, none.
    std::ranges::stable_sort(keyed, [](const auto &a, const auto &b) {
        if (!a.first || !b.first)
            return a.first.has_value() && !b.first.has_value();
        return *a.first < *b.first;
    });
    std::vector<ShiftDTOPtr> sorted;
    sorted.reserve(keyed.size());
    for (auto &entry : keyed)
        sorted.push_back(std::move(entry.second));
    return sorted;
}

/** Own shifts, then other stores, offered, open blocks and empty day parts; by start within each. */
std::vector<MyScheduleShiftsViewModel> sectionsSorted(std::vector<MyScheduleShiftsViewModel> rows)
{
    using Kind = ShiftItemType::Kind;
    std::vector<MyScheduleShiftsViewModel> out;
    out.reserve(rows.size());
    // This list sets the order of the blocks and also decides what is kept: a row whose kind is
    // not named here would be dropped, so a new kind needs a place in it.
    for (Kind kind : {Kind::regular, Kind::scheduledInOtherStore, Kind::offered, Kind::available, Kind::empty}) {
        const auto first = out.size();
        for (auto &row : rows)
            if (row.shiftType.kind() == kind)
                out.push_back(std::move(row));
        // Sorts only the rows this pass appended. With two regular rows already placed, first is 2
        // and the next kind is sorted from index 2 on, leaving the regular ones alone.
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const auto &a, const auto &b) { return a.date < b.date; });
    }
    return out;
}

} // namespace

MyScheduleSectionsBuilder::MyScheduleSectionsBuilder(std::shared_ptr<AuthorizationProtocol> auth)
    : m_auth(std::move(auth))
{
}

std::optional<MyScheduleShiftsViewModel> MyScheduleSectionsBuilder::availableShiftsRow(
    const std::vector<MyScheduleShiftsViewModel> &shiftRows) const
{
    std::vector<const MyScheduleShiftsViewModel *> available;
    std::vector<ShiftDTOPtr> shifts;
    for (const MyScheduleShiftsViewModel &row : shiftRows) {
        if (row.shiftType.kind() != ShiftItemType::Kind::available)
            continue;
        available.push_back(&row);
        for (const ShiftDTOPtr &shift : row.shiftType.shifts())
            if (shift)
                shifts.push_back(shift);
    }
    // Open rows that hold nothing but null shifts count as no open shifts.
    if (available.empty() || shifts.empty())
        return std::nullopt;
    if (available.size() == 1)
        return *available.front();
    const ShiftTimes times(m_auth->clientTimeZoneName());
    // The combined row carries no schedule name or job, since its shifts may differ in both.
    auto combined = MyScheduleShiftsViewModel::make(
        ShiftItemType::available(available.front()->shiftType.dayPartPtr(), sectionsByStart(shifts, times)),
        std::nullopt, nullptr, times);
    // A start that cannot be worked out still leaves the first day part's shifts to open.
    return combined ? combined : std::optional(*available.front());
}

std::vector<WeekInfo> MyScheduleSectionsBuilder::weeksInfo(int startWeek, int endWeek) const
{
    std::vector<WeekInfo> weeks;
    const auto interval = m_auth->workInterval(startWeek, endWeek);
    if (!interval)
        return weeks;
    const QString zone = m_auth->clientTimeZoneName();
    const Calendar calendar = clientCalendar(zone);
    const DateFormatter dayKey = dateClientTz(zone);
    const Instant spanStart = interval->first;
    // Six days on gives the last day itself, not the day after: a span starting Jan 12 has its
    // first week end on Jan 18.
    auto end = calendar.adding(CalendarComponent::day, 6, spanStart);
    if (!end)
        return weeks;
    // The current week is shown from today on; its key stays the work week's first day.
    Instant first = startWeek == 1 ? calendar.startOfDay(todayAtClient(zone)) : spanStart;
    // The parameters count from 1 and the ids from 0. With weeks 1 to 2, a work week of Jan 12 to
    // 18 and today Jan 14, id 0 is keyed by Jan 12 but lists Jan 14 to 18, and id 1 is keyed by
    // Jan 19 and lists Jan 19 to 25.
    for (int i = startWeek - 1; i <= endWeek - 1; ++i) {
        WeekInfo week;
        week.id = i;
        week.startOfWeek = dayKey.string(i == 0 ? spanStart : first);
        week.startDate = first;
        week.endDate = *end;
        week.days = getDays(first, zone, *end);
        // Both steps count from this week's last day: Jan 18 gives Jan 19 and Jan 25. They add
        // calendar days, not multiples of 24 hours, so a clock change does not shift the
        // midnights.
        const auto nextFirst = calendar.adding(CalendarComponent::day, 1, *end);
        const auto nextEnd = calendar.adding(CalendarComponent::day, 7, *end);
        if (!nextFirst || !nextEnd)
            continue;
        weeks.push_back(std::move(week));
        first = *nextFirst;
        end = nextEnd;
    }
    return weeks;
}

std::vector<WeekInfo> MyScheduleSectionsBuilder::weeksInfo(int count) const
{
    // A count of 0 gives an empty list, because the loop then runs from 0 to -1.
    return weeksInfo(1, count);
}

QString MyScheduleSectionsBuilder::weekIntervalTitle(const WeekInfo &week, bool isLowerCase) const
{
    if (week.id == static_cast<int>(WeekNumber::next))
        return isLowerCase ? MyScheduleTextConstants::nextWeekLowerCase() : MyScheduleTextConstants::nextWeek();
    if (week.id == static_cast<int>(WeekNumber::current))
        return isLowerCase ? MyScheduleTextConstants::thisWeekLowerCase() : MyScheduleTextConstants::thisWeek();
    // Other weeks are titled by their dates, and isLowerCase makes no difference to them.
    const DateFormatter monthDay = dateFormatter(u"MMM d"_s, m_auth->clientTimeZoneName());
    return monthDay.string(week.startDate) + u" - "_s + monthDay.string(week.endDate);
}

MyScheduleWeekSection MyScheduleSectionsBuilder::weekSection(const WeekInfo &week, std::optional<double> totalHours,
    SchedulesInfoModel schedulesInfo, std::vector<MyScheduleDayRow> dayRows) const
{
    // The pay integration flag is read now, so a section keeps the value it was built with.
    return MyScheduleWeekSection{week, weekIntervalTitle(week, false), totalHours, std::move(schedulesInfo),
        m_auth->hasMyPayIntegration(), std::move(dayRows)};
}

SchedulesInfoModel MyScheduleSectionsBuilder::schedulesInfo(
    const std::vector<std::shared_ptr<const EmployeeScheduleDTO>> &schedules,
    const std::vector<ScheduleStatusDTO> &statuses)
{
    SchedulesInfoModel info;
    for (const auto &schedule : schedules) {
        if (!schedule)
            continue;
        // Starts as not started, which is what stays when the schedule has no status for the week
        // or its status is deleted or notStarted. Schedules with the statuses posted, deleted and
        // none give a total of 3 with 1 posted.
        ScheduleStatusModel model{schedule->scheduleName, false, MyScheduleTextConstants::scheduleNotStarted()};
        const auto status = std::ranges::find_if(
            statuses, [&](const ScheduleStatusDTO &s) { return s.roleId == schedule->scheduleID; });
        if (status != statuses.end() && status->status == ScheduleStatus::posted) {
            model.isPosted = true;
            model.statusName = MyScheduleTextConstants::schedulePosted();
        } else if (status != statuses.end() && status->status != ScheduleStatus::deleted
            && status->status != ScheduleStatus::notStarted) {
            model.statusName = MyScheduleTextConstants::scheduleInProgress();
        }
        info.posted += model.isPosted ? 1 : 0;
        info.statuses.push_back(std::move(model));
    }
    // Counted from the models, not from the input, so null schedules do not raise the total.
    info.total = static_cast<int>(info.statuses.size());
    return info;
}

std::vector<MyScheduleDayRow> MyScheduleSectionsBuilder::dayRows(const std::vector<Instant> &days,
    const std::vector<ShiftDTOPtr> &shifts, const std::shared_ptr<const ScheduleConfigDTO> &scheduleConfig,
    const std::vector<ScheduleApprovedTimeoffs> &approvedTimeOffs, const std::vector<AutoTradeDTO> &autoTrades) const
{
    const ShiftTimes times(m_auth->clientTimeZoneName());
    return rows(days, shifts, scheduleConfig, approvedTimeOffs, autoTrades, false, times);
}

std::vector<MyScheduleDayRow> MyScheduleSectionsBuilder::dayRowsNewDesign(const std::vector<Instant> &days,
    const std::vector<ShiftDTOPtr> &shifts, const std::shared_ptr<const ScheduleConfigDTO> &scheduleConfig,
    const std::vector<ScheduleApprovedTimeoffs> &approvedTimeOffs, const std::vector<AutoTradeDTO> &autoTrades) const
{
    const ShiftTimes times(m_auth->clientTimeZoneName());
    return rows(days, shifts, scheduleConfig, approvedTimeOffs, autoTrades, true, times);
}

std::vector<MyScheduleDayRow> MyScheduleSectionsBuilder::dayRowsNewDesign(const std::vector<Instant> &days,
    const std::vector<ShiftDTOPtr> &shifts, const std::shared_ptr<const ScheduleConfigDTO> &scheduleConfig,
    const std::vector<ScheduleApprovedTimeoffs> &approvedTimeOffs, const std::vector<AutoTradeDTO> &autoTrades,
    const ShiftTimes &times) const
{
    return rows(days, shifts, scheduleConfig, approvedTimeOffs, autoTrades, true, times);
}

std::vector<MyScheduleDayRow> MyScheduleSectionsBuilder::rows(const std::vector<Instant> &days,
    const std::vector<ShiftDTOPtr> &shifts, const std::shared_ptr<const ScheduleConfigDTO> &scheduleConfig,
    const std::vector<ScheduleApprovedTimeoffs> &approvedTimeOffs, const std::vector<AutoTradeDTO> &autoTrades,
    bool newDesign, const ShiftTimes &times)
{
    // Zone and calendar both come from times and not from the session, so days, rule dates and
    // shift starts are read in one zone.
    const QString &zone = times.timeZone();
    const Calendar &calendar = times.calendar();
    const DateFormatter dayKey = dateClientTz(zone);
    // Each rule's day is read once, not once per day of the span.
    std::vector<std::pair<Instant, AutoTradeDTO::TradeType>> ruleDays;
    if (!autoTrades.empty()) {
        const DateFormatter ruleDay = dateFormatter(u"M/d/yyyy"_s, zone);
        for (const AutoTradeDTO &rule : autoTrades) {
            const QString text = rule.dateStr();
            if (text.isEmpty())
                continue;
            // A rule whose date cannot be parsed is left out and marks no day.
            if (const auto parsed = ruleDay.date(text))
                ruleDays.emplace_back(
                    *parsed, rule.pickup() ? AutoTradeDTO::TradeType::pickup : AutoTradeDTO::TradeType::release);
        }
    }
    const std::vector<DayPartDTOPtr> noParts;
    // noParts is a named const vector so that this reference binds to the config's own list
    // without copying it. Without a config there are no parts, so a day gets no shift rows but
    // still its shifts, time off and rules; it also means the part loop may dereference
    // scheduleConfig.
    const std::vector<DayPartDTOPtr> &parts = scheduleConfig ? scheduleConfig->dayParts : noParts;
    std::vector<MyScheduleDayRow> out;
    out.reserve(days.size());
    // Reused from one day and part to the next.
    std::vector<ShiftDTOPtr> partShifts;
    std::vector<ShiftDTOPtr> open;
    for (const Instant day : days) {
        MyScheduleDayRow row;
        row.id = static_cast<std::int64_t>(day.secondsSince1970); // fraction dropped
        row.date = day;
        row.timeZone = zone;
        const QString key = dayKey.string(day);
        // Days of one week mostly differ in their last digit: that one character, compared inline, turns
        // away most shifts of the other days before the texts are compared whole.
        const QChar last = key.isEmpty() ? QChar() : key.back();
        // Null shifts are dropped here, so the loops below dereference freely. For a key ending in
        // 01-14, a shift on 01-15 fails on its last character, while one on 01-24 passes that test
        // and fails the full comparison.
        for (const ShiftDTOPtr &shift : shifts)
            if (shift && shift->startDate.size() == key.size() && (key.isEmpty() || shift->startDate.back() == last)
                && shift->startDate == key)
                row.dayShifts.push_back(shift);

        std::vector<MyScheduleShiftsViewModel> items;
        // A row whose start cannot be worked out is left out, though its shift stays in dayShifts.
        const auto add = [&](ShiftItemType type, std::optional<QString> scheduleName, JobDTOPtr job) {
            if (auto item = MyScheduleShiftsViewModel::make(std::move(type), std::move(scheduleName), job, times))
                items.push_back(std::move(*item));
        };
        // Shifts get rows only through their day part; one whose dayPartID matches no part remains
        // in dayShifts alone.
        for (const DayPartDTOPtr &part : parts) {
            if (!part)
                continue;
            partShifts.clear();
            for (const ShiftDTOPtr &shift : row.dayShifts)
                if (shift->dayPartID == part->dayPartID)
                    partShifts.push_back(shift);
            if (partShifts.empty() && !newDesign)
                add(ShiftItemType::empty(day, part), std::nullopt, nullptr);
            open.clear();
            // Works together with the offered loop below: without the exclusion, an open shift
            // that is also offered would appear twice in the new design. In the classic design it
            // stays in the open block.
            for (const ShiftDTOPtr &shift : partShifts)
                if (sectionsIsOpen(*shift) && !(newDesign && shift->offered))
                    open.push_back(shift);
            if (!open.empty())
                add(ShiftItemType::available(part, sectionsByStart(open, times)), std::nullopt, nullptr);
            if (newDesign)
                for (const ShiftDTOPtr &shift : partShifts)
                    if (shift->offered)
                        add(ShiftItemType::offered(part, shift), sectionsScheduleNameOf(*scheduleConfig, *shift),
                            sectionsJobOf(*scheduleConfig, *shift));
            for (const ShiftDTOPtr &shift : partShifts) {
                // Open shifts were dealt with above and would otherwise get a second row.
                if (sectionsIsOpen(*shift))
                    continue;
                add(shift->scheduledInOtherStore ? ShiftItemType::scheduledInOtherStore(part, shift)
                                                 : ShiftItemType::regular(part, shift),
                    sectionsScheduleNameOf(*scheduleConfig, *shift), sectionsJobOf(*scheduleConfig, *shift));
            }
        }
        // The sort goes by kind and then start, so the order of the day parts survives only
        // between rows equal in both.
        row.shiftRows = sectionsSorted(std::move(items));

        // Matched in the store's calendar: the device's would put a record on the wrong day when
        // the device is in another zone.
        if (!approvedTimeOffs.empty()) {
            const Instant storeMidnight = calendar.bySettingTime(0, 0, 0, day).value_or(day);
            for (const ScheduleApprovedTimeoffs &timeOff : approvedTimeOffs)
                if (calendar.isSameDay(timeOff.date, storeMidnight)) {
                    // The first record for the day wins; later ones for the same day are not
                    // merged in.
                    row.timeOffs = timeOff;
                    break;
                }
        }

        // The set folds repeated rules together and fixes the order: two pickup rules on one day
        // give a single pickup entry.
        std::set<AutoTradeDTO::TradeType> kinds;
        // Compares exact instants, so the entries of days have to be midnights at the store, like
        // the parsed rule dates.
        for (const auto &[ruleDate, kind] : ruleDays)
            if (ruleDate == day)
                kinds.insert(kind);
        row.autoTradeTypes.assign(kinds.begin(), kinds.end());
        out.push_back(std::move(row));
    }
    return out;
}

std::optional<double> MyScheduleSectionsBuilder::calculateTotalHours(
    const WeekInfo &week, const std::vector<ShiftDTOPtr> &shifts) const
{
    const ShiftTimes times(m_auth->clientTimeZoneName());
    return calculateTotalHours(week, shifts, times);
}

std::optional<double> MyScheduleSectionsBuilder::calculateTotalHours(
    const WeekInfo &week, const std::vector<ShiftDTOPtr> &shifts, const ShiftTimes &times) const
{
    // Taken from the work week and not from startDate, which is today for the current week: a week
    // shown from Jan 14 still counts shifts from Jan 12 on.
    const auto weekStart = m_auth->workWeekStart(week.startDate);
    // The day after the last one, used as an exclusive end.
    const auto weekEnd = times.calendar().adding(CalendarComponent::day, 1, week.endDate);
    if (!weekStart || !weekEnd)
        return std::nullopt;
    // A shift starts on its start day, so a day two days or more outside the week needs no times.
    constexpr double twoDays = 2 * 86400.0;
    // Stays empty until a shift counts, so a week without own shifts differs from one whose shifts
    // add up to 0 hours.
    std::optional<double> total;
    for (const ShiftDTOPtr &shift : shifts) {
        if (!shift || shift->house || shift->scheduledInOtherStore || shift->isPossiblePickups()
            || shift->isPendingApproval())
            continue;
        // A coarse filter ahead of the exact test. For a week from Jan 12 up to but not including
        // Jan 19, Jan 9 and Jan 21 are dropped here, while Jan 10 and Jan 20 go on to have their
        // times worked out.
        const auto day = times.day(shift->startDate);
        if (!day || day->secondsSince1970 + twoDays < weekStart->secondsSince1970
            || day->secondsSince1970 - twoDays >= weekEnd->secondsSince1970)
            continue;
        const auto interval = times.duration(*shift);
        // Only the start decides: a shift starting late on the last day counts in full even if it
        // ends in the next week, and one starting exactly at weekEnd does not count.
        if (!interval || interval->first < *weekStart || !(interval->first < *weekEnd))
            continue;
        total = total.value_or(0.0) + shift->regHours + shift->ovtHours;
    }
    return total;
}

void MyScheduleCache::save(ShiftTradesDTO newTrades, std::vector<AutoTradeDTO> newAutoTrades,
    std::vector<ShiftDTOPtr> newTradeShifts, std::shared_ptr<const ScheduleConfigDTO> newConfig,
    std::vector<std::shared_ptr<const EmployeeScheduleDTO>> newSchedules,
    std::optional<std::vector<std::int64_t>> newJobIds)
{
    // All fields are replaced in one call, so they describe the same load; a caller has to pass
    // along any old value it wants to keep.
    trades = std::move(newTrades);
    autoTrades = std::move(newAutoTrades);
    tradeShifts = std::move(newTradeShifts);
    config = std::move(newConfig);
    schedules = std::move(newSchedules);
    jobIds = std::move(newJobIds);
}

} // namespace kv
