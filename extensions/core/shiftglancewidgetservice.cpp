/*
 * Builds the widget's timeline of upcoming shifts, from the server or from the widget cache. A
 * request first tries the cache if it is flagged for use, then loads config and shifts; a missing
 * session gives a logged-out entry, and any other failure a single entry from cached data.
 * Successful loads are saved for those later fallbacks. The formatters, calendar, session and
 * caches live in one State, which the coroutines share with the service, and the public methods
 * mostly forward to it.
 */
#include "core/shiftglancewidgetservice.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/authenticateddto.h"
#include "dto/account/employeeinfodto.h"
#include "dto/account/kvperm.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/upcoming/shiftglancewidgetcache.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

namespace {

// Twelve hours in half-hour steps, both ends included: 12 * 2 + 1 = 25. It only sizes the
// reservation in entryDates; the loop there decides the real count.
constexpr int widgetEntryCount = 25;
constexpr double widgetEntrySpacing = 30 * 60.0;
constexpr double widgetFallbackReload = 30 * 60.0;
constexpr double widgetLoggedOutReload = 60 * 60.0;
constexpr int widgetDaysAhead = 14;

// Looked up in the extension's string table; the key shows when the table has no entry.
QString widgetText(const char *key)
{
    return QCoreApplication::translate("ShiftGlanceWidget", key);
}

// A part counts as missing when it is absent, empty or the word "none" in any letter case, so a
// placeholder name does not reach the widget.
bool widgetPartMissing(const std::optional<QString> &part)
{
    return !part || part->isEmpty() || part->toLower() == u"none";
}

// The instant `seconds` after `date` in the device's calendar; `date` itself when that fails.
Instant widgetDeviceLater(Instant date, int seconds)
{
    return Calendar::device().adding(CalendarComponent::second, seconds, date).value_or(date);
}

} // namespace

const char *ScheduleShiftsError::what() const noexcept
{
    return m_kind == Kind::loginError ? "the widget has no usable session" : "the widget's server load failed";
}

struct ShiftGlanceWidgetService::State {
    // Members are initialised in the order they are declared, so auth has to stay ahead of
    // clientTZ, and clientTZ ahead of the formatters and the calendar built from it. The zone is
    // read once here and stays fixed for the life of this State. Without a defaults store the
    // widget cache is built by its default constructor.
    State(std::shared_ptr<AuthCacheLayer> session, const NetworkEnvironment &network, DefaultsStore *defaults)
        : auth(std::move(session))
        , clientTZ(auth->clientTimeZoneName())
        , timeFmt(timeFormatterClientTz(clientTZ))
        , dateFmt(dateClientTz(clientTZ))
        , cal(clientCalendar(clientTZ))
        , displayFmt(dateFormatter(QStringLiteral("EEE, MMM d"), clientTZ))
        , displayTimeFmt(dateFormatter(QStringLiteral("h:mm a"), clientTZ))
        , dayInMonthFmt(dateFormatter(QStringLiteral("d"), clientTZ))
        , dayInWeekFmt(dateFormatter(QStringLiteral("EEE"), clientTZ))
        , shiftsCache(std::make_shared<ShiftsCacheLayer>(network, auth))
        , widgetCache(defaults ? ShiftGlanceWidgetCache(*defaults) : ShiftGlanceWidgetCache())
    {
    }

    std::shared_ptr<AuthCacheLayer> auth;
    QString clientTZ;
    DateFormatter timeFmt;
    DateFormatter dateFmt;
    Calendar cal;
    DateFormatter displayFmt;
    DateFormatter displayTimeFmt;
    DateFormatter dayInMonthFmt;
    DateFormatter dayInWeekFmt;
    std::shared_ptr<ShiftsCacheLayer> shiftsCache;
    ShiftGlanceWidgetCache widgetCache;
    // Asked once per request, after the load has refreshed the permissions.
    mutable std::optional<bool> showsEndTimes;
    mutable std::optional<QString> selectedShiftView;

    // The first answer is kept as long as this State lives. On the cached path of buildTimeline no
    // load runs first, so the permission is then read from the session as it stands.
    [[nodiscard]] bool seesEndTimes() const
    {
        if (!showsEndTimes)
            showsEndTimes = auth->hasEmployee(KV_PERM::showShiftEndTimes);
        return *showsEndTimes;
    }

