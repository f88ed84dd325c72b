#pragma once

#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/shellcontext.h"

#include "dto/util/storeid.h"

#include "uicomponents/scene/viewcontroller.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

struct Instant;

class KVModuleLoadDataErrorView;
struct StoreSwitchError;

/**
 * The module front container: the front of the side-menu reveal container for one open module. It sets
 * the container's geometry for the device family, hosts the module's screen, and owns what every module
 * shares: the menu button and its dimming overlay, the title view with the module header and the store
 * name, the store switcher, the refresh state and the load-data error banner.
 */
class RevealFrontViewController : public kv::ViewController {
    Q_OBJECT
    Q_MOC_INCLUDE("uicore/reveal/kvmoduleloaddataerrorview.h")
    QML_ELEMENT
    QML_UNCREATABLE("the side menu makes the fronts")

    Q_PROPERTY(int moduleId READ moduleId CONSTANT)
    /** The title of the module's menu entry. */
    Q_PROPERTY(QString menuTitle READ menuTitle NOTIFY moduleInfoChanged)
    /** The module's own screen (a QML component). */
    Q_PROPERTY(QUrl contentUrl READ contentUrl CONSTANT)
    /** What the module's screen is made with: its own starting properties and this front. */
    Q_PROPERTY(QVariantMap contentProperties READ contentProperties CONSTANT)
    Q_PROPERTY(QObject *embeddedViewController READ embeddedViewController WRITE setEmbeddedViewController NOTIFY
            embeddedViewControllerChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(kv::RevealContainer *revealViewController READ revealViewController NOTIFY revealViewControllerChanged)
    Q_PROPERTY(QString moduleHeader READ moduleHeader NOTIFY titleViewChanged)
    Q_PROPERTY(QString storeName READ storeName NOTIFY titleViewChanged)
    Q_PROPERTY(bool storeNameVisible READ isStoreNameVisible NOTIFY titleViewChanged)
    Q_PROPERTY(bool moreStoresAvailable READ isMoreStoresAvailable NOTIFY titleViewChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY refreshingChanged)
    Q_PROPERTY(bool interactive READ isInteractive NOTIFY refreshingChanged)
    /** A store switch runs: the toolbar (menu and store chooser) waits for it; a module's own refresh does not. */
    Q_PROPERTY(bool switchingStore READ isSwitchingStore NOTIFY refreshingChanged)
    Q_PROPERTY(bool swipeToRightEnabled READ isSwipeToRightEnabled WRITE setSwipeToRightEnabled NOTIFY
            swipeToRightEnabledChanged)
    Q_PROPERTY(bool overlayVisible READ isOverlayVisible NOTIFY overlayChanged)
    Q_PROPERTY(double overlayOpacity READ overlayOpacity NOTIFY overlayChanged)
    Q_PROPERTY(kv::KVModuleLoadDataErrorView *loadDataErrorBanner READ loadDataErrorBanner CONSTANT)

public:
    /** The overlay's opacity while the menu is open. */
    static constexpr double overlayOpenOpacity = 0.448;
    /** Rear reveal width and overdraw: resting 58 / open 260 on tablets, resting 0 / open 260 on phones. */
    static constexpr double padRearRevealWidth = 58;
    static constexpr double padRearOverdraw = 202;
    static constexpr double phoneRearRevealWidth = 0;
    static constexpr double phoneRearOverdraw = 260;

    /** The module-info key of the landing module opened after login. */
    [[nodiscard]] static QString isFirstLoadAfterAuthKey();
    /** The module-info key under which a pending deep link (its transition coordinator) travels. */
    [[nodiscard]] static QString linkCoordinatorKey();
    /** The user default set once a tablet has shown its first front. */
    [[nodiscard]] static QString didRunPadAppBeforeKey();

    /** The height of the tablet's store popover for a number of additional stores. */
    [[nodiscard]] static double storePopoverHeight(int additionalStores);
    static constexpr double storePopoverWidth = 320;

    RevealFrontViewController(ShellContext context, int moduleId, QUrl contentUrl, QObject *parent = nullptr);
    ~RevealFrontViewController() override;

    /**
     * The front of the container that holds a screen: the nearest front found through the screen's item
     * or object parents (an object's "revealFrontViewController" or "containingViewController" property
     * counts). None when the screen is not inside a front.
     */
    [[nodiscard]] static RevealFrontViewController *findFrontViewControllerFrom(QObject *screen);

    /** The shell's services, for the module screens inside this front. */
    [[nodiscard]] const ShellContext &context() const { return m_context; }
    [[nodiscard]] int moduleId() const { return m_moduleId; }
    [[nodiscard]] const QString &menuTitle() const { return m_menuTitle; }
    void setMenuTitle(const QString &title);
    [[nodiscard]] const QVariantMap &moduleInfo() const { return m_moduleInfo; }
    void setModuleInfo(const QVariantMap &moduleInfo);
    [[nodiscard]] const QVariant &linkCoordinator() const { return m_linkCoordinator; }
    void setLinkCoordinator(const QVariant &coordinator);
    [[nodiscard]] const QUrl &contentUrl() const { return m_contentUrl; }
    [[nodiscard]] QVariantMap contentProperties();
    /**
     * The starting properties of the module's screen, and what the front keeps alive while it shows
     * that screen (a coordinator and its first controller). Set before the front loads.
     */
    void setContent(QVariantMap properties, std::shared_ptr<void> keepAlive);
    [[nodiscard]] QObject *embeddedViewController() const { return m_embedded.data(); }
    void setEmbeddedViewController(QObject *controller);
    [[nodiscard]] bool isPad() const { return m_context.idiom == UserInterfaceIdiom::pad; }
    [[nodiscard]] RevealContainer *revealViewController() const { return m_container.data(); }

    /** Set by the container when this front becomes its front, before the front loads. */
    void setRevealViewController(RevealContainer *container);

    // Menu.
    /** The menu button: opens the menu from rest, closes it when open, ignores it while moving. */
    Q_INVOKABLE void revealBarButtonItemAction();
    Q_INVOKABLE void revealFrontBarButtonItemAction();
    Q_INVOKABLE void swipeRightModuleToolbarGestureAction();
    Q_INVOKABLE void swipeLeftModuleToolbarGestureAction();
    /** A tap or left swipe on the dimming overlay closes the menu. */
    Q_INVOKABLE void overlayTapped();
    [[nodiscard]] bool isSwipeToRightEnabled() const { return m_swipeToRightEnabled; }
    void setSwipeToRightEnabled(bool enabled);
    [[nodiscard]] bool isOverlayVisible() const { return m_overlayVisible; }
    [[nodiscard]] double overlayOpacity() const { return m_overlayOpacity; }

    // Title view.
    [[nodiscard]] const QString &moduleHeader() const { return m_moduleHeader; }
    [[nodiscard]] const QString &storeName() const { return m_storeName; }
    [[nodiscard]] bool isStoreNameVisible() const { return m_storeNameVisible; }
    [[nodiscard]] bool isMoreStoresAvailable() const { return m_moreStoresAvailable; }
    Q_INVOKABLE void revealFrontTitle(const QString &title);
    Q_INVOKABLE void buildAndRevealFrontTitle(const QString &title);
    /** Shows the session's current store name, on the next turn of the event loop. */
    void updateStoreSelectorLabelText();

    // Refresh state and banner.
    Q_INVOKABLE void beginRefreshing();
    Q_INVOKABLE void endRefreshing();
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }
    [[nodiscard]] bool isInteractive() const { return m_interactive; }
    [[nodiscard]] bool isSwitchingStore() const { return m_switchingStore; }
    [[nodiscard]] KVModuleLoadDataErrorView *loadDataErrorBanner() const { return m_banner; }
    void openModuleLoadDataErrorBannerWithUpdatedDate(std::optional<Instant> date);
    void closeModuleLoadDataErrorBanner();

