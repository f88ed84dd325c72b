#include "testserver/routes/routes.h"

namespace kv::testserver {

void registerDefaultRoutes(TestServer &server)
{
    registerBasicRoutes(server);
    registerAuthRoutes(server);
    registerClientRoutes(server);
    registerEmployeeRoutes(server);
}

} // namespace kv::testserver
