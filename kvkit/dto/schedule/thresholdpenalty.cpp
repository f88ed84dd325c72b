#include "dto/schedule/thresholdpenalty.h"

namespace kv {

const json::Fields<ThresholdPenalty> &ThresholdPenalty::jsonFields()
{
    static const json::Fields<ThresholdPenalty> fields("ThresholdPenalty",
        {
            json::required("thresholdHours", &ThresholdPenalty::thresholdHours),
            json::required("payHoursWithinThreshold", &ThresholdPenalty::payHoursWithinThreshold),
            json::required("payHoursAboveThreshold", &ThresholdPenalty::payHoursAboveThreshold),
        });
    return fields;
}

} // namespace kv
