#include "testserver/routes/routes.h"

namespace kv::testserver {

void registerDefaultRoutes(TestServer &server)
{
    registerBasicRoutes(server);
}

} // namespace kv::testserver
