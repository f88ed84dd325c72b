/*
 * Turns each load of pending approvals into list rows and keeps m_items, m_rows and m_data in
 * step, so that a row index from QML finds its item. loadData runs the service call through one
 * ScreenRequest and apply takes the result; a load asked for meanwhile is remembered and follows
 * when the running one ends, in success or failure. Store actions arrive in handle, where a reload
 * empties the list first and a created time-off id waits for the next successful load.
 */
#include "approvalsmasterviewmodel.h"

#include "approvalsstore.h"

#include "foundation/localized.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/errormodel.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

QString approvalsWellnessIcon(ApprovalTradeWellness wellness)
{
    switch (wellness) {
    case ApprovalTradeWellness::safe:
        return u"wellness-green"_s;
    case ApprovalTradeWellness::notSafe:
        return u"wellness-red"_s;
    case ApprovalTradeWellness::noConsent:
        return u"wellness-no-consent"_s;
    case ApprovalTradeWellness::undefined:
        // Gives an empty name, which the row treats as no icon.
        break;
    }
    return QString();
}

ApprovalInboxRow approvalsInboxRow(const ApprovalItemType &item, ApprovalInboxTexts &&texts)
{
    ApprovalInboxRow row;
    row.rowId = item.id();
    switch (texts.kind) {
    case ApprovalItemType::Kind::timeOff:
        row.style = 0;
        break;
    case ApprovalItemType::Kind::trade:
        // Tests whether a count is present, not its value: a release with 0 pick-ups gets style 2
        // and keeps 0, while a trade without a count gets style 1 and -1 below.
        row.style = texts.pickupsCount ? 2 : 1;
        break;
    case ApprovalItemType::Kind::image:
        row.style = 3;
        break;
    case ApprovalItemType::Kind::vxqAvailability:
        row.style = 4;
        break;
    }
    row.icon = std::move(texts.icon);
    row.caption = std::move(texts.caption);
    row.person = std::move(texts.person);
    row.values = std::move(texts.values);
    row.secondary = std::move(texts.secondary);
    row.wellnessIcon = approvalsWellnessIcon(texts.wellness);
    row.pickupsCount = texts.pickupsCount.value_or(-1);
    row.imageUrl = std::move(texts.imageUrl);
    // What a screen reader says: the caption, the person, the values and the pick-ups, written in one text.
    const QString pickups = texts.pickupsCount ? localized("Pick-ups: %1").arg(*texts.pickupsCount) : QString();
    constexpr QStringView separator(u", ");
    // Adds up the exact length so the text is allocated once: "Swap", "Ann Lee" and one value
    // "Mon" give 4 + 2 + 7, then 2 + 3, so 18. Keep the sum in step with the appends below.
    // std::as_const stops the loops from detaching the shared list.
    qsizetype length = row.caption.size() + separator.size() + row.person.size();
    for (const QString &value : std::as_const(row.values))
        length += separator.size() + value.size();
    if (texts.pickupsCount)
        length += separator.size() + pickups.size();
    row.spoken.reserve(length);
    row.spoken.append(row.caption).append(separator).append(row.person);
    for (const QString &value : std::as_const(row.values))
        row.spoken.append(separator).append(value);
    if (texts.pickupsCount)
        row.spoken.append(separator).append(pickups);
    return row;
}

} // namespace

// m_request reads showFailure from m_deps, because `deps` has already been moved from. This relies
// on m_deps being declared before m_request in the class.
ApprovalsMasterViewModel::ApprovalsMasterViewModel(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps)), m_request(this, m_deps.showFailure)
{
    m_activity.setSpinner(m_deps.spinner);
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
    if (m_deps.store)
        m_deps.store->subscribe(this, [this](const ApprovalsAction &action) { handle(action); });
}

ApprovalsMasterViewModel::~ApprovalsMasterViewModel() = default;

QDateTime ApprovalsMasterViewModel::lastUpdatedDate() const
{
    // The kit's pull header writes it: the device's short date and time, a day of this week by its name.
    return m_lastUpdatedDate ? QDateTime::fromMSecsSinceEpoch(qint64(m_lastUpdatedDate->toUDate()), Qt::UTC)
                             : QDateTime();
}

