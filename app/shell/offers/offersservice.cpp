/*
 * Answers and lists shift offers, singly or in bulk. A single answer names a shift, so it is first
 * traced to an offer id and then posted; a bulk answer is posted directly. Answers and the
 * violations query run through `reworded`, which turns refusals and server failures into errors
 * meant for the user, while the two period lists pass their errors on unchanged. The reworded
 * calls share ownership of `Private`, so they can outlast the service object.
 */
#include "shell/offers/offersservice.h"

#include "dto/calendar/storeformatters.h"
#include "dto/offers/bulkoffermodeldto.h"
#include "dto/offers/bulkviolationsdto.h"
#include "dto/offers/offermodeldto.h"
#include "foundation/localized.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/cachelayers/offerscachelayerprotocol.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/offerstarget.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

namespace kv {

OffersServiceProtocol::~OffersServiceProtocol() = default;

KVBasicError OffersErrorHandleable::offerUnavailableError()
{
    return KVBasicError::genericError(localized("The shift is no longer available."), localized("Error"), std::nullopt);
}

KVBasicError OffersErrorHandleable::offerServerError(int statusCode)
{
    return KVBasicError::genericError(
        localized("The server could not answer. Please try again later."), localized("Error"), statusCode);
}

namespace {

// The answers a refusal of an offer comes with.
constexpr int offerUnauthorizedStatus = 401;
constexpr int offerFirstRefusalStatus = 400;
constexpr int offerFirstServerErrorStatus = 500;
constexpr int offerLastServerErrorStatus = 599;

} // namespace

// Sorts a failure by its status: 401 comes back unchanged, 503 becomes the try-again error with
// its code kept, and 409 becomes the unavailable error. `error` must not be null, since it is
// rethrown to be looked at; `reworded` calls this only after a failure.
std::exception_ptr OffersErrorHandleable::processAceptRejectOffer(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const KVBasicError &basic) {
        const int code = basic.errorCode();
        // An expired session stays what it is: the request layer has already tried to renew it.
        if (code == offerUnauthorizedStatus)
            return error;
        // The server failing is not the shift being gone: the user may try again.
        if (code >= offerFirstServerErrorStatus && code <= offerLastServerErrorStatus)
            return std::make_exception_ptr(offerServerError(code));
        // With 401 already returned, this covers 400 and 402 to 499.
        if (code >= offerFirstRefusalStatus && code < offerFirstServerErrorStatus)
            return std::make_exception_ptr(offerUnavailableError());
    } catch (...) {
    }
    // Reached for codes outside both ranges and for exceptions of other types, which the catch-all
    // above stops so that the original error can be handed back.
    return error;
}

// Held by shared pointer because each running answer keeps a copy.
struct OffersService::Private {
    std::shared_ptr<AuthorizationProtocol> auth;
    std::shared_ptr<OffersCacheLayerProtocol> offersCacheLayer;
    NetworkService<OffersTarget> offersNetworkService;
};

namespace {

// The user's first active offer of the shift, in the server's order; always asked of the server.
QCoro::Task<std::int64_t> offerIdOfShift(std::shared_ptr<OffersService::Private> d, std::int64_t shiftId)
{
    auto load = d->offersCacheLayer->getOffers(d->auth->userId(), RefreshPolicy::reload);
    const std::vector<OfferModelDTO> offers = co_await std::move(load);
    for (const OfferModelDTO &offer : offers)
        if (offer.active && offer.shiftId == shiftId)
            co_return offer.id;
    // The same error a refusal becomes, so the user reads one message whether the offer is missing
    // from the list or turned down by the server.
    throw OffersErrorHandleable::offerUnavailableError();
}

// A call of the offer screens, its failure in the words they show; `d` stays alive while it runs.
template <class T>
QCoro::Task<T> reworded([[maybe_unused]] std::shared_ptr<OffersService::Private> d, QCoro::Task<T> call)
{
    // Collects the result or the failure without throwing, so the rewording happens in this one
    // place for every type of answer.
    Settled<T> outcome = co_await settled(std::move(call));
    if (outcome.error)
        std::rethrow_exception(OffersErrorHandleable::processAceptRejectOffer(outcome.error));
    co_return outcome.take();
}

// Looks up the offer, then posts the answer. `d` is taken by value because the coroutine's frame
// must own it across both waits.
QCoro::Task<void> sendOfferAnswer(std::shared_ptr<OffersService::Private> d, std::int64_t shiftId, bool accept)
{
    auto find = offerIdOfShift(d, shiftId);
    // A failed lookup throws here, so no answer is posted.
    const std::int64_t offerId = co_await std::move(find);
    auto send = d->offersNetworkService.provider().postAsyncRequest(
        accept ? OffersTarget::accept(offerId) : OffersTarget::reject(offerId));
    co_await std::move(send);
}

// Not a coroutine itself, so the reference to `d` is enough: both calls copy the pointer into
// their own frames before this returns.
QCoro::Task<void> answerOffer(const std::shared_ptr<OffersService::Private> &d, std::int64_t shiftId, bool accept)
{
    return reworded(d, sendOfferAnswer(d, shiftId, accept));
}

QCoro::Task<void> postReworded(const std::shared_ptr<OffersService::Private> &d, OffersTarget target)
{
    // Passing `d` along with the request keeps the network service alive until the request has
    // ended.
    return reworded(d, d->offersNetworkService.provider().postAsyncRequest(std::move(target)));
}

QCoro::Task<BulkViolationsDTO> violationsReworded(const std::shared_ptr<OffersService::Private> &d, OffersTarget target)
{
    return reworded(d, d->offersNetworkService.provider().asyncRequest<BulkViolationsDTO>(std::move(target)));
}

// Wraps an empty list in a task, for a caller that is not a coroutine but must return one.
QCoro::Task<std::vector<BulkOfferModelDTO>> noBulkOffers()
{
    co_return std::vector<BulkOfferModelDTO>{};
}

} // namespace

