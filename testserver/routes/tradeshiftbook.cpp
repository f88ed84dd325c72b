/*
 * Carries out releases, pick-ups, swaps and withdrawals of shifts for the test server. Trades live
 * in two DemoState lists: a source row per trade, found by its shift, and target rows that answer
 * it, tied by tradeId. The book itself holds just the added shifts and the coworkers, under its
 * own mutex. The writing methods check and edit both lists inside one DemoState change callback.
 * They return a Response to refuse; an empty result means either that the change went through or
 * that there was nothing here to act on.
 */
#include "testserver/routes/tradeshiftbook.h"

#include "testserver/fixtures.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

using BookLists = DemoState::Lists;

/** The kind code the server gives every trade it keeps. */
constexpr qint64 bookTradeKind = 1;
constexpr int bookSwapTargetType = 1;
/** The owner of a trade of an open shift. */
constexpr qint64 bookHouseOwner = -1;

double bookNow()
{
    return double(serverNowSecs());
}

// The minutes depend on the kind of trade: release() passes the caller's offset, swap() the whole
// length of the shift, and pickup() of an open shift 0.
QJsonObject bookSource(qint64 id, qint64 clientId, qint64 owner, qint64 shiftId, qint64 minutes, const QString &reason)
{
    return QJsonObject{{u"id"_s, id}, {u"clientId"_s, clientId}, {u"ownerId"_s, owner}, {u"sourceId"_s, shiftId},
        {u"tradeDurationMinutes"_s, minutes}, {u"type"_s, bookTradeKind}, {u"reason"_s, reason},
        {u"timeStamp"_s, bookNow()}};
}

/** An answer to a trade: a pick-up names the employee, a swap the coworker's shift. */
QJsonObject bookTarget(
    qint64 id, qint64 tradeId, qint64 targetId, qint64 owner, qint64 clientId, bool swap, const QString &reason)
{
    // A new answer starts undecided, and pickup() reads decision 0 as still pending. The targetId
    // is an employee or a shift depending on targetType, so the two must be read together.
    return QJsonObject{{u"id"_s, id}, {u"tradeId"_s, tradeId}, {u"targetId"_s, targetId}, {u"decision"_s, 0},
        {u"targetType"_s, swap ? bookSwapTargetType : 0}, {u"accepted"_s, 0}, {u"ownerId"_s, owner},
        {u"clientId"_s, clientId}, {u"reason"_s, reason}, {u"timeStamp"_s, bookNow()}};
}

// A row without a targetType reads as 0 and so counts as a pick-up.
bool bookIsSwap(const QJsonObject &target)
{
    return target.value(u"targetType"_s).toInt() == bookSwapTargetType;
}

/** The row of the trade started on `shiftId`; none when the shift is in no trade. */
std::optional<qsizetype> bookTradeOf(const QJsonArray &sources, qint64 shiftId)
{
    // The first match is enough, because release(), pickup() and swap() refuse to start a second
    // trade on a shift that already has one.
    for (qsizetype i = 0; i < sources.size(); ++i)
        if (sources.at(i).toObject().value(u"sourceId"_s).toInteger() == shiftId)
            return i;
    return std::nullopt;
}

/** The rows of the answers to `tradeId`. */
std::vector<qsizetype> bookAnswersTo(const QJsonArray &targets, qint64 tradeId)
{
    // Rows come out in ascending order, which bookDropTrade() relies on, and they hold only until
    // the array is next changed.
    std::vector<qsizetype> rows;
    for (qsizetype i = 0; i < targets.size(); ++i)
        if (targets.at(i).toObject().value(u"tradeId"_s).toInteger() == tradeId)
            rows.push_back(i);
    return rows;
}

/** Drops the trade of the source row `row` with all its answers. */
void bookDropTrade(QJsonArray &sources, QJsonArray &targets, qsizetype row)
{
    // The id is read before the removal, since afterwards the row points at another trade or past
    // the end.
    const qint64 tradeId = sources.at(row).toObject().value(u"id"_s).toInteger();
    sources.removeAt(row);
    const auto answers = bookAnswersTo(targets, tradeId);
    // Removes from the back so that the remaining row numbers stay right. With answers at rows 1
    // and 3, dropping 1 first would move the other to row 2.
    for (auto it = answers.rbegin(); it != answers.rend(); ++it)
        targets.removeAt(*it);
}

