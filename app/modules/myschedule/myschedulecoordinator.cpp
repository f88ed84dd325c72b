/*
 * Builds the schedule module's screens and moves between them for two designs, classic and new,
 * each on a phone's navigation stack or a tablet's split of list and details. startFlow must run
 * first: it makes the list, details and container models and the root screen the other methods
 * build on. Lists and banners call back through small environments that hold the coordinator
 * weakly, while the shared store carries selections and deep links as actions. The coordinator
 * owns the models and QML borrows them, so replaced ones are released to deleteLater after their
 * screen is let go. Modal screens and trade-flow steps share one presented slot, with a stack of
 * covered steps beneath it.
 */
#include "myschedulecoordinator.h"

#include "broadcastmessagelistviewmodel.h"
#include "myscheduleaction.h"
#include "myscheduleapprovedtimeoffsservice.h"
#include "myschedulecontainerviewmodel.h"
#include "myscheduleservice.h"
#include "myschedulestore.h"
#include "myschedulerows.h"
#include "shifttradeservice.h"
#include "shifttradesmapper.h"
#include "weeks/myscheduleweeksenvironment.h"
#include "weeks/myscheduleweeksmodel.h"
#include "tradeflowsprotocol.h"
#include "zantoofferservice.h"

#include "pay/payscreens.h"
#include "pay/zantobannerenvironment.h"
#include "pay/zantodetail.h"

#include "classic/classicscheduleenvironment.h"
#include "classic/classicschedulerows.h"
#include "classic/myscheduledetailsviewmodel.h"
#include "classic/myscheduleviewmodel.h"
#include "daydetails/myscheduledetailsnewdesignviewmodel.h"
#include "daydetails/myscheduleeveryoneelsetabsviewmodel.h"
#include "daydetails/myscheduledetailsservice.h"
#include "daydetails/shiftoverlapsservice.h"

#include "calendarsync/calendarsynctype.h"
#include "calendarsync/shiftscalendarsyncproxy.h"
#include "shell/client/clientservice.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/user/usersetting.h"
#include "shell/offers/offersservice.h"

#include "dto/broadcast/broadcastmessagedto.h"
#include "shell/registry/registry.h"
#include "uicore/alerts/erroralerts.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicomponents/alerts/alert.h"
#include "services/estimatedearingsservice.h"

#include "dto/schedule/shiftdto.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "reachability/reachabilitybridge.h"
#include "uicomponents/coordinators/navigationcontroller.h"
#include "uicomponents/coordinators/splitcontroller.h"

#include <QPointer>
#include <QJSEngine>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The app's alert presenter, held weakly: it is gone before a load still running when the app closes ends.
QPointer<ScreenAlertPresenter> screenAlertsOf(Registry &registry)
{
    // The shared pointer from resolve is a temporary, so only the weak one outlives this call. It
    // turns null when the presenter is destroyed, which is why the alert lambdas test it on each
    // use.
    return QPointer<ScreenAlertPresenter>(registry.resolve<ScreenAlertPresenter>().get());
}

// For example "DayDetailsPage.qml" becomes qrc:/qt/qml/Kelvaro/MySchedule/qml/DayDetailsPage.qml.
// The classic pages lie in a different folder and spell out their address themselves.
QUrl myScheduleQml(const QString &file)
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/MySchedule/qml/"_s + file);
}

// The view models live as long as their coordinator; QML only borrows them.
QVariant borrowed(QObject *object)
{
    // Objects without a parent can otherwise come under the QML engine's garbage collector, which
    // would then delete a model that a unique pointer here still owns.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return QVariant::fromValue(object);
}

/** The week list over its coordinator: the day details and the pay it opens. */
class CoordinatorWeeksEnvironment final : public MyScheduleWeeksEnvironment {
public:
    // The coordinator owns the week list, and the list's dependencies hold this environment. A
    // strong pointer back would close a cycle, and none of the three would be freed.
    CoordinatorWeeksEnvironment(
        std::weak_ptr<MyScheduleCoordinator> coordinator, std::shared_ptr<ShiftsCalendarSyncProxy> calendarSync)
        : m_coordinator(std::move(coordinator)), m_calendarSync(std::move(calendarSync))
    {
    }

    // The device calendar follows what the list has loaded (the proxy picks the newer or the older sync).
    void calendarSync() override
    {
        // The proxy is looked up as an optional service, so it may be null; the list then works
        // without following the device calendar.
        if (m_calendarSync)
            m_calendarSync->startSync(int(CalendarSyncType::scheduleLoaded));
    }
    void showDayDetails(MyScheduleDayRow day, std::optional<MyScheduleShiftsViewModel> shiftRow,
        std::optional<ShiftItemType> shiftType) override
    {
        // The lock keeps the coordinator alive to the end of the call; a tap that arrives after it
        // has gone does nothing.
        const auto coordinator = m_coordinator.lock();
        if (!coordinator)
            return;
        // The list knows the tapped card's kind best (a picked-up open shift is not a plain shift).
        if (shiftRow && shiftType)
            shiftRow->shiftType = *shiftType;
        // The day moves into a shared constant row, so a details screen can keep it after the list
        // has rebuilt its own rows.
        coordinator->showDayDetails(std::make_shared<const MyScheduleDayRow>(std::move(day)), std::move(shiftRow));
    }
    void showMyPay(Instant weekStart) override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->showMyPayView(weekStart);
    }
    // The list's info arrives by reference and is copied into the coordinator's optional
    // parameter, so the week screen does not depend on the list keeping it.
    void showWeekDetails(QString intervalTitle, const SchedulesInfoModel &schedulesInfo) override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->showWeekDetailsView(std::move(intervalTitle), schedulesInfo);
    }

private:
    std::weak_ptr<MyScheduleCoordinator> m_coordinator;
    std::shared_ptr<ShiftsCalendarSyncProxy> m_calendarSync;
};