    // The view is looked up by user name, or by an empty name when the session has none, and then
    // kept like the end-time permission.
    [[nodiscard]] const QString &shiftView() const
    {
        if (!selectedShiftView)
            selectedShiftView = widgetCache.getSelectedShiftView(auth->username().value_or(QString()));
        return *selectedShiftView;
    }

    // Joins two names chosen by the user's shift view: job and location by default, schedule and
    // job, or schedule and location. With "ScheduleJobShiftView", schedule "Front" and job
    // "Cashier" give "Front · Cashier"; if the schedule is named "None", the result is just
    // "Cashier". Without a config, or with neither name usable, the text is empty.
    [[nodiscard]] QString jobInfo(const ShiftDTO &shift, const ScheduleConfigDTO *config) const
    {
        std::optional<QString> job;
        std::optional<QString> location;
        std::optional<QString> schedule;
        if (config) {
            const auto foundJob = std::find_if(config->jobs.begin(), config->jobs.end(),
                [&](const auto &candidate) { return candidate && candidate->jobID == shift.jobID; });
            if (foundJob != config->jobs.end()) {
                job = (*foundJob)->name;
                // Locations are searched only inside the job that was found, so a shift with an
                // unknown job has no location either.
                const auto &locations = (*foundJob)->locationListDTO;
                const auto foundLocation = std::find_if(locations.begin(), locations.end(),
                    [&](const auto &candidate) { return candidate && candidate->locationID == shift.locationID; });
                if (foundLocation != locations.end())
                    location = (*foundLocation)->name;
            }
            // The shift's roleID is what matches a schedule's scheduleID. Null entries are skipped
            // here as in the job and location lists.
            const auto foundSchedule = std::find_if(config->schedules.begin(), config->schedules.end(),
                [&](const auto &candidate) { return candidate && candidate->scheduleID == shift.roleID; });
            if (foundSchedule != config->schedules.end())
                schedule = (*foundSchedule)->name;
        }
        const QString &view = shiftView();
        std::optional<QString> first = job;
        std::optional<QString> second = location;
        if (view == u"ScheduleJobShiftView") {
            first = schedule;
            second = job;
        } else if (view == u"ScheduleLocationShiftView") {
            first = schedule;
            second = location;
        }
        const bool hasFirst = !widgetPartMissing(first);
        const bool hasSecond = !widgetPartMissing(second);
        if (hasFirst && hasSecond)
            return *first + QStringLiteral(" \u00B7 ") + *second;
        if (hasFirst)
            return *first;
        if (hasSecond)
            return *second;
        return {};
    }

    [[nodiscard]] QString displayTime(Instant start, Instant end) const
    {
        const QString from = displayTimeFmt.string(start);
        if (!seesEndTimes())
            return from;
        return from + QStringLiteral(" - ") + displayTimeFmt.string(end);
    }

    // Yields nothing when the shift's start and end cannot be worked out, and the caller then
    // drops the shift. `date` affects only the relative text; the other fields are the same for
    // each entry.
    [[nodiscard]] std::optional<SGWShiftVM> makeShiftVM(
        const ShiftDTO &shift, Instant date, const ScheduleConfigDTO *config) const
    {
        const auto startEnd = ShiftDTO::startAndEnd(shift, dateFmt, timeFmt, cal);
        if (!startEnd)
            return std::nullopt;
        const auto [start, end] = *startEnd;
        SGWShiftVM vm;
        vm.shiftId = shift.shiftID;
        vm.clientId = shift.clientID;
        vm.dayInMonth = dayInMonthFmt.string(start);
        vm.dayInWeek = dayInWeekFmt.string(start);
        vm.formattedDate = displayFmt.string(start);
        // The store's wall clock stays in the store's zone: a shift at 9:00 in the store starts when the
        // store's clock says 9:00, wherever the device is, and the relative text counts to that moment.
        vm.start = start;
        vm.upcommingStr = upcomingText(start, date);
        vm.jobInfo = jobInfo(shift, config);
        vm.displayTime = displayTime(start, end);
        return vm;
    }

