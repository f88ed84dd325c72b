/*
 * Runs the labour report: it holds the range shown, loads its figures through the data cache and
 * turns the cached results into rows, chart and texts for QML. A range change emits rangeChanged,
 * which updates both pickers, and then calls load; when a load ends, publish rebuilds everything
 * from the cache, whether it succeeded or not. Only one load runs at a time, and a request made
 * meanwhile is remembered and run afterwards. Tablets also load and show figures by day. The table
 * segment and the chart's visible pairs are stored per client and read again when the store
 * changes.
 */
#include "reportsviewmodel.h"
#include "reportsenvironment.h"
#include "reportsrangepickercontroller.h"
#include "reportsweekpickercontroller.h"

#include "datacache/kvdatacache.h"
#include "foundation/localized.h"
#include "models/reportschartparser.h"

#include "mobilecore/async/settle.h"
#include "mobilecore/util/defaultsstore.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace kv {

/** Which of a cycle's loads failed (outside the anonymous namespace: the load coroutine holds it). */
struct ReportsLoadOutcome {
    // Set only when the cache answers `failed`, when there is no cache, or when the chain throws.
    bool weekFailed = false;
    bool daysFailed = false;
};

namespace {

/** Figures stay fresh this long; an older load is reloaded on opening and shows the error bar. */
constexpr double reportsRefreshSeconds = 300;
// Length of a report week and number of day columns in the detail table; the titles and the cells
// both count by it, so they stay aligned.
constexpr int reportsDetailDays = 7;

// The arguments are taken by value because the coroutine outlives the call that starts it;
// references to the caller's locals would dangle after the first suspension.
QCoro::Task<ReportsLoadOutcome> reportsLoadChain(QPointer<KVDataCache> cache, KVDataCacheRefreshPolicy policy,
    std::int64_t clientId, QDate start, QDate end, bool byDay)
{
    // The day load counts as failed only if it was asked for, so a phone gets {true, false}.
    if (!cache)
        co_return ReportsLoadOutcome{true, byDay};
    const KVDataCacheLoadResult failed{KVDataCacheLoadResponse::failed, {}};
    // QCoro tasks start when they are called, so both loads are under way before the first
    // co_await and run side by side. The cache pointer is not touched after that await, by which
    // time the cache may be gone.
    auto week = cache->loadLaborDetailWithRefresh(policy, clientId, start, end);
    std::optional<QCoro::Task<KVDataCacheLoadResult>> days;
    if (byDay)
        days.emplace(cache->loadLaborDetailByDayWithRefresh(policy, clientId, start, end));
    ReportsLoadOutcome outcome;
    const KVDataCacheLoadResult weekResult = co_await settle(std::move(week), failed);
    outcome.weekFailed = weekResult.response == KVDataCacheLoadResponse::failed;
    if (days) {
        const KVDataCacheLoadResult dayResult = co_await settle(std::move(*days), failed);
        outcome.daysFailed = dayResult.response == KVDataCacheLoadResponse::failed;
    }
    co_return outcome;
}

QString reportsDateText(const QLocale &locale, QDate date)
{
    return reports::reportDayText(date, locale, QString::fromUtf16(reports::reportDaySkeleton));
}

} // namespace

