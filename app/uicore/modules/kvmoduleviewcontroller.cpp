/*
 * Connects a module's screen to the front that holds it and, through that front, to the
 * environment and the notification center, both null without one. Loading registers the observers,
 * so the front must be reachable by then. The first appearance of a first-load module starts the
 * launch pop-ups or waits for the network. A pop-up sequence turns off the front's swipe, may
 * present a container owned by the screen, and turns the swipe on again at its end. Master
 * variants also move their reveal container through a helper built on first use. The traits given
 * at construction choose among these paths.
 */
#include "uicore/modules/kvmoduleviewcontroller.h"

#include "foundation/instant.h"

#include "uicore/launchpopups/popupviewcontroller.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicore/reveal/revealviewcontrollerhelper.h"
#include "uicore/reveal/shellenvironment.h"
#include "uicore/reveal/shellnotifications.h"

#include "mobilecore/util/notificationcenter.h"
#include "uicomponents/scene/sceneparent.h"

#include <limits>

namespace kv {

namespace {

// The reveal container a master list moves: an inner master/detail container found through the screen's
// parents; without one, the side-menu container on a phone only. A tablet's module that lays out its list
// and detail itself has nothing to widen, and the side menu beneath stays at rest.
RevealContainer *nearestRevealContainer(QObject *screen, RevealFrontViewController *front)
{
    RevealContainer *sideMenuContainer = front ? front->revealViewController() : nullptr;
    for (QObject *node = screen; node; node = sceneParent(node)) {
        auto *container = qobject_cast<RevealContainer *>(node->property("revealViewController").value<QObject *>());
        // A node may name the side-menu container itself; it is passed over here so that an inner
        // container further out still wins.
        if (container && container != sideMenuContainer)
            return container;
        // The node that names a front ends the walk, but its own container was tested just above.
        if (qobject_cast<RevealFrontViewController *>(node->property("revealFrontViewController").value<QObject *>()))
            break;
    }
    return front && front->isPad() ? nullptr : sideMenuContainer;
}

// The menu's first-load mark: a number (or a Boolean) whose value is true; a text or anything else is no mark.
bool isFirstLoadMark(const QVariant &value)
{
    // The type is checked first because QVariant::toBool() also accepts text: "yes" would convert
    // to true. A missing key gives an invalid variant and ends in the default case.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toBool();
    default:
        return false;
    }
}

} // namespace

KVModuleViewController::KVModuleViewController(QObject *parent) : KVModuleViewController(Traits{}, parent)
{
}

KVModuleViewController::KVModuleViewController(Traits traits, QObject *parent)
    : ViewController(parent), m_traits(traits)
{
    m_masterTapTimer.setSingleShot(true);
    m_masterTapTimer.setInterval(masterTapMilliseconds);
    // The helper is looked up when the timer fires, so a container replaced during the delay is
    // not used.
    connect(&m_masterTapTimer, &QTimer::timeout, this, [this] {
        if (RevealViewControllerHelper *helper = revealViewControllerHelper())
            helper->didTapMasterView();
    });
}

KVModuleViewController::~KVModuleViewController() = default;

RevealFrontViewController *KVModuleViewController::revealFrontViewController() const
{
    // An explicitly set front wins. The QPointer becomes null when that front is destroyed, and
    // the search through the parents takes over; its result is not stored, so a changed parent
    // chain is noticed.
    if (m_front)
        return m_front.data();
    return RevealFrontViewController::findFrontViewControllerFrom(parent());
}

void KVModuleViewController::setFrontRefreshing(bool refreshing) const
{
    RevealFrontViewController *front = revealFrontViewController();
    if (!front)
        return;
    if (refreshing)
        front->beginRefreshing();
    else
        front->endRefreshing();
}

void KVModuleViewController::setRevealFrontViewController(RevealFrontViewController *front)
{
    if (m_front == front)
        return;
    m_front = front;
    Q_EMIT revealFrontViewControllerChanged();
    // A title set before the front was known reaches it here.
    revealModuleTitle();
}

