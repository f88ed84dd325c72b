/*
 * Answers an offered shift straight from the buttons of its push notification. A response goes to
 * the handlers in order until one takes it; the offered-shift handler takes it only if it knows
 * the action and finds an offer id, and then sends the answer in a coroutine that can outlive the
 * call. Back on the main thread, the outcome may lead to a schedule-changed post or a local
 * notification, and the platform's completion runs last. The same identifiers build the registered
 * buttons and recognise the response.
 */
#include "shell/pushes/actionablepushnotificationhandler.h"

#include "shell/launch/appnotifications.h"
#include "shell/shelllog.h"
#include "usernotifications/desktopnotifier.h"

#include "foundation/localized.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/network/targets/offerstarget.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>

#include <atomic>

using namespace Qt::StringLiterals;

namespace kv {

OfferedShiftPushEnvironment::~OfferedShiftPushEnvironment() = default;

QString PushNotificationCategory::rawValue(Case category)
{
    switch (category) {
    case Case::offeredShift:
        return u"OFFERED_SHIFT"_s;
    }
    return {};
}

QString PushNotificationCategory::rawValue(OfferedShiftAction action)
{
    switch (action) {
    case OfferedShiftAction::accept:
        return u"OFFERED_SHIFT_ACCEPT_ACTION"_s;
    case OfferedShiftAction::reject:
        return u"OFFERED_SHIFT_REJECT_ACTION"_s;
    }
    return {};
}

// Compares against rawValue(), so both directions share one spelling. An action left out of this
// list would never be recognised.
std::optional<PushNotificationCategory::OfferedShiftAction> PushNotificationCategory::offeredShiftAction(
    const QString &raw)
{
    for (const auto action : {OfferedShiftAction::accept, OfferedShiftAction::reject})
        if (raw == rawValue(action))
            return action;
    return std::nullopt;
}

ActionablePushNotificationHandlerProtocol::~ActionablePushNotificationHandlerProtocol() = default;

// Shared with each running answer, so the services outlast the handler while a request waits.
struct OfferedShiftActionablePushHanlder::Private {
    Services services;
};

namespace {

constexpr int offerAnswerFirstRefusalStatus = 400;
constexpr int offerAnswerServerErrorStatus = 500;
constexpr int offerAnswerSessionEndedStatus = 401;

void logOfferAnswerFailure(int code)
{
    qCInfo(lcShell, "the answer to an offered-shift push failed (code %d)", code);
}

// The offer id of a push: a text holding a whole number; a number object or anything else is not taken.
std::optional<std::int64_t> pushOfferId(const QVariantMap &userInfo)
{
    // A missing key gives an invalid variant, which fails the type test. The text "123" gives 123,
    // while "12x" gives none.
    const QVariant value = userInfo.value(u"long_action_id"_s);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const qlonglong id = value.toString().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(id) : std::nullopt;
}

// Calls the platform's completion at most once, whichever road reaches it.
ActionablePushNotificationHandlerProtocol::CompletionHandler callOnce(
    ActionablePushNotificationHandlerProtocol::CompletionHandler completion)
{
    // The flag is shared because the returned function may be copied; the atomic exchange lets
    // only the first call through, even from two threads. An empty completion is accepted too, so
    // users of the wrapper need not test for one.
    auto called = std::make_shared<std::atomic_bool>(false);
    return [called, completion = std::move(completion)] {
        if (!called->exchange(true) && completion)
            completion();
    };
}

// What the user is told of a failed answer. A refused accept is told too: the user would otherwise take
// the shift for theirs. A refused reject changes nothing the user counts on.
std::optional<UserNotification> offerAnswerFailureNotification(bool accept, int code, bool sessionRefused)
{
    // A 500 is told for both answers. A 409 is told for an accept only, and the code -1 of an
    // unknown error for neither.
    if (code == offerAnswerServerErrorStatus)
        return OfferedShiftActionablePushHanlder::shiftNotAvailableNotification();
    if (!accept)
        return std::nullopt;
    // A 401 arrives as the session's refusal, once the request layer could not renew it.
    if (sessionRefused)
        return OfferedShiftActionablePushHanlder::offerNotAcceptedNotification();
    // Covers 400 to 499. The session's refusal has to be tested first, as its 401 lies in this
    // range and would get the wrong text.
    if (code >= offerAnswerFirstRefusalStatus && code < offerAnswerServerErrorStatus)
        return OfferedShiftActionablePushHanlder::shiftNotAvailableNotification();
    return std::nullopt;
}

// The parameters are taken by value, so they live in the coroutine while it waits and the caller
// may return at once.
QCoro::Task<void> sendOfferAnswer(std::shared_ptr<OfferedShiftActionablePushHanlder::Private> d, bool accept,
    std::int64_t offerId, ActionablePushNotificationHandlerProtocol::CompletionHandler completion)
{
    std::optional<int> failedCode;
    bool sessionRefused = false;
    try {
        const NetworkService<OffersTarget> offersNetworkService(
            d->services.network, d->services.environment->authCache());
        auto send = offersNetworkService.provider().postAsyncRequest(
            accept ? OffersTarget::accept(offerId) : OffersTarget::reject(offerId));
        co_await std::move(send);
    } catch (const KVBasicError &error) {
        failedCode = error.errorCode();
        sessionRefused = error.kind() == KVBasicError::Case::unauthorized;
    } catch (const SessionEndedError &) {
        // The shift was not taken: the user is told so, whatever the session's end says.
        failedCode = offerAnswerSessionEndedStatus;
        sessionRefused = true;
    } catch (...) {
        failedCode = -1;
    }
    // A catch block cannot contain co_await, so the outcome was only noted above. From here on the
    // environment, the notifications and the completion are used on the main thread.
    co_await toMainThread();
    const auto &services = d->services;
    if (!failedCode) {
        if (services.notifications && services.environment->isApplicationActive())
            services.notifications->post(AppNotifications::scheduleChanged());
    } else {
        logOfferAnswerFailure(*failedCode);
        if (const auto told = offerAnswerFailureNotification(accept, *failedCode, sessionRefused))
            services.environment->scheduleLocalNotification(
                *told, OfferedShiftActionablePushHanlder::shiftNotAvailableDelay);
    }
    // Reached on success and on a caught failure alike; the wrapper from callOnce() copes with an
    // empty completion.
    completion();
}

} // namespace

UserNotification OfferedShiftActionablePushHanlder::shiftNotAvailableNotification()
{
    UserNotification notification;
    notification.identifier = u"Shift_Not_Available"_s;
    notification.body = localized("Shift no longer available");
    return notification;
}

UserNotification OfferedShiftActionablePushHanlder::offerNotAcceptedNotification()
{
    UserNotification notification;
    notification.identifier = u"Offer_Not_Accepted"_s;
    notification.body = localized("The shift could not be accepted. Please sign in and try again.");
    return notification;
}

OfferedShiftActionablePushHanlder::OfferedShiftActionablePushHanlder(Services services)
    : d(std::make_shared<Private>(Private{std::move(services)}))
{
}

OfferedShiftActionablePushHanlder::~OfferedShiftActionablePushHanlder() = default;

// Only the button labels are translated; the identifiers stay fixed, so handle() recognises a
// press in any language.
NotificationCategory OfferedShiftActionablePushHanlder::getCategory() const
{
    using Action = PushNotificationCategory::OfferedShiftAction;
    NotificationCategory category;
    category.identifier = PushNotificationCategory::rawValue(PushNotificationCategory::Case::offeredShift);
    category.actions = {{PushNotificationCategory::rawValue(Action::accept), localized("Accept")},
        {PushNotificationCategory::rawValue(Action::reject), localized("Reject")}};
    category.customDismissAction = true;
    return category;
}

// Returning false leaves the completion uncalled, so another handler or the caller can still use
// it. True means that the answer was started, not that it succeeded; the completion runs when the
// answer ends.
bool OfferedShiftActionablePushHanlder::handle(
    const NotificationResponse &response, CompletionHandler completionHandler)
{
    const auto action = PushNotificationCategory::offeredShiftAction(response.actionIdentifier);
    if (!action)
        return false;
    const auto offerId = pushOfferId(response.userInfo);
    if (!offerId)
        return false;
    (void)sendOfferAnswer(d, *action == PushNotificationCategory::OfferedShiftAction::accept, *offerId,
        callOnce(std::move(completionHandler)));
    return true;
}

ActionablePushNotificationHandler::ActionablePushNotificationHandler(
    OfferedShiftActionablePushHanlder::Services offeredShift)
    : m_handlers{std::make_shared<OfferedShiftActionablePushHanlder>(std::move(offeredShift))}
{
}

ActionablePushNotificationHandler::ActionablePushNotificationHandler(
    std::vector<std::shared_ptr<ActionablePushNotificationHandlerProtocol>> handlers)
    : m_handlers(std::move(handlers))
{
}

void ActionablePushNotificationHandler::registerCategories(
    const QList<NotificationCategory> &messagingSDKCategories, DesktopNotifier &center) const
{
    QList<NotificationCategory> categories;
    for (const auto &handler : m_handlers)
        categories.append(handler->getCategory());
    categories.append(messagingSDKCategories);
    center.setCategories(categories);
}

// Each handler gets its own copy of the completion, so a refusal does not use it up for the next.
// False means that no handler took the response and the completion is still the caller's to run.
bool ActionablePushNotificationHandler::handle(const NotificationResponse &response,
    const ActionablePushNotificationHandlerProtocol::CompletionHandler &completionHandler) const
{
    for (const auto &handler : m_handlers)
        if (handler->handle(response, completionHandler))
            return true;
    return false;
}

} // namespace kv
