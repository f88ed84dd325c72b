#pragma once

#include <optional>

namespace kv {

class ClientSettingsDTO;

/** What the store-review request asks of the app. */
class AppRatingPromptEnvironment {
public:
    virtual ~AppRatingPromptEnvironment();

    /** The session's store settings; none when signed out. */
    [[nodiscard]] virtual std::optional<ClientSettingsDTO> settings() = 0;
    /** Asks the platform for the review dialog; false when the app has no active window. */
    virtual bool requestReview() = 0;
};

} // namespace kv