    // Runs anew for each timeline entry, so the relative texts count down and shifts drop out as
    // the entries advance. With shifts at 9:00 and 14:00, the 8:30 entry lists both and the 9:00
    // entry only the second, since a start equal to `date` no longer counts as ahead.
    [[nodiscard]] std::vector<SGWShiftVM> upcomingShiftVMs(
        const Shifts &shifts, Instant date, const ScheduleConfigDTO *config) const
    {
        std::vector<SGWShiftVM> rows;
        for (const auto &shift : shifts) {
            if (!shift)
                continue;
            auto row = makeShiftVM(*shift, date, config);
            if (row && row->start > date)
                rows.push_back(std::move(*row));
        }
        // Sorting follows the real start instants, not the display texts; the stable sort keeps
        // shifts with equal starts in the order they came in.
        std::stable_sort(
            rows.begin(), rows.end(), [](const SGWShiftVM &a, const SGWShiftVM &b) { return a.start < b.start; });
        return rows;
    }

    [[nodiscard]] std::vector<MyScheduleShiftsEntry> makeEntries(const std::vector<Instant> &dates,
        const ScheduleConfigDTO *config, const Shifts &shifts, const QString &storeName) const
    {
        std::vector<MyScheduleShiftsEntry> entries;
        entries.reserve(dates.size());
        for (const Instant date : dates)
            entries.push_back(
                {date, storeName, MyScheduleShiftsEntry::State::shifts, upcomingShiftVMs(shifts, date, config)});
        return entries;
    }

    // A single entry with a new request half an hour later, so a failed load is retried sooner
    // than the twelve hours a full timeline covers. The shifts come from the cache only when both
    // config and shifts are there; otherwise the list stays empty while the state remains
    // `shifts`, which keeps it distinct from being logged out.
    [[nodiscard]] WidgetTimeline fallbackTimeline(Instant date, const QString &storeName) const
    {
        MyScheduleShiftsEntry entry{date, storeName, MyScheduleShiftsEntry::State::shifts, {}};
        const Config config = widgetCache.getConfig();
        const auto shifts = widgetCache.getShifts();
        if (config && shifts)
            entry.shifts = upcomingShiftVMs(*shifts, date, config.get());
        return {{std::move(entry)}, WidgetTimeline::ReloadPolicy::after,
            widgetDeviceLater(date, int(widgetFallbackReload))};
    }

    // With atEnd the next request follows the last entry, so reloadAfter is left at its default.
    [[nodiscard]] WidgetTimeline fullTimeline(
        Instant date, const Config &config, const Shifts &shifts, const QString &storeName) const
    {
        return {
            makeEntries(entryDates(date), config.get(), shifts, storeName), WidgetTimeline::ReloadPolicy::atEnd, {}};
    }
};

ShiftGlanceWidgetService::ShiftGlanceWidgetService(
    std::shared_ptr<AuthCacheLayer> auth, const NetworkEnvironment &network, DefaultsStore *widgetDefaults)
    : d(std::make_shared<State>(std::move(auth), network, widgetDefaults))
{
}

ShiftGlanceWidgetService::~ShiftGlanceWidgetService() = default;

// Hands the coroutine its own shared pointer to the State, so work that is still suspended does
// not depend on this service object staying alive.
QCoro::Task<WidgetTimeline> ShiftGlanceWidgetService::timeline(Instant date) const
{
    return buildTimeline(d, date);
}

QCoro::Task<std::pair<ShiftGlanceWidgetService::Config, ShiftGlanceWidgetService::Shifts>>
ShiftGlanceWidgetService::loadFromServer() const
{
    return load(d);
}

