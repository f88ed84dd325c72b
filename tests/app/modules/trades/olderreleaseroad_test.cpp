// Release to a chosen coworker in the running app against the demo store, phone and tablet: the demo
// employee signs in to the store of the oldest schedule, opens it from the side menu, taps a day and the
// Release of one of his shifts, and on the release screen picks the coworker from the picker. Pictures
// in screenshots/trades/.

#include "app/main/demoappscreentest.h"

#include "mobilecore/util/userdefaults.h"
#include "myschedule/older/olderscheduledayviewcontroller.h"
#include "myschedule/older/olderschedulelistviewcontroller.h"
#include "myschedule/older/olderschedulereleaseviewcontroller.h"
#include "myschedule/older/olderschedulerows.h"
#include "testserver/routes/authdirectory.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include <QColor>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(Kelvaro_OlderSchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_PayPlugin)

namespace kv {
namespace {

constexpr int olderReleaseScheduleModule = 10;
// The store's partial release: without it the older schedule releases through its release screen.
constexpr int olderReleasePartialPermission = 10;

class OlderReleaseRoad : public test::DemoAppScreenTest {
protected:
    void SetUp() override
    {
        const QString test
            = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()).section(u'/', 0, 0);
        // The widget's one-time sheet is decided: the road starts on the week list.
        ASSERT_NO_FATAL_FAILURE(startApp(u"trades-older-"_s + test, false,
            [](AppOptions &) { UserDefaults::setMyScheduleAnnounceWidgetViewShown(true); }));
    }

    void picture(const QString &name)
    {
        QTest::qWait(200);
        DemoAppScreenTest::picture(u"trades"_s, u"older-"_s + name);
    }

    [[nodiscard]] bool isPad() const { return GetParam().idiom == UserInterfaceIdiom::pad; }

    /** Signs Eric in to Bayside Corner and opens its schedule from the side menu. */
    void signInAndOpenTheOlderSchedule()
    {
        ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Bayside Corner"_s));
        RevealRearViewController *menu = graph->sideMenu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == olderReleaseScheduleModule; }, 10000));
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(stack);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 30000));
        RevealContainer *container = menu->revealViewController();
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        ASSERT_TRUE(shows(u"sideMenuRow_%1"_s.arg(olderReleaseScheduleModule)));
        tap(u"sideMenuRow_%1"_s.arg(olderReleaseScheduleModule));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(shows(u"olderScheduleList"_s));
        controller = qobject_cast<OlderScheduleListViewController *>(
            item(u"olderScheduleModuleScreen"_s)->property("controller").value<QObject *>());
        ASSERT_TRUE(controller);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->loaded() && !controller->loading(); }, 30000));
        QTest::qWait(400);
    }

    /** Taps the first day to come that lists one of Eric's own shifts. */
    void openADayOfHisShifts()
    {
        const QDate today = controller->helper().todayAtStore();
        const auto &rows = controller->rowModel().items();
        const auto found = std::ranges::find_if(rows, [&](const OlderScheduleRow &r) {
            return r.kind == OlderScheduleRowKind::Day && QDate::fromString(r.key.mid(4), Qt::ISODate) > today
                && std::ranges::any_of(r.lines, &OlderScheduleDayLine::ownShift);
        });
        ASSERT_NE(found, rows.end()) << "the demo gives Eric shifts every week";
        QMetaObject::invokeMethod(
            item(u"olderScheduleList"_s), "positionViewAtIndex", Q_ARG(int, int(found - rows.begin())), Q_ARG(int, 1));
        const QString name = u"olderScheduleDay_%1_%2"_s.arg(found->weekIndex).arg(found->dayIndex);
        ASSERT_TRUE(shows(name));
        QTest::qWait(300);
        tap(name);
        // On a phone a day of several lines first asks which to open; the day lists them all the same.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->detailShown() || controller->chooserWeek() >= 0; }, 5000));
        if (controller->chooserWeek() >= 0) {
            ASSERT_TRUE(shows(u"olderScheduleDayChoice_0"_s));
            QTest::qWait(300);
            tap(u"olderScheduleDayChoice_0"_s);
        }
        ASSERT_TRUE(shows(u"olderScheduleDayPage"_s));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const OlderScheduleDayViewController *day = controller->day();
                return day && std::ranges::any_of(day->rowModel().items(), &OlderScheduleDetailRow::canRelease);
            },
            15000))
            << "the day offers his shift's Release";
    }

    QPointer<OlderScheduleListViewController> controller;
};

