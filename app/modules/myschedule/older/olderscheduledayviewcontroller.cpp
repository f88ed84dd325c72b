/*
 * Builds the rows of one schedule day from the cached schedule and opens the sheets its buttons
 * lead to. The constructor calls rebuild for what the cache already holds, creates the coworkers
 * controller and starts loadShiftDetails, which fetches meal break rules and posted records and
 * rebuilds again. A reload, a changed filter and finished pricing also end in rebuild, which
 * replaces the rows, the day part bar, the overlap warning and the analytics event together.
 * Actions carry a shift id instead of a shift object and look it up again in the current schedule,
 * since a reload may have replaced it. An opened sheet reports back through a callback or signal
 * that drops it and announces the change.
 */
#include "olderscheduledayviewcontroller.h"

#include "myschedulehelper.h"
#include "olderschedulelistviewcontroller.h"
#include "olderschedulepickupviewcontroller.h"
#include "olderschedulereleaseviewcontroller.h"
#include "olderschedulesupport.h"
#include "olderscheduleswapviewcontroller.h"

#include "datacache/kvdatacache.h"
#include "models/schedule.h"
#include "models/shift.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/utilities/shiftcostdisplay.h"
#include "uicore/alerts/erroralerts.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/alerts/kvalertfactory.h"

#include "dto/account/kvperm.h"
#include "dto/schedule/laborpositiondto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shiftnotedto.h"
#include "foundation/kvdatetime.h"
#include "mobilecore/async/cancellationerror.h"
#include "roster/mealbreakplanning.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alert.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Key under which closeBulkBanner stores its flag and bulkBannerShown reads it. Changing the text
// would bring the banner back for users who have closed it.
const QString olderDayBulkBannerHiddenKey = QStringLiteral("isBulkOffersBannerHiddenKey");

// "11:00am - 4:00pm" of a coworker's swap offer; the end only when all three of its parts are given.
QString olderDaySwapOfferTimes(const QMap<QString, QString> &offer)
{
    QString text = offer.value(u"swapShiftStartHour"_s) + u':' + offer.value(u"swapShiftStartMinute"_s)
        + offer.value(u"swapShiftStartAmpm"_s);
    if (offer.contains(u"swapShiftEndHour"_s) && offer.contains(u"swapShiftEndMinute"_s)
        && offer.contains(u"swapShiftEndAmpm"_s))
        text += u" - "_s + offer.value(u"swapShiftEndHour"_s) + u':' + offer.value(u"swapShiftEndMinute"_s)
            + offer.value(u"swapShiftEndAmpm"_s);
    return text;
}

// The schedule, then the job and the location of a swap offer, each of the last two only when given.
QString olderDaySwapOfferJob(const QMap<QString, QString> &offer)
{
    // The schedule is kept even when it is empty, the other two are skipped. With role "Grill", no
    // job and location "Patio" the text is "Grill | Patio".
    QStringList parts{offer.value(u"swaprole"_s)};
    for (const QString &key : {u"swapJob"_s, u"swaplocation"_s})
        if (!offer.value(key).isEmpty())
            parts << offer.value(key);
    return parts.join(u" | "_s);
}

// The schedule, job and location of a swap offer with its estimated earnings, once they have been priced.
QString olderDaySwapOfferCost(const QMap<QString, QString> &offer)
{
    // constFind tells an offer that has not been priced, which passes an empty QVariant, from one
    // that has a cost.
    const auto cost = offer.constFind(u"totalCost"_s);
    return ShiftCostDisplay::getSwapScheduleJobLocationCostDisplayString(
        olderDaySwapOfferJob(offer), cost == offer.constEnd() ? QVariant() : QVariant(*cost));
}

// "Noah Kim · Midday · 12/31/2026": whose shift, of which day part and day.
QString olderDaySwapWho(
    const std::optional<QString> &owner, const QString &partId, const QString &day, const older::Schedule &schedule)
{
    // Missing pieces are left out with their separator: without a known day part the text reads
    // "Noah Kim · 12/31/2026". A missing owner is replaced by the "No Name" text, so the line
    // still starts with somebody.
    QStringList parts{owner.value_or(localized("No Name"))};
    if (const auto name = schedule.getDayPartNameById(partId))
        parts << *name;
    if (!day.isEmpty())
        parts << day;
    return parts.join(u" · "_s);
}

QString olderDaySwapOfferWho(const QMap<QString, QString> &offer, const older::Schedule &schedule)
{
    // Looked up with constFind so that an absent owner becomes nullopt and gets the "No Name" text
    // above.
    const auto owner = offer.constFind(u"owner"_s);
    return olderDaySwapWho(owner == offer.constEnd() ? std::nullopt : std::optional(*owner),
        offer.value(u"swapShiftPartId"_s), offer.value(u"swapShiftDate"_s), schedule);
}

// The lines a swap adds under the own shift's: with whom and when, then the partner's shift and earnings.
QString olderDaySwapLines(const QString &who, const QString &times, const QString &cost)
{
    // Starts with a line break because it is appended to a subtitle. With times the first line
    // reads "Swap with: Noah Kim · Midday · 12/31/2026, 11:00am - 4:00pm" and the cost follows on
    // the next; without times the comma goes too.
    return u'\n' + localized("Swap with") + u": "_s + who + (times.isEmpty() ? QString() : u", "_s + times) + u'\n'
        + cost;
}

// The least height of a row of the user's own shifts: the shift card grows with its note, its positions and its
// meals and breaks; a pick-up asked of the user and an accepted one keep room for their answers.
int ownRowHeight(const OlderScheduleDetailRow &row, int state, bool elsewhere, bool pad)
{
    // The kind is tested before the state, since a pick-up request is an own row whose kind
    // appendOwnRows has changed.
    if (row.kind == OlderScheduleRowKind::PickupRequest)
        return 105;
    if (elsewhere)
        return 0;
    switch (state) {
    case older::Shift::none:
        // A plain card gets 125. One with a note, positions and a meal break gets 160 + 15 + 50 =
        // 225. The row's fields must be filled before this is called.
        return (row.hasNote ? 160 : 125) + (row.positions.isEmpty() ? 0 : 15) + (row.hasMealBreak ? 50 : 0);
    case older::Shift::acceptedDirectPickup:
        return 124;
    case older::Shift::releasedDirectly:
    case older::Shift::directReleaseAccepted:
        return pad ? 90 : 0;
    default:
        // Zero sets no least height of its own.
        return 0;
    }
}

} // namespace