/** The classic list over its coordinator and the screen's alert presenter. */
class CoordinatorClassicEnvironment final : public ClassicScheduleEnvironment {
public:
    // The presenter comes in as a shared pointer, but only a weak one is stored, so this
    // environment does not prolong its life.
    CoordinatorClassicEnvironment(std::weak_ptr<MyScheduleCoordinator> coordinator,
        std::shared_ptr<ScreenAlertPresenter> alerts, std::shared_ptr<ShiftsCalendarSyncProxy> calendarSync)
        : m_coordinator(std::move(coordinator)), m_alerts(alerts.get()), m_calendarSync(std::move(calendarSync))
    {
    }

    void showFailure(const std::exception_ptr &error) override
    {
        if (m_alerts)
            m_alerts->present(ErrorAlerts::alertFor(error, localized("Error")));
    }
    void calendarSync() override
    {
        if (m_calendarSync)
            m_calendarSync->startSync(int(CalendarSyncType::scheduleLoaded));
    }
    // Classic phones get a pushed screen from this call. On a classic tablet the coordinator's
    // showDayDetails returns without showing anything, because the column there follows the list
    // by itself.
    void showDayDetailsPhone(MyScheduleDayRow day, MyScheduleShiftsViewModel row) override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->showDayDetails(std::make_shared<const MyScheduleDayRow>(std::move(day)), std::move(row));
    }
    // Only brings the details column back when something else covers it; it selects no day.
    void loadDayDetailsPad() override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->loadDayDetailsViewPad();
    }
    void showWeekDetails(QString intervalTitle, std::optional<SchedulesInfoModel> schedulesInfo) override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->showWeekDetailsView(std::move(intervalTitle), std::move(schedulesInfo));
    }
    void showMyPay(Instant weekStart) override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->showMyPayView(weekStart);
    }

private:
    std::weak_ptr<MyScheduleCoordinator> m_coordinator;
    // The app's presenter goes before the module's last answers when the app closes: held weakly.
    QPointer<ScreenAlertPresenter> m_alerts;
    std::shared_ptr<ShiftsCalendarSyncProxy> m_calendarSync;
};

/** The pay-card banner over its coordinator and the screen's alert presenter. */
class CoordinatorZantoBannerEnvironment final : public ZantoBannerEnvironment {
public:
    CoordinatorZantoBannerEnvironment(
        std::weak_ptr<MyScheduleCoordinator> coordinator, std::shared_ptr<ScreenAlertPresenter> alerts)
        : m_coordinator(std::move(coordinator)), m_alerts(alerts.get())
    {
    }

    // The configuration is handed over by value, so the detail sheet has its own copy whatever the
    // container loads next.
    void showDetail(ZantoOrganizationConfigDTO config) override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->showZantoBannerDetail(std::move(config));
    }
    void showFailure(QString message) override
    {
        if (m_alerts)
            m_alerts->present(zantoFailureAlert(message));
    }

private:
    std::weak_ptr<MyScheduleCoordinator> m_coordinator;
    // The app's presenter goes before the module's last answers when the app closes: held weakly.
    QPointer<ScreenAlertPresenter> m_alerts;
};

/** A pushed day-details screen: its model goes with it, once the page has let go. */
class DayDetailsScreen final : public ScreenContainer {
public:
    // The model must not be null, because the destructor calls through it unconditionally. The
    // view already carries a bare pointer to the same model, so the two have to be passed
    // together.
    DayDetailsScreen(HostedView view, std::unique_ptr<QObject> model)
        : m_view(std::move(view)), m_model(std::move(model))
    {
    }
    // deleteLater puts the deletion off until control is back in the event loop. Deleting at once
    // would destroy the model while the page's bindings may still read it, or while one of its own
    // methods is closing the screen.
    ~DayDetailsScreen() override { m_model.release()->deleteLater(); }
    DayDetailsScreen(const DayDetailsScreen &) = delete;
    DayDetailsScreen &operator=(const DayDetailsScreen &) = delete;

    [[nodiscard]] HostedView hostedView() const override { return m_view; }

private:
    HostedView m_view;
    std::unique_ptr<QObject> m_model;
};

} // namespace

MyScheduleCoordinatorProtocol::~MyScheduleCoordinatorProtocol() = default;

// The base versions of these requests ignore their arguments and show nothing;
// MyScheduleCoordinator supplies the screens.
void MyScheduleCoordinatorProtocol::showDayDetails(
    std::shared_ptr<const MyScheduleDayRow>, std::optional<MyScheduleShiftsViewModel>)
{
}
void MyScheduleCoordinatorProtocol::showEveryoneElseView(std::shared_ptr<const MyScheduleDayRow>, bool, bool)
{
}

void MyScheduleCoordinatorProtocol::showReleaseFlow(
    std::shared_ptr<ShiftDTO>, QString, QString, QString, std::shared_ptr<const JobDTO>)
{
}

void MyScheduleCoordinatorProtocol::showPickupFlow(std::shared_ptr<ShiftDTO>, QString)
{
}

void MyScheduleCoordinatorProtocol::showSwapFlow(std::shared_ptr<ShiftDTO>, std::map<std::int64_t, QString>,
    std::vector<std::shared_ptr<const JobDTO>>, std::map<std::int64_t, QString>, QString)
{
}

MyScheduleTradeFlowsProtocol::~MyScheduleTradeFlowsProtocol() = default;

MyScheduleTradeFlowsProtocol::Hooks::~Hooks() = default;

// An empty flow has no model, and presentTradeFlow returns early on that, so a step that is not
// provided shows no modal.
MyScheduleTradeFlowsProtocol::Flow MyScheduleTradeFlowsProtocol::pendingTradeCard(PendingTrade)
{
    return {};
}

MyScheduleTradeFlowsProtocol::Flow MyScheduleTradeFlowsProtocol::olderReleaseModal(
    const older::Shift &, const QString &)
{
    return {};
}

MyScheduleTradeFlowsProtocol::Flow MyScheduleTradeFlowsProtocol::releaseOnboarding()
{
    return {};
}

MyScheduleTradeFlowsProtocol::Flow MyScheduleTradeFlowsProtocol::coworkerPicker(
    std::int64_t, std::optional<std::int64_t>)
{
    return {};
}

