/*
 * Drives the time-off request list: it loads requests through the model, turns them into rows and
 * opens the form, calendar and alerts around them. The model's dataChanged leads to rebuildRows;
 * when a load ends, a tablet selects a row and a waiting link is answered. Single writes pass
 * through runWrite and bulk deletion goes straight to m_write, and a finished write leads to a new
 * load. At most one form is current, in m_form, and formCoversList tells the other methods whether
 * it blocks the list. On a tablet m_selectedId names the request read in the pane.
 */
#include "requestsmasterlistviewcontroller.h"

#include "requestsmasterlistenvironment.h"

#include "foundation/qmlid.h"

#include "ptobalanceformat.h"
#include "requestshelper.h"
#include "requestsmodel.h"

#include "models/rangedblockedrequestset.h"
#include "models/requestslist.h"

#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealviewcontrollerhelper.h"

#include "uicore/alerts/kverroralertcontrollerfactory.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/alerts/alert.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

namespace kv {

namespace {

Q_LOGGING_CATEGORY(requestsScreenLog, "kelvaro.timeoff.requests")

// The state's own key is the text's key in the string table.
QString requestStatusText(const QString &status)
{
    if (status == QStringLiteral("PendingApproval"))
        return localized("PendingApproval");
    if (status == QStringLiteral("Approved"))
        return localized("Approved");
    return localized("Denied");
}

// The days and the times or shifts of a request row. A set with times of day and no shifts ends a
// minute early, so that one ending at midnight keeps to its day. Days are counted in the calendar the
// texts are written in (the store's with times of day, the server's without): a store east of the
// server's zone would otherwise show one day as a span from it to itself.
struct RequestRowTexts {
    QString dates;
    // Holds the times of day, "All Day" or the shift name, whichever requestRowTexts settles on.
    QString subtitle;
};

RequestRowTexts requestRowTexts(const older::UserRequestSet &request, bool timeRanges, const QString &storeZone)
{
    // Without both dates there is no span to write, so the row keeps only its shift name.
    if (!request.startDate || !request.endDate)
        return {{}, request.shiftName};
    const QString zone = timeRanges ? storeZone : QStringLiteral("America/Chicago");
    const bool timed = timeRanges && request.clientShifts.empty();
    const Instant start = *request.startDate;
    const Instant end = *request.endDate;
    const Calendar calendar = clientCalendar(zone);
    // Both ends must be midnights in the same zone. From the 3rd at 0:00 to the 5th at 0:00 is all
    // day with the 4th as last day; without time ranges the end date is itself the last day.
    const bool allDay = timeRanges && calendar.startOfDay(start) == start && calendar.startOfDay(end) == end;
    // An all-day set's last day is the one before the midnight it ends at.
    const Instant lastDay = allDay ? calendar.adding(CalendarComponent::day, -1, end).value_or(end) : end;
    // A timed set from 10 PM on the 3rd to midnight is compared at 11:59 PM, so it counts as one
    // day.
    const bool multiDay
        = calendar.compare(start, timed ? end.addingSeconds(-60) : lastDay, CalendarComponent::day) != 0;

    const DateFormatter day
        = dateFormatter(timed ? QStringLiteral("EEE, M/d/yy") : QStringLiteral("MMM d, yyyy"), zone);
    const QString startText = day.string(start);
    RequestRowTexts texts;
    texts.dates = multiDay ? QStringLiteral("%1 - %2").arg(startText, day.string(lastDay)) : startText;

    if (timed && !allDay) {
        const DateFormatter time = dateFormatter(QStringLiteral("h:mm a"), zone);
        const QString startTime = time.string(start);
        const QString endTime = time.string(end);
        if (!multiDay) {
            texts.subtitle = QStringLiteral("@%1 - %2").arg(startTime, endTime);
        } else {
            // The end time stands roughly under the end date.
            const qsizetype blanks = startText.size() + 8 - startTime.size();
            // An 11-character start date and "8:00 AM" give 11 + 8 - 7 = 12 blanks. The count is
            // held at zero or above for a short date beside a long time.
            texts.subtitle = QStringLiteral("@%1%2@%3")
                                 .arg(startTime, QString(std::max<qsizetype>(blanks, 0), QLatin1Char(' ')), endTime);
        }
    } else if (timeRanges && allDay) {
        // Comes before the shift name, so a set running from midnight to midnight reads "All Day"
        // even when it has shifts.
        texts.subtitle = localized("All Day");
    } else {
        texts.subtitle = request.shiftName;
    }
    return texts;
}

// A failed entry may come without an id; it is logged as "(none)" so that the number of failures
// still shows.
void logRequestsDeletion(const RequestsModel::Deletion &deletion)
{
    QStringList ids;
    for (const auto &id : deletion.failedRequestIds)
        ids << (id ? QString::number(*id) : QStringLiteral("(none)"));
    qCWarning(requestsScreenLog) << "requests not deleted:" << ids.join(QStringLiteral(", "));
}

} // namespace

// Members initialise in the order they are declared, and both the helper and m_canEdit read
// m_deps, so m_deps must be declared ahead of them. The parameter itself is empty once it has been
// moved.
RequestsMasterListViewController::RequestsMasterListViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_helper(std::make_unique<RequestsHelper>(m_deps.auth, m_deps.isBorrowed))
    , m_load(this,
          [](const std::exception_ptr &) {
              // A failed load shows the load-error bar over what the cache holds, never an alert.
          })
    , m_write(this,
          [this](const std::exception_ptr &error) {
              present(KVErrorAlertControllerFactory::errorAlertControllerWithError(error));
          })
    , m_canEdit(m_deps.auth->hasEmployeePermission(KV_PERM::paidTimeOffRequests)
          || m_deps.auth->hasEmployeePermission(KV_PERM::unpaidTimeOffRequests)
          || m_deps.auth->hasEmployeePermission(KV_PERM::workAndOffRequests))
{
    // This connection is how loaded requests reach the rows; load itself does not build them.
    connect(m_deps.model.get(), &RequestsModel::dataChanged, this, &RequestsMasterListViewController::rebuildRows);
    // A link that arrives while the list shows comes with the app's return: the list comes back to the top
    // (a phone), loads afresh and then answers it, so the request it names reads as the server holds it now.
    // A load under way answers it when it ends.
    connect(this, &KVModuleViewController::revealFrontViewControllerChanged, this, [this] {
        // The front can be replaced or absent, so the link signal is connected whenever a front is
        // set.
        if (RevealFrontViewController *front = revealFrontViewController())
            connect(front, &RevealFrontViewController::moduleInfoChanged, this, [this] {
                // Before the first load has ended, or while another runs, nothing is started here:
                // the end of that load handles the link.
                if (m_loaded && !m_load.isBusy() && hasPendingLink()) {
                    showListOnTop();
                    load(false);
                }
            });
    });
}

RequestsMasterListViewController::~RequestsMasterListViewController() = default;

// Both parts are needed: an employee may hold an edit permission while no kind is creatable.
// m_canEdit was fixed at construction, whereas the kinds are worked out on each call.
bool RequestsMasterListViewController::canCreate() const
{
    return m_canEdit && !m_helper->creatableKinds().empty();
}

// Titles stand in the order of creatableKinds, because chooseCreateKind uses the picked row as an
// index into that list.
QStringList RequestsMasterListViewController::createMenuTitles() const
{
    QStringList titles;
    for (const older::RequestKind kind : m_helper->creatableKinds())
        titles << m_helper->stringForRequestType(kind);
    return titles;
}

// Counts kinds before permissions are applied, so it can be larger than the number of titles in
// the menu.
int RequestsMasterListViewController::createMenuSlots() const
{
    // A borrowed employee is offered no time off.
    return m_deps.isBorrowed ? 2 : 4;
}

// On a phone an open form hides the list whatever its mode. On a tablet a form in view mode sits
// in the pane beside it, and only creating or editing blocks the list.
bool RequestsMasterListViewController::formCoversList() const
{
    return m_form && (!m_deps.isPad || m_form->mode() != RequestsDetailViewController::Mode::view);
}

// A phone has no lasting selection, so it reports an empty id.
QString RequestsMasterListViewController::selectedRequestId() const
{
    return m_deps.isPad && m_selectedId ? qmlid::text(*m_selectedId) : QString();
}

void RequestsMasterListViewController::openRequest(const QString &requestId)
{
    if (const auto id = qmlid::parse(requestId))
        openRequest(qint64(*id));
}

// Serves both taps and the automatic selection made by showInPane. An id that the model does not
// list is ignored.
void RequestsMasterListViewController::openRequest(qint64 id)
{
    // The flag is read and then cleared before the early return, so a refused automatic opening
    // cannot make the next tap look automatic.
    const bool automatic = autoSelectedRow();
    setAutoSelectedRow(false);
    if (m_editing || formCoversList())
        return;
    for (const RequestsModel::Request &request : m_deps.model->requests())
        if (request->requestId == id) {
            if (m_deps.isPad) {
                stopMasterViewTapTimer();
                // Only a real tap is reported to the base class; a row the list chose for itself
                // is not.
                if (!automatic)
                    didTapMasterViewCell();
                if (m_selectedId != id) {
                    m_selectedId = id;
                    Q_EMIT selectionChanged();
                }
            }
            openForm(*request, m_deps.model->statusOf(*request), RequestsDetailViewController::Mode::view);
            return;
        }
}

// Gives the index in the rows as now shown, or -1 when the request is not among them.
int RequestsMasterListViewController::rowOfRequest(std::int64_t requestId) const
{
    const auto &rows = m_rows.items();
    const auto row
        = std::ranges::find_if(rows, [requestId](const TimeOffRequestRow &r) { return r.requestId == requestId; });
    return row == rows.end() ? -1 : int(row - rows.begin());
}

// The row must exist. The flag set here is consumed by openRequest, which then does not count the
// opening as a tap.
void RequestsMasterListViewController::showInPane(int row)
{
    setAutoSelectedRow(true);
    openRequest(qint64(m_rows.items().at(row).requestId));
}

void RequestsMasterListViewController::emptyPane()
{
    if (m_selectedId) {
        m_selectedId.reset();
        Q_EMIT selectionChanged();
    }
    // A form being created or edited is left open, so emptying the pane does not discard what the
    // user is entering.
    if (m_form && !formCoversList())
        closeRequestForm();
}

// Does nothing on a phone, where opening a request would cover the list. An empty list clears the
// pane and tells the menu helper, if there is one.
void RequestsMasterListViewController::selectFirstRow()
{
    if (!m_deps.isPad)
        return;
    if (m_rows.rowCount() > 0) {
        showInPane(0);
        return;
    }
    emptyPane();
    if (RevealViewControllerHelper *menu = revealViewControllerHelper())
        menu->willBeginEditingMasterView();
}

void RequestsMasterListViewController::selectNextRow(int row)
{
    if (!m_deps.isPad)
        return;
    // The index may come from a longer list: row 4 with four rows left becomes 3, the new last
    // row. An empty list gives -1 and clears the pane.
    row = std::min(row, m_rows.rowCount() - 1);
    if (row < 0) {
        emptyPane();
        return;
    }
    showInPane(row);
    didTapMasterViewCell();
}

void RequestsMasterListViewController::addRequest()
{
    if (!canCreate() || formCoversList())
        return;
    // A pick from the menu opens the form of its kind; a menu of one kind picks it by itself once shown.
    m_createMenu.configureMenuItems(
        createMenuTitles(), [this](PopoverMenuController *, int row) { chooseCreateKind(row); });
    m_createMenuShown = true;
    Q_EMIT requestFormChanged();
}

void RequestsMasterListViewController::closeCreateMenu()
{
    if (!m_createMenuShown)
        return;
    m_createMenuShown = false;
    Q_EMIT requestFormChanged();
}

void RequestsMasterListViewController::chooseCreateKind(int index)
{
    // The kinds are worked out again here, so the index is checked against the current list and
    // not the one the menu was filled from.
    const std::vector<older::RequestKind> kinds = m_helper->creatableKinds();
    m_createMenuShown = false;
    // A refused pick, such as -1, still closes the menu and has to announce that itself; on the
    // other path openForm sends the signal.
    if (index < 0 || index >= int(kinds.size()) || formCoversList()) {
        Q_EMIT requestFormChanged();
        return;
    }
    openForm(m_deps.model->defaultRequestForRequestType(kinds[std::size_t(index)]), std::nullopt,
        RequestsDetailViewController::Mode::create);
}

// Opens the paid form without the menu, as a link asks for it. The result tells whether the user
// was allowed to and the form was opened.
bool RequestsMasterListViewController::openPaidTimeOffRequest()
{
    if (!m_canEdit || !m_helper->hasPermissionsToCreateRequest(older::RequestKind::paidTimeOff))
        return false;
    openForm(m_deps.model->defaultRequestForRequestType(older::RequestKind::paidTimeOff), std::nullopt,
        RequestsDetailViewController::Mode::create);
    return true;
}

// Row n here belongs to entry n of blockedDayReasons. Both walk the blocked days first and turn to
// the ranges only if there are none, so a change to one must be made in the other.
QStringList RequestsMasterListViewController::blockedDayTitles() const
{
    QStringList titles;
    for (const older::BlockedRequestSet &day : m_deps.model->blockedRequests())
        titles << m_helper->stringForBlockedDay(day, m_deps.model->clientMeta());
    // The blocked ranges show only when no day is blocked by its shifts.
    if (titles.isEmpty())
        for (const older::RangedBlockedRequestSet &range : m_deps.model->rangedBlockedRequests())
            titles << range.displayString(m_deps.auth->clientTimeZoneName());
    return titles;
}

QStringList RequestsMasterListViewController::blockedDayReasons() const
{
    QStringList reasons;
    // A day without a reason still adds an empty text; skipping it would shift the later reasons
    // against their titles.
    for (const older::BlockedRequestSet &day : m_deps.model->blockedRequests())
        reasons << day.reason.value_or(QString());
    if (reasons.isEmpty())
        for (const older::RangedBlockedRequestSet &range : m_deps.model->rangedBlockedRequests())
            reasons << range.reason.value_or(QString());
    return reasons;
}

void RequestsMasterListViewController::openCalendar()
{
    if (m_calendar || formCoversList())
        return;
    RequestsCalendarViewController::Dependencies deps;
    deps.dataCache = m_deps.dataCache;
    deps.auth = m_deps.auth;
    // The calendar gets the list's own model, not one of its own.
    deps.model = m_deps.model.get();
    deps.trackEvent = m_deps.trackEvent;
    deps.trackScreen = m_deps.trackScreen;
    m_calendar = new RequestsCalendarViewController(std::move(deps), this);
    connect(m_calendar, &RequestsCalendarViewController::closeRequested, this,
        &RequestsMasterListViewController::closeCalendar);
    Q_EMIT calendarChanged();
}

void RequestsMasterListViewController::closeCalendar()
{
    if (!m_calendar)
        return;
    // Deletion is put off because the close request comes from the calendar itself. The pointer is
    // cleared before the signal, so listeners already find no calendar.
    m_calendar->deleteLater();
    m_calendar = nullptr;
    Q_EMIT calendarChanged();
    // Requests made in the calendar belong to the list too.
    reload();
}

void RequestsMasterListViewController::openBlockedDays()
{
    m_blockedDaysShown = true;
    Q_EMIT blockedDaysChanged();
}

void RequestsMasterListViewController::closeBlockedDays()
{
    if (!m_blockedDaysShown)
        return;
    m_blockedDaysShown = false;
    Q_EMIT blockedDaysChanged();
}

void RequestsMasterListViewController::swipeDelete(const QString &requestId)
{
    if (const auto id = qmlid::parse(requestId))
        swipeDelete(qint64(*id));
}

void RequestsMasterListViewController::swipeDelete(qint64 id)
{
    const auto &rows = m_rows.items();
    const auto row = std::ranges::find_if(rows, [id](const TimeOffRequestRow &r) { return r.requestId == id; });
    // Only a listed, deletable row gets the question, and not while rows are being picked for bulk
    // deletion.
    if (m_editing || row == rows.end() || !row->deletable)
        return;
    // The alert can outlast this controller, so its buttons check a guarded pointer before
    // touching it.
    const QPointer<RequestsMasterListViewController> self(this);
    Alert alert;
    alert.title = m_deps.isPad ? localized("Delete?") : QString();
    alert.accessibilityIdentifier = QStringLiteral("requestSwipeDeleteConfirmation");
    alert.buttons = {AlertButton{localized("Cancel"), AlertButton::Style::cancel,
                         [self] {
                             if (self)
                                 self->m_deletedRow.reset();
                         }},
        AlertButton{localized("Delete"), AlertButton::Style::destructive, [self, id] {
                        if (!self)
                            return;
                        // The row is looked up on confirmation and not at the swipe, since the
                        // list may have reloaded while the alert was up.
                        if (const int row = self->rowOfRequest(id); row >= 0)
                            self->m_deletedRow = row;
                        // The request is found again by id for the same reason; if it has gone
                        // meanwhile, nothing is deleted.
                        for (const RequestsModel::Request &request : self->m_deps.model->requests())
                            if (request->requestId == id) {
                                self->deleteRequest(self->m_deps.model->writeModelOf(*request));
                                return;
                            }
                    }}};
    present(std::move(alert));
}

// Only looks: the link stays with the front until handlePendingLink takes it.
bool RequestsMasterListViewController::hasPendingLink() const
{
    RevealFrontViewController *front = revealFrontViewController();
    return front && front->linkCoordinator().canConvert<DeepLinkingTransitionCoordinator>()
        && front->linkCoordinator().value<DeepLinkingTransitionCoordinator>().moduleID == AppModule::timeOffAndRequests;
}

void RequestsMasterListViewController::showListOnTop()
{
    if (m_deps.isPad)
        return;
    closeCreateMenu();
    closeBlockedDays();
    if (m_calendar) {
        // closeCalendar is not used here because it would start a load of its own, and the caller
        // starts one right after.
        m_calendar->deleteLater();
        m_calendar = nullptr;
        Q_EMIT calendarChanged();
    }
    closeRequestForm();
}

// Runs at the end of a load, so the id in the link is checked against the list just fetched. Links
// meant for other modules stay untouched.
void RequestsMasterListViewController::handlePendingLink(bool loaded)
{
    RevealFrontViewController *front = revealFrontViewController();
    if (!front || !front->linkCoordinator().canConvert<DeepLinkingTransitionCoordinator>())
        return;
    const auto link = front->linkCoordinator().value<DeepLinkingTransitionCoordinator>();
    if (link.moduleID != AppModule::timeOffAndRequests)
        return;
    // Answered (or given up after a failed load) once: the front forgets it.
    front->setLinkCoordinator(QVariant());
    // Tested before the load's outcome, so a link followed offline gets an explanation, while a
    // load that failed with the network reachable drops the link without a second message.
    if (!m_deps.environment->isReachable()) {
        present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
            localized("No internet connection"), localized("Failed to link request")));
        return;
    }
    if (!loaded)
        return;
    if (link.action == DeepLinkingModule::openPTORequest) {
        openPaidTimeOffRequest();
        return;
    }
    const auto &requests = m_deps.model->requests();
    // The test for an id in the link is needed because two empty optionals compare equal: a link
    // without an id would otherwise match a request that has none.
    const bool listed = link.objectId && std::ranges::any_of(requests, [&link](const RequestsModel::Request &r) {
        return r->requestId == link.objectId;
    });
    if (listed)
        openRequest(qint64(*link.objectId));
    else
        present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
            localized("Item no longer available"), localized("The request no longer exists.")));
}

