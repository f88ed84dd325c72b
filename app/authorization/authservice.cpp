/*
 * Fetches the console token with one request to the authentication target and turns a refusal
 * inside the answer into an exception.
 */
#include "authorization/authservice.h"

#include "dto/account/asctokendto.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/authtarget.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace kv {

AuthServiceProtocol::~AuthServiceProtocol() = default;

// Keeps the network service and its target type out of the header.
struct AuthService::Private {
    Private(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
        : service(network, std::move(authCache))
    {
    }
    NetworkService<AuthTarget> service;
};

AuthService::AuthService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_unique<Private>(network, std::move(authCache)))
{
}

AuthService::~AuthService() = default;

QCoro::Task<QString> AuthService::downloadASCToken(QString userName, QString password)
{
    AuthTarget target = AuthTarget::ascToken(std::move(userName), std::move(password));
    auto request = d->service.provider().asyncRequest<ASCTokenDTO>(std::move(target));
    const ASCTokenDTO answer = co_await std::move(request);
    // A request can succeed and still carry a refusal in its body. Only status 0 yields the token;
    // any other status becomes the code of the thrown error.
    if (answer.statusCode != 0) {
        //: Loading Error
        QString message = QCoreApplication::translate("Localizable", "ErrorMsgTimeoutTitle");
        // translate() returns the key itself when no translation is loaded, so getting the key
        // back means the readable text has to be put in.
        if (message == u"ErrorMsgTimeoutTitle")
            message = QStringLiteral("Loading Error");
        throw KVBasicError::genericError(
            message, QCoreApplication::translate("Localizable", "Error"), int(answer.statusCode));
    }
    co_return answer.token;
}

} // namespace kv
