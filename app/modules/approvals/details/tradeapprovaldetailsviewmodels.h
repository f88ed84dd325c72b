#pragma once

#include "tradeapprovalsections.h"

#include "approvals/approvaldecisionviewmodels.h"

#include "dto/approvals/approvaltradedto.h"
#include "foundation/qmlid.h"
#include "uicore/lists/gadgetlistmodel.h"

#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"

#include <QAbstractItemModel>
#include <QObject>
#include <qqmlregistration.h>

#include <memory>

namespace kv {

class ApprovalDetailsNavigation;
class ApprovalDetailsServiceProtocol;
class ShiftsCacheLayerProtocol;
class SpinnerPresenterProtocol;

/** What the trade detail screens are made with. */
struct TradeApprovalDependencies {
    std::shared_ptr<ApprovalDetailsServiceProtocol> service;
    std::shared_ptr<ShiftsCacheLayerProtocol> shiftsCache;
    /** The coordinator that opened the screen; it holds the screens' host only weakly. */
    std::shared_ptr<ApprovalDetailsNavigation> navigation;
    QString clientTimeZoneName;
    bool isPad = false;
    /** How a failure reaches the manager; none keeps it in the request only. */
    ScreenRequest::ShowFailure showFailure;
};

/**
 * The details of a swap: both sides from the trade at once, their overlaps and positions once both
 * employees' shifts (two days either side of each shift's day) have loaded; approved for the acceptor, or
 * handed to the deny-reason screen. A swap without the acceptor's shift can be neither approved nor
 * denied here: it says so instead of deciding for nobody. One request at a time.
 */
class ApprovalSwapDetailsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the approval details coordinator")

    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(
        kv::ApprovalSwapDetailsSectionViewModel initiatorSectionVM READ initiatorSectionVM NOTIFY sectionsChanged)
    Q_PROPERTY(kv::ApprovalSwapDetailsSectionViewModel acceptorSectionVM READ acceptorSectionVM NOTIFY sectionsChanged)
    Q_PROPERTY(bool hasAcceptor READ hasAcceptor CONSTANT)
    /** A phone shows the details over the inbox, with the way back to it. */
    Q_PROPERTY(bool offersBack READ offersBack CONSTANT)
    // Ids reach QML as text: a JavaScript number would round a large one.
    Q_PROPERTY(QString tradeId READ tradeIdText CONSTANT)
    Q_PROPERTY(QString employeeId READ employeeIdText CONSTANT)

public:
    ApprovalSwapDetailsViewModel(ApprovalTradeDTO swap, ApprovalDetailsContext approvalsData,
        TradeApprovalDependencies deps, QObject *parent = nullptr);
    ~ApprovalSwapDetailsViewModel() override;
    /** The app's busy indicator, over the screen while a request runs; none shows none. Given once. */
    void setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner);

    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] const ApprovalSwapDetailsSectionViewModel &initiatorSectionVM() const { return m_initiator; }
    /** Empty when the trade carries no acceptor's shift. */
    [[nodiscard]] ApprovalSwapDetailsSectionViewModel acceptorSectionVM() const
    {
        return m_acceptor.value_or(ApprovalSwapDetailsSectionViewModel{});
    }
    [[nodiscard]] bool hasAcceptor() const { return m_acceptor.has_value(); }
    [[nodiscard]] qint64 tradeId() const { return m_swap.tradeId; }
    /** The acceptor; 0 without the acceptor's shift. */
    [[nodiscard]] qint64 employeeId() const;
    [[nodiscard]] QString tradeIdText() const { return qmlid::text(tradeId()); }
    [[nodiscard]] QString employeeIdText() const { return qmlid::text(employeeId()); }

    /** Loads both employees' shifts and rebuilds both sections; a failure keeps the sections. */
    [[nodiscard]] bool offersBack() const { return !m_deps.isPad; }
    /** Back to the inbox. */
    Q_INVOKABLE void close();
    Q_INVOKABLE void loadData();
    /** Approves for the acceptor; the inbox reloads and the details close. */
    Q_INVOKABLE void approveSwap();
    /** Opens the deny-reason screen for the acceptor. */
    Q_INVOKABLE void denySwap();

Q_SIGNALS:
    void sectionsChanged();

private:
    void rebuild(const TradeApprovalSectionsBuilder::Shifts &initiatorShifts,
        const TradeApprovalSectionsBuilder::Shifts &acceptorShifts);
    /** Refuses a decision for a swap without the acceptor's shift; true when refused. */
    bool refusedWithoutAcceptor();

    ApprovalTradeDTO m_swap;
    ApprovalDetailsContext m_data;
    TradeApprovalDependencies m_deps;
    TradeApprovalSectionsBuilder m_builder;
    ApprovalSwapDetailsSectionViewModel m_initiator;
    std::optional<ApprovalSwapDetailsSectionViewModel> m_acceptor;
    ScreenRequest m_request;
    /** After the request: a screen model gone takes its indicator off first. */
    ActivityIndicatorHold m_activity;
};

