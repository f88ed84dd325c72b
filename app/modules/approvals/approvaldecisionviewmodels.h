#pragma once

#include "approvalsbuilder.h"
#include "approvalsservice.h"

#include "uicomponents/images/imagecache.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>
#include <memory>

namespace kv {

class ApprovalDetailsHost;
class ApprovalTimeOffDetailsEnvironment;

/** What every decision screen does after a successful decision, and how it shows a failure. */
struct ApprovalDecisionContext {
    std::shared_ptr<ApprovalsServiceProtocol> service;
    std::weak_ptr<ApprovalDetailsHost> host;
    ScreenRequest::ShowFailure showFailure;

    /** The host shows its details beside the inbox (a tablet). */
    [[nodiscard]] bool isPad() const;
};

/** A pending profile photo: approve or deny, sent once per tap. */
class ApprovalImageDetailsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the approvals coordinator makes it")

    Q_PROPERTY(QString fullName READ fullName CONSTANT)
    Q_PROPERTY(QUrl imageUrl READ imageUrl CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** The app's picture cache, which also carries what the server needs to hand out the photo. */
    Q_PROPERTY(kv::ImageCache *photos READ photos CONSTANT)

public:
    /**
     * `spinner` is the app's activity indicator, shown over the whole window while a decision runs, so the
     * screen cannot be left before the decision's end closes it and reloads the inbox.
     */
    ApprovalImageDetailsViewModel(QString fullName, QUrl imageUrl, std::int64_t imagePrefId,
        ApprovalDecisionContext context, std::shared_ptr<ImageCache> photos = nullptr,
        std::shared_ptr<SpinnerPresenterProtocol> spinner = nullptr);
    ~ApprovalImageDetailsViewModel() override;

    [[nodiscard]] QString fullName() const { return m_fullName; }
    [[nodiscard]] QUrl imageUrl() const { return m_imageUrl; }
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] bool isPad() const;
    [[nodiscard]] ImageCache *photos() const { return m_photos.get(); }

    Q_INVOKABLE void approveImage();
    Q_INVOKABLE void denyImage();
    Q_INVOKABLE void close();

private:
    QString m_fullName;
    QUrl m_imageUrl;
    std::int64_t m_imagePrefId;
    ApprovalDecisionContext m_context;
    std::shared_ptr<ImageCache> m_photos;
    ScreenRequest m_request;
    ActivityIndicatorHold m_activity;
};

/** One other request whose dates overlap the one being decided. */
struct OverlappingTimeOffRow {
    Q_GADGET
    QML_VALUE_TYPE(overlappingTimeOffRow)
    Q_PROPERTY(QString rowId MEMBER rowId CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString requestTypeDescription MEMBER requestTypeDescription CONSTANT)
    Q_PROPERTY(QString fullName MEMBER fullName CONSTANT)
    Q_PROPERTY(QString requestedDate MEMBER requestedDate CONSTANT)
    Q_PROPERTY(QString dayParts MEMBER dayParts CONSTANT)
    Q_PROPERTY(QString shiftsInfo MEMBER shiftsInfo CONSTANT)
    Q_PROPERTY(QString createdDate MEMBER createdDate CONSTANT)
    Q_PROPERTY(QString comments MEMBER comments CONSTANT)
    /** Empty for none; the badge's text. */
    Q_PROPERTY(QString statusText MEMBER statusText CONSTANT)
    /** The badge's fill, "#RRGGBB". */
    Q_PROPERTY(QString statusColor MEMBER statusColor CONSTANT)
    Q_PROPERTY(bool isLast MEMBER isLast CONSTANT)

public:
    QString rowId;
    QString icon;
    QString requestTypeDescription;
    QString fullName;
    QString requestedDate;
    QString dayParts;
    QString shiftsInfo;
    QString createdDate;
    QString comments;
    QString statusText;
    QString statusColor;
    bool isLast = false;

    [[nodiscard]] QString diffIdentifier() const { return rowId; }
    bool operator==(const OverlappingTimeOffRow &) const = default;
};

/** A pending time-off request set: its texts, the overlapping requests, and the decisions its type allows. */
class ApprovalTimeOffDetailsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the approvals coordinator makes it")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QString fullName READ fullName CONSTANT)
    Q_PROPERTY(QString requestedDate READ requestedDate CONSTANT)
    Q_PROPERTY(QString dayParts READ dayParts CONSTANT)
    Q_PROPERTY(QString shiftsInfo READ shiftsInfo CONSTANT)
    Q_PROPERTY(QString createdDate READ createdDate CONSTANT)
    Q_PROPERTY(QString comments READ comments CONSTANT)
    Q_PROPERTY(QAbstractItemModel *overlappingRequests READ overlappingRequests CONSTANT)
    Q_PROPERTY(bool hasOverlappingRequests READ hasOverlappingRequests CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)