// Takes the State by value because a coroutine keeps its parameters in its own frame; a reference
// could dangle after the first suspension.
QCoro::Task<WidgetTimeline> ShiftGlanceWidgetService::buildTimeline(std::shared_ptr<State> state, Instant date)
{
    const QString storeName = state->auth->clientName();
    // The flag is good for one request: it is cleared as soon as the cached pair is used, and the
    // next request goes to the server. If config or shifts are missing from the cache, the request
    // falls through to the load.
    if (state->widgetCache.shouldUseCache()) {
        const Config config = state->widgetCache.getConfig();
        const auto shifts = config ? state->widgetCache.getShifts() : std::nullopt;
        if (config && shifts) {
            state->widgetCache.setShouldUseCache(false);
            co_return state->fullTimeline(date, config, *shifts, storeName);
        }
    }
    // The failure is kept in a variable so that the steps after the try block, clearing the flag
    // first, run for success and failure alike. Anything thrown that is not a ScheduleShiftsError
    // counts as a network error and leads to the fallback.
    std::optional<ScheduleShiftsError::Kind> failure;
    std::pair<Config, Shifts> loaded;
    try {
        auto request = load(state);
        auto answer = co_await std::move(request);
        loaded = std::move(answer);
    } catch (const ScheduleShiftsError &error) {
        failure = error.kind();
    } catch (...) {
        failure = ScheduleShiftsError::Kind::networkError;
    }
    state->widgetCache.setShouldUseCache(false);
    if (failure == ScheduleShiftsError::Kind::loginError) {
        // Without a session the stored shifts must go too, or a later network failure could bring
        // them back through fallbackTimeline.
        state->widgetCache.clearCache();
        co_return loggedOutTimeline(date);
    }
    if (failure)
        co_return state->fallbackTimeline(date, storeName);
    // The store's name may have come with the refreshed profile.
    co_return state->fullTimeline(date, loaded.first, loaded.second, state->auth->clientName());
}

// Refreshes the permissions, makes sure of a session with a live token, then fetches config and
// shifts together and saves both. It throws loginError when there is no session or no employee
// profile, and networkError when the token, config or shifts cannot be had; buildTimeline clears
// the cache for the first and falls back on it for the second.
QCoro::Task<std::pair<ShiftGlanceWidgetService::Config, ShiftGlanceWidgetService::Shifts>>
ShiftGlanceWidgetService::load(std::shared_ptr<State> state)
{
    const auto auth = state->auth;
    auto refresh = auth->refreshPermissionsInfo();
    co_await std::move(refresh);

    auto record = auth->authenticated();
    if (record && !record->jwt()) {
        // An expired access token is renewed as the app renews it; a refused renewal ends the session.
        auto renewal = auth->apiHeaders();
        co_await std::move(renewal);
        // Read again because the renewal may have replaced the token or ended the session. A
        // record still without a token is a network error, which keeps the cached shifts; no
        // record at all is a login error just below.
        record = auth->authenticated();
        if (record && !record->jwt())
            throw ScheduleShiftsError(ScheduleShiftsError::Kind::networkError);
    }
    if (!record)
        throw ScheduleShiftsError(ScheduleShiftsError::Kind::loginError);
    const auto info = auth->clientInfo();
    // The shifts are requested by the employee's user ID, so a profile without employee data is
    // treated like a missing login.
    if (!info || !info->employeeInfo)
        throw ScheduleShiftsError(ScheduleShiftsError::Kind::loginError);
    const std::int64_t userID = info->employeeInfo->userID;

    auto configLoad = auth->clientCacheLayer()->loadScheduleConfig(RefreshPolicy::reload);

    // The range starts at the store's today, not the device's, and runs 14 days on in the store's
    // calendar. Shifts of today that have already begun may come back too; upcomingShiftVMs
    // filters them for each entry.
    const Instant today = todayAtClient(state->clientTZ);
    const Instant end = state->cal.adding(CalendarComponent::day, widgetDaysAhead, today).value_or(Instant::now());
    auto [startText, endText] = ShiftsCacheLayer::validatedQueryParamDateTime(today, end, state->clientTZ);
    auto shiftsLoad = state->shiftsCache->service().provider().asyncRequest<Shifts>(
        ShiftsTarget::postedShifts(userID, std::move(startText), std::move(endText)));

    // Both run at once; each is awaited, so neither outlives a failure of the other.
    bool failed = false;
    Config config;
    Shifts shifts;
    try {
        auto loadedConfig = co_await std::move(configLoad);
        config = std::move(loadedConfig);
    } catch (...) {
        failed = true;
    }
    try {
        auto loadedShifts = co_await std::move(shiftsLoad);
        shifts = std::move(loadedShifts);
    } catch (...) {
        failed = true;
    }
    if (failed || !config)
        throw ScheduleShiftsError(ScheduleShiftsError::Kind::networkError);

    // Saving waits until both loads have succeeded, so a failed load leaves the earlier cached
    // pair untouched. It also has to come before the moves in the return.
    state->widgetCache.saveConfig(*config);
    state->widgetCache.saveShifts(shifts);
    co_return std::pair<Config, Shifts>(std::move(config), std::move(shifts));
}

