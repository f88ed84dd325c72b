/*
 * Builds the older approvals inbox as one flat list of rows from the approvals model and the data
 * cache, and sends a chosen row's record to the time-off, trade or effective-date pane. Loads and
 * the decisions made here go through one shared request runner; a load refreshes model and cache,
 * then rebuilds the rows and, on a tablet, may choose one. Decisions come back from the panes or
 * the paid time-off editor, call the cache or the model, and end in a new load. The selection is
 * kept as a row id, so it survives each rebuild of the rows. A pending deep link is answered once
 * a load has ended, or at once when a front is set while nothing runs.
 */
#include "ntoapprovalsmasterlistviewmodel.h"

#include "ntoapprovalsanalytics.h"
#include "ntoapprovalseditptoenvironment.h"

#include "datacache/kvdatacache.h"
#include "dto/account/kvperm.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "foundation/timezone.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "models/contactsparser.h"
#include "models/schedule.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

namespace {

// These names are both a row's section and the prefix of its row id, which keeps equal numbers
// from different sections apart: time-off request 42 is "TimeOff42", trade 42 is "Trade42".
const QString ntoTimeOffSection = QStringLiteral("TimeOff");
const QString ntoTradeSection = QStringLiteral("Trade");
const QString ntoImageSection = QStringLiteral("Image");
const QString ntoAvailabilitySection = QStringLiteral("Availability");
const QString ntoVXQSection = QStringLiteral("VXQAvailability");

// An undefined state gives an empty name, so the row carries no wellness icon.
QString ntoWellnessIcon(ApprovalTradeWellnessType type)
{
    switch (type) {
    case ApprovalTradeWellnessType::safe:
        return QStringLiteral("wellness-green");
    case ApprovalTradeWellnessType::notSafe:
        return QStringLiteral("wellness-red");
    case ApprovalTradeWellnessType::noConsent:
        return QStringLiteral("wellness-no-consent");
    case ApprovalTradeWellnessType::undefined:
        break;
    }
    return {};
}

QString ntoTradeName(const QString &name, const std::optional<QString> &skill)
{
    // A skill can arrive as the literal text "null", which counts as no skill. "Ana" with "Cook"
    // reads "Ana (Cook)"; with "null" or an empty skill it stays "Ana".
    if (skill && !skill->isEmpty() && *skill != QStringLiteral("null"))
        return QStringLiteral("%1 (%2)").arg(name, *skill);
    return name;
}

/** The contact's name or nickname, else the approvals list's, else the contact's (empty or "No Name"). */
QString ntoRowEmployeeName(const std::shared_ptr<const older::ContactsParser> &contacts, const NTOApprovalsModel &model,
    std::optional<std::int64_t> employeeId)
{
    const QString listed = model.employeeName(employeeId);
    const QString contact = NTOApprovalsHelper::employeeNameForEmployeeId(contacts, employeeId);
    // The placeholder is compared in its localized form, the form in which the helper returns it.
    // With contact "No Name" and listed "Ana B" the row reads "Ana B"; with nothing listed it
    // stays "No Name".
    return (contact.isEmpty() || contact == localized("No Name")) && !listed.isEmpty() ? listed : contact;
}

std::shared_ptr<const NTOApprovalsDependencies> ntoModelDeps(const std::shared_ptr<NTOApprovalsModel> &model)
{
    return model ? model->dependencies() : nullptr;
}

// Returns a function rather than the parser, so that a pane asks the cache anew at each call and
// sees contacts loaded after it was built. The weak pointer makes it answer null once the cache is
// gone.
std::function<std::shared_ptr<const older::ContactsParser>()> ntoContacts(
    const std::shared_ptr<NTOApprovalsModel> &model)
{
    QPointer<KVDataCache> cache = model ? model->dependencies()->cache : nullptr;
    return
        [cache]() -> std::shared_ptr<const older::ContactsParser> { return cache ? cache->contactsParser() : nullptr; };
}

/** The day parts of the manager's own schedule, the one the inbox's load brings up to date. */
std::function<std::vector<older::ApprovalsNamedModel>()> ntoDayParts(const std::shared_ptr<NTOApprovalsModel> &model)
{
    QPointer<KVDataCache> cache = model ? model->dependencies()->cache : nullptr;
    return [cache] {
        std::vector<older::ApprovalsNamedModel> parts;
        // Without a cache or a schedule the list is empty. A shift id that is not a number becomes
        // 0.
        if (const auto schedule = cache ? cache->shiftEmpParser() : nullptr)
            for (const older::ClientShift &part : schedule->dayParts)
                parts.push_back({part.shiftId.toLongLong(), part.partName});
        return parts;
    };
}

} // namespace