TEST_P(OlderReleaseRoad, AShiftIsReleasedToACoworkerChosenInThePicker)
{
    ASSERT_NO_FATAL_FAILURE(withoutClientPermission(olderReleasePartialPermission));
    ASSERT_NO_FATAL_FAILURE(signInAndOpenTheOlderSchedule());
    ASSERT_NO_FATAL_FAILURE(openADayOfHisShifts());
    OlderScheduleDayViewController *day = controller->day();
    const auto &rows = day->rowModel().items();
    const auto own = std::ranges::find_if(rows, [](const OlderScheduleDetailRow &r) { return r.canRelease; });
    ASSERT_NE(own, rows.end());
    const QString shiftId = own->shiftId;
    // The day's actions wait for its request.
    ASSERT_TRUE(takesTaps(u"olderScheduleRelease_"_s + shiftId));
    tap(u"olderScheduleRelease_"_s + shiftId);
    // The one-time sheet on release to a chosen coworker comes first.
    ASSERT_TRUE(shows(u"directReleaseGotIt"_s));
    QTest::qWait(300);
    tap(u"directReleaseGotIt"_s);
    ASSERT_TRUE(shows(u"olderScheduleReleasePage"_s));

    // The row of the coworker reads "Release To" with the choice and the chevron symbol, in dark grey.
    ASSERT_TRUE(shows(u"olderScheduleReleaseToCoworker"_s)) << "the store lets a shift go to a chosen coworker";
    QQuickItem *title = item(u"olderScheduleReleaseToTitle"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), u"Release To"_s);
    EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 17) << "the 17-point face";
    EXPECT_EQ(title->property("color").value<QColor>(), QColor(0x22, 0x22, 0x22));
    QQuickItem *name = item(u"olderScheduleReleaseToCoworkerName"_s);
    EXPECT_EQ(name->property("text").toString(), u"Anyone"_s);
    EXPECT_EQ(name->property("color").value<QColor>(), QColor(0x22, 0x22, 0x22));
    QQuickItem *chevron = item(u"olderScheduleReleaseToChevron"_s);
    ASSERT_TRUE(chevron);
    EXPECT_TRUE(chevron->inherits("QQuickImage")) << chevron->metaObject()->className();
    // The picture may still be loading on a busy machine: the symbol is looked at once it has loaded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return chevron->property("status").toInt() != 2; }, 5000));
    EXPECT_EQ(chevron->property("status").toInt(), 1) << "the symbol is drawn";
    EXPECT_EQ(chevron->width(), 16);
    EXPECT_EQ(chevron->height(), 16);
    EXPECT_FALSE(drawsText(item(u"olderScheduleReleaseToCoworker"_s), u"\u203A"_s));
    EXPECT_EQ(item(u"olderScheduleReleaseToCoworker"_s)->property("text").toString(), u"Release To: Anyone"_s)
        << "what a screen reader says of the row";
    picture(u"release"_s);

    // The picker: its help is the question mark in a circle, named for a screen reader, and opens its sheet.
    tap(u"olderScheduleReleaseToCoworker"_s);
    ASSERT_TRUE(shows(u"releaseSelectEmployeeView"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QQuickItem *first = item(u"selectEmployee0"_s);
            return first && first->isVisible() && first->y() > 0;
        },
        15000));
    QQuickItem *help = item(u"selectEmployeeHelp"_s);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->property("text").toString(), u"Help"_s);
    QQuickItem *symbol = item(u"selectEmployeeHelpSymbol"_s);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->property("status").toInt(), 1) << "the symbol is drawn";
    EXPECT_FALSE(drawsText(item(u"sheetNavigationBar"_s), u"?"_s));
    picture(u"picker"_s);
    QTest::qWait(300);
    tap(u"selectEmployeeHelp"_s);
    ASSERT_TRUE(shows(u"selectEmployeeHelpText"_s));
    picture(u"picker-help"_s);
    // A tap above the sheet closes it.
    test::tap(window, item(u"releaseSelectEmployeeView"_s), QPointF(20, 80));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QQuickItem *text = item(u"selectEmployeeHelpText"_s);
            return !text || !text->isVisible();
        },
        5000));

    // A coworker chosen and Back: the release screen names them.
    QTest::qWait(300);
    tap(u"selectEmployee0"_s);
    QTest::qWait(300);
    tap(u"selectEmployeeBack"_s);
    OlderScheduleReleaseViewController *release = day->release();
    ASSERT_TRUE(release);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !release->pickerModel() && release->employeeId(); }, 10000));
    const QString chosen = release->employeeName();
    ASSERT_FALSE(chosen.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->property("text").toString() == chosen; }, 5000));
    EXPECT_EQ(item(u"olderScheduleReleaseToCoworker"_s)->property("text").toString(), u"Release To: "_s + chosen);
    picture(u"release-coworker"_s);

    // Done and Confirm: the release goes to the chosen coworker.
    tap(u"olderScheduleReleaseDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return release->alerts()->isVisible(); }, 5000));
    const qsizetype confirm = release->alerts()->buttonTitles().indexOf(u"Confirm"_s);
    ASSERT_GE(confirm, 0) << release->alerts()->buttonTitles().join(u", "_s).toStdString();
    QTest::qWait(300);
    tap(u"alertButton_%1"_s.arg(confirm));
    const auto released = [&] {
        return std::ranges::count_if(server.requests(), [](const testserver::Request &r) {
            return r.method == "POST" && r.path.startsWith(u"/kv/rest/trade/releaseShiftWithReason/"_s);
        });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return released() == 1; }, 15000));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, OlderReleaseRoad, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
