#pragma once

#include "dto/wellness/wellnessassessmentdto.h"
#include "foundation/instant.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace kv {

/** The store's wellness-survey outcomes and the employees who gave no consent to the survey. */
class WellnessSurveyCacheLayerProtocol {
public:
    virtual ~WellnessSurveyCacheLayerProtocol();

    /**
     * The latest assessment of each user between two instants (sent as store-zone texts), keyed by the
     * user id in decimal; throws CacheableError, the request's or the decoding error.
     */
    [[nodiscard]] virtual QCoro::Task<std::map<QString, WellnessAssessmentDTOPtr>> loadWellnessAssessment(
        RefreshPolicy policy, Instant start, Instant end)
        = 0;
    /** The ids of the employees who gave no consent; same errors. */
    [[nodiscard]] virtual QCoro::Task<std::vector<std::int64_t>> loadWellnessAssessment(RefreshPolicy policy) = 0;
    /** Forgets the layer's cached answers, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
