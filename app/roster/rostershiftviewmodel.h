#pragma once

#include "dto/schedule/employeedto.h"
#include "dto/schedule/schedulestatusdto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/instant.h"
#include "roster/daypartmatching.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct PreConsentDTO;
struct ScheduleConfigDTO;
class RosterTimeTexts;

/**
 * One row of the manager's day roster: a shift record joined with what the roster shows of it.
 * The shift and employee records are shared with the roster and every other row that holds them.
 */
struct RosterShiftViewModel {
    ShiftDTOPtr shiftDTO; ///< never null
    EmployeeDTOPtr employee; ///< the owner (a house record for a house shift); null when unknown
    /**
     * The shown name where it is not the employee record's full name: a house shift's, an unknown owner's.
     * Null shows the record's own: a large week's rows would otherwise each count a copy of a name met
     * once in thousands of rows.
     */
    QString otherName;
    std::optional<QString> phoneNumber;
    QString dayPartName;
    QString locationName;
    QString jobName;
    QString scheduleName;
    std::optional<Instant> shiftStart;
    std::optional<Instant> shiftEnd;
    std::optional<Instant> dayPartStart;
    std::optional<Instant> dayPartEnd;
    /** Writes the time text of a row with a start and an end; none leaves the row without one. */
    std::shared_ptr<const RosterTimeTexts> timeTexts;
    /** The week's status of the row's schedule, shared by the schedule's rows; null when it has none. */
    std::shared_ptr<const ScheduleStatusDTO> scheduleStatus;
    bool hasPreConsent = false;

    /** The shown name: `otherName` when set, else the employee record's full name. */
    [[nodiscard]] const QString &employeeName() const
    {
        return otherName.isNull() && employee ? employee->displayFullName : otherName;
    }

    /** What the row builder needs besides the shifts; one per call, shared by every row. */
    struct Context {
        const ScheduleConfigDTO &config;
        const std::vector<EmployeeDTOPtr> &employees;
        const std::optional<std::vector<ScheduleStatusDTO>> &statuses;
        const std::optional<PreConsentDTO> &preConsentData;
        const std::optional<QString> &selectedDateString;
        const QString &timeZoneName;
        /** The user may see end times (employee permission 152 or 400): the time text shows both ends. */
        bool showsEndTime = false;
        /** Where given, receives each row's period, in the rows' order: the rules read them side by side. */
        std::vector<std::optional<TimeSpan>> *periods = nullptr;
        /**
         * Where given, one per shift of `shifts`: its day and start time as a `RosterStartKeys` position,
         * so that each distinct pair is read once and the shifts' texts are not hashed row by row.
         */
        const std::vector<std::uint32_t> *startKeys = nullptr;
    };

    /** One row per shift, in the order of `shifts`; nothing is filtered or sorted. */
    [[nodiscard]] static std::vector<RosterShiftViewModel> instance(
        const Context &context, const std::vector<ShiftDTOPtr> &shifts);

    /** "9:00 AM - 5:00 PM", or the start alone; none without a start and an end. */
    [[nodiscard]] std::optional<QString> shiftDuration() const;

    /** The schedule is posted and has no repost pending. */
    [[nodiscard]] bool canEdit() const;
    /** Changes of any of its parts (hours, note, plan, minor mark, posting) give the row a new identity. */
    [[nodiscard]] QString diffIdentifier() const;

    /**
     * The parts of a row that the row order compares. The last name is given as its rank among the
     * last names being ordered (equal names, equal ranks), so a large sort compares integers rather
     * than names spread over memory.
     */
    struct OrderKey {
        std::optional<Instant> start;
        int lastnameRank = -1; ///< negative without an employee
        const QString *name = nullptr; ///< the shown name, never null
        [[nodiscard]] bool precedes(const OrderKey &other) const;
    };
    /** Valid while the row is; `lastnameRank` is ignored for a row without an employee. */
    [[nodiscard]] OrderKey orderKey(int lastnameRank) const
    {
        return OrderKey{shiftStart, employee ? lastnameRank : -1, &employeeName()};
    }

    /** The row order: by start, then last names when both rows have employees, else the shown names. */
    [[nodiscard]] bool precedes(const RosterShiftViewModel &other) const
    {
        // Two last names ranked among themselves.
        const bool both = employee && other.employee;
        const int rank = both && other.employee->lastname < employee->lastname ? 1 : 0;
        const int otherRank = both && employee->lastname < other.employee->lastname ? 1 : 0;
        return orderKey(rank).precedes(other.orderKey(otherRank));
    }
    /** Two rows are equal when their shift records are. */
    bool operator==(const RosterShiftViewModel &other) const { return shiftDTO->isEqual(other.shiftDTO.get()); }
};

/**
 * Numbers shifts by their day and start time texts, one position per distinct pair, in the order
 * they are added: what a row builder given `RosterShiftViewModel::Context::startKeys` reads them by.
 */
class RosterStartKeys {
public:
    explicit RosterStartKeys(std::size_t expectedShifts = 0) { m_keys.reserve(expectedShifts); }
    void add(const ShiftDTO &shift);
    /** One per shift added, in order. */
    [[nodiscard]] const std::vector<std::uint32_t> &keys() const { return m_keys; }

private:
    struct Texts {
        QHash<QString, std::uint32_t> positions;
        std::optional<QString> last; ///< neighbouring shifts mostly share their day: compared first
        std::uint32_t lastPosition = 0;
        [[nodiscard]] std::uint32_t positionOf(const QString &text);
    };
    std::vector<std::uint32_t> m_keys;
    Texts m_days;
    Texts m_times;
    QHash<std::uint64_t, std::uint32_t> m_pairs;
};

/** Follows the equality: built only from fields of the shift record that the equality compares. */
[[nodiscard]] std::size_t qHash(const RosterShiftViewModel &row, std::size_t seed = 0) noexcept;

} // namespace kv
