#pragma once

#include "approvalsbuilder.h"
#include "approvalsdata.h"
#include "approvalsservice.h"

#include "uicomponents/images/imagecache.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AnalyticsLoggerProtocol;
class ApprovalsStoreProtocol;
struct ApprovalsAction;

/** One inbox row as the list draws it. */
struct ApprovalInboxRow {
    Q_GADGET
    QML_VALUE_TYPE(approvalInboxRow)
    Q_PROPERTY(QString rowId MEMBER rowId CONSTANT)
    /** 0 time off, 1 swap, 2 release, 3 photo, 4 availability change. */
    Q_PROPERTY(int style MEMBER style CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString person MEMBER person CONSTANT)
    Q_PROPERTY(QStringList values MEMBER values CONSTANT)
    Q_PROPERTY(QString secondary MEMBER secondary CONSTANT)
    /** The wellness icon's name; empty for none. */
    Q_PROPERTY(QString wellnessIcon MEMBER wellnessIcon CONSTANT)
    /** -1 for rows without pick-ups. */
    Q_PROPERTY(int pickupsCount MEMBER pickupsCount CONSTANT)
    Q_PROPERTY(QUrl imageUrl MEMBER imageUrl CONSTANT)
    /** What a screen reader says for the row: its lines in order. */
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)

public:
    QString rowId;
    int style = 0;
    QString icon;
    QString caption;
    QString person;
    QStringList values;
    QString secondary;
    QString wellnessIcon;
    int pickupsCount = -1;
    QUrl imageUrl;
    QString spoken;

    [[nodiscard]] QString diffIdentifier() const { return rowId; }
    bool operator==(const ApprovalInboxRow &) const = default;
};

/**
 * The manager's inbox: one load gathers everything that waits for a decision (a failed load keeps the
 * rows of the last one beside its error), the rows are built here, a tap opens the row's details, and a
 * decision elsewhere empties and reloads it. A time-off request named by a deep link opens after the
 * next load.
 */
class ApprovalsMasterViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the approvals coordinator makes the inbox")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool isInitialDataLoaded READ isInitialDataLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY stateChanged)
    /** When the inbox last loaded, for the pull header; invalid before the first load. */
    Q_PROPERTY(QDateTime lastUpdatedDate READ lastUpdatedDate NOTIFY stateChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** The app's picture cache, through which the photo rows load; none: the placeholder only. */
    Q_PROPERTY(kv::ImageCache *photos READ photos CONSTANT)
    /** The model of the store-aware title; none when the app has none to give. */
    Q_PROPERTY(kv::SelectStoreViewModelProtocol *selectStoreViewModel READ selectStoreViewModel CONSTANT)
    Q_PROPERTY(kv::SpinnerPresenterProtocol *selectStoreSpinner READ selectStoreSpinner CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<ApprovalsServiceProtocol> service;
        std::shared_ptr<const ApprovalsBuilder> builder;
        std::shared_ptr<ApprovalsStoreProtocol> store;
        std::shared_ptr<AnalyticsLoggerProtocol> logger;
        /** Shows a failure to the manager. */
        ScreenRequest::ShowFailure showFailure;
        /** Opens a tapped row with the data of the latest load. */
        std::function<void(const ApprovalItemType &, std::shared_ptr<const ApprovalsData>)> openRow;
        bool isPad = false;
        std::shared_ptr<ImageCache> photos;
        /** The app's activity indicator, over the whole window while a load runs. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
        /** The title's own store switcher (a new one for each screen). */
        std::shared_ptr<SelectStoreViewModelProtocol> selectStore;
    };

    explicit ApprovalsMasterViewModel(Dependencies deps, QObject *parent = nullptr);
    ~ApprovalsMasterViewModel() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] bool isInitialDataLoaded() const { return m_isInitialDataLoaded; }
    [[nodiscard]] bool showsEmptyState() const { return m_isInitialDataLoaded && m_items.empty(); }
    [[nodiscard]] QDateTime lastUpdatedDate() const;
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] ImageCache *photos() const { return m_deps.photos.get(); }
    [[nodiscard]] SelectStoreViewModelProtocol *selectStoreViewModel() const { return m_deps.selectStore.get(); }
    [[nodiscard]] SpinnerPresenterProtocol *selectStoreSpinner() const { return m_deps.spinner.get(); }
    [[nodiscard]] const std::vector<ApprovalItemType> &items() const { return m_items; }
    [[nodiscard]] std::shared_ptr<const ApprovalsData> approvalsData() const { return m_data; }

    /** Loads the inbox; a load asked for while one runs follows it. */
    Q_INVOKABLE void loadData();
    /** The first load, when none has succeeded yet (each time the inbox shows). */
    Q_INVOKABLE void loadIfNeeded();
    Q_INVOKABLE void selectRow(int index);
    /** One page view per inbox. */
    Q_INVOKABLE void logPageViewed();

Q_SIGNALS:
    void stateChanged();

private:
    void apply(ApprovalsData result);
    void handle(const ApprovalsAction &action);

    Dependencies m_deps;
    GadgetListModel<ApprovalInboxRow> m_rows;
    ScreenRequest m_request;
    ActivityIndicatorHold m_activity;
    std::vector<ApprovalItemType> m_items;
    std::shared_ptr<const ApprovalsData> m_data;
    std::optional<Instant> m_lastUpdatedDate;
    std::optional<std::int64_t> m_timeOffIdForDeepLink;
    bool m_isInitialDataLoaded = false;
    bool m_isPageViewedLogged = false;
    bool m_reloadPending = false;
};

} // namespace kv
