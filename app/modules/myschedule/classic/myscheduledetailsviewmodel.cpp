#include "myschedule/classic/myscheduledetailsviewmodel.h"

#include "myschedule/classic/classiceveryoneelseviewmodel.h"
#include "myschedule/classic/classicschedulerows.h"
#include "myschedule/daydetails/daydetailsload.h"
#include "myschedule/daydetails/myshiftcards.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/daydetails/shiftoverlaps.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/tradeflowsprotocol.h"

#include "uicore/alerts/erroralerts.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

MyScheduleTradeFlowsProtocol::PendingTradeShift classicDetailsTradeShift(const ShiftCardViewModel &card)
{
    const ShiftCardViewModel::Content &c = card.content();
    return {card.card().shift(), c.dateTitle, c.dayPartName, c.ownerTitle, c.timeInterval, c.jobInfo};
}

} // namespace

MyScheduleDetailsViewModel::MyScheduleDetailsViewModel(Dependencies deps,
    std::shared_ptr<const MyScheduleDayRow> dayRow, std::optional<MyScheduleShiftsViewModel> shiftRow, QObject *parent)
    : ViewController(parent)
    , m_deps(std::move(deps))
    , m_dayRow(std::move(dayRow))
    , m_shiftRow(std::move(shiftRow))
    , m_everyoneElse(new ClassicEveryoneElseViewModel(m_deps.auth, m_deps.service, m_deps.contacts, this))
    , m_request(this, [this](const std::exception_ptr &failure) {
        // A failure of a row the user left is not told; the newest row loads instead.
        if (!std::exchange(m_dropFailure, false))
            showFailure(failure, localized("Error"));
    })
{
    Q_ASSERT(m_deps.auth && m_deps.service && m_deps.tradeService && m_deps.store);
    m_activity.setSpinner(m_deps.spinner);
    connect(&m_request, &ScreenRequest::busyChanged, this, &MyScheduleDetailsViewModel::loadingChanged);
    connect(&m_request, &ScreenRequest::busyChanged, this, &MyScheduleDetailsViewModel::updateSpinner);
    connect(m_everyoneElse, &ClassicEveryoneElseViewModel::loadingChanged, this,
        &MyScheduleDetailsViewModel::updateSpinner);
    m_everyoneElse->setFailureHandler(
        [this](const std::exception_ptr &failure) { showFailure(failure, localized("Error")); });
    // A tablet's one details column follows the days the list selects.
    if (m_deps.isPad)
        m_deps.store->subscribe(this, [this](const MyScheduleAction &action) { onAction(action); });
}

// A screen left while it loads leaves no indicator behind: the hold takes it off.
MyScheduleDetailsViewModel::~MyScheduleDetailsViewModel() = default;

void MyScheduleDetailsViewModel::updateSpinner()
{
    m_activity.setShown(m_request.isBusy() || m_everyoneElse->loading());
}

void MyScheduleDetailsViewModel::onAction(const MyScheduleAction &action)
{
    if (action.kind == MyScheduleAction::Kind::daySelected && action.dayRow)
        followDay(action.dayRow, action.flag);
}

void MyScheduleDetailsViewModel::followDay(std::shared_ptr<const MyScheduleDayRow> day, bool firstDayPart)
{
    // The segment shown stays when the new day still has its row; else, or when asked, the first.
    const std::optional<std::size_t> shown
        = m_shiftRow ? std::optional<std::size_t>(m_shiftRow->shiftType.id()) : std::nullopt;
    m_dayRow = std::move(day);
    const ClassicScheduleRows rows(m_deps.auth);
    m_dayPartTitles.clear();
    int index = m_dayRow->shiftRows.empty() ? -1 : 0;
    for (std::size_t i = 0; i < m_dayRow->shiftRows.size(); ++i) {
        const MyScheduleShiftsViewModel &row = m_dayRow->shiftRows[i];
        QString segment = rows.shiftRow(row, 0).segmentTitle;
        // A shift's segment is narrow: its start time stands for its whole time range.
        const ShiftItemType::Kind kind = row.shiftType.kind();
        if (kind == ShiftItemType::Kind::regular || kind == ShiftItemType::Kind::scheduledInOtherStore)
            segment = segment.section(u'-', 0, 0);
        m_dayPartTitles.append(segment);
        if (!firstDayPart && shown && row.shiftType.id() == *shown && index == 0)
            index = int(i);
    }
    m_selectedDayPart = -1;
    Q_EMIT dayChanged();
    selectSegment(index);
}

void MyScheduleDetailsViewModel::setSelectedDayPart(int index)
{
    if (!m_dayRow || index < 0 || index >= m_dayPartTitles.size() || index == m_selectedDayPart)
        return;
    selectSegment(index);
}

