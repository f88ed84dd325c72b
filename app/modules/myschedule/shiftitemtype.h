#pragma once

#include "dto/schedule/daypartdto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/instant.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

class Calendar;
class ShiftTimes;

/**
 * One row of the employee's schedule: a day part without a shift, an own shift, the open shifts
 * of a day part, a shift in another store, the kept part of a partly released shift, or an
 * offered shift. Also the one place where a schedule shift's times at the store are worked out.
 * The row shares the server records it carries and never changes them.
 */
class ShiftItemType {
public:
    /** The ordinal is part of the row's identity. */
    enum class Kind { empty = 0, regular = 1, available = 2, scheduledInOtherStore = 3, remainder = 4, offered = 5 };
    using Interval = std::pair<Instant, Instant>;

    [[nodiscard]] static ShiftItemType empty(Instant date, DayPartDTOPtr dayPart);
    [[nodiscard]] static ShiftItemType regular(DayPartDTOPtr dayPart, ShiftDTOPtr shift);
    [[nodiscard]] static ShiftItemType available(DayPartDTOPtr dayPart, std::vector<ShiftDTOPtr> shifts);
    [[nodiscard]] static ShiftItemType scheduledInOtherStore(DayPartDTOPtr dayPart, ShiftDTOPtr shift);
    [[nodiscard]] static ShiftItemType remainder(DayPartDTOPtr dayPart, ShiftDTOPtr shift);
    [[nodiscard]] static ShiftItemType offered(DayPartDTOPtr dayPart, ShiftDTOPtr shift);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const DayPartDTO &dayPart() const { return *m_dayPart; }
    [[nodiscard]] const DayPartDTOPtr &dayPartPtr() const { return m_dayPart; }
    [[nodiscard]] QString dayPartName() const { return m_dayPart->name; }
    /** The row's single shift; null for empty and available rows. */
    [[nodiscard]] ShiftDTOPtr shift() const;
    /** The open shifts of an available row; empty for every other kind. */
    [[nodiscard]] const std::vector<ShiftDTOPtr> &shifts() const { return m_shifts; }
    /** The day of an empty row. */
    [[nodiscard]] std::optional<Instant> emptyDate() const { return m_date; }
    [[nodiscard]] bool isAvailable() const { return m_kind == Kind::available; }
    [[nodiscard]] std::vector<std::int64_t> roleIds() const;
    /**
     * Same for every row of one kind in one day part, different across kinds; stable within a
     * run only, never stored.
     */
    [[nodiscard]] std::size_t id() const;
    /** The row's start at the store (see the time functions below). */
    [[nodiscard]] std::optional<Instant> startDate(const QString &timeZone) const;

    /** Same kind and same shift (by id), same open shifts in any order, or same day part on the same instant. */
    bool operator==(const ShiftItemType &other) const;

    // Time functions of a shift at the store named by `timeZone`.

    /** Start and end: the store date at the start time, `duration` minutes long. */
    [[nodiscard]] static std::optional<Interval> duration(const ShiftDTO &shift, const QString &timeZone);
    /** The traded part of the first trade's partial trade, or the kept part when `isRemainderCalculated`. */
    [[nodiscard]] static std::optional<Interval> partialDuration(
        const ShiftDTO &shift, const QString &timeZone, bool isRemainderCalculated);
    /** "h:mm a", with " - " and the end when `isOutTimes`; empty when the times cannot be computed. */
    [[nodiscard]] static QString durationInfo(const ShiftDTO &shift, const QString &timeZone, bool isOutTimes);
    /** The kept part's times of a partly released shift; none for any other shift. */
    [[nodiscard]] static std::optional<QString> remainderDurationInfo(
        const ShiftDTO &shift, const QString &timeZone, bool isOutTimes);

private:
    ShiftItemType(Kind kind, DayPartDTOPtr dayPart) : m_kind(kind), m_dayPart(std::move(dayPart)) {}

    Kind m_kind;
    DayPartDTOPtr m_dayPart;
    std::optional<Instant> m_date;
    std::vector<ShiftDTOPtr> m_shifts; ///< one shift for the single-shift kinds
};

std::size_t qHash(const ShiftItemType &row, std::size_t seed = 0) noexcept;

/**
 * The time functions of ShiftItemType for the many shifts of one pass (a chunk's weeks, a week's
 * cards): the store zone's calendar and formatters are made once, and each start day, start time
 * and span is worked out once. One thread at a time; not meant to be kept across store switches.
 */
class ShiftTimes {
public:
    using Interval = ShiftItemType::Interval;

    explicit ShiftTimes(QString timeZone);
    ShiftTimes(const ShiftTimes &) = delete;
    ShiftTimes &operator=(const ShiftTimes &) = delete;
    ~ShiftTimes();

    [[nodiscard]] const QString &timeZone() const;
    /** The store calendar of the zone. */
    [[nodiscard]] const Calendar &calendar() const;
    /** The store day a "yyyy-MM-dd" text names (a shift's `startDate`); none when it names no day. */
    [[nodiscard]] std::optional<Instant> day(const QString &text) const;

    // As the ShiftItemType functions of the same names, in this zone.
    [[nodiscard]] std::optional<Interval> duration(const ShiftDTO &shift) const;
    [[nodiscard]] std::optional<Interval> partialDuration(const ShiftDTO &shift, bool isRemainderCalculated) const;
    [[nodiscard]] QString durationInfo(const ShiftDTO &shift, bool isOutTimes) const;
    [[nodiscard]] std::optional<QString> remainderDurationInfo(const ShiftDTO &shift, bool isOutTimes) const;
    [[nodiscard]] std::optional<Instant> startDate(const ShiftItemType &row) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kv
