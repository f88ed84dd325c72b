#pragma once

#include "dto/approvals/approvaltradedto.h"
#include "dto/availability/availabilityentrydto.h"
#include "foundation/instant.h"
#include "models/approvalrequests.h"
#include "models/requestsets.h"
#include "models/vxqavailability.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class NTOApprovalsModel;
class VxqAvailabilityComparison;
struct DayVxqAvailabilityCellViewModel;
struct ShiftDTO;
struct WellnessAssessmentDTO;

namespace older {
class ContactsParser;
}

/**
 * The texts the older approvals rows and panes share: request kinds, dates and day parts of time-off
 * sets in the store's zone, employees by their contacts, wellness states, and the older records in the
 * shapes the newer approval screens read.
 */
class NTOApprovalsHelper {
public:
    struct Session {
        QString clientTimeZoneName;
        /** Client permission 30: requests carry times of day. */
        bool useTimeRanges = false;
        /** The store's own text for unpaid time off. */
        QString unpaidTimeOffText;
        QString requestToWorkText;
        QString requestOffText;
        /** The server's own address: photos are only taken from there. */
        QUrl serverOrigin;
    };

    explicit NTOApprovalsHelper(Session session);

    [[nodiscard]] const Session &session() const { return m_session; }

    /** 0 unpaid, 1 "Paid Time Off", 2 and 3 the store's texts; empty for anything else. */
    [[nodiscard]] QString stringForRequestType(older::RequestKind kind) const;
    /** The kind's text, with " - " and the paid type's name when the set names one. */
    [[nodiscard]] QString approvalTypeText(const older::UserRequestSet &request) const;
    /** "EEE, M/d/yy" of the start, and " - " and the end when the set spans several store days. */
    [[nodiscard]] QString datesText(const older::UserRequestSet &request) const;
    /** "MMMM d, yyyy h:mm a" of when it was asked for. */
    [[nodiscard]] QString createdText(const older::UserRequestSet &request) const;
    /** Where a set's day parts are shown: its inbox row, or a row of the sets overlapping another. */
    enum class DayPartsRow { inbox, overlap };
    /**
     * With times of day: "All Day" (nothing on an overlap row), "@start - end" within one store day, or
     * "@start", blanks up to under the end date and "@end" across days (an overlap row leads with the
     * blanks too); without: "All Day" when the set covers as many day parts as the store has, else the
     * names of its day parts.
     */
    [[nodiscard]] QString dayPartsText(const older::UserRequestSet &request, const NTOApprovalsModel &model,
        DayPartsRow row = DayPartsRow::inbox) const;
    /** "@start", blanks up to under the end date of "start - end", and "@end". */
    [[nodiscard]] QString alignedTimesText(const older::UserRequestSet &request) const;
    [[nodiscard]] bool spansDays(const older::UserRequestSet &request) const;
    [[nodiscard]] bool isAllDay(const older::UserRequestSet &request) const;

    /**
     * The contact's first and last name (either alone when the other is empty), else its nickname;
     * "No Name" without contacts or such a contact.
     */
    [[nodiscard]] static QString employeeNameForEmployeeId(
        const std::shared_ptr<const older::ContactsParser> &contacts, std::optional<std::int64_t> employeeId);
    /** "EEE, M/d/yy" of a store day. */
    [[nodiscard]] static QString effectiveDateText(const older::VXQAvailabilityEntryDTO &entry);

    /**
     * The wellness state of an employee's side of a trade: undefined without an employee, the
     * assessment's when there is one, else no consent when listed so, else undefined.
     */
    [[nodiscard]] static ApprovalTradeWellnessType wellnessStatus(
        const std::map<QString, std::shared_ptr<const WellnessAssessmentDTO>> &assessments,
        const std::optional<std::vector<std::int64_t>> &noConsent, std::optional<std::int64_t> employeeId);

    /** A photo path of the answer as an address on the server; none unless it is a plain relative path. */
    [[nodiscard]] std::optional<QUrl> photoUrl(const QString &path) const;

    /** A release's reason without its leading and trailing blanks and tabs; none when nothing is left. */
    [[nodiscard]] static std::optional<QString> releaseReasonText(const QString &reason);
    /** The older trade record in the newer approval screens' shape. */
    [[nodiscard]] static ApprovalTradeDTO tradeRecord(const older::Trade &trade);
    /** The older effective-date entry in the newer approval screens' shape. */
    [[nodiscard]] static AvailabilityEntryDTO availabilityEntry(const older::VXQAvailabilityEntryDTO &entry);

    /**
     * A pending entry beside the one in force, Monday first: a weekday whose kind stays and is not partly
     * available reads once, unchanged; otherwise the ranges in force come first, then the requested ranges
     * not already in force. A partly available day whose ranges stay as they are reads once, unchanged.
     * Without an entry in force, the pending entry alone.
     */
    [[nodiscard]] static std::vector<DayVxqAvailabilityCellViewModel> comparedDays(
        const VxqAvailabilityComparison &comparison, const AvailabilityEntryDTO &pending,
        const std::optional<AvailabilityEntryDTO> &current);

private:
    [[nodiscard]] QString timesPadding(const older::UserRequestSet &request) const;

    Session m_session;
};

} // namespace kv
