#pragma once

#include "testserver/response.h"

#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringView>

#include <map>
#include <optional>
#include <vector>

namespace kv::testserver {

class TestServer;

/**
 * The shifts the trade writes accept beyond the fixtures' posted shifts (added here, or the demo's as its
 * book of shifts holds them now, so trades in the demo are checked as the tests' are: the shift's owner,
 * the swap's target), and
 * the trades made of them. The trades are kept in the server's DemoState ("trades/sources" and
 * "trades/targets"), where the demo's trade reads find them: a release, pick-up, swap, answer or
 * withdrawal of a booked shift shows in the next read, as it would on the real server. Safe to use from
 * any thread.
 */
class TradeShiftBook : public QObject {
    Q_OBJECT

public:
    /** One shift as the trade writes check it. */
    struct Shift {
        qint64 ownerId = 0; ///< 0: an open (house) shift
        qint64 minutes = 0;
        qint64 clientId = 0;
    };

    explicit TradeShiftBook(TestServer &server);

    /** The book of a server that has one; null otherwise. */
    [[nodiscard]] static TradeShiftBook *of(TestServer &server);
    /** The server's book, made on first use (owned by the server). */
    [[nodiscard]] static TradeShiftBook &ensure(TestServer &server);

    void addShift(qint64 id, Shift shift);
    /** The staff a booked shift may be released to (its owner left out), by id and full name. */
    void setCoworkers(std::vector<std::pair<qint64, QString>> coworkers);

    [[nodiscard]] std::optional<Shift> shift(qint64 id) const;
    /** The coworker's shift a pending swap asks for; none for an unknown trade. */
    [[nodiscard]] std::optional<qint64> swapTargetShift(qint64 tradeId) const;
    /** Who a booked shift may be released to; none for a shift the book does not hold. */
    [[nodiscard]] std::optional<std::vector<std::pair<qint64, QString>>> coworkersFor(qint64 shiftId) const;

    // The trade writes of booked shifts, each after the route has checked who asks. None: the trade is
    // kept; otherwise the server's refusal. A shift the book does not hold is left to the fixtures.

    /** A release of the caller's shift: whole (offset 0), its first (positive) or last minutes, maybe to one coworker. */
    [[nodiscard]] std::optional<Response> release(
        qint64 shiftId, qint64 caller, qint64 offsetMinutes, QString reason, std::optional<qint64> targetEmployee);
    /** A pick-up of an open shift or of a coworker's released one. */
    [[nodiscard]] std::optional<Response> pickup(qint64 shiftId, qint64 caller, QString reason);
    /**
     * The withdrawal the caller may make on a shift: their own release or swap, their pick-up, or (on the
     * coworker's shift that asks) their refusal of a swap asked of them.
     */
    [[nodiscard]] std::optional<Response> cancel(qint64 shiftId, qint64 caller);
    /** A swap of the caller's shift for a coworker's; it waits for the coworker's answer. */
    [[nodiscard]] std::optional<Response> swap(qint64 shiftId, qint64 swapShiftId, qint64 caller, QString reason);
    /** The answer to a swap asked of the caller: it now waits for the manager. */
    [[nodiscard]] std::optional<Response> acceptSwap(qint64 tradeId, qint64 caller);

private:
    TestServer &m_server;
    mutable QMutex m_mutex;
    std::map<qint64, Shift> m_shifts;
    std::vector<std::pair<qint64, QString>> m_coworkers;
};

/**
 * Makes the demo's shifts (read from its book of shifts, as they are at each write) and staff the server's
 * book. Part of registerDemoRoutes.
 */
void addDemoTradeShifts(TestServer &server);

/** The lists of the server's DemoState that hold the trades, and how a coworker's answer is marked. */
inline constexpr QStringView demoTradeSourcesList = u"trades/sources";
inline constexpr QStringView demoTradeTargetsList = u"trades/targets";
/** A swap not yet answered by the coworker it asks, as the server marks it. */
inline constexpr QStringView demoSwapNotAnswered = u"INIT_SWAP_REASON";

} // namespace kv::testserver
