/*
 * Carries out a manager's decisions on pending profile photos and time-off request sets. Photo
 * decisions and unpaid approvals go straight to the service through the view model's
 * ScreenRequest, while a paid approval and a time-off denial first open another screen through the
 * environment. Whichever way the decision is sent from here, success ends in approvalsDecided(),
 * which reloads the inbox and closes the screens. The host is held weakly throughout, so each use
 * locks it first and does nothing once it is gone.
 */
#include "approvaldecisionviewmodels.h"

#include "approvaltimeoffdetailsenvironment.h"

#include "approvaldetailsopener.h"

#include "foundation/localized.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** After a successful decision: the inbox reloads and the details close. */
void approvalsDecided(const std::weak_ptr<ApprovalDetailsHost> &weakHost, bool closeModal)
{
    // The lock keeps the host alive for all the calls below; with the host gone there is no inbox
    // to reload and no screen to close.
    const auto host = weakHost.lock();
    if (!host)
        return;
    host->reloadInbox();
    // True only for a denial sent from the reason screen, which lies over the details; the photo
    // and unpaid decisions are taken on the details screen itself.
    if (closeModal)
        host->dismissModal();
    host->dismissCurrentDetailsView(host->isPad());
}

// The follow-up belongs to the denial, not to its screen: the inbox reloads and the reason and the details
// close once the server has denied, even when the reason screen went meanwhile.
QCoro::Task<void> approvalsDeniedAndClosed(QCoro::Task<void> sending, std::weak_ptr<ApprovalDetailsHost> host)
{
    // A failed denial throws out of this await, so the line below is skipped and the inbox and
    // both screens stay as they are. The host is a by-value parameter and so lives in the
    // coroutine's frame across the wait.
    co_await std::move(sending);
    approvalsDecided(host, true);
}

bool approvalsHostIsPad(const std::weak_ptr<ApprovalDetailsHost> &weakHost)
{
    const auto host = weakHost.lock();
    return host && host->isPad();
}

// Takes the untranslated status and compares it exactly, case included. Anything but "Approved"
// and "Denied", such as "approved", gets the orange.
QString approvalsStatusColor(const QString &status)
{
    if (status == u"Approved"_s)
        return u"#0099CC"_s;
    if (status == u"Denied"_s)
        return u"#CC0000"_s;
    return u"#FF9933"_s;
}

} // namespace

bool ApprovalDecisionContext::isPad() const
{
    return approvalsHostIsPad(host);
}

// The request is built from m_context, not from the parameter, which has been moved from by then;
// m_context must therefore stay declared before m_request.
ApprovalImageDetailsViewModel::ApprovalImageDetailsViewModel(QString fullName, QUrl imageUrl, std::int64_t imagePrefId,
    ApprovalDecisionContext context, std::shared_ptr<ImageCache> photos,
    std::shared_ptr<SpinnerPresenterProtocol> spinner)
    : m_fullName(std::move(fullName))
    , m_imageUrl(std::move(imageUrl))
    , m_imagePrefId(imagePrefId)
    , m_context(std::move(context))
    , m_photos(std::move(photos))
    , m_request(this, m_context.showFailure)
{
    m_activity.setSpinner(std::move(spinner));
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
}

ApprovalImageDetailsViewModel::~ApprovalImageDetailsViewModel() = default;

bool ApprovalImageDetailsViewModel::isPad() const
{
    return approvalsHostIsPad(m_context.host);
}

void ApprovalImageDetailsViewModel::approveImage()
{
    // Both lambdas copy what they need instead of capturing `this`: closing the details ends this
    // model's life, and the success handler is what closes them.
    m_request.run([service = m_context.service, id = m_imagePrefId] { return service->approveImage(id); },
        [host = m_context.host] { approvalsDecided(host, false); });
}

void ApprovalImageDetailsViewModel::denyImage()
{
    m_request.run([service = m_context.service, id = m_imagePrefId] { return service->denyImage(id); },
        [host = m_context.host] { approvalsDecided(host, false); });
}

void ApprovalImageDetailsViewModel::close()
{
    if (const auto host = m_context.host.lock())
        host->dismissCurrentDetailsView(host->isPad());
}