QVariantMap KVModuleViewController::moduleInfo() const
{
    RevealFrontViewController *front = revealFrontViewController();
    return front ? front->moduleInfo() : QVariantMap{};
}

ShellEnvironment *KVModuleViewController::environment() const
{
    RevealFrontViewController *front = revealFrontViewController();
    return front ? front->context().environment : nullptr;
}

NotificationCenter *KVModuleViewController::notifications() const
{
    RevealFrontViewController *front = revealFrontViewController();
    return front ? front->context().notifications : nullptr;
}

RevealViewControllerHelper *KVModuleViewController::revealViewControllerHelper()
{
    if (!m_traits.master)
        return nullptr;
    // Kept once built, and owned by this controller. When no container is found nothing is stored,
    // so the next call searches again. An explicitly set master/detail container goes before the
    // search.
    if (!m_helper) {
        RevealContainer *container
            = m_masterDetail ? m_masterDetail.data() : nearestRevealContainer(parent(), revealFrontViewController());
        if (container)
            m_helper = new RevealViewControllerHelper(container, this);
    }
    return m_helper;
}

RevealContainer *KVModuleViewController::masterDetailContainer() const
{
    return m_masterDetail.data();
}

void KVModuleViewController::setMasterDetailContainer(RevealContainer *container)
{
    if (m_masterDetail == container)
        return;
    m_masterDetail = container;
    // The next gesture finds the container anew.
    delete m_helper;
    // A plain pointer is not cleared by the delete; left as it was, the next lookup would return
    // the destroyed helper.
    m_helper = nullptr;
    Q_EMIT masterDetailContainerChanged();
}

void KVModuleViewController::viewDidLoad()
{
    m_autoSelectedRow = false;
    // The screen is complete now, so a front found through its parents is there to show the title.
    revealModuleTitle();
    if (NotificationCenter *center = notifications()) {
        center->observe(ShellNotifications::applicationDidBecomeActive(), this,
            [this](const Notification &n) { applicationDidBecomeActive(n); });
        if (m_traits.declarativeHost)
            return;
        // The subclass hook runs before the signal, so QML handlers see the state the hook has
        // left.
        center->observe(ShellNotifications::revealFrontDidStoreChanged(), this, [this](const Notification &n) {
            didStoreChangedNotification(n);
            Q_EMIT storeChanged();
        });
        if (m_traits.consentOnActivation)
            center->observe(
                ShellNotifications::appConsentRequried(), this, [this](const Notification &) { consentRequested(); });
    }
}

void KVModuleViewController::viewWillAppear()
{
    if (!isFirstLoadMark(moduleInfo().value(RevealFrontViewController::isFirstLoadAfterAuthKey())) || m_preloadShowed
        || m_waitingForNetwork)
        return;
    ShellEnvironment *env = environment();
    if (env && !env->isReachable()) {
        // Offline at the first appearance: the pop-ups, the update check and the rating wait for the
        // network instead of being lost for the screen's whole life.
        m_waitingForNetwork = true;
        if (m_traits.reloadsTableWhenPopUpsSkipped)
            Q_EMIT reloadTableRequested();
        // The callback may come after the screen is gone, so it holds a guarded pointer instead of
        // a bare one.
        QPointer<KVModuleViewController> self(this);
        env->whenReachable(this, [self] {
            if (self)
                self->networkReturned();
        });
        return;
    }
    startFirstLoadPopUps();
}

void KVModuleViewController::networkReturned()
{
    // Clearing the flag makes a repeated callback harmless: the second one returns here.
    if (!m_waitingForNetwork)
        return;
    m_waitingForNetwork = false;
    startFirstLoadPopUps();
}

void KVModuleViewController::startFirstLoadPopUps()
{
    // Set before the sequence is asked for and not reset afterwards, so viewWillAppear() starts
    // the pop-ups once per controller, even if showLaunchPopUps() then skips them.
    m_preloadShowed = true;
    Q_EMIT preloadShowedChanged();
    showPopUpViewController();
}

