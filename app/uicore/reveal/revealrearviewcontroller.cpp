/*
 * Runs the side menu: it reads the entries from the shell environment, turns them into rows for
 * the model and gives the container a new front when a module is chosen. Taps, deep links,
 * navigation requests and store changes that open a module all go through didSelectMenuItem, which
 * either performs a segue or builds the front. The selected row and the selected module id are
 * kept separately, so the row can be found again by id after the list changes. viewDidLoad has to
 * run before viewDidAppear, because the landing module is picked from the entries it loads.
 */
#include "uicore/reveal/revealrearviewcontroller.h"

#include "uicore/alerts/kvalertfactory.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/shellenvironment.h"
#include "uicore/reveal/shellnotifications.h"
#include "uicore/reveal/sidemenumodel.h"

#include "authorization/authorizationnotifications.h"
#include "foundation/platformerror.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/util/errormodel.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/productanalyticsclient.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Counted from the moment the landing module has been selected, not from the menu's appearance.
constexpr std::chrono::milliseconds activationDelay{1000};

// An entry with an empty map counts as having no info, so didSelectMenuItem receives nullopt
// rather than an empty map.
std::optional<QVariantMap> infoOf(const MenuEntry &entry)
{
    if (entry.moduleInfo.isEmpty())
        return std::nullopt;
    return entry.moduleInfo;
}

// A failed login's error as the older alert reads it: its description, and its title when it has one.
PlatformError platformErrorOf(const std::exception_ptr &error)
{
    // An exception_ptr does not reveal its type, so the error is rethrown and sorted by the catch
    // clauses. Only a DomainError brings a domain, a code and an alert title; anything else keeps
    // just its description, with code 0.
    try {
        std::rethrow_exception(error);
    } catch (const DomainError &e) {
        return {e.domain(), e.code(), e.localizedDescription(), e.userInfo().alertTitle};
    } catch (...) {
        return {QString(), 0, localizedDescription(error), std::nullopt};
    }
}

} // namespace

// The context is moved into m_context, so m_menuProps has to be built from the member and not from
// the parameter. This relies on m_context being declared before m_menuProps in the class.
RevealRearViewController::RevealRearViewController(ShellContext context, RevealContainer *container, QObject *parent)
    : ViewController(parent)
    , m_context(std::move(context))
    , m_container(container)
    , m_model(new SideMenuModel(this))
    , m_menuProps(m_context)
{
}

RevealRearViewController::~RevealRearViewController() = default;

void RevealRearViewController::shellDidLeave()
{
    // With null for both signal and slot, this cuts every connection from the notification centre
    // to this object at once, so an observer added later needs no extra line here.
    if (m_context.notifications)
        QObject::disconnect(m_context.notifications, nullptr, this, nullptr);
}

void RevealRearViewController::viewDidLoad()
{
    // The menu properties are reset before rebuildRows, which asks them for the blank titles and
    // the badges.
    m_menuProps.reset();
    m_menuItems = m_context.environment ? m_context.environment->menuItems() : QList<MenuEntry>{};
    m_selectedMenuIndex = -1;
    // Loading arms the landing step again; the next viewDidAppear uses it up.
    m_firstTime = true;
    rebuildRows();
    m_model->setSelectedRow(-1);
    observeNotifications();
    Q_EMIT selectionChanged();
}

void RevealRearViewController::observeNotifications()
{
    NotificationCenter *center = m_context.notifications;
    if (!center)
        return;
    // Each observer is registered with this object as receiver, which is what shellDidLeave relies
    // on to remove them.
    center->observe(ShellNotifications::authFailure(), this, [this](const Notification &n) { handleAuthFailure(n); });
    center->observe(ShellNotifications::tokenExpire(), this, [this](const Notification &) {
        toThreadOf(this).post([this] {
            if (m_context.environment)
                m_context.environment->performSegue(ShellSegue::ssoLogout);
        });
    });
    center->observe(ShellNotifications::dataManagerDataLoadComplete(), this,
        [this](const Notification &n) { handleDataLoadComplete(n); });
    center->observe(
        ShellNotifications::revealFrontDidMoveRightMost(), this, [this](const Notification &) { animateMenuTitles(); });
    // storeDidChange replaces the list and may replace the front, so it is handed to this object's
    // thread as a task of its own instead of being called directly in the observer.
    center->observe(ShellNotifications::revealFrontDidStoreChanged(), this,
        [this](const Notification &) { toThreadOf(this).post([this] { storeDidChange(); }); });
    center->observe(
        ShellNotifications::appDidReceiveDeepLinkingPush(), this, [this](const Notification &n) { handleDeepLink(n); });
    center->observe(ShellNotifications::appShouldNavigateToModule(), this,
        [this](const Notification &n) { handleNavigateToModule(n); });
    center->observe(ShellNotifications::appShouldReloadMySchedule(), this, [this](const Notification &) {
        if (!m_menuItems.isEmpty())
            didSelectMenuItem(m_menuItems.first(), std::nullopt);
    });
}

