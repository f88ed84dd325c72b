/*
 * Runs the frame around one module's screen: it sets up the reveal container, slides the front for
 * buttons, swipes and overlay taps, and keeps the title view, the error banner and the store
 * switch. The container must be set before the view loads, because loading wires everything to it.
 * Moves are only requested here; the container's signals come back to dim the overlay and to
 * announce the open menu. A store switch runs as a coroutine that may outlast the front, and its
 * completion ends the refreshing state that the choice began.
 */
#include "uicore/reveal/revealfrontviewcontroller.h"

#include "uicore/alerts/kvalertfactory.h"
#include "foundation/instant.h"

#include "uicore/reveal/kvmoduleloaddataerrorview.h"
#include "uicore/reveal/shellenvironment.h"
#include "uicore/reveal/shellnotifications.h"

#include "mobilecore/async/threadhop.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/productanalyticsclient.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/sceneparent.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

namespace {
constexpr int maxListedStores = 13;
constexpr double storeRowHeight = 44;
constexpr double tallStorePopoverHeight = 660;
} // namespace

QString RevealFrontViewController::isFirstLoadAfterAuthKey()
{
    return u"isFirstLoadAfterAuth"_s;
}

QString RevealFrontViewController::linkCoordinatorKey()
{
    return u"linkCoordinator"_s;
}

QString RevealFrontViewController::didRunPadAppBeforeKey()
{
    return u"didRuniPadAppBefore"_s;
}

// Two rows are added to the additional stores, and a negative count is taken as none: 0 gives 88,
// 1 gives 132, 12 gives 616. From 13 on the height stays at 660, which is also what 13 would give
// by the formula, so there is no jump at the limit.
double RevealFrontViewController::storePopoverHeight(int additionalStores)
{
    if (additionalStores < maxListedStores)
        return (qMax(0, additionalStores) + 2) * storeRowHeight;
    return tallStorePopoverHeight;
}

RevealFrontViewController::RevealFrontViewController(
    ShellContext context, int moduleId, QUrl contentUrl, QObject *parent)
    : ViewController(parent)
    , m_context(std::move(context))
    , m_moduleId(moduleId)
    , m_contentUrl(std::move(contentUrl))
    , m_banner(new KVModuleLoadDataErrorView(this))
{
}

RevealFrontViewController::~RevealFrontViewController() = default;

// Climbs from the screen through its scene parents. At each step the node itself may be the front,
// or it may name one in either of two properties, so the nearest front wins. A null screen, or a
// chain without a front, gives null.
RevealFrontViewController *RevealFrontViewController::findFrontViewControllerFrom(QObject *screen)
{
    for (QObject *node = screen; node; node = sceneParent(node)) {
        if (auto *front = qobject_cast<RevealFrontViewController *>(node))
            return front;
        for (const char *property : {"revealFrontViewController", "containingViewController"}) {
            if (auto *front = qobject_cast<RevealFrontViewController *>(node->property(property).value<QObject *>()))
                return front;
        }
    }
    return nullptr;
}

QVariantMap RevealFrontViewController::contentProperties()
{
    QVariantMap properties = m_contentProperties;
    // Inserted last, so it replaces an entry of the same name given to setContent; the screen gets
    // this front in every case.
    properties.insert(u"revealFrontViewController"_s, QVariant::fromValue(this));
    return properties;
}

// No signal is emitted, so the content has to be set before the view asks for contentProperties.
// The keep-alive pointer holds its object until the next call or the end of the front.
void RevealFrontViewController::setContent(QVariantMap properties, std::shared_ptr<void> keepAlive)
{
    m_contentProperties = std::move(properties);
    m_contentKeepAlive = std::move(keepAlive);
}

void RevealFrontViewController::setMenuTitle(const QString &title)
{
    if (m_menuTitle == title)
        return;
    m_menuTitle = title;
    Q_EMIT moduleInfoChanged();
}

