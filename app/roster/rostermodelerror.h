#pragma once

#include "foundation/platformerror.h"
#include "roster/rostershiftviewmodel.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>
#include <vector>

namespace kv {

/**
 * The error of the roster's rule checks and edits, with fixed codes in the app's error domain.
 * Its texts are looked up in the string table; overlapsOnServer carries a ready message.
 */
class RosterModelError : public std::exception {
public:
    enum class Case {
        overlaps = 0,
        failedToCheckShiftsOverlaping = 1,
        failedUpdateScheduleStatus = 2,
        overlapsOnServer = 3,
        editScheduleWithPendingState = 4,
        saveScheduleWithPendingState = 5,
        noPostedSchedules = 6,
        addToScheduleWithPendingState = 7,
    };

    /** The rows the edited shift overlaps (possibly none) and the store day of the check. */
    [[nodiscard]] static RosterModelError overlaps(
        std::vector<RosterShiftViewModel> shiftsVM, std::optional<QString> date);
    [[nodiscard]] static RosterModelError failedToCheckShiftsOverlaping();
    [[nodiscard]] static RosterModelError failedUpdateScheduleStatus();
    [[nodiscard]] static RosterModelError overlapsOnServer(QString msg);
    [[nodiscard]] static RosterModelError editScheduleWithPendingState(RosterShiftViewModel shiftVM);
    [[nodiscard]] static RosterModelError saveScheduleWithPendingState(std::optional<QString> scheduleName);
    [[nodiscard]] static RosterModelError noPostedSchedules();
    [[nodiscard]] static RosterModelError addToScheduleWithPendingState(RosterShiftViewModel shiftVM);

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] const std::vector<RosterShiftViewModel> &shiftsVM() const { return m_rows; }
    [[nodiscard]] const std::optional<QString> &date() const { return m_date; }
    [[nodiscard]] const std::optional<QString> &scheduleName() const { return m_scheduleName; }

    [[nodiscard]] static QString errorDomain();
    [[nodiscard]] int errorCode() const { return int(m_case); }
    [[nodiscard]] QString localizedDescription() const;
    /** The title of the four cases that have one ("Cannot Save Changes", ...); none for the others. */
    [[nodiscard]] std::optional<QString> failureReason() const;
    /** As the platform error object the screens show: domain, code, description and title. */
    [[nodiscard]] PlatformError toPlatformError() const;

    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    explicit RosterModelError(Case c) : m_case(c) {}
    RosterModelError &finish();

    Case m_case;
    std::vector<RosterShiftViewModel> m_rows;
    std::optional<QString> m_date;
    std::optional<QString> m_scheduleName; ///< the pending-state cases
    QString m_message;
    QByteArray m_what;
};

} // namespace kv
