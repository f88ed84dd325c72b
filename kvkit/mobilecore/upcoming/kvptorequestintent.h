#pragma once

#include "foundation/datecomponents.h"
#include "mobilecore/upcoming/kvintentsupport.h"

#include <QString>

#include <functional>
#include <optional>

namespace kv {

/** The voice assistant's time-off request, with an optional start and end. */
class KVPTORequestIntent {
public:
    std::optional<DateComponents> start;
    std::optional<DateComponents> end;

    [[nodiscard]] const std::optional<QString> &suggestedInvocationPhrase() const { return m_phrase; }
    void setSuggestedInvocationPhrase(std::optional<QString> phrase) { m_phrase = std::move(phrase); }

private:
    std::optional<QString> m_phrase;
};

/** The answer to a time-off request: a code and, to continue in the app, the activity to continue with. */
class KVPTORequestIntentResponse {
public:
    /** No usable session. */
    static constexpr int loginRequired = 100;
    /** The user may not request time off this way. */
    static constexpr int notPermitted = 101;

    /** The activity type the app continues a time-off request with. */
    static constexpr auto openPTORequestActivity = u"Open_PTO_Request";

    /** Whether the intent definition accepts the code: 0 to 6, 100 and 101. */
    [[nodiscard]] static bool isValidCode(int code);

    /** Throws std::invalid_argument for a code the definition does not accept. */
    KVPTORequestIntentResponse(int code, std::optional<UserActivity> userActivity);

    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] const std::optional<UserActivity> &userActivity() const { return m_userActivity; }

    std::optional<DateComponents> ptoStartDate;
    std::optional<DateComponents> ptoEndDate;
    std::optional<QString> reason;

private:
    int m_code;
    std::optional<UserActivity> m_userActivity;
};

/** What answers a time-off request; the completion is called exactly once. */
class KVPTORequestIntentHandling {
public:
    virtual ~KVPTORequestIntentHandling();
    virtual void handle(const KVPTORequestIntent &intent, std::function<void(KVPTORequestIntentResponse)> completion)
        = 0;
};

} // namespace kv