Response bookPendingTrade()
{
    return Response::error(409, u"TRADE_PENDING"_s, u"This shift already has a pending trade"_s);
}

} // namespace

TradeShiftBook::TradeShiftBook(TestServer &server) : QObject(&server), m_server(server)
{
    // of() finds the book by this name among the server's direct children, so both strings must
    // match; otherwise ensure() would build a new book on each call.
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
    // The constructor makes the server the parent, so the server deletes the book.
    return *new TradeShiftBook(server);
}

void TradeShiftBook::addShift(qint64 id, Shift shift)
{
    const QMutexLocker lock(&m_mutex);
    // Adding an id again overwrites the earlier shift. Shifts added here take precedence over the
    // demo's in shift().
    m_shifts[id] = shift;
}

void TradeShiftBook::setCoworkers(std::vector<std::pair<qint64, QString>> coworkers)
{
    const QMutexLocker lock(&m_mutex);
    m_coworkers = std::move(coworkers);
}

std::optional<std::vector<std::pair<qint64, QString>>> TradeShiftBook::coworkersFor(qint64 shiftId) const
{
    // shift() takes m_mutex itself, so it is called before the lock below; a plain QMutex locked
    // twice by the same thread deadlocks.
    const auto booked = shift(shiftId);
    if (!booked)
        return std::nullopt;
    const QMutexLocker lock(&m_mutex);
    std::vector<std::pair<qint64, QString>> out;
    // Leaves out the shift's present owner. A known shift with nobody left gives an empty list,
    // while an unknown shift gives no list at all.
    for (const auto &coworker : m_coworkers)
        if (coworker.first != booked->ownerId)
            out.push_back(coworker);
    return out;
}

std::optional<TradeShiftBook::Shift> TradeShiftBook::shift(qint64 id) const
{
    {
        // The inner scope gives the mutex back before DemoState is asked, so the book's lock is
        // not held during that call.
        const QMutexLocker lock(&m_mutex);
        if (const auto it = m_shifts.find(id); it != m_shifts.end())
            return it->second;
    }
    // The demo's shifts as its book holds them now: an offer taken or a trade approved has moved them.
    const DemoState *state = DemoState::of(m_server);
    const auto record = state ? demoShiftOf(*state, id) : std::nullopt;
    if (!record)
        return std::nullopt;
    // A missing or null field reads as 0, so a record without an owner comes out with ownerId 0,
    // which pickup() treats as an open shift.
    return Shift{record->value(u"ownerId"_s).toInteger(), record->value(u"duration"_s).toInteger(),
        record->value(u"clientId"_s).toInteger()};
}

std::optional<qint64> TradeShiftBook::swapTargetShift(qint64 tradeId) const
{
    const DemoState *state = DemoState::of(m_server);
    if (!state)
        return std::nullopt;
    // Pick-up answers to the same trade are skipped because their targetId is an employee, not a
    // shift.
    for (const QJsonValue &value : state->records(demoTradeTargetsList.toString())) {
        const QJsonObject target = value.toObject();
        if (bookIsSwap(target) && target.value(u"tradeId"_s).toInteger() == tradeId)
            return target.value(u"targetId"_s).toInteger();
    }
    return std::nullopt;
}

std::optional<Response> TradeShiftBook::release(
    qint64 shiftId, qint64 caller, qint64 offsetMinutes, QString reason, std::optional<qint64> targetEmployee)
{
    const auto booked = shift(shiftId);
    if (!booked)
        return std::nullopt;
    // Checked before anything is written. As coworkersFor() leaves out the owner, a shift cannot
    // be released to the person who already has it.
    if (targetEmployee) {
        const auto coworkers = coworkersFor(shiftId).value_or(std::vector<std::pair<qint64, QString>>{});
        if (std::ranges::none_of(coworkers, [&](const auto &c) { return c.first == *targetEmployee; }))
            return Response::error(400, u"BAD_TARGET"_s, u"This coworker cannot take the shift"_s);
    }
    return DemoState::ensure(m_server).change([&](BookLists &lists, auto newId) -> std::optional<Response> {
        QJsonArray &sources = lists[demoTradeSourcesList.toString()];
        QJsonArray &targets = lists[demoTradeTargetsList.toString()];
        if (bookTradeOf(sources, shiftId))
            return bookPendingTrade();
        const qint64 tradeId = newId();
        // Without a named coworker the trade has no answer yet, and pickup() may add one. With
        // one, the undecided answer makes pickup() reply that a pick-up is pending, and its
        // ownerId lets that coworker withdraw through cancel().
        sources.append(bookSource(tradeId, booked->clientId, caller, shiftId, offsetMinutes, reason));
        // A release to one coworker waits for them to take it.
        if (targetEmployee)
            targets.append(
                bookTarget(newId(), tradeId, *targetEmployee, *targetEmployee, booked->clientId, false, QString()));
        return std::nullopt;
    });
}

