#pragma once

#include "foundation/instant.h"
#include "services/kvwebservice.h"
#include "watch/watchenvironment.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

namespace older {
class Schedule;
class Shift;
} // namespace older

/**
 * The phone's side of the companion watch's exchange: each request is a dictionary whose
 * "watchMessageType" names its kind, and the answer is a dictionary built from the module data cache
 * and the older messaging service. The schedule goes out as 22 work weeks from today, each day a list
 * of the store's day parts with the user's shifts or the shifts open for pick-up.
 */
class KVWatchService final {
public:
    static constexpr int numberOfWeeksInRange = 22;
    static constexpr int replyPriority = 2000;
    static constexpr int readStatus = 3001;
    static constexpr int inboxPageSize = 10;

    /** `services`: what the messaging service of a message's detail is made from. */
    explicit KVWatchService(std::shared_ptr<WatchEnvironment> environment, KVWebServiceContext services = {});
    ~KVWatchService();
    KVWatchService(const KVWatchService &) = delete;
    KVWatchService &operator=(const KVWatchService &) = delete;

    /** The answer to one request; none where the watch gets no answer (it then sees its own time-out). */
    [[nodiscard]] QCoro::Task<std::optional<QVariantMap>> handleWatchMessage(QVariantMap request) const;
    /** The completion form: `replyHandler` runs at most once, on the main thread, never inside this call. */
    void handleWatchMessage(QVariantMap request, std::function<void(QVariantMap)> replyHandler) const;

    /** The weeks from today for a work week starting on `weekStart`, with empty "DAYS_IN_WEEK" lists. */
    [[nodiscard]] static QVariantList buildScheduleWeeks(int weekStart);
    /** The weeks with their days filled from a loaded schedule; `clientName` is the session's store. */
    [[nodiscard]] static QVariantList createScheduleArray(
        const older::Schedule &schedule, int weekStart, const QString &clientName);
    /** The store's day parts: {"shiftId", "startHour", "startMinute"} each. */
    [[nodiscard]] static QVariantList clientShifts(const older::Schedule &schedule);
    /** "5.3.2026.2": the date as d.M.yyyy in the device zone, a dot and the day-part index. */
    [[nodiscard]] static QString employeeShiftKeyForDate(Instant date, unsigned dayPartIndex);
    [[nodiscard]] static Instant firstDateInRange();

private:
    [[nodiscard]] static QCoro::Task<std::optional<QVariantMap>> answer(
        std::shared_ptr<WatchEnvironment> environment, KVWebServiceContext services, QVariantMap request);
    [[nodiscard]] static QVariantMap authReply(WatchEnvironment &environment);

    std::shared_ptr<WatchEnvironment> m_environment;
    KVWebServiceContext m_services;
};

} // namespace kv
