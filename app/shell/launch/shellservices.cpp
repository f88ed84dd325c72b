#include "shell/launch/shellservices.h"

#include "shell/analytics/crashreporting.h"
#include "shell/analytics/engagementmessaging.h"
#include "shell/analytics/outsideservices.h"
#include "shell/prompts/kvshiftratingshelper.h"
#include "shell/pushes/actionablepushnotificationhandler.h"
#include "shell/pushes/pushnotifications.h"
#include "usernotifications/desktopnotifier.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/clientsettingsdto.h"
#include "mobilecore/cachelayers/preferencescachelayer.h"
#include "mobilecore/session/authcachelayer.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The offered-shift push's buttons over the shell's session and its desktop notifier.
class ShellOfferedShiftPushEnvironment final : public OfferedShiftPushEnvironment {
public:
    ShellOfferedShiftPushEnvironment(const ShellServices::Dependencies &dependencies, DesktopNotifier &notifier)
        : d(dependencies), m_notifier(notifier)
    {
    }

    std::weak_ptr<AuthSession> authCache() override { return d.session ? d.session() : nullptr; }
    bool isApplicationActive() override { return d.isApplicationActive && d.isApplicationActive(); }
    void scheduleLocalNotification(const UserNotification &notification, std::chrono::milliseconds delay) override
    {
        m_notifier.schedule(notification, delay);
    }

private:
    const ShellServices::Dependencies &d;
    DesktopNotifier &m_notifier;
};

} // namespace

ShellServices::ShellServices(Dependencies dependencies) : m_deps(std::move(dependencies))
{
    if (m_deps.dataFolder.isEmpty())
        m_deps.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QDir data(m_deps.dataFolder);
    Dependencies &d = m_deps;

    CrashReporting::Session labels;
    labels.exists = [&d] { return d.session && d.session() != nullptr; };
    labels.username = [&d] {
        const auto session = d.session ? d.session() : nullptr;
        return session ? session->username() : std::nullopt;
    };
    labels.clientName = [&d]() -> std::optional<QString> {
        const auto session = d.session ? d.session() : nullptr;
        const auto info = session ? session->clientInfo() : std::nullopt;
        return info ? std::optional<QString>(info->clientName) : std::nullopt;
    };
    labels.hasASCAccess = [&d] {
        const auto session = d.session ? d.session() : nullptr;
        return session && session->hasASCAccess();
    };
    m_crashReporting
        = std::make_unique<CrashReporting>(data.filePath(u"crashreports.jsonl"_s), labels, CrashReporting::Screens{});

    EngagementMessaging::Services messaging;
    messaging.userIdString = d.userIdString;
    messaging.preferences = [&d]() -> std::shared_ptr<PreferencesCacheLayerProtocol> {
        const auto session = d.session ? d.session() : nullptr;
        if (!session)
            return nullptr;
        return std::make_shared<PreferencesCacheLayer>(d.network, session);
    };
    m_engagement = std::make_unique<EngagementMessaging>(data.filePath(u"engagement.jsonl"_s), messaging);
    m_productAnalytics = std::make_unique<ProductAnalyticsStartup>(d.analytics, d.userIdString);

    // The rating screen and the pending-shift road arrive with the schedule screens; until then a check
    // ends at once and only its flags live here.
    KVShiftRatingsHelper::Services ratings;
    ratings.userIdString = d.userIdString;
    ratings.presentUpdateRequiredIfNeeded = d.presentUpdateRequiredIfNeeded;
    m_shiftRatings = std::make_unique<KVShiftRatingsHelper>(ratings, *d.standardDefaults);
    KVAppRatingPromptHelper::Services review;
    review.settings = [&d]() -> std::optional<ClientSettingsDTO> {
        const auto session = d.session ? d.session() : nullptr;
        return session ? session->settings() : std::nullopt;
    };
    m_ratingPrompt = std::make_unique<KVAppRatingPromptHelper>(review, *d.standardDefaults);

    m_notifier = std::make_unique<DesktopNotifier>(d.bus, u"Kelvaro"_s);
    OfferedShiftActionablePushHanlder::Services offers;
    offers.network = d.network;
    offers.environment = std::make_shared<ShellOfferedShiftPushEnvironment>(d, *m_notifier);
    offers.notifications = d.notifications;
    m_actionable = std::make_unique<ActionablePushNotificationHandler>(offers);
    m_pushes = std::make_unique<PushNotifications>(*m_notifier, *m_actionable, d.routeAsTap);
}

ShellServices::~ShellServices() = default;

const OutsideServicesSettings &ShellServices::settings()
{
    if (!m_settings)
        m_settings = std::make_unique<OutsideServicesSettings>(OutsideServicesSettings::read(
            m_deps.settingsPath.isEmpty() ? OutsideServicesSettings::pathForApp() : m_deps.settingsPath));
    return *m_settings;
}

void ShellServices::initCrashReporting()
{
    if (m_crashReporting->initCrashReporting(settings(), {}))
        m_crashReporting->installTerminateHandler();
}
void ShellServices::initAnalytics()
{
    m_productAnalytics->initAnalytics(settings());
}
void ShellServices::initMessagingSDK()
{
    m_engagement->initMessagingSDK(settings());
}
void ShellServices::registerPushNotificationCategories()
{
    m_actionable->registerCategories(EngagementMessaging::messagingSDKCategories(), *m_notifier);
}
void ShellServices::incrementRatingPromptOpenCount()
{
    m_ratingPrompt->incrementOpenCount();
}
void ShellServices::resetShiftRatingsAutoCheck()
{
    m_shiftRatings->setHasAutoCheckedSinceActive(false);
}
void ShellServices::setupUserForAnalytics()
{
    m_productAnalytics->setupUserForAnalytics();
}
void ShellServices::setupInAppMessageForMessagingSDK()
{
    m_engagement->setupInAppMessageForMessagingSDK();
}
void ShellServices::startMessagingSDK()
{
    m_engagement->startMessagingSDK();
}
void ShellServices::setupPushPreferencesForMessagingSDK()
{
    (void)m_engagement->setupPushPreferencesForMessagingSDK();
}
void ShellServices::stopMessagingSDK()
{
    m_engagement->stopMessagingSDK();
}
void ShellServices::resetAnalytics()
{
    m_productAnalytics->resetAnalytics();
}
void ShellServices::presentNotification(const QVariantMap &payload)
{
    if (!m_engagement->handleBackgroundNotificationForMessagingSDK(payload))
        m_pushes->present(payload);
}

void ShellServices::wire(KVUserManager::Services &user, std::function<KVAppDelegate *()> app)
{
    user.resetShiftRatingsAutoCheck = [this] { m_shiftRatings->setHasAutoCheckedSinceActive(false); };
    // The logout reaches these through the app delegate, as the login reached their counterparts.
    user.stopMessagingSDK = [app] {
        if (KVAppDelegate *delegate = app())
            delegate->stopMessagingSDK();
    };
    user.resetAnalytics = [app] {
        if (KVAppDelegate *delegate = app())
            delegate->resetAnalytics();
    };
    user.reloadWidgetTimelines = [app] {
        if (KVAppDelegate *delegate = app())
            delegate->reloadWidgetTimelines();
    };
}

} // namespace kv
