// The classic day details' pending trades, offscreen on phone and tablet: each card from the day's
// load to its request over real HTTP, one request however often it is pressed, the schedule reloaded
// and the day left (phone) or shown again (tablet) after it, a refusal in the kit's error alert, and
// the one-time sheet before the first release to a coworker. Pictures in screenshots/trades/.

#include "tradestestsupport.h"

#include "kvkit/uicomponents/quickscene.h"

#include "foundation/deviceenvironment.h"

#include "trades/tradeflowfactory.h"

#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/util/userdefaults.h"
#include "myschedule/classic/myscheduledetailsviewmodel.h"
#include "uicomponents/alerts/alert.h"
#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/daydetails/shiftoverlapsservice.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/myschedulerows.h"
#include "myschedule/shifttradeservice.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)

namespace kv::test {
namespace {

/** Where the cards ask to go after a withdrawal. */
class ClassicCardsCoordinator final : public MyScheduleCoordinatorProtocol {
public:
    [[nodiscard]] bool isNewDesignEnabled() const override { return false; }
    void showBroadcastMessagesView(std::vector<BroadcastMessageDTO>) override {}
    void showSelectStoreView(bool) override {}
    void dismissModal() override {}
    void dismissView(bool isPad) override { dismissed.push_back(isPad); }

    std::vector<bool> dismissed;
};

struct ClassicDevice {
    const char *name;
    QSize size;
    bool isPad;
};

class ClassicTradeCards : public TradesFixture, public testing::WithParamInterface<ClassicDevice> {
protected:
    ClassicTradeCards()
    {
        testserver::registerOfferRoutes(harness.server);
        testserver::registerDayDetailsRoutes(harness.server);
        auth->user = 77;
        auth->employeePermissions.insert(152); // end times shown
        m_engine.addImportPath(u"qrc:/qt/qml"_qs);
    }

    ~ClassicTradeCards() override
    {
        if (m_window)
            closeWindow(m_window);
    }

    [[nodiscard]] TradeFlowFactory factory() const
    {
        return TradeFlowFactory({auth, requests, store, tradeService, analytics});
    }

    /** The day details' gateway over the loopback server. */
    [[nodiscard]] std::shared_ptr<MyScheduleDetailsService> detailsService() const
    {
        return std::make_shared<MyScheduleDetailsService>(auth,
            MyScheduleDetailsService::Layers{
                std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session),
                std::make_shared<ClientCacheLayer>(harness.network, harness.session),
                std::make_shared<EmployeeCacheLayer>(harness.network, harness.session),
                std::make_shared<OffersCacheLayer>(harness.network, harness.session),
                std::make_shared<ShiftsCacheLayer>(harness.network, harness.session),
            },
            harness.network, harness.session);
    }