// No value means no coworker was picked, which is also the answer for an object that is not a
// picker.
std::optional<std::pair<std::int64_t, QString>> MyScheduleTradeFlowsProtocol::pickedCoworker(const QObject *)
{
    return std::nullopt;
}

// Shared ownership is required: the screens get weak_from_this, which would be empty without it,
// and moduleRootScreen calls shared_from_this, which would throw.
std::shared_ptr<MyScheduleCoordinator> MyScheduleCoordinator::create(bool isNewDesignEnabled, Dependencies deps)
{
    return std::shared_ptr<MyScheduleCoordinator>(new MyScheduleCoordinator(isNewDesignEnabled, std::move(deps)));
}

// The base class is initialised before the members, so it reads makeNavigationController while
// deps is still whole; only afterwards is deps moved into m_deps.
MyScheduleCoordinator::MyScheduleCoordinator(bool isNewDesignEnabled, Dependencies deps)
    : BaseNavigationCoordinator(deps.makeNavigationController)
    , m_isNewDesignEnabled(isNewDesignEnabled)
    , m_deps(std::move(deps))
    , m_splitContainer(std::make_shared<SplitController>())
{
    Q_ASSERT(m_deps.registry);
    // This one store goes to the container, the lists and the details models, so that an action
    // sent by one of them reaches the others.
    m_store = m_deps.registry->resolve<MyScheduleStoreProtocol>();
    // Both columns side by side, each half of the width.
    m_splitContainer->setPreferredDisplayMode(SplitNavigator::DisplayMode::allVisible);
    // A pick-up link the list has found its day for opens that day; a list that failed to load leaves the
    // tablet's column with no day. The subscription ends with the coordinator.
    m_store->subscribe(this, [this](const MyScheduleAction &action) {
        // Other kinds of action are ignored here; the models listen for those they need.
        if (action.kind == MyScheduleAction::Kind::showDayDetailsFromDeepLink)
            showDayDetailsFromDeepLink(action);
        else if (action.kind == MyScheduleAction::Kind::errorViewShowed)
            clearDetailsPane();
    });
}

void MyScheduleCoordinator::clearDetailsPane()
{
    // m_details is set only by startFlow on a tablet in the new design, so phones and the classic
    // column are left as they are.
    if (!isPad() || !m_details)
        return;
    // The selection is emptied before the column comes back, so the previous day does not show for
    // a moment.
    m_details->select(nullptr, std::nullopt);
    // Whatever else the column showed (a week's posting states) gives way to the empty details.
    if (m_detailsPaneScreen) {
        // The flag has to match what the column shows, because loadDayDetailsViewPad does nothing
        // while it is true.
        m_detailsPaneShown = true;
        m_splitContainer->showDetailViewController(m_detailsPaneScreen);
    }
}

void MyScheduleCoordinator::showDayDetailsFromDeepLink(const MyScheduleAction &action)
{
    // A link whose day was not found carries no row, and the screen stays as it is.
    if (!action.dayRow)
        return;
    // A copy, since the action is constant and shared with the store's other subscribers while the
    // kind is overwritten below.
    std::optional<MyScheduleShiftsViewModel> shiftRow = action.shiftRow;
    if (shiftRow && action.shiftType)
        shiftRow->shiftType = *action.shiftType;
    // A phone leaves whatever it shows over the list first, so Back returns to the list.
    if (!isPad()) {
        const std::shared_ptr<StackNavigator> navigation = navigationController();
        // With the list, a day and a week on the stack, three screens are cut to the first one,
        // and the day pushed below makes two. The cut is not animated, so the user sees just the
        // push. A stack holding only the root is left untouched.
        StackNavigator::Screens screens = navigation->viewControllers();
        if (screens.size() > 1) {
            screens.resize(1);
            navigation->setViewControllers(std::move(screens), false);
        }
    }
    showDayDetails(action.dayRow, std::move(shiftRow));
}

// Defined here, where the view-model types that the owning pointers delete are complete.
MyScheduleCoordinator::~MyScheduleCoordinator() = default;

QUrl MyScheduleCoordinator::moduleScreenPage()
{
    return myScheduleQml(u"MyScheduleModuleScreen.qml"_s);
}
QUrl MyScheduleCoordinator::containerPage()
{
    return myScheduleQml(u"MyScheduleContainerView.qml"_s);
}
// Fills the list slot when neither design's list model could be made.
QUrl MyScheduleCoordinator::listPage()
{
    return myScheduleQml(u"MyScheduleListPlaceholder.qml"_s);
}
QUrl MyScheduleCoordinator::weekListPage()
{
    return myScheduleQml(u"MyScheduleListView.qml"_s);
}
// The tablet's details column starts from this page, and startFlow replaces it as soon as a
// details model exists.
QUrl MyScheduleCoordinator::detailsPage()
{
    return myScheduleQml(u"MyScheduleDetailsPlaceholder.qml"_s);
}
QUrl MyScheduleCoordinator::splitPage()
{
    return myScheduleQml(u"MyScheduleSplitView.qml"_s);
}
QUrl MyScheduleCoordinator::broadcastMessagesPage()
{
    return myScheduleQml(u"BroadcastMessageListView.qml"_s);
}
// Serves both the tablet's column and the phone's pushed screen in the new design; both give it a
// model under "viewModel".
QUrl MyScheduleCoordinator::dayDetailsPage()
{
    return myScheduleQml(u"DayDetailsPage.qml"_s);
}
QUrl MyScheduleCoordinator::everyoneElsePage()
{
    return myScheduleQml(u"MyScheduleEveryoneElseTabsView.qml"_s);
}
QUrl MyScheduleCoordinator::classicListPage()
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/MySchedule/classic/qml/ClassicScheduleListView.qml"_s);
}
QUrl MyScheduleCoordinator::classicWeekDetailsPage()
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/MySchedule/classic/qml/ClassicWeekDetailsPage.qml"_s);
}
QUrl MyScheduleCoordinator::classicDetailsPage()
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/MySchedule/classic/qml/ClassicDayDetailsPage.qml"_s);
}

