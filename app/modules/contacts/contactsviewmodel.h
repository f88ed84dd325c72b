#pragma once

#include "foundation/qmlid.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlregistration.h>
// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "dto/contacts/contactdto.h"
#endif
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmoduleviewcontroller.h"

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AlertPresenter;
class AnalyticsLoggerProtocol;
class AuthorizationProtocol;
class ContactsCacheLayerProtocol;
class ContactsCoordinator;
class ContactsStoreProtocol;
class ReachabilityBridge;
struct ContactCrudAction;

/** One card of the contact list. */
struct ContactRow {
    Q_GADGET
    QML_VALUE_TYPE(contactRow)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
public:
    qint64 id = 0;
    QString title;
    bool selected = false;

    [[nodiscard]] QString idText() const { return qmlid::text(id); }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(id); }
    bool operator==(const ContactRow &) const = default;
};

/**
 * The list of the store's contact cards: one run without sections, searched and sorted by each card's display
 * text as contactsDisplayList says, pulled down to reload, with the no-connection bar while the network is down.
 * It loads from a still valid cache file each time it shows and from the server on a pull, after a card was
 * added or changed and after a store switch; a card deleted elsewhere leaves it alone. A tablet opens the first
 * card it shows in the details column by itself.
 */
class ContactsViewModel : public kv::KVModuleViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the contacts module makes its screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("contactscoordinator.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString NOTIFY listChanged)
    Q_PROPERTY(bool hasContacts READ hasContacts NOTIFY listChanged)
    Q_PROPERTY(QDateTime lastUpdatedDate READ lastUpdatedDate NOTIFY listChanged)
    Q_PROPERTY(bool isReachable READ isReachable NOTIFY reachableChanged)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** The user may add a card: only with the right to edit contacts, which the server asks for too. */
    Q_PROPERTY(bool canCreate READ canCreate CONSTANT)
    Q_PROPERTY(kv::ContactsCoordinator *coordinator READ coordinator CONSTANT)
    /** The model of the store-aware title; none when the app has none to give. */
    Q_PROPERTY(kv::SelectStoreViewModelProtocol *selectStoreViewModel READ selectStoreViewModel CONSTANT)
    Q_PROPERTY(kv::SpinnerPresenterProtocol *selectStoreSpinner READ selectStoreSpinner CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<ContactsCacheLayerProtocol> cache;
        /** The module's bus; lives for the run. */
        ContactsStoreProtocol *store = nullptr;
        QPointer<ReachabilityBridge> reachability;
        std::shared_ptr<AnalyticsLoggerProtocol> logger;
        std::shared_ptr<AuthorizationProtocol> auth;
        bool isPad = false;
        /** The title's own store switcher (a new one for each screen). */
        std::shared_ptr<SelectStoreViewModelProtocol> selectStore;
        std::shared_ptr<SpinnerPresenterProtocol> selectStoreSpinner;
        /** The app's activity indicator over the top-most screen while the cards load. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    explicit ContactsViewModel(Dependencies deps, QObject *parent = nullptr);
    ~ContactsViewModel() override;

    /** The navigation the list's taps go to; set once, by whoever builds the module. */
    void setCoordinator(ContactsCoordinator *coordinator);
    [[nodiscard]] ContactsCoordinator *coordinator() const;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<ContactRow> &rowModel() const { return m_rows; }
    [[nodiscard]] QString searchString() const { return m_search; }
    void setSearchString(const QString &text);
    /** A load brought cards: the list shows (even when the search matches none); else the empty texts. */
    [[nodiscard]] bool hasContacts() const { return m_cards && !m_cards->empty(); }
    [[nodiscard]] QDateTime lastUpdatedDate() const { return m_lastUpdated; }
    [[nodiscard]] bool isReachable() const;
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] SelectStoreViewModelProtocol *selectStoreViewModel() const { return m_deps.selectStore.get(); }
    [[nodiscard]] SpinnerPresenterProtocol *selectStoreSpinner() const { return m_deps.selectStoreSpinner.get(); }
    [[nodiscard]] bool canCreate() const;

    /** The cards as loaded, none before the first load. */
    [[nodiscard]] const std::optional<std::vector<ContactDTO>> &cards() const { return m_cards; }
    [[nodiscard]] const std::vector<ContactDTO> &displayContacts() const { return m_display; }
    [[nodiscard]] const std::optional<ContactDTO> &autoSelectedContact() const { return m_autoSelected; }

    /** Loads the cards: 1 from a still valid cache file, 0 from the server. */
    Q_INVOKABLE void load(int policy);
    /** A tap on a card: it is marked and its details open. */
    Q_INVOKABLE void select(const QString &id);
    void select(std::int64_t id);
    /** The add button: the create form opens, for every user. */
    Q_INVOKABLE void beginCreate();

Q_SIGNALS:
    void listChanged();
    void reachableChanged();
    void loadFinished();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void refreshControlAction() override;
    void didStoreChangedNotification(const Notification &notification) override;

private:
    /** What the list does each time it shows: the page view, no row marked, the cards of a still valid file. */
    void listShown();
    void onAction(const ContactCrudAction &action);
    void removeContact(std::int64_t id);
    void setAutoSelected(std::optional<ContactDTO> card);
    void clearSelection();
    void rebuild();
    void readLastUpdated();

    Dependencies m_deps;
    QPointer<ContactsCoordinator> m_coordinator;
    AlertPresenter *m_alerts;
    ScreenRequest m_load;
    std::optional<std::vector<ContactDTO>> m_cards;
    std::vector<ContactDTO> m_display;
    GadgetListModel<ContactRow> m_rows;
    QString m_search;
    QDateTime m_lastUpdated;
    std::optional<ContactDTO> m_autoSelected;
    /** The card whose row is marked; only the mark. */
    std::optional<std::int64_t> m_selected;
    int m_pendingPolicy = -1;
    bool m_pageViewLogged = false;
    /** A phone's details lie over the list. */
    bool m_detailOverList = false;
    ActivityIndicatorHold m_activity;
};

} // namespace kv