/**
 * The details of a released shift and everyone who picked it up: the release section and one section per
 * pick-up in the trade's order, rebuilt once the shifts of all of them (two days either side of the
 * shift's day) have loaded. Each pick-up is approved or denied on its own. One request at a time.
 */
class ApprovalReleaseDetailsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the approval details coordinator")

    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(
        kv::ApprovalReleaseDetailsSectionViewModel initiatorSectionVM READ initiatorSectionVM NOTIFY sectionsChanged)
    /** Rows of approvalPickupSection. */
    Q_PROPERTY(QAbstractItemModel *pickupSectionVM READ pickupSections CONSTANT)
    /** A phone shows the details over the inbox, with the way back to it. */
    Q_PROPERTY(bool offersBack READ offersBack CONSTANT)
    Q_PROPERTY(QString tradeId READ tradeIdText CONSTANT)

public:
    ApprovalReleaseDetailsViewModel(ApprovalTradeDTO release, ApprovalDetailsContext approvalsData,
        TradeApprovalDependencies deps, QObject *parent = nullptr);
    ~ApprovalReleaseDetailsViewModel() override;

    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] const ApprovalReleaseDetailsSectionViewModel &initiatorSectionVM() const { return m_initiator; }
    [[nodiscard]] QAbstractItemModel *pickupSections() { return &m_pickups; }
    [[nodiscard]] const QList<ApprovalPickupDetailsSectionViewModel> &pickupSectionVM() const
    {
        return m_pickups.items();
    }
    [[nodiscard]] qint64 tradeId() const { return m_release.tradeId; }
    [[nodiscard]] QString tradeIdText() const { return qmlid::text(tradeId()); }

    [[nodiscard]] bool offersBack() const { return !m_deps.isPad; }
    /** Back to the inbox. */
    Q_INVOKABLE void close();
    Q_INVOKABLE void loadData();
    /** Approves the release for that pick-up employee only; the inbox reloads and the details close. */
    Q_INVOKABLE void approvePickup(const QString &employeeId);
    void approvePickup(qint64 employeeId);
    /** Opens the deny-reason screen for that pick-up employee. */
    Q_INVOKABLE void denyPickup(const QString &employeeId);
    void denyPickup(qint64 employeeId);
    /** The same for the pick-up section at that place in the list. */
    Q_INVOKABLE void approvePickupAt(int index);
    Q_INVOKABLE void denyPickupAt(int index);
    /** The app's busy indicator while the shifts load or a pick-up is approved; none shows none. Given once. */
    void setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner);

Q_SIGNALS:
    void sectionsChanged();

private:
    void rebuild(const TradeApprovalSectionsBuilder::Shifts &releasorShifts,
        const std::map<std::int64_t, TradeApprovalSectionsBuilder::Shifts> &pickupsShifts);

    ApprovalTradeDTO m_release;
    ApprovalDetailsContext m_data;
    TradeApprovalDependencies m_deps;
    TradeApprovalSectionsBuilder m_builder;
    ApprovalReleaseDetailsSectionViewModel m_initiator;
    GadgetListModel<ApprovalPickupDetailsSectionViewModel> m_pickups;
    // Before the request: it outlives the request's last change of `busy`.
    ActivityIndicatorHold m_activity;
    ScreenRequest m_request;
};

/**
 * Denies a swap, or one pick-up of a release, on the shared deny-reason screen: a trade needs a reason (a
 * text of blanks counts), sent as typed.
 */
class DenyTradeApprovalReasonViewModel final : public kv::DenyApprovalReasonViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the approval details coordinator")

public:
    DenyTradeApprovalReasonViewModel(std::int64_t tradeId, std::int64_t employeeId,
        std::shared_ptr<ApprovalDetailsServiceProtocol> service, ApprovalDecisionContext context);
    ~DenyTradeApprovalReasonViewModel() override;

    [[nodiscard]] std::int64_t tradeId() const { return m_tradeId; }
    [[nodiscard]] std::int64_t employeeId() const { return m_employeeId; }

protected:
    [[nodiscard]] QCoro::Task<void> send(QString reason) override;

private:
    std::int64_t m_tradeId = 0;
    std::int64_t m_employeeId = 0;
    std::shared_ptr<ApprovalDetailsServiceProtocol> m_service;
};

} // namespace kv
