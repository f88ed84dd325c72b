#include "shell/user/serverlogout.h"

#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/authtarget.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>

namespace kv {

QCoro::Task<void> sendServerLogout(NetworkEnvironment network, std::optional<QString> accessToken)
{
    if (!accessToken || accessToken->isEmpty())
        co_return;
    // An authentication target: no session headers are merged in, and its 401 asks for no token refresh.
    const NetworkService<AuthTarget> service(network);
    auto sent = service.provider().provider().result(AuthTarget::logout(*accessToken));
    (void)co_await std::move(sent);
}

void deleteAllCookies(const NetworkEnvironment &network)
{
    // The manager deletes the jar it owned; requests from now on start from an empty one.
    if (network.manager)
        network.manager->setCookieJar(new QNetworkCookieJar(network.manager));
}

} // namespace kv
