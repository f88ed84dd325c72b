#include "app/main/demoappscreentest.h"

#include "dto/account/kvperm.h"
#include "login/authenticationviewcontroller.h"
#include "mobilecore/upcoming/widgetcenter.h"
#include "mobilecore/util/appgroup.h"
#include "mobilecore/util/estimatedearningsformatter.h"
#include "mobilecore/util/userdefaults.h"
#include "models/shift.h"
#include "road/daydetailsurlrecorder.h"
#include "myschedule/older/olderschedulelistviewcontroller.h"
#include "trades/shiftrelease.h"
#include "pay/mypaymodalviewmodel.h"
#include "shell/navigation/stackviewnavigator.h"
#include "shell/registry/registry.h"
#include "mobilecore/util/analyticsevent.h"
#include "mobilecore/util/analyticslogger.h"
#include "testserver/handlers.h"
#include "mobilecore/util/notificationcenter.h"
#include "uicore/reveal/shellnotifications.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/olderroad.h"
#include "testserver/routes/routes.h"
#include "testserver/serverclock.h"
#include "testserver/testserver.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/color.h"
#include "uicomponents/theme/image.h"
#include "uicomponents/theme/uifont.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/scopeddevicezone.h"
#include "support/screenlayouts.h"
#include "support/testenv.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QtQml/qqmlextensionplugin.h>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QJsonArray>
#include <QDateTime>
#include <QFont>

#include <limits>
#include <QTimeZone>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QLockFile>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(Kelvaro_OlderSchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_PayPlugin)

namespace kv {
namespace {

constexpr int olderScheduleModule = 10;

/**
 * The demo employee signs in to his third store, Bayside Corner, which runs the oldest schedule: its week
 * list, a day with shifts to pick up, the pick-up sheet and the pick-up itself, on phone and tablet.
 */
class OlderScheduleScreen : public test::DemoAppScreenTest {
protected:
    /** The app's analytics log as written out so far; the cases of one run share it. */
    [[nodiscard]] static QByteArray analyticsLog()
    {
        QFile log(
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    void SetUp() override
    {
        // A folder of its own per test: a store chosen at one sign-in is not asked for again.
        const QString test
            = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()).section(u'/', 0, 0);
        // The widget's one-time sheet has its own cases: here it was decided before.
        ASSERT_NO_FATAL_FAILURE(
            startApp(u"older-"_s + test, false, [announced = announceWidgetDecided()](AppOptions &) {
                UserDefaults::setMyScheduleAnnounceWidgetViewShown(announced);
            }));
    }

    [[nodiscard]] virtual bool announceWidgetDecided() const { return true; }

    void picture(const QString &name)
    {
        QTest::qWait(200);
        DemoAppScreenTest::picture(u"olderschedule"_s, name);
    }

    [[nodiscard]] QString layout() const { return QString::fromLatin1(GetParam().name); }
    [[nodiscard]] bool isPad() const { return GetParam().idiom == UserInterfaceIdiom::pad; }

    /** Signs Eric in and chooses Bayside Corner in the store chooser. */
    void signInToBayside()
    {
        ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Bayside Corner"_s));
        RevealRearViewController *menu = graph->sideMenu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == olderScheduleModule; }, 10000))
            << "the older store lands on the oldest schedule";
        RevealContainer *container = menu->revealViewController();
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(stack);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 30000));
        // Reached again from the side menu by taps, as the user would come back to it.
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        ASSERT_TRUE(shows(u"sideMenuRow_%1"_s.arg(olderScheduleModule)));
        EXPECT_FALSE(item(u"sideMenuRow_42"_s)) << "the store keeps the oldest schedule only";
        EXPECT_TRUE(item(u"sideMenuRow_3"_s)) << "the store's availability starts on chosen dates";
        EXPECT_FALSE(item(u"sideMenuRow_2"_s)) << "and has no weekly availability";
        tap(u"sideMenuRow_%1"_s.arg(olderScheduleModule));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(shows(u"olderScheduleList"_s));
        controller = qobject_cast<OlderScheduleListViewController *>(
            item(u"olderScheduleModuleScreen"_s)->property("controller").value<QObject *>());
        ASSERT_TRUE(controller);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->loaded() && !controller->loading(); }, 30000));
        QTest::qWait(400);
    }

    /** A finger pulls the week list down past the refresh threshold and lets go. */
    void pullToRefresh()
    {
        QQuickItem *list = item(u"olderScheduleList"_s);
        ASSERT_TRUE(list);
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTest::qWait(100);
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
        QTest::mouseMove(window, from, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        // The list holds back past its top: the finger goes on down until the list has come far enough to
        // refresh, as a user watches it do, and lets go there.
        QPoint at = from;
        for (int step = 1; step <= 40 && list->property("contentY").toDouble() > -90; ++step) {
            at = from + QPoint(0, step * 20);
            QTest::mouseMove(window, at, 16);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at, 16);
    }

    /** Types into the window's focused field, a key at a time. */
    void typeText(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    /** The day shown; none while none is open. */
    [[nodiscard]] OlderScheduleDayViewController *shownDay() const { return controller ? controller->day() : nullptr; }
    /** The shown day's first row that offers Release. */
    [[nodiscard]] std::optional<OlderScheduleDetailRow> releasable() const
    {
        const auto &rows = shownDay()->rowModel().items();
        const auto found = std::ranges::find_if(rows, [](const OlderScheduleDetailRow &r) { return r.canRelease; });
        return found == rows.end() ? std::optional<OlderScheduleDetailRow>() : std::optional(*found);
    }
    /** The shown day's row of one of the user's own shifts. */
    [[nodiscard]] std::optional<OlderScheduleDetailRow> rowOf(const QString &shiftId) const
    {
        const auto &rows = shownDay()->rowModel().items();
        const auto found = std::ranges::find_if(rows, [&](const OlderScheduleDetailRow &r) {
            return r.kind == OlderScheduleRowKind::OwnShift && r.shiftId == shiftId;
        });
        return found == rows.end() ? std::optional<OlderScheduleDetailRow>() : std::optional(*found);
    }

    /** The day lists one of the user's own shifts. */
    [[nodiscard]] static bool hasOwnShift(const OlderScheduleRow &row)
    {
        return std::ranges::any_of(row.lines, &OlderScheduleDayLine::ownShift);
    }

    /** The first listed day of the first two weeks with a shift to pick up. */
    [[nodiscard]] std::optional<OlderScheduleRow> dayToPickUp() const
    {
        for (const OlderScheduleRow &row : controller->rowModel().items())
            if (row.kind == OlderScheduleRowKind::Day && row.weekIndex < 2 && row.subtitle.contains(u"Available"_s))
                return row;
        return std::nullopt;
    }

    /** Signs in at Bayside Corner and opens, as the user does, the first day with a shift to pick up. */
    void openBaysideDayToPickUp()
    {
        signInToBayside();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(dismissAlerts());
        const auto day = dayToPickUp();
        ASSERT_TRUE(day);
        ASSERT_NO_FATAL_FAILURE(
            openDay(QDate(controller->weeks()[std::size_t(day->weekIndex)].firstDate).addDays(day->dayIndex)));
    }

    [[nodiscard]] QList<testserver::Request> sentTo(const QByteArray &method, const QString &pathStart) const
    {
        QList<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.method == method && request.path.startsWith(pathStart))
                out << request;
        return out;
    }

    /**
     * Taps the week list's day row of that name; on a phone a day of several lines asks which first, and the
     * line of its first day part is chosen, so that the day opens at its top.
     */
    void tapDay(const QString &name, int weekIndex, int dayIndex)
    {
        tap(name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->detailShown() || controller->chooserWeek() >= 0; }, 5000));
        if (controller->chooserWeek() < 0)
            return;
        ASSERT_FALSE(isPad()) << "a tablet opens the day beside the list";
        const auto &rows = controller->rowModel().items();
        const auto row = std::ranges::find_if(rows, [&](const OlderScheduleRow &r) {
            return r.kind == OlderScheduleRowKind::Day && r.weekIndex == weekIndex && r.dayIndex == dayIndex;
        });
        ASSERT_NE(row, rows.end());
        qsizetype first = 0;
        for (qsizetype i = 1; i < row->choices.size(); ++i)
            if (row->choices[i].second.section(u'.', -1).toInt() < row->choices[first].second.section(u'.', -1).toInt())
                first = i;
        ASSERT_TRUE(shows(u"olderScheduleDayChoice_%1"_s.arg(first)));
        QTest::qWait(300);
        tap(u"olderScheduleDayChoice_%1"_s.arg(first));
    }

    /**
     * Brings the day of the store's calendar on screen in the week list and taps it; unless told not to, waits
     * for the day's spinner to go, as the user does before tapping into it.
     */
    void openDay(const QDate &date, bool settle = true)
    {
        // Closing the day shown rebuilds the list: find the row after it.
        if (!isPad() && controller->detailShown()) {
            tap(u"olderScheduleDayBack"_s);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->detailShown(); }, 5000));
        }
        const auto &rows = controller->rowModel().items();
        const auto found = std::ranges::find_if(
            rows, [&](const OlderScheduleRow &r) { return r.key == u"day-"_s + date.toString(Qt::ISODate); });
        ASSERT_NE(found, rows.end()) << date.toString(Qt::ISODate).toStdString();
        QMetaObject::invokeMethod(
            item(u"olderScheduleList"_s), "positionViewAtIndex", Q_ARG(int, int(found - rows.begin())), Q_ARG(int, 1));
        const QString name = u"olderScheduleDay_%1_%2"_s.arg(found->weekIndex).arg(found->dayIndex);
        ASSERT_TRUE(shows(name));
        QTest::qWait(300);
        ASSERT_NO_FATAL_FAILURE(tapDay(name, found->weekIndex, found->dayIndex));
        ASSERT_TRUE(shows(u"olderScheduleDayPage"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->detailDate() == date; }, 5000));
        if (settle)
            ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay() && !shownDay()->loading(); }, 15000));
        dayTester = std::make_unique<QAbstractItemModelTester>(
            shownDay()->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    /** The first bulk offer of that many copies on a day still to come; none when the demo has none. */
    [[nodiscard]] std::shared_ptr<older::Shift> bulkOffer(std::int64_t copies) const
    {
        const QDate today = controller->helper().todayAtStore();
        for (const auto &shift : controller->helper().bulkOfferShifts())
            if (shift->bulkOffersCount == copies
                && QDate(int(shift->year), int(shift->month), int(shift->day)) >= today.addDays(1))
                return shift;
        return nullptr;
    }

    /** The heading of the day's group just above the row of that key; empty when none heads it. */
    [[nodiscard]] QString groupAbove(const QString &key) const
    {
        QString heading;
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items()) {
            if (r.key == key)
                return heading;
            if (r.kind == OlderScheduleRowKind::DayPart)
                heading = r.groupHeader ? r.title : QString();
        }
        return {};
    }

    /** The day part a row of the shown day lies under. */
    [[nodiscard]] QString dayPartAbove(const QString &key) const
    {
        QString part;
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items()) {
            if (r.key == key)
                return part;
            if (r.kind == OlderScheduleRowKind::DayPart && !r.groupHeader)
                part = r.title;
        }
        return {};
    }

    /** The shown day's heading of that day part (a shift key) lies whole within the day's list. */
    [[nodiscard]] bool dayPartInView(const QString &shiftKey) const
    {
        QQuickItem *list = item(u"olderScheduleDetailList"_s);
        QQuickItem *row = item(u"olderScheduleDetailRow part-"_s + shiftKey);
        if (!list || !row || !row->isVisible())
            return false;
        const double top = list->property("contentY").toDouble();
        return row->y() >= top - 1 && row->y() + row->height() <= top + list->height() + 1;
    }

    /** The analytics events the screens send, page views included (the app's logger drops those). */
    struct AnalyticsRecorder : AnalyticsLoggerProtocol {
        void log(AnalyticsEvent event) override { log(event, {}); }
        void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) override
        {
            events.push_back(event);
            if (event == AnalyticsEvent::pageViewed)
                pageViews.push_back(properties);
            if (event != AnalyticsEvent::buttonClicked || !properties.contains(AnalyticsProperty::buttonName))
                return;
            clicks.push_back(properties);
            QString button = properties.at(AnalyticsProperty::buttonName).value_or(QString());
            for (const AnalyticsProperty detail : {AnalyticsProperty::action, AnalyticsProperty::contactMethod})
                if (properties.contains(detail))
                    button += u": "_s + properties.at(detail).value_or(QString());
            buttons.push_back(button);
        }
        /** The properties of the page views of `page`, in their order. */
        [[nodiscard]] std::vector<AnalyticsEventProperties> of(const QString &page) const
        {
            std::vector<AnalyticsEventProperties> found;
            for (const auto &view : pageViews)
                if (view.contains(AnalyticsProperty::pageName) && view.at(AnalyticsProperty::pageName) == page)
                    found.push_back(view);
            return found;
        }
        /** The last tap on `button` of the page or alert (`where`) named `place`; none when there was none. */
        [[nodiscard]] std::optional<AnalyticsEventProperties> lastClick(
            AnalyticsProperty where, const QString &place, const QString &button) const
        {
            for (auto at = clicks.rbegin(); at != clicks.rend(); ++at)
                if (at->contains(where) && at->at(where) == place && at->at(AnalyticsProperty::buttonName) == button)
                    return *at;
            return std::nullopt;
        }
        std::vector<AnalyticsEventProperties> pageViews;
        /** Every button tap with all its properties, in order. */
        std::vector<AnalyticsEventProperties> clicks;
        /** The names of the buttons tapped ("Employee contact: Expand"), in their order. */
        QStringList buttons;
        /** Every event, in order. */
        std::vector<AnalyticsEvent> events;
        [[nodiscard]] long count(AnalyticsEvent event) const { return std::ranges::count(events, event); }
    };
    /** From now on the screens made log to the recorder. */
    std::shared_ptr<AnalyticsRecorder> recordAnalytics()
    {
        auto recorder = std::make_shared<AnalyticsRecorder>();
        Registry &registry = graph->registry();
        (void)registry.resolveOptional<AnalyticsLoggerProtocol>();
        registry.registerService<AnalyticsRecorder, AnalyticsLoggerProtocol>(
            Registry::Scope::application, [recorder](Resolver &) { return recorder; });
        return recorder;
    }

    [[nodiscard]] bool listsDetailRow(const QString &key) const
    {
        return std::ranges::any_of(
            shownDay()->rowModel().items(), [&](const OlderScheduleDetailRow &r) { return r.key == key; });
    }

    /** The alert queue showing an alert over the module's screen or a screen holding it; none while none shows. */
    [[nodiscard]] AlertPresenter *shownAlert() const
    {
        for (QQuickItem *at = item(u"olderScheduleModuleScreen"_s); at; at = at->parentItem())
            if (AlertPresenter *alerts = ScreenAlertPresenter::alertPresenter(at); alerts && alerts->isVisible())
                return alerts;
        return nullptr;
    }

    /** Taps the button of the alert shown over the screen that reads `title`. */
    void tapAlertButton(const QString &title)
    {
        AlertPresenter *alerts = shownAlert();
        ASSERT_TRUE(alerts);
        const qsizetype index = alerts->buttonTitles().indexOf(title);
        ASSERT_GE(index, 0) << alerts->buttonTitles().join(u", "_s).toStdString();
        tap(u"alertButton_%1"_s.arg(index));
    }

    /** The shown item of that name anywhere in the window, alerts over other screens included. */
    [[nodiscard]] static QQuickItem *shownNamed(QQuickItem *from, const QString &name)
    {
        if (from->objectName() == name && from->isVisible() && from->opacity() > 0.99)
            return from;
        const auto children = from->childItems();
        for (QQuickItem *child : children)
            if (QQuickItem *found = shownNamed(child, name))
                return found;
        return nullptr;
    }

    /** Closes by its button what a load reported about sources other than the one under test. */
    void dismissAlerts()
    {
        const auto button = [&] { return shownNamed(window->contentItem(), u"alertButton_0"_s); };
        while (QTest::qWaitFor([&] { return button() != nullptr; }, 1500)) {
            QTest::qWait(300);
            test::tap(window, button());
            ASSERT_TRUE(QTest::qWaitFor([&] { return button() == nullptr; }, 5000));
        }
    }

    /** Closes the one-time sheet on release to a chosen coworker by its button, checking it was shown. */
    void closeReleaseOnboarding()
    {
        ASSERT_TRUE(shows(u"directReleaseOnboardingView"_s, 10000)) << "the sheet comes before the first release";
        ASSERT_TRUE(shows(u"directReleaseGotIt"_s));
        picture(u"release-onboarding"_s);
        QTest::qWait(300);
        tap(u"directReleaseGotIt"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"directReleaseOnboardingView"_s); }, 5000));
    }

    /** Taps a release's row of the coworker it goes to and waits for the picker's first coworker to show. */
    void openCoworkerPicker(const QString &row)
    {
        tap(row);
        ASSERT_TRUE(shows(u"releaseSelectEmployeeView"_s));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QQuickItem *first = item(u"selectEmployee0"_s);
                return first && first->isVisible() && first->y() > 0;
            },
            10000));
        QTest::qWait(300);
    }

    /** In the open coworker picker, the first coworker chosen and Back tapped. */
    void chooseFirstCoworker()
    {
        tap(u"selectEmployee0"_s);
        QTest::qWait(300);
        tap(u"selectEmployeeBack"_s);
    }

    QPointer<OlderScheduleListViewController> controller;
    /** Watches the rows of the day last opened by openDay(). */
    std::unique_ptr<QAbstractItemModelTester> dayTester;
};

TEST_P(OlderScheduleScreen, BulkOffersAreTakenAfterTheirApprovalOrDeclined)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const auto pair = bulkOffer(2);
    const auto overtime = bulkOffer(3);
    ASSERT_TRUE(pair && overtime) << "the demo offers Bayside Corner's shifts in bulk";

    // The day of two offers lists them among its open shifts, with their slots; in the week list their day
    // part's line counts them, tagged as pre-approved, beside the morning's line of the open baker's shift
    // and a coworker's released one, which has no tag.
    const QDate pairDay(int(pair->year), int(pair->month), int(pair->day));
    const auto listed = std::ranges::find_if(controller->rowModel().items(),
        [&](const OlderScheduleRow &r) { return r.key == u"day-"_s + pairDay.toString(Qt::ISODate); });
    ASSERT_NE(listed, controller->rowModel().items().end());
    ASSERT_TRUE(pair->shiftKey);
    QStringList lines;
    for (const OlderScheduleDayLine &line : listed->lines)
        lines << line.shiftKey + u": "_s + line.text + (line.preApproved ? u" (pre-approved)"_s : QString());
    EXPECT_EQ(lines,
        QStringList({pairDay.toString(u"d.M.yyyy"_s) + u".0: 2 Shifts Available"_s,
            *pair->shiftKey + u": 2 Shifts Available (pre-approved)"_s}));
    ASSERT_NO_FATAL_FAILURE(openDay(pairDay));
    // The banner over the day's offers, closed by its button for good: the next day of offers has none.
    ASSERT_TRUE(shows(u"olderScheduleBulkBanner"_s));
    EXPECT_TRUE(showsText(item(u"olderScheduleBulkBanner"_s), u"first to accept"_s));
    tap(u"olderScheduleBulkBannerClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderScheduleBulkBanner"_s)->isVisible(); }, 5000));
    const auto offers = controller->helper().getBulkOffers(*pair->shiftKey);
    ASSERT_EQ(offers.size(), 2u);
    const auto row = std::ranges::find_if(shownDay()->rowModel().items(),
        [&](const OlderScheduleDetailRow &r) { return r.key == u"bulk-"_s + pair->shiftId; });
    ASSERT_NE(row, shownDay()->rowModel().items().end());
    EXPECT_EQ(row->kind, OlderScheduleRowKind::BulkOffer);
    EXPECT_TRUE(row->subtitle.endsWith(u"\n2 available slots"_s)) << row->subtitle.toStdString();
    EXPECT_EQ(row->detail, u"House Shift"_s);
    ASSERT_TRUE(shows(u"olderScheduleBulkAccept_"_s + pair->shiftId));
    picture(u"bulkoffers"_s);

    // Declined: its one copy goes to the server and, after the reload, the offer is gone.
    const QString single = offers[1]->shiftId;
    tap(u"olderScheduleBulkDecline_"_s + single);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentTo("POST", u"/kv/rest/offers/bulk/decline"_s).isEmpty(); }, 15000));
    EXPECT_EQ(QJsonDocument::fromJson(sentTo("POST", u"/kv/rest/offers/bulk/decline"_s).first().body).array(),
        QJsonArray{double(single.toLongLong() * 10)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listsDetailRow(u"bulk-"_s + single); }, 20000));
    EXPECT_TRUE(listsDetailRow(u"bulk-"_s + pair->shiftId));
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();

    // The offer that would put Eric into overtime asks for approval first; Cancel leaves it untouched.
    ASSERT_NO_FATAL_FAILURE(openDay(QDate(int(overtime->year), int(overtime->month), int(overtime->day))));
    ASSERT_TRUE(shows(u"olderScheduleBulkAccept_"_s + overtime->shiftId));
    EXPECT_FALSE(item(u"olderScheduleBulkBanner"_s)->isVisible()) << "closed once, closed on every day";
    QTest::qWait(300);
    tap(u"olderScheduleBulkAccept_"_s + overtime->shiftId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() != nullptr; }, 15000));
    EXPECT_EQ(shownAlert()->title(), u"Approval Required"_s);
    EXPECT_EQ(
        shownAlert()->message(), u"This shift will put you into overtime, it will require a Manager's approval"_s);
    ASSERT_TRUE(shows(u"olderScheduleBulkApproval"_s));
    picture(u"bulkapproval"_s);
    tapAlertButton(u"Cancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() == nullptr; }, 5000));
    QTest::qWait(300);
    EXPECT_TRUE(sentTo("POST", u"/kv/rest/offers/bulk-pickup"_s).isEmpty());

    // Confirmed, every copy is taken and the reloaded day no longer offers it.
    tap(u"olderScheduleBulkAccept_"_s + overtime->shiftId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() != nullptr; }, 15000));
    QTest::qWait(300);
    tapAlertButton(u"Confirm"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentTo("POST", u"/kv/rest/offers/bulk-pickup"_s).isEmpty(); }, 15000));
    const QList<testserver::Request> taken = sentTo("POST", u"/kv/rest/offers/bulk-pickup"_s);
    ASSERT_EQ(taken.size(), 1);
    const std::int64_t id = overtime->shiftId.toLongLong();
    EXPECT_EQ(QJsonDocument::fromJson(taken.first().body).array(),
        (QJsonArray{double(id * 10), double(id * 10 + 1), double(id * 10 + 2)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listsDetailRow(u"bulk-"_s + overtime->shiftId); }, 20000));
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();

    // Taken, the morning is his shift: the day lists it among his own, and so does its week.
    const QDate overtimeDay(int(overtime->year), int(overtime->month), int(overtime->day));
    const auto ownRow = [&] {
        const auto &rows = shownDay()->rowModel().items();
        const auto found = std::ranges::find_if(rows, [](const OlderScheduleDetailRow &r) {
            return r.kind == OlderScheduleRowKind::OwnShift && r.title.contains(u"6:00"_s);
        });
        return found == rows.end() ? std::optional<OlderScheduleDetailRow>() : std::optional(*found);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ownRow().has_value(); }, 20000)) << [&] {
        QStringList shown;
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items())
            shown << QString::number(r.kind) + u' ' + r.title + u" | "_s + r.subtitle;
        return shown.join(u'\n').toStdString();
    }();
    EXPECT_TRUE(ownRow()->title.contains(u"11:00"_s)) << ownRow()->title.toStdString();
    EXPECT_TRUE(ownRow()->subtitle.contains(u"Cashier"_s)) << ownRow()->subtitle.toStdString();
    picture(u"bulkaccepted"_s);
    const auto week = std::ranges::find_if(controller->rowModel().items(),
        [&](const OlderScheduleRow &r) { return r.key == u"day-"_s + overtimeDay.toString(Qt::ISODate); });
    ASSERT_NE(week, controller->rowModel().items().end());
    EXPECT_TRUE(hasOwnShift(*week)) << week->subtitle.toStdString();
}

TEST_P(OlderScheduleScreen, AnOfferTakenMeanwhileShowsTheServicesErrorAndStaysOnTheDay)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const auto pair = bulkOffer(2);
    ASSERT_TRUE(pair) << "the demo offers Bayside Corner's shifts in bulk";
    ASSERT_NO_FATAL_FAILURE(openDay(QDate(int(pair->year), int(pair->month), int(pair->day))));
    const QString accept = u"olderScheduleBulkAccept_"_s + pair->shiftId;
    ASSERT_TRUE(shows(accept));
    // A coworker was first: the store refuses the answer.
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/offers/bulk-pickup"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(409, u"OFFER_ANSWERED"_s, u"The offer was answered"_s);
        },
        testserver::TestServer::Access::Protected);
    const auto before = controller->helper().bulkOfferShifts();
    const qsizetype scheduleLoads = sentTo("GET", u"/kv/rest/shift/emp4/"_s).size();
    QTest::qWait(300);
    tap(accept);
    // No rule is broken, so the accept goes at once; its refusal is the service's own error, as it gave it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() != nullptr; }, 15000));
    EXPECT_EQ(shownAlert()->title(), u"Error"_s);
    EXPECT_EQ(shownAlert()->message(), u"The shift is no longer available."_s);
    EXPECT_EQ(sentTo("POST", u"/kv/rest/offers/bulk-pickup"_s).size(), 1);
    picture(u"bulkrefused"_s);
    QTest::qWait(300);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() == nullptr; }, 5000));
    // Only the error is shown: the day keeps the offer as it was, and nothing reloads.
    QTest::qWait(500);
    EXPECT_EQ(controller->helper().bulkOfferShifts(), before);
    EXPECT_TRUE(listsDetailRow(u"bulk-"_s + pair->shiftId));
    EXPECT_TRUE(shows(accept));
    EXPECT_EQ(sentTo("GET", u"/kv/rest/shift/emp4/"_s).size(), scheduleLoads);
}

// The sheet's choices are the schedules the store's first week runs (its set-up's third, Café, is not among
// them), the user's own jobs and their locations; a schedule chosen narrows the day by its shifts' schedule.
TEST_P(OlderScheduleScreen, TheFilterOffersTheWeeksSchedulesAndTheUsersOwnJobs)
{
    ASSERT_NO_FATAL_FAILURE(openBaysideDayToPickUp());
    const auto openRows = [&] {
        return std::ranges::count_if(shownDay()->rowModel().items(),
            [](const OlderScheduleDetailRow &r) { return r.kind == OlderScheduleRowKind::AvailableShift; });
    };
    const auto listed = openRows();
    ASSERT_GT(listed, 0);
    ASSERT_TRUE(shows(u"olderScheduleFilterButton"_s));
    QTest::qWait(300);
    tap(u"olderScheduleFilterButton"_s);
    ASSERT_TRUE(shows(u"olderScheduleFilterPage"_s));
    const auto rowTexts = [&](const QString &prefix) {
        QStringList texts;
        for (int k = 0; QQuickItem *row = item(prefix + QString::number(k)); ++k) {
            QString text;
            for (QQuickItem *child : row->childItems())
                if (text.isEmpty() && child->isVisible())
                    text = child->property("text").toString();
            texts << text;
        }
        return texts;
    };
    ASSERT_TRUE(shows(u"olderScheduleFilterSchedule0"_s));
    EXPECT_EQ(rowTexts(u"olderScheduleFilterSchedule"_s), QStringList({u"Front"_s, u"Stock"_s}));
    EXPECT_EQ(rowTexts(u"olderScheduleFilterJob"_s), QStringList({u"Cashier"_s}));
    EXPECT_EQ(rowTexts(u"olderScheduleFilterLocation"_s), QStringList({u"Front Registers"_s}));
    picture(u"filterchoices"_s);

    // The day's open shifts are of the front schedule: choosing it keeps them, as a filter in force.
    QTest::qWait(300);
    tap(u"olderScheduleFilterSchedule0"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shownDay()->filter() && shownDay()->filter()->schedulesSelected().value(0); }, 3000));
    tap(u"olderScheduleFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    EXPECT_FALSE(shownDay()->filterEmpty());
    EXPECT_EQ(openRows(), listed);
    EXPECT_FALSE(item(u"olderScheduleFilterCard"_s) && item(u"olderScheduleFilterCard"_s)->isVisible());
}