// The single place where a form is made. It also closes the create menu and sends both form
// signals, so callers that get this far need not.
void RequestsMasterListViewController::openForm(
    older::UserRequestSet request, std::optional<QString> status, RequestsDetailViewController::Mode mode)
{
    // A tablet's pane swaps the request it reads for the one now asked for.
    if (m_form)
        m_form->deleteLater();
    RequestsDetailViewController::Dependencies deps;
    deps.model = m_deps.model.get();
    deps.helper = m_helper.get();
    deps.delegate = this;
    deps.isPad = m_deps.isPad;
    m_form = new RequestsDetailViewController(std::move(deps), std::move(request), std::move(status), mode, this);
    // The form shares the list's balances model, which rebuildRows refills when the data changes.
    m_form->setBalances(&m_balances);
    connect(m_form, &RequestsDetailViewController::closeRequested, this,
        &RequestsMasterListViewController::closeRequestForm);
    connect(m_form, &RequestsDetailViewController::changed, this, &RequestsMasterListViewController::formStateChanged);
    m_createMenuShown = false;
    Q_EMIT requestFormChanged();
    Q_EMIT formStateChanged();
}

void RequestsMasterListViewController::closeRequestForm()
{
    if (!m_form)
        return;
    // The form may be closing from inside one of its own handlers.
    const bool wasReading = m_form->mode() == RequestsDetailViewController::Mode::view;
    m_form->deleteLater();
    // Cleared before showInPane runs: openRequest gives up while formCoversList is true, and the
    // closing form would keep it so.
    m_form = nullptr;
    // A tablet's pane goes back to reading the selected request, unless a write just started: the load
    // after it selects anew.
    if (m_deps.isPad && !wasReading && !m_write.isBusy() && m_selectedId) {
        const int row = rowOfRequest(*m_selectedId);
        // If the selected request is no longer listed, the form simply closes and the signals
        // below announce it.
        if (row >= 0) {
            showInPane(row);
            return;
        }
    }
    Q_EMIT requestFormChanged();
    Q_EMIT formStateChanged();
}

