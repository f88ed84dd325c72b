#include "testserver/routes/routes.h"

namespace kv::testserver {

void registerDefaultRoutes(TestServer &server)
{
    registerBasicRoutes(server);
    registerAuthRoutes(server);
    registerClientRoutes(server);
    registerEmployeeRoutes(server);
    registerScheduleRoutes(server);
    registerOfferRoutes(server);
}

} // namespace kv::testserver
