#include "services/kvauthservice.h"

#include "authorization/kvauthorization.h"
#include "dto/account/authenticateddto.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/targets/targetsupport.h"
#include "mobilecore/session/authcachelayer.h"
#include "services/authformbody.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

const QString authPath = QStringLiteral("/kv/rest/auth/");

QCoro::Task<RawAnswer> authAnswerNow(RawAnswer answer)
{
    co_return answer;
}

} // namespace

KVAuthService::KVAuthService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVAuthService::sendVersioned(Call call) const
{
    // Every session call of this service names the version it speaks.
    setHeaderField(call.headers, QStringLiteral("Version"), QStringLiteral("1"));
    return send(std::move(call));
}

QCoro::Task<RawAnswer> KVAuthService::pushPreferences() const
{
    return sendVersioned({.path = authPath + QStringLiteral("pushPreferences/?pushPreferences=true")});
}

QCoro::Task<RawAnswer> KVAuthService::updatePushPreferences(const QMap<QString, bool> &preferences) const
{
    QList<QPair<QString, QString>> pairs;
    for (auto it = preferences.cbegin(); it != preferences.cend(); ++it)
        pairs.append({it.key(), it.value() ? QStringLiteral("1") : QStringLiteral("0")});
    return sendVersioned({.method = HttpMethod::post,
        .path = authPath + QStringLiteral("updatePushPreferences/"),
        .headers = {{QStringLiteral("Content-type"), QStringLiteral("application/x-www-form-urlencoded")}},
        .body = formBody(pairs)});
}

QCoro::Task<RawAnswer> KVAuthService::updateEmailPreference(const QString &preference, bool value) const
{
    return sendVersioned({.method = HttpMethod::post,
        .path = authPath + QStringLiteral("updateEmailPreference/") + targetsupport::pathSegment(preference)
            + QLatin1Char('/') + targetsupport::boolText(value),
        .headers = {{QStringLiteral("Content-type"), QStringLiteral("application/x-www-form-urlencoded")}}});
}

QCoro::Task<RawAnswer> KVAuthService::pushRegisterToken(const QByteArray &deviceToken) const
{
    return sendVersioned({.path
        = authPath + QStringLiteral("pushRegister/") + QString::fromLatin1(deviceToken.toHex()) + QStringLiteral("/0/"),
        .headers = {{QStringLiteral("appId"), QString::number(m_context.appEdition)}}});
}

QCoro::Task<RawAnswer> KVAuthService::logout() const
{
    std::optional<QString> token;
    if (m_context.authorization) {
        if (const auto record = m_context.authorization->authCache()->authenticated())
            token = record->jwt();
    }
    if (!token || token->isEmpty())
        return authAnswerNow({});
    return send({.path = authPath + QStringLiteral("logout/"),
        .headers = {{QStringLiteral("Authorization"), *token}},
        .plain = true});
}

QCoro::Task<RawAnswer> KVAuthService::downloadASCToken(const QString &username, const QString &password) const
{
    return send({.path = authPath + QStringLiteral("token/asc/") + targetsupport::pathSegment(username)
            + QLatin1Char('/') + targetsupport::pathSegment(password),
        .plain = true,
        .redirects = RedirectRule::none,
        .addressHoldsSecret = true});
}

QCoro::Task<RawAnswer> KVAuthService::logoutPRVSSO() const
{
    const QUrl page = m_context.prvSSOLogoutPage;
    if (!page.isValid() || page.host().isEmpty()) {
        RawAnswer answer;
        answer.error = std::make_exception_ptr(
            DomainError(QString::fromLatin1(urlTransferErrorDomain), int(URLTransferError::badServerResponse),
                ErrorUserInfo{QStringLiteral("No single-sign-on logout page is set up."), {}, nullptr}));
        return authAnswerNow(std::move(answer));
    }
    RoadRequest request;
    request.url = page;
    const HttpRoad road(m_context.network, m_context.settings);
    return road.send(std::move(request));
}

} // namespace kv