// Appends the row of one own shift and, when coworkers have offered swaps for it, a row for each
// offer. The state decides the texts and which buttons the row allows; the methods behind those
// buttons test the shift again. A shift that is a SharedShift belongs to another store and gets no
// buttons, note or offers.
void OlderScheduleDayViewController::appendOwnRows(QList<OlderScheduleDetailRow> &rows, const older::Shift &shift,
    const older::Schedule &schedule, bool withEnd, const QString &storeName) const
{
    OlderScheduleDetailRow row;
    row.kind = OlderScheduleRowKind::OwnShift;
    row.key = u"own-"_s + shift.shiftId;
    row.shiftId = shift.shiftId;
    row.title = shift.shiftDurationDisplayString(withEnd);
    row.subtitle = shift.getScheduleJobLocationDisplayString();
    const auto *shared = dynamic_cast<const older::SharedShift *>(&shift);
    // For another store's shift the detail names that store, otherwise the user's own. The pick-up
    // states below overwrite it with the coworker's name.
    row.detail = shared ? shared->storeName : storeName;
    row.state = shift.getStateCode().value_or(QString());
    const int state = shift.getState();
    // A shift in a trade tells what it earns; the card of an untraded one and another store's shift do not.
    if (!shared && state != older::Shift::none)
        row.subtitle = ShiftCostDisplay::getScheduleJobLocationCostDisplayString(shift);
    // The actions of a shift of another store are that store's.
    if (!shared) {
        switch (state) {
        case older::Shift::none:
            // Only a shift from today on is given up.
            row.canRelease = m_date >= m_host.scheduleHelper().todayAtStore();
            row.canSwap = row.canRelease;
            break;
        case older::Shift::releasedDirectly:
        case older::Shift::directReleaseAccepted:
            // Only a direct release names its taker; it then falls through to the cancel button it
            // shares with the other released states.
            row.subtitle += u'\n' + localized("Released to") + u": "_s + shift.targetEmployee.value_or(QString());
            [[fallthrough]];
        case older::Shift::released:
        case older::Shift::releasedAccepted:
            row.canCancelRelease = true;
            break;
        case older::Shift::requestedSwap:
        case older::Shift::requestedSwapAccepted:
            // The coworker's shift asked for, when the schedule names it.
            if (shift.hasSwapShift())
                row.subtitle += olderDaySwapLines(
                    olderDaySwapWho(shift.swapShiftOwner, shift.swapShiftPartId.value_or(QString()),
                        shift.getSwapDateAsTitle().value_or(QString()), schedule),
                    shift.swapShiftDurationDisplayString(),
                    ShiftCostDisplay::getSwapScheduleJobLocationCostDisplayString(shift));
            // cancelSwap withdraws this swap by its trade id, so without one the button would do
            // nothing and is not offered.
            row.canCancelSwap = shift.tradeId.has_value();
            row.tradeId = shift.tradeId.value_or(QString());
            break;
        case older::Shift::swapsAccepted:
            // The texts and the button both depend on the accepted offer being found on the shift;
            // otherwise the row stays as a plain own shift in its state.
            if (const auto accepted = olderschedule::acceptedSwapOffer(shift)) {
                row.subtitle += olderDaySwapLines(olderDaySwapOfferWho(accepted->second, schedule),
                    olderDaySwapOfferTimes(accepted->second), olderDaySwapOfferCost(accepted->second));
                row.canCancelSwap = true;
                row.tradeId = accepted->first;
            }
            break;
        case older::Shift::requestedDirectPickup:
            row.kind = OlderScheduleRowKind::PickupRequest;
            // The key changes along with the kind, so a request and an own shift with the same id
            // have different keys.
            row.key = u"request-"_s + shift.shiftId;
            row.detail = localized("Pick up from:") + u' ' + shift.ownerName.value_or(localized("No Name"));
            row.state = localized("Pick up Request");
            break;
        case older::Shift::acceptedDirectPickup:
            row.detail = localized("Pick up from:") + u' ' + shift.ownerName.value_or(localized("No Name"));
            row.canCancelPickUp = true;
            break;
        default:
            break;
        }
    }
    // The note of the user's own shift here; a coworker's asked pick-up and another store's shift keep theirs.
    if (!shared && row.kind == OlderScheduleRowKind::OwnShift) {
        // The note is looked up by the whole shift here and in openNote, so the row claims a note
        // under the same lookup that opens it.
        if (const std::shared_ptr<const ShiftNoteDTO> note = m_host.scheduleHelper().shiftNote(shift)) {
            row.hasNote = true;
            row.note = note->note;
        }
    }
    // An untraded shift's card also tells its day part, its positions and its planned meals and breaks.
    if (!shared && row.kind == OlderScheduleRowKind::OwnShift && state == older::Shift::none) {
        row.shiftCard = true;
        row.dayPartName = schedule.getDayPartNameById(shift.partId).value_or(QString());
        row.positions = positionsLine(shift);
        // A plan that exists but is empty counts as no meal break, so the row neither shows the
        // line nor gets the extra 50 of height.
        if (const auto plan = m_host.scheduleHelper().mealBreakPlan(shift); plan && !plan->empty()) {
            row.hasMealBreak = true;
            row.mealBreak = displayString(plan).value_or(QString());
        }
    }
    // Computed last, since it reads the kind, note, positions and meal break set above.
    row.minHeight = ownRowHeight(row, state, shared != nullptr, m_host.isPad());
    // The row is moved away here; what follows may use the shift and its state but no longer the
    // row.
    rows.push_back(std::move(row));
    // Coworkers' offers to swap their shifts for this one, each answered on its own row.
    if (shared || state != older::Shift::swapsPending || !shift.inboundSwaps)
        return;
    for (auto it = shift.inboundSwaps->cbegin(); it != shift.inboundSwaps->cend(); ++it) {
        OlderScheduleDetailRow offer;
        offer.kind = OlderScheduleRowKind::SwapOffer;
        // The trade id makes the key, as several offers can hang on one shift and share its
        // shiftId. Answering needs both: the shift id finds the own shift and the trade id the
        // offer on it.
        offer.key = u"swapoffer-"_s + it.key();
        offer.shiftId = shift.shiftId;
        offer.tradeId = it.key();
        offer.title = olderDaySwapOfferTimes(it.value());
        offer.subtitle = olderDaySwapOfferCost(it.value());
        offer.detail = olderDaySwapOfferWho(it.value(), schedule);
        rows.push_back(std::move(offer));
    }
}

