#include "testserver/routes/routes.h"

#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerLibraryRoutes(TestServer &server)
{
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/qtl/library"_s, u"library/documents.json"_s, TestServer::Access::Protected);
}

} // namespace kv::testserver
