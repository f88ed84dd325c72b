#include "myschedule/daydetails/myscheduledetailsnewdesignviewmodel.h"

#include "myschedule/daydetails/daydetailscosts.h"
#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/daydetails/myscheduleeveryoneelseviewmodel.h"
#include "myschedule/daydetails/myscheduleinfobuilder.h"
#include "myschedule/daydetails/myshiftcards.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/daydetails/shiftoverlaps.h"
#include "myschedule/daydetails/shiftoverlapsservice.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/myschedulerows.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/tradeflowsprotocol.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storeformatters.h"
#include "dto/rules/breakruleset.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/errormodel.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

struct MyScheduleDetailsNewDesignViewModel::Loaded {
    std::uint64_t generation = 0;
    MyShiftDayData data;
    /** The row's shifts, copied and priced for the cards. */
    std::optional<ShiftItemType> row;
    /** Where the shift a swap asked of the user would give overlaps the user's others that day. */
    std::optional<ShiftOverlaps::Interval> overlap;
};

// Outside the anonymous namespace: the coroutine frame must not hold file-local types.
namespace daydetailsloads {

/**
 * The meal-and-break plan of a regular shift's (copied) record. Rules that cannot be loaded plan
 * nothing; the planned breaks and the rule mapping fail the load.
 */
QCoro::Task<void> loadMealBreakPlan(
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, ShiftItemType row, QString timeZone)
{
    const ShiftDTOPtr shift = row.shift();
    const auto trade = shift ? shift->trade() : std::nullopt;
    const bool regular = row.kind() == ShiftItemType::Kind::regular
        && (!trade || trade->type == ShiftTradeType::pickup || trade->type == ShiftTradeType::possiblePickup);
    if (!regular)
        co_return;
    const auto times = ShiftItemType::duration(*shift, timeZone);
    if (!times)
        co_return;
    auto ruleSetLoad = service->fetchBreakRuleSet(RefreshPolicy::useCache);
    auto mappingLoad = service->fetchBreakRuleSetEmpMapping(RefreshPolicy::useCache);
    const auto ruleSet = co_await std::move(ruleSetLoad);
    std::optional<MyScheduleDetailsServiceProtocol::ShiftBreaks> breaks;
    if (ruleSet && ruleSet->applyToShifts()) {
        auto breaksLoad = service->fetchMBPShiftMapping(RefreshPolicy::useCache, shift->startDate);
        auto placed = co_await std::move(breaksLoad);
        breaks = std::move(placed);
    }
    const auto mapping = co_await std::move(mappingLoad);
    (void)MyScheduleInfoBuilder::applyMBP(*shift, ruleSet.get(), mapping, breaks, *times, timeZone);
}

/**
 * The shift a swap asked of the user would give (the first request's), and the user's shift it takes;
 * none for any other row.
 */
std::optional<std::pair<ShiftDTOPtr, ShiftDTOPtr>> swapTakenAndGiven(
    const ShiftItemType &row, const std::vector<ShiftDTOPtr> &tradeShifts)
{
    const ShiftDTOPtr own = row.shift();
    const auto trade = own ? own->trade() : std::nullopt;
    if (row.kind() != ShiftItemType::Kind::regular || !trade || trade->type != ShiftTradeType::swapAcceptor
        || !trade->source)
        return std::nullopt;
    const std::int64_t sourceId = trade->source->sourceId;
    const auto taken
        = std::ranges::find_if(tradeShifts, [sourceId](const ShiftDTOPtr &s) { return s && s->shiftID == sourceId; });
    if (taken == tradeShifts.end())
        return std::nullopt;
    return std::pair(*taken, own);
}

// All leave at once and are awaited in order; the first failure fails the load.
QCoro::Task<std::shared_ptr<MyScheduleDetailsNewDesignViewModel::Loaded>> loadDayDetails(
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, std::shared_ptr<ShiftTradeServiceProtocol> trades,
    std::shared_ptr<EstimatedEaringsServiceProtocol> earnings, std::shared_ptr<ShiftOverlapsServiceProtocol> overlaps,
    ShiftItemType row, QString timeZone, std::int64_t userId, bool plansMeals, std::uint64_t generation)
{
    auto loaded = std::make_shared<MyScheduleDetailsNewDesignViewModel::Loaded>();
    loaded->generation = generation;
    auto config = service->fetchScheduleConfig(RefreshPolicy::useCache);
    auto employees = service->fetchEmployees(RefreshPolicy::useCache);
    auto tradeShifts = trades->getTradeShifts(RefreshPolicy::useCache);
    auto offers = service->fetchOffers(RefreshPolicy::useCache, userId);
    auto gotConfig = co_await std::move(config);
    loaded->data.config = std::move(gotConfig);
    auto gotEmployees = co_await std::move(employees);
    loaded->data.employees = std::move(gotEmployees);
    auto gotTrades = co_await std::move(tradeShifts);
    loaded->data.tradeShifts = std::move(gotTrades);
    auto gotOffers = co_await std::move(offers);
    loaded->data.offers = std::move(gotOffers);
    // The costs go into copies: the schedule's own records stay as the server sent them.
    for (auto &shift : loaded->data.tradeShifts)
        shift = shift ? shift->makeCopy() : shift;
    const ShiftItemType priced = DayDetailsCosts::copied(row);
    auto costs = DayDetailsCosts::refresh(earnings, priced, loaded->data.tradeShifts, timeZone);
    co_await std::move(costs);
    if (plansMeals) {
        auto plan = loadMealBreakPlan(service, priced, timeZone);
        co_await std::move(plan);
    }
    // The user's shifts of that day as the server has them now; a failure fails the load.
    if (const auto swap = overlaps ? swapTakenAndGiven(row, loaded->data.tradeShifts) : std::nullopt) {
        auto check = overlaps->getOverlap(swap->first, {swap->second});
        const auto overlap = co_await std::move(check);
        loaded->overlap = overlap;
    }
    loaded->row = priced;
    co_return loaded;
}

} // namespace daydetailsloads