TEST_P(OlderScheduleScreen, WeekListDayDetailAndAPickUpWithItsReason)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    QAbstractItemModelTester rowsTester(controller->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(controller->loadErrorText().isEmpty()) << controller->loadErrorText().toStdString();
    ASSERT_EQ(controller->weeks().size(), 22u);
    ASSERT_TRUE(shows(u"olderScheduleWeekHeader0"_s));
    EXPECT_TRUE(showsText(item(u"olderScheduleWeekHeader0"_s), u"THIS WEEK, "_s));
    EXPECT_TRUE(showsText(item(u"olderScheduleDay_0_0"_s), u" - Today"_s));
    // The header's title and comma in the larger regular face, the posting in the smaller, both in the light
    // text colour; a tablet draws each a size up.
    {
        QQuickItem *lead = item(u"olderScheduleWeekTitleLead0"_s);
        QQuickItem *posting = item(u"olderScheduleWeekPosting0"_s);
        ASSERT_TRUE(lead && posting);
        EXPECT_EQ(lead->property("text").toString(), u"THIS WEEK,"_s);
        EXPECT_TRUE(posting->property("text").toString().startsWith(u' '));
        EXPECT_TRUE(posting->property("text").toString().endsWith(u" posted"_s))
            << posting->property("text").toString().toStdString();
        const auto sameFace = [](QQuickItem *text, UIFont::Size size) {
            const QFont shown = text->property("font").value<QFont>();
            const QFont wanted = UIFont::font(size, UIFont::CustomWeight::regular);
            return shown.family() == wanted.family() && shown.weight() == wanted.weight()
                && shown.pointSizeF() == wanted.pointSizeF() && shown.pixelSize() == wanted.pixelSize();
        };
        EXPECT_TRUE(sameFace(lead, isPad() ? UIFont::Size::body1 : UIFont::Size::body2));
        EXPECT_TRUE(sameFace(posting, isPad() ? UIFont::Size::body2 : UIFont::Size::body3));
        EXPECT_EQ(lead->property("color").value<QColor>(), Color::lightTextColor());
        EXPECT_EQ(posting->property("color").value<QColor>(), Color::lightTextColor());
        // A later week's title is its two dates, whose own commas stay in the title.
        QQuickItem *later = item(u"olderScheduleWeekTitleLead2"_s);
        if (later)
            EXPECT_TRUE(later->property("text").toString().endsWith(u',')
                && later->property("text").toString().contains(u" - "_s))
                << later->property("text").toString().toStdString();
    }
    // The weeks' shifts are asked for from the store's today, the list's first day, wherever the device stands.
    EXPECT_FALSE(
        sentTo("GET", u"/kv/rest/shift/emp4/"_s + controller->helper().todayAtStore().toString(u"M.d.yyyy"_s) + u'/')
            .isEmpty());
    // A day's own shift names where it is worked: job and location on a phone, its schedule too on a tablet.
    const auto worked = std::ranges::find_if(controller->rowModel().items(), [](const OlderScheduleRow &r) {
        return r.kind == OlderScheduleRowKind::Day && r.subtitle.contains(u"Cashier"_s);
    });
    ASSERT_NE(worked, controller->rowModel().items().end());
    EXPECT_TRUE(worked->subtitle.contains(isPad() ? u"m  Front | Cashier | Till "_s : u"m  Cashier | Till "_s))
        << worked->subtitle.toStdString();
    picture(u"weeklist"_s);

    // The store's two messages posted since Eric last read them: the banner leads with the latest, a tap
    // opens both, the latest first, and the server's mark moves to it; closed, the banner goes.
    ASSERT_TRUE(shows(u"olderScheduleBroadcastBanner"_s));
    EXPECT_EQ(controller->broadcastHeader(), u"New Broadcast Notifications (2)"_s);
    EXPECT_EQ(controller->broadcastTitle(), u"Freezer repair today"_s);
    QTest::qWait(300);
    const qsizetype logged = analyticsLog().size();
    tap(u"olderScheduleBroadcastBanner"_s);
    ASSERT_TRUE(shows(u"broadcastMessageList"_s));
    ASSERT_TRUE(controller->broadcastList());
    EXPECT_EQ(item(u"broadcastMessageListBar"_s)->property("title").toString(), u"Broadcast Messages"_s);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return analyticsLog().mid(logged).contains(R"("item_category":"Schedule Broadcast Screen")"); }, 10000))
        << "each showing of the list is a screen view";
    {
        QAbstractItemModel *messages = controller->broadcastList()->messagesModel();
        QAbstractItemModelTester messagesTester(messages, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_EQ(messages->rowCount(), 2);
        EXPECT_EQ(
            messages->index(0, 0).data(BroadcastMessageListModel::TitleRole).toString(), u"Freezer repair today"_s);
        EXPECT_TRUE(messages->index(0, 0).data(BroadcastMessageListModel::IsWarningRole).toBool());
        EXPECT_EQ(
            messages->index(1, 0).data(BroadcastMessageListModel::TitleRole).toString(), u"Next weeks are posted"_s);
    }
    const QString lastSeenPath = u"/kv/rest/client/broadcast-messages/last-seen"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentTo("PUT", lastSeenPath).isEmpty(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->broadcastBannerShown(); }, 10000));
    picture(u"broadcasts"_s);
    tap(u"broadcastMessageListClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->broadcastList(); }, 5000));
    QTest::qWait(400);
    EXPECT_FALSE(controller->broadcastBannerShown());
    EXPECT_EQ(sentTo("PUT", lastSeenPath).size(), 1) << "one reading, one mark";
    EXPECT_FALSE(item(u"olderScheduleBroadcastBanner"_s)->isVisible());

    // A day with shifts to pick up, brought on screen and tapped.
    const auto day = dayToPickUp();
    ASSERT_TRUE(day) << "the demo gives Eric open shifts in the first two weeks";
    const QString dayName = u"olderScheduleDay_%1_%2"_s.arg(day->weekIndex).arg(day->dayIndex);
    auto *list = item(u"olderScheduleList"_s);
    ASSERT_TRUE(list);
    const auto index = std::ranges::find(controller->rowModel().items(), *day) - controller->rowModel().items().begin();
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, int(index)), Q_ARG(int, 1));
    ASSERT_TRUE(shows(dayName));
    QTest::qWait(300);
    ASSERT_NO_FATAL_FAILURE(tapDay(dayName, day->weekIndex, day->dayIndex));
    ASSERT_TRUE(shows(u"olderScheduleDayPage"_s));
    ASSERT_TRUE(controller->detailShown());
    QAbstractItemModelTester detailTester(shownDay()->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto openRow = std::ranges::find_if(shownDay()->rowModel().items(),
        [](const OlderScheduleDetailRow &r) { return r.kind == OlderScheduleRowKind::AvailableShift && r.canPickUp; });
    ASSERT_NE(openRow, shownDay()->rowModel().items().end());
    const QString shiftId = openRow->shiftId;
    picture(u"daydetail"_s);

    // The pick-up sheet acts on the chosen shift and takes an optional reason of at most 256 characters.
    tap(u"olderSchedulePickUp_"_s + shiftId);
    ASSERT_TRUE(shows(u"olderSchedulePickupPage"_s));
    EXPECT_EQ(shownDay()->pickup()->shiftId(), shiftId);
    tap(u"olderSchedulePickupReason"_s);
    ASSERT_TRUE(item(u"olderSchedulePickupReason"_s)->hasActiveFocus());
    typeText(QString(256, u'x'));
    ASSERT_EQ(shownDay()->pickup()->reason(), QString(256, u'x'));
    typeText(u"y"_s);
    EXPECT_EQ(shownDay()->pickup()->reason(), QString(256, u'x')) << "the 257th character is refused";
    EXPECT_EQ(item(u"olderSchedulePickupReason"_s)->property("text").toString(), QString(256, u'x'));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    typeText(u"Happy to help"_s);
    ASSERT_EQ(shownDay()->pickup()->reason(), u"Happy to help"_s);
    picture(u"pickup"_s);

    const qsizetype loadsBefore = sentTo("GET", u"/kv/rest/shift/emp4/"_s).size();
    tap(u"olderSchedulePickupDone"_s);
    // A second tap at once, as in a double tap, sends nothing more.
    test::tapAtOnce(window, item(u"olderSchedulePickupDone"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !sentTo("POST", u"/kv/rest/trade/pickupShiftWithReason/"_s).isEmpty(); }, 15000))
        << "the pick-up reached the server";
    const auto pickups = sentTo("POST", u"/kv/rest/trade/pickupShiftWithReason/"_s);
    ASSERT_EQ(pickups.size(), 1);
    EXPECT_TRUE(pickups[0].path.endsWith(u'/' + shiftId + u'/')) << pickups[0].path.toStdString();
    // A form writes its blanks as "+".
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(pickups[0].body).replace(u'+', u' '))
                  .queryItemValue(u"reason"_s, QUrl::FullyDecoded),
        u"Happy to help"_s);
    // Then the schedule reloads and the day shows the pick-up as requested.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sentTo("GET", u"/kv/rest/shift/emp4/"_s).size() > loadsBefore && !controller->loading(); },
        20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->pickup(); }, 5000));
    const auto pending = std::ranges::find_if(
        shownDay()->rowModel().items(), [&](const OlderScheduleDetailRow &r) { return r.shiftId == shiftId; });
    QStringList shown;
    for (const auto &r : shownDay()->rowModel().items())
        shown << r.key + u':' + r.state;
    ASSERT_NE(pending, shownDay()->rowModel().items().end()) << shown.join(u", ").toStdString();
    EXPECT_EQ(pending->state, u"Requested Pickup"_s);
    EXPECT_TRUE(pending->canCancelPickUp);
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
    picture(u"afterpickup"_s);

    // The filter sheet: pre-approved shifts only hides the day's open shifts, which need approval.
    tap(u"olderScheduleFilterButton"_s);
    ASSERT_TRUE(shows(u"olderScheduleFilterPage"_s));
    ASSERT_TRUE(shownDay()->filter());
    EXPECT_EQ(shownDay()->filter()->startTimeString(), u"12:00 AM"_s);
    QTest::qWait(300);
    tap(u"olderScheduleFilterPreApproved"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->filter() && shownDay()->filter()->isPreApproved(); }, 3000));
    picture(u"filter"_s);
    tap(u"olderScheduleFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    EXPECT_FALSE(shownDay()->filterEmpty());
    EXPECT_TRUE(std::ranges::none_of(shownDay()->rowModel().items(),
        [](const OlderScheduleDetailRow &r) { return r.kind == OlderScheduleRowKind::AvailableShift; }));
    // The day part whose open shifts are all filtered away says so, and its button resets the filter.
    ASSERT_TRUE(shows(u"olderScheduleFilterCard"_s));
    EXPECT_TRUE(showsText(item(u"olderScheduleFilterCard"_s), u"No shifts match your filters"_s));
    picture(u"filtered"_s);
    tap(u"olderScheduleResetFilters"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->filterEmpty(); }, 5000));
    EXPECT_TRUE(std::ranges::any_of(
        shownDay()->rowModel().items(), [&](const OlderScheduleDetailRow &r) { return r.shiftId == shiftId; }));

    if (!isPad()) {
        tap(u"olderScheduleDayBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->detailShown(); }, 5000));
    }
    // The week list marks the day by the trade status it read.
    const auto listed = std::ranges::find_if(
        controller->rowModel().items(), [&](const OlderScheduleRow &r) { return r.key == day->key; });
    ASSERT_NE(listed, controller->rowModel().items().end());
    // Its day part's line still counts the shift, with the icon of the pick-up waiting.
    const auto waiting = std::ranges::find_if(
        listed->lines, [](const OlderScheduleDayLine &l) { return l.tradeName == u"Pickup Requested"_s; });
    ASSERT_NE(waiting, listed->lines.end()) << listed->subtitle.toStdString();
    EXPECT_TRUE(waiting->text.endsWith(u"Available"_s)) << waiting->text.toStdString();
    QMetaObject::invokeMethod(item(u"olderScheduleList"_s), "positionViewAtIndex",
        Q_ARG(int, int(listed - controller->rowModel().items().begin())), Q_ARG(int, 1));
    const QString listedName = u"olderScheduleDay_%1_%2"_s.arg(listed->weekIndex).arg(listed->dayIndex);
    ASSERT_TRUE(shows(listedName));
    EXPECT_TRUE(shownNamed(item(listedName), u"olderScheduleTradeIcon_pickup"_s)) << "the waiting pick-up's icon";
}

// Wednesday's open house shift at noon meets Eric's own morning shift: its pick-up sheet opens with the
// keyboard up for the reason and warns of the overlap in the server's zone, with the approval it needs,
// though the device stands far from the store.
TEST_P(OlderScheduleScreen, APickUpThatMeetsAnOwnShiftWarnsOfTheOverlapWithTheKeyboardUp)
{
    const test::ScopedDeviceZone abroad(u"Pacific/Chatham"_s);
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    const QDate wednesday = today.addDays(1).addDays((3 - today.addDays(1).dayOfWeek() + 7) % 7);
    ASSERT_NO_FATAL_FAILURE(openDay(wednesday));
    const auto openShift = [&](const QString &times) {
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items())
            if (r.kind == OlderScheduleRowKind::AvailableShift && r.canPickUp && r.title.contains(times))
                return r.shiftId;
        return QString();
    };
    const QString noon = openShift(u"12:00pm"_s);
    ASSERT_FALSE(noon.isEmpty()) << "the house shift from noon to four";

    tap(u"olderSchedulePickUp_"_s + noon);
    ASSERT_TRUE(shows(u"olderSchedulePickupPage"_s));
    ASSERT_TRUE(shownDay()->pickup());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"olderSchedulePickupReason"_s)->hasActiveFocus(); }, 3000))
        << "the keyboard is up for the reason without a tap";
    typeText(u"Glad to"_s);
    EXPECT_EQ(shownDay()->pickup()->reason(), u"Glad to"_s);
    // His shift runs from eight to two: the two meet from noon to two, at the store's clock.
    EXPECT_EQ(shownDay()->pickup()->overlap(), u"This shift overlaps from 12:00PM to 2:00PM"_s);
    ASSERT_TRUE(shows(u"olderSchedulePickupOverlap"_s));
    EXPECT_EQ(item(u"olderSchedulePickupOverlapTitle"_s)->property("text").toString(),
        u"This shift overlaps from 12:00PM to 2:00PM"_s);
    ASSERT_TRUE(shows(u"olderSchedulePickupOverlapDescription"_s));
    EXPECT_EQ(item(u"olderSchedulePickupOverlapDescription"_s)->property("text").toString(),
        u"This will require further manager approval."_s);
    picture(u"pickupoverlap"_s);
    tap(u"olderSchedulePickupCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->pickup(); }, 5000));
    EXPECT_TRUE(sentTo("POST", u"/kv/rest/trade/pickupShiftWithReason/"_s).isEmpty()) << "Cancel sends nothing";
}

// Bayside Corner wants its house shifts taken first: a coworker's shift of a day part with one open asks
// before its reason sheet, and the question is recorded; the house shift itself opens its sheet at once.
TEST_P(OlderScheduleScreen, ACoworkersShiftBesideAnOpenHouseShiftAsksFirst)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    const QDate thursday = today.addDays(1).addDays((4 - today.addDays(1).dayOfWeek() + 7) % 7);
    ASSERT_NO_FATAL_FAILURE(openDay(thursday));
    const auto openShift = [&](const QString &owner) {
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items())
            if (r.kind == OlderScheduleRowKind::AvailableShift && r.canPickUp && r.detail == owner)
                return r.shiftId;
        return QString();
    };
    const QString coworkers = openShift(u"Noah Kim"_s);
    const QString house = openShift(u"House Shift"_s);
    ASSERT_FALSE(coworkers.isEmpty()) << "a coworker's released shift on Thursday morning";
    ASSERT_FALSE(house.isEmpty()) << "beside an open house shift";
    ASSERT_EQ(groupAbove(u"open-"_s + coworkers), groupAbove(u"open-"_s + house)) << "in one day part";

    const auto asked = [&] {
        return QTest::qWaitFor([&] { return shownAlert() && shownAlert()->title() == u"Pick Up Shift"_s; }, 5000);
    };
    // One "view_item" line of the log naming the question as an alert.
    const auto recordsAlert = [&](qsizetype from) {
        const auto lines = analyticsLog().mid(from).split('\n');
        return std::ranges::any_of(lines, [](const QByteArray &line) {
            return line.contains(R"("item_category":"Alert")") && line.contains(R"("select_content":"Pick Up Shift")");
        });
    };
    qsizetype logged = analyticsLog().size();
    tap(u"olderSchedulePickUp_"_s + coworkers);
    ASSERT_TRUE(asked());
    EXPECT_EQ(shownAlert()->message(),
        u"House shifts are still open in this part of the day. Do you want to pick up this coworker's shift instead?"_s);
    EXPECT_EQ(shownAlert()->buttonTitles(), (QStringList{u"Cancel"_s, u"OK"_s}));
    EXPECT_FALSE(shownDay()->pickup()) << "the reason sheet waits for the answer";
    EXPECT_TRUE(QTest::qWaitFor([&] { return recordsAlert(logged); }, 5000))
        << analyticsLog().mid(logged).toStdString();
    picture(u"pickupwarning"_s);
    tapAlertButton(u"Cancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAlert(); }, 5000));
    QTest::qWait(300);
    EXPECT_FALSE(shownDay()->pickup()) << "Cancel picks up nothing";

    // OK opens the reason sheet of the shift asked about.
    tap(u"olderSchedulePickUp_"_s + coworkers);
    ASSERT_TRUE(asked());
    tapAlertButton(u"OK"_s);
    ASSERT_TRUE(shows(u"olderSchedulePickupPage"_s));
    ASSERT_TRUE(shownDay()->pickup());
    EXPECT_EQ(shownDay()->pickup()->shiftId(), coworkers);
    EXPECT_FALSE(analyticsLog().mid(logged).contains(R"("event":"Selected Open House Shift")"));
    tap(u"olderSchedulePickupCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->pickup(); }, 5000));
    QTest::qWait(300);

    // The house shift itself asks nothing and is recorded as chosen.
    logged = analyticsLog().size();
    tap(u"olderSchedulePickUp_"_s + house);
    ASSERT_TRUE(shows(u"olderSchedulePickupPage"_s));
    ASSERT_TRUE(shownDay()->pickup());
    EXPECT_EQ(shownDay()->pickup()->shiftId(), house);
    EXPECT_FALSE(shownAlert());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return analyticsLog().mid(logged).contains(R"("event":"Selected Open House Shift")"); }, 5000));
    EXPECT_FALSE(recordsAlert(logged));
    tap(u"olderSchedulePickupCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->pickup(); }, 5000));
}

// Where the store has no partial release, the release sheet takes the shift, after the one-time sheet.
TEST_P(OlderScheduleScreen, OwnShiftsAreReleasedWithAReasonOrWithTheirOwnWords)
{
    const auto analytics = recordAnalytics();
    ASSERT_NO_FATAL_FAILURE(withoutClientPermission(10));
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    // The first two days to come with Eric's own shifts.
    const QDate today = controller->helper().todayAtStore();
    std::vector<QDate> days;
    for (const OlderScheduleRow &row : controller->rowModel().items()) {
        const QDate date = QDate::fromString(row.key.mid(4), Qt::ISODate);
        if (row.kind == OlderScheduleRowKind::Day && hasOwnShift(row) && date > today && days.size() < 2)
            days.push_back(date);
    }
    ASSERT_EQ(days.size(), 2u) << "the demo gives Eric shifts every week";
    const auto releaseAlertShown
        = [&] { return shownDay() && shownDay()->release() && shownDay()->release()->alerts()->isVisible(); };
    const auto sheetButton = [&](const QString &title) -> QQuickItem * {
        const qsizetype index = shownDay()->release()->alerts()->buttonTitles().indexOf(title);
        return index < 0 ? nullptr : item(u"alertButton_%1"_s.arg(index));
    };

    // A property of a recorded tap; none when it was not given.
    const auto property = [](const std::optional<AnalyticsEventProperties> &click, AnalyticsProperty name) {
        return click && click->contains(name) ? click->at(name) : std::nullopt;
    };
    const auto releaseClick = [&](const QString &button) {
        return analytics->lastClick(AnalyticsProperty::pageName, u"Shift Release"_s, button);
    };
    const auto confirmationClick = [&](const QString &button) {
        return analytics->lastClick(AnalyticsProperty::alert, u"Shift Release Confirmation"_s, button);
    };

    ASSERT_NO_FATAL_FAILURE(openDay(days[0]));
    const auto own = releasable();
    ASSERT_TRUE(own);
    qsizetype logged = analyticsLog().size();
    tap(u"olderScheduleRelease_"_s + own->shiftId);
    EXPECT_TRUE(analytics->buttons.contains(u"Release"_s)) << analytics->buttons.join(u", "_s).toStdString();
    ASSERT_NO_FATAL_FAILURE(closeReleaseOnboarding());
    ASSERT_TRUE(shows(u"olderScheduleReleasePage"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return analyticsLog().mid(logged).contains(R"("item_category":"Schedule Shift Release Screen")"); },
        10000))
        << "the sheet is a screen view";
    EXPECT_FALSE(item(u"shiftReleaseModal"_s)) << "without partial release there is no release modal";
    EXPECT_EQ(shownDay()->release()->shiftId(), own->shiftId);
    EXPECT_EQ(shownDay()->release()->reasonCode(), 0) << "the first reason is chosen";
    tap(u"olderScheduleReleaseReason_1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->release()->reasonCode() == 1; }, 3000));
    picture(u"release"_s);

    // Done asks first, over the sheet; Cancel sends nothing and leaves the sheet as it was.
    const QString releasePath = u"/kv/rest/trade/releaseShiftWithReason/"_s;
    logged = analyticsLog().size();
    tap(u"olderScheduleReleaseDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return releaseAlertShown(); }, 5000));
    EXPECT_EQ(shownDay()->release()->alerts()->title(), u"Action Confirmation"_s);
    EXPECT_EQ(shownDay()->release()->alerts()->message(), OlderScheduleReleaseViewController::confirmationText());
    // Done is recorded with the reason's name, the whole shift and no coworker; the question as an alert.
    ASSERT_TRUE(releaseClick(u"Done"_s));
    EXPECT_EQ(property(releaseClick(u"Done"_s), AnalyticsProperty::reason), u"Sick"_s);
    EXPECT_EQ(property(releaseClick(u"Done"_s), AnalyticsProperty::releaseTo), u"anyone"_s);
    EXPECT_EQ(property(releaseClick(u"Done"_s), AnalyticsProperty::shiftLength), u"entire shift"_s);
    EXPECT_FALSE(property(releaseClick(u"Done"_s), AnalyticsProperty::comments));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto lines = analyticsLog().mid(logged).split('\n');
            return std::ranges::any_of(lines, [](const QByteArray &line) {
                return line.contains(R"("item_category":"Alert")")
                    && line.contains(R"("item_name":"Once released, another employee will need to pick up)");
            });
        },
        10000))
        << analyticsLog().mid(logged).toStdString();
    QTest::qWait(300);
    picture(u"releaseconfirm"_s);
    ASSERT_TRUE(sheetButton(u"Cancel"_s));
    test::tap(window, sheetButton(u"Cancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !releaseAlertShown(); }, 5000));
    EXPECT_TRUE(shownDay()->release() != nullptr);
    EXPECT_TRUE(sentTo("POST", releasePath).isEmpty());
    EXPECT_TRUE(confirmationClick(u"Cancel"_s));
    EXPECT_FALSE(confirmationClick(u"OK"_s));

    // The store lets the shift go to a chosen coworker: the row pushes the picker, Back brings the choice.
    ASSERT_TRUE(shows(u"olderScheduleReleaseToCoworker"_s));
    EXPECT_TRUE(showsText(item(u"olderScheduleReleaseToCoworkerName"_s), u"Anyone"_s));
    ASSERT_NO_FATAL_FAILURE(openCoworkerPicker(u"olderScheduleReleaseToCoworker"_s));
    const QString coworker = item(u"selectEmployee0"_s)->property("text").toString();
    chooseFirstCoworker();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->release()->pickerModel(); }, 5000));
    ASSERT_TRUE(shownDay()->release()->employeeId());
    const std::int64_t chosenId = *shownDay()->release()->employeeId();
    const QString chosen = shownDay()->release()->employeeName();
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_TRUE(coworker.isEmpty() || coworker.contains(chosen)) << coworker.toStdString();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return showsText(item(u"olderScheduleReleaseToCoworkerName"_s), chosen); }, 5000));
    picture(u"release-coworker"_s);

    // Confirmed: the shift, the reason's code and the coworker go to the server; after the reload it
    // shows as released to them.
    tap(u"olderScheduleReleaseDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return releaseAlertShown(); }, 5000));
    EXPECT_EQ(shownDay()->release()->alerts()->message(), OlderScheduleReleaseViewController::confirmationText(chosen));
    EXPECT_TRUE(shownDay()->release()->alerts()->message().contains(chosen));
    QTest::qWait(300);
    EXPECT_EQ(property(releaseClick(u"Done"_s), AnalyticsProperty::releaseTo), u"employee"_s);
    ASSERT_TRUE(sheetButton(u"Confirm"_s));
    test::tap(window, sheetButton(u"Confirm"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentTo("POST", releasePath).isEmpty(); }, 15000));
    EXPECT_TRUE(confirmationClick(u"OK"_s));
    EXPECT_TRUE(sentTo("POST", releasePath).first().path.endsWith(u'/' + own->shiftId + u"/1/"_s))
        << sentTo("POST", releasePath).first().path.toStdString();
    const QUrlQuery form(QString::fromUtf8(sentTo("POST", releasePath).first().body));
    EXPECT_EQ(form.queryItemValue(u"targetEmployeeId"_s), QString::number(chosenId));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->release() && !controller->loading(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(own->shiftId) && !rowOf(own->shiftId)->canRelease; }, 20000));
    EXPECT_EQ(rowOf(own->shiftId)->state, u"Released, Not Picked Up"_s);
    EXPECT_TRUE(rowOf(own->shiftId)->subtitle.contains(u"Released to: "_s + chosen))
        << rowOf(own->shiftId)->subtitle.toStdString();
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
    picture(u"afterrelease"_s);

    // A release that waits for a taker is withdrawn by its shift: the shift may be given up again.
    ASSERT_TRUE(rowOf(own->shiftId)->canCancelRelease);
    tap(u"olderScheduleCancelRelease_"_s + own->shiftId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentTo("GET", u"/kv/rest/trade/cancelRelease/"_s).isEmpty(); }, 15000));
    EXPECT_TRUE(sentTo("GET", u"/kv/rest/trade/cancelRelease/"_s).first().path.endsWith(u'/' + own->shiftId + u'/'));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rowOf(own->shiftId) && rowOf(own->shiftId)->canRelease && !controller->loading(); }, 20000));

    // "Other" asks for the user's own words and sends them at once, without the confirmation.
    ASSERT_NO_FATAL_FAILURE(openDay(days[1]));
    const auto second = releasable();
    ASSERT_TRUE(second);
    // Cancel closes the sheet and is recorded.
    tap(u"olderScheduleRelease_"_s + second->shiftId);
    ASSERT_TRUE(shows(u"olderScheduleReleasePage"_s));
    EXPECT_FALSE(item(u"directReleaseOnboardingView"_s)) << "the one-time sheet is shown once";
    QTest::qWait(300);
    EXPECT_FALSE(releaseClick(u"Cancel"_s));
    tap(u"olderScheduleReleaseCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->release(); }, 5000));
    EXPECT_TRUE(releaseClick(u"Cancel"_s));
    QTest::qWait(300);
    tap(u"olderScheduleRelease_"_s + second->shiftId);
    ASSERT_TRUE(shows(u"olderScheduleReleasePage"_s));
    QTest::qWait(300);
    tap(u"olderScheduleReleaseReason_5"_s);
    ASSERT_TRUE(shows(u"olderScheduleReleaseReasonText"_s));
    EXPECT_EQ(shownDay()->release()->reasonCode(), 0) << "the chosen reason stays until the text is sent";
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"olderScheduleReleaseReasonText"_s)->hasActiveFocus(); }, 3000))
        << "the keyboard is up for the words as their step opens";
    typeText(QString(257, u'x'));
    EXPECT_EQ(shownDay()->release()->reason(), QString(256, u'x')) << "the 257th character is refused";
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    typeText(u"Dentist"_s);
    ASSERT_EQ(shownDay()->release()->reason(), u"Dentist"_s);
    picture(u"releaseother"_s);
    tap(u"olderScheduleReleaseOtherDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", releasePath).size() == 2; }, 15000));
    const testserver::Request other = sentTo("POST", releasePath).last();
    EXPECT_TRUE(other.path.endsWith(u'/' + second->shiftId + u"/5/"_s)) << other.path.toStdString();
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(other.body)).queryItemValue(u"reason"_s), u"Dentist"_s);
    EXPECT_FALSE(releaseAlertShown()) << "no confirmation for the user's own words";
    EXPECT_EQ(property(releaseClick(u"Done"_s), AnalyticsProperty::reason), u"Other"_s);
    EXPECT_EQ(property(releaseClick(u"Done"_s), AnalyticsProperty::comments), u"Dentist"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(second->shiftId) && !rowOf(second->shiftId)->canRelease; }, 20000));

    // In the week list the released shift's line carries the release icon.
    if (!isPad()) {
        tap(u"olderScheduleDayBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->detailShown(); }, 5000));
    }
    const auto &weekRows = controller->rowModel().items();
    const auto listed = std::ranges::find_if(
        weekRows, [&](const OlderScheduleRow &r) { return r.key == u"day-"_s + days[1].toString(Qt::ISODate); });
    ASSERT_NE(listed, weekRows.end());
    QMetaObject::invokeMethod(
        item(u"olderScheduleList"_s), "positionViewAtIndex", Q_ARG(int, int(listed - weekRows.begin())), Q_ARG(int, 1));
    const QString listedName = u"olderScheduleDay_%1_%2"_s.arg(listed->weekIndex).arg(listed->dayIndex);
    ASSERT_TRUE(shows(listedName));
    EXPECT_TRUE(shownNamed(item(listedName), u"olderScheduleTradeIcon_release"_s));
    picture(u"released-weeklist"_s);
}