// Each call makes a separate model that the caller must own. startFlow keeps one for the tablet's
// column, while showDayDetails gives each pushed phone screen its own, which dies with that
// screen.
std::unique_ptr<MyScheduleDetailsNewDesignViewModel> MyScheduleCoordinator::makeDetailsModel()
{
    Registry &registry = *m_deps.registry;
    MyScheduleDetailsNewDesignViewModel::Dependencies deps;
    deps.auth = registry.resolve<AuthorizationProtocol>();
    deps.service = registry.resolve<MyScheduleDetailsServiceProtocol>();
    deps.tradeService = registry.resolve<ShiftTradeServiceProtocol>();
    deps.store = m_store;
    deps.earnings = registry.resolve<EstimatedEaringsServiceProtocol>();
    // Weak, because the coordinator may own this model: on a tablet it keeps it for the details
    // column.
    deps.coordinator = weak_from_this();
    deps.isPad = isPad();
    deps.offers = registry.resolve<OffersServiceProtocol>();
    deps.overlaps = registry.resolve<ShiftOverlapsServiceProtocol>();
    deps.spinner = registry.resolve<SpinnerPresenterProtocol>();
    // The presenter is looked up once, when the model is made. An alert raised by a late answer
    // after the presenter has gone is dropped.
    deps.showAlert = [alerts = screenAlertsOf(registry)](Alert alert) {
        if (alerts)
            alerts->present(std::move(alert));
    };
    return std::make_unique<MyScheduleDetailsNewDesignViewModel>(std::move(deps));
}

// A null day is allowed: startFlow passes none for the tablet's column, which takes its day from
// the list later. A phone passes the tapped day and row.
std::unique_ptr<MyScheduleDetailsViewModel> MyScheduleCoordinator::makeClassicDetailsModel(
    std::shared_ptr<const MyScheduleDayRow> dayRow, std::optional<MyScheduleShiftsViewModel> shiftRow)
{
    Registry &registry = *m_deps.registry;
    MyScheduleDetailsViewModel::Dependencies deps;
    deps.auth = registry.resolve<AuthorizationProtocol>();
    deps.service = registry.resolve<MyScheduleDetailsServiceProtocol>();
    deps.tradeService = registry.resolve<ShiftTradeServiceProtocol>();
    deps.store = m_store;
    deps.earnings = registry.resolve<EstimatedEaringsServiceProtocol>();
    deps.coordinator = weak_from_this();
    deps.isPad = isPad();
    deps.tradeFlows = registry.resolve<MyScheduleTradeFlowsProtocol>();
    deps.offers = registry.resolve<OffersServiceProtocol>();
    deps.overlaps = registry.resolve<ShiftOverlapsServiceProtocol>();
    deps.contacts = registry.resolve<ContactActionsServiceProtocol>();
    deps.spinner = registry.resolve<SpinnerPresenterProtocol>();
    deps.showAlert = [alerts = screenAlertsOf(registry)](Alert alert) {
        if (alerts)
            alerts->present(std::move(alert));
    };
    return std::make_unique<MyScheduleDetailsViewModel>(std::move(deps), std::move(dayRow), std::move(shiftRow));
}

// At most one of the two lists exists, since makeWeeksModel and makeClassicModel test the design
// flag in opposite ways. The placeholder remains for when the service or the authorization could
// not be resolved.
HostedView MyScheduleCoordinator::listView() const
{
    // The list of the design in use fills this slot; the classic list is still to come.
    if (m_weeks)
        return {weekListPage(), {{u"weeks"_s, borrowed(m_weeks.get())}}};
    if (m_classic)
        return {classicListPage(), {{u"viewModel"_s, borrowed(m_classic.get())}}};
    return {listPage(), {{u"isNewDesignEnabled"_s, m_isNewDesignEnabled}}};
}

// Run again by each startFlow. Releasing the old list first leaves m_weeks null, so an early
// return below ends with no list rather than with a stale one.
void MyScheduleCoordinator::makeWeeksModel()
{
    // A new root screen gets a new list; the previous one goes once its screen has.
    if (m_weeks)
        m_weeks.release()->deleteLater();
    Registry &registry = *m_deps.registry;
    const auto service = registry.resolve<MyScheduleServiceProtocol>();
    const auto auth = registry.resolve<AuthorizationProtocol>();
    // The classic design stops here. The authorization is checked as well because the sections
    // builder and the trades mapper are both constructed from it.
    if (!m_isNewDesignEnabled || !service || !auth)
        return;
    MyScheduleWeeksDependencies deps;
    deps.service = service;
    deps.tradeService = registry.resolve<ShiftTradeServiceProtocol>();
    deps.builder = std::make_shared<MyScheduleSectionsBuilder>(auth);
    deps.tradesMapper = std::make_shared<ShiftTradesMapper>(auth, nullptr);
    deps.approvedTimeOffs = registry.resolve<MyScheduleApprovedTimeOffsServiceProtocol>();
    deps.store = m_store;
    deps.auth = auth;
    deps.userSettings = registry.resolve<UserSettingsProtocol>();
    deps.notificationCenter = m_deps.notificationCenter;
    deps.idiom = m_deps.idiom;
    // The environment gets a weak pointer, as this coordinator owns the list being built.
    deps.environment = std::make_shared<CoordinatorWeeksEnvironment>(
        weak_from_this(), registry.resolveOptional<ShiftsCalendarSyncProxy>());
    m_weeks = std::make_unique<MyScheduleWeeksModel>(std::move(deps));
}

