/*
 * Models the engagement client as a few flags plus a log: an accepted call updates its flag, if it
 * has one, and appends a JSON line through record(). initMessagingSDK() has to run first, because
 * the other client calls record nothing until it has found valid settings. The push switch stands
 * apart from that: it is stored even without a client, and a coroutine can load it from the
 * session's preferences. ProductAnalyticsStartup does the same launch check for product analytics
 * and passes login and logout on to the shared client.
 */
#include "shell/analytics/engagementmessaging.h"
#include "shell/analytics/engagementmessagingenvironment.h"

#include "shell/shelllog.h"

#include "dto/preferences/preferencedto.h"
#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"
#include "mobilecore/util/productanalyticsclient.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QJsonObject>
#include <QPointer>
#include <QStandardPaths>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace kv {

EngagementMessagingEnvironment::~EngagementMessagingEnvironment() = default;

namespace {

void logPushPreferenceFailure()
{
    qCInfo(lcShell, "the push preferences did not load: the engagement client's push switch stays as it was");
}

} // namespace

EngagementMessaging::EngagementMessaging(
    QString recordPath, std::shared_ptr<EngagementMessagingEnvironment> environment, QObject *parent)
    : QObject(parent), m_record(std::move(recordPath)), m_env(std::move(environment))
{
    // Later calls use m_env without a null test, so the environment is required.
    Q_ASSERT(m_env);
}

EngagementMessaging::~EngagementMessaging() = default;

QString EngagementMessaging::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"engagement.jsonl"_s);
}

void EngagementMessaging::record(const QString &type, const QJsonObject &details)
{
    // The type goes in last, so it replaces a "type" entry in the details. The result of the
    // append is ignored: a failed write loses the line, but the state change stands.
    QJsonObject line = details;
    line.insert(u"type"_s, type);
    m_record.append(line);
}

void EngagementMessaging::initMessagingSDK(const OutsideServicesSettings &settings)
{
    // Running this again starts the client over: enabled and the in-app presenter fall back to
    // false and must be set up again, while the user and the push switch keep their values.
    m_hasClient = settings.hasMessagingSettings();
    m_enabled = false;
    m_inAppPresenter = false;
    if (!m_hasClient) {
        qCInfo(lcShell, "engagement messaging is not configured in this build: no client");
        return;
    }
    // The endpoint and the log level are written here, but the API key is left out on purpose of
    // the record's rule.
    record(u"configured"_s,
        {{u"endpoint"_s, settings.messagingSDKEndpoint}, {u"logLevel"_s, settings.logLevel}, {u"enabled"_s, false}});
    qCInfo(lcShell, "engagement messaging client made, switched off");
}

void EngagementMessaging::startMessagingSDK()
{
    if (!m_hasClient)
        return;
    m_enabled = true;
    // The id is asked for at each start, so a login by another employee replaces the earlier user.
    m_user = m_env->userIdString();
    record(u"enabled"_s, {{u"enabled"_s, true}});
    record(u"changeUser"_s, {{u"userId"_s, m_user}});
}

void EngagementMessaging::stopMessagingSDK()
{
    if (!m_hasClient)
        return;
    // m_user is left alone, so currentUser() still names the last user after a stop.
    m_enabled = false;
    record(u"enabled"_s, {{u"enabled"_s, false}});
}

QList<NotificationCategory> EngagementMessaging::messagingSDKCategories()
{
    return {};
}

void EngagementMessaging::registerTokenForMessagingSDK(const QByteArray &token)
{
    // The line says that a token arrived and holds none of its bytes; an empty token leaves no
    // line.
    if (m_hasClient && !token.isEmpty())
        record(u"pushTokenRegistered"_s);
}

bool EngagementMessaging::isMessagingSDKNotification(const QVariantMap &payload)
{
    // The presence of the key decides; its value is not looked at.
    return payload.contains(u"ab"_s);
}