void MyScheduleDetailsViewModel::selectSegment(int index)
{
    m_selectedDayPart = index;
    ++m_selection;
    if (index < 0 || !m_dayRow || std::size_t(index) >= m_dayRow->shiftRows.size())
        m_shiftRow.reset();
    else
        m_shiftRow = m_dayRow->shiftRows[std::size_t(index)];
    ++m_generation;
    Q_EMIT selectionChanged();
    if (m_shiftRow) {
        // The list marks the row by the key it gave it; the place among same-second rows of the day decides it.
        int before = 0;
        const QString key = ClassicScheduleRows::baseKey(*m_shiftRow);
        for (int i = 0; i < index; ++i)
            before += ClassicScheduleRows::baseKey(m_dayRow->shiftRows[std::size_t(i)]) == key;
        const ClassicShiftRow shown = ClassicScheduleRows(m_deps.auth).shiftRow(*m_shiftRow, before);
        m_deps.store->send(MyScheduleAction::shiftsSegmentSelected(shown.segmentId));
    }
    if (m_viewLoaded)
        loadBoth();
}

void MyScheduleDetailsViewModel::viewDidLoad()
{
    m_viewLoaded = true;
    loadBoth();
}

void MyScheduleDetailsViewModel::reload()
{
    ++m_generation;
    loadBoth();
}

void MyScheduleDetailsViewModel::loadBoth()
{
    // Both sections load at once; Everyone Else follows the newest row by itself.
    if (!m_shiftRow)
        return;
    m_everyoneElse->fetchData(m_shiftRow->shiftType, m_dayRow ? m_dayRow->dayShifts : std::vector<ShiftDTOPtr>{});
    startLoad();
}

void MyScheduleDetailsViewModel::startLoad()
{
    if (!m_shiftRow)
        return;
    // The running load sees the newer generation when it ends and starts this one then.
    if (m_request.isBusy())
        return;
    const bool plansMeals = m_deps.auth->hasClientPermission(KV_PERM::mealBreakPlans);
    const std::uint64_t generation = m_generation;
    m_request.run(
        [this, plansMeals] {
            return daydetailsloads::loadDayDetails(m_deps.service, m_deps.tradeService, m_deps.earnings,
                m_deps.overlaps, m_shiftRow->shiftType, m_deps.auth->clientTimeZoneName(), m_deps.auth->userId(),
                plansMeals);
        },
        [this, generation](std::shared_ptr<DayDetailsLoad> loaded) { endLoad(generation, std::move(loaded)); },
        [this, generation](const std::exception_ptr &) {
            if (generation != m_generation) {
                m_dropFailure = true;
                startLoad();
            } else if (m_cardsSelection != m_selection) {
                // The cards shown are an earlier row's: under this row's title they would read as its own.
                replaceCards({}, {});
            }
        });
}

void MyScheduleDetailsViewModel::endLoad(std::uint64_t generation, std::shared_ptr<DayDetailsLoad> loaded)
{
    if (generation != m_generation || !m_shiftRow) {
        startLoad();
        return;
    }
    const ShiftItemType row = loaded->row.value_or(m_shiftRow->shiftType);
    ShiftCardContext context{
        m_deps.auth, m_deps.service, m_deps.store, m_deps.coordinator, m_deps.isPad, m_deps.offers, m_deps.spinner};
    const auto made = MyShiftCards::make(row, loaded->data, context, MyShiftCards::Design::classic, loaded->mbpInfo);
    // Only a swap the user is asked to accept brings a shift that may overlap the user's own.
    replaceCards(made,
        loaded->overlap ? ShiftOverlaps::bannerTitle(*loaded->overlap, m_deps.auth->clientTimeZoneName()) : QString());
}

void MyScheduleDetailsViewModel::replaceCards(const std::vector<ShiftCardViewModel *> &made, QString overlapText)
{
    m_cardsSelection = m_selection;
    const QList<ShiftCardViewModel *> old = std::exchange(m_cards, {});
    for (ShiftCardViewModel *card : made)
        adoptCard(card);
    m_overlapText = std::move(overlapText);
    Q_EMIT cardsChanged();
    // The screen's delegates of the old cards go on a later turn; the cards outlive them by one load.
    for (ShiftCardViewModel *card : std::exchange(m_retiredCards, old))
        card->deleteLater();
}

