/*
 * Fetches a store's day notes through a provider that the constructor builds once, with the
 * session manager, the shared data and two plugins, one for authentication and one for logging.
 * Each call asks for the store id, builds the target from it and awaits the decoded list. An error
 * in the wait leaves the coroutine as an exception.
 */
#include "daynotesrequest.h"

#include "mobilecore/network/authinjectorplugin.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/network/provider.h"
#include "mobilecore/network/targets/daynotestarget.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

namespace kv {

namespace {

Q_LOGGING_CATEGORY(dayNotesLog, "kelvaro.roster.daynotes")

/** Method, path and status of each notes request: the request's headers carry the session's token. */
class DayNotesRequestLog final : public RequestPlugin {
public:
    void willSend(const UrlRequest &request, const TargetInfo &) override
    {
        qCDebug(dayNotesLog).noquote() << "GET" << request.url.path();
    }
    void didReceive(const RequestResult &result, const TargetInfo &target) override
    {
        // get_if gives null when the result holds no Response; there is then no status to log.
        if (const auto *response = std::get_if<Response>(&result))
            qCDebug(dayNotesLog).noquote() << "GET" << target.path << "->" << response->statusCode;
        else
            qCDebug(dayNotesLog).noquote() << "GET" << target.path << "-> no answer";
    }
};

} // namespace

struct DayNotesRequest::Road {
    std::unique_ptr<Provider<DayNotesTarget>> provider;
    std::function<std::int64_t()> clientId;
};

DayNotesRequest::DayNotesRequest(
    const NetworkEnvironment &network, std::weak_ptr<AuthSession> session, std::function<std::int64_t()> clientId)
    : m_road(std::make_unique<Road>())
{
    m_road->clientId = std::move(clientId);
    Provider<DayNotesTarget>::Options options;
    options.session = network.manager;
    options.sharedData = network.sharedData;
    options.nonFatalReporter = network.nonFatalReporter;
    options.plugins.push_back(std::make_shared<AuthInjectorPlugin>(std::move(session)));
    options.plugins.push_back(std::make_shared<DayNotesRequestLog>());
    m_road->provider = std::make_unique<Provider<DayNotesTarget>>(std::move(options));
}

// Defaulted here, where Road is complete, since unique_ptr cannot delete an incomplete type.
DayNotesRequest::~DayNotesRequest() = default;

// The dates come by value because reference parameters could dangle once the coroutine is
// suspended.
QCoro::Task<std::vector<ClientDayNotePtr>> DayNotesRequest::dayNotes(QString start, QString end) const
{
    // The provider is cheap to copy: the request keeps its own copy across the wait.
    const Provider<DayNotesTarget> provider = *m_road->provider;
    // Asked before the wait, so a store switch during it does not change this request. An empty
    // function gives store 0.
    const std::int64_t store = m_road->clientId ? m_road->clientId() : 0;
    auto pending = provider.asyncRequest<std::vector<ClientDayNotePtr>>(
        DayNotesTarget::dayNotes(store, std::move(start), std::move(end)));
    std::vector<ClientDayNotePtr> notes = co_await std::move(pending);
    co_return notes;
}

} // namespace kv