MyScheduleDetailsNewDesignViewModel::MyScheduleDetailsNewDesignViewModel(Dependencies deps, QObject *parent)
    : ViewController(parent)
    , m_deps(std::move(deps))
    , m_everyoneElse(new MyScheduleEveryoneElseViewModel(m_deps.auth, m_deps.service, m_deps.contacts, this))
    , m_request(this)
{
    connect(&m_request, &ScreenRequest::busyChanged, this, &MyScheduleDetailsNewDesignViewModel::loadingChanged);
    Q_ASSERT(m_deps.auth && m_deps.service && m_deps.tradeService && m_deps.store);
    m_deps.store->subscribe(this, [this](const MyScheduleAction &action) { onAction(action); });
}

MyScheduleDetailsNewDesignViewModel::~MyScheduleDetailsNewDesignViewModel() = default;

void MyScheduleDetailsNewDesignViewModel::onAction(const MyScheduleAction &action)
{
    using Kind = MyScheduleAction::Kind;
    switch (action.kind) {
    case Kind::shiftSelected:
    case Kind::shiftUpdated:
        select(action.dayRow, action.shiftRow);
        break;
    case Kind::dataLoaded:
        if (!m_isDataLoaded) {
            m_isDataLoaded = true;
            Q_EMIT isDataLoadedChanged();
        }
        break;
    default:
        break;
    }
}

void MyScheduleDetailsNewDesignViewModel::select(
    std::shared_ptr<const MyScheduleDayRow> dayRow, std::optional<MyScheduleShiftsViewModel> shiftRow)
{
    m_dayRow = std::move(dayRow);
    m_shiftRow = shiftRow ? std::make_unique<MyScheduleShiftsViewModel>(std::move(*shiftRow)) : nullptr;
    ++m_generation;
    Q_EMIT selectionChanged();
    if (!m_viewLoaded)
        return;
    startLoad();
    if (m_tab == Tab::EveryoneElse)
        loadEveryoneElse();
}

void MyScheduleDetailsNewDesignViewModel::viewDidLoad()
{
    m_viewLoaded = true;
    startLoad();
}

void MyScheduleDetailsNewDesignViewModel::reload()
{
    ++m_generation;
    startLoad();
    if (m_tab == Tab::EveryoneElse)
        loadEveryoneElse();
}