void MyScheduleDetailsViewModel::adoptCard(ShiftCardViewModel *card)
{
    card->setParent(this);
    const bool offered = card->kind() == ShiftCardViewModel::Kind::Offered;
    connect(card, &ShiftCardViewModel::requestSucceeded, this, [this, offered] {
        // An answered offer changes the list: it loads again and selects the day anew.
        if (offered)
            reloadList(true);
        reload();
    });
    connect(card, &ShiftCardViewModel::errorTextChanged, this, [this, card, offered] {
        if (card->errorText().isEmpty())
            return;
        const QString message = card->errorText();
        card->clearError();
        if (!m_deps.showAlert)
            return;
        Alert alert = ErrorAlerts::alertWithText(offered ? localized("Shift Pickup") : localized("Error"), message);
        if (offered)
            alert.buttons = {AlertButton::ok([self = QPointer(this)] {
                if (self)
                    self->reloadList(false);
            })};
        m_deps.showAlert(std::move(alert));
    });
    attachTradeCard(card);
    m_cards.append(card);
}

void MyScheduleDetailsViewModel::reloadList(bool always)
{
    // After an answered offer a phone's list loads again too; a refused answer only on a tablet.
    if (always || m_deps.isPad)
        m_deps.store->send(MyScheduleAction::reloadData(true));
}

void MyScheduleDetailsViewModel::showFailure(
    const std::exception_ptr &failure, const QString &title, std::function<void()> onOk)
{
    if (!m_deps.showAlert)
        return;
    Alert alert = ErrorAlerts::alertFor(failure, title);
    if (onOk)
        alert.buttons = {AlertButton::ok(std::move(onOk))};
    m_deps.showAlert(std::move(alert));
}

class MyScheduleDetailsViewModel::CardHooks final : public MyScheduleTradeFlowsProtocol::Hooks {
public:
    explicit CardHooks(MyScheduleDetailsViewModel *details) : m_details(details) {}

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
    QPointer<MyScheduleDetailsViewModel> m_details;
};

void MyScheduleDetailsViewModel::attachTradeCard(ShiftCardViewModel *card)
{
    if (!m_deps.tradeFlows)
        return;
    using Trade = MyScheduleTradeFlowsProtocol::PendingTrade;
    using Kind = ShiftCardViewModel::Kind;
    Trade trade;
    const QList<ShiftCardViewModel *> parts = card->parts();
    switch (card->kind()) {
    case Kind::CancelRelease:
        trade.kind = Trade::Kind::cancelRelease;
        trade.own = classicDetailsTradeShift(*card);
        break;
    case Kind::CancelPickup:
    case Kind::CancelPickupSingle:
        trade.kind = Trade::Kind::cancelPickup;
        trade.own = classicDetailsTradeShift(*card);
        break;
    case Kind::SwapInitiator:
    case Kind::SwapAcceptor:
        if (parts.size() < 2)
            return;
        trade.kind = card->kind() == Kind::SwapInitiator ? Trade::Kind::swapInitiator : Trade::Kind::swapAcceptor;
        trade.own = classicDetailsTradeShift(*parts.front());
        for (qsizetype i = 1; i < parts.size(); ++i)
            trade.others.push_back(classicDetailsTradeShift(*parts.at(i)));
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

QQmlListProperty<ShiftCardViewModel> MyScheduleDetailsViewModel::cardList()
{
    return {this, &m_cards};
}

void MyScheduleDetailsViewModel::close()
{
    if (const auto coordinator = m_deps.coordinator.lock())
        coordinator->dismissView(m_deps.isPad);
}

QString MyScheduleDetailsViewModel::title() const
{
    return m_dayRow ? dateFormatter(u"EEE, MMM d"_s, m_dayRow->timeZone).string(m_dayRow->date) : QString();
}

bool MyScheduleDetailsViewModel::isToday() const
{
    if (!m_dayRow)
        return false;
    const Calendar calendar = clientCalendar(m_dayRow->timeZone);
    return calendar.startOfDay(m_dayRow->date) == calendar.startOfDay(Instant::now());
}

QString MyScheduleDetailsViewModel::navigationTitle() const
{
    return isToday() ? title() + u" - "_s + localized("TodayKey") : title();
}

QString MyScheduleDetailsViewModel::myShiftHeader() const
{
    const bool available = m_shiftRow && m_shiftRow->shiftType.kind() == ShiftItemType::Kind::available;
    return (available ? localized("Available Shifts") : localized("My Shift")).toUpper();
}

QString MyScheduleDetailsViewModel::everyoneElseHeader() const
{
    const QString rowTitle = m_shiftRow ? ClassicScheduleRows(m_deps.auth).shiftRow(*m_shiftRow, 0).title : QString();
    // The format's two places take the day and the row's title, in that order.
    QString text = localized("Everyone Else - %@ - %@");
    for (const QString &part : {title(), rowTitle}) {
        const qsizetype at = text.indexOf(u"%@"_s);
        if (at >= 0)
            text.replace(at, 2, part);
    }
    return text.toUpper();
}

} // namespace kv
