#pragma once

// The older models' JSON coding is more than moc can read; it needs none of it.
#ifndef Q_MOC_RUN
#include "ntoapprovalsmodel.h"
#endif
#include "ntoapprovalsrows.h"

#include "approvals/details/tradeapprovalsections.h"
#include "approvals/details/vxqavailabilitycomparison.h"
// The older models' JSON coding is more than moc can read; it needs none of it.
#ifndef Q_MOC_RUN
#include "models/approvalrequests.h"
#include "models/availability.h"
#include "models/jsonvalue.h"
#endif
#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QUrl>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

class NTOApprovalsAnalytics;

class NTOApprovalsHelper;
class ShiftsCacheLayerProtocol;

/** What the older approvals list does for its panes: every decision but those on effective-date entries. */
class ApprovalsDelegate {
public:
    virtual ~ApprovalsDelegate();

    virtual void approvalsApprovePickup(std::int64_t tradeId, QString employeeId) = 0;
    virtual void approvalsDenyPickup(std::int64_t tradeId, QString employeeId, QString reason) = 0;
    virtual void approvalsApproveSwap(std::int64_t tradeId, QString employeeId) = 0;
    virtual void approvalsDenySwap(std::int64_t tradeId, QString employeeId, QString reason) = 0;
    virtual void approvalsApproveImage(std::int64_t imageId) = 0;
    virtual void approvalsDenyImage(std::int64_t imageId) = 0;
    virtual void approvalsApproveAvailability(older::AvailabilityApprovalDTO change) = 0;
    virtual void approvalsDenyAvailability(older::AvailabilityApprovalDTO change, QString reason) = 0;
    virtual void approvalsApproveUnpaidTimeOffRequest(older::UserRequestSet request) = 0;
    virtual void approvalsDenyTimeOffRequest(older::UserRequestSet request, QString reason) = 0;
    /** Opens the paid-time-off editor for the request. */
    virtual void approvalsEditPaidTimeOffRequest(older::UserRequestSet request) = 0;
    /** An effective-date pane decided its entry: the list reloads. */
    virtual void didDecideVXQAvailability() = 0;
};

/** The time-off pane: who asked for what and when, and the other requests that overlap it. */
class NTOApprovalsDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older approvals list makes it")

    Q_PROPERTY(bool hasRequest READ hasRequest NOTIFY changed)
    Q_PROPERTY(QString nameText READ nameText NOTIFY changed)
    Q_PROPERTY(QString typeText READ typeText NOTIFY changed)
    Q_PROPERTY(QString datesText READ datesText NOTIFY changed)
    Q_PROPERTY(QString dayPartsText READ dayPartsText NOTIFY changed)
    Q_PROPERTY(bool showsDayParts READ showsDayParts NOTIFY changed)
    Q_PROPERTY(bool showsDayPartsTitle READ showsDayPartsTitle NOTIFY changed)
    Q_PROPERTY(QString createdText READ createdText NOTIFY changed)
    Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed)
    Q_PROPERTY(bool canApprove READ canApprove NOTIFY changed)
    Q_PROPERTY(bool isPaid READ isPaid NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *overlaps READ overlaps CONSTANT)

public:
    /** The most characters a denial's reason takes. */
    static constexpr int reasonLimit = 128;

    NTOApprovalsDetailViewModel(ApprovalsDelegate &delegate, std::shared_ptr<const NTOApprovalsHelper> helper);
    ~NTOApprovalsDetailViewModel() override;

    /** Shows the request; the same request again keeps the pane as it is (its opened rows too). */
    void setRequest(const older::UserRequestSet &request, const NTOApprovalsModel &model);
    /** Empties the texts; the request stays. */
    void clearView();

    [[nodiscard]] bool hasRequest() const { return m_request.has_value(); }
    [[nodiscard]] QString nameText() const { return m_name; }
    [[nodiscard]] QString typeText() const { return m_type; }
    [[nodiscard]] QString datesText() const { return m_dates; }
    [[nodiscard]] QString dayPartsText() const { return m_dayParts; }
    [[nodiscard]] bool showsDayParts() const { return m_showsDayParts; }
    /** With times of day the times stand without the "Day Parts:" caption. */
    [[nodiscard]] bool showsDayPartsTitle() const { return m_showsDayPartsTitle; }
    [[nodiscard]] QString createdText() const { return m_created; }
    [[nodiscard]] QString reasonText() const { return m_reason; }
    [[nodiscard]] bool canApprove() const;
    [[nodiscard]] bool isPaid() const;
    [[nodiscard]] QAbstractItemModel *overlaps() { return &m_overlapRows; }
    [[nodiscard]] const std::optional<older::UserRequestSet> &request() const { return m_request; }

    /** The list's other requests (any employee's) whose period overlaps the request's, by start. */
    [[nodiscard]] static std::vector<older::UserRequestSet> overlapsForRequest(
        const older::UserRequestSet &request, const std::vector<older::UserRequestSet> &list);

    Q_INVOKABLE void expand(int row);
    /** Unpaid: approved at once; paid: the editor opens; other kinds cannot be approved here. */
    Q_INVOKABLE void approve();
    Q_INVOKABLE void deny(const QString &reason);

