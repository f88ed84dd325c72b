#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

struct Instant;

class KVModuleLoadDataErrorView;
class PopUpViewController;
class RevealContainer;
class RevealFrontViewController;
class RevealViewControllerHelper;
class ShellEnvironment;
class NotificationCenter;
struct Notification;

/**
 * The base of the older modules' screen controllers: it finds the module front container that holds the
 * screen, passes the screen's title to it, runs the launch pop-up sequence when the module is the first
 * opened after login, and calls the hooks when the app becomes active or the store changes. The master
 * variants add the refresh date, the load-data error banner and the tablet master/detail gestures.
 *
 * A screen's QML creates its controller as a child of the screen, so the front is found through the
 * screen's parents, and names it as the screen's controller (`ViewLifecycle.controller`), which loads it
 * once and tells it of each appearance.
 */
class KVModuleViewController : public kv::ViewController {
    Q_OBJECT
    Q_MOC_INCLUDE("uicore/reveal/revealfrontviewcontroller.h")
    Q_MOC_INCLUDE("uicore/launchpopups/popupviewcontroller.h")
    Q_MOC_INCLUDE("uicore/reveal/revealcontainer.h")
    QML_ELEMENT

    Q_PROPERTY(kv::RevealFrontViewController *revealFrontViewController READ revealFrontViewController WRITE
            setRevealFrontViewController NOTIFY revealFrontViewControllerChanged)
    /** The module's title in the front's bar. */
    Q_PROPERTY(QString moduleTitle READ moduleTitle WRITE setModuleTitle NOTIFY moduleTitleChanged)
    Q_PROPERTY(bool isPreloadShowed READ isPreloadShowed NOTIFY preloadShowedChanged)
    Q_PROPERTY(QDateTime lastUpdated READ lastUpdated NOTIFY lastUpdatedChanged)
    /** The launch pop-ups the screen presents over itself; null when none shows. */
    Q_PROPERTY(kv::PopUpViewController *popUpViewController READ popUpViewController NOTIFY popUpViewControllerChanged)
    /**
     * The tablet master/detail container a screen lays out around its list, when the screen is not found inside
     * one: the container the master list's gestures move.
     */
    Q_PROPERTY(kv::RevealContainer *masterDetailContainer READ masterDetailContainer WRITE setMasterDetailContainer
            NOTIFY masterDetailContainerChanged)

public:
    /** The master-tap delay before a tablet master list widens. */
    static constexpr int masterTapMilliseconds = 100;

    explicit KVModuleViewController(QObject *parent = nullptr);
    ~KVModuleViewController() override;

    [[nodiscard]] RevealFrontViewController *revealFrontViewController() const;
    /** Sets the front explicitly (otherwise it is found through the parents). */
    void setRevealFrontViewController(RevealFrontViewController *front);
    /** The front's busy indicator runs (and the front takes no touch) while `refreshing`; nothing without a front. */
    void setFrontRefreshing(bool refreshing) const;
    [[nodiscard]] QVariantMap moduleInfo() const;

    [[nodiscard]] const QString &moduleTitle() const { return m_moduleTitle; }
    /** Shows the title in the front's bar (again whenever the front is set or the screen loads). */
    void setModuleTitle(const QString &title);
    [[nodiscard]] bool isPreloadShowed() const { return m_preloadShowed; }
    /** The first appearance after login found the network down: the launch pop-ups wait for it. */
    [[nodiscard]] bool isWaitingForNetwork() const { return m_waitingForNetwork; }

    [[nodiscard]] PopUpViewController *popUpViewController() const;

    [[nodiscard]] RevealContainer *masterDetailContainer() const;
    void setMasterDetailContainer(RevealContainer *container);

    Q_INVOKABLE void showPopUpViewController();
    void willShowPopupViewController();
    void didShowPopupViewController();

