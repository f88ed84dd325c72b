#pragma once

#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/upcoming/kvptorequestintent.h"
#include "mobilecore/upcoming/kvupcomingshiftintent.h"
#include "mobilecore/upcoming/upcomingshifthelper.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace kv {

class AuthCacheLayer;
class DateFormatter;

/** Answers the question for the next shift over a session layer of its own. */
class UpcomigShiftIntentHandler final : public KVUpcomingShiftIntentHandling {
public:
    UpcomigShiftIntentHandler(std::shared_ptr<AuthCacheLayer> auth, const NetworkEnvironment &network);
    ~UpcomigShiftIntentHandler() override;

    /**
     * 101 without a session or with an expired access token, without any request. Then 5 when the computation fails, 100 without an upcoming shift, else 4 (or 102 for a user who
     * may not see end times) with the shift, its coworkers and the employees who are off.
     */
    void handle(
        const KVUpcomingShiftIntent &intent, std::function<void(KVUpcomingShiftIntentResponse)> completion) override;

    /** The answer to a finished computation. */
    [[nodiscard]] static KVUpcomingShiftIntentResponse answer(std::exception_ptr error,
        const std::optional<UpcomingShiftVM> &upcoming, const std::optional<std::vector<UpcomingShiftVM>> &working,
        const std::optional<UpcomingShiftHelper::Employees> &notWorking, bool seesEndTimes,
        const DateFormatter &displayTimeFmt);

private:
    struct State;
    std::shared_ptr<State> d;
};

/** Hands a time-off request over to the app, for a user who may make one. */
class PTORequestIntentHandler final : public KVPTORequestIntentHandling {
public:
    explicit PTORequestIntentHandler(std::shared_ptr<AuthCacheLayer> auth);
    ~PTORequestIntentHandler() override;

    /**
     * 100 without a session or with an expired access token, without any request; 101 for
     * a user without employee permissions 5 and 27 and client permission 27; else 2 with the
     * "Open_PTO_Request" activity. The intent's dates do not reach the app. The completion runs before the
     * call returns.
     */
    void handle(const KVPTORequestIntent &intent, std::function<void(KVPTORequestIntentResponse)> completion) override;

private:
    std::shared_ptr<AuthCacheLayer> m_auth;
};

/**
 * Hands out a fresh handler, with a fresh session layer, for every intent it is asked about; keeps the
 * last one of each kind.
 */
class IntentHandler {
public:
    using SessionFactory = std::function<std::shared_ptr<AuthCacheLayer>()>;
    using Handler = std::variant<std::monostate, UpcomigShiftIntentHandler *, PTORequestIntentHandler *>;

    /** The names the command line and the bus give the two intents. */
    static constexpr auto upcomingShiftIntentName = u"upcoming-shift";
    static constexpr auto ptoRequestIntentName = u"time-off-request";

    IntentHandler(SessionFactory makeSession, NetworkEnvironment network);
    ~IntentHandler();

    /** The handler of the intent of that name; none for any other intent. */
    [[nodiscard]] Handler handler(const QString &intentName);

private:
    SessionFactory m_makeSession;
    NetworkEnvironment m_network;
    std::unique_ptr<UpcomigShiftIntentHandler> m_upcomingShiftHandler;
    std::unique_ptr<PTORequestIntentHandler> m_ptoRequestIntentHandler;
};

} // namespace kv
