#pragma once

// The demo's one book of shifts: every shift its routes serve (the Market's four weeks, the day's roster
// additions, Harbour Point's, the Outlet's traded ones), their offers and the schedules posted during the
// run, kept in the server's DemoState. The schedule, roster, trade, offer and approval routes all read and
// change these records, so what one user does reaches the other.

#include "testserver/routes/demostate.h"

#include <QByteArray>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace kv::testserver {

class AuthDirectory;
struct Request;

/** The demo's stores, as its accounts name them. */
inline constexpr qint64 demoMarketId = 9100;
inline constexpr qint64 demoHarbourPointId = 9200;
inline constexpr qint64 demoOutletId = 9300;

/** The shifts, as the server sends them (each names its store in "clientId"). */
inline constexpr QStringView demoShiftsList = u"shifts";
/** The offers of open shifts: {"id", "shiftId", "clientId", ...} as the offers route lists them. */
inline constexpr QStringView demoOffersList = u"offers";
/** The ids of the offers taken during the run. */
inline constexpr QStringView demoTakenOffersList = u"offers/taken";
/** Who turned which offer down: {"offerId", "employeeId"}. */
inline constexpr QStringView demoDeclinedOffersList = u"offers/declined";
/** The schedules the manager posted during the run: {"weekStart", "roleId"}. */
inline constexpr QStringView demoPostedSchedulesList = u"schedules/posted";

/** The id of the demo pattern's shift of day `day` (days after the pattern's first Monday) and slot. */
[[nodiscard]] constexpr qint64 demoShiftId(int day, int slot)
{
    return 880000 + qint64(day) * 10 + slot;
}

/** The id of the Outlet's shift of pattern day `day` and slot (the shifts its own inbox trades). */
[[nodiscard]] constexpr qint64 demoOutletShiftId(int day, int slot)
{
    return 930000 + qint64(day) * 10 + slot;
}

/** The id of Harbour Point's shift of pattern day `day` and slot, but Eric's (which keep the pattern's ids). */
[[nodiscard]] constexpr qint64 demoHarbourPointShiftId(int day, int slot)
{
    return 920000 + qint64(day) * 10 + slot;
}

/** Seeds the shifts and offers for the run, dated from the server's today; kept when already seeded. */
void seedDemoShifts(DemoState &state);

/**
 * Adds the large demo store's shifts to the seeded book: `coworkers`' 4,000 shifts of the store's current week (600
 * of them the store's today, all posted) and the demo employee's weeks up to his 22nd.
 */
void seedLargeDemoShifts(DemoState &state, const QList<qint64> &coworkers);

/** The day a shift record starts on. */
[[nodiscard]] QDate demoShiftDate(const QJsonObject &shift);
/** The shift of that id in the lists; none when the book holds no such shift. */
[[nodiscard]] std::optional<QJsonObject> demoShiftIn(const DemoState::Lists &lists, qint64 id);
[[nodiscard]] std::optional<QJsonObject> demoShiftOf(const DemoState &state, qint64 id);
/**
 * Gives a shift to `ownerId` within a change of the lists (an approved trade, a taken offer): no longer open
 * nor offered. False when the book holds no such shift.
 */
bool demoHandShiftOver(DemoState::Lists &lists, qint64 shiftId, qint64 ownerId);

/** Whether an open shift is offered to `employee`: an offer of it waits, untaken, and they have not declined it. */
[[nodiscard]] bool demoShiftOffered(
    const DemoState::Lists &lists, const QJsonObject &shift, qint64 employee, const QDate &today);
/** Whether the shift's schedule is posted for its week: the Stockroom only once the manager posts it. */
[[nodiscard]] bool demoShiftPosted(const DemoState::Lists &lists, const QJsonObject &shift);

/**
 * An employee's own shifts at one store from `first` to `last` (both days included), as the older road's
 * schedule ("emp4") writes them: the road's day parts, then the shifts of the store's posted schedules.
 */
[[nodiscard]] QByteArray demoOwnShiftsXml(
    const DemoState &state, qint64 store, qint64 employee, const QDate &first, const QDate &last);

/** The store of the request's session; 0 for a malformed token user. */
[[nodiscard]] qint64 demoSessionStore(const Request &request);
/** The employee the request's token belongs to; -1 for none. */
[[nodiscard]] qint64 demoCaller(const Request &request, const AuthDirectory &directory);
/** Whether the session's user may see the hidden peer: their profile grants the permission. */
[[nodiscard]] bool demoSeesHiddenPeers(const Request &request, const AuthDirectory &directory);

} // namespace kv::testserver
