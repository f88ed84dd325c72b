#include "testserver/routes/routes.h"

#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerContactRoutes(TestServer &server)
{
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/qtl/contact"_s, u"contacts/contacts.json"_s, TestServer::Access::Protected);
}

} // namespace kv::testserver
