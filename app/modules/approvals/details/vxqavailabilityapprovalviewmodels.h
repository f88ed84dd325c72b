#pragma once

#include "vxqavailabilitycomparison.h"

#include "approvals/approvaldecisionviewmodels.h"
#include "foundation/qmlid.h"

#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>

#include <functional>
#include <memory>

namespace kv {

class ApprovalDetailsNavigation;
class ApprovalDetailsServiceProtocol;

/** What the availability-change screens are made with. */
struct VxqAvailabilityApprovalDependencies {
    std::shared_ptr<ApprovalDetailsServiceProtocol> service;
    /** The coordinator that opened the screen; it holds the screens' host only weakly. */
    std::shared_ptr<ApprovalDetailsNavigation> navigation;
    QString clientTimeZoneName;
    bool isPad = false;
    /** How a failure reaches the manager; none keeps it in the request only. */
    ScreenRequest::ShowFailure showFailure;
    /** The app's activity indicator while a request runs; none shows nothing. */
    std::shared_ptr<SpinnerPresenterProtocol> spinner;
};

/**
 * The details of one pending availability change: who asks, the effective period, when and why; once the
 * employee's entries have loaded, each weekday and each threshold against the entry in force on the
 * change's effective date. Approval counts only when the server answers with the approved entry; an answer
 * without one leaves the screen as it is, without a word. One request at a time.
 */
class ApprovalVxqAvailabilityDetailsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the approval details coordinator")

    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(QString fullName READ fullName CONSTANT)
    Q_PROPERTY(QString effectiveDate READ effectiveDate NOTIFY loaded)
    Q_PROPERTY(QString createdDate READ createdDate CONSTANT)
    Q_PROPERTY(QString reason READ reason CONSTANT)
    /** As text: a JavaScript number would round a large id. */
    Q_PROPERTY(QString availabilityId READ availabilityIdText CONSTANT)
    /** Rows of dayVxqAvailability, Monday first. */
    Q_PROPERTY(QAbstractItemModel *dayModels READ days CONSTANT)
    /** Rows of thresholdItem. */
    Q_PROPERTY(QAbstractItemModel *thresholdItems READ thresholds CONSTANT)
    Q_PROPERTY(bool isDaysViewShown READ isDaysViewShown NOTIFY loaded)
    Q_PROPERTY(bool isThresholdViewShown READ isThresholdViewShown NOTIFY loaded)
    Q_PROPERTY(bool isInitialDataLoaded READ isInitialDataLoaded NOTIFY loaded)
    /** A phone shows the details over the inbox, with the way back to it. */
    Q_PROPERTY(bool offersBack READ offersBack CONSTANT)

public:
    ApprovalVxqAvailabilityDetailsViewModel(AvailabilityEntryDTO availability,
        std::vector<std::shared_ptr<const EmployeeDTO>> employees, VxqAvailabilityApprovalDependencies deps,
        QObject *parent = nullptr);
    ~ApprovalVxqAvailabilityDetailsViewModel() override;

    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] QString fullName() const { return m_fullName; }
    [[nodiscard]] QString effectiveDate() const { return m_effectiveDate; }
    [[nodiscard]] QString createdDate() const { return m_createdDate; }
    [[nodiscard]] QString reason() const { return m_availability.reason.value_or(QString()); }
    [[nodiscard]] qint64 availabilityId() const { return m_availability.id; }
    [[nodiscard]] QString availabilityIdText() const { return qmlid::text(availabilityId()); }
    [[nodiscard]] QAbstractItemModel *days() { return &m_days; }
    [[nodiscard]] QAbstractItemModel *thresholds() { return &m_thresholds; }
    [[nodiscard]] const QList<DayVxqAvailabilityCellViewModel> &dayModels() const { return m_days.items(); }
    [[nodiscard]] const QList<ThresholdItemType> &thresholdItems() const { return m_thresholds.items(); }
    [[nodiscard]] bool isDaysViewShown() const { return !m_days.items().empty(); }
    [[nodiscard]] bool isThresholdViewShown() const { return !m_thresholds.items().empty(); }
    [[nodiscard]] bool isInitialDataLoaded() const { return m_loaded; }

    [[nodiscard]] bool offersBack() const { return !m_deps.isPad; }
    /** Back to the inbox. */
    Q_INVOKABLE void close();
    /** Loads the employee's entries once; a failure leaves the header alone and shows no days. */
    Q_INVOKABLE void loadData();
    /** On the server's approved entry, the inbox reloads and the details close; else nothing changes. */
    Q_INVOKABLE void approveVxqAvailability();
    /** Opens the deny-reason screen. */
    Q_INVOKABLE void denyVxqAvailability();
    /**
     * The details show again after the screen laid over them went without a decision. On a phone that
     * screen stands for a page of its own, so coming back is a new appearance: a load that failed is tried
     * again. A tablet's details stayed in view beside it and keep what they show.
     */
    void shownAgain();

Q_SIGNALS:
    void loaded();

private:
    void show(const std::vector<AvailabilityEntryDTO> &entries);

    AvailabilityEntryDTO m_availability;
    VxqAvailabilityApprovalDependencies m_deps;
    VxqAvailabilityComparison m_comparison;
    QString m_fullName;
    QString m_effectiveDate;
    QString m_createdDate;
    bool m_loaded = false;
    GadgetListModel<DayVxqAvailabilityCellViewModel> m_days;
    GadgetListModel<ThresholdItemType> m_thresholds;
    ScreenRequest m_request;
    ActivityIndicatorHold m_activity;
};

/**
 * Denies an availability change with the manager's reason as typed, sent unchanged whatever it is; its
 * screen offers "Done" only once a reason is typed. A tablet shows Cancel; a phone's back arrow leaves it.
 */
class DenyVxqAvailabilityReasonViewModel final : public kv::DenyApprovalReasonViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the approval details coordinator")

    Q_PROPERTY(bool isPad READ isPad CONSTANT)

public:
    DenyVxqAvailabilityReasonViewModel(std::int64_t availabilityId,
        std::shared_ptr<ApprovalDetailsServiceProtocol> service, bool isPad, ApprovalDecisionContext context,
        std::shared_ptr<SpinnerPresenterProtocol> spinner = nullptr, std::function<void()> left = {});
    ~DenyVxqAvailabilityReasonViewModel() override;

    [[nodiscard]] bool isPad() const { return m_isPad; }
    [[nodiscard]] std::int64_t availabilityId() const { return m_availabilityId; }
    /** Leaves without a decision (Cancel, or a phone's back arrow): nothing is sent. */
    Q_INVOKABLE void leave();

protected:
    [[nodiscard]] QCoro::Task<void> send(QString reason) override;

private:
    std::int64_t m_availabilityId = 0;
    std::shared_ptr<ApprovalDetailsServiceProtocol> m_service;
    bool m_isPad = false;
    std::function<void()> m_left;
    ActivityIndicatorHold m_activity;
};

} // namespace kv
