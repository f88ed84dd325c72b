#pragma once

#include "core/myscheduleshiftsentry.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

class AuthCacheLayer;
class DefaultsStore;
struct NetworkEnvironment;
struct ScheduleConfigDTO;
struct ShiftDTO;

/** Why the widget's own load failed. */
class ScheduleShiftsError final : public std::exception {
public:
    enum class Kind {
        loginError, ///< no session token or no store data: the user counts as logged out
        networkError, ///< a request failed, whatever the cause
    };
    explicit ScheduleShiftsError(Kind kind) : m_kind(kind) {}
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const char *what() const noexcept override;

private:
    Kind m_kind;
};

/**
 * The widget's data side for one timeline request: the app's hand-over in the widget cache or a fresh
 * load of the store's schedule configuration and the user's posted shifts of the next fourteen days,
 * turned into 25 entries over twelve hours. Dates and times are the store's wall clock in the store's
 * zone, and the relative texts count from each entry's instant.
 */
class ShiftGlanceWidgetService {
public:
    using Shifts = std::vector<std::shared_ptr<ShiftDTO>>;
    using Config = std::shared_ptr<const ScheduleConfigDTO>;

    /** Over `auth`, requesting through `network`; the widget cache is `widgetDefaults`, or the shared suite. */
    ShiftGlanceWidgetService(std::shared_ptr<AuthCacheLayer> auth, const NetworkEnvironment &network,
        DefaultsStore *widgetDefaults = nullptr);
    ~ShiftGlanceWidgetService();
    ShiftGlanceWidgetService(const ShiftGlanceWidgetService &) = delete;
    ShiftGlanceWidgetService &operator=(const ShiftGlanceWidgetService &) = delete;

    /** The timeline for a request at `date`; never fails (every failure is a timeline of its own). */
    [[nodiscard]] QCoro::Task<WidgetTimeline> timeline(Instant date) const;
    /** The configuration and the shifts from the server, stored in the widget cache; throws ScheduleShiftsError. */
    [[nodiscard]] QCoro::Task<std::pair<Config, Shifts>> loadFromServer() const;

    /** The request instant and every 30 minutes up to 12 hours later: 25 instants. */
    [[nodiscard]] static std::vector<Instant> entryDates(Instant from);
    [[nodiscard]] std::vector<MyScheduleShiftsEntry> makeEntries(const std::vector<Instant> &dates,
        const ScheduleConfigDTO *config, const Shifts &shifts, const QString &storeName) const;
    /** The rows of the shifts that start after `date`, soonest first (equal starts keep their order). */
    [[nodiscard]] std::vector<SGWShiftVM> upcomingShiftVMs(
        const Shifts &shifts, Instant date, const ScheduleConfigDTO *config) const;
    /** One row; none when the shift's date or time does not read. */
    [[nodiscard]] std::optional<SGWShiftVM> makeShiftVM(
        const ShiftDTO &shift, Instant date, const ScheduleConfigDTO *config) const;
    /** One or two of job, location and schedule names, as the user's chosen row layout orders them. */
    [[nodiscard]] QString jobInfo(const ShiftDTO &shift, const ScheduleConfigDTO *config) const;
    /** "< 1 hr", "in 1 hr", "in 5 hrs", "in 1 day", "in 3 days": from `from` to `start`. */
    [[nodiscard]] static QString upcomingText(Instant start, Instant from);
    /** The start time, and the end time when the user may see end times. */
    [[nodiscard]] QString displayTime(Instant start, Instant end) const;

    /** One entry for `date` from the cached data if any, else no shifts; the next request 30 minutes on. */
    [[nodiscard]] WidgetTimeline fallbackTimeline(Instant date, const QString &storeName) const;
    /** One logged-out entry; the next request an hour on. */
    [[nodiscard]] static WidgetTimeline loggedOutTimeline(Instant date);

private:
    struct State;
    [[nodiscard]] static QCoro::Task<WidgetTimeline> buildTimeline(std::shared_ptr<State> state, Instant date);
    [[nodiscard]] static QCoro::Task<std::pair<Config, Shifts>> load(std::shared_ptr<State> state);

    std::shared_ptr<State> d;
};

} // namespace kv
