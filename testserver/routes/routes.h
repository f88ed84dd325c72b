#pragma once

// One function per area of the server; each lives in its own file of this folder.

namespace kv::testserver {

class TestServer;

/** Every area's routes: what the executable serves and what tests start from. */
void registerDefaultRoutes(TestServer &server);

void registerBasicRoutes(TestServer &server);
void registerAuthRoutes(TestServer &server);
void registerClientRoutes(TestServer &server);
void registerEmployeeRoutes(TestServer &server);
void registerScheduleRoutes(TestServer &server);
void registerOfferRoutes(TestServer &server);
void registerTradeRoutes(TestServer &server);
void registerTimeOffRoutes(TestServer &server);
void registerPreferencesRoutes(TestServer &server);
void registerContactRoutes(TestServer &server);
void registerLibraryRoutes(TestServer &server);
void registerEwaRoutes(TestServer &server);
void registerSecurityQuestionRoutes(TestServer &server);
void registerWellnessRoutes(TestServer &server);
void registerUserProfileRoutes(TestServer &server);
void registerOlderAuthRoutes(TestServer &server);
void registerPreloadRoutes(TestServer &server);
void registerStoreLogRoutes(TestServer &server);
void registerLogBookRoutes(TestServer &server);
void registerRequestRoutes(TestServer &server);
void registerTimeOffRequestRoutes(TestServer &server);
void registerAvailabilityRoutes(TestServer &server);
/** Pictures of fixtures/media/ with validators and cache lifetimes, and a route that redirects to them. */
void registerMediaRoutes(TestServer &server);
/** The signed-out recovery look-ups and sends of "/kv/rest/loginDetails/"; contacts are masked in answers. */
void registerForgotRoutes(TestServer &server);
/**
 * The loopback identity provider (a company whose login page posts a real single-sign-on token here, and
 * one that posts it to another host) and the first-login form; not among the default routes, since it
 * replaces the company list.
 */
void registerSsoRoutes(TestServer &server);

} // namespace kv::testserver
