#include "dashboardviewmodel.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvqtldatacache.h"
#include "foundation/localized.h"

#include "mobilecore/async/settle.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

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
    publish();
}

DashboardViewModel::~DashboardViewModel() = default;

Instant DashboardViewModel::now() const
{
    return m_deps.now ? m_deps.now() : Instant::now();
}

void DashboardViewModel::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(localized("Dashboard"));
    load(2);
}

void DashboardViewModel::refreshControlAction()
{
    load(1);
}

void DashboardViewModel::didStoreChangedNotification(const Notification &)
{
    load(1);
}

void DashboardViewModel::load(int policy)
{
    const auto refresh = policy == 1 ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired;
    const auto finish = [this](bool) {
        m_loadedOnce = true;
        publish();
        Q_EMIT loadFinished();
        // A pull while the last load ran gets its own answer.
        const int pending = m_pendingPolicy;
        m_pendingPolicy = 0;
        if (pending != 0)
            load(pending);
    };
    const bool started = m_load.run([cache = m_deps.dataCache, refresh] { return dashboardLoadChain(cache, refresh); },
        finish, [finish](const std::exception_ptr &) { finish(false); });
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
    for (const dashboard::DashboardCardType type : dashboard::dashboardCards(info, m_deps.isEnabled)) {
        const dashboard::DashboardCardTexts texts = dashboard::dashboardCardTexts(type, *info);
        rows.append(
            {int(type), texts.title, texts.badge, texts.badgeRed, texts.detail, texts.attention, texts.showsMetrics,
                texts.completedFraction, texts.metricCounts, texts.metricDescriptions, texts.metricAttention});
    }
    m_cards.setItems(rows);
    if (const auto date
        = m_deps.dataCache ? m_deps.dataCache->qtlDataCache().lastRefresh(QTLDataCacheKey::dashboard) : std::nullopt)
        updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(date->secondsSince1970 * 1000)));
    Q_EMIT cardsChanged();
}

bool DashboardViewModel::showsLoadError() const
{
    if (!m_loadedOnce || !m_deps.dataCache)
        return false;
    const KVQTLDataCache &cache = m_deps.dataCache->qtlDataCache();
    return dashboard::dashboardIsStale(cache.lastRefresh(QTLDataCacheKey::dashboard), now())
        || bool(cache.lastRefreshError(QTLDataCacheKey::dashboard));
}

QString DashboardViewModel::loadErrorText() const
{
    const auto date
        = m_deps.dataCache ? m_deps.dataCache->qtlDataCache().lastRefresh(QTLDataCacheKey::dashboard) : std::nullopt;
    if (!date)
        return localized("Pull Down to Refresh");
    return localized("Last Updated") + u' '
        + m_deps.locale.toString(
            QDateTime::fromMSecsSinceEpoch(qint64(date->secondsSince1970 * 1000)), QLocale::ShortFormat);
}

void DashboardViewModel::openCard(int type)
{
    const auto card = dashboard::DashboardCardType(type);
    const AppModule module = dashboard::dashboardCardModule(card);
    if (module == AppModule::notDefined || !m_deps.openModule)
        return;
    m_deps.openModule(module);
}

} // namespace kv
