#include "approvalsmasterviewmodel.h"

#include "approvalsstore.h"

#include "foundation/dateformatter.h"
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
        break;
    }
    return QString();
}

ApprovalInboxRow approvalsInboxRow(const ApprovalItemType &item, const ApprovalInboxTexts &texts)
{
    ApprovalInboxRow row;
    row.rowId = item.id();
    switch (texts.kind) {
    case ApprovalItemType::Kind::timeOff:
        row.style = 0;
        break;
    case ApprovalItemType::Kind::trade:
        row.style = texts.pickupsCount ? 2 : 1;
        break;
    case ApprovalItemType::Kind::image:
        row.style = 3;
        break;
    case ApprovalItemType::Kind::vxqAvailability:
        row.style = 4;
        break;
    }
    row.icon = texts.icon;
    row.caption = texts.caption;
    row.person = texts.person;
    row.values = texts.values;
    row.secondary = texts.secondary;
    row.wellnessIcon = approvalsWellnessIcon(texts.wellness);
    row.pickupsCount = texts.pickupsCount.value_or(-1);
    row.imageUrl = texts.imageUrl;
    return row;
}

} // namespace

QString approvalsLoadName(ApprovalsLoad load)
{
    switch (load) {
    case ApprovalsLoad::pendingAvailability:
        return localized("availability changes");
    case ApprovalsLoad::requestsForApproval:
        return localized("trades and photos");
    case ApprovalsLoad::timeOffApprovals:
        return localized("time-off requests");
    case ApprovalsLoad::wellnessAssessment:
        return localized("wellness assessments");
    case ApprovalsLoad::wellnessNoConsent:
        return localized("wellness consent");
    case ApprovalsLoad::employees:
        return localized("employees");
    }
    return QString();
}

ApprovalsMasterViewModel::ApprovalsMasterViewModel(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps)), m_request(this, m_deps.showFailure)
{
    if (m_deps.store)
        m_deps.store->subscribe(this, [this](const ApprovalsAction &action) { handle(action); });
}

ApprovalsMasterViewModel::~ApprovalsMasterViewModel() = default;

QString ApprovalsMasterViewModel::lastUpdatedText() const
{
    if (!m_lastUpdatedDate)
        return QString();
    DateFormatter::Options options;
    return DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::shortStyle, options).string(*m_lastUpdatedDate);
}

void ApprovalsMasterViewModel::loadIfNeeded()
{
    if (!m_isInitialDataLoaded)
        loadData();
}

void ApprovalsMasterViewModel::loadData()
{
    const bool started = m_request.run([service = m_deps.service] { return service->loadData(); },
        [this](ApprovalsLoadResult result) {
            apply(std::move(result));
            if (std::exchange(m_reloadPending, false))
                loadData();
        },
        [this](const std::exception_ptr &) {
            if (std::exchange(m_reloadPending, false))
                loadData();
        });
    if (!started)
        m_reloadPending = true;
}

void ApprovalsMasterViewModel::apply(ApprovalsLoadResult result)
{
    auto data = std::make_shared<ApprovalsData>(std::move(result.data));
    // A load that failed keeps what it brought last time: a failed reload leaves the rows beside its error.
    if (m_data) {
        for (const auto &failure : result.failures) {
            switch (failure.load) {
            case ApprovalsLoad::pendingAvailability:
                data->pendingApprovals = m_data->pendingApprovals;
                break;
            case ApprovalsLoad::requestsForApproval:
                data->requestsForApproval = m_data->requestsForApproval;
                break;
            case ApprovalsLoad::timeOffApprovals:
                data->timeOffApprovals = m_data->timeOffApprovals;
                break;
            case ApprovalsLoad::wellnessAssessment:
                data->wellnessAssessment = m_data->wellnessAssessment;
                break;
            case ApprovalsLoad::wellnessNoConsent:
                data->wellnessSurveyNoConsentGiven = m_data->wellnessSurveyNoConsentGiven;
                break;
            case ApprovalsLoad::employees:
                data->employees = m_data->employees;
                break;
            }
        }
    }
    m_data = data;
    m_lastUpdatedDate = Instant::now();
    m_items = m_deps.builder->approvalItems(*data);
    const std::vector<ApprovalInboxTexts> texts = m_deps.builder->rowTexts(m_items, *data);
    QList<ApprovalInboxRow> rows;
    rows.reserve(qsizetype(m_items.size()));
    for (std::size_t i = 0; i < m_items.size(); ++i)
        rows.append(approvalsInboxRow(m_items[i], texts[i]));
    m_rows.setItems(rows);
    m_isInitialDataLoaded = true;
    Q_EMIT stateChanged();

    // What answered shows; what failed is named, with the first failure's reason.
    if (!result.failures.empty() && m_deps.showFailure) {
        QStringList names;
        for (const auto &failure : result.failures)
            names << approvalsLoadName(failure.load);
        const QString message = localized("These approvals could not be loaded: %1.").arg(names.join(u", "_s)) + u"\n"_s
            + localizedDescription(result.failures.front().error);
        m_deps.showFailure(std::make_exception_ptr(KVBasicError::genericError(message, std::nullopt, std::nullopt)));
    }

    if (!m_timeOffIdForDeepLink)
        return;
    const std::int64_t wanted = *std::exchange(m_timeOffIdForDeepLink, std::nullopt);
    for (const auto &item : m_items) {
        if (item.kind() != ApprovalItemType::Kind::timeOff || item.keyId() != wanted)
            continue;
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
        m_timeOffIdForDeepLink = action.id;
        break;
    case ApprovalsAction::Kind::openDetails:
        break;
    case ApprovalsAction::Kind::reloadData:
        // The rows stay until the new ones come: a failed reload keeps them beside its error.
        loadData();
        break;
    }
}

void ApprovalsMasterViewModel::selectRow(int index)
{
    if (index < 0 || std::size_t(index) >= m_items.size() || !m_deps.openRow || !m_data)
        return;
    m_deps.openRow(m_items[std::size_t(index)], m_data);
}

void ApprovalsMasterViewModel::logPageViewed()
{
    if (std::exchange(m_isPageViewedLogged, true) || !m_deps.logger)
        return;
    m_deps.logger->log(AnalyticsEvent::pageViewed, {{AnalyticsProperty::pageName, u"Approvals"_s}});
}

} // namespace kv