    // Store switcher.
    /** Asks the view to show the store chooser (a popover on tablets, a sheet on phones). */
    Q_INVOKABLE void storeSelectorButtonPressedAction();
    /** The chooser closed: a client id, or none for Cancel. */
    void storeChooserFinished(std::optional<StoreId> chosenClientId);

Q_SIGNALS:
    void moduleInfoChanged();
    void revealViewControllerChanged();
    void embeddedViewControllerChanged();
    void titleViewChanged();
    void refreshingChanged();
    void swipeToRightEnabledChanged();
    void overlayChanged();
    void storeChooserRequested(bool asPopover, double popoverWidth, double popoverHeight);

protected:
    /** Sets the container's geometry, rests it and builds the title. */
    void viewDidLoad() override;
    /** The front is on screen: a tablet's very first front opens the menu once. */
    void viewDidAppear() override;

private:
    void buildTitleView();
    void handOnDeepLink(const QVariant &coordinator);
    void containerWillMove(RevealContainer::Position position);
    void containerDidMove(RevealContainer::Position position);
    /** Switches, then refreshes the front or, on failure, puts the remembered store back and alerts. */
    static QCoro::Task<void> switchStore(
        QPointer<RevealFrontViewController> self, StoreId clientId, QString key, std::optional<QVariant> previousValue);
    void switchStoreCompleted(
        const std::optional<StoreSwitchError> &error, const QString &key, const std::optional<QVariant> &previousValue);
    void recordAlertEvent(const QString &title, const QString &message);

    ShellContext m_context;
    int m_moduleId;
    QString m_menuTitle;
    QUrl m_contentUrl;
    QVariantMap m_contentProperties;
    std::shared_ptr<void> m_contentKeepAlive;
    QPointer<RevealContainer> m_container;
    QVariantMap m_moduleInfo;
    QVariant m_linkCoordinator;
    QPointer<QObject> m_embedded;
    QString m_moduleHeader = QStringLiteral(" ");
    QString m_storeName;
    bool m_storeNameVisible = false;
    bool m_moreStoresAvailable = false;
    bool m_refreshing = false;
    bool m_interactive = true;
    bool m_switchingStore = false;
    bool m_swipeToRightEnabled = true;
    bool m_overlayVisible = false;
    double m_overlayOpacity = 0;
    KVModuleLoadDataErrorView *m_banner;
};

} // namespace kv
