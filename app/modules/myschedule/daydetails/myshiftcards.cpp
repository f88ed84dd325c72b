/*
 * Turns one schedule row and the day's data into finished card view models, with every text worked
 * out before a card exists. MyShiftCards::make bundles its arguments into one MyShiftRowFacts and
 * branches on the row's kind; an own shift branches once more on its trade. The helpers start from
 * the facts' common content, overwrite the fields their card shows differently, and hand the
 * result to a ShiftCards factory, which adds the buttons. The facts hold references to the
 * caller's data, so they live only as long as the call. A row that cannot be described yields an
 * empty list, not a half-filled card.
 */
#include "myschedule/daydetails/myshiftcards.h"

#include "myschedule/daydetails/myscheduleinfobuilder.h"
#include "myschedule/daydetails/shiftdetailsdatesectionmodel.h"
#include "myschedule/shiftitemtype.h"

#include "dto/account/borrowedstoredto.h"
#include "dto/account/kvperm.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/util/clientitem.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "roster/configlookups.h"

#include <algorithm>

namespace kv {

namespace {

using Content = ShiftCardViewModel::Content;

// Returns the first match in list order, or a null pointer when nothing matches. Null entries are
// skipped before the predicate runs, so a predicate may take its argument by reference without
// checking it.
template <class Ptr, class Pred> Ptr myShiftFind(const std::vector<Ptr> &list, Pred pred)
{
    const auto it = std::ranges::find_if(list, [&pred](const Ptr &p) { return p && pred(*p); });
    return it == list.end() ? Ptr() : *it;
}

/** Everything one row's cards read, looked up once. */
struct MyShiftRowFacts {
    // These three references are borrowed from the arguments of make, so a MyShiftRowFacts must
    // not be stored or captured by anything that outlives that call.
    const MyShiftDayData &data;
    const ShiftCardContext &context;
    // Bound to the object behind the context's shared pointer, which is why make returns early
    // when that pointer is null.
    AuthorizationProtocol &auth;
    MyShiftCards::Design design;
    // Shares ownership of the same session object; it is needed as an instance because the
    // earnings and the job cost line are not static.
    MyScheduleInfoBuilder builder;
    // The store's time zone, not the device's: day titles, shift times and the start of today are
    // all computed in it.
    QString zone;

    // Passed along wherever a time range is written, so that a user without the permission sees
    // the same restricted form on normal cards, remainder cards and in the remainder note.
    [[nodiscard]] bool allowsOutTimes() const { return auth.hasEmployeePermission(KV_PERM::showShiftEndTimes); }

    [[nodiscard]] JobDTOPtr job(const ShiftDTO &shift) const
    {
        // Null both without a schedule configuration and for an unknown job id, so callers have to
        // handle a shift without a job.
        return data.config ? jobById(data.config->jobs, shift.jobID) : JobDTOPtr();
    }
    [[nodiscard]] QString scheduleName(const ShiftDTO &shift) const
    {
        // The kv:: prefix is needed: inside this member the plain name would find the member
        // itself and hide the free function. A missing configuration and an unknown role both end
        // as an empty string.
        return data.config ? kv::scheduleName(data.config->schedules, shift.roleID).value_or(QString()) : QString();
    }
    [[nodiscard]] QString dayPartName(const ShiftDTO &shift) const
    {
        // The day part may be null even with a configuration, when the shift names one that is not
        // in the list.
        const auto part = data.config ? dayPartById(data.config->dayParts, shift.dayPartID) : DayPartDTOPtr();
        return part ? part->name : QString();
    }
    [[nodiscard]] QString employeeName(std::int64_t id) const
    {
        // An id that is not among the day's employees gives an empty name, which callers test for
        // before using it in a title.
        const auto employee = employeeById(data.employees, id);
        return employee ? employee->itemDisplayName() : QString();
    }
    [[nodiscard]] ShiftDTOPtr tradeShift(std::int64_t id) const
    {
        // Searches only the shifts on the other side of the trades, so an id of one of the user's
        // own shifts is found only if the data lists it there too.
        return myShiftFind(data.tradeShifts, [id](const ShiftDTO &s) { return s.shiftID == id; });
    }
    [[nodiscard]] ShiftDTOPtr swappingShift(const ShiftDTO &shift) const
    {
        return MyShiftCards::swappingShift(shift, data.tradeShifts);
    }
    [[nodiscard]] Instant dateOf(const ShiftDTO &shift) const
    {
        // A shift whose times cannot be worked out is dated now, because a card needs some date;
        // dayTitle leaves its text empty in the same case.
        const auto times = ShiftItemType::duration(shift, zone);
        return times ? times->first : Instant::now();
    }
    [[nodiscard]] QString dayTitle(const ShiftDTO &shift) const
    {
        const auto times = ShiftItemType::duration(shift, zone);
        return times ? dateFormatter(QStringLiteral("EEE, MMM d"), zone).string(times->first) : QString();
    }

