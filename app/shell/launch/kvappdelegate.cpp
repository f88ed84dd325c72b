/*
 * Runs the launch steps, then turns lifecycle calls, pushes, links and tapped notifications into
 * environment calls and posted notifications. A deep link that came with the launch waits in
 * m_remoteNotificationInfo, flagged by m_pendingDeepLink, until the menu notice arrives; later
 * ones go straight to postDeepLink(). The lifecycle methods set m_state, which decides whether a
 * push or a URL posts its link. m_backgroundIdleDate carries the start of the user's idle time
 * from resigning to the return to the foreground.
 */
#include "shell/launch/kvappdelegate.h"

#include "shell/deeplinking/deeplinkingmanager.h"
#include "shell/launch/appdelegateenvironment.h"

#include "shell/launch/appnotifications.h"
#include "shell/launch/kvuiapplicationidle.h"
#include "shell/shelllog.h"

#include "mobilecore/async/completion.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kv {

AppDelegateEnvironment::~AppDelegateEnvironment() = default;

namespace {

const QString wasLaunchedBeforeKey = u"wasLaunchedBefore"_s;
const QString baseURLOverrideKey = u"baseURL"_s;

// Logged from a plain function, not from the launch coroutine's body (see the unity-build rule in CONTRIBUTING.md).
void logKeychainWipeFailure(const char *detail)
{
    qCWarning(lcShell, "wiping the keychain failed: %s", detail);
}

// A bool counts as it stands, and anything else only when its text is exactly "true", so an unset
// value or the number 1 is false.
bool storedFlag(const QVariant &v)
{
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toString() == u"true";
}

} // namespace

QVariantMap KVAppDelegate::requestPTOUserActivity()
{
    return {{u"action_type"_s, openPTORequest()}};
}

KVAppDelegate::KVAppDelegate(Services services, QObject *parent)
    : BaseApplication(parent), m_services(std::move(services))
{
    // The idle timer is not asserted: it may be null and is tested wherever it is used.
    Q_ASSERT(m_services.notifications);
    Q_ASSERT(m_services.standardDefaults);
    Q_ASSERT(m_services.environment);
}

KVAppDelegate::~KVAppDelegate() = default;

QDateTime KVAppDelegate::now() const
{
    return m_services.environment->now();
}

// The options are taken by value so that the coroutine keeps its own copy; a reference could
// dangle once the co_await has suspended.
QCoro::Task<void> KVAppDelegate::applicationDidFinishLaunching(LaunchOptions options)
{
    // 1. Fresh-install guard.
    if (!storedFlag(m_services.standardDefaults->value(wasLaunchedBeforeKey))) {
        // The delegate may be destroyed while the wipe is suspended, so this guarded pointer is
        // tested before a member is touched again.
        QPointer<KVAppDelegate> self(this);
        try {
            auto wiped = m_services.environment->resetKeychain();
            co_await std::move(wiped);
        } catch (const std::exception &error) {
            // The login form shows either way once no token can be read.
            logKeychainWipeFailure(error.what());
        } catch (...) {
            logKeychainWipeFailure("unknown failure");
        }
        if (!self)
            co_return;
        // Written only after the wipe has ended, so a launch cut short before this point wipes
        // again next time. A wipe that threw also reaches this line and is not repeated on the
        // next launch.
        m_services.standardDefaults->setValue(wasLaunchedBeforeKey, true);
    } else {
        // Later launches copy a stored base URL override to the shared suite; an unset override
        // leaves the suite's own value alone.
        DefaultsStore *group = m_services.environment->groupDefaults();
        const QVariant override = m_services.standardDefaults->value(baseURLOverrideKey);
        if (group && override.isValid())
            group->setValue(baseURLOverrideKey, override);
    }
    continueLaunch(options);
}

void KVAppDelegate::applicationDidFinishLaunching(const LaunchOptions &options, Completion launched)
{
    // The exception is ignored, so a launch that ends with one is still reported as done. The
    // callback may be empty.
    completeWhenDone(applicationDidFinishLaunching(options), [launched = std::move(launched)](std::exception_ptr) {
        if (launched)
            launched();
    });
}

