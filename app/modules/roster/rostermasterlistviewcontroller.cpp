/*
 * Drives the roster screen: it loads a day through the shared model, turns the result into list
 * entries, and opens the note, filter, employee chooser and shift editor. Date changes, refreshes
 * and an applied filter lead to runLoad(), which waits for the model and then calls rebuildList();
 * toggles and searches rebuild from data already loaded. m_loadGeneration numbers the loads so a
 * late answer cannot replace a newer one, and m_shownDay records the day of the last successful
 * load. Adding a shift runs from addShift() through employeeChosen() to openShiftEditor();
 * editShift() goes there directly.
 */
#include "rostermasterlistviewcontroller.h"

#include "rosterfiltercontroller.h"
#include "rosterrowpresentation.h"
#include "rostershiftnotecontroller.h"

#include "roster/configlookups.h"
#include "roster/rostercollections.h"
#include "roster/rostermodel.h"
#include "roster/rostermodelerror.h"

#include "shell/contacts/contactactionsservice.h"
#include "shifteditor/employeechooser.h"
#include "shifteditor/shifteditorviewmodel.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "foundation/timezone.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/theme/uifont.h"
#include "foundation/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QStringBuilder>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Options that make a formatter write times in the store's zone, whatever zone the device is in.
DateFormatOptions rosterStoreFormat(const QString &zoneName)
{
    DateFormatOptions options;
    options.timeZone = TimeZone::named(zoneName);
    return options;
}

} // namespace

RosterMasterListViewController::RosterMasterListViewController(Dependencies deps, QObject *parent)
    : kv::AsyncModuleMasterColectionVC(parent)
    , m_deps(std::move(deps))
    , m_list(new RosterListModel(this))
    // The header starts on the current hour of today at the store.
    , m_selectedDate(KVDateTimeFormatter::todayClientWithHourTimeZone(m_deps.model->clientTimeZoneName()))
    , m_shiftNote(new RosterShiftNoteController(this))
    , m_filter(new RosterFilterController(m_deps.model, this))
{
    Q_ASSERT(m_deps.model && m_deps.auth);
    // The filter controller stores the draft before it sends this signal, so showFiltered()
    // already finds the new filter in the cache.
    connect(m_filter, &RosterFilterController::applied, this, &RosterMasterListViewController::showFiltered);
    // Read once, at construction. editShift() asks for the rights again when it runs.
    m_canAddShift = RosterViewerRights::of(*m_deps.auth).editShifts;
}

RosterMasterListViewController::~RosterMasterListViewController() = default;

void RosterMasterListViewController::viewDidLoad()
{
    AsyncModuleMasterColectionVC::viewDidLoad();
    if (m_deps.analytics)
        m_deps.analytics->log(AnalyticsEvent::pageViewed, {{AnalyticsProperty::pageName, u"Roster"_s}});
    setModuleTitle(localized("Roster"));
    startLoad(m_selectedDate, RefreshPolicy::reload);
}

void RosterMasterListViewController::refreshControlAction()
{
    startLoad(m_selectedDate, RefreshPolicy::reload);
}

QString RosterMasterListViewController::dateTitle() const
{
    const QString zone = m_deps.model->clientTimeZoneName();
    QString title = DateFormatter::withPattern(u"EEE, MMM d"_s, rosterStoreFormat(zone)).string(m_selectedDate);
    const Calendar calendar = clientCalendar(zone);
    // "Today" is judged by the store's calendar. While it is still 11 pm on Tuesday at the store,
    // a device already in Wednesday sees Tuesday marked.
    if (calendar.isSameDay(m_selectedDate, KVDateTimeFormatter::todayClientWithHourTimeZone(zone)))
        title += u" - "_s + localized("TodayKey");
    return title;
}

QString RosterMasterListViewController::searchPlaceholder()
{
    return localized("Employee");
}

bool RosterMasterListViewController::filterEnabled() const
{
    // The filter's day parts, schedules and jobs come from the configuration, so there is nothing
    // to offer before it is loaded.
    return bool(m_deps.model->data().config);
}

bool RosterMasterListViewController::filterApplied() const
{
    return m_deps.model->isFilterApplied();
}

