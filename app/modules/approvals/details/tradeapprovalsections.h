#pragma once

#include "dto/approvals/approvaltradetype.h"

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/qmlid.h"

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct ApprovalPickupDTO;
struct ApprovalTradeDTO;
struct ApprovalTradeDTOProtocol;
struct EmployeeDTO;
struct ShiftDTO;
struct WellnessAssessmentDTO;

/**
 * What the approvals inbox's last load hands every detail screen: the wellness answers (by the employee
 * id as decimal text), who refused the survey (absent when the store runs none) and the store's staff.
 */
struct ApprovalDetailsContext {
    std::map<QString, std::shared_ptr<const WellnessAssessmentDTO>> wellnessAssessment;
    std::optional<std::vector<std::int64_t>> wellnessSurveyNoConsentGiven;
    std::vector<std::shared_ptr<const EmployeeDTO>> employees;
};

/**
 * The cost line of a trade's section: "$+ 12.50" for a rise, "$− 3.00" (U+2212) for a fall; grouped, a
 * thousand reads "$+ 1,000.00".
 */
[[nodiscard]] QString tradeCostChangeText(double change, bool grouped = false);

/** One side of a swap: the initiator's shift given away or the acceptor's. */
struct ApprovalSwapDetailsSectionViewModel {
    Q_GADGET
    QML_VALUE_TYPE(approvalSwapSection)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString overlapInfo READ overlapText CONSTANT)
    Q_PROPERTY(QString wellnessIcon READ wellnessIcon CONSTANT)
    Q_PROPERTY(QString releasor MEMBER releasor CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString location MEMBER location CONSTANT)
    Q_PROPERTY(QString positions READ positionsText CONSTANT)
    Q_PROPERTY(QString hoursScheduled READ hoursScheduledText CONSTANT)
    Q_PROPERTY(bool hoursScheduledOverdue MEMBER hoursScheduledOverdue CONSTANT)
    Q_PROPERTY(QString projectedHoursWithShift READ projectedHoursText CONSTANT)
    Q_PROPERTY(bool projectedHoursWithShiftOverdue MEMBER projectedHoursWithShiftOverdue CONSTANT)
    Q_PROPERTY(QString costChange READ costChangeText CONSTANT)
    Q_PROPERTY(bool costRises READ costRises CONSTANT)
    Q_PROPERTY(QString alerts READ alertsText CONSTANT)
    Q_PROPERTY(QString previousShiftInfo MEMBER previousShiftInfo CONSTANT)
    Q_PROPERTY(QString nextShiftInfo MEMBER nextShiftInfo CONSTANT)
    Q_PROPERTY(bool violationRulesBroken MEMBER violationRulesBroken CONSTANT)
    Q_PROPERTY(bool isInitiator READ isInitiator CONSTANT)

public:
    enum class SectionType { initiator, acceptor };

    SectionType type = SectionType::initiator;
    std::optional<QString> overlapInfo;
    ApprovalTradeWellnessType wellnessType = ApprovalTradeWellnessType::undefined;
    QString releasor;
    QString date;
    QString time;
    QString location;
    std::optional<QString> positions;
    double hoursScheduled = 0;
    bool hoursScheduledOverdue = false;
    double projectedHoursWithShift = 0;
    bool projectedHoursWithShiftOverdue = false;
    std::optional<double> totlalCostChange;
    /** The amount in thousands groups, as the older screens write it. */
    bool costGrouped = false;
    std::optional<QString> alerts;
    QString previousShiftInfo;
    QString nextShiftInfo;
    bool violationRulesBroken = false;

    /** "Swap Initiated by" or "Swap Accepted by". */
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString overlapText() const { return overlapInfo.value_or(QString()); }
    [[nodiscard]] QString wellnessIcon() const;
    [[nodiscard]] QString positionsText() const { return positions.value_or(QString()); }
    [[nodiscard]] QString hoursScheduledText() const;
    [[nodiscard]] QString projectedHoursText() const;
    /** Empty when the cost line is left out (no change, or none known). */
    [[nodiscard]] QString costChangeText() const;
    [[nodiscard]] bool costRises() const { return totlalCostChange.value_or(0) > 0; }
    [[nodiscard]] QString alertsText() const { return alerts.value_or(QString()); }
    [[nodiscard]] bool isInitiator() const { return type == SectionType::initiator; }
    bool operator==(const ApprovalSwapDetailsSectionViewModel &) const = default;
};

