/*
 * Turns the log book's cached counters into dashboard cards and keeps them loaded. Opening the
 * screen, a pull or a store switch calls load, which runs dashboardLoadChain through m_load. When
 * that ends, publish rereads the cache, rebuilds m_cards and emits cardsChanged, on which the
 * height and error properties are read again. A request made during a load waits in
 * m_pendingPolicy. Whether a load succeeded is judged from the cache's last refresh and last
 * error. Taps go a separate way, through openCard to the environment.
 */
#include "dashboardviewmodel.h"
#include "dashboardenvironment.h"

#include "reportmath.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvqtldatacache.h"
#include "foundation/localized.h"

#include "mobilecore/async/settle.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <map>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Takes its parameters by value because the coroutine frame outlives the call. The cache is not
// touched after the co_await, so it may be destroyed while the load runs.
QCoro::Task<bool> dashboardLoadChain(QPointer<KVDataCache> cache, KVDataCacheRefreshPolicy policy)
{
    if (!cache)
        co_return false;
    auto load = cache->qtlDataCache().dashboardLoadWithRefresh(policy);
    const KVDataCacheLoadResult result
        = co_await settle(std::move(load), KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, {}});
    co_return result.response != KVDataCacheLoadResponse::failed;
}

} // namespace

DashboardViewModel::DashboardViewModel(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent), m_deps(std::move(deps)), m_load(this)
{
    // The environment is used without further checks, while a null dataCache is allowed and leaves
    // the dashboard without cards.
    Q_ASSERT(m_deps.environment);
    connect(&m_load, &ScreenRequest::busyChanged, this, &DashboardViewModel::loadBusyChanged);
    // The first load may start before the screen has found its front.
    connect(this, &KVModuleViewController::revealFrontViewControllerChanged, this, [this] {
        // The busy change may have fired with no front to show it, so the spinner is set again for
        // a load still running.
        if (m_load.isBusy())
            loadBusyChanged();
    });
    // Counters already in the cache show at once, before the first load is asked for.
    publish();
}

DashboardViewModel::~DashboardViewModel() = default;

Instant DashboardViewModel::now() const
{
    return m_deps.environment->now();
}

void DashboardViewModel::loadBusyChanged()
{
    setFrontRefreshing(m_load.isBusy());
}

void DashboardViewModel::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(localized("Dashboard"));
    m_deps.environment->logViewed();
    load(2);
}

// Starts no load. Before a first load has finished there is nothing to rebuild here, as the end of
// that load publishes.
void DashboardViewModel::viewDidAppear()
{
    KVModuleMasterViewController::viewDidAppear();
    m_deps.environment->trackScreen(u"Dashboard"_s);
    // Coming back rebuilds the cards only from counters still fresh; older ones stay as shown until a pull.
    if (m_loadedOnce && m_deps.dataCache
        && !dashboard::dashboardIsStale(
            m_deps.dataCache->qtlDataCache().lastRefresh(QTLDataCacheKey::dashboard), now()))
        publish();
}

void DashboardViewModel::refreshControlAction()
{
    load(1);
}

void DashboardViewModel::didStoreChangedNotification(const Notification &)
{
    load(1);
}

// A policy other than 1 counts as "if expired". Requests made while a load runs collapse into one
// follow-up load.
void DashboardViewModel::load(int policy)
{
    const auto refresh = policy == 1 ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired;
    // Runs after success and failure alike. m_loadedOnce is set before publish because
    // showsLoadError, read again on cardsChanged, stays false without it.
    const auto finish = [this](bool) {
        m_loadedOnce = true;
        publish();
        Q_EMIT loadFinished();
        // A pull while the last load ran gets its own answer.
        const int pending = m_pendingPolicy;
        // Cleared before the follow-up starts, or each finished load would start another.
        m_pendingPolicy = 0;
        if (pending != 0)
            load(pending);
    };
    const bool started = m_load.run([cache = m_deps.dataCache, refresh] { return dashboardLoadChain(cache, refresh); },
        finish, [finish](const std::exception_ptr &) { finish(false); });
    // A waiting 1 is never weakened: 2 then 1 leaves 1, and 1 then 2 also leaves 1. 0 means
    // nothing waits.
    if (!started)
        m_pendingPolicy = m_pendingPolicy == 1 ? 1 : policy;
}

