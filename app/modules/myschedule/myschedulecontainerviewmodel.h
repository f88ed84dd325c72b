#pragma once

#include "uicomponents/scene/viewcontroller.h"
#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <QCoro/QCoroFwd>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

// Declared only: the coding facade's header is not for moc.
struct BroadcastMessageDTO;
struct Instant;
struct ZantoOrganizationConfigDTO;
class ClientServiceProtocol;
class MyScheduleCoordinatorProtocol;
class MyScheduleStoreProtocol;
class NotificationCenter;
class ReachabilityBridge;
class ZantoBannerActions;
class ZantoServiceProtocol;

/**
 * The frame around the employee's schedule: the offline notice, the pay-card banner and the unread
 * broadcast-message banner above the content (the list, or the tablet's split), and the bell. Each time
 * the screen comes on screen it reloads the pay-card configuration (always from the server) and then
 * the broadcast messages; no loading error reaches the user, a failed load only hides what it feeds.
 */
class MyScheduleContainerViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the schedule coordinator makes the container's model")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isNewDesignEnabled READ isNewDesignEnabled CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** The content slot: the schedule list on a phone, the split of list and details on a tablet. */
    Q_PROPERTY(QUrl contentPage READ contentPage CONSTANT)
    Q_PROPERTY(QVariantMap contentProperties READ contentProperties CONSTANT)
    Q_PROPERTY(bool isReachable READ isReachable NOTIFY isReachableChanged)
    Q_PROPERTY(bool zantoBannerVisible READ isZantoBannerVisible NOTIFY zantoConfigChanged)
    Q_PROPERTY(QString zantoBannerTitle READ zantoBannerTitle NOTIFY zantoConfigChanged)
    Q_PROPERTY(QString zantoBannerMessage READ zantoBannerMessage NOTIFY zantoConfigChanged)
    /** The pay-card banner's sentence and button, made once per configuration; signalled only when they change. */
    Q_PROPERTY(QString zantoBannerText READ zantoBannerText NOTIFY zantoConfigChanged)
    Q_PROPERTY(QString zantoButtonLabel READ zantoButtonLabel NOTIFY zantoConfigChanged)
    Q_PROPERTY(bool hasUnreadMessages READ hasUnreadMessages NOTIFY messagesChanged)
    /** The unread banner's texts: how many, then the first unread message's title and text. */
    Q_PROPERTY(QString unreadBannerHeader READ unreadBannerHeader NOTIFY messagesChanged)
    Q_PROPERTY(QString unreadBannerTitle READ unreadBannerTitle NOTIFY messagesChanged)
    Q_PROPERTY(QString unreadBannerBody READ unreadBannerBody NOTIFY messagesChanged)
    /** The bell shows while there is any message, read or not. */
    Q_PROPERTY(bool bellVisible READ isBellVisible NOTIFY messagesChanged)
    /** The model of the store-aware title, whose sheet "Switch Stores" on the bus opens too. */
    Q_PROPERTY(kv::SelectStoreViewModelProtocol *selectStoreViewModel READ selectStoreViewModel CONSTANT)
    /** The app's activity indicator, shown while the picker switches the store. */
    Q_PROPERTY(kv::SpinnerPresenterProtocol *selectStoreSpinner READ selectStoreSpinner CONSTANT)

