#include "mobilecore/upcoming/upcomingshifthelper.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/employeeinfodto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/timezone.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/mainthreadcompletion.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/session/authcachelayer.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QPromise>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace kv {

namespace {

// Every employee of the store, as the roster asks for them.
constexpr std::int64_t allEmployees = -1;

DateFormatter timeOfDayFormatter(const QString &timeZoneName)
{
    DateFormatOptions options;
    options.timeZone = storeZoneOrDevice(timeZoneName);
    options.calendar = CalendarKind::gregorian;
    return DateFormatter::withStyles(DateStyle::none, DateStyle::shortStyle, options);
}

struct TimedShift {
    ShiftDTOPtr shift;
    Instant start;
    Instant end;
};

// The refresh's error, if any (a task cannot carry an exception_ptr as its value).
struct RefreshOutcome {
    std::exception_ptr error;
};

QCoro::Task<RefreshOutcome> refreshPermissions(std::shared_ptr<AuthCacheLayer> auth)
{
    auto error = std::make_shared<std::exception_ptr>();
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    const QFuture<void> finished = done->future();
    auth->refreshPermissionsInfo([done, error](std::exception_ptr e) {
        *error = e;
        done->finish();
    });
    co_await finished;
    co_return RefreshOutcome{*error};
}

// Awaits one of several loads; its error comes back beside the value rather than thrown, so the caller
// can await the others and keep the first error.
template <class T> QCoro::Task<std::pair<T, std::exception_ptr>> awaitCatching(QCoro::Task<T> load)
{
    std::pair<T, std::exception_ptr> outcome;
    try {
        auto loaded = co_await std::move(load);
        outcome.first = std::move(loaded);
    } catch (...) {
        outcome.second = std::current_exception();
    }
    co_return outcome;
}

} // namespace

struct UpcomingShiftHelper::State {
    explicit State(const std::shared_ptr<AuthCacheLayer> &session)
        : auth(session)
        , timeZoneName(session ? session->clientTimeZoneName() : QStringLiteral("UTC"))
        , shifts(std::make_shared<ShiftsCacheLayer>(session))
        , client(std::make_shared<ClientCacheLayer>(session))
        , displayTimeFmt(timeOfDayFormatter(timeZoneName))
    {
    }

    std::weak_ptr<AuthCacheLayer> auth;
    QString timeZoneName;
    std::shared_ptr<ShiftsCacheLayer> shifts;
    std::shared_ptr<ClientCacheLayer> client;
    DateFormatter displayTimeFmt;
};

UpcomingShiftHelper::UpcomingShiftHelper(std::weak_ptr<AuthCacheLayer> auth)
    : m_state(std::make_shared<State>(auth.lock()))
{
}

UpcomingShiftHelper::~UpcomingShiftHelper() = default;

const DateFormatter &UpcomingShiftHelper::displayTimeFmt() const
{
    return m_state->displayTimeFmt;
}

void UpcomingShiftHelper::loadData(Completion completion)
{
    auto run = [](std::shared_ptr<State> state, Completion done) -> QCoro::Task<void> {
        auto auth = state->auth.lock();
        if (!auth)
            co_return;
        auto refresh = refreshPermissions(auth);
        const RefreshOutcome refreshed = co_await std::move(refresh);
        if (refreshed.error) {
            deliver(state, done, refreshed.error, {});
            co_return;
        }
        const auto info = auth->clientInfo();
        if (!info) {
            deliver(state, done, nullptr, {});
            co_return;
        }
        const std::int64_t userId = info->employeeInfo ? info->employeeInfo->userID : auth->userID().value_or(0);
        // The loads do not keep the session alive: a session dropped meanwhile gets no answer.
        auth.reset();

        const QString zone = state->timeZoneName;
        const Instant now = Instant::now();
        const Instant from = midnight(now, zone);
        const Instant until = addDays(from, zone, daysAhead).value_or(from.addingSeconds(86400.0 * daysAhead));

        auto shiftsLoad = state->shifts->loadEmployeeSchedule(allEmployees, RefreshPolicy::useCache, from, until, zone);
        auto employeesLoad = state->client->loadScheduleEmployees(RefreshPolicy::useCache);
        auto configLoad = state->client->loadScheduleConfig(RefreshPolicy::useCache);

        auto shiftsDone = awaitCatching(std::move(shiftsLoad));
        const auto shifts = co_await std::move(shiftsDone);
        auto employeesDone = awaitCatching(std::move(employeesLoad));
        const auto employees = co_await std::move(employeesDone);
        auto configDone = awaitCatching(std::move(configLoad));
        const auto config = co_await std::move(configDone);
        std::exception_ptr firstError = shifts.second;
        if (!firstError)
            firstError = employees.second;
        if (!firstError)
            firstError = config.second;
        if (firstError) {
            deliver(state, done, firstError, {});
            co_return;
        }
        Result result = pick(shifts.first, employees.first, config.first.get(), userId, Instant::now(), zone);
        deliver(state, done, nullptr, std::move(result));
    };
    (void)run(m_state, std::move(completion));
}