QString RosterMasterListViewController::emptyTitle() const
{
    return m_deps.model->emptyVM().title;
}

QString RosterMasterListViewController::emptyDescription() const
{
    return m_deps.model->emptyVM().descr;
}

QStringList RosterMasterListViewController::chooserNames() const
{
    QStringList names;
    // Id 0 marks the house entry, which is listed under a localized label instead of a name. The
    // names keep the order of m_chooser, so a position here is the index chooseEmployee() takes.
    for (const auto &employee : m_chooser)
        names << (employee->id == 0 ? localized("House Shift") : employee->displayFullName);
    return names;
}

QDateTime RosterMasterListViewController::selectedDay() const
{
    const auto day = m_deps.model->selectedDateString();
    const QDate date = day ? QDate::fromString(*day, Qt::ISODate) : QDate();
    // The store's day is rebuilt as midnight on the device, so a date picker shows the same
    // calendar date. chooseDate() goes the other way. Without a valid day the device's current
    // time is used.
    return date.isValid() ? date.startOfDay() : clockNowOnDevice();
}

// ---------------------------------------------------------------- loads

void RosterMasterListViewController::startLoad(Instant date, RefreshPolicy policy)
{
    // Nothing waits for the load here and the callback is empty, because runLoad() updates the
    // screen itself.
    QCoro::connect(load(date, policy), this, [] {});
}

QCoro::Task<void> RosterMasterListViewController::load(Instant date, RefreshPolicy policy)
{
    // Date and model are set before any waiting, so the header moves to the new day at once while
    // its rows are still on their way.
    m_selectedDate = date;
    m_deps.model->setSelectedDate(date);
    Q_EMIT selectedDateChanged();
    // A later load makes this one's answer stale: whatever it brings is dropped.
    const std::uint64_t generation = ++m_loadGeneration;
    // The load may outlast the controller, so it gets a QPointer that it can test after the wait.
    return runLoad(QPointer(this), generation, date, policy);
}

QString RosterMasterListViewController::storeDay(Instant at) const
{
    // This text is compared with the startDate of shifts in moveDay() and with m_shownDay, so its
    // pattern has to stay in step with both.
    return DateFormatter::withPattern(u"yyyy-MM-dd"_s, rosterStoreFormat(m_deps.model->clientTimeZoneName()))
        .string(at);
}

void RosterMasterListViewController::loadTimedOut(std::uint64_t generation)
{
    // Does nothing for a load that a later one replaced, or that has already finished.
    if (generation != m_loadGeneration || !m_loading)
        return;
    // The spinner goes and the bar says so; the load runs on, and its answer still shows when it comes.
    sendModuleLoadDataError(localized("ErrorMsgTimeout"));
    setLoading(false);
    rebuildList();
    Q_EMIT loadFinished();
}

QCoro::Task<void> RosterMasterListViewController::runLoad(
    QPointer<RosterMasterListViewController> self, std::uint64_t generation, Instant date, RefreshPolicy policy)
{
    self->setLoading(true);
    // The timer is not stopped when the load ends; loadTimedOut() sorts out the late calls by
    // generation and loading state. With the controller as its context, the timer does not fire
    // once that is gone.
    QTimer::singleShot(self->m_deps.loadPatience, self, [self, generation] {
        if (self)
            self->loadTimedOut(generation);
    });
    std::optional<QString> error;
    RosterModel *model = self->m_deps.model.get();
    // The coroutine holds its own share of the model, so the model lives through the wait even if
    // the controller and its share are gone.
    const std::shared_ptr<RosterModel> keep = self->m_deps.model;
    try {
        auto loading = model->loadRosterData(policy, date);
        co_await std::move(loading);
    } catch (const CancellationError &) {
        // A cancelled load is no failure to the user: no message is sent and the list stays as it
        // is.
        co_return;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        // An exception of unknown type has no text to show, but the set optional still marks the
        // load as failed.
        error = QString();
    }
    // The pointer is tested first, since the controller may have been deleted during the wait. If
    // load 4 for Monday answers after load 5 for Tuesday began, 4 differs from 5 and the answer is
    // dropped; the loading state now belongs to load 5.
    if (!self || generation != self->m_loadGeneration)
        co_return;
    self->sendModuleLoadDataError(error);
    // A failure leaves m_shownDay as it was. If a refresh of Monday fails, Monday's rows stay
    // under the error; if a move from Monday to Tuesday fails, the days differ and buildEntries()
    // shows the failure entry.
    if (!error) {
        self->updateLastUpdated(clockNowOnDevice());
        self->m_shownDay = self->storeDay(date);
    }
    // Loading has to end before the rebuild, because buildEntries() holds its failure entry back
    // while m_loading is set.
    self->setLoading(false);
    self->rebuildList();
    Q_EMIT self->loadFinished();
}