// The counterpart of makeWeeksModel, with the design test reversed. With the new design on, that
// method builds its list and this one stops at the check, leaving m_classic null; with it off, the
// roles swap.
void MyScheduleCoordinator::makeClassicModel()
{
    // A new root screen gets a new list; the previous one goes once its screen has.
    if (m_classic)
        m_classic.release()->deleteLater();
    Registry &registry = *m_deps.registry;
    const auto service = registry.resolve<MyScheduleServiceProtocol>();
    const auto auth = registry.resolve<AuthorizationProtocol>();
    if (m_isNewDesignEnabled || !service || !auth)
        return;
    ClassicScheduleDependencies deps;
    deps.service = service;
    deps.tradeService = registry.resolve<ShiftTradeServiceProtocol>();
    deps.builder = std::make_shared<MyScheduleSectionsBuilder>(auth);
    deps.tradesMapper = std::make_shared<ShiftTradesMapper>(auth, nullptr);
    deps.approvedTimeOffs = registry.resolve<MyScheduleApprovedTimeOffsServiceProtocol>();
    deps.store = m_store;
    deps.auth = auth;
    deps.notificationCenter = m_deps.notificationCenter;
    deps.idiom = m_deps.idiom;
    // Unlike the week list's environment, this one also takes the alert presenter, because the
    // classic list reports its loading failures through it.
    deps.environment = std::make_shared<CoordinatorClassicEnvironment>(weak_from_this(),
        registry.resolve<ScreenAlertPresenter>(), registry.resolveOptional<ShiftsCalendarSyncProxy>());
    deps.spinner = registry.resolve<SpinnerPresenterProtocol>();
    m_classic = std::make_unique<MyScheduleViewModel>(std::move(deps));
}

// The details are computed once and passed by value as a property, so this screen has no model to
// own or delete. The page gets the coordinator itself in order to close.
void MyScheduleCoordinator::showWeekDetailsView(QString intervalTitle, std::optional<SchedulesInfoModel> schedulesInfo)
{
    const ClassicWeekDetails details = ClassicScheduleRows::weekDetails(intervalTitle, schedulesInfo);
    auto screen = toViewController({classicWeekDetailsPage(),
        {{u"details"_s, QVariant::fromValue(details)}, {u"isPad"_s, isPad()}, {u"coordinator"_s, borrowed(this)}}});
    if (isPad()) {
        // Marks the day's details as covered. Without this, loadDayDetailsViewPad would take them
        // for visible and return, and the week would stay in the column.
        m_detailsPaneShown = false;
        m_splitContainer->showDetailViewController(std::move(screen));
        return;
    }
    navigationController()->pushViewController(std::move(screen), true);
}

void MyScheduleCoordinator::loadDayDetailsViewPad()
{
    // Three cases need nothing: a phone has no column, the details may already be showing, and
    // without a details model no screen was kept to bring back.
    if (!isPad() || m_detailsPaneShown || !m_detailsPaneScreen)
        return;
    m_detailsPaneShown = true;
    m_splitContainer->showDetailViewController(m_detailsPaneScreen);
}

// The order matters: the list models come first, because listView and the choice of details column
// read them; then the content slot is filled; then the dependencies move into the container model;
// and the navigation stack comes last, because its root page borrows that model.
std::shared_ptr<ScreenContainer> MyScheduleCoordinator::startFlow()
{
    Registry &registry = *m_deps.registry;
    const std::weak_ptr<MyScheduleCoordinator> self = weak_from_this();

    MyScheduleContainerViewModel::Dependencies container;
    // The container gets a bare pointer, so another owner has to keep the bridge alive for as long
    // as the container uses it.
    container.reachabilityBridge = registry.resolve<ReachabilityBridge>().get();
    container.zantoService = registry.resolve<ZantoServiceProtocol>();
    container.zantoActions = makeZantoBannerActions(
        registry, std::make_shared<CoordinatorZantoBannerEnvironment>(self, registry.resolve<ScreenAlertPresenter>()));
    container.clientService = registry.resolve<ClientServiceProtocol>();
    container.store = m_store;
    container.selectStore = registry.resolve<SelectStoreViewModelProtocol>();
    container.selectStoreSpinner = registry.resolve<SpinnerPresenterProtocol>();
    container.notificationCenter = m_deps.notificationCenter;
    container.coordinator = self;
    container.title = m_isNewDesignEnabled ? localized("My Schedule") : localized("MySchedule");
    container.isNewDesignEnabled = m_isNewDesignEnabled;
    container.isPad = isPad();
    // Both are called whatever the design; the one that does not apply returns early and leaves
    // its pointer null.
    makeWeeksModel();
    makeClassicModel();
    if (isPad()) {
        // Stays in use only if neither branch below finds a details model to show.
        HostedView details{detailsPage(), {{u"isNewDesignEnabled"_s, m_isNewDesignEnabled}}};
        if (m_classic) {
            // The classic details column: its day-part control over the day's details, which follow the list.
            if (m_classicDetailsOwner)
                m_classicDetailsOwner.release()->deleteLater();
            // No day yet: the model starts empty, and the store it shares with the list brings the
            // selection.
            m_classicDetailsOwner = makeClassicDetailsModel(nullptr, std::nullopt);
            details = {classicDetailsPage(), {{u"viewModel"_s, borrowed(m_classicDetailsOwner.get())}}};
            // The wrapped screen is kept, so that after a week or a coworkers screen has covered
            // it, the very same screen can return with its state.
            m_detailsPaneScreen = toViewController(details);
            m_detailsPaneShown = true;
        } else if (m_isNewDesignEnabled) {
            // One model serves the details column; the list's selections reach it on the bus.
            if (m_detailsOwner)
                m_detailsOwner.release()->deleteLater();
            m_detailsOwner = makeDetailsModel();
            // A second, non-owning handle to the same model. clearDetailsPane and showDayDetails
            // test it to tell whether the new design's column exists.
            m_details = m_detailsOwner.get();
            details = {dayDetailsPage(), {{u"viewModel"_s, borrowed(m_details.data())}}};
            m_detailsPaneScreen = toViewController(details);
            m_detailsPaneShown = true;
        }
        // With a details model the kept screen goes in, so that later calls restore the one really
        // in the column. Wrapping the same view again would give the split a second, different
        // screen.
        m_splitContainer->setViewControllers(
            {toViewController(listView()), m_classic || m_details ? m_detailsPaneScreen : toViewController(details)});
        // Only the split's properties are used; the page is the module's own split view.
        const HostedView split = m_splitContainer->hostedView();
        container.contentPage = splitPage();
        container.contentProperties = split.properties;
    } else {
        // A phone has no details column: the list itself is the content, and details are pushed
        // over the container.
        const HostedView list = listView();
        container.contentPage = list.page;
        container.contentProperties = list.properties;
    }
    // A new root screen gets a new model; the previous one goes once its screen has.
    if (m_containerOwner)
        m_containerOwner.release()->deleteLater();
    m_containerOwner = std::make_unique<MyScheduleContainerViewModel>(std::move(container));
    m_container = m_containerOwner.get();

    // The whole stack is replaced without animation, so starting again also drops screens pushed
    // during the previous run.
    std::shared_ptr<StackNavigator> navigation = navigationController();
    navigation->setViewControllers(
        {toViewController(
            {containerPage(), {{u"viewModel"_s, borrowed(m_container.data())}, {u"coordinator"_s, borrowed(this)}}})},
        false);
    return navigation;
}

