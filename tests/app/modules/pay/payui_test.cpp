// The real app offscreen against the demo store, on a phone and a tablet: the demo employee opens My Pay
// from the side menu and from his schedule's week card, opens and closes the days that have pay, and meets
// the pay-card banner of each flow with its detail sheet and the hand-off to the companion app.
#include "app/main/demoappscreentest.h"
#include "paylinkrecorder.h"

#include "app/modules/myschedule/demosignin.h"
#include "pay/mypaymodalviewmodel.h"
#include "pay/mypayviewmodel.h"

#include <QDesktopServices>

#include <algorithm>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_PayPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int payMenuModule = 37;
constexpr int payScheduleModule = 42;

class PayScreens : public test::DemoAppScreenTest {
protected:
    void SetUp() override
    {
        for (const QString &scheme : {u"zanto"_s, u"itms-apps"_s, u"https"_s})
            QDesktopServices::setUrlHandler(scheme, &links, "open");
    }

    void TearDown() override
    {
        for (const QString &scheme : {u"zanto"_s, u"itms-apps"_s, u"https"_s})
            QDesktopServices::unsetUrlHandler(scheme);
        DemoAppScreenTest::TearDown();
    }

    void tapWhenShown(const QString &objectName)
    {
        ASSERT_TRUE(shows(objectName)) << objectName.toStdString();
        QTest::qWait(450);
        tap(objectName);
    }

    void snap(const QString &name)
    {
        QTest::qWait(600);
        picture(u"pay"_s, name);
    }

    // The banner the demo store's pay-card route answers with from now on.
    void serveBannerFlow(const QString &state)
    {
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/ewa/banner-info"_s,
            [state](const testserver::Request &) {
                QJsonObject config
                    = QJsonDocument::fromJson(testserver::Response::fixture(u"ewa/banner-info.json"_s).body()).object();
                config.insert(u"state"_s, state);
                return testserver::Response::json(config);
            },
            testserver::TestServer::Access::Protected);
    }

    [[nodiscard]] MyPayViewModel *myPay() const
    {
        QQuickItem *view = item(u"myPayView"_s);
        return view ? view->property("viewModel").value<MyPayViewModel *>() : nullptr;
    }

    // Whether `item` or a text under it reads `text`.
    static bool payShowsText(QQuickItem *item, const QString &text)
    {
        if (!item)
            return false;
        if (item->property("text").toString().contains(text))
            return true;
        const auto children = item->childItems();
        return std::ranges::any_of(children, [&](QQuickItem *child) { return payShowsText(child, text); });
    }

    // Signs the demo employee in to his second store, which runs the classic schedule.
    void signInToClassicStore()
    {
        AuthenticationViewController *login = graph->login();
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 30000));
        ASSERT_TRUE(shows(u"usernameTextField"_s));
        type(u"usernameTextField"_s, u"eric.employee"_s);
        type(u"passwordTextField"_s, u"Harbour-Demo-2"_s);
        tap(u"loginButton"_s);
        ASSERT_TRUE(shows(u"storeSelectPage"_s, 30000));
        QQuickItem *store = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < 4 && !store; ++i)
                    if (QQuickItem *cell = item(u"storeCell_%1"_s.arg(i)); payShowsText(cell, u"Harbour Point"_s))
                        store = cell;
                return store != nullptr;
            },
            10000));
        QTest::qWait(500);
        test::tap(window, store);
        QTest::qWait(300);
        ASSERT_TRUE(test::waitPastDemoStoreChooser(
            window, [&] { return graph->navigator().depth() == 1 && graph->sideMenu(); }));
        ASSERT_TRUE(shows(u"classicScheduleList"_s, 30000));
    }

    test::PayLinkRecorder links;
};

TEST_P(PayScreens, MyPayFromTheSideMenuAndTheWeekCard)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"pay"_s, false));
    ASSERT_TRUE(signIn());

    // The side menu's page is the notice that the page is to come; pulling loads nothing.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(payMenuModule));
    ASSERT_TRUE(shows(u"myPayMenuEmptyCell"_s));
    EXPECT_EQ(item(u"myPayMenuTitle"_s)->property("text").toString(), u"Under development"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return moduleController() && moduleController()->moduleTitle() == u"My Pay"_s; }, 5000));
    snap(u"menu-page"_s);

    // The current week's card of the schedule opens the week's pay.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(payScheduleModule));
    const int before = requestsTo(u"/kv/rest/shifts/estimated-pay"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"myScheduleWeekMyPay_0"_s));
    ASSERT_TRUE(shows(u"myPayView"_s));
    MyPayViewModel *model = myPay();
    ASSERT_TRUE(model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->days().size() == 7 && !model->request()->isBusy(); }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/shifts/estimated-pay"_s), before + 1);
    EXPECT_TRUE(item(u"myPaySummary"_s)->isVisible());
    EXPECT_FALSE(item(u"myPayPeriod"_s)->property("text").toString().isEmpty());

    std::optional<MyPayDayRow> active;
    std::optional<MyPayDayRow> idle;
    for (const MyPayDayRow &day : model->days()) {
        if (day.isActive() && !active)
            active = day;
        if (!day.isActive())
            idle = day;
    }
    ASSERT_TRUE(active && idle);
    const QString activeId = QString::number(active->id());
    const QString idleId = QString::number(idle->id());
    snap(u"my-pay"_s);

    // A day without pay stays closed; a day with pay opens to its entries and closes again.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"myPayDayTotal_"_s + idleId));
    QTest::qWait(300);
    EXPECT_FALSE(item(u"myPayDayPayments_"_s + idleId)->isVisible());
    EXPECT_EQ(item(u"myPayDayTotal_"_s + idleId)->property("text").toString(), u"- -"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"myPayDayTitle_"_s + activeId));
    ASSERT_TRUE(shows(u"myPayDayPayments_"_s + activeId));
    snap(u"my-pay-expanded"_s);
    ASSERT_NO_FATAL_FAILURE(tap(u"myPayDayTitle_"_s + activeId));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"myPayDayPayments_"_s + activeId)->isVisible(); }, 5000));

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"myPayClose"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"myPayView"_s); }, 5000));
}