/** The releasing employee and the released shift. */
struct ApprovalReleaseDetailsSectionViewModel {
    Q_GADGET
    QML_VALUE_TYPE(approvalReleaseSection)
    Q_PROPERTY(QString wellnessIcon READ wellnessIcon CONSTANT)
    Q_PROPERTY(QString releasor MEMBER releasor CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString location MEMBER location CONSTANT)
    Q_PROPERTY(QString positions READ positionsText CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
    Q_PROPERTY(bool reasonGiven MEMBER reasonGiven CONSTANT)

public:
    ApprovalTradeWellnessType wellnessType = ApprovalTradeWellnessType::undefined;
    QString releasor;
    QString date;
    QString time;
    QString location;
    std::optional<QString> positions;
    QString reason;
    /** False when the reason line stands in for a missing reason (drawn in italics where the screen asks). */
    bool reasonGiven = true;

    [[nodiscard]] QString wellnessIcon() const;
    [[nodiscard]] QString positionsText() const { return positions.value_or(QString()); }
    bool operator==(const ApprovalReleaseDetailsSectionViewModel &) const = default;
};

/** One employee who picked the released shift up, decided on by its own buttons. */
struct ApprovalPickupDetailsSectionViewModel {
    Q_GADGET
    QML_VALUE_TYPE(approvalPickupSection)
    Q_PROPERTY(QString employeeId READ employeeIdText CONSTANT)
    Q_PROPERTY(QString overlapInfo READ overlapText CONSTANT)
    Q_PROPERTY(QString wellnessIcon READ wellnessIcon CONSTANT)
    Q_PROPERTY(QString releasor MEMBER releasor CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString hoursScheduled READ hoursScheduledText CONSTANT)
    Q_PROPERTY(bool hoursScheduledOverdue MEMBER hoursScheduledOverdue CONSTANT)
    Q_PROPERTY(QString projectedHoursWithShift READ projectedHoursText CONSTANT)
    Q_PROPERTY(bool projectedHoursWithShiftOverdue MEMBER projectedHoursWithShiftOverdue CONSTANT)
    Q_PROPERTY(QString costChange READ costChangeText CONSTANT)
    Q_PROPERTY(bool costRises READ costRises CONSTANT)
    Q_PROPERTY(QString alerts READ alertsText CONSTANT)
    Q_PROPERTY(QString previousShiftInfo MEMBER previousShiftInfo CONSTANT)
    Q_PROPERTY(QString nextShiftInfo MEMBER nextShiftInfo CONSTANT)
    Q_PROPERTY(bool violationRulesBroken MEMBER violationRulesBroken CONSTANT)
    Q_PROPERTY(QString deniedLine READ deniedLine CONSTANT)
    Q_PROPERTY(bool isOpen READ isOpen CONSTANT)

public:
    std::int64_t employeeId = 0;
    std::optional<QString> overlapInfo;
    ApprovalTradeWellnessType wellnessType = ApprovalTradeWellnessType::undefined;
    QString releasor;
    QString date;
    double hoursScheduled = 0;
    bool hoursScheduledOverdue = false;
    double projectedHoursWithShift = 0;
    bool projectedHoursWithShiftOverdue = false;
    std::optional<double> totlalCostChange;
    /** The amount in thousands groups, as the older screens write it. */
    bool costGrouped = false;
    std::optional<QString> alerts;
    QString previousShiftInfo;
    QString nextShiftInfo;
    bool violationRulesBroken = false;
    ApprovalTradeStatus status = ApprovalTradeStatus::none;
    std::optional<QString> descionDate;

