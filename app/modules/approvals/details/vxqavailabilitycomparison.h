#pragma once

#include "dto/availability/availabilityentrydto.h"
#include "dto/calendar/weekday.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct EmployeeDTO;

/** What a weekday of an effective-date entry says. */
enum class AvailabilityType { available, unavailable, partially };
/** How a line of a compared day reads: unchanged, the value asked for, or the value in force. */
enum class AvailabilityState { active, request, current, none };

/** One drawn line of a weekday: a whole-day value, or one range of a partly available day. */
struct DayVxqAvailabilityLine {
    Q_GADGET
    QML_VALUE_TYPE(dayVxqAvailabilityLine)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString interval MEMBER interval CONSTANT)
    Q_PROPERTY(bool isCurrent READ isCurrent CONSTANT)
    Q_PROPERTY(bool isRequest READ isRequest CONSTANT)

public:
    AvailabilityType type = AvailabilityType::available;
    AvailabilityState state = AvailabilityState::active;
    QString interval;

    [[nodiscard]] QString icon() const;
    /** "Available", "Unavailable" or "Partially Available". */
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isCurrent() const { return state == AvailabilityState::current; }
    [[nodiscard]] bool isRequest() const { return state == AvailabilityState::request; }
    bool operator==(const DayVxqAvailabilityLine &) const = default;
};

/** One weekday of an availability change: one unchanged item, or the value in force and the one asked for. */
struct DayVxqAvailabilityCellViewModel {
    Q_GADGET
    QML_VALUE_TYPE(dayVxqAvailability)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /** The lines to draw, as dayVxqAvailabilityLine values. */
    Q_PROPERTY(QVariantList lines READ lineValues CONSTANT)

public:
    struct AvailabilityItem {
        AvailabilityType type = AvailabilityType::available;
        AvailabilityState state = AvailabilityState::active;
        /** For a partly available day, one "h:mm a - h:mm a" text per available period. */
        QStringList partiallyTimeIntervals;
        bool operator==(const AvailabilityItem &) const = default;
    };

    QString title;
    std::vector<AvailabilityItem> items;

    /** One line per whole-day item, one per range of a partly available one; none for `none`. */
    [[nodiscard]] std::vector<DayVxqAvailabilityLine> lines() const;
    [[nodiscard]] QVariantList lineValues() const;
    [[nodiscard]] QString diffIdentifier() const { return title; }
    bool operator==(const DayVxqAvailabilityCellViewModel &) const = default;
};

/** One schedule threshold: the value in force ("Old") beside the one asked for ("New"). */
struct ThresholdItemType {
    Q_GADGET
    QML_VALUE_TYPE(thresholdItem)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool hasMin READ hasMin CONSTANT)
    Q_PROPERTY(bool hasMax READ hasMax CONSTANT)
    Q_PROPERTY(QString minOld READ minOldText CONSTANT)
    Q_PROPERTY(QString maxOld READ maxOldText CONSTANT)
    Q_PROPERTY(QString minNew READ minNewText CONSTANT)
    Q_PROPERTY(QString maxNew READ maxNewText CONSTANT)
    Q_PROPERTY(bool minChanged READ minChanged CONSTANT)
    Q_PROPERTY(bool maxChanged READ maxChanged CONSTANT)
    Q_PROPERTY(bool showsRequest READ showsRequest CONSTANT)
    Q_PROPERTY(bool isLast READ isLast CONSTANT)

public:
    enum class Case { daysInWeek, hoursInWeek, hoursInDay, hoursBetweenShifts };

    Case kind = Case::daysInWeek;
    std::optional<QString> minOld;
    std::optional<QString> maxOld;
    std::optional<QString> minNew;
    std::optional<QString> maxNew;

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool hasMin() const { return kind != Case::hoursInDay; }
    [[nodiscard]] bool hasMax() const { return kind != Case::hoursBetweenShifts; }
    [[nodiscard]] QString minOldText() const { return minOld.value_or(QString()); }
    [[nodiscard]] QString maxOldText() const { return maxOld.value_or(QString()); }
    [[nodiscard]] QString minNewText() const { return minNew.value_or(QString()); }
    [[nodiscard]] QString maxNewText() const { return maxNew.value_or(QString()); }
    [[nodiscard]] bool minChanged() const { return hasMin() && minNew != minOld; }
    [[nodiscard]] bool maxChanged() const { return hasMax() && maxNew != maxOld; }
    [[nodiscard]] bool showsRequest() const { return minChanged() || maxChanged(); }
    /** The hours between shifts close the section, without a divider. */
    [[nodiscard]] bool isLast() const { return kind == Case::hoursBetweenShifts; }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(int(kind)); }
    bool operator==(const ThresholdItemType &) const = default;
};