public:
    /** Posted when a silent push says the store's broadcast messages changed. */
    static constexpr auto broadcastMessagesChangedNotification
        = u"KVAppDelegateDidBroadcastMessagesChangedNotification";
    /** The unread banner's fixed height. */
    static constexpr double unreadBannerHeight = 64;

    struct Dependencies {
        ReachabilityBridge *reachabilityBridge = nullptr;
        std::shared_ptr<ZantoServiceProtocol> zantoService;
        /** What a tap on the pay-card banner starts; none: the tap does nothing. */
        std::shared_ptr<ZantoBannerActions> zantoActions;
        std::shared_ptr<ClientServiceProtocol> clientService;
        std::shared_ptr<MyScheduleStoreProtocol> store;
        /** The title's store switcher; it opens its sheet when the bus asks for the picker. */
        std::shared_ptr<SelectStoreViewModelProtocol> selectStore;
        std::shared_ptr<SpinnerPresenterProtocol> selectStoreSpinner;
        NotificationCenter *notificationCenter = nullptr;
        /** Where the bell and the unread banner go; held weakly, the coordinator owns this model. */
        std::weak_ptr<MyScheduleCoordinatorProtocol> coordinator;
        QString title;
        bool isNewDesignEnabled = false;
        bool isPad = false;
        QUrl contentPage;
        QVariantMap contentProperties;
    };

    explicit MyScheduleContainerViewModel(Dependencies dependencies, QObject *parent = nullptr);
    ~MyScheduleContainerViewModel() override;

    [[nodiscard]] const QString &title() const { return m_deps.title; }
    [[nodiscard]] bool isNewDesignEnabled() const { return m_deps.isNewDesignEnabled; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] SelectStoreViewModelProtocol *selectStoreViewModel() const { return m_deps.selectStore.get(); }
    [[nodiscard]] SpinnerPresenterProtocol *selectStoreSpinner() const { return m_deps.selectStoreSpinner.get(); }
    [[nodiscard]] const QUrl &contentPage() const { return m_deps.contentPage; }
    [[nodiscard]] const QVariantMap &contentProperties() const { return m_deps.contentProperties; }

    [[nodiscard]] bool isReachable() const { return m_isReachable; }
    [[nodiscard]] const std::optional<ZantoOrganizationConfigDTO> &zantoConfig() const;
    /** A configuration whose flow is not "no banner" (a missing or unknown state gives none). */
    [[nodiscard]] bool isZantoBannerVisible() const;
    [[nodiscard]] QString zantoBannerTitle() const;
    [[nodiscard]] QString zantoBannerMessage() const;
    [[nodiscard]] QString zantoBannerText() const;
    [[nodiscard]] QString zantoButtonLabel() const;

    [[nodiscard]] const std::vector<BroadcastMessageDTO> &messages() const;
    /** The messages in reverse order of receipt, as the list shows them. */
    [[nodiscard]] std::vector<BroadcastMessageDTO> sortedMessages() const;
    [[nodiscard]] const std::optional<Instant> &lastSeenDate() const;
    /** None without a last-seen instant; else those created strictly after it, in the order received. */
    [[nodiscard]] std::vector<BroadcastMessageDTO> unreadMessages() const;
    [[nodiscard]] bool hasUnreadMessages() const;
    [[nodiscard]] QString unreadBannerHeader() const;
    [[nodiscard]] QString unreadBannerTitle() const;
    [[nodiscard]] QString unreadBannerBody() const;
    [[nodiscard]] bool isBellVisible() const;

    /** Loads the configuration from the server; any failure leaves none. Never throws. */
    [[nodiscard]] QCoro::Task<void> fetchZantoConfig();
    /** Loads the messages, then the last-seen instant, whatever the first gave. Never throws. */
    [[nodiscard]] QCoro::Task<void> fetchBroadcastMessages();
    /** Both loads, one after the other, as each appearance runs them. */
    [[nodiscard]] QCoro::Task<void> reload();

    Q_INVOKABLE void bellTapped();
    /** The pay-card banner: its detail sheet or the companion app, by the configuration's flow. */
    Q_INVOKABLE void zantoBannerTapped();
    Q_INVOKABLE void unreadBannerTapped();

Q_SIGNALS:
    void isReachableChanged();
    void zantoConfigChanged();
    void messagesChanged();
    /** A card asked for the app's store switcher (a shift in another store): the module's screen opens it. */
    void storeSwitchRequested();

protected:
    void viewWillAppear() override;

public:
    // What the loads and the bus give; the screen's state changes only through these.
    void applyZantoConfig(std::optional<ZantoOrganizationConfigDTO> config);
    void applyMessages(std::vector<BroadcastMessageDTO> messages);
    void applyLastSeenDate(std::optional<Instant> date);

private:
    void openMessages();

    struct State;
    Dependencies m_deps;
    bool m_isReachable = true;
    std::unique_ptr<State> d;
};

} // namespace kv
