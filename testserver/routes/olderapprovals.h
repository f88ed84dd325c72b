#pragma once

// The older approval screens' own demo data (the demo manager's outlet store runs those screens: its
// profile lists the approvals module without the newer one), kept in the server's DemoState.

#include "testserver/response.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kv::testserver {

class TestServer;

/** The demo's pending weekly-availability change (the older inbox's "availabilityRequests"), the Outlet's. */
inline constexpr QStringView demoWeeklyAvailabilityList = u"approvals/weekly-availability";

/** Seeds the demo's weekly-availability change. Part of registerDemoRoutes. */
void registerDemoOlderApprovals(TestServer &server);

/**
 * The older roads' decisions on the pending items of the session's demo store: the answer when the store
 * holds the item (a decided item leaves its list, a denied pick-up is marked denied, an approved trade hands
 * its shifts over as on the newer screens), none for any other item, which the road's default answer then
 * serves.
 */
[[nodiscard]] std::optional<Response> decideDemoOlderTrade(
    TestServer &server, const Request &request, const QString &tradeId, const QString &employeeId, bool approve);
[[nodiscard]] std::optional<Response> decideDemoOlderPhoto(
    TestServer &server, const Request &request, const QString &imagePrefId, bool approve);
[[nodiscard]] std::optional<Response> decideDemoWeeklyAvailability(
    TestServer &server, const Request &request, qint64 requestId);

} // namespace kv::testserver