// Builds all rows from m_menuItems in the same order, so a row number is valid as an index into
// both the model and the list. Code that replaces m_menuItems must call this before it selects a
// row.
void RevealRearViewController::rebuildRows()
{
    QList<SideMenuRow> rows;
    rows.reserve(m_menuItems.size());
    for (qsizetype i = 0; i < m_menuItems.size(); ++i) {
        const MenuEntry &entry = m_menuItems.at(i);
        SideMenuRow row;
        row.moduleId = entry.moduleId;
        // A title still waiting for its animation starts blank; animateMenuTitles later reports
        // such entries as animated.
        row.title = m_menuProps.shouldAnimateMenuItem(entry.moduleId) ? QString() : entry.menuTitle;
        // An entry's own icon name wins and gives both states: "tasks" yields "tasks" and
        // "tasks-on". Without one, the icons are looked up by module id.
        if (entry.iconName.isEmpty()) {
            row.offIcon = KVMenuProperties::offIconForMenuItem(entry.moduleId);
            row.onIcon = KVMenuProperties::onIconForMenuItem(entry.moduleId);
        } else {
            row.offIcon = entry.iconName;
            row.onIcon = entry.iconName + u"-on"_s;
        }
        row.isHeader = entry.isHeader;
        const bool last = i + 1 == m_menuItems.size();
        // A separator is drawn only between a row and a following non-header row. For entry A,
        // header H, entry B: A has none because a header follows, H has one, and B has none
        // because it is last. Testing for the last row first keeps at(i + 1) in range.
        row.showsSeparator = !last && !m_menuItems.at(i + 1).isHeader;
        row.badgeValue = m_menuProps.badgeValueForMenuItem(entry.moduleId);
        rows.append(row);
    }
    m_model->setRows(std::move(rows));
}

// Keeps the stored index and the model's highlight equal. The signal goes out before
// didSelectMenuItem updates the module id, so listeners may briefly see the new row with the
// previous id; a second signal follows there.
void RevealRearViewController::setSelectedMenuIndex(int row)
{
    m_selectedMenuIndex = row;
    m_model->setSelectedRow(row);
    Q_EMIT selectionChanged();
}

void RevealRearViewController::viewDidAppear()
{
    if (!m_firstTime)
        return;
    // Cleared before the empty check, so a menu that first appears without entries does not open a
    // landing module on a later appearance.
    m_firstTime = false;
    if (m_menuItems.isEmpty())
        return;

    // The first entry is the fallback, used when no landing page is named or when no title equals
    // the name exactly.
    MenuEntry landing = m_menuItems.first();
    if (const std::optional<QString> name
        = m_context.environment ? m_context.environment->landingPageName() : std::nullopt) {
        for (const MenuEntry &entry : std::as_const(m_menuItems)) {
            if (entry.menuTitle == *name) {
                landing = entry;
                break;
            }
        }
    }
    // Only the id is captured, and selectModule looks the row up when the task runs. The task
    // therefore does not depend on the list staying unchanged until then.
    const int landingId = landing.moduleId;
    toThreadOf(this).post([this, landingId] {
        selectModule(landingId, QVariantMap{{RevealFrontViewController::isFirstLoadAfterAuthKey(), true}});
        // Posted after the landing module is selected, so that a module opened in reply to it is
        // not replaced by the landing module.
        if (m_context.environment && m_context.environment->isDeepLinkWaitingForMenu() && m_context.notifications)
            m_context.notifications->post(ShellNotifications::appDidLoadMagicMenu());
        const QString family = m_container && m_container->isPad() ? u"iPad"_s : u"iPhone"_s;
        // Reads the row that selectModule has just set, so it must come after that call. On a
        // tablet the name compared is "MySchedule_iPad"; if the landing entry has it, the calendar
        // sync is not started here. The range check covers a selection that found no row.
        const bool opensClassicSchedule = m_selectedMenuIndex >= 0 && m_selectedMenuIndex < m_menuItems.size()
            && m_menuItems.at(m_selectedMenuIndex).storyboardName == u"MySchedule_"_s + family;
        if (!opensClassicSchedule && m_context.environment)
            m_context.environment->startCalendarSync();
        // Using this object as the timer's context drops the call if the menu is destroyed within
        // the delay.
        QTimer::singleShot(activationDelay, this, [this] {
            if (m_context.notifications)
                m_context.notifications->post(ShellNotifications::applicationDidBecomeActive(), this);
        });
    });
}

