#pragma once

#include "ntoapprovalseditptoviewmodel.h"
// The older models' JSON coding is more than moc can read; it needs none of it.
#ifndef Q_MOC_RUN
#include "ntoapprovalshelper.h"
#include "ntoapprovalsmodel.h"
#endif
#include "ntoapprovalspanes.h"
#include "ntoapprovalsrows.h"

#include "uicomponents/alerts/alert.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/scene/viewcontroller.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class ApprovalsServiceProtocol;
class AuthorizationProtocol;
class KVDataCache;
class RevealFrontViewController;
class ShiftsCacheLayerProtocol;

/**
 * The older approvals inbox: everything that waits for the manager in up to five sections (time off,
 * trades, photos, weekly-availability changes, effective-date entries), the pane of the chosen item and
 * the decisions the panes hand back. After a decision on a trade, a photo or a weekly change the list
 * reloads and, on a tablet, chooses the row now at the decided row's place (its first row when that kind
 * changed by more than the decided item); after a time-off or an effective-date decision its first row.
 */
class NTOApprovalsMasterListViewModel : public kv::ViewController, public ApprovalsDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older approvals module makes it")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY changed)
    /** The phone's load-data error banner: the last good load's date (a tablet shows the front's). */
    Q_PROPERTY(kv::KVModuleLoadDataErrorView *loadDataErrorView READ loadDataErrorView CONSTANT)
    /** When the approvals last loaded, as the pull-to-refresh header shows it; invalid before. */
    Q_PROPERTY(QDateTime lastUpdatedDate READ lastUpdatedDate NOTIFY changed)
    Q_PROPERTY(int detailKind READ detailKind NOTIFY changed)
    Q_PROPERTY(QString selectedRowId READ selectedRowId NOTIFY changed)
    Q_PROPERTY(kv::NTOApprovalsDetailViewModel *timeOffPane READ timeOffPane CONSTANT)
    Q_PROPERTY(kv::ApprovalsDetailViewModel *tradePane READ tradePane CONSTANT)
    Q_PROPERTY(kv::KVVXQApprovalsDetailViewModel *vxqPane READ vxqPane CONSTANT)
    Q_PROPERTY(kv::NTOApprovalsEditPTOViewModel *editor READ editor NOTIFY editorChanged)
    /** The module's front: where a deep link into the inbox waits until the inbox serves it. */
    Q_PROPERTY(
        kv::RevealFrontViewController *revealFront READ revealFront WRITE setRevealFront NOTIFY revealFrontChanged)
    Q_MOC_INCLUDE("uicore/reveal/revealfrontviewcontroller.h")

public:
    /** Which pane shows (the detail container shows one of three). */
    enum DetailKind { NoDetail = 0, TimeOffDetail = 1, TradeDetail = 2, VXQDetail = 3 };
    Q_ENUM(DetailKind)

    struct Dependencies {
        std::shared_ptr<NTOApprovalsModel> model;
        std::shared_ptr<const NTOApprovalsHelper> helper;
        std::shared_ptr<ShiftsCacheLayerProtocol> shifts;
        std::shared_ptr<ApprovalsServiceProtocol> paidTimeOff;
        std::shared_ptr<AuthorizationProtocol> auth;
        std::function<void(Alert)> presentAlert;
        ScreenRequest::ShowFailure showFailure;
        bool isPad = false;
        /** Records the inbox and its panes as shown; may be null. */
        std::shared_ptr<NTOApprovalsAnalytics> analytics;
    };

    explicit NTOApprovalsMasterListViewModel(Dependencies dependencies, QObject *parent = nullptr);
    ~NTOApprovalsMasterListViewModel() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const QList<NTOApprovalsRow> &rowItems() const { return m_rows.items(); }
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] bool isPad() const { return d.isPad; }
    [[nodiscard]] bool showsEmptyState() const;
    [[nodiscard]] KVModuleLoadDataErrorView *loadDataErrorView() { return &m_loadDataErrorView; }
    [[nodiscard]] QDateTime lastUpdatedDate() const;
    [[nodiscard]] int detailKind() const { return int(m_detailKind); }
    [[nodiscard]] QString selectedRowId() const { return m_selectedRowId; }
    [[nodiscard]] NTOApprovalsDetailViewModel *timeOffPane() { return &m_timeOffPane; }
    [[nodiscard]] ApprovalsDetailViewModel *tradePane() { return &m_tradePane; }
    [[nodiscard]] KVVXQApprovalsDetailViewModel *vxqPane() { return &m_vxqPane; }
    [[nodiscard]] NTOApprovalsEditPTOViewModel *editor() { return m_editor.get(); }

    [[nodiscard]] RevealFrontViewController *revealFront() const { return m_front; }
    void setRevealFront(RevealFrontViewController *front);

    /** A full load (policy 1); on a tablet the first row is chosen afterwards. */
    Q_INVOKABLE void loadData();
    /** The manager's pull: the trade pane is emptied, then a full load as loadData(). */
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void selectRow(int index);
    /** A phone's way back from a pane to the list. */
    Q_INVOKABLE void closeDetail();
    /** The app came back: a deep link into the inbox waiting meanwhile is served after a fresh load. */
    Q_INVOKABLE void appBecameActive();

    // ApprovalsDelegate
    void approvalsApprovePickup(std::int64_t tradeId, QString employeeId) override;
    void approvalsDenyPickup(std::int64_t tradeId, QString employeeId, QString reason) override;
    void approvalsApproveSwap(std::int64_t tradeId, QString employeeId) override;
    void approvalsDenySwap(std::int64_t tradeId, QString employeeId, QString reason) override;
    void approvalsApproveImage(std::int64_t imageId) override;
    void approvalsDenyImage(std::int64_t imageId) override;
    void approvalsApproveAvailability(older::AvailabilityApprovalDTO change) override;
    void approvalsDenyAvailability(older::AvailabilityApprovalDTO change, QString reason) override;
    void approvalsApproveUnpaidTimeOffRequest(older::UserRequestSet request) override;
    void approvalsDenyTimeOffRequest(older::UserRequestSet request, QString reason) override;
    void approvalsEditPaidTimeOffRequest(older::UserRequestSet request) override;
    void didDecideVXQAvailability() override;