// Fills the day from the cache at once and loads the rest afterwards. The two requests differ in
// how they report a failure: m_request shows the general error alert, m_offerRequest one titled
// for a shift pick-up.
OlderScheduleDayViewController::OlderScheduleDayViewController(OlderScheduleHost &host, QDate date, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_date(date)
    , m_request(this,
          [this](const std::exception_ptr &error) {
              m_host.presentScreenAlert(KVErrorAlertControllerFactory::errorAlertControllerWithError(error));
          })
    , m_offerRequest(this, [this](const std::exception_ptr &error) {
        m_host.presentScreenAlert(ErrorAlerts::alertFor(error, localized("Shift Pickup")));
    })
{
    // Runs before the coworkers controller exists, so what rebuild calls must not use m_coworkers;
    // chosenDayPart checks it for null.
    rebuild();
    // Everyone else opens on the first day part the user works, else on the day's first.
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    std::vector<OlderScheduleCoworkersViewController::DayPart> parts;
    // Stays -1 until a day part with own shifts is met, and is raised to 0 by std::max when the
    // controller is made. With own shifts in the second and third parts it becomes 1.
    int first = -1;
    if (schedule) {
        for (const older::ClientShift &part : schedule->dayParts) {
            const QString key = MyScheduleHelper::employeeShiftKey(m_date, int(part.dayIndex)).value_or(QString());
            const auto own = schedule->employeeShifts.find(key);
            if (first < 0 && own != schedule->employeeShifts.end() && !own->second.empty())
                first = int(parts.size());
            // One shift of another store is enough to mark the day part as worked elsewhere, even
            // if the user also has a shift here.
            const bool elsewhere = own != schedule->employeeShifts.end()
                && std::ranges::any_of(own->second, [](const older::ShiftPtr &shift) {
                       return dynamic_cast<const older::SharedShift *>(shift.get()) != nullptr;
                   });
            // Every day part is added, with or without shifts, so that a position in this list
            // equals the partIndex rebuild counts for the bar.
            parts.push_back({part.shiftId, part.partName, elsewhere});
        }
    }
    OlderScheduleCoworkersViewController::Dependencies deps;
    deps.dataCache = cache;
    deps.auth = m_host.scheduleHelper().authPointer();
    deps.contactActions = m_host.contactActions();
    deps.analytics = m_host.analytics();
    // Asked at the time of a tap, so the answer follows m_viewed as later rebuilds change it.
    deps.onAvailableShifts = [this] { return m_viewed && m_viewed->available; };
    m_coworkers
        = new OlderScheduleCoworkersViewController(std::move(deps), m_date, std::move(parts), std::max(first, 0), this);
    // Connected after the controller has been built, so the day part it opens on does not arrive
    // here as a change by the user.
    connect(m_coworkers, &OlderScheduleCoworkersViewController::dayPartChanged, this,
        &OlderScheduleDayViewController::chosenDayPartChanged);
    (void)loadShiftDetails();
}

// presentReleaseFlow released the model from its unique_ptr, so a flow still up when the day goes
// has to be deleted here.
OlderScheduleDayViewController::~OlderScheduleDayViewController()
{
    if (m_releaseFlow.model)
        m_releaseFlow.model->deleteLater();
}

// Finds the posted record whose shiftID equals the shift's id and joins the short names of its
// positions, such as "GR, FR". The result is empty while the records are not loaded, when none
// matches or when the record has no positions.
std::optional<QString> OlderScheduleDayViewController::positionsText(const older::Shift &shift) const
{
    // The id is a whole decimal number, a sign allowed; anything else matches no record.
    static const QRegularExpression decimal(u"^[+-]?[0-9]+$"_s);
    bool ok = false;
    // The pattern is tested first because toLongLong by itself also accepts surrounding white
    // space. A number too large for 64 bits leaves ok false and is treated like any other id that
    // matches nothing.
    const qlonglong id = decimal.match(shift.shiftId).hasMatch() ? shift.shiftId.toLongLong(&ok) : 0;
    if (!ok)
        return std::nullopt;
    const auto record = std::ranges::find_if(
        m_postedRecords, [id](const std::shared_ptr<ShiftDTO> &r) { return r && r->shiftID == id; });
    if (record == m_postedRecords.end() || !(*record)->laborPositions || (*record)->laborPositions->empty())
        return std::nullopt;
    QStringList names;
    for (const LaborPositionDTOPtr &position : *(*record)->laborPositions)
        if (position)
            names << position->shortName;
    return names.join(u", "_s);
}

QString OlderScheduleDayViewController::positionsLine(const older::Shift &shift) const
{
    const auto names = positionsText(shift);
    return names ? localized("Position(s)") + u' ' + *names : QString();
}

// Second stage of filling the day: first the meal break rules, then the posted records of the
// user's shifts. The day may be closed during either wait, so self is checked after each before a
// member is touched. On both normal ends the rows are rebuilt first and the event is logged from
// them.
QCoro::Task<void> OlderScheduleDayViewController::loadShiftDetails()
{
    const QPointer<OlderScheduleDayViewController> self(this);
    // The day's rules may come from their valid cache: they change with the store's rules, not by the day.
    auto rules = m_host.scheduleHelper().loadMealBreakRules(RefreshPolicy::useCache, m_date);
    co_await std::move(rules);
    if (!self)
        co_return;
    // The spinner goes with the rules; the posted records below only add lines as they come.
    self->m_loading = false;
    Q_EMIT self->loadingChanged();
    // The user's posted records from the start of the day's first own shift to a day past its last one's end.
    MyScheduleHelper &helper = self->m_host.scheduleHelper();
    KVDataCache *cache = helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    std::optional<std::int64_t> owner;
    std::optional<Instant> from;
    std::optional<Instant> to;
    if (schedule)
        for (const older::ClientShift &part : schedule->dayParts) {
            const auto own = schedule->employeeShifts.find(
                MyScheduleHelper::employeeShiftKey(self->m_date, int(part.dayIndex)).value_or(QString()));
            if (own == schedule->employeeShifts.end())
                continue;
            for (const older::ShiftPtr &shift : own->second) {
                // Stays false for a null shift or an owner id that is no number, and the shift is
                // then skipped below together with one that has no start and one of another store.
                bool ok = false;
                const qlonglong id = shift ? shift->ownerId.toLongLong(&ok) : 0;
                const auto start = shift ? shift->getStartDate() : std::nullopt;
                // A shift without an end counts as ending at its start, so it can still widen the
                // range.
                const auto end = shift ? shift->getEndDate().value_or(start.value_or(Instant())) : Instant();
                if (!ok || !start || dynamic_cast<const older::SharedShift *>(shift.get()))
                    continue;
                owner = id;
                // Widens the range to the earliest start and the latest end. Shifts from 9:00 to
                // 13:00 and 17:00 to 22:00 give 9:00 to 22:00, and the request below then runs
                // until 22:00 of the next day.
                from = from ? std::min(*from, *start) : *start;
                to = to ? std::max(*to, end) : end;
            }
        }
    if (!owner || !from || !to) {
        // No own shift here means no records to fetch, but the rules have arrived and the event
        // still has to be sent.
        self->rebuild();
        self->logViewed();
        co_return;
    }
    std::vector<std::shared_ptr<ShiftDTO>> records;
    try {
        auto load = helper.loadPostedShifts(*owner, *from, to->addingSeconds(24 * 60 * 60));
        auto loaded = co_await std::move(load);
        records = std::move(loaded);
    } catch (const CancellationError &) {
        // A cancelled load must end the coroutine and not go on as if the records had merely
        // failed, so it is passed on ahead of the general handler.
        throw;
    } catch (...) {
        // Without the records the cards show no positions.
    }
    if (!self)
        co_return;
    // Stored before the rebuild, which reads the records for the positions and for the overlap of
    // a swap offer. After a failed load the list is empty.
    self->m_postedRecords = std::move(records);
    self->rebuild();
    // Told once the card shows all it has: its positions and its meals and breaks.
    self->logViewed();
}

// To be called once the cache holds the new schedule, since rebuild reads it there. The posted
// records are not fetched again here.
void OlderScheduleDayViewController::scheduleReloaded()
{
    rebuild();
    // A trade taken or answered changes who works the day part too.
    m_coworkers->load();
}

bool OlderScheduleDayViewController::isPad() const
{
    return m_host.isPad();
}

void OlderScheduleDayViewController::openNote(const QString &shiftId)
{
    // The shift is looked up afresh, so a tap on a row whose shift or note has gone since opens
    // nothing.
    const std::shared_ptr<older::Shift> shift = ownShift(shiftId);
    const std::shared_ptr<const ShiftNoteDTO> note = shift ? m_host.scheduleHelper().shiftNote(*shift) : nullptr;
    if (!note || covered())
        return;
    m_note = new OlderScheduleNoteController(note->note, shift->ownerName.value_or(QString()), this);
    connect(m_note, &OlderScheduleNoteController::closed, this, &OlderScheduleDayViewController::closeNote);
    Q_EMIT sheetChanged();
}

void OlderScheduleDayViewController::closeNote()
{
    dropSheet(m_note);
}

void OlderScheduleDayViewController::close()
{
    // Logged before the host is told, because closeDay may end this controller. The flag says
    // whether the day was last told as one of shifts to pick up.
    analytics().logShiftDetailsBackButtonClicked(m_viewed && m_viewed->available);
    m_host.closeDay();
}

QString OlderScheduleDayViewController::title() const
{
    // Today's day says so after its date, as its row in the week list does.
    return OlderScheduleListViewController::dayText(m_date, m_date == m_host.scheduleHelper().todayAtStore());
}

QString OlderScheduleDayViewController::timeOff() const
{
    return m_host.scheduleHelper().approvedTimeOffs(m_date).timeOffs.join(u'\n');
}

// Rebuilds everything the day shows from the cached schedule, day part by day part: heading, own
// shifts, then open shifts and offers. Rows are collected in local lists and stored near the end,
// so no half-built day is seen. It may start pricing, whose end calls it once more;
// m_pricedSchedule keeps that from repeating.
void OlderScheduleDayViewController::rebuild()
{
    MyScheduleHelper &helper = m_host.scheduleHelper();
    KVDataCache *cache = helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    const bool withEnd = helper.auth().hasEmployeePermission(KV_PERM::showShiftEndTimes);
    const bool showNonOverlapping = helper.auth().hasClientPermission(KV_PERM::nonOverlappingShiftsAvailable);
    const QString storeName = helper.auth().clientName();
    QList<OlderScheduleDetailRow> rows;
    // The first row that tells the analytics what the day shows.
    std::optional<ViewedEvent> viewed;
    // Some day part lists open shifts, or would but for the filter: the filter button is offered.
    bool onAvailable = false;
    // The shifts of a schedule not yet priced, each of the user's alone, a day part's open ones together.
    const bool pricing = schedule && m_pricedSchedule.lock() != schedule && helper.auth().showShiftCostInfo()
        && helper.estimatedEaringsService();
    // One inner list per own shift and one per day part for its open shifts. Two own shifts and a
    // day part with three open ones give three groups of 1, 1 and 3.
    std::vector<std::vector<older::ShiftPtr>> toPrice;
    std::vector<DayPartSegment> segments;
    if (schedule) {
        int partIndex = -1;
        for (const older::ClientShift &part : schedule->dayParts) {
            ++partIndex;
            const QString key = MyScheduleHelper::employeeShiftKey(m_date, int(part.dayIndex)).value_or(QString());
            const auto own = schedule->employeeShifts.find(key);
            const auto open = schedule->availableShifts.find(key);
            // The user's own shifts, then the pick-ups coworkers asked of the user directly: those count as
            // the user's own, never as shifts to pick up.
            std::vector<older::ShiftPtr> mine;
            std::vector<older::ShiftPtr> offered;
            if (own != schedule->employeeShifts.end())
                std::ranges::copy_if(
                    own->second, std::back_inserter(mine), [](const auto &shift) { return shift != nullptr; });
            if (open != schedule->availableShifts.end())
                for (const older::ShiftPtr &shift : open->second)
                    if (shift)
                        (olderschedule::isDirectPickup(*shift) ? mine : offered).push_back(shift);
            // Own shifts were added before the direct pick-ups, so mine.front() below is a real
            // own shift whenever there is one.
            const bool ownHere = !mine.empty();
            // The store's open shifts and its bulk offers of the day part, filtered and ordered as one list.
            const auto bulk = bulkOffersFor(key);
            offered.insert(offered.end(), bulk.begin(), bulk.end());
            // A day part the user already works lists open shifts only if the store's permission
            // allows it. Without it they are neither shown, priced nor counted as filtered out.
            const bool listsOpen = !offered.empty() && (!ownHere || showNonOverlapping);
            if (pricing) {
                // Another store's shift shows no earnings here.
                for (const older::ShiftPtr &shift : mine)
                    if (!dynamic_cast<const older::SharedShift *>(shift.get()))
                        toPrice.push_back({shift});
                // Unfiltered, so a changed filter shows them priced; bulk offers are not the day part's own.
                std::vector<older::ShiftPtr> openShifts;
                std::ranges::copy_if(offered, std::back_inserter(openShifts), [](const auto &s) { return !s->isBulk; });
                if (listsOpen && !openShifts.empty())
                    toPrice.push_back(std::move(openShifts));
            }
            const auto shown = listsOpen ? MyScheduleHelper::sortAvailableShifts(helper.filterAvailableShifts(offered))
                                         : std::vector<older::ShiftPtr>();
            // The filter hides every open shift of the day part: a card says so and offers to reset it.
            const bool filteredOut = listsOpen && shown.empty();
            const bool openHere = !shown.empty();
            onAvailable = onAvailable || openHere || filteredOut;
            // A day part with nothing to show gets neither a heading nor an entry in the bar,
            // though partIndex has already counted it.
            if (!ownHere && !openHere && !filteredOut)
                continue;
            OlderScheduleDetailRow header;
            header.kind = OlderScheduleRowKind::DayPart;
            // rowOfDayPart finds this heading again by the same "part-" prefix and key, so both
            // have to change together.
            header.key = u"part-"_s + key;
            header.title = part.partName;
            rows.push_back(std::move(header));
            // The bar names the user's shift by its start, else the count of the day part's shifts to pick up.
            const QString prefix = showNonOverlapping ? QString() : part.partName + u": "_s;
            // Counted before the filter. If three shifts are open and the filter leaves one, the
            // bar still takes the plural text.
            const std::size_t openCount = offered.size();
            const QString segment = ownHere ? prefix + mine.front()->shiftDurationDisplayString(false)
                : openCount == 0            ? QString()
                                 : prefix + localized(openCount == 1 ? "Shift Available" : "Shifts Available");
            // partIndex is the place among all of the schedule's day parts, not in the bar. If the
            // second of three parts has nothing to show, the bar's two entries carry 0 and 2.
            segments.push_back({key, segment, partIndex});
            // Each group of the day part under its own heading: the user's shift (a pick-up asked of the user
            // reads as available to him), then the open shifts.
            const auto groupHeader = [&](const QString &id, const char *text) {
                OlderScheduleDetailRow group;
                group.kind = OlderScheduleRowKind::DayPart;
                group.groupHeader = true;
                // The prefix keeps the key of this heading apart from that of the day part itself
                // and of the other group.
                group.key = id + key;
                group.title = QLocale().toUpper(localized(text));
                group.minHeight = m_host.isPad() ? 54 : 48;
                rows.push_back(std::move(group));
            };
            if (ownHere) {
                // The first shift decides the heading for the whole group, so a request listed
                // after an own shift still stands under the user's shifts.
                const int state = mine.front()->getState();
                const bool askedOfUser
                    = state == older::Shift::requestedDirectPickup || state == older::Shift::acceptedDirectPickup;
                groupHeader(u"mine-"_s, askedOfUser ? "AvailableShift" : "MyShift");
            }
            for (const older::ShiftPtr &shift : mine) {
                appendOwnRows(rows, *shift, *schedule, withEnd, storeName);
                if (!viewed)
                    viewed = viewedEventFor(*shift, shift->shiftDurationDisplayString(withEnd));
            }
            // Open shifts to pick up (offers answered at once are not among them), or the filter hiding all.
            if (!viewed && (filteredOut || std::ranges::any_of(shown, [](const older::ShiftPtr &s) {
                    return s && !s->isBulk && !s->offered;
                }))) {
                // Taken only while no own shift has given an event. The count is that of the
                // filtered list, bulk and offered shifts included, and is 0 when the filter hides
                // them all.
                viewed = ViewedEvent{.available = true,
                    .state = {},
                    .facts = {},
                    .shiftCount = int(shown.size()),
                    .filters = !filterEmpty()};
            }
            if (openHere || filteredOut)
                groupHeader(u"available-"_s, "AvailableShifts");
            if (filteredOut) {
                OlderScheduleDetailRow card;
                card.kind = OlderScheduleRowKind::NoShifts;
                card.key = u"filtered-"_s + key;
                card.filtered = true;
                card.title = localized("No shifts match your filters");
                card.subtitle = localized("Try adjusting or resetting your filters to find more options.");
                card.minHeight = 148;
                rows.push_back(std::move(card));
            }
            if (openHere) {
                for (const older::ShiftPtr &shift : shown) {
                    if (!shift)
                        continue;
                    // Bulk offers are tested before offered ones, so a shift marked as both
                    // becomes a bulk row, whose buttons go through the bulk calls.
                    if (shift->isBulk) {
                        OlderScheduleDetailRow row;
                        row.kind = OlderScheduleRowKind::BulkOffer;
                        row.key = u"bulk-"_s + shift->shiftId;
                        row.shiftId = shift->shiftId;
                        row.title = shift->shiftDurationDisplayString(withEnd);
                        row.subtitle = ShiftCostDisplay::getScheduleJobLocationCostDisplayString(*shift) + u'\n'
                            + slotsText(shift->bulkOffersCount);
                        row.detail = localized("House Shift");
                        row.state = localized("Pre-approved");
                        row.minHeight = 128;
                        rows.push_back(std::move(row));
                        continue;
                    }
                    if (shift->offered) {
                        // Offered to the user by the store: taken or declined at once.
                        OlderScheduleDetailRow row;
                        row.kind = OlderScheduleRowKind::OfferedShift;
                        row.key = u"offered-"_s + shift->shiftId;
                        row.shiftId = shift->shiftId;
                        row.title = shift->shiftDurationDisplayString(withEnd);
                        row.subtitle = ShiftCostDisplay::getScheduleJobLocationCostDisplayString(*shift);
                        row.detail = localized("House Shift");
                        // Bulk rows carry this label without a test because bulkOffersFor returns
                        // none while the setting is off. An ordinary offer can appear either way,
                        // so it has to ask.
                        row.state = helper.isPreApprovedOffersEnabled() ? localized("Pre-approved") : QString();
                        row.minHeight = 105;
                        rows.push_back(std::move(row));
                        continue;
                    }
                    OlderScheduleDetailRow row;
                    row.kind = OlderScheduleRowKind::AvailableShift;
                    row.key = u"open-"_s + shift->shiftId;
                    row.shiftId = shift->shiftId;
                    row.title = shift->shiftDurationDisplayString(withEnd);
                    row.subtitle = ShiftCostDisplay::getScheduleJobLocationCostDisplayString(*shift);
                    row.detail = shift->ownerName.value_or(QString());
                    // A pick-up already asked for can be withdrawn but not asked again, so the two
                    // buttons exclude each other.
                    const bool pending = olderschedule::isPendingPickup(*shift);
                    row.state = pending ? localized("Requested Pickup") : QString();
                    row.canPickUp = !pending;
                    row.canCancelPickUp = pending;
                    rows.push_back(std::move(row));
                }
            }
        }
    }
    // Tested before the coworkers row is added, which would otherwise make the list look filled.
    // It also covers a missing schedule.
    if (rows.isEmpty()) {
        OlderScheduleDetailRow none;
        none.kind = OlderScheduleRowKind::NoShifts;
        none.key = u"none"_s;
        none.title = localized("No shifts on this day.");
        rows.push_back(std::move(none));
        viewed = ViewedEvent{.state = u"not scheduled"_s};
    }
    m_viewed = std::move(viewed);
    if (schedule && !schedule->dayParts.empty()) {
        OlderScheduleDetailRow coworkers;
        coworkers.kind = OlderScheduleRowKind::Coworkers;
        coworkers.key = u"coworkers"_s;
        rows.push_back(std::move(coworkers));
    }
    // Depends on the posted records, so it is empty on the first build and can appear once
    // loadShiftDetails has stored them.
    m_overlapWarning = schedule ? swapOfferOverlap(*schedule) : QString();
    m_dayPartSegments = std::move(segments);
    m_onAvailableShifts = onAvailable;
    m_bulkOffersListed = std::ranges::any_of(
        rows, [](const OlderScheduleDetailRow &r) { return r.kind == OlderScheduleRowKind::BulkOffer; });
    // The bar, the warning and the flags are set before the rows and the signal go out, so a
    // listener that reads them finds values of the same build.
    m_rows.setItems(std::move(rows));
    Q_EMIT rowsChanged();
    if (pricing) {
        // Marked before pricing starts, not after: priceShifts ends in rebuild, and with the mark
        // still missing that rebuild would price the same schedule again without end. A reload
        // brings a new schedule object and so a new pricing.
        m_pricedSchedule = schedule;
        (void)priceShifts(std::move(toPrice));
    }
}

QStringList OlderScheduleDayViewController::dayPartTitles() const
{
    QStringList titles;
    for (const DayPartSegment &segment : m_dayPartSegments)
        titles << segment.title;
    return titles;
}

// Turns the coworkers' day part into a place in the bar. It is -1 when that part has no entry
// there, as with a day part that shows nothing.
int OlderScheduleDayViewController::chosenDayPart() const
{
    const int part = m_coworkers ? m_coworkers->dayPartIndex() : -1;
    const auto found = std::ranges::find_if(
        m_dayPartSegments, [part](const DayPartSegment &segment) { return segment.partIndex == part; });
    return found == m_dayPartSegments.end() ? -1 : int(found - m_dayPartSegments.begin());
}

// Goes from a place in the bar to the row of the day part's heading, or -1 when the place is out
// of range.
int OlderScheduleDayViewController::rowOfDayPart(int index) const
{
    if (index < 0 || std::size_t(index) >= m_dayPartSegments.size())
        return -1;
    const QString key = u"part-"_s + m_dayPartSegments[std::size_t(index)].key;
    const auto &items = m_rows.items();
    const auto found = std::ranges::find_if(items, [&](const OlderScheduleDetailRow &row) { return row.key == key; });
    return found == items.end() ? -1 : int(found - items.begin());
}

void OlderScheduleDayViewController::chooseDayPart(int index)
{
    if (index < 0 || std::size_t(index) >= m_dayPartSegments.size())
        return;
    // The user reads the chosen day part now, even where the whole day fits and the list cannot turn.
    readRow(rowOfDayPart(index));
    // The place in the bar is translated back: with entries carrying 0 and 2, choosing index 1
    // shows the coworkers of day part 2.
    m_coworkers->setDayPartIndex(m_dayPartSegments[std::size_t(index)].partIndex);
}

// Tells where a coworker's swap offer would clash with a shift the user already has. It compares
// one offer with the posted records and returns the text for the first record that overlaps, or an
// empty text.
QString OlderScheduleDayViewController::swapOfferOverlap(const older::Schedule &schedule) const
{
    // The offer of the day's first own shift that has any, in day-part order.
    const QMap<QString, QString> *offer = nullptr;
    for (const older::ClientShift &part : schedule.dayParts) {
        const auto own = schedule.employeeShifts.find(
            MyScheduleHelper::employeeShiftKey(m_date, int(part.dayIndex)).value_or(QString()));
        if (own == schedule.employeeShifts.end())
            continue;
        for (const older::ShiftPtr &shift : own->second)
            if (shift && shift->hasSwaps() && !dynamic_cast<const older::SharedShift *>(shift.get())) {
                // The address points into the schedule's own map, and std::as_const picks the
                // const first(), which returns a reference without detaching the map. The pointer
                // is good as long as the caller holds the schedule.
                offer = &std::as_const(*shift->inboundSwaps).first();
                break;
            }
        if (offer)
            break;
    }
    if (!offer)
        return {};
    // The offer's times as the server writes them, read in the server's zone.
    const auto at = [offer](const QString &which) {
        const QChar zero(u'0');
        // Hour and minute are padded to two digits, so 9, 5 and "am" become "09:05am". The
        // argument, "Start" or "End", completes the name of the field that is read.
        const QString time = u"%1:%2%3"_s.arg(offer->value(u"swapShift%1Hour"_s.arg(which)).toInt(), 2, 10, zero)
                                 .arg(offer->value(u"swapShift%1Minute"_s.arg(which)).toInt(), 2, 10, zero)
                                 .arg(offer->value(u"swapShift%1Ampm"_s.arg(which)));
        return KVDateTime::serverDateFromDateString(
            offer->value(u"swapShiftDate"_s), time, QString::fromUtf16(serverTimeZoneName));
    };
    const auto start = at(u"Start"_s);
    const auto end = at(u"End"_s);
    // Without two readable times in rising order there is no span to compare, and no warning is
    // given.
    if (!start || !end || !(*start < *end))
        return {};
    const QString zone = m_host.scheduleHelper().auth().clientTimeZoneName();
    for (const std::shared_ptr<ShiftDTO> &record : m_postedRecords) {
        if (!record)
            continue;
        const auto from = KVDateTime::serverHyphenFromatDateFromDateString(record->startDate, record->startTime, zone);
        if (!from)
            continue;
        // The record holds a length in minutes, not an end. One from 9:00 with 300 minutes ends at
        // 14:00, and against an offer from 13:00 to 17:00 the text is made for 13:00 to 14:00.
        const Instant to = kvAddMinutes(*from, int(record->duration));
        // Shifts that only touch do not overlap.
        if (*from < *end && *start < to)
            return olderschedule::overlapText({std::max(*from, *start), std::min(to, *end)});
    }
    return {};
}

bool OlderScheduleDayViewController::bulkBannerShown() const
{
    // Needs a bulk row in the last build as well as the stored flag, so a filter that hides the
    // bulk offers hides the banner too.
    return m_bulkOffersListed && !UserDefaults::standard().value(olderDayBulkBannerHiddenKey).toBool();
}

void OlderScheduleDayViewController::closeBulkBanner()
{
    // Closed for good: on every later visit as well.
    UserDefaults::standard().setValue(olderDayBulkBannerHiddenKey, true);
    // The rows have not changed; the signal tells listeners to ask bulkBannerShown again.
    Q_EMIT rowsChanged();
}

// Searches the schedule's open shifts of this day without applying the filter, so a shift can be
// acted on even if a filter set meanwhile hides it. Null means the shift has gone or no schedule
// is loaded.
std::shared_ptr<older::Shift> OlderScheduleDayViewController::availableShift(const QString &shiftId) const
{
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule)
        return nullptr;
    for (const older::ClientShift &part : schedule->dayParts) {
        const auto found = schedule->availableShifts.find(
            MyScheduleHelper::employeeShiftKey(m_date, int(part.dayIndex)).value_or(QString()));
        if (found == schedule->availableShifts.end())
            continue;
        for (const older::ShiftPtr &shift : found->second)
            if (shift && shift->shiftId == shiftId)
                return shift;
    }
    return nullptr;
}