void RevealRearViewController::didSelectRow(int row)
{
    if (row < 0 || row >= m_menuItems.size())
        return;
    if (row == m_selectedMenuIndex) {
        // The open module's row closes the menu on a phone; a tablet keeps its menu.
        if (m_container && !m_container->isPad())
            m_container->setFrontViewPosition(RevealContainer::Position::Resting, true);
        return;
    }
    // A copy, not a reference: the calls below reach the environment and the container, and the
    // entry stays valid even if m_menuItems is replaced meanwhile.
    const MenuEntry entry = m_menuItems.at(row);
    // The menu properties get the first say on a tap. When they handle it, only the model's
    // highlight is cleared; m_selectedMenuIndex still names the open module, so a tap on that
    // module's row is still treated as a tap on the open one.
    if (m_menuProps.didSelectMenuItem(entry.moduleId, m_container.data())) {
        // Handled without opening a module: the module in front stays, and no row is highlighted.
        m_model->setSelectedRow(-1);
        return;
    }
    setSelectedMenuIndex(row);
    didSelectMenuItem(entry, infoOf(entry));
}

// m_container is a QPointer and reads as null once the container is destroyed, hence the check
// before each use.
void RevealRearViewController::swipeLeft()
{
    if (m_container)
        m_container->setFrontViewPosition(RevealContainer::Position::Resting, true);
}

void RevealRearViewController::swipeRight()
{
    if (m_container)
        m_container->setFrontViewPosition(RevealContainer::Position::Open, true);
}

int RevealRearViewController::rowForModule(int moduleId) const
{
    // If a module id is listed more than once, the first row wins.
    for (qsizetype i = 0; i < m_menuItems.size(); ++i) {
        if (m_menuItems.at(i).moduleId == moduleId)
            return static_cast<int>(i);
    }
    return -1;
}

void RevealRearViewController::selectModule(int moduleId, const std::optional<QVariantMap> &moduleInfo)
{
    const int row = rowForModule(moduleId);
    if (row < 0) {
        qWarning("the side menu lists no module %d", moduleId);
        return;
    }
    const MenuEntry entry = m_menuItems.at(row);
    setSelectedMenuIndex(row);
    std::optional<QVariantMap> info = moduleInfo;
    if (info) {
        // Adds the entry's own info to the caller's, and the entry wins on a shared key: {a: 1, b:
        // 2} with an entry holding {b: 3} becomes {a: 1, b: 3}. When the caller passes no map,
        // nothing is merged and the front starts with an empty one.
        for (auto it = entry.moduleInfo.cbegin(); it != entry.moduleInfo.cend(); ++it)
            info->insert(it.key(), it.value());
    }
    didSelectMenuItem(entry, info);
}