ModuleRootScreen MyScheduleCoordinator::moduleRootScreen()
{
    // Must come first, since it creates the container model and the stack that the properties
    // below point to.
    std::shared_ptr<ScreenContainer> root = startFlow();
    // A cross-cast, because QML needs the navigation controller as a QObject while startFlow
    // returns it as a ScreenContainer. The bare pointer stays valid after root is moved, because
    // moving a shared pointer does not move the object.
    QObject *stack = dynamic_cast<QObject *>(root.get());
    ModuleRootScreen screen;
    screen.page = moduleScreenPage();
    screen.properties = {
        {u"navigationController"_s, borrowed(stack)},
        {u"viewModel"_s, borrowed(m_container.data())},
        {u"coordinator"_s, borrowed(this)},
    };
    // Other objects made here hold the coordinator weakly, so this is what keeps it and its models
    // alive while the screen is in use. A pair destroys its second member first, so this hold on
    // the root screen ends before the hold on the coordinator.
    screen.keepAlive
        = std::make_shared<std::pair<std::shared_ptr<MyScheduleCoordinator>, std::shared_ptr<ScreenContainer>>>(
            shared_from_this(), std::move(root));
    return screen;
}

void MyScheduleCoordinator::showBroadcastMessagesView(std::vector<BroadcastMessageDTO> messages)
{
    Registry &registry = *m_deps.registry;
    BroadcastMessageListViewModel::Dependencies deps;
    deps.service = registry.resolve<ClientServiceProtocol>();
    deps.store = m_store;
    deps.coordinator = weak_from_this();
    deps.trackScreen = broadcastScreenTracker(registry);
    // The model is made first because the screen stores its address. Moving the unique pointer
    // into present afterwards does not change that address.
    auto model = std::make_unique<BroadcastMessageListViewModel>(std::move(messages), std::move(deps));
    auto screen = toViewController({broadcastMessagesPage(), {{u"viewModel"_s, borrowed(model.get())}}});
    present(std::move(screen), std::move(model));
}

void MyScheduleCoordinator::showMyPayView(Instant date)
{
    // The coordinator will own the pay model, so the close callback holds it weakly to avoid a
    // cycle. Closing from the page comes back here as dismissModal.
    PayScreen pay = makeMyPayScreen(*m_deps.registry, date, [self = weak_from_this()] {
        if (const auto coordinator = self.lock())
            coordinator->dismissModal();
    });
    auto screen = toViewController({pay.page, {{u"viewModel"_s, borrowed(pay.model.get())}}});
    present(std::move(screen), std::move(pay.model));
}

void MyScheduleCoordinator::showZantoBannerDetail(ZantoOrganizationConfigDTO config)
{
    PayScreen detail = makeZantoDetailScreen(*m_deps.registry, std::move(config), [self = weak_from_this()] {
        if (const auto coordinator = self.lock())
            coordinator->dismissModal();
    });
    auto screen = toViewController({detail.page, {{u"viewModel"_s, borrowed(detail.model.get())}}});
    present(std::move(screen), std::move(detail.model));
}

// Replaces whatever is presented, so one modal shows at a time. Covered flow steps in
// m_presentedBeneath are left alone, which lets a flow replace its top step without losing the
// ones under it.
void MyScheduleCoordinator::present(std::shared_ptr<ScreenContainer> screen, std::unique_ptr<QObject> model)
{
    // The screen goes first: its page binds to the model until it is gone.
    m_presented = std::move(screen);
    // Sent once the new screen is in place and before the old model goes, so QML reads the new
    // page and lets go of the old one while its model still exists.
    Q_EMIT presentedChanged();
    // Deferred deletion also covers a model that asked for the next screen from one of its own
    // methods. The null check is needed because after a push or a dismissal no model is held.
    if (m_presentedModel)
        m_presentedModel.release()->deleteLater();
    m_presentedModel = std::move(model);
}

void MyScheduleCoordinator::showReleaseFlow(std::shared_ptr<ShiftDTO> shift, QString dayPartName, QString scheduleName,
    QString timeInterval, std::shared_ptr<const JobDTO> job)
{
    // The flow is made in its own statement, before flows is moved into presentTradeFlow, because
    // making it still needs the pointer.
    if (auto flows = m_deps.registry->resolve<MyScheduleTradeFlowsProtocol>()) {
        auto flow = flows->releaseFlow(std::move(shift), std::move(dayPartName), std::move(scheduleName),
            std::move(timeInterval), std::move(job), m_isNewDesignEnabled);
        presentTradeFlow(std::move(flows), std::move(flow));
    }
}

void MyScheduleCoordinator::showPickupFlow(std::shared_ptr<ShiftDTO> shift, QString title)
{
    if (auto flows = m_deps.registry->resolve<MyScheduleTradeFlowsProtocol>()) {
        auto flow = flows->pickupFlow(std::move(shift), std::move(title), m_isNewDesignEnabled);
        presentTradeFlow(std::move(flows), std::move(flow));
    }
}