public:
    struct Dependencies {
        ApprovalDecisionContext context;
        std::shared_ptr<const ApprovalsBuilder> builder;
        std::shared_ptr<ApprovalTimeOffDetailsEnvironment> environment; ///< never null
    };

    ApprovalTimeOffDetailsViewModel(
        TimeOffApprovalsRequestSetDTO timeOff, std::shared_ptr<const ApprovalsData> data, Dependencies deps);
    ~ApprovalTimeOffDetailsViewModel() override;

    [[nodiscard]] QString title() const { return m_info.requestTypeDescription; }
    [[nodiscard]] QString icon() const;
    [[nodiscard]] QString fullName() const { return m_info.fullName; }
    [[nodiscard]] QString requestedDate() const { return m_info.requestedDate; }
    [[nodiscard]] QString dayParts() const { return m_info.dayParts.value_or(QString()); }
    [[nodiscard]] QString shiftsInfo() const { return m_info.shiftsInfo.value_or(QString()); }
    [[nodiscard]] QString createdDate() const { return m_info.createdDate; }
    [[nodiscard]] QString comments() const { return m_info.comments.value_or(QString()); }
    [[nodiscard]] QAbstractItemModel *overlappingRequests() { return &m_overlapping; }
    [[nodiscard]] bool hasOverlappingRequests() const { return m_overlapping.rowCount() > 0; }
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] bool isPad() const;
    [[nodiscard]] const TimeOffApprovalsRequestSetDTO &timeOff() const { return m_timeOff; }

    /** Unpaid: approved at once; paid: the editor opens; other kinds have no approval here. */
    Q_INVOKABLE void approve();
    Q_INVOKABLE void deny();
    Q_INVOKABLE void close();
    /**
     * The app's busy indicator over the whole window while an approval runs, so no other row (nor the
     * inbox) can be opened before the approval's end closes the details and reloads the inbox. Given once.
     */
    void setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner);

private:
    TimeOffApprovalsRequestSetDTO m_timeOff;
    std::shared_ptr<const ApprovalsData> m_data;
    Dependencies m_deps;
    TimeOffInfoModel m_info;
    GadgetListModel<OverlappingTimeOffRow> m_overlapping;
    // Before the request: it outlives the request's last change of `busy`.
    ActivityIndicatorHold m_activity;
    ScreenRequest m_request;
};

/** The reason of a denial and its sending; a trade's or an availability change's derives and sends its own. */
class DenyApprovalReasonViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the approvals coordinator makes it")

    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    /** Time off may be denied without a reason; trades may not. */
    Q_PROPERTY(bool isReasonEmptyAllowed READ isReasonEmptyAllowed CONSTANT)

public:
    DenyApprovalReasonViewModel(bool isReasonEmptyAllowed, ApprovalDecisionContext context);
    ~DenyApprovalReasonViewModel() override;

    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] bool isReasonEmptyAllowed() const { return m_isReasonEmptyAllowed; }
    /** Whether "Done" takes `reason`. */
    Q_INVOKABLE [[nodiscard]] bool canSend(const QString &reason) const;
    /** Sends the reason exactly as typed; on success the inbox reloads and the reason and details close. */
    Q_INVOKABLE void deny(const QString &reason);
    Q_INVOKABLE void cancel();
    /** The app's busy indicator while the denial is sent; none shows none. Given once. */
    void setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner);

protected:
    /** The denial itself. */
    [[nodiscard]] virtual QCoro::Task<void> send(QString reason) = 0;
    [[nodiscard]] const ApprovalDecisionContext &context() const { return m_context; }

private:
    bool m_isReasonEmptyAllowed;
    ApprovalDecisionContext m_context;
    // Before the request: it outlives the request's last change of `busy`.
    ActivityIndicatorHold m_activity;
    ScreenRequest m_request;
};

/** Denies a time-off request set, of any type. */
class DenyApprovalTimeOffReasonViewModel final : public DenyApprovalReasonViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the approvals coordinator makes it")

public:
    DenyApprovalTimeOffReasonViewModel(std::int64_t timeOffId, ApprovalDecisionContext context);
    ~DenyApprovalTimeOffReasonViewModel() override;

protected:
    [[nodiscard]] QCoro::Task<void> send(QString reason) override;

private:
    std::int64_t m_timeOffId;
};

} // namespace kv