// Hands the outcome over on the main thread, unless the session went away meanwhile.
void UpcomingShiftHelper::deliver(
    const std::shared_ptr<State> &state, const Completion &completion, std::exception_ptr error, Result result)
{
    if (!completion || state->auth.expired())
        return;
    postToMainThread([completion, error, result = std::move(result)]() mutable {
        completion(error, std::move(result.upcoming), std::move(result.working), std::move(result.notWorking));
    });
}

UpcomingShiftHelper::Result UpcomingShiftHelper::pick(const std::vector<ShiftDTOPtr> &shifts,
    const Employees &employees, const ScheduleConfigDTO *config, std::int64_t userId, Instant now,
    const QString &timeZoneName)
{
    std::vector<TimedShift> timed;
    for (const auto &shift : shifts) {
        if (!shift)
            continue;
        // A shift whose date or time does not read cannot be placed; it is left out.
        if (const auto startEnd = ShiftDTO::startAndEnd(*shift, timeZoneName))
            timed.push_back({shift, startEnd->first, startEnd->second});
    }
    std::stable_sort(
        timed.begin(), timed.end(), [](const TimedShift &a, const TimedShift &b) { return a.start < b.start; });

    const auto own = std::find_if(
        timed.begin(), timed.end(), [&](const TimedShift &t) { return t.shift->ownerID == userId && t.end > now; });
    if (own == timed.end())
        return {};

    std::map<std::int64_t, QString> names;
    for (const auto &employee : employees)
        if (employee)
            names.emplace(employee->id, employee->name);
    const DateFormatter timeFmt = timeOfDayFormatter(timeZoneName);

    const auto makeVM = [&](const TimedShift &t) {
        UpcomingShiftVM vm;
        vm.shiftId = t.shift->shiftID;
        vm.ownerId = t.shift->ownerID;
        if (const auto name = names.find(vm.ownerId); name != names.end())
            vm.ownerName = name->second;
        vm.start = t.start;
        vm.end = t.end;
        vm.shiftStart = timeFmt.string(t.start);
        vm.shiftEnd = timeFmt.string(t.end);
        if (config) {
            for (const auto &job : config->jobs) {
                if (!job || job->jobID != t.shift->jobID)
                    continue;
                vm.jobName = job->name;
                for (const auto &location : job->locationListDTO) {
                    if (location && location->locationID == t.shift->locationID) {
                        vm.locationName = location->name;
                        break;
                    }
                }
                break;
            }
            for (const auto &schedule : config->schedules) {
                if (schedule && schedule->scheduleID == t.shift->roleID) {
                    vm.scheduleName = schedule->name;
                    break;
                }
            }
        }
        return vm;
    };

    Result result;
    UpcomingShiftVM upcoming = makeVM(*own);
    upcoming.timeLeft = timeLeftText(now, own->start);
    result.upcoming = std::move(upcoming);

    std::vector<UpcomingShiftVM> working;
    std::set<std::int64_t> busy;
    for (const auto &t : timed) {
        const bool overlaps = t.start < own->end && t.end > own->start;
        // House shifts (no owner) have nobody to name.
        if (!overlaps || t.shift->ownerID == userId || t.shift->ownerID == 0)
            continue;
        working.push_back(makeVM(t));
        busy.insert(t.shift->ownerID);
    }
    result.working = std::move(working);

    Employees notWorking;
    for (const auto &employee : employees)
        if (employee && employee->id != userId && !busy.contains(employee->id))
            notWorking.push_back(employee);
    result.notWorking = std::move(notWorking);
    return result;
}

std::optional<QString> UpcomingShiftHelper::timeLeftText(Instant now, Instant start)
{
    const double seconds = start.secondsSince(now);
    if (seconds <= 0)
        return std::nullopt;
    // Whole minutes, rounded up: a shift 30 seconds away starts in 1 min, not in 0.
    const auto minutes = static_cast<std::int64_t>((seconds + 59.0) / 60.0);
    const std::int64_t days = minutes / (std::int64_t{24} * 60);
    const std::int64_t hours = (minutes / 60) % 24;
    const std::int64_t mins = minutes % 60;
    const auto part = [](std::int64_t n, const char *one, const char *many) -> QString {
        return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
    };
    QStringList parts;
    if (days > 0)
        parts << part(days, "day", "days");
    if (hours > 0)
        parts << part(hours, "hr", "hrs");
    if (mins > 0 && days == 0)
        parts << part(mins, "min", "mins");
    return parts.join(u' ');
}

} // namespace kv