// The common path of the single writes: run, announce the outcome, reload. The deletion flag is
// passed on to load, which then selects the first row.
void RequestsMasterListViewController::runWrite(std::function<QCoro::Task<void>()> write, bool deletion)
{
    const auto finished = [this, deletion](bool succeeded) {
        Q_EMIT writeFinished(succeeded);
        load(deletion);
    };
    // A failure is shown by the write request's own routine; the list reloads either way.
    const bool started = m_write.run(
        std::move(write), [finished] { finished(true); }, [finished](const std::exception_ptr &) { finished(false); });
    // A refused write leaves only this log line here.
    if (!started)
        qCWarning(requestsScreenLog) << "a write was refused while another ran";
}

void RequestsMasterListViewController::createRequest(older::RequestSetDTO set)
{
    // The set is copied into the closure because the write may go on after this method has
    // returned.
    runWrite([this, set] { return m_deps.model->createRequest(set); });
}

void RequestsMasterListViewController::updateRequest(older::RequestSetDTO set)
{
    runWrite([this, set] { return m_deps.model->updateRequest(set); });
}

void RequestsMasterListViewController::deleteRequest(older::RequestSetDTO set)
{
    // A confirmed swipe has already stored its row; a deletion arriving by another way finds it
    // here, while the request is still listed.
    if (!m_deletedRow && set.requestId)
        if (const int row = rowOfRequest(*set.requestId); row >= 0)
            m_deletedRow = row;
    runWrite([this, set] { return m_deps.model->deleteRequest(set); }, true);
}

void RequestsMasterListViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    if (m_deps.logViewed)
        m_deps.logViewed();
    setModuleTitle(m_deps.isPad ? localized("Time Off/Requests") : localized("Time Off & Requests"));
    reload();
}

void RequestsMasterListViewController::refreshControlAction()
{
    reload();
}

void RequestsMasterListViewController::reload()
{
    load(false);
}

void RequestsMasterListViewController::load(bool afterDeletion)
{
    const auto finished = [this, afterDeletion](bool succeeded) {
        // Set after a failed load too: showsLoadError stays false until it is, and the failure
        // would not show.
        m_loaded = true;
        Q_EMIT listChanged();
        // A form editing in the pane keeps it.
        if (!formCoversList()) {
            if (afterDeletion || !m_deletedRow)
                selectFirstRow();
            else
                selectNextRow(*m_deletedRow);
        }
        Q_EMIT loadFinished();
        // Comes last, so that a request named by a link replaces the row just selected
        // automatically.
        handlePendingLink(succeeded);
    };
    m_load.run([this] { return m_deps.model->loadData(1); }, [finished] { finished(true); },
        [finished](const std::exception_ptr &) { finished(false); });
}

int RequestsMasterListViewController::balanceBlockHeight() const
{
    return ptoBalanceBlockHeight(m_balances.rowCount());
}

