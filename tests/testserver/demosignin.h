#pragma once

#include "httpclient.h"
#include "testserver/testserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

namespace kv::test {

/** Signs a demo user in at a store as the app does; the access token, or empty when refused. */
inline QByteArray demoSignIn(
    HttpClient &client, const testserver::TestServer &server, const QString &user, qint64 store)
{
    using namespace Qt::StringLiterals;
    const QString password = user == u"maria.manager"_s ? u"Harbour-Demo-1"_s : u"Harbour-Demo-2"_s;
    const QByteArray basic = "KVBasic " + user.toUtf8().toBase64() + ':' + password.toUtf8().toBase64();
    const HttpResult result = client.fetch("POST", server.url(u"/kv/rest/auth/v1"_s),
        {{"Authorization", basic}, {"Client-Pod", "pod-demo"}, {"Client-Id", QByteArray::number(store)}});
    EXPECT_EQ(result.status, 200) << result.body.constData();
    return QJsonDocument::fromJson(result.body).object().value(u"token"_s).toString().toUtf8();
}

} // namespace kv::test
