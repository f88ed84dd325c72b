#pragma once

#include "datacache/vxqapprovalbatch.h"
#include "dto/wellness/wellnessassessmentdto.h"
#include "foundation/instant.h"
#include "models/approvalslist.h"
#include "models/vxqavailability.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthCacheLayer;
class AuthorizationProtocol;
class KVDataCache;
class WellnessSurveyCacheLayerProtocol;

/** What the older inbox's load brings: the four answers, all of them or none. */
struct NTOApprovalsInboxLoad {
    /** None when the manager may not see pending effective-date entries (or none were held). */
    std::optional<std::vector<older::VXQAvailabilityEntryDTO>> pendingEntries;
    std::vector<older::UserRequestSet> requestSets;
    std::map<QString, WellnessAssessmentDTOPtr> wellnessAssessments;
    /** None when the store runs no wellness survey. */
    std::optional<std::vector<std::int64_t>> noConsent;
};

/** What the older approvals model and helper work with; the data cache is the app's, the rest the session's. */
struct NTOApprovalsDependencies {
    QPointer<KVDataCache> cache;
    std::shared_ptr<AuthorizationProtocol> auth;
    std::shared_ptr<AuthCacheLayer> authCache;
    std::shared_ptr<WellnessSurveyCacheLayerProtocol> wellness;
    /** The clock staleness is judged by; now when not given. */
    std::function<Instant()> now;
};

/**
 * The older approvals inbox's worker: runs the inbox's four loads together through the data cache and
 * the wellness layer, and decides effective-date entries, one or a batch. Keeps no state of its own.
 */
class NTOApprovalsModelHelper {
public:
    explicit NTOApprovalsModelHelper(std::shared_ptr<const NTOApprovalsDependencies> dependencies);

    /**
     * The pending entries, the time-off sets, the wellness assessments and who gave no consent, loaded
     * together with the data cache's policy (1 always, 2 when stale and reachable). Every load ends before
     * a failure counts, and the failure is the first in that order; another policy is refused at once.
     */
    [[nodiscard]] QCoro::Task<NTOApprovalsInboxLoad> loadData(int policy) const;
    /** The entry as the server approved it; none when its answer holds none. */
    [[nodiscard]] QCoro::Task<std::optional<older::VXQAvailabilityEntryDTO>> approve(QString entryId) const;
    /** Only a 2xx answer is a denial; a missing reason is sent empty. */
    [[nodiscard]] QCoro::Task<void> deny(QString entryId, std::optional<QString> reason) const;
    /** As the submit form's batch does (`VXQApprovalBatch`): all asked for at once, each one's outcome. */
    [[nodiscard]] QCoro::Task<std::vector<NTOBatchApprovalResult>> batchApprove(
        std::vector<older::VXQAvailabilityEntryDTO> entries) const;
    /** Every entry of one employee. */
    [[nodiscard]] QCoro::Task<std::vector<older::VXQAvailabilityEntryDTO>> loadAvailabilityList(
        std::int64_t employeeId) const;

private:
    std::shared_ptr<const NTOApprovalsDependencies> d;
};

/**
 * The data of the manager's older approvals inbox, replaced as a whole by each successful load: the
 * pending time-off sets, the effective-date entries (their ranges turned into unavailable ones), the
 * store's employees, day parts and jobs, and the wellness answers of traded shifts.
 */
class NTOApprovalsModel : public std::enable_shared_from_this<NTOApprovalsModel> {
public:
    /** Staleness: strictly more than this many seconds since the approvals were last loaded. */
    static constexpr int staleAfterSeconds = 300;

    explicit NTOApprovalsModel(std::shared_ptr<const NTOApprovalsDependencies> dependencies);

    /**
     * Loads through a new helper and keeps the lists; a failure keeps the earlier ones and is thrown. Of
     * loads that overlap, the one started last leaves its lists. A model gone meanwhile ends the load
     * with CancellationError.
     */
    [[nodiscard]] static QCoro::Task<void> loadData(std::weak_ptr<NTOApprovalsModel> model, int policy);

    [[nodiscard]] std::optional<Instant> dataLoadDate() const;
    [[nodiscard]] std::exception_ptr dataLoadError() const;
    [[nodiscard]] bool isDataStale() const;

    [[nodiscard]] const std::vector<older::UserRequestSet> &requstsList() const { return m_requests; }
    [[nodiscard]] const std::vector<older::UserRequestSet> &unapprovedRequests() const { return m_unapproved; }
    [[nodiscard]] const std::vector<older::KVRequestTypeInfoDTO> &timeOffTypeInfo() const { return m_types; }
    [[nodiscard]] const std::vector<older::ApprovalsEmployeeModel> &employees() const { return m_employees; }
    [[nodiscard]] const std::vector<older::ApprovalsNamedModel> &shifts() const { return m_shifts; }
    [[nodiscard]] const std::vector<older::ApprovalsNamedModel> &jobs() const { return m_jobs; }
    [[nodiscard]] const std::vector<older::VXQAvailabilityEntryDTO> &pendingAvailability() const { return m_pending; }
    [[nodiscard]] const std::map<QString, WellnessAssessmentDTOPtr> &wellnessAssessments() const { return m_wellness; }
    [[nodiscard]] const std::optional<std::vector<std::int64_t>> &noConsent() const { return m_noConsent; }

    [[nodiscard]] static std::vector<older::UserRequestSet> unApprovedRequestsForList(
        const std::vector<older::UserRequestSet> &list);
    /** The requesting employee's job names, leaving out ids no job of the list has. */
    [[nodiscard]] QStringList jobsStringsForRequest(const older::UserRequestSet &request) const;
    [[nodiscard]] std::vector<std::int64_t> jobsIdsForRequest(const older::UserRequestSet &request) const;
    /** The employee's name in the list; empty when the list has no such employee. */
    [[nodiscard]] QString employeeName(std::optional<std::int64_t> employeeId) const;

    [[nodiscard]] QCoro::Task<void> denyRequest(older::UserRequestSet request, QString reason) const;
    [[nodiscard]] QCoro::Task<void> approveUnpaidRequest(older::UserRequestSet request) const;
    [[nodiscard]] QCoro::Task<void> approvePaidRequest(
        std::int64_t requestId, QString reason, older::JSONObject adjustments, bool integratedEmployee) const;

    [[nodiscard]] const std::shared_ptr<const NTOApprovalsDependencies> &dependencies() const { return d; }

private:
    [[nodiscard]] const older::ApprovalsEmployeeModel *employee(std::optional<std::int64_t> employeeId) const;

    std::shared_ptr<const NTOApprovalsDependencies> d;
    std::vector<older::UserRequestSet> m_requests;
    std::vector<older::UserRequestSet> m_unapproved;
    std::vector<older::KVRequestTypeInfoDTO> m_types;
    std::vector<older::ApprovalsEmployeeModel> m_employees;
    std::vector<older::ApprovalsNamedModel> m_shifts;
    std::vector<older::ApprovalsNamedModel> m_jobs;
    std::vector<older::VXQAvailabilityEntryDTO> m_pending;
    std::map<QString, WellnessAssessmentDTOPtr> m_wellness;
    std::optional<std::vector<std::int64_t>> m_noConsent;
    /** Counts loads, so that only the newest one started leaves its lists. */
    int m_generation = 0;
};

} // namespace kv
