/*
 * Translates a parsed link into one event for the module in front, without sending it: the result
 * is a plain value for the caller to act on. The module named by the link selects the routing
 * rules, and the event kind and ids then fill in the effect. A combination without a route returns
 * the default value, whose effect is none.
 */
#include "shell/deeplinking/modulefrontdeeplinks.h"

#include "shell/deeplinking/approvalsdeeplinkhandler.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"

namespace kv {

ApprovalsDeepLinkHandlerProtocol::~ApprovalsDeepLinkHandlerProtocol() = default;

namespace {

ModuleFrontDeepLink routeForNewMySchedule(const DeepLinkingTransitionCoordinator &coordinator)
{
    ModuleFrontDeepLink link;
    switch (coordinator.action) {
    case DeepLinkingModule::scheduleModified:
    case DeepLinkingModule::schedulePosted:
    case DeepLinkingModule::scheduleDeleted:
    case DeepLinkingModule::availableAutomatedShiftMessage:
    case DeepLinkingModule::availableBulkOffersShiftMessage:
        link.effect = ModuleFrontDeepLink::Effect::scheduleShiftChanged;
        // A missing id and an id of 0 both arrive as 0, so the receiver cannot tell them apart.
        link.shiftChanged = coordinator.objectId ? static_cast<double>(*coordinator.objectId) : 0;
        break;
    case DeepLinkingModule::availableReleaseShiftMessage:
        link.effect = ModuleFrontDeepLink::Effect::scheduleAvailablePickup;
        // Both ids are handed on even when empty, so the receiver has to cope with a pickup that
        // lacks either.
        link.objectId = coordinator.objectId;
        link.startWeekTimestamp = coordinator.detailObjectId;
        break;
    // availableDirectReleaseShift ends here as well; routeForOldMySchedule is where it has an
    // effect.
    default:
        break;
    }
    return link;
}

ModuleFrontDeepLink routeForOldMySchedule(const DeepLinkingTransitionCoordinator &coordinator)
{
    ModuleFrontDeepLink link;
    if (coordinator.action == DeepLinkingModule::availableBulkOffersShiftMessage) {
        link.effect = ModuleFrontDeepLink::Effect::scheduleChangedNotice;
    } else if (coordinator.action == DeepLinkingModule::availableDirectReleaseShift && coordinator.objectId) {
        // This notice is about one particular shift, so without an object id the effect stays
        // none. The notice above carries no id and needs none.
        link.effect = ModuleFrontDeepLink::Effect::directReleaseNotice;
        link.objectId = coordinator.objectId;
    }
    return link;
}

} // namespace

ModuleFrontDeepLink routeDeepLinkForMySchedule(const DeepLinkingTransitionCoordinator &coordinator)
{
    switch (coordinator.moduleID) {
    case AppModule::myScheduleV1:
    case AppModule::myScheduleNewUI:
        return routeForNewMySchedule(coordinator);
    case AppModule::mySchedule:
        return routeForOldMySchedule(coordinator);
    default:
        return {};
    }
}

ModuleFrontDeepLink routeDeepLinkForApprovals(const DeepLinkingTransitionCoordinator &coordinator)
{
    ModuleFrontDeepLink link;
    // The same event kind for the approvals module gives no effect, since the module must be
    // approvalsV1.
    if (coordinator.moduleID == AppModule::approvalsV1 && coordinator.action == DeepLinkingModule::timeOffCreated
        && coordinator.objectId) {
        link.effect = ModuleFrontDeepLink::Effect::approvalsTimeOffCreated;
        link.objectId = coordinator.objectId;
    }
    return link;
}

} // namespace kv
