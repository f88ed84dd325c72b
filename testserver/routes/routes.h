#pragma once

// One function per area of the server; each lives in its own file of this folder.

#include <QJsonArray>
#include <QString>

#include <optional>

namespace kv::testserver {

class TestServer;
class Response;
struct Request;

/** Every area's routes: what the executable serves and what tests start from. */
void registerDefaultRoutes(TestServer &server);

void registerBasicRoutes(TestServer &server);
void registerAuthRoutes(TestServer &server);
void registerClientRoutes(TestServer &server);
/**
 * The store's broadcast messages and the user's last-seen mark ("last_broadcast_date"), which a PUT of
 * the plain text replaces while the server runs. Part of the client routes; the demo passes its own.
 */
void registerBroadcastMessageRoutes(TestServer &server, QJsonArray messages, QString lastSeen);
void registerEmployeeRoutes(TestServer &server);
void registerScheduleRoutes(TestServer &server);
void registerOfferRoutes(TestServer &server);
void registerTradeRoutes(TestServer &server);
/**
 * The trade writes of the day details: release (whole or from an offset), pick-up, withdrawal, swap and
 * the acceptance of a swap, which only the employee whose shift it asks for may give.
 */
void registerShiftTradeWriteRoutes(TestServer &server);
void registerTimeOffRoutes(TestServer &server);
/** The entry of the request's `employeeId` in a time-off fixture keyed by employee; 404 for another id. */
Response timeOffFixtureOfEmployee(const QString &fixtureName, const Request &request);
void registerPreferencesRoutes(TestServer &server);
/** The support page the settings open, under the older road's page base. */
void registerSupportPageRoutes(TestServer &server);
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
void registerMessageRoutes(TestServer &server);
void registerShiftRatingRoutes(TestServer &server);
/** The shift costing and the preference writes of the newer screens. */
void registerNewerWriteRoutes(TestServer &server);
/**
 * The pay estimate's store: the user's posted week (five 8-hour shifts from the asked start, ids from
 * 501) and a costing that prices the week in order and refuses another user's or store's shift.
 */
void registerEarningsRoutes(TestServer &server);
/**
 * The estimated pay of whole store days for the signed-in user: a regular day's pay each weekday, overtime
 * on Thursdays, declared tips on Wednesdays and a negative adjustment on Tuesdays; actual before today,
 * scheduled from today on. Part of the default routes.
 */
void registerEstimatedPayRoutes(TestServer &server);
/** The availability calendar with effective dates. */
void registerAvailabilityCalendarRoutes(TestServer &server);
/**
 * The demo employee's own effective-date entries, kept for the server's run, when the request is his and
 * names no employee; none otherwise. The demo's calendar route answers with it.
 */
[[nodiscard]] std::optional<Response> demoOwnAvailabilityCalendar(TestServer &server, const Request &request);
/** The manager's time-off decisions and the list of the other requests awaiting approval. */
void registerApprovalRoutes(TestServer &server);
/** The newer inbox's requests for approval and the profile-photo decisions (approvalinbox.h for the demo's). */
void registerApprovalInboxRoutes(TestServer &server);
/**
 * The manager's decisions on trades: a swap for its acceptor, a release for one open pick-up, each by a
 * user with the manager's right; the demo store keeps them.
 */
void registerApprovalDetailRoutes(TestServer &server);
/** The daily breakdown of the manager's labour report (the summary is among the data cache's routes). */
void registerReportRoutes(TestServer &server);
void registerAutoRequestRoutes(TestServer &server);
void registerPunchEditRoutes(TestServer &server);
/** The older schedule road, "/kv/rest/shift/". */
void registerOlderShiftRoutes(TestServer &server);
/** The older trade road, "/kv/rest/trade/". */
void registerOlderTradeRoutes(TestServer &server);
/** The older calls of the module data cache: contacts by schedule and labour reports. */
void registerDataCacheRoutes(TestServer &server);
/** The task-list writes the offline queue sends and replays; TaskListWrites::of(server) records and scripts them. */
void registerTaskListWriteRoutes(TestServer &server);
/**
 * The follow-up writes (and the task-list writes with them), recorded and scripted by the same
 * TaskListWrites: a creation answers 201 with a new id from 501 on (a scripted 200 names none), the edit
 * answers the saved follow-up, and a scripted 409 answers the server's follow-up of the task row.
 */
void registerFollowUpWriteRoutes(TestServer &server);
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
/** The actions of a day's details (pick up, cancel, swap, accept, release, offers) and who does not work a day. */
void registerDayDetailsRoutes(TestServer &server);

} // namespace kv::testserver