void MyScheduleDetailsNewDesignViewModel::startLoad()
{
    // The running load sees the newer generation when it ends and starts this one then.
    if (m_request.isBusy() || !m_shiftRow)
        return;
    // A store that plans meals and breaks shows them on the regular card.
    const bool plansMeals = m_deps.auth->hasClientPermission(KV_PERM::mealBreakPlans);
    const std::uint64_t generation = m_generation;
    m_request.run(
        [this, plansMeals, generation] {
            return daydetailsloads::loadDayDetails(m_deps.service, m_deps.tradeService, m_deps.earnings,
                m_deps.overlaps, m_shiftRow->shiftType, m_deps.auth->clientTimeZoneName(), m_deps.auth->userId(),
                plansMeals, generation);
        },
        [this](std::shared_ptr<Loaded> loaded) { endLoad(std::move(loaded), {}); },
        [this, generation](const std::exception_ptr &failure) {
            auto failed = std::make_shared<Loaded>();
            failed->generation = generation;
            endLoad(std::move(failed), localizedDescription(failure));
        });
}

void MyScheduleDetailsNewDesignViewModel::endLoad(std::shared_ptr<Loaded> loaded, QString failure)
{
    if (loaded->generation != m_generation || !m_shiftRow) {
        // The selection moved on while this load ran: its answer is for a row no longer shown.
        startLoad();
        return;
    }
    if (!failure.isEmpty()) {
        m_errorText = failure;
        Q_EMIT errorTextChanged();
        return;
    }

    ShiftCardContext context{
        m_deps.auth, m_deps.service, m_deps.store, m_deps.coordinator, m_deps.isPad, m_deps.offers};
    const auto made = MyShiftCards::make(loaded->row.value_or(m_shiftRow->shiftType), loaded->data, context);
    const QList<ShiftCardViewModel *> old = std::exchange(m_cards, {});
    for (ShiftCardViewModel *card : made) {
        card->setParent(this);
        connect(card, &ShiftCardViewModel::requestSucceeded, this, &MyScheduleDetailsNewDesignViewModel::reload);
        // A card's failure is told by the screen's one alert.
        connect(card, &ShiftCardViewModel::errorTextChanged, this, [this, card] {
            if (card->errorText().isEmpty())
                return;
            m_errorText = card->errorText();
            card->clearError();
            Q_EMIT errorTextChanged();
        });
        attachClassicCard(card);
        m_cards.append(card);
    }
    using RowKind = ShiftItemType::Kind;
    const RowKind kind = m_shiftRow->shiftType.kind();
    if (m_cards.size() == 1 && !m_cards.front()->statusText().isEmpty())
        m_titleTag = m_cards.front()->statusText();
    else if (kind == RowKind::scheduledInOtherStore)
        m_titleTag = localized("Another Store");
    else if (kind == RowKind::offered)
        m_titleTag = localized("Pre-Approved Offer");
    else
        m_titleTag.clear();
    Q_EMIT cardsChanged();
    // The screen's delegates of the old cards go on a later turn; the cards outlive them by one load.
    for (ShiftCardViewModel *card : std::exchange(m_retiredCards, old))
        card->deleteLater();

    // Only a swap the user is asked to accept brings a shift that may overlap the user's own.
    const QString overlap
        = loaded->overlap ? ShiftOverlaps::bannerTitle(*loaded->overlap, m_deps.auth->clientTimeZoneName()) : QString();
    if (overlap != m_overlapText) {
        m_overlapText = overlap;
        Q_EMIT overlapChanged();
    }
    // A load that went through clears what an earlier one reported.
    if (!m_errorText.isEmpty()) {
        m_errorText.clear();
        Q_EMIT errorTextChanged();
    }
}

QList<ShiftCardViewModel *> MyScheduleDetailsNewDesignViewModel::cards() const
{
    return m_cards;
}

QQmlListProperty<ShiftCardViewModel> MyScheduleDetailsNewDesignViewModel::cardList()
{
    return {this, &m_cards};
}

void MyScheduleDetailsNewDesignViewModel::setCurrentTab(Tab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    Q_EMIT currentTabChanged();
    if (m_tab == Tab::EveryoneElse && m_everyoneElse->day() != dayText())
        loadEveryoneElse();
}

void MyScheduleDetailsNewDesignViewModel::loadEveryoneElse()
{
    const QString day = dayText();
    if (!day.isEmpty())
        m_everyoneElse->fetchData(day);
}

void MyScheduleDetailsNewDesignViewModel::clearError()
{
    if (m_errorText.isEmpty())
        return;
    m_errorText.clear();
    Q_EMIT errorTextChanged();
}

namespace {

MyScheduleTradeFlowsProtocol::PendingTradeShift detailsClassicTradeShift(const ShiftCardViewModel &card)
{
    const ShiftCardViewModel::Content &c = card.content();
    return {card.card().shift(), c.dateTitle, c.dayPartName, c.ownerTitle, c.timeInterval, c.jobInfo};
}

} // namespace