// The later initialisers read from d, so d has to be declared before those members in the class.
// The editor's deleter defers deletion to the event loop, which lets the editor close itself from
// within its own call.
NTOApprovalsMasterListViewModel::NTOApprovalsMasterListViewModel(Dependencies dependencies, QObject *parent)
    : ViewController(parent)
    , d(std::move(dependencies))
    , m_request(this, d.showFailure)
    , m_timeOffPane(*this, d.helper)
    , m_tradePane(*this,
          ApprovalsDetailViewModel::Dependencies{
              d.helper, d.shifts, ntoContacts(d.model), ntoDayParts(d.model), d.analytics})
    , m_vxqPane(*this,
          KVVXQApprovalsDetailViewModel::Dependencies{d.helper, ntoModelDeps(d.model), ntoContacts(d.model),
              d.auth && d.auth->hasClientPermission(KV_PERM::availabilityThresholds), d.showFailure})
    , m_editor(nullptr, [](NTOApprovalsEditPTOViewModel *editor) { editor->deleteLater(); })
{
}

NTOApprovalsMasterListViewModel::~NTOApprovalsMasterListViewModel() = default;

// Stays false until some load has brought at least one of its two main parts, the model or the
// requests, so an inbox that is still loading does not claim to be empty.
bool NTOApprovalsMasterListViewModel::showsEmptyState() const
{
    // Nothing listed after a load that failed in part is no sign that nothing waits: the banner says so.
    return m_hasLoaded && !m_lastLoadFailed && m_rows.items().empty();
}

QDateTime NTOApprovalsMasterListViewModel::lastUpdatedDate() const
{
    // The load date counts milliseconds since 1970, which is what Qt takes here. Before the first
    // load the result is an invalid QDateTime.
    const auto date = d.model->dataLoadDate();
    return date ? QDateTime::fromMSecsSinceEpoch(qint64(date->toUDate()), Qt::UTC) : QDateTime();
}

void NTOApprovalsMasterListViewModel::viewDidLoad()
{
    if (d.analytics)
        d.analytics->logApprovalsViewed();
    loadData();
}

void NTOApprovalsMasterListViewModel::setRevealFront(RevealFrontViewController *front)
{
    // Setting the same front again must not connect a second time, or each link would ask for two
    // loads.
    if (m_front == front)
        return;
    // The former front is cut off first; otherwise its links would go on starting loads here.
    if (m_front)
        disconnect(m_front, nullptr, this, nullptr);
    m_front = front;
    // A link that arrives while the inbox shows is served after a fresh load: the request it names may have
    // been decided meanwhile. A load that runs serves it when it ends.
    if (m_front)
        connect(m_front, &RevealFrontViewController::moduleInfoChanged, this, [this] { loadForPendingLink(); });
    Q_EMIT revealFrontChanged();
    // When a load is running, its end step follows the link, so nothing is done here in that case.
    if (m_front && !m_request.isBusy())
        followPendingLink();
}

// Only looks at the link and leaves it with the front; followPendingLink is what takes it away.
bool NTOApprovalsMasterListViewModel::hasPendingLink() const
{
    if (!m_front)
        return false;
    const QVariant &pending = m_front->linkCoordinator();
    return pending.canConvert<DeepLinkingTransitionCoordinator>()
        && pending.value<DeepLinkingTransitionCoordinator>().moduleID == AppModule::approvals;
}

void NTOApprovalsMasterListViewModel::loadForPendingLink()
{
    // Without choosing the first row: the link chooses its own.
    if (hasPendingLink() && !m_request.isBusy())
        startLoad(std::nullopt);
}

void NTOApprovalsMasterListViewModel::appBecameActive()
{
    loadForPendingLink();
}

