/*
 * Loads the coworkers of one day and turns them into two row lists, those who work and those who
 * are off. fetchData records the wanted day and starts a request; loadDay then fills the working
 * list first and the other one second, checking after each wait that the day is still wanted. Both
 * lists are narrowed to people who share a schedule with the user, leaving the user out. Each list
 * model keeps its own single unfolded row and passes contact actions on to a shared service. At
 * most one load runs at a time, and a day chosen meanwhile is loaded when it ends.
 */
#include "myschedule/daydetails/myscheduleeveryoneelseviewmodel.h"

#include "myschedule/daydetails/everyoneelserows.h"
#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/daydetails/myscheduleinfobuilder.h"

#include "shell/contacts/contactactionsservice.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/errormodel.h"
#include "roster/configlookups.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

// Carries the answers of either load. The working load leaves nonWorking empty; the off load
// leaves shifts empty and config null, so each row builder may read only what its own load filled.
struct MyScheduleEveryoneElseViewModel::Loaded {
    MyScheduleDetailsServiceProtocol::Shifts shifts;
    std::vector<std::int64_t> nonWorking;
    MyScheduleDetailsServiceProtocol::Employees employees;
    std::shared_ptr<const ScheduleConfigDTO> config;
};

// Outside the anonymous namespace: the coroutine frame must not hold file-local types.
namespace everyoneelseloads {

// Who works the day: its shifts, the staff and the store's setup leave at once; the first failure in this
// order fails it.
QCoro::Task<std::shared_ptr<MyScheduleEveryoneElseViewModel::Loaded>> loadWorking(
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, QString day)
{
    auto loaded = std::make_shared<MyScheduleEveryoneElseViewModel::Loaded>();
    // The policy given here affects the hidden peers alone, as the service reloads the shifts in
    // any case. No day part is passed, so the whole day is covered.
    auto shifts = service->filterWorkingShifts(day, std::nullopt, RefreshPolicy::useCache);
    auto employees = service->fetchEmployees(RefreshPolicy::useCache);
    auto config = service->fetchScheduleConfig(RefreshPolicy::useCache);
    auto gotShifts = co_await std::move(shifts);
    loaded->shifts = std::move(gotShifts);
    auto gotEmployees = co_await std::move(employees);
    loaded->employees = std::move(gotEmployees);
    auto gotConfig = co_await std::move(config);
    loaded->config = std::move(gotConfig);
    co_return loaded;
}

// Who is off that day, and the staff to name them.
QCoro::Task<std::shared_ptr<MyScheduleEveryoneElseViewModel::Loaded>> loadOff(
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, QString day)
{
    auto loaded = std::make_shared<MyScheduleEveryoneElseViewModel::Loaded>();
    // The ids alone carry no name, schedule or contact data, so the staff list is needed to build
    // rows from them.
    auto nonWorking = service->fetchNonWorkingEmployees(day);
    auto employees = service->fetchEmployees(RefreshPolicy::useCache);
    auto gotNonWorking = co_await std::move(nonWorking);
    loaded->nonWorking = std::move(gotNonWorking);
    auto gotEmployees = co_await std::move(employees);
    loaded->employees = std::move(gotEmployees);
    co_return loaded;
}

} // namespace everyoneelseloads

CoworkerRowsModel::CoworkerRowsModel(std::shared_ptr<ContactActionsServiceProtocol> contacts, QObject *parent)
    : DiffableListModel<CoworkerRow>(parent), m_contacts(std::move(contacts))
{
}

CoworkerRowsModel::~CoworkerRowsModel() = default;

// The fold is remembered by row id and not by position, so it follows its row when the new list
// has another order. It is reset before the items change, so that delegates reading their role
// during the update find the new state.
void CoworkerRowsModel::setRows(QList<CoworkerRow> rows)
{
    const std::optional<std::int64_t> expanded = m_expandedId;
    // A row that is gone cannot stay unfolded; one that stays keeps its delegate and its fold.
    if (expanded && std::ranges::none_of(rows, [&](const CoworkerRow &row) { return row.id == *expanded; }))
        m_expandedId.reset();
    setItems(std::move(rows));
}

