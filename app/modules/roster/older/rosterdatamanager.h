#pragma once

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "foundation/instant.h"
#include "models/contactsparser.h"
#include "models/shift.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class DayNotesRequest;
struct ClientDayNote;
using ClientDayNotePtr = std::shared_ptr<const ClientDayNote>;
class DefaultsStore;
class KVDataCache;

/** The code of the error a roster load with an unknown refresh value fails with. */
inline constexpr int olderRosterUnknownRefreshCode = 1;

/**
 * The data side of the older, read-only roster: loads a day's roster through the data cache and then
 * that day's notes, and answers the screens' questions about the day (schedule names, day parts, the
 * shifts of a schedule and of day parts, the earliest start and latest end, an employee's contact) from
 * lists it remembers per day and selection. The roster itself stays in the data cache; the notes are
 * kept per day, so a day never shows another day's notes. Main thread only.
 */
class RosterDataManager final : public QObject {
    Q_OBJECT

public:
    /** Refresh values of a load: always from the server, or from the cache while it is fresh. */
    static constexpr unsigned forcedRefresh = 1;
    static constexpr unsigned cacheFirstRefresh = 2;

    struct Dependencies {
        QPointer<KVDataCache> dataCache;
        /** Null: no notes are asked for. */
        std::shared_ptr<const DayNotesRequest> dayNotes;
        /** The standard defaults, where the roster filter is kept per store and user; null keeps none. */
        DefaultsStore *standardDefaults = nullptr;
        QString clientId;
        QString userId;
        /** Records an event of the older screens (category, action, label); null records none. */
        std::function<void(const QString &, const QString &, const QString &)> trackEvent;
    };

    explicit RosterDataManager(Dependencies deps, QObject *parent = nullptr);
    ~RosterDataManager() override;

    /**
     * Loads the day (refresh 1 forced, 2 cache first), then its notes. True when the roster came from the
     * cache or the server, false when its load failed. A refresh value other than 1 or 2 throws a
     * DomainError (the task fails). A failed notes request keeps the day's notes of its last answer (none when
     * it never answered) and still answers true. A first load that fails with nothing ever loaded records
     * the "Network" / "Problem Loading" / "Data Stale" event.
     */
    [[nodiscard]] QCoro::Task<bool> rosterLoadDataWithRefresh(unsigned refresh, QDate date);

    /** The day's schedule names, ascending, limited by the stored role filter. */
    [[nodiscard]] QStringList rosterScheduleNamesForDate(QDate date);
    /** The day parts of the day's roster in the server's order (not remembered). */
    [[nodiscard]] std::vector<older::ClientShift> rosterClientShiftsForDate(QDate date) const;
    /**
     * The day's shifts of the schedule (any without one) and of the day parts (any without a list; none for
     * an empty list), by start; a shift of two given day parts is listed twice.
     */
    [[nodiscard]] std::vector<older::ShiftPtr> rosterEmployeeShiftsForDate(QDate date,
        const std::optional<QString> &schedule, const std::optional<std::vector<older::ClientShift>> &dayParts);
    /** The day's shifts of one day part, by start. */
    [[nodiscard]] std::vector<older::ShiftPtr> rosterEmployeeShiftsForDate(QDate date, const older::ClientShift &part);
    [[nodiscard]] std::optional<Instant> rosterEarliestStartDateForDate(QDate date,
        const std::optional<QString> &schedule, const std::optional<std::vector<older::ClientShift>> &dayParts);
    [[nodiscard]] std::optional<Instant> rosterLatestEndDateForDate(QDate date, const std::optional<QString> &schedule,
        const std::optional<std::vector<older::ClientShift>> &dayParts);
    /** The contact of an employee id from the data cache; null when none. */
    [[nodiscard]] older::ContactPtr rosterContactForID(const QString &employeeId) const;

    /** The data cache's roster load date (one for every day) and the error of its last load. */
    [[nodiscard]] std::optional<Instant> dataLoadDate() const;
    [[nodiscard]] std::exception_ptr dataLoadError() const;
    /** No load date, or one more than 300 seconds before `now` (300 exactly is fresh). */
    [[nodiscard]] bool isDataStale(Instant now) const;
    /** The last load failed, or the data is stale. */
    [[nodiscard]] bool shouldShowLoadDataErrorBanner(Instant now) const;
    [[nodiscard]] bool hasPerformedInitialDataLoad() const { return m_hasPerformedInitialDataLoad; }

    /** The notes of the day as its last answered notes request brought them; none before one answered. */
    [[nodiscard]] std::optional<std::vector<ClientDayNotePtr>> dayNotes(QDate date) const;

    // ---- the roster filter, kept per store and user

    /** The day-part ids of the stored filter; none when no day part is chosen. */
    [[nodiscard]] std::optional<QStringList> storedDayPartIds() const;
    /** The role names of the stored filter; none when no role filter is kept. */
    [[nodiscard]] std::optional<QStringList> storedRoleNames() const;
    /** Stores the filter; an empty list removes its key. */
    void storeFilter(const QStringList &dayPartIds, const QStringList &roleNames);
    [[nodiscard]] static QString dayPartFilterKey(const QString &clientId, const QString &userId);
    [[nodiscard]] static QString roleFilterKey(const QString &clientId, const QString &userId);

    /**
     * The key of a remembered list: the day, the schedule and the day parts' names joined by "|" (an empty
     * list has a key of its own, apart from no list).
     */
    [[nodiscard]] static QString memoKey(const char *prefix, QDate date, const std::optional<QString> &schedule,
        const std::optional<std::vector<older::ClientShift>> &dayParts);

Q_SIGNALS:
    /** A load ended, with the roster or without. */
    void loadFinished(bool loaded);

private:
    [[nodiscard]] std::vector<older::ShiftPtr> allShiftsOf(QDate date) const;
    static QCoro::Task<bool> runLoad(QPointer<RosterDataManager> self, unsigned refresh, QDate date);

    Dependencies m_deps;
    bool m_hasPerformedInitialDataLoad = true;
    std::map<QDate, std::vector<ClientDayNotePtr>> m_dayNotes;
    // The remembered lists; emptied by every forced load.
    std::map<QString, std::vector<older::ShiftPtr>> m_shiftMemo;
    std::map<QString, Instant> m_dateMemo;
    struct Names {
        QStringList names;
        std::optional<QStringList> roles; ///< the stored role filter they were made with
    };
    std::map<QString, Names> m_namesMemo;
};

} // namespace kv