// Where the store has partial release, Release opens the release modal (after the one-time sheet on
// release to a chosen coworker): a partial release turned on the wheel, a reason, a chosen coworker.
TEST_P(OlderScheduleScreen, ReleaseModalSendsAPartialReleaseToAChosenCoworker)
{
    const auto analytics = recordAnalytics();
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    std::vector<QDate> days;
    for (const OlderScheduleRow &row : controller->rowModel().items()) {
        const QDate date = QDate::fromString(row.key.mid(4), Qt::ISODate);
        // His own shifts' days: a day listing only shifts to pick up has nothing to release.
        if (row.kind == OlderScheduleRowKind::Day && hasOwnShift(row) && date > today && days.size() < 6)
            days.push_back(date);
    }
    ASSERT_GE(days.size(), 2u) << "the demo gives Eric shifts every week";
    const auto modalAlert = [&]() -> AlertPresenter * {
        auto *model = qobject_cast<TradeFlowModel *>(shownDay() ? shownDay()->releaseFlowModel() : nullptr);
        return model && model->alerts()->isVisible() ? model->alerts() : nullptr;
    };
    // The release modal's releases, of any of his shifts.
    const auto releasesSent = [&] {
        QList<testserver::Request> out;
        for (const testserver::Request &request : sentTo("POST", u"/kv/rest/shifts/"_s))
            if (request.path.contains(u"/release"_s))
                out << request;
        return out;
    };

    ASSERT_NO_FATAL_FAILURE(openDay(days[0]));
    const auto own = releasable();
    ASSERT_TRUE(own);
    tap(u"olderScheduleRelease_"_s + own->shiftId);
    EXPECT_TRUE(analytics->buttons.contains(u"Release"_s)) << analytics->buttons.join(u", "_s).toStdString();
    ASSERT_NO_FATAL_FAILURE(closeReleaseOnboarding());
    ASSERT_TRUE(shows(u"shiftReleaseModal"_s, 10000)) << "the release modal follows the sheet";
    EXPECT_FALSE(item(u"olderScheduleReleasePage"_s));
    const auto *helper = qobject_cast<ShiftTradesHelper *>(shownDay()->releaseFlowModel());
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->dayPartName(), dayPartAbove(own->key)) << "under its day part's name";
    if (isPad()) {
        // A form sheet over the day, not the whole window.
        EXPECT_LT(item(u"shiftReleaseModal"_s)->width(), window->width());
    } else {
        EXPECT_EQ(item(u"shiftReleaseModal"_s)->width(), window->width());
    }
    picture(u"release-modal"_s);

    // A partial release: its last part, from a bound turned on the wheel to the shift's end.
    tap(u"segment_1"_s);
    ASSERT_TRUE(shows(u"releaseModalWheel"_s));
    QTest::qWait(300);
    ASSERT_TRUE(test::turnWheel(window, item(u"releaseModalWheel"_s), 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return helper->releaseState().minutesOffset != 0; }, 5000))
        << "the turned wheel chooses where the release starts";
    const std::int64_t offset = helper->releaseState().minutesOffset;
    picture(u"release-modal-partial"_s);

    // A reason from the form.
    tap(u"releaseReasonRow"_s);
    ASSERT_TRUE(shows(u"releaseModalReason1"_s));
    QTest::qWait(300);
    tap(u"releaseModalReason1"_s);
    tap(u"confirmPartialReleaseModalButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return helper->reasonTitle() == u"Sick"_s; }, 5000))
        << helper->reasonTitle().toStdString();

    // The coworker, picked from those the server says may take the shift.
    ASSERT_TRUE(shows(u"releaseToRow"_s)) << "the store lets a shift go to a chosen coworker";
    ASSERT_NO_FATAL_FAILURE(openCoworkerPicker(u"releaseToRow"_s));
    ASSERT_TRUE(helper->coworkerPicker());
    ASSERT_FALSE(helper->coworkerPicker()->employees().empty());
    const QString chosen = helper->coworkerPicker()->employees().front().fullName;
    chooseFirstCoworker();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !helper->isCoworkerPickerOpen(); }, 5000));
    EXPECT_EQ(helper->releaseToText(), chosen);
    picture(u"release-modal-coworker"_s);

    tap(u"confirmPartialReleaseModalButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modalAlert() != nullptr; }, 5000));
    EXPECT_EQ(modalAlert()->title(), u"Action Confirmation"_s);
    EXPECT_TRUE(modalAlert()->message().contains(chosen)) << modalAlert()->message().toStdString();
    picture(u"release-modal-confirm"_s);
    const qsizetype confirm = modalAlert()->buttonTitles().indexOf(u"Confirm"_s);
    ASSERT_GE(confirm, 0);
    QTest::qWait(300);
    tap(u"alertButton_%1"_s.arg(confirm));

    // The server gets the part, the reason and the coworker; the day reloads and shows the release.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !releasesSent().isEmpty(); }, 15000));
    const testserver::Request sent = releasesSent().first();
    EXPECT_EQ(sent.path, u"/kv/rest/shifts/"_s + own->shiftId + u"/release/"_s + QString::number(offset));
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    EXPECT_EQ(body.value(u"reason"_s).toString(), u"Sick"_s) << sent.body.toStdString();
    EXPECT_TRUE(body.value(u"targetEmployeeId"_s).isDouble()) << sent.body.toStdString();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !shownDay()->releaseFlowModel() && !item(u"shiftReleaseModal"_s); }, 10000))
        << "the modal goes once the release is taken";
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(own->shiftId) && !rowOf(own->shiftId)->canRelease; }, 20000));
    EXPECT_EQ(rowOf(own->shiftId)->state, u"Released, Not Picked Up"_s);
    EXPECT_TRUE(rowOf(own->shiftId)->subtitle.contains(u"Released to: "_s + chosen))
        << rowOf(own->shiftId)->subtitle.toStdString();
    picture(u"release-modal-released"_s);

    // The next release opens the modal at once; Close sends nothing.
    // A later day with a shift still to be released (a coworker's request to him has no Release).
    std::optional<OlderScheduleDetailRow> second;
    for (std::size_t i = 1; i < days.size() && !second; ++i) {
        ASSERT_NO_FATAL_FAILURE(openDay(days[i]));
        second = releasable();
    }
    ASSERT_TRUE(second);
    tap(u"olderScheduleRelease_"_s + second->shiftId);
    ASSERT_TRUE(shows(u"shiftReleaseModal"_s, 10000));
    EXPECT_FALSE(item(u"directReleaseOnboardingView"_s)) << "the one-time sheet is shown once";
    QTest::qWait(300);
    tap(u"closePartialReleaseModalButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"shiftReleaseModal"_s); }, 5000));
    EXPECT_EQ(releasesSent().size(), 1);
    ASSERT_TRUE(rowOf(second->shiftId));
    EXPECT_TRUE(rowOf(second->shiftId)->canRelease);
}

TEST_P(OlderScheduleScreen, AnOwnShiftIsOfferedInASwapForACoworkersShift)
{
    const auto analytics = recordAnalytics();
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    std::optional<QDate> day;
    for (const OlderScheduleRow &row : controller->rowModel().items()) {
        const QDate date = QDate::fromString(row.key.mid(4), Qt::ISODate);
        if (!day && row.kind == OlderScheduleRowKind::Day && hasOwnShift(row) && date > today)
            day = date;
    }
    ASSERT_TRUE(day);
    ASSERT_NO_FATAL_FAILURE(openDay(*day));
    const auto &detail = shownDay()->rowModel().items();
    const auto own = std::ranges::find_if(detail, [](const OlderScheduleDetailRow &r) { return r.canSwap; });
    ASSERT_NE(own, detail.end());
    const QString ownId = own->shiftId;
    const QString ownTitle = own->title;

    const auto swapClick = [&](const QString &button) {
        return analytics->lastClick(AnalyticsProperty::pageName, u"Shift Swap"_s, button);
    };
    const auto swapProperty = [&](const QString &button, AnalyticsProperty name) {
        const auto click = swapClick(button);
        return click && click->contains(name) ? click->at(name) : std::nullopt;
    };

    // The sheet asks the server which coworkers' shifts this one may be swapped with and lists them by day.
    const qsizetype logged = analyticsLog().size();
    tap(u"olderScheduleSwap_"_s + ownId);
    ASSERT_TRUE(shows(u"olderScheduleSwapPage"_s));
    EXPECT_TRUE(analytics->buttons.contains(u"Swap"_s)) << analytics->buttons.join(u", "_s).toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return analyticsLog().mid(logged).contains(R"("item_category":"Swap Shift Screen")"); }, 10000))
        << "the sheet is a screen view";
    ASSERT_TRUE(shownDay()->swap());
    QAbstractItemModelTester swapTester(
        shownDay()->swap()->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shownDay()->swap()->loaded() && !shownDay()->swap()->request()->isBusy(); }, 15000));
    const auto asked = sentTo("GET", u"/kv/rest/trade/swaps/"_s);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.last().path.endsWith(u'/' + ownId + u'/')) << asked.last().path.toStdString();
    const auto &rows = shownDay()->swap()->rowModel().items();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.first().header) << "a day's header leads its shifts";
    const auto theirs = std::ranges::find_if(rows, [](const OlderScheduleSwapRow &r) { return !r.shiftId.isEmpty(); });
    ASSERT_NE(theirs, rows.end()) << "the demo offers coworkers' shifts every week";
    const QString withId = theirs->shiftId;
    // A copy: the sheet's rows are rebuilt once the swap is sent.
    const OlderScheduleSwapRow chosen = *theirs; // NOLINT(performance-unnecessary-copy-initialization)
    QDate chosenDay;
    for (auto at = rows.begin(); at != theirs; ++at)
        if (at->header)
            chosenDay = QDate::fromString(at->key.mid(4), Qt::ISODate);
    EXPECT_FALSE(theirs->detail.isEmpty()) << "the coworker and the day part";
    ASSERT_TRUE(shows(u"olderScheduleSwapWith_"_s + withId));
    picture(u"swaplist"_s);

    // The chosen shift beside the user's, with the reasons; Back is recorded and asks for the list again.
    EXPECT_FALSE(swapClick(u"Select Shift"_s));
    tap(u"olderScheduleSwapWith_"_s + withId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->swap()->withShown(); }, 5000));
    EXPECT_TRUE(swapClick(u"Select Shift"_s));
    ASSERT_TRUE(shows(u"olderScheduleSwapTheirs"_s));
    QTest::qWait(300);
    tap(u"olderScheduleSwapBack"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->swap()->withShown(); }, 5000));
    EXPECT_TRUE(swapClick(u"Back"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return sentTo("GET", u"/kv/rest/trade/swaps/"_s).size() == 2 && !shownDay()->swap()->request()->isBusy();
        },
        15000))
        << "back on the list, it is asked for again";
    ASSERT_TRUE(shows(u"olderScheduleSwapWith_"_s + withId));
    QTest::qWait(300);
    // Done asks first.
    tap(u"olderScheduleSwapWith_"_s + withId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->swap()->withShown(); }, 5000));
    ASSERT_TRUE(shows(u"olderScheduleSwapTheirs"_s));
    EXPECT_EQ(shownDay()->swap()->withShiftId(), withId);
    // Each shift with its day.
    EXPECT_TRUE(showsText(item(u"olderScheduleSwapMineWith"_s), QLocale(u"en_US"_s).toString(*day, u"ddd, MMM d"_s)));
    EXPECT_TRUE(
        showsText(item(u"olderScheduleSwapTheirs"_s), QLocale(u"en_US"_s).toString(chosenDay, u"ddd, MMM d"_s)));
    QTest::qWait(300);
    // "Other" opens its words with the keyboard up; Back returns to the reasons.
    tap(u"olderScheduleSwapReason_5"_s);
    ASSERT_TRUE(shows(u"olderScheduleSwapReasonText"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"olderScheduleSwapReasonText"_s)->hasActiveFocus(); }, 3000));
    tap(u"olderScheduleSwapBack"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->swap()->otherShown(); }, 3000));
    ASSERT_TRUE(shownDay()->swap()->withShown());
    QTest::qWait(300);
    tap(u"olderScheduleSwapReason_2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->swap()->reasonCode() == 2; }, 3000));
    picture(u"swapwith"_s);
    tap(u"olderScheduleSwapDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->swap()->alerts()->isVisible(); }, 5000));
    EXPECT_EQ(shownDay()->swap()->alerts()->title(), OlderScheduleSwapViewController::confirmationText());
    // Done is recorded with both shifts' times and the reason's name.
    const QString myShift = swapProperty(u"Done"_s, AnalyticsProperty::myShift).value_or(QString());
    EXPECT_TRUE(!myShift.isEmpty() && shownDay()->swap()->title().endsWith(u"  "_s + myShift))
        << myShift.toStdString() << " of " << shownDay()->swap()->title().toStdString();
    EXPECT_EQ(swapProperty(u"Done"_s, AnalyticsProperty::swapShif), chosen.title);
    EXPECT_EQ(swapProperty(u"Done"_s, AnalyticsProperty::reason), u"Family Obligation"_s);
    EXPECT_FALSE(swapProperty(u"Done"_s, AnalyticsProperty::comments));
    QTest::qWait(300);
    picture(u"swapconfirm"_s);
    // Cancel leaves the sheet as it was and is told; Done asks again.
    const qsizetype cancel = shownDay()->swap()->alerts()->buttonTitles().indexOf(u"Cancel"_s);
    ASSERT_GE(cancel, 0);
    test::tap(window, item(u"alertButton_%1"_s.arg(cancel)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->swap()->alerts()->isVisible(); }, 5000));
    EXPECT_TRUE(analytics->lastClick(AnalyticsProperty::alert, u"Shift Swap Confirmation"_s, u"Cancel"_s));
    EXPECT_TRUE(sentTo("POST", u"/kv/rest/trade/swapWithReason/"_s).isEmpty());
    QTest::qWait(300);
    tap(u"olderScheduleSwapDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->swap()->alerts()->isVisible(); }, 5000));
    QTest::qWait(300);
    const qsizetype ok = shownDay()->swap()->alerts()->buttonTitles().indexOf(u"OK"_s);
    ASSERT_GE(ok, 0);
    QQuickItem *okButton = item(u"alertButton_%1"_s.arg(ok));
    ASSERT_TRUE(okButton);
    test::tap(window, okButton);
    EXPECT_TRUE(analytics->lastClick(AnalyticsProperty::alert, u"Shift Swap Confirmation"_s, u"OK"_s));

    // Both shifts and the reason's code go to the server; after the reload the shift waits for the swap.
    const QString swapPath = u"/kv/rest/trade/swapWithReason/"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentTo("POST", swapPath).isEmpty(); }, 15000));
    const testserver::Request sent = sentTo("POST", swapPath).first();
    EXPECT_TRUE(sent.path.endsWith(u'/' + ownId + u'/' + withId + u"/2/"_s)) << sent.path.toStdString();
    EXPECT_EQ(sent.body, QByteArray("reason=")) << "a swap without words still names its reason";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->swap() && !controller->loading(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &now = shownDay()->rowModel().items();
            return std::ranges::any_of(now, [&](const OlderScheduleDetailRow &r) {
                return r.kind == OlderScheduleRowKind::OwnShift && r.shiftId == ownId && r.state == u"Swap Requested"_s;
            });
        },
        20000));
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
    // The row names the coworker's shift asked for: whose, of which day part and day, its times, then its
    // schedule, job, location and earnings, as the swap list showed it.
    const auto requested = [&] {
        return *std::ranges::find_if(shownDay()->rowModel().items(), [&](const OlderScheduleDetailRow &r) {
            return r.kind == OlderScheduleRowKind::OwnShift && r.shiftId == ownId;
        });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return requested().subtitle.count(u"Estimated Earning"_s) == 2; }, 20000))
        << requested().subtitle.toStdString();
    const QStringList lines = requested().subtitle.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << requested().subtitle.toStdString();
    EXPECT_EQ(lines[1],
        u"Swap with: "_s + chosen.detail + u" · "_s + QLocale(u"en_US"_s).toString(chosenDay, u"dddd, MMMM d"_s)
            + u", "_s + chosen.title)
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], chosen.subtitle);
    const QString subtitleName = u"olderScheduleShiftSubtitle_"_s + requested().key;
    ASSERT_TRUE(shows(subtitleName));
    EXPECT_EQ(item(subtitleName)->property("text").toString(), requested().subtitle);
    picture(u"afterswap"_s);

    // The swap the user asked for is withdrawn by its own trade.
    const auto swapped = [&] {
        const auto &now = shownDay()->rowModel().items();
        const auto found = std::ranges::find_if(now, [&](const OlderScheduleDetailRow &r) {
            return r.kind == OlderScheduleRowKind::OwnShift && r.shiftId == ownId;
        });
        return found == now.end() ? std::optional<OlderScheduleDetailRow>() : std::optional(*found);
    };
    ASSERT_TRUE(swapped() && swapped()->canCancelSwap);
    ASSERT_FALSE(swapped()->tradeId.isEmpty());
    const QString trade = swapped()->tradeId;
    tap(u"olderScheduleCancelSwap_"_s + ownId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentTo("GET", u"/kv/rest/trade/cancelRelease/"_s).isEmpty(); }, 15000));
    EXPECT_TRUE(sentTo("GET", u"/kv/rest/trade/cancelRelease/"_s).first().path.endsWith(u'/' + trade + u'/'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return swapped() && swapped()->canSwap && !controller->loading(); }, 20000));

    // The sheet's Cancel closes it and is recorded; while the sheet's swaps load it is greyed, as the sheet
    // stays until they are in.
    EXPECT_FALSE(swapClick(u"Cancel"_s));
    testserver::HeldAnswers swaps;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/trade/swaps/{date}/{shift}/"_s, swaps.handler(),
        testserver::TestServer::Access::Protected);
    QTest::qWait(300);
    ASSERT_TRUE(takesTaps(u"olderScheduleSwap_"_s + ownId));
    tap(u"olderScheduleSwap_"_s + ownId);
    ASSERT_TRUE(shows(u"olderScheduleSwapPage"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return swaps.count() == 1; }, 10000));
    ASSERT_TRUE(item(u"olderScheduleSwapCancel"_s) && item(u"olderScheduleSwapCancel"_s)->isVisible());
    EXPECT_FALSE(item(u"olderScheduleSwapCancel"_s)->isEnabled()) << "the sheet cannot close while its swaps load";
    swaps.answerAll(testserver::xmlEnvelope(true));
    QTest::qWait(300);
    ASSERT_TRUE(takesTaps(u"olderScheduleSwapCancel"_s));
    tap(u"olderScheduleSwapCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->swap(); }, 5000));
    EXPECT_TRUE(swapClick(u"Cancel"_s));
}

// Trades that wait on the user's own shifts are answered and withdrawn from the day: a coworker's swap
// offer accepted and the accepted swap withdrawn, another offer denied, and a pick-up a coworker asked of
// the user directly accepted and then cancelled.
// Under his Monday morning shift, everyone else of that morning: who works it, with their trades, each
// reached from their row; those who are off on the second button; another day part on its own button.
TEST_P(OlderScheduleScreen, EveryoneElseOfTheDayIsListedAndReachedFromTheirRows)
{
    const auto analytics = recordAnalytics();
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    const QDate monday = today.addDays(1).addDays((1 - today.addDays(1).dayOfWeek() + 7) % 7);
    ASSERT_NO_FATAL_FAILURE(openDay(monday));
    ASSERT_TRUE(item(u"olderScheduleDetailList"_s));
    // The list of the day shown now: a day opened again is a new page.
    const auto toEnd = [&] {
        QMetaObject::invokeMethod(item(u"olderScheduleDetailList"_s), "positionViewAtEnd");
        QTest::qWait(300);
    };
    toEnd();
    ASSERT_TRUE(shows(u"olderScheduleEveryoneElse"_s));
    EXPECT_TRUE(showsText(item(u"olderScheduleEveryoneElseTitle"_s), u", MORNING"_s)) << "the morning he works";
    EXPECT_EQ(item(u"olderScheduleEveryoneElseTitle"_s)->property("text").toString(),
        u"EVERYONE ELSE ON "_s + QLocale().toString(monday, u"ddd, MMM d"_s).toUpper() + u", MORNING"_s)
        << "the day with its weekday";
    const QString maria = u"olderScheduleCoworker Maria Alvarez"_s;
    ASSERT_TRUE(shows(maria, 20000));
    toEnd();
    const QString priya = u"olderScheduleCoworker Priya Nair"_s;
    ASSERT_TRUE(shows(priya));
    EXPECT_TRUE(showsText(item(priya), u"Released to: Jonas Becker"_s));
    EXPECT_TRUE(showsText(item(priya), u"Released, Not Picked Up"_s));
    picture(u"everyoneelse"_s);

    // A tap unfolds the coworker's contact actions; her number and address are what they open.
    tap(maria);
    toEnd();
    ASSERT_TRUE(shows(u"olderScheduleCoworkerTray Maria Alvarez"_s));
    picture(u"everyoneelse-tray"_s);
    {
        test::DayDetailsUrlRecorder urls({u"tel"_s, u"sms"_s, u"mailto"_s});
        QQuickItem *tray = item(u"olderScheduleCoworkerTray Maria Alvarez"_s);
        for (const QString &action :
            {u"olderScheduleCoworkerCall"_s, u"olderScheduleCoworkerText"_s, u"olderScheduleCoworkerEmail"_s}) {
            QQuickItem *button = test::findItem(tray, action);
            ASSERT_TRUE(button && button->isEnabled()) << action.toStdString();
            test::tap(window, button);
        }
        QStringList opened;
        for (const QUrl &url : urls.opened())
            opened << url.toString();
        EXPECT_EQ(opened,
            (QStringList{u"tel:(207)555-0142"_s, u"sms:(207)555-0142"_s, u"mailto:maria.alvarez@demo.example"_s}));
    }
    // Another coworker's tap moves the actions under her; a tap on her again folds them.
    tap(priya);
    ASSERT_TRUE(shows(u"olderScheduleCoworkerTray Priya Nair"_s));
    EXPECT_FALSE(item(u"olderScheduleCoworkerTray Maria Alvarez"_s)->isVisible());
    tap(priya);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderScheduleCoworkerTray Priya Nair"_s)->isVisible(); }, 5000));

    // Those who are off, by the name they go by.
    toEnd();
    tap(u"olderScheduleCoworkersNotWorking"_s);
    toEnd();
    ASSERT_TRUE(shows(u"olderScheduleCoworker Aisha"_s));
    EXPECT_TRUE(item(u"olderScheduleCoworker Jonas Becker"_s) || item(u"olderScheduleCoworker Jonas"_s));
    EXPECT_FALSE(item(maria) && item(maria)->isVisible()) << "she works";
    picture(u"everyoneelse-off"_s);

    // The evening of the same day: its own coworkers.
    tap(u"olderScheduleCoworkersWorking"_s);
    toEnd();
    tap(u"olderScheduleCoworkersPart Evening"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return showsText(item(u"olderScheduleEveryoneElseTitle"_s), u", EVENING"_s); }, 5000));
    // (A tablet has loaded today's first day part as well, for the day it showed first.)
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto sent = sentTo("GET", u"/kv/rest/shift/scheduleWorkingNotWorking/"_s);
            return !sent.isEmpty() && sent.last().path.endsWith(u"/33"_s);
        },
        10000));
    toEnd();
    ASSERT_TRUE(shows(maria, 20000));
    if (!isPad()) {
        // Who works a day part is asked of the server each time it shows, even just after it was.
        toEnd();
        tap(u"olderScheduleCoworkersPart Morning"_s);
        const auto asked = [&] { return sentTo("GET", u"/kv/rest/shift/scheduleWorkingNotWorking/"_s); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked().size() >= 3 && !shownDay()->coworkers()->loading(); }, 10000));
        const qsizetype before = asked().size();
        ASSERT_NO_FATAL_FAILURE(openDay(monday));
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked().size() == before + 1; }, 10000))
            << "the morning again, from the server";
        EXPECT_TRUE(asked().last().path.endsWith(u"/31"_s)) << asked().last().path.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->coworkers()->loading(); }, 10000));
        toEnd();
        ASSERT_TRUE(shows(maria, 20000));
    }
    // Each of those taps is recorded, the rows' unfolding and folding with the contact chosen.
    QStringList taps;
    for (const QString &button : analytics->buttons)
        if (button.startsWith(u"Employee contact"_s) || button.startsWith(u"Contact method"_s)
            || button.endsWith(u"Working this day"_s))
            taps << button;
    EXPECT_EQ(taps,
        (QStringList{u"Employee contact: Expand"_s, u"Contact method: Call"_s, u"Contact method: SMS"_s,
            u"Contact method: Email"_s, u"Employee contact: Collapse"_s, u"Employee contact: Expand"_s,
            u"Employee contact: Collapse"_s, u"NOT Working this day"_s, u"Working this day"_s}));
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
}