// The order matters: the connections come first so that the rangeChanged sent by
// resetToCurrentWeek already reaches the pickers. A kept week then replaces the range, and the
// range picker's draft is opened last, on the final range.
ReportsViewModel::ReportsViewModel(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_load(this)
    , m_loadDataErrorView(this)
    , m_weekPicker(new ReportsWeekPickerController(m_deps.locale, this))
    , m_rangePicker(new ReportsRangePickerController(m_deps.locale, this))
{
    // The environment is dereferenced without a test all through this class, so it must be set;
    // the cache and the defaults may be null.
    Q_ASSERT(m_deps.environment);
    connect(&m_load, &ScreenRequest::busyChanged, this, &ReportsViewModel::loadBusyChanged);
    // A load that began before the screen knew its front is covered once it does.
    connect(this, &KVModuleViewController::revealFrontViewControllerChanged, this, [this] {
        if (m_load.isBusy())
            loadBusyChanged();
    });
    // The pickers follow the range shown, whichever way it moved.
    connect(this, &ReportsViewModel::rangeChanged, this, [this] {
        m_weekPicker->setWeeks(m_week.start, m_range.start);
        m_rangePicker->setRanges(m_range, m_week);
    });
    connect(m_weekPicker, &ReportsWeekPickerController::weekChosen, this, [this](QDate start) {
        // Both ends are inclusive: a week chosen from the 3rd runs to the 9th, seven days.
        showRange({start, start.addDays(reportsDetailDays - 1)});
    });
    connect(m_rangePicker, &ReportsRangePickerController::rangeApplied, this, [this](QDate start, QDate end) {
        showRange({start, end});
    });
    resetToCurrentWeek();
    // Made by the side menu for the store just switched to: a tablet goes on with the week it showed.
    if (m_deps.weekAcrossStoreSwitch) {
        if (const auto kept = m_deps.weekAcrossStoreSwitch->take(m_deps.environment->clientId())) {
            // Only the range shown changes; m_week stays the current week, so the pickers can
            // still offer it.
            m_range = *kept;
            // Makes viewDidLoad reload regardless of the cached figures' age, since those may
            // belong to the store just left.
            m_madeForStoreSwitch = true;
            Q_EMIT rangeChanged();
        }
    }
    restoreSelection();
    restoreChartVisibility();
    // setRanges leaves the draft alone, so without this call the draft would still hold its
    // default value until the picker opens.
    m_rangePicker->beginRange();
}

ReportsViewModel::~ReportsViewModel() = default;

Instant ReportsViewModel::now() const
{
    return m_deps.environment->now();
}

QDate ReportsViewModel::today() const
{
    // The report's weeks are the device's, as its calendar and clock read them, not the store's.
    return QDateTime::fromMSecsSinceEpoch(qint64(now().secondsSince1970 * 1000), QTimeZone::systemTimeZone()).date();
}

reports::FigureFormatter ReportsViewModel::formatter() const
{
    return {m_deps.locale, currencyCode()};
}

QString ReportsViewModel::currencyCode() const
{
    // An empty code also covers a session that has ended, so the formatter and the legend get a
    // usable code either way.
    const QString code = m_deps.environment->currencyCode();
    return code.isEmpty() ? u"USD"_s : code;
}

QString ReportsViewModel::selectionKey() const
{
    // Client 42 gives "ReportsTableSelection42", so each store keeps its own segment.
    return u"ReportsTableSelection"_s + QString::number(m_deps.environment->clientId());
}

void ReportsViewModel::resetToCurrentWeek()
{
    // The range follows the current week here, and the signal is sent even if nothing moved,
    // because the constructor relies on it to fill the pickers.
    const QDate start = reports::reportWeekStart(today(), m_deps.environment->weekStart());
    m_week = {start, start.addDays(reportsDetailDays - 1)};
    m_range = m_week;
    Q_EMIT rangeChanged();
}

void ReportsViewModel::restoreSelection()
{
    // A store without a stored segment gets 0. Stored values are clamped, so 7 becomes 2, and text
    // that is not a number reads as 0.
    int segment = 0;
    if (m_deps.defaults && m_deps.defaults->contains(selectionKey()))
        segment = std::clamp(m_deps.defaults->value(selectionKey()).toInt(), 0, 2);
    if (segment != m_selection) {
        m_selection = segment;
        Q_EMIT selectionChanged();
    }
    // Runs even when the segment is unchanged, since the constructor and a store change also need
    // the tables built from what the cache holds now.
    publishCategories();
}

void ReportsViewModel::setSelection(int segment)
{
    segment = std::clamp(segment, 0, 2);
    // Stored before the comparison below, so choosing the segment already shown still records it
    // for this client.
    if (m_deps.defaults)
        m_deps.defaults->setValue(selectionKey(), segment);
    if (segment == m_selection)
        return;
    m_selection = segment;
    Q_EMIT selectionChanged();
    publishCategories();
}

void ReportsViewModel::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(localized("Proforma"));
    m_deps.environment->logViewed();
    m_deps.environment->trackScreen(u"Proforma Screen"_s);
    // 1 reloads always, 2 only when the cached figures have expired.
    load(m_madeForStoreSwitch ? 1 : 2);
}

void ReportsViewModel::refreshControlAction()
{
    load(1);
}

void ReportsViewModel::didStoreChangedNotification(const Notification &)
{
    // A phone starts the new store at its current week; a tablet keeps the chosen week, also for the screen
    // the side menu makes next for the new store.
    if (!m_deps.isPad)
        resetToCurrentWeek();
    else if (m_deps.weekAcrossStoreSwitch)
        *m_deps.weekAcrossStoreSwitch = {m_deps.environment->clientId(), m_range};
    // The keys contain the client id, so both restores read the new store's settings; they come
    // before the load so that its publish uses them.
    restoreSelection();
    restoreChartVisibility();
    load(1);
}