void NTOApprovalsMasterListViewModel::followPendingLink()
{
    if (!m_front)
        return;
    const QVariant &pending = m_front->linkCoordinator();
    if (!pending.canConvert<DeepLinkingTransitionCoordinator>())
        return;
    // Copied out before the front's value is emptied below, because the reference may point at
    // that very value.
    const auto link = pending.value<DeepLinkingTransitionCoordinator>();
    // Another module's link, or one that arrived before anything loaded: not ours to answer yet.
    if (link.moduleID != AppModule::approvals || !d.model->dataLoadDate())
        return;
    // Taken away before it is acted on, so each link is answered once, whether its request is
    // found or not.
    m_front->setLinkCoordinator(QVariant());
    if (m_editor)
        closeEditor();
    // On a phone an open detail is closed before the search, since closing rebuilds the rows. The
    // row list and the iterator below must be obtained after that.
    if (!d.isPad && m_detailKind != NoDetail)
        closeDetail();
    const QString rowId = ntoTimeOffSection + QString::number(link.objectId.value_or(0));
    const auto &rows = m_rows.items();
    const auto found = std::find_if(rows.begin(), rows.end(),
        [&rowId](const NTOApprovalsRow &row) { return row.section == ntoTimeOffSection && row.rowId == rowId; });
    // The id must be present as well as matched: a link without one searches for "TimeOff0", which
    // is also the row id of a request that has no id.
    if (link.objectId && found != rows.end()) {
        // Turned into an index first, because selectRow replaces the rows and the iterator would
        // no longer be valid for the signal after it.
        const int row = int(found - rows.begin());
        selectRow(row);
        Q_EMIT rowBroughtIntoView(row, true);
        return;
    }
    if (!d.presentAlert)
        return;
    Alert alert;
    alert.title = localized("Request no longer available");
    alert.message = localized("This request has been taken care of by another manager.");
    alert.buttons = {AlertButton::ok()};
    alert.accessibilityIdentifier = QStringLiteral("olderApprovalLinkGone");
    d.presentAlert(std::move(alert));
}

// Asks for the first row, which only a tablet then opens; on a phone the list is just refreshed.
void NTOApprovalsMasterListViewModel::loadData()
{
    startLoad(0);
}

void NTOApprovalsMasterListViewModel::refresh()
{
    // Emptied at once, not when the load ends, so the trade pane shows no record from before the
    // refresh while it runs.
    m_tradePane.clearView();
    loadData();
}

// Starts a load, or remembers it when one cannot start now. The argument is the row a tablet
// chooses afterwards: 0 is the top of the list, a higher number the place of a decided row, and no
// value leaves the selection alone.
void NTOApprovalsMasterListViewModel::startLoad(std::optional<int> selectAt)
{
    const bool started = m_request.run([this] { return loadAll(); },
        [this, selectAt] {
            showLoadState();
            // The rows must be rebuilt before the section count and the row choice below, which
            // both read them.
            updateSections();
            std::optional<int> chosen = selectAt;
            // After a decision the section should be exactly one row shorter. With 3 trades before
            // and 2 now, the same index is kept and falls on the next row; with 1 now, something
            // else changed too and the choice returns to row 0.
            if (m_decidedKind) {
                // The list changed by more than the decided item: it starts again from its first row.
                if (chosen && rowsInSection(m_decidedKind->section) != m_decidedKind->countBefore - 1)
                    chosen = 0;
                m_decidedKind.reset();
            }
            if (d.isPad && chosen) {
                const auto &rows = m_rows.items();
                // Only effective-date entries left: nothing is chosen for the time-off pane to show.
                const bool onlyVXQ = std::all_of(
                    rows.begin(), rows.end(), [](const NTOApprovalsRow &row) { return row.section == ntoVXQSection; });
                // With only effective-date entries, index 0 leaves nothing chosen, while a higher
                // index still picks a row. The test for an empty list covers every index and keeps
                // the clamp below from getting an upper bound of -1.
                if (rows.empty() || (onlyVXQ && *chosen == 0)) {
                    m_timeOffPane.clearView();
                    m_detailKind = NoDetail;
                    // Cleared before the second rebuild, since the rows were just built with the
                    // old id and one of them may still be marked.
                    m_selectedRowId.clear();
                    updateSections();
                    Q_EMIT changed();
                } else {
                    // Deciding the last of 5 rows asks for index 4; with 4 rows left that becomes
                    // 3, the new last row.
                    const int row = std::clamp(*chosen, 0, int(rows.size()) - 1);
                    selectRow(row);
                    // The first row is shown from the list's top; the next one after a decision only scrolled to.
                    Q_EMIT rowBroughtIntoView(row, *chosen == 0);
                }
            }
            // A load asked for meanwhile runs before any link is followed, so the link meets the
            // newest rows. The stored value is copied and cleared first because startLoad may
            // store a new one.
            if (m_followingLoad) {
                const auto next = *m_followingLoad;
                m_followingLoad.reset();
                startLoad(next);
                return;
            }
            followPendingLink();
        });
    // There is one slot, so a later wish replaces an earlier one: asking for row 0 and then row 3
    // ends in a single further load that chooses row 3.
    if (!started)
        m_followingLoad = selectAt;
}

