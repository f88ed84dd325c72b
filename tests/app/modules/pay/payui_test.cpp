// The real app offscreen against the demo store, on a phone and a tablet: the demo employee opens My Pay
// from the side menu and from his schedule's week card, opens and closes the days that have pay, and meets
// the pay-card banner of each flow with its detail sheet and the hand-off to the companion app.
#include "app/main/demoappscreentest.h"
#include "paylinkrecorder.h"

#include "app/modules/myschedule/demosignin.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "pay/mypaymenupage.h"
#include "pay/mypayviewmodel.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "support/testenv.h"
#include "testserver/handlers.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/theme/theme.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QRegularExpression>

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

    /** Whether the app's shared activity indicator covers a screen of the window. */
    [[nodiscard]] bool spinnerShown() const
    {
        std::vector<QQuickItem *> open{window->contentItem()};
        while (!open.empty()) {
            QQuickItem *at = open.back();
            open.pop_back();
            if (!at->isVisible())
                continue;
            if (qobject_cast<ActivityIndicatorView *>(at))
                return true;
            const auto children = at->childItems();
            open.insert(open.end(), children.begin(), children.end());
        }
        return false;
    }

    /** The colour of that item as "#AARRGGBB": a colour made from fractions and one made from bytes agree. */
    [[nodiscard]] QString colorOf(const QString &objectName) const
    {
        return item(objectName)->property("color").value<QColor>().name(QColor::HexArgb);
    }

    /** The estimated-pay route answers `answer` from now on, `delay` after it is asked. */
    void serveEstimatedPay(std::chrono::milliseconds delay, testserver::Handler answer)
    {
        server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/shifts/estimated-pay"_s,
            testserver::delayed(delay, std::move(answer)), testserver::TestServer::Access::Protected);
    }

    /** The schedule's current week card opens My Pay; false unless the screen shows. */
    void openMyPay()
    {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"myScheduleWeekMyPay_0"_s));
        ASSERT_TRUE(shows(u"myPayView"_s));
        ASSERT_TRUE(myPay());
    }

    void closeMyPay()
    {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"myPayClose"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"myPayView"_s); }, 5000));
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
        ASSERT_TRUE(test::nextFrame(window, 5000));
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