// A coworker's offer to swap for the user's shift that meets a shift the user is posted on is warned of over the
// day: where the two overlap, and that a manager must approve it. An offer that meets none is not.
TEST_P(OlderScheduleScreen, ASwapOfferThatMeetsAPostedShiftIsWarnedOfOverTheDay)
{
    // The warning's hours are those of the server's zone: the device is held there, so either reading agrees.
    const test::ScopedDeviceZone zone(u"America/Chicago"_s);
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    const auto firstFrom
        = [&](const QDate &from, int weekday) { return from.addDays((weekday - from.dayOfWeek() + 7) % 7); };
    // The demo's Saturday shift of Eric's from the second week on carries Noah's offer of his Thursday, 11am to
    // 4pm in the server's zone; Eric's posted records of that Saturday meet none of it.
    const QDate saturday = firstFrom(today.addDays(7), 6);
    const QDate thursday = saturday.addDays(-2);
    const QString warning = u"olderScheduleOverlapWarning"_s;
    const auto postedAsked = [&] { return sentTo("GET", u"/kv/rest/shifts/posted"_s).size(); };
    qsizetype asked = postedAsked();
    ASSERT_NO_FATAL_FAILURE(openDay(saturday));
    ASSERT_TRUE(QTest::qWaitFor([&] { return postedAsked() > asked; }, 10000));
    QTest::qWait(500);
    EXPECT_TRUE(shownDay()->overlapWarning().isEmpty()) << shownDay()->overlapWarning().toStdString();
    EXPECT_FALSE(shows(warning, 300));

    // A record of his that Thursday from 10:00 to 13:00 at the store (New York): an hour of the offer.
    const QString day = thursday.toString(Qt::ISODate);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/posted"_s,
        [day](const testserver::Request &) {
            return testserver::Response::json(QJsonArray{QJsonObject{{u"id"_s, 990077}, {u"ownerId"_s, 502},
                {u"clientId"_s, 9400}, {u"operationId"_s, 0}, {u"startDate"_s, day}, {u"startTime"_s, u"10:00"_s},
                {u"duration"_s, 180}, {u"jobId"_s, 1}, {u"roleId"_s, 1}, {u"locationId"_s, -1}, {u"house"_s, false},
                {u"scheduled"_s, true}, {u"dayPartId"_s, 1}, {u"regHours"_s, 3.0}, {u"ovtHours"_s, 0}, {u"regPay"_s, 0},
                {u"ovtPay"_s, 0}, {u"rtrPay"_s, 0}, {u"minPay"_s, 0}, {u"totalCost"_s, 0}, {u"offered"_s, false},
                {u"special"_s, false}, {u"temporary"_s, false}, {u"outsideRegularSchedule"_s, false},
                {u"outsideGoodFaithEstimates"_s, false}, {u"laborPositionsList"_s, QJsonArray()}}});
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openDay(saturday.addDays(-1)));
    asked = postedAsked();
    ASSERT_NO_FATAL_FAILURE(openDay(saturday));
    ASSERT_TRUE(shows(warning, 10000));
    EXPECT_GT(postedAsked(), asked);
    EXPECT_EQ(item(u"olderScheduleOverlapWarningTitle"_s)->property("text").toString(),
        u"This shift overlaps from 11:00AM to 12:00PM"_s);
    EXPECT_EQ(item(u"olderScheduleOverlapWarningDescription"_s)->property("text").toString(),
        u"This will require further manager approval."_s);
    // The day's rows start under it.
    QQuickItem *list = item(u"olderScheduleDetailList"_s);
    QQuickItem *shown = item(warning);
    EXPECT_GE(list->mapToScene(QPointF(0, 0)).y(), shown->mapToScene(QPointF(0, shown->height())).y() - 0.5);
    picture(u"swapoffer-overlap"_s);

    // Once the offer is denied it is gone from the shift: the warning goes with it.
    const auto offers = [&] {
        return std::ranges::count_if(shownDay()->rowModel().items(),
            [](const OlderScheduleDetailRow &r) { return r.kind == OlderScheduleRowKind::SwapOffer; });
    };
    ASSERT_EQ(offers(), 1);
    const auto offer = std::ranges::find_if(shownDay()->rowModel().items(),
        [](const OlderScheduleDetailRow &r) { return r.kind == OlderScheduleRowKind::SwapOffer; });
    const QString trade = offer->tradeId;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->coworkers()->loading(); }, 10000));
    const auto coworkersAsked = [&] { return sentTo("GET", u"/kv/rest/shift/scheduleWorkingNotWorking/"_s).size(); };
    const qsizetype coworkersBefore = coworkersAsked();
    tap(u"olderScheduleDenySwap_"_s + trade);
    ASSERT_TRUE(QTest::qWaitFor([&] { return offers() == 0 && !controller->loading(); }, 20000));
    // The reload after the answer asks who works the day part again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return coworkersAsked() > coworkersBefore; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(warning) || !item(warning)->isVisible(); }, 5000));
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
}

// On a tablet a bar over the day names each of its day parts: the user's shift by its start, else how many shifts
// it has to pick up, each after the day part's name; a tap turns the day to that day part and everyone else
// follows it, loaded from the server. A phone has no bar.
TEST_P(OlderScheduleScreen, ATabletsDayPartBarNamesEachDayPartAndTurnsTheDayToIt)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    // Eric's Wednesday morning, and an open house shift at midday.
    const QDate wednesday = today.addDays(1).addDays((3 - today.addDays(1).dayOfWeek() + 7) % 7);
    ASSERT_NO_FATAL_FAILURE(openDay(wednesday));
    const QString bar = u"olderScheduleDayPartBar"_s;
    if (!isPad()) {
        EXPECT_FALSE(shows(bar, 300));
        return;
    }
    ASSERT_TRUE(shows(bar));
    EXPECT_EQ(item(bar)->height(), 37);
    const auto own = std::ranges::find_if(shownDay()->rowModel().items(),
        [](const OlderScheduleDetailRow &r) { return r.kind == OlderScheduleRowKind::OwnShift; });
    ASSERT_NE(own, shownDay()->rowModel().items().end());
    const QStringList titles = shownDay()->dayPartTitles();
    EXPECT_EQ(titles, (QStringList{u"Morning: "_s + own->title.section(u'-', 0, 0), u"Midday: Shift Available"_s}));
    ASSERT_TRUE(shows(u"olderScheduleDayPartSegment_1"_s));
    EXPECT_EQ(item(u"olderScheduleDayPartSegment_1"_s)->property("text").toString(), titles[1]);
    EXPECT_EQ(shownDay()->chosenDayPart(), 0) << "the morning he works";
    EXPECT_TRUE(item(u"olderScheduleDayPartSegment_0"_s)->property("highlighted").toBool());
    picture(u"daypartbar"_s);

    const auto asked = [&] { return sentTo("GET", u"/kv/rest/shift/scheduleWorkingNotWorking/"_s); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->coworkers()->loading(); }, 10000));
    const qsizetype before = asked().size();
    tap(u"olderScheduleDayPartSegment_1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked().size() > before; }, 10000));
    EXPECT_TRUE(asked().last().path.endsWith(u"/32"_s)) << asked().last().path.toStdString();
    EXPECT_TRUE(shownDay()->coworkers()->title().endsWith(u", MIDDAY"_s))
        << shownDay()->coworkers()->title().toStdString();
    EXPECT_EQ(shownDay()->chosenDayPart(), 1);
    // The list shows the midday's heading.
    const QString midday
        = u"olderScheduleDetailRow part-"_s + MyScheduleHelper::employeeShiftKey(wednesday, 1).value_or(QString());
    ASSERT_TRUE(shows(midday));
    QQuickItem *list = item(u"olderScheduleDetailList"_s);
    const double top = item(midday)->mapToItem(list, QPointF(0, 0)).y();
    EXPECT_GE(top, -0.5);
    EXPECT_LE(top + item(midday)->height(), list->height() + 0.5);
    EXPECT_TRUE(item(u"olderScheduleDayPartSegment_1"_s)->property("highlighted").toBool());
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
}

// Where the store shows shifts beside the user's own as available, the tablet's bar names no day part: the user's
// shift's segment is its start alone.
TEST_P(OlderScheduleScreen, ATabletsDayPartBarLeavesOutTheNamesWhereOtherShiftsShowBesideTheUsers)
{
    if (!isPad())
        GTEST_SKIP() << "a phone has no bar";
    ASSERT_NO_FATAL_FAILURE(setClientPermission(1750, true));
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    const QDate wednesday = today.addDays(1).addDays((3 - today.addDays(1).dayOfWeek() + 7) % 7);
    ASSERT_NO_FATAL_FAILURE(openDay(wednesday));
    ASSERT_TRUE(shows(u"olderScheduleDayPartBar"_s));
    const auto own = std::ranges::find_if(shownDay()->rowModel().items(),
        [](const OlderScheduleDetailRow &r) { return r.kind == OlderScheduleRowKind::OwnShift; });
    ASSERT_NE(own, shownDay()->rowModel().items().end());
    EXPECT_EQ(shownDay()->dayPartTitles(), (QStringList{own->title.section(u'-', 0, 0), u"Shift Available"_s}));
}

// While the store's meal-and-break rules of the day load (with the breaks they plan on the day's shifts), a
// spinner covers the day; it goes once they are in.
TEST_P(OlderScheduleScreen, TheDayWaitsUnderItsSpinnerWhileItsMealAndBreakRulesLoad)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    const QDate today = controller->helper().todayAtStore();
    const QDate monday = today.addDays(1).addDays((1 - today.addDays(1).dayOfWeek() + 7) % 7);
    // The rules themselves may answer from their cache (a tablet showed a day at sign-in); the breaks they plan
    // on Monday's shifts are asked for when Monday first opens.
    const QString rulesPath = u"/kv/rest/shifts/shift-breaks"_s;
    server.addAsyncRoute(testserver::Method::Get, rulesPath,
        testserver::delayed(std::chrono::milliseconds(2500),
            [](const testserver::Request &) { return testserver::Response::json(QJsonArray{}); }),
        testserver::TestServer::Access::Protected);
    const qsizetype asked = sentTo("GET", rulesPath).size();
    ASSERT_NO_FATAL_FAILURE(openDay(monday, false));
    const QString spinner = u"olderScheduleDaySpinner"_s;
    ASSERT_TRUE(shows(spinner, 2000)) << "the rules are still on their way";
    // The rules are asked for and their answer waits: the spinner stays over the day meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("GET", rulesPath).size() > asked; }, 10000));
    EXPECT_TRUE(shownDay()->loading());
    EXPECT_TRUE(item(spinner)->isVisible());
    picture(u"day-loading"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->loading(); }, 15000));
    EXPECT_FALSE(item(spinner)->isVisible());
    // The day beneath takes touches again: its shift's Release opens.
    const auto own = releasable();
    ASSERT_TRUE(own);
    ASSERT_TRUE(shows(u"olderScheduleRelease_"_s + own->shiftId));
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
}

// A store that plans no meals and breaks: the day asks for no rules and opens at once, its shifts without a meal
// line.
TEST_P(OlderScheduleScreen, WithoutMealAndBreakPlanningTheDayAsksForNoRules)
{
    ASSERT_NO_FATAL_FAILURE(withoutClientPermission(44));
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    const QDate today = controller->helper().todayAtStore();
    const QDate monday = today.addDays(1).addDays((1 - today.addDays(1).dayOfWeek() + 7) % 7);
    ASSERT_NO_FATAL_FAILURE(openDay(monday));
    const auto own = releasable();
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->hasMealBreak);
    EXPECT_FALSE(shows(u"olderScheduleMealBreak_"_s + own->shiftId, 500));
    for (const QString &path : {u"/kv/rest/client/break-rule-set"_s, u"/kv/rest/client/break-rule-employee-mapping"_s,
             u"/kv/rest/shifts/shift-breaks"_s})
        EXPECT_TRUE(sentTo("GET", path).isEmpty()) << path.toStdString();
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
}

TEST_P(OlderScheduleScreen, AShiftsNoteShowsOnItsCardAndOpensWhole)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    const auto next
        = [&](int weekday) { return today.addDays(1).addDays((weekday - today.addDays(1).dayOfWeek() + 7) % 7); };
    const auto ownRow = [&]() -> std::optional<OlderScheduleDetailRow> {
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items())
            if (r.kind == OlderScheduleRowKind::OwnShift)
                return r;
        return std::nullopt;
    };

    // Monday's shift has no note: no mark, no note on its card.
    ASSERT_NO_FATAL_FAILURE(openDay(next(1)));
    auto monday = ownRow();
    ASSERT_TRUE(monday);
    EXPECT_FALSE(shows(u"olderScheduleNoteBadge_"_s + monday->shiftId, 500));
    EXPECT_FALSE(shows(u"olderScheduleShiftNote_"_s + monday->shiftId, 500));

    // Wednesday's carries the store's note: the mark, the first lines under "Shift Notes" and View More.
    ASSERT_NO_FATAL_FAILURE(openDay(next(3)));
    auto wednesday = ownRow();
    ASSERT_TRUE(wednesday);
    ASSERT_TRUE(shows(u"olderScheduleNoteBadge_"_s + wednesday->shiftId));
    const QString noteName = u"olderScheduleShiftNote_"_s + wednesday->shiftId;
    ASSERT_TRUE(shows(noteName));
    EXPECT_TRUE(showsText(item(noteName), u"Shift Notes"_s));
    EXPECT_TRUE(shows(u"olderScheduleNoteViewMore_"_s + wednesday->shiftId)) << "the note is longer than two lines";
    picture(u"shiftnote"_s);

    // A tap opens the whole note, read-only, under his name; Close takes it away.
    tap(noteName);
    ASSERT_TRUE(shows(u"olderScheduleNotePage"_s));
    QQuickItem *text = item(u"olderScheduleNoteText"_s);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->property("text").toString().endsWith(u"restock the bags."_s));
    EXPECT_TRUE(text->property("readOnly").toBool());
    EXPECT_EQ(item(u"olderScheduleNoteOwner"_s)->property("text").toString(), u"Eric Chen"_s);
    picture(u"shiftnotewhole"_s);
    tap(u"olderScheduleNoteClose"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !item(u"olderScheduleNotePage"_s) || !item(u"olderScheduleNotePage"_s)->isVisible(); }, 5000));
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
}

TEST_P(OlderScheduleScreen, TradesWaitingOnTheUsersShiftsAreAnsweredAndWithdrawn)
{
    const auto analytics = recordAnalytics();
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    const auto firstFrom
        = [&](const QDate &from, int weekday) { return from.addDays((weekday - from.dayOfWeek() + 7) % 7); };
    // From the second week on the demo's Saturday shift of Eric's carries a coworker's offer, and a coworker
    // asks him on Tuesday to pick up her evening shift.
    const QDate saturday = firstFrom(today.addDays(7), 6);
    const QDate tuesday = firstFrom(today.addDays(7), 2);
    const auto rowsOf = [&](int kind) {
        QList<OlderScheduleDetailRow> found;
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items())
            if (r.kind == kind)
                found << r;
        return found;
    };
    const auto gets = [&](const QString &path) { return sentTo("GET", path); };

    // The offer shows under the shift it asks for; Accept answers it by its trade.
    ASSERT_NO_FATAL_FAILURE(openDay(saturday));
    ASSERT_EQ(rowsOf(OlderScheduleRowKind::SwapOffer).size(), 1);
    const OlderScheduleDetailRow offer = rowsOf(OlderScheduleRowKind::SwapOffer).first();
    EXPECT_EQ(offer.detail.section(u" · "_s, 0, 0), u"Noah Kim"_s);
    EXPECT_EQ(offer.title, u"11:00am - 4:00pm"_s);
    const auto own = [&] {
        const auto mine = rowsOf(OlderScheduleRowKind::OwnShift);
        const auto found = std::ranges::find_if(mine, [&](const auto &r) { return r.shiftId == offer.shiftId; });
        return found == mine.end() ? std::optional<OlderScheduleDetailRow>() : std::optional(*found);
    };
    ASSERT_TRUE(own());
    EXPECT_EQ(own()->state, u"Swap Offers Waiting"_s);
    EXPECT_FALSE(own()->canRelease) << "a shift with offers waiting is not given up";
    // The Saturday's view (a tablet has shown today's first, beside the list).
    const auto swapView = [&]() -> std::optional<AnalyticsEventProperties> {
        for (const AnalyticsEventProperties &view : analytics->of(u"Shift Details"_s))
            if (view.contains(AnalyticsProperty::shiftState)
                && view.at(AnalyticsProperty::shiftState) == u"Swapped Pending Accept"_s)
                return view;
        return std::nullopt;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return swapView().has_value(); }, 10000));
    EXPECT_EQ(swapView()->at(AnalyticsProperty::shiftTime), own()->title);
    picture(u"swapoffer"_s);
    tap(u"olderScheduleAcceptSwap_"_s + offer.tradeId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gets(u"/kv/rest/trade/acceptSwap/"_s).isEmpty(); }, 15000));
    EXPECT_TRUE(gets(u"/kv/rest/trade/acceptSwap/"_s)
                    .first()
                    .path.endsWith(u'/' + offer.shiftId + u'/' + offer.tradeId + u'/'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return own() && own()->canCancelSwap && !controller->loading(); }, 20000));
    EXPECT_EQ(own()->state, u"Swap Pending Approval"_s);
    EXPECT_TRUE(own()->subtitle.contains(u"Swap with: Noah Kim"_s)) << own()->subtitle.toStdString();
    EXPECT_TRUE(rowsOf(OlderScheduleRowKind::SwapOffer).isEmpty());
    EXPECT_TRUE(analytics->buttons.contains(u"Accept Swap"_s)) << analytics->buttons.join(u", "_s).toStdString();

    // The accepted swap is withdrawn by the offer's trade; the shift is the user's to give up again.
    tap(u"olderScheduleCancelSwap_"_s + offer.shiftId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gets(u"/kv/rest/trade/cancelRelease/"_s).isEmpty(); }, 15000));
    EXPECT_TRUE(gets(u"/kv/rest/trade/cancelRelease/"_s).first().path.endsWith(u'/' + offer.tradeId + u'/'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return own() && own()->canRelease && !controller->loading(); }, 20000));
    EXPECT_TRUE(analytics->buttons.contains(u"Cancel Swap"_s)) << analytics->buttons.join(u", "_s).toStdString();

    // The next Saturday's offer is denied: its trade is cancelled, never the user's shift.
    ASSERT_NO_FATAL_FAILURE(openDay(saturday.addDays(7)));
    ASSERT_EQ(rowsOf(OlderScheduleRowKind::SwapOffer).size(), 1);
    const OlderScheduleDetailRow next = rowsOf(OlderScheduleRowKind::SwapOffer).first();
    tap(u"olderScheduleDenySwap_"_s + next.tradeId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets(u"/kv/rest/trade/cancelRelease/"_s).size() == 2; }, 15000));
    EXPECT_TRUE(gets(u"/kv/rest/trade/cancelRelease/"_s).last().path.endsWith(u'/' + next.tradeId + u'/'));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rowsOf(OlderScheduleRowKind::SwapOffer).isEmpty() && !controller->loading(); }, 20000));
    EXPECT_TRUE(analytics->buttons.contains(u"Deny Swap"_s)) << analytics->buttons.join(u", "_s).toStdString();

    // An answer the server refuses is told, and the list reloads all the same.
    ASSERT_NO_FATAL_FAILURE(openDay(saturday.addDays(14)));
    ASSERT_EQ(rowsOf(OlderScheduleRowKind::SwapOffer).size(), 1);
    const OlderScheduleDetailRow third = rowsOf(OlderScheduleRowKind::SwapOffer).first();
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/trade/cancelRelease/{date}/{shift}/"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"Trades are unavailable"_s);
        },
        testserver::TestServer::Access::Protected);
    const qsizetype loads = gets(u"/kv/rest/shift/emp4/"_s).size();
    tap(u"olderScheduleDenySwap_"_s + third.tradeId);
    // The data cache tells the failure in the app's alert.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shownNamed(window->contentItem(), u"alertButton_0"_s) != nullptr; }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gets(u"/kv/rest/shift/emp4/"_s).size() > loads; }, 20000))
        << "the list reloads after a refused answer";
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->loading(); }, 20000));

    // The coworker's direct request: tagged in the week list with its times alone, accepted without a
    // reason, then cancelled.
    if (!isPad()) {
        tap(u"olderScheduleDayBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->detailShown(); }, 5000));
        EXPECT_TRUE(analytics->buttons.contains(u"My Schedule (Back)"_s));
    }
    const auto tuesdayRow = std::ranges::find_if(controller->rowModel().items(),
        [&](const OlderScheduleRow &r) { return r.key == u"day-"_s + tuesday.toString(Qt::ISODate); });
    ASSERT_NE(tuesdayRow, controller->rowModel().items().end());
    // The request's own line carries the tag, ahead of the day parts' open shifts, which carry none.
    ASSERT_FALSE(tuesdayRow->lines.isEmpty());
    EXPECT_TRUE(tuesdayRow->lines.first().pickupRequest);
    EXPECT_TRUE(tuesdayRow->lines.first().text.endsWith(u"m"_s)) << tuesdayRow->lines.first().text.toStdString();
    EXPECT_TRUE(
        std::ranges::none_of(tuesdayRow->lines.mid(1), [](const OlderScheduleDayLine &l) { return l.pickupRequest; }));
    QMetaObject::invokeMethod(item(u"olderScheduleList"_s), "positionViewAtIndex",
        Q_ARG(int, int(tuesdayRow - controller->rowModel().items().begin())), Q_ARG(int, 1));
    const QString tuesdayName = u"olderScheduleDay_%1_%2"_s.arg(tuesdayRow->weekIndex).arg(tuesdayRow->dayIndex);
    ASSERT_TRUE(shows(tuesdayName));
    EXPECT_TRUE(shownNamed(item(tuesdayName), u"olderSchedulePickupRequestTag"_s));
    ASSERT_NO_FATAL_FAILURE(openDay(tuesday));
    ASSERT_EQ(rowsOf(OlderScheduleRowKind::PickupRequest).size(), 1);
    const OlderScheduleDetailRow request = rowsOf(OlderScheduleRowKind::PickupRequest).first();
    EXPECT_EQ(request.detail, u"Pick up from: Maya Ortiz"_s);
    EXPECT_TRUE(std::ranges::none_of(shownDay()->rowModel().items(), [&](const auto &r) {
        return r.kind == OlderScheduleRowKind::AvailableShift && r.shiftId == request.shiftId;
    })) << "the request is no shift to pick up";
    picture(u"pickuprequest"_s);
    // Below the pane's edge (the tablet's front holds the broadcast banner over both panes), the finger
    // draws the day up to it first.
    if (QQuickItem *accept = item(u"olderScheduleAcceptPickupRequest_"_s + request.shiftId)) {
        const double overflow = accept->mapToScene({0, accept->height()}).y() - window->contentItem()->height() + 24;
        QQuickItem *flickable = accept->parentItem();
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        if (overflow > 0 && flickable)
            ASSERT_TRUE(test::dragUp(window, flickable, int(overflow) + 1));
    }
    tap(u"olderScheduleAcceptPickupRequest_"_s + request.shiftId);
    const QString pickupPath = u"/kv/rest/trade/pickupShiftWithReason/"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentTo("POST", pickupPath).isEmpty(); }, 15000));
    EXPECT_TRUE(sentTo("POST", pickupPath).first().path.endsWith(u'/' + request.shiftId + u'/'));
    EXPECT_TRUE(sentTo("POST", pickupPath).first().body.isEmpty()) << "no reason";
    const auto accepted = [&] {
        const auto mine = rowsOf(OlderScheduleRowKind::OwnShift);
        const auto found = std::ranges::find_if(mine, [&](const auto &r) { return r.shiftId == request.shiftId; });
        return found == mine.end() ? std::optional<OlderScheduleDetailRow>() : std::optional(*found);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted() && !controller->loading(); }, 20000));
    EXPECT_EQ(accepted()->state, u"Shift Pickup (Pending Approval)"_s);
    ASSERT_TRUE(accepted()->canCancelPickUp);
    ASSERT_TRUE(shows(u"olderScheduleCancelPickUp_"_s + request.shiftId));
    picture(u"pickuprequestaccepted"_s);
    tap(u"olderScheduleCancelPickUp_"_s + request.shiftId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gets(u"/kv/rest/trade/cancelPickup/"_s).isEmpty(); }, 15000));
    EXPECT_TRUE(gets(u"/kv/rest/trade/cancelPickup/"_s).first().path.endsWith(u'/' + request.shiftId + u'/'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !accepted() && !controller->loading(); }, 20000));
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
}

