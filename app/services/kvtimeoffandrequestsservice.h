#pragma once

#include "foundation/instant.h"
#include "models/jsonvalue.h"
#include "models/requestsets.h"
#include "services/kvwebserviceclient.h"
#include "foundation/clock.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class KVAuthorization;

/** One set of a batch deletion that the server did not delete, and why. */
struct RequestSetDeleteFailure {
    /** Its place in the batch. */
    std::size_t index = 0;
    std::optional<std::int64_t> requestId;
    std::exception_ptr error;
};

/**
 * A batch deletion of request sets that did not delete them all: every set that failed, in the order of
 * the batch. The sets not listed are deleted.
 */
class RequestSetBatchError : public std::exception {
public:
    RequestSetBatchError(std::vector<RequestSetDeleteFailure> failures, std::size_t batchSize);

    [[nodiscard]] const std::vector<RequestSetDeleteFailure> &failures() const { return m_failures; }
    [[nodiscard]] bool allFailed() const { return m_failures.size() == m_batchSize; }
    [[nodiscard]] const char *what() const noexcept override;

private:
    std::vector<RequestSetDeleteFailure> m_failures;
    std::size_t m_batchSize = 0;
};

/**
 * The JSON client of the time-off paths of the employee's requests module: the store's time-off
 * configuration, the employee's request sets, their creation, update and deletion (one or many), and the
 * store's blocked ranges. Reads answer the JSON text for the data cache to map; writes end without a
 * value. Failures throw KVWebServiceClientError (after the one repeat of a rejected session) unless a
 * call names another error.
 */
class KVTimeOffAndRequestsService final : public KVWebServiceClient, public KVWebClientProtocol {
public:
    using Client = std::shared_ptr<KVTimeOffAndRequestsService>;

    explicit KVTimeOffAndRequestsService(KVWebClientHost &host);

    [[nodiscard]] static Client sharedClient(KVWebClientHost &host);
    static void resetClient(KVWebClientHost &host);

    /** The sets' address: time off (kinds 0 and 1) or the other requests, with "/<id>" when asked. */
    [[nodiscard]] static QString urlForRequestType(const older::RequestSetDTO &set, bool forUpdate);
    /**
     * The query of a deletion: the pairs in ascending order of their names, an array as repeated
     * "name[]=value", a null as the bare name, names and values percent-escaped.
     */
    [[nodiscard]] static QString deleteQuery(const older::JSONObject &parameters);
    /** A moment as the blocked-range query writes it: "yyyy-MM-ddTHH:mm:ss+hhmm" in the device's zone. */
    [[nodiscard]] static QString blockedRangeMoment(const QDateTime &moment);

    /** GET "/kv/rest/timeoff/requests/list": the employee's request sets. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> timeOffRequestList(Client client);
    /** GET "/kv/rest/timeoff/client": the store's time-off configuration. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> timeOffClient(Client client);
    /**
     * POST the set to its address; with time ranges (client permission 30) without "clientShifts". A 400
     * or 500 throws error 11 (no shift left to request). The answer's body is not read.
     */
    [[nodiscard]] static QCoro::Task<void> createRequestSet(Client client, older::RequestSetDTO set);
    /** PUT the set, always with "clientShifts", to its address with its id; a 400 or 500 throws error 11. */
    [[nodiscard]] static QCoro::Task<void> updateRequestSet(Client client, older::RequestSetDTO set);
    /** DELETE its address with its id, the set's fields as the query; a 409 throws error 22. */
    [[nodiscard]] static QCoro::Task<void> deleteRequestSet(Client client, older::RequestSetDTO set);
    /**
     * Deletes every set, at most three at a time. Ends normally only when every set was deleted; otherwise
     * throws RequestSetBatchError naming each set that was not, with its error.
     */
    [[nodiscard]] static QCoro::Task<void> deleteRequestsSetList(Client client, std::vector<older::RequestSetDTO> sets);
    /** GET "/kv/rest/timeoff/range/client-blocked-range" from `now` to the same moment a year on. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> rangedBlockedDays(
        Client client, QDateTime now = clockNowOnDevice());

    /** Client permission 30: requests carry times of day. */
    [[nodiscard]] bool hasTimeRanges() const;

    /** How many deletions of a batch run at once. */
    static constexpr std::size_t batchDeleteWidth = 3;

private:
    std::shared_ptr<KVAuthorization> m_authorization;
};

/** Error 11: nothing left to request on those days (a blocked day or an existing request). */
[[nodiscard]] std::exception_ptr noAvailableShiftError();

} // namespace kv