/**
 * Reads effective-date entries for the approval of a change, in the store's zone: a weekday's kind and
 * available periods, the entry in force on a change's effective date, the effective period and the
 * comparison of a pending entry with the entry in force, day by day and threshold by threshold.
 */
class VxqAvailabilityComparison {
public:
    explicit VxqAvailabilityComparison(const QString &clientTimeZoneName);

    /**
     * The periods to show for a weekday: for a partly available day the available periods between its
     * stored ranges (taken in order of their start), else the stored ranges themselves.
     */
    [[nodiscard]] std::vector<AvailabilityRangeEntryDTO> getAvailabilityRanges(
        const AvailabilityEntryDTO &entry, WeekDay weekDay) const;
    [[nodiscard]] static AvailabilityType getAvailabilityStatus(const std::vector<AvailabilityRangeEntryDTO> &ranges);
    /** "h:mm a - h:mm a" per range that reads on that day. */
    [[nodiscard]] QStringList getPartiallyTimeIntervals(
        const QString &dateStr, const std::vector<AvailabilityRangeEntryDTO> &ranges) const;
    /** The same start and end pairs, whatever their order. */
    [[nodiscard]] static bool isSame(
        const std::vector<AvailabilityRangeEntryDTO> &a, const std::vector<AvailabilityRangeEntryDTO> &b);

    /**
     * The approved entry in force on the target's effective date: the latest one that took effect on or
     * before it (the first listed among equals); none when none had.
     */
    [[nodiscard]] static std::optional<AvailabilityEntryDTO> entryInForce(
        const AvailabilityEntryDTO &target, const std::vector<AvailabilityEntryDTO> &entries);

    /**
     * The listed entry whose effective date lies nearest the target's, before or after it, whatever its
     * status (the first listed among equals); entries whose date does not read are left out. None when
     * the target's date does not read or no entry's does.
     */
    [[nodiscard]] std::optional<AvailabilityEntryDTO> closestAvailabilityEntry(
        const AvailabilityEntryDTO &target, const std::vector<AvailabilityEntryDTO> &entries) const;

    /**
     * "Mon, 3/4/24 - Ongoing", or up to the next approved entry's date: "Mon, 3/4/24 - Mon, 4/1/24"; empty
     * when a later approved entry is there but the dates cannot be read against each other.
     */
    [[nodiscard]] QString effectivePeriod(
        const AvailabilityEntryDTO &target, const std::vector<AvailabilityEntryDTO> &entries) const;
    /** "EEE, M/d/yy" of a "yyyy-MM-dd" date; empty when it does not read. */
    [[nodiscard]] QString formattedDate(const QString &date) const;
    /** "EEE, M/d/yy" of an ISO-8601 instant (milliseconds or not); empty when absent or unreadable. */
    [[nodiscard]] QString formattedIsoDate(const std::optional<QString> &instant) const;
    /** The employee's display name, or "No Name". */
    [[nodiscard]] static QString fullName(
        std::int64_t employeeId, const std::vector<std::shared_ptr<const EmployeeDTO>> &employees);

    /** The seven weekdays, Monday first: the request alone, or compared with the entry in force. */
    [[nodiscard]] std::vector<DayVxqAvailabilityCellViewModel> dayModels(
        const AvailabilityEntryDTO &request, const std::optional<AvailabilityEntryDTO> &current) const;
    /** The four thresholds in their order; "Old" values from `current` (none without it). */
    [[nodiscard]] static std::vector<ThresholdItemType> thresholdItems(
        const std::optional<ScheduleThresholdDTO> &current, const std::optional<ScheduleThresholdDTO> &requested);

private:
    QString m_zone;
};

} // namespace kv