// Returns the request instant and each half hour up to and including twelve hours later. From 8:00
// that is 8:00, 8:30 and so on to 20:00.
std::vector<Instant> ShiftGlanceWidgetService::entryDates(Instant from)
{
    std::vector<Instant> dates;
    dates.reserve(widgetEntryCount);
    // Whole seconds from the request instant (a calendar would round the instant to milliseconds and
    // drop the last entry).
    const Instant end = from.addingSeconds(12 * 60 * 60.0);
    for (int i = 0;; ++i) {
        // Each instant is computed from the start rather than from the one before, so no rounding
        // adds up. At i = 24 the offset is 43200 seconds, equal to `end`, and is kept because the
        // test is strictly greater; i = 25 ends the loop.
        const Instant next = from.addingSeconds(widgetEntrySpacing * i);
        if (next > end)
            break;
        dates.push_back(next);
    }
    return dates;
}

std::vector<MyScheduleShiftsEntry> ShiftGlanceWidgetService::makeEntries(const std::vector<Instant> &dates,
    const ScheduleConfigDTO *config, const Shifts &shifts, const QString &storeName) const
{
    return d->makeEntries(dates, config, shifts, storeName);
}

std::vector<SGWShiftVM> ShiftGlanceWidgetService::upcomingShiftVMs(
    const Shifts &shifts, Instant date, const ScheduleConfigDTO *config) const
{
    return d->upcomingShiftVMs(shifts, date, config);
}

std::optional<SGWShiftVM> ShiftGlanceWidgetService::makeShiftVM(
    const ShiftDTO &shift, Instant date, const ScheduleConfigDTO *config) const
{
    return d->makeShiftVM(shift, date, config);
}

QString ShiftGlanceWidgetService::jobInfo(const ShiftDTO &shift, const ScheduleConfigDTO *config) const
{
    return d->jobInfo(shift, config);
}

// Rounds down to whole hours or days: 7199 seconds give "in 1 hr", 86399 give "in 23 hrs", and
// 90000, which is 25 hours, give "in 1 day". Starts already past also read "< 1 hr"; makeShiftVM
// can ask for those, and upcomingShiftVMs then drops the row.
QString ShiftGlanceWidgetService::upcomingText(Instant start, Instant from)
{
    const double seconds = start.secondsSince(from);
    if (seconds < 3600)
        return widgetText("< 1 hr");
    if (seconds < 86400) {
        const auto hours = static_cast<int>(seconds / 3600);
        return hours == 1 ? widgetText("in 1 hr")
                          : widgetText("in %d hrs").replace(QStringLiteral("%d"), QString::number(hours));
    }
    const auto days = static_cast<int>(seconds / 86400);
    return days == 1 ? widgetText("in 1 day")
                     : widgetText("in %d days").replace(QStringLiteral("%d"), QString::number(days));
}

QString ShiftGlanceWidgetService::displayTime(Instant start, Instant end) const
{
    return d->displayTime(start, end);
}

WidgetTimeline ShiftGlanceWidgetService::fallbackTimeline(Instant date, const QString &storeName) const
{
    return d->fallbackTimeline(date, storeName);
}

// Needs no State, as it shows neither store name nor shifts. The next request comes an hour later,
// twice the wait after a failed load.
WidgetTimeline ShiftGlanceWidgetService::loggedOutTimeline(Instant date)
{
    return {{MyScheduleShiftsEntry{date, QString(), MyScheduleShiftsEntry::State::notLoggedIn, {}}},
        WidgetTimeline::ReloadPolicy::after, widgetDeviceLater(date, int(widgetLoggedOutReload))};
}

} // namespace kv