    /** The classic day details of `shift`'s day, on screen, loaded; `openShift` lists it as one to pick up. */
    MyScheduleDetailsViewModel *open(const ShiftDTOPtr &shift, bool openShift = false)
    {
        if (m_window)
            closeWindow(m_window);
        MyScheduleDetailsViewModel::Dependencies deps;
        deps.auth = auth;
        deps.service = detailsService();
        deps.tradeService = tradeService;
        deps.store = store;
        deps.coordinator = coordinator;
        // A phone's screen is made with its day and row; the tablet's column follows the list, so it is
        // handed the day as the list does.
        const bool isPad = GetParam().isPad;
        deps.isPad = isPad;
        deps.tradeFlows = std::make_shared<TradeFlows>(factory());
        deps.overlaps = std::make_shared<ShiftOverlapsService>(auth, deps.service);
        deps.showAlert = [this](Alert alert) { shownAlerts.append(alert.message); };
        auto day = std::make_shared<MyScheduleDayRow>();
        day->date = wallClock(scheduleZone, 2026, 3, 9);
        day->timeZone = scheduleZone;
        day->shiftRows.push_back(MyScheduleShiftsViewModel{day->date,
            openShift ? ShiftItemType::available(scheduleDayPart(1, 6), {shift})
                      : ShiftItemType::regular(scheduleDayPart(1, 6), shift),
            nullptr, std::nullopt});
        m_details = isPad ? std::make_unique<MyScheduleDetailsViewModel>(std::move(deps))
                          : std::make_unique<MyScheduleDetailsViewModel>(std::move(deps), day, day->shiftRows.front());
        m_engine.rootContext()->setContextProperty(u"detailsModel"_qs, m_details.get());
        m_window = loadWindow(m_engine, "Kelvaro.MySchedule", GetParam().size,
            "color: \"white\"\nClassicDayDetailsPage { anchors.fill: parent; viewModel: detailsModel }");
        EXPECT_TRUE(m_window);
        if (!m_window)
            return nullptr;
        if (isPad)
            store->send(MyScheduleAction::daySelected(*day, true));
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return m_details->hasRow() && !m_details->loading() && !m_details->cards().isEmpty(); }, 20000));
        // What the column told the list on its way to the day is not what a card sends.
        sent.clear();
        EXPECT_TRUE(shownAlerts.isEmpty()) << shownAlerts.join(u'\n').toStdString();
        return m_details.get();
    }

    /** The classic model of the day's one card. */
    template <class Model> Model *classicModel() const
    {
        if (!m_details || m_details->cards().size() != 1)
            return nullptr;
        return qobject_cast<Model *>(m_details->cards().front()->classicModel());
    }

    [[nodiscard]] QQuickItem *find(const QString &name) const { return findItem(m_window.get(), name); }

    [[nodiscard]] bool shows(const QString &name) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *item = find(name);
                return item && item->isVisible() && item->height() > 0;
            },
            10000);
    }

    void tapOn(const QString &name)
    {
        ASSERT_TRUE(shows(name)) << name.toStdString();
        tap(m_window.get(), find(name));
    }

    void screenshot(const QString &name)
    {
        const QString folder
            = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/trades"_qs);
        QDir().mkpath(folder);
        QTest::qWait(100);
        const QImage image = m_window->grabWindow();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QDir(folder).filePath(name + u'-' + QString::fromLatin1(GetParam().name) + u".png")));
    }

    [[nodiscard]] qsizetype sentTo(const QByteArray &method, const QString &path) const
    {
        qsizetype n = 0;
        for (const auto &request : tradeRequests())
            n += request.method == method && request.path == path;
        return n;
    }

    /**
     * Taps `button` twice, as a double tap, and waits for its one request, the reload and the way out of the
     * day. A `spinner` given must be up while the request runs.
     */
    void pressTwiceAndExpectOneRequest(
        const QString &button, const QByteArray &method, const QString &path, const QString &spinner = {})
    {
        bool spun = false;
        QQuickItem *indicator = spinner.isEmpty() ? nullptr : find(spinner);
        if (!spinner.isEmpty()) {
            ASSERT_TRUE(indicator) << spinner.toStdString();
            EXPECT_FALSE(indicator->isVisible());
            QObject::connect(indicator, &QQuickItem::visibleChanged, indicator,
                [&spun, indicator] { spun = spun || indicator->isVisible(); });
        }
        tapOn(button);
        tapAtOnce(m_window.get(), find(button));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo(method, path) == 1; }, 10000)) << path.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sent.empty(); }, 10000));
        QTest::qWait(300);
        EXPECT_EQ(sentTo(method, path), 1) << "a second tap while the first ran sends nothing";
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().kind, MyScheduleAction::Kind::reloadData) << "the schedule under the details reloads";
        EXPECT_EQ(coordinator->dismissed, std::vector<bool>{GetParam().isPad});
        if (indicator) {
            EXPECT_TRUE(spun) << "the spinner was up while the request ran";
            EXPECT_FALSE(indicator->isVisible());
            QObject::disconnect(indicator, &QQuickItem::visibleChanged, indicator, nullptr);
        }
        sent.clear();
        coordinator->dismissed.clear();
    }

    static ShiftDTOPtr ownShift(std::int64_t id, const QString &start, std::vector<ShiftTradeDTO> trades)
    {
        auto shift = scheduleShift(id, u"2026-03-09"_qs, start, 480);
        shift->ownerID = 77;
        // Ann's cashier shift of the server's schedule.
        shift->jobID = 7;
        shift->roleID = 3;
        shift->locationID = 11;
        shift->dayPartID = 2;
        shift->trades = std::move(trades);
        return shift;
    }

    std::shared_ptr<ShiftTradeService> tradeService
        = std::make_shared<ShiftTradeService>(harness.network, harness.session);
    std::shared_ptr<ClassicCardsCoordinator> coordinator = std::make_shared<ClassicCardsCoordinator>();
    // The day before the cards' day, so a swap's offered shift is still to come.
    const ScopedDeviceEnvironment m_device{deviceAt(wallClock(scheduleZone, 2026, 3, 8, 12))};
    QQmlEngine m_engine;
    std::unique_ptr<MyScheduleDetailsViewModel> m_details;
    QStringList shownAlerts;
    std::unique_ptr<QQuickWindow> m_window;
};

