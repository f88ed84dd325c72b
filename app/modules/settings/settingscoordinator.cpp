/*
 * Builds the settings screens and decides where each one appears. The show methods gather a
 * model's collaborators from the registry and pass page and model to showDetail, showInPreferences
 * or pushScreen, which wrap them in a SettingsScreen that owns the model. On a phone details are
 * pushed onto m_primary; on a tablet a new detail replaces the m_secondary stack, while m_modal
 * holds the stack shown in the window's sheet. startFlow has to come before the show methods,
 * because it creates m_primary. Stacks taken off screen are held for a short grace time, so that
 * pages still being drawn keep their models.
 */
#include "settingscoordinator.h"

#include "calendarsyncviewmodel.h"
#include "homescreenviewmodel.h"
#include "notificationsviewmodel.h"
#include "preferencesviewmodel.h"
#include "settingsaccountscreens.h"
#include "settingsconstants.h"
#include "settingsinfomanager.h"
#include "settingsmenuenvironment.h"
#include "settingsstore.h"
#include "settingsviewmodel.h"
#include "supportviewmodels.h"

#include "calendarsync/shiftscalendareventbuilder.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatacachetypes.h"
#include "datacache/kvdatamanager.h"
#include "services/shiftsservice.h"
#include "shell/appmanager/appmanager.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/navigation/stackviewnavigator.h"
#include "shell/registry/registry.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "uicomponents/selectstore/spinnerpresenterprotocol.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/shellenvironment.h"
#include "uicore/reveal/shellsegue.h"
#include "webpage/webpagecontroller.h"
#include "webpage/webpageenvironment.h"

#include "foundation/localized.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/session/mainbundle.h"
#include "mobilecore/util/analyticslogger.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/coordinators/navigationcontroller.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QSize>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Longer than any column transition: a replaced column shows until then.
constexpr std::chrono::milliseconds settingsReplacedColumnGrace{1000};
constexpr int settingsTaskListModule = 17;
// A tablet's modal is a page sheet: this wide, and as tall as the window leaves it.
constexpr QSize settingsModalSheetSize{704, 1024};

// The name is appended as it stands, so "SettingsView.qml" becomes
// "qrc:/qt/qml/Kelvaro/Settings/qml/SettingsView.qml" and must match a page bundled under that
// path.
QString settingsPage(const QString &file)
{
    return u"qrc:/qt/qml/Kelvaro/Settings/qml/"_s + file;
}

// The root menu's side of the app, over the registry; the window-wide alerts are those at the menu's making.
class SettingsMenuOverRegistry final : public SettingsMenuEnvironment {
public:
    explicit SettingsMenuOverRegistry(Registry &registry)
        : m_registry(registry), m_alerts(registry.resolve<ScreenAlertPresenter>())
    {
    }

    // Looked up at each call rather than kept; null when no data manager is registered.
    [[nodiscard]] TaskListSynchronizing *taskListSynchronizer() override
    {
        const auto manager = m_registry.resolve<KVDataManager>();
        return manager ? manager->syncronizerForModule(settingsTaskListModule) : nullptr;
    }

    bool presentAlert(const Alert &alert) override
    {
        m_alerts->present(alert);
        return true;
    }

    [[nodiscard]] std::shared_ptr<SettingsAccountScreensProtocol> accountScreens() override
    {
        return m_registry.resolve<SettingsAccountScreensProtocol>();
    }

    // Goes to the analytics logger, whereas the two track methods below go through the app
    // manager. With no logger registered the event is dropped silently.
    void logPageViewed() override
    {
        if (const auto logger = m_registry.resolve<AnalyticsLoggerProtocol>())
            logger->log(AnalyticsEvent::pageViewed, {{AnalyticsProperty::pageName, u"Settings"_s}});
    }

    void trackScreen(const QString &screen) override
    {
        if (const auto manager = m_registry.resolve<KVAppManager>())
            manager->gaTrackScreen(screen);
    }

    void trackAlert(const QString &title, const QString &message) override
    {
        if (const auto manager = m_registry.resolve<KVAppManager>())
            manager->gaTrackAlert(title, message);
    }

private:
    // Held by reference, so the registry must outlive every model that shares this environment.
    Registry &m_registry;
    std::shared_ptr<ScreenAlertPresenter> m_alerts;
};

// A support or terms page: it sends the client pod of `auth` (none: no header), its links go to the
// system, and it goes with its screen.
class SettingsWebPage final : public WebPageEnvironment {
public:
    explicit SettingsWebPage(std::shared_ptr<AuthorizationProtocol> auth) : m_auth(std::move(auth)) {}