// A deep link travels in this map and is read once, in viewDidLoad, so a map set after loading
// does not hand on its link.
void RevealFrontViewController::setModuleInfo(const QVariantMap &moduleInfo)
{
    m_moduleInfo = moduleInfo;
    Q_EMIT moduleInfoChanged();
}

void RevealFrontViewController::setLinkCoordinator(const QVariant &coordinator)
{
    m_linkCoordinator = coordinator;
    Q_EMIT moduleInfoChanged();
}

void RevealFrontViewController::setEmbeddedViewController(QObject *controller)
{
    if (m_embedded == controller)
        return;
    m_embedded = controller;
    Q_EMIT embeddedViewControllerChanged();
}

void RevealFrontViewController::setRevealViewController(RevealContainer *container)
{
    if (m_container == container)
        return;
    m_container = container;
    Q_EMIT revealViewControllerChanged();
}

// Without a container nothing below is set up, neither the title view nor the menu notification.
void RevealFrontViewController::viewDidLoad()
{
    RevealContainer *container = m_container.data();
    if (!container)
        return;
    // The widths come before the move, since the container works out its offsets from them.
    if (isPad()) {
        container->setRearRevealWidth(padRearRevealWidth);
        container->setRearOverdraw(padRearOverdraw);
    } else {
        container->setRearRevealWidth(phoneRearRevealWidth);
        container->setRearOverdraw(phoneRearOverdraw);
    }
    // Connected before the move because the container emits willMoveTo inside that call, and
    // didMoveTo too when the front already rests and has nowhere to slide.
    connect(container, &RevealContainer::willMoveTo, this, &RevealFrontViewController::containerWillMove);
    connect(container, &RevealContainer::didMoveTo, this, &RevealFrontViewController::containerDidMove);
    container->setFrontViewPosition(RevealContainer::Position::Resting, true);

    m_overlayVisible = false;
    m_overlayOpacity = 0;
    Q_EMIT overlayChanged();
    setSwipeToRightEnabled(true);
    buildTitleView();
    if (m_context.notifications) {
        m_context.notifications->observe(ShellNotifications::revealFrontDitTapOnMenue(), this,
            [this](const Notification &) { revealBarButtonItemAction(); });
    }
    // A link that opened this module goes to the module's own handlers once its screen is built and
    // listening: on the next turn, after the rest of the page has loaded.
    const QVariant link = m_moduleInfo.value(linkCoordinatorKey());
    if (link.isValid() && !link.isNull())
        toThreadOf(this).post([this, link] { handOnDeepLink(link); });
}

void RevealFrontViewController::handOnDeepLink(const QVariant &coordinator)
{
    if (!m_context.environment)
        return;
    // Each acts only on a link of its own module.
    m_context.environment->handleDeepLinksForMySchedule(this, coordinator);
    m_context.environment->handleDeepLinksForApprovals(this, coordinator);
}

void RevealFrontViewController::viewDidAppear()
{
    // On the first appearance on a pad the menu opens by itself. The flag is stored before the
    // move, so later appearances find it set and leave the menu alone.
    if (isPad() && m_context.defaults && !m_context.defaults->value(didRunPadAppBeforeKey()).toBool()) {
        m_context.defaults->setValue(didRunPadAppBeforeKey(), true);
        revealBarButtonItemAction();
    }
}

// Toggles between the two positions. While a slide is under way isAt is false for both, so a tap
// in that time does nothing. Observers hear of the opening before the slide starts here, and again
// from containerDidMove once it has arrived.
void RevealFrontViewController::revealBarButtonItemAction()
{
    if (!m_container)
        return;
    if (m_container->isAt(RevealContainer::Position::Resting)) {
        if (m_context.notifications)
            m_context.notifications->post(ShellNotifications::revealFrontDidMoveRight(), this);
        m_container->setFrontViewPosition(RevealContainer::Position::Open, true);
    } else if (m_container->isAt(RevealContainer::Position::Open)) {
        m_container->setFrontViewPosition(RevealContainer::Position::Resting, true);
    }
}

void RevealFrontViewController::revealFrontBarButtonItemAction()
{
    revealBarButtonItemAction();
}