std::vector<std::shared_ptr<older::Shift>> OlderScheduleDayViewController::bulkOffersFor(const QString &shiftKey) const
{
    const MyScheduleHelper &helper = m_host.scheduleHelper();
    if (!helper.isPreApprovedOffersEnabled())
        return {};
    return helper.getBulkOffers(shiftKey);
}

// Searches the helper's whole list of bulk offers, not just this day's. While the setting is off
// it finds nothing, which also stops the accept, confirm and decline calls that start with it.
std::shared_ptr<older::Shift> OlderScheduleDayViewController::bulkOfferShift(const QString &shiftId) const
{
    const MyScheduleHelper &helper = m_host.scheduleHelper();
    if (!helper.isPreApprovedOffersEnabled())
        return nullptr;
    for (const auto &shift : helper.bulkOfferShifts())
        if (shift->shiftId == shiftId)
            return shift;
    return nullptr;
}

QString OlderScheduleDayViewController::slotsText(std::int64_t count)
{
    if (count == 1)
        return u"1 "_s + localized("available slot");
    return QString::number(count) + u' ' + localized("available slots");
}

// Takes the member pointer by reference so that it can clear it. A second call finds null and
// returns, which lets closeSheets and a sheet's own callback both ask for the end.
template <class Sheet> void OlderScheduleDayViewController::dropSheet(Sheet *&sheet)
{
    if (!sheet)
        return;
    // A sheet ends from its own handlers: it goes once they have returned.
    sheet->deleteLater();
    sheet = nullptr;
    Q_EMIT sheetChanged();
}