    /** Header, facts and earnings of a shift card. */
    [[nodiscard]] Content content(const ShiftDTO &shift, std::optional<std::int64_t> offeredTo = {}) const
    {
        // May be null; the calls below get the raw pointer and are expected to cope, while the job
        // name falls back to a placeholder.
        const JobDTOPtr j = job(shift);
        Content c;
        c.title = dayPartName(shift);
        c.jobName = j ? j->name : localized("No Name");
        c.timeInterval = ShiftItemType::durationInfo(shift, zone, allowsOutTimes());
        c.locationName = MyScheduleInfoBuilder::locationName(shift, j.get()).value_or(QString());
        // The argument type picks the overload: a number gives the offer facts, std::nullopt the
        // plain ones. A count of 0 is still a value, so an offer that went to nobody else keeps
        // its offer row.
        const auto primary = offeredTo ? builder.primaryListItems(shift, scheduleName(shift), *offeredTo)
                                       : builder.primaryListItems(shift, scheduleName(shift), std::nullopt);
        c.primaryRows = QList<ListViewItem>(primary.begin(), primary.end());
        // The one-argument overload yields the notes row alone; cards that also list meals and
        // breaks replace these rows afterwards.
        const auto secondary = MyScheduleInfoBuilder::secondaryListItems(shift);
        c.secondaryRows = QList<ListViewItem>(secondary.begin(), secondary.end());
        // No estimate becomes an empty string, the same state that other helpers produce when they
        // clear the earnings.
        c.earnings = builder.estimatedEarningsDescription(shift).value_or(QString());
        c.scheduleName = scheduleName(shift);
        c.dateTitle = dayTitle(shift);
        c.dayPartName = dayPartName(shift);
        // Two job lines are kept side by side: this one may carry the estimated cost,
        // classicJobInfo below does not. offeredContent later copies this one over the other.
        c.jobInfo = builder.jobCostInfo(shift, j.get(), c.scheduleName);
        c.job = j;
        // A house shift has no person to name, so the flag is tested before the owner is looked
        // up. The result also serves as the pick-up flow's owner title.
        c.ownerTitle = shift.house ? localized("House Shift") : employeeName(shift.ownerID);
        // The names, the jobs and the day part names travel with the content because the swap flow
        // opened from the card takes them; the card has no access to the day's data later.
        for (const auto &employee : data.employees)
            if (employee)
                c.employeeNames.emplace(employee->id, employee->itemDisplayName());
        if (data.config) {
            c.jobs = data.config->jobs;
            for (const auto &part : data.config->dayParts)
                if (part)
                    c.dayPartNames.emplace(part->dayPartID, part->name);
        }
        // Only the sentence of the badge is taken over; a shift without a badge leaves the text
        // empty, which lets a factory fill in its own default.
        if (const auto status = MyScheduleInfoBuilder::swappingShiftStatusInfo(shift))
            c.statusText = status->statusText;
        c.classicJobInfo = MyScheduleInfoBuilder::jobInfo(shift, j.get(), c.scheduleName);
        // The label is added only in front of actual positions, so a shift without any shows no
        // line instead of a bare label.
        const QString positions = MyScheduleInfoBuilder::laborPositionsInfo(shift);
        if (!positions.isEmpty())
            c.laborPositions = localized("Position(s)") + QLatin1Char(' ') + positions;
        return c;
    }
    /** An open or picked-up shift: its facts name whose shift it is, "House Shift" for an open one. */
    [[nodiscard]] Content pickupContent(const ShiftDTO &shift) const
    {
        Content c = content(shift);
        // Passing ownerTitle as the third argument selects the pick-up variant of the facts,
        // replacing the rows that content built without a name.
        const auto primary = builder.primaryListItems(shift, c.scheduleName, c.ownerTitle);
        c.primaryRows = QList<ListViewItem>(primary.begin(), primary.end());
        return c;
    }
    /** An offer of the store's: its job line tells what the shift is estimated to cost, as the store shows costs. */
    [[nodiscard]] Content offeredContent(const ShiftDTO &shift) const
    {
        Content c = content(shift);
        c.classicJobInfo = c.jobInfo;
        return c;
    }
    /** A shift inside a swap card: its day above the times. */
    [[nodiscard]] Content swapContent(const ShiftDTO &shift) const
    {
        // Both sides of a swap start here. The badge text is dropped because it would appear on
        // each of them; a card that wants it on one side sets it again.
        Content c = content(shift);
        c.title = dayTitle(shift);
        c.statusText.clear();
        return c;
    }
    /** The user's own shift inside a swap card: as any, with the meals and breaks planned for it. */
    [[nodiscard]] Content ownSwapContent(const ShiftDTO &shift) const
    {
        Content c = swapContent(shift);
        // The true flag asks for the meal and break rows ahead of the notes row, so the whole list
        // is replaced, not extended.
        const auto rows = MyScheduleInfoBuilder::secondaryListItems(shift, true, zone);
        c.secondaryRows = QList<ListViewItem>(rows.begin(), rows.end());
        return c;
    }
};

/** Several requests for one shift: grouped under the day of the shift each offers, earliest first. */
std::vector<ShiftCards::SwapRequest> myShiftRequestsByDay(
    const MyShiftRowFacts &f, std::vector<ShiftCards::SwapRequest> requests)
{
    // Only a date, a title and an index are sorted, not the requests themselves; the index leads
    // back to the request once the sections are known.
    std::vector<ShiftDetailsDateSectionModel::Entry> entries;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto &theirs = requests[i].requesterShift;
        // A request without a shift, or with a shift without times, still gets an entry, only
        // without a date and title, so it is not lost here.
        const auto times = theirs ? ShiftItemType::duration(*theirs, f.zone) : std::nullopt;
        entries.push_back(
            {times ? std::optional(times->first) : std::nullopt, theirs ? f.dayTitle(*theirs) : QString(), i});
    }
    std::vector<ShiftCards::SwapRequest> ordered;
    for (const auto &section : ShiftDetailsDateSectionModel::groupBySection(entries, Instant::now())) {
        for (const auto &entry : section.sectionViewModels) {
            // Moves the request out of the old list, which is correct as long as an index turns up
            // once; the old list is not read again.
            ordered.push_back(std::move(requests[entry.index]));
            // Comparing addresses finds the first entry of the section, so a day with three
            // requests gets its title on one card only. It depends on iterating by reference: a
            // copied entry would never match.
            if (&entry == &section.sectionViewModels.front())
                ordered.back().content.sectionTitle = section.sectionTitle;
        }
    }
    return ordered;
}

// Picks the card for a shift of the user's own by its trade's type and returns zero or one card.
// The shift must not be null; make checks it.
std::vector<ShiftCardViewModel *> myShiftOwnCards(
    const MyShiftRowFacts &f, const ShiftDTOPtr &shift, const QString &mbpInfo)
{
    const Instant date = f.dateOf(*shift);
    const auto trade = shift->trade();
    // A shift without a trade is treated as type pickup and so gets the regular card, the same as
    // one whose pick-up is complete or merely possible.
    switch (trade ? trade->type : ShiftTradeType::pickup) {
    case ShiftTradeType::pickup:
    case ShiftTradeType::possiblePickup: {
        // Only the regular card lists the meals and breaks planned for the shift.
        Content c = f.content(*shift);
        // Replaces the notes-only rows that content filled in.
        const auto rows = MyScheduleInfoBuilder::secondaryListItems(*shift, true, f.zone);
        c.secondaryRows = QList<ListViewItem>(rows.begin(), rows.end());
        c.mbpInfo = mbpInfo;
        // The classic card shows the shift's note under its facts; the new design lists it among its rows.
        if (f.design == MyShiftCards::Design::classic)
            c.note = shift->shiftNote.value_or(QString());
        // The new design's own shift shows its facts and its two buttons; the earnings are for shifts in a trade.
        else
            c.earnings.clear();
        return {ShiftCards::regular(date, shift, std::move(c), f.context)};
    }
    case ShiftTradeType::pendingApproval:
        // The last argument marks the user's own row, where the factory leaves out the tag and the
        // folding used among a day part's pick-ups.
        return {ShiftCards::cancelPickup(date, shift, f.pickupContent(*shift), f.context, true)};
    case ShiftTradeType::release:
    case ShiftTradeType::partialRelease: {
        // The whole shift released is still the user's until picked up: it lists its meals and breaks; a
        // part released does not, its pauses being those of the part kept.
        Content c = f.content(*shift);
        // The flag is true for a whole release and false for a partial one, so both types share
        // this branch.
        const auto rows
            = MyScheduleInfoBuilder::secondaryListItems(*shift, trade->type == ShiftTradeType::release, f.zone);
        c.secondaryRows = QList<ListViewItem>(rows.begin(), rows.end());
        return {ShiftCards::cancelRelease(date, shift, std::move(c), f.context)};
    }
    case ShiftTradeType::swapInitiator: {
        // Looks at the first trade only, since a swap the user started has a single other side.
        const ShiftDTOPtr theirs = f.swappingShift(*shift);
        if (!theirs)
            return {};
        // swapContent has cleared the badge text on both sides, so the next line fetches it again
        // from the plain content for the user's side alone.
        Content own = f.ownSwapContent(*shift);
        own.statusText = f.content(*shift).statusText;
        return {ShiftCards::swapInitiator(
            date, shift, std::move(own), f.swapContent(*theirs), f.employeeName(theirs->ownerID), f.context)};
    }
    case ShiftTradeType::swapAcceptor: {
        // Several coworkers may ask for the same shift, so this branch walks all its trades where
        // the initiator's looks at the first.
        std::vector<ShiftCards::SwapRequest> requests;
        // Ends up as the owner of the last request kept. The factory puts it in the heading only
        // when there is exactly one request, where last and only are the same.
        QString requester;
        // A shift offered in exchange that began before today can no longer be taken.
        const Instant today = midnight(f.zone);
        for (const auto &t : shift->trades) {
            if (t.type != ShiftTradeType::swapAcceptor || !t.source)
                continue;
            // The source is the coworker's shift the trade was started from, so it is the one to
            // show as offered.
            const ShiftDTOPtr theirs = f.tradeShift(t.source->sourceId);
            const auto theirTimes = theirs ? ShiftItemType::duration(*theirs, f.zone) : std::nullopt;
            // Skips a request whose shift is not in the data or has no times. The limit is
            // midnight, not the present moment: at 14:00 an offered shift that began at 06:00
            // today is still listed, one that began at 22:00 yesterday is not.
            if (!theirTimes || theirTimes->first < today)
                continue;
            requester = f.employeeName(theirs->ownerID);
            Content c = f.swapContent(*theirs);
            if (!requester.isEmpty())
                c.swappingWith = requester;
            // Accept names the first trade on the user's shift started from that shift, by its target.
            const auto first = std::ranges::find_if(shift->trades,
                [&t](const ShiftTradeDTO &o) { return o.source && o.source->sourceId == t.source->sourceId; });
            // The search above cannot fail, because the trade being looped over matches itself.
            // Without a target the id stays empty; the request is still listed, but its card sends
            // nothing on Accept.
            std::optional<std::int64_t> tradeId;
            if (first->target)
                tradeId = first->target->tradeId;
            requests.push_back({theirs, tradeId, std::move(c)});
        }
        // When no request survives the checks the row gets no card, rather than a swap card with
        // only the user's half.
        if (requests.empty())
            return {};
        if (requests.size() > 1) {
            // Several requests: each is titled by who asks, under the day of the shift offered.
            for (auto &request : requests)
                if (!request.content.swappingWith.isEmpty())
                    request.content.title = request.content.swappingWith;
            // Grouping happens only with more than one request, so a single card carries no day
            // heading.
            requests = myShiftRequestsByDay(f, std::move(requests));
        }
        return {
            ShiftCards::swapAcceptor(date, shift, f.ownSwapContent(*shift), std::move(requests), requester, f.context)};
    }
    }
    // Reached by a trade type that none of the cases covers; such a shift gets no card.
    return {};
}

// Makes one card per shift of an available row and collects them in three lists, because the
// display order differs from the order in the row.
std::vector<ShiftCardViewModel *> myShiftOpenCards(const MyShiftRowFacts &f, const ShiftItemType &row)
{
    // Pending and open cards share the row's date, whereas an offered card is dated by its own
    // shift.
    const Instant date = row.startDate(f.zone).value_or(Instant::now());
    std::vector<ShiftCardViewModel *> pending;
    std::vector<ShiftCardViewModel *> open;
    std::vector<ShiftCardViewModel *> offered;
    const bool classic = f.design == MyShiftCards::Design::classic;
    for (const auto &shift : row.shifts()) {
        if (!shift)
            continue;
        // Pending approval is tested first, so a shift that is both pending and offered counts as
        // a pick-up to cancel.
        if (shift->isPendingApproval())
            pending.push_back(ShiftCards::cancelPickup(date, shift, f.pickupContent(*shift), f.context, false));
        else if (!shift->offered)
            open.push_back(ShiftCards::pickup(date, shift, f.pickupContent(*shift), f.context));
        else if (classic) // the new design shows offered open shifts as rows of their own
            offered.push_back(ShiftCards::offered(f.dateOf(*shift), shift, f.offeredContent(*shift), f.context));
    }
    // Pending pick-ups first, then the open shifts, then the offers.
    pending.insert(pending.end(), open.begin(), open.end());
    // Each list keeps the row's order within itself. The raw pointers are only copied between
    // vectors, and the caller receives them all through the returned one.
    pending.insert(pending.end(), offered.begin(), offered.end());
    return pending;
}

ShiftCardViewModel *myShiftOtherStoreCard(const MyShiftRowFacts &f, const ShiftDTOPtr &shift)
{
    QString clientName;
    // A shift from another store takes its store name from the user's additional clients;
    // otherwise the current client's name is used. With no matching client the name stays empty.
    if (shift->scheduledInOtherStore) {
        for (const auto &client : f.auth.additionalClients().value_or(std::vector<ClientItem>{}))
            if (client.id() == StoreId(shift->clientID)) {
                clientName = client.name();
                break;
            }
    } else {
        clientName = f.auth.clientName();
    }
    // The address is looked up apart from the name, among the borrowed stores, so either may be
    // found without the other.
    std::optional<AddressDTO> address;
    for (const auto &store : f.auth.borrowedStores()) {
        bool whole = false;
        // The store id is text here and a number on the shift. The whole flag tells a real 0 from
        // a failed conversion: \"42\" gives 42 and true, \"42a\" gives 0 and false and is passed
        // over.
        const qlonglong id = store ? store->clientId.toLongLong(&whole) : 0;
        if (whole && id == shift->clientID && store->address) {
            address = *store->address;
            break;
        }
    }
    Content c = f.content(*shift);
    // The usual facts are replaced by a store row and a schedule row, each added only when the
    // builder returns one.
    c.primaryRows.clear();
    if (auto row = MyScheduleInfoBuilder::storeListItem(clientName, address))
        c.primaryRows.append(*row);
    if (auto row = MyScheduleInfoBuilder::scheduleListItem(f.scheduleName(*shift)))
        c.primaryRows.append(*row);
    c.styledLine = MyShiftCards::switchStoreLine(clientName);
    c.clientName = clientName;
    return ShiftCards::otherStore(f.dateOf(*shift), shift, std::move(c), f.context);
}

ShiftCardViewModel *myShiftRemainderCard(const MyShiftRowFacts &f, const ShiftDTOPtr &shift)
{
    // Null unless the first trade is a partial release; make turns that null into an empty list.
    const auto trade = shift->trade();
    if (!trade || trade->type != ShiftTradeType::partialRelease)
        return nullptr;
    Content c = f.content(*shift);
    // The released part as the user may see any shift: its end only where end times are shown.
    const QString released = ShiftItemType::durationInfo(*shift, f.zone, f.allowsOutTimes());
    // The card shows the hours the user keeps, while the released hours computed just above go
    // into the note.
    c.timeInterval = ShiftItemType::remainderDurationInfo(*shift, f.zone, f.allowsOutTimes()).value_or(QString());
    // The badge and the earnings from content are dropped, as they were worked out for the shift
    // as passed in and not for the kept part.
    c.statusText.clear();
    c.earnings.clear();
    QString waitingFor;
    if (trade->state && trade->state->kind == ShiftTradeState::Kind::releasedPendingPickup)
        waitingFor = localized("pickup");
    else if (trade->state && trade->state->kind == ShiftTradeState::Kind::releasedPendingApproval)
        waitingFor = localized("approval");
    // Both texts go into one arg call, which replaces the two placeholders in a single pass, so a
    // percent sign inside the first text cannot be taken for the second placeholder.
    c.note = localized("The released portion of the shift (%1) is still awaiting %2. To release the entire shift, "
                       "you will need to click \"Cancel Release\" and then click \"Release\" on the entire shift.")
                 .arg(released, waitingFor);
    return ShiftCards::remainder(f.dateOf(*shift), shift, std::move(c), f.context);
}

ShiftCardViewModel *myShiftOfferedCard(const MyShiftRowFacts &f, const ShiftDTOPtr &shift)
{
    const auto offer
        = std::ranges::find_if(f.data.offers, [&](const OfferModelDTO &o) { return o.shiftId == shift->shiftID; });
    // With no offer on record the count is passed as 0 and not left out, which keeps the offer
    // variant of the facts.
    Content c = f.content(*shift, offer == f.data.offers.end() ? 0 : offer->otherEmployeeOffersCount);
    // Overwrites whatever badge text the shift's trade produced.
    c.statusText = localized("Pre-Approved Offer");
    return ShiftCards::offeredShift(f.dateOf(*shift), shift, std::move(c), f.context);
}

} // namespace

