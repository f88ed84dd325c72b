/*
 * Drives the screen that compares a requested availability with the one in force, and the screen
 * that asks for a reason to deny it. The constructor fills name and dates from the entry at hand;
 * loadData then fetches the employee's entries, and show rebuilds period, days and thresholds from
 * them before emitting loaded. Approval goes to the service directly, while denial only opens the
 * reason screen, whose model sends the reason. In both models the request's busy state drives the
 * spinner.
 */
#include "vxqavailabilityapprovalviewmodels.h"

#include "approvaldetailsnavigation.h"
#include "approvaldetailsservice.h"

namespace kv {

namespace {

// Replaces all rows at once, copying them into the QList that the model takes.
void vxqShowThresholds(GadgetListModel<ThresholdItemType> &model, const std::vector<ThresholdItemType> &rows)
{
    model.setItems(QList<ThresholdItemType>(rows.begin(), rows.end()));
}

} // namespace

// m_comparison and m_request are built from m_deps and not from the moved-from parameter, so
// m_deps has to be declared before them in the class.
ApprovalVxqAvailabilityDetailsViewModel::ApprovalVxqAvailabilityDetailsViewModel(AvailabilityEntryDTO availability,
    std::vector<std::shared_ptr<const EmployeeDTO>> employees, VxqAvailabilityApprovalDependencies deps,
    QObject *parent)
    : QObject(parent)
    , m_availability(std::move(availability))
    , m_deps(std::move(deps))
    , m_comparison(m_deps.clientTimeZoneName)
    , m_request(this, m_deps.showFailure)
{
    // Busy goes off before a failure is shown: the indicator is gone before the alert comes.
    m_activity.setSpinner(m_deps.spinner);
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
    // These texts can be shown before anything is loaded. The staff list is needed only for this
    // lookup and is not kept.
    m_fullName = VxqAvailabilityComparison::fullName(m_availability.employeeId, employees);
    m_effectiveDate = m_comparison.formattedDate(m_availability.effectiveDate);
    m_createdDate = m_comparison.formattedIsoDate(m_availability.submitDate);
}

ApprovalVxqAvailabilityDetailsViewModel::~ApprovalVxqAvailabilityDetailsViewModel() = default;

// Does nothing once an answer has been shown. m_loaded is set in show alone, so a load that failed
// can be started again.
void ApprovalVxqAvailabilityDetailsViewModel::loadData()
{
    if (m_loaded)
        return;
    const auto service = m_deps.service;
    const std::int64_t employeeId = m_availability.employeeId;
    // The first lambda refers to locals of this method, so it must be called before run returns.
    m_request.run([&] { return service->loadVxqAvailabilities(employeeId); },
        [this](std::vector<AvailabilityEntryDTO> entries) { show(entries); });
}

// The threshold is refreshed before the rows are built from it. If the answer does not list this
// entry, the threshold stays empty and no threshold rows are set.
void ApprovalVxqAvailabilityDetailsViewModel::show(const std::vector<AvailabilityEntryDTO> &entries)
{
    m_loaded = true;
    // The thresholds as the server holds them now, not the inbox's copy.
    m_availability.threshold.reset();
    for (const auto &entry : entries)
        if (entry.id == m_availability.id) {
            m_availability.threshold = entry.threshold;
            break;
        }
    // Replaces the plain date set by the constructor, now that the other entries are known.
    m_effectiveDate = m_comparison.effectivePeriod(m_availability, entries);
    const auto current = VxqAvailabilityComparison::entryInForce(m_availability, entries);
    const auto days = m_comparison.dayModels(m_availability, current);
    m_days.setItems(QList<DayVxqAvailabilityCellViewModel>(days.begin(), days.end()));
    // With nothing in force the requested thresholds are shown alone; otherwise both sides must
    // have them, and if one lacks them the list is left as it was.
    if (!current) {
        if (m_availability.threshold)
            vxqShowThresholds(
                m_thresholds, VxqAvailabilityComparison::thresholdItems(std::nullopt, m_availability.threshold));
    } else if (m_availability.threshold && current->threshold) {
        vxqShowThresholds(
            m_thresholds, VxqAvailabilityComparison::thresholdItems(current->threshold, m_availability.threshold));
    }
    Q_EMIT loaded();
}

void ApprovalVxqAvailabilityDetailsViewModel::approveVxqAvailability()
{
    const auto service = m_deps.service;
    const std::int64_t id = m_availability.id;
    // The answer handler holds its own copy of the dependencies and not this model, so it does not
    // rely on the model while the details view is being dismissed.
    m_request.run([&] { return service->approveVxqAvailability(id); },
        [deps = m_deps](const std::optional<AvailabilityEntryDTO> &approved) {
            // An answer without the entry closes nothing and says nothing: the change stays on screen.
            if (!approved)
                return;
            if (const auto &navigation = deps.navigation) {
                navigation->reloadData();
                navigation->dismissCurrentDetailsView(deps.isPad);
            }
        });
}

// Sends nothing itself: it opens the reason screen, and not while a request such as an approval is
// still running.
void ApprovalVxqAvailabilityDetailsViewModel::denyVxqAvailability()
{
    if (m_request.isBusy())
        return;
    if (const auto &navigation = m_deps.navigation)
        navigation->showDenyVxqAvailabilityReasonView(m_availability.id, m_deps.isPad);
}

// On a phone, coming back retries a load that has not succeeded; after a successful one loadData
// returns at once.
void ApprovalVxqAvailabilityDetailsViewModel::shownAgain()
{
    if (!m_deps.isPad)
        loadData();
}

void ApprovalVxqAvailabilityDetailsViewModel::close()
{
    if (const auto &navigation = m_deps.navigation)
        navigation->dismissCurrentDetailsView(m_deps.isPad);
}

DenyVxqAvailabilityReasonViewModel::DenyVxqAvailabilityReasonViewModel(std::int64_t availabilityId,
    std::shared_ptr<ApprovalDetailsServiceProtocol> service, bool isPad, ApprovalDecisionContext context,
    std::shared_ptr<SpinnerPresenterProtocol> spinner, std::function<void()> left)
    // The model sends any reason as it is, the empty one too; the screen asks for one before "Done".
    : DenyApprovalReasonViewModel(true, std::move(context))
    , m_availabilityId(availabilityId)
    , m_service(std::move(service))
    , m_isPad(isPad)
    , m_left(std::move(left))
{
    m_activity.setSpinner(std::move(spinner));
    connect(request(), &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(request()->isBusy()); });
}

DenyVxqAvailabilityReasonViewModel::~DenyVxqAvailabilityReasonViewModel() = default;

// The callback is copied to a local first, then the request is cancelled, and only then is the
// callback run, so the call does not depend on m_left still existing.
void DenyVxqAvailabilityReasonViewModel::leave()
{
    // Closing the screen releases this model: what runs afterwards must not need it.
    const std::function<void()> left = m_left;
    cancel();
    if (left)
        left();
}

// Hands back the service's own task, with the reason moved into it.
QCoro::Task<void> DenyVxqAvailabilityReasonViewModel::send(QString reason)
{
    return m_service->denyVxqAvailability(m_availabilityId, std::move(reason));
}

} // namespace kv
