/*
 * Registers the default route groups by calling one function per group, in a fixed order, on the
 * server passed in. A new group is not part of the default set until its function is called here.
 * The demo's own setup, such as seedDemoContacts and registerDemoAutoRequests, is not in this
 * list.
 */
#include "testserver/routes/routes.h"

namespace kv::testserver {

void registerDefaultRoutes(TestServer &server)
{
    registerBasicRoutes(server);
    registerAuthRoutes(server);
    // This also adds the broadcast-message routes, which registerClientRoutes registers with the
    // fixture's messages, so they need no call of their own here.
    registerClientRoutes(server);
    registerEmployeeRoutes(server);
    registerScheduleRoutes(server);
    registerOfferRoutes(server);
    registerTimeOffRoutes(server);
    registerTradeRoutes(server);
    registerShiftTradeWriteRoutes(server);
    registerPreferencesRoutes(server);
    registerSupportPageRoutes(server);
    registerContactRoutes(server);
    registerLibraryRoutes(server);
    registerEwaRoutes(server);
    registerEstimatedPayRoutes(server);
    registerSecurityQuestionRoutes(server);
    registerWellnessRoutes(server);
    registerUserProfileRoutes(server);
    registerOlderAuthRoutes(server);
    registerPreloadRoutes(server);
    registerStoreLogRoutes(server);
    registerLogBookRoutes(server);
    registerRequestRoutes(server);
    registerTimeOffRequestRoutes(server);
    registerAvailabilityRoutes(server);
    registerMessageRoutes(server);
    registerShiftRatingRoutes(server);
    registerNewerWriteRoutes(server);
    registerAvailabilityCalendarRoutes(server);
    registerApprovalRoutes(server);
    registerApprovalInboxRoutes(server);
    registerApprovalDetailRoutes(server);
    registerReportRoutes(server);
    registerAutoRequestRoutes(server);
    registerPunchEditRoutes(server);
    registerOlderShiftRoutes(server);
    registerOlderTradeRoutes(server);
    registerDataCacheRoutes(server);
    registerTaskListWriteRoutes(server);
    registerMediaRoutes(server);
    registerForgotRoutes(server);
    registerDayDetailsRoutes(server);
}

} // namespace kv::testserver
