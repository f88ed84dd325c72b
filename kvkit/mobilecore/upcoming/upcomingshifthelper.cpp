/*
 * Finds the user's next shift, who works during it and who does not. A load refreshes the session,
 * starts three fetches together, waits for them all and hands the data to pick, which does the
 * choosing without any I/O; loadData then passes the outcome to the callback. The working state
 * sits in a shared State that a running load holds by itself, so destroying the helper does not
 * pull data from under it. The session is held there weakly and is checked again before anyone is
 * told.
 */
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
#include "mobilecore/async/completion.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/shareddata.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <map>
#include <set>

namespace kv {

namespace {

// Every employee of the store, as the roster asks for them.
constexpr std::int64_t allEmployees = -1;

// Both displayTimeFmt and the texts made in pick come from this one set of options, so they read
// alike.
DateFormatter timeOfDayFormatter(const QString &timeZoneName)
{
    DateFormatOptions options;
    options.timeZone = storeZoneOrDevice(timeZoneName);
    options.calendar = CalendarKind::gregorian;
    return DateFormatter::withStyles(DateStyle::none, DateStyle::shortStyle, options);
}

// A shift with its start and end already worked out, so that sorting and comparing need no second
// parse.
struct TimedShift {
    ShiftDTOPtr shift;
    Instant start;
    Instant end;
};

// Awaits one of several loads; only the first error among them is kept for the caller.
template <class T>
QCoro::Task<std::optional<T>> awaitKeepingFirstError(
    QCoro::Task<T> load, std::shared_ptr<std::exception_ptr> firstError)
{
    // Catching here turns a failed load into an empty optional, which lets the caller go on to
    // await the remaining loads before it reports the error.
    try {
        auto loaded = co_await std::move(load);
        co_return std::move(loaded);
    } catch (...) {
        if (!*firstError)
            *firstError = std::current_exception();
    }
    co_return std::nullopt;
}

} // namespace

// The constructor takes a strong session to read the zone and app type and to build the layers,
// but the member kept here is weak. With no session the zone is UTC and the app type is main.
struct UpcomingShiftHelper::State {
    State(const NetworkEnvironment &network, const std::shared_ptr<AuthCacheLayer> &session)
        : auth(session)
        , timeZoneName(session ? session->clientTimeZoneName() : QStringLiteral("UTC"))
        , shifts(std::make_shared<ShiftsCacheLayer>(network, session))
        , client(std::make_shared<ClientCacheLayer>(
              network, session, session ? session->sharedData()->appType() : AppType::main))
        , displayTimeFmt(timeOfDayFormatter(timeZoneName))
    {
    }

