#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoprofilephotos.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/olderapprovals.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStringList>

#include <memory>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The older road's session headers: the token (checked by the route's access), the XML content type
// and the account's pod.
std::optional<Response> unlessOlderSession(const AuthDirectory &directory, const Request &request)
{
    if (auto refused = unlessHeader(request, "Content-type", "text/xml"))
        return refused;
    return unlessUsersPod(directory, request);
}

std::optional<QJsonObject> jsonObjectBody(const Request &request)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

Response notAJsonObject()
{
    return Response::error(400, u"BAD_BODY"_s, u"Expected a JSON object"_s);
}

// A user name of another account is taken; the account's own names (it keeps the old one) are not. The account
// then signs in with the new pair (its old name keeps working for the sessions it has).
Response changeCredentials(AuthDirectory &directory, const Request &request, const QJsonObject &body)
{
    const QString username = body.value(u"username"_s).toString();
    const auto account = directory.sessionUser(request.user);
    const auto holder = directory.user(username);
    if (holder && (!account || holder->userId != account->userId))
        return Response::error(409, u"USERNAME_TAKEN"_s, u"The user name is taken"_s);
    if (account) {
        AuthUser changed = *account;
        changed.password = body.value(u"password"_s).toString();
        AuthUser renamed = changed;
        renamed.username = username;
        directory.addUser(std::move(changed));
        directory.addUser(std::move(renamed));
    }
    return Response::empty(200);
}

bool isDecimal(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

} // namespace

void registerUserProfileRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString newProfile = u"/kv/rest/new/userprofile"_s;

    server.addRoute(
        Method::Get, newProfile + u"/profile"_s,
        [dir](const Request &request) {
            if (auto refused = unlessOlderSession(*dir, request))
                return *refused;
            return Response::fixture(u"userprofile/profile.json"_s);
        },
        Access::Protected);

    server.addRoute(
        Method::Post, newProfile + u"/profile"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                return *refused;
            const auto body = jsonObjectBody(request);
            if (!body)
                return notAJsonObject();
            // The saved profile comes back as the server keeps it.
            QJsonObject saved = QJsonDocument::fromJson(*fixture(u"userprofile/profile.json"_s)).object();
            for (auto it = body->begin(); it != body->end(); ++it)
                saved.insert(it.key(), it.value());
            return Response::json(saved);
        },
        Access::Protected);

    server.addRoute(
        Method::Get, newProfile + u"/resendEmailConf"_s,
        [dir](const Request &request) { return unlessOlderSession(*dir, request).value_or(Response::empty(200)); },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/userprofile/getProfileShowHidePreferences/{user}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessOlderSession(*dir, request))
                return *refused;
            return Response::fixture(u"userprofile/show-hide-preferences.xml"_s);
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/userprofile/setProfileShowHidePreference/{user}/{id}/{value}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessOlderSession(*dir, request))
                return *refused;
            const QString value = request.param(u"value"_s);
            if (!isDecimal(request.param(u"id"_s)) || (value != u"true"_s && value != u"false"_s))
                return xmlEnvelope(false, u"Unknown preference"_s);
            return xmlEnvelope(true);
        },
        Access::Protected);

    for (const QString &path : QStringList{newProfile + u"/preload/accept"_s, newProfile + u"/preload/hasaccept"_s}) {
        const bool answersFlag = path.endsWith(u"hasaccept"_s);
        server.addRoute(
            Method::Get, path,
            [dir, answersFlag](const Request &request) {
                if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                    return *refused;
                if (auto refused = unlessHeader(request, "Accept", "application/json"))
                    return *refused;
                if (auto refused = unlessUsersPod(*dir, request))
                    return *refused;
                return answersFlag ? Response::json(QJsonArray{false}) : Response::empty(200);
            },
            Access::Protected);
    }

    for (const QString &verb : QStringList{u"approveImage"_s, u"denyImage"_s}) {
        server.addRoute(
            Method::Get, u"/kv/rest/userprofile/"_s + verb + u"/{id}/"_s,
            [dir, srv = &server, verb](const Request &request) {
                if (auto refused = unlessOlderSession(*dir, request))
                    return *refused;
                if (!isDecimal(request.param(u"id"_s)))
                    return xmlEnvelope(false, u"No such photo"_s);
                if (auto demo = decideDemoOlderPhoto(*srv, request, request.param(u"id"_s), verb == u"approveImage"_s))
                    return *demo;
                return xmlEnvelope(true);
            },
            Access::Protected);
    }

    server.addRoute(Method::Get, newProfile + u"/premadeAvatarImages"_s, [](const Request &request) {
        for (const QByteArrayView header : {QByteArrayView("Authorization"), QByteArrayView("Client-Pod")})
            if (auto refused = unlessWithout(request, header))
                return *refused;
        return Response::fixture(u"userprofile/premade-avatars.json"_s);
    });

    server.addRoute(
        Method::Post, newProfile + u"/setAvatarWithPremade"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                return *refused;
            const auto body = jsonObjectBody(request);
            if (!body || !body->value(u"avatarIndex"_s).isDouble())
                return notAJsonObject();
            return Response::empty(200);
        },
        Access::Protected);

    server.addRoute(
        Method::Post, newProfile + u"/setAvatarWithCustom"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "image/jpeg"))
                return *refused;
            // The whole body is the photo: a JPEG starts with FF D8 FF.
            if (!request.body.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
                return Response::error(415, u"NOT_JPEG"_s, u"The body is not a JPEG image"_s);
            return Response::empty(200);
        },
        Access::Protected);

    for (const QString &segment : QStringList{u"loginSetup"_s, u"newLoginSetup"_s}) {
        server.addRoute(
            Method::Post, newProfile + u"/"_s + segment,
            [dir](const Request &request) {
                if (auto refused = unlessUsersPod(*dir, request))
                    return *refused;
                if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                    return *refused;
                if (request.queryValue(u"version") != u"1"_s)
                    return Response::error(400, u"VERSION"_s, u"Expected version=1"_s);
                const auto body = jsonObjectBody(request);
                if (!body || !body->value(u"username"_s).isString() || !body->value(u"password"_s).isString())
                    return notAJsonObject();
                // The set-up carries the current password: the server judges it.
                const auto account = dir->sessionUser(request.user);
                if (account && body->contains(u"currentPassword"_s)
                    && body->value(u"currentPassword"_s).toString() != account->password)
                    return Response::error(400, u"CURRENT_PASSWORD"_s, u"The current password is not correct."_s);
                return changeCredentials(*dir, request, *body);
            },
            Access::Protected);
    }

    server.addRoute(
        Method::Post, newProfile + u"/credentials"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            const auto body = jsonObjectBody(request);
            if (!body || !body->value(u"username"_s).isString() || !body->value(u"password"_s).isString())
                return notAJsonObject();
            return changeCredentials(*dir, request, *body);
        },
        Access::Protected);

    server.addRoute(
        Method::Post, u"/kv/rest/accountSetup/uniqueUsername"_s,
        [dir](const Request &request) {
            if (auto refused = unlessOlderSession(*dir, request))
                return *refused;
            const QString name = QString::fromUtf8(request.body);
            return dir->user(name) ? Response::text(u"taken"_s, 409) : Response::text(u"free"_s);
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/new/idm/user/{username}/exists"_s,
        [dir](const Request &request) {
            if (auto refused = unlessOlderSession(*dir, request))
                return *refused;
            return Response::json(QJsonObject{{u"exists"_s, dir->user(request.param(u"username"_s)).has_value()}});
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/new/idm/email/exists"_s,
        [dir](const Request &request) {
            if (auto refused = unlessOlderSession(*dir, request))
                return *refused;
            const auto email = request.queryValue(u"value");
            if (!email)
                return Response::error(400, u"VALUE_MISSING"_s, u"Expected value="_s);
            return Response::json(QJsonObject{{u"exists"_s, email->endsWith(u"@harbour.example"_s)}});
        },
        Access::Protected);

    server.addRoute(
        Method::Post, u"/kv/rest/new/idm/user"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                return *refused;
            const auto body = jsonObjectBody(request);
            if (!body || !body->contains(u"username"_s) || !body->contains(u"password"_s)
                || !body->contains(u"email"_s))
                return notAJsonObject();
            return Response::json(QJsonObject{{u"username"_s, body->value(u"username"_s)}}, 201);
        },
        Access::Protected);

    // For people who can no longer sign in: the credentials are the address.
    server.addRoute(Method::Get, newProfile + u"/profile/{username}/{password}"_s, [dir](const Request &request) {
        if (auto refused = unlessWithout(request, "Authorization"))
            return *refused;
        if (auto refused = unlessHeader(request, "Version", "1"))
            return *refused;
        if (auto refused = unlessHeader(request, "Content-type", "content/xml"))
            return *refused;
        const auto user = dir->user(request.param(u"username"_s));
        if (!user || user->password != request.param(u"password"_s))
            return Response::error(401, u"1"_s, u"Invalid username or password"_s);
        return Response::fixture(u"userprofile/profile.json"_s);
    });
}

} // namespace kv::testserver