Q_SIGNALS:
    void changed();

private:
    void publishOverlaps();

    ApprovalsDelegate &m_delegate;
    std::shared_ptr<const NTOApprovalsHelper> m_helper;
    std::optional<older::UserRequestSet> m_request;
    std::vector<older::UserRequestSet> m_overlapping;
    std::vector<bool> m_expanded;
    std::vector<NTOApprovalsOverlapRow> m_overlapTexts;
    GadgetListModel<NTOApprovalsOverlapRow> m_overlapRows;
    QString m_name;
    QString m_type;
    QString m_dates;
    QString m_dayParts;
    bool m_showsDayParts = false;
    bool m_showsDayPartsTitle = true;
    QString m_created;
    QString m_reason;
};

/** The pane of a release with its pick-ups, a swap, a profile photo or a weekly-availability change. */
class ApprovalsDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older approvals list makes it")

    Q_PROPERTY(int kind READ kind NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(kv::ApprovalReleaseDetailsSectionViewModel releaseSection READ releaseSection NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *pickupSections READ pickupSections CONSTANT)
    Q_PROPERTY(kv::ApprovalSwapDetailsSectionViewModel initiatorSection READ initiatorSection NOTIFY changed)
    Q_PROPERTY(kv::ApprovalSwapDetailsSectionViewModel acceptorSection READ acceptorSection NOTIFY changed)
    Q_PROPERTY(bool hasAcceptor READ hasAcceptor NOTIFY changed)
    Q_PROPERTY(QString photoName READ photoName NOTIFY changed)
    Q_PROPERTY(QUrl photoUrl READ photoUrl NOTIFY changed)
    Q_PROPERTY(QString submittedBy READ submittedBy NOTIFY changed)
    Q_PROPERTY(QString submittedAt READ submittedAt NOTIFY changed)
    Q_PROPERTY(QString availabilityReason READ availabilityReason NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *availabilityDays READ availabilityDays CONSTANT)

public:
    enum Kind { None = 1, Release = 2, Swap = 4, Image = 16, Availability = 32 };
    Q_ENUM(Kind)

    /** The most characters a denial's reason takes. */
    static constexpr int reasonLimit = 256;

    struct Dependencies {
        std::shared_ptr<const NTOApprovalsHelper> helper;
        std::shared_ptr<ShiftsCacheLayerProtocol> shifts;
        std::function<std::shared_ptr<const older::ContactsParser>()> contacts;
        /** The store's day parts as the manager's own schedule lists them; a weekly change shows each. */
        std::function<std::vector<older::ApprovalsNamedModel>()> dayParts;
        /** Records the screen a kind of item is shown on; may be null. */
        std::shared_ptr<NTOApprovalsAnalytics> analytics;
    };

    ApprovalsDetailViewModel(ApprovalsDelegate &delegate, Dependencies dependencies);
    ~ApprovalsDetailViewModel() override;

    void tradeReleaseApproval(const older::Trade &trade, const NTOApprovalsModel &model);
    void tradeSwapApproval(const older::Trade &trade, const NTOApprovalsModel &model);
    void imageApproval(const older::JSONObject &photo);
    void availabilityApproval(const older::AvailabilityApprovalDTO &change);
    void clearView();

    [[nodiscard]] int kind() const { return int(m_kind); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] ApprovalReleaseDetailsSectionViewModel releaseSection() const { return m_release; }
    [[nodiscard]] QAbstractItemModel *pickupSections() { return &m_pickups; }
    [[nodiscard]] ApprovalSwapDetailsSectionViewModel initiatorSection() const { return m_initiator; }
    [[nodiscard]] ApprovalSwapDetailsSectionViewModel acceptorSection() const
    {
        return m_acceptor.value_or(m_initiator);
    }
    [[nodiscard]] bool hasAcceptor() const { return m_acceptor.has_value(); }
    [[nodiscard]] QString photoName() const { return m_photoName; }
    [[nodiscard]] QUrl photoUrl() const { return m_photoUrl; }
    [[nodiscard]] QString submittedBy() const { return m_submittedBy; }
    [[nodiscard]] QString submittedAt() const { return m_submittedAt; }
    [[nodiscard]] QString availabilityReason() const { return m_availabilityReason; }
    [[nodiscard]] QAbstractItemModel *availabilityDays() { return &m_days; }
    [[nodiscard]] const QList<ApprovalPickupDetailsSectionViewModel> &pickupItems() const { return m_pickups.items(); }

    Q_INVOKABLE void approvePickup(int index);
    /** The reason screen of a denial is about to show: it is recorded as a screen of its own. */
    Q_INVOKABLE void reasonScreenShown();
    Q_INVOKABLE void denyPickup(int index, const QString &reason);
    Q_INVOKABLE void approve();
    Q_INVOKABLE void deny(const QString &reason);

Q_SIGNALS:
    void changed();

private:
    struct TradeShifts;
    void setKind(Kind kind);
    void buildTradeSections();
    [[nodiscard]] ApprovalDetailsContext context() const;
    static QCoro::Task<void> loadTradeShifts(QPointer<ApprovalsDetailViewModel> self, int generation,
        std::shared_ptr<ShiftsCacheLayerProtocol> shifts, QString zone, ApprovalTradeDTO record);

    ApprovalsDelegate &m_delegate;
    Dependencies d;
    Kind m_kind = None;
    bool m_loading = false;
    int m_generation = 0;
    std::optional<older::Trade> m_trade;
    std::optional<ApprovalTradeDTO> m_record;
    std::map<QString, std::shared_ptr<const WellnessAssessmentDTO>> m_wellness;
    std::optional<std::vector<std::int64_t>> m_noConsent;
    /** The shifts of each employee concerned, by employee id. */
    std::map<std::int64_t, TradeApprovalSectionsBuilder::Shifts> m_shifts;
    ApprovalReleaseDetailsSectionViewModel m_release;
    GadgetListModel<ApprovalPickupDetailsSectionViewModel> m_pickups;
    ApprovalSwapDetailsSectionViewModel m_initiator;
    std::optional<ApprovalSwapDetailsSectionViewModel> m_acceptor;
    std::optional<older::JSONObject> m_photo;
    QString m_photoName;
    QUrl m_photoUrl;
    std::optional<older::AvailabilityApprovalDTO> m_change;
    QString m_submittedBy;
    QString m_submittedAt;
    QString m_availabilityReason;
    GadgetListModel<NTOWeeklyAvailabilityRow> m_days;
};