// Where the store shows estimated earnings, the day prices its traded shifts, the shifts it offers and the
// coworkers' offers and asks, and says so after each one's schedule, job and location; an accepted swap is
// priced again after the reload, with its partner; the swap sheet's shifts are priced before they list.
// The demo prices a minute at 25 cents.
TEST_P(OlderScheduleScreen, TradedOfferedAndOpenShiftsTellTheirEstimatedEarnings)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    const auto firstFrom
        = [&](const QDate &from, int weekday) { return from.addDays((weekday - from.dayOfWeek() + 7) % 7); };
    const auto rowOf = [&](int kind, const QString &shiftId = {}) {
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items())
            if (r.kind == kind && (shiftId.isEmpty() || r.shiftId == shiftId))
                return std::optional(r);
        return std::optional<OlderScheduleDetailRow>();
    };
    // A line with the figure the demo gives, as the app writes it.
    const auto costed = [](const QString &line, std::int64_t cents) -> QString {
        return line + EstimatedEarningsFormatter::format(cents);
    };
    const auto priced = [](const std::optional<OlderScheduleDetailRow> &row) {
        return row && row->subtitle.contains(u"Estimated Earning"_s);
    };

    // Tuesday from the second week on: a coworker asks Eric to pick up her evening (4 hours), and the midday
    // house shift is open (4 hours).
    ASSERT_NO_FATAL_FAILURE(openDay(firstFrom(today.addDays(7), 2)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return priced(rowOf(OlderScheduleRowKind::PickupRequest))
                && priced(rowOf(OlderScheduleRowKind::AvailableShift));
        },
        20000))
        << "the day asks the server what its shifts earn";
    EXPECT_EQ(rowOf(OlderScheduleRowKind::PickupRequest)->subtitle, costed(u"Front | Stocker | Aisle 3"_s, 6000));
    const OlderScheduleDetailRow open = *rowOf(OlderScheduleRowKind::AvailableShift);
    EXPECT_EQ(open.subtitle, costed(u"Front | Cashier | Till 3"_s, 6000));
    const QString openName = u"olderScheduleShiftSubtitle_"_s + open.key;
    ASSERT_TRUE(shows(openName));
    EXPECT_EQ(item(openName)->property("text").toString(), open.subtitle) << "the whole line, earnings included";
    for (const auto &cost : sentTo("POST", u"/kv/rest/shifts/cost"_s))
        for (const QJsonValue &shift : QJsonDocument::fromJson(cost.body).array())
            EXPECT_EQ(shift[u"ownerId"_s].toInteger(), 502) << "each is priced as Eric's own";
    picture(u"earningsopen"_s);

    // Saturday: his shift (5 hours) and a coworker's offer for it (5 hours), each with its earnings.
    const QDate saturday = firstFrom(today.addDays(7), 6);
    ASSERT_NO_FATAL_FAILURE(openDay(saturday));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return priced(rowOf(OlderScheduleRowKind::SwapOffer)) && priced(rowOf(OlderScheduleRowKind::OwnShift)); },
        20000));
    const OlderScheduleDetailRow offer = *rowOf(OlderScheduleRowKind::SwapOffer);
    EXPECT_EQ(offer.subtitle, costed(u"Front | Cashier | Till 3"_s, 7500));
    EXPECT_EQ(
        rowOf(OlderScheduleRowKind::OwnShift, offer.shiftId)->subtitle, costed(u"Front | Cashier | Till 1"_s, 7500));
    picture(u"earningsswapoffer"_s);

    // Accepted, the swap reloads the schedule: its shifts are priced again, the partner's on the line after.
    tap(u"olderScheduleAcceptSwap_"_s + offer.tradeId);
    const auto accepted = [&] {
        const auto row = rowOf(OlderScheduleRowKind::OwnShift, offer.shiftId);
        return row && row->canCancelSwap ? row : std::nullopt;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted() && !controller->loading(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted()->subtitle.count(u"Estimated Earning"_s) == 2; }, 20000))
        << accepted()->subtitle.toStdString();
    const QStringList lines = accepted()->subtitle.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << accepted()->subtitle.toStdString();
    EXPECT_EQ(lines.first(), costed(u"Front | Cashier | Till 1"_s, 7500));
    EXPECT_TRUE(lines[1].startsWith(u"Swap with: Noah Kim"_s)) << lines[1].toStdString();
    EXPECT_EQ(lines.last(), costed(u"Front | Cashier | Till 3"_s, 7500));
    picture(u"earningsswapaccepted"_s);

    // The swap sheet of his Monday (6 hours): his shift and each coworker's tell what they earn.
    ASSERT_NO_FATAL_FAILURE(openDay(firstFrom(today.addDays(7), 1)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::ranges::any_of(sentTo("POST", u"/kv/rest/shifts/cost"_s), [](const testserver::Request &r) {
                return QJsonDocument::fromJson(r.body).array().last()[u"duration"_s].toInteger() == 360;
            });
        },
        20000));
    QTest::qWait(500);
    const auto mine = std::ranges::find_if(
        shownDay()->rowModel().items(), [](const OlderScheduleDetailRow &r) { return r.canSwap; });
    ASSERT_NE(mine, shownDay()->rowModel().items().end());
    EXPECT_FALSE(mine->subtitle.contains(u"Estimated Earning"_s)) << "an untraded shift's card tells no earnings";
    tap(u"olderScheduleSwap_"_s + mine->shiftId);
    ASSERT_TRUE(shows(u"olderScheduleSwapPage"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shownDay()->swap()->loaded() && !shownDay()->swap()->request()->isBusy(); }, 20000));
    EXPECT_EQ(shownDay()->swap()->subtitle(), costed(u"Front | Cashier | Till 1"_s, 9000));
    QStringList candidates;
    for (const OlderScheduleSwapRow &row : shownDay()->swap()->rowModel().items())
        if (!row.shiftId.isEmpty())
            candidates << row.subtitle;
    ASSERT_FALSE(candidates.isEmpty());
    for (const QString &line : candidates)
        EXPECT_TRUE(line.contains(u" | Estimated Earning "_s)) << line.toStdString();
    EXPECT_TRUE(candidates.contains(costed(u"Front | Cashier | Till 2"_s, 9000)))
        << candidates.join(u", "_s).toStdString();
    picture(u"earningsswaplist"_s);
    const auto first = std::ranges::find_if(
        shownDay()->swap()->rowModel().items(), [](const OlderScheduleSwapRow &r) { return !r.shiftId.isEmpty(); });
    tap(u"olderScheduleSwapWith_"_s + first->shiftId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->swap()->withShown(); }, 5000));
    EXPECT_TRUE(shownDay()->swap()->withSubtitle().endsWith(first->subtitle)) << "the chosen shift beside his";
    EXPECT_FALSE(shownAlert());
}

// What the server does not price shows its line as it was and tells nothing: an answer that fails, and one
// without the shifts asked for.
TEST_P(OlderScheduleScreen, ShiftsThatAreNotPricedKeepTheirLines)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    const auto firstFrom
        = [&](const QDate &from, int weekday) { return from.addDays((weekday - from.dayOfWeek() + 7) % 7); };
    struct Case {
        const char *name;
        testserver::Response answer;
        QDate day;
        /** Kind and line of a row the day shows. */
        int kind;
        QString line;
    };
    const Case cases[] = {
        {"failed", testserver::Response::error(500, u"DOWN"_s, u"Costs are unavailable"_s),
            firstFrom(today.addDays(7), 2), OlderScheduleRowKind::PickupRequest, u"Front | Stocker | Aisle 3"_s},
        {"empty", testserver::Response::json(QJsonArray()), firstFrom(today.addDays(7), 6),
            OlderScheduleRowKind::SwapOffer, u"Front | Cashier | Till 3"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.addRoute(
            testserver::Method::Post, u"/kv/rest/shifts/cost"_s,
            [answer = c.answer](const testserver::Request &) { return answer; },
            testserver::TestServer::Access::Protected);
        const qsizetype before = sentTo("POST", u"/kv/rest/shifts/cost"_s).size();
        ASSERT_NO_FATAL_FAILURE(openDay(c.day));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return sentTo("POST", u"/kv/rest/shifts/cost"_s).size() >= before + 2; }, 20000));
        QTest::qWait(1000);
        const auto &rows = shownDay()->rowModel().items();
        const auto shown
            = std::ranges::find_if(rows, [&](const OlderScheduleDetailRow &r) { return r.kind == c.kind; });
        ASSERT_NE(shown, rows.end());
        EXPECT_EQ(shown->subtitle, c.line);
        for (const OlderScheduleDetailRow &row : rows)
            EXPECT_FALSE(row.subtitle.contains(u"Estimated Earning"_s)) << row.subtitle.toStdString();
        EXPECT_FALSE(shownAlert());
    }
}

/** The older store with its pay-card programme on: its profile as the demo serves it, the programme switched on. */
void olderScheduleOfferPayCard(testserver::TestServer &server)
{
    testserver::AuthDirectory *dir = &testserver::AuthDirectory::ensure(server);
    const auto withPayCard = [dir](const testserver::Request &request) -> std::optional<QJsonObject> {
        auto profile = dir->storeProfile(request.user);
        if (!profile)
            return std::nullopt;
        QJsonObject settings = profile->value(u"settings"_s).toObject();
        settings.insert(u"ewa_enabled"_s, u"true"_s);
        profile->insert(u"settings"_s, settings);
        return profile;
    };
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/info"_s,
        [withPayCard](const testserver::Request &request) {
            const auto profile = withPayCard(request);
            return profile ? testserver::Response::json(*profile)
                           : testserver::Response::error(404, u"NOT_FOUND"_s, u"No profile for this session"_s);
        },
        testserver::TestServer::Access::Protected);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/settings"_s,
        [withPayCard](const testserver::Request &request) {
            const auto profile = withPayCard(request);
            return profile ? testserver::Response::json(profile->value(u"settings"_s).toObject())
                           : testserver::Response::error(404, u"NOT_FOUND"_s, u"No profile for this session"_s);
        },
        testserver::TestServer::Access::Protected);
}

/** The pay-card route's answer from now on: the demo's offer in another flow, still live. */
void olderScheduleServeBannerFlow(testserver::TestServer &server, const QString &state)
{
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/ewa/banner-info"_s,
        [state](const testserver::Request &) {
            QJsonObject config
                = QJsonDocument::fromJson(testserver::Response::fixture(u"ewa/banner-info.json"_s).body()).object();
            config.insert(u"state"_s, state);
            QJsonObject ewa = config.value(u"ewa"_s).toObject();
            ewa.insert(u"offerExpirationTime"_s,
                kv::test::testNow().toLocalTime().addSecs(qint64(53) * 3600).toString(u"yyyy-MM-dd'T'HH:mm:ss"_s));
            config.insert(u"ewa"_s, ewa);
            return testserver::Response::json(config);
        },
        testserver::TestServer::Access::Protected);
}

TEST_P(OlderScheduleScreen, PayCardBannerOverTheWeeksRedrawnOnlyWhenItChanges)
{
    olderScheduleOfferPayCard(server);
    const auto analytics = recordAnalytics();
    // The store lands on the oldest schedule: the banner is the first thing above its weeks.
    ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Bayside Corner"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == olderScheduleModule; }, 10000));
    ASSERT_TRUE(shows(u"olderScheduleList"_s));
    controller = qobject_cast<OlderScheduleListViewController *>(
        item(u"olderScheduleModuleScreen"_s)->property("controller").value<QObject *>());
    ASSERT_TRUE(controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->loaded() && !controller->loading(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(graph->sideMenu()->revealViewController(), false));
    ASSERT_TRUE(shows(u"zantoBanner"_s));
    OlderScheduleZantoBanner *banner = controller->zantoBanner();
    QQuickItem *text = item(u"zantoBannerText"_s);
    EXPECT_EQ(text->property("text").toString(),
        u"$150 available for 2 more days. Apply for a Zanto Visa® Card and set up direct deposit to enjoy fee free "
        u"wage draws!"_s);
    EXPECT_EQ(item(u"zantoBannerButton"_s)->property("text").toString(), u"Open Zanto"_s);
    QQuickItem *list = item(u"olderScheduleList"_s);
    QQuickItem *shown = item(u"zantoBanner"_s);
    EXPECT_GE(list->mapToScene(QPointF(0, 0)).y(), shown->mapToScene(QPointF(0, shown->height())).y())
        << "the weeks below the banner";
    if (isPad()) {
        // The front holds it on a tablet: across the list and the day beside it, which starts below it.
        QQuickItem *screen = item(u"olderScheduleModuleScreen"_s);
        EXPECT_NEAR(shown->width(), screen->width(), 1);
        ASSERT_TRUE(shows(u"olderScheduleDayPage"_s));
        QQuickItem *day = item(u"olderScheduleDayPage"_s);
        EXPECT_GE(day->mapToScene(QPointF(0, 0)).y(), shown->mapToScene(QPointF(0, shown->height())).y() - 1)
            << "the day beside the list, below the banner";
        EXPECT_GT(day->mapToScene(QPointF(0, 0)).x(), list->mapToScene(QPointF(list->width() - 1, 0)).x());
    }
    picture(u"pay-card-banner"_s);
    QSignalSpy redrawn(banner, &OlderScheduleZantoBanner::bannerChanged);
    QSignalSpy loaded(controller.data(), &OlderScheduleListViewController::loadFinished);
    const auto reload = [&] {
        const int asked = int(sentTo("GET", u"/kv/rest/ewa/banner-info"_s).size());
        loaded.clear();
        ASSERT_NO_FATAL_FAILURE(pullToRefresh());
        ASSERT_TRUE(loaded.count() > 0 || loaded.wait(30000));
        EXPECT_GT(sentTo("GET", u"/kv/rest/ewa/banner-info"_s).size(), asked);
        ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    };

    // Turned and turned back, then loaded again with the same answer: nothing to redraw.
    const QSize size = window->size();
    for (const QSize &turned : {size.transposed(), size}) {
        const qreal width = shown->width();
        window->resize(turned);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !qFuzzyCompare(shown->width(), width); }, 10000));
        ASSERT_TRUE(test::nextFrame(window, 5000));
    }
    ASSERT_NO_FATAL_FAILURE(reload());
    EXPECT_EQ(redrawn.count(), 0);
    EXPECT_EQ(item(u"zantoBannerText"_s), text);

    // Another flow is redrawn once; its "Learn More" opens the sheet of that flow, which closes again.
    olderScheduleServeBannerFlow(server, u"NOT_LINKED_EWA_ONLY"_s);
    ASSERT_NO_FATAL_FAILURE(reload());
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_EQ(text->property("text").toString(),
        u"$150 available to you now! Get paid before payday by signing up for Zanto."_s);
    ASSERT_NO_FATAL_FAILURE(reload());
    EXPECT_EQ(redrawn.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"zantoBannerButton"_s)->property("text").toString() == u"Learn More"_s; }, 5000));
    QTest::qWait(400);
    tap(u"zantoBanner"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->detailShown(); }, 5000)) << "the tap opens the sheet";
    ASSERT_TRUE(shows(u"zantoBannerDetail"_s));
    ASSERT_TRUE(shows(u"zantoEarnedWagesTile"_s));
    picture(u"pay-card-detail"_s);
    QTest::qWait(400);
    tap(u"zantoDetailClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !banner->detail() && !item(u"zantoBannerDetail"_s); }, 5000));
    EXPECT_EQ(analytics->count(AnalyticsEvent::viewZantoBanner), 1);
    EXPECT_EQ(analytics->count(AnalyticsEvent::closeZantoLearnMore), 1) << "closed with its button";

    // Sent away instead (Escape, or a tap beside the tablet's sheet), the sheet closes and reports nothing.
    QTest::qWait(400);
    tap(u"zantoBanner"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->detailShown(); }, 5000));
    ASSERT_TRUE(shows(u"zantoBannerDetail"_s));
    QTest::qWait(400);
    if (isPad())
        test::tap(window, window->contentItem(), QPointF(8, window->height() - 8));
    else
        QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !banner->detail() && !item(u"zantoBannerDetail"_s); }, 5000));
    EXPECT_EQ(analytics->count(AnalyticsEvent::viewZantoBanner), 2) << "once per tap";
    EXPECT_EQ(analytics->count(AnalyticsEvent::closeZantoLearnMore), 1);

    // A load whose pay-card answer fails keeps the configuration still within its lifetime: the banner stays.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/ewa/banner-info"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"Temporarily unavailable"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(reload());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(redrawn.count(), 1);

    // No banner where the store has nothing to offer.
    olderScheduleServeBannerFlow(server, u"NO_BANNER"_s);
    ASSERT_NO_FATAL_FAILURE(reload());
    EXPECT_EQ(redrawn.count(), 2);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(shown->height(), 0) << "the weeks move up";
}

// A day part the user works in another store lists no coworkers of this store: Everyone Else says so and asks
// the server for none.
TEST_P(OlderScheduleScreen, ADayPartWorkedInAnotherStoreListsNoCoworkers)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    const QDate today = controller->helper().todayAtStore();
    QDate sunday = today.addDays(14);
    while (sunday.dayOfWeek() != 7)
        sunday = sunday.addDays(1);
    const qsizetype asked = sentTo("GET", u"/kv/rest/shift/scheduleWorkingNotWorking/"_s).size();
    ASSERT_NO_FATAL_FAILURE(openDay(sunday));
    const auto shared = std::ranges::find_if(shownDay()->rowModel().items(),
        [](const OlderScheduleDetailRow &r) { return r.kind == OlderScheduleRowKind::OwnShift; });
    ASSERT_NE(shared, shownDay()->rowModel().items().end());
    EXPECT_EQ(shared->detail, u"Harbour Point"_s);
    EXPECT_FALSE(shared->canRelease) << "the other store's shift is traded there";
    ASSERT_TRUE(shows(u"olderScheduleCoworkersOtherStore"_s));
    EXPECT_FALSE(shows(u"olderScheduleCoworkersNone"_s, 500));
    QTest::qWait(500);
    EXPECT_EQ(sentTo("GET", u"/kv/rest/shift/scheduleWorkingNotWorking/"_s).size(), asked);
    picture(u"other-store"_s);
}

// A week header's title opens the week's posting status where a day shows: each of the store's schedules by
// name with its status, under the check mark when all are posted and the warning mark when not.
TEST_P(OlderScheduleScreen, AWeeksTitleOpensWhichOfItsSchedulesArePosted)
{
    const auto analytics = recordAnalytics();
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    const auto openWeek = [&](int week) {
        if (!isPad() && controller->weekShown()) {
            tap(u"olderScheduleWeekBack"_s);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->weekShown(); }, 5000));
        }
        const auto &rows = controller->rowModel().items();
        const auto found = std::ranges::find_if(rows, [&](const OlderScheduleRow &r) {
            return r.kind == OlderScheduleRowKind::WeekHeader && r.weekIndex == week;
        });
        ASSERT_NE(found, rows.end());
        QMetaObject::invokeMethod(
            item(u"olderScheduleList"_s), "positionViewAtIndex", Q_ARG(int, int(found - rows.begin())), Q_ARG(int, 1));
        const QString name = u"olderScheduleWeekTitle%1"_s.arg(week);
        ASSERT_TRUE(shows(name));
        QTest::qWait(300);
        tap(name);
        ASSERT_TRUE(shows(u"olderScheduleWeekPage"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->weekShown(); }, 5000));
    };

    // This week: both of the store's schedules posted.
    ASSERT_NO_FATAL_FAILURE(openWeek(0));
    EXPECT_EQ(item(u"olderScheduleWeekSummary"_s)->property("text").toString(),
        isPad() ? u"THIS WEEK, Schedules: 2 of 2 posted"_s : u"THIS WEEK, 2 of 2 posted"_s);
    EXPECT_TRUE(shows(u"olderScheduleWeekPosted"_s));
    ASSERT_TRUE(shows(u"olderScheduleWeekRow1"_s));
    EXPECT_TRUE(showsText(item(u"olderScheduleWeekRow0"_s), u"Front - Schedule Status: Posted"_s));
    EXPECT_TRUE(showsText(item(u"olderScheduleWeekRow1"_s), u"Stock - Schedule Status: Posted"_s));
    // Each week shown is recorded with its posted count.
    const auto statusViews = [&] {
        QStringList posted;
        for (const auto &view : analytics->of(u"Schedule Status"_s))
            posted << view.at(AnalyticsProperty::schedulesPosted).value_or(QString());
        return posted;
    };
    EXPECT_EQ(statusViews(), QStringList{u"2 of 2"_s});
    picture(u"week-status"_s);

    // The third week has only Front posted.
    ASSERT_NO_FATAL_FAILURE(openWeek(2));
    const QString third = item(u"olderScheduleWeekSummary"_s)->property("text").toString();
    EXPECT_TRUE(third.endsWith(u"1 of 2 posted"_s));
    // A later week is named by its first and last days, each with its weekday, as its header in the list.
    const OlderScheduleWeek &week = controller->weeks()[2];
    const QString days = QLocale(QLocale::English, QLocale::UnitedStates).toString(week.firstDate, u"ddd, MMM d"_s)
        + u" - "_s + QLocale(QLocale::English, QLocale::UnitedStates).toString(week.lastDate, u"ddd, MMM d"_s);
    EXPECT_TRUE(third.startsWith(days + u", "_s)) << third.toStdString();
    const auto header = std::ranges::find_if(controller->rowModel().items(),
        [](const OlderScheduleRow &r) { return r.kind == OlderScheduleRowKind::WeekHeader && r.weekIndex == 2; });
    ASSERT_NE(header, controller->rowModel().items().end());
    EXPECT_EQ(header->title, days + u", 1 of 2 posted"_s);
    EXPECT_FALSE(header->allPosted) << "its header warns";
    // This week's header is checked; a week the store has posted nothing of counts the store's schedules.
    for (const OlderScheduleRow &row : controller->rowModel().items()) {
        if (row.kind != OlderScheduleRowKind::WeekHeader)
            continue;
        if (row.weekIndex == 0)
            EXPECT_TRUE(row.allPosted);
        if (row.weekIndex == 5) {
            EXPECT_TRUE(row.title.endsWith(u", 0 of 2 posted"_s)) << row.title.toStdString();
            EXPECT_FALSE(row.allPosted);
        }
    }
    EXPECT_TRUE(shows(u"olderScheduleWeekNotPosted"_s));
    EXPECT_TRUE(showsText(item(u"olderScheduleWeekRow1"_s), u"Stock - Schedule Status: <Not Started>"_s));
    EXPECT_EQ(statusViews(), (QStringList{u"2 of 2"_s, u"1 of 2"_s}));

    // On a phone Back returns to the list; a day opened from it takes the week's place.
    if (!isPad()) {
        tap(u"olderScheduleWeekBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->weekShown(); }, 5000));
    }
    ASSERT_NO_FATAL_FAILURE(openDay(controller->helper().todayAtStore().addDays(1)));
    EXPECT_FALSE(controller->weekShown());
    EXPECT_FALSE(shows(u"olderScheduleWeekPage"_s, 500));
    // The day's title is its date as the week list writes it; today's adds " - Today".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDate today = controller->helper().todayAtStore();
    EXPECT_EQ(item(u"olderScheduleDayTitle"_s)->property("text").toString(),
        english.toString(today.addDays(1), u"ddd, MMM d"_s));
    ASSERT_NO_FATAL_FAILURE(openDay(today));
    QQuickItem *title = item(u"olderScheduleDayTitle"_s);
    if (isPad()) {
        // The tablet's "Today" in the brand's blue.
        EXPECT_EQ(title->property("text").toString(),
            english.toString(today, u"ddd, MMM d"_s) + u" - <font color=\"#0099cc\">Today</font>"_s);
        // Qt Quick's StyledText: the mark-up is drawn, never shown.
        EXPECT_EQ(title->property("textFormat").toInt(), 4);
    } else {
        EXPECT_EQ(title->property("text").toString(), english.toString(today, u"ddd, MMM d"_s) + u" - Today"_s);
    }
}

// The filter sheet's hour wheels open under their rows one at a time; Reset closes them and empties the
// edited filter, Cancel keeps the saved one, and only Done stores what the sheet shows.
TEST_P(OlderScheduleScreen, TheFilterSheetsHourWheelsOpenOneAtATimeAndOnlyDoneSaves)
{
    ASSERT_NO_FATAL_FAILURE(openBaysideDayToPickUp());
    // The day part's open shifts under their own heading.
    const auto open = std::ranges::find_if(shownDay()->rowModel().items(),
        [](const OlderScheduleDetailRow &r) { return r.kind == OlderScheduleRowKind::AvailableShift; });
    ASSERT_NE(open, shownDay()->rowModel().items().end());
    EXPECT_EQ(groupAbove(open->key), u"AVAILABLE SHIFTS"_s);
    const auto heading = std::ranges::find_if(shownDay()->rowModel().items(),
        [](const OlderScheduleDetailRow &r) { return r.groupHeader && r.title == u"AVAILABLE SHIFTS"_s; });
    ASSERT_NE(heading, shownDay()->rowModel().items().end());
    EXPECT_TRUE(showsText(item(u"olderScheduleDetailRow "_s + heading->key), u"AVAILABLE SHIFTS"_s));
    const auto openSheet = [&] {
        tap(u"olderScheduleFilterButton"_s);
        ASSERT_TRUE(shows(u"olderScheduleFilterPage"_s));
        ASSERT_TRUE(shownDay()->filter());
        QTest::qWait(300);
    };
    const auto wheelShown = [&](const QString &name) { return shows(name, 1500); };
    ASSERT_NO_FATAL_FAILURE(openSheet());
    EXPECT_FALSE(wheelShown(u"olderScheduleFilterStartWheel"_s)) << "the wheels start closed";
    EXPECT_FALSE(wheelShown(u"olderScheduleFilterEndWheel"_s));

    tap(u"olderScheduleFilterStart"_s);
    ASSERT_TRUE(wheelShown(u"olderScheduleFilterStartWheel"_s));
    QTest::qWait(300);
    tap(u"olderScheduleFilterEnd"_s);
    ASSERT_TRUE(wheelShown(u"olderScheduleFilterEndWheel"_s));
    EXPECT_FALSE(wheelShown(u"olderScheduleFilterStartWheel"_s)) << "opening the end wheel closes the start wheel";
    // The opened wheel comes to the middle of the list, as far as the list can scroll.
    {
        QQuickItem *list = item(u"olderScheduleFilterScroll"_s);
        QQuickItem *wheel = item(u"olderScheduleFilterEndWheel"_s);
        ASSERT_TRUE(list && wheel);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const double centre = wheel->mapToItem(list, QPointF(0, wheel->height() / 2)).y();
                const double contentY = list->property("contentY").toReal();
                const double most = list->property("contentHeight").toReal() - list->height();
                return std::abs(centre - list->height() / 2) < 2 || (contentY <= 0.5 && centre < list->height() / 2)
                    || (contentY >= most - 0.5 && centre > list->height() / 2);
            },
            3000))
            << wheel->mapToItem(list, QPointF(0, wheel->height() / 2)).y() << " " << list->height() << " "
            << list->property("contentY").toReal() << " " << list->property("contentHeight").toReal();
    }
    const QString endBefore = shownDay()->filter()->endTimeString();
    QQuickItem *endWheel = item(u"olderScheduleFilterEndWheel"_s);
    QTest::qWait(300);
    ASSERT_TRUE(test::turnWheel(window, endWheel, -2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->filter()->endTimeString() != endBefore; }, 5000))
        << "the turned wheel chooses";
    EXPECT_EQ(test::tumblerMiddleText(endWheel), shownDay()->filter()->endTimeString());
    // The kit's wheel: the line it rests on is drawn in the kit's type for a chosen line.
    {
        QQuickItem *view = item(u"olderScheduleFilterEndWheelView"_s);
        ASSERT_TRUE(view);
        auto *chosenLine = endWheel->property("currentItem").value<QQuickItem *>();
        ASSERT_TRUE(chosenLine);
        EXPECT_EQ(chosenLine->property("font").value<QFont>(), view->property("chosenLineFont").value<QFont>());
    }
    picture(u"filter-wheel"_s);

    // Reset closes the wheel and empties the edited filter; Cancel leaves the saved one, which is none.
    tap(u"olderScheduleFilterReset"_s);
    EXPECT_FALSE(wheelShown(u"olderScheduleFilterEndWheel"_s));
    EXPECT_EQ(shownDay()->filter()->endTimeString(), endBefore);
    QTest::qWait(300);
    tap(u"olderScheduleFilterCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    EXPECT_TRUE(shownDay()->filterEmpty());

    // Opened again: both wheels closed; a later start, taken with Done, is the saved filter.
    ASSERT_NO_FATAL_FAILURE(openSheet());
    EXPECT_FALSE(wheelShown(u"olderScheduleFilterEndWheel"_s));
    tap(u"olderScheduleFilterStart"_s);
    ASSERT_TRUE(wheelShown(u"olderScheduleFilterStartWheel"_s));
    // The opened wheel comes to the middle of the sheet first; the finger takes it there.
    QTest::qWait(300);
    ASSERT_TRUE(test::turnWheel(window, item(u"olderScheduleFilterStartWheel"_s), 3));
    const QString start = shownDay()->filter()->startTimeString();
    EXPECT_NE(start, u"12:00 AM"_s);
    QTest::qWait(300);
    tap(u"olderScheduleFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    EXPECT_FALSE(shownDay()->filterEmpty());

    // Reset then Done stores an empty filter: none is in force.
    ASSERT_NO_FATAL_FAILURE(openSheet());
    EXPECT_EQ(shownDay()->filter()->startTimeString(), start) << "the sheet opens on the saved filter";
    tap(u"olderScheduleFilterReset"_s);
    QTest::qWait(300);
    tap(u"olderScheduleFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    EXPECT_TRUE(shownDay()->filterEmpty());
}

// The filter sheet's Reset keeps its row above the list while the list scrolls under it; a chosen row shows the
// kit's checkmark beside its dark title; a sheet sent away without Cancel drops the edit and records no Cancel.
TEST_P(OlderScheduleScreen, TheFilterSheetsResetStaysAboveItsScrolledListAndASheetSentAwayRecordsNoCancel)
{
    const auto analytics = recordAnalytics();
    ASSERT_NO_FATAL_FAILURE(openBaysideDayToPickUp());
    tap(u"olderScheduleFilterButton"_s);
    ASSERT_TRUE(shows(u"olderScheduleFilterPage"_s));
    QTest::qWait(300);

    QQuickItem *reset = item(u"olderScheduleFilterReset"_s);
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->property("color").value<QColor>(), Color::brandColor());
    const QPointF resetAt = reset->mapToScene(QPointF(0, 0));

    // A chosen type row carries the kit's checkmark; the other does not.
    tap(u"olderScheduleFilterPreApproved"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->filter() && shownDay()->filter()->isPreApproved(); }, 3000));
    const auto rowPart = [&](const QString &row, const QString &part) {
        QQuickItem *found = item(row);
        return found ? found->findChild<QQuickItem *>(part) : nullptr;
    };
    QQuickItem *mark = rowPart(u"olderScheduleFilterPreApproved"_s, u"checkmark"_s);
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->isVisible());
    QQuickItem *otherMark = rowPart(u"olderScheduleFilterRequiresApproval"_s, u"checkmark"_s);
    ASSERT_TRUE(otherMark);
    EXPECT_FALSE(otherMark->isVisible());
    QQuickItem *title = rowPart(u"olderScheduleFilterPreApproved"_s, u"choiceTitle"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("color").value<QColor>(), Color::darkTextColor());

    // The opened wheel makes the list longer than the sheet; a finger pushes the list up. The open wheel's
    // button reads in the primary colour, the closed one's in the surface's text colour.
    const auto buttonColour = [&](const QString &name) {
        QQuickItem *button = item(name);
        auto *text = button ? button->property("contentItem").value<QQuickItem *>() : nullptr;
        return text ? text->property("color").value<QColor>() : QColor();
    };
    EXPECT_EQ(buttonColour(u"olderScheduleFilterStart"_s), Color::sysColorOnSurface());
    tap(u"olderScheduleFilterStart"_s);
    ASSERT_TRUE(shows(u"olderScheduleFilterStartWheel"_s, 1500));
    EXPECT_EQ(buttonColour(u"olderScheduleFilterStart"_s), Color::sysColorPrimary());
    EXPECT_EQ(buttonColour(u"olderScheduleFilterEnd"_s), Color::sysColorOnSurface());
    QTest::qWait(300);
    QQuickItem *list = item(u"olderScheduleFilterScroll"_s);
    ASSERT_TRUE(list);
    const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() - 20)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(window, from - QPoint(0, step * 15), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 300), 16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->property("moving").toBool(); }, 5000));
    ASSERT_GT(list->property("contentY").toReal(), 20) << "the list scrolled";
    EXPECT_EQ(reset->mapToScene(QPointF(0, 0)), resetAt) << "Reset keeps its place above the list";
    picture(u"filter-scrolled"_s);

    // Reached there without scrolling back, Reset closes the wheel and empties the edited filter.
    QTest::qWait(300);
    tap(u"olderScheduleFilterReset"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filter()->isPreApproved(); }, 3000));
    EXPECT_FALSE(shows(u"olderScheduleFilterStartWheel"_s, 500));
    ASSERT_TRUE(analytics->lastClick(AnalyticsProperty::pageName, u"Filter Available Shifts"_s, u" Reset Filters"_s));

    // Sent away by Escape, or by a tap beside the tablet's sheet: the edit is dropped and no Cancel is recorded.
    QTest::qWait(300);
    tap(u"olderScheduleFilterCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    ASSERT_TRUE(analytics->lastClick(AnalyticsProperty::pageName, u"Filter Available Shifts"_s, u"Cancel"_s));
    const std::size_t clicks = analytics->clicks.size();
    QTest::qWait(400);
    tap(u"olderScheduleFilterButton"_s);
    ASSERT_TRUE(shows(u"olderScheduleFilterPage"_s));
    QTest::qWait(300);
    tap(u"olderScheduleFilterRequiresApproval"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shownDay()->filter() && shownDay()->filter()->requiresApproval(); }, 3000));
    QTest::qWait(400);
    if (isPad())
        test::tap(window, window->contentItem(), QPointF(8, window->height() - 8));
    else
        QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    EXPECT_TRUE(shownDay()->filterEmpty());
    EXPECT_FALSE(graph->registry().resolve<AvailableShiftsFilterDataSourceProtocol>()->getFilterModel());
    EXPECT_EQ(analytics->clicks.size(), clicks) << "no Cancel was tapped";
}

