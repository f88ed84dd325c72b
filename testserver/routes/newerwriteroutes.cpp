#include "testserver/routes/routes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/preferencebook.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// What a store pays a minute of a shift in the costing fixture, in cents.
constexpr qint64 costPerMinute = 25;
// Minutes of a week before overtime.
constexpr qint64 regularWeekMinutes = qint64(40) * 60;

// A preference write: an object of decimal ids to booleans, nothing else.
bool isPreferenceValues(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject() || document.object().isEmpty())
        return false;
    const QJsonObject values = document.object();
    for (auto it = values.begin(); it != values.end(); ++it) {
        bool number = false;
        (void)it.key().toLongLong(&number);
        if (!number || !it.value().isBool())
            return false;
    }
    return true;
}

} // namespace

void registerNewerWriteRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/cost"_s,
        [](const Request &request) {
            const QJsonDocument document = QJsonDocument::fromJson(request.body);
            if (!document.isArray())
                return Response::error(400, u"BAD_BODY"_s, u"Expected an array of shifts"_s);
            // The week is priced as a whole: minutes past 40 hours cost half as much again.
            QJsonArray out;
            qint64 minutesSoFar = 0;
            for (const QJsonValue &value : document.array()) {
                QJsonObject shift = value.toObject();
                const qint64 minutes = shift.value(u"duration"_s).toInteger();
                const qint64 overtime = std::clamp(minutesSoFar + minutes - regularWeekMinutes, qint64(0), minutes);
                shift.insert(u"totalCost"_s, (minutes - overtime) * costPerMinute + overtime * costPerMinute * 3 / 2);
                minutesSoFar += minutes;
                out.append(shift);
            }
            return Response::json(out);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/new/userprofile/setProfileShowHidePreference/{user}/{pref}/{value}"_s,
        [dir](const Request &request) {
            const auto user = dir->sessionUser(request.user);
            if (!user || request.param(u"user"_s) != QString::number(user->userId))
                return Response::error(403, u"FORBIDDEN"_s, u"Preferences of another user"_s);
            const QString value = request.param(u"value"_s);
            if (value != u"true"_s && value != u"false"_s)
                return Response::error(400, u"BAD_PATH"_s, u"Expected true or false"_s);
            return Response::empty(200);
        },
        Access::Protected);
    // Accepted writes are kept, so the next load of the user's preferences shows them.
    PreferenceBook *book = &PreferenceBook::ensure(server);
    for (const auto &[kind, path] :
        {std::pair(PreferenceBook::Kind::push, u"push"_s), std::pair(PreferenceBook::Kind::email, u"email"_s)}) {
        server.addRoute(
            Method::Post, u"/kv/rest/preferences/"_s + path,
            [book, kind](const Request &request) {
                if (!isPreferenceValues(request.body))
                    return Response::error(400, u"BAD_BODY"_s, u"Expected preference ids to booleans"_s);
                book->write(request.user, kind, QJsonDocument::fromJson(request.body).object());
                return Response::empty(200);
            },
            Access::Protected);
    }
}

} // namespace kv::testserver
