#pragma once

#include "shiftitemtype.h"

#include "dto/offers/autotradedto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/instant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/** One schedule row: its kind, its start at the store, and the job and schedule it shows. */
struct MyScheduleShiftsViewModel {
    Instant date;
    ShiftItemType shiftType;
    JobDTOPtr job;
    std::optional<QString> scheduleName;

    /** None when the row's start cannot be computed in the store's zone. */
    [[nodiscard]] static std::optional<MyScheduleShiftsViewModel> make(
        ShiftItemType shiftType, std::optional<QString> scheduleName, JobDTOPtr job, const QString &timeZone);
    /** The same with the start worked out by `times`. */
    [[nodiscard]] static std::optional<MyScheduleShiftsViewModel> make(
        ShiftItemType shiftType, std::optional<QString> scheduleName, JobDTOPtr job, const ShiftTimes &times);
};

/** The approved time off of one day. */
struct ScheduleApprovedTimeoffs {
    Instant date;
    bool isFullDay = false;
    QStringList timeOffs;
};

/** One day of the schedule list with its ordered rows. */
struct MyScheduleDayRow {
    std::int64_t id = 0; ///< the day in whole seconds since 1970
    Instant date; ///< midnight at the store
    QString timeZone;
    std::vector<MyScheduleShiftsViewModel> shiftRows;
    std::vector<ShiftDTOPtr> dayShifts;
    std::optional<ScheduleApprovedTimeoffs> timeOffs;
    std::vector<AutoTradeDTO::TradeType> autoTradeTypes;
};

} // namespace kv
