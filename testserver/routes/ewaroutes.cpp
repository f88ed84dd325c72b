#include "testserver/routes/routes.h"

#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerEwaRoutes(TestServer &server)
{
    // The offer stays live: it runs out two days and a few hours after the request, on the store's clock, in which
    // the app reads a time without an offset.
    server.addRoute(
        Method::Get, u"/kv/rest/ewa/banner-info"_s,
        [](const Request &) {
            Response fixture = Response::fixture(u"ewa/banner-info.json"_s);
            QJsonObject config = QJsonDocument::fromJson(fixture.body()).object();
            if (config.isEmpty())
                return fixture;
            QJsonObject ewa = config.value(u"ewa"_s).toObject();
            ewa.insert(u"offerExpirationTime"_s,
                serverNow()
                    .toTimeZone(QTimeZone(demoStoreTimeZone))
                    .addSecs(qint64(53) * 3600)
                    .toString(u"yyyy-MM-dd'T'HH:mm:ss"_s));
            config.insert(u"ewa"_s, ewa);
            return Response::json(config);
        },
        TestServer::Access::Protected);
}

} // namespace kv::testserver
