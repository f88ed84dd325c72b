#include "userprofileservice.h"

#include "datacache/kvdatacache.h"
#include "uicore/photos/serverphotoaddress.h"

#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/network/httpstatus.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/userprofiletarget.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/images/imagedecoder.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace kv {

UserProfileServiceProtocol::~UserProfileServiceProtocol() = default;

struct UserProfileService::Private {
    Private(const NetworkEnvironment &env, std::weak_ptr<AuthSession> session, std::shared_ptr<AuthorizationProtocol> a,
        KVDataCache *cache)
        : network(env, std::move(session)), manager(env.manager), auth(std::move(a)), dataCache(cache)
    {
    }

    NetworkService<UserProfileTarget> network;
    QPointer<QNetworkAccessManager> manager;
    std::shared_ptr<AuthorizationProtocol> auth;
    QPointer<KVDataCache> dataCache;
    /** Downloaded photos by their path: one download per path. */
    QHash<QString, QImage> photos;
};

UserProfileService::UserProfileService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache,
    std::shared_ptr<AuthorizationProtocol> auth, KVDataCache *dataCache)
    : d(std::make_shared<Private>(network, std::move(authCache), std::move(auth), dataCache))
{
}

UserProfileService::~UserProfileService() = default;

QCoro::Task<void> UserProfileService::updateLogin(NewLoginSetupDTO data)
{
    return d->network.provider().postAsyncRequest(UserProfileTarget::loginSetup(std::move(data)));
}

QCoro::Task<void> UserProfileService::updateCredentials(QString username, QString password)
{
    return d->network.provider().postAsyncRequest(
        UserProfileTarget::updateCeredentials(std::move(username), std::move(password)));
}

namespace {

/** A failed load that is thrown: a transfer that broke. A server that answered, however it failed, is a plain
 * false, which the screens show as the generic error. */
bool userProfileLoadFailureIsThrown(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const KVDataCacheError &) {
        // The server's own answer: a failure status, a refused envelope or an unusable body.
        return false;
    } catch (...) {
        // A connection that never answered, or dropped mid-answer, and a load cancelled with its owner.
        return true;
    }
}

QCoro::Task<bool> userProfileServiceLoad(QPointer<KVDataCache> cache, RefreshPolicy policy)
{
    if (!cache)
        co_return false;
    auto load = cache->userProfileLoadWithRefresh(
        policy == RefreshPolicy::useCache ? KVDataCacheRefreshPolicy::ifExpired : KVDataCacheRefreshPolicy::always);
    const KVDataCacheLoadResult result = co_await std::move(load);
    if (!result.failed())
        co_return true;
    if (result.error && userProfileLoadFailureIsThrown(result.error))
        std::rethrow_exception(result.error);
    co_return false;
}

QCoro::Task<bool> userProfileServiceUpdate(QPointer<KVDataCache> cache, std::optional<older::UserProfileDTO> profile)
{
    if (!cache || !profile)
        co_return false;
    auto update = cache->userProfileUpdate(std::move(*profile));
    const bool saved = co_await std::move(update);
    co_return saved;
}

QCoro::Task<bool> userProfileServiceUpload(QPointer<KVDataCache> cache, QImage image)
{
    if (!cache || image.isNull())
        co_return false;
    auto upload = cache->updateAvatarWithImage(std::move(image));
    const bool sent = co_await std::move(upload);
    co_return sent;
}

QCoro::Task<std::optional<QImage>> userProfileServicePhoto(
    std::shared_ptr<UserProfileService::Private> d, QString baseUrl)
{
    const std::optional<older::UserProfileDTO> profile
        = d->dataCache ? d->dataCache->userProfileUserProfile() : std::nullopt;
    if (!profile || !profile->imagePath())
        co_return std::nullopt;
    const QString path = *profile->imagePath();
    if (const auto known = d->photos.constFind(path); known != d->photos.constEnd())
        co_return *known;
    // Only a path on the server's own host, so the pod header goes nowhere else.
    const std::optional<QUrl> url = serverPhotoUrl(baseUrl, path);
    if (!url || !d->manager)
        co_return std::nullopt;
    QNetworkRequest request(*url);
    // The pod only, never the token.
    if (const std::optional<QString> pod = d->auth ? d->auth->clientPod() : std::nullopt)
        request.setRawHeader("Client-Pod", pod->toUtf8());
    auto transfer = guardedTransfer(d->manager, request, "GET", {}, RedirectRule::sameOrigin);
    const TransferResult result = co_await std::move(transfer);
    if (result.error || !result.response || !http::isSuccess(result.response->statusCode))
        co_return std::nullopt;
    // The kit's decoder: the same pixel limit as every other picture from the server, and WebP too.
    std::optional<QImage> image = decodeImage(result.response->data, 1);
    if (!image)
        co_return std::nullopt;
    d->photos.insert(path, *image);
    co_return image;
}

} // namespace

QCoro::Task<bool> UserProfileService::loadUserProfile(RefreshPolicy policy)
{
    return userProfileServiceLoad(d->dataCache, policy);
}

std::optional<older::UserProfileDTO> UserProfileService::userProfile() const
{
    return d->dataCache ? d->dataCache->userProfileUserProfile() : std::nullopt;
}

QCoro::Task<bool> UserProfileService::updateUserProfile(std::optional<older::UserProfileDTO> profile)
{
    return userProfileServiceUpdate(d->dataCache, std::move(profile));
}

QCoro::Task<std::optional<QImage>> UserProfileService::fetchProfileImage(QString baseUrl)
{
    return userProfileServicePhoto(d, std::move(baseUrl));
}

QCoro::Task<bool> UserProfileService::updateProfileImage(QImage image)
{
    return userProfileServiceUpload(d->dataCache, std::move(image));
}

} // namespace kv
