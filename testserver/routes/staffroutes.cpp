#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// A fixture object keyed by employee id: the entry of the employee in the path, else 404.
Response perEmployee(const QString &fixtureName, const Request &request)
{
    const auto bytes = fixture(fixtureName);
    const QJsonObject byEmployee = bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
    const QJsonValue entry = byEmployee.value(request.param(u"employeeId"_s));
    if (entry.isUndefined())
        return Response::error(404, u"NOT_FOUND"_s, u"No such employee"_s);
    return Response::json(entry);
}

} // namespace

void registerTimeOffRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addRoute(Method::Get, u"/kv/rest/timeoff/balance/{employeeId}"_s,
        [](const Request &request) { return perEmployee(u"timeoff/balances.json"_s, request); }, Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/timeoff/types/{employeeId}"_s,
        [](const Request &request) { return perEmployee(u"timeoff/types.json"_s, request); }, Access::Protected);
}

void registerPreferencesRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addFixtureRoute(Method::Get, u"/kv/rest/preferences"_s, u"preferences/preferences.json"_s, Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/new/userprofile/getProfileShowHidePreferences/{userId}"_s,
        [](const Request &request) {
            if (request.param(u"userId"_s) != QString::number(request.param(u"userId"_s).toLongLong()))
                return Response::error(400, u"BAD_REQUEST"_s, u"Not a user id"_s);
            return Response::fixture(u"preferences/show-hide.json"_s);
        },
        Access::Protected);
}

void registerContactRoutes(TestServer &server)
{
    server.addFixtureRoute(Method::Get, u"/kv/rest/qtl/contact"_s, u"contacts/contacts.json"_s, TestServer::Access::Protected);
}

void registerLibraryRoutes(TestServer &server)
{
    server.addFixtureRoute(Method::Get, u"/kv/rest/qtl/library"_s, u"library/documents.json"_s, TestServer::Access::Protected);
}

void registerEwaRoutes(TestServer &server)
{
    server.addFixtureRoute(Method::Get, u"/kv/rest/ewa/banner-info"_s, u"ewa/banner-info.json"_s, TestServer::Access::Protected);
}

void registerSecurityQuestionRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addFixtureRoute(Method::Get, u"/kv/rest/new/userprofile/securityQuestions"_s, u"security/questions.json"_s,
        Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/new/userprofile/securityQuestionsAndAnswers"_s, u"security/answers.json"_s,
        Access::Protected);
}

void registerWellnessRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addRoute(Method::Get, u"/kv/rest/wellness-survey/assessment-result"_s, [](const Request &request) {
        if (!request.queryValue(u"start") || !request.queryValue(u"end"))
            return Response::error(400, u"BAD_REQUEST"_s, u"start and end are required"_s);
        return Response::fixture(u"wellness/assessment-result.json"_s);
    }, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/wellness-survey/no-consent-given"_s, u"wellness/no-consent-given.json"_s,
        Access::Protected);
}

} // namespace kv::testserver
