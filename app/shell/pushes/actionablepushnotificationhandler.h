#pragma once

#include "shell/pushes/offeredshiftpushenvironment.h"
#include "usernotifications/usernotification.h"

#include "mobilecore/network/networkenvironment.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class DesktopNotifier;
class NotificationCenter;

/** The categories of pushes that carry buttons. */
struct PushNotificationCategory {
    enum class Case { offeredShift };
    /** The buttons of an offered-shift push. */
    enum class OfferedShiftAction { accept, reject };

    [[nodiscard]] static QString rawValue(Case category);
    [[nodiscard]] static QString rawValue(OfferedShiftAction action);
    [[nodiscard]] static std::optional<OfferedShiftAction> offeredShiftAction(const QString &raw);
};

/** One kind of actionable push: its category and what a pressed button does. */
class ActionablePushNotificationHandlerProtocol {
public:
    /** Called once, on the main thread, when a taken response has been dealt with. */
    using CompletionHandler = std::function<void()>;

    virtual ~ActionablePushNotificationHandlerProtocol();
    [[nodiscard]] virtual NotificationCategory getCategory() const = 0;
    /** True when the response was taken; the completion is then called once, later. */
    virtual bool handle(const NotificationResponse &response, CompletionHandler completionHandler) = 0;
};

/**
 * Accept and reject on an offered-shift push: the answer goes to the server in the background by the
 * offer id the push carries. A 500 answer, and a refused accept, tell the user by a local notification
 * that the shift is gone (or, for a session that ended, that the accept did not go through); other
 * failures end quietly.
 */
class OfferedShiftActionablePushHanlder final : public ActionablePushNotificationHandlerProtocol {
public:
    struct Services {
        NetworkEnvironment network;
        std::shared_ptr<OfferedShiftPushEnvironment> environment;
        NotificationCenter *notifications = nullptr;
    };

    /** The local notification of an offer that is gone. */
    [[nodiscard]] static UserNotification shiftNotAvailableNotification();
    /** The local notification of an accept the server refused for want of a session. */
    [[nodiscard]] static UserNotification offerNotAcceptedNotification();
    static constexpr std::chrono::seconds shiftNotAvailableDelay{1};

    explicit OfferedShiftActionablePushHanlder(Services services);
    ~OfferedShiftActionablePushHanlder() override;

    [[nodiscard]] NotificationCategory getCategory() const override;
    bool handle(const NotificationResponse &response, CompletionHandler completionHandler) override;

    struct Private;

private:
    std::shared_ptr<Private> d;
};

/** Offers a notification response to each actionable-push handler in turn. */
class ActionablePushNotificationHandler {
public:
    /** The one handler list of the app: the offered-shift handler. */
    explicit ActionablePushNotificationHandler(OfferedShiftActionablePushHanlder::Services offeredShift);
    explicit ActionablePushNotificationHandler(
        std::vector<std::shared_ptr<ActionablePushNotificationHandlerProtocol>> handlers);

    [[nodiscard]] const std::vector<std::shared_ptr<ActionablePushNotificationHandlerProtocol>> &handlers() const
    {
        return m_handlers;
    }

    /** The handlers' categories together with the messaging client's, replacing any earlier registration. */
    void registerCategories(const QList<NotificationCategory> &messagingSDKCategories, DesktopNotifier &center) const;
    /**
     * True when a handler took the response; it then calls the completion once. When none does, the
     * completion is left to the caller, which routes the response as a plain tap and calls it itself.
     */
    bool handle(const NotificationResponse &response,
        const ActionablePushNotificationHandlerProtocol::CompletionHandler &completionHandler) const;

private:
    std::vector<std::shared_ptr<ActionablePushNotificationHandlerProtocol>> m_handlers;
};

} // namespace kv
