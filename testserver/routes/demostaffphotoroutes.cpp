/*
 * Hands out the path of a person's picture and serves the picture itself, both from one fixture
 * folder. The path and the route build the fixture's name in the same way, so a path is given only
 * where a fixture stands behind it. A request passes the pod check first, then the name check,
 * then the comparison with the tag the client already holds.
 */
#include "testserver/routes/demostaffphotos.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

QString demoStaffPhotoFixture(const QString &name)
{
    return u"demo/photos/"_s + name;
}

const QSet<QByteArray> &demoStaffPhotoPods()
{
    // Filled once, on first use, and shared by later requests; C++ makes the initialisation of a
    // local static thread-safe.
    static const QSet<QByteArray> pods = [] {
        QSet<QByteArray> known;
        for (const QJsonValue &entry : fixtureArray(u"demo/accounts.json"_s))
            if (const QString pod = entry.toObject().value(u"pod"_s).toString(); !pod.isEmpty())
                known.insert(pod.toUtf8());
        return known;
    }();
    return pods;
}

} // namespace

std::optional<QString> demoStaffPhotoPath(qint64 personId)
{
    const QString name = QString::number(personId) + u".png"_s;
    if (!fixture(demoStaffPhotoFixture(name)))
        return std::nullopt;
    return u"/rest/demo/staff/"_s + name;
}

void registerDemoStaffPhotos(TestServer &server)
{
    server.addRoute(Method::Get, u"/kv/rest/demo/staff/{name}"_s, [](const Request &request) {
        if (!demoStaffPhotoPods().contains(request.header("Client-Pod")))
            return Response::error(400, u"POD_MISSING"_s, u"Pictures are served to a known client pod"_s);
        // Digits and the ending alone, so a name with a folder in it never reaches the fixture
        // lookup.
        static const QRegularExpression photoName(u"^\\d+\\.png$"_s);
        const QString name = request.param(u"name"_s);
        const std::optional<QByteArray> bytes
            = photoName.match(name).hasMatch() ? fixture(demoStaffPhotoFixture(name)) : std::nullopt;
        if (!bytes)
            return Response::error(404, u"NOT_FOUND"_s, u"No such photo"_s);
        // The tag comes from the picture's bytes (16 hex digits of their SHA-1, in quotes), so a
        // changed picture gets another one.
        const QByteArray etag = '"' + QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1).toHex().left(16) + '"';
        if (request.header("If-None-Match") == etag) {
            Response notModified(304);
            notModified.setHeader("ETag", etag);
            return notModified;
        }
        Response response(200, *bytes, "image/png");
        response.setHeader("ETag", etag);
        response.setHeader("Cache-Control", "max-age=3600");
        return response;
    });
}

} // namespace kv::testserver
