// The real app offscreen against the demo store, on a phone and a tablet: the demo employee opens My Pay
// from the side menu and from his schedule's week card, opens and closes the days that have pay, and meets
// the pay-card banner of each flow with its detail sheet and the hand-off to the companion app.
#include "app/main/demoappscreentest.h"
#include "paylinkrecorder.h"

#include "app/modules/myschedule/demosignin.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "pay/mypayviewmodel.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "support/testenv.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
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
                // Live, as the demo's own answer is: it runs out two days and a few hours from now, on the store's
                // clock.
                QJsonObject ewa = config.value(u"ewa"_s).toObject();
                ewa.insert(u"offerExpirationTime"_s,
                    kv::test::testNow()
                        .toTimeZone(QTimeZone("America/New_York"))
                        .addSecs(qint64(53) * 3600)
                        .toString(u"yyyy-MM-dd'T'HH:mm:ss"_s));
                config.insert(u"ewa"_s, ewa);
                return testserver::Response::json(config);
            },
            testserver::TestServer::Access::Protected);
    }

    [[nodiscard]] MyPayViewModel *myPay() const
    {
        QQuickItem *view = item(u"myPayView"_s);
        return view ? view->property("viewModel").value<MyPayViewModel *>() : nullptr;
    }

    /** The alert queue showing an alert over the banner's screen or a screen holding it; none while none shows. */
    [[nodiscard]] AlertPresenter *payShownAlert() const
    {
        for (QQuickItem *at = item(u"zantoBanner"_s); at; at = at->parentItem())
            if (AlertPresenter *alerts = ScreenAlertPresenter::alertPresenter(at); alerts && alerts->isVisible())
                return alerts;
        return nullptr;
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

    // Nothing on the device takes the companion app's link nor its store page: the user is told.
    for (const QString &scheme : {u"zanto"_s, u"itms-apps"_s, u"https"_s})
        QDesktopServices::unsetUrlHandler(scheme);
    ASSERT_NO_FATAL_FAILURE(tap(u"zantoBanner"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return payShownAlert(); }, 10000));
    EXPECT_EQ(payShownAlert()->message(), u"Zanto could not be opened on this device."_s);
    EXPECT_EQ(links.opened.size(), 1);
    snap(u"banner-not-opened"_s);
    payShownAlert()->trigger(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !payShownAlert(); }, 5000));
    for (const QString &scheme : {u"zanto"_s, u"itms-apps"_s, u"https"_s})
        QDesktopServices::setUrlHandler(scheme, &links, "open");

    // Every other flow: its text and label; "Open Zanto" opens the companion app, "Learn More" its own sheet,
    // and no banner at all where there is nothing to offer. The schedule reloads the configuration when it
    // comes back.
    struct Flow {
        QString state;
        QString name;
        QString text;
        QString button;
        QString tile;
    };
    const QString openZanto = u"Open Zanto"_s;
    const QString learnMore = u"Learn More"_s;
    const std::vector<Flow> flows{
        {u"LINKED_EWA_ZANTO_CARD"_s, u"ewa-card"_s,
            u"$150 available for 2 more days. Direct deposit your pay to a Zanto Visa® Card to enjoy fee free wage "
            u"draws!"_s,
            openZanto, {}},
        {u"DIRECT_DEPOSIT_OFFERING"_s, u"direct-deposit"_s,
            u"Setup direct deposit to your Zanto Visa® Card to save on processing paychecks."_s, openZanto, {}},
        {u"LINKED_EWA_OFFER"_s, u"ewa-offer"_s, u"$150 available for 2 more days."_s, openZanto, {}},
        {u"LINKED_EWA_NO_ZANTO_CARD"_s, u"ewa-no-card"_s,
            u"$150 available for 2 more days. Apply for a Zanto Visa® Card and set up direct deposit to enjoy fee "
            u"free wage draws!"_s,
            openZanto, {}},
        {u"NOT_LINKED_EWA_ONLY"_s, u"ewa"_s,
            u"$150 available to you now! Get paid before payday by signing up for Zanto."_s, learnMore,
            u"zantoEarnedWagesTile"_s},
        {u"NOT_LINKED_TPO_ONLY"_s, u"tips"_s, u"Sign up for digital tip pay out! Get paid before payday with Zanto."_s,
            learnMore, u"zantoTipPayOutTile"_s},
        {u"NOT_LINKED_EWA_TPO"_s, u"ewa-tips"_s,
            u"Access $150 in earned wages now or sign up for digital tip payout. Get paid before payday with Zanto."_s,
            learnMore, u"zantoTipPayOutTileInRow"_s},
        {u"ZANTO_CARD_OFFERING"_s, u"card"_s,
            u"Apply for a Zanto Visa® Card and setup direct deposit to get paid up to two days early"_s, learnMore,
            u"zantoCardTile"_s},
        {u"NO_BANNER"_s, u"none"_s, {}, {}, {}},
    };
    for (const Flow &flow : flows) {
        SCOPED_TRACE(flow.state.toStdString());
        serveBannerFlow(flow.state);
        const int asked = requestsTo(u"/kv/rest/ewa/banner-info"_s);
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(payMenuModule));
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(payScheduleModule));
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/ewa/banner-info"_s) > asked; }, 20000));
        if (flow.button.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    QQuickItem *banner = item(u"zantoBanner"_s);
                    return !banner || !banner->isVisible();
                },
                20000));
            ASSERT_TRUE(shows(u"myScheduleContainer"_s));
            snap(u"banner-"_s + flow.name);
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *text = item(u"zantoBannerText"_s);
                return text && text->isVisible() && text->property("text").toString().startsWith(flow.text);
            },
            20000));
        EXPECT_EQ(item(u"zantoBannerButton"_s)->property("text").toString(), flow.button);
        snap(u"banner-"_s + flow.name);
        const qsizetype opened = links.opened.size();
        ASSERT_NO_FATAL_FAILURE(tap(u"zantoBanner"_s));
        if (flow.tile.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return links.opened.size() > opened; }, 5000));
            EXPECT_EQ(links.opened.back(), QUrl(u"zanto://"_s));
            EXPECT_FALSE(item(u"zantoBannerDetail"_s));
            continue;
        }
        ASSERT_TRUE(shows(u"zantoBannerDetail"_s));
        ASSERT_TRUE(shows(flow.tile)) << flow.tile.toStdString();
        if (flow.tile != u"zantoCardTile"_s) {
            // The amount tiles cast their shadow four points down, the tip pay-out tile's a point wider.
            QQuickItem *tile = item(flow.tile);
            const int radius = flow.tile.startsWith(u"zantoTipPayOut"_s) ? 4 : 3;
            EXPECT_NEAR(tile->childrenRect().bottom() - tile->height(), 4 + radius, 0.5) << flow.tile.toStdString();
        }
        EXPECT_TRUE(shows(u"zantoInvitationCode"_s));
        EXPECT_EQ(links.opened.size(), opened) << "a sheet, not the companion app";
        snap(u"detail-"_s + flow.name);
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"zantoDetailClose"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"zantoBannerDetail"_s); }, 5000));
    }

    // The onboarding token handed over on each "Open Zanto" stays out of every file the app writes: its
    // settings, its caches and its analytics log, once the app has written them out on quitting.
    const QStringList folders{qEnvironmentVariable("HOME"), qEnvironmentVariable("KELVARO_GROUP_DIR")};
    app.stop();
    QStringList holding;
    bool analyticsLogged = false;
    for (const QString &folder : folders) {
        ASSERT_FALSE(folder.isEmpty());
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QByteArray content = file.readAll();
            if (content.contains("onb-7f3a9c"))
                holding.append(file.fileName());
            if (file.fileName().endsWith(u"analytics.jsonl"_s) && content.contains("View Zanto Banner"))
                analyticsLogged = true;
        }
    }
    EXPECT_TRUE(holding.isEmpty()) << holding.join(u", "_s).toStdString();
    EXPECT_TRUE(analyticsLogged) << "the analytics log was written, with the banner's events";
}

