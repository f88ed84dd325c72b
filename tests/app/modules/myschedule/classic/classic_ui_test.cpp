#include "app/main/demoappscreentest.h"

#include "login/authenticationviewcontroller.h"
#include "myschedule/classic/classicdaypartsegments.h"
#include "myschedule/classic/myscheduleviewmodel.h"
#include "myschedule/daydetails/myscheduledetailsnewdesignviewmodel.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/myschedulerows.h"
#include "myschedule/shiftitemtype.h"
#include "shell/navigation/stackviewnavigator.h"
#include "trades/shiftrelease.h"
#include "trades/tradeflowmodel.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int classicScheduleModule = 11;

/**
 * The demo employee signs in to his second store, Harbour Point, which runs the classic schedule: its
 * list, a week's details, a day's details with both tabs, and a release from the day's card.
 */
class ClassicScheduleScreen : public test::DemoAppScreenTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startApp(u"classic"_s, false)); }

    void picture(const QString &name)
    {
        QTest::qWait(150);
        DemoAppScreenTest::picture(u"myschedule/classic"_s, name);
    }

    [[nodiscard]] QString layout() const { return QString::fromLatin1(GetParam().name); }
    [[nodiscard]] bool isPad() const { return GetParam().idiom == UserInterfaceIdiom::pad; }

    /** Signs Eric in and chooses Harbour Point in the store chooser. */
    void signInToHarbourPoint()
    {
        ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Harbour Point"_s));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == classicScheduleModule; }, 10000))
            << "the classic store lands on the classic schedule";
        ASSERT_TRUE(shows(u"classicScheduleList"_s));
        coordinator = qobject_cast<MyScheduleCoordinator *>(
            item(u"myScheduleContainer"_s)->property("coordinator").value<QObject *>());
        ASSERT_TRUE(coordinator);
        list = coordinator->classicListModel();
        ASSERT_TRUE(list);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasSections() && !list->isLoading(); }, 30000));
        QTest::qWait(400);
    }

    /** The first day of the first two weeks with one of Eric's own shifts in the store, and that row's place. */
    [[nodiscard]] std::optional<std::pair<MyScheduleDayRow, int>> dayWithOwnShift() const
    {
        for (std::size_t week = 0; week < 2 && week < list->sections().size(); ++week)
            for (const MyScheduleDayRow &day : list->sections()[week].dayRows)
                for (std::size_t i = 0; i < day.shiftRows.size(); ++i)
                    if (day.shiftRows[i].shiftType.kind() == ShiftItemType::Kind::regular)
                        return std::pair(day, int(i));
        return std::nullopt;
    }

    [[nodiscard]] qsizetype sentTo(const QByteArray &method, const QString &pathStart) const
    {
        qsizetype n = 0;
        for (const auto &request : server.requests())
            n += request.method == method && request.path.startsWith(pathStart);
        return n;
    }

    MyScheduleCoordinator *coordinator = nullptr;
    MyScheduleViewModel *list = nullptr;
};

