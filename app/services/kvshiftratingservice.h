#pragma once

#include "foundation/instant.h"
#include "models/shiftrating.h"
#include "services/kvwebserviceclient.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/**
 * Ratings of worked shifts on the session-manager road, "/kv/rest/shiftRating": the latest shift waiting
 * for the employee's rating, the reasons to choose from, a new rating, and a store's summary over a date
 * range. A call refused for the session runs once more on the class's new client. Failures throw
 * KVWebServiceClientError; an answer that does not map throws MappingError.
 */
class KVShiftRatingService final : public KVWebServiceClient, public KVWebClientProtocol {
public:
    using Client = std::shared_ptr<KVShiftRatingService>;

    explicit KVShiftRatingService(KVWebClientHost &host);

    [[nodiscard]] static Client sharedClient(KVWebClientHost &host);
    static void resetClient(KVWebClientHost &host);

    /** GET "<employee>/pending/latest": the shift to rate; none when the server has nothing to rate. */
    [[nodiscard]] static QCoro::Task<std::optional<older::ShiftRatingPending>> loadShiftToRate(
        Client client, QString employeeId);
    /** GET "reasons": the reason list as the server sends it. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> loadFactors(Client client);
    /** POST the rating as JSON. */
    [[nodiscard]] static QCoro::Task<void> createShiftRating(Client client, older::ShiftRating rating);
    /**
     * GET "<client>/summary?startDate=…&endDate=…", both in whole milliseconds since 1970 (a moment
     * before 1970 is sent as 0): the summary as the server sends it.
     */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> loadResults(
        Client client, QString clientId, Instant start, Instant end);

    /** A moment as the summary query writes it. */
    [[nodiscard]] static std::uint64_t summaryMilliseconds(Instant moment);

    static inline const QString basePath = QStringLiteral("/kv/rest/shiftRating");
};

} // namespace kv