    /** The id as QML reads numbers. */
    [[nodiscard]] QString employeeIdText() const { return qmlid::text(employeeId); }
    [[nodiscard]] QString overlapText() const { return overlapInfo.value_or(QString()); }
    [[nodiscard]] QString wellnessIcon() const;
    [[nodiscard]] QString hoursScheduledText() const;
    [[nodiscard]] QString projectedHoursText() const;
    [[nodiscard]] QString costChangeText() const;
    [[nodiscard]] bool costRises() const { return totlalCostChange.value_or(0) > 0; }
    [[nodiscard]] QString alertsText() const { return alerts.value_or(QString()); }
    /** "Denied: " and the decision date, for a denied pick-up with a date; empty otherwise. */
    [[nodiscard]] QString deniedLine() const;
    /** Still to decide: the section offers its buttons. */
    [[nodiscard]] bool isOpen() const { return status == ApprovalTradeStatus::none; }
    /** Two sections of one employee (listed twice) are told apart by their place in the list. */
    [[nodiscard]] QString diffIdentifier() const { return QString::number(employeeId); }
    bool operator==(const ApprovalPickupDetailsSectionViewModel &) const = default;
};

/**
 * Fills the sections of a trade from the trade record, the inbox's data and the loaded shifts of the
 * people concerned, with the store's formatters and calendar made once from its zone. Reads only; never
 * fails: what does not read gives empty texts, "N/A" or no overlap.
 */
class TradeApprovalSectionsBuilder {
public:
    using Shifts = std::vector<std::shared_ptr<ShiftDTO>>;

    /** Scheduled hours above this are flagged. */
    static constexpr double hoursOverdue = 40;

    explicit TradeApprovalSectionsBuilder(const QString &clientTimeZoneName);

    /** The initiator's side; its overlap is against the acceptor's shifts, the swapped shift left out. */
    [[nodiscard]] ApprovalSwapDetailsSectionViewModel swapApprovalInitiatorSectionViewModel(
        const ApprovalTradeDTO &swap, const ApprovalDetailsContext &data, const Shifts &initiatorShifts,
        const Shifts &acceptorShifts) const;
    /** The acceptor's side; none when the trade carries no swap shift. */
    [[nodiscard]] std::optional<ApprovalSwapDetailsSectionViewModel> swapApprovalAcceptorSectionViewModel(
        const ApprovalTradeDTO &swap, const ApprovalDetailsContext &data, const Shifts &initiatorShifts,
        const Shifts &acceptorShifts) const;
    [[nodiscard]] ApprovalReleaseDetailsSectionViewModel releaseApprovalSectionViewModel(
        const ApprovalTradeDTO &release, const ApprovalDetailsContext &data, const Shifts &initiatorShifts) const;
    [[nodiscard]] ApprovalPickupDetailsSectionViewModel pickupApprovalSectionViewModel(const ApprovalTradeDTO &release,
        const ApprovalPickupDTO &pickup, const ApprovalDetailsContext &data, const Shifts &shifts) const;

    /**
     * The sentence of the first of `userShifts` (but `excluded`) that overlaps the record's shift; none when
     * none does. Shifts that only touch overlap, for no hours.
     */
    [[nodiscard]] std::optional<QString> overlapInfo(const ApprovalTradeDTOProtocol &record,
        const ApprovalTradeDTOProtocol *excluded, const Shifts &userShifts) const;

private:
    [[nodiscard]] ApprovalSwapDetailsSectionViewModel swapSide(const ApprovalTradeDTOProtocol &side,
        ApprovalSwapDetailsSectionViewModel::SectionType type, const ApprovalDetailsContext &data,
        const Shifts &ownShifts) const;
    [[nodiscard]] std::optional<std::pair<Instant, Instant>> duration(const ApprovalTradeDTOProtocol &record) const;
    [[nodiscard]] std::optional<Instant> date(
        const std::optional<QString> &dateStr, const std::optional<QString> &timeStr) const;
    [[nodiscard]] QString shiftInfo(const std::shared_ptr<ShiftDTO> &shift) const;
    [[nodiscard]] QString formattedDate(const QString &text) const;
    [[nodiscard]] QString formattedTime(const QString &text) const;
    [[nodiscard]] QString timeText(const ApprovalTradeDTOProtocol &record) const;

    QString m_zone;
    DateFormatter m_fromDateFormatter;
    DateFormatter m_toDateFormatter;
    DateFormatter m_fromTimeFormatter;
    DateFormatter m_toTimeFormatter;
    DateFormatter m_shortTimeFormatter;
    DateFormatter m_shiftDateFormatter;
    DateFormatter m_shiftTimeFormatter;
    DateFormatter m_neighbourStartFormatter;
    Calendar m_calendar;
};

} // namespace kv
