#include "shell/user/serverlogout.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace kv {

QCoro::Task<void> sendServerLogout(
    QNetworkAccessManager *network, QString serverAddress, std::optional<QString> accessToken)
{
    if (!network || !accessToken || accessToken->isEmpty())
        co_return;
    QNetworkRequest request(QUrl(serverAddress + u"/kv/rest/auth/logout/"_s));
    request.setRawHeader("Authorization", accessToken->toUtf8());
    request.setTransferTimeout(30000);
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        network->get(request), [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();
}

} // namespace kv