void RosterMasterListViewController::setLoading(bool loading)
{
    // Repeated calls are harmless: after a timeout the late answer switches loading off a second
    // time, and no signal goes out.
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void RosterMasterListViewController::moveDay(int days)
{
    const Calendar calendar = clientCalendar(m_deps.model->clientTimeZoneName());
    // Moves by a calendar day in the store's zone rather than by 24 hours, as a day on which the
    // clocks change is shorter or longer than that.
    const auto moved = calendar.adding(CalendarComponent::day, days, m_selectedDate);
    if (!moved)
        return;
    // The loaded week's rows answer for a day they cover; any other day comes from the server.
    const QString day = storeDay(*moved);
    const auto &week = m_deps.model->data().weekRosterShifts;
    // A day counts as known when some loaded shift starts on it. A day of the same week without
    // shifts is therefore not recognised and is loaded anew.
    const bool known = std::any_of(
        week.begin(), week.end(), [&day](const RosterShiftViewModel &row) { return row.shiftDTO->startDate == day; });
    startLoad(*moved, known ? RefreshPolicy::useCache : RefreshPolicy::reload);
}

void RosterMasterListViewController::previousDay()
{
    moveDay(-1);
}

void RosterMasterListViewController::nextDay()
{
    moveDay(1);
}

void RosterMasterListViewController::chooseDate(const QDateTime &chosen)
{
    // Year, month and day are taken as picked and rebuilt in the store's calendar, without
    // converting the instant. March 5 picked on a device in another zone thus stays March 5 at the
    // store.
    const QDate day = chosen.date();
    if (!day.isValid())
        return;
    const Calendar calendar = clientCalendar(m_deps.model->clientTimeZoneName());
    DateComponents components;
    components.year = day.year();
    components.month = day.month();
    components.day = day.day();
    const auto start = calendar.date(components);
    if (!start)
        return;
    startLoad(calendar.startOfDay(*start), RefreshPolicy::reload);
}

// ---------------------------------------------------------------- the list

void RosterMasterListViewController::setSearchText(const QString &text)
{
    // The same text again causes no rebuild. A new text filters the rows already loaded and starts
    // no load.
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    rebuildList();
}

void RosterMasterListViewController::rebuildList()
{
    // The whole list is built anew after even a small change; setEntries() then reduces it to the
    // rows that differ.
    m_list->setEntries(buildEntries());
    Q_EMIT listChanged();
}

std::vector<RosterListModel::Entry> RosterMasterListViewController::buildEntries() const
{
    using Kind = RosterListModel::Kind;
    const RosterModel &model = *m_deps.model;
    const RosterData &data = model.data();
    // Rights are read again at each rebuild, so the rows follow what the user may see at that
    // moment.
    const RosterViewerRights rights = RosterViewerRights::of(*m_deps.auth);
    const QString zone = model.clientTimeZoneName();

    std::vector<RosterListModel::Entry> entries;
    // The search field is the list's first row, whatever the day holds.
    {
        RosterListModel::Entry e;
        e.kind = Kind::Search;
        // A fixed key lets the search row survive the diff, so its field is not recreated when the
        // list is rebuilt while the user types.
        e.key = u"search"_s;
        entries.push_back(std::move(e));
    }
    // An empty state's texts in the roster model's look.
    const auto emptyLook = [&model](RosterListModel::Entry &e) {
        const EmptyListViewModel &empty = model.emptyVM();
        // A font name that the theme does not resolve falls back to a standard heading or body
        // font.
        e.titleFont
            = namedThemeFont(empty.titleFont).value_or(UIFont::font(UIFont::Size::head3, UIFont::CustomWeight::medium));
        e.subtitleFont = namedThemeFont(empty.descrFont)
                             .value_or(UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::regular));
        e.textColor = QColor::fromRgb(empty.textColor);
    };

    // The model keeps the rows of the last day it loaded: under another day's header they would read as
    // that day's, so a day whose load failed shows that it failed instead.
    if (!m_loading && m_shownDay != storeDay(m_selectedDate)) {
        RosterListModel::Entry e;
        e.kind = Kind::Empty;
        e.key = u"failed"_s;
        e.title = localized("The roster of this day could not be loaded.");
        e.subtitle = localized("Pull down to try again.");
        emptyLook(e);
        entries.push_back(std::move(e));
        // The model's items are left out here, so the list holds the search row and the failure
        // entry.
        return entries;
    }

    // Searching builds the list anew from the day's rows; the day's notes stay on top.
    const std::vector<RosterListItem> items = !m_searchText.isEmpty() && data.config
        ? model.createDataSource(searchedRows(data.rosterShifts, m_searchText), *data.config)
        : data.dataSource;
    // Entries are appended in the order of the items, with an open row's details directly behind
    // it.
    for (const RosterListItem &item : items) {
        if (const auto *notes = std::get_if<RosterDayNotesViewModel>(&item.value)) {
            // Compared by the notes' identifier, so a change of the notes closes them without any
            // reset of m_openDayNotes.
            const bool open = m_openDayNotes == notes->diffIdentifier();
            {
                RosterListModel::Entry e;
                e.kind = Kind::DayNotesHeader;
                e.key = u"notes"_s;
                e.title = localized("SCHEDULE NOTE");
                e.expanded = open;
                entries.push_back(std::move(e));
            }
            if (!open)
                continue;
            // When the note was created, at the store.
            const DateFormatter date
                = DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::none, rosterStoreFormat(zone));
            const DateFormatter time
                = DateFormatter::withStyles(DateStyle::none, DateStyle::shortStyle, rosterStoreFormat(zone));
            for (const ClientDayNotePtr &note : notes->dayNotes) {
                {
                    RosterListModel::Entry e;
                    e.kind = Kind::DayNote;
                    e.key = u"note:"_s + QString::number(note->dayNoteId);
                    e.title = note->creatorFullName();
                    e.subtitle = note->formattedCreatedDate(date, time);
                    e.body = note->message;
                    entries.push_back(std::move(e));
                }
            }
            entries.back().last = true;
        } else if (const auto *dayPart = std::get_if<RosterDayPartPtr>(&item.value)) {
            {
                RosterListModel::Entry e;
                e.kind = Kind::DayPart;
                // The prefix keeps keys of different kinds apart, as a day part and a schedule
                // could have the same identifier. One repeated key would make setEntries() reset
                // the list.
                e.key = u"daypart:"_s + (*dayPart)->diffIdentifier();
                e.title = (*dayPart)->name;
                entries.push_back(std::move(e));
            }
        } else if (const auto *schedule = std::get_if<RosterSchedulePtr>(&item.value)) {
            {
                RosterListModel::Entry e;
                e.kind = Kind::Schedule;
                e.key = u"schedule:"_s + (*schedule)->diffIdentifier();
                e.title = (*schedule)->name;
                entries.push_back(std::move(e));
            }
        } else if (const auto *rowPtr = std::get_if<RosterRowPtr>(&item.value)) {
            const RosterShiftViewModel &row = **rowPtr;
            const std::int64_t shiftId = row.shiftDTO->shiftID;
            // Open rows are remembered by shift id outside the entries, so they stay open when the
            // list is rebuilt.
            const bool expanded = m_expandedRows.contains(shiftId);
            {
                RosterListModel::Entry e;
                e.kind = Kind::Row;
                e.key = u"row:"_s + QString::number(shiftId);
                e.row = presentRow(row, rights, m_deps.serverOrigin);
                e.title = e.row.name;
                e.subtitle = e.row.time;
                e.body = e.row.job;
                e.expanded = expanded;
                e.shiftId = shiftId;
                entries.push_back(std::move(e));
            }
            if (!expanded)
                continue;
            // The employee's shifts of the day, this one included, then how to reach them.
            if (const auto mine = othersShifts(data.rosterShifts, row.shiftDTO->ownerID)) {
                for (const RosterShiftViewModel &other : *mine) {
                    RosterListModel::Entry e;
                    e.kind = Kind::OtherShift;
                    // Both ids are needed, because one employee may have two rows open. With
                    // shifts 7 and 9 open, the entries are other:7:7, other:7:9, other:9:7 and
                    // other:9:9; the second id alone would repeat.
                    e.key = u"other:"_s + QString::number(shiftId) + u':' + QString::number(other.shiftDTO->shiftID);
                    e.other = presentOtherShift(other, rights, zone);
                    e.title = e.other.job;
                    e.subtitle = e.other.time;
                    e.body = e.other.note;
                    // The listed shift's own id, not that of the opened row, so an action on this
                    // entry reaches the right shift.
                    e.shiftId = other.shiftDTO->shiftID;
                    entries.push_back(std::move(e));
                }
            }
            // The last of the employee's shifts closes with more room, whether a contact strip follows or not.
            if (entries.back().kind == Kind::OtherShift)
                entries.back().last = true;
            // A house shift has nobody to call: it gets no contact strip.
            const auto employee = row.shiftDTO->house ? nullptr : employeeById(row.shiftDTO->ownerID);
            // An owner who is not among the loaded employees gets no strip either.
            if (employee) {
                RosterListModel::Entry e;
                e.kind = Kind::Contact;
                e.key = u"contact:"_s + QString::number(shiftId);
                e.contact = presentContact(*employee, rights);
                e.shiftId = shiftId;
                entries.push_back(std::move(e));
            }
        } else if (const auto *empty = std::get_if<EmptyListViewModel>(&item.value)) {
            RosterListModel::Entry e;
            e.kind = Kind::Empty;
            e.key = u"empty"_s;
            e.title = empty->title;
            e.subtitle = empty->descr;
            e.titleFont = namedThemeFont(empty->titleFont)
                              .value_or(UIFont::font(UIFont::Size::head3, UIFont::CustomWeight::medium));
            e.subtitleFont = namedThemeFont(empty->descrFont)
                                 .value_or(UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::regular));
            e.textColor = QColor::fromRgb(empty->textColor);
            // The picture above the texts, by its symbol's name.
            e.body = empty->image;
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

std::shared_ptr<const EmployeeDTO> RosterMasterListViewController::employeeById(std::int64_t id) const
{
    const auto &employees = m_deps.model->data().employees;
    // The kv:: prefix is needed, since this method hides the free function of the same name.
    // Before the employees are loaded the answer is null, which the contact actions take as
    // nothing to do.
    return employees ? kv::employeeById(*employees, id) : nullptr;
}

void RosterMasterListViewController::toggleRow(std::int64_t shiftId)
{
    // QSet::remove() reports whether the id was there: an open row closes with it, and a closed
    // one falls into the insert.
    if (!m_expandedRows.remove(shiftId))
        m_expandedRows.insert(shiftId);
    rebuildList();
    // Sent after the rebuild and carrying the entry's key, so a receiver can look up the row's new
    // position with indexOfKey().
    Q_EMIT rowToggled(u"row:"_s + QString::number(shiftId));
}

void RosterMasterListViewController::toggleDayNotes()
{
    // Open for these notes only: other notes (another day, a change) show closed again, and their
    // header's first tap opens them.
    QString shown;
    for (const RosterListItem &item : m_deps.model->data().dataSource)
        if (const auto *notes = std::get_if<RosterDayNotesViewModel>(&item.value))
            shown = notes->diffIdentifier();
    // With notes A open, a tap while A is shown closes them; when the day now shows notes B, the
    // remembered A does not match and the tap opens B.
    m_openDayNotes = m_openDayNotes == shown ? QString() : shown;
    rebuildList();
}

void RosterMasterListViewController::showShiftNote(std::int64_t shiftId)
{
    // Searches the shown day's shifts. An id that is not found there, or a shift without a note,
    // opens nothing.
    for (const RosterShiftViewModel &row : m_deps.model->data().rosterShifts) {
        if (row.shiftDTO->shiftID != shiftId || !row.shiftDTO->injectedNote)
            continue;
        m_shiftNote->show(row.employeeName(), row.shiftDTO->injectedNote->note);
        return;
    }
}

// ---------------------------------------------------------------- contact actions

void RosterMasterListViewController::call(std::int64_t employeeId)
{
    // The number is looked up again at the tap and the rights are applied again, so the action
    // does not rely on what the row showed earlier.
    if (const auto employee = employeeById(employeeId); employee && m_deps.contactActions) {
        const RosterContactPresentation contact = presentContact(*employee, RosterViewerRights::of(*m_deps.auth));
        if (contact.canCall)
            m_deps.contactActions->callPhone(contact.phone);
    }
}

void RosterMasterListViewController::sendText(std::int64_t employeeId)
{
    if (const auto employee = employeeById(employeeId); employee && m_deps.contactActions) {
        const RosterContactPresentation contact = presentContact(*employee, RosterViewerRights::of(*m_deps.auth));
        // Texting depends on the same permission and the same number as calling.
        if (contact.canCall)
            m_deps.contactActions->sendSms(contact.phone);
    }
}

void RosterMasterListViewController::sendEmail(std::int64_t employeeId)
{
    if (const auto employee = employeeById(employeeId); employee && m_deps.contactActions) {
        const RosterContactPresentation contact = presentContact(*employee, RosterViewerRights::of(*m_deps.auth));
        if (contact.canEmail)
            m_deps.contactActions->sendEmail(contact.email);
    }
}

void RosterMasterListViewController::sendMessage(std::int64_t employeeId)
{
    // The messaging action takes the employee's id as decimal text, not a phone number or an
    // address.
    if (employeeById(employeeId) && m_deps.contactActions)
        m_deps.contactActions->sendMessage(QString::number(employeeId));
}

// ---------------------------------------------------------------- adding a shift

void RosterMasterListViewController::dropChooser(EmployeeChooser *chooser)
{
    // Deleting through the event loop lets a chooser be dropped from within a slot called by its
    // own signal.
    if (chooser)
        chooser->deleteLater();
}

AlertPresenter *RosterMasterListViewController::chooserAlerts() const
{
    // Null while no chooser is open, so a caller has to test it.
    return m_employeeChooser ? m_employeeChooser->alerts() : nullptr;
}

void RosterMasterListViewController::showAlert(const std::exception &error)
{
    // Roster errors alone have a text made for the user here; an exception of another type is
    // passed over without an alert.
    const auto *roster = dynamic_cast<const RosterModelError *>(&error);
    if (!roster)
        return;
    Alert alert = KVErrorAlertControllerFactory::errorAlertControllerWithError(roster->toPlatformError());
    // A refusal of the chooser's choice is read over the chooser, which stays open beneath it.
    if (m_employeeChooser)
        m_employeeChooser->alerts()->present(std::move(alert));
    else if (m_deps.presentAlert)
        m_deps.presentAlert(std::move(alert));
}

void RosterMasterListViewController::addShift()
{
    const RosterData &data = m_deps.model->data();
    // Needs loaded employees, and a chooser that is already open is not replaced by a second one.
    if (!data.employees || m_employeeChooser)
        return;
    std::vector<EmployeeDTOPtr> candidates;
    // Someone can be offered who is visible, has at least one job and a list of schedules, and
    // whose schedules are not inactive for a certificate. The schedule list has to be set but may
    // be empty, unlike the jobs.
    for (const EmployeeDTOPtr &employee : *data.employees)
        if (employee && employee->visible && employee->assignedJobs && !employee->assignedJobs->empty()
            && employee->assignedSchedules && !employee->isScheduleInactiveCertificate)
            candidates.push_back(employee);
    candidates = sortedByLastName(std::move(candidates));
    const auto &statuses = data.scheduleWeekStatus;
    // One posted schedule in the week is enough; missing statuses count as none posted.
    const bool postable = statuses
        && std::any_of(statuses->statuses.begin(), statuses->statuses.end(),
            [](const ScheduleStatusDTO &s) { return s.status == ScheduleStatus::posted; });
    if (!postable || candidates.empty()) {
        showAlert(RosterModelError::noPostedSchedules());
        return;
    }
    m_chooser.clear();
    const ScheduleConfigDTO *config = data.config.get();
    // The house entry is derived from the first candidate, which exists because an empty list
    // returned above. Without a configuration its jobs and schedules are passed as unset.
    EmployeeDTOPtr house = candidates.front()->asHouse(config ? std::optional(config->jobs) : std::nullopt,
        config ? std::optional(config->schedules) : std::nullopt,
        statuses ? std::optional(statuses->statuses) : std::nullopt, m_deps.model->isJobScheduleMappingAllowed());
    // The house entry goes in before the sorted employees, and is left out when it has no schedule
    // to work in.
    if (house && house->assignedSchedules && !house->assignedSchedules->empty())
        m_chooser.push_back(house);
    m_chooser.insert(m_chooser.end(), candidates.begin(), candidates.end());
    // The chooser groups them by their availability on the day's weekday, under a search by name.
    const QString zone = m_deps.model->clientTimeZoneName();
    // The chooser gets its own copy of the list; m_chooser stays behind for chooserNames() and
    // chooseEmployee(), which work by position.
    std::vector<EmployeeDTOPtr> offered(m_chooser.begin(), m_chooser.end());
    const RosterViewerRights rights = RosterViewerRights::of(*m_deps.auth);
    m_employeeChooser.reset(new EmployeeChooser(std::move(offered), localized("Select an Employee"),
        clientDayNumberOfWeek(m_selectedDate, zone), data.availabilityEmpMapping, data.requiredEmployees,
        rights.hoursColumn && rights.showsHealthSurvey));
    connect(m_employeeChooser.get(), &EmployeeChooser::chosen, this, &RosterMasterListViewController::employeeChosen);
    connect(m_employeeChooser.get(), &EmployeeChooser::cancelled, this, &RosterMasterListViewController::closeChooser);
    Q_EMIT chooserChanged();
}

void RosterMasterListViewController::chooseEmployee(int index)
{
    // The index refers to m_chooser, which keeps its entries after the chooser closes, so an open
    // chooser is required as well.
    if (index < 0 || std::size_t(index) >= m_chooser.size() || !m_employeeChooser)
        return;
    m_employeeChooser->choose(double(m_chooser[std::size_t(index)]->id));
}

void RosterMasterListViewController::employeeChosen(const std::shared_ptr<const EmployeeDTO> &employee)
{
    // Tested while the chooser is still open: when the model offers no default shift for the
    // employee, nothing closes and another one can be picked.
    if (!employee || !m_deps.model->defaultShiftVM(*employee))
        return;
    if (employee->id != 0) {
        // The whole loaded week is searched, not just the shown day. A single shift that cannot be
        // edited refuses the choice, and the chooser stays open under the alert. The house entry
        // with id 0 skips this test.
        if (const auto week = othersShifts(m_deps.model->data().weekRosterShifts, employee->id)) {
            const auto pending = std::find_if(
                week->begin(), week->end(), [](const RosterShiftViewModel &row) { return !row.canEdit(); });
            if (pending != week->end()) {
                showAlert(RosterModelError::addToScheduleWithPendingState(*pending));
                return;
            }
        }
    }
    // Closing the chooser frees the pointer `employee` refers to.
    const std::shared_ptr<const EmployeeDTO> chosen = employee; // NOLINT(performance-unnecessary-copy-initialization)
    closeChooser();
    Q_EMIT employeeChosenForShift(chosen->id);
    // Asked for again after the chooser closed and the signal ran, so the editor starts from the
    // model's state at this point; the earlier call served as a test.
    auto rows = m_deps.model->defaultShiftVM(*chosen);
    if (!rows || rows->empty())
        return;
    // Copied out before the rows are moved into the editor. The last row is the one the editor
    // opens on.
    const RosterShiftViewModel selected = rows->back();
    openShiftEditor(int(FormDataMode::create), std::move(*rows), selected, chosen, localized("Create a Shift"));
}

void RosterMasterListViewController::editShift(std::int64_t shiftId)
{
    const RosterViewerRights rights = RosterViewerRights::of(*m_deps.auth);
    // One editor at a time: a second tap while one is open changes nothing.
    if (!rights.editShifts || m_shiftEditor)
        return;
    const auto &rows = m_deps.model->data().rosterShifts;
    const auto row = std::find_if(
        rows.begin(), rows.end(), [shiftId](const RosterShiftViewModel &r) { return r.shiftDTO->shiftID == shiftId; });
    // The shift may have left the list since the row was drawn, and a row without an employee has
    // nobody to open the editor for.
    if (row == rows.end() || !row->employee)
        return;
    // Unlike the missing rights above, which end silently, a row that cannot be edited gets an
    // alert saying so.
    if (!row->canEdit()) {
        showAlert(RosterModelError::editScheduleWithPendingState(*row));
        return;
    }
    // Editing passes the one row both as the list and as the selected shift, where creating passes
    // the rows of the model's default shift.
    openShiftEditor(int(FormDataMode::edit), {*row}, *row, row->employee, localized("Edit Shift"));
}

void RosterMasterListViewController::openShiftEditor(int mode, std::vector<RosterShiftViewModel> rows,
    RosterShiftViewModel selected, std::shared_ptr<const EmployeeDTO> employee, QString title)
{
    ShiftEditorViewModel::Dependencies deps;
    deps.model = m_deps.model;
    deps.auth = m_deps.auth;
    deps.minuteStep = m_deps.minuteStep;
    // The mode arrives as an int and is turned back into FormDataMode here, so callers must pass a
    // value of that enum.
    m_shiftEditor = std::make_unique<ShiftEditorViewModel>(std::move(deps), FormDataMode(mode), std::move(rows),
        std::move(selected), std::move(employee), std::move(title));
    connect(
        m_shiftEditor.get(), &ShiftEditorViewModel::closed, this, &RosterMasterListViewController::closeShiftEditor);
    Q_EMIT shiftEditorChanged();
}

void RosterMasterListViewController::closeShiftEditor(bool saved)
{
    // A repeated close finds no editor and sends no second signal.
    if (!m_shiftEditor)
        return;
    // The form is the sender: it goes once its signal has returned.
    m_shiftEditor.release()->deleteLater();
    // The pointer is already released, so whoever reads the editor on this signal finds none.
    Q_EMIT shiftEditorChanged();
    if (saved) {
        // The form reloaded the day the list shows: the list follows the model, and a row opened for the
        // edit stays open with its shifts as they are now.
        rebuildList();
    }
}

void RosterMasterListViewController::closeChooser()
{
    if (!m_employeeChooser)
        return;
    // The chooser may be the sender: it goes once its signal has returned.
    m_employeeChooser.reset();
    // Sent after the pointer is cleared, so chooserAlerts() answers null to whoever reads it on
    // this signal.
    Q_EMIT chooserChanged();
}

// ---------------------------------------------------------------- filter

void RosterMasterListViewController::openFilter()
{
    if (!filterEnabled())
        return;
    // Passes the rights of this moment, which decide whether the draft includes the survey rows.
    m_filter->open(RosterViewerRights::of(*m_deps.auth));
}

void RosterMasterListViewController::showFiltered()
{
    // Sent ahead of the load, so bindings on this signal can read the filter's new state without
    // waiting for the rows.
    Q_EMIT listChanged();
    // Goes to runLoad() directly, as the date stays the same and needs no announcement. The raised
    // generation drops a load still under way, and the cache policy lets the rows come from what
    // is already held.
    QCoro::connect(runLoad(QPointer(this), ++m_loadGeneration, m_selectedDate, RefreshPolicy::useCache), this, [] {});
}

} // namespace kv
