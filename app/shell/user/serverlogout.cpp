#include "shell/user/serverlogout.h"

#include "mobilecore/network/guardedtransfer.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kv {

void sendServerLogout(QNetworkAccessManager &network, const QString &serverAddress,
    const std::optional<QString> &accessToken, std::function<void()> done)
{
    if (!accessToken || accessToken->isEmpty()) {
        if (done)
            done();
        return;
    }
    QNetworkRequest request(QUrl(serverAddress + u"/kv/rest/auth/logout/"_s));
    request.setRawHeader("Authorization", accessToken->toUtf8());
    request.setTransferTimeout(30000);
    // The token must not follow a redirect to another origin; the answer itself is not read.
    (void)[](QPointer<QNetworkAccessManager> manager, QNetworkRequest sent, std::function<void()> finished)
        ->QCoro::Task<void>
    {
        auto transfer
            = guardedTransfer(manager, std::move(sent), QByteArrayLiteral("GET"), {}, RedirectRule::sameOrigin);
        co_await std::move(transfer);
        if (finished)
            finished();
    }
    (&network, std::move(request), std::move(done));
}

} // namespace kv
