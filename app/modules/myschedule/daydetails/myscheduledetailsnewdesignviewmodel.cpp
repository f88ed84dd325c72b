#include "myschedule/daydetails/myscheduledetailsnewdesignviewmodel.h"

#include "myschedule/daydetails/daydetailsload.h"
#include "myschedule/daydetails/myscheduledetailsservice.h"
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
#include "myschedule/weeks/myscheduleweekcardviews.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storeformatters.h"
#include "dto/rules/breakruleset.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/errormodel.h"
#include "uicomponents/modifiers/erroralert.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

namespace {

// What the list's row knows of its shift's place: enough for the card to read as the row did.
MyShiftDayData rowOnlyData(const MyScheduleShiftsViewModel &row)
{
    auto config = std::make_shared<ScheduleConfigDTO>();
    config->dayParts.push_back(row.shiftType.dayPartPtr());
    if (row.job)
        config->jobs.push_back(row.job);
    if (const ShiftDTOPtr shift = row.shiftType.shift(); shift && row.scheduleName)
        config->schedules.push_back(std::make_shared<const ScheduleDTO>(ScheduleDTO{shift->roleID, *row.scheduleName}));
    return {std::move(config), {}, {}, {}};
}

} // namespace

MyScheduleDetailsNewDesignViewModel::MyScheduleDetailsNewDesignViewModel(Dependencies deps, QObject *parent)
    : ViewController(parent), m_deps(std::move(deps)), m_request(this)
{
    connect(&m_request, &ScreenRequest::busyChanged, this, &MyScheduleDetailsNewDesignViewModel::loadingChanged);
    connect(
        &m_request, &ScreenRequest::busyChanged, this, &MyScheduleDetailsNewDesignViewModel::coworkersBannerChanged);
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
    case Kind::localActivityIndicator:
        if (m_listReloading != action.flag) {
            m_listReloading = action.flag;
            Q_EMIT listReloadingChanged();
        }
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
    ++m_selection;
    Q_EMIT selectionChanged();
    Q_EMIT coworkersBannerChanged();
    if (!m_viewLoaded)
        return;
    startLoad();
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
        [this, plansMeals] {
            return daydetailsloads::loadDayDetails(m_deps.service, m_deps.tradeService, m_deps.earnings,
                m_deps.overlaps, m_shiftRow->shiftType, m_deps.auth->clientTimeZoneName(), m_deps.auth->userId(),
                plansMeals);
        },
        [this, generation](std::shared_ptr<DayDetailsLoad> loaded) { endLoad(generation, std::move(loaded), {}); },
        [this, generation](const std::exception_ptr &failure) { endLoad(generation, nullptr, failure); });
}

void MyScheduleDetailsNewDesignViewModel::endLoad(
    std::uint64_t generation, std::shared_ptr<DayDetailsLoad> loaded, const std::exception_ptr &failure)
{
    if (generation != m_generation || !m_shiftRow) {
        // The selection moved on while this load ran: its answer is for a row no longer shown.
        startLoad();
        return;
    }
    ShiftCardContext context{m_deps.auth, m_deps.service, m_deps.store, m_deps.coordinator, m_deps.isPad, m_deps.offers,
        m_deps.spinner, m_deps.showAlert};
    if (!loaded) {
        // The row's own shifts, as the list showed them, stay on My Shift: the load only adds the names,
        // trades and offers around them.
        if (m_cardsSelection != m_selection)
            showCards(MyShiftCards::make(m_shiftRow->shiftType, rowOnlyData(*m_shiftRow), context));
        showFailure(failure);
        return;
    }

    showCards(MyShiftCards::make(loaded->row.value_or(m_shiftRow->shiftType), loaded->data, context));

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

void MyScheduleDetailsNewDesignViewModel::showFailure(const std::exception_ptr &failure)
{
    // The kit's error alert over the screen, as for a card's failure; OK leaves the screen as it is.
    if (m_deps.showAlert) {
        const ErrorModel error(failure);
        m_deps.showAlert(errorAlert(&error, std::nullopt, {}, [] {}));
        return;
    }
    m_errorText = localizedDescription(failure);
    Q_EMIT errorTextChanged();
}

void MyScheduleDetailsNewDesignViewModel::showCards(const std::vector<ShiftCardViewModel *> &made)
{
    m_cardsSelection = m_selection;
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
        m_cards.append(card);
    }
    // The tag beside the title: the trade state of the one card's shift (several swap requests read as
    // such), else what the row is.
    using RowKind = ShiftItemType::Kind;
    const RowKind kind = m_shiftRow->shiftType.kind();
    const ShiftDTOPtr shown = m_cards.size() == 1 ? m_cards.front()->card().shift() : nullptr;
    const auto trade = shown ? shown->trade() : std::nullopt;
    std::optional<MyScheduleTag> tag;
    if (trade && trade->state) {
        const auto requests = std::ranges::count_if(shown->trades,
            [](const ShiftTradeDTO &t) { return t.state && t.state->kind == ShiftTradeState::Kind::swapRequest; });
        tag = MyScheduleTag::tag(*trade->state, requests > 1);
    } else if (kind == RowKind::scheduledInOtherStore) {
        tag = MyScheduleTag::anotherStoreTag();
    } else if (kind == RowKind::offered) {
        tag = MyScheduleTag::preApprovedOfferTag();
    }
    m_titleTag = tag ? tag->name : QString();
    m_titleTagColor = tag ? tag->backgroundColor : QColor();
    m_titleTagTextColor = tag ? tag->foregroundColor : QColor();
    Q_EMIT cardsChanged();
    // The screen's delegates of the old cards go on a later turn; the cards outlive them by one load.
    for (ShiftCardViewModel *card : std::exchange(m_retiredCards, old))
        card->deleteLater();
}

QList<ShiftCardViewModel *> MyScheduleDetailsNewDesignViewModel::cards() const
{
    return m_cards;
}

QQmlListProperty<ShiftCardViewModel> MyScheduleDetailsNewDesignViewModel::cardList()
{
    return {this, &m_cards};
}

void MyScheduleDetailsNewDesignViewModel::clearError()
{
    if (m_errorText.isEmpty())
        return;
    m_errorText.clear();
    Q_EMIT errorTextChanged();
}

void MyScheduleDetailsNewDesignViewModel::close()
{
    if (const auto coordinator = m_deps.coordinator.lock())
        coordinator->dismissView(m_deps.isPad);
}

void MyScheduleDetailsNewDesignViewModel::showEveryoneElse()
{
    if (!m_dayRow)
        return;
    if (const auto coordinator = m_deps.coordinator.lock())
        coordinator->showEveryoneElseView(m_dayRow, isAvailable(), true);
}

bool MyScheduleDetailsNewDesignViewModel::showsCoworkersBanner() const
{
    // The coworkers of another store's shift are not this store's to list.
    return m_shiftRow && !m_request.isBusy() && !isScheduledInAnotherStore();
}

bool MyScheduleDetailsNewDesignViewModel::isAvailable() const
{
    return m_shiftRow && m_shiftRow->shiftType.kind() == ShiftItemType::Kind::available;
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
