#pragma once

#include <QCoro/QCoroFwd>
#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "foundation/instant.h"
#include <QPointer>
#include <QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class KVDataCache;
class TimeOffCacheLayerProtocol;
class TimeOffHelper;
struct PTOBalance;
using PTOBalancePtr = std::shared_ptr<const PTOBalance>;

// The coding facade stays out of this QObject header: the request types are declared only.
namespace older {
struct UserRequestSet;
struct BlockedRequestSet;
struct RangedBlockedRequestSet;
struct ClientShiftModel;
struct KVRequestTypeInfoDTO;
struct RequestSetDTO;
enum class RequestKind : int;
} // namespace older

/**
 * The data of the employee's request screens: the current requests, the store's blocked days and
 * requestable shifts, the reason types and balances, the first requestable day and the cut-off. One
 * load gathers the data cache's requests with the balances and types; its result is copied into the
 * model on the main thread, where the screens read it. Writes go to the data cache and leave the lists
 * to the reload that follows them.
 *
 * "Today" is the toolbox's `KVDateTime::today()`: noon of the current day in the device's calendar, so
 * every day the form and the calendar derive from it falls at noon and compares by day. Which requests and
 * blocked days are still current is the one exception: they are dated at the store, so they are cut at
 * the store's midnight (`midnight()` in its zone), here and in the request list.
 */
class RequestsModel final : public QObject {
    Q_OBJECT

public:
    using Request = std::shared_ptr<const older::UserRequestSet>;

    /** What a deletion of several requests came to when at least one was deleted. */
    struct Deletion {
        /** The requests not deleted, in the order asked (empty when all went). */
        std::vector<std::optional<std::int64_t>> failedRequestIds;
        /** The last of their failures; none when all went. */
        std::exception_ptr lastFailure;
        [[nodiscard]] bool partial() const { return !failedRequestIds.empty(); }
    };

    RequestsModel(QPointer<KVDataCache> dataCache, std::shared_ptr<TimeOffCacheLayerProtocol> timeOffLayer,
        std::shared_ptr<AuthorizationProtocol> auth, QObject *parent = nullptr);
    ~RequestsModel() override;

    /**
     * Reloads everything (the argument is taken for symmetry with the other modules and changes nothing),
     * copies what the data cache holds into the model on the main thread, even after a failure, and then
     * throws the load's failure, if any.
     */
    [[nodiscard]] QCoro::Task<void> loadData(unsigned timeOut = 0);

    [[nodiscard]] const std::vector<Request> &requests() const;
    /** Takes requests out of the list held (after they were deleted), by id. */
    void removeRequests(const std::set<std::int64_t> &requestIds);
    [[nodiscard]] const std::vector<older::BlockedRequestSet> &blockedRequests() const;
    /**
     * The store's blocked time ranges (asked for only when requests carry times of day) that end after
     * the store's midnight of today, one entry per day, earliest first. The blocked-days list shows them;
     * the overlap check leaves them to the server.
     */
    [[nodiscard]] const std::vector<older::RangedBlockedRequestSet> &rangedBlockedRequests() const;
    [[nodiscard]] const std::vector<older::ClientShiftModel> &clientMeta() const;
    [[nodiscard]] const std::vector<older::KVRequestTypeInfoDTO> &timeOffTypeInfo() const;
    [[nodiscard]] const std::vector<PTOBalancePtr> &timeOffBalances() const;
    [[nodiscard]] std::optional<Instant> earliestAvailableDate() const;
    [[nodiscard]] QString earliestAvailableDateString() const;
    [[nodiscard]] std::optional<Instant> cutOffDate() const;
    [[nodiscard]] QString cutOffDateString() const;

    /** Client permission 30: requests carry times of day and overlap to the minute. */
    [[nodiscard]] bool useTimeRanges() const;
    /** At least one reason type that is not deleted. */
    [[nodiscard]] bool isTimeOffTypeInfoValid() const;
    [[nodiscard]] std::optional<Instant> dataLoadDate() const;
    [[nodiscard]] std::exception_ptr dataLoadError() const;
    /** Never loaded, or loaded more than 300 seconds before `now`. */
    [[nodiscard]] bool isDataStale(Instant now) const;

    /** The blocked days that end after the store's midnight of today, earliest start first. */
    [[nodiscard]] static std::vector<older::BlockedRequestSet> currentBlockedDays(
        const std::vector<older::BlockedRequestSet> &sets, Instant storeToday);

    /** The ranges that end after the store's midnight of today, split into days, earliest start first. */
    [[nodiscard]] static std::vector<older::RangedBlockedRequestSet> currentRangedBlockedDays(
        const std::vector<older::RangedBlockedRequestSet> &ranges, Instant storeToday, const QString &timeZoneName);
    /** A new request of the kind: the first requestable day, every store shift, "All Day". */
    [[nodiscard]] older::UserRequestSet defaultRequestForRequestType(older::RequestKind kind) const;

    /** Whether the request may not be saved for a blocked day or another request (denied ones never count). */
    [[nodiscard]] bool requestOverlaps(const older::UserRequestSet &request) const;
    /** The state of a time-off request ("PendingApproval", "Approved", "Denied"); none for the other kinds. */
    [[nodiscard]] std::optional<QString> statusOf(const older::UserRequestSet &request) const;
    /** A time-off request the manager denied. */
    [[nodiscard]] bool isDenied(const older::UserRequestSet &request) const;

    /** The write model of a request, with the session's store and employee. */
    [[nodiscard]] older::RequestSetDTO writeModelOf(const older::UserRequestSet &request) const;

    [[nodiscard]] QCoro::Task<void> createRequest(older::RequestSetDTO set);
    [[nodiscard]] QCoro::Task<void> updateRequest(older::RequestSetDTO set);
    [[nodiscard]] QCoro::Task<void> deleteRequest(older::RequestSetDTO set);
    /** Deletes every request; throws the last failure when none was deleted, else says which were not. */
    [[nodiscard]] QCoro::Task<Deletion> deleteRequests(std::vector<older::RequestSetDTO> sets);

Q_SIGNALS:
    /** The lists were copied from a load (or changed by removeRequests). */
    void dataChanged();

private:
    void processData();
    static QCoro::Task<void> runLoad(
        QPointer<RequestsModel> self, std::shared_ptr<TimeOffHelper> helper, std::int64_t employeeId);

    struct Lists;

    QPointer<KVDataCache> m_dataCache;
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<TimeOffHelper> m_helper;
    std::unique_ptr<Lists> d;
};

} // namespace kv
