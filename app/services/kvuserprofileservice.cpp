/*
 * Builds the requests for the user's profile, avatar, credentials and account checks and hands
 * them to the sending calls of the base class. Nearly all methods are plain functions that return
 * a task: they read their reference arguments while building the request, before they return.
 * Trouble found before sending comes back as a finished answer holding the error, so callers meet
 * it where they meet transfer errors. Only securityQuestionsAnswers awaits its answer itself, and
 * it throws instead.
 */
#include "services/kvuserprofileservice.h"

#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/network/targets/targetsupport.h"
#include "mobilecore/util/userdefaults.h"
#include "models/kvmappedmodel.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QImage>

namespace kv {

namespace {

// Two bases are in use side by side; moving a call from one to the other changes its address on
// the server.
const QString newProfilePath = QStringLiteral("/kv/rest/new/userprofile");
const QString olderProfilePath = QStringLiteral("/kv/rest/userprofile");

HttpHeaders jsonContent()
{
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
}

// Unlike jsonContent, this also asks for JSON in return; the two preload calls use it.
HttpHeaders jsonExchange()
{
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
        {QStringLiteral("Accept"), QStringLiteral("application/json")}};
}

// Only the error is filled in; body and response keep their defaults, so callers should look at
// the error first.
RawAnswer failedAnswer(std::exception_ptr error)
{
    RawAnswer answer;
    answer.error = std::move(error);
    return answer;
}

// Lets a plain function return a task that is already finished. The answer is taken by value, so
// the coroutine owns it.
QCoro::Task<RawAnswer> immediately(RawAnswer answer)
{
    co_return answer;
}

} // namespace

KVUserProfileService::KVUserProfileService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVUserProfileService::profile() const
{
    return send({.path = newProfilePath + QStringLiteral("/profile")});
}

QCoro::Task<RawAnswer> KVUserProfileService::profile(const older::UserProfileDTO &profile) const
{
    // The profile is turned into bytes here, so the caller's object need not outlive this call.
    return send({.method = HttpMethod::post,
        .path = newProfilePath + QStringLiteral("/profile"),
        .headers = jsonContent(),
        .body = profile.JSONData()});
}

QCoro::Task<RawAnswer> KVUserProfileService::resendEmailConf() const
{
    return send({.method = HttpMethod::get, .path = newProfilePath + QStringLiteral("/resendEmailConf")});
}