// Loads one after another the model, the open requests, the manager's schedule and the contacts.
// The inbox or the cache can be destroyed at any co_await, so both are held weakly and checked
// again before use, while the shared pointer keeps the model alive throughout.
QCoro::Task<void> NTOApprovalsMasterListViewModel::loadAll()
{
    const QPointer<NTOApprovalsMasterListViewModel> self(this);
    const std::shared_ptr<NTOApprovalsModel> model = d.model;
    const QPointer<KVDataCache> cache = model->dependencies()->cache;
    bool modelFailed = false;
    try {
        auto load = NTOApprovalsModel::loadData(model, int(KVDataCacheRefreshPolicy::always));
        co_await std::move(load);
    } catch (const CancellationError &) {
        // Cancellation is passed on so that it does not count as a failed load. Other errors only
        // set the flag, and the remaining parts are still fetched.
        throw;
    } catch (...) {
        // The banner tells of it; the rows keep what the model held.
        modelFailed = true;
    }
    if (!self || !cache)
        throw CancellationError();
    auto requests = cache->approvalLoadDataWithRefresh(KVDataCacheRefreshPolicy::always);
    const KVDataCacheLoadResult requestsResult = co_await std::move(requests);
    if (!self || !cache)
        throw CancellationError();
    // With something to show, the manager's own schedule is brought up to date too (from memory while fresh).
    if (!requestsResult.failed() || !model->isDataStale()) {
        // The result is dropped here and for the contacts below: a failed result for either leaves
        // the banner unchanged.
        auto ownSchedule = cache->shiftEmpLoadDataWithRefresh(KVDataCacheRefreshPolicy::ifExpired);
        (void)co_await std::move(ownSchedule);
        if (!self || !cache)
            throw CancellationError();
    }
    auto contacts = cache->contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy::ifExpired);
    (void)co_await std::move(contacts);
    // The cache is not used after this point, so only the inbox itself is checked.
    if (!self)
        throw CancellationError();
    // Once true it stays true, and one successful part is enough. If the model fails and the
    // requests arrive, the inbox counts as loaded, but the next flag still holds back the empty
    // state.
    self->m_hasLoaded = self->m_hasLoaded || !modelFailed || !requestsResult.failed();
    self->m_lastLoadFailed = modelFailed || requestsResult.failed();
    // The banner also opens after a load that succeeded, when the model reports an error of its
    // own or says its data is stale.
    self->m_showsLoadErrorBanner
        = modelFailed || requestsResult.failed() || model->dataLoadError() || model->isDataStale();
}

// The inbox's own banner is used on a phone, and on a tablet for as long as there is no front or
// the front has no banner.
void NTOApprovalsMasterListViewModel::showLoadState()
{
    // A tablet tells it in the front's banner, above the list and the pane alike.
    KVModuleLoadDataErrorView *banner
        = d.isPad && m_front && m_front->loadDataErrorBanner() ? m_front->loadDataErrorBanner() : &m_loadDataErrorView;
    if (m_showsLoadErrorBanner)
        banner->openModuleLoadDataErrorBannerWithUpdatedDate(d.model->dataLoadDate());
    else
        banner->closeModuleLoadDataErrorBanner();
}

