#include "core/intenthandler.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/kvperm.h"
#include "dto/schedule/employeedto.h"
#include "foundation/dateformatter.h"
#include "mobilecore/session/authcachelayer.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

// Runs `go` while the stored session holds a current access token, else `refuse`. The extension never
// renews an expired token: a renewal writes the app's session, and a refused one would end it; the user
// is asked to open the app instead, which renews it.
void withCurrentIntentSession(
    const std::shared_ptr<AuthCacheLayer> &auth, const std::function<void()> &go, const std::function<void()> &refuse)
{
    const auto record = auth->authenticated();
    if (record && record->jwt())
        go();
    else
        refuse();
}

} // namespace

struct UpcomigShiftIntentHandler::State {
    State(std::shared_ptr<AuthCacheLayer> session, const NetworkEnvironment &network)
        : auth(std::move(session)), helper(network, auth)
    {
    }
    std::shared_ptr<AuthCacheLayer> auth;
    UpcomingShiftHelper helper;
};

UpcomigShiftIntentHandler::UpcomigShiftIntentHandler(
    std::shared_ptr<AuthCacheLayer> auth, const NetworkEnvironment &network)
    : d(std::make_shared<State>(std::move(auth), network))
{
}

UpcomigShiftIntentHandler::~UpcomigShiftIntentHandler() = default;

void UpcomigShiftIntentHandler::handle(
    const KVUpcomingShiftIntent &, std::function<void(KVUpcomingShiftIntentResponse)> completion)
{
    auto shared = std::make_shared<std::function<void(KVUpcomingShiftIntentResponse)>>(std::move(completion));
    const auto refuse = [shared] {
        (*shared)(KVUpcomingShiftIntentResponse(KVUpcomingShiftIntentResponse::loginRequired, std::nullopt));
    };
    // The state stays alive until the computation has answered, even when the handler is replaced.
    const auto ask = [state = d, shared] {
        state->helper.loadData([state, shared](std::exception_ptr error, std::optional<UpcomingShiftVM> upcoming,
                                   std::optional<std::vector<UpcomingShiftVM>> working,
                                   std::optional<UpcomingShiftHelper::Employees> notWorking) {
            const bool seesEndTimes = !error && upcoming && state->auth->hasEmployee(KV_PERM::showShiftEndTimes);
            (*shared)(answer(error, upcoming, working, notWorking, seesEndTimes, state->helper.displayTimeFmt()));
        });
    };
    withCurrentIntentSession(d->auth, ask, refuse);
}

KVUpcomingShiftIntentResponse UpcomigShiftIntentHandler::answer(std::exception_ptr error,
    const std::optional<UpcomingShiftVM> &upcoming, const std::optional<std::vector<UpcomingShiftVM>> &working,
    const std::optional<UpcomingShiftHelper::Employees> &notWorking, bool seesEndTimes,
    const DateFormatter &displayTimeFmt)
{
    if (error)
        return {intentcode::failure, std::nullopt};
    if (!upcoming)
        return {KVUpcomingShiftIntentResponse::noUpcomingShift, std::nullopt};
    const QString job = upcoming->jobName.value_or(QString());
    const QString timeLeft = upcoming->timeLeft.value_or(QString());
    KVUpcomingShiftIntentResponse response = seesEndTimes
        ? KVUpcomingShiftIntentResponse::success(upcoming->shiftStart, upcoming->shiftEnd, job, timeLeft)
        : KVUpcomingShiftIntentResponse::successNoOutTimes(upcoming->shiftStart, job, timeLeft);
    response.scheduleName = upcoming->scheduleName.value_or(QString());
    response.location = upcoming->locationName.value_or(QString());
    if (working) {
        std::vector<KVWorkingShiftInfo> infos;
        for (const UpcomingShiftVM &shift : *working) {
            KVWorkingShiftInfo info;
            info.identifier = QStringLiteral("workingShiftInfo");
            info.displayString = QStringLiteral("Working Shift Info");
            info.ownerId = shift.ownerId;
            info.ownerName = shift.ownerName;
            info.shiftStart = displayTimeFmt.string(shift.start);
            if (seesEndTimes)
                info.shiftEnd = displayTimeFmt.string(shift.end);
            info.scheduleName = shift.scheduleName.value_or(QString());
            info.jobName = shift.jobName.value_or(QString());
            infos.push_back(std::move(info));
        }
        response.workingThisShift = std::move(infos);
    }
    if (notWorking) {
        std::vector<KVNonWorkingEmployee> off;
        for (const auto &employee : *notWorking) {
            if (!employee)
                continue;
            KVNonWorkingEmployee entry;
            entry.identifier = QStringLiteral("nonWorkingThisShift");
            entry.displayString = QStringLiteral("Non Working this Shift");
            entry.employeeName = employee->name;
            entry.employyeeId = employee->id;
            off.push_back(std::move(entry));
        }
        response.nonWorkingThisShift = std::move(off);
    }
    return response;
}

PTORequestIntentHandler::PTORequestIntentHandler(std::shared_ptr<AuthCacheLayer> auth) : m_auth(std::move(auth))
{
}

PTORequestIntentHandler::~PTORequestIntentHandler() = default;

void PTORequestIntentHandler::handle(
    const KVPTORequestIntent &, std::function<void(KVPTORequestIntentResponse)> completion)
{
    auto shared = std::make_shared<std::function<void(KVPTORequestIntentResponse)>>(std::move(completion));
    const auto refuse
        = [shared] { (*shared)(KVPTORequestIntentResponse(KVPTORequestIntentResponse::loginRequired, std::nullopt)); };
    const auto decide = [auth = m_auth, shared] {
        if (auth->hasEmployee(KV_PERM::unpaidTimeOffRequests) && auth->hasEmployee(KV_PERM::paidTimeOffRequests)
            && auth->hasClient(KV_PERM::paidTimeOffRequests)) {
            const UserActivity activity{QString::fromUtf16(KVPTORequestIntentResponse::openPTORequestActivity)};
            (*shared)(KVPTORequestIntentResponse(intentcode::continueInApp, activity));
            return;
        }
        (*shared)(KVPTORequestIntentResponse(KVPTORequestIntentResponse::notPermitted, std::nullopt));
    };
    withCurrentIntentSession(m_auth, decide, refuse);
}

IntentHandler::IntentHandler(SessionFactory makeSession, NetworkEnvironment network)
    : m_makeSession(std::move(makeSession)), m_network(std::move(network))
{
}

IntentHandler::~IntentHandler() = default;

IntentHandler::Handler IntentHandler::handler(const QString &intentName)
{
    if (intentName == QString::fromUtf16(upcomingShiftIntentName)) {
        m_upcomingShiftHandler = std::make_unique<UpcomigShiftIntentHandler>(m_makeSession(), m_network);
        return m_upcomingShiftHandler.get();
    }
    if (intentName == QString::fromUtf16(ptoRequestIntentName)) {
        m_ptoRequestIntentHandler = std::make_unique<PTORequestIntentHandler>(m_makeSession());
        return m_ptoRequestIntentHandler.get();
    }
    return std::monostate{};
}

} // namespace kv
