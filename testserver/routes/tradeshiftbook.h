#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace kv::testserver {

class TestServer;

/**
 * The shifts and pending swaps the trade writes accept beyond the fixtures' posted shifts and
 * trades: the demo store adds its own here, so trades in the demo are checked as the tests' are
 * (the shift's owner, the swap's target). Safe to use from any thread.
 */
class TradeShiftBook : public QObject {
    Q_OBJECT

public:
    /** One shift as the trade writes check it. */
    struct Shift {
        qint64 ownerId = 0;
        qint64 minutes = 0;
    };

    explicit TradeShiftBook(TestServer &server);

    /** The book of a server that has one; null otherwise. */
    [[nodiscard]] static TradeShiftBook *of(TestServer &server);
    /** The server's book, made on first use (owned by the server). */
    [[nodiscard]] static TradeShiftBook &ensure(TestServer &server);

    void addShift(qint64 id, Shift shift);
    /** A pending swap: its trade and the coworker's shift it asks for. */
    void addSwapTarget(qint64 tradeId, qint64 targetShiftId);
    /** The staff a booked shift may be released to (its owner left out), by id and full name. */
    void setCoworkers(std::vector<std::pair<qint64, QString>> coworkers);

    [[nodiscard]] std::optional<Shift> shift(qint64 id) const;
    [[nodiscard]] std::optional<qint64> swapTargetShift(qint64 tradeId) const;
    /** Who a booked shift may be released to; none for a shift the book does not hold. */
    [[nodiscard]] std::optional<std::vector<std::pair<qint64, QString>>> coworkersFor(qint64 shiftId) const;

private:
    mutable QMutex m_mutex;
    std::map<qint64, Shift> m_shifts;
    std::map<qint64, qint64> m_swapTargets;
    std::vector<std::pair<qint64, QString>> m_coworkers;
};

/** Puts the demo store's shifts and pending swaps in the server's book. */
void addDemoTradeShifts(TestServer &server);

} // namespace kv::testserver