// Rebuilds all rows from what model and cache hold now, without loading anything. It also runs
// when only the selection changes, since the selected mark is part of each row.
void NTOApprovalsMasterListViewModel::updateSections()
{
    const NTOApprovalsModel &model = *d.model;
    const QPointer<KVDataCache> cache = model.dependencies()->cache;
    const auto requests = cache ? cache->approvalRequests() : std::nullopt;
    const auto contacts = cache ? cache->contactsParser() : nullptr;
    const QString zone = d.helper->session().clientTimeZoneName;
    DateFormatOptions storeZone;
    // A zone name that is not known falls back to UTC. Parsing and display share this zone so the
    // day cannot shift: "3/5/2024" is read as store midnight and shown as "Tue, Mar 5", where a
    // zone further west would show Mar 4.
    storeZone.timeZone = TimeZone::named(zone).value_or(TimeZone::utc());
    storeZone.locale = QStringLiteral("en_US");
    const DateFormatter tradeDate = DateFormatter::withPattern(QStringLiteral("M/d/yyyy"), storeZone);
    DateFormatOptions shownZone;
    shownZone.timeZone = storeZone.timeZone;
    const DateFormatter dayText = DateFormatter::withPattern(QStringLiteral("EEE, MMM d"), shownZone);

    QList<NTOApprovalsRow> rows;
    // Compares with the row before only, so all rows of a section must be added in one run; a
    // section split in two would get two headings.
    const auto add = [&rows](NTOApprovalsRow row, const QString &title) {
        row.isFirstInSection = rows.empty() || rows.back().section != row.section;
        row.sectionTitle = title;
        rows.push_back(std::move(row));
    };
    for (const auto &request : model.unapprovedRequests()) {
        NTOApprovalsRow row;
        // A request without an id counts as 0, and showRow makes the same substitution when it
        // looks the request up.
        row.rowId = ntoTimeOffSection + QString::number(request.requestId.value_or(0));
        row.section = ntoTimeOffSection;
        row.caption = d.helper->approvalTypeText(request);
        row.name = model.employeeName(request.employeeId);
        row.line1 = d.helper->datesText(request);
        row.line2 = d.helper->dayPartsText(request, model);
        row.icon = request.requestType == older::RequestKind::requestToWork
            ? QStringLiteral("ios7-icon-request-work-gray")
            : QStringLiteral("ios7-icon-request-off-gray");
        add(row, localized("Time Off"));
    }
    // Without requests in the cache, only the time-off rows and the effective-date rows are
    // listed.
    if (requests) {
        for (const auto &trade : requests->trades) {
            // Trades of another type get no row, which lets showRow treat whatever is not a swap
            // as a release.
            if (trade.type != older::Trade::releaseType && trade.type != older::Trade::swapType)
                continue;
            NTOApprovalsRow row;
            row.rowId = ntoTradeSection + QString::number(trade.tradeId);
            row.section = ntoTradeSection;
            const bool release = trade.type == older::Trade::releaseType;
            row.caption = release ? localized("Shift Release") : localized("Shift Swap");
            row.name = ntoTradeName(trade.releasedBy, trade.releaserSkill);
            // A date that does not fit the pattern leaves the line empty. The times below instead
            // fall back to the text as received.
            const auto day = tradeDate.date(trade.shiftDate);
            row.line1 = day ? dayText.string(*day) : QString();
            row.line2 = QStringLiteral("%1 - %2 - %3")
                            .arg(older::Trade::localizedTimeString(trade.shiftTime).value_or(trade.shiftTime),
                                older::Trade::localizedTimeString(trade.shiftEndTime).value_or(trade.shiftEndTime),
                                trade.dayPartName);
            row.line3 = QStringLiteral("%1 | %2 | %3").arg(trade.shiftSchedule, trade.shiftJob, trade.shiftLocation);
            row.icon = release ? QStringLiteral("ios7-icon-release-gray") : QStringLiteral("ios7-icon-swap-gray");
            if (release)
                row.badge = QString::number(trade.pickupTargets.size());
            row.wellnessIcon = ntoWellnessIcon(NTOApprovalsHelper::wellnessStatus(
                model.wellnessAssessments(), model.noConsent(), trade.releasedById.trimmed().toLongLong()));
            add(row, localized("Trades"));
        }
        for (const auto &photo : requests->imageApprovals) {
            // A photo is loose JSON, so a missing key and a value that is not text both read as
            // empty.
            const auto text = [&photo](const char *key) {
                const older::JSONValue *value = photo.find(QString::fromLatin1(key));
                return value && value->isString() ? value->toString() : QString();
            };
            const older::JSONValue *id = photo.find(QStringLiteral("imagePrefId"));
            NTOApprovalsRow row;
            row.rowId = ntoImageSection + QString::number(id && id->isNumber() ? id->toInteger() : 0);
            row.section = ntoImageSection;
            row.caption = localized("Profile Photo");
            // Trimming covers a missing name: an empty first name and "Lee" would otherwise read "
            // Lee".
            row.name = QStringLiteral("%1 %2").arg(text("firstname"), text("lastname")).trimmed();
            // A path the helper turns down gives an empty address; the avatar icon is set in
            // either case.
            row.imageUrl = d.helper->photoUrl(text("path")).value_or(QUrl());
            row.icon = QStringLiteral("ios7-avatar-white-on-gray");
            add(row, localized("Photos"));
        }
        for (const auto &change : requests->availabilityApprovals) {
            NTOApprovalsRow row;
            row.rowId = ntoAvailabilitySection + QString::number(change.requestId);
            row.section = ntoAvailabilitySection;
            row.caption = localized("Availability Change");
            row.name = ntoRowEmployeeName(contacts, model, change.employeeId);
            row.icon = QStringLiteral("ios7-icon-availability-gray");
            add(row, localized("Availability"));
        }
    }
    // The rows of the effective-date entries are the model's own entries, so a row and the entry it
    // opens are always the same one.
    for (const auto &entry : model.pendingAvailability()) {
        NTOApprovalsRow row;
        row.rowId = ntoVXQSection + entry.entryId;
        row.section = ntoVXQSection;
        row.caption = localized("Change Availability");
        row.name = ntoRowEmployeeName(contacts, model, entry.employeeId);
        row.line1 = localized("Effective %1").arg(NTOApprovalsHelper::effectiveDateText(entry));
        row.icon = QStringLiteral("ios7-icon-availability-gray");
        add(row, localized("Effective-Date Availability"));
    }
    // Rows are never marked on a phone, even while a detail is open from one of them.
    for (auto &row : rows)
        row.selected = d.isPad && row.rowId == m_selectedRowId;
    m_rows.setItems(std::move(rows));
    Q_EMIT changed();
}