// May be called with nothing open: each step returns at once when its sheet is missing and sends
// no signal.
void OlderScheduleDayViewController::closeSheets()
{
    dropSheet(m_pickup);
    dropSheet(m_release);
    dropSheet(m_swap);
    dropReleaseFlow();
    closeFilter();
    closeNote();
}

// Gives the open shifts and bulk offers that compete with the chosen shift, which are those of its
// own day part after the filter. The result is empty when no day part lists the shift.
std::vector<std::shared_ptr<older::Shift>> OlderScheduleDayViewController::filteredOpenShiftsWith(
    const QString &shiftId) const
{
    MyScheduleHelper &helper = m_host.scheduleHelper();
    KVDataCache *cache = helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule)
        return {};
    for (const older::ClientShift &part : schedule->dayParts) {
        const QString key = MyScheduleHelper::employeeShiftKey(m_date, int(part.dayIndex)).value_or(QString());
        const auto open = schedule->availableShifts.find(key);
        if (open == schedule->availableShifts.end())
            continue;
        // As the rows are built: a pick-up asked of the user directly is the user's own, not an open shift.
        std::vector<older::ShiftPtr> offered;
        // Noted while the unfiltered list is read, so the day part is found even if the filter
        // hides the chosen shift itself.
        bool holds = false;
        for (const older::ShiftPtr &shift : open->second)
            if (shift && !olderschedule::isDirectPickup(*shift)) {
                offered.push_back(shift);
                holds = holds || shift->shiftId == shiftId;
            }
        if (!holds)
            continue;
        const auto bulk = bulkOffersFor(key);
        offered.insert(offered.end(), bulk.begin(), bulk.end());
        return helper.filterAvailableShifts(offered);
    }
    return {};
}