// Unlike the button, a swipe does not wait for a running slide: it gives the container a new
// target midway. It also posts no notification at the start, only the one on arrival.
void RevealFrontViewController::swipeRightModuleToolbarGestureAction()
{
    if (m_container && m_swipeToRightEnabled)
        m_container->setFrontViewPosition(RevealContainer::Position::Open, true);
}

void RevealFrontViewController::swipeLeftModuleToolbarGestureAction()
{
    if (m_container)
        m_container->setFrontViewPosition(RevealContainer::Position::Resting, true);
}

void RevealFrontViewController::overlayTapped()
{
    if (m_container)
        m_container->setFrontViewPosition(RevealContainer::Position::Resting, true);
}

void RevealFrontViewController::setSwipeToRightEnabled(bool enabled)
{
    if (m_swipeToRightEnabled == enabled)
        return;
    m_swipeToRightEnabled = enabled;
    Q_EMIT swipeToRightEnabledChanged();
}

void RevealFrontViewController::containerWillMove(RevealContainer::Position position)
{
    // The view fades the overlay to the new opacity within 0.2 seconds and hides it once it is clear.
    const bool opening = position == RevealContainer::Position::Open;
    m_overlayVisible = opening;
    m_overlayOpacity = opening ? overlayOpenOpacity : 0;
    Q_EMIT overlayChanged();
}

void RevealFrontViewController::containerDidMove(RevealContainer::Position position)
{
    // Reached only when the front has arrived, so observers may take the menu as fully revealed.
    if (position == RevealContainer::Position::Open && m_context.notifications)
        m_context.notifications->post(ShellNotifications::revealFrontDidMoveRightMost(), this);
}

// The chooser is offered only with both a current store and at least one more: a name and 0 others
// shows plain text, and 3 others without a name shows nothing to choose. The header is reset to a
// blank, so a title has to be set after this call.
void RevealFrontViewController::buildTitleView()
{
    const std::optional<QString> name = m_context.environment ? m_context.environment->clientName() : std::nullopt;
    const int additional = m_context.environment ? m_context.environment->additionalClientCount() : 0;
    m_storeNameVisible = name.has_value();
    m_storeName = name.value_or(QString());
    m_moreStoresAvailable = additional >= 1 && name.has_value();
    m_moduleHeader = u" "_s;
    Q_EMIT titleViewChanged();
}

void RevealFrontViewController::revealFrontTitle(const QString &title)
{
    m_moduleHeader = title;
    Q_EMIT titleViewChanged();
}

void RevealFrontViewController::buildAndRevealFrontTitle(const QString &title)
{
    buildTitleView();
    revealFrontTitle(title);
}

// The name is read when the posted call runs, not when it is requested. Only the text changes;
// whether the name shows and whether the chooser is offered stay as buildTitleView left them.
void RevealFrontViewController::updateStoreSelectorLabelText()
{
    toThreadOf(this).post([this] {
        const std::optional<QString> name = m_context.environment ? m_context.environment->clientName() : std::nullopt;
        m_storeName = name.value_or(QString());
        Q_EMIT titleViewChanged();
    });
}

// A plain switch rather than a count: one endRefreshing makes the front interactive again, however
// many times this was called. The store switch therefore keeps its own flag, which holds the
// chooser back until the switch completes.
void RevealFrontViewController::beginRefreshing()
{
    m_refreshing = true;
    m_interactive = false;
    Q_EMIT refreshingChanged();
}

void RevealFrontViewController::endRefreshing()
{
    m_refreshing = false;
    m_interactive = true;
    Q_EMIT refreshingChanged();
}

void RevealFrontViewController::openModuleLoadDataErrorBannerWithUpdatedDate(std::optional<Instant> date)
{
    m_banner->openModuleLoadDataErrorBannerWithUpdatedDate(date);
}

void RevealFrontViewController::closeModuleLoadDataErrorBanner()
{
    m_banner->closeModuleLoadDataErrorBanner();
}

