#pragma once

#include "foundation/dateformatter.h"
#include "foundation/instant.h"
#include "mobilecore/upcoming/upcomingshiftvm.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct NetworkEnvironment;
class AuthCacheLayer;
class ShiftsCacheLayer;
struct EmployeeDTO;
struct ScheduleConfigDTO;
struct ShiftDTO;

/**
 * The next shift of the signed-in user with the coworkers on it and the employees who are not, as the
 * intents answer them. Shared by the app and the extensions; holds its session weakly.
 */
class UpcomingShiftHelper {
public:
    using Employees = std::vector<std::shared_ptr<const EmployeeDTO>>;
    /** error, upcoming shift, coworker shifts, employees not working it. */
    using Completion = std::function<void(std::exception_ptr error, std::optional<UpcomingShiftVM> upcoming,
        std::optional<std::vector<UpcomingShiftVM>> working, std::optional<Employees> notWorking)>;

    /** How far ahead the next shift is looked for, in store days. */
    static constexpr int daysAhead = 14;

    struct Result {
        std::optional<UpcomingShiftVM> upcoming;
        std::optional<std::vector<UpcomingShiftVM>> working;
        std::optional<Employees> notWorking;
    };

    /** Its layers load through `network`. */
    UpcomingShiftHelper(const NetworkEnvironment &network, std::weak_ptr<AuthCacheLayer> auth);
    ~UpcomingShiftHelper();

    /** Time of day only, short style, in the store's zone and calendar. */
    [[nodiscard]] const DateFormatter &displayTimeFmt() const;

    /**
     * Refreshes the session's permission data, then loads the store's posted shifts of the coming days,
     * the active employees and the schedule configuration at once (each through its layer, cache allowed), and calls back once
     * on the main thread. Never calls back when the session is gone (at the start or by the end).
     */
    void loadData(Completion completion);

    /**
     * The pick itself: the user's earliest shift that has not ended at `now` (store-zone times), the
     * other employees' shifts overlapping it, soonest first, and the employees, other than the user,
     * without a shift overlapping it. No upcoming shift gives an empty result.
     */
    [[nodiscard]] static Result pick(const std::vector<std::shared_ptr<ShiftDTO>> &shifts, const Employees &employees,
        const ScheduleConfigDTO *config, std::int64_t userId, Instant now, const QString &timeZoneName);

    /** "3 days 2 hrs", "2 hrs 5 mins", "1 min": the time until a start; none when it is not in the future. */
    [[nodiscard]] static std::optional<QString> timeLeftText(Instant now, Instant start);

private:
    struct State;
    // Everything it uses after a wait is held by value; a session gone meanwhile ends it with CancellationError.
    [[nodiscard]] static QCoro::Task<Result> load(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
};

} // namespace kv