// Starts a load for the current client and range, or queues one if a load is running. Policy 1
// means always and any other value means if expired; 0 must not be passed, as m_pendingPolicy uses
// it for "nothing waiting".
void ReportsViewModel::load(int policy)
{
    const auto refresh = policy == 1 ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired;
    const auto finish = [this](ReportsLoadOutcome outcome) {
        // Set before publish, because showsLoadError stays false until a first load has ended.
        m_loadedOnce = true;
        // A tablet's cycle that failed and has nothing recent to show is recorded, as other older screens do.
        const bool nothingRecent = (outcome.weekFailed && isStale(DataCacheKey::laborDetail))
            || (outcome.daysFailed && isStale(DataCacheKey::laborDetailByDay));
        if (m_deps.isPad && nothingRecent)
            m_deps.environment->trackEvent(u"Network"_s, u"Problem Loading"_s, u"Data Stale"_s);
        publish();
        Q_EMIT loadFinished();
        // A range chosen while the last one loaded: load that one too.
        const int pending = m_pendingPolicy;
        // Cleared before the next load begins, since that call may itself need to queue a policy
        // again.
        m_pendingPolicy = 0;
        if (pending != 0)
            load(pending);
    };
    const bool byDay = m_deps.isPad;
    // Client and range are copied as they are now. A range chosen during the load does not alter
    // it, which is why a queued load has to follow.
    const bool started
        = m_load.run([cache = m_deps.dataCache, refresh, client = m_deps.environment->clientId(), range = m_range,
                         byDay] { return reportsLoadChain(cache, refresh, client, range.start, range.end, byDay); },
            finish,
            [finish, byDay](const std::exception_ptr &) {
                // An exception goes through the same finish as a normal end, so the figures are
                // still published and a queued load still runs.
                finish(ReportsLoadOutcome{true, byDay});
            });
    // A forced reload is never weakened: with 1 waiting, a later 2 leaves 1, while 2 waiting and
    // then 1 gives 1.
    if (!started)
        m_pendingPolicy = m_pendingPolicy == 1 ? 1 : policy;
}

bool ReportsViewModel::isStale(std::uint64_t bit) const
{
    const auto date = m_deps.dataCache ? m_deps.dataCache->lastRefresh(bit) : std::nullopt;
    // Figures never loaded count as stale. At exactly 300 seconds they are still fresh; beyond
    // that they are not.
    return !date || now().secondsSince1970 - date->secondsSince1970 > reportsRefreshSeconds;
}

bool ReportsViewModel::showsLoadError() const
{
    // Nothing is reported before the first load ends, so opening the screen on old figures does
    // not show an error while they are being reloaded.
    if (!m_loadedOnce || !m_deps.dataCache)
        return false;
    const auto failed = [this](std::uint64_t bit) { return bool(m_deps.dataCache->lastRefreshError(bit)); };
    bool show = failed(DataCacheKey::laborDetail) || isStale(DataCacheKey::laborDetail);
    if (m_deps.isPad)
        show = show || failed(DataCacheKey::laborDetailByDay) || isStale(DataCacheKey::laborDetailByDay);
    return show;
}

// Gives the later or the earlier of a tablet's two load times; a phone has only the week's.
// publish shows the later one as "last updated" and passes the earlier one to the error banner, so
// the banner goes by the older half.
std::optional<Instant> ReportsViewModel::loadDate(bool later) const
{
    const auto week = m_deps.dataCache ? m_deps.dataCache->lastRefresh(DataCacheKey::laborDetail) : std::nullopt;
    if (!m_deps.isPad || !m_deps.dataCache)
        return week;
    const auto days = m_deps.dataCache->lastRefresh(DataCacheKey::laborDetailByDay);
    // With one time missing, the later is the one that exists, and the earlier is none, because
    // half the figures were never loaded.
    if (!week || !days)
        return later ? (week ? week : days) : std::nullopt;
    const bool daysEarlier = days->secondsSince1970 < week->secondsSince1970;
    // With week at 100 and days at 200, daysEarlier is false: later = true returns days (200),
    // later = false returns week (100).
    return daysEarlier == later ? week : days;
}

void ReportsViewModel::loadBusyChanged()
{
    setFrontRefreshing(m_load.isBusy());
}

