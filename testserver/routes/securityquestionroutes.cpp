/*
 * Serves the security questions and the stored answers as fixed fixture files on two protected GET
 * routes, so registering them needs no handler code or state here.
 */
#include "testserver/routes/routes.h"

#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerSecurityQuestionRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/new/userprofile/securityQuestions"_s, u"security/questions.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/new/userprofile/securityQuestionsAndAnswers"_s,
        u"security/answers.json"_s, Access::Protected);
}

} // namespace kv::testserver