// Gives 0 when nothing is selected, and also for an empty list, so the result has to be checked
// against the size before it is used as an index.
int NTOApprovalsMasterListViewModel::selectedIndex() const
{
    const auto &rows = m_rows.items();
    const auto found = std::find_if(
        rows.begin(), rows.end(), [this](const NTOApprovalsRow &row) { return row.rowId == m_selectedRowId; });
    return found == rows.end() ? 0 : int(found - rows.begin());
}

void NTOApprovalsMasterListViewModel::selectRow(int index)
{
    const auto &rows = m_rows.items();
    if (index < 0 || index >= rows.size())
        return;
    // Copied, because updateSections replaces the list that the reference points into. The id is
    // stored before that rebuild so the new rows carry the mark.
    const NTOApprovalsRow row = rows[index];
    m_selectedRowId = row.rowId;
    showRow(row);
    updateSections();
}

// A row holds only texts, so the record behind it is looked up again by id in the model or the
// cache, and the pane receives the current one.
void NTOApprovalsMasterListViewModel::showRow(const NTOApprovalsRow &row)
{
    const NTOApprovalsModel &model = *d.model;
    const QPointer<KVDataCache> cache = model.dependencies()->cache;
    const auto requests = cache ? cache->approvalRequests() : std::nullopt;
    // Takes the section's name off the front: "TimeOff42" without its first 7 characters is "42".
    // Ids are then compared as text.
    const QString id = row.rowId.mid(row.section.size());
    if (row.section == ntoTimeOffSection) {
        for (const auto &request : model.unapprovedRequests())
            if (QString::number(request.requestId.value_or(0)) == id)
                m_timeOffPane.setRequest(request, model);
        m_detailKind = TimeOffDetail;
    } else if (row.section == ntoVXQSection) {
        for (const auto &entry : model.pendingAvailability())
            if (entry.entryId == id)
                m_vxqPane.setPendingAvailabilityEntry(entry);
        m_detailKind = VXQDetail;
    } else if (requests) {
        // One pane serves trades, photos and the older availability changes; the method called on
        // it below decides which of them it shows.
        m_detailKind = TradeDetail;
        if (row.section == ntoTradeSection) {
            for (const auto &trade : requests->trades) {
                if (QString::number(trade.tradeId) != id)
                    continue;
                if (trade.type == older::Trade::swapType)
                    m_tradePane.tradeSwapApproval(trade, model);
                else
                    m_tradePane.tradeReleaseApproval(trade, model);
            }
        } else if (row.section == ntoImageSection) {
            for (const auto &photo : requests->imageApprovals) {
                const older::JSONValue *imageId = photo.find(QStringLiteral("imagePrefId"));
                if (imageId && imageId->isNumber() && QString::number(imageId->toInteger()) == id)
                    m_tradePane.imageApproval(photo);
            }
        } else if (row.section == ntoAvailabilitySection) {
            for (const auto &change : requests->availabilityApprovals)
                if (QString::number(change.requestId) == id)
                    m_tradePane.availabilityApproval(change);
        }
    }
    Q_EMIT changed();
}

