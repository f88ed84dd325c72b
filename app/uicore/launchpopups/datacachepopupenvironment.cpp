/*
 * Answers the launch pop-ups from the session, the data cache and the app environment, and sends
 * the user's replies to the server. hasPreloads() fills the list that pendingPreloads() returns
 * and markPreloadAsViewed() shortens, so it has to run before them. The requests are coroutines
 * that copy the shared state before they suspend, and so can finish after this object is gone. The
 * authorization, cache and notification center may be null, but the app environment is used
 * unchecked and must be given.
 */
#include "uicore/launchpopups/datacachepopupenvironment.h"

#include "authorization/authorizationnotifications.h"
#include "authorization/kvauthorization.h"
#include "dto/account/authenticateddto.h"
#include "dto/account/clientsettingsdto.h"
#include "datacache/kvdatacache.h"
#include "models/preloadparser.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/network/httpstatus.h"
#include "mobilecore/util/notificationcenter.h"
#include "services/kvuserprofileservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace kv {

// Held by shared_ptr so that a suspended request keeps it alive without the environment. The cache
// and center inside deps are plain pointers it does not own: they must outlive running requests.
struct DataCachePopUpEnvironment::State {
    std::shared_ptr<PopUpAppEnvironment> app;
    Dependencies deps;
    std::vector<PendingPreload> pending;
};

DataCachePopUpEnvironment::DataCachePopUpEnvironment(
    std::shared_ptr<PopUpAppEnvironment> app, Dependencies dependencies)
    : m_state(std::make_shared<State>(State{std::move(app), std::move(dependencies), {}}))
{
}

DataCachePopUpEnvironment::~DataCachePopUpEnvironment() = default;

bool DataCachePopUpEnvironment::canShowPopUps() const
{
    // Checked in order, as each step needs the one before: authorization, its cache, a signed-in
    // account, a non-empty token. A login in progress still blocks the pop-ups even when a token
    // is there.
    const auto &auth = m_state->deps.authorization;
    if (!auth || !auth->authCache())
        return false;
    const auto authenticated = auth->authCache()->authenticated();
    return authenticated && authenticated->jwt() && !authenticated->jwt()->isEmpty()
        && !auth->authCache()->isAuthInProgress();
}

std::optional<QString> DataCachePopUpEnvironment::authorizationValue() const
{
    return m_state->app->authorizationValue();
}

std::int64_t DataCachePopUpEnvironment::preloadCount() const
{
    return m_state->deps.authorization ? m_state->deps.authorization->preloadCount() : 0;
}

bool DataCachePopUpEnvironment::useOldPunchRecord() const
{
    if (!m_state->deps.authorization)
        return false;
    const auto settings = m_state->deps.authorization->settings();
    return settings && settings->useOldPunchRecord();
}

QUrl DataCachePopUpEnvironment::serviceURL() const
{
    return m_state->deps.services.serverURL ? QUrl(m_state->deps.services.serverURL()) : QUrl();
}

QString DataCachePopUpEnvironment::todayString() const
{
    // The fixed locale keeps the digits and the format the same whatever language the device uses;
    // 5 March starts with "03.05.".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(m_state->app->today(), u"MM.dd.yyyy"_s);
}

std::optional<QString> DataCachePopUpEnvironment::storedSurveyMarker() const
{
    return m_state->app->storedSurveyMarker();
}

void DataCachePopUpEnvironment::storeSurveyMarker(const QString &dayText)
{
    m_state->app->storeSurveyMarker(dayText);
}

QString DataCachePopUpEnvironment::surveyMarker(const QString &dayText, const QString &authorizationValue) const
{
    return m_state->app->surveyMarker(dayText, authorizationValue);
}

namespace {
// A transport error, a missing response and a status outside 2xx all count as no answer.
bool popUpAnswered2xx(const RawAnswer &answer)
{
    return !answer.error && answer.response && http::isSuccess(answer.response->statusCode);
}
} // namespace

QCoro::Task<bool> DataCachePopUpEnvironment::acceptTerms()
{
    // Copied before the first suspension: from here on the coroutine uses the local state and
    // never touches this object.
    const std::shared_ptr<State> state = m_state;
    if (!state->app->isReachable())
        co_return false;
    const KVUserProfileService service(state->deps.services);
    // The request goes in as a lambda, with its own copy of the service, so that it can be built
    // anew for another attempt.
    auto send = service.sendRepeatingOnBadAuth([service] { return service.userprofilePreloadAccept(); });
    const RawAnswer answer = co_await std::move(send);
    co_return popUpAnswered2xx(answer);
}

std::vector<PendingPreload> DataCachePopUpEnvironment::pendingPreloads() const
{
    return m_state->pending;
}

