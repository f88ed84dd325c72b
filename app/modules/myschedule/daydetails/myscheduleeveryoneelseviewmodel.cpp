#include "myschedule/daydetails/myscheduleeveryoneelseviewmodel.h"

#include "myschedule/daydetails/everyoneelserows.h"
#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/daydetails/myscheduleinfobuilder.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/errormodel.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <algorithm>

namespace kv {

struct MyScheduleEveryoneElseViewModel::Loaded {
    MyScheduleDetailsServiceProtocol::Shifts shifts;
    std::vector<std::int64_t> nonWorking;
    MyScheduleDetailsServiceProtocol::Employees employees;
    std::shared_ptr<const ScheduleConfigDTO> config;
};

// Outside the anonymous namespace: the coroutine frame must not hold file-local types.
namespace everyoneelseloads {

QCoro::Task<void> loadEveryoneElse(QPointer<MyScheduleEveryoneElseViewModel> model,
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, QString day)
{
    auto loaded = std::make_shared<MyScheduleEveryoneElseViewModel::Loaded>();
    QString failure;
    try {
        // All four leave at once; the first failure in this order is the one told.
        auto shifts = service->filterWorkingShifts(day, std::nullopt, RefreshPolicy::useCache);
        auto nonWorking = service->fetchNonWorkingEmployees(day);
        auto employees = service->fetchEmployees(RefreshPolicy::useCache);
        auto config = service->fetchScheduleConfig(RefreshPolicy::useCache);
        auto gotShifts = co_await std::move(shifts);
        loaded->shifts = std::move(gotShifts);
        auto gotNonWorking = co_await std::move(nonWorking);
        loaded->nonWorking = std::move(gotNonWorking);
        auto gotEmployees = co_await std::move(employees);
        loaded->employees = std::move(gotEmployees);
        auto gotConfig = co_await std::move(config);
        loaded->config = std::move(gotConfig);
    } catch (...) {
        failure = localizedDescription(std::current_exception());
        loaded.reset();
    }
    if (model)
        model->apply(day, std::move(loaded), failure);
}

} // namespace everyoneelseloads

CoworkerRowsModel::CoworkerRowsModel(QObject *parent) : QAbstractListModel(parent)
{
}

CoworkerRowsModel::~CoworkerRowsModel() = default;

void CoworkerRowsModel::setRows(QList<CoworkerRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CoworkerRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CoworkerRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CoworkerRow &row = m_rows.at(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case DetailRole:
        return row.detail;
    case DayPartRole:
        return row.dayPart;
    case StatusRole:
        return row.status;
    case PhoneRole:
        return row.phone;
    case EmailRole:
        return row.email;
    case ContactRole: {
        QStringList contacts;
        for (const QString &c : {row.phone, row.email})
            if (!c.isEmpty())
                contacts << c;
        return contacts.join(QStringLiteral("   "));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> CoworkerRowsModel::roleNames() const
{
    return {{NameRole, "name"}, {DetailRole, "detail"}, {DayPartRole, "dayPart"}, {StatusRole, "status"},
        {PhoneRole, "phone"}, {EmailRole, "email"}, {ContactRole, "contact"}};
}

MyScheduleEveryoneElseViewModel::MyScheduleEveryoneElseViewModel(std::shared_ptr<AuthorizationProtocol> auth,
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, QObject *parent)
    : QObject(parent)
    , m_auth(std::move(auth))
    , m_service(std::move(service))
    , m_working(new CoworkerRowsModel(this))
    , m_notWorking(new CoworkerRowsModel(this))
{
}

MyScheduleEveryoneElseViewModel::~MyScheduleEveryoneElseViewModel() = default;

QCoro::Task<void> MyScheduleEveryoneElseViewModel::fetchData(QString day)
{
    m_day = day;
    if (!m_loading) {
        m_loading = true;
        Q_EMIT loadingChanged();
    }
    return everyoneelseloads::loadEveryoneElse(QPointer(this), m_service, std::move(day));
}

void MyScheduleEveryoneElseViewModel::apply(const QString &day, std::shared_ptr<Loaded> loaded, QString failure)
{
    // A later day's load is still to come; this answer is for a day no longer shown.
    if (day != m_day)
        return;
    m_loading = false;
    Q_EMIT loadingChanged();
    if (!loaded) {
        m_errorText = failure;
        Q_EMIT errorTextChanged();
        return;
    }
    const QString zone = m_auth->clientTimeZoneName();
    const auto rights = CoworkerContactRights::fromSession(*m_auth);
    const bool outTimes = m_auth->hasEmployeePermission(KV_PERM::showShiftEndTimes);
    const std::int64_t me = m_auth->userId();
    const auto &config = loaded->config;
    const std::vector<JobDTOPtr> noJobs;
    const std::vector<ScheduleDTOPtr> noSchedules;

    std::vector<WorkingShiftRow> rows;
    for (const auto &shift : loaded->shifts) {
        if (!shift || shift->ownerID == me)
            continue;
        QString dayPartName;
        if (config)
            for (const auto &part : config->dayParts)
                if (part && part->dayPartID == shift->dayPartID)
                    dayPartName = part->name;
        const QString jobInfo = MyScheduleInfoBuilder::jobInfoNewDesign(
            *shift, config ? config->jobs : noJobs, config ? config->schedules : noSchedules);
        if (auto row = EveryoneElseRows::workingShiftRow(*shift, dayPartName, loaded->employees, zone, jobInfo,
                MyScheduleInfoBuilder::workingShiftStatusInfo(shift.get()), rights, outTimes))
            rows.push_back(std::move(*row));
    }
    EveryoneElseRows::sortWorkingRows(rows);
    QList<CoworkerRow> working;
    for (const auto &row : rows)
        working.append({row.employeeName, row.timeInterval + QStringLiteral(" • ") + row.jobInfo, row.dayPartName,
            row.shiftStatusInfo ? row.shiftStatusInfo->statusText : QString(), row.mobile.value_or(QString()),
            row.email.value_or(QString())});

    std::vector<std::int64_t> offIds;
    for (const auto id : loaded->nonWorking)
        if (id != me)
            offIds.push_back(id);
    QList<CoworkerRow> off;
    for (const auto &row : EveryoneElseRows::employeeRows(offIds, loaded->employees, rights))
        off.append({row.employeeName, {}, {}, {}, row.allowsPhone() ? row.phone.value_or(QString()) : QString(),
            row.allowsEmail() ? row.email.value_or(QString()) : QString()});

    m_working->setRows(std::move(working));
    m_notWorking->setRows(std::move(off));
    // A load that went through clears what an earlier one reported.
    if (!m_errorText.isEmpty()) {
        m_errorText.clear();
        Q_EMIT errorTextChanged();
    }
}

void MyScheduleEveryoneElseViewModel::clearError()
{
    if (m_errorText.isEmpty())
        return;
    m_errorText.clear();
    Q_EMIT errorTextChanged();
}

} // namespace kv
