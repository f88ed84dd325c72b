#pragma once

// The demo store on the older approval screens: a switch that leaves the newer approvals module out of
// the store's modules, and the older inbox's own list, kept in the server's DemoState.

#include "testserver/response.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kv::testserver {

class TestServer;

/** The demo's pending weekly-availability change (the older inbox's "availabilityRequests"). */
inline constexpr QStringView demoWeeklyAvailabilityList = u"approvals/weekly-availability";
/** Holds a record while the store shows the older approval screens. */
inline constexpr QStringView demoOlderApprovalScreensList = u"settings/older-approval-screens";

/**
 * Seeds the demo's weekly-availability change; with `olderScreens` the demo store's profile leaves out
 * "APPROVALS_V1", so the side menu's Approvals opens the older inbox. Part of registerDemoRoutes.
 */
void registerDemoOlderApprovals(TestServer &server, bool olderScreens = false);
/** Turns the older approval screens on for the rest of the run (the next sign-in's modules follow). */
void setDemoOlderApprovalScreens(TestServer &server);
/** Whether the demo store shows the older approval screens. */
[[nodiscard]] bool demoShowsOlderApprovalScreens(TestServer &server);

/**
 * The older roads' decisions on the demo's own pending items: the answer when the demo holds the item (a
 * decided item leaves its list, a denied pick-up is marked denied), none for any other item, which the
 * road's default answer then serves.
 */
[[nodiscard]] std::optional<Response> decideDemoOlderTrade(
    TestServer &server, const QString &tradeId, const QString &employeeId, bool approve);
[[nodiscard]] std::optional<Response> decideDemoOlderPhoto(
    TestServer &server, const QString &imagePrefId, bool approve);
[[nodiscard]] std::optional<Response> decideDemoWeeklyAvailability(TestServer &server, qint64 requestId);

} // namespace kv::testserver
