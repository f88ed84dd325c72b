// The writes of the user's own account: the profile, the e-mail confirmation, the avatar, the first-login
// set-up, the credentials and the acceptance of the terms. Each is judged by its HTTP status.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/threadhop.h"
#include "services/kvuserprofileservice.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace kv {

namespace {

/** One call of the profile service. */
using ProfileAsk = std::function<QCoro::Task<RawAnswer>(const KVUserProfileService &)>;

/** The shared checked ask, judged by status, on a fresh profile service per attempt. */
QCoro::Task<CheckedRawAnswer> askProfileChecked(
    QPointer<KVDataCache> self, KVWebServiceContext services, ProfileAsk ask)
{
    return askDataCacheChecked(
        QPointer<QObject>(self.data()), std::move(services),
        [ask = std::move(ask)](const KVWebServiceContext &context) { return ask(KVUserProfileService(context)); },
        DataCacheAnswerKind::status);
}

/** The first element of a JSON array, as a flag; false for an empty array or anything else. */
bool firstElementAccepted(const std::optional<QByteArray> &body)
{
    if (!body || body->isEmpty())
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(*body);
    if (!document.isArray() || document.array().isEmpty())
        return false;
    const QJsonValue first = document.array().first();
    return first.isDouble() ? first.toDouble() != 0 : first.toBool(false);
}

} // namespace

QCoro::Task<bool> KVDataCache::userProfileUpdate(older::UserProfileDTO profile)
{
    co_await toMainThread();
    auto ask = askProfileChecked(
        this, m_deps.services, [profile](const KVUserProfileService &service) { return service.profile(profile); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    if (!reply.check.passed) {
        if (reply.answer.error)
            m_common.alertError(reply.answer.error);
        co_return false;
    }
    // The saved profile comes back; an empty or unreadable answer keeps the one held rather than clearing it.
    std::optional<older::UserProfileDTO> saved;
    if (reply.answer.data && !reply.answer.data->isEmpty()) {
        try {
            saved = older::UserProfileDTO::initWithJSONData(*reply.answer.data);
        } catch (...) {
            saved.reset();
        }
    }
    if (saved)
        applyChange([&saved](Results &r) { r.userProfile.stored() = std::move(saved); });
    co_return true;
}

QCoro::Task<bool> KVDataCache::userProfileResendEmailConf()
{
    co_await toMainThread();
    auto ask = askProfileChecked(
        this, m_deps.services, [](const KVUserProfileService &service) { return service.resendEmailConf(); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    if (!reply.check.passed && reply.answer.error)
        m_common.alertError(reply.answer.error);
    co_return reply.check.passed;
}

QCoro::Task<bool> KVDataCache::updateAvatarWithImage(QImage image)
{
    co_await toMainThread();
    auto ask = askProfileChecked(this, m_deps.services,
        [image](const KVUserProfileService &service) { return service.updateAvatarWithImage(image); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    co_return reply.check.passed;
}

QCoro::Task<bool> KVDataCache::userProfileNewLoginSetup(older::NewLoginSetupDTO setup)
{
    co_await toMainThread();
    auto ask = askProfileChecked(
        this, m_deps.services, [setup](const KVUserProfileService &service) { return service.newLoginSetup(setup); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    if (reply.check.passed)
        co_return true;
    if (reply.answer.error) {
        m_common.alertError(reply.answer.error);
    } else if (reply.answer.data && !reply.answer.data->isEmpty()) {
        // The server says in plain text what it did not like (a taken user name, a weak password).
        m_common.alertUserTitle(
            QCoreApplication::translate("KVDataCache", "Error"), QString::fromUtf8(*reply.answer.data));
    }
    co_return false;
}

QCoro::Task<int> KVDataCache::updateUsername(QString username, QString password)
{
    co_await toMainThread();
    auto ask = askProfileChecked(this, m_deps.services, [username, password](const KVUserProfileService &service) {
        return service.updateUsername(username, password);
    });
    const CheckedRawAnswer reply = co_await std::move(ask);
    co_return reply.answer.response ? reply.answer.response->statusCode : 0;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::userProfilePreloadAccept()
{
    co_await toMainThread();
    auto ask = askProfileChecked(
        this, m_deps.services, [](const KVUserProfileService &service) { return service.userprofilePreloadAccept(); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    if (!reply.check.passed)
        co_return KVDataCacheLoadResult::failedResult(reply.check.error);
    co_return KVDataCacheLoadResult::loadedResult();
}

// The terms belong to the preloads, which are never fresh: ifExpired asks them whenever the server is reachable.

QCoro::Task<KVDataCacheLoadResult> KVDataCache::userProfilePreloadAcceptWithRefresh(KVDataCacheRefreshPolicy policy)
{
    if (loadIsDue(policy, DataCacheKey::preloads)) {
        auto accept = userProfilePreloadAccept();
        const KVDataCacheLoadResult result = co_await std::move(accept);
        co_return result;
    }
    co_return KVDataCacheLoadResult::unchangedResult();
}

QCoro::Task<KVDataCache::PreloadAcceptance> KVDataCache::userProfilePreloadHasAccept()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    const KVUserProfileService service(m_deps.services);
    const RawAnswer answer = co_await service.userprofilePreloadHasAccept();
    checkCacheAlive(self);
    // Not a call a rejected session is repeated for: a refusal is the answer.
    const DataCacheAnswerCheck check = checkStatusAnswer(service, answer, 1);
    PreloadAcceptance acceptance;
    if (!check.passed) {
        acceptance.result = KVDataCacheLoadResult::failedResult(check.error);
        co_return acceptance;
    }
    acceptance.result = KVDataCacheLoadResult::loadedResult();
    acceptance.accepted = firstElementAccepted(answer.data);
    co_return acceptance;
}

QCoro::Task<KVDataCache::PreloadAcceptance> KVDataCache::userProfilePreloadHasAcceptWithRefresh(
    KVDataCacheRefreshPolicy policy)
{
    if (loadIsDue(policy, DataCacheKey::preloads)) {
        auto ask = userProfilePreloadHasAccept();
        const PreloadAcceptance acceptance = co_await std::move(ask);
        co_return acceptance;
    }
    PreloadAcceptance unchanged;
    co_return unchanged;
}

} // namespace kv