void MyScheduleCoordinator::showSwapFlow(std::shared_ptr<ShiftDTO> shift, std::map<std::int64_t, QString> employeeNames,
    std::vector<std::shared_ptr<const JobDTO>> jobs, std::map<std::int64_t, QString> dayPartNames, QString scheduleName)
{
    if (auto flows = m_deps.registry->resolve<MyScheduleTradeFlowsProtocol>()) {
        auto flow = flows->swapFlow(std::move(shift), std::move(employeeNames), m_isNewDesignEnabled, std::move(jobs),
            std::move(dayPartNames), std::move(scheduleName));
        presentTradeFlow(std::move(flows), std::move(flow));
    }
}

// The way back from one flow step to the coordinator. next replaces the step shown, push covers it
// and keeps it for later, closed goes back one step or ends the flow, and succeeded ends the whole
// flow.
class MyScheduleCoordinator::FlowHooks final : public MyScheduleTradeFlowsProtocol::Hooks {
public:
    FlowHooks(std::weak_ptr<MyScheduleCoordinator> coordinator, std::shared_ptr<MyScheduleTradeFlowsProtocol> flows,
        std::size_t depth)
        : m_coordinator(std::move(coordinator)), m_flows(std::move(flows)), m_depth(depth)
    {
    }

    // The depth tells the coordinator which step asks to close, so a late request from a covered
    // step cannot close the one above it.
    void closed() override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->closeTradeFlowStep(m_depth);
    }
    void succeeded() override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->dismissFlowAfterSuccess();
    }
    void next(MyScheduleTradeFlowsProtocol::Flow flow) override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->presentTradeFlow(m_flows, std::move(flow));
    }
    void push(MyScheduleTradeFlowsProtocol::Flow flow) override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->pushTradeFlow(m_flows, std::move(flow));
    }

private:
    std::weak_ptr<MyScheduleCoordinator> m_coordinator;
    std::shared_ptr<MyScheduleTradeFlowsProtocol> m_flows;
    /** How many steps of the flow lie under this one. */
    std::size_t m_depth;
};

void MyScheduleCoordinator::presentTradeFlow(
    std::shared_ptr<MyScheduleTradeFlowsProtocol> flows, MyScheduleTradeFlowsProtocol::Flow flow)
{
    // An empty flow, such as the protocol's base versions return, presents nothing and leaves the
    // current screen in place.
    if (!flows || !flow.model)
        return;
    // Taken before flow.model is moved into present; the hooks and the page both need the address.
    // The depth given to the hooks is the number of covered steps at this moment: 0 for the first
    // step, 1 after one push.
    QObject *model = flow.model.get();
    // The registry makes the flows anew for each lookup: the later steps keep the one that made the first.
    flows->follow(model, this, std::make_shared<FlowHooks>(weak_from_this(), flows, m_presentedBeneath.size()));
    auto screen = toViewController({flow.page, {{u"viewModel"_s, borrowed(model)}}});
    present(std::move(screen), std::move(flow.model));
}

void MyScheduleCoordinator::pushTradeFlow(
    std::shared_ptr<MyScheduleTradeFlowsProtocol> flows, MyScheduleTradeFlowsProtocol::Flow flow)
{
    // A push needs a shown step to cover. Once the flow has been dismissed, a late push is dropped
    // rather than opening a modal by itself.
    if (!flows || !flow.model || !m_presented)
        return;
    // The step shown keeps its model (a swap's loaded candidates) for when the user comes back to it.
    m_presentedBeneath.emplace_back(std::move(m_presented), std::move(m_presentedModel));
    // Moving the pair onto the stack left both presented members null, so present finds no old
    // model to delete. It also has to come first, because the new step's depth is read from the
    // stack's size.
    presentTradeFlow(std::move(flows), std::move(flow));
}

// With three steps open, two lie beneath and the top one has depth 2. Its close matches the size,
// brings back the step of depth 1 and leaves one beneath, so the numbers agree again. A close from
// depth 1 while two lie beneath is ignored, and depth 0 dismisses everything.
void MyScheduleCoordinator::closeTradeFlowStep(std::size_t depth)
{
    // Only the step shown closes; the first step's close ends the flow.
    if (depth == 0 || depth != m_presentedBeneath.size()) {
        if (depth == 0)
            dismissModal();
        return;
    }
    // The pair is moved out before pop_back destroys its place in the vector. present then shows
    // the earlier screen with its model and schedules the closed step's model for deletion.
    auto [screen, model] = std::move(m_presentedBeneath.back());
    m_presentedBeneath.pop_back();
    present(std::move(screen), std::move(model));
}

void MyScheduleCoordinator::dismissFlowAfterSuccess()
{
    // A success that comes in after the user closed the flow leaves the screen as the user left it.
    if (!m_presented)
        return;
    dismissModal();
    // On a phone the day's details under the flow close as well; the reload the flow posted refreshes the list.
    if (!isPad())
        navigationController()->popViewController(true);
}

void MyScheduleCoordinator::dismissModal()
{
    // Makes a repeated dismissal harmless: neither the signal nor the clean-up runs twice.
    if (!m_presented)
        return;
    // Cleared before the signal, so presentedPage already answers with an empty address when QML
    // reads it again.
    m_presented.reset();
    Q_EMIT presentedChanged();
    if (m_presentedModel)
        m_presentedModel.release()->deleteLater();
    // The flow's earlier steps go with it.
    for (auto &[screen, model] : m_presentedBeneath)
        if (model)
            model.release()->deleteLater();
    // The covered screens go now and their models once the event loop runs. Emptying the stack
    // also makes the next flow start at depth 0 again.
    m_presentedBeneath.clear();
}

// A phone first leaves the pushed details screen, so the store switcher does not open beneath it;
// a tablet has nothing to pop. The request itself travels as an action on the store.
void MyScheduleCoordinator::showSelectStoreView(bool isPad)
{
    if (!isPad)
        navigationController()->popViewController(true);
    m_store->send(MyScheduleAction::of(MyScheduleAction::Kind::switchStore));
}