QCoro::Task<RawAnswer> KVUserProfileService::getProfileShowHidePreferences(const QString &user) const
{
    return send({.path = olderProfilePath + QStringLiteral("/getProfileShowHidePreferences/")
            + targetsupport::pathSegment(user) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVUserProfileService::setProfileShowHidePreference(
    const QString &user, std::int64_t preferenceId, bool value) const
{
    // The new value is the last path segment and there is no body, so the order user, id, value is
    // all that gives the parts their meaning.
    return send({.path = olderProfilePath + QStringLiteral("/setProfileShowHidePreference/")
            + targetsupport::pathSegment(user) + QLatin1Char('/') + QString::number(preferenceId) + QLatin1Char('/')
            + targetsupport::boolText(value) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVUserProfileService::userprofilePreloadAccept() const
{
    // Goes through sendWithApiHeaders and not send, because this call must also go out while there
    // is no token.
    return sendWithApiHeaders({.path = newProfilePath + QStringLiteral("/preload/accept"), .headers = jsonExchange()});
}

QCoro::Task<RawAnswer> KVUserProfileService::userprofilePreloadHasAccept() const
{
    return sendWithApiHeaders(
        {.path = newProfilePath + QStringLiteral("/preload/hasaccept"), .headers = jsonExchange()});
}

QCoro::Task<RawAnswer> KVUserProfileService::approveImage(std::int64_t photoId) const
{
    return send(
        {.path = olderProfilePath + QStringLiteral("/approveImage/") + QString::number(photoId) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVUserProfileService::denyImage(std::int64_t photoId) const
{
    return send(
        {.path = olderProfilePath + QStringLiteral("/denyImage/") + QString::number(photoId) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVUserProfileService::premadeAvatars() const
{
    return send({.path = newProfilePath + QStringLiteral("/premadeAvatarImages"), .plain = true});
}

QCoro::Task<RawAnswer> KVUserProfileService::updateAvatarWithPremade(std::int64_t avatarIndex) const
{
    // The index is written as a JSON number: 4 gives {"avatarIndex":4}.
    older::JSONObject body{{QStringLiteral("avatarIndex"), avatarIndex}};
    return send({.method = HttpMethod::post,
        .path = newProfilePath + QStringLiteral("/setAvatarWithPremade"),
        .headers = jsonContent(),
        .body = older::JSONValue(body).toJSON()});
}

QCoro::Task<RawAnswer> KVUserProfileService::updateAvatarWithImage(const QImage &image) const
{
    QByteArray jpeg;
    // The buffer writes straight into jpeg, which is declared first so that it outlives the
    // buffer.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The null test comes first, so an empty image is never handed to the encoder. A failed save,
    // for instance with no JPEG writer available, ends the same way: nothing is sent and the
    // answer holds wrongArgument. Quality 60 is on Qt's scale of 0 to 100.
    if (image.isNull() || !image.save(&buffer, "JPEG", 60))
        return immediately(failedAnswer(std::make_exception_ptr(errorWith(KVErr::wrongArgument,
            ErrorUserInfo{QStringLiteral("The photo could not be prepared for upload."), {}, nullptr}))));
    return send({.method = HttpMethod::post,
        .path = newProfilePath + QStringLiteral("/setAvatarWithCustom"),
        .headers = {{QStringLiteral("Content-Type"), QStringLiteral("image/jpeg")}},
        .body = jpeg});
}

QCoro::Task<RawAnswer> KVUserProfileService::newLoginSetup(const older::NewLoginSetupDTO &setup) const
{
    // The flag is read from the stored defaults at the time of the call, so it must be up to date
    // before the set-up is sent. Only the path segment depends on it; body and version are the
    // same for both.
    const QString segment = UserDefaults::isSSOUser() ? QStringLiteral("newLoginSetup") : QStringLiteral("loginSetup");
    return send({.method = HttpMethod::post,
        .path = newProfilePath + QLatin1Char('/') + segment + QStringLiteral("?version=1"),
        .headers = jsonContent(),
        .body = setup.JSONData()});
}

QCoro::Task<RawAnswer> KVUserProfileService::updateUsername(const QString &username, const QString &password) const
{
    // The password travels in the body here, unlike in terminatedProfileForUsername, where it is
    // part of the address.
    older::JSONObject body{{QStringLiteral("username"), username}, {QStringLiteral("password"), password}};
    return send({.method = HttpMethod::post,
        .path = newProfilePath + QStringLiteral("/credentials"),
        .headers = jsonContent(),
        .body = older::JSONValue(body).toJSON()});
}

QCoro::Task<RawAnswer> KVUserProfileService::securityQuestions() const
{
    return send({.path = newProfilePath + QStringLiteral("/securityQuestions")});
}

QCoro::Task<std::optional<std::vector<older::SecurityQuestionAnswerDTO>>>
KVUserProfileService::securityQuestionsAnswers() const
{
    auto sent = send({.path = newProfilePath + QStringLiteral("/securityQuestionsAndAnswers")});
    const RawAnswer answer = co_await std::move(sent);
    // The error is checked before the body, so a failed transfer is thrown and not mistaken for an
    // empty answer.
    if (answer.error)
        std::rethrow_exception(answer.error);
    // Missing data and an empty body both end as none, before the mapper sees them.
    if (!answer.data || answer.data->isEmpty())
        co_return std::nullopt;
    // With the status ignored, an error page sent as HTML shows up here as a mapping error and not
    // as its status code.
    co_return older::KVMappedModel::modelsOfClass<older::SecurityQuestionAnswerDTO>(*answer.data);
}

QCoro::Task<RawAnswer> KVUserProfileService::uniqueUsername(const QString &username) const
{
    // The body is the bare name in UTF-8, not JSON, which is why no JSON content type is set.
    return send({.method = HttpMethod::post,
        .path = QStringLiteral("/kv/rest/accountSetup/uniqueUsername"),
        .body = username.toUtf8()});
}

QCoro::Task<RawAnswer> KVUserProfileService::uniqueIdmUsername(const QString &username) const
{
    return send({.path
        = QStringLiteral("/kv/rest/new/idm/user/") + targetsupport::pathSegment(username) + QStringLiteral("/exists")});
}

QCoro::Task<RawAnswer> KVUserProfileService::uniqueIdmEmail(const QString &email) const
{
    return send({.path = QStringLiteral("/kv/rest/new/idm/email/exists?value=")
            + QString::fromLatin1(QUrl::toPercentEncoding(email))});
}

QCoro::Task<RawAnswer> KVUserProfileService::createIdmUser(const older::IdmUserDTO &account) const
{
    QByteArray body;
    // This is not a coroutine, so an exception from the mapping would leave the call before any
    // task exists. Catching it turns it into an answer like any other failure, and
    // current_exception keeps its original type.
    try {
        body = older::JSONValue(older::KVMappedModel::JSONDictionaryFromModel(account)).toJSON();
    } catch (const std::exception &) {
        return immediately(failedAnswer(std::current_exception()));
    }
    return send({.method = HttpMethod::post,
        .path = QStringLiteral("/kv/rest/new/idm/user"),
        .headers = jsonContent(),
        .body = body});
}

QCoro::Task<RawAnswer> KVUserProfileService::terminatedProfileForUsername(
    const QString &username, const QString &password) const
{
    // Each value passes through pathSegment by itself, and the slash between them is added
    // afterwards as the separator. The last three settings carry the promises made in the header
    // and belong together: plain for the session headers, none for redirects, and
    // addressHoldsSecret to mark an address that contains the password.
    return send({.path = newProfilePath + QStringLiteral("/profile/") + targetsupport::pathSegment(username)
            + QLatin1Char('/') + targetsupport::pathSegment(password),
        .headers = {{QStringLiteral("Content-type"), QStringLiteral("content/xml")},
            {QStringLiteral("Version"), QStringLiteral("1")}},
        .plain = true,
        .redirects = RedirectRule::none,
        .addressHoldsSecret = true});
}

} // namespace kv