void DashboardViewModel::publish()
{
    std::optional<dashboard::DashboardInfo> info;
    if (m_deps.dataCache)
        if (const auto json = m_deps.dataCache->qtlDataCache().dashboardInfo())
            info = dashboard::DashboardInfo::fromJson(*json);
    QList<DashboardCardRow> rows;
    for (const dashboard::DashboardCardType type :
        dashboard::dashboardCards(info, [this](AppModule module) { return m_deps.environment->isEnabled(module); })) {
        // Dereferencing info relies on dashboardCards returning no cards while info is empty.
        const dashboard::DashboardCardTexts texts = dashboard::dashboardCardTexts(type, *info);
        // The values are matched by position, so their order must follow the members of
        // DashboardCardRow.
        rows.append(
            {int(type), texts.title, texts.badge, texts.badgeRed, texts.detail, texts.attention, texts.showsMetrics,
                texts.completedFraction, texts.metricCounts, texts.metricDescriptions, texts.metricAttention,
                texts.metricAttentionParts, type == dashboard::DashboardCardType::taskLists ? 135.0 : 64.0});
    }
    // The model is filled before cardsChanged goes out, since hasCards and requiredHeight read it.
    m_cards.setItems(rows);
    if (const auto date
        = m_deps.dataCache ? m_deps.dataCache->qtlDataCache().lastRefresh(QTLDataCacheKey::dashboard) : std::nullopt)
        updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(date->secondsSince1970 * 1000)));
    Q_EMIT cardsChanged();
}

// The age is measured when the property is read. Until a first load has ended, missing counters
// are no error.
bool DashboardViewModel::showsLoadError() const
{
    if (!m_loadedOnce || !m_deps.dataCache)
        return false;
    const KVQTLDataCache &cache = m_deps.dataCache->qtlDataCache();
    return dashboard::dashboardIsStale(cache.lastRefresh(QTLDataCacheKey::dashboard), now())
        || bool(cache.lastRefreshError(QTLDataCacheKey::dashboard));
}

// A task-list card and two others need (135 + 20) + 2 * (64 + 20) = 323.
double DashboardViewModel::requiredHeight() const
{
    // Each card counts with the gap above and below it, as the layout spaces them.
    double height = 0;
    for (const DashboardCardRow &card : m_cards.items())
        height += card.height + 20;
    return height;
}

QString DashboardViewModel::loadErrorText() const
{
    const auto date
        = m_deps.dataCache ? m_deps.dataCache->qtlDataCache().lastRefresh(QTLDataCacheKey::dashboard) : std::nullopt;
    if (!date)
        return localized("Pull Down to Refresh");
    return localized("Last Updated") + u' ' + reports::updatedDateText(*date, m_deps.locale);
}

// The number comes from the view and is cast unchecked; a card whose module is notDefined is
// neither recorded nor opened.
void DashboardViewModel::openCard(int type)
{
    const auto card = dashboard::DashboardCardType(type);
    const AppModule module = dashboard::dashboardCardModule(card);
    if (module == AppModule::notDefined)
        return;
    // The analytics' names of each card's tap, as the reports know them.
    struct Names {
        const char16_t *category;
        const char16_t *action;
        const char16_t *label;
    };
    static const std::map<dashboard::DashboardCardType, Names> names{
        {dashboard::DashboardCardType::taskLists,
            {u"Task Lists", u"Daily Task List View", u"Daily Task List Due Today selected"}},
        {dashboard::DashboardCardType::toDos, {u"ToDos", u"ToDos View", u"ToDos Due Todsay selected"}},
        {dashboard::DashboardCardType::followUps, {u"Follow Ups", u"Follow Ups View", u"Follow Ups selected"}},
        {dashboard::DashboardCardType::logs,
            {u"Daily Log/Staff Journal", u"Daily Log/Staff Journal view", u"Daily Log/Staff Journal option selected"}},
        {dashboard::DashboardCardType::messages, {u"Messages", u"Messages view", u"Messages option selected"}},
        {dashboard::DashboardCardType::events, {u"Event Calendar", u"Event Calendar View", u"Event Calendar selected"}},
    };
    // A card without an entry still opens its module, with no event recorded.
    if (const auto found = names.find(card); found != names.end())
        m_deps.environment->trackEvent(QString::fromUtf16(found->second.category),
            QString::fromUtf16(found->second.action), QString::fromUtf16(found->second.label));
    m_deps.environment->openModule(module);
}

} // namespace kv