    [[nodiscard]] std::optional<QString> authorization() override
    {
        // Asks the session at each call, so a pod that changes while the page is open is picked
        // up.
        return m_auth ? m_auth->clientPod() : std::nullopt;
    }
    bool openOutside(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    void close(bool /*pageFinished*/) override {}

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
};

} // namespace

/** A settings screen on a stack: its page and the model it shows, which goes with it. */
class SettingsScreen final : public ScreenContainer {
public:
    SettingsScreen(HostedView view, QObject *model) : m_view(std::move(view)), m_model(model) {}
    // The deletion waits for the event loop, because the page's bindings or a call from the model
    // itself may still be running when the screen is dropped.
    ~SettingsScreen() override
    {
        if (m_model)
            m_model->deleteLater();
    }
    [[nodiscard]] HostedView hostedView() const override { return m_view; }

private:
    HostedView m_view;
    // Turns null if the model is destroyed elsewhere first, which keeps the destructor from
    // deleting it twice.
    QPointer<QObject> m_model;
};

// The last reference may be dropped inside one of the coordinator's own calls, for example from a
// page's back button, so the deleter defers the destruction to the event loop. A custom deleter
// and the private constructor both rule out make_shared.
std::shared_ptr<SettingsCoordinator> SettingsCoordinator::create(Dependencies dependencies)
{
    return std::shared_ptr<SettingsCoordinator>(
        new SettingsCoordinator(std::move(dependencies)), [](SettingsCoordinator *c) { c->deleteLater(); });
}

// weak_from_this is still empty here, since no shared_ptr holds the object yet; whatever hands the
// coordinator to a model has to wait for startFlow or later.
SettingsCoordinator::SettingsCoordinator(Dependencies dependencies) : m_deps(std::move(dependencies))
{
    // The shared_ptr decides the lifetime. Without this the QML engine could claim the parentless
    // object and collect it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    if (m_deps.registry) {
        m_selectStore = m_deps.registry->resolve<SelectStoreViewModelProtocol>();
        m_selectStoreSpinner = m_deps.registry->resolve<SpinnerPresenterProtocol>();
    }
    // However the sheet closes (the editor's own close, the session's end), its screens go with it.
    if (m_deps.sheets)
        connect(m_deps.sheets, &StackViewNavigator::sheetChanged, this, [this] {
            // The signal only says that something changed, so the sheet's state is asked and the
            // modal stack is dropped only when no sheet is left.
            if (!m_deps.sheets->sheetPresented())
                modalClosed();
        });
}

SettingsCoordinator::~SettingsCoordinator() = default;

QUrl SettingsCoordinator::moduleScreenPage()
{
    return QUrl(settingsPage(u"SettingsModuleScreen.qml"_s));
}

NavigationController *SettingsCoordinator::primary() const
{
    return m_primary.get();
}

NavigationController *SettingsCoordinator::secondary() const
{
    return m_secondary.get();
}

RevealFrontViewController *SettingsCoordinator::revealFrontViewController() const
{
    return m_front.data();
}

void SettingsCoordinator::setRevealFrontViewController(RevealFrontViewController *front)
{
    // Setting the same front again emits nothing, so bindings on the property are not run again.
    if (m_front == front)
        return;
    m_front = front;
    Q_EMIT revealFrontViewControllerChanged();
}

std::shared_ptr<SettingsScreen> SettingsCoordinator::screen(
    const QString &page, QObject *model, bool showsBack, QVariantMap extra)
{
    return screen(QUrl(settingsPage(page)), model, showsBack, std::move(extra));
}

// Every screen is made here. The three standard properties are inserted after the caller's extras,
// so an extra named "viewModel", "coordinator" or "showsBack" is overwritten.
std::shared_ptr<SettingsScreen> SettingsCoordinator::screen(
    const QUrl &page, QObject *model, bool showsBack, QVariantMap extra)
{
    // The SettingsScreen deletes the model, so the QML engine must not collect it as well.
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    extra.insert(u"viewModel"_s, QVariant::fromValue(model));
    extra.insert(u"coordinator"_s, QVariant::fromValue(this));
    extra.insert(u"showsBack"_s, showsBack);
    return std::make_shared<SettingsScreen>(HostedView{page, std::move(extra)}, model);
}

