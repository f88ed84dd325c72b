/*
 * Builds a new list of shift copies, each carrying the trades that tell what the user may do with
 * it or is waiting for. `map` drives the work: trade shifts from before today are dropped, those
 * also found in `shifts` get their trades from ownShiftTrades, and the others go through
 * otherEmployeeShift. Shifts that no trade shift matched follow in a second pass, so the output
 * does not keep the input order. The rules for a single source and target sit in sourceOnlyTrade
 * and sourceAndTargetTrade.
 */
#include "shifttradesmapper.h"

#include "myscheduleconstants.h"
#include "shiftitemtype.h"

#include "dto/calendar/storedates.h"
#include "mobilecore/network/nonfatalreporter.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <algorithm>
#include <optional>

namespace kv {

using namespace Qt::StringLiterals;

ShiftTradesMapperProtocol::~ShiftTradesMapperProtocol() = default;

ShiftTradesMapper::ShiftTradesMapper(
    std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<NonFatalReporter> reporter)
    : m_auth(std::move(auth)), m_reporter(std::move(reporter))
{
}

// The limit is the store's midnight and not the present moment, so a shift that began earlier
// today still passes. One whose times cannot be computed fails.
bool ShiftTradesMapper::isValidDate(const ShiftDTO &shift, const QString &timeZone)
{
    const auto interval = ShiftItemType::duration(shift, timeZone);
    return interval && interval->first >= midnight(timeZone);
}

namespace {

using Target = ShiftTradeTargetDTO;
using State = ShiftTradeState;

// Any duration other than 0 marks a partial release: 120 gives partialRelease, 0 gives release.
ShiftTradeType releaseTypeOf(const ShiftTradeSourceDTO &source)
{
    return source.tradeDurationMinutes != 0 ? ShiftTradeType::partialRelease : ShiftTradeType::release;
}

// Covers a source that no target answers. The user's own source is a release waiting for pickup;
// any other owner, -1 included, gives a possible pickup without a state.
ShiftTradeDTO sourceOnlyTrade(const ShiftTradeSourceDTO &source, std::int64_t userId)
{
    if (source.ownerId == userId)
        return {source, std::nullopt, releaseTypeOf(source), State::of(State::Kind::releasedPendingPickup)};
    return {source, std::nullopt, ShiftTradeType::possiblePickup, std::nullopt};
}

// The first matching rule wins, so the order counts: a target aimed at the user, then a source
// with owner -1, then the user's own source, then everyone else's. No value means the pair shows
// no trade, which ownShiftTrades turns into an empty list.
std::optional<ShiftTradeDTO> sourceAndTargetTrade(
    const ShiftTradeSourceDTO &source, const Target &target, std::int64_t userId)
{
    const auto trade = [&](ShiftTradeType type, std::optional<State> state) {
        return std::optional<ShiftTradeDTO>(ShiftTradeDTO{source, target, type, state});
    };
    // Both flags are false for a target that is not a swap, so one being false does not imply the
    // other is true.
    const bool swapOwnedByUser = target.type == Target::TradeType::swap && target.ownerId == userId;
    const bool swapOfOther = target.type == Target::TradeType::swap && target.ownerId != userId;
    if (target.targetId == userId) {
        // A pick-up by the user shows only while it is undecided and the source's owner is -1; any
        // other target aimed at the user gives no trade.
        if (source.ownerId == -1 && target.decision == Target::Decision::none)
            return trade(ShiftTradeType::pendingApproval, State::of(State::Kind::pickedUpPendingApproval));
        return std::nullopt;
    }
    if (source.ownerId == -1) {
        if (userId == -1)
            return swapOwnedByUser ? trade(ShiftTradeType::swapInitiator, State::swappedPendingApproval(false))
                                   : std::nullopt;
        return trade(ShiftTradeType::possiblePickup, std::nullopt);
    }
    if (source.ownerId == userId) {
        if (swapOwnedByUser)
            return trade(ShiftTradeType::swapInitiator, State::swappedPendingApproval(false));
        // Has to precede the general swapOfOther test, which would also catch this reason and
        // report pending approval instead of pending acceptance.
        if (swapOfOther && target.reason == QStringView(MyScheduleTextConstants::initSwapReason))
            return trade(ShiftTradeType::swapInitiator, State::of(State::Kind::swappedPendingAcceptance));
        if (swapOfOther)
            return trade(ShiftTradeType::swapInitiator, State::swappedPendingApproval(true));
        // Only releases get this far, as both swap cases have returned. A denial puts the release
        // back to waiting for pickup, and an approval keeps the type but carries no state.
        switch (target.decision) {
        case Target::Decision::none:
            return trade(releaseTypeOf(source), State::of(State::Kind::releasedPendingApproval));
        case Target::Decision::denied:
            return trade(releaseTypeOf(source), State::of(State::Kind::releasedPendingPickup));
        case Target::Decision::approved:
            return trade(releaseTypeOf(source), std::nullopt);
        }
        // Reached only for a decision value the switch does not name.
        return std::nullopt;
    }
    if (swapOwnedByUser)
        return trade(ShiftTradeType::swapInitiator, State::swappedPendingApproval(false));
    if (swapOfOther)
        return std::nullopt;
    return trade(ShiftTradeType::possiblePickup, std::nullopt);
}

// The result points into `trades.sources`, so it is valid only while that list is unchanged. It is
// the first match, or null when there is none.
const ShiftTradeSourceDTO *sourceWithId(const ShiftTradesDTO &trades, std::int64_t id)
{
    const auto it = std::ranges::find_if(trades.sources, [id](const auto &s) { return s.id == id; });
    return it == trades.sources.end() ? nullptr : &*it;
}

// A shift can be tied to trades in two ways: as the shift a source puts up, or as the shift a
// target names. The first way settles the matter even when it yields no trade. In the second,
// `targetId` is compared with a shift id, while sourceAndTargetTrade compares it with the user id.
std::vector<ShiftTradeDTO> ownShiftTrades(const ShiftDTO &shift, const ShiftTradesDTO &trades, std::int64_t userId,
    const std::vector<ShiftDTOPtr> &validTradeShifts)
{
    const auto source
        = std::ranges::find_if(trades.sources, [&shift](const auto &s) { return s.sourceId == shift.shiftID; });
    if (source != trades.sources.end()) {
        std::vector<Target> answers;
        std::ranges::copy_if(trades.targets, std::back_inserter(answers),
            [&source](const Target &t) { return t.tradeId == source->id; });
        if (answers.empty())
            return {sourceOnlyTrade(*source, userId)};
        // Among several answers the user's own target is preferred; without one, the first in list
        // order stands for all.
        const auto owned = std::ranges::find_if(answers, [userId](const Target &t) { return t.ownerId == userId; });
        const Target &target = owned != answers.end() ? *owned : answers.front();
        const auto trade = sourceAndTargetTrade(*source, target, userId);
        return trade ? std::vector<ShiftTradeDTO>{*trade} : std::vector<ShiftTradeDTO>{};
    }

    std::vector<Target> aimedHere;
    std::ranges::copy_if(trades.targets, std::back_inserter(aimedHere),
        [&shift](const Target &t) { return t.targetId == shift.shiftID; });
    if (aimedHere.empty())
        return {};
    // One target with a reason other than initSwapReason decides the shift alone, and swap
    // requests beside it are ignored.
    const auto plain = std::ranges::find_if(
        aimedHere, [](const Target &t) { return t.reason != QStringView(MyScheduleTextConstants::initSwapReason); });
    if (plain != aimedHere.end()) {
        const ShiftTradeSourceDTO *match = sourceWithId(trades, plain->tradeId);
        if (!match)
            return {};
        const auto trade = sourceAndTargetTrade(*match, *plain, userId);
        return trade ? std::vector<ShiftTradeDTO>{*trade} : std::vector<ShiftTradeDTO>{};
    }
    // Only swap requests that name this shift: one trade per request whose offered shift is still ahead.
    std::vector<ShiftTradeDTO> requests;
    // For example, if shift 7 is named by swap targets whose sources offer shifts 3 and 4, and
    // only 3 is in `validTradeShifts`, the result is one swapAcceptor trade, for shift 3.
    for (const Target &target : trades.targets) {
        const ShiftTradeSourceDTO *match = sourceWithId(trades, target.tradeId);
        if (!match || target.type != Target::TradeType::swap || target.targetId != shift.shiftID)
            continue;
        const bool sourceAhead = std::ranges::any_of(
            validTradeShifts, [match](const ShiftDTOPtr &s) { return s->shiftID == match->sourceId; });
        if (sourceAhead)
            requests.push_back({*match, target, ShiftTradeType::swapAcceptor, State::of(State::Kind::swapRequest)});
    }
    return requests;
}

// Handles a trade shift that is not among the user's own `shifts`. It is kept only if a target of
// its source names the user and has no decision id yet, and the source has a non-zero type and an
// owner other than -1.
std::optional<ShiftDTOPtr> otherEmployeeShift(const ShiftDTO &shift, const ShiftTradesDTO &trades, std::int64_t userId)
{
    const auto source
        = std::ranges::find_if(trades.sources, [&shift](const auto &s) { return s.sourceId == shift.shiftID; });
    if (source == trades.sources.end())
        return std::nullopt;
    const auto target = std::ranges::find_if(
        trades.targets, [&](const Target &t) { return t.tradeId == source->id && t.targetId == userId; });
    if (target == trades.targets.end() || source->type == 0 || target->decisionId || source->ownerId == -1)
        return std::nullopt;
    ShiftDTOPtr copy = shift.makeCopy();
    copy->trades.push_back(
        {*source, *target, ShiftTradeType::pendingApproval, State::of(State::Kind::pickedUpPendingApproval)});
    return copy;
}

} // namespace

std::vector<ShiftDTOPtr> ShiftTradesMapper::map(
    const std::vector<ShiftDTOPtr> &shifts, const std::vector<ShiftDTOPtr> &tradeShifts, const ShiftTradesDTO &trades)
{
    const QString zone = m_auth->clientTimeZoneName();
    const std::int64_t userId = m_auth->userId();
    std::vector<ShiftDTOPtr> valid;
    std::ranges::copy_if(
        tradeShifts, std::back_inserter(valid), [&zone](const ShiftDTOPtr &s) { return isValidDate(*s, zone); });

    // Starts as every shift and loses those the first loop matches, so the second loop does not
    // put them out again.
    std::vector<ShiftDTOPtr> remaining = shifts;
    std::vector<ShiftDTOPtr> output;
    for (const ShiftDTOPtr &tradeShift : valid) {
        const auto own = std::ranges::find_if(
            shifts, [&tradeShift](const ShiftDTOPtr &s) { return s->shiftID == tradeShift->shiftID; });
        if (own == shifts.end()) {
            if (auto mapped = otherEmployeeShift(*tradeShift, trades, userId))
                output.push_back(*mapped);
            continue;
        }
        // Erased before the trades are looked up, so a shift that ends up without a trade stays
        // out of the output instead of coming back as a plain one.
        std::erase_if(remaining, [&tradeShift](const ShiftDTOPtr &s) { return s->shiftID == tradeShift->shiftID; });
        // `valid` is passed rather than `tradeShifts`, so a swap request offering a past shift
        // finds no match.
        std::vector<ShiftTradeDTO> found = ownShiftTrades(**own, trades, userId, valid);
        if (found.empty()) {
            const ShiftDTO &s = **own;
            NonFatalReport report;
            report.error = u"Trade shift without TAG: clientId = %1, userId = %2, shiftId = %3, %4 %5 "_s.arg(
                QString::number(m_auth->clientId()), QString::number(userId), QString::number(s.shiftID), s.startDate,
                s.startTime);
            NonFatalReporter::report(m_reporter.get(), report);
            continue;
        }
        ShiftDTOPtr copy = (*own)->makeCopy();
        // The found trades replace those the copy holds, whereas the house shifts below get theirs
        // appended.
        copy->trades = std::move(found);
        output.push_back(copy);
    }
    for (const ShiftDTOPtr &shift : remaining) {
        // Shifts that are not house shifts stay whatever their date, so past days keep their rows;
        // the date test below applies to house shifts alone.
        if (!shift->house) {
            output.push_back(shift->makeCopy());
            continue;
        }
        if (!isValidDate(*shift, zone))
            continue;
        ShiftDTOPtr copy = shift->makeCopy();
        // No trade shift matched this house shift, so the trade has neither source nor target and
        // only marks it as open to pick up.
        copy->trades.push_back({std::nullopt, std::nullopt, ShiftTradeType::possiblePickup, std::nullopt});
        output.push_back(copy);
    }
    return output;
}

} // namespace kv
