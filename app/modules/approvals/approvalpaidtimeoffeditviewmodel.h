#pragma once

#include "approvaldecisionviewmodels.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>
#include <qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

/** One requested day of the paid editor as the list draws it. */
struct AdjustmentTimeOffRow {
    Q_GADGET
    QML_VALUE_TYPE(adjustmentTimeOffRow)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString dateStr MEMBER dateStr CONSTANT)
    Q_PROPERTY(QString typeText MEMBER typeText CONSTANT)
    Q_PROPERTY(QString reasonText MEMBER reasonText CONSTANT)
    Q_PROPERTY(QString hoursText MEMBER hoursText CONSTANT)
    /** The chosen values themselves, empty for none: where each picker opens. */
    Q_PROPERTY(QString selectedRequestType MEMBER selectedRequestType CONSTANT)
    Q_PROPERTY(QString selectedTypeReason MEMBER selectedTypeReason CONSTANT)
    Q_PROPERTY(QString selectedHours MEMBER selectedHours CONSTANT)
    /** Still on the request's own kind: the reason shows and the hours can be changed. */
    Q_PROPERTY(bool isDefaultTypeSelected MEMBER isDefaultTypeSelected CONSTANT)

public:
    int id = 0;
    QString dateStr;
    QString typeText;
    QString reasonText;
    QString hoursText;
    QString selectedRequestType;
    QString selectedTypeReason;
    QString selectedHours;
    bool isDefaultTypeSelected = true;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(id); }
    bool operator==(const AdjustmentTimeOffRow &) const = default;
};

/** One line of the employee's balances: the type it belongs to and its hours, as the device writes numbers. */
struct PTOBalancesModel {
    Q_GADGET
    QML_VALUE_TYPE(ptoBalancesModel)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString hours MEMBER hours CONSTANT)

public:
    QString id;
    QString description;
    QString hours;
    /** Its place in the list: two balances of one type name stay two lines. */
    int position = 0;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(position) + u':' + id; }
    bool operator==(const PTOBalancesModel &) const = default;
};

/** One requested day's state: what it started with and what the manager chose. */
struct AdjustmentTimeOffCell {
    AdjustmentDaySeed seed;
    std::optional<QString> selectedRequestType;
    std::optional<QString> selectedTypeReason;
    std::optional<QString> selectedHours;

    [[nodiscard]] bool isDefaultTypeSelected() const { return selectedRequestType == seed.defaultRequestType; }
};

/**
 * Approves a paid time-off request set with its hours booked day by day: a job, a comment, the kind,
 * reason and hours of each day checked against the employee's balance, and the pay week's total. A day
 * moved to the other kind (unpaid) books nothing, but its hours stay in the total and in the other days'
 * balance check, and it still needs an hour or more before the approval can go.
 */
class ApprovalPaidTimeOffEditViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the approvals coordinator makes it")

    Q_PROPERTY(QAbstractItemModel *days READ days CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(QStringList jobNames READ jobNames CONSTANT)
    Q_PROPERTY(QString selectedJobName READ selectedJobName NOTIFY changed)
    Q_PROPERTY(QString commentsText READ commentsText NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *ptoBalancesModels READ ptoBalancesModels CONSTANT)
    Q_PROPERTY(bool isPTOBalancesShown READ isPTOBalancesShown NOTIFY changed)
    Q_PROPERTY(QString totalHours READ totalHours NOTIFY changed)
    Q_PROPERTY(QString weekDateText READ weekDateText NOTIFY changed)
    Q_PROPERTY(bool isInitialDataLoaded READ isInitialDataLoaded NOTIFY changed)
    /** A tablet shows the wheels as popovers beside the block tapped, a phone as a sheet. */
    Q_PROPERTY(bool isPad READ isPad CONSTANT)

public:
    ApprovalPaidTimeOffEditViewModel(TimeOffApprovalsRequestSetDTO timeOff, std::shared_ptr<const ApprovalsData> data,
        std::shared_ptr<const ApprovalsBuilder> builder, ApprovalDecisionContext context);
    ~ApprovalPaidTimeOffEditViewModel() override;

    [[nodiscard]] QAbstractItemModel *days() { return &m_days; }
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] QStringList jobNames() const { return m_jobNames; }
    [[nodiscard]] QString selectedJobName() const { return m_selectedJobName.value_or(QString()); }
    [[nodiscard]] QString commentsText() const { return m_commentsText.value_or(QString()); }
    [[nodiscard]] QAbstractItemModel *ptoBalancesModels() { return &m_balances; }
    [[nodiscard]] const QList<PTOBalancesModel> &balanceLines() const { return m_balances.items(); }
    [[nodiscard]] bool isPTOBalancesShown() const { return m_isPTOBalancesShown; }
    [[nodiscard]] QString totalHours() const { return m_totalHours; }
    [[nodiscard]] QString weekDateText() const { return m_weekDateText; }
    [[nodiscard]] bool isInitialDataLoaded() const { return m_isInitialDataLoaded; }
    [[nodiscard]] bool isPad() const { return m_context.isPad(); }
    [[nodiscard]] const std::vector<AdjustmentTimeOffCell> &cells() const { return m_cells; }

    Q_INVOKABLE void loadIfNeeded();
    /** Opens the job chooser, or tells the manager that the employee has no jobs to book the hours to. */
    Q_INVOKABLE void chooseJob();
    Q_INVOKABLE void pickJob(const QString &name);
    /** Keeps a comment of at most 128 characters; a longer one is refused with a message. */
    Q_INVOKABLE bool validateComment(const QString &text);
    Q_INVOKABLE [[nodiscard]] QStringList requestTypes(int day) const;
    Q_INVOKABLE [[nodiscard]] QStringList typeReasons(int day) const;
    Q_INVOKABLE [[nodiscard]] static QStringList hourOptions();
    Q_INVOKABLE void pickType(int day, const QString &kind);
    Q_INVOKABLE void pickReason(int day, const QString &reason);
    /** Takes the hours when the type's minimum and the balance allow them; false keeps the old ones. */
    Q_INVOKABLE bool pickHours(int day, const QString &hours);
    /** Sends the approval with its adjustments; on success the inbox reloads and the editor and details close. */
    Q_INVOKABLE void approve();
    Q_INVOKABLE void cancel();
    /**
     * The app's busy indicator over the top-most screen while the balances load or the approval is sent, so
     * nothing is tapped meanwhile. Given once.
     */
    void setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner);

Q_SIGNALS:
    void changed();
    void jobChooserRequested();

private:
    void setUp(ApprovalsPaidTimeOffData loaded);
    void publishDays();
    void calculateTotalHours();
    /** A refused choice, shown by the screen's error alert. */
    void refuse(const QString &message, const std::optional<QString> &title = std::nullopt);
    [[nodiscard]] PTOTypeDTOPtr requestType() const;

    TimeOffApprovalsRequestSetDTO m_timeOff;
    std::shared_ptr<const ApprovalsData> m_data;
    std::shared_ptr<const ApprovalsBuilder> m_builder;
    ApprovalDecisionContext m_context;
    GadgetListModel<AdjustmentTimeOffRow> m_days;
    // Before the request: it outlives the request's last change of `busy`.
    ActivityIndicatorHold m_activity;
    ScreenRequest m_request;
    std::vector<AdjustmentTimeOffCell> m_cells;
    ApprovalsPaidTimeOffData m_loaded;
    QStringList m_jobNames;
    std::optional<QString> m_selectedJobName;
    std::optional<QString> m_commentsText;
    GadgetListModel<PTOBalancesModel> m_balances;
    bool m_isPTOBalancesShown = false;
    QString m_totalHours;
    QString m_weekDateText;
    bool m_isInitialDataLoaded = false;
};

} // namespace kv