// Says nothing until the first load has ended. Staleness is measured against the current time, so
// the answer can change without a signal.
bool RequestsMasterListViewController::showsLoadError() const
{
    return m_loaded && (m_deps.model->dataLoadError() || m_deps.model->isDataStale(Instant::now()));
}

void RequestsMasterListViewController::setEditing(bool editing)
{
    // Only entering needs the permission; leaving edit mode is possible without it.
    if (editing && !m_canEdit)
        return;
    // An unchanged mode does nothing, except that switching off again still clears a leftover
    // selection.
    if (m_editing == editing && (editing || m_selected.empty()))
        return;
    // Must be worked out before m_editing changes, or leaving could no longer be told from staying
    // out.
    const bool left = m_editing && !editing;
    m_editing = editing;
    m_selected.clear();
    rebuildRows();
    Q_EMIT editingChanged();
    // Follows the change of m_editing because openRequest refuses to open anything while editing
    // is on.
    if (left)
        selectFirstRow();
}

void RequestsMasterListViewController::toggleSelected(const QString &requestId)
{
    if (const auto id = qmlid::parse(requestId))
        toggleSelected(qint64(*id));
}

void RequestsMasterListViewController::toggleSelected(qint64 id)
{
    if (!m_editing)
        return;
    const auto &rows = m_rows.items();
    const auto row = std::ranges::find_if(rows, [id](const TimeOffRequestRow &r) { return r.requestId == id; });
    // Rows that are not deletable, denied ones for instance, cannot be picked, which keeps them
    // out of the bulk deletion.
    if (row == rows.end() || !row->deletable)
        return;
    // erase returns how many ids it removed: 1 means the row was picked and is now off, 0 means it
    // was not, so it is added.
    if (!m_selected.erase(id))
        m_selected.insert(id);
    rebuildRows();
    Q_EMIT editingChanged();
}