namespace kv::testserver {

namespace {

// Each demo user's profile and uploaded photo, kept for the server's run.
struct DemoProfileBook {
    QMutex lock;
    QHash<QString, QJsonObject> profiles;
    QHash<QString, QByteArray> photos;
};

QString demoProfileUser(const Request &request)
{
    const auto session = AuthDirectory::splitSessionUser(request.user);
    return session ? session->first : QString();
}

QJsonObject demoProfileOf(DemoProfileBook &book, const QString &user)
{
    const QMutexLocker locked(&book.lock);
    if (const auto kept = book.profiles.constFind(user); kept != book.profiles.constEnd())
        return *kept;
    const QJsonObject seeded = QJsonDocument::fromJson(fixture(u"demo/userprofiles.json"_s).value_or(QByteArray()))
                                   .object()
                                   .value(user)
                                   .toObject();
    return seeded.isEmpty() ? QJsonDocument::fromJson(*fixture(u"userprofile/profile.json"_s)).object() : seeded;
}

} // namespace

void registerDemoProfile(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    auto book = std::make_shared<DemoProfileBook>();
    using Access = TestServer::Access;
    const QString newProfile = u"/kv/rest/new/userprofile"_s;

    server.addRoute(
        Method::Get, newProfile + u"/profile"_s,
        [dir, book, srv = &server](const Request &request) {
            if (auto refused = unlessOlderSession(*dir, request))
                return *refused;
            const QString user = demoProfileUser(request);
            return Response::json(withDemoProfilePhotoDecision(*srv, user, demoProfileOf(*book, user)));
        },
        Access::Protected);

    server.addRoute(
        Method::Post, newProfile + u"/profile"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                return *refused;
            const auto body = jsonObjectBody(request);
            if (!body)
                return notAJsonObject();
            const QString user = demoProfileUser(request);
            QJsonObject saved = demoProfileOf(*book, user);
            QJsonObject address = saved.value(u"userAddress"_s).toObject();
            static const QStringList addressKeys{
                u"streetAddr1"_s, u"streetAddr2"_s, u"city"_s, u"state"_s, u"zipCode"_s};
            static const QStringList ownKeys{u"email"_s, u"phone"_s, u"birthdate"_s};
            for (auto it = body->begin(); it != body->end(); ++it) {
                if (addressKeys.contains(it.key()))
                    address.insert(it.key(), it.value());
                else if (ownKeys.contains(it.key()))
                    saved.insert(it.key(), it.value());
            }
            saved.insert(u"userAddress"_s, address);
            const QMutexLocker locked(&book->lock);
            book->profiles.insert(user, saved);
            return Response::json(saved);
        },
        Access::Protected);

    // A new photo waits for the manager's approval.
    server.addRoute(
        Method::Post, newProfile + u"/setAvatarWithCustom"_s,
        [dir, book, srv = &server](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "image/jpeg"))
                return *refused;
            if (!request.body.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
                return Response::error(415, u"NOT_JPEG"_s, u"The body is not a JPEG image"_s);
            const QString user = demoProfileUser(request);
            QJsonObject saved = demoProfileOf(*book, user);
            const QMutexLocker locked(&book->lock);
            const int version = int(book->photos.size()) + 1;
            const QString name = user + u"-"_s + QString::number(version) + u".jpg"_s;
            book->photos.insert(name, request.body);
            saved.insert(u"imagePath"_s, QString(u"/rest/demo/photos/"_s + name));
            saved.insert(u"imageApprovalStatus"_s, u"NOT_DEFINED"_s);
            book->profiles.insert(user, saved);
            offerDemoProfilePhoto(*srv, user, saved, saved.value(u"imagePath"_s).toString());
            return Response::empty(200);
        },
        Access::Protected);

    server.addRoute(Method::Get, u"/kv/rest/demo/photos/{name}"_s, [book](const Request &request) {
        const QMutexLocker locked(&book->lock);
        const auto photo = book->photos.constFind(request.param(u"name"_s));
        if (photo == book->photos.constEnd())
            return Response::error(404, u"NOT_FOUND"_s, u"No such photo"_s);
        return Response(200, *photo, "image/jpeg");
    });
}

} // namespace kv::testserver
