#pragma once

#include "mobilecore/cachelayers/wellnesssurveycachelayerprotocol.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthCacheLayer;
class SerialQueue;

/**
 * The wellness-survey layer bound to a session, whose store zone writes the period's texts; files
 * "WellnessSurveyCacheLayer-WellnessAssessment-<period>" and "WellnessSurveyCacheLayer-NoConsentGiven",
 * 30 seconds each.
 */
class WellnessSurveyCacheLayer final : public WellnessSurveyCacheLayerProtocol {
public:
    WellnessSurveyCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthCacheLayer> authCache);
    ~WellnessSurveyCacheLayer() override;

    [[nodiscard]] QCoro::Task<std::map<QString, WellnessAssessmentDTOPtr>> loadWellnessAssessment(
        RefreshPolicy policy, Instant start, Instant end) override;
    [[nodiscard]] QCoro::Task<std::vector<std::int64_t>> loadWellnessAssessment(RefreshPolicy policy) override;
    void purgeAll() override;

    /** One assessment per user: the latest by its date text; on equal texts the first in server order. */
    [[nodiscard]] static std::map<QString, WellnessAssessmentDTOPtr> latestPerUser(
        const std::vector<WellnessAssessmentDTOPtr> &assessments);

    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
