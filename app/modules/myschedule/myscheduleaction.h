/*
 * Lets the schedule screens report their events through a single value type, so a subscriber takes
 * one argument and branches on `kind`. The named factories take the payload of their kind as
 * parameters, and of() serves the kinds that have none. A reader should look only at the fields
 * that belong to the kind at hand.
 */
#pragma once

#include "myschedulerows.h"

#include <QMetaType>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/** One event of the schedule screens: its kind and the payload that kind carries. */
struct MyScheduleAction {
    enum class Kind {
        daySelected,
        shiftSelected,
        shiftUpdated,
        shiftsSegmentSelected,
        broadcastMessagesLastSeenUpdated,
        reloadData,
        reloadShift,
        shiftChanged,
        localActivityIndicator,
        availablePickup,
        showDayDetailsFromDeepLink,
        dataLoaded,
        switchStore,
        errorViewShowed,
    };

    // An action made without a factory is a dataLoaded one, a kind that needs no payload.
    Kind kind = Kind::dataLoaded;
    // Copies of an action share this row, and none of them can change it through the pointer.
    std::shared_ptr<const MyScheduleDayRow> dayRow;
    std::optional<MyScheduleShiftsViewModel> shiftRow;
    std::optional<ShiftItemType> shiftType;
    bool flag = false; ///< daySelected: first day part; reloadData: its choice; localActivityIndicator: isShown
    std::int64_t segmentId = 0;
    Instant date; ///< broadcastMessagesLastSeenUpdated
    ShiftDTOPtr shift; ///< reloadShift
    double number = 0; ///< shiftChanged: the deep link's object id, read as a time value
    std::optional<std::int64_t> availableShiftId;
    std::optional<double> startWeekTimestamp;

    [[nodiscard]] static MyScheduleAction daySelected(MyScheduleDayRow dayRow, bool firstDayPart);
    [[nodiscard]] static MyScheduleAction shiftSelected(MyScheduleDayRow dayRow,
        std::optional<MyScheduleShiftsViewModel> shiftRow, std::optional<ShiftItemType> shiftType);
    // Unlike shiftSelected(), this one can be made without a day row, so its readers have to allow
    // for a null `dayRow`.
    [[nodiscard]] static MyScheduleAction shiftUpdated(std::optional<MyScheduleDayRow> dayRow,
        std::optional<MyScheduleShiftsViewModel> shiftRow, std::optional<ShiftItemType> shiftType);
    [[nodiscard]] static MyScheduleAction shiftsSegmentSelected(std::int64_t segmentId);
    [[nodiscard]] static MyScheduleAction broadcastMessagesLastSeenUpdated(Instant date);
    [[nodiscard]] static MyScheduleAction reloadData(bool firstDayPart);
    [[nodiscard]] static MyScheduleAction reloadShift(ShiftDTOPtr shift);
    [[nodiscard]] static MyScheduleAction shiftChanged(double number);
    [[nodiscard]] static MyScheduleAction localActivityIndicator(bool isShown);
    [[nodiscard]] static MyScheduleAction availablePickup(
        std::optional<std::int64_t> availableShiftId, std::optional<double> startWeekTimestamp);
    [[nodiscard]] static MyScheduleAction showDayDetailsFromDeepLink(MyScheduleDayRow dayRow,
        std::optional<MyScheduleShiftsViewModel> shiftRow, std::optional<ShiftItemType> shiftType);
    [[nodiscard]] static MyScheduleAction of(Kind kind); ///< the kinds without a payload
};

} // namespace kv

// The macro specialises a Qt template, so it stands outside the namespace and names the type in
// full.
Q_DECLARE_METATYPE(kv::MyScheduleAction)