TEST_P(PayScreens, BannerIsRedrawnOnlyWhenWhatItSaysChanges)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"paycardredraw"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(shows(u"zantoBanner"_s));
    ASSERT_TRUE(shows(u"myScheduleContainer"_s));
    auto *container = item(u"myScheduleContainer"_s)->property("viewModel").value<MyScheduleContainerViewModel *>();
    ASSERT_TRUE(container);
    QQuickItem *banner = item(u"zantoBanner"_s);
    QQuickItem *text = item(u"zantoBannerText"_s);
    const QString offer = text->property("text").toString();
    ASSERT_TRUE(offer.startsWith(u"$150 available for 2 more days."_s));
    QSignalSpy redrawn(container, &MyScheduleContainerViewModel::zantoConfigChanged);
    const auto fetch = [&] {
        const int asked = requestsTo(u"/kv/rest/ewa/banner-info"_s);
        auto task = container->fetchZantoConfig();
        ASSERT_TRUE(QTest::qWaitFor([&] { return task.isReady(); }, 20000));
        EXPECT_GT(requestsTo(u"/kv/rest/ewa/banner-info"_s), asked);
    };

    // Turned and turned back: laid out again at each width, the banner keeps what it was made with.
    const QSize size = window->size();
    for (const QSize &turned : {size.transposed(), size}) {
        const qreal width = banner->width();
        window->resize(turned);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !qFuzzyCompare(banner->width(), width); }, 10000));
        QSignalSpy frame(window, &QQuickWindow::frameSwapped);
        window->update();
        ASSERT_TRUE(frame.wait(5000));
    }
    EXPECT_EQ(redrawn.count(), 0);
    EXPECT_EQ(item(u"zantoBanner"_s), banner);
    EXPECT_EQ(item(u"zantoBannerText"_s), text);
    EXPECT_EQ(text->property("text").toString(), offer);

    // Asked again, the server tells the same: nothing to redraw.
    ASSERT_NO_FATAL_FAILURE(fetch());
    EXPECT_EQ(redrawn.count(), 0);

    // Another flow: redrawn once, with its own words.
    serveBannerFlow(u"DIRECT_DEPOSIT_OFFERING"_s);
    ASSERT_NO_FATAL_FAILURE(fetch());
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_EQ(text->property("text").toString(),
        u"Setup direct deposit to your Zanto Visa® Card to save on processing paychecks."_s);
    snap(u"banner-redrawn"_s);
    ASSERT_NO_FATAL_FAILURE(fetch());
    EXPECT_EQ(redrawn.count(), 1);

    // No banner at all: one more change, the banner gone.
    serveBannerFlow(u"NO_BANNER"_s);
    ASSERT_NO_FATAL_FAILURE(fetch());
    EXPECT_EQ(redrawn.count(), 2);
    // Made only while it applies, the banner goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"zantoBanner"_s); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PayScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
