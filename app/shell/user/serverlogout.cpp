#include "shell/user/serverlogout.h"

#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/authtarget.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>

namespace kv {

void sendServerLogout(
    const NetworkEnvironment &network, const std::optional<QString> &accessToken, std::function<void()> done)
{
    if (!accessToken || accessToken->isEmpty()) {
        if (done)
            done();
        return;
    }
    // An authentication target: no session headers are merged in, and its 401 asks for no token refresh.
    const NetworkService<AuthTarget> service(network);
    service.provider().provider().request(AuthTarget::logout(*accessToken), [done = std::move(done)](RequestResult) {
        if (done)
            done();
    });
}

void deleteAllCookies(const NetworkEnvironment &network)
{
    // The manager deletes the jar it owned; requests from now on start from an empty one.
    if (network.manager)
        network.manager->setCookieJar(new QNetworkCookieJar(network.manager));
}

} // namespace kv