Q_SIGNALS:
    void changed();
    /**
     * The list chose a row itself (a tablet's choice after a load, or a deep link's request): the row is
     * brought into view, to the top of the list when `toTop`.
     */
    void rowBroughtIntoView(int index, bool toTop);
    void editorChanged();
    void revealFrontChanged();

protected:
    /** The screen came up: the visit is recorded and the first load starts. */
    void viewDidLoad() override;

private:
    /** What the paid time-off editor asks of the inbox. */
    class EditorEnvironment;

    /** The loads and, on a tablet, the choice of the row at `selectAt` (none: keep the choice). */
    void startLoad(std::optional<int> selectAt);
    QCoro::Task<void> loadAll();
    void updateSections();
    /** After a load: the load-data banner opened with the last good load's date, or closed. */
    void showLoadState();
    void showRow(const NTOApprovalsRow &row);
    /**
     * A decision of the data cache: on success the list reloads and chooses the row at the decided one's place,
     * or its first row when the decided kind did not lose exactly that one item (another manager changed it);
     * `rowStays` (a denied pick-up leaves its release waiting) keeps the place in any case.
     */
    void decide(std::function<QCoro::Task<bool>(KVDataCache &)> call, bool rowStays = false);
    [[nodiscard]] qsizetype rowsInSection(const QString &section) const;
    /** A decision of the model: whatever comes of it, the list reloads and, on a tablet, chooses its first row. */
    void decideTimeOff(std::function<QCoro::Task<void>()> call);
    void approvePaid(NTOPaidApproval approval);
    void closeEditor();
    [[nodiscard]] int selectedIndex() const;
    /**
     * A deep link into the inbox waiting on the front: served once the model has loaded (the link's
     * time-off request chosen, or an alert that it is gone) and then forgotten; kept while nothing loaded.
     */
    void followPendingLink();
    [[nodiscard]] bool hasPendingLink() const;
    /** A full load that serves the pending deep link when it ends; nothing while no link waits or a load runs. */
    void loadForPendingLink();

    Dependencies d;
    GadgetListModel<NTOApprovalsRow> m_rows;
    KVModuleLoadDataErrorView m_loadDataErrorView;
    ScreenRequest m_request;
    NTOApprovalsDetailViewModel m_timeOffPane;
    ApprovalsDetailViewModel m_tradePane;
    KVVXQApprovalsDetailViewModel m_vxqPane;
    std::unique_ptr<NTOApprovalsEditPTOViewModel, void (*)(NTOApprovalsEditPTOViewModel *)> m_editor;
    DetailKind m_detailKind = NoDetail;
    QString m_selectedRowId;
    bool m_hasLoaded = false;
    bool m_lastLoadFailed = false;
    bool m_showsLoadErrorBanner = false;
    QPointer<RevealFrontViewController> m_front;
    /** A load asked for while another runs: it follows, choosing this row. */
    std::optional<std::optional<int>> m_followingLoad;
    /** The kind of the item a decision took, and how many items of it the list held before. */
    struct DecidedKind {
        QString section;
        qsizetype countBefore = 0;
    };
    std::optional<DecidedKind> m_decidedKind;
};

} // namespace kv