QString ReportsViewModel::rangeTitle() const
{
    // The two-argument arg fills both places in one pass, so a percent sign in the first date's
    // text cannot be taken for a placeholder.
    return localized("DateThroughDate")
        .arg(reportsDateText(m_deps.locale, m_range.start), reportsDateText(m_deps.locale, m_range.end));
}

bool ReportsViewModel::hasFigures() const
{
    return m_deps.dataCache && m_deps.dataCache->reportsMetrics();
}

QStringList ReportsViewModel::dayTitles() const
{
    QStringList titles;
    // Seven titles from the range's start whatever its end: a three-day range still has seven, and
    // a longer one shows its first seven days.
    for (int i = 0; i < reportsDetailDays; ++i)
        titles.append(reportsDateText(m_deps.locale, m_range.start.addDays(i)));
    return titles;
}

// Rebuilds all that the screen shows from the cache, not from the load's result, so a failed load
// leaves the last cached figures in place. figuresChanged goes out last, when every part has been
// renewed.
void ReportsViewModel::publish()
{
    const reports::FigureFormatter format = formatter();
    const auto metrics = m_deps.dataCache ? m_deps.dataCache->reportsMetrics() : nullptr;
    const auto asRow = [](int index, const reports::FigureRowTexts &texts, bool total = false) {
        return ReportFigureRow{index, texts.title, texts.scheduled.text, texts.actual.text, texts.variance.text,
            texts.variance.negative, total};
    };
    // Takes a pointer that may be null, so this row is made even without figures; the summaries
    // below need real metrics and are emptied instead.
    m_actualSales = asRow(0, reports::actualAgainstLastYear(metrics.get(), format));
    QList<ReportFigureRow> summary;
    if (metrics) {
        m_salesSummary = asRow(0, reports::salesSummary(*metrics, format));
        int index = 0;
        for (const auto &row : reports::laborSummary(*metrics, format, localized("Hours"), localized("LaborPercent")))
            summary.append(asRow(index++, row));
    } else {
        m_salesSummary = {};
    }
    m_laborSummary.setItems(summary);
    // Without a load time the "last updated" text is left as it was.
    if (const auto date = loadDate(true))
        updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(date->secondsSince1970 * 1000)));
    showLoadDataErrorBanner(&m_loadDataErrorView, loadDate(false), showsLoadError());
    publishCategories();
    // Only a tablet loads figures by day; a phone gets an empty chart with no days.
    const auto chart = m_deps.isPad && m_deps.dataCache ? m_deps.dataCache->reportsChart() : nullptr;
    m_chart = chart ? reports::laborChart(chart->dataPoints, m_deps.locale) : reports::LaborChart{};
    Q_EMIT figuresChanged();
}

// `day` counts along the chart last published, while the figures come from the cache as it is now.
// The key is therefore looked up again, and a day no longer there gives no detail.
std::optional<reports::ChartDayDetail> ReportsViewModel::chartDayDetail(int day) const
{
    const auto chart = m_deps.dataCache ? m_deps.dataCache->reportsChart() : nullptr;
    if (!chart || day < 0 || day >= m_chart.dayCount())
        return std::nullopt;
    const auto found = chart->dataPoints.find(m_chart.keys[std::size_t(day)]);
    if (found == chart->dataPoints.end())
        return std::nullopt;
    return reports::chartDayDetail(
        found->second, m_chart.dates[std::size_t(day)], formatter(), m_deps.locale, m_chartVisibility);
}

QStringList ReportsViewModel::chartLegend() const
{
    // Each pair has the planned figure before the actual one: percent, sales, labour cost, hours.
    // Only the money entries carry the currency code.
    const QString currency = currencyCode();
    return {localized("ScheduledLaborPercentLegend"), localized("ActualLaborPercentLegend"),
        localized("ProjectedSalesCurrency").arg(currency), localized("ActualSales%@").arg(currency),
        localized("ScheduledLaborCurrency").arg(currency), localized("ActualLaborCurrency %@").arg(currency),
        localized("ScheduledHoursLegend"), localized("ActualHoursLegend")};
}

QString ReportsViewModel::chartKey(const char *name) const
{
    return QString::fromLatin1(name) + QString::number(m_deps.environment->clientId());
}