// Null data is replaced by an empty set, so the dereferences below are always valid; the builder
// must not be null. The texts and rows are worked out once here, which is why the properties can
// be CONSTANT.
ApprovalTimeOffDetailsViewModel::ApprovalTimeOffDetailsViewModel(
    TimeOffApprovalsRequestSetDTO timeOff, std::shared_ptr<const ApprovalsData> data, Dependencies deps)
    : m_timeOff(std::move(timeOff))
    , m_data(data ? std::move(data) : std::make_shared<const ApprovalsData>())
    , m_deps(std::move(deps))
    , m_request(this, m_deps.context.showFailure)
{
    m_info = m_deps.builder->timeOffApprovalInfoModel(m_timeOff, *m_data);
    const auto others = m_deps.builder->overlappingRequests(m_timeOff, *m_data);
    QList<OverlappingTimeOffRow> rows;
    for (std::size_t i = 0; i < others.size(); ++i) {
        const TimeOffInfoModel &info = others[i];
        OverlappingTimeOffRow row;
        row.rowId = QString::number(info.id);
        row.icon = info.requestType == TimeOffRequestType::toWork ? u"ios7-icon-request-work-gray"_s
                                                                  : u"ios7-icon-request-off-gray"_s;
        row.requestTypeDescription = info.requestTypeDescription;
        row.fullName = info.fullName;
        row.requestedDate = info.requestedDate;
        row.dayParts = info.dayParts.value_or(QString());
        row.shiftsInfo = info.shiftsInfo.value_or(QString());
        row.createdDate = info.createdDate;
        row.comments = info.comments.value_or(QString());
        // Without a status both badge fields stay empty. With one, the text is translated but the
        // colour is chosen from the raw status, since a translated word would not match.
        if (info.status) {
            row.statusText = localized(info.status->toUtf8().constData());
            row.statusColor = approvalsStatusColor(*info.status);
        }
        // With three overlapping requests only i = 2 gives 3 == 3, so just the third row is
        // marked.
        row.isLast = i + 1 == others.size();
        rows.append(row);
    }
    m_overlapping.setItems(rows);
}

ApprovalTimeOffDetailsViewModel::~ApprovalTimeOffDetailsViewModel() = default;

// Each call adds another connection to busyChanged, hence a single call. Until it is made, busy
// changes do not reach the indicator.
void ApprovalTimeOffDetailsViewModel::setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner)
{
    m_activity.setSpinner(std::move(spinner));
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
}

QString ApprovalTimeOffDetailsViewModel::icon() const
{
    return m_timeOff.requestType == TimeOffRequestType::toWork ? u"ios7-icon-request-work-gray"_s
                                                               : u"ios7-icon-request-off-gray"_s;
}

bool ApprovalTimeOffDetailsViewModel::isPad() const
{
    return approvalsHostIsPad(m_deps.context.host);
}

void ApprovalTimeOffDetailsViewModel::approve()
{
    switch (m_timeOff.requestType) {
    case TimeOffRequestType::unpaid:
        m_request.run(
            [service = m_deps.context.service, id = m_timeOff.id] { return service->approveUnpaidTimeOff(id); },
            [host = m_deps.context.host] { approvalsDecided(host, false); });
        break;
    // Nothing is sent yet: a paid approval also needs a job and hours for each day, which the
    // editor collects before sending it.
    case TimeOffRequestType::paid:
        m_deps.environment->showPaidTimeOffEdit();
        break;
    case TimeOffRequestType::off:
    case TimeOffRequestType::toWork:
        break;
    }
}

void ApprovalTimeOffDetailsViewModel::deny()
{
    m_deps.environment->showDenyReason();
}

void ApprovalTimeOffDetailsViewModel::close()
{
    if (const auto host = m_deps.context.host.lock())
        host->dismissCurrentDetailsView(host->isPad());
}

DenyApprovalReasonViewModel::DenyApprovalReasonViewModel(bool isReasonEmptyAllowed, ApprovalDecisionContext context)
    : m_isReasonEmptyAllowed(isReasonEmptyAllowed)
    , m_context(std::move(context))
    , m_request(this, m_context.showFailure)
{
}

DenyApprovalReasonViewModel::~DenyApprovalReasonViewModel() = default;

void DenyApprovalReasonViewModel::setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner)
{
    m_activity.setSpinner(std::move(spinner));
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
}

bool DenyApprovalReasonViewModel::canSend(const QString &reason) const
{
    // Only a text of no characters counts as empty; a single space passes even where a reason is
    // required.
    return m_isReasonEmptyAllowed || !reason.isEmpty();
}

void DenyApprovalReasonViewModel::deny(const QString &reason)
{
    // Checked again here, so a caller that did not ask canSend() first still cannot send a refused
    // reason; the call then ends silently.
    if (!canSend(reason))
        return;
    // run() gets no success handler, because the task itself awaits the denial and then closes the
    // screens. send() is virtual, so the derived class decides which denial goes out.
    m_request.run([this, reason] { return approvalsDeniedAndClosed(send(reason), m_context.host); });
}

// Closes the reason screen only; the details stay open with the request undecided.
void DenyApprovalReasonViewModel::cancel()
{
    if (const auto host = m_context.host.lock())
        host->dismissModal();
}

DenyApprovalTimeOffReasonViewModel::DenyApprovalTimeOffReasonViewModel(
    std::int64_t timeOffId, ApprovalDecisionContext context)
    : DenyApprovalReasonViewModel(true, std::move(context)), m_timeOffId(timeOffId)
{
}

DenyApprovalTimeOffReasonViewModel::~DenyApprovalTimeOffReasonViewModel() = default;

QCoro::Task<void> DenyApprovalTimeOffReasonViewModel::send(QString reason)
{
    // Not a coroutine itself: it hands back the service's task, so m_timeOffId is read before this
    // returns and not after a suspension.
    return context().service->denyTimeOff(m_timeOffId, std::move(reason));
}

} // namespace kv
