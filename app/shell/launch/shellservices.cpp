/*
 * Builds the shell's outside clients once and forwards the launch, login and logout steps to them.
 * Small adapters in the unnamed namespace narrow the one shared ShellServicesEnvironment to the
 * interface each client wants; those that need the session ask for it on each call instead of
 * keeping it, so a session made or replaced later is seen. Crash reporting, analytics and
 * messaging share one settings object, read on first need. A received push is shown only after the
 * messaging client has agreed to it.
 */
#include "shell/launch/shellservices.h"

#include "shell/analytics/crashloghelper.h"
#include "shell/analytics/crashreporting.h"
#include "shell/analytics/engagementmessaging.h"
#include "shell/analytics/engagementmessagingenvironment.h"
#include "shell/launch/shellservicesenvironment.h"
#include "shell/analytics/outsideservices.h"
#include "shell/prompts/appratingpromptenvironment.h"
#include "shell/prompts/kvshiftratingshelper.h"
#include "shell/prompts/shiftratingscheck.h"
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

ShellServicesEnvironment::~ShellServicesEnvironment() = default;

namespace {

// The crash labels from the session the environment answers.
class ShellCrashSession final : public CrashReportingSession {
public:
    explicit ShellCrashSession(std::shared_ptr<ShellServicesEnvironment> environment) : m_env(std::move(environment)) {}

    // Reads false before launch has made the session layer, so this adapter can be built earlier
    // than the session.
    bool exists() override { return m_env->session() != nullptr; }
    std::optional<QString> username() override
    {
        // The local shared pointer keeps the session alive between the null check and the read.
        const auto session = m_env->session();
        return session ? session->username() : std::nullopt;
    }
    std::optional<QString> clientName() override
    {
        const auto session = m_env->session();
        // The session and its client info can each be missing; either way the label is absent
        // rather than an empty string.
        const auto info = session ? session->clientInfo() : std::nullopt;
        return info ? std::optional<QString>(info->clientName) : std::nullopt;
    }
    bool hasASCAccess() override
    {
        const auto session = m_env->session();
        return session && session->hasASCAccess();
    }

private:
    std::shared_ptr<ShellServicesEnvironment> m_env;
};

// Gives the messaging client the user's id and preferences, both looked up at the moment of the
// call.
class ShellEngagement final : public EngagementMessagingEnvironment {
public:
    ShellEngagement(std::shared_ptr<ShellServicesEnvironment> environment, NetworkEnvironment network)
        : m_env(std::move(environment)), m_network(std::move(network))
    {
    }

    QString userIdString() override { return m_env->userIdString(); }
    std::shared_ptr<PreferencesCacheLayerProtocol> preferences() override
    {
        const auto session = m_env->session();
        if (!session)
            return nullptr;
        // Each call makes a new layer tied to the session of that moment, so a layer from before a
        // logout is not handed out again.
        return std::make_shared<PreferencesCacheLayer>(m_network, session);
    }

private:
    std::shared_ptr<ShellServicesEnvironment> m_env;
    // Kept as a member because the preference layers are made long after the constructor has
    // returned.
    NetworkEnvironment m_network;
};

// The rating screen and the pending-shift road arrive with the schedule screens; until then a check
// ends at once and only its flags live here.
class ShellRatingsCheck final : public ShiftRatingsCheckEnvironment {
public:
    explicit ShellRatingsCheck(std::shared_ptr<ShellServicesEnvironment> environment) : m_env(std::move(environment)) {}

    QCoro::Task<void> presentUpdateRequiredIfNeeded() override { return m_env->presentUpdateRequiredIfNeeded(); }
    void presentOfferedShiftsIfNeeded() override { m_env->presentOfferedShiftsIfNeeded(); }
    QString userIdString() override { return m_env->userIdString(); }

private:
    std::shared_ptr<ShellServicesEnvironment> m_env;
};

// The platform has no store-review dialog here: the request is never handed on.
class ShellReviewPrompt final : public AppRatingPromptEnvironment {
public:
    explicit ShellReviewPrompt(std::shared_ptr<ShellServicesEnvironment> environment) : m_env(std::move(environment)) {}

    std::optional<ClientSettingsDTO> settings() override
    {
        // No session and a session without settings give the same answer, nullopt.
        const auto session = m_env->session();
        return session ? session->settings() : std::nullopt;
    }
    bool requestReview() override { return false; }

private:
    std::shared_ptr<ShellServicesEnvironment> m_env;
};

// The offered-shift push's buttons over the shell's session and its desktop notifier.
class ShellOfferedShiftPushEnvironment final : public OfferedShiftPushEnvironment {
public:
    ShellOfferedShiftPushEnvironment(std::shared_ptr<ShellServicesEnvironment> environment, DesktopNotifier &notifier)
        : m_env(std::move(environment)), m_notifier(notifier)
    {
    }