void RequestsMasterListViewController::deleteSelected()
{
    if (m_selected.empty())
        return;
    const QPointer<RequestsMasterListViewController> self(this);
    Alert alert;
    alert.title = m_deps.isPad ? localized("Delete?") : QString();
    alert.accessibilityIdentifier = QStringLiteral("requestsDeleteConfirmation");
    alert.buttons = {AlertButton{localized("Cancel"), AlertButton::Style::cancel,
                         [self] {
                             // Cancelling leaves edit mode as well, which drops the picks.
                             if (self)
                                 self->setEditing(false);
                         }},
        AlertButton{localized("Delete"), AlertButton::Style::destructive, [self] {
                        if (self)
                            self->confirmDeleteSelected();
                    }}};
    present(std::move(alert));
}

void RequestsMasterListViewController::confirmDeleteSelected()
{
    // Checked again because the selection may have been cleared while the alert was up.
    if (m_selected.empty())
        return;
    std::vector<older::RequestSetDTO> sets;
    // Picks are matched against the current requests, so an id the model no longer lists is not
    // sent.
    for (const RequestsModel::Request &request : m_deps.model->requests())
        if (request->requestId && m_selected.contains(*request->requestId))
            sets.push_back(m_deps.model->writeModelOf(*request));
    // Copied because m_selected can change while the write runs, and setEditing clears it.
    const std::set<std::int64_t> picked = m_selected;
    // Does not use runWrite, because the result has to say which requests failed.
    m_write.run([this, sets] { return m_deps.model->deleteRequests(sets); },
        [this, picked](const RequestsModel::Deletion &deletion) {
            QList<qint64> failed;
            // Some deletions failed: failures without an id are logged but cannot be passed on in
            // failed, and no row is removed locally. The reload below shows what is left.
            if (deletion.partial()) {
                logRequestsDeletion(deletion);
                for (const auto &id : deletion.failedRequestIds)
                    if (id)
                        failed << *id;
                present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
                    localized("Error"), localized("Some requests weren't delete")));
            } else {
                // With a full success the picked requests leave the model at once, ahead of the
                // reload.
                m_deps.model->removeRequests(picked);
            }
            setEditing(false);
            Q_EMIT deletionFinished(failed);
            reload();
        });
}