// The sheet offers the schedules the store's first week names, by name; a schedule chosen there keeps only
// that schedule's shifts to pick up on the day.
TEST_P(OlderScheduleScreen, AScheduleChosenInTheFilterSheetKeepsOnlyItsShiftsToPickUp)
{
    ASSERT_NO_FATAL_FAILURE(openBaysideDayToPickUp());
    const auto openIds = [&](const std::function<bool(const OlderScheduleDetailRow &)> &keep) {
        QStringList ids;
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items())
            if ((r.kind == OlderScheduleRowKind::AvailableShift || r.kind == OlderScheduleRowKind::BulkOffer
                    || r.kind == OlderScheduleRowKind::OfferedShift)
                && keep(r))
                ids << r.shiftId;
        return ids;
    };
    const QStringList all = openIds([](const auto &) { return true; });
    const QStringList front = openIds([](const auto &r) { return r.subtitle.startsWith(u"Front |"_s); });
    ASSERT_FALSE(all.isEmpty());
    ASSERT_FALSE(front.isEmpty()) << "the day has shifts of the schedule Front";

    tap(u"olderScheduleFilterButton"_s);
    ASSERT_TRUE(shows(u"olderScheduleFilterPage"_s));
    QTest::qWait(300);
    ASSERT_TRUE(shows(u"olderScheduleFilterSchedule0"_s));
    EXPECT_EQ(item(u"olderScheduleFilterSchedule0"_s)->property("title").toString(), u"Front"_s);
    EXPECT_EQ(item(u"olderScheduleFilterSchedule1"_s)->property("title").toString(), u"Stock"_s);
    EXPECT_FALSE(item(u"olderScheduleFilterSchedule2"_s)) << "only the schedules the week names";
    // A finger pushes the list up to its schedules.
    QQuickItem *list = item(u"olderScheduleFilterScroll"_s);
    ASSERT_TRUE(list);
    const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() - 20)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(window, from - QPoint(0, step * 15), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 300), 16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->property("moving").toBool(); }, 5000));
    QTest::qWait(300);
    tap(u"olderScheduleFilterSchedule0"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return shownDay()->filter() && shownDay()->filter()->schedulesSelected() == QList<bool>{true, false};
        },
        3000));
    picture(u"filter-schedule"_s);
    QTest::qWait(300);
    tap(u"olderScheduleFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return openIds([](const auto &) { return true; }) == front; }, 5000))
        << "only the schedule Front's shifts stay, in their order";
}

// A store whose set-up names none of the week's schedules gives the sheet no "SCHEDULES" section; a job of
// the user's without a name still gets its row (the first, by name).
TEST_P(OlderScheduleScreen, TheFilterSheetLeavesOutSchedulesItHasNoneOfAndKeepsANamelessJobsRow)
{
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/schedule-config"_s,
        [](const testserver::Request &) {
            QJsonObject config
                = QJsonDocument::fromJson(test::readSourceFile(u"testserver/fixtures/demo/schedule-config.json"_s))
                      .object();
            QJsonArray jobs = config[u"jobs"_s].toArray();
            for (qsizetype i = 0; i < jobs.size(); ++i) {
                QJsonObject job = jobs[i].toObject();
                if (job[u"id"_s].toInteger() == 12)
                    job[u"name"_s] = u""_s;
                jobs[i] = job;
            }
            config[u"jobs"_s] = jobs;
            return testserver::Response::json(config);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openBaysideDayToPickUp());
    tap(u"olderScheduleFilterButton"_s);
    ASSERT_TRUE(shows(u"olderScheduleFilterPage"_s));
    QTest::qWait(300);
    ASSERT_TRUE(shows(u"olderScheduleFilterJobsHeader"_s));
    EXPECT_TRUE(shows(u"olderScheduleFilterLocationsHeader"_s));
    QQuickItem *schedules = item(u"olderScheduleFilterSchedulesHeader"_s);
    ASSERT_TRUE(schedules);
    EXPECT_FALSE(schedules->isVisible());
    EXPECT_EQ(schedules->height(), 0);
    EXPECT_FALSE(item(u"olderScheduleFilterSchedule0"_s)) << "no schedule rows";
    QQuickItem *nameless = item(u"olderScheduleFilterJob0"_s);
    ASSERT_TRUE(nameless);
    EXPECT_TRUE(nameless->isVisible());
    EXPECT_EQ(nameless->property("title").toString(), QString());
    EXPECT_EQ(nameless->height(), 44);
    // Chosen, the nameless job is the saved filter's job.
    tap(u"olderScheduleFilterJob0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->filter()->jobsSelected().value(0); }, 3000));
    EXPECT_EQ(shownDay()->filter()->filterModel().jobIds, std::vector<std::int64_t>{12});
}

// The saved filter names one store's jobs and schedules: a switch to another store forgets it.
TEST_P(OlderScheduleScreen, AStoreSwitchForgetsTheSavedFilter)
{
    ASSERT_NO_FATAL_FAILURE(openBaysideDayToPickUp());
    tap(u"olderScheduleFilterButton"_s);
    ASSERT_TRUE(shows(u"olderScheduleFilterPage"_s));
    QTest::qWait(300);
    tap(u"olderScheduleFilterRequiresApproval"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shownDay()->filter() && shownDay()->filter()->requiresApproval(); }, 3000));
    QTest::qWait(300);
    tap(u"olderScheduleFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    auto source = graph->registry().resolve<AvailableShiftsFilterDataSourceProtocol>();
    ASSERT_TRUE(source->getFilterModel());
    if (!isPad()) {
        tap(u"olderScheduleDayBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->detailShown(); }, 5000));
    }
    ASSERT_NO_FATAL_FAILURE(switchStoreFromTitle(u"Kelvaro Demo Market"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !source->getFilterModel(); }, 10000))
        << "the next store starts unfiltered";
}

// A user without the right to see shifts' end times gets no "Ends by" row; his saved end limit stays as it was
// through Done, and Done still records both limits.
TEST_P(OlderScheduleScreen, WithoutTheRightToSeeEndTimesTheFilterSheetHasNoEndsBy)
{
    testserver::AuthDirectory *dir = testserver::AuthDirectory::of(server);
    ASSERT_TRUE(dir);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/info"_s,
        [dir](const testserver::Request &request) {
            auto profile = dir->storeProfile(request.user);
            if (!profile)
                return testserver::Response::error(404, u"NO_PROFILE"_s, u"No profile"_s);
            QJsonObject employee = profile->value(u"employeeInfo"_s).toObject();
            QJsonArray kept;
            for (const QJsonValue &value : employee.value(u"employeePermissions"_s).toArray())
                if (value.toInt() != int(KV_PERM::showShiftEndTimes))
                    kept.append(value);
            employee.insert(u"employeePermissions"_s, kept);
            profile->insert(u"employeeInfo"_s, employee);
            return testserver::Response::json(*profile);
        },
        testserver::TestServer::Access::Protected);
    const auto analytics = recordAnalytics();
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    // A filter saved before, with an end limit of 10:00 PM.
    auto source = graph->registry().resolve<AvailableShiftsFilterDataSourceProtocol>();
    source->save(AvailableShiftsFilterModel{false, false, 0, 2, {}, {}, {}});
    const auto day = dayToPickUp();
    ASSERT_TRUE(day);
    ASSERT_NO_FATAL_FAILURE(
        openDay(QDate(controller->weeks()[std::size_t(day->weekIndex)].firstDate).addDays(day->dayIndex)));
    tap(u"olderScheduleFilterButton"_s);
    ASSERT_TRUE(shows(u"olderScheduleFilterPage"_s));
    QTest::qWait(300);
    ASSERT_TRUE(shows(u"olderScheduleFilterStart"_s));
    EXPECT_FALSE(shows(u"olderScheduleFilterEnd"_s, 500)) << "no Ends by row";
    EXPECT_FALSE(shows(u"olderScheduleFilterEndWheel"_s, 200));
    picture(u"filter-no-end"_s);

    tap(u"olderScheduleFilterPreApproved"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->filter() && shownDay()->filter()->isPreApproved(); }, 3000));
    QTest::qWait(300);
    tap(u"olderScheduleFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    const auto saved = source->getFilterModel();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->isPreApproved);
    EXPECT_EQ(saved->endByOffset, 2) << "the end limit he cannot edit stays";
    const auto done = analytics->lastClick(AnalyticsProperty::pageName, u"Filter Available Shifts"_s, u"Done"_s);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->at(AnalyticsProperty::filterByTime), u"12:00 AM, 10:00 PM"_s);
}

// The day's filter is an icon button offered only while the day has shifts to pick up; its red dot shows
// while a filter narrows them, and a screen reader hears the same.
TEST_P(OlderScheduleScreen, TheFilterButtonsDotShowsWhileAFilterIsSet)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    const auto isOpenRow = [](const OlderScheduleDetailRow &r) {
        return r.kind == OlderScheduleRowKind::AvailableShift || r.kind == OlderScheduleRowKind::BulkOffer
            || r.kind == OlderScheduleRowKind::OfferedShift || r.filtered;
    };
    const auto button = [&] { return item(u"olderScheduleFilterButton"_s); };
    const auto spokenName = [&] {
        QAccessibleInterface *spoken = button() ? QAccessible::queryAccessibleInterface(button()) : nullptr;
        return spoken ? spoken->text(QAccessible::Name) : QString();
    };
    const auto dotShown = [&] {
        QQuickItem *found = button() ? button()->findChild<QQuickItem *>(u"badgeDot"_s) : nullptr;
        return found && found->isVisible();
    };

    // A day with nothing to pick up offers no filter.
    const auto quiet = std::ranges::find_if(controller->rowModel().items(), [](const OlderScheduleRow &r) {
        return r.kind == OlderScheduleRowKind::Day && r.weekIndex == 0 && !r.subtitle.contains(u"Available"_s);
    });
    ASSERT_NE(quiet, controller->rowModel().items().end());
    const QDate quietDate
        = QDate(controller->weeks()[std::size_t(quiet->weekIndex)].firstDate).addDays(quiet->dayIndex);
    ASSERT_NO_FATAL_FAILURE(openDay(quietDate));
    ASSERT_TRUE(std::ranges::none_of(shownDay()->rowModel().items(), isOpenRow));
    ASSERT_TRUE(button());
    EXPECT_FALSE(button()->isVisible()) << "no shift to pick up, no filter";

    const auto day = dayToPickUp();
    ASSERT_TRUE(day);
    ASSERT_NO_FATAL_FAILURE(
        openDay(QDate(controller->weeks()[std::size_t(day->weekIndex)].firstDate).addDays(day->dayIndex)));
    ASSERT_TRUE(shows(u"olderScheduleFilterButton"_s));
    EXPECT_EQ(button()->width(), 24);
    EXPECT_EQ(button()->height(), 24);
    EXPECT_FALSE(button()->property("text").toString().contains(u'•')) << "an icon, not a marked text";
    EXPECT_FALSE(dotShown()) << "no filter set";
    EXPECT_EQ(spokenName(), u"Filter"_s);

    // Pre-approved only, chosen in the sheet and taken with Done, is a filter in force.
    tap(u"olderScheduleFilterButton"_s);
    ASSERT_TRUE(shows(u"olderScheduleFilterPage"_s));
    QTest::qWait(300);
    tap(u"olderScheduleFilterPreApproved"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->filter() && shownDay()->filter()->isPreApproved(); }, 3000));
    EXPECT_FALSE(dotShown()) << "the edited filter is not yet saved";
    tap(u"olderScheduleFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDay()->filterShown(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(dotShown, 3000)) << "the dot marks the filter";
    EXPECT_EQ(spokenName(), u"Filter, on"_s);
    // The filter hides every open shift of the day part: the button stays, to change it.
    ASSERT_TRUE(shows(u"olderScheduleFilterCard"_s));
    EXPECT_TRUE(button()->isVisible());
    // The card's texts are set a quarter point apart; its reset is a text action in the tertiary colour.
    const std::function<QQuickItem *(QQuickItem *, const QString &)> textItem
        = [&](QQuickItem *from, const QString &text) -> QQuickItem * {
        for (QQuickItem *child : from->childItems()) {
            if (child->property("text").toString() == text)
                return child;
            if (QQuickItem *found = textItem(child, text))
                return found;
        }
        return nullptr;
    };
    for (const QString &text :
        {u"No shifts match your filters"_s, u"Try adjusting or resetting your filters to find more options."_s}) {
        QQuickItem *shown = textItem(item(u"olderScheduleFilterCard"_s), text);
        ASSERT_TRUE(shown) << text.toStdString();
        EXPECT_DOUBLE_EQ(shown->property("font").value<QFont>().letterSpacing(), 0.25) << text.toStdString();
    }
    QQuickItem *reset = item(u"olderScheduleResetFilters"_s);
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->property("color").value<QColor>(), Color::sysColorOnTertiaryContainer());
    const QFont resetFont = reset->property("font").value<QFont>();
    const QFont medium14 = UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::medium);
    EXPECT_EQ(resetFont.family(), medium14.family());
    EXPECT_EQ(resetFont.weight(), medium14.weight());
    EXPECT_EQ(resetFont.pointSizeF(), medium14.pointSizeF());
    EXPECT_EQ(resetFont.pixelSize(), medium14.pixelSize());
    EXPECT_EQ(reset->property("leftPadding").toReal(), 12);
    EXPECT_EQ(reset->property("topPadding").toReal(), 10);
    EXPECT_FALSE(shownNamed(reset, u"buttonFrame"_s)) << "no filled frame behind the text";
    picture(u"filter-badge"_s);

    tap(u"olderScheduleResetFilters"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownDay()->filterEmpty(); }, 5000));
    const auto stored = graph->registry().resolve<AvailableShiftsFilterDataSourceProtocol>()->getFilterModel();
    ASSERT_TRUE(stored) << "the reset stores an empty filter rather than removing it";
    EXPECT_TRUE(stored->isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dotShown(); }, 3000)) << "reset: no dot";
    EXPECT_EQ(spokenName(), u"Filter"_s);
    EXPECT_TRUE(button()->isVisible());
}

// Released, a shift's row tells its release and no longer its note: neither its card nor its week line carries
// the mark.
TEST_P(OlderScheduleScreen, AReleasedShiftsRowCarriesNoNote)
{
    ASSERT_NO_FATAL_FAILURE(withoutClientPermission(10));
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    const QDate today = controller->helper().todayAtStore();
    const QDate wednesday = today.addDays(1).addDays((3 - today.addDays(1).dayOfWeek() + 7) % 7);
    ASSERT_NO_FATAL_FAILURE(openDay(wednesday));
    const auto own = releasable();
    ASSERT_TRUE(own);
    ASSERT_TRUE(own->hasNote) << "the demo's Wednesday shift carries the store's note";
    const QString badge = u"olderScheduleNoteBadge_"_s + own->shiftId;
    ASSERT_TRUE(shows(badge));
    const auto weekLine = [&]() -> std::optional<OlderScheduleDayLine> {
        for (const OlderScheduleRow &r : controller->rowModel().items())
            if (r.key == u"day-"_s + wednesday.toString(Qt::ISODate))
                for (const OlderScheduleDayLine &l : r.lines)
                    if (l.shiftId == own->shiftId)
                        return l;
        return std::nullopt;
    };
    ASSERT_TRUE(weekLine());
    EXPECT_TRUE(weekLine()->hasNote);

    // Released in the user's own words (sent at once).
    tap(u"olderScheduleRelease_"_s + own->shiftId);
    ASSERT_NO_FATAL_FAILURE(closeReleaseOnboarding());
    ASSERT_TRUE(shows(u"olderScheduleReleasePage"_s));
    QTest::qWait(300);
    tap(u"olderScheduleReleaseReason_5"_s);
    ASSERT_TRUE(shows(u"olderScheduleReleaseReasonText"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"olderScheduleReleaseReasonText"_s)->hasActiveFocus(); }, 3000));
    typeText(u"Dentist"_s);
    tap(u"olderScheduleReleaseOtherDone"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rowOf(own->shiftId) && !rowOf(own->shiftId)->canRelease && !controller->loading(); }, 20000));
    EXPECT_FALSE(rowOf(own->shiftId)->state.isEmpty()) << "the row tells the release";
    EXPECT_FALSE(rowOf(own->shiftId)->hasNote);
    EXPECT_FALSE(shows(badge, 500));
    ASSERT_TRUE(weekLine());
    EXPECT_EQ(weekLine()->tradeIcon, u"release"_s);
    EXPECT_FALSE(weekLine()->hasNote);
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
}

// An untraded shift's card tells the labour positions of its posted record and the meals and breaks the store
// plans for it, and offers its release and swap by their full titles.
TEST_P(OlderScheduleScreen, AnUntradedShiftsCardTellsItsPositionsAndMealsAndBreaks)
{
    const auto analytics = recordAnalytics();
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    const QDate today = controller->helper().todayAtStore();
    const auto next
        = [&](int weekday) { return today.addDays(1).addDays((weekday - today.addDays(1).dayOfWeek() + 7) % 7); };
    const auto ownRow = [&]() -> std::optional<OlderScheduleDetailRow> {
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items())
            if (r.kind == OlderScheduleRowKind::OwnShift && r.canRelease)
                return r;
        return std::nullopt;
    };

    // The demo's posted records carry other ids and its planned breaks other shifts: no positions, no meals.
    // A tablet has shown today's first day beside the list: what this day tells comes after that.
    const std::size_t shownBefore = analytics->of(u"Shift Details"_s).size();
    ASSERT_NO_FATAL_FAILURE(openDay(next(1)));
    const auto monday = ownRow();
    ASSERT_TRUE(monday);
    const QString id = monday->shiftId;
    EXPECT_EQ(groupAbove(monday->key), u"MY SHIFT"_s);
    // The card leads with its day part in a square block.
    const QString part = dayPartAbove(monday->key);
    ASSERT_FALSE(part.isEmpty());
    const QString block = u"olderScheduleDayPartBlock_"_s + id;
    ASSERT_TRUE(shows(block));
    EXPECT_EQ(item(block)->width(), 44);
    EXPECT_EQ(item(block)->height(), 44);
    EXPECT_EQ(item(u"olderScheduleDayPartName_"_s + id)->property("text").toString(), part);
    // Its two buttons carry the release's and the swap's icons.
    ASSERT_TRUE(shows(u"olderScheduleRelease_"_s + id));
    EXPECT_TRUE(item(u"olderScheduleRelease_"_s + id)
                    ->property("iconSource")
                    .toUrl()
                    .path()
                    .endsWith(u"/pickup-template.svg"_s));
    EXPECT_TRUE(
        item(u"olderScheduleSwap_"_s + id)->property("iconSource").toUrl().path().endsWith(u"/swap-template.svg"_s));
    // The group's heading is as high as a section header, the card as its contents' estimate at least.
    const auto rowHeight = [&](const QString &key) {
        QQuickItem *row = item(u"olderScheduleDetailRow "_s + key);
        return row ? row->height() : -1.0;
    };
    QString heading;
    for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items()) {
        if (r.key == monday->key)
            break;
        if (r.groupHeader)
            heading = r.key;
    }
    EXPECT_EQ(rowHeight(heading), isPad() ? 54 : 48);
    EXPECT_GE(rowHeight(monday->key), 125 + (monday->hasNote ? 35 : 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentTo("GET", u"/kv/rest/shifts/posted"_s).isEmpty(); }, 10000))
        << "the day asks for the user's posted records";
    // Viewing the day tells what its shift card shows, once.
    const auto viewedOf = [&](std::size_t from) {
        const auto views = analytics->of(u"Shift Details"_s);
        return views.size() > from ? views.back() : AnalyticsEventProperties();
    };
    using P = AnalyticsProperty;
    const auto value
        = [](const AnalyticsEventProperties &view, P key) { return view.contains(key) ? view.at(key) : std::nullopt; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewedOf(shownBefore).empty(); }, 10000));
    AnalyticsEventProperties viewed = viewedOf(shownBefore);
    EXPECT_EQ(value(viewed, P::shiftState), u"scheduled"_s);
    EXPECT_EQ(value(viewed, P::shiftTime), monday->title);
    EXPECT_TRUE(value(viewed, P::schedule).has_value());
    EXPECT_EQ(value(viewed, P::position), std::nullopt);
    EXPECT_EQ(value(viewed, P::meals), u"false"_s);
    EXPECT_EQ(value(viewed, P::estimatedEarnings), u"false"_s);
    QTest::qWait(300);
    EXPECT_EQ(analytics->of(u"Shift Details"_s).size(), shownBefore + 1) << "the day's rows tell it once";
    EXPECT_FALSE(shows(u"olderSchedulePositions_"_s + id, 500));
    EXPECT_FALSE(shows(u"olderScheduleMealBreak_"_s + id, 500));
    ASSERT_TRUE(shows(u"olderScheduleRelease_"_s + id));
    EXPECT_EQ(item(u"olderScheduleRelease_"_s + id)->property("text").toString(), u"Release This Shift"_s);
    EXPECT_EQ(item(u"olderScheduleSwap_"_s + id)->property("text").toString(), u"Swap This Shift"_s);
    QQuickItem *swap = item(u"olderScheduleSwap_"_s + id);
    EXPECT_LE(swap->mapToScene(QPointF(swap->width(), 0)).x(), window->width()) << "both buttons fit on the card";

    // The day's meals and breaks stay as loaded while their cache holds them: the Monday after, whose are not
    // loaded yet, has two records of its shift, the first one's positions counting, and a meal the server plans.
    const QDate later = next(1).addDays(7);
    QString laterId;
    for (const OlderScheduleRow &r : controller->rowModel().items())
        if (r.key == u"day-"_s + later.toString(Qt::ISODate))
            for (const OlderScheduleDayLine &l : r.lines)
                if (laterId.isEmpty() && l.ownShift && !l.pickupRequest && l.tradeIcon.isEmpty())
                    laterId = l.shiftId;
    ASSERT_FALSE(laterId.isEmpty()) << "the demo's next Monday has an untraded shift of the user's";
    const QString startDate = later.toString(Qt::ISODate);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/posted"_s,
        [id = laterId, startDate](const testserver::Request &) {
            const auto record = [&](const QStringList &positions) {
                QJsonArray labor;
                for (const QString &shortName : positions)
                    labor.append(QJsonObject{{u"laborPositionId"_s, qint64(labor.size() + 1)},
                        {u"name"_s, QString(shortName + u" position"_s)}, {u"shortName"_s, shortName},
                        {u"start"_s, QString(startDate + u"T08:00:00"_s)},
                        {u"end"_s, QString(startDate + u"T12:00:00"_s)}});
                return QJsonObject{{u"id"_s, id.toLongLong()}, {u"ownerId"_s, 502}, {u"clientId"_s, 9400},
                    {u"operationId"_s, 0}, {u"startDate"_s, startDate}, {u"startTime"_s, u"07:00"_s},
                    {u"duration"_s, 360}, {u"jobId"_s, 1}, {u"roleId"_s, 1}, {u"locationId"_s, -1}, {u"house"_s, false},
                    {u"scheduled"_s, true}, {u"dayPartId"_s, 1}, {u"regHours"_s, 6.0}, {u"ovtHours"_s, 0},
                    {u"regPay"_s, 0}, {u"ovtPay"_s, 0}, {u"rtrPay"_s, 0}, {u"minPay"_s, 0}, {u"totalCost"_s, 0},
                    {u"offered"_s, false}, {u"special"_s, false}, {u"temporary"_s, false},
                    {u"outsideRegularSchedule"_s, false}, {u"outsideGoodFaithEstimates"_s, false},
                    {u"laborPositionsList"_s, labor}};
            };
            return testserver::Response::json(QJsonArray{record({u"CSH"_s, u"BAG"_s}), record({u"MGR"_s})});
        },
        testserver::TestServer::Access::Protected);
    // The meal from 10:00 to 10:30 at the store.
    const QTimeZone store("America/New_York");
    const QString mealStart = QDateTime(later, QTime(10, 0), store).toString(Qt::ISODateWithMs);
    const QString mealEnd = QDateTime(later, QTime(10, 30), store).toString(Qt::ISODateWithMs);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/shift-breaks"_s,
        [id = laterId, startDate, mealStart, mealEnd](const testserver::Request &) {
            return testserver::Response::json(QJsonArray{QJsonObject{{u"id"_s, 990001}, {u"shiftId"_s, id.toLongLong()},
                {u"shiftWeekStart"_s, startDate}, {u"breakType"_s, u"MEAL"_s}, {u"type"_s, u"AUTO"_s},
                {u"start"_s, mealStart}, {u"end"_s, mealEnd}, {u"clientId"_s, 9400}}});
        },
        testserver::TestServer::Access::Protected);
    // Monday again: its meals and breaks answer from their valid cache, the server is not asked again.
    const qsizetype breaksAsked = sentTo("GET", u"/kv/rest/shifts/shift-breaks"_s).size();
    ASSERT_GT(breaksAsked, 0) << "the store's rules plan breaks on shifts";
    ASSERT_NO_FATAL_FAILURE(openDay(next(2)));
    ASSERT_NO_FATAL_FAILURE(openDay(next(1)));
    EXPECT_EQ(sentTo("GET", u"/kv/rest/shifts/shift-breaks"_s).size(), breaksAsked + 1) << "only Tuesday's";
    ASSERT_NO_FATAL_FAILURE(openDay(next(2)));
    const std::size_t seen = analytics->of(u"Shift Details"_s).size();
    ASSERT_NO_FATAL_FAILURE(openDay(later));
    const auto laterRow = rowOf(laterId);
    ASSERT_TRUE(laterRow);
    const QString positions = u"olderSchedulePositions_"_s + laterId;
    ASSERT_TRUE(shows(positions));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewedOf(seen).empty(); }, 10000));
    viewed = viewedOf(seen);
    EXPECT_EQ(value(viewed, P::position), u"CSH, BAG"_s);
    EXPECT_EQ(value(viewed, P::meals), u"true"_s);
    EXPECT_EQ(value(viewed, P::breaks), u"false"_s);
    EXPECT_GE(rowHeight(laterRow->key), 125 + (laterRow->hasNote ? 35 : 0) + 15 + 50)
        << "positions and meals make room for their lines";
    EXPECT_EQ(item(positions)->property("text").toString(), u"Position(s) CSH, BAG"_s);
    ASSERT_TRUE(shows(u"olderScheduleMealBreak_"_s + laterId));
    EXPECT_EQ(
        item(u"olderScheduleMealBreakText_"_s + laterId)->property("text").toString(), u"Meal - 10:00 AM - 10:30 AM"_s);
    ASSERT_TRUE(rowOf(laterId));
    EXPECT_TRUE(rowOf(laterId)->hasMealBreak);
    picture(u"shiftcard-positions"_s);
    EXPECT_FALSE(shownAlert()) << shownAlert()->message().toStdString();
}

