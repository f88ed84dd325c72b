#include "myschedule/classic/classiceveryoneelseviewmodel.h"

#include "myschedule/daydetails/everyoneelserows.h"
#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/daydetails/myscheduleinfobuilder.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storeformatters.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <utility>

namespace kv {

struct ClassicEveryoneElseViewModel::Loaded {
    QList<CoworkerRow> working;
    QList<CoworkerRow> notWorking;
};

// Outside the anonymous namespace: the coroutine frame must not hold file-local types.
namespace classiceveryoneelseloads {

/** What the rows are made with: the user, the store's zone and what the user may see. */
struct ClassicCoworkerFacts {
    QString zone;
    std::int64_t me = 0;
    CoworkerContactRights rights;
    bool outTimes = false;
};

/**
 * The row's day part on its day: who works it (the user left out) and who does not work then. All four
 * requests leave at once; the first failure fails the load. A row without a start has nobody.
 */
QCoro::Task<std::shared_ptr<ClassicEveryoneElseViewModel::Loaded>> loadClassicEveryoneElse(
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, ShiftItemType row, std::vector<ShiftDTOPtr> dayShifts,
    ClassicCoworkerFacts facts)
{
    auto loaded = std::make_shared<ClassicEveryoneElseViewModel::Loaded>();
    const auto date = row.startDate(facts.zone);
    if (!date)
        co_return loaded;
    const QString day = dateClientTz(facts.zone).string(*date);
    auto shiftsLoad = service->filterWorkingShifts(day, row.dayPart().dayPartID, RefreshPolicy::useCache);
    auto employeesLoad = service->fetchEmployees(RefreshPolicy::useCache);
    auto configLoad = service->fetchScheduleConfig(RefreshPolicy::useCache);
    auto offLoad = EveryoneElseRows::nonWorkingInDayParts(service, {row}, facts.zone);
    const auto shifts = co_await std::move(shiftsLoad);
    const auto employees = co_await std::move(employeesLoad);
    const auto config = co_await std::move(configLoad);
    const auto offIds = co_await std::move(offLoad);

    const std::vector<JobDTOPtr> noJobs;
    const std::vector<ScheduleDTOPtr> noSchedules;
    std::vector<WorkingShiftRow> rows;
    for (const auto &shift : shifts) {
        if (!shift || (!shift->house && shift->ownerID == facts.me))
            continue;
        const QString jobInfo = MyScheduleInfoBuilder::jobInfo(
            *shift, config ? config->jobs : noJobs, config ? config->schedules : noSchedules);
        if (auto made = EveryoneElseRows::workingShiftRow(*shift, row.dayPartName(), employees, facts.zone, jobInfo,
                EveryoneElseRows::workingStatusInfo(*shift, dayShifts), facts.rights, facts.outTimes))
            rows.push_back(std::move(*made));
    }
    EveryoneElseRows::sortWorkingRows(rows);
    for (const auto &made : rows) {
        CoworkerRow shown{made.id, made.employeeName, made.timeInterval, made.jobInfo, made.dayPartName,
            made.shiftStatusInfo ? made.shiftStatusInfo->statusText : QString(), made.mobile.value_or(QString()),
            made.email.value_or(QString()), made.employeeId, made.allowsMessage};
        // A coworker's row unfolds to the contact buttons, each off when it has nothing to use; a house shift never.
        shown.selectable = made.isSelectable;
        shown.statusImage = made.shiftStatusInfo ? made.shiftStatusInfo->imageName : QString();
        loaded->working.append(std::move(shown));
    }

    std::vector<std::int64_t> others;
    for (const std::int64_t id : offIds)
        if (id != facts.me)
            others.push_back(id);
    for (const auto &made : EveryoneElseRows::employeeRows(others, employees, facts.rights)) {
        CoworkerRow shown{made.id, made.employeeName, {}, {}, {}, {},
            made.allowsPhone() ? made.phone.value_or(QString()) : QString(),
            made.allowsEmail() ? made.email.value_or(QString()) : QString(), QString::number(made.id),
            made.allowsMessage};
        shown.selectable = true;
        loaded->notWorking.append(std::move(shown));
    }
    co_return loaded;
}

} // namespace classiceveryoneelseloads

ClassicEveryoneElseViewModel::ClassicEveryoneElseViewModel(std::shared_ptr<AuthorizationProtocol> auth,
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, std::shared_ptr<ContactActionsServiceProtocol> contacts,
    QObject *parent)
    : QObject(parent)
    , m_auth(std::move(auth))
    , m_service(std::move(service))
    , m_working(new CoworkerRowsModel(contacts, this))
    , m_notWorking(new CoworkerRowsModel(contacts, this))
    , m_request(this, [this](const std::exception_ptr &failure) {
        // A load whose row the user left tells nothing.
        if (!std::exchange(m_dropFailure, false) && m_onFailure)
            m_onFailure(failure);
    })
{
    connect(&m_request, &ScreenRequest::busyChanged, this, &ClassicEveryoneElseViewModel::loadingChanged);
}

ClassicEveryoneElseViewModel::~ClassicEveryoneElseViewModel() = default;

void ClassicEveryoneElseViewModel::setFailureHandler(std::function<void(const std::exception_ptr &)> onFailure)
{
    m_onFailure = std::move(onFailure);
}

void ClassicEveryoneElseViewModel::setSelectedGroup(Group group)
{
    if (m_group == group)
        return;
    m_group = group;
    Q_EMIT selectedGroupChanged();
    Q_EMIT contentChanged();
    // A section that could not load tries again when the user looks at the other group.
    if (m_failed)
        retry();
}

ClassicEveryoneElseViewModel::Block ClassicEveryoneElseViewModel::block() const
{
    if (!m_row)
        return Block::NoDataBlock;
    switch (m_row->kind()) {
    case ShiftItemType::Kind::scheduledInOtherStore:
        return Block::OtherStoreNotice;
    case ShiftItemType::Kind::remainder:
    case ShiftItemType::Kind::offered:
        return Block::NothingShown;
    default:
        break;
    }
    if (m_group == Group::Working)
        return Block::WorkingList;
    return m_notWorking->rowCount() == 0 ? Block::NoDataBlock : Block::NotWorkingList;
}

QString ClassicEveryoneElseViewModel::dayPartName() const
{
    return m_row ? m_row->dayPartName() : QString();
}

void ClassicEveryoneElseViewModel::fetchData(ShiftItemType row, std::vector<ShiftDTOPtr> dayShifts)
{
    const ShiftItemType::Kind kind = row.kind();
    // The rows the user unfolded come back unfolded when the new lists still have them.
    if (const auto id = m_working->expandedId())
        m_keptWorking = id;
    if (const auto id = m_notWorking->expandedId())
        m_keptNotWorking = id;
    m_row = std::move(row);
    m_dayShifts = std::move(dayShifts);
    ++m_generation;
    // The lists of the row before go at once; the new row's follow when they have loaded.
    m_working->setRows({});
    m_notWorking->setRows({});
    m_failed = false;
    Q_EMIT contentChanged();
    const bool listsAnybody = kind == ShiftItemType::Kind::empty || kind == ShiftItemType::Kind::regular
        || kind == ShiftItemType::Kind::available;
    if (listsAnybody)
        startLoad();
}

void ClassicEveryoneElseViewModel::retry()
{
    if (!m_row)
        return;
    fetchData(*m_row, m_dayShifts);
}

void ClassicEveryoneElseViewModel::startLoad()
{
    // A running load sees the newer row when it ends and starts this one then.
    if (m_request.isBusy() || !m_row)
        return;
    CoworkerContactRights rights = CoworkerContactRights::fromSession(*m_auth);
    rights.confirmedEmailOnly = false;
    classiceveryoneelseloads::ClassicCoworkerFacts facts{m_auth->clientTimeZoneName(), m_auth->userId(), rights,
        m_auth->hasEmployeePermission(KV_PERM::showShiftEndTimes)};
    const std::uint64_t generation = m_generation;
    m_request.run(
        [this, facts] {
            return classiceveryoneelseloads::loadClassicEveryoneElse(m_service, *m_row, m_dayShifts, facts);
        },
        [this, generation](std::shared_ptr<Loaded> loaded) { apply(generation, std::move(loaded)); },
        [this, generation](const std::exception_ptr &) {
            m_dropFailure = generation != m_generation;
            apply(generation, nullptr);
        });
}

void ClassicEveryoneElseViewModel::apply(std::uint64_t generation, std::shared_ptr<Loaded> loaded)
{
    // Another row was asked for meanwhile: this answer is for a row no longer shown.
    if (generation != m_generation) {
        startLoad();
        return;
    }
    if (!loaded) {
        m_failed = true;
        Q_EMIT contentChanged();
        return;
    }
    m_working->setRows(std::move(loaded->working));
    m_notWorking->setRows(std::move(loaded->notWorking));
    if (m_keptWorking)
        m_working->expand(*std::exchange(m_keptWorking, std::nullopt));
    if (m_keptNotWorking)
        m_notWorking->expand(*std::exchange(m_keptNotWorking, std::nullopt));
    Q_EMIT contentChanged();
}

} // namespace kv