    // The weak pointer leaves the session's lifetime to the app: the push handler has to lock it
    // and gets nothing once the session is gone.
    std::weak_ptr<AuthSession> authCache() override { return m_env->session(); }
    bool isApplicationActive() override { return m_env->isApplicationActive(); }
    void scheduleLocalNotification(const UserNotification &notification, std::chrono::milliseconds delay) override
    {
        m_notifier.schedule(notification, delay);
    }

private:
    std::shared_ptr<ShellServicesEnvironment> m_env;
    // Borrowed from ShellServices, whose member order destroys the notifier after the handler that
    // is given this adapter.
    DesktopNotifier &m_notifier;
};

} // namespace

// The order of construction matters: the push handling at the end is built over the notifier and
// the action handler, so both must exist by then.
ShellServices::ShellServices(Dependencies dependencies) : m_deps(std::move(dependencies))
{
    // Checked in debug builds only; the adapters below call the environment without a null check
    // of their own.
    Q_ASSERT(m_deps.environment);
    if (m_deps.dataFolder.isEmpty())
        m_deps.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Only joins names to the folder's path; it does not create the folder.
    const QDir data(m_deps.dataFolder);
    // Refers to the member, not the parameter, which has been moved from by now.
    const Dependencies &d = m_deps;
    const std::shared_ptr<ShellServicesEnvironment> &env = d.environment;

    m_crashReporting = std::make_unique<CrashReporting>(data.filePath(u"crashreports.jsonl"_s),
        std::make_shared<ShellCrashSession>(env), std::make_shared<WindowCrashScreens>());
    m_engagement = std::make_unique<EngagementMessaging>(
        data.filePath(u"engagement.jsonl"_s), std::make_shared<ShellEngagement>(env, d.network));
    // Capturing `env` by value copies the shared pointer it refers to, so the callback keeps the
    // environment alive by itself.
    m_productAnalytics = std::make_unique<ProductAnalyticsStartup>(d.analytics, [env] { return env->userIdString(); });
    // The defaults store is dereferenced here and for the rating prompt, so it must be set
    // although the field starts as null.
    m_shiftRatings
        = std::make_unique<KVShiftRatingsHelper>(std::make_shared<ShellRatingsCheck>(env), *d.standardDefaults);
    m_ratingPrompt
        = std::make_unique<KVAppRatingPromptHelper>(std::make_shared<ShellReviewPrompt>(env), *d.standardDefaults);

    // Hands on the function that yields the bus, not a connection, so building the services does
    // not open one here.
    m_notifier = std::make_unique<DesktopNotifier>(d.bus, u"Kelvaro"_s);
    OfferedShiftActionablePushHanlder::Services offers;
    offers.network = d.network;
    offers.environment = std::make_shared<ShellOfferedShiftPushEnvironment>(env, *m_notifier);
    offers.notifications = d.notifications;
    m_actionable = std::make_unique<ActionablePushNotificationHandler>(offers);
    m_pushes = std::make_unique<PushNotifications>(
        *m_notifier, *m_actionable, [env](const QVariantMap &userInfo) { env->routeAsTap(userInfo); });
    // Offers a notification response to the messaging client first. The raw pointer stays valid
    // because m_engagement is declared before m_pushes and is therefore destroyed after it.
    m_pushes->setOfferedFirst([engagement = m_engagement.get()](const NotificationResponse &response) {
        return engagement->handleUserNotificationForMessagingSDK(response);
    });
}

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// complete types to delete them.
ShellServices::~ShellServices() = default;

const OutsideServicesSettings &ShellServices::settings()
{
    // Whichever start step comes first triggers the read; later ones get the same object, so a
    // change to the file during the run is not noticed.
    if (!m_settings)
        m_settings = std::make_unique<OutsideServicesSettings>(OutsideServicesSettings::read(
            m_deps.settingsPath.isEmpty() ? OutsideServicesSettings::pathForApp() : m_deps.settingsPath));
    return *m_settings;
}

void ShellServices::initCrashReporting()
{
    // A false result leaves the process's terminate handler as it was.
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
    // The messaging categories come from a static function, and the notifier is passed in for this
    // call.
    m_actionable->registerCategories(EngagementMessaging::messagingSDKCategories(), *m_notifier);
}
void ShellServices::incrementRatingPromptOpenCount()
{
    m_ratingPrompt->incrementOpenCount();
}
void ShellServices::resetShiftRatingsAutoCheck()
{
    // Clears the mark left by an earlier automatic check, so that the next one is not held back by
    // it.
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
bool ShellServices::handleBackgroundNotificationForMessagingSDK(const QVariantMap &payload)
{
    // False leaves the payload to the caller; nothing is shown from here.
    return m_engagement->handleBackgroundNotificationForMessagingSDK(payload);
}
void ShellServices::presentNotification(const QVariantMap &payload)
{
    // A refusal drops the push without a trace: it is neither queued nor shown later.
    if (m_engagement->mayPresentNotification(payload))
        m_pushes->present(payload);
}

} // namespace kv