    std::weak_ptr<AuthCacheLayer> auth;
    // Has to stay declared before displayTimeFmt: members are initialized in declaration order,
    // and the formatter is built from this name.
    QString timeZoneName;
    std::shared_ptr<ShiftsCacheLayer> shifts;
    std::shared_ptr<ClientCacheLayer> client;
    DateFormatter displayTimeFmt;
};

UpcomingShiftHelper::UpcomingShiftHelper(const NetworkEnvironment &network, std::weak_ptr<AuthCacheLayer> auth)
    : m_state(std::make_shared<State>(network, auth.lock()))
{
}

UpcomingShiftHelper::~UpcomingShiftHelper() = default;

const DateFormatter &UpcomingShiftHelper::displayTimeFmt() const
{
    return m_state->displayTimeFmt;
}

QCoro::Task<UpcomingShiftHelper::Result> UpcomingShiftHelper::load(std::shared_ptr<State> state)
{
    auto auth = lockOrCancel(state->auth);
    auto refresh = auth->refreshPermissionsInfoOrThrow();
    // The client information is read only after the refresh has finished, so it reflects what the
    // refresh brought.
    co_await std::move(refresh);
    const auto info = auth->clientInfo();
    // Missing client information is not an error: the caller gets an empty result, the same as for
    // no upcoming shift.
    if (!info)
        co_return Result{};
    const std::int64_t userId = info->employeeInfo ? info->employeeInfo->userID : auth->userID().value_or(0);
    // The loads do not keep the session alive: a session dropped meanwhile gets no answer.
    auth.reset();

    const QString zone = state->timeZoneName;
    const Instant now = Instant::now();
    // The range begins at the store's midnight, not at the current time, so a shift that began
    // earlier today is still asked for. The end is counted in calendar days; if that cannot be
    // computed, 14 days of 86400 seconds (1209600 seconds) stand in.
    const Instant from = midnight(now, zone);
    const Instant until = addDays(from, zone, daysAhead).value_or(from.addingSeconds(86400.0 * daysAhead));

    // The three run side by side; each is awaited in turn.
    auto firstError = std::make_shared<std::exception_ptr>();
    // A QCoro task starts running when it is called, so creating all three before the first
    // co_await is what makes them overlap. Awaiting each one as it is created would run them one
    // after another.
    auto shiftsLoad = awaitKeepingFirstError(
        state->shifts->loadEmployeeSchedule(allEmployees, RefreshPolicy::useCache, from, until, zone), firstError);
    auto employeesLoad
        = awaitKeepingFirstError(state->client->loadScheduleEmployees(RefreshPolicy::useCache), firstError);
    auto configLoad = awaitKeepingFirstError(state->client->loadScheduleConfig(RefreshPolicy::useCache), firstError);
    const auto shifts = co_await std::move(shiftsLoad);
    const auto employees = co_await std::move(employeesLoad);
    const auto config = co_await std::move(configLoad);
    // A wrapper comes back empty only after an error has been recorded. Past this check all three
    // optionals therefore hold a value and may be dereferenced.
    if (*firstError)
        std::rethrow_exception(*firstError);
    // The clock is read again because the loads may have taken a while; a shift that ended in the
    // meantime is then passed over.
    co_return pick(*shifts, *employees, config->get(), userId, Instant::now(), zone);
}

void UpcomingShiftHelper::loadData(Completion completion)
{
    if (!completion || m_state->auth.expired())
        return;
    // The callback captures the session weakly, so waiting for the answer does not prolong the
    // session's life.
    completeWhenDone(load(m_state),
        [completion = std::move(completion), auth = m_state->auth](
            std::optional<Result> result, std::exception_ptr error) {
            if (auth.expired())
                return; // the session went away meanwhile: nobody to tell
            if (!result) {
                completion(error, std::nullopt, std::nullopt, std::nullopt);
                return;
            }
            // Finding no upcoming shift also ends here: the completion then gets a null error and
            // three absent values.
            completion(nullptr, std::move(result->upcoming), std::move(result->working), std::move(result->notWorking));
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
    // The stable sort keeps the incoming order of shifts that start at the same instant.
    std::stable_sort(
        timed.begin(), timed.end(), [](const TimedShift &a, const TimedShift &b) { return a.start < b.start; });

    // As the list is sorted by start, the first match is the earliest. A shift in progress counts,
    // while one ending exactly now does not: at 12:00 a shift from 8:00 to 12:00 is skipped and
    // one from 9:00 to 17:00 is taken.
    const auto own = std::find_if(
        timed.begin(), timed.end(), [&](const TimedShift &t) { return t.shift->ownerID == userId && t.end > now; });
    if (own == timed.end())
        return {};

    std::map<std::int64_t, QString> names;
    // If an employee ID occurs twice, emplace keeps the first name.
    for (const auto &employee : employees)
        if (employee)
            names.emplace(employee->id, employee->name);
    const DateFormatter timeFmt = timeOfDayFormatter(timeZoneName);

    const auto makeVM = [&](const TimedShift &t) {
        UpcomingShiftVM vm;
        vm.shiftId = t.shift->shiftID;
        vm.ownerId = t.shift->ownerID;
        // An owner who is not in the employee list keeps an empty name; the shift is still shown.
        if (const auto name = names.find(vm.ownerId); name != names.end())
            vm.ownerName = name->second;
        vm.start = t.start;
        vm.end = t.end;
        vm.shiftStart = timeFmt.string(t.start);
        vm.shiftEnd = timeFmt.string(t.end);
        if (config) {
            for (const auto &job : config->jobs) {
                // The location is looked up only inside the matching job, so a shift whose job is
                // not in the configuration gets neither a job name nor a location name.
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
                // The shift's roleID is the value that identifies its schedule here.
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
    // Only the user's own shift gets this text; in the coworkers' entries it stays unset.
    upcoming.timeLeft = timeLeftText(now, own->start);
    result.upcoming = std::move(upcoming);

    std::vector<UpcomingShiftVM> working;
    std::set<std::int64_t> busy;
    for (const auto &t : timed) {
        // Both comparisons are strict, so shifts that merely touch do not overlap. Against an own
        // shift from 9:00 to 17:00, one from 17:00 to 22:00 is left out and one from 16:00 to
        // 22:00 is in.
        const bool overlaps = t.start < own->end && t.end > own->start;
        // House shifts (no owner) have nobody to name.
        if (!overlaps || t.shift->ownerID == userId || t.shift->ownerID == 0)
            continue;
        // There is one entry per shift, so a coworker with two overlapping shifts is listed twice,
        // but enters the busy set once.
        working.push_back(makeVM(t));
        busy.insert(t.shift->ownerID);
    }
    // Set even when the list is empty, which tells "nobody else is on" apart from "no upcoming
    // shift".
    result.working = std::move(working);

    Employees notWorking;
    // Someone whose shifts all lie outside the user's shift counts as not working, even on the
    // same day.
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
    // For 4445 minutes this gives 3 days, 2 hours (74 whole hours modulo 24) and 5 minutes.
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
    // Minutes are dropped once a full day remains, so 4445 minutes read "3 days 2 hrs".
    if (mins > 0 && days == 0)
        parts << part(mins, "min", "mins");
    return parts.join(u' ');
}

} // namespace kv
