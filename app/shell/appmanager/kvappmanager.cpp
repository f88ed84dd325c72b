/*
 * Answers the older code's questions from the dependencies it was given: service addresses are the
 * server address plus a fixed path, the menu comes from asking the environment about one module
 * after another, and tracking calls go to the analytics client if there is one. Reachability works
 * the other way round: the monitor's signal pushes it into an atomic that readers poll.
 * setKelvaroServiceURL() writes to the defaults, whereas baseURL() reads the shared session data,
 * so storing an override is not by itself a change of the address in use.
 */
#include "shell/appmanager/kvappmanager.h"
#include "shell/appmanager/appmanagerenvironment.h"

#include "foundation/localized.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/serveraddress.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/productanalyticsclient.h"
#include "reachability/reachabilitybridge.h"

#include <QMutexLocker>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kv {

AppManagerEnvironment::~AppManagerEnvironment() = default;

namespace {

const QString baseURLKey = u"baseURL"_s;
const QString landingPageKey = u"landingPage"_s;

// One menu entry before it is resolved: "%@" in the storyboard name stands for the device name,
// and titleKey is looked up by localized().
struct MenuRow {
    AppModule module;
    const char *storyboard; // null: the side menu handles the entry itself
    const char *titleKey;
};

} // namespace

KVAppManager::KVAppManager(Dependencies dependencies) : m_deps(std::move(dependencies))
{
    // These three are used later without null tests. The analytics client, the monitor and the
    // shared defaults may be null and are tested where they are used.
    Q_ASSERT(m_deps.environment);
    Q_ASSERT(m_deps.sharedData);
    Q_ASSERT(m_deps.standardDefaults);
    if (m_deps.reachability) {
        // Only changes count: reachability starts optimistic until the monitor reports.
        m_reachabilityConnection = QObject::connect(m_deps.reachability, &ReachabilityBridge::isReachableAssigned,
            [this](bool reachable) { didChangedWithReachability(reachable); });
    }
}

KVAppManager::~KVAppManager()
{
    // The connection is to a lambda that captures this and has no receiver object, so Qt would not
    // end it with the manager, and a later report would reach a destroyed object. Without a
    // monitor the handle is empty and this does nothing.
    QObject::disconnect(m_reachabilityConnection);
}

void KVAppManager::didChangedWithReachability(bool reachable)
{
    // Atomic, so isReachable() can be read from another thread than the one that reports.
    m_isReachable.store(reachable);
}

QString KVAppManager::baseURL() const
{
    // Lets one caller at a time through to the shared data. The mutex is not recursive, so code
    // that holds it must not call baseURL() or a getter built on it.
    const QMutexLocker lock(&m_baseURLMutex);
    return m_deps.sharedData->baseURL().toString();
}

QString KVAppManager::productionHostName()
{
    // Reduced to the host, so that the comparison in setKelvaroServiceURL() does not depend on
    // scheme or path.
    return QUrl(QString::fromUtf16(ServerAddress::production)).host();
}

void KVAppManager::setKelvaroServiceURL(const std::optional<QString> &address)
{
    DefaultsStore *group = m_deps.environment->groupDefaults();
    // A substring test without regard to case: the production host in capitals, with a port or
    // with a path behind it still counts as production.
    const bool remove = !address || address->contains(productionHostName(), Qt::CaseInsensitive);
    if (remove) {
        // Both stores are changed together so that the app and its extensions see the same
        // override; a null shared suite is skipped.
        m_deps.standardDefaults->remove(baseURLKey);
        if (group)
            group->remove(baseURLKey);
        return;
    }
    m_deps.standardDefaults->setValue(baseURLKey, *address);
    if (group)
        group->setValue(baseURLKey, *address);
}

QString KVAppManager::appVersion() const
{
    return m_deps.sharedData->appVersion();
}

QString KVAppManager::bundleID() const
{
    return m_deps.sharedData->bundleId();
}