QCoro::Task<bool> DataCachePopUpEnvironment::markPreloadAsViewed(std::int64_t preloadId)
{
    const std::shared_ptr<State> state = m_state;
    if (!state->deps.cache)
        co_return false;
    // The data cache sends it and shows a failure; the list it holds follows, as the pending list here does.
    bool taken = false;
    try {
        auto send = state->deps.cache->markPreloadAsViewed(preloadId);
        taken = co_await std::move(send);
    } catch (const CancellationError &) {
        // A cancelled send counts as not taken, so the preload stays in the pending list.
        co_return false;
    }
    if (taken)
        std::erase_if(state->pending, [preloadId](const PendingPreload &p) { return p.preloadId == preloadId; });
    co_return taken;
}

void DataCachePopUpEnvironment::requestLogout()
{
    if (m_state->deps.center)
        m_state->deps.center->post(QString::fromUtf16(AuthorizationNotifications::logoutRequest));
}

void DataCachePopUpEnvironment::openExternally(const QUrl &url)
{
    m_state->app->openExternally(url);
}

void DataCachePopUpEnvironment::track(const QString &event, const QVariantMap &parameters)
{
    m_state->app->track(event, parameters);
}

std::optional<PopUpStepScreen> DataCachePopUpEnvironment::punchEditsScreen(bool nativeList, std::function<void()> done)
{
    return m_state->app->punchEditsScreen(nativeList, std::move(done));
}

// Reads the flag from the body by its shape. The key of an object does not matter, only that there
// is exactly one; a flag that is not a JSON boolean, such as 1 or "true" in quotes, reads as
// false.
bool DataCachePopUpEnvironment::parseAccepted(const QByteArray &body)
{
    const QByteArray text = body.trimmed();
    // QJsonDocument takes only an array or object at the top level, so a bare true has to be
    // matched as text first. A bare false falls through to the parse error and gives the right
    // answer there.
    if (text == "true")
        return true;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    // Only the first element counts: [true, false] is accepted, [false, true] is not.
    if (document.isArray() && !document.array().isEmpty())
        return document.array().first().toBool(false);
    if (document.isObject()) {
        const QJsonObject object = document.object();
        // {"x": true} is accepted, {"x": true, "y": true} is not.
        return object.size() == 1 && object.begin().value().toBool(false);
    }
    return false;
}

QCoro::Task<bool> DataCachePopUpEnvironment::hasTermsAndConditions()
{
    const std::shared_ptr<State> state = m_state;
    if (!state->app->isReachable())
        co_return false;
    const KVUserProfileService service(state->deps.services);
    auto ask = service.userprofilePreloadHasAccept();
    const RawAnswer answer = co_await std::move(ask);
    // When the question itself fails, the terms step is not due and the user is not held up.
    if (!popUpAnswered2xx(answer))
        co_return false;
    // The server says whether the terms were accepted, the caller wants to know whether they are
    // still open, hence the negation. A 2xx answer with an empty body therefore reads as still
    // open.
    co_return !parseAccepted(answer.data.value_or(QByteArray()));
}

QCoro::Task<bool> DataCachePopUpEnvironment::hasPreloads()
{
    const std::shared_ptr<State> state = m_state;
    if (!state->deps.cache)
        co_return false;
    auto load = state->deps.cache->preloadsWithRefresh(KVDataCacheRefreshPolicy::ifExpired);
    const KVDataCacheLoadResult result = co_await std::move(load);
    // Throws before the list is cleared, so a failed load leaves the pending preloads as they
    // were.
    if (result.failed()) {
        if (result.error)
            std::rethrow_exception(result.error);
        throw std::runtime_error("the preloads did not load");
    }
    // Not asked (the network unreachable): the list kept from the last load answers.
    state->pending.clear();
    // Without a parser the list stays empty and the answer is false. Otherwise the parser's order
    // is kept, and its url becomes the path that is shown later.
    if (const auto parser = state->deps.cache->preloadParser()) {
        for (const older::Preload &p : parser->preloadArray)
            state->pending.push_back(PendingPreload{p.preloadId, p.title, p.url, p.hideSubmitButton});
    }
    co_return !state->pending.empty();
}

QCoro::Task<bool> DataCachePopUpEnvironment::hasPunchEdits(PopUpRefresh refresh)
{
    const std::shared_ptr<State> state = m_state;
    if (!state->deps.cache)
        co_return false;
    // Only an explicit reload forces a new request; other values let the cache answer until its
    // data expires.
    auto load = state->deps.cache->loadPunchEditsWithRefresh(
        refresh == PopUpRefresh::reload ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired);
    // Failed or not, the answer is the list the data cache holds: a failed reload keeps the last one.
    const KVDataCacheLoadResult result = co_await std::move(load);
    Q_UNUSED(result);
    co_return state->deps.cache->punchEditsCount() != 0;
}

} // namespace kv