bool EngagementMessaging::handleBackgroundNotificationForMessagingSDK(const QVariantMap &payload)
{
    // m_enabled is not part of the test, so a stopped client still takes its own payloads. False
    // means that nothing was recorded.
    if (!m_hasClient || !isMessagingSDKNotification(payload))
        return false;
    record(u"backgroundNotification"_s);
    return true;
}

bool EngagementMessaging::handleUserNotificationForMessagingSDK(const NotificationResponse &response)
{
    if (!m_hasClient || !isMessagingSDKNotification(response.userInfo))
        return false;
    record(u"notificationResponse"_s, {{u"action"_s, response.actionIdentifier}});
    return true;
}

void EngagementMessaging::setupInAppMessageForMessagingSDK()
{
    if (!m_hasClient)
        return;
    m_inAppPresenter = true;
    record(u"inAppMessagePresenter"_s);
}

void EngagementMessaging::setupPushNotificationForMessagingSDK(bool isEnabled)
{
    // The log line needs a client, but the switch below is stored either way, because
    // mayPresentNotification() reads it without asking whether there is a client.
    if (m_hasClient)
        record(u"pushSubscription"_s, {{u"state"_s, isEnabled ? u"optedIn"_s : u"unsubscribed"_s}});
    m_pushEnabled = isEnabled;
}

QCoro::Task<void> EngagementMessaging::setupPushPreferencesForMessagingSDK()
{
    // This object may be destroyed while the load is suspended. The guard lives in the coroutine
    // frame and shows after the wait whether the members may still be touched; the local layer
    // pointer keeps the layer alive meanwhile.
    QPointer<EngagementMessaging> self(this);
    const auto layer = m_env->preferences();
    if (!layer)
        co_return;
    // Three results are kept apart: no value for a failed load, false for a loaded list without
    // the push key, and otherwise the value of that entry. A list with keys 3 and 17 takes the
    // value of 17; a list with key 3 alone switches push off.
    std::optional<bool> enabled;
    try {
        auto load = layer->getPushEmailPreferences(RefreshPolicy::reload);
        const std::vector<PreferenceDTO> preferences = co_await std::move(load);
        enabled = false;
        for (const PreferenceDTO &preference : preferences)
            if (preference.key == pushPreferenceKey) {
                // The first entry with the key decides; later duplicates are not read.
                enabled = preference.enabled;
                break;
            }
    } catch (...) {
        // Needed because enabled may already be false when something throws in the loop, and that
        // would pass for a loaded answer.
        enabled.reset();
    }
    // This must come before any use of a member, on the failure path as well.
    if (!self)
        co_return;
    if (!enabled) {
        logPushPreferenceFailure();
        co_return;
    }
    self->setupPushNotificationForMessagingSDK(*enabled);
}

ProductAnalyticsStartup::ProductAnalyticsStartup(
    std::shared_ptr<ProductAnalyticsClient> client, std::function<QString()> userIdString)
    : m_client(std::move(client)), m_userIdString(std::move(userIdString))
{
}

bool ProductAnalyticsStartup::initAnalytics(const OutsideServicesSettings &settings)
{
    // Decided afresh on each call. When it fails, the flush interval keeps its earlier value, 60
    // seconds at first.
    m_started = m_client && settings.hasAnalyticsSettings();
    if (!m_started) {
        qCInfo(lcShell, "product analytics is not configured in this build: events stay on this device");
        return false;
    }
    m_flushInterval = settings.analyticsFlushInterval;
    // The cast makes the argument match %lld whatever integer type the seconds count uses.
    qCInfo(lcShell, "product analytics started: automatic events %s, flush every %lld s",
        settings.analyticsAutomaticEvents ? "on" : "off", static_cast<long long>(m_flushInterval.count()));
    return true;
}

void ProductAnalyticsStartup::setupUserForAnalytics()
{
    // This does not depend on m_started: a client and an id callback are enough. The id is fetched
    // at the moment of the call.
    if (m_client && m_userIdString)
        m_client->identify(m_userIdString());
}

void ProductAnalyticsStartup::resetAnalytics()
{
    // Forgets who the user was and what they did: the events that follow belong to a new anonymous identity.
    if (m_client)
        m_client->reset();
}

} // namespace kv
