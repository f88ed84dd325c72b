#pragma once

#include "myschedulerows.h"

#include "dto/offers/autotradedto.h"
#include "dto/schedule/employeescheduledto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/schedulestatusdto.h"
#include "dto/schedule/shifttradesdto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/instant.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class ShiftTimes;

/** One work week of the schedule list; weeks are keyed by `startOfWeek`. */
struct WeekInfo {
    int id = 0; ///< weeks after the store's current work week: 0 is this week
    QString startOfWeek; ///< the work week's first day, "yyyy-MM-dd" at the store
    Instant startDate; ///< the first day shown (today for the current week), midnight at the store
    Instant endDate; ///< the week's last day, midnight at the store
    std::vector<Instant> days; ///< startDate to endDate, both included

    bool operator==(const WeekInfo &) const = default;
};

enum class WeekNumber { current = 0, next = 1 };

struct ScheduleStatusModel {
    QString name;
    bool isPosted = false;
    QString statusName;

    bool operator==(const ScheduleStatusModel &) const = default;
};

/** How many of the user's schedules are posted for a week. */
struct SchedulesInfoModel {
    int total = 0;
    int posted = 0;
    std::vector<ScheduleStatusModel> statuses;
};

/** A loaded week of the classic list. */
struct MyScheduleWeekSection {
    WeekInfo weekInfo;
    QString intervalTitle;
    std::optional<double> totalHours;
    SchedulesInfoModel schedulesInfo;
    bool hasMyPayIntegration = false;
    std::vector<MyScheduleDayRow> dayRows;
};

/**
 * Turns a span of work weeks and the schedule loaded for it into weeks, day rows and week totals.
 * Every date is worked out in the store's calendar; the store's zone and today are read at each
 * call, so a builder stays right across a store switch and over midnight.
 */
class MyScheduleSectionsBuilder {
public:
    explicit MyScheduleSectionsBuilder(std::shared_ptr<AuthorizationProtocol> auth);

    /** Weeks `startWeek` to `endWeek` (1 is the current work week, shown from today on). */
    [[nodiscard]] std::vector<WeekInfo> weeksInfo(int startWeek, int endWeek) const;
    /** The current week and the `count` - 1 after it. */
    [[nodiscard]] std::vector<WeekInfo> weeksInfo(int count) const;
    /** "This week", "Next week" or the week's first and last days ("Jan 12 - Jan 18"). */
    [[nodiscard]] QString weekIntervalTitle(const WeekInfo &week, bool isLowerCase) const;
    [[nodiscard]] MyScheduleWeekSection weekSection(const WeekInfo &week, std::optional<double> totalHours,
        SchedulesInfoModel schedulesInfo, std::vector<MyScheduleDayRow> dayRows) const;
    [[nodiscard]] static SchedulesInfoModel schedulesInfo(
        const std::vector<std::shared_ptr<const EmployeeScheduleDTO>> &schedules,
        const std::vector<ScheduleStatusDTO> &statuses);

    /** One row per day, in the order of `days`: the classic design (empty day parts shown, offers in the open block). */
    [[nodiscard]] std::vector<MyScheduleDayRow> dayRows(const std::vector<Instant> &days,
        const std::vector<ShiftDTOPtr> &shifts, const std::shared_ptr<const ScheduleConfigDTO> &scheduleConfig,
        const std::vector<ScheduleApprovedTimeoffs> &approvedTimeOffs,
        const std::vector<AutoTradeDTO> &autoTrades) const;
    /** The same for the new design: no empty day parts, offered shifts as rows of their own. */
    [[nodiscard]] std::vector<MyScheduleDayRow> dayRowsNewDesign(const std::vector<Instant> &days,
        const std::vector<ShiftDTOPtr> &shifts, const std::shared_ptr<const ScheduleConfigDTO> &scheduleConfig,
        const std::vector<ScheduleApprovedTimeoffs> &approvedTimeOffs,
        const std::vector<AutoTradeDTO> &autoTrades) const;
    /** The same, reading the shifts' times through `times`, which the weeks of one load share. */
    [[nodiscard]] std::vector<MyScheduleDayRow> dayRowsNewDesign(const std::vector<Instant> &days,
        const std::vector<ShiftDTOPtr> &shifts, const std::shared_ptr<const ScheduleConfigDTO> &scheduleConfig,
        const std::vector<ScheduleApprovedTimeoffs> &approvedTimeOffs, const std::vector<AutoTradeDTO> &autoTrades,
        const ShiftTimes &times) const;

    /**
     * The row the open shifts of a day open as: its one open-shift row, or with open shifts in several day
     * parts one row of them all, by start, under the first one's day part. None without open shifts.
     */
    [[nodiscard]] std::optional<MyScheduleShiftsViewModel> availableShiftsRow(
        const std::vector<MyScheduleShiftsViewModel> &shiftRows) const;

    /**
     * Regular and overtime hours of the user's own shifts in the store's work week of `week` (the
     * days before today included); none when no shift counts.
     */
    [[nodiscard]] std::optional<double> calculateTotalHours(
        const WeekInfo &week, const std::vector<ShiftDTOPtr> &shifts) const;
    /** The same, reading the shifts' times through `times` (in the session's zone). */
    [[nodiscard]] std::optional<double> calculateTotalHours(
        const WeekInfo &week, const std::vector<ShiftDTOPtr> &shifts, const ShiftTimes &times) const;

private:
    [[nodiscard]] static std::vector<MyScheduleDayRow> rows(const std::vector<Instant> &days,
        const std::vector<ShiftDTOPtr> &shifts, const std::shared_ptr<const ScheduleConfigDTO> &scheduleConfig,
        const std::vector<ScheduleApprovedTimeoffs> &approvedTimeOffs, const std::vector<AutoTradeDTO> &autoTrades,
        bool newDesign, const ShiftTimes &times);

    std::shared_ptr<AuthorizationProtocol> m_auth;
};

/** The side data of the new list's last load from the server, reused by later loads. In memory only. */
struct MyScheduleCache {
    ShiftTradesDTO trades;
    std::vector<AutoTradeDTO> autoTrades;
    std::vector<ShiftDTOPtr> tradeShifts;
    std::shared_ptr<const ScheduleConfigDTO> config;
    std::vector<std::shared_ptr<const EmployeeScheduleDTO>> schedules;
    std::optional<std::vector<std::int64_t>> jobIds;

    /** Replaces every field, also with empty or absent values. */
    void save(ShiftTradesDTO newTrades, std::vector<AutoTradeDTO> newAutoTrades,
        std::vector<ShiftDTOPtr> newTradeShifts, std::shared_ptr<const ScheduleConfigDTO> newConfig,
        std::vector<std::shared_ptr<const EmployeeScheduleDTO>> newSchedules,
        std::optional<std::vector<std::int64_t>> newJobIds);
};

/** The week models the new list shows, with the loading flag of each week number. */
template <class WeekModel> struct MyScheduleWeeksCache {
    std::vector<WeekModel> weekModels;
    std::map<int, bool> loadingWeeks;

    /** Replaces the weeks of the same id; a week not in the list is ignored, so the list keeps its shape. */
    void update(const std::vector<WeekModel> &models)
    {
        for (const WeekModel &model : models)
            for (WeekModel &kept : weekModels)
                if (kept.id == model.id) {
                    kept = model;
                    break;
                }
    }

    void updateLoadingStatus(int startWeek, int endWeek, bool isLoading)
    {
        for (int week = startWeek; week <= endWeek; ++week)
            loadingWeeks[week] = isLoading;
    }
};

} // namespace kv