void RevealFrontViewController::storeSelectorButtonPressedAction()
{
    // While the front refreshes, a store switch among others, the chooser does not open over it.
    if (!m_moreStoresAvailable || !m_interactive || m_switchingStore)
        return;
    const int additional = m_context.environment ? m_context.environment->additionalClientCount() : 0;
    Q_EMIT storeChooserRequested(isPad(), storePopoverWidth, storePopoverHeight(additional));
}

void RevealFrontViewController::storeChooserFinished(std::optional<StoreId> chosenClientId)
{
    // No id means the chooser closed without a choice.
    if (!chosenClientId || !m_context.environment)
        return;

    const QString chosenText = chosenClientId->toText();
    const QString key
        = UserDefaults::keyName(UserDefaults::Keys::lastSelectedStoreFor, m_context.environment->userName());
    // Left empty when the key was never stored, so that a failed switch can tell removing the key
    // from putting an old value back.
    std::optional<QVariant> previous;
    if (m_context.defaults) {
        if (m_context.defaults->contains(key))
            previous = m_context.defaults->value(key);
        m_context.defaults->setValue(key, chosenText);
    }
    // Choosing the current store still records it as the last selected one, but starts no switch.
    if (chosenText == m_context.environment->clientIdString())
        return;

    // Both are set before the coroutine starts, because it runs within this call up to its first
    // suspension and could even complete there, which clears them again.
    m_switchingStore = true;
    beginRefreshing();
    (void)switchStore(QPointer<RevealFrontViewController>(this), *chosenClientId, key, previous);
}

// The parameters are taken by value because the coroutine goes on after its caller has returned,
// when references to the caller's locals would dangle.
QCoro::Task<void> RevealFrontViewController::switchStore(
    QPointer<RevealFrontViewController> self, StoreId clientId, QString key, std::optional<QVariant> previousValue)
{
    // The environment outlives the front; the front may go while the switch runs.
    ShellEnvironment *const environment = self->m_context.environment;
    std::optional<StoreSwitchError> error;
    try {
        auto switching = environment->switchStore(clientId);
        co_await std::move(switching);
    } catch (const StoreSwitchError &failure) {
        error = failure;
    }
    // The front may have been deleted during the wait, so the pointer is checked again before use.
    if (self)
        self->switchStoreCompleted(error, key, previousValue);
}

void RevealFrontViewController::switchStoreCompleted(
    const std::optional<StoreSwitchError> &error, const QString &key, const std::optional<QVariant> &previousValue)
{
    // The old store's module data is purged before the change is announced, so that observers who
    // reload do not find it.
    if (!error) {
        if (m_context.environment)
            m_context.environment->purgeAllModuleData();
        updateStoreSelectorLabelText();
        if (m_context.notifications)
            m_context.notifications->post(ShellNotifications::revealFrontDidStoreChanged());
        if (m_context.environment)
            m_context.environment->synchronizeTaskLists();
    } else {
        // The choice was stored before the switch, so a failure puts back the earlier value, or
        // removes the key if there was none.
        if (m_context.defaults) {
            if (previousValue)
                m_context.defaults->setValue(key, *previousValue);
            else
                m_context.defaults->remove(key);
        }
        const QString title = error->alertTitle.value_or(QCoreApplication::translate("Localizable", "switch_store"));
        recordAlertEvent(title, error->localizedDescription);
        if (m_context.alerts)
            m_context.alerts->present(KVAlertFactory::kvDefaultAlertViewController(title, error->localizedDescription));
    }
    // Cleared before the refreshing signal goes out, so a listener that reacts to it finds the
    // chooser available again.
    m_switchingStore = false;
    endRefreshing();
}

void RevealFrontViewController::recordAlertEvent(const QString &title, const QString &message)
{
    if (m_context.analytics) {
        m_context.analytics->track(u"view_item"_s,
            {{u"item_category"_s, u"Alert"_s}, {u"select_content"_s, title}, {u"item_name"_s, message}});
    }
}

} // namespace kv