TEST_P(PayScreens, BannerOpensTheCompanionAppOrTheDetailSheetOfItsFlow)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"paycard"_s, false));
    ASSERT_TRUE(signIn());

    // The demo's live offer: the amount and the time left, and the companion app on a tap.
    ASSERT_TRUE(shows(u"zantoBanner"_s));
    EXPECT_TRUE(
        item(u"zantoBannerText"_s)->property("text").toString().startsWith(u"$150 available for 2 more days."_s));
    EXPECT_EQ(item(u"zantoBannerButton"_s)->property("text").toString(), u"Open Zanto"_s);
    snap(u"banner-open-zanto"_s);
    ASSERT_NO_FATAL_FAILURE(tap(u"zantoBanner"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !links.opened.isEmpty(); }, 5000));
    EXPECT_EQ(links.opened.front(), QUrl(u"zanto://"_s));

    // Each "Learn More" flow shows its own sheet; the schedule reloads the configuration when it comes back.
    struct Flow {
        QString state;
        QString name;
        QString tile;
    };
    const std::vector<Flow> flows{
        {u"NOT_LINKED_EWA_ONLY"_s, u"ewa"_s, u"zantoEarnedWagesTile"_s},
        {u"NOT_LINKED_TPO_ONLY"_s, u"tips"_s, u"zantoTipPayOutTile"_s},
        {u"NOT_LINKED_EWA_TPO"_s, u"ewa-tips"_s, u"zantoTipPayOutTileInRow"_s},
        {u"ZANTO_CARD_OFFERING"_s, u"card"_s, u"zantoCardTile"_s},
    };
    for (const Flow &flow : flows) {
        serveBannerFlow(flow.state);
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(payMenuModule));
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(payScheduleModule));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *button = item(u"zantoBannerButton"_s);
                return button && button->property("text").toString() == u"Learn More"_s;
            },
            20000))
            << flow.state.toStdString();
        snap(u"banner-"_s + flow.name);
        ASSERT_NO_FATAL_FAILURE(tap(u"zantoBanner"_s));
        ASSERT_TRUE(shows(u"zantoBannerDetail"_s));
        ASSERT_TRUE(shows(flow.tile)) << flow.tile.toStdString();
        EXPECT_TRUE(shows(u"zantoInvitationCode"_s));
        snap(u"detail-"_s + flow.name);
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"zantoDetailClose"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"zantoBannerDetail"_s); }, 5000));
    }
}

TEST_P(PayScreens, ClassicWeekOpensItsEarningsModal)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"paymodal"_s, false));
    ASSERT_NO_FATAL_FAILURE(signInToClassicStore());
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"classicWeekMyPay0"_s));
    ASSERT_TRUE(shows(u"myPayModal"_s, 30000));
    auto *modal = item(u"myPayModal"_s)->property("viewModel").value<MyPayModalViewModel *>();
    ASSERT_TRUE(modal);
    ASSERT_EQ(modal->rows().size(), 7);
    EXPECT_TRUE(item(u"myPayModalEarnings"_s)->property("text").toString().startsWith(u"Earnings Summary: $"_s));
    snap(u"modal-collapsed"_s);

    std::optional<MyPayEarningRow> earning;
    std::optional<MyPayEarningRow> idle;
    for (const MyPayEarningRow &row : modal->rows()) {
        if (row.isPositive && !earning)
            earning = row;
        if (!row.isPositive && !idle)
            idle = row;
    }
    ASSERT_TRUE(earning && idle);
    // A day without earnings stays shut behind its veil; a day that earns opens to its entries.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"myPayModalAmount_"_s + idle->isoDate));
    QTest::qWait(300);
    EXPECT_FALSE(item(u"myPayModalEntries_"_s + idle->isoDate)->isVisible());
    EXPECT_EQ(item(u"myPayModalAmount_"_s + idle->isoDate)->property("text").toString(), u"- -"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"myPayModalAmount_"_s + earning->isoDate));
    ASSERT_TRUE(shows(u"myPayModalEntries_"_s + earning->isoDate));
    snap(u"modal-expanded"_s);

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"closeMyPayModalButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"myPayModal"_s); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PayScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