unsigned KVAppManager::kvAppID() const
{
    const QString bundle = bundleID();
    if (bundle == QString::fromUtf16(KeychainGateway::AppBundleIDTarnley))
        return 1;
    if (bundle == QString::fromUtf16(KeychainGateway::AppBundleIDKelvaroVXQ))
        return 3;
    // Any other bundle id, an unknown one included, counts as the main edition.
    return 0;
}

std::vector<ModuleMenuItem> KVAppManager::menuItems() const
{
    // The environment is asked during each call, so a changed set of modules shows in the next
    // menu. The order of the tests below is the order of the entries.
    const auto enabled = [this](AppModule m) { return m_deps.environment->isModuleEnabled(m); };
    // Any idiom other than pad gets the iPhone name. On a pad "Staff_%@" becomes "Staff_iPad";
    // names without the placeholder stay as they are.
    const QString device = m_deps.idiom == UserInterfaceIdiom::pad ? u"iPad"_s : u"iPhone"_s;

    std::vector<ModuleMenuItem> items;
    const auto add = [&](const MenuRow &row) {
        ModuleMenuItem item;
        item.moduleID = row.module;
        // Rows with a null storyboard must skip this, and their storyboardName is left as
        // ModuleMenuItem sets it.
        if (row.storyboard)
            item.storyboardName = QString::fromLatin1(row.storyboard).replace(u"%@"_s, device);
        item.menuTitle = localized(row.titleKey);
        items.push_back(std::move(item));
    };

    using M = AppModule;
    if (enabled(M::dashboard))
        add({M::dashboard, "Dashboard", "Dashboard"});
    // At most one schedule entry is added, and the first enabled module wins. With myScheduleV1
    // and mySchedule both enabled, the menu gets the myScheduleV1 row alone.
    if (enabled(M::myScheduleNewUI))
        add({M::myScheduleNewUI, "GenericMenuModule", "My Schedule"});
    else if (enabled(M::myScheduleV1))
        add({M::myScheduleV1, "GenericMenuModule", "My Schedule"});
    else if (enabled(M::mySchedule))
        add({M::mySchedule, "MySchedule_%@", "MySchedule"});
    if (enabled(M::myPay))
        add({M::myPay, "GenericNodeBasedMenuModule", "My Pay"});
    if (enabled(M::autoPickup))
        add({M::autoPickup, "AutoPickup_%@", "AutoPickupRelease"});
    if (enabled(M::timeOffAndRequests))
        add({M::timeOffAndRequests, "Requests", "Time Off & Requests"});
    const bool availability = enabled(M::availability);
    const bool vxqAvailability = enabled(M::vxqAvailability);
    // Again one entry at most: vxqAvailability comes before availability when both are enabled.
    if (vxqAvailability)
        add({M::vxqAvailability, "VXQ_Availability", "My Availability"});
    else if (availability)
        add({M::availability, "KVAvailability", "My Availability"});
    if (enabled(M::staff))
        add({M::staff, "Staff_%@", "Staff"});
    if (enabled(M::contacts))
        add({M::contacts, "GenericMenuModule", "Contacts"});
    if (enabled(M::messaging))
        add({M::messaging, "Messaging_%@", "Messaging"});
    if (enabled(M::roster))
        add({M::roster, "Roster_%@", "Roster"});
    // Tested apart from roster, so the two do not exclude each other: with both enabled the menu
    // has two entries with the same title.
    if (enabled(M::rosterV1))
        add({M::rosterV1, "GenericNodeBasedMenuModule", "Roster"});
    // approvals opens the way for both variants. approvalsV1 merely chooses which one is shown,
    // and enabled alone it adds nothing.
    if (enabled(M::approvals)) {
        if (enabled(M::approvalsV1))
            add({M::approvalsV1, "GenericMenuModule", "Approvals"});
        else
            add({M::approvals, "NTOApprovals", "Approvals"});
    }
    if (enabled(M::storeLogs))
        add({M::storeLogs, "KVQTL", "DigitalTarnley"});
    if (enabled(M::taskList))
        add({M::taskList, "TaskList_%@", "TaskLists"});
    if (enabled(M::toDo))
        add({M::toDo, "ToDo_%@", "ToDo"});
    if (enabled(M::reports))
        add({M::reports, "Reports_%@", "Proforma"});
    if (enabled(M::library))
        add({M::library, "GenericMenuModule", "Library"});
    if (enabled(M::eventsCalendar))
        add({M::eventsCalendar, "EventsCalendar", "Events"});
    if (enabled(M::training))
        add({M::training, "Training_%@", "Training"});
    if (enabled(M::webClockSSO))
        add({M::webClockSSO, nullptr, "Launch WebClock"});
    if (enabled(M::intraDayTools))
        add({M::intraDayTools, nullptr, "Labor Dashboard"});
    if (enabled(M::settings))
        add({M::settings, "GenericMenuModule", "Settings"});
    if (enabled(M::ostrel)) {
        add({M::ostrel, nullptr, "Ostrel"});
        // back() is the entry added just above, so the flag has to be set before another row is
        // added.
        items.back().isOstrelHeader = true;
    }
    return items;
}