// Gives the position of the first row with this id, or -1 when there is none.
int CoworkerRowsModel::rowOf(std::int64_t id) const
{
    for (qsizetype i = 0; i < items().size(); ++i)
        if (items().at(i).id == id)
            return int(i);
    return -1;
}

void CoworkerRowsModel::expand(std::int64_t id)
{
    const int row = rowOf(id);
    // An already unfolded row is left alone, because toggle would fold it again. An unknown id is
    // ignored.
    if (row < 0 || m_expandedId == id)
        return;
    toggle(row);
}

void CoworkerRowsModel::toggle(int row)
{
    // Guards against a stale position from the view, and against rows that have nothing to unfold.
    if (row < 0 || row >= items().size() || !items().at(row).isSelectable())
        return;
    const std::int64_t id = items().at(row).id;
    // The old row has to be looked up before m_expandedId changes. If row 2 is open and row 5 is
    // toggled, previous is 2 and both rows are announced. Toggling row 2 itself folds it, and when
    // nothing was open previous is -1 and is skipped.
    const int previous = m_expandedId ? rowOf(*m_expandedId) : -1;
    if (m_expandedId == id)
        m_expandedId.reset();
    else
        m_expandedId = id;
    for (const int changed : {previous, row}) {
        if (changed >= 0)
            Q_EMIT dataChanged(index(changed), index(changed), {ExpandedRole});
    }
}

void CoworkerRowsModel::contact(int row, ContactAction action)
{
    // Without a contacts service every action is a silent no-op, as is a position outside the
    // list.
    if (row < 0 || row >= items().size() || !m_contacts)
        return;
    const CoworkerRow &coworker = items().at(row);
    switch (action) {
    case ContactAction::Call:
        // An empty phone or e-mail means there is none to use or it may not be shown, so nothing
        // is started.
        if (!coworker.phone.isEmpty())
            m_contacts->callPhone(coworker.phone);
        break;
    case ContactAction::Text:
        if (!coworker.phone.isEmpty())
            m_contacts->sendSms(coworker.phone);
        break;
    case ContactAction::Email:
        if (!coworker.email.isEmpty())
            m_contacts->sendEmail(coworker.email);
        break;
    case ContactAction::Message:
        // The same two conditions feed CanMessageRole; keep them alike, or the view offers a
        // button that does nothing.
        if (coworker.allowsMessage && !coworker.employeeId.isEmpty())
            m_contacts->sendMessage(coworker.employeeId);
        break;
    }
}

QVariant CoworkerRowsModel::data(const QModelIndex &index, int role) const
{
    // Refuses invalid indexes and those with a parent, as this is a flat list; the row can then be
    // used without another range check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CoworkerRow &row = items().at(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case DetailRole:
        return row.detail;
    case JobRole:
        return row.job;
    case DayPartRole:
        return row.dayPart;
    case StatusRole:
        return row.status;
    case PhoneRole:
        return row.phone;
    case EmailRole:
        return row.email;
    case CanMessageRole:
        return row.allowsMessage && !row.employeeId.isEmpty();
    case SelectableRole:
        return row.isSelectable();
    case ExpandedRole:
        // An empty optional equals no id, so with nothing unfolded each row answers false.
        return m_expandedId == row.id;
    case StatusImageRole:
        return row.statusImage;
    default:
        return {};
    }
}

QHash<int, QByteArray> CoworkerRowsModel::roleNames() const
{
    // Delegates bind to these names as text, so renaming one here breaks the bindings without a
    // compile error.
    return {{NameRole, "name"}, {DetailRole, "detail"}, {JobRole, "job"}, {DayPartRole, "dayPart"},
        {StatusRole, "status"}, {PhoneRole, "phone"}, {EmailRole, "email"}, {CanMessageRole, "canMessage"},
        {SelectableRole, "selectable"}, {ExpandedRole, "expanded"}, {StatusImageRole, "statusImage"}};
}