// The user's standing auto pick-up and auto release rules mark the days of the week list whose day parts they
// hold: the first rule of a day part counts, and a rule names its day part by number.
TEST_P(OlderScheduleScreen, StandingAutoRulesMarkTheirDaysInTheWeekList)
{
    // The rules are asked at the load; the store's day parts are 31, 32 and 33.
    QList<std::tuple<int, bool, int, QString>> rules{{1, true, 2, u"31"_s}, {2, false, 2, u"31"_s},
        {3, false, 3, u"+32"_s}, {4, true, 3, u"33a"_s}, {5, true, 4, u"3102"_s}};
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/autorequests/"_s,
        [rules](const testserver::Request &) {
            const QDate day = testserver::serverToday();
            QString xml = u"<envelope><success>true</success><autoTrades>"_s;
            for (const auto &[id, pickup, days, shift] : rules)
                xml += u"<autoTrade><tradeId>%1</tradeId><pickup>%2</pickup><date>%3</date><shiftId>%4</shiftId>"
                       "<shiftName>Shift</shiftName><usingTimeRestriction>false</usingTimeRestriction>"
                       "<timeRestriction></timeRestriction><bufferHours>0</bufferHours></autoTrade>"_s.arg(id)
                           .arg(pickup ? u"true"_s : u"false"_s)
                           .arg(day.addDays(days).toString(u"M/d/yyyy"_s), shift);
            xml += u"</autoTrades><shifts></shifts></envelope>"_s;
            return testserver::Response::xml(xml.toUtf8());
        },
        testserver::TestServer::Access::Protected);
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    const QDate first = controller->helper().todayAtStore();
    const auto dayRow = [&](int days) -> std::optional<OlderScheduleRow> {
        const QString key = u"day-"_s + first.addDays(days).toString(Qt::ISODate);
        for (const OlderScheduleRow &r : controller->rowModel().items())
            if (r.key == key)
                return r;
        return std::nullopt;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return dayRow(2) && dayRow(2)->autoPickup; }, 10000))
        << "the morning's first rule is a pick-up";
    EXPECT_FALSE(dayRow(2)->autoRelease) << "the second rule of the same morning does not count";
    ASSERT_TRUE(dayRow(3));
    EXPECT_TRUE(dayRow(3)->autoRelease) << "+32 is the midday";
    EXPECT_FALSE(dayRow(3)->autoPickup) << "33a names no day part";
    ASSERT_TRUE(dayRow(4));
    EXPECT_FALSE(dayRow(4)->autoPickup || dayRow(4)->autoRelease) << "another store's day part";
    EXPECT_FALSE(dayRow(1)->autoPickup || dayRow(1)->autoRelease);
    // The mark shows after the day's date.
    const QString name = u"olderScheduleDay_%1_%2"_s.arg(dayRow(2)->weekIndex).arg(dayRow(2)->dayIndex);
    ASSERT_TRUE(shows(name));
    EXPECT_TRUE(shownNamed(item(name), u"olderScheduleAutoPickup"_s));
    EXPECT_FALSE(shownNamed(item(name), u"olderScheduleAutoRelease"_s));
    picture(u"autorules"_s);
}

// Each of a day's own shifts is a line of the week list under its day part's dark pill, with the kind of its
// trade and the mark of its note: a plain shift has neither, a shift with swap offers waiting shows the swap.
TEST_P(OlderScheduleScreen, EachShiftOfADayLeadsWithItsDayPartAndShowsItsTradeAndNote)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    const QDate today = controller->helper().todayAtStore();
    const auto firstFrom
        = [&](const QDate &from, int weekday) { return from.addDays((weekday - from.dayOfWeek() + 7) % 7); };
    // Brings the day's row on screen, as a turned list would, and gives its first line.
    QString dayName;
    const auto lineOf = [&](const QDate &date) -> QQuickItem * {
        const auto &rows = controller->rowModel().items();
        const auto found = std::ranges::find_if(
            rows, [&](const OlderScheduleRow &r) { return r.key == u"day-"_s + date.toString(Qt::ISODate); });
        if (found == rows.end() || found->lines.isEmpty())
            return nullptr;
        QMetaObject::invokeMethod(
            item(u"olderScheduleList"_s), "positionViewAtIndex", Q_ARG(int, int(found - rows.begin())), Q_ARG(int, 1));
        const QString name = u"olderScheduleDay_%1_%2"_s.arg(found->weekIndex).arg(found->dayIndex);
        if (!shows(name))
            return nullptr;
        dayName = name;
        return shownNamed(item(name), u"olderScheduleDayLine%1"_s.arg(found->lines.first().dayPartIndex));
    };
    const auto pillText = [&](QQuickItem *line) {
        QQuickItem *pill = shownNamed(line, u"olderScheduleDayPartPill"_s);
        return pill && !pill->childItems().isEmpty() ? pill->childItems().first()->property("text").toString()
                                                     : QString();
    };
    const QStringList icons{u"release"_s, u"swap"_s, u"pickup"_s};
    const auto iconOf = [&](QQuickItem *line) {
        for (const QString &icon : icons)
            if (shownNamed(line, u"olderScheduleTradeIcon_"_s + icon))
                return icon;
        return QString();
    };

    // Next Monday's shift: its day part, no trade, no note.
    const QDate monday = firstFrom(today.addDays(1), 1);
    QQuickItem *line = lineOf(monday);
    ASSERT_TRUE(line);
    ASSERT_FALSE(pillText(line).isEmpty());
    QQuickItem *text = shownNamed(line, u"olderScheduleDayLineText"_s);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->property("text").toString().contains(u"m-"_s)) << text->property("text").toString().toStdString();
    EXPECT_FALSE(text->property("text").toString().contains(pillText(line))) << "the pill tells the day part";
    EXPECT_EQ(iconOf(line), QString());
    EXPECT_FALSE(shownNamed(line, u"olderScheduleDayLineNote"_s));
    picture(u"daylines"_s);

    // Wednesday's shift carries the store's note; a busy machine may draw its line before its mark.
    const QDate wednesday = firstFrom(today.addDays(1), 3);
    ASSERT_TRUE(lineOf(wednesday));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            line = lineOf(wednesday);
            return line && shownNamed(line, u"olderScheduleDayLineNote"_s);
        },
        5000));
    // The note's mark is the roster's badge: a 16-point circle in the note colour, its black letter "N".
    if (QQuickItem *note = line ? shownNamed(line, u"olderScheduleDayLineNote"_s) : nullptr) {
        EXPECT_EQ(note->width(), 16);
        EXPECT_EQ(note->property("radius").toReal(), 8);
        EXPECT_EQ(note->property("color").value<QColor>(), QColor(0xC2, 0xE2, 0xCA));
        ASSERT_FALSE(note->childItems().isEmpty());
        QQuickItem *letter = note->childItems().first();
        EXPECT_EQ(letter->property("text").toString(), u"N"_s);
        EXPECT_EQ(letter->property("color").value<QColor>(), QColor(Qt::black));
    }

    // The second week's Saturday shift has a coworker's swap offer waiting.
    line = lineOf(firstFrom(today.addDays(7), 6));
    ASSERT_TRUE(line);
    EXPECT_FALSE(pillText(line).isEmpty());
    EXPECT_EQ(iconOf(line), u"swap"_s);
    EXPECT_TRUE(showsText(item(dayName), pillText(line) + u' ')) << "a screen reader reads the day part";
    EXPECT_TRUE(showsText(item(dayName), u", Swap"_s)) << "and the trade the icon shows";
    picture(u"daylines-swap"_s);
}

// A day part with shifts to pick up has a line of its own under its pill, tagged where the store offers one
// of them pre-approved; a coworker's pick-up request is a line of its own with its tag, ahead of them. On a
// tablet the day part the detail beside the list shows has its pill drawn blue with white text, and the
// mark follows the detail as it is turned; a phone never marks one.
TEST_P(OlderScheduleScreen, DayPartsWithShiftsToPickUpHaveLinesOfTheirOwnAndATabletMarksTheOneShown)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    const QDate today = controller->helper().todayAtStore();
    // From the second week on a coworker asks Eric on Tuesday to pick up her evening shift; the store offers
    // a Tuesday morning shift in bulk and has a midday house shift open.
    const QDate tuesday = today.addDays(7).addDays((2 - today.addDays(7).dayOfWeek() + 7) % 7);
    const QString key = u"day-"_s + tuesday.toString(Qt::ISODate);
    const auto dayRow = [&] {
        const auto &rows = controller->rowModel().items();
        const auto found = std::ranges::find_if(rows, [&](const OlderScheduleRow &r) { return r.key == key; });
        return found == rows.end() ? std::optional<OlderScheduleRow>() : std::optional(*found);
    };
    ASSERT_TRUE(dayRow());
    struct Shown {
        QString name;
        QString text;
        bool preApproved;
        bool request;
    };
    QList<Shown> shown;
    const OlderScheduleRow listed = *dayRow();
    for (const OlderScheduleDayLine &line : listed.lines)
        shown.push_back({line.dayPartName, line.text, line.preApproved, line.pickupRequest});
    ASSERT_EQ(shown.size(), 3) << listed.subtitle.toStdString();
    EXPECT_EQ(shown[0].name, u"Evening"_s);
    EXPECT_TRUE(shown[0].request && !shown[0].preApproved) << "the request, its times alone";
    EXPECT_TRUE(shown[0].text.endsWith(u"m"_s)) << shown[0].text.toStdString();
    EXPECT_EQ(shown[1].name, u"Morning"_s);
    EXPECT_TRUE(shown[1].text.endsWith(u"Available"_s)) << shown[1].text.toStdString();
    EXPECT_TRUE(shown[1].preApproved && !shown[1].request) << "the bulk offer's day part";
    EXPECT_EQ(shown[2].name, u"Midday"_s);
    EXPECT_EQ(shown[2].text, u"1 Shift Available"_s);
    EXPECT_FALSE(shown[2].preApproved || shown[2].request) << "the house shift needs approval";

    // On screen each line leads with its pill and carries its own tags.
    const auto &rows = controller->rowModel().items();
    const auto at = std::ranges::find_if(rows, [&](const OlderScheduleRow &r) { return r.key == key; });
    QMetaObject::invokeMethod(
        item(u"olderScheduleList"_s), "positionViewAtIndex", Q_ARG(int, int(at - rows.begin())), Q_ARG(int, 1));
    const QString name = u"olderScheduleDay_%1_%2"_s.arg(at->weekIndex).arg(at->dayIndex);
    ASSERT_TRUE(shows(name));
    const auto lineItem = [&](int line) {
        return shownNamed(item(name), u"olderScheduleDayLine%1"_s.arg(dayRow()->lines[line].dayPartIndex));
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(lineItem(i) && shownNamed(lineItem(i), u"olderScheduleDayPartPill"_s)) << i;
    EXPECT_TRUE(shownNamed(lineItem(0), u"olderSchedulePickupRequestTag"_s));
    EXPECT_FALSE(shownNamed(lineItem(0), u"olderSchedulePreApprovedTag"_s));
    EXPECT_TRUE(shownNamed(lineItem(1), u"olderSchedulePreApprovedTag"_s));
    EXPECT_FALSE(shownNamed(lineItem(1), u"olderSchedulePickupRequestTag"_s));
    EXPECT_FALSE(shownNamed(lineItem(2), u"olderSchedulePreApprovedTag"_s));
    EXPECT_FALSE(shownNamed(lineItem(2), u"olderSchedulePickupRequestTag"_s));
    EXPECT_TRUE(showsText(item(name), u"Morning "_s + shown[1].text + u", Pre-approved"_s))
        << "a screen reader reads each line with its tags";
    picture(u"daylines-open"_s);

    // The blue pills of the day's row, by day part.
    const auto marked = [&] {
        QStringList names;
        for (int i = 0; i < dayRow()->lines.size(); ++i) {
            QQuickItem *line = lineItem(i);
            QQuickItem *pill = line ? shownNamed(line, u"olderScheduleDayPartPill"_s) : nullptr;
            if (pill && pill->property("color").value<QColor>() == QColor(0x0C, 0xA2, 0xD0)
                && pill->childItems().first()->property("color").value<QColor>() == QColor(Qt::white))
                names << dayRow()->lines[i].dayPartName;
        }
        return names;
    };
    EXPECT_TRUE(marked().isEmpty()) << "no day shown yet";
    ASSERT_NO_FATAL_FAILURE(openDay(tuesday));
    if (!isPad()) {
        tap(u"olderScheduleDayBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->detailShown(); }, 5000));
        ASSERT_TRUE(shows(name));
        EXPECT_TRUE(marked().isEmpty()) << "a phone marks no day part";
        return;
    }
    // The detail lists the morning first: its line is marked, the others are not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return marked() == QStringList{u"Morning"_s}; }, 5000))
        << marked().join(u", "_s).toStdString();
    picture(u"daylines-marked"_s);

    // The detail is turned to its end, where the evening is read last: the mark moves to the request's line.
    QQuickItem *detail = item(u"olderScheduleDetailList"_s);
    ASSERT_TRUE(detail);
    const auto evening = [&] {
        for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items())
            if (r.kind == OlderScheduleRowKind::DayPart && !r.groupHeader && r.title == u"Evening"_s)
                return r.key;
        return QString();
    };
    ASSERT_FALSE(evening().isEmpty());
    // A finger drags it up, a stroke at a time, until it goes no further.
    for (int stroke = 0; stroke < 10 && !detail->property("atYEnd").toBool(); ++stroke) {
        const QPoint from = detail->mapToScene(QPointF(detail->width() / 2, detail->height() - 20)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        QPoint to = from;
        for (int step = 1; step <= 20; ++step) {
            to = from - QPoint(0, step * int(detail->height() - 40) / 20);
            QTest::mouseMove(window, to, 16);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, to, 200);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->property("moving").toBool(); }, 5000));
    }
    ASSERT_TRUE(detail->property("atYEnd").toBool());
    EXPECT_EQ(marked(), QStringList{u"Evening"_s});
    EXPECT_EQ(shownDay()->shownDayPartKey(), evening().mid(5));
    picture(u"daylines-marked-evening"_s);
}

// A day's approved time off stands after its date, on the date's own line; a day off whole has its date greyed,
// and the other days keep theirs dark.
TEST_P(OlderScheduleScreen, ADaysTimeOffFollowsItsDateAndADayOffWholeIsGreyed)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    const auto &rows = controller->rowModel().items();
    // The demo employee has the whole Friday of the third week off.
    const auto dayOff
        = [&] { return std::ranges::find_if(rows, [](const OlderScheduleRow &r) { return !r.timeOffs.isEmpty(); }); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return dayOff() != rows.end(); }, 10000));
    const OlderScheduleRow off = *dayOff();
    EXPECT_TRUE(off.fullDayOff);
    QMetaObject::invokeMethod(
        item(u"olderScheduleList"_s), "positionViewAtIndex", Q_ARG(int, int(dayOff() - rows.begin())), Q_ARG(int, 1));
    const QString name = u"olderScheduleDay_%1_%2"_s.arg(off.weekIndex).arg(off.dayIndex);
    ASSERT_TRUE(shows(name));
    QQuickItem *date = shownNamed(item(name), u"olderScheduleDayDate"_s);
    QQuickItem *timeOff = shownNamed(item(name), u"olderScheduleDayTimeOff"_s);
    ASSERT_TRUE(date);
    ASSERT_TRUE(timeOff);
    EXPECT_EQ(timeOff->property("text").toString(), u"  Approved Off"_s);
    const QPointF dateAt = date->mapToScene({0, 0});
    const QPointF offAt = timeOff->mapToScene({0, 0});
    EXPECT_EQ(offAt.y(), dateAt.y()) << "on the date's line";
    EXPECT_GE(offAt.x(), dateAt.x() + date->width()) << "after the date";
    const QColor grey = date->property("color").value<QColor>();
    picture(u"dayoff"_s);

    // The day after keeps its dark date.
    const int next = int(dayOff() - rows.begin()) + 1;
    ASSERT_LT(next, rows.size());
    ASSERT_EQ(rows[next].kind, OlderScheduleRowKind::Day);
    ASSERT_FALSE(rows[next].fullDayOff);
    const QString nextName = u"olderScheduleDay_%1_%2"_s.arg(rows[next].weekIndex).arg(rows[next].dayIndex);
    ASSERT_TRUE(shows(nextName));
    QQuickItem *nextDate = shownNamed(item(nextName), u"olderScheduleDayDate"_s);
    ASSERT_TRUE(nextDate);
    EXPECT_NE(nextDate->property("color").value<QColor>(), grey);
    EXPECT_FALSE(shownNamed(item(nextName), u"olderScheduleDayTimeOff"_s));
    EXPECT_FALSE(shownNamed(item(nextName), u"olderScheduleDayToday"_s)) << "only the first day is today";

    // The list's first day: its date and " - " as any date, then today's mark highlighted on the same line.
    QMetaObject::invokeMethod(item(u"olderScheduleList"_s), "positionViewAtBeginning");
    ASSERT_TRUE(shows(u"olderScheduleDay_0_0"_s));
    QQuickItem *todayDate = shownNamed(item(u"olderScheduleDay_0_0"_s), u"olderScheduleDayDate"_s);
    QQuickItem *todayMark = shownNamed(item(u"olderScheduleDay_0_0"_s), u"olderScheduleDayToday"_s);
    ASSERT_TRUE(todayDate);
    ASSERT_TRUE(todayMark);
    EXPECT_EQ(todayDate->property("text").toString(),
        QLocale(QLocale::English, QLocale::UnitedStates).toString(controller->helper().todayAtStore(), u"ddd, MMM d"_s)
            + u" - "_s);
    EXPECT_EQ(todayMark->property("text").toString(), u"Today"_s);
    EXPECT_EQ(todayDate->property("color").value<QColor>(), nextDate->property("color").value<QColor>());
    EXPECT_NE(todayMark->property("color").value<QColor>(), todayDate->property("color").value<QColor>());
    EXPECT_EQ(todayMark->mapToScene({0, 0}).y(), todayDate->mapToScene({0, 0}).y());
    EXPECT_GE(todayMark->mapToScene({0, 0}).x(), todayDate->mapToScene({0, 0}).x() + todayDate->width());
}

// A week's hours line links to the week's estimated earnings, which open in their modal; a failed load tells
// so and opens nothing.
TEST_P(OlderScheduleScreen, AWeeksPayLinkOpensItsEarningsModal)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    // Only weeks the server gives scheduled hours have the line: the demo's fourth week has 0, the weeks after it
    // none.
    for (const OlderScheduleRow &row : controller->rowModel().items()) {
        if (row.kind != OlderScheduleRowKind::WeekHeader)
            continue;
        if (row.weekIndex == 0) {
            EXPECT_EQ(row.hoursText, u"Scheduled Hours: 22.50"_s);
            EXPECT_TRUE(row.myPay) << "the store has the pay integration";
        } else if (row.weekIndex == 3) {
            EXPECT_EQ(row.hoursText, u"Scheduled Hours: 0.00"_s) << "a week of 0 hours still tells them";
        } else if (row.weekIndex >= 4) {
            EXPECT_TRUE(row.hoursText.isEmpty()) << row.weekIndex;
            EXPECT_FALSE(row.myPay) << row.weekIndex;
        }
    }
    QMetaObject::invokeMethod(item(u"olderScheduleList"_s), "positionViewAtBeginning");
    ASSERT_TRUE(shows(u"olderScheduleWeekHours0"_s));
    ASSERT_TRUE(shows(u"olderScheduleWeekMyPay0"_s));
    EXPECT_TRUE(shownNamed(item(u"olderScheduleWeekHeader0"_s), u"olderScheduleWeekAllPosted"_s))
        << "this week's schedules are all posted";
    picture(u"week-hours"_s);

    const QByteArray logged = analyticsLog();
    QTest::qWait(300);
    tap(u"olderScheduleWeekMyPay0"_s);
    ASSERT_TRUE(shows(u"myPayModal"_s, 30000));
    EXPECT_FALSE(item(u"myPayView"_s)) << "the oldest schedule keeps the older modal";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return analyticsLog().mid(logged.size()).contains(R"("MyPayOpenEvent")"); }, 10000));
    EXPECT_TRUE(analyticsLog().mid(logged.size()).contains(R"("Source":"My Schedule")"));
    auto *modal = item(u"myPayModal"_s)->property("viewModel").value<MyPayModalViewModel *>();
    ASSERT_TRUE(modal);
    ASSERT_EQ(modal->rows().size(), 7);
    EXPECT_TRUE(item(u"myPayModalEarnings"_s)->property("text").toString().startsWith(u"Earnings Summary: $"_s));
    const auto earning = std::ranges::find_if(modal->rows(), &MyPayEarningRow::isPositive);
    ASSERT_NE(earning, modal->rows().end());
    const QString day = earning->isoDate;
    ASSERT_TRUE(shows(u"myPayModalAmount_"_s + day));

    // The explanation sits in 60 to 100 points; each card is the list's width less 16 points a side, 63 to 400
    // high; the chevron of a day that earns is 19 by 14 and points down.
    QQuickItem *warning = item(u"myPayModalWarning"_s);
    ASSERT_TRUE(warning && warning->isVisible());
    EXPECT_GE(warning->height(), 60);
    EXPECT_LE(warning->height(), 100);
    QQuickItem *payList = item(u"myPayModalList"_s);
    QQuickItem *card = item(u"myPayModalDay_"_s + day);
    ASSERT_TRUE(payList && card);
    QQuickItem *face = item(u"myPayModalAmount_"_s + day);
    while (face && face->parentItem() != card)
        face = face->parentItem();
    ASSERT_TRUE(face);
    EXPECT_DOUBLE_EQ(face->width(), payList->width() - 32);
    EXPECT_GE(face->height(), 63);
    EXPECT_LE(face->height(), 400);
    QQuickItem *chevron = item(u"myPayModalChevron_"_s + day);
    ASSERT_TRUE(chevron && chevron->isVisible());
    EXPECT_EQ(chevron->size(), QSizeF(19, 14));
    EXPECT_EQ(chevron->rotation(), 0);

    // This week's card of today says so, in the store's calendar; no other card does.
    const QString today = controller->helper().todayAtStore().toString(Qt::ISODate);
    for (const MyPayEarningRow &row : modal->rows())
        EXPECT_EQ(row.isToday, row.isoDate == today) << row.isoDate.toStdString();
    ASSERT_TRUE(std::ranges::any_of(modal->rows(), &MyPayEarningRow::isToday)) << "the demo's week holds today";
    ASSERT_TRUE(shows(u"myPayModalToday_"_s + today));
    EXPECT_EQ(item(u"myPayModalToday_"_s + today)->property("text").toString(), u"Today"_s);
    EXPECT_EQ(item(u"myPayModalToday_"_s + today)->property("color").value<QColor>(), QColor(0x0C, 0xA2, 0xD0));

    // A day that earns nothing has no chevron and does not open.
    const auto idle = std::ranges::find_if(modal->rows(), [](const MyPayEarningRow &row) { return !row.isPositive; });
    if (idle != modal->rows().end()) {
        const QString idleDay = idle->isoDate;
        ASSERT_TRUE(shows(u"myPayModalAmount_"_s + idleDay));
        EXPECT_EQ(item(u"myPayModalAmount_"_s + idleDay)->property("text").toString(), u"- -"_s);
        EXPECT_FALSE(item(u"myPayModalChevron_"_s + idleDay)->isVisible());
        QTest::qWait(300);
        tap(u"myPayModalAmount_"_s + idleDay);
        QTest::qWait(300);
        EXPECT_FALSE(item(u"myPayModalEntries_"_s + idleDay)->isVisible());
        ASSERT_TRUE(shows(u"myPayModalAmount_"_s + day));
    }

    // Opened, the day lists its entries and its chevron turns up a moment later; closed, it points down again.
    QTest::qWait(300);
    tap(u"myPayModalAmount_"_s + day);
    ASSERT_TRUE(shows(u"myPayModalEntries_"_s + day));
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(u"myPayModalChevron_"_s + day)->rotation() == 180; }, 3000));
    QTest::qWait(300);
    tap(u"myPayModalAmount_"_s + day);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"myPayModalEntries_"_s + day)->isVisible(); }, 3000));
    EXPECT_EQ(item(u"myPayModalChevron_"_s + day)->rotation(), 0) << "a closed card is drawn pointing down";
    QTest::qWait(300);
    tap(u"myPayModalAmount_"_s + day);
    ASSERT_TRUE(shows(u"myPayModalEntries_"_s + day));
    picture(u"pay-modal"_s);
    QTest::qWait(300);
    tap(u"closeMyPayModalButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"myPayModal"_s) && !controller->payModal(); }, 5000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return analyticsLog().mid(logged.size()).contains(R"("MyPayCloseEvent")"); }, 10000));

    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));

    // The estimate cannot be loaded: it is asked for under the app's activity indicator, which goes before the
    // alert that says so; no modal opens.
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/shifts/estimated-pay"_s,
        testserver::delayed(std::chrono::milliseconds(1500),
            [](const testserver::Request &) {
                return testserver::Response::error(500, u"DOWN"_s, u"Estimated pay is unavailable"_s);
            }),
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(shows(u"olderScheduleWeekMyPay0"_s));
    QTest::qWait(300);
    tap(u"olderScheduleWeekMyPay0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000))
        << "the week's estimate loads under the app's activity indicator";
    EXPECT_FALSE(item(u"olderScheduleLoadingCover"_s)->isVisible()) << "one indicator, the app's";
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() != nullptr; }, 15000));
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    EXPECT_FALSE(controller->payLoading());
    EXPECT_FALSE(item(u"myPayModal"_s));
    ASSERT_NO_FATAL_FAILURE(tapAlertButton(u"OK"_s));
    EXPECT_TRUE(shows(u"olderScheduleList"_s));
}