std::vector<ShiftCardViewModel *> MyShiftCards::make(const ShiftItemType &row, const MyShiftDayData &data,
    const ShiftCardContext &context, Design design, const QString &mbpInfo)
{
    // Must come before the facts are built, since they dereference the session pointer.
    if (!context.auth)
        return {};
    const MyShiftRowFacts facts{
        data, context, *context.auth, design, MyScheduleInfoBuilder(context.auth), context.auth->clientTimeZoneName()};
    // The classic design gives the kept part of a released shift and an offered row no card.
    const bool classic = design == Design::classic;
    if (classic && (row.kind() == ShiftItemType::Kind::remainder || row.kind() == ShiftItemType::Kind::offered))
        return {};
    // May be null for some rows, so the branches that need a single shift test it first; the
    // available branch reads the row's list instead.
    const ShiftDTOPtr shift = row.shift();
    switch (row.kind()) {
    case ShiftItemType::Kind::empty:
        return {ShiftCards::noShift(row.emptyDate().value_or(Instant::now()), row.dayPartName())};
    case ShiftItemType::Kind::regular:
        return shift ? myShiftOwnCards(facts, shift, mbpInfo) : std::vector<ShiftCardViewModel *>{};
    case ShiftItemType::Kind::available:
        return myShiftOpenCards(facts, row);
    case ShiftItemType::Kind::scheduledInOtherStore:
        return shift ? std::vector{myShiftOtherStoreCard(facts, shift)} : std::vector<ShiftCardViewModel *>{};
    case ShiftItemType::Kind::remainder:
        // The card is created inside the condition, so a missing shift and a refused remainder
        // both end in the empty list, and no null pointer is put into the result.
        if (auto *card = shift ? myShiftRemainderCard(facts, shift) : nullptr)
            return {card};
        return {};
    case ShiftItemType::Kind::offered:
        return shift ? std::vector{myShiftOfferedCard(facts, shift)} : std::vector<ShiftCardViewModel *>{};
    }
    return {};
}

ShiftDTOPtr MyShiftCards::swappingShift(const ShiftDTO &shift, const std::vector<ShiftDTOPtr> &tradeShifts)
{
    const auto trade = shift.trade();
    if (!trade)
        return {};
    const auto find = [&tradeShifts](std::int64_t id) {
        return myShiftFind(tradeShifts, [id](const ShiftDTO &s) { return s.shiftID == id; });
    };
    // A target that names the shift itself, or one absent from the list, falls through to the
    // source. For shift 10 with target 10 and source 25 the result is shift 25; with target 30
    // missing from the list it is also 25.
    if (trade->target && trade->target->targetId != shift.shiftID)
        if (ShiftDTOPtr found = find(trade->target->targetId))
            return found;
    if (trade->source && trade->source->sourceId != shift.shiftID)
        return find(trade->source->sourceId);
    return {};
}

QString MyShiftCards::switchStoreLine(const QString &storeName)
{
    // The name is escaped before the bold tags are put around it; the other way round the tags
    // themselves would be shown as text.
    return localized("Switch to store %1 to Swap, Release and view who works this shift.")
        .arg(QStringLiteral("<b>") + storeName.toHtmlEscaped() + QStringLiteral("</b>"));
}

} // namespace kv