// Leaves the highlighted row to the caller and updates only the module id. The id is set before
// the outcome is known, so it also changes when the entry runs a segue or ends in the "not
// implemented" alert.
void RevealRearViewController::didSelectMenuItem(const MenuEntry &entry, const std::optional<QVariantMap> &moduleInfo)
{
    m_selectedModuleId = entry.moduleId;
    Q_EMIT selectionChanged();
    if (m_context.environment) {
        m_context.environment->setSelectedModule(entry.moduleId);
        m_context.environment->synchronizeTaskLists();
    }

    // Such an entry has no screen of its own: it performs a segue and leaves the current front in
    // place. The alert appears if the identifier is unknown, there is no environment, or the segue
    // reports failure.
    if (entry.storyboardName == MenuEntry::selfStoryboard()) {
        const std::optional<ShellSegue> segue = shellSegueFromIdentifier(entry.segueId);
        if (!segue || !m_context.environment || !m_context.environment->performSegue(*segue))
            presentNotImplemented(
                QCoreApplication::translate("Localizable", "No segue found for “%1”").arg(entry.segueId));
        return;
    }

    std::optional<ModuleScreenSpec> screen
        = m_context.environment ? m_context.environment->moduleScreen(entry) : std::nullopt;
    if (!screen) {
        presentNotImplemented(
            QCoreApplication::translate("Localizable", "No storyboard found for “%1”").arg(entry.storyboardName));
        return;
    }
    if (!m_container)
        return;

    // The front is filled completely before the container receives it, because its content has to
    // be set before it loads. Any new starting value belongs above setFrontViewController.
    auto *front = new RevealFrontViewController(m_context, entry.moduleId, screen->page);
    front->setContent(std::move(screen->properties), std::move(screen->keepAlive));
    front->setMenuTitle(entry.menuTitle);
    const QVariantMap info = moduleInfo.value_or(QVariantMap{});
    front->setModuleInfo(info);
    const QVariant link = info.value(RevealFrontViewController::linkCoordinatorKey());
    // The coordinator is handed over only when the info really carries one; a missing key gives an
    // invalid QVariant.
    if (link.isValid() && !link.isNull())
        front->setLinkCoordinator(link);
    m_container->setFrontViewController(front);
}

void RevealRearViewController::refreshData()
{
    m_menuProps.reset();
    m_menuItems = m_context.environment ? m_context.environment->menuItems() : QList<MenuEntry>{};
    rebuildRows();
    // The open module may sit on another row of the new menu, or be gone from it.
    if (m_selectedMenuIndex >= 0)
        m_selectedMenuIndex = rowForModule(m_selectedModuleId);
    // The highlight is applied after the rows have been replaced, since the index refers to the
    // new list. It is -1 when the open module is gone, while m_selectedModuleId keeps its value.
    m_model->setSelectedRow(m_selectedMenuIndex);
    Q_EMIT selectionChanged();
}

void RevealRearViewController::storeDidChange()
{
    // The title has to be taken before refreshData, which replaces the list it is read from.
    const bool wasOpen = m_selectedMenuIndex >= 0 && m_selectedMenuIndex < m_menuItems.size();
    const QString openTitle = wasOpen ? m_menuItems.at(m_selectedMenuIndex).menuTitle : QString();
    refreshData();
    if (!wasOpen || m_menuItems.isEmpty() || !m_container || !m_container->front())
        return;
    // Every screen of the module in front, and what it keeps loaded, belongs to the store left behind. A
    // store may have the module in another design (its row keeps the title), or not at all.
    int row = m_selectedMenuIndex;
    // Runs only if refreshData did not find the open module's id. Say "Tasks" was open with id 12:
    // a new menu without 12 but with "Tasks" at row 1 gives row 1; with neither, row stays -1 and
    // the next step raises it to 0.
    for (qsizetype i = 0; row < 0 && i < m_menuItems.size(); ++i)
        if (m_menuItems.at(i).menuTitle == openTitle)
            row = static_cast<int>(i);
    row = std::max(row, 0);
    const MenuEntry entry = m_menuItems.at(row);
    // Selecting such an entry would perform its segue instead of making a front, so a store change
    // stops here.
    if (entry.storyboardName == MenuEntry::selfStoryboard())
        return;
    setSelectedMenuIndex(row);
    didSelectMenuItem(entry, infoOf(entry));
}

void RevealRearViewController::presentNotImplemented(const QString &message)
{
    const QString title = QCoreApplication::translate("Localizable", "Page not yet implemented");
    // select_content is a fixed English text, whereas the alert's title is translated; item_name
    // carries the message as the user sees it.
    if (m_context.analytics) {
        m_context.analytics->track(u"view_item"_s,
            {{u"item_category"_s, u"Alert"_s}, {u"select_content"_s, u"Page not yet implemented"_s},
                {u"item_name"_s, message}});
    }
    if (m_context.alerts)
        m_context.alerts->present(KVAlertFactory::kvDefaultAlertViewController(title, message));
}

