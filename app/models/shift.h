#pragma once

#include "foundation/instant.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {
class TimeZone;
}

namespace kv::older {

/** The span two shifts share. */
struct ShiftOverlap {
    Instant start;
    Instant end;
};

/**
 * A shift of the older schedule screens as the older XML answers describe it: texts as the server
 * sends them, the day as day, month and year, and the times as hour, minute and am/pm texts plus the
 * 24-hour hour. Made empty and filled by the parsers.
 */
class Shift {
public:
    /** The trade states of `getState()`. */
    enum State : int {
        none = 0,
        released = 1,
        releasedAccepted = 2,
        releasedDirectly = 3,
        directReleaseAccepted = 4,
        requestedSwap = 5,
        requestedSwapAccepted = 6,
        swapsPending = 7,
        swapsAccepted = 8,
        requestedDirectPickup = 9,
        acceptedDirectPickup = 10,
    };

    Shift();
    virtual ~Shift();
    Shift(const Shift &) = default;
    Shift &operator=(const Shift &) = default;

    QString shiftId;
    std::optional<QString> scheduleJob;
    std::optional<QString> jobJob;
    std::optional<QString> loc;
    std::optional<QString> owner;
    QString ownerId;
    std::optional<QString> ownerName;
    QString partId;
    std::optional<QString> tradeStatus;
    std::optional<QString> tradeId;
    std::optional<QString> phone;
    std::optional<QString> role;
    std::optional<QString> targetEmployee;
    std::optional<QString> shiftKey;
    std::optional<QString> swapShiftId;
    bool house = false;
    bool doubleShift = false;
    float hours = 0;
    bool timeoff = false;
    bool offered = false;
    bool isBulk = false;
    std::int64_t bulkOffersCount = 0;
    unsigned day = 0;
    unsigned month = 0;
    unsigned year = 0;
    unsigned startFullHour = 0;
    unsigned endFullHour = 0;
    QString startHour;
    QString startMinute;
    QString startAmpm;
    QString endHour;
    QString endMinute;
    QString endAmpm;
    std::optional<Instant> start;
    std::optional<Instant> end;
    /** Estimated earnings in cents. */
    std::int64_t totalCost = 0;
    std::int64_t swapTotalCost = 0;
    std::int64_t defaultMBPRuleId = 0;
    std::optional<std::vector<std::int64_t>> mbpCount;
    /**
     * Inbound swap offers: trade id to the offer's texts ("owner", "tradeId", "status",
     * "swapShiftPartId", "swaprole", "swapJob", "swaplocation", "swapShiftDate", the start hour, minute
     * and am/pm, and the end ones when all three are given).
     */
    std::optional<QMap<QString, QMap<QString, QString>>> inboundSwaps;

    /**
     * The coworker's shift of the swap the user asked for (states 5 and 6), as the schedule sends it beside
     * `swapShiftId`; all empty when the server sends none or a partner without a readable id or day.
     */
    std::optional<QString> swapShiftOwner;
    std::optional<QString> swapShiftPartId;
    std::optional<QDate> swapShiftDate;
    std::optional<QString> swapScheduleJob;
    std::optional<QString> swapJobJob;
    std::optional<QString> swapLoc;
    QString swapShiftStartHour;
    QString swapShiftStartMinute;
    QString swapShiftStartAmpm;
    QString swapShiftEndHour;
    QString swapShiftEndMinute;
    QString swapShiftEndAmpm;

    /** Whether the swap the user asked for names its partner's shift. */
    [[nodiscard]] bool hasSwapShift() const { return swapShiftId.has_value() && swapShiftDate.has_value(); }
    /** The partner's time span as `shiftDurationDisplayString(true)` writes the own one; empty without a start. */
    [[nodiscard]] QString swapShiftDurationDisplayString() const;
    /** The partner's schedule, job and location as `getScheduleJobLocationDisplayString()`. */
    [[nodiscard]] QString getSwapScheduleJobLocationDisplayString() const;
    /** The partner's day as a title, as `getDateAsTitle()`; none without one. */
    [[nodiscard]] std::optional<QString> getSwapDateAsTitle() const;

    [[nodiscard]] bool hasSwaps() const { return inboundSwaps && !inboundSwaps->isEmpty(); }

    /** The trade state (see State), from `tradeStatus` first, then from the inbound swap offers. */
    [[nodiscard]] int getState() const;
    /** The string-table text of the trade state; none for states without one (0, 9 and unknown). */
    [[nodiscard]] std::optional<QString> getStateCode() const;

    /** The start from day, month, year, start hour and minute in the device's Gregorian calendar. */
    [[nodiscard]] std::optional<Instant> getStartDate() const;
    /** The end the same way; on the next day when the end hour is before the start hour. */
    [[nodiscard]] std::optional<Instant> getEndDate() const;
    /** The start in the store's calendar (its time zone). */
    [[nodiscard]] std::optional<Instant> startDateClient(const TimeZone &storeZone) const;
    /** The end in the store's calendar; none without an end time. */
    [[nodiscard]] std::optional<Instant> endDateClient(const TimeZone &storeZone) const;
    /** The span both shifts cover; none when they do not meet or a date is missing. */
    [[nodiscard]] std::optional<ShiftOverlap> overlapingWithShift(const Shift &other) const;

    /** "7:00am", followed by "-3:30pm" when `withEnd` (the user may see end times) and the end is known. */
    [[nodiscard]] QString shiftDurationDisplayString(bool withEnd) const;
    /** The schedule, then " | " and the job, then " | " and the location, each of the last two only when not empty. */
    [[nodiscard]] QString getScheduleJobLocationDisplayString() const;
    /**
     * Two parts joined by " | " (the second only when not empty), chosen by the shift-view setting:
     * "ScheduleJobShiftView" schedule and job, "ScheduleLocationShiftView" schedule and location,
     * any other job and location.
     */
    [[nodiscard]] QString getJobLocationDisplayString(const QString &shiftView) const;
    /** The day as a title ("Thursday, July 4") in the device's locale; none without a day. */
    [[nodiscard]] std::optional<QString> getDateAsTitle() const;

private:
    [[nodiscard]] bool hasEndTime() const;
};

using ShiftPtr = std::shared_ptr<Shift>;

/** A shift the employee works in another store. */
class SharedShift : public Shift {
public:
    QString storeName;

    /** "{date=M/D/Y, start=H:MMam, end=H:MMpm, store=Name}". */
    [[nodiscard]] QString description() const;
};

/** A day part of the store. */
struct ClientShift {
    QString shiftId;
    QString partName;
    unsigned dayIndex = 0;
    unsigned startHour = 0;
    unsigned startMinute = 0;
    unsigned endHour = 0;
    unsigned endMinute = 0;

    /** The first day part with that id; null when none has it. */
    [[nodiscard]] static const ClientShift *clientShiftForID(const std::vector<ClientShift> &parts, const QString &id);
};

} // namespace kv::older