QString KVAppManager::landingPageName() const
{
    const QVariant stored = m_deps.standardDefaults->value(landingPageKey);
    // Anything not stored as a string, a number for example, is treated as no choice instead of
    // being converted to text. A stored empty string is returned as it is.
    if (stored.typeId() == QMetaType::QString)
        return stored.toString();
    return localized("MySchedule");
}

QString KVAppManager::getBaseShiftsURL() const
{
    // Built from the current address on each call, so nothing needs refreshing after a server
    // change. The path brings its own leading slash, here and in the getters below, so the address
    // is expected without one at its end.
    return baseURL() + u"/kv/rest/shift/"_s;
}
QString KVAppManager::getBaseTradesURL() const
{
    return baseURL() + u"/kv/rest/trade/"_s;
}
QString KVAppManager::getApprovalsURL() const
{
    return baseURL() + u"/kv/rest/new/approval/"_s;
}
QString KVAppManager::getBaseAuthURL() const
{
    return baseURL() + u"/kv/rest/auth/"_s;
}
QString KVAppManager::getBaseRequestsURL() const
{
    return baseURL() + u"/kv/rest/request/"_s;
}
QString KVAppManager::getBaseMessagesURL() const
{
    return baseURL() + u"/kv/rest/message/"_s;
}
QString KVAppManager::getBaseMobileLurvaneURL() const
{
    return baseURL() + u"/kv/jsp/preload/mlurvane/"_s;
}
QString KVAppManager::getBaseWebViewURL() const
{
    return baseURL() + u"/kv/jsp/preload/iPlanex/"_s;
}
QString KVAppManager::getBaseAutoRequestURL() const
{
    return baseURL() + u"/kv/rest/autorequests/"_s;
}

void KVAppManager::gaTrackScreen(const QString &screenName) const
{
    // Without a client the event is dropped silently. Screens share the event name "view_item"
    // with actions; a screen view can be told apart by having no "select_content" and no
    // "item_name".
    if (m_deps.analytics)
        m_deps.analytics->track(u"view_item"_s, {{u"item_category"_s, screenName}});
}

void KVAppManager::gaTrackEventCategory(const QString &category, const QString &action, const QString &label) const
{
    if (m_deps.analytics)
        m_deps.analytics->track(
            u"view_item"_s, {{u"item_category"_s, category}, {u"select_content"_s, action}, {u"item_name"_s, label}});
}

void KVAppManager::gaTrackAlert(const QString &title, const QString &message) const
{
    // The title and the message travel under the keys that actions use for action and label, but
    // under the event name "Alert".
    if (m_deps.analytics)
        m_deps.analytics->track(
            u"Alert"_s, {{u"item_category"_s, u"Alert"_s}, {u"select_content"_s, title}, {u"item_name"_s, message}});
}

void KVAppManager::logEvent(const QString &event, const AnalyticsProperties &parameters) const
{
    // Name and parameters go through unchanged, with none of the fixed keys that the calls above
    // add.
    if (m_deps.analytics)
        m_deps.analytics->track(event, parameters);
}

} // namespace kv
