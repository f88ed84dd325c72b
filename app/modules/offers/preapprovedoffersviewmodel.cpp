/*
 * Loads the user's active offers, joins them with the offered shifts and the schedule
 * configuration into cards, and shows the cards as day sections flattened into list rows. The free
 * coroutines load on their own copy of the dependencies, while the view model runs them through
 * one ScreenRequest and changes its state in the callbacks. The flat card list is the source: a
 * load replaces it, a successful answer erases one card, and both then regroup it and publish
 * sections and rows anew.
 */
#include "preapprovedoffersviewmodel.h"

#include "myschedule/myscheduleservice.h"
#include "services/estimatedearingsservice.h"
#include "shell/launch/appnotifications.h"
#include "shell/offers/offersservice.h"

#include "dto/calendar/storeformatters.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/notificationcenter.h"
#include "uicomponents/theme/image.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <optional>

namespace kv {

namespace {

/** Offers and shifts are read for this many work weeks from the current one. */
constexpr int preapprovedOffersWeeks = 22;

using PreapprovedDeps = PreapprovedOffersViewModel::Dependencies;

// `deps` is taken by value because a coroutine keeps its parameters in its own frame: the shared
// services stay alive across the wait even if the view model is destroyed meanwhile.
QCoro::Task<std::vector<OfferModelDTO>> preapprovedActiveOffers(PreapprovedDeps deps, RefreshPolicy policy)
{
    std::vector<OfferModelDTO> active;
    const auto interval = deps.auth->workInterval(preapprovedOffersWeeks);
    if (!interval)
        co_return active;
    const QString zone = deps.auth->clientTimeZoneName();
    // The period's two ends are written as text in the client's time zone, so that they name the
    // store's days and not the device's.
    const DateFormatter fmt = dateClientTz(zone);
    try {
        auto load = deps.offersService->getOffersForPeriod(
            deps.auth->userId(), fmt.string(interval->first), fmt.string(interval->second), policy);
        const std::vector<OfferModelDTO> offers = co_await std::move(load);
        std::ranges::copy_if(offers, std::back_inserter(active), &OfferModelDTO::active);
    } catch (const CancellationError &) {
        // Cancellation must pass through; the handler below would otherwise turn it into an
        // ordinary empty answer.
        throw;
    } catch (...) {
        active.clear(); // a failed load counts as no offers
    }
    co_return active;
}

QCoro::Task<MyScheduleServiceProtocol::Shifts> preapprovedShifts(PreapprovedDeps deps)
{
    const auto interval = deps.auth->workInterval(preapprovedOffersWeeks);
    if (!interval)
        co_return MyScheduleServiceProtocol::Shifts();
    auto load = deps.myScheduleService->fetchShifts(RefreshPolicy::reload, interval->first, interval->second, 0);
    auto shifts = co_await std::move(load);
    co_return shifts;
}

/** The cards of the active offers; none when no active offer came back (the sections then stay). */
QCoro::Task<std::optional<std::vector<PreapprovedShiftCard>>> preapprovedCards(PreapprovedDeps deps)
{
    // The cache policy applies to the offers alone, so a list the service already holds can serve
    // here; the configuration and the shifts below are asked for with reload.
    auto offersLoad = preapprovedActiveOffers(deps, RefreshPolicy::useCache);
    const std::vector<OfferModelDTO> offers = co_await std::move(offersLoad);
    if (offers.empty())
        co_return std::nullopt;

    auto configTask = deps.myScheduleService->fetchScheduleConfig(RefreshPolicy::reload);
    auto shiftsTask = preapprovedShifts(deps);
    // Both tasks exist before the first wait, so the two loads overlap instead of running one
    // after the other. A failed load is replaced by the fallback given here, a null configuration
    // or an empty shift list, and either of them leaves every offer without a card.
    auto configLoad = settle(std::move(configTask), std::shared_ptr<const ScheduleConfigDTO>());
    auto shiftsLoad = settle(std::move(shiftsTask), MyScheduleServiceProtocol::Shifts());
    const std::shared_ptr<const ScheduleConfigDTO> config = co_await std::move(configLoad);
    const MyScheduleServiceProtocol::Shifts shifts = co_await std::move(shiftsLoad);

    std::vector<ShiftDTOPtr> offered;
    // The null test matters twice: the lookup by shift id further down dereferences these entries
    // without checking them again.
    std::ranges::copy_if(shifts, std::back_inserter(offered), [](const ShiftDTOPtr &s) { return s && s->offered; });
    // This has to finish before the cards are built. The awaited result is not used; the cards
    // read the same shared shift objects that are handed to the service here.
    if (deps.estimatedEaringsService && !offered.empty()) {
        try {
            auto costs = deps.estimatedEaringsService->updateOfferedShiftWithCost(offered);
            co_await std::move(costs);
        } catch (const CancellationError &) {
            throw;
        } catch (...) {
            // Without estimates the cards simply show no earnings.
        }
    }
    std::vector<PreapprovedShiftCard> cards;
    const Instant now = Instant::now();
    // Cards follow the order of the offers, and an offer whose shift is not among the offered ones
    // gives none. With offers for shifts 7, 8 and 9 but offered shifts 9 and 7, the cards are 7
    // and 9. If no offer finds its shift the result is an empty list, not nullopt, and the caller
    // then empties the screen's sections.
    for (const OfferModelDTO &offer : offers) {
        const auto shift
            = std::ranges::find_if(offered, [&](const ShiftDTOPtr &s) { return s->shiftID == offer.shiftId; });
        auto card = preapprovedShiftCard(
            shift == offered.end() ? nullptr : shift->get(), offer, config.get(), deps.auth, now);
        if (card)
            cards.push_back(std::move(*card));
    }
    co_return cards;
}

// Appends to the three lists in step, so that index i means the same item in each; the row's
// readers rely on their equal length.
void appendPreapprovedFacts(
    const std::vector<ListViewItem> &items, QStringList &titles, QStringList &texts, QStringList &symbols)
{
    for (const ListViewItem &item : items) {
        titles << item.title;
        texts << item.description;
        symbols << Image::url(item.symbol).toString();
    }
}

// Flattens the sections into one list, each header directly before its cards. Sections of two
// cards and one card give five rows: header, card, card, header, card.
QList<PreapprovedOfferRow> preapprovedRows(const std::vector<PreapprovedShiftsDateSectionModel> &sections)
{
    QList<PreapprovedOfferRow> rows;
    for (const PreapprovedShiftsDateSectionModel &section : sections) {
        PreapprovedOfferRow header;
        header.isHeader = true;
        header.title = section.title;
        rows.push_back(std::move(header));
        for (const PreapprovedShiftCard &card : section.viewModels) {
            PreapprovedOfferRow row;
            row.title = section.title;
            row.shiftId = card.shiftId;
            row.jobName = card.jobName;
            row.timeInterval = card.timeInterval;
            row.locationName = card.locationName.value_or(QString());
            row.estimatedEarnings = card.estimatedEarnings.value_or(QString());
            appendPreapprovedFacts(card.primaryListItems, row.primaryTitles, row.primaryTexts, row.primarySymbols);
            appendPreapprovedFacts(
                card.secondaryListItems, row.secondaryTitles, row.secondaryTexts, row.secondarySymbols);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

} // namespace

// The request reads `m_deps.alerts`, not the moved-from parameter. This relies on `m_deps` being
// declared before `m_request`, since members are initialized in the order of declaration.
PreapprovedOffersViewModel::PreapprovedOffersViewModel(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies)), m_request(this, m_deps.alerts)
{
}

PreapprovedOffersViewModel::~PreapprovedOffersViewModel() = default;

void PreapprovedOffersViewModel::showActivityWhileBusy()
{
    m_activity.setSpinner(m_deps.spinner);
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
    // The signal reports changes only, so a request already running at this point has to be picked
    // up by hand.
    m_activity.setShown(m_request.isBusy());
}

QCoro::Task<std::vector<OfferModelDTO>> PreapprovedOffersViewModel::fetchOffers(RefreshPolicy policy)
{
    return preapprovedActiveOffers(m_deps, policy);
}

// Nothing of the view model is read after the wait; the answer comes from the local list alone.
QCoro::Task<bool> PreapprovedOffersViewModel::shouldShowOfferedScreen()
{
    auto load = preapprovedActiveOffers(m_deps, RefreshPolicy::reload);
    const auto offers = co_await std::move(load);
    co_return !offers.empty();
}

void PreapprovedOffersViewModel::fetchData()
{
    // The work captures a copy of the dependencies and not the model. Both outcomes emit `loaded`,
    // so whoever waits for it goes on after a failure too.
    m_request.run([deps = m_deps] { return preapprovedCards(deps); },
        [this](std::optional<std::vector<PreapprovedShiftCard>> cards) {
            if (cards) {
                m_offerModelsAll = std::move(*cards);
                // Grouping copies the cards, so the flat list stays complete for later lookups and
                // removals.
                publish(PreapprovedShiftsDateSectionModel::groupBySection(m_offerModelsAll, Instant::now()));
            }
            Q_EMIT loaded();
        },
        [this](const std::exception_ptr &) { Q_EMIT loaded(); });
}

void PreapprovedOffersViewModel::acceptOffer(const QString &shiftId)
{
    // Text that does not parse as an id is dropped here: no request starts and no signal follows.
    if (const auto id = qmlid::parse(shiftId))
        answer(*id, true);
}

void PreapprovedOffersViewModel::declineOffer(const QString &shiftId)
{
    if (const auto id = qmlid::parse(shiftId))
        answer(*id, false);
}

// Sends one answer through the shared request; the list changes only in the success callback, so a
// failed answer leaves the card in place.
void PreapprovedOffersViewModel::answer(std::int64_t shiftId, bool accept)
{
    m_request.run([service = m_deps.offersService, shiftId,
                      accept] { return accept ? service->acceptOffer(shiftId) : service->rejectOffer(shiftId); },
        [this, shiftId, accept] {
            // The week of the answered shift, in the form a schedule-change push names it ("action_id":
            // milliseconds since 1970 as text): the new schedule list reloads only a week so named.
            QVariantMap week;
            // The card must be found before `removeModel` erases it, as its date is needed for the
            // notification. A date 1.5 seconds after the start of 1970 is sent as "1500". If the
            // card has gone meanwhile, the notification is still posted, but without a week.
            const auto card = std::ranges::find(m_offerModelsAll, shiftId, &PreapprovedShiftCard::shiftId);
            if (card != m_offerModelsAll.end())
                week.insert(QStringLiteral("action_id"), QString::number(qint64(card->date.toUDate())));
            // The card goes first, so that receivers of the notification and of `offerAnswered`
            // find the list already updated.
            removeModel(shiftId);
            if (m_deps.notificationCenter)
                m_deps.notificationCenter->post(AppNotifications::scheduleChanged(), nullptr, week);
            Q_EMIT offerAnswered(accept);
        });
}

void PreapprovedOffersViewModel::removeModel(std::int64_t shiftId)
{
    const auto card = std::ranges::find(m_offerModelsAll, shiftId, &PreapprovedShiftCard::shiftId);
    if (card == m_offerModelsAll.end())
        return;
    m_offerModelsAll.erase(card);
    // Set before `publish`, whose signal is also the change signal of `isEmptyOffers`; set later,
    // bindings would read the old value.
    m_isEmptyOffers = m_offerModelsAll.empty();
    // Sections are rebuilt from the remaining cards, so a day disappears together with its last
    // card.
    publish(PreapprovedShiftsDateSectionModel::groupBySection(m_offerModelsAll, Instant::now()));
}

void PreapprovedOffersViewModel::publish(std::vector<PreapprovedShiftsDateSectionModel> sections)
{
    m_sectionModels = std::move(sections);
    // The rows are replaced before the signal, so that a handler sees rows and sections that
    // match.
    m_rows.setItems(preapprovedRows(m_sectionModels));
    Q_EMIT sectionModelsChanged();
}

} // namespace kv