void KVAppDelegate::continueLaunch(const LaunchOptions &options)
{
    // This reads the stored name, password and session token, so it has to follow the
    // fresh-install wipe; otherwise an earlier installation's credentials could be carried over.
    migratePasswordToTouchIdIfNeeded();
    m_services.environment->initCrashReporting();
    m_services.environment->initAnalytics();
    m_services.environment->applyObjectStoreMigrationConfiguration();
    qCInfo(lcShell, "%s launchOptions=%s", Q_FUNC_INFO, qUtf8Printable(options.description()));
    m_pendingDeepLink = false;
    m_services.environment->setIconBadgeNumber(0);
    m_services.environment->initAppearance();
    m_services.environment->createShiftLocationManager();
    m_services.environment->initWatchSession();

    if (!options.isEmpty()) {
        const auto observeMenu = [this] {
            // An earlier connection is dropped first, so a repeated launch leaves one observer and
            // not two.
            QObject::disconnect(m_menuLoadedConnection);
            m_menuLoadedConnection = m_services.notifications->observe(AppNotifications::appDidLoadMagicMenu(), this,
                [this](const Notification &) { deepLinkingModuleNavigatorDidLoad(); });
        };
        // A remote notification wins when a launch carries both it and a user activity.
        if (options.remoteNotification) {
            observeMenu();
            m_remoteNotificationInfo = options.remoteNotification;
            m_pendingDeepLink = true;
        } else if (options.userActivityType) {
            // Another activity type also sets the observer but leaves nothing pending, so the menu
            // notice then only disconnects it.
            observeMenu();
            if (*options.userActivityType == openPTORequest()) {
                m_remoteNotificationInfo = requestPTOUserActivity();
                m_pendingDeepLink = true;
            }
        }
    }

    m_services.environment->initMessagingSDK();
    m_services.environment->registerPushNotificationCategories();
    m_services.environment->incrementRatingPromptOpenCount();
}

// Saves the stored password for biometric login only when a name, a password and a session token
// exist and that user has no biometric password yet. An existing one is therefore not overwritten,
// and calling this again is harmless.
void KVAppDelegate::migratePasswordToTouchIdIfNeeded()
{
    AppDelegateEnvironment &env = *m_services.environment;
    const auto username = env.storedUsername();
    const auto password = env.storedPassword();
    if (!username || !password || env.hasBiometricPassword(*username) || !env.hasSessionToken())
        return;
    env.saveBiometricPassword(*username, *password);
}

void KVAppDelegate::deepLinkingModuleNavigatorDidLoad()
{
    QObject::disconnect(m_menuLoadedConnection);
    if (!m_pendingDeepLink || !m_remoteNotificationInfo)
        return;
    // The payload is copied and the pending state cleared before delivery, so a second menu
    // notice, or one raised during the delivery, finds nothing to deliver.
    const QVariantMap payload = *m_remoteNotificationInfo;
    m_pendingDeepLink = false;
    m_remoteNotificationInfo.reset();
    m_services.environment->deliverPendingDeepLink(payload);
}

void KVAppDelegate::postDeepLink(const QVariantMap &payload)
{
    m_services.notifications->post(AppNotifications::appDidReceiveDeepLinkingPush(), nullptr, payload);
}

void KVAppDelegate::handleBackgroundNotification(const QVariantMap &payload)
{
    m_services.environment->disconnectThermometersIfNeeded();
    // The payload's keys only: its values may hold names, ids and tokens.
    qCInfo(lcShell, "push received keys=[%s]", qUtf8Printable(payload.keys().join(u',')));
    // The answer is kept and tested only after the next call, because a push the messaging client
    // took is still shown on the desktop.
    const bool messagingClientTookIt = m_services.environment->handleBackgroundNotificationForMessagingSDK(payload);
    m_services.environment->presentNotification(payload);
    // The engagement client's own push is its business: no schedule notice, no deep link.
    if (messagingClientTookIt)
        return;
    const bool active = m_state == ApplicationState::active;
    // A missing map or key gives an invalid value, whose toInt() is 0, so such a push skips the
    // silent branch.
    const QVariant available = payload.value(u"aps"_s).toMap().value(u"content-available"_s);
    if (available.toInt() == 1) {
        const QString silent = payload.value(u"Is_Silent_Notification"_s).toString();
        if (silent == "User_Schedule_Change_Event"_L1) {
            m_services.environment->donateUpcomingShift();
            if (active)
                m_services.notifications->post(AppNotifications::scheduleChanged(), nullptr, payload);
        } else if (silent == "Broadcast_Message_Posted"_L1) {
            if (active)
                m_services.notifications->post(AppNotifications::broadcastMessagesChanged());
        } else if (silent == "Schedule_Change_Consent_Required"_L1) {
            // Stored in any application state, so the due consent is still on record when the app
            // is not active and no notice goes out.
            m_services.standardDefaults->setValue(m_services.environment->consentRequiredKey(), true);
            if (active)
                m_services.notifications->post(AppNotifications::consentRequired());
        }
    }
    // Silent pushes get here too: a schedule change received in the background posts no schedule
    // notice, but its payload is posted as a deep link.
    if (!active)
        postDeepLink(payload);
}

bool KVAppDelegate::openURL(const QUrl &url)
{
    const auto payload = DeepLinkingManager::parseWidgetOpenURL(url);
    if (payload && m_state != ApplicationState::active)
        postDeepLink(*payload);
    return true;
}

bool KVAppDelegate::continueUserActivity(const QString &activityType)
{
    // While a launch link waits for the menu the activity is refused, so a launch by this intent
    // does not open the request twice. Unlike openURL(), this posts even when the app is active.
    if (activityType != openPTORequest() || m_pendingDeepLink)
        return false;
    postDeepLink(requestPTOUserActivity());
    return true;
}