void ReportsViewModel::restoreChartVisibility()
{
    // A pair never switched for the store shows.
    const auto stored = [this](const char *name) {
        const QString key = chartKey(name);
        // No settings store or no stored key means shown; only a stored value can hide a pair.
        return !m_deps.defaults || !m_deps.defaults->contains(key) || m_deps.defaults->value(key).toBool();
    };
    // The order currency, hours, percent matches the pair numbers 0, 1, 2 in setChartShown, and
    // the key names must be the same in both places, or a switch would not be found again.
    const reports::ChartVisibility visibility{
        stored("showLaborCurrencyPlot"), stored("showLaborHoursPlot"), stored("showLaborPercentPlot")};
    if (visibility == m_chartVisibility)
        return;
    m_chartVisibility = visibility;
    Q_EMIT chartVisibilityChanged();
}

void ReportsViewModel::setChartShown(int pair, bool shown)
{
    // `pair` must be 0, 1 or 2, as it indexes this array unchecked; the three setters below pass
    // just those.
    static constexpr const char *keys[] = {"showLaborCurrencyPlot", "showLaborHoursPlot", "showLaborPercentPlot"};
    if (m_deps.defaults)
        m_deps.defaults->setValue(chartKey(keys[pair]), shown);
    // A reference, so the assignment at the end writes the chosen flag in m_chartVisibility
    // itself.
    bool &current = pair == 0 ? m_chartVisibility.laborCurrency
        : pair == 1           ? m_chartVisibility.laborHours
                              : m_chartVisibility.laborPercent;
    if (current == shown)
        return;
    current = shown;
    Q_EMIT chartVisibilityChanged();
}

void ReportsViewModel::setShowsLaborCurrency(bool shown)
{
    setChartShown(0, shown);
}

void ReportsViewModel::setShowsLaborHours(bool shown)
{
    setChartShown(1, shown);
}

void ReportsViewModel::setShowsLaborPercent(bool shown)
{
    setChartShown(2, shown);
}

// Builds the category table and, on a tablet, the day-by-day table for the chosen segment. It is
// separate from publish so that a segment change can redo the tables without a load; without
// metrics both are emptied.
void ReportsViewModel::publishCategories()
{
    const reports::FigureFormatter format = formatter();
    const auto metrics = m_deps.dataCache ? m_deps.dataCache->reportsMetrics() : nullptr;
    const reports::FigureSelection selection = reports::figureSelection(m_selection);
    QList<ReportFigureRow> categories;
    QList<ReportDetailRow> detail;
    if (metrics) {
        const std::size_t count = metrics->laborCats.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto texts = reports::categoryRow(metrics->laborCats[i], selection, format);
            // The last category is marked as the total row: with four categories, that is index 3.
            categories.append({int(i), texts.title, texts.scheduled.text, texts.actual.text, texts.variance.text,
                texts.variance.negative, i + 1 == count});
        }
        const auto chart = m_deps.isPad && m_deps.dataCache ? m_deps.dataCache->reportsChart() : nullptr;
        // A static empty map gives `days` something lasting to refer to when there is no chart, so
        // the code below needs no null branch.
        static const std::map<QString, older::ReportsChartData> noDays;
        const auto &days = chart ? chart->dataPoints : noDays;
        const std::vector<QString> keys = reports::orderedDayKeys(days);
        // Indexed by the same number as DetailRowType, so the order here must follow that enum.
        const char *suffixes[] = {"Scheduled", "Actual", "Variance"};
        if (m_deps.isPad) {
            for (std::size_t i = 0; i < count; ++i)
                for (int type = 0; type < 3; ++type) {
                    const auto texts = reports::detailRow(*metrics, days, keys, i, reports::DetailRowType(type),
                        selection, format, localized(suffixes[type]));
                    ReportDetailRow row{
                        int(i) * 3 + type, type, texts.title, texts.total.text, texts.total.negative, {}, {}};
                    // Seven columns whatever the days: a missing day stays an empty cell.
                    for (int d = 0; d < reportsDetailDays; ++d) {
                        // With three days of figures, columns 3 to 6 get empty text and a false
                        // negative flag, so both lists always hold seven entries; days beyond the
                        // seventh are left out.
                        const bool has = std::size_t(d) < texts.days.size();
                        row.days.append(has ? texts.days[std::size_t(d)].text : QString());
                        row.daysNegative.append(has && texts.days[std::size_t(d)].negative);
                    }
                    detail.append(row);
                }
        }
    }
    m_categories.setItems(categories);
    m_detail.setItems(detail);
}

void ReportsViewModel::showRange(reports::ReportRange range)
{
    // The range must be set before load, which copies it. Should a load be running, policy 1 is
    // queued and the new range is fetched when that one ends.
    m_range = range;
    Q_EMIT rangeChanged();
    load(1);
}

} // namespace kv