// The initializers follow the field order of Private. The session goes to the network service as a
// weak pointer, so this service does not prolong its life.
OffersService::OffersService(std::shared_ptr<AuthorizationProtocol> auth, std::weak_ptr<AuthSession> authCache,
    std::shared_ptr<OffersCacheLayerProtocol> offersCacheLayer, const NetworkEnvironment &network)
    : d(std::make_shared<Private>(Private{
        std::move(auth), std::move(offersCacheLayer), NetworkService<OffersTarget>(network, std::move(authCache))}))
{
}

OffersService::~OffersService() = default;

QCoro::Task<void> OffersService::acceptOffer(std::int64_t shiftId)
{
    return answerOffer(d, shiftId, true);
}

QCoro::Task<void> OffersService::rejectOffer(std::int64_t shiftId)
{
    return answerOffer(d, shiftId, false);
}

QCoro::Task<void> OffersService::acceptBulkOffer(std::vector<std::int64_t> duplicateShiftIds)
{
    // The shift ids travel in one request, with no lookup of offer ids beforehand.
    return postReworded(d, OffersTarget::pickupBulkOffer(std::move(duplicateShiftIds)));
}

QCoro::Task<void> OffersService::declineBulkOffer(std::vector<std::int64_t> duplicateShiftIds)
{
    return postReworded(d, OffersTarget::declineBulkOffer(std::move(duplicateShiftIds)));
}

QCoro::Task<std::vector<OfferModelDTO>> OffersService::getOffersForPeriod(
    std::int64_t employeeId, QString startDate, QString endDate, RefreshPolicy policy)
{
    // The caller chooses the refresh policy here, unlike the lookup before an answer, which
    // reloads every time.
    return d->offersCacheLayer->getOffersForPeriod(employeeId, std::move(startDate), std::move(endDate), policy);
}

QCoro::Task<std::vector<BulkOfferModelDTO>> OffersService::getBulkOffersForPeriod(int startWeek, int endWeek)
{
    const auto interval = d->auth->workInterval(startWeek, endWeek);
    // Without a work interval for these weeks the answer is an empty list, and no request is sent.
    if (!interval)
        return noBulkOffers();
    const DateFormatter day = dateClientTz(d->auth->clientTimeZoneName());
    return d->offersNetworkService.provider().asyncRequest<std::vector<BulkOfferModelDTO>>(
        OffersTarget::bulkOffersPeriod(d->auth->userId(), day.string(interval->first), day.string(interval->second)));
}

QCoro::Task<BulkViolationsDTO> OffersService::getBulkViolations(std::int64_t shiftId, Instant date)
{
    // The day depends on the client's time zone: 02:00 UTC on 5 March is still 4 March at UTC-5.
    const QString day = dateClientTz(d->auth->clientTimeZoneName()).string(date);
    return violationsReworded(d, OffersTarget::bulkViolations(shiftId, day));
}

// Callback form for callers that cannot await; it runs the same lookup, post and rewording as the
// task form.
void OffersService::acceptOffer(std::int64_t shiftId, std::function<void(std::exception_ptr)> completion)
{
    completeWhenDone(acceptOffer(shiftId), std::move(completion));
}

void OffersService::rejectOffer(std::int64_t shiftId, std::function<void(std::exception_ptr)> completion)
{
    completeWhenDone(rejectOffer(shiftId), std::move(completion));
}

} // namespace kv