TEST_P(ClassicTradeCards, EachPendingTradeCardSendsItsRequestOnceAndReloadsTheSchedule)
{
    // A pending release of the user's shift.
    ASSERT_TRUE(open(ownShift(5001, u"09:00"_qs, {ShiftTradeDTO{{}, {}, ShiftTradeType::release, {}}})));
    ASSERT_TRUE(shows(u"classicCancelReleaseCard"_qs));
    auto *release = classicModel<MyScheduleCancelReleaseViewModel>();
    ASSERT_TRUE(release);
    EXPECT_EQ(release->panel().title, u"My Shift"_qs);
    EXPECT_EQ(release->panel().statusText, u"Shift Released (Not Picked Up)"_qs);
    EXPECT_EQ(release->panel().timeInterval, u"9:00 AM - 5:00 PM"_qs);
    EXPECT_FALSE(find(u"classicCardAction%1"_qs.arg(int(ShiftCardViewModel::Action::CancelRelease))))
        << "the trades' card stands for the shift";
    screenshot(u"classic-cancelrelease"_qs);
    // The withdrawal's button leads with the release icon, set in under the card's lines.
    const auto inset = [this](const QString &button) {
        QQuickItem *item = find(button);
        return item ? item->mapToItem(item->parentItem()->parentItem(), QPointF(0, 0)).x() : -1.0;
    };
    EXPECT_FALSE(find(u"classicCancelRelease"_qs)->property("iconSource").toString().isEmpty());
    EXPECT_EQ(inset(u"classicCancelRelease"_qs), 40);
    pressTwiceAndExpectOneRequest(u"classicCancelRelease"_qs, "DELETE", u"/kv/rest/shifts/5001/cancel"_qs);

    // A pick-up of Priya's released shift, waiting for approval.
    auto pickedUp = ownShift(
        5004, u"10:00"_qs, {ShiftTradeDTO{tradeSource(9506, 83, 5004), {}, ShiftTradeType::pendingApproval, {}}});
    pickedUp->ownerID = 83;
    ASSERT_TRUE(open(pickedUp));
    ASSERT_TRUE(shows(u"classicCancelPickupCard"_qs));
    auto *pickup = classicModel<MyScheduleCancelPickupViewModel>();
    ASSERT_TRUE(pickup);
    EXPECT_EQ(pickup->panel().title, u"Priya Shah"_qs);
    EXPECT_EQ(pickup->panel().statusText, u"Shift Pickup (Pending Approval)"_qs);
    // Its button leads with the release icon and sits in from the texts above it.
    QQuickItem *withdraw = find(u"classicCancelPickup"_qs);
    ASSERT_TRUE(withdraw);
    EXPECT_FALSE(withdraw->property("iconSource").toUrl().isEmpty()) << "Cancel Pickup without its icon";
    EXPECT_EQ(withdraw->x(), 40.0);
    screenshot(u"classic-cancelpickup"_qs);
    EXPECT_FALSE(find(u"classicCancelPickup"_qs)->property("iconSource").toString().isEmpty());
    EXPECT_EQ(inset(u"classicCancelPickup"_qs), 40);
    pressTwiceAndExpectOneRequest(u"classicCancelPickup"_qs, "DELETE", u"/kv/rest/shifts/5004/cancel"_qs);

    // The user's own swap request for Priya's shift: cancelled through the shift it started from.
    ASSERT_TRUE(open(ownShift(5005, u"14:00"_qs,
        {ShiftTradeDTO{tradeSource(904, 77, 5005), tradeTarget(904, 5002, 83, ShiftTradeTargetDTO::TradeType::swap),
            ShiftTradeType::swapInitiator, ShiftTradeState::of(ShiftTradeState::Kind::swappedPendingAcceptance)}})));
    ASSERT_TRUE(shows(u"classicSwapInitiatorCard"_qs));
    auto *initiator = classicModel<MyScheduleSwapInitiatorViewModel>();
    ASSERT_TRUE(initiator);
    EXPECT_EQ(initiator->panel().title, u"My Shift"_qs);
    EXPECT_EQ(initiator->swappingPanel().title, u"Priya Shah"_qs);
    EXPECT_EQ(initiator->swappingPanel().timeInterval, u"8:00 AM - 2:00 PM"_qs);
    EXPECT_EQ(initiator->swappingPanel().dateTitle, u"Mon, Mar 9"_qs);
    EXPECT_FALSE(initiator->panel().statusText.isEmpty());
    EXPECT_EQ(initiator->swappingPanel().statusText, initiator->panel().statusText);
    screenshot(u"classic-swapinitiator"_qs);
    pressTwiceAndExpectOneRequest(
        u"classicCancelSwap"_qs, "DELETE", u"/kv/rest/shifts/5005/cancel"_qs, u"classicSwapInitiatorSpinner"_qs);

    // Priya asks for the user's shift: Accept Swap names the trade.
    ASSERT_TRUE(open(ownShift(5001, u"09:00"_qs,
        {ShiftTradeDTO{tradeSource(902, 83, 5002), tradeTarget(902, 5001, 77, ShiftTradeTargetDTO::TradeType::swap),
            ShiftTradeType::swapAcceptor, {}}})));
    ASSERT_TRUE(shows(u"classicSwapAcceptorCard"_qs));
    auto *acceptor = classicModel<MyScheduleSwapAcceptorListViewModel>();
    ASSERT_TRUE(acceptor);
    ASSERT_EQ(acceptor->requests().size(), 1);
    EXPECT_EQ(acceptor->panel().title, u"My Shift"_qs);
    EXPECT_EQ(acceptor->requests().front()->panel().title, u"Priya Shah"_qs);
    EXPECT_EQ(acceptor->requests().front()->panel().statusText, u"Shift Swap (Pending Accept)"_qs);
    screenshot(u"classic-swapacceptor"_qs);
    QQuickItem *spinner = find(u"classicSwapAcceptorSpinner"_qs);
    ASSERT_TRUE(spinner);
    bool spun = false;
    QObject::connect(
        spinner, &QQuickItem::visibleChanged, spinner, [&spun, spinner] { spun = spun || spinner->isVisible(); });
    tapOn(u"classicAcceptSwap0"_qs);
    // At once, while Accept runs: a tap that waited for the button to settle would find the day gone.
    tapAtOnce(m_window.get(), find(u"classicDenySwap0"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", u"/kv/rest/shifts/swap/902/accept"_qs) == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sent.empty(); }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(sentTo("DELETE", u"/kv/rest/shifts/5002/cancel"_qs), 0) << "Deny while Accept ran sends nothing";
    EXPECT_EQ(sent.front().kind, MyScheduleAction::Kind::reloadData);
    EXPECT_EQ(coordinator->dismissed, std::vector<bool>{GetParam().isPad});
    EXPECT_TRUE(spun) << "the spinner was up while Accept ran";
    EXPECT_FALSE(spinner->isVisible());
}

TEST_P(ClassicTradeCards, AnOpenShiftsCardOffersItsPickUpInItsOwnWords)
{
    // An open house shift of the day, with no job the card could name.
    auto shift = scheduleShift(5004, u"2026-03-09"_qs, u"10:00"_qs, 240, true, false, 0);
    ASSERT_TRUE(open(shift, true));
    const QString button = u"classicCardAction%1"_qs.arg(int(ShiftCardViewModel::Action::PickUp));
    ASSERT_TRUE(shows(button));
    EXPECT_EQ(find(button)->property("text").toString(), u"Pickup Shift"_qs);
    EXPECT_FALSE(find(button)->property("iconSource").toString().isEmpty()) << "the pick-up icon leads its title";
    QQuickItem *job = find(u"classicOpenShiftJob"_qs);
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->isVisible()) << "the job line keeps its place, empty too";
    screenshot(u"classic-pickup"_qs);
}

TEST_P(ClassicTradeCards, ARefusalShowsInTheAlertAndLeavesTheCard)
{
    harness.server.addRoute(
        testserver::Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_qs,
        [](const testserver::Request &) {
            return testserver::Response::error(409, u"TRADE_CLOSED"_qs, u"The trade is already closed"_qs);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(open(ownShift(5001, u"09:00"_qs, {ShiftTradeDTO{{}, {}, ShiftTradeType::release, {}}})));
    auto *release = classicModel<MyScheduleCancelReleaseViewModel>();
    ASSERT_TRUE(release);
    tapOn(u"classicCancelRelease"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return release->alerts()->isVisible(); }, 10000));
    EXPECT_EQ(alertMessage(*release), u"Error: The trade is already closed"_qs);
    ASSERT_TRUE(shows(u"alertTitle"_qs)) << "the alert covers the window, not the card";
    screenshot(u"classic-cancelrelease-error"_qs);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(coordinator->dismissed.empty());
    tapOn(u"alertButton_0"_qs);
    EXPECT_FALSE(release->hasError());
    EXPECT_TRUE(find(u"classicCancelRelease"_qs)->isEnabled()) << "the card stays for another try";
}

// Priya offers her 8:00-14:00 shift (5002) for the user's evening shift, and the server has the user
// working 9:00-17:00 that day (5001): the banner says where taking hers would overlap. A swap asking for
// that very 9:00-17:00 shift gives it away, so it counts for nothing.
TEST_P(ClassicTradeCards, ASwapAskedOfTheUserWarnsWhereTheShiftItBringsOverlapsTheUsersDay)
{
    const auto swapFor = [](ShiftDTOPtr own) {
        own->trades = {ShiftTradeDTO{tradeSource(903, 83, 5002),
            tradeTarget(903, own->shiftID, 77, ShiftTradeTargetDTO::TradeType::swap), ShiftTradeType::swapAcceptor,
            std::nullopt}};
        return own;
    };
    ASSERT_TRUE(open(swapFor(ownShift(5009, u"18:00"_qs, {}))));
    ASSERT_TRUE(shows(u"classicSwapAcceptorCard"_qs));
    ASSERT_TRUE(shows(u"classicOverlapBanner"_qs));
    EXPECT_EQ(findItem(find(u"classicOverlapBanner"_qs), u"overlapBannerTitle"_qs)->property("text").toString(),
        u"This shift overlaps from 9:00 AM to 2:00 PM"_qs);
    screenshot(u"classic-swap-overlap"_qs);

    ASSERT_TRUE(open(swapFor(ownShift(5001, u"09:00"_qs, {}))));
    ASSERT_TRUE(shows(u"classicSwapAcceptorCard"_qs));
    EXPECT_TRUE(m_details->overlapText().isEmpty());
    EXPECT_FALSE(find(u"classicOverlapBanner"_qs)->isVisible());
}

// "Today" is the store's: a day that is today at the store but not on a device far east of it gets the
// suffix, and the device's today that is the store's tomorrow does not.
TEST_P(ClassicTradeCards, TheTodaySuffixFollowsTheStoresDayNotTheDevices)
{
    DeviceEnvironment device = DeviceEnvironment::system();
    device.timeZoneId = u"Pacific/Kiritimati"_qs;
    device.clock = fixedClock(wallClock(scheduleZone, 2026, 3, 9, 20)); // 17:00 on the 10th on the device
    const ScopedDeviceEnvironment farEast(device);
    for (const auto &[day, today] : {std::pair(9, true), std::pair(10, false)}) {
        MyScheduleDetailsViewModel::Dependencies deps;
        deps.auth = auth;
        deps.service = detailsService();
        deps.tradeService = tradeService;
        deps.store = store;
        auto row = std::make_shared<MyScheduleDayRow>();
        row->date = wallClock(scheduleZone, 2026, 3, day); // the start of the day at the store
        row->timeZone = scheduleZone;
        const MyScheduleDetailsViewModel details(std::move(deps), row);
        EXPECT_EQ(details.isToday(), today) << "March " << day;
        EXPECT_EQ(details.navigationTitle(), details.title() + (today ? u" - Today"_qs : QString()));
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ClassicTradeCards,
    testing::Values(ClassicDevice{"phone", {390, 844}, false}, ClassicDevice{"tablet", {1024, 768}, true}),
    [](const auto &info) { return std::string(info.param.name); });

/** Records the flows the release presents, as the schedule's coordinator would show them. */
struct PresentedFlows {
    std::vector<QUrl> pages;
    std::unique_ptr<QObject> current;
};

class ClassicReleaseOnboarding : public TradesFixture {
protected:
    /** Counts the closes and presents each next step as the coordinator would. */
    class PresentingHooks final : public MyScheduleTradeFlowsProtocol::Hooks {
    public:
        PresentingHooks(ClassicReleaseOnboarding &test, TradeFlows &flows) : m_test(test), m_flows(flows) {}

        void closed() override { ++m_test.closed; }
        void succeeded() override {}
        void next(MyScheduleTradeFlowsProtocol::Flow next) override { m_test.present(m_flows, std::move(next)); }

    private:
        ClassicReleaseOnboarding &m_test;
        TradeFlows &m_flows;
    };

    ClassicReleaseOnboarding()
    {
        auth->storeSettings
            = ClientSettingsDTO(std::map<QString, QString>{{u"enable_direct_shift_release"_qs, u"true"_qs}});
        UserDefaults::setDirectShiftReleaseOnboardingShown(false);
    }
    ~ClassicReleaseOnboarding() override { UserDefaults::setDirectShiftReleaseOnboardingShown(false); }

    /** Opens the release of Ann's shift as the coordinator does, following what it asks for. */
    void openRelease(TradeFlows &flows, bool isNewDesign)
    {
        auto flow
            = flows.releaseFlow(annsShift(), u"Morning"_qs, u"Cafe"_qs, u"9:00 AM - 5:00 PM"_qs, nullptr, isNewDesign);
        present(flows, std::move(flow));
    }

    void present(TradeFlows &flows, MyScheduleTradeFlowsProtocol::Flow flow)
    {
        ASSERT_TRUE(flow.model);
        presented.pages.push_back(flow.page);
        flows.follow(flow.model.get(), &context, std::make_shared<PresentingHooks>(*this, flows));
        if (presented.current)
            presented.current.release()->deleteLater();
        presented.current = std::move(flow.model);
    }

    [[nodiscard]] QStringList pageNames() const
    {
        QStringList names;
        for (const QUrl &page : presented.pages)
            names << page.fileName();
        return names;
    }

    QObject context;
    PresentedFlows presented;
    int closed = 0;
};

// The classic day details release through the classic release screen, in either kind of store: the
// sheet on release to a chosen coworker belongs to the release modal, which the classic schedule does not open.
TEST_F(ClassicReleaseOnboarding, TheClassicReleaseOpensTheClassicReleaseScreenWithoutTheSheet)
{
    TradeFlows flows(TradeFlowFactory({auth, requests, store, nullptr, analytics}));
    openRelease(flows, false);
    ASSERT_EQ(pageNames(), (QStringList{u"MyScheduleReleaseShiftView.qml"_qs}));
    auto *release = qobject_cast<MyScheduleReleaseShiftViewModel *>(presented.current.get());
    ASSERT_TRUE(release);
    EXPECT_EQ(release->shift()->shiftID, 5001);
    EXPECT_EQ(release->dayPartName(), u"Morning"_qs);
    EXPECT_EQ(release->timeInterval(), u"9:00 AM - 5:00 PM"_qs);
    EXPECT_FALSE(UserDefaults::directShiftReleaseOnboardingShown()) << "no sheet was shown";

    // Its Close closes the flow; the new design opens its own screen.
    release->close();
    EXPECT_EQ(closed, 1);
    openRelease(flows, true);
    EXPECT_EQ(pageNames().last(), u"ReleaseShiftView.qml"_qs);
    EXPECT_FALSE(UserDefaults::directShiftReleaseOnboardingShown());
}

} // namespace
} // namespace kv::test
