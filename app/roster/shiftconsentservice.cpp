/*
 * Folds a list of consent answers into one kind: a single pass sums the premiums and notes which
 * kinds occur, then the first kind present in a fixed order is returned with the sums.
 */
#include "roster/shiftconsentservice.h"

#include "dto/consent/shiftconsentdto.h"

#include <algorithm>

namespace kv {

std::optional<double> ShiftConsentType::value() const
{
    if (const auto *rtr = std::get_if<Rtr>(&kind))
        return rtr->value;
    if (const auto *pay = std::get_if<PredictabilityPay>(&kind))
        return pay->value;
    return std::nullopt;
}

ShiftConsentServiceProtocol::~ShiftConsentServiceProtocol() = default;

std::optional<ShiftConsentType> ShiftConsentService::resolve(const std::vector<ShiftConsentDTO> &consents) const
{
    // Also true for an empty list, so no answers give no kind.
    if (std::none_of(consents.begin(), consents.end(), [](const ShiftConsentDTO &c) { return c.consentRequired; }))
        return std::nullopt;

    bool rightToRest = false;
    bool predictabilityPay = false;
    bool variance = false;
    double pay = 0;
    double penalty = 0;
    // Every answer counts, also those that need no consent themselves.
    for (const ShiftConsentDTO &consent : consents) {
        if (consent.rtr) {
            rightToRest = true;
            // All premiums share one sum: right-to-rest pay of 10 and added-hours pay of 5 come
            // back as `Rtr` with 15.
            pay += consent.rtr->rtrPay.value_or(0);
            penalty += consent.rtr->noConsentPenalty.value_or(0);
        }
        if (consent.addingHours) {
            pay += consent.addingHours->addingHoursPay.value_or(0);
            predictabilityPay = true;
        }
        if (consent.movingHours) {
            pay += consent.movingHours->movingHoursPay.value_or(0);
            predictabilityPay = true;
        }
        if (consent.regularScheduleVariance)
            variance = true;
    }
    if (rightToRest)
        return ShiftConsentType{ShiftConsentType::Rtr{pay, penalty}};
    if (predictabilityPay)
        return ShiftConsentType{ShiftConsentType::PredictabilityPay{pay}};
    if (variance)
        return ShiftConsentType{ShiftConsentType::WorkWeekVariance{}};
    // Consent is required but no answer names a kind: the result still has one, with no value
    // rather than a premium of 0.
    return ShiftConsentType{ShiftConsentType::PredictabilityPay{std::nullopt}};
}

} // namespace kv