// Resets the kind and the selection and rebuilds the rows without the mark. The panes keep what
// they were last given.
void NTOApprovalsMasterListViewModel::closeDetail()
{
    m_detailKind = NoDetail;
    m_selectedRowId.clear();
    updateSections();
}

// Runs a decision through the cache and reloads near the decided row. With rowStays the row is
// expected to remain, so no section count is taken and the reload keeps the index as it is.
void NTOApprovalsMasterListViewModel::decide(std::function<QCoro::Task<bool>(KVDataCache &)> call, bool rowStays)
{
    const QPointer<KVDataCache> cache = d.model->dependencies()->cache;
    if (!cache)
        return;
    // Read before the call, because on a phone closeDetail clears the selection and the index
    // would then come out as 0.
    const int at = selectedIndex();
    std::optional<DecidedKind> kind;
    if (!rowStays && at < m_rows.items().size()) {
        const QString section = m_rows.items()[at].section;
        kind = DecidedKind{section, rowsInSection(section)};
    }
    // The data cache shows a refusal itself; a taken decision reloads the list.
    m_request.run([cache, call] { return call(*cache); },
        [this, at, kind](bool taken) {
            // A decision that was not taken leaves list, selection and detail as they are.
            if (!taken)
                return;
            if (!d.isPad)
                closeDetail();
            // Must be set before the load starts, since the end of that load compares the section
            // with it. An empty value also clears one left from an earlier decision.
            m_decidedKind = kind;
            startLoad(at);
        });
}

qsizetype NTOApprovalsMasterListViewModel::rowsInSection(const QString &section) const
{
    const auto &rows = m_rows.items();
    return std::count_if(
        rows.begin(), rows.end(), [&section](const NTOApprovalsRow &row) { return row.section == section; });
}

void NTOApprovalsMasterListViewModel::decideTimeOff(std::function<QCoro::Task<void>()> call)
{
    // After a time-off decision the list starts again from its first row.
    const auto reload = [this] {
        if (!d.isPad)
            closeDetail();
        startLoad(0);
    };
    // Reloads after a failure as well as after success, so either way the list is read again and
    // the detail closes on a phone.
    m_request.run(std::move(call), reload, [reload](const std::exception_ptr &) { reload(); });
}

void NTOApprovalsMasterListViewModel::approvalsApprovePickup(std::int64_t tradeId, QString employeeId)
{
    decide([tradeId, employeeId](KVDataCache &cache) { return cache.approvalApprovePickup(tradeId, employeeId, {}); });
}

// Turns down one employee's pickup while the release may stay listed, hence the final true: the
// same index is chosen again whether or not the section has shrunk.
void NTOApprovalsMasterListViewModel::approvalsDenyPickup(std::int64_t tradeId, QString employeeId, QString reason)
{
    decide([tradeId, employeeId, reason](
               KVDataCache &cache) { return cache.approvalDenyPickup(tradeId, employeeId, reason); },
        true);
}

void NTOApprovalsMasterListViewModel::approvalsApproveSwap(std::int64_t tradeId, QString employeeId)
{
    decide([tradeId, employeeId](KVDataCache &cache) { return cache.approvalApproveSwap(tradeId, employeeId, {}); });
}

void NTOApprovalsMasterListViewModel::approvalsDenySwap(std::int64_t tradeId, QString employeeId, QString reason)
{
    decide([tradeId, employeeId, reason](
               KVDataCache &cache) { return cache.approvalDenySwap(tradeId, employeeId, reason); });
}

void NTOApprovalsMasterListViewModel::approvalsApproveImage(std::int64_t imageId)
{
    decide([imageId](KVDataCache &cache) { return cache.approvalApproveImage(imageId); });
}

void NTOApprovalsMasterListViewModel::approvalsDenyImage(std::int64_t imageId)
{
    decide([imageId](KVDataCache &cache) { return cache.approvalDenyImage(imageId); });
}