class MyScheduleDetailsNewDesignViewModel::CardHooks final : public MyScheduleTradeFlowsProtocol::Hooks {
public:
    explicit CardHooks(MyScheduleDetailsNewDesignViewModel *details) : m_details(details) {}

    // The card has no step after its request, and closes with the details.
    void closed() override {}
    void next(MyScheduleTradeFlowsProtocol::Flow) override {}
    void succeeded() override
    {
        if (!m_details)
            return;
        // The tablet's column shows the day again; a phone leaves it for the reloaded list.
        m_details->reload();
        if (const auto coordinator = m_details->m_deps.coordinator.lock())
            coordinator->dismissView(m_details->m_deps.isPad);
    }

private:
    QPointer<MyScheduleDetailsNewDesignViewModel> m_details;
};

void MyScheduleDetailsNewDesignViewModel::attachClassicCard(ShiftCardViewModel *card)
{
    if (m_deps.isNewDesign || !m_deps.tradeFlows)
        return;
    using Trade = MyScheduleTradeFlowsProtocol::PendingTrade;
    using Kind = ShiftCardViewModel::Kind;
    Trade trade;
    const QList<ShiftCardViewModel *> parts = card->parts();
    switch (card->kind()) {
    case Kind::CancelRelease:
        trade.kind = Trade::Kind::cancelRelease;
        trade.own = detailsClassicTradeShift(*card);
        break;
    case Kind::CancelPickup:
    case Kind::CancelPickupSingle:
        trade.kind = Trade::Kind::cancelPickup;
        trade.own = detailsClassicTradeShift(*card);
        break;
    case Kind::SwapInitiator:
    case Kind::SwapAcceptor:
        if (parts.size() < 2)
            return;
        trade.kind = card->kind() == Kind::SwapInitiator ? Trade::Kind::swapInitiator : Trade::Kind::swapAcceptor;
        trade.own = detailsClassicTradeShift(*parts.front());
        for (qsizetype i = 1; i < parts.size(); ++i)
            trade.others.push_back(detailsClassicTradeShift(*parts.at(i)));
        break;
    default:
        return;
    }
    MyScheduleTradeFlowsProtocol::Flow flow = m_deps.tradeFlows->pendingTradeCard(std::move(trade));
    if (!flow.model)
        return;
    m_deps.tradeFlows->follow(flow.model.get(), card, std::make_shared<CardHooks>(this));
    card->setClassic(flow.page, std::move(flow.model));
}

void MyScheduleDetailsNewDesignViewModel::close()
{
    if (const auto coordinator = m_deps.coordinator.lock())
        coordinator->dismissView(m_deps.isPad);
}

QString MyScheduleDetailsNewDesignViewModel::dayText() const
{
    return m_dayRow ? dateClientTz(m_dayRow->timeZone).string(m_dayRow->date) : QString();
}

QString MyScheduleDetailsNewDesignViewModel::title() const
{
    if (!m_dayRow)
        return {};
    const QString day = dateFormatter(QStringLiteral("EEE, MMM d"), m_dayRow->timeZone).string(m_dayRow->date);
    const bool isToday = dateClientTz(m_dayRow->timeZone).string(Instant::now()) == dayText();
    return isToday ? day + QStringLiteral(" - ") + localized("Today") : day;
}

QString MyScheduleDetailsNewDesignViewModel::sectionTitle() const
{
    const bool available = m_shiftRow && m_shiftRow->shiftType.kind() == ShiftItemType::Kind::available;
    QString text = available ? localized("Available Shifts") : localized("My Shift");
    const bool dated = m_shiftRow && (available || m_shiftRow->shiftType.kind() == ShiftItemType::Kind::regular);
    if (m_deps.isPad && dated) {
        text += QStringLiteral(" - ");
        if (m_dayRow)
            text += dateFormatter(QStringLiteral("EEE, MMM d"), m_dayRow->timeZone).string(m_dayRow->date);
    }
    return text;
}

bool MyScheduleDetailsNewDesignViewModel::hasSelection() const
{
    return m_shiftRow != nullptr;
}

bool MyScheduleDetailsNewDesignViewModel::isScheduledInAnotherStore() const
{
    return m_shiftRow && m_shiftRow->shiftType.kind() == ShiftItemType::Kind::scheduledInOtherStore;
}

} // namespace kv
