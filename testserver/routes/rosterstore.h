#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>

#include <QDate>

#include <cstdint>
#include <map>

namespace kv::testserver {

class TestServer;

/**
 * The seeded roster store "Dock Road" (store 7310, zone America/Los_Angeles, weeks from Monday): a
 * manager ("mia.roster", employee permission 400) and an employee ("eli.roster", without it), the
 * store's configuration, staff, jobs, break rules and the week of Monday 2026-03-09 with its
 * shifts (fixtures under "roster/"). The shifts are kept while the server runs: creates, updates,
 * deletes and batch saves change them. Hidden peers' shifts are only sent to users who may see
 * them (employee permission 400): the server enforces what the app also hides.
 */
class RosterStore : public QObject {
    Q_OBJECT

public:
    explicit RosterStore(TestServer &server);

    /** The store of a server whose roster routes are registered; null otherwise. */
    [[nodiscard]] static RosterStore *of(TestServer &server);

    /** Every stored shift, ordered by id. */
    [[nodiscard]] QJsonArray shifts() const;
    /** The next `times` creates of a shift starting at `startTime` ("HH:mm") answer 500. */
    void refuseCreates(const QString &startTime, int times);
    /** The next `times` batch saves answer 500 without changing anything. */
    void refuseBatchSaves(int times);

    // Used by the routes.
    [[nodiscard]] QJsonObject create(QJsonObject shift, bool *refused);
    [[nodiscard]] bool update(std::int64_t id, QJsonObject shift);
    [[nodiscard]] bool remove(std::int64_t id);
    /** Applies each shift by its marker; false (nothing changed) when refused or a marked shift is unknown. */
    [[nodiscard]] bool applyBatch(const QJsonArray &shifts, bool *refused);

private:
    mutable QMutex m_mutex;
    std::map<std::int64_t, QJsonObject> m_shifts;
    std::int64_t m_nextId = 9500;
    QString m_refusedStart;
    int m_refusedCreates = 0;
    int m_refusedBatches = 0;
};

/**
 * The demo manager's shift writes (create, edit, delete, batch save of a day, posting) on any day of the
 * demo's book of shifts, refused to users without employee permission 406 and when an employee's shifts of a
 * day would overlap; and the checks before them: costs (a shift under three hours owes a minimum-shift
 * penalty of 15.00; an employee's day past eight hours is overtime), premiums, minor rules (a minor works at
 * most four hours a day, not before 07:00) and consent. Part of registerDemoRosterRoutes.
 */
void registerDemoShiftWriteRoutes(TestServer &server);

/**
 * The demo store's roster answers besides its shifts: the week's posting status (the Stockroom unposted
 * until the manager posts it), the day note of the store's today and an empty availability.
 */
void registerDemoRosterRoutes(TestServer &server);

/** The roster store's accounts and routes; they replace the default answers of the paths they share. */
void registerRosterStoreRoutes(TestServer &server);

} // namespace kv::testserver