    // Master variants.
    [[nodiscard]] QDateTime lastUpdated() const { return m_lastUpdated; }
    Q_INVOKABLE void updateLastUpdated(const QDateTime &date);
    /** A tap on the tablet master list: widens it after a short delay unless a row tap cancels it. */
    Q_INVOKABLE void masterViewTapped();
    Q_INVOKABLE void didTapMasterViewCell();
    Q_INVOKABLE void stopMasterViewTapTimer();
    [[nodiscard]] bool isMasterViewTapPending() const { return m_masterTapTimer.isActive(); }
    Q_INVOKABLE void scrollViewWillBeginDragging();
    /**
     * Opens (with the date) or closes the load-data error banner: the screen's own banner on phones, the
     * front's banner on tablets whatever banner is given.
     */
    void showLoadDataErrorBanner(KVModuleLoadDataErrorView *banner, std::optional<Instant> date, bool ifNeeded);
    void showConsentPopUpViewController();
    [[nodiscard]] bool autoSelectedRow() const { return m_autoSelectedRow; }
    void setAutoSelectedRow(bool value) { m_autoSelectedRow = value; }
    [[nodiscard]] const std::optional<QString> &popUpCommunicationError() const { return m_popUpCommunicationError; }

Q_SIGNALS:
    void revealFrontViewControllerChanged();
    void moduleTitleChanged();
    void preloadShowedChanged();
    void popUpViewControllerChanged();
    void masterDetailContainerChanged();
    void lastUpdatedChanged();
    /** The app became active (the hook's signal, for screens written in QML). */
    void becameActive();
    /** The user switched stores (the hook's signal). */
    void storeChanged();
    /** Master table variant: the launch pop-ups were skipped; reload the table. */
    void reloadTableRequested();
    /** Pull-to-refresh, for screens written in QML. */
    void refreshRequested();

protected:
    /** How the four base screens differ. */
    struct Traits {
        bool master = false;
        bool masterTapRecognizer = false;
        bool passesScrollAndAppearance = false;
        bool consentOnActivation = false;
        bool reloadsTableWhenPopUpsSkipped = false;
        bool keepsPopUpError = false;
        /** The declarative module host: on activation only the single-sign-on check, no hooks. */
        bool declarativeHost = false;
    };
    KVModuleViewController(Traits traits, QObject *parent);

    /** Registers the observers. */
    void viewDidLoad() override;
    /** On each appearance: the landing module runs the launch pop-ups once per screen. */
    void viewWillAppear() override;
    /** Master variants on tablets: the master list is shown (widened) without animation. */
    void viewDidAppear() override;

    /** Hooks; the base does nothing. */
    virtual void didBecomeActiveNotification(const Notification &notification);
    virtual void didStoreChangedNotification(const Notification &notification);
    virtual void refreshControlAction();

    [[nodiscard]] ShellEnvironment *environment() const;
    [[nodiscard]] NotificationCenter *notifications() const;
    [[nodiscard]] RevealViewControllerHelper *revealViewControllerHelper();

private:
    // The launch pop-ups, or only the consent ones; skipped while offline or while a sequence shows.
    void showLaunchPopUps(bool consentOnly);
    void startFirstLoadPopUps();
    void networkReturned();
    void applicationDidBecomeActive(const Notification &notification);
    void consentRequested();
    void revealModuleTitle();
    void presentPopUp(PopUpViewController *container);
    void dismissPopUp();

    Traits m_traits;
    QPointer<RevealFrontViewController> m_front;
    RevealViewControllerHelper *m_helper = nullptr;
    QPointer<RevealContainer> m_masterDetail;
    QString m_moduleTitle;
    bool m_preloadShowed = false;
    bool m_waitingForNetwork = false;
    bool m_autoSelectedRow = false;
    std::optional<QString> m_popUpCommunicationError;
    QDateTime m_lastUpdated;
    QTimer m_masterTapTimer;
    // A child of the screen, deleted later once dismissed so that the page showing it goes first.
    QPointer<PopUpViewController> m_popUp;
};

} // namespace kv
