#pragma once

#include "approvalsdata.h"

#include "dto/timeoff/adjustmentstimeoffcontainer.h"
#include "dto/timeoff/ptobalance.h"
#include "dto/timeoff/ptotypedto.h"
#include "foundation/instant.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

class AuthorizationProtocol;

/** The wellness mark of an employee in a trade. */
enum class ApprovalTradeWellness { safe, notSafe, noConsent, undefined };

/** The texts of one inbox row, whatever its kind, ready for the list. */
struct ApprovalInboxTexts {
    ApprovalItemType::Kind kind = ApprovalItemType::Kind::timeOff;
    /** The 20-point gray icon of the row's kind; empty for a photo (the photo stands in its place). */
    QString icon;
    /** The fixed label, or the time-off type. */
    QString caption;
    /** The employee. */
    QString person;
    /** Value lines under the name, in order. */
    QStringList values;
    /** A lighter last line (a trade's location). */
    QString secondary;
    ApprovalTradeWellness wellness = ApprovalTradeWellness::undefined;
    /** The release's pick-ups; none for other rows. */
    std::optional<int> pickupsCount;
    QUrl imageUrl;
};

/** The display texts of one time-off request set (details and overlapping rows). */
struct TimeOffInfoModel {
    std::int64_t id = 0;
    QString requestTypeDescription;
    QString fullName;
    QString requestedDate;
    std::optional<QString> dayParts;
    std::optional<QString> shiftsInfo;
    QString createdDate;
    std::optional<QString> comments;
    TimeOffRequestType requestType = TimeOffRequestType::unpaid;
    /** "Approved", "PendingApproval" or "Denied"; none for anything else. */
    std::optional<QString> status;
};

/** One requested day of a paid approval as it starts: kind, reason and paid hours. */
struct AdjustmentDaySeed {
    int id = 0;
    Instant date;
    QString dateStr;
    QStringList requestTypes;
    std::optional<QString> defaultRequestType;
    QStringList typeReasons;
    std::optional<QString> defaultTypeReason;
    QString defaultHours;
};

/** One requested day as the manager left it. */
struct AdjustmentDayChoice {
    Instant date;
    std::optional<QString> selectedRequestType;
    std::optional<QString> defaultRequestType;
    std::optional<QString> selectedHours;
};

/** Turns an inbox load into rows and the detail screens' texts, in the store's zone. */
class ApprovalsBuilder {
public:
    /** `baseUrl` is the server the photos live on. */
    ApprovalsBuilder(std::shared_ptr<AuthorizationProtocol> auth, QUrl baseUrl);
    ~ApprovalsBuilder();
    ApprovalsBuilder(const ApprovalsBuilder &) = delete;
    ApprovalsBuilder &operator=(const ApprovalsBuilder &) = delete;

    /** Pending time off (oldest first), then trades, photos and availability changes as the server sent them. */
    [[nodiscard]] std::vector<ApprovalItemType> approvalItems(const ApprovalsData &data) const;
    [[nodiscard]] ApprovalInboxTexts rowTexts(const ApprovalItemType &item, const ApprovalsData &data) const;
    /** The texts of every row, in the order of `items`; a date or time the rows share is written once. */
    [[nodiscard]] std::vector<ApprovalInboxTexts> rowTexts(
        const std::vector<ApprovalItemType> &items, const ApprovalsData &data) const;

    [[nodiscard]] QString requestDescription(const TimeOffApprovalsRequestSetDTO &set) const;
    [[nodiscard]] QString dates(const TimeOffApprovalsRequestSetDTO &set) const;
    [[nodiscard]] QString dayParts(const TimeOffApprovalsRequestSetDTO &set, const ApprovalsData &data) const;
    [[nodiscard]] bool isTimeRangeRequest(const TimeOffApprovalsRequestSetDTO &set) const;
    [[nodiscard]] ApprovalTradeWellness wellness(std::int64_t employeeId, const ApprovalsData &data) const;

    [[nodiscard]] TimeOffInfoModel timeOffApprovalInfoModel(
        const TimeOffApprovalsRequestSetDTO &set, const ApprovalsData &data) const;
    /** (shifts, day parts): neither for a whole-day request. */
    [[nodiscard]] std::pair<std::optional<QString>, std::optional<QString>> shiftsAndDayPartsInfo(
        const TimeOffApprovalsRequestSetDTO &set, const ApprovalsData &data) const;
    [[nodiscard]] QString createdDate(const TimeOffApprovalsRequestSetDTO &set) const;
    /** The other request sets whose dates overlap this one's, by start then end. */
    [[nodiscard]] std::vector<TimeOffInfoModel> overlappingRequests(
        const TimeOffApprovalsRequestSetDTO &set, const ApprovalsData &data) const;

    /** One row per requested day, with default kind, reason and hours capped by the balance. */
    [[nodiscard]] std::vector<AdjustmentDaySeed> adjustmentDays(const TimeOffApprovalsRequestSetDTO &set,
        const ApprovalsData &data, const std::vector<PTOBalancePtr> &ptoBalances,
        const std::vector<PTOTypeDTOPtr> &ptoTypes) const;
    /** The pay week of the request, "3/4/24 - 3/10/24" in a US locale; none without a work week. */
    [[nodiscard]] std::optional<QString> adjustmentTimeOffWeekDatesStr(const TimeOffApprovalsRequestSetDTO &set) const;
    /** The days still on the request's own kind with at least one hour become new adjustments. */
    [[nodiscard]] AdjustmentsTimeOffContainer adjustmentTimeOffs(const TimeOffApprovalsRequestSetDTO &set,
        const std::vector<AdjustmentDayChoice> &days, std::int64_t ptoTypeId, const QString &reason, std::int64_t jobId,
        Instant now) const;

private:
    struct Private;
    struct Written;
    [[nodiscard]] ApprovalInboxTexts rowTexts(
        const ApprovalItemType &item, const ApprovalsData &data, Written &written) const;
    struct Span;
    [[nodiscard]] Span span(const TimeOffApprovalsRequestSetDTO &set) const;
    [[nodiscard]] QString dates(const Span &span, Written &written) const;
    [[nodiscard]] QString dayParts(
        const TimeOffApprovalsRequestSetDTO &set, const Span &span, const ApprovalsData &data, Written &written) const;
    std::unique_ptr<Private> d;
};

} // namespace kv