std::optional<Response> TradeShiftBook::pickup(qint64 shiftId, qint64 caller, QString reason)
{
    const auto booked = shift(shiftId);
    if (!booked)
        return std::nullopt;
    return DemoState::ensure(m_server).change([&](BookLists &lists, auto newId) -> std::optional<Response> {
        QJsonArray &sources = lists[demoTradeSourcesList.toString()];
        QJsonArray &targets = lists[demoTradeTargetsList.toString()];
        const auto row = bookTradeOf(sources, shiftId);
        const Response pending
            = Response::error(409, u"PICKUP_PENDING"_s, u"This shift already has a pending pick-up"_s);
        // Owner 0 marks an open shift. If employee 7 picks up open shift 40, the source gets
        // ownerId -1 and sourceId 40, and the answer gets targetId and ownerId 7 along with the
        // reason.
        if (booked->ownerId == 0) {
            // An open shift is taken by one employee at a time, through a trade the store owns.
            if (row)
                return pending;
            const qint64 tradeId = newId();
            sources.append(bookSource(tradeId, booked->clientId, bookHouseOwner, shiftId, 0, QString()));
            targets.append(bookTarget(newId(), tradeId, caller, caller, booked->clientId, false, reason));
            return std::nullopt;
        }
        const Response notOpen = Response::error(409, u"NOT_OPEN"_s, u"This shift is not open for pick-up"_s);
        // A shift that has an owner can be picked up only once a trade has been started on it.
        if (!row)
            return notOpen;
        const qint64 tradeId = sources.at(*row).toObject().value(u"id"_s).toInteger();
        // A swap is closed to pick-ups, and one undecided answer blocks the next. Answers with any
        // other decision are passed over, so a new one can be added after them.
        for (const qsizetype answer : bookAnswersTo(targets, tradeId)) {
            const QJsonObject target = targets.at(answer).toObject();
            if (bookIsSwap(target))
                return notOpen;
            if (target.value(u"decision"_s).toInt() == 0)
                return pending;
        }
        targets.append(bookTarget(newId(), tradeId, caller, caller, booked->clientId, false, reason));
        return std::nullopt;
    });
}

std::optional<Response> TradeShiftBook::cancel(qint64 shiftId, qint64 caller)
{
    if (!shift(shiftId))
        return std::nullopt;
    return DemoState::ensure(m_server).change([&](BookLists &lists, auto) -> std::optional<Response> {
        QJsonArray &sources = lists[demoTradeSourcesList.toString()];
        QJsonArray &targets = lists[demoTradeTargetsList.toString()];
        const auto row = bookTradeOf(sources, shiftId);
        if (!row)
            return Response::error(409, u"NO_TRADE"_s, u"This shift has no pending trade"_s);
        const QJsonObject source = sources.at(*row).toObject();
        // Whoever started the trade withdraws it whole, answers included. Anyone else needs an
        // answer of their own in it.
        if (source.value(u"ownerId"_s).toInteger() == caller) {
            bookDropTrade(sources, targets, *row);
            return std::nullopt;
        }
        const auto answers = bookAnswersTo(targets, source.value(u"id"_s).toInteger());
        const auto mine = std::ranges::find_if(answers,
            [&](qsizetype answer) { return targets.at(answer).toObject().value(u"ownerId"_s).toInteger() == caller; });
        if (mine == answers.end())
            return Response::error(403, u"NOT_YOURS"_s, u"This trade is not yours to withdraw"_s);
        // A swap turned down ends; a pick-up withdrawn leaves the release open again, and an open
        // shift nobody else asks for leaves its trade.
        if (bookIsSwap(targets.at(*mine).toObject())) {
            bookDropTrade(sources, targets, *row);
            return std::nullopt;
        }
        targets.removeAt(*mine);
        // The answers were counted before the removal above, so a size of 1 means the last one has
        // just gone. With two, the trade stays for the other employee. The source row number is
        // still good, as only targets has changed.
        if (source.value(u"ownerId"_s).toInteger() == bookHouseOwner && answers.size() == 1)
            sources.removeAt(*row);
        return std::nullopt;
    });
}

