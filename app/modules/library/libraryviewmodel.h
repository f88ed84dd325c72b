#pragma once

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "libraryitems.h"
#include "librarypreviewcontroller.h"
#endif

#include "uicore/lists/gadgetlistmodel.h"

#include "mobilecore/cache/refreshpolicy.h"
#include "foundation/qmlid.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"
#include "uicore/modules/kvmoduleviewcontroller.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;

namespace kv {

class AlertPresenter;
class AnalyticsLoggerProtocol;
class AuthorizationProtocol;
class LibraryCacheLayerProtocol;
class LibraryServiceProtocol;
class NotificationCenter;
class ReachabilityBridge;

/** One row of the library list: a category's header or one of its documents. */
struct LibraryRow {
    Q_GADGET
    QML_VALUE_TYPE(libraryRow)
    Q_PROPERTY(bool isHeader MEMBER isHeader CONSTANT)
    /** A number in QML, as ids of the server are. */
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(bool editable MEMBER editable CONSTANT)
    Q_PROPERTY(QString thumbnail MEMBER thumbnail CONSTANT)

public:
    bool isHeader = false;
    qint64 id = 0;
    QString title;
    QString date;
    bool editable = true;
    QString thumbnail;

    [[nodiscard]] QString idText() const { return qmlid::text(id); }
    [[nodiscard]] QString diffIdentifier() const { return (isHeader ? u'c' : u'd') + QString::number(id); }
    bool operator==(const LibraryRow &) const = default;
};

/** The flat list the screen draws: each category's header followed by its documents. */
[[nodiscard]] QList<LibraryRow> libraryRows(const std::vector<LibraryCategoryItem> &categories);

/**
 * Which way a downloaded file is shown: images and plain text inside the app; any other allowed type only
 * through the desktop, and only when the file's content is of a type on the allow-list; none otherwise.
 */
[[nodiscard]] LibraryPreviewKind libraryPreviewKind(MimeType type, const QString &path);

/**
 * The store's document library: the list by category with its search, the load (from a still-valid cache
 * file, or the server), and the preparation of a document for its preview (its address, then its file).
 */
class LibraryViewModel : public kv::KVModuleViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the library module makes its screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    /** The loaded list holds documents (a search that matches nothing still shows the list). */
    Q_PROPERTY(bool hasDocuments READ hasDocuments NOTIFY listChanged)
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString NOTIFY listChanged)
    Q_PROPERTY(QDateTime lastUpdatedDate READ lastUpdatedDate NOTIFY listChanged)
    Q_PROPERTY(bool isReachable READ isReachable NOTIFY reachableChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    /** The downloaded document's own controller. */
    Q_PROPERTY(kv::LibraryPreviewController *preview READ preview CONSTANT)
    /** The model of the store-aware title; none when the app has none to give. */
    Q_PROPERTY(kv::SelectStoreViewModelProtocol *selectStoreViewModel READ selectStoreViewModel CONSTANT)
    Q_PROPERTY(kv::SpinnerPresenterProtocol *selectStoreSpinner READ selectStoreSpinner CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<LibraryCacheLayerProtocol> cache;
        std::shared_ptr<LibraryServiceProtocol> service;
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<AnalyticsLoggerProtocol> logger;
        /** Not owned; may be none. */
        QPointer<ReachabilityBridge> reachability;
        NotificationCenter *center = nullptr;
        /** Hands a file to the desktop's viewer; false when none took it. */
        std::function<bool(const QUrl &file)> openWithDesktop;
        /** The title's own store switcher (a new one for each screen). */
        std::shared_ptr<SelectStoreViewModelProtocol> selectStore;
        /** The app's activity indicator: under the title's store switch, and over loads and downloads. */
        std::shared_ptr<SpinnerPresenterProtocol> selectStoreSpinner;
    };

    explicit LibraryViewModel(Dependencies dependencies, QObject *parent = nullptr);
    ~LibraryViewModel() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] bool hasDocuments() const { return !m_shown.empty(); }
    [[nodiscard]] QString searchString() const { return m_search; }
    void setSearchString(const QString &value);
    [[nodiscard]] QDateTime lastUpdatedDate() const { return m_lastUpdated.value_or(QDateTime()); }
    [[nodiscard]] bool isReachable() const;
    [[nodiscard]] bool isBusy() const { return m_request.isBusy(); }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] LibraryPreviewController *preview() const { return m_preview; }
    [[nodiscard]] SelectStoreViewModelProtocol *selectStoreViewModel() const { return m_d.selectStore.get(); }
    [[nodiscard]] SpinnerPresenterProtocol *selectStoreSpinner() const { return m_d.selectStoreSpinner.get(); }

    [[nodiscard]] const std::optional<std::vector<LibraryCategoryItem>> &data() const { return m_data; }
    [[nodiscard]] std::vector<LibraryCategoryItem> displayCategories() const;

    /** Loads the list; with useCache a still-valid cache file over data already shown changes nothing. */
    void loadDocuments(RefreshPolicy policy);
    /** Pull to refresh: always from the server. */
    Q_INVOKABLE void refresh() { loadDocuments(RefreshPolicy::reload); }
    /** A tap on a document: its address, its file, then its preview. */
    Q_INVOKABLE void select(const QString &documentId);
    void select(qint64 documentId);
    /** Records the page view, once per screen. */
    void logPageViewed();

Q_SIGNALS:
    void listChanged();
    void reachableChanged();
    void busyChanged();

protected:
    void viewWillAppear() override;

private:
    void publish();
    [[nodiscard]] std::optional<LibraryDocumentItem> document(qint64 id) const;
    /** After a request that ran through a store switch: true when the new store's load was started instead. */
    bool reloadAfterStoreChange();

    Dependencies m_d;
    /** The app's activity indicator over the screen while a load or a download runs; outlives the request. */
    ActivityIndicatorHold m_activity;
    AlertPresenter *m_alerts;
    ScreenRequest m_request;
    GadgetListModel<LibraryRow> m_rows;
    std::optional<std::vector<LibraryCategoryItem>> m_data;
    /** The last list loaded: a failed reload leaves it on the screen (its error is said over it). */
    std::vector<LibraryCategoryItem> m_shown;
    QString m_search;
    std::optional<QDateTime> m_lastUpdated;
    std::map<qint64, QUrl> m_addresses;
    LibraryPreviewController *m_preview;
    bool m_pageViewLogged = false;
    /** The store changed while a request ran: its answer is the old store's, and a reload follows it. */
    bool m_storeChangedMeanwhile = false;
};

} // namespace kv
