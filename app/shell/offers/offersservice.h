#pragma once

#include "mobilecore/cache/refreshpolicy.h"

#include "foundation/instant.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class AuthSession;
class AuthorizationProtocol;
class KVBasicError;
class OffersCacheLayerProtocol;
class BulkOfferModelDTO;
class BulkViolationsDTO;
struct NetworkEnvironment;
struct OfferModelDTO;

/** Offered shifts, single and in bulk: reading them and answering them. */
class OffersServiceProtocol {
public:
    virtual ~OffersServiceProtocol();

    /** Answers the user's active offer of the shift. */
    [[nodiscard]] virtual QCoro::Task<void> acceptOffer(std::int64_t shiftId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> rejectOffer(std::int64_t shiftId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> acceptBulkOffer(std::vector<std::int64_t> duplicateShiftIds) = 0;
    [[nodiscard]] virtual QCoro::Task<void> declineBulkOffer(std::vector<std::int64_t> duplicateShiftIds) = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<OfferModelDTO>> getOffersForPeriod(
        std::int64_t employeeId, QString startDate, QString endDate, RefreshPolicy policy)
        = 0;
    /** Work weeks counted as AuthorizationProtocol::workInterval counts them; empty when the span has no dates. */
    [[nodiscard]] virtual QCoro::Task<std::vector<BulkOfferModelDTO>> getBulkOffersForPeriod(int startWeek, int endWeek)
        = 0;
    [[nodiscard]] virtual QCoro::Task<BulkViolationsDTO> getBulkViolations(std::int64_t shiftId, Instant date) = 0;
};

/** The one wording of a failed answer to an offer. */
class OffersErrorHandleable {
public:
    /** "The shift is no longer available." under "Error", without a status. */
    [[nodiscard]] static KVBasicError offerUnavailableError();
    /** "The server could not answer. Please try again later." under "Error", with the server's status. */
    [[nodiscard]] static KVBasicError offerServerError(int statusCode);
    /**
     * A 4xx refusal becomes offerUnavailableError() and a 5xx answer offerServerError(); a 401 (an expired
     * session) and every other error pass unchanged.
     */
    [[nodiscard]] static std::exception_ptr processAceptRejectOffer(std::exception_ptr error);
};

/**
 * The app-wide offers service. Single offers are answered by offer id after looking the shift's offer up
 * among the user's active offers, always asked of the server; the cached offers are not changed here.
 */
class OffersService final : public OffersServiceProtocol {
public:
    OffersService(std::shared_ptr<AuthorizationProtocol> auth, std::weak_ptr<AuthSession> authCache,
        std::shared_ptr<OffersCacheLayerProtocol> offersCacheLayer, const NetworkEnvironment &network);
    ~OffersService() override;

    [[nodiscard]] QCoro::Task<void> acceptOffer(std::int64_t shiftId) override;
    [[nodiscard]] QCoro::Task<void> rejectOffer(std::int64_t shiftId) override;
    [[nodiscard]] QCoro::Task<void> acceptBulkOffer(std::vector<std::int64_t> duplicateShiftIds) override;
    [[nodiscard]] QCoro::Task<void> declineBulkOffer(std::vector<std::int64_t> duplicateShiftIds) override;
    [[nodiscard]] QCoro::Task<std::vector<OfferModelDTO>> getOffersForPeriod(
        std::int64_t employeeId, QString startDate, QString endDate, RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<BulkOfferModelDTO>> getBulkOffersForPeriod(
        int startWeek, int endWeek) override;
    [[nodiscard]] QCoro::Task<BulkViolationsDTO> getBulkViolations(std::int64_t shiftId, Instant date) override;

    // The completion forms of the older screens: on the main thread, with none on success.
    void acceptOffer(std::int64_t shiftId, std::function<void(std::exception_ptr)> completion);
    void rejectOffer(std::int64_t shiftId, std::function<void(std::exception_ptr)> completion);

    /** The state a request holds while it waits, so the service may go first. */
    struct Private;

private:
    std::shared_ptr<Private> d;
};

} // namespace kv
