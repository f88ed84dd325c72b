#include "testserver/routes/tradeshiftbook.h"

#include "testserver/fixtures.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

TradeShiftBook::TradeShiftBook(TestServer &server) : QObject(&server)
{
    setObjectName(u"TradeShiftBook"_s);
}

TradeShiftBook *TradeShiftBook::of(TestServer &server)
{
    return server.findChild<TradeShiftBook *>(u"TradeShiftBook"_s, Qt::FindDirectChildrenOnly);
}

TradeShiftBook &TradeShiftBook::ensure(TestServer &server)
{
    if (TradeShiftBook *existing = of(server))
        return *existing;
    return *new TradeShiftBook(server);
}

void TradeShiftBook::addShift(qint64 id, Shift shift)
{
    const QMutexLocker lock(&m_mutex);
    m_shifts[id] = shift;
}

void TradeShiftBook::addSwapTarget(qint64 tradeId, qint64 targetShiftId)
{
    const QMutexLocker lock(&m_mutex);
    m_swapTargets[tradeId] = targetShiftId;
}

void TradeShiftBook::setCoworkers(std::vector<std::pair<qint64, QString>> coworkers)
{
    const QMutexLocker lock(&m_mutex);
    m_coworkers = std::move(coworkers);
}

std::optional<std::vector<std::pair<qint64, QString>>> TradeShiftBook::coworkersFor(qint64 shiftId) const
{
    const QMutexLocker lock(&m_mutex);
    const auto it = m_shifts.find(shiftId);
    if (it == m_shifts.end())
        return std::nullopt;
    std::vector<std::pair<qint64, QString>> out;
    for (const auto &coworker : m_coworkers)
        if (coworker.first != it->second.ownerId)
            out.push_back(coworker);
    return out;
}

std::optional<TradeShiftBook::Shift> TradeShiftBook::shift(qint64 id) const
{
    const QMutexLocker lock(&m_mutex);
    const auto it = m_shifts.find(id);
    return it == m_shifts.end() ? std::nullopt : std::optional<Shift>(it->second);
}

std::optional<qint64> TradeShiftBook::swapTargetShift(qint64 tradeId) const
{
    const QMutexLocker lock(&m_mutex);
    const auto it = m_swapTargets.find(tradeId);
    return it == m_swapTargets.end() ? std::nullopt : std::optional<qint64>(it->second);
}

void addDemoTradeShifts(TestServer &server)
{
    TradeShiftBook &book = TradeShiftBook::ensure(server);
    for (const DemoTradeShift &shift : demoTradeShifts())
        book.addShift(shift.id, {shift.ownerId, shift.minutes});
    for (const auto &[tradeId, targetShiftId] : demoSwapTargets())
        book.addSwapTarget(tradeId, targetShiftId);
    // The store's hourly staff may take a released shift; the salaried manager does not, and a coworker kept
    // out of the employees' sight is not offered to them.
    std::vector<std::pair<qint64, QString>> coworkers;
    for (const QJsonValue &value : fixtureArray(u"demo/employees.json"_s)) {
        const QJsonObject employee = value.toObject();
        if (!employee.value(u"salaried"_s).toBool() && employee.value(u"id"_s).toInteger() != demoHiddenPeerId)
            coworkers.emplace_back(
                employee.value(u"id"_s).toInteger(), employee.value(u"displayFullName"_s).toString());
    }
    book.setCoworkers(std::move(coworkers));
}

} // namespace kv::testserver