// Logs the tap, asks the user when the store prefers its own shifts to be taken first, then opens
// the sheet. The log comes before the question, so a tap that ends in cancel is recorded as well.
void OlderScheduleDayViewController::beginPickup(const QString &shiftId)
{
    const std::shared_ptr<older::Shift> shift = availableShift(shiftId);
    if (!shift || covered())
        return;
    MyScheduleHelper &helper = m_host.scheduleHelper();
    AnalyticsEventLogger::ShiftFacts facts;
    facts.time = shift->shiftDurationDisplayString(helper.auth().hasEmployeePermission(KV_PERM::showShiftEndTimes));
    facts.schedule = shift->scheduleJob;
    facts.job = shift->jobJob;
    facts.location = shift->loc;
    facts.estimatedEarings = helper.auth().showShiftCostInfo();
    AnalyticsEventLogger([logger = m_host.analytics()] { return logger; })
        .logPickupAvailableShift(facts, shift->house ? u"House Shift"_s : u"Employee"_s,
            shift->offered || shift->isBulk ? u"Pre-approved"_s : u"Default"_s);

    // The store may want its own open shifts taken before a coworker's: the user is asked first.
    if (!shift->house && !helper.auth().hasClientPermission(KV_PERM::pickUpCoworkerShift)) {
        // The question comes only if a house shift is among the filtered shifts of that day part.
        // A coworker's shift beside one raises the alert; if the filter hides the house shift, the
        // sheet opens directly.
        const auto open = filteredOpenShiftsWith(shiftId);
        if (std::ranges::any_of(open, [](const auto &other) { return other && other->house; })) {
            Alert alert
                = KVAlertFactory::kvDefaultAlertController(localized("PickupShift"), localized("PickupShiftAlertMsg"));
            alert.accessibilityIdentifier = u"olderSchedulePickupWarning"_s;
            alert.buttons.push_back(AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}});
            alert.buttons.push_back(
                AlertButton{localized("OK"), AlertButton::Style::defaultStyle, [day = QPointer(this), shiftId] {
                                if (day)
                                    day->openPickupSheet(shiftId);
                            }});
            m_host.trackEvent(u"Alert"_s, alert.title, alert.message);
            m_host.presentScreenAlert(std::move(alert));
            // The sheet must not open behind the alert; its OK button opens it through
            // openPickupSheet.
            return;
        }
    }
    if (shift->house)
        AnalyticsEventLogger([logger = m_host.analytics()] { return logger; }).logSelectedOpenHouseShiftEvent();
    openPickupSheet(shiftId);
}

