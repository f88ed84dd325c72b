#pragma once

#include "myschedule/daydetails/myscheduleinfobuilder.h"

#include "dto/schedule/employeedto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/instant.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class MyScheduleDetailsServiceProtocol;
class ShiftItemType;

/** One coworker's shift in the Everyone Else working list. */
struct WorkingShiftRow {
    std::int64_t id{};
    QString dayPartName;
    QString employeeId;
    QString employeeName;
    std::optional<QString> mobile;
    std::optional<QString> email;
    std::optional<Instant> startDate;
    QString timeInterval;
    QString jobInfo;
    std::optional<ShiftStatusInfo> shiftStatusInfo;
    bool isSelectable{};
    bool allowsMessage{};

    [[nodiscard]] bool allowsPhone() const { return mobile.has_value(); }
    [[nodiscard]] bool allowsEmail() const { return email.has_value(); }
    /** By start, then by name when a start is equal or missing; equal names order neither first. */
    [[nodiscard]] static bool before(const WorkingShiftRow &a, const WorkingShiftRow &b);
};

/** One coworker who does not work in the chosen day parts. */
struct EmployeeRow {
    std::int64_t id{};
    QString employeeName;
    std::optional<QString> phone;
    std::optional<QString> email;
    bool allowsMessage{};

    /** Not for a missing or empty number, nor the server's "no number". */
    [[nodiscard]] bool allowsPhone() const;
    /** Not for a missing or empty address, nor the server's "no email". */
    [[nodiscard]] bool allowsEmail() const;
};

/** What the session lets the user see of a coworker. */
struct CoworkerContactRights {
    bool allowsMessage{};
    bool allowsPhoneNumber{};
    bool allowsEmail{};
    /** The new design offers an e-mail only once the coworker has confirmed it; the classic rows show it as stored. */
    bool confirmedEmailOnly{true};

    /** Messages, phone numbers and e-mail addresses each need their own employee permission. */
    [[nodiscard]] static CoworkerContactRights fromSession(AuthorizationProtocol &auth);
};

class EveryoneElseRows {
public:
    /**
     * The working row of a coworker's shift: a house shift gets an unselectable "House Shift"
     * row; a shift whose owner is not among `employees` gets none.
     */
    [[nodiscard]] static std::optional<WorkingShiftRow> workingShiftRow(const ShiftDTO &shift,
        const QString &dayPartName, const std::vector<EmployeeDTOPtr> &employees, const QString &timeZone,
        const QString &jobInfo, std::optional<ShiftStatusInfo> statusInfo, CoworkerContactRights rights,
        bool allowsOutTimes);

    /**
     * The status badge of a coworker's working shift. The server sends a shift without its trades;
     * they are known only on the day's shifts of the schedule, so the entry there with the same id
     * gives the status (none when the day has no such entry).
     */
    [[nodiscard]] static std::optional<ShiftStatusInfo> workingStatusInfo(
        const ShiftDTO &shift, const std::vector<ShiftDTOPtr> &dayShifts);

    /**
     * Orders rows stably by `WorkingShiftRow::before`. That order is not transitive when some
     * rows lack a start, so this walks the rows itself and never reads past either end.
     */
    static void sortWorkingRows(std::vector<WorkingShiftRow> &rows);

    /**
     * The rows of the employees with the given ids (unknown ids dropped), by lower-cased name,
     * ties in id order. Phone and e-mail are shown only when the session allows them; in the new
     * design an e-mail only once the coworker has confirmed it.
     */
    [[nodiscard]] static std::vector<EmployeeRow> employeeRows(const std::vector<std::int64_t> &employeeIds,
        const std::vector<EmployeeDTOPtr> &employees, CoworkerContactRights rights);

    /**
     * Everyone who does not work in any of the chosen day parts, each once, in first-seen order.
     * A day part whose times could not be worked out (none) adds nobody and takes nobody away.
     */
    [[nodiscard]] static std::vector<std::int64_t> notWorkingIds(
        const std::vector<std::optional<std::vector<std::int64_t>>> &perDayPart);

    /**
     * Who does not work in any of the rows' day parts, each asked for from its start to its end on
     * the row's date. A row whose date or times cannot be worked out is left out on its own; the
     * others still count. The first failing request fails the whole.
     */
    [[nodiscard]] static QCoro::Task<std::vector<std::int64_t>> nonWorkingInDayParts(
        std::shared_ptr<MyScheduleDetailsServiceProtocol> service, std::vector<ShiftItemType> rows, QString timeZone);
};

} // namespace kv
