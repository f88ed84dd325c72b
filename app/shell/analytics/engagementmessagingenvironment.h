#pragma once

#include <QString>

#include <memory>

namespace kv {

class PreferencesCacheLayerProtocol;

/** What the engagement messaging client asks of the session. */
class EngagementMessagingEnvironment {
public:
    virtual ~EngagementMessagingEnvironment();

    /** The signed-in employee's id as text; empty when none. */
    [[nodiscard]] virtual QString userIdString() = 0;
    /** The session's preferences layer; null without a session. */
    [[nodiscard]] virtual std::shared_ptr<PreferencesCacheLayerProtocol> preferences() = 0;
};

} // namespace kv
