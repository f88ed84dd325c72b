#include "shell/launch/kvappdelegate.h"

#include "shell/launch/appnotifications.h"
#include "shell/launch/kvuiapplicationidle.h"
#include "shell/shelllog.h"

#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QString wasLaunchedBeforeKey = u"wasLaunchedBefore"_s;
const QString baseURLOverrideKey = u"baseURL"_s;

void run(const std::function<void()> &step)
{
    if (step)
        step();
}

bool storedBool(const QVariant &v)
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
    Q_ASSERT(m_services.notifications);
    Q_ASSERT(m_services.standardDefaults);
}

KVAppDelegate::~KVAppDelegate() = default;

QDateTime KVAppDelegate::now() const
{
    return m_services.now ? m_services.now() : QDateTime::currentDateTimeUtc();
}

void KVAppDelegate::applicationDidFinishLaunching(const LaunchOptions &options, Completion launched)
{
    DefaultsStore &defaults = *m_services.standardDefaults;
    QPointer<KVAppDelegate> self(this);
    auto next = [self, options, launched = std::move(launched)] {
        if (!self)
            return;
        self->continueLaunch(options);
        if (launched)
            launched();
    };

    // 1. Fresh-install guard.
    if (!storedBool(defaults.value(wasLaunchedBeforeKey))) {
        auto afterReset = [self, next = std::move(next)] {
            if (self)
                self->m_services.standardDefaults->setValue(wasLaunchedBeforeKey, true);
            next();
        };
        if (m_services.resetKeychain)
            m_services.resetKeychain(std::move(afterReset));
        else
            afterReset();
        return;
    }
    DefaultsStore *group = m_services.groupDefaults ? m_services.groupDefaults() : nullptr;
    const QVariant override = defaults.value(baseURLOverrideKey);
    if (group && override.isValid())
        group->setValue(baseURLOverrideKey, override);
    next();
}

void KVAppDelegate::continueLaunch(const LaunchOptions &options)
{
    migratePasswordToTouchIdIfNeeded();
    run(m_services.initCrashReporting);
    run(m_services.initAnalytics);
    run(m_services.applyObjectStoreMigrationConfiguration);
    qCInfo(lcShell, "%s launchOptions=%s", Q_FUNC_INFO, qUtf8Printable(options.description()));
    m_pendingDeepLink = false;
    if (m_services.setIconBadgeNumber)
        m_services.setIconBadgeNumber(0);
    run(m_services.initAppearance);
    run(m_services.createShiftLocationManager);
    run(m_services.initWatchSession);

    if (!options.isEmpty()) {
        const auto observeMenu = [this] {
            QObject::disconnect(m_menuLoadedConnection);
            m_menuLoadedConnection = m_services.notifications->observe(AppNotifications::appDidLoadMagicMenu(), this,
                [this](const Notification &) { deepLinkingModuleNavigatorDidLoad(); });
        };
        if (options.remoteNotification) {
            observeMenu();
            m_remoteNotificationInfo = options.remoteNotification;
            m_pendingDeepLink = true;
        } else if (options.userActivityType) {
            observeMenu();
            if (*options.userActivityType == openPTORequest()) {
                m_remoteNotificationInfo = requestPTOUserActivity();
                m_pendingDeepLink = true;
            }
        }
    }

    run(m_services.initMessagingSDK);
    run(m_services.registerPushNotificationCategories);
    run(m_services.incrementRatingPromptOpenCount);
}

void KVAppDelegate::migratePasswordToTouchIdIfNeeded()
{
    const auto username = m_services.storedUsername ? m_services.storedUsername() : std::nullopt;
    const auto password = m_services.storedPassword ? m_services.storedPassword() : std::nullopt;
    if (!username || !password || !m_services.hasBiometricPassword || !m_services.saveBiometricPassword)
        return;
    if (m_services.hasBiometricPassword(*username))
        return;
    if (!m_services.hasSessionToken || !m_services.hasSessionToken())
        return;
    m_services.saveBiometricPassword(*username, *password);
}

void KVAppDelegate::deepLinkingModuleNavigatorDidLoad()
{
    QObject::disconnect(m_menuLoadedConnection);
    if (!m_pendingDeepLink || !m_remoteNotificationInfo)
        return;
    const QVariantMap payload = *m_remoteNotificationInfo;
    m_pendingDeepLink = false;
    m_remoteNotificationInfo.reset();
    if (m_services.deliverPendingDeepLink)
        m_services.deliverPendingDeepLink(payload);
}

void KVAppDelegate::applicationWillResignActive()
{
    if (KVUIApplicationIdle *idle = m_services.idle) {
        m_backgroundIdleDate = now().addMSecs(-qint64(idle->idleTimeElapsed() * 1000));
        idle->stopKvAppIdleTimer();
    }
}

void KVAppDelegate::applicationDidEnterBackground()
{
    run(m_services.resetShiftRatingsAutoCheck);
    run(m_services.disconnectThermometersIfNeeded);
}

void KVAppDelegate::applicationWillEnterForeground()
{
    KVUIApplicationIdle *idle = m_services.idle;
    if (!idle)
        return;
    if (idle->shouldReactOnAppIdle() && m_backgroundIdleDate) {
        const QDateTime deadline = m_backgroundIdleDate->addMSecs(qint64(idle->mobileInactiveTimeout() * 60 * 1000));
        if (deadline < now()) {
            QPointer<KVAppDelegate> self(this);
            QMetaObject::invokeMethod(
                this,
                [self] {
                    if (!self)
                        return;
                    self->m_services.notifications->post(AppNotifications::authenticationLogoutRequest());
                    if (self->m_services.idle)
                        self->m_services.idle->showTimeOutAlertIfNeeded();
                },
                Qt::QueuedConnection);
            return;
        }
    }
    idle->kvApplicationActive();
}

void KVAppDelegate::applicationDidBecomeActive()
{
    if (m_services.setIconBadgeNumber)
        m_services.setIconBadgeNumber(0);
    m_backgroundIdleDate.reset();
    QPointer<KVAppDelegate> self(this);
    QTimer::singleShot(500, this, [self] {
        if (self)
            self->m_services.notifications->post(AppNotifications::applicationDidBecomeActive(), self);
    });
}

void KVAppDelegate::applicationWillTerminate()
{
    if (m_services.hasPermission181 && m_services.hasPermission181())
        m_services.notifications->post(AppNotifications::clearAuthData());
    QObject::disconnect(m_menuLoadedConnection);
    if (m_services.consentRequiredKey)
        m_services.standardDefaults->setValue(m_services.consentRequiredKey(), false);
}

void KVAppDelegate::setupUserForAnalytics()
{
    run(m_services.setupUserForAnalytics);
}
void KVAppDelegate::setupInAppMessageForMessagingSDK()
{
    run(m_services.setupInAppMessageForMessagingSDK);
}
void KVAppDelegate::startMessagingSDK()
{
    run(m_services.startMessagingSDK);
}
void KVAppDelegate::setupPushPreferencesForMessagingSDK()
{
    run(m_services.setupPushPreferencesForMessagingSDK);
}
void KVAppDelegate::stopMessagingSDK()
{
    run(m_services.stopMessagingSDK);
}
void KVAppDelegate::resetAnalytics()
{
    run(m_services.resetAnalytics);
}
void KVAppDelegate::reloadWidgetTimelines()
{
    run(m_services.reloadWidgetTimelines);
}

void KVAppDelegate::sendWatchMessage(const QVariantMap &message)
{
    if (m_services.sendWatchMessage)
        m_services.sendWatchMessage(message);
}

} // namespace kv