void KVAppDelegate::didReceiveNotificationResponse(const QVariantMap &userInfo)
{
    // Posted in any application state, unlike the link of a push that was merely received.
    postDeepLink(userInfo);
    if (m_services.environment->presentTrackedShiftAlert()) {
        // The tapped notification is read: the badge drops by the one it carried.
        const QVariant badge = userInfo.value(u"aps"_s).toMap().value(u"badge"_s);
        bool isNumber = false;
        // A carried badge of 3 sets the icon to 2. For a missing or non-numeric badge toInt()
        // clears isNumber, and the icon keeps its number.
        const int count = badge.toInt(&isNumber);
        if (badge.isValid() && isNumber)
            m_services.environment->setIconBadgeNumber(count - 1);
    }
    m_services.environment->updateShiftToLatest();
}

void KVAppDelegate::applicationWillResignActive()
{
    m_state = ApplicationState::inactive;
    if (KVUIApplicationIdle *idle = m_services.idle) {
        // Turns the elapsed idle seconds into the moment the idle time began: resigning at
        // 12:00:00 after 90 idle seconds stores 11:58:30. The time is read before the timer is
        // stopped, and time spent away then counts on from that moment.
        m_backgroundIdleDate = now().addMSecs(-qint64(idle->idleTimeElapsed() * 1000));
        idle->stopKvAppIdleTimer();
    }
}

void KVAppDelegate::applicationDidEnterBackground()
{
    m_state = ApplicationState::background;
    m_services.environment->resetShiftRatingsAutoCheck();
    m_services.environment->disconnectThermometersIfNeeded();
    m_services.environment->thermometersDidEnterBackground();
}

void KVAppDelegate::applicationWillEnterForeground()
{
    m_services.environment->thermometersWillEnterForeground();
    KVUIApplicationIdle *idle = m_services.idle;
    if (!idle)
        return;
    if (idle->shouldReactOnAppIdle() && m_backgroundIdleDate) {
        // The time-out is in minutes. With 11:58:30 stored and a time-out of 15, the deadline is
        // 12:13:30: coming back at 12:10 resumes the session, coming back at 12:20 requests the
        // logout. A return exactly at the deadline still resumes.
        const QDateTime deadline = m_backgroundIdleDate->addMSecs(qint64(idle->mobileInactiveTimeout() * 60 * 1000));
        if (deadline < now()) {
            toThreadOf(this).post([this] {
                m_services.notifications->post(AppNotifications::authenticationLogoutRequest());
                // The pointer is read again from m_services because this runs later than the test
                // above.
                if (m_services.idle)
                    m_services.idle->showTimeOutAlertIfNeeded();
            });
            // Leaves before kvApplicationActive(), so an expired session is not reported to the
            // idle timer as active again.
            return;
        }
    }
    idle->kvApplicationActive();
}

void KVAppDelegate::applicationDidBecomeActive()
{
    m_state = ApplicationState::active;
    m_services.environment->setIconBadgeNumber(0);
    // Must come after applicationWillEnterForeground() has compared the date. Once cleared, the
    // time-out check is skipped until the app resigns again.
    m_backgroundIdleDate.reset();
    QPointer<KVAppDelegate> self(this);
    // The notice comes half a second after the state change, so an observer that needs the present
    // state should read applicationState().
    QTimer::singleShot(500, this, [self] {
        if (self)
            self->m_services.notifications->post(AppNotifications::applicationDidBecomeActive(), self);
    });
}

void KVAppDelegate::applicationWillTerminate()
{
    // Without this permission the notice is not posted, and termination itself does not ask for
    // the login data to be cleared.
    if (m_services.environment->hasInactivityLogoutPermission())
        m_services.notifications->post(AppNotifications::clearAuthData());
    QObject::disconnect(m_menuLoadedConnection);
    // Resets the flag that a silent consent push sets in handleBackgroundNotification(), under the
    // consent key current at this moment.
    m_services.standardDefaults->setValue(m_services.environment->consentRequiredKey(), false);
}

// This and the methods below only forward to the environment, so their callers need to know the
// delegate alone.
void KVAppDelegate::setupUserForAnalytics()
{
    m_services.environment->setupUserForAnalytics();
}
void KVAppDelegate::setupInAppMessageForMessagingSDK()
{
    m_services.environment->setupInAppMessageForMessagingSDK();
}
void KVAppDelegate::startMessagingSDK()
{
    m_services.environment->startMessagingSDK();
}
void KVAppDelegate::setupPushPreferencesForMessagingSDK()
{
    m_services.environment->setupPushPreferencesForMessagingSDK();
}
void KVAppDelegate::stopMessagingSDK()
{
    m_services.environment->stopMessagingSDK();
}
void KVAppDelegate::resetAnalytics()
{
    m_services.environment->resetAnalytics();
}
void KVAppDelegate::reloadWidgetTimelines()
{
    m_services.environment->reloadWidgetTimelines();
}

void KVAppDelegate::sendWatchMessage(const QVariantMap &message)
{
    m_services.environment->sendWatchMessage(message);
}

} // namespace kv