// The first call builds the menu; later calls find m_primary and return a new root over the same
// stacks, so the screens already open stay as they were.
ModuleRootScreen SettingsCoordinator::startFlow()
{
    if (!m_primary) {
        SettingsViewModel::Dependencies deps;
        // Weak, because the coordinator owns the stack, the stack its screen and the screen this
        // model; a strong reference would close the circle and nothing would be freed.
        deps.coordinator = weak_from_this();
        deps.isPad = isPad();
        deps.spinner = m_deps.registry->resolve<SpinnerPresenterProtocol>();
        auto *menu
            = new SettingsViewModel(std::make_shared<SettingsMenuOverRegistry>(*m_deps.registry), std::move(deps));
        m_primary = std::make_shared<NavigationController>();
        m_primary->setViewControllers({screen(u"SettingsView.qml"_s, menu, false)}, false);
        // A tablet opens with the profile beside the menu.
        if (isPad())
            showProfileView();
    }
    ModuleRootScreen root;
    root.page = moduleScreenPage();
    root.properties = {{u"coordinator"_s, QVariant::fromValue(this)}};
    // The page gets only a plain pointer to the coordinator, so the root carries the shared
    // reference that keeps it alive.
    root.keepAlive = shared_from_this();
    return root;
}

// On a phone the screen joins the menu's stack with a back button. On a tablet it becomes the
// first screen of a new column and has nothing to go back to.
void SettingsCoordinator::showDetail(const QString &page, QObject *model, QVariantMap extra)
{
    if (!isPad()) {
        m_primary->pushViewController(screen(page, model, true, std::move(extra)), true);
        return;
    }
    auto column = std::make_shared<NavigationController>();
    column->setViewControllers({screen(page, model, false, std::move(extra))}, false);
    // The new column is in place before the signal, so a page reading the property in response
    // already gets it. The old one is kept in a local, because the pages on show still use its
    // screens.
    std::shared_ptr<NavigationController> leaving = std::exchange(m_secondary, column);
    Q_EMIT secondaryChanged();
    // The empty lambda exists only to own the old column until the timer fires, 1000 ms later. The
    // first time there is no old column and it holds null.
    QTimer::singleShot(settingsReplacedColumnGrace, this, [leaving = std::move(leaving)] {});
}

// The same placement for a page given by its full URL, as the account screens of another module
// are; it takes no extra properties.
void SettingsCoordinator::showDetail(const QUrl &page, QObject *model)
{
    if (!isPad()) {
        m_primary->pushViewController(screen(page, model, true), true);
        return;
    }
    auto column = std::make_shared<NavigationController>();
    column->setViewControllers({screen(page, model, false)}, false);
    std::shared_ptr<NavigationController> leaving = std::exchange(m_secondary, column);
    Q_EMIT secondaryChanged();
    QTimer::singleShot(settingsReplacedColumnGrace, this, [leaving = std::move(leaving)] {});
}

// The choice follows the caller's flag, not isPad(). On a tablet the screen goes on top of
// Preferences with a back button, so the column's own stack is kept.
void SettingsCoordinator::showInPreferences(bool pad, const QString &page, QObject *model)
{
    if (!pad) {
        showDetail(page, model);
        return;
    }
    const std::shared_ptr<NavigationController> preferences = m_preferencesNC.lock();
    // Locking alone is not enough: when Preferences gives way to Profile, its column lives on for
    // the grace second, so the lock still succeeds although m_secondary is already Profile's
    // column. Pushing then would put the screen on a column that is leaving.
    if (!preferences || preferences != m_secondary) {
        // No screen has taken the model over yet, so it has to be deleted here.
        delete model;
        return;
    }
    preferences->pushViewController(screen(page, model, true), true);
}

void SettingsCoordinator::showPlaceholder(const QString &title)
{
    // The profile and login-details screens come with their own module; until then the entry says so.
    auto *model = new SupportViewModel(title, QString(), nullptr);
    showDetail(u"SettingsPlaceholderView.qml"_s, model);
}

// The account screens are resolved at each opening, so the placeholder gives way as soon as their
// module is registered. They get a weak coordinator to open further screens with, and the model
// they return passes to the screen made in showDetail.
void SettingsCoordinator::showProfileView()
{
    const auto screens = m_deps.registry->resolve<SettingsAccountScreensProtocol>();
    if (!screens) {
        showPlaceholder(localized("Profile"));
        return;
    }
    const SettingsHostedScreen shown = screens->profileScreen(weak_from_this());
    showDetail(shown.page, shown.model);
}

void SettingsCoordinator::showLoginDetailsView()
{
    const auto screens = m_deps.registry->resolve<SettingsAccountScreensProtocol>();
    if (!screens) {
        showPlaceholder(localized("Login & Security"));
        return;
    }
    const SettingsHostedScreen shown = screens->loginDetailsScreen(weak_from_this());
    showDetail(shown.page, shown.model);
}