std::optional<Response> TradeShiftBook::swap(qint64 shiftId, qint64 swapShiftId, qint64 caller, QString reason)
{
    // Both shifts must be known: the caller's gives the source its length and client, the
    // coworker's gives the answer its owner and client.
    const auto mine = shift(shiftId);
    const auto theirs = shift(swapShiftId);
    if (!mine || !theirs)
        return std::nullopt;
    return DemoState::ensure(m_server).change([&](BookLists &lists, auto newId) -> std::optional<Response> {
        QJsonArray &sources = lists[demoTradeSourcesList.toString()];
        QJsonArray &targets = lists[demoTradeTargetsList.toString()];
        if (bookTradeOf(sources, shiftId))
            return bookPendingTrade();
        if (bookTradeOf(sources, swapShiftId))
            return Response::error(409, u"TRADE_PENDING"_s, u"The coworker's shift already has a pending trade"_s);
        const qint64 tradeId = newId();
        sources.append(bookSource(tradeId, mine->clientId, caller, shiftId, mine->minutes, reason));
        // The reason field holds a marker here instead of the caller's text, which stays on the
        // source. acceptSwap() compares against that marker to tell whether the swap is still
        // unanswered.
        targets.append(bookTarget(
            newId(), tradeId, swapShiftId, theirs->ownerId, theirs->clientId, true, demoSwapNotAnswered.toString()));
        return std::nullopt;
    });
}

std::optional<Response> TradeShiftBook::acceptSwap(qint64 tradeId, qint64 caller)
{
    return DemoState::ensure(m_server).change([&](BookLists &lists, auto) -> std::optional<Response> {
        QJsonArray &targets = lists[demoTradeTargetsList.toString()];
        for (const qsizetype row : bookAnswersTo(targets, tradeId)) {
            // This is a copy of the row, so the edits below reach the list only through replace().
            QJsonObject target = targets.at(row).toObject();
            if (!bookIsSwap(target) || target.value(u"ownerId"_s).toInteger() != caller)
                continue;
            if (target.value(u"reason"_s).toString() != demoSwapNotAnswered.toString())
                return Response::error(409, u"SWAP_ANSWERED"_s, u"This swap has been answered"_s);
            // Taken by the coworker: the swap now waits for the manager.
            target.insert(u"accepted"_s, 1);
            target.insert(u"reason"_s, QString());
            targets.replace(row, target);
            return std::nullopt;
        }
        // Also reached when the trade has no swap answer owned by the caller; nothing is changed
        // then.
        return std::nullopt;
    });
}

void addDemoTradeShifts(TestServer &server)
{
    // Repeated calls reuse the same book, and setCoworkers() replaces the list instead of adding
    // to it.
    TradeShiftBook &book = TradeShiftBook::ensure(server);
    // The demo's shifts are read from its book of shifts as they are at each write. The store's hourly staff may take a released shift; the salaried manager does not, and a coworker kept
    // out of the employees' sight is not offered to them.
    std::vector<std::pair<qint64, QString>> coworkers;
    for (const QJsonValue &value : fixtureArray(u"demo/employees.json"_s)) {
        const QJsonObject employee = value.toObject();
        // An employee without a salaried field reads as not salaried and is therefore listed.
        if (!employee.value(u"salaried"_s).toBool() && employee.value(u"id"_s).toInteger() != demoHiddenPeerId)
            coworkers.emplace_back(
                employee.value(u"id"_s).toInteger(), employee.value(u"displayFullName"_s).toString());
    }
    book.setCoworkers(std::move(coworkers));
}

} // namespace kv::testserver
