#include "shell/user/serverlogout.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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
    QNetworkReply *reply = network.get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        if (done)
            done();
    });
}

} // namespace kv