// Tries the places in order: the modal already open, a new modal in the window's sheet, the
// phone's stack, the tablet's detail column. With a sheet available, the first call opens it at
// depth 1 and a second call stacks its screen inside at depth 2.
void SettingsCoordinator::pushScreen(const QUrl &page, QObject *model)
{
    if (m_modal) {
        m_modal->pushViewController(screen(page, model, true), true);
        return;
    }
    if (m_deps.sheets) {
        m_modal = std::make_shared<NavigationController>();
        m_modal->setViewControllers({screen(page, model, false)}, false);
        // The sheet's page gets a plain pointer to the stack, so m_modal has to hold it for as
        // long as the sheet is drawn.
        m_deps.sheets->present(QUrl(settingsPage(u"SettingsModalPage.qml"_s)),
            {{u"navigationController"_s, QVariant::fromValue(m_modal.get())},
                {u"sheetSize"_s, QSizeF(settingsModalSheetSize)}});
        return;
    }
    if (!isPad()) {
        m_primary->pushViewController(screen(page, model, true), true);
        return;
    }
    // Without a column there is nowhere to show the screen, and the model is deleted because no
    // screen will own it.
    if (m_secondary)
        m_secondary->pushViewController(screen(page, model, true), true);
    else
        delete model;
}

void SettingsCoordinator::showPreferencesView()
{
    Registry &r = *m_deps.registry;
    PreferencesViewModel::Dependencies deps;
    deps.manager = r.resolve<SettingsInfoManagerProtocol>();
    deps.employeeCache = r.resolve<EmployeeCacheLayerProtocol>();
    deps.store = r.resolve<SettingsStoreProtocol>().get();
    deps.coordinator = weak_from_this();
    deps.analytics = std::make_shared<SettingsMenuOverRegistry>(r);
    deps.isPad = isPad();
    deps.spinner = r.resolve<SpinnerPresenterProtocol>();
    showDetail(u"PreferencesView.qml"_s, new PreferencesViewModel(std::move(deps)));
    // Has to follow showDetail, which puts the new column in m_secondary. The reference is weak,
    // so remembering the column doesn't keep it alive once another entry replaces it.
    if (isPad())
        m_preferencesNC = m_secondary;
}

// The sync proxy comes from the coordinator's own dependencies, not from the registry like the
// other collaborators.
void SettingsCoordinator::showCalendarSync(bool pad)
{
    Registry &r = *m_deps.registry;
    auto *model = new CalendarSyncViewModel(r.resolve<ShiftsCalendarEventBuilderProtocol>(),
        r.resolve<SettingsStoreProtocol>().get(), m_deps.calendarSync, std::make_shared<SettingsMenuOverRegistry>(r));
    showInPreferences(pad, u"CalendarSyncView.qml"_s, model);
}

void SettingsCoordinator::showNotifications(bool pad)
{
    Registry &r = *m_deps.registry;
    NotificationsViewModel::Dependencies deps;
    deps.preferencesService = r.resolve<PreferencesServiceProtocol>();
    deps.preferencesCache = r.resolve<PreferencesCacheLayerProtocol>();
    deps.manager = r.resolve<SettingsInfoManagerProtocol>();
    // The location reminder is the one collaborator here that is asked for as optional, so the app
    // may run without registering it.
    deps.locationManager = r.resolveOptional<SettingsLocationReminderProtocol>();
    deps.messaging = m_deps.messaging;
    deps.analytics = std::make_shared<SettingsMenuOverRegistry>(r);
    deps.spinner = r.resolve<SpinnerPresenterProtocol>();
    showInPreferences(pad, u"NotificationsView.qml"_s, new NotificationsViewModel(std::move(deps)));
}

void SettingsCoordinator::showHomeScreen(bool pad)
{
    Registry &r = *m_deps.registry;
    auto *model
        = new HomeScreenViewModel(r.resolve<SettingsInfoManagerProtocol>(), r.resolve<SettingsStoreProtocol>().get());
    showInPreferences(pad, u"HomeScreenView.qml"_s, model);
}

void SettingsCoordinator::showShiftView()
{
    Registry &r = *m_deps.registry;
    // The model keeps this callback after the method returns, so it holds the cache by a guarded
    // pointer and does nothing once the cache is gone.
    auto purge = [cache = QPointer<KVDataCache>(r.resolve<KVDataCache>().get())] {
        if (cache)
            cache->purgeCachedData(DataCacheKey::roster);
    };
    auto *model = new SettingsShiftViewModel(
        r.resolve<SettingsInfoManagerProtocol>(), std::move(purge), r.resolve<SettingsStoreProtocol>().get());
    // Goes through showDetail, so on a tablet it takes the place of the whole detail column
    // instead of stacking on Preferences.
    showDetail(u"SettingsShiftView.qml"_s, model);
}