// Has an effect on a phone only. On a tablet the week stays in the column until a day's details
// replace it.
void MyScheduleCoordinator::closeWeekDetails()
{
    dismissView(isPad());
}

void MyScheduleCoordinator::dismissView(bool isPad)
{
    if (!isPad)
        navigationController()->popViewController(true);
}

// Picks one of four ways: coworkers only, a selection sent to the tablet's column, a classic
// screen pushed on a phone, or a new-design screen pushed with its own model. The order of the
// checks matters, since each one relies on the cases before it having returned.
void MyScheduleCoordinator::showDayDetails(
    std::shared_ptr<const MyScheduleDayRow> dayRow, std::optional<MyScheduleShiftsViewModel> shiftRow)
{
    if (!dayRow)
        return;
    if (m_isNewDesignEnabled && !shiftRow) {
        // A day the user does not work: its coworkers alone.
        const bool hasOpenShifts = std::ranges::any_of(dayRow->shiftRows, [](const MyScheduleShiftsViewModel &row) {
            // One open shift among the day's rows is enough for true; a day without rows gives
            // false.
            return row.shiftType.kind() == ShiftItemType::Kind::available;
        });
        // The flag is worked out beforehand because dayRow is moved away in this call. The last
        // argument marks the day as one the user is not scheduled for.
        showEveryoneElseView(std::move(dayRow), hasOpenShifts, false);
        return;
    }
    if (isPad() && m_details) {
        // The column may show a week's posting states: the day's details come back in its place.
        loadDayDetailsViewPad();
        // Copied out before the call below moves shiftRow. Reading it among the arguments would
        // depend on their order of evaluation, which the language leaves open.
        std::optional<ShiftItemType> kind;
        if (shiftRow)
            kind = shiftRow->shiftType;
        // The column's model is not called directly: it listens on the store, so the list and the
        // details hear of the same selection.
        m_store->send(MyScheduleAction::shiftSelected(*dayRow, std::move(shiftRow), std::move(kind)));
        return;
    }
    if (!m_isNewDesignEnabled) {
        // A tablet's classic column follows the list's days; a phone pushes the screen with its day and row.
        if (isPad())
            return;
        std::unique_ptr<QObject> classic = makeClassicDetailsModel(std::move(dayRow), std::move(shiftRow));
        // The view takes the model's address before the model is moved into the screen that will
        // own it.
        HostedView view{classicDetailsPage(), {{u"viewModel"_s, borrowed(classic.get())}}};
        navigationController()->pushViewController(std::make_shared<DayDetailsScreen>(view, std::move(classic)), true);
        return;
    }
    auto model = makeDetailsModel();
    // Selected before the page exists, so the page finds its day on the first read.
    model->select(std::move(dayRow), std::move(shiftRow));
    HostedView view{dayDetailsPage(), {{u"viewModel"_s, borrowed(model.get())}}};
    navigationController()->pushViewController(std::make_shared<DayDetailsScreen>(view, std::move(model)), true);
}

// isAvailable says whether the day has open shifts, and scheduled whether the user works that day;
// the model turns the latter into its day status. Without a day nothing is shown.
void MyScheduleCoordinator::showEveryoneElseView(
    std::shared_ptr<const MyScheduleDayRow> day, bool isAvailable, bool scheduled)
{
    if (!day)
        return;
    Registry &registry = *m_deps.registry;
    MyScheduleEveryoneElseTabsViewModel::Dependencies deps;
    deps.auth = registry.resolve<AuthorizationProtocol>();
    deps.service = registry.resolve<MyScheduleDetailsServiceProtocol>();
    deps.contacts = registry.resolve<ContactActionsServiceProtocol>();
    deps.isPad = isPad();
    // Back: a phone pops the screen; a tablet's column shows the day's details it covered.
    deps.close = [self = weak_from_this()] {
        const auto coordinator = self.lock();
        if (!coordinator)
            return;
        if (coordinator->isPad())
            coordinator->loadDayDetailsViewPad();
        else
            coordinator->navigationController()->popViewController(true);
    };
    using DayStatus = MyScheduleEveryoneElseTabsViewModel::DayStatus;
    auto model = std::make_unique<MyScheduleEveryoneElseTabsViewModel>(
        std::move(deps), std::move(day), isAvailable, scheduled ? DayStatus::Scheduled : DayStatus::Unscheduled);
    HostedView view{everyoneElsePage(), {{u"viewModel"_s, borrowed(model.get())}}};
    // The screen owns the model, so popping it, or putting something else in the column, releases
    // both.
    auto screen = std::make_shared<DayDetailsScreen>(view, std::move(model));
    if (isPad()) {
        // Over the details column, which comes back with the next day chosen or the screen's Back.
        if (scheduled && !m_detailsPaneShown)
            return;
        // Cleared so that Back, or the next day chosen, can bring the details column back through
        // loadDayDetailsViewPad.
        m_detailsPaneShown = false;
        m_splitContainer->showDetailViewController(std::move(screen));
        return;
    }
    navigationController()->pushViewController(std::move(screen), true);
}

// Null on a phone, in the classic design and before startFlow; the models of pushed phone screens
// are not reachable here.
MyScheduleDetailsNewDesignViewModel *MyScheduleCoordinator::detailsViewModel() const
{
    return m_details.data();
}

// Null unless startFlow built the classic column on a tablet.
MyScheduleDetailsViewModel *MyScheduleCoordinator::classicDetailsViewModel() const
{
    return m_classicDetailsOwner.get();
}

MyScheduleContainerViewModel *MyScheduleCoordinator::containerViewModel() const
{
    return m_container.data();
}

// An empty address means no modal is open. QML reads it together with presentedProperties whenever
// presentedChanged is sent.
QUrl MyScheduleCoordinator::presentedPage() const
{
    return m_presented ? m_presented->hostedView().page : QUrl();
}

QVariantMap MyScheduleCoordinator::presentedProperties() const
{
    return m_presented ? m_presented->hostedView().properties : QVariantMap();
}

} // namespace kv