// The contacts pointer is copied into both models, so it must not be moved into the first one.
// Being separate models, each list can have a row unfolded independently of the other.
MyScheduleEveryoneElseViewModel::MyScheduleEveryoneElseViewModel(std::shared_ptr<AuthorizationProtocol> auth,
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, std::shared_ptr<ContactActionsServiceProtocol> contacts,
    QObject *parent)
    : QObject(parent)
    , m_auth(std::move(auth))
    , m_service(std::move(service))
    , m_working(new CoworkerRowsModel(contacts, this))
    , m_notWorking(new CoworkerRowsModel(contacts, this))
    , m_request(this)
{
    connect(&m_request, &ScreenRequest::busyChanged, this, &MyScheduleEveryoneElseViewModel::loadingChanged);
}

MyScheduleEveryoneElseViewModel::~MyScheduleEveryoneElseViewModel() = default;

void MyScheduleEveryoneElseViewModel::fetchData(QString day)
{
    // Rows of another day must not stay under the new day's title, so they go at once. For the
    // same day they remain visible until the fresh answer replaces them.
    if (day != m_day) {
        m_working->setRows({});
        m_notWorking->setRows({});
    }
    // The day has to be stored before startLoad, which reads it from the member.
    m_day = std::move(day);
    startLoad();
}

// Repeats the load for the current day. While one is still running, only the error text is
// cleared.
void MyScheduleEveryoneElseViewModel::retry()
{
    clearError();
    startLoad();
}

void MyScheduleEveryoneElseViewModel::startLoad()
{
    // A running load sees the newer day when it ends and starts this one then.
    if (m_request.isBusy())
        return;
    // A copy of the day travels with the load so it can be compared with m_day later. If Monday is
    // loading and Tuesday is chosen, startLoad returns early; Monday's load stops at its next
    // check, and the closing callback below then starts Tuesday's.
    const QString day = m_day;
    m_request.run([this, day] { return loadDay(day); },
        [this, day] {
            // Another day was asked for meanwhile: this answer is for a day no longer shown.
            if (day != m_day)
                startLoad();
        });
}

// While this coroutine waits, fetchData may change m_day. That is why the day is compared after
// each await and before rows or errors are touched.
QCoro::Task<void> MyScheduleEveryoneElseViewModel::loadDay(QString day)
{
    // Who works first, then who is off: a failure of the second keeps the first in place.
    auto workingLoad = m_request.attempt(everyoneelseloads::loadWorking(m_service, day));
    const std::optional<std::shared_ptr<Loaded>> working = co_await std::move(workingLoad);
    if (day != m_day)
        co_return;
    // After a failure the second load is not started and the rows already present are kept.
    if (!working) {
        showFailure();
        co_return;
    }
    m_working->setRows(workingRows(**working));
    auto offLoad = m_request.attempt(everyoneelseloads::loadOff(m_service, day));
    const std::optional<std::shared_ptr<Loaded>> off = co_await std::move(offLoad);
    if (day != m_day)
        co_return;
    if (!off) {
        showFailure();
        co_return;
    }
    m_notWorking->setRows(offRows(**off));
    // A load that went through clears what an earlier one reported.
    clearError();
}

// Copies the request's text, so that it stays available to the view after that request is over.
void MyScheduleEveryoneElseViewModel::showFailure()
{
    m_errorText = m_request.errorText();
    Q_EMIT errorTextChanged();
}

// Looks the user up in the loaded staff and returns a copy of their schedule ids. Both row
// builders filter by it, so an empty result empties both lists.
std::vector<std::int64_t> MyScheduleEveryoneElseViewModel::mySchedules(const Loaded &loaded) const
{
    // A user missing from the staff list has no coworkers to show.
    const std::int64_t me = m_auth->userId();
    for (const auto &employee : loaded.employees)
        if (employee && employee->id == me)
            return employee->schedules;
    return {};
}

