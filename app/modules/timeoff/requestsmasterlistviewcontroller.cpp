#include "requestsmasterlistviewcontroller.h"

#include "ptobalanceformat.h"
#include "requestsmodel.h"
#include "timeoffhelper.h"

#include "models/requestslist.h"

#include "uicore/alerts/erroralerts.h"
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

QString requestKindTitle(older::RequestKind kind)
{
    switch (kind) {
    case older::RequestKind::unpaidTimeOff:
        return localized("Unpaid Time Off");
    case older::RequestKind::paidTimeOff:
        return localized("Paid Time Off");
    case older::RequestKind::requestToWork:
        return localized("Request to Work");
    case older::RequestKind::requestOff:
        return localized("Request Off");
    }
    return {};
}

QString requestStatusText(const QString &status)
{
    if (status == QStringLiteral("PendingApproval"))
        return localized("Pending Approval");
    if (status == QStringLiteral("Approved"))
        return localized("Approved");
    if (status == QStringLiteral("Denied"))
        return localized("Denied");
    return status;
}

// The days of a request in the store's zone, with its times when it does not cover whole days.
QString requestDatesText(const older::UserRequestSet &request, const QString &zone)
{
    if (!request.startDate || !request.endDate)
        return {};
    const DateFormatter day = dateFormatter(QStringLiteral("EEE, MMM d, yyyy"), zone);
    const Calendar store = clientCalendar(zone);
    QString text = day.string(*request.startDate);
    if (store.compare(*request.startDate, *request.endDate, CalendarComponent::day) != 0)
        text += QStringLiteral(" - ") + day.string(*request.endDate);
    const DateFormatter time = dateFormatter(QStringLiteral("h:mm a"), zone);
    const bool wholeDays = time.string(*request.startDate) == QStringLiteral("12:00 AM")
        && time.string(*request.endDate) == QStringLiteral("11:59 PM");
    if (!wholeDays)
        text += QStringLiteral(", ") + time.string(*request.startDate) + QStringLiteral(" - ")
            + time.string(*request.endDate);
    return text;
}

void logRequestsDeletion(const RequestsModel::Deletion &deletion)
{
    QStringList ids;
    for (const auto &id : deletion.failedRequestIds)
        ids << (id ? QString::number(*id) : QStringLiteral("(none)"));
    qCWarning(requestsScreenLog) << "requests not deleted:" << ids.join(QStringLiteral(", "));
}

} // namespace

RequestsMasterListViewController::RequestsMasterListViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_load(this,
          [](const std::exception_ptr &) {
              // A failed load shows the load-error bar over what the cache holds, never an alert.
          })
    , m_write(this, [this](const std::exception_ptr &error) { present(ErrorAlerts::alertFor(error)); })
    , m_canEdit(m_deps.auth->hasEmployeePermission(KV_PERM::paidTimeOffRequests)
          || m_deps.auth->hasEmployeePermission(KV_PERM::unpaidTimeOffRequests)
          || m_deps.auth->hasEmployeePermission(KV_PERM::workAndOffRequests))
{
    connect(m_deps.model.get(), &RequestsModel::dataChanged, this, &RequestsMasterListViewController::rebuildRows);
}

RequestsMasterListViewController::~RequestsMasterListViewController() = default;

void RequestsMasterListViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(m_deps.isPad ? localized("Time Off/Requests") : localized("Time Off & Requests"));
    reload();
}

void RequestsMasterListViewController::refreshControlAction()
{
    reload();
}

void RequestsMasterListViewController::reload()
{
    const auto finished = [this] {
        m_loaded = true;
        Q_EMIT listChanged();
        Q_EMIT loadFinished();
    };
    m_load.run(
        [this] { return m_deps.model->loadData(1); }, finished, [finished](const std::exception_ptr &) { finished(); });
}

int RequestsMasterListViewController::balanceBlockHeight() const
{
    return ptoBalanceBlockHeight(m_balances.rowCount());
}