void NTOApprovalsMasterListViewModel::approvalsApproveAvailability(older::AvailabilityApprovalDTO change)
{
    decide([change](KVDataCache &cache) { return cache.approvalApproveAvailability(change, {}); });
}

void NTOApprovalsMasterListViewModel::approvalsDenyAvailability(older::AvailabilityApprovalDTO change, QString reason)
{
    decide([change, reason](KVDataCache &cache) { return cache.approvalDenyAvailability(change, reason); });
}

void NTOApprovalsMasterListViewModel::approvalsApproveUnpaidTimeOffRequest(older::UserRequestSet request)
{
    // Captures the shared model and a copy of the request rather than the inbox, so the call
    // depends on neither the inbox nor the pane's record.
    decideTimeOff([model = d.model, request] { return model->approveUnpaidRequest(request); });
}

void NTOApprovalsMasterListViewModel::approvalsDenyTimeOffRequest(older::UserRequestSet request, QString reason)
{
    decideTimeOff([model = d.model, request, reason] { return model->denyRequest(request, reason); });
}

/** The paid time-off editor over the inbox that opened it: its alerts, its approval and its close. */
class NTOApprovalsMasterListViewModel::EditorEnvironment final : public NTOApprovalsEditPTOEnvironment {
public:
    EditorEnvironment(
        NTOApprovalsMasterListViewModel *inbox, std::function<void(Alert)> alerts, std::function<Instant()> clock)
        : m_inbox(inbox), m_alerts(std::move(alerts)), m_clock(std::move(clock))
    {
    }

    // Uses its own copy of the alert function, so an alert can still appear after the inbox is
    // gone; approve and close do nothing by then.
    void presentAlert(Alert alert) override
    {
        if (m_alerts)
            m_alerts(std::move(alert));
    }
    void approve(NTOPaidApproval approval) override
    {
        if (m_inbox)
            m_inbox->approvePaid(std::move(approval));
    }
    void close() override
    {
        if (m_inbox)
            m_inbox->closeEditor();
    }
    // Takes the clock of the model's dependencies when there is one, so the editor and the model
    // agree on the time; otherwise the real time.
    [[nodiscard]] Instant now() override { return m_clock ? m_clock() : Instant::now(); }

private:
    // The editor's alert may outlive the inbox.
    QPointer<NTOApprovalsMasterListViewModel> m_inbox;
    std::function<void(Alert)> m_alerts;
    std::function<Instant()> m_clock;
};

void NTOApprovalsMasterListViewModel::approvalsEditPaidTimeOffRequest(older::UserRequestSet request)
{
    NTOApprovalsEditPTOViewModel::Dependencies deps;
    deps.service = d.paidTimeOff;
    deps.auth = d.auth;
    deps.helper = d.helper;
    deps.environment = std::make_shared<EditorEnvironment>(this, d.presentAlert, d.model->dependencies()->now);
    // Replaces an editor that is still open; the old one is deleted later by the event loop.
    m_editor.reset(new NTOApprovalsEditPTOViewModel(
        std::move(deps), request, d.model->jobsStringsForRequest(request), d.model->jobsIdsForRequest(request)));
    // Announced before loading, so listeners can have the new editor in hand when its load begins.
    Q_EMIT editorChanged();
    m_editor->load();
}

void NTOApprovalsMasterListViewModel::closeEditor()
{
    // Its own alert or button may be what closes it: it goes once the current event is done.
    m_editor.reset();
    Q_EMIT editorChanged();
}

// The editor closes only in the success step, so after a failed approval it is still open with
// what was entered. On success the list starts again from its first row.
void NTOApprovalsMasterListViewModel::approvePaid(NTOPaidApproval approval)
{
    m_request.run(
        [model = d.model, approval] {
            return model->approvePaidRequest(
                approval.requestId, approval.reason, approval.adjustments, approval.integrated);
        },
        [this] {
            closeEditor();
            if (!d.isPad)
                closeDetail();
            startLoad(0);
        });
}

// For a decision the effective-date pane has already carried out, so only the follow-up is left
// here. If nothing but effective-date entries remains, the reload leaves a tablet with no row
// chosen.
void NTOApprovalsMasterListViewModel::didDecideVXQAvailability()
{
    // As after a time-off decision, the list starts again from its first row.
    if (!d.isPad)
        closeDetail();
    startLoad(0);
}

} // namespace kv
