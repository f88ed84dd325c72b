#pragma once

#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <vector>

namespace kv {

struct PreferenceDTO;
struct ShowHidePreferencesDTO;

/** The user's notification and profile display preferences. */
class PreferencesCacheLayerProtocol {
public:
    virtual ~PreferencesCacheLayerProtocol();

    /** Push and e-mail preferences together, in server order; throws CacheableError or the request's error. */
    [[nodiscard]] virtual QCoro::Task<std::vector<PreferenceDTO>> getPushEmailPreferences(RefreshPolicy policy) = 0;
    /** The user's profile show/hide preferences; same errors. */
    [[nodiscard]] virtual QCoro::Task<ShowHidePreferencesDTO> getShowHidePreferences(
        RefreshPolicy policy, std::int64_t userId)
        = 0;

    /** Forgets the layer's cached answers, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