void KVModuleViewController::viewDidAppear()
{
    if (!m_traits.passesScrollAndAppearance)
        return;
    if (RevealViewControllerHelper *helper = revealViewControllerHelper())
        helper->viewDidAppear(RevealViewControllerHelper::unknownOrientation);
}

void KVModuleViewController::setModuleTitle(const QString &title)
{
    if (m_moduleTitle != title) {
        m_moduleTitle = title;
        Q_EMIT moduleTitleChanged();
    }
    revealModuleTitle();
}

void KVModuleViewController::revealModuleTitle()
{
    // A title never set is null and sends nothing. QString compares null equal to empty, so "" as
    // the first title leaves it null too, while "" after "Orders" is stored and sent.
    if (m_moduleTitle.isNull())
        return;
    if (RevealFrontViewController *front = revealFrontViewController())
        front->revealFrontTitle(m_moduleTitle);
}

void KVModuleViewController::showPopUpViewController()
{
    showLaunchPopUps(false);
}

void KVModuleViewController::showConsentPopUpViewController()
{
    showLaunchPopUps(true);
}

void KVModuleViewController::showLaunchPopUps(bool consentOnly)
{
    ShellEnvironment *env = environment();
    // Returns before the swipe is turned off, since no completion would follow to turn it on
    // again. A skipped consent-only run requests no reload.
    if (!env || !env->isReachable() || env->isPopUpSequenceShowing()) {
        if (!consentOnly && m_traits.reloadsTableWhenPopUpsSkipped)
            Q_EMIT reloadTableRequested();
        return;
    }
    willShowPopupViewController();
    QPointer<KVModuleViewController> self(this);
    // Taken by value into the callback, because it depends on this call's kind: a consent-only run
    // clears the stored error whatever the trait says.
    const bool keepsError = consentOnly || m_traits.keepsPopUpError;
    RevealFrontViewController *front = revealFrontViewController();
    const bool isPad = front && front->isPad();
    env->showLaunchPopUps(consentOnly, isPad, [self, keepsError](std::unique_ptr<PopUpViewController> container) {
        // If the screen is gone, returning lets the unique_ptr destroy the container.
        if (!self)
            return;
        // The sequence reports no error of its own.
        if (keepsError)
            self->m_popUpCommunicationError.reset();
        // No container means nothing to present: the sequence ends at once, which restores the
        // swipe.
        if (!container) {
            self->didShowPopupViewController();
            return;
        }
        container->setCompletionBlock([self] {
            if (!self)
                return;
            self->dismissPopUp();
            self->didShowPopupViewController();
        });
        // Presented on the next turn of the event loop, as a presentation from the answer's callback is.
        PopUpViewController *raw = container.release();
        // Ownership passes from the unique_ptr to the screen, so the container is destroyed with
        // it if it is never dismissed.
        raw->setParent(self);
        // With the container as context object, Qt drops the queued call if the container is
        // destroyed first, so the bare pointer is not used after that.
        QMetaObject::invokeMethod(
            raw,
            [self, raw] {
                if (self)
                    self->presentPopUp(raw);
            },
            Qt::QueuedConnection);
    });
}

PopUpViewController *KVModuleViewController::popUpViewController() const
{
    return m_popUp.data();
}

void KVModuleViewController::presentPopUp(PopUpViewController *container)
{
    // The container can finish before the queued turn comes; presenting it then would leave it up
    // with no completion to dismiss it.
    if (m_popUp == container || container->isFinished())
        return;
    m_popUp = container;
    Q_EMIT popUpViewControllerChanged();
}

void KVModuleViewController::dismissPopUp()
{
    // The pointer is taken before the member is cleared, and the signal goes out before the
    // deletion, so bindings let go of the container while it still exists.
    PopUpViewController *shown = m_popUp.data();
    if (!shown)
        return;
    m_popUp.clear();
    Q_EMIT popUpViewControllerChanged();
    shown->deleteLater();
}

void KVModuleViewController::willShowPopupViewController()
{
    if (RevealFrontViewController *front = revealFrontViewController())
        front->setSwipeToRightEnabled(false);
}