// Builds the rows afresh from the model and m_selected, so it also has to run when only the
// selection or the edit mode changes.
void RequestsMasterListViewController::rebuildRows()
{
    const QString zone = m_deps.auth->clientTimeZoneName();
    const bool timeRanges = m_helper->useTimeRanges();
    QList<TimeOffRequestRow> rows;
    for (const RequestsModel::Request &request : m_deps.model->requests()) {
        TimeOffRequestRow row;
        // A request without an id gets 0, which the rows treat as no id: such a row can be neither
        // selected nor deleted.
        row.requestId = request->requestId.value_or(0);
        row.title = m_helper->stringForRequestType(request->requestType);
        if (request->requestType == older::RequestKind::paidTimeOff && request->requestTypeInfoObject
            && request->requestTypeInfoObject->name)
            row.title += QStringLiteral(" - %1").arg(*request->requestTypeInfoObject->name);
        row.icon = request->requestType == older::RequestKind::requestToWork
            ? QStringLiteral("ios7-icon-request-work-gray")
            : QStringLiteral("ios7-icon-request-off-gray");
        const RequestRowTexts texts = requestRowTexts(*request, timeRanges, zone);
        row.dates = texts.dates;
        row.subtitle = texts.subtitle;
        row.reason = request->reason.value_or(QString());
        // Only time off waits for a decision; a state that is neither pending nor approved reads as denied.
        if (request->requestType == older::RequestKind::unpaidTimeOff
            || request->requestType == older::RequestKind::paidTimeOff) {
            // A time-off request without a status becomes an empty text here and so falls to
            // "Denied" below.
            const QString status = m_deps.model->statusOf(*request).value_or(QString());
            // The key stays untranslated beside the localized text, so the state can be told
            // without reading the translation.
            row.statusKey = status == QStringLiteral("PendingApproval") || status == QStringLiteral("Approved")
                ? status
                : QStringLiteral("Denied");
            row.status = requestStatusText(row.statusKey);
        }
        // swipeDelete and toggleSelected rely on this flag alone, so the permission, the state and
        // the presence of an id must all be tested here.
        row.deletable = m_canEdit && !m_deps.model->isDenied(*request) && request->requestId.has_value();
        row.selected = row.requestId != 0 && m_selected.contains(row.requestId);
        rows.push_back(std::move(row));
    }
    m_rows.setItems(std::move(rows));

    m_balances.setItems(ptoBalanceRows(m_deps.model->timeOffBalances()));
    // Sent after both the rows and the balances are replaced, so listeners do not see new rows
    // beside old balances.
    Q_EMIT listChanged();
    Q_EMIT blockedDaysChanged();
}

void RequestsMasterListViewController::present(Alert alert) const
{
    m_deps.environment->presentAlert(std::move(alert));
}

} // namespace kv
