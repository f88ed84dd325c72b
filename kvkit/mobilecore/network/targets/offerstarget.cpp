/*
 * Describes the requests that list shift offers and those that answer them. The factories store
 * their arguments in a few shared fields whose meaning depends on the case, and request() reads
 * them back by the same case. Listings carry their arguments in the query, bulk answers carry a
 * JSON array of ids, and single answers name the offer in the path.
 */
#include "mobilecore/network/targets/offerstarget.h"

#include "dto/coding/json.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

OffersTarget OffersTarget::offers(std::int64_t employeeId)
{
    OffersTarget t(Case::offers);
    t.m_id = employeeId;
    return t;
}

OffersTarget OffersTarget::offersPeriod(std::int64_t employeeId, QString startDate, QString endDate)
{
    OffersTarget t(Case::offersPeriod);
    t.m_id = employeeId;
    t.m_start = std::move(startDate);
    t.m_end = std::move(endDate);
    return t;
}

// Takes the same arguments as offersPeriod, so it lets that factory fill the fields and then
// changes the case. A field added there reaches this request as well.
OffersTarget OffersTarget::bulkOffersPeriod(std::int64_t employeeId, QString startDate, QString endDate)
{
    OffersTarget t = offersPeriod(employeeId, std::move(startDate), std::move(endDate));
    t.m_case = Case::bulkOffersPeriod;
    return t;
}

// Here m_id is a shift id and m_start holds the single date; m_end stays empty and is not sent.
OffersTarget OffersTarget::bulkViolations(std::int64_t shiftId, QString date)
{
    OffersTarget t(Case::bulkViolations);
    t.m_id = shiftId;
    t.m_start = std::move(date);
    return t;
}

// The ids are moved in and keep their order and any duplicates.
OffersTarget OffersTarget::pickupBulkOffer(std::vector<std::int64_t> duplicateShiftIds)
{
    OffersTarget t(Case::pickupBulkOffer);
    t.m_ids = std::move(duplicateShiftIds);
    return t;
}

OffersTarget OffersTarget::declineBulkOffer(std::vector<std::int64_t> duplicateShiftIds)
{
    OffersTarget t(Case::declineBulkOffer);
    t.m_ids = std::move(duplicateShiftIds);
    return t;
}

OffersTarget OffersTarget::accept(std::int64_t offerId)
{
    OffersTarget t(Case::accept);
    t.m_id = offerId;
    return t;
}

OffersTarget OffersTarget::reject(std::int64_t offerId)
{
    OffersTarget t(Case::reject);
    t.m_id = offerId;
    return t;
}

RequestDescription OffersTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    // Built for every case but used only by the two period cases. In the others m_id may be a
    // shift or offer id, so this list must not be sent there.
    const QueryItems period{{QStringLiteral("employeeId"), decimal(m_id)}, {QStringLiteral("start"), m_start},
        {QStringLiteral("end"), m_end}};
    switch (m_case) {
    case Case::offers:
        r.path = QStringLiteral("kv/rest/offers");
        r.query = {{QStringLiteral("employeeId"), decimal(m_id)}};
        break;
    case Case::offersPeriod:
        r.path = QStringLiteral("kv/rest/offers/all");
        r.query = period;
        break;
    case Case::bulkOffersPeriod:
        r.path = QStringLiteral("kv/rest/offers/bulk");
        r.query = period;
        break;
    case Case::bulkViolations:
        r.path = QStringLiteral("kv/rest/offers/bulk/violations");
        r.query = {{QStringLiteral("shiftId"), decimal(m_id)}, {QStringLiteral("date"), m_start}};
        break;
    // The body is the bare id list, for example [11,12], not an object around it.
    case Case::pickupBulkOffer:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("kv/rest/offers/bulk-pickup");
        r.body = RequestBody::json(json::encode(m_ids));
        break;
    case Case::declineBulkOffer:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("kv/rest/offers/bulk/decline");
        r.body = RequestBody::json(json::encode(m_ids));
        break;
    // The offer id sits in the path and no body is set: offer 42 gives
    // "/kv/rest/offers/42/accept".
    case Case::accept:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("/kv/rest/offers/") + decimal(m_id) + QStringLiteral("/accept");
        break;
    case Case::reject:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("/kv/rest/offers/") + decimal(m_id) + QStringLiteral("/reject");
        break;
    }
    return r;
}

} // namespace kv