void RevealRearViewController::handleAuthFailure(const Notification &notification)
{
    // The error may arrive as a PlatformError, as an exception_ptr or as another value, whose text
    // then becomes the description. Without an error no alert is shown, but the logout below still
    // follows.
    const QVariant error = notification.userInfo.value(u"error"_s);
    if (error.isValid() && !error.isNull() && m_context.alerts) {
        PlatformError platformError;
        if (error.metaType() == QMetaType::fromType<PlatformError>())
            platformError = error.value<PlatformError>();
        else if (error.metaType() == QMetaType::fromType<std::exception_ptr>())
            platformError = platformErrorOf(error.value<std::exception_ptr>());
        else
            platformError.localizedDescription = error.toString();
        m_context.alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithError(platformError));
    }
    toThreadOf(this).post([this] {
        if (m_context.environment)
            m_context.environment->performSegue(ShellSegue::logout);
    });
}

void RevealRearViewController::handleDataLoadComplete(const Notification &notification)
{
    QList<int> modules;
    const QVariantList list = notification.userInfo.value(u"modules"_s).toList();
    for (const QVariant &value : list) {
        bool ok = false;
        // Values that do not convert to a number are skipped: [3, "7", "x"] reloads modules 3 and
        // 7. A missing or empty list reloads nothing.
        const int id = value.toInt(&ok);
        if (ok)
            modules.append(id);
    }
    if (!modules.isEmpty())
        m_model->reloadModules(modules);
}

void RevealRearViewController::handleDeepLink(const Notification &notification)
{
    ShellEnvironment *environment = m_context.environment;
    if (!environment)
        return;
    const QVariantMap &payload = notification.userInfo;
    const int moduleId = environment->moduleIdForDeepLink(payload);
    RevealFrontViewController *front = m_container ? m_container->front() : nullptr;
    // The link belongs to no menu module. A shift rating can still be shown, but only over an
    // existing front; other links end here.
    if (moduleId == noMenuModuleId) {
        if (payload.value(u"action_type"_s).toString() == u"ShiftRating"_s && front)
            environment->showShiftRatings(front);
        return;
    }
    const QVariant coordinator = environment->transitionCoordinator(payload);
    const bool hasCoordinator = coordinator.isValid() && !coordinator.isNull();
    // The module is already in front, so the link is given to that front. Going through
    // selectModule would build a new front and lose the state of the current one.
    if (moduleId == m_selectedModuleId && front) {
        front->setLinkCoordinator(coordinator);
        if (hasCoordinator) {
            environment->handleDeepLinksForMySchedule(front, coordinator);
            environment->handleDeepLinksForApprovals(front, coordinator);
        }
        return;
    }
    if (hasCoordinator)
        selectModule(moduleId, QVariantMap{{RevealFrontViewController::linkCoordinatorKey(), coordinator}});
    else
        selectModule(moduleId);
}

void RevealRearViewController::handleNavigateToModule(const Notification &notification)
{
    QVariant id;
    // The sender's moduleID property takes precedence; the notification's userInfo is read only
    // when the sender is absent or has no such property.
    if (notification.object)
        id = notification.object->property("moduleID");
    if (!id.isValid())
        id = notification.userInfo.value(u"moduleID"_s);
    bool ok = false;
    const uint moduleId = id.toUInt(&ok);
    // A missing id reads as 0, so 0 opens nothing (though it is also the approvals module's id).
    constexpr uint noModuleGiven = 0;
    if (!ok || moduleId == noModuleGiven)
        return;
    toThreadOf(this).post([this, moduleId] { selectModule(static_cast<int>(moduleId)); });
}

void RevealRearViewController::animateMenuTitles()
{
    for (const MenuEntry &entry : std::as_const(m_menuItems)) {
        // Asks the same question as rebuildRows, so only the entries whose titles were left blank
        // for the animation are reported as done.
        if (m_menuProps.shouldAnimateMenuItem(entry.moduleId))
            m_menuProps.didAnimateMenuItem(entry.moduleId);
    }
}

} // namespace kv
