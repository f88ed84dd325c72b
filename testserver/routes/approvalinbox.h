#pragma once

// The manager's approval inbox as the server keeps it: who may decide, and the demo store's pending
// requests, kept in the server's DemoState so a decision shows after the inbox reloads.

#include <QString>
#include <QStringView>

namespace kv::testserver {

class AuthDirectory;
class TestServer;
struct Request;

/** Whether the session's user holds the approve right (employee permission 7 in their store profile). */
[[nodiscard]] bool holdsApproveRight(const AuthDirectory &directory, const Request &request);

/**
 * The name of one of the demo's approval lists (those below) for a store: each store keeps its own inbox,
 * the Market under the lists' own names.
 */
[[nodiscard]] QString demoApprovalList(QStringView list, long long store);
/** The demo's approval list of the request's session store. */
[[nodiscard]] QString demoApprovalListOf(QStringView list, const Request &request);

/** The demo's pending trades, as "requestsForApproval" lists them (records of the server's trade shape). */
inline constexpr QStringView demoApprovalTradesList = u"approvals/trades";
/** The demo's pending profile photos. */
inline constexpr QStringView demoApprovalImagesList = u"approvals/images";
/** The demo's time-off request sets, pending and decided; a decision changes "currentStatus". */
inline constexpr QStringView demoApprovalTimeOffList = u"approvals/timeoff";
/** The demo's effective-date availability entries; the pending ones wait for the manager. */
inline constexpr QStringView demoApprovalAvailabilityList = u"approvals/availability";

/** The Market's trade ids in the manager's inbox (the Outlet's are 10 more, as are all its ids below). */
inline constexpr long long demoApprovalSwapTradeId = 9502;
inline constexpr long long demoApprovalReleaseTradeId = 9501;
/** The pending availability change of the demo store (Lena's). */
inline constexpr long long demoApprovalAvailabilityId = 9851;
/** The demo's pending photo preference. */
inline constexpr long long demoApprovalImagePrefId = 9801;
/** The demo's two overlapping pending time-off request sets: paid (with a balance) and unpaid. */
inline constexpr long long demoApprovalPaidTimeOffId = 9901;
inline constexpr long long demoApprovalUnpaidTimeOffId = 9902;

/**
 * Seeds the demo's inbox and serves it: the requests for approval, the time-off approvals list and the
 * pending availability entries, over the default answers. Part of registerDemoRoutes.
 */
void registerDemoApprovalInbox(TestServer &server);

} // namespace kv::testserver