void KVModuleViewController::didShowPopupViewController()
{
    if (RevealFrontViewController *front = revealFrontViewController())
        front->setSwipeToRightEnabled(true);
    // The ratings prompt comes last, once the pop-ups are done or there were none.
    if (ShellEnvironment *env = environment())
        env->showShiftRatingsFrom(this);
}

void KVModuleViewController::applicationDidBecomeActive(const Notification &notification)
{
    ShellEnvironment *env = environment();
    if (!env)
        return;
    const std::optional<QString> token = env->authToken();
    if (env->isSSOUser()) {
        // Offline, a missing token does not log the user out; that waits for an activation with
        // the network up.
        if (token || !env->isReachable())
            return;
        // A single-sign-on session without a token cannot continue: log out through the side menu.
        env->performSegue(ShellSegue::ssoLogout);
        if (m_traits.declarativeHost)
            return;
        didBecomeActiveNotification(notification);
        Q_EMIT becameActive();
        return;
    }
    if (m_traits.declarativeHost)
        return;
    if (m_traits.consentOnActivation) {
        if (env->clientId() == std::numeric_limits<qint64>::max())
            return;
        if (env->isConsentRequired()) {
            showConsentPopUpViewController();
            // Clearing the flag keeps the consent observer and the next activation from asking
            // again until it is set anew.
            env->setConsentRequired(false);
        }
    }
    didBecomeActiveNotification(notification);
    Q_EMIT becameActive();
}

void KVModuleViewController::consentRequested()
{
    ShellEnvironment *env = environment();
    // Activation and the notification can both answer the same need; whichever comes first clears
    // the flag, and the other stops here.
    if (!env || !env->isConsentRequired())
        return;
    (void)env->authToken();
    showConsentPopUpViewController();
    env->setConsentRequired(false);
}

void KVModuleViewController::didBecomeActiveNotification(const Notification &)
{
}

// The observer emits storeChanged() itself after this hook, so an override need not do so.
void KVModuleViewController::didStoreChangedNotification(const Notification &)
{
}

void KVModuleViewController::refreshControlAction()
{
    Q_EMIT refreshRequested();
}

void KVModuleViewController::updateLastUpdated(const QDateTime &date)
{
    m_lastUpdated = date;
    Q_EMIT lastUpdatedChanged();
}

void KVModuleViewController::masterViewTapped()
{
    if (!m_traits.masterTapRecognizer)
        return;
    RevealFrontViewController *front = revealFrontViewController();
    // Starting a running timer restarts it: with taps at 0 and 60 ms the list widens once, at 160
    // ms.
    if (front && front->isPad())
        m_masterTapTimer.start();
}

// Leaves a pending master tap running; cancelling it is the separate call
// stopMasterViewTapTimer().
void KVModuleViewController::didTapMasterViewCell()
{
    if (RevealViewControllerHelper *helper = revealViewControllerHelper())
        helper->didTapMasterViewCell();
}

void KVModuleViewController::stopMasterViewTapTimer()
{
    m_masterTapTimer.stop();
}

void KVModuleViewController::scrollViewWillBeginDragging()
{
    if (!m_traits.passesScrollAndAppearance)
        return;
    if (RevealViewControllerHelper *helper = revealViewControllerHelper())
        helper->scrollViewWillBeginDragging();
}

void KVModuleViewController::showLoadDataErrorBanner(
    KVModuleLoadDataErrorView *banner, std::optional<Instant> date, bool ifNeeded)
{
    RevealFrontViewController *front = revealFrontViewController();
    // On a tablet the given banner is ignored and may be null. Without a front the screen counts
    // as a phone and its own banner is used.
    KVModuleLoadDataErrorView *target = (front && front->isPad()) ? front->loadDataErrorBanner() : banner;
    if (!target)
        return;
    // The date matters only for opening; closing ignores it.
    if (ifNeeded)
        target->openModuleLoadDataErrorBannerWithUpdatedDate(date);
    else
        target->closeModuleLoadDataErrorBanner();
}

} // namespace kv