void SettingsCoordinator::showSupportView()
{
    Registry &r = *m_deps.registry;
    const auto appManager = r.resolve<AppManagerProtocol>();
    const auto auth = r.resolve<AuthorizationProtocol>();
    const MainBundleInfo bundle = MainBundle::current();
    // Stays null when no support URL can be made or web content is switched off; the screen is
    // then shown with only its title and version.
    WebPageController *page = nullptr;
    if (const std::optional<QUrl> url = SupportViewModel::supportUrl(appManager->baseWebViewURL());
        url && m_deps.webContent) {
        WebPageController::Dependencies deps;
        deps.url = *url;
        deps.server = QUrl(appManager->kelvaroServiceURL());
        // Only the client pod goes with the support page, and only to the server's own origin.
        deps.header = QByteArrayLiteral("Client-Pod");
        deps.clientError = SettingsTextConstants::supportError();
        if (const auto spinner = r.resolve<SpinnerPresenterProtocol>())
            deps.spinner = spinner.get();
        page = new WebPageController(std::make_shared<SettingsWebPage>(auth), std::move(deps));
    }
    showDetail(u"SupportView.qml"_s,
        new SupportViewModel(
            localized("Support"), SupportViewModel::versionText(bundle.shortVersion, std::nullopt), page));
}

// Shares the support screen's page, but passes an empty version text and builds its URL from the
// service address rather than the web view's base address.
void SettingsCoordinator::showTermsOfServiceView()
{
    Registry &r = *m_deps.registry;
    const auto appManager = r.resolve<AppManagerProtocol>();
    WebPageController *page = nullptr;
    // With web content off, as in the screen tests, no controller is made and the screen shows its
    // title alone.
    if (m_deps.webContent) {
        WebPageController::Dependencies deps;
        deps.url = SupportViewModel::termsUrl(appManager->kelvaroServiceURL());
        deps.server = QUrl(appManager->kelvaroServiceURL());
        deps.clientError = SettingsTextConstants::termsOfServiceError();
        if (const auto spinner = r.resolve<SpinnerPresenterProtocol>())
            deps.spinner = spinner.get();
        // The terms page carries no header of the session.
        page = new WebPageController(std::make_shared<SettingsWebPage>(nullptr), std::move(deps));
    }
    showDetail(u"SupportView.qml"_s, new SupportViewModel(localized("Terms Of Service"), QString(), page));
}

void SettingsCoordinator::performLogout()
{
    // The front is held by a guarded pointer and may be unset or already destroyed; without it, or
    // without its environment, the call does nothing.
    ShellEnvironment *environment = m_front ? m_front->context().environment : nullptr;
    if (!environment)
        return;
    // Every user, also one who signed in through the company's identity provider, leaves the settings by the
    // plain log-out, which tells the server the session ended.
    environment->performSegue(ShellSegue::logout);
}

void SettingsCoordinator::dismissModal()
{
    // The sheet belongs to the app window and may be showing something of another module, so it is
    // dismissed only while this module's modal is open.
    if (m_modal && m_deps.sheets)
        m_deps.sheets->dismiss();
    // If the dismissal has already reported the sheet gone, the sheetChanged handler has done
    // this; the second call finds m_modal empty and does nothing.
    modalClosed();
}

// m_modal is emptied at once, so a pushScreen during the closing animation opens a new sheet
// instead of adding to the one that is leaving.
void SettingsCoordinator::modalClosed()
{
    // The sheet slides away with its screens still drawn: they go once it has.
    if (std::shared_ptr<NavigationController> leaving = std::exchange(m_modal, nullptr))
        QTimer::singleShot(settingsReplacedColumnGrace, this, [leaving = std::move(leaving)] {});
}

// Works on the topmost place first: the modal, then the phone's stack or the tablet's detail
// column. The tablet's menu stack is never popped.
void SettingsCoordinator::goBack()
{
    if (m_modal) {
        // At depth 2 the upper screen is popped and the sheet stays; at depth 1 there is nothing
        // beneath, so going back closes the sheet.
        if (m_modal->depth() > 1)
            m_modal->popViewController(true);
        else
            dismissModal();
        return;
    }
    if (!isPad()) {
        m_primary->popViewController(true);
        return;
    }
    if (m_secondary)
        m_secondary->popViewController(true);
}

} // namespace kv