QList<CoworkerRow> MyScheduleEveryoneElseViewModel::workingRows(const Loaded &loaded) const
{
    const QString zone = m_auth->clientTimeZoneName();
    // Contact rights and the end-time permission are read once and applied to all rows, so a list
    // is built under one set of rules.
    const auto rights = CoworkerContactRights::fromSession(*m_auth);
    const bool outTimes = m_auth->hasEmployeePermission(KV_PERM::showShiftEndTimes);
    const std::int64_t me = m_auth->userId();
    const auto &config = loaded.config;
    // Empty lists for the case of a null config, which lets the job text still be requested
    // without jobs or schedules.
    const std::vector<JobDTOPtr> noJobs;
    const std::vector<ScheduleDTOPtr> noSchedules;
    // Coworkers are those of the user's own schedules: a shift counts when it is on one of them.
    const std::vector<std::int64_t> schedules = mySchedules(loaded);
    std::vector<WorkingShiftRow> rows;
    for (const auto &shift : loaded.shifts) {
        // A shift's roleID is compared with schedule ids. With schedules {3, 8}, a coworker's
        // shift with roleID 8 stays and one with roleID 5 is dropped. House shifts, the user's own
        // shifts and null entries never become rows.
        if (!shift || shift->house || shift->ownerID == me
            || std::ranges::find(schedules, shift->roleID) == schedules.end())
            continue;
        const QString jobInfo = MyScheduleInfoBuilder::jobInfoNewDesign(
            *shift, config ? config->jobs : noJobs, config ? config->schedules : noSchedules);
        // The row tells who, when and which job: no day part and no trade badge.
        if (auto row = EveryoneElseRows::workingShiftRow(
                *shift, {}, loaded.employees, zone, jobInfo, std::nullopt, rights, outTimes))
            rows.push_back(std::move(*row));
    }
    // Sorting comes before the conversion, as it works on WorkingShiftRow; the loop below keeps
    // that order.
    EveryoneElseRows::sortWorkingRows(rows);
    QList<CoworkerRow> working;
    for (const auto &row : rows) {
        // The fields are filled by position, so reordering the members of CoworkerRow would shift
        // texts into wrong places, mostly without a compile error. The two empty braces are the
        // day part and the status. A missing phone or e-mail becomes an empty string, which
        // contact() takes as nothing to use.
        CoworkerRow shown{row.id, row.employeeName, row.timeInterval, row.jobInfo, {}, {},
            row.mobile.value_or(QString()), row.email.value_or(QString()), row.employeeId, row.allowsMessage};
        working.append(std::move(shown));
    }
    return working;
}

QList<CoworkerRow> MyScheduleEveryoneElseViewModel::offRows(const Loaded &loaded) const
{
    const auto rights = CoworkerContactRights::fromSession(*m_auth);
    const std::int64_t me = m_auth->userId();
    // Someone off counts when they share one of the user's schedules.
    const std::vector<std::int64_t> schedules = mySchedules(loaded);
    const auto onMySchedules
        = [&schedules](std::int64_t schedule) { return std::ranges::find(schedules, schedule) != schedules.end(); };
    std::vector<std::int64_t> offIds;
    for (const auto id : loaded.nonWorking) {
        // An id that is not in the staff list gives a null employee and is dropped, as there is
        // nobody to name. With the user on schedules {3, 8}, someone on {8, 9} stays, since one
        // shared schedule is enough.
        const EmployeeDTOPtr employee = employeeById(loaded.employees, id);
        if (id != me && employee && std::ranges::any_of(employee->schedules, onMySchedules))
            offIds.push_back(id);
    }
    QList<CoworkerRow> off;
    for (const auto &row : EveryoneElseRows::employeeRows(offIds, loaded.employees, rights)) {
        // Phone and e-mail are blanked here when the rights forbid them, because the row model
        // tests only for empty text. The time, job, day part and status stay empty for someone who
        // is off. The row id serves as the employee id for messages.
        CoworkerRow shown{row.id, row.employeeName, {}, {}, {}, {},
            row.allowsPhone() ? row.phone.value_or(QString()) : QString(),
            row.allowsEmail() ? row.email.value_or(QString()) : QString(), QString::number(row.id), row.allowsMessage};
        off.append(std::move(shown));
    }
    return off;
}

void MyScheduleEveryoneElseViewModel::clearError()
{
    // Returning early avoids announcing a change when no error was shown.
    if (m_errorText.isEmpty())
        return;
    m_errorText.clear();
    Q_EMIT errorTextChanged();
}

} // namespace kv