// The week loads under the app's shared activity indicator; an answer without entries gives seven closed
// days without pay and no totals; a refused request tells why in the error alert and draws no days.
TEST_P(PayScreens, MyPayLoadsUnderTheSpinnerAndTellsAFailure)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"payloads"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(payScheduleModule));

    // A slow answer: the indicator covers the screen until the days are there.
    serveEstimatedPay(std::chrono::milliseconds(1500),
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray{}); });
    EXPECT_FALSE(spinnerShown());
    const int before = requestsTo(u"/kv/rest/shifts/estimated-pay"_s);
    ASSERT_NO_FATAL_FAILURE(openMyPay());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/shifts/estimated-pay"_s) == before + 1; }, 20000));
    EXPECT_TRUE(spinnerShown()) << "the week loads under the activity indicator";
    MyPayViewModel *model = myPay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->days().size() == 7; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinnerShown(); }, 10000));

    // The title bar: My Pay over the week, as "Mar 4 - Mar 10".
    EXPECT_EQ(item(u"myPayTitle"_s)->property("text").toString(), u"My Pay"_s);
    const QString period = item(u"myPayPeriod"_s)->property("text").toString();
    EXPECT_TRUE(QRegularExpression(uR"(^\S+ \d{1,2} - \S+ \d{1,2}$)"_s).match(period).hasMatch())
        << period.toStdString();

    // No entries: every day closed, without pay, in the light colours; no totals.
    const Theme theme;
    EXPECT_FALSE(item(u"myPaySummary"_s)->isVisible());
    int todays = 0;
    for (const MyPayDayRow &day : model->days()) {
        const QString id = day.dayId();
        EXPECT_FALSE(day.isActive());
        EXPECT_EQ(item(u"myPayDayTotal_"_s + id)->property("text").toString(), u"- -"_s);
        EXPECT_EQ(
            colorOf(u"myPayDayTotal_"_s + id), theme.property("lightTextColor").value<QColor>().name(QColor::HexArgb));
        QQuickItem *chevron = item(u"myPayDayChevron_"_s + id);
        EXPECT_EQ(chevron->width(), 12);
        EXPECT_EQ(chevron->height(), 6);
        EXPECT_FALSE(item(u"myPayDayPayments_"_s + id)->isVisible());
        if (day.isToday) {
            ++todays;
            EXPECT_TRUE(item(u"myPayDayToday_"_s + id)->isVisible());
            EXPECT_EQ(colorOf(u"myPayDayToday_"_s + id),
                theme.property("lightBrandColor").value<QColor>().name(QColor::HexArgb));
        } else {
            EXPECT_FALSE(item(u"myPayDayToday_"_s + id)->isVisible());
        }
    }
    EXPECT_EQ(todays, 1) << "the week of today shows today once";
    ASSERT_NO_FATAL_FAILURE(closeMyPay());

    // Only worked pay: the earnings over a scheduled total of nothing. Both totals below zero: no header.
    const auto entry = [](const testserver::Request &request, qint64 amount, const QString &type, bool actual) {
        return QJsonObject{{u"amount"_s, amount},
            {u"date"_s, request.queryValue(u"start"_s).value_or(QString()).left(10)}, {u"payType"_s, type},
            {u"actual"_s, actual}};
    };
    serveEstimatedPay(std::chrono::milliseconds(0), [entry](const testserver::Request &request) {
        return testserver::Response::json(QJsonArray{entry(request, 12000, u"REGULAR"_s, true)});
    });
    ASSERT_NO_FATAL_FAILURE(openMyPay());
    ASSERT_TRUE(QTest::qWaitFor([&] { return myPay()->isSummary(); }, 20000));
    ASSERT_TRUE(shows(u"myPaySummary"_s));
    EXPECT_EQ(item(u"myPayEarningsSummary"_s)->property("text").toString(),
        u"Earnings Summary: "_s + myPay()->earningsSummaryStr());
    EXPECT_TRUE(myPay()->earningsSummaryStr().contains(u"120.00"_s)) << myPay()->earningsSummaryStr().toStdString();
    EXPECT_TRUE(myPay()->notRealizedSummaryStr().contains(u"0.00"_s));
    EXPECT_EQ(item(u"myPayNotRealizedSummary"_s)->property("text").toString(),
        u"Scheduled not Realized "_s + myPay()->notRealizedSummaryStr());
    ASSERT_NO_FATAL_FAILURE(closeMyPay());
    serveEstimatedPay(std::chrono::milliseconds(0), [entry](const testserver::Request &request) {
        return testserver::Response::json(
            QJsonArray{entry(request, -500, u"PAY_ADJUSTMENTS"_s, true), entry(request, -300, u"REGULAR"_s, false)});
    });
    ASSERT_NO_FATAL_FAILURE(openMyPay());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return myPay()->days().size() == 7 && myPay()->days().front().isActive(); }, 20000));
    QTest::qWait(300);
    EXPECT_FALSE(item(u"myPaySummary"_s)->isVisible());
    ASSERT_NO_FATAL_FAILURE(closeMyPay());

    // Refused: the alert says why; no days are drawn and the indicator is gone.
    serveEstimatedPay(std::chrono::milliseconds(300), [](const testserver::Request &) {
        return testserver::Response::error(500, u"SERVER_ERROR"_s, u"The estimate is not available"_s);
    });
    ASSERT_NO_FATAL_FAILURE(openMyPay());
    ASSERT_TRUE(shows(u"alertTitle"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
    EXPECT_FALSE(item(u"alertMessage"_s)->property("text").toString().isEmpty());
    EXPECT_TRUE(myPay()->days().isEmpty());
    EXPECT_FALSE(item(u"myPaySummary"_s)->isVisible());
    EXPECT_FALSE(spinnerShown());
    snap(u"my-pay-refused"_s);
    ASSERT_NO_FATAL_FAILURE(tap(u"alertButton_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shows(u"alertTitle"_s, 0); }, 10000));
    EXPECT_FALSE(myPay()->request()->hasError());
    ASSERT_NO_FATAL_FAILURE(closeMyPay());
}

// The side menu's page: the notice in its own fonts across the list; a pull of 60 points (not 59) shows and
// hides the indicator and asks the server nothing.
TEST_P(PayScreens, MyPayMenuPageIsANoticeThatLoadsNothing)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"paymenu"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(payMenuModule));
    ASSERT_TRUE(shows(u"myPayMenuEmptyCell"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return moduleController() && moduleController()->moduleTitle() == u"My Pay"_s; }, 5000));
    auto *page = qobject_cast<MyPayMenuPage *>(moduleController());
    ASSERT_TRUE(page);
    // A collection master like the roster list: its refresh is the master's, its error row closed.
    EXPECT_NE(qobject_cast<AsyncModuleMasterColectionVC *>(moduleController()), nullptr);
    EXPECT_FALSE(page->includeErrorNode());

    QQuickItem *cell = item(u"myPayMenuEmptyCell"_s);
    QQuickItem *list = item(u"myPayMenuList"_s);
    EXPECT_EQ(cell->width(), list->width());
    EXPECT_TRUE(item(u"myPayMenuIcon"_s)->isVisible());
    const QFont title = item(u"myPayMenuTitle"_s)->property("font").value<QFont>();
    EXPECT_TRUE(title.italic());
    EXPECT_EQ(std::max(title.pointSize(), title.pixelSize()), 12);
    QQuickItem *description = item(u"myPayMenuDescription"_s);
    EXPECT_EQ(description->property("text").toString(), u"Pull Down to Refresh"_s);
    const QFont small = description->property("font").value<QFont>();
    EXPECT_FALSE(small.italic());
    EXPECT_EQ(std::max(small.pointSize(), small.pixelSize()), 11);
    EXPECT_EQ(description->property("color").value<QColor>(), QColor(0x87, 0x87, 0x87));

    QTest::qWait(600);
    server.clearRequests();
    QSignalSpy busy(page, &MyPayMenuPage::busyChanged);
    // Pulled as the shell's older table lists are: the arrow turns in the gap above the notice, and only a finger
    // that lifts 60 points down refreshes.
    const auto arrowTurn = [&] { return test::refreshArrowTurn(list); };
    ASSERT_TRUE(test::restsAtTop(list));
    ASSERT_TRUE(test::pullDownBy(window, list, 59, [&] { EXPECT_NEAR(arrowTurn(), 180.0 * 43 / 44, 1e-6); }));
    ASSERT_TRUE(test::restsAtTop(list));
    QTest::qWait(300);
    EXPECT_TRUE(busy.isEmpty()) << "59 points refresh nothing";
    ASSERT_TRUE(test::pullDownBy(window, list, 60, [&] { EXPECT_NEAR(arrowTurn(), 180.0, 1e-6); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return busy.count() == 2; }, 10000)) << "shown and hidden";
    EXPECT_FALSE(page->isBusy());
    QTest::qWait(500);
    EXPECT_TRUE(server.requests().empty()) << "a pull asks nothing";
    EXPECT_EQ(item(u"myPayMenuEmptyCell"_s), cell);
    EXPECT_EQ(item(u"myPayMenuTitle"_s)->property("text").toString(), u"Under development"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PayScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
