/*
 * Declares one value type for both reading offers and answering them. The static factories fix the
 * case and its arguments, and request() turns them into an HTTP description without changing the
 * target.
 */
#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kv {

/** Offered shifts, single and in bulk. */
class OffersTarget {
public:
    static constexpr const char *typeName = "OffersTarget";

    // The case also tells how to read m_id and m_start, so a new value needs a factory and a
    // branch in request() that agree on them.
    enum class Case {
        offers,
        offersPeriod,
        bulkOffersPeriod,
        bulkViolations,
        pickupBulkOffer,
        declineBulkOffer,
        accept,
        reject
    };

    [[nodiscard]] static OffersTarget offers(std::int64_t employeeId);
    [[nodiscard]] static OffersTarget offersPeriod(std::int64_t employeeId, QString startDate, QString endDate);
    [[nodiscard]] static OffersTarget bulkOffersPeriod(std::int64_t employeeId, QString startDate, QString endDate);
    [[nodiscard]] static OffersTarget bulkViolations(std::int64_t shiftId, QString date);
    [[nodiscard]] static OffersTarget pickupBulkOffer(std::vector<std::int64_t> duplicateShiftIds);
    [[nodiscard]] static OffersTarget declineBulkOffer(std::vector<std::int64_t> duplicateShiftIds);
    [[nodiscard]] static OffersTarget accept(std::int64_t offerId);
    [[nodiscard]] static OffersTarget reject(std::int64_t offerId);

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit OffersTarget(Case c) : m_case(c) {}

    Case m_case;
    // An employee, shift or offer id depending on the case; unused by the two bulk answers.
    std::int64_t m_id = 0;
    // First day of the period, or the only date for bulkViolations.
    QString m_start;
    QString m_end;
    std::vector<std::int64_t> m_ids;
};

} // namespace kv