void OlderScheduleDayViewController::openPickupSheet(const QString &shiftId)
{
    // Read again: the schedule may have reloaded while the user was asked.
    const std::shared_ptr<older::Shift> shift = availableShift(shiftId);
    if (!shift || covered())
        return;
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    // The sheet keeps the chosen shift's id and day: a reload meanwhile cannot move it to another row.
    OlderSchedulePickupViewController::Shift chosen{shiftId, m_date, shift->shiftDurationDisplayString(true),
        schedule ? olderschedule::overlapWithOwnShifts(*schedule, m_date, *shift) : QString()};
    // The sheet is a child of the day and gets a guarded pointer for its closing callback, which
    // clears m_pickup through dropSheet.
    m_pickup = new OlderSchedulePickupViewController(
        m_host, std::move(chosen),
        [day = QPointer(this)] {
            if (day)
                day->dropSheet(day->m_pickup);
        },
        this);
    Q_EMIT sheetChanged();
}

// Opens the swap sheet for an untraded own shift. The id must also be a number, since the trades
// are sent by number; otherwise nothing is logged or opened.
void OlderScheduleDayViewController::beginSwap(const QString &shiftId)
{
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule || covered() || !olderschedule::shiftNumber(shiftId))
        return;
    const auto [shift, partName] = olderschedule::ownShift(*schedule, m_date, shiftId);
    if (!shift || shift->getState() != older::Shift::none)
        return;
    analytics().logShiftDetailsSwapClicked();
    // Besides the id and the day the sheet is given the shift itself, which keeps that object
    // alive even if the schedule is replaced.
    OlderScheduleSwapViewController::Shift chosen{shiftId, m_date,
        partName + u"  "_s + shift->shiftDurationDisplayString(true),
        ShiftCostDisplay::getScheduleJobLocationCostDisplayString(*shift), shift};
    m_swap = new OlderScheduleSwapViewController(
        m_host, std::move(chosen),
        [day = QPointer(this)] {
            if (day)
                day->dropSheet(day->m_swap);
        },
        this);
    Q_EMIT sheetChanged();
    // Loaded only after m_swap is set and announced, so whatever the load reports concerns a sheet
    // the page already knows.
    m_swap->load();
}