QString RequestsMasterListViewController::balanceHeader()
{
    return localized("PTO Hours *");
}

QString RequestsMasterListViewController::balanceFootnote()
{
    return localized("*Available hours may be less if there is any approved or pending PTO that hasn't been taken "
                     "yet. The available balance will update once payroll for those days has been processed.");
}

bool RequestsMasterListViewController::showsLoadError() const
{
    return m_loaded && (m_deps.model->dataLoadError() || m_deps.model->isDataStale(Instant::now()));
}

void RequestsMasterListViewController::setEditing(bool editing)
{
    if (editing && !m_canEdit)
        return;
    if (m_editing == editing && (editing || m_selected.empty()))
        return;
    m_editing = editing;
    m_selected.clear();
    rebuildRows();
    Q_EMIT editingChanged();
}

void RequestsMasterListViewController::toggleSelected(double requestId)
{
    const auto id = qint64(requestId);
    if (!m_editing)
        return;
    const auto &rows = m_rows.items();
    const auto row = std::ranges::find_if(rows, [id](const TimeOffRequestRow &r) { return r.requestId == id; });
    if (row == rows.end() || !row->deletable)
        return;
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
    if (m_selected.empty())
        return;
    std::vector<older::RequestSetDTO> sets;
    for (const RequestsModel::Request &request : m_deps.model->requests())
        if (request->requestId && m_selected.contains(*request->requestId))
            sets.push_back(m_deps.model->writeModelOf(*request));
    const std::set<std::int64_t> picked = m_selected;
    m_write.run([this, sets] { return m_deps.model->deleteRequests(sets); },
        [this, picked](const RequestsModel::Deletion &deletion) {
            QList<qint64> failed;
            if (deletion.partial()) {
                logRequestsDeletion(deletion);
                for (const auto &id : deletion.failedRequestIds)
                    if (id)
                        failed << *id;
                present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
                    localized("Error"), localized("Some requests weren't delete")));
            } else {
                m_deps.model->removeRequests(picked);
            }
            setEditing(false);
            Q_EMIT deletionFinished(failed);
            reload();
        });
}

void RequestsMasterListViewController::rebuildRows()
{
    const QString zone = m_deps.auth->clientTimeZoneName();
    QList<TimeOffRequestRow> rows;
    for (const RequestsModel::Request &request : m_deps.model->requests()) {
        TimeOffRequestRow row;
        row.requestId = request->requestId.value_or(0);
        row.title = requestKindTitle(request->requestType);
        if (request->requestType == older::RequestKind::paidTimeOff && request->requestTypeInfoObject
            && request->requestTypeInfoObject->name)
            row.title += QStringLiteral(" - %1").arg(*request->requestTypeInfoObject->name);
        row.dates = requestDatesText(*request, zone);
        row.shifts = request->shiftName;
        row.reason = request->reason.value_or(QString());
        row.statusKey = m_deps.model->statusOf(*request).value_or(QString());
        row.status = requestStatusText(row.statusKey);
        row.deletable = m_canEdit && !m_deps.model->isDenied(*request) && request->requestId.has_value();
        row.selected = row.requestId != 0 && m_selected.contains(row.requestId);
        rows.push_back(std::move(row));
    }
    m_rows.setItems(std::move(rows));

    QList<PTOBalanceRow> balances;
    for (const PTOBalancePtr &balance : TimeOffHelper::sortedBalances(m_deps.model->timeOffBalances())) {
        PTOBalanceRow row;
        row.position = int(balances.size());
        row.description = balance->registerTypeDescription;
        row.hours = QStringLiteral(" - ") + ptoBalanceHoursText(balance->availableHours) + QLatin1Char(' ')
            + localized("hours");
        balances.push_back(std::move(row));
    }
    m_balances.setItems(std::move(balances));
    Q_EMIT listChanged();
}

void RequestsMasterListViewController::present(Alert alert) const
{
    if (m_deps.presentAlert)
        m_deps.presentAlert(std::move(alert));
}

} // namespace kv
