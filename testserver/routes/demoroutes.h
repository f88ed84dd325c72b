#pragma once

namespace kv::testserver {

class TestServer;

/**
 * The seeded demo store: a manager and an employee account (their passwords live in the fixture
 * "demo/accounts.json"), their store profiles with enabled modules, permissions and settings, the
 * store's employees and jobs, and the sign-out route. The executable serves it in demo mode.
 */
void registerDemoRoutes(TestServer &server);

} // namespace kv::testserver
