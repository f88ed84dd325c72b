#include "dto/schedule/wellnessstatusaggregator.h"

#include "dto/schedule/localizedtext.h"

namespace kv {

std::optional<WellnessStatusAggregator> wellnessStatusAggregatorFromCode(std::int64_t code)
{
    for (WellnessStatusAggregator s : allWellnessStatusAggregators)
        if (static_cast<std::int64_t>(s) == code)
            return s;
    return std::nullopt;
}

WellnessStatusAggregator wellnessStatusAggregator(WellnessAssessmentStatus assessmentStatus)
{
    return assessmentStatus == WellnessAssessmentStatus::red ? WellnessStatusAggregator::notSafeToWork
                                                             : WellnessStatusAggregator::safeToWork;
}

QString itemDisplayName(WellnessStatusAggregator status)
{
    switch (status) {
    case WellnessStatusAggregator::noConsent:
        return localizedText("No Consent");
    case WellnessStatusAggregator::safeToWork:
        return localizedText("Safe to Work");
    case WellnessStatusAggregator::notSafeToWork:
        return localizedText("Not Safe to Work");
    case WellnessStatusAggregator::noData:
        break;
    }
    return localizedText("No Data");
}

QString wellnessIconName(WellnessStatusAggregator status)
{
    switch (status) {
    case WellnessStatusAggregator::safeToWork:
        return QStringLiteral("wellness-green");
    case WellnessStatusAggregator::notSafeToWork:
        return QStringLiteral("wellness-red");
    case WellnessStatusAggregator::noConsent:
        return QStringLiteral("wellness-no-consent");
    case WellnessStatusAggregator::noData:
        break;
    }
    return QString();
}

} // namespace kv