// Finds one of the user's shifts of this day, or null without a cache, a schedule or a match. The
// trade methods call it at the time of the tap and give up on null.
std::shared_ptr<older::Shift> OlderScheduleDayViewController::ownShift(const QString &shiftId) const
{
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    return schedule ? olderschedule::ownShift(*schedule, m_date, shiftId).first : nullptr;
}

bool OlderScheduleDayViewController::filterEmpty() const
{
    return m_host.scheduleHelper().isAvailableShiftsFilterEmpty();
}

// Creates a fresh filter model for each opening from the jobs, schedules and locations of the
// helper. Its two signals lead to applyFilter and cancelFilter, which both end by destroying it.
void OlderScheduleDayViewController::openFilter()
{
    if (covered())
        return;
    MyScheduleHelper &helper = m_host.scheduleHelper();
    m_filter.reset(new AvailableShiftsFilterViewModel(helper.assignedJobs(), helper.assignedSchedules(),
        helper.assignedLocationNames(), helper.filterDataSource(),
        helper.auth().hasEmployeePermission(KV_PERM::showShiftEndTimes), m_host.analytics()));
    connect(
        m_filter.get(), &AvailableShiftsFilterViewModel::finished, this, &OlderScheduleDayViewController::applyFilter);
    connect(m_filter.get(), &AvailableShiftsFilterViewModel::cancelled, this,
        &OlderScheduleDayViewController::cancelFilter);
    Q_EMIT filterChanged();
    Q_EMIT sheetChanged();
}

// Drops the filter without saving or logging, as closeSheets needs it. When none is open it stays
// silent.
void OlderScheduleDayViewController::closeFilter()
{
    if (!m_filter)
        return;
    m_filter.reset();
    Q_EMIT filterChanged();
    Q_EMIT sheetChanged();
}

void OlderScheduleDayViewController::cancelFilter()
{
    if (!m_filter)
        return;
    // Has to come before closeFilter, which destroys the model that does the logging.
    m_filter->logCancelAction();
    closeFilter();
}

void OlderScheduleDayViewController::applyFilter()
{
    if (!m_filter)
        return;
    m_filter->logDoneAction();
    // Saving must precede the rebuild, because the rows are filtered through the helper and not
    // through this model.
    m_filter->save();
    // Released before the rebuild and the signals, so listeners already find the filter closed and
    // the new rows in place.
    m_filter.reset();
    rebuild();
    Q_EMIT filterChanged();
    Q_EMIT sheetChanged();
}

// Saves an empty filter and rebuilds, which brings back the open shifts behind a "No shifts match
// your filters" card. No sheet is involved, so sheetChanged is not sent; without a data source the
// rows are rebuilt with the filter as it was.
void OlderScheduleDayViewController::resetFilter()
{
    if (AvailableShiftsFilterDataSourceProtocol *source = m_host.scheduleHelper().filterDataSource())
        source->save(AvailableShiftsFilterModel{});
    rebuild();
    Q_EMIT filterChanged();
}

} // namespace kv