/**
 * The pane of one pending effective-date entry: the entry compared with the approved one in force before
 * it, weekday by weekday and threshold by threshold, approved or denied here.
 */
class KVVXQApprovalsDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older approvals list makes it")

    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool hasEntry READ hasEntry NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    /** The employee's entries did not load: nothing to compare or decide on. */
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    Q_PROPERTY(QString employeeName READ employeeName NOTIFY changed)
    Q_PROPERTY(QString effectivePeriod READ effectivePeriod NOTIFY changed)
    Q_PROPERTY(QString createdText READ createdText NOTIFY changed)
    Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *dayModels READ dayModels CONSTANT)
    Q_PROPERTY(QAbstractItemModel *thresholdItems READ thresholdItems CONSTANT)
    Q_PROPERTY(bool showsThresholds READ showsThresholds NOTIFY changed)

public:
    /** The most characters a denial's reason takes. */
    static constexpr int reasonLimit = 256;

    struct Dependencies {
        std::shared_ptr<const NTOApprovalsHelper> helper;
        std::shared_ptr<const NTOApprovalsDependencies> model;
        std::function<std::shared_ptr<const older::ContactsParser>()> contacts;
        /** Client permission 184: the thresholds are compared too. */
        bool showsThresholds = false;
        ScreenRequest::ShowFailure showFailure;
    };

    KVVXQApprovalsDetailViewModel(ApprovalsDelegate &delegate, Dependencies dependencies);
    ~KVVXQApprovalsDetailViewModel() override;

    /** Shows the entry and loads the employee's other entries; the same entry again does nothing. */
    void setPendingAvailabilityEntry(const older::VXQAvailabilityEntryDTO &entry);

    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] bool hasEntry() const { return m_entry.has_value(); }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] bool loadFailed() const { return m_loadFailed; }
    [[nodiscard]] QString employeeName() const { return m_name; }
    [[nodiscard]] QString effectivePeriod() const { return m_period; }
    [[nodiscard]] QString createdText() const { return m_created; }
    [[nodiscard]] QString reasonText() const { return m_reason; }
    [[nodiscard]] QAbstractItemModel *dayModels() { return &m_dayRows; }
    [[nodiscard]] QAbstractItemModel *thresholdItems() { return &m_thresholdRows; }
    [[nodiscard]] bool showsThresholds() const { return m_showsThresholds; }

    Q_INVOKABLE void approve();
    Q_INVOKABLE void deny(const QString &reason);

Q_SIGNALS:
    void changed();

private:
    void loadEntries();
    /** Starts a load the entry still waits for, once the request running before it has ended. */
    void loadIfWaiting();
    void showEntries(const std::vector<older::VXQAvailabilityEntryDTO> &entries);

    ApprovalsDelegate &m_delegate;
    Dependencies d;
    ScreenRequest m_request;
    std::optional<older::VXQAvailabilityEntryDTO> m_entry;
    bool m_loaded = false;
    bool m_loadFailed = false;
    bool m_loadWaiting = false;
    QString m_name;
    QString m_period;
    QString m_created;
    QString m_reason;
    bool m_showsThresholds = false;
    GadgetListModel<DayVxqAvailabilityCellViewModel> m_dayRows;
    GadgetListModel<ThresholdItemType> m_thresholdRows;
};

} // namespace kv