void ApprovalsMasterViewModel::loadIfNeeded()
{
    // A load under way (a reload after a decision, say) already brings the rows.
    if (!m_isInitialDataLoaded && !m_request.isBusy())
        loadData();
}

void ApprovalsMasterViewModel::loadData()
{
    // The call captures the service itself, not `this`. When run reports that it did not start,
    // the flag is set instead, so several requests during one load become a single follow-up.
    const bool started = m_request.run([service = m_deps.service] { return service->loadData(); },
        [this](ApprovalsData result) {
            apply(std::move(result));
            // The flag is cleared before loadData runs, because loadData may set it again;
            // clearing it afterwards would lose that request.
            if (std::exchange(m_reloadPending, false))
                loadData();
        },
        [this](const std::exception_ptr &) {
            // A failed load must start the waiting one too, or the reload would be forgotten.
            if (std::exchange(m_reloadPending, false))
                loadData();
        });
    if (!started)
        m_reloadPending = true;
}

void ApprovalsMasterViewModel::apply(ApprovalsData result)
{
    auto data = std::make_shared<const ApprovalsData>(std::move(result));
    m_data = data;
    m_lastUpdatedDate = Instant::now();
    m_items = m_deps.builder->approvalItems(*data);
    // The texts come back in the order of m_items, which lets the loop below pair them by index.
    std::vector<ApprovalInboxTexts> texts = m_deps.builder->rowTexts(m_items, *data);
    QList<ApprovalInboxRow> rows;
    rows.reserve(qsizetype(m_items.size()));
    for (std::size_t i = 0; i < m_items.size(); ++i)
        rows.append(approvalsInboxRow(m_items[i], std::move(texts[i])));
    m_rows.setItems(rows);
    m_isInitialDataLoaded = true;
    Q_EMIT stateChanged();

    if (!m_timeOffIdForDeepLink)
        return;
    // The id is cleared before the search, so one load settles the deep link, whether the request
    // is found or not.
    const std::int64_t wanted = *std::exchange(m_timeOffIdForDeepLink, std::nullopt);
    for (const auto &item : m_items) {
        // The kind is checked as well as the key, since rows of different kinds may share a key.
        if (item.kind() != ApprovalItemType::Kind::timeOff || item.keyId() != wanted)
            continue;
        // Sent through the store so that the coordinator's subscription opens the screen; this
        // model's own handler ignores the action.
        if (m_deps.store)
            m_deps.store->send(
                ApprovalsAction::openDetails(std::get<TimeOffApprovalsRequestSetDTO>(item.payload), m_data));
        return;
    }
    if (m_deps.showFailure)
        m_deps.showFailure(std::make_exception_ptr(KVBasicError::genericError(
            localized("This request has been taken care of by another manager."), std::nullopt, std::nullopt)));
}

void ApprovalsMasterViewModel::handle(const ApprovalsAction &action)
{
    switch (action.kind) {
    case ApprovalsAction::Kind::timeOffCreated:
        // Starts no load. A later id replaces an earlier one, and a failed load leaves it waiting.
        m_timeOffIdForDeepLink = action.id;
        break;
    case ApprovalsAction::Kind::openDetails:
        break;
    case ApprovalsAction::Kind::reloadData:
        // The decided row must not stay to be decided again: the list is empty until the reload ends.
        m_isInitialDataLoaded = false;
        // Cleared together with the rows, so a late tap finds no item. With the loaded flag false,
        // showsEmptyState stays false during the reload, and loadIfNeeded can try again if it
        // fails.
        m_items.clear();
        m_rows.setItems({});
        Q_EMIT stateChanged();
        loadData();
        break;
    }
}

void ApprovalsMasterViewModel::selectRow(int index)
{
    // Covers a stale index after the list was emptied, and taps before the first load, when m_data
    // is null.
    if (index < 0 || std::size_t(index) >= m_items.size() || !m_deps.openRow || !m_data)
        return;
    m_deps.openRow(m_items[std::size_t(index)], m_data);
}

void ApprovalsMasterViewModel::logPageViewed()
{
    // The exchange runs first, so the view counts as logged even when there is no logger.
    if (std::exchange(m_isPageViewedLogged, true) || !m_deps.logger)
        return;
    m_deps.logger->log(AnalyticsEvent::pageViewed, {{AnalyticsProperty::pageName, u"Approvals"_s}});
}

} // namespace kv
