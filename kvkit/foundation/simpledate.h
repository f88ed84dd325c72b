#pragma once

#include "foundation/instant.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kv {

/**
 * One calendar day without time or zone. The fields are not range-checked: 31 February becomes
 * 2 or 3 March when turned into a moment, as the calendar builds any overflowing day.
 */
class SimpleDate {
public:
    qint64 day = 0; ///< 1-31
    qint64 month = 0; ///< 1-12
    qint64 year = 0;

    /** The day of the current moment. */
    [[nodiscard]] static SimpleDate getToday();
    /** Month first: initFromDate(3, 7, 2024) is 7 March 2024. */
    [[nodiscard]] static SimpleDate initFromDate(qint64 month, qint64 day, qint64 year);
    /** The moment's day in the device zone. */
    [[nodiscard]] static SimpleDate initFromNSDate(Instant moment);

    /** 00:00 that starts the day, in the zone of the abbreviation ("EST", "GMT"), or the device zone. */
    [[nodiscard]] Instant getNSDate(const std::optional<QString> &timeZoneAbbreviation = std::nullopt) const;
    [[nodiscard]] SimpleDate addDays(qint64 days) const;
    /** 1 = Sunday ... 7 = Saturday. */
    [[nodiscard]] int getWeekday() const;
    /** The device locale's best pattern for the skeleton ("EEE, MMM d" when none is given). */
    [[nodiscard]] QString formatDate(const std::optional<QString> &skeleton = std::nullopt) const;
    /** "7.3.2024": day, month, year. */
    [[nodiscard]] QString key() const;
    /** "3.7.2024": month, day, year. */
    [[nodiscard]] QString urlDateFormat() const;
    /** Whole days between the two days, never negative. */
    [[nodiscard]] qint64 dateDifference(const SimpleDate &other) const;
    [[nodiscard]] bool after(const SimpleDate &other) const;
    [[nodiscard]] bool before(const SimpleDate &other) const;
    [[nodiscard]] bool isEqualToSimpleDate(const SimpleDate &other) const;
    /** month + day + year. */
    [[nodiscard]] qint64 hash() const;
    /** formatDate(). */
    [[nodiscard]] QString description() const;

    bool operator==(const SimpleDate &other) const { return isEqualToSimpleDate(other); }
};

/** 12:00 GMT on that Gregorian day. */
[[nodiscard]] Instant dateOnlyFromComponents(int year, int month, int day);

} // namespace kv