TEST_P(ClassicScheduleScreen, ListWeekDetailsDayDetailsAndARelease)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(coordinator->isNewDesignEnabled());
    ASSERT_EQ(list->sections().size(), 22u);
    ASSERT_TRUE(shows(u"classicWeekHeader0"_s));
    picture(u"list"_s);

    // A week's details: the posting summary of its schedules.
    tap(u"classicWeekHeader0"_s);
    ASSERT_TRUE(shows(u"classicWeekDetailsPage"_s));
    EXPECT_TRUE(showsText(item(u"classicWeekDetailsSummary"_s), u"Schedules: "_s));
    picture(u"weekdetails"_s);
    if (!isPad()) {
        coordinator->dismissView(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"classicWeekDetailsPage"_s); }, 8000));
        QTest::qWait(400);
    }

    // A day with one of Eric's own shifts.
    const auto found = dayWithOwnShift();
    ASSERT_TRUE(found) << "the demo gives Eric shifts in the first two weeks";
    const auto &[day, rowIndex] = *found;
    const QString dayName = u"classicDay%1"_s.arg(day.id);
    QQuickItem *dayItem = item(dayName);
    ASSERT_TRUE(dayItem);
    auto *weeks = qobject_cast<QQuickItem *>(item(u"classicScheduleWeeks"_s));
    ASSERT_TRUE(weeks);
    // Bring the day on screen before the tap.
    const QPointF at = dayItem->mapToItem(weeks, QPointF(0, 0));
    if (at.y() + dayItem->height() > weeks->height())
        weeks->setProperty("contentY", weeks->property("contentY").toReal() + at.y() - 40);
    QTest::qWait(300);
    tap(dayName);
    MyScheduleDetailsNewDesignViewModel *details = nullptr;
    if (isPad()) {
        // The details column follows the day: its first day part, which the control marks.
        ASSERT_TRUE(shows(u"classicDayDetailsColumn"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->selectedDayId() == double(day.id); }, 5000));
        details = coordinator->detailsViewModel();
        ASSERT_TRUE(details);
        if (rowIndex > 0) {
            tap(u"classicDayPartSegment%1"_s.arg(rowIndex));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->selectedShiftsSegmentId() >= 0; }, 5000));
    } else {
        ASSERT_TRUE(shows(u"classicShiftChooser"_s));
        EXPECT_EQ(list->chooserTitles().size(), qsizetype(day.shiftRows.size()));
        picture(u"chooser"_s);
        QTest::qWait(300);
        tap(u"classicShiftChoice%1"_s.arg(rowIndex));
        ASSERT_TRUE(shows(u"dayDetailsPage"_s));
        details = qobject_cast<MyScheduleDetailsNewDesignViewModel *>(
            item(u"dayDetailsPage"_s)->property("viewModel").value<QObject *>());
        ASSERT_TRUE(details);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->hasSelection() && !details->loading(); }, 20000));
    EXPECT_TRUE(details->errorText().isEmpty()) << details->errorText().toStdString();
    ASSERT_TRUE(shows(u"shiftDetailsCard"_s));
    QTest::qWait(500);
    picture(u"daydetails"_s);

    // Everyone Else, tapped on the tabs.
    QQuickItem *tabs = item(u"dayDetailsTabs"_s);
    ASSERT_TRUE(tabs);
    auto *everyoneTab = test::findItem(tabs, u"segment_1"_s);
    ASSERT_TRUE(everyoneTab);
    test::tap(window, everyoneTab);
    ASSERT_TRUE(shows(u"dayDetailsEveryoneElse"_s));
    QTest::qWait(800);
    picture(u"everyoneelse"_s);
    auto *myShiftTab = test::findItem(tabs, u"segment_0"_s);
    ASSERT_TRUE(myShiftTab);
    test::tap(window, myShiftTab);
    ASSERT_TRUE(shows(u"shiftDetailsCard"_s));
    QTest::qWait(400);

    // Release from the card, through the release modal, to the server.
    tap(u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Release)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !coordinator->presentedPage().isEmpty(); }, 8000)) << "no flow opened";
    if (shows(u"directReleaseGotIt"_s, 3000)) {
        QTest::qWait(400);
        tap(u"directReleaseGotIt"_s);
    }
    ASSERT_TRUE(shows(u"shiftReleaseModal"_s));
    QTest::qWait(500);
    picture(u"release"_s);
    const QPointer<TradeFlowModel> modal
        = qobject_cast<TradeFlowModel *>(coordinator->presentedProperties().value(u"viewModel"_s).value<QObject *>());
    ASSERT_TRUE(modal);
    tap(u"confirmPartialReleaseModalButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modal || modal->alerts()->isVisible(); }, 8000));
    ASSERT_TRUE(modal) << "the release modal closed at the tap";
    const qsizetype confirm = modal->alerts()->buttonTitles().indexOf(u"Confirm"_s);
    ASSERT_GE(confirm, 0);
    tap(u"alertButton_%1"_s.arg(confirm));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", u"/kv/rest/shifts/"_s) >= 1; }, 15000))
        << "the release reached the server";
    EXPECT_TRUE(QTest::qWaitFor([&] { return coordinator->presentedPage().isEmpty(); }, 15000)) << "the modal closes";
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();
    picture(u"afterrelease"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ClassicScheduleScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