// The list records its view; the schedule's and the broadcast messages' notices reload it; a shift released
// to the user directly, told by a push, opens its day at its day part; a return to the app within seconds of
// the last load asks the server nothing, a later one reloads.
TEST_P(OlderScheduleScreen, TheListFollowsTheScheduleNoticesAndRecordsItsView)
{
    const auto recorder = recordAnalytics();
    const QByteArray logged = analyticsLog();
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    EXPECT_FALSE(recorder->of(u"My Schedule"_s).empty()) << "the schedule's page view";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return analyticsLog().mid(logged.size()).contains(R"("item_category":"Schedule Screen")"); }, 10000));

    const auto schedules = [&] { return sentTo("GET", u"/kv/rest/shift/emp4/"_s).size(); };
    const auto reloadsOn = [&](const QString &notice) {
        const qsizetype before = schedules();
        NotificationCenter::defaultCenter().post(notice);
        return QTest::qWaitFor([&] { return schedules() > before && !controller->loading(); }, 20000);
    };
    EXPECT_TRUE(reloadsOn(u"KVAppDelegateDidScheduleChangedNotification"_s));
    EXPECT_TRUE(reloadsOn(u"KVAppDelegateDidBroadcastMessagesChangedNotification"_s));

    // Back in the app right after a load: nothing is asked; eleven seconds later the schedule reloads.
    qsizetype before = schedules();
    NotificationCenter::defaultCenter().post(ShellNotifications::applicationDidBecomeActive());
    QTest::qWait(1500);
    EXPECT_EQ(schedules(), before) << "a return within 10 seconds of the load";
    QTest::qWait(10000);
    EXPECT_TRUE(reloadsOn(ShellNotifications::applicationDidBecomeActive()));

    // One of his shifts of next week, released to him directly, told by a push.
    std::optional<OlderScheduleRow> day;
    OlderScheduleDayLine own;
    for (const OlderScheduleRow &row : controller->rowModel().items()) {
        if (row.kind != OlderScheduleRowKind::Day || row.weekIndex != 1)
            continue;
        const auto line = std::ranges::find_if(
            row.lines, [](const OlderScheduleDayLine &l) { return l.ownShift && !l.shiftId.isEmpty(); });
        if (line != row.lines.end()) {
            day = row;
            own = *line;
            break;
        }
    }
    ASSERT_TRUE(day) << "the demo gives Eric shifts next week";
    const QDate date = controller->weeks()[std::size_t(day->weekIndex)].firstDate.addDays(day->dayIndex);
    before = schedules();
    NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        QVariantMap{
            {u"action_type"_s, u"AvailableDirectReleaseShift"_s}, {u"long_action_id"_s, own.shiftId.toLongLong()}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->detailDate() == date; }, 20000));
    EXPECT_GT(schedules(), before) << "the list reloads before it opens the shift";
    ASSERT_TRUE(shows(u"olderScheduleDayPage"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dayPartInView(own.shiftKey); }, 5000)) << "the shift's day part shows";
    picture(u"direct-release-opened"_s);
}

// On a phone a day of several lines asks which to open, each titled after its day part, then Cancel; a tablet
// shows the first day beside the list once it has loaded, and opens a tapped day there at once.
TEST_P(OlderScheduleScreen, ADayOfSeveralLinesAsksWhichToOpenOnAPhone)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    if (isPad()) {
        EXPECT_EQ(controller->detailDate(), controller->weeks().front().firstDate);
        EXPECT_TRUE(shows(u"olderScheduleDayPage"_s)) << "the pane beside the list is not left empty";
    } else {
        EXPECT_FALSE(controller->detailShown()) << "a phone shows the list";
    }
    const auto &rows = controller->rowModel().items();
    // The first day after today with something to tell: the store's three day parts, each a line of the day
    // whether or not it tells anything.
    const auto found = std::ranges::find_if(rows, [](const OlderScheduleRow &r) {
        return r.kind == OlderScheduleRowKind::Day && !r.today
            && std::ranges::any_of(r.choices, [](const auto &choice) { return choice.first.contains(u": "_s); });
    });
    ASSERT_NE(found, rows.end());
    // A copy: the list is rebuilt under the taps to come.
    OlderScheduleRow tomorrow = *found;
    ASSERT_GE(tomorrow.choices.size(), 3) << "one line per day part at least";
    const QString name = u"olderScheduleDay_%1_%2"_s.arg(tomorrow.weekIndex).arg(tomorrow.dayIndex);
    QMetaObject::invokeMethod(
        item(u"olderScheduleList"_s), "positionViewAtIndex", Q_ARG(int, int(found - rows.begin())), Q_ARG(int, 1));
    ASSERT_TRUE(shows(name));
    QTest::qWait(300);
    tap(name);
    if (isPad()) {
        const QDate date = controller->weeks()[std::size_t(tomorrow.weekIndex)].firstDate.addDays(tomorrow.dayIndex);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->detailDate() == date; }, 5000));
        EXPECT_LT(controller->chooserWeek(), 0) << "a tablet asks nothing";
        return;
    }
    ASSERT_TRUE(shows(u"olderScheduleDayChooser"_s));
    EXPECT_FALSE(controller->detailShown());
    const QStringList titles = controller->chooserTitles();
    ASSERT_EQ(titles.size(), tomorrow.choices.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        ASSERT_TRUE(shows(u"olderScheduleDayChoice_%1"_s.arg(i)));
        EXPECT_TRUE(showsText(item(u"olderScheduleDayChoice_%1"_s.arg(i)), titles[i]));
    }
    EXPECT_TRUE(shows(u"olderScheduleDayChoiceCancel"_s));
    // A shift reads its times after its day part; a day part with nothing to tell reads its name alone.
    for (const OlderScheduleDayLine &line : tomorrow.lines)
        if (line.ownShift && line.text != u"Scheduled in another store"_s)
            EXPECT_TRUE(titles.contains(line.dayPartName + u": "_s + line.text.section(u"  "_s, 0, 0)))
                << titles.join(u" | "_s).toStdString();
    for (const QString &title : titles)
        EXPECT_TRUE(title.contains(u": "_s) || !title.contains(u"Available"_s)) << title.toStdString();
    picture(u"day-chooser"_s);
    QTest::qWait(300);
    tap(u"olderScheduleDayChoiceCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->chooserWeek() < 0; }, 5000));
    EXPECT_FALSE(controller->detailShown()) << "Cancel opens nothing";

    // The last line that tells something (a day part the day lists): the day opens with its day part in view.
    tap(name);
    ASSERT_TRUE(shows(u"olderScheduleDayChooser"_s));
    qsizetype last = titles.size() - 1;
    while (last > 0 && !titles[last].contains(u": "_s))
        --last;
    ASSERT_TRUE(shows(u"olderScheduleDayChoice_%1"_s.arg(last)));
    QTest::qWait(300);
    tap(u"olderScheduleDayChoice_%1"_s.arg(last));
    ASSERT_TRUE(shows(u"olderScheduleDayPage"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->detailShown(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dayPartInView(tomorrow.choices[last].second); }, 5000))
        << tomorrow.choices[last].second.toStdString() << " focus " << shownDay()->focusRow() << " rows " << [&] {
               QStringList keys;
               for (const OlderScheduleDetailRow &r : shownDay()->rowModel().items())
                   keys << r.key;
               return keys.join(u", "_s).toStdString();
           }();
}

// A failed load shows no alert of its own: the banner tells when the list was last brought up to date, and a
// good load closes it again.
TEST_P(OlderScheduleScreen, AFailedReloadOpensTheBannerWithTheLastUpdate)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    EXPECT_TRUE(controller->loadErrorText().isEmpty());
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shift/emp4/{start}/{end}/"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"The schedule is unavailable"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(pullToRefresh());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !controller->loadErrorText().isEmpty() && !controller->loading(); }, 20000));
    EXPECT_TRUE(controller->loadErrorText().startsWith(u"Last Updated"_s)) << controller->loadErrorText().toStdString();
    // A phone draws it over the list; a tablet in the front, over the module.
    const QString banner = isPad() ? u"loadDataErrorBanner"_s : u"olderScheduleErrorBar"_s;
    ASSERT_TRUE(shows(banner));
    EXPECT_TRUE(showsText(item(banner), controller->loadErrorText()));
    EXPECT_TRUE(shows(u"olderScheduleList"_s)) << "the weeks of the last good load stay";
    picture(u"load-error-banner"_s);
}

// The staleness rule the banner follows: never loaded, or more than 300 seconds ago.
TEST(OlderScheduleStaleness, TheScheduleIsStaleAfter300Seconds)
{
    const Instant loaded = Instant::fromUDate(1'800'000'000'000.0);
    const Instant at300 = Instant::fromUDate(1'800'000'300'000.0);
    const Instant at301 = Instant::fromUDate(1'800'000'301'000.0);
    EXPECT_TRUE(OlderScheduleListViewController::isDataStale(std::nullopt, loaded));
    EXPECT_FALSE(OlderScheduleListViewController::isDataStale(loaded, at300));
    EXPECT_TRUE(OlderScheduleListViewController::isDataStale(loaded, at301));
}

// A push naming a day of the schedule, come while another module shows: the schedule opens with the week
// starting that day at the top of its list, and on a tablet its first day beside it.
TEST_P(OlderScheduleScreen, ALinkToAWeeksFirstDayBringsThatWeekUp)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    ASSERT_GT(controller->weeks().size(), 3U);
    const QDate first = controller->weeks()[2].firstDate;
    const qint64 midnight = QDateTime(first, QTime(0, 0), controller->helper().storeZone()).toMSecsSinceEpoch();
    RevealContainer *container = graph->sideMenu()->revealViewController();
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
    ASSERT_TRUE(shows(u"sideMenuRow_3"_s));
    tap(u"sideMenuRow_3"_s);
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == 3; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderScheduleList"_s); }, 10000));

    NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        QVariantMap{{u"action_type"_s, u"Schedule_Posted"_s}, {u"long_action_id"_s, midnight}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == olderScheduleModule; }, 10000));
    ASSERT_TRUE(shows(u"olderScheduleList"_s));
    controller = qobject_cast<OlderScheduleListViewController *>(
        item(u"olderScheduleModuleScreen"_s)->property("controller").value<QObject *>());
    ASSERT_TRUE(controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->loaded() && !controller->loading(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    QQuickItem *list = item(u"olderScheduleList"_s);
    const auto headerAtTop = [&] {
        QQuickItem *header = item(u"olderScheduleWeekHeader2"_s);
        // At the top, give or take the rows above settling their heights.
        const double top = list->property("contentY").toDouble();
        return header && header->isVisible() && header->y() >= top - 1 && header->y() < top + 60;
    };
    EXPECT_TRUE(QTest::qWaitFor(headerAtTop, 5000))
        << "the week of the link leads the list: header at "
        << (item(u"olderScheduleWeekHeader2"_s) ? item(u"olderScheduleWeekHeader2"_s)->y() : -1.0) << ", list at "
        << list->property("contentY").toDouble();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !graph->sideMenu()->revealViewController()->front()->linkCoordinator().isValid(); }, 5000))
        << "the link is done with";
    if (isPad())
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller->detailDate() == first; }, 5000));
    else
        EXPECT_FALSE(controller->detailShown());
    picture(u"week-link"_s);
}

// With the device calendar's sync switched on, each reload of the schedule syncs the calendar again.
TEST_P(OlderScheduleScreen, WithCalendarSyncOnAReloadSyncsTheCalendar)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    // The older sync's loads: the user's shifts of a year ahead (the list asks for its 22 weeks).
    const auto calendarLoads = [&] {
        int loads = 0;
        for (const auto &request : server.requests()) {
            if (!request.path.startsWith(u"/kv/rest/shift/emp4/"_s))
                continue;
            const QStringList dates = request.path.mid(20).split(u'/', Qt::SkipEmptyParts);
            if (dates.size() != 2)
                continue;
            const QDate from = QDate::fromString(dates[0], u"M.d.yyyy"_s);
            const QDate to = QDate::fromString(dates[1], u"M.d.yyyy"_s);
            loads += from.isValid() && to.isValid() && from.daysTo(to) > 300 ? 1 : 0;
        }
        return loads;
    };
    const auto tapShown = [&](const QString &name) {
        ASSERT_TRUE(shows(name)) << name.toStdString();
        QTest::qWait(600);
        tap(name);
    };
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(15));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowPreferences"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"preferenceRow0"_s));
    ASSERT_TRUE(shows(u"calendarSyncView"_s));
    QTest::qWait(1000);
    ASSERT_NO_FATAL_FAILURE(tapShown(u"calendarSyncSwitch"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"calendarSyncSwitch"_s)->property("checked").toBool(); }, 5000))
        << "the switch is on";
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendarLoads() >= 1; }, 20000)) << "switched on, the sync runs";
    QTest::qWait(500);
    int before = calendarLoads();

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(olderScheduleModule));
    ASSERT_TRUE(shows(u"olderScheduleList"_s));
    controller = qobject_cast<OlderScheduleListViewController *>(
        item(u"olderScheduleModuleScreen"_s)->property("controller").value<QObject *>());
    ASSERT_TRUE(controller);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendarLoads() > before; }, 20000)) << "the load syncs the calendar";
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->loaded() && !controller->loading(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    QTest::qWait(1000);

    before = calendarLoads();
    NotificationCenter::defaultCenter().post(u"KVAppDelegateDidScheduleChangedNotification"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendarLoads() > before; }, 20000)) << "a reload syncs it again";
}

// The bar's bell shows while the schedule holds broadcast messages and opens them all.
TEST_P(OlderScheduleScreen, TheBarsBellOpensTheBroadcastMessages)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->broadcastButtonShown(); }, 10000))
        << "the demo's older store posts two messages";
    ASSERT_TRUE(shows(u"myScheduleBroadcastMessagesBtn"_s));
    QTest::qWait(300);
    tap(u"myScheduleBroadcastMessagesBtn"_s);
    ASSERT_TRUE(shows(u"broadcastMessageList"_s));
    EXPECT_TRUE(controller->broadcastList());
}

// The broadcast banner's own texts, faces and colours, across the front on a tablet; the list it opens, the
// latest first, each row with its kind's icon; closed, the banner folds away with the texts it had.
TEST_P(OlderScheduleScreen, TheBroadcastBannerAndListDrawTheirMessages)
{
    signInToBayside();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->broadcastBannerShown(); }, 10000));
    ASSERT_TRUE(shows(u"olderScheduleBroadcastBanner"_s));
    const auto face = [](QQuickItem *text, UIFont::Size size, UIFont::CustomWeight weight) {
        const QFont shown = text->property("font").value<QFont>();
        const QFont wanted = UIFont::font(size, weight);
        return shown.family() == wanted.family() && shown.weight() == wanted.weight()
            && shown.pointSizeF() == wanted.pointSizeF() && shown.pixelSize() == wanted.pixelSize();
    };
    QQuickItem *banner = item(u"olderScheduleBroadcastBanner"_s);
    QQuickItem *header = item(u"broadcastMessagesBannerHeader"_s);
    QQuickItem *line = item(u"broadcastMessagesBannerMessage"_s);
    ASSERT_TRUE(banner && header && line);
    EXPECT_EQ(banner->property("color").value<QColor>(), Color::yellowBackgroundColor());
    EXPECT_EQ(header->property("text").toString(), u"New Broadcast Notifications (2)"_s);
    EXPECT_TRUE(face(header, UIFont::Size::body1, UIFont::CustomWeight::semibold));
    EXPECT_EQ(header->property("maximumLineCount").toInt(), 1);
    EXPECT_EQ(header->property("color").value<QColor>(), Color::darkTextColor());
    // The latest message's title in semibold, then " - " and its text, on at most two lines.
    const QString runs = line->property("text").toString();
    EXPECT_TRUE(runs.contains(u">Freezer repair today</span> - "_s)) << runs.toStdString();
    EXPECT_TRUE(runs.contains(u"font-weight:%1"_s.arg(int(QFont::DemiBold)))) << runs.toStdString();
    EXPECT_TRUE(face(line, UIFont::Size::body3, UIFont::CustomWeight::regular));
    EXPECT_EQ(line->property("maximumLineCount").toInt(), 2);
    QQuickItem *bell = item(u"broadcastMessagesBannerBell"_s);
    QQuickItem *chevron = item(u"broadcastMessagesBannerChevron"_s);
    ASSERT_TRUE(bell && chevron);
    EXPECT_EQ(QSizeF(bell->width(), bell->height()), QSizeF(12, 14));
    EXPECT_EQ(QSizeF(chevron->width(), chevron->height()), QSizeF(8, 13));
    EXPECT_NEAR(bell->mapToItem(banner, {0, 0}).x(), 12, 0.5) << "12 points in from the leading edge";
    EXPECT_NEAR(chevron->mapToItem(banner, {chevron->width(), 0}).x(), banner->width() - 12, 0.5);
    // A phone draws it over the weeks; a tablet's front holds it, over the list and the pane beside it.
    QQuickItem *screen = item(u"olderScheduleModuleScreen"_s);
    QQuickItem *list = item(u"olderScheduleList"_s);
    EXPECT_NEAR(banner->width(), isPad() ? screen->width() : list->width(), 0.5);
    EXPECT_GE(list->mapToItem(screen, {0, 0}).y(), banner->mapToItem(screen, {0, banner->height()}).y() - 0.5)
        << "the list starts under the banner";
    picture(u"broadcastbanner"_s);

    QTest::qWait(300);
    tap(u"olderScheduleBroadcastBanner"_s);
    ASSERT_TRUE(shows(u"broadcastMessageList"_s));
    QQuickItem *bar = item(u"broadcastMessageListBar"_s);
    QQuickItem *close = item(u"broadcastMessageListClose"_s);
    ASSERT_TRUE(bar && close);
    EXPECT_EQ(bar->property("title").toString(), u"Broadcast Messages"_s);
    EXPECT_EQ(close->property("text").toString(), u"Close"_s);
    EXPECT_LT(close->mapToItem(bar, {0, 0}).x(), bar->width() / 2) << "Close stands at the bar's leading side";
    EXPECT_EQ(close->property("textColor").value<QColor>(), QColor(Qt::white));
    struct Row {
        QString title;
        bool warning;
    };
    const Row rows[] = {{u"Freezer repair today"_s, true}, {u"Next weeks are posted"_s, false}};
    for (int i = 0; i < 2; ++i) {
        QQuickItem *row = item(u"broadcastMessageRow_%1"_s.arg(i));
        ASSERT_TRUE(row) << i;
        QQuickItem *title = nullptr;
        QQuickItem *text = nullptr;
        QQuickItem *icon = nullptr;
        for (QQuickItem *child : row->findChildren<QQuickItem *>()) {
            if (child->objectName() == u"broadcastMessageTitle"_s)
                title = child;
            else if (child->objectName() == u"broadcastMessageText"_s)
                text = child;
            else if (child->objectName() == u"broadcastMessageKindIcon"_s)
                icon = child;
        }
        ASSERT_TRUE(title && text && icon) << i;
        EXPECT_EQ(title->property("text").toString(), rows[i].title);
        EXPECT_TRUE(face(title, UIFont::Size::head3, UIFont::CustomWeight::semibold));
        EXPECT_TRUE(face(text, UIFont::Size::body1, UIFont::CustomWeight::regular));
        EXPECT_EQ(title->property("color").value<QColor>(), Color::darkTextColor());
        EXPECT_EQ(text->property("maximumLineCount").toInt(), std::numeric_limits<int>::max()) << "no line limit";
        EXPECT_EQ(icon->property("isWarning").toBool(), rows[i].warning);
        EXPECT_EQ(icon->property("source").toUrl(),
            rows[i].warning ? Image::tinted(Image::url(Image::Symbol::warningFill), Color::redBackgroundColor())
                            : Image::tinted(Image::url(Image::Symbol::infoFill), Color::brandColor()));
        EXPECT_EQ(QSizeF(icon->width(), icon->height()), rows[i].warning ? QSizeF(15, 13) : QSizeF(16, 16));
    }
    picture(u"broadcastlist"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->broadcastBannerShown(); }, 10000))
        << "the mark moved to the latest message";
    tap(u"broadcastMessageListClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->broadcastList(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"olderScheduleBroadcastBanner"_s)->isVisible(); }, 5000));
    EXPECT_EQ(controller->broadcastHeader(), u"New Broadcast Notifications (2)"_s)
        << "an empty selection hides the banner and keeps what it showed";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, OlderScheduleScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

/** A first run of the oldest schedule: the widget's sheet is still to be decided. */
class OlderScheduleAnnounceWidgetScreen : public OlderScheduleScreen {
protected:
    [[nodiscard]] bool announceWidgetDecided() const override { return false; }

    /** Eric signs in to Bayside Corner, which lands on the oldest schedule. */
    void signInToLanding()
    {
        ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Bayside Corner"_s));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == olderScheduleModule; }, 10000));
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(stack);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 30000));
        ASSERT_TRUE(shows(u"olderScheduleList"_s));
        controller = qobject_cast<OlderScheduleListViewController *>(
            item(u"olderScheduleModuleScreen"_s)->property("controller").value<QObject *>());
        ASSERT_TRUE(controller);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->loaded() && !controller->loading(); }, 30000));
    }

    /** The oldest schedule shown again, from the side menu. */
    void reopenFromMenu()
    {
        RevealContainer *container = graph->sideMenu()->revealViewController();
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        ASSERT_TRUE(shows(u"sideMenuRow_%1"_s.arg(olderScheduleModule)));
        tap(u"sideMenuRow_%1"_s.arg(olderScheduleModule));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(shows(u"olderScheduleList"_s));
        controller = qobject_cast<OlderScheduleListViewController *>(
            item(u"olderScheduleModuleScreen"_s)->property("controller").value<QObject *>());
        ASSERT_TRUE(controller);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->loaded() && !controller->loading(); }, 30000));
    }
};

TEST_P(OlderScheduleAnnounceWidgetScreen, TheWidgetIsToldOfOnceAndGotItClosesTheSheet)
{
    signInToLanding();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(shows(u"myScheduleAnnounceWidgetView"_s)) << "no widget is placed: the sheet tells of it";
    EXPECT_TRUE(UserDefaults::myScheduleAnnounceWidgetViewShown()) << "decided as soon as the sheet is asked for";

    // A sheet from the bottom edge, as high as its content, with a grabber and rounded corners.
    QQuickItem *view = item(u"myScheduleAnnounceWidgetView"_s);
    QQuickItem *sheet = view->parentItem();
    ASSERT_TRUE(sheet);
    const QRectF drawn = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    EXPECT_NEAR(drawn.bottom(), window->contentItem()->height(), 1.0) << "it stands on the bottom edge";
    EXPECT_NEAR(view->height(), view->implicitHeight(), 0.5);
    EXPECT_LT(drawn.height(), window->contentItem()->height() * 0.95) << "sized to its content, not the screen";
    if (isPad())
        EXPECT_LE(drawn.width(), 540.0);
    else
        EXPECT_NEAR(drawn.width(), window->contentItem()->width(), 1.0);
    ASSERT_TRUE(shows(u"announceWidgetGrabber"_s));
    QQuickItem *grabber = item(u"announceWidgetGrabber"_s);
    // A keyboard or a screen reader can neither drag the sheet nor tap above it: the grabber is its close button.
    QAccessibleInterface *grab = QAccessible::queryAccessibleInterface(grabber);
    ASSERT_TRUE(grab);
    EXPECT_EQ(grab->role(), QAccessible::Button);
    EXPECT_EQ(grab->text(QAccessible::Name), u"Close"_s);
    // The sheet's card is rounded (the kit's bottom sheet draws its background under the grabber's card).
    QQuickItem *card = grabber->parentItem();
    QQuickItem *popupItem = card->parentItem() ? card->parentItem()->parentItem() : nullptr;
    ASSERT_TRUE(popupItem);
    auto *face = popupItem->property("background").value<QQuickItem *>();
    ASSERT_TRUE(face && !face->childItems().isEmpty());
    EXPECT_DOUBLE_EQ(face->childItems().constFirst()->property("radius").toDouble(), 28.0);
    // Its one detent is the content's measured height; the grabber stands in the content's top padding.
    EXPECT_NEAR(grabber->parentItem()->height(), view->implicitHeight(), 0.5);
    EXPECT_LE(grabber->mapToItem(view, {0, grabber->height()}).y(), 16.0);
    for (const QString &name : {u"announceWidgetTitle"_s, u"announceWidgetLink"_s, u"announceWidgetPicture"_s})
        EXPECT_TRUE(shows(name)) << name.toStdString();
    // The link is underlined by its face: a screen reader says its text alone.
    QQuickItem *link = item(u"announceWidgetLink"_s);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(link);
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->text(QAccessible::Name), u"How to add a widget?"_s);
    const QFont linkFace = link->property("font").value<QFont>();
    EXPECT_TRUE(linkFace.underline());
    EXPECT_EQ(linkFace.pixelSize(), UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::bold).pixelSize());
    EXPECT_EQ(linkFace.weight(), UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::bold).weight());
    QQuickItem *picture = item(u"announceWidgetPicture"_s);
    EXPECT_EQ(picture->size(), QSizeF(280, 316));
    EXPECT_EQ(view->property("supportApppleURL").toUrl().path(),
        u"/guide/iphone/add-edit-and-remove-widgets-iphb8f1bf206/ios"_s);
    EXPECT_EQ(view->property("supportApppleURL").toUrl().scheme(), u"https"_s);
    this->picture(u"announce-widget"_s);

    tap(u"announceWidgetGotIt"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *shown = item(u"myScheduleAnnounceWidgetView"_s);
            return !shown || !shown->isVisible();
        },
        5000));
    EXPECT_FALSE(controller->announceWidgetShown());

    // Shown again, the schedule tells nothing more.
    ASSERT_NO_FATAL_FAILURE(reopenFromMenu());
    QTest::qWait(500);
    EXPECT_FALSE(controller->announceWidgetShown());
    EXPECT_FALSE(item(u"myScheduleAnnounceWidgetView"_s) && item(u"myScheduleAnnounceWidgetView"_s)->isVisible());
}

TEST_P(OlderScheduleAnnounceWidgetScreen, APlacedWidgetKeepsTheSheetAwayForGood)
{
    // The upcoming-shifts widget runs on the desktop, holding its place in the shared folder.
    const auto folder = AppGroup::containerPath();
    ASSERT_TRUE(folder);
    const auto placed = WidgetCenter::holdPlacement(*folder, u"ShiftGlanceWidget"_s);
    ASSERT_TRUE(placed);
    signInToLanding();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([] { return UserDefaults::myScheduleAnnounceWidgetViewShown(); }, 10000))
        << "the widget found decides the sheet";
    EXPECT_FALSE(controller->announceWidgetShown());
    EXPECT_FALSE(item(u"myScheduleAnnounceWidgetView"_s) && item(u"myScheduleAnnounceWidgetView"_s)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Layouts, OlderScheduleAnnounceWidgetScreen,
    testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
