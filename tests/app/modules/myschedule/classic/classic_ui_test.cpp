#include "app/main/demoappscreentest.h"

#include "myschedule/classic/classiceveryoneelseviewmodel.h"
#include "myschedule/classic/myscheduledetailsviewmodel.h"
#include "myschedule/classic/myscheduleviewmodel.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/myschedulerows.h"
#include "myschedule/shiftitemtype.h"
#include "trades/releaseshiftviewmodel.h"
#include "trades/swapviewmodels.h"
#include "trades/tradeflowmodel.h"
#include "testserver/fixtures.h"
#include "testserver/handlers.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicomponents/scrolling/kvrefreshviewmodel.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"
#include "support/testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int classicScheduleModule = 11;

/**
 * The demo employee signs in to his second store, Harbour Point, which runs the classic schedule: its
 * list, a week's details, and a day's details with My Shift above Everyone Else, reached by taps.
 */
class ClassicScheduleScreen : public test::DemoAppScreenTest {
protected:
    // Each case signs in afresh: its own folder, so the chooser asks for the store again.
    void SetUp() override
    {
        const QString name = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_NO_FATAL_FAILURE(startApp(u"classic-"_s + name.section(u'/', 0, 0), false));
    }

    void picture(const QString &name)
    {
        QTest::qWait(150);
        DemoAppScreenTest::picture(u"myschedule/classic"_s, name);
    }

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

    using RowTest = std::function<bool(const MyScheduleShiftsViewModel &)>;

    /** The first day of the first two weeks with a row `wanted` takes, and that row's place. */
    [[nodiscard]] std::optional<std::pair<MyScheduleDayRow, int>> dayWith(const RowTest &wanted) const
    {
        // Three weeks: on a Friday or a Saturday the week's Thursday, Eric's shift at the store, is past.
        for (std::size_t week = 0; week < 3 && week < list->sections().size(); ++week)
            for (const MyScheduleDayRow &day : list->sections()[week].dayRows)
                for (std::size_t i = 0; i < day.shiftRows.size(); ++i)
                    if (wanted(day.shiftRows[i]))
                        return std::pair(day, int(i));
        return std::nullopt;
    }

    [[nodiscard]] static bool plainOwnShift(const MyScheduleShiftsViewModel &row)
    {
        const ShiftDTOPtr shift = row.shiftType.shift();
        return row.shiftType.kind() == ShiftItemType::Kind::regular && shift && !shift->hasTrade();
    }

    [[nodiscard]] static bool otherStoreShift(const MyScheduleShiftsViewModel &row)
    {
        return row.shiftType.kind() == ShiftItemType::Kind::scheduledInOtherStore;
    }

    [[nodiscard]] static RowTest rowOf(std::int64_t shiftId)
    {
        return [shiftId](const MyScheduleShiftsViewModel &row) {
            const ShiftDTOPtr shift = row.shiftType.shift();
            return shift && shift->shiftID == shiftId;
        };
    }

    /** The model of the presented trade flow. */
    template <class Model> [[nodiscard]] Model *presented() const
    {
        return qobject_cast<Model *>(coordinator->presentedProperties().value(u"viewModel"_s).value<QObject *>());
    }

    /** Waits for `model`'s alert, checks its title begins with `title`, and taps its button `button`. */
    void answerAlert(TradeFlowModel &model, const QString &title, const QString &button)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.alerts()->isVisible(); }, 8000));
        EXPECT_TRUE(model.alerts()->title().startsWith(title)) << model.alerts()->title().toStdString();
        const qsizetype index = model.alerts()->buttonTitles().indexOf(button);
        ASSERT_GE(index, 0) << model.alerts()->buttonTitles().join(u',').toStdString();
        QTest::qWait(300);
        tap(u"alertButton_%1"_s.arg(index));
    }

    /** After an answered trade card: a phone is back on the list, a tablet's column loads the day again. */
    void backOnTheList()
    {
        if (!isPad())
            ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"classicDayDetailsPage"_s); }, 10000))
                << "back to the list";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isLoading(); }, 20000));
        QTest::qWait(400);
    }

    /** Brings the day of the list on screen and taps it. */
    void tapDay(const MyScheduleDayRow &day)
    {
        const QString dayName = u"classicDay%1"_s.arg(day.id);
        auto *weeks = item(u"classicScheduleWeeks"_s);
        ASSERT_TRUE(weeks);
        // A later week's day is made once its week comes near the screen.
        if (!item(dayName)) {
            const auto &sections = list->sections();
            for (std::size_t week = 0; week < sections.size(); ++week)
                if (std::ranges::any_of(
                        sections[week].dayRows, [&](const MyScheduleDayRow &d) { return d.id == day.id; }))
                    QMetaObject::invokeMethod(weeks, "positionViewAtIndex", Q_ARG(int, int(week)), Q_ARG(int, 0));
            (void)QTest::qWaitFor([&] { return item(dayName) != nullptr; }, 5000);
        }
        QQuickItem *dayItem = item(dayName);
        ASSERT_TRUE(dayItem) << dayName.toStdString();
        // Bring the day on screen before the tap.
        const QPointF at = dayItem->mapToItem(weeks, QPointF(0, 0));
        if (at.y() < 0 || at.y() + dayItem->height() > weeks->height())
            weeks->setProperty("contentY", weeks->property("contentY").toReal() + at.y() - 40);
        QTest::qWait(300);
        tap(dayName);
    }

    /** Taps the day in the list, then its row: in the phone's chooser, or among the tablet's day parts. */
    void openRow(const MyScheduleDayRow &day, int rowIndex)
    {
        ASSERT_NO_FATAL_FAILURE(tapDay(day));
        if (isPad()) {
            ASSERT_TRUE(shows(u"classicDayDetailsPage"_s));
            details = coordinator->classicDetailsViewModel();
            ASSERT_TRUE(details);
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->selectedDayId() == QString::number(day.id); }, 5000));
            if (details->selectedDayPart() != rowIndex) {
                // The activity indicator over the loading day takes no tap.
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return !details->loading() && !details->everyoneElse()->loading(); }, 20000));
                ASSERT_TRUE(QTest::qWaitFor([&] { return daySegment(rowIndex) != nullptr; }, 5000));
                tapWhenDrawn(daySegment(rowIndex));
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return details->selectedDayPart() == rowIndex; }, 5000));
        } else {
            ASSERT_TRUE(shows(u"classicShiftChooser"_s));
            QTest::qWait(300);
            tap(u"classicShiftChoice%1"_s.arg(rowIndex));
            ASSERT_TRUE(shows(u"classicDayDetailsPage"_s));
            details = qobject_cast<MyScheduleDetailsViewModel *>(
                item(u"classicDayDetailsPage"_s)->property("viewModel").value<QObject *>());
            ASSERT_TRUE(details);
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return details->hasRow() && !details->loading() && !details->everyoneElse()->loading(); }, 20000));
        QTest::qWait(400);
    }

    /** The tablet's segment of the day's `index`-th row, in the kit's segmented control. */
    [[nodiscard]] QQuickItem *daySegment(int index) const
    {
        QQuickItem *control = item(u"classicDayParts"_s);
        return control ? test::findItem(control, u"segment_%1"_s.arg(index)) : nullptr;
    }

    /** Taps a segment of the working / not-working control. */
    void chooseGroup(int segment)
    {
        QQuickItem *control = item(u"classicWorkingControl"_s);
        ASSERT_TRUE(control);
        QQuickItem *tab = test::findItem(control, u"segment_%1"_s.arg(segment));
        ASSERT_TRUE(tab);
        tapWhenDrawn(tab);
    }

    /** Whether the screen's alert shows a message containing `text`. */
    [[nodiscard]] bool alertSays(const QString &text) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *message = item(u"alertMessage"_s);
                return message && message->isVisible() && message->property("text").toString().contains(text);
            },
            15000);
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
    MyScheduleDetailsViewModel *details = nullptr;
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
    {
        // The statuses lie on white; the page's grey goes on below them, down to the bottom.
        QQuickItem *page = item(u"classicWeekDetailsPage"_s);
        ASSERT_TRUE(page);
        const QImage image = window->grabWindow();
        const qreal scale = image.width() / qreal(window->width());
        const auto at = [&](const QQuickItem *on, qreal x, qreal y) {
            return image.pixelColor((on->mapToScene(QPointF(x, y)) * scale).toPoint());
        };
        const QColor pageGrey = QColor::fromRgbF(0.851f, 0.851f, 0.851f);
        const auto near = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
                && std::abs(a.blue() - b.blue()) <= 2;
        };
        const QColor below = at(page, page->width() / 2, page->height() - 4);
        EXPECT_TRUE(near(below, pageGrey)) << below.name().toStdString();
        const QColor header = at(page, page->width() - 4, 44 + 4);
        EXPECT_TRUE(near(header, pageGrey)) << header.name().toStdString();
        if (QQuickItem *status = item(u"classicWeekDetailsRow"_s)) {
            const QColor row = at(status, status->width() - 4, 4);
            EXPECT_EQ(row, QColor(Qt::white)) << row.name().toStdString();
        }
    }
    if (!isPad()) {
        tap(u"classicWeekDetailsBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"classicWeekDetailsPage"_s); }, 8000));
        QTest::qWait(400);
    }

    // A day with one of Eric's own shifts that nothing is traded for.
    const auto found = dayWith(plainOwnShift);
    ASSERT_TRUE(found) << "the demo gives Eric plain shifts in the first three weeks";
    ASSERT_NO_FATAL_FAILURE(openRow(found->first, found->second));
    // My Shift over Everyone Else, both headed in capitals with the day and the day part.
    EXPECT_EQ(item(u"classicMyShiftHeader"_s)->property("title").toString(), u"MY SHIFT"_s);
    const QString dayPart = found->first.shiftRows[std::size_t(found->second)].shiftType.dayPartName();
    EXPECT_EQ(item(u"classicEveryoneElseHeader"_s)->property("title").toString(),
        (u"Everyone Else - "_s + details->title() + u" - "_s + dayPart).toUpper());
    ASSERT_TRUE(shows(u"classicCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Release))));
    EXPECT_TRUE(shows(u"classicCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Swap))));
    ASSERT_TRUE(shows(u"classicWorkingControl"_s));
    picture(u"daydetails"_s);

    // Who does not work then, one of them unfolded to the ways of reaching them.
    chooseGroup(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return details->everyoneElse()->selectedGroup() == ClassicEveryoneElseViewModel::Group::NotWorking; },
        5000));
    ASSERT_TRUE(shows(u"classicNotWorking0"_s));
    tap(u"classicNotWorking0"_s);
    // The ways of reaching her unfold over a moment, and fold away the same way.
    {
        QQuickItem *contacts = item(u"classicNotWorkingContacts0"_s);
        ASSERT_TRUE(contacts && !contacts->childItems().isEmpty());
        const qreal unfolded = contacts->childItems().constFirst()->childrenRect().height();
        ASSERT_GT(unfolded, 0);
        EXPECT_LT(contacts->height(), unfolded) << "the row unfolds, it does not jump open";
        ASSERT_TRUE(QTest::qWaitFor([&] { return contacts->height() >= unfolded; }, 5000));
        tap(u"classicNotWorking0"_s);
        QTest::qWait(50);
        EXPECT_TRUE(contacts->isVisible() && contacts->height() > 0) << "the row folds, it does not vanish";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !contacts->isVisible(); }, 5000));
        tap(u"classicNotWorking0"_s);
    }
    ASSERT_TRUE(shows(u"classicNotWorkingMessage0"_s));
    picture(u"everyoneelse"_s);
    // Back on the working group, the coworkers of the day part only.
    chooseGroup(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !item(u"classicNotWorking0"_s) || !item(u"classicNotWorking0"_s)->isVisible(); }, 5000));
    for (const CoworkerRow &row : details->everyoneElse()->working()->rows())
        EXPECT_EQ(row.dayPart, dayPart) << row.name.toStdString();

    // Release from the card, through the classic release screen, to the server: the first hours of the
    // shift, for "Other" saved with no comment, which goes as an empty reason.
    const std::int64_t shiftId = found->first.shiftRows[std::size_t(found->second)].shiftType.shift()->shiftID;
    tap(u"classicCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Release)));
    ASSERT_TRUE(shows(u"classicReleaseShiftView"_s)) << "the classic release is its own screen";
    EXPECT_FALSE(item(u"shiftReleaseModal"_s));
    EXPECT_FALSE(item(u"directReleaseGotIt"_s));
    const QPointer<MyScheduleReleaseShiftViewModel> release = qobject_cast<MyScheduleReleaseShiftViewModel *>(
        coordinator->presentedProperties().value(u"viewModel"_s).value<QObject *>());
    ASSERT_TRUE(release);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !release->isLoading(); }, 15000));
    QTest::qWait(300);
    picture(u"release"_s);
    // The day part's square holds its name whole: broken, if at all, between words, never inside one.
    {
        QQuickItem *square = item(u"classicReleaseMyShiftDayPart"_s);
        ASSERT_TRUE(square && !square->childItems().isEmpty());
        QQuickItem *name = square->childItems().constFirst();
        ASSERT_EQ(name->property("text").toString(), dayPart);
        EXPECT_LE(name->property("lineCount").toInt(), int(dayPart.split(u' ', Qt::SkipEmptyParts).size()))
            << dayPart.toStdString() << " is broken inside a word";
        EXPECT_LE(name->property("contentWidth").toDouble(), name->width() + 0.5) << dayPart.toStdString();
    }
    tap(u"classicReleaseReasonRow"_s);
    tap(u"classicReason5"_s);
    ASSERT_TRUE(shows(u"classicReleaseCommentField"_s));
    EXPECT_TRUE(item(u"classicReleaseConfirm"_s)->isEnabled()) << "an empty comment can be saved";
    picture(u"release-reason"_s);
    // Each load of the screen shows it is busy while the shift is priced.
    int loads = 0;
    QObject::connect(release, &MyScheduleReleaseShiftViewModel::changed, release,
        [&loads, model = release.data()] { loads += model->isLoading() ? 1 : 0; });
    tap(u"classicReleaseConfirm"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return release->reason() == MyScheduleReleaseShiftViewModel::Reason::Other; }, 5000));
    // Back on the release screen it loads as it does when it first shows.
    ASSERT_TRUE(shows(u"classicReleaseReasonRow"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return loads > 0; }, 15000)) << "loaded again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !release->isLoading(); }, 15000));
    QTest::qWait(300);
    // Part of the shift: its end chosen on the wheel, dark while it is chosen.
    ASSERT_TRUE(release->isPartialReleaseAllowed()) << "Harbour Point releases parts of shifts";
    QQuickItem *mode = item(u"classicReleaseMode"_s);
    ASSERT_TRUE(mode);
    tapWhenDrawn(test::findItem(mode, u"segment_1"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return release->selectedMode() == MyScheduleReleaseShiftViewModel::Mode::Partial; }, 5000));
    tap(u"classicReleaseEnd"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return release->partialMode() == MyScheduleReleaseShiftViewModel::RangeMode::End; }, 5000));
    ASSERT_TRUE(shows(u"classicReleaseWheel"_s));
    QTest::qWait(300);
    ASSERT_TRUE(test::turnWheel(window, item(u"classicReleaseWheel"_s), 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return release->partialOffset() > 0; }, 5000)) << "the first hours go";
    const std::int64_t offset = release->partialOffset();
    picture(u"release-partial"_s);
    tap(u"classicReleaseConfirm"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return release->alerts()->isVisible(); }, 8000));
    const qsizetype ok = release->alerts()->buttonTitles().indexOf(u"Ok"_s);
    ASSERT_GE(ok, 0);
    QTest::qWait(300);
    tap(u"alertButton_%1"_s.arg(ok));
    const QString path = u"/kv/rest/shifts/%1/release/%2"_s.arg(shiftId).arg(offset);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", path) >= 1; }, 15000)) << "the release reached the server";
    for (const auto &request : server.requests())
        if (request.method == "POST" && request.path == path)
            EXPECT_EQ(QJsonDocument::fromJson(request.body).object().value(u"reason"_s).toString(), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return coordinator->presentedPage().isEmpty(); }, 15000)) << "the flow closes";
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();
    picture(u"afterrelease"_s);
}

// Who works the day could not be loaded: the screen says so and tries again when asked, never "No Data".
TEST_P(ClassicScheduleScreen, AFailedEveryoneElseSaysSoAndTriesAgain)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    const auto failing = std::make_shared<std::atomic<bool>>(true);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/non-working/{start}/{end}"_s,
        [failing](const testserver::Request &) {
            if (*failing)
                return testserver::Response::error(500, u"DOWN"_s, u"The schedule service is down."_s);
            return testserver::Response::json(QJsonArray{503, 505});
        },
        testserver::TestServer::Access::Protected);

    const auto found = dayWith(plainOwnShift);
    ASSERT_TRUE(found);
    ASSERT_NO_FATAL_FAILURE(openRow(found->first, found->second));
    ASSERT_TRUE(alertSays(u"The schedule service is down."_s)) << "the failure is told";
    QTest::qWait(300);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(shows(u"classicEveryoneElseFailed"_s)) << "the section says it could not load";
    EXPECT_FALSE(item(u"classicEveryoneElseEmptyDayPart"_s)->isVisible());
    chooseGroup(1);
    ASSERT_TRUE(alertSays(u"The schedule service is down."_s)) << "looking at the other group tries again";
    QTest::qWait(300);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(shows(u"classicEveryoneElseFailed"_s));
    EXPECT_FALSE(item(u"classicEveryoneElseNoData"_s)->isVisible()) << "a failure is not drawn as nobody";
    picture(u"everyoneelse-failed"_s);

    // The service is back: Try Again lists who is off.
    failing->store(false);
    tap(u"classicEveryoneElseRetry"_s);
    ASSERT_TRUE(shows(u"classicNotWorking0"_s));
    EXPECT_FALSE(item(u"classicEveryoneElseFailed"_s)->isVisible());
    EXPECT_EQ(details->everyoneElse()->notWorking()->rows().size(), 2);
}

// The classic rows offer a coworker's e-mail as the store keeps it, confirmed or not.
TEST_P(ClassicScheduleScreen, ACoworkersUnconfirmedEmailCanBeUsed)
{
    // Priya (503) has not confirmed her address yet; she is the one off the day part.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/employees"_s,
        [](const testserver::Request &request) {
            if (request.queryValue(u"active") == u"false"_s)
                return testserver::Response::json(QJsonArray());
            QJsonArray employees = testserver::fixtureArray(u"demo/employees.json"_s);
            for (auto &&value : employees) {
                QJsonObject employee = value.toObject();
                if (employee.value(u"id"_s).toInteger() == 503)
                    employee.insert(u"emailConfirmed"_s, false);
                value = employee;
            }
            return testserver::Response::json(employees);
        },
        testserver::TestServer::Access::Protected);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/non-working/{start}/{end}"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray{503}); },
        testserver::TestServer::Access::Protected);
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());

    const auto found = dayWith(plainOwnShift);
    ASSERT_TRUE(found);
    ASSERT_NO_FATAL_FAILURE(openRow(found->first, found->second));
    chooseGroup(1);
    ASSERT_TRUE(shows(u"classicNotWorking0"_s));
    ASSERT_EQ(details->everyoneElse()->notWorking()->rows().size(), 1);
    EXPECT_EQ(details->everyoneElse()->notWorking()->rows()[0].name, u"Priya Nair"_s);
    tap(u"classicNotWorking0"_s);
    ASSERT_TRUE(shows(u"classicNotWorkingEmail0"_s));
    EXPECT_TRUE(item(u"classicNotWorkingEmail0"_s)->isEnabled()) << "the stored address is offered";
    EXPECT_TRUE(item(u"classicNotWorkingCall0"_s)->isEnabled());
}

// A shift in another store keeps both sections and the day's other rows within reach.
TEST_P(ClassicScheduleScreen, AShiftInAnotherStoreKeepsBothSectionsAndTheWayBack)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    const auto own = dayWith(plainOwnShift);
    ASSERT_TRUE(own);
    ASSERT_NO_FATAL_FAILURE(openRow(own->first, own->second));
    chooseGroup(1);
    ASSERT_TRUE(shows(u"classicNotWorking0"_s));

    if (!isPad()) {
        tap(u"classicDayDetailsBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"classicDayDetailsPage"_s); }, 8000));
        QTest::qWait(400);
    }
    const auto elsewhere = dayWith(otherStoreShift);
    ASSERT_TRUE(elsewhere) << "Eric works Thursdays at another store";
    ASSERT_NO_FATAL_FAILURE(openRow(elsewhere->first, elsewhere->second));
    ASSERT_TRUE(shows(u"classicOtherStoreCard"_s)) << "My Shift shows the shift and the hint";
    EXPECT_TRUE(shows(u"classicSwitchStoresHint"_s));
    ASSERT_TRUE(shows(u"classicEveryoneElseOtherStore"_s)) << "Everyone Else says to switch stores";
    EXPECT_TRUE(shows(u"classicWorkingControl"_s));
    EXPECT_FALSE(item(u"classicNotWorking0"_s) && item(u"classicNotWorking0"_s)->isVisible())
        << "no coworker of this store stands for that store's";
    picture(u"otherstore"_s);

    if (isPad()) {
        // A shift's segment names its start time alone; the card below has the whole range.
        QQuickItem *shown = daySegment(elsewhere->second);
        ASSERT_TRUE(shown);
        const QString segment = shown->property("text").toString();
        EXPECT_FALSE(segment.isEmpty());
        EXPECT_FALSE(segment.contains(u'-')) << segment.toStdString();
        EXPECT_TRUE(segment.trimmed().endsWith(u"M"_s)) << segment.toStdString();

        // The day's other rows stay one tap away.
        const MyScheduleDayRow &day = elsewhere->first;
        for (std::size_t i = 0; i < day.shiftRows.size(); ++i) {
            if (int(i) == elsewhere->second
                || day.shiftRows[i].shiftType.kind() == ShiftItemType::Kind::scheduledInOtherStore)
                continue;
            ASSERT_TRUE(daySegment(int(i)));
            tapWhenDrawn(daySegment(int(i)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return details->selectedDayPart() == int(i); }, 5000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !details->loading(); }, 15000));
            EXPECT_FALSE(item(u"classicEveryoneElseOtherStore"_s)->isVisible());
            EXPECT_TRUE(shows(u"classicShiftCard"_s));
            break;
        }
    }
}

// An open shift offered to Eric is answered from its card; the list then loads again.
TEST_P(ClassicScheduleScreen, AnOfferedShiftIsAcceptedFromItsCard)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    const auto offered = dayWith([](const MyScheduleShiftsViewModel &row) {
        return row.shiftType.kind() == ShiftItemType::Kind::available
            && std::ranges::any_of(row.shiftType.shifts(), [](const ShiftDTOPtr &s) { return s && s->offered; });
    });
    ASSERT_TRUE(offered) << "the demo offers its open shifts from today on";
    ASSERT_NO_FATAL_FAILURE(openRow(offered->first, offered->second));
    EXPECT_EQ(item(u"classicMyShiftHeader"_s)->property("title").toString(), u"AVAILABLE SHIFTS"_s);
    const QString accept = u"classicCardAction%1"_s.arg(int(ShiftCardViewModel::Action::AcceptOffer));
    ASSERT_TRUE(shows(accept));
    EXPECT_TRUE(shows(u"classicCardAction%1"_s.arg(int(ShiftCardViewModel::Action::DeclineOffer))));
    picture(u"offered"_s);

    const qsizetype listLoads = sentTo("GET", u"/kv/rest/trades/shifts"_s);
    tap(accept);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &request : server.requests())
                if (request.method == "POST" && request.path.startsWith(u"/kv/rest/offers/"_s)
                    && request.path.endsWith(u"/accept"_s))
                    return true;
            return false;
        },
        15000))
        << "the offer's accept reached the server";
    if (!isPad())
        EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"classicDayDetailsPage"_s); }, 8000)) << "back to the list";
    EXPECT_TRUE(QTest::qWaitFor([&] { return sentTo("GET", u"/kv/rest/trades/shifts"_s) > listLoads; }, 15000))
        << "the list loads again";
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();
}

// The day loads under the app's activity indicator, and so does the answer to an offer; each goes when
// its load ends. The section headers stand 10 points further in on a tablet.
TEST_P(ClassicScheduleScreen, TheDayAndAnOffersAnswerLoadUnderTheAppsSpinner)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/shifts/non-working/{start}/{end}"_s,
        testserver::delayed(std::chrono::milliseconds(1500),
            [](const testserver::Request &) {
                return testserver::Response::json(QJsonArray{503, 505});
            }),
        testserver::TestServer::Access::Protected);
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/offers/{id}/accept"_s,
        testserver::delayed(std::chrono::milliseconds(1500),
            [](const testserver::Request &) {
                return testserver::Response::error(409, u"TAKEN"_s, u"Another employee took the shift"_s);
            }),
        testserver::TestServer::Access::Protected);
    const auto offered = dayWith([](const MyScheduleShiftsViewModel &row) {
        return row.shiftType.kind() == ShiftItemType::Kind::available
            && std::ranges::any_of(row.shiftType.shifts(), [](const ShiftDTOPtr &s) { return s && s->offered; });
    });
    ASSERT_TRUE(offered);
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    bool sawSpinner = false;
    QTimer watch;
    QObject::connect(
        &watch, &QTimer::timeout, [&] { sawSpinner = sawSpinner || activityIndicatorShown(window->contentItem()); });
    watch.start(20);
    ASSERT_NO_FATAL_FAILURE(openRow(offered->first, offered->second));
    watch.stop();
    EXPECT_TRUE(sawSpinner) << "the day loads under the activity indicator";
    EXPECT_FALSE(activityIndicatorShown(window->contentItem())) << "and it goes when the day has loaded";

    // The headers: 10 above and below and 10 more above; a phone's text 20 in, a tablet's 10 in and 10 lower.
    QQuickItem *header = item(u"classicMyShiftHeader"_s);
    QQuickItem *headerText = item(u"classicMyShiftHeaderText"_s);
    ASSERT_TRUE(header && headerText);
    EXPECT_DOUBLE_EQ(headerText->x(), isPad() ? 10 : 20);
    EXPECT_DOUBLE_EQ(headerText->y(), isPad() ? 30 : 20);
    EXPECT_DOUBLE_EQ(header->height(), headerText->implicitHeight() + (isPad() ? 50 : 30));
    // A tablet's day stands in the middle above its day parts.
    if (isPad()) {
        QQuickItem *day = item(u"classicDayTitleRow"_s);
        QQuickItem *page = item(u"classicDayDetailsPage"_s);
        ASSERT_TRUE(day && page);
        EXPECT_NEAR(day->mapToItem(page, QPointF(day->width() / 2, 0)).x(), page->width() / 2, 1);
    }

    const QString accept = u"classicCardAction%1"_s.arg(int(ShiftCardViewModel::Action::AcceptOffer));
    ASSERT_TRUE(shows(accept));
    // Accept and Reject stand 10 points below the facts' own 20-point inset.
    {
        QQuickItem *card = item(accept);
        while (card && card->objectName() != u"classicShiftCard"_s)
            card = card->parentItem();
        ASSERT_TRUE(card);
        QQuickItem *facts = test::findItem(card, u"classicOfferFacts"_s);
        ASSERT_TRUE(facts);
        const qreal factsEnd = facts->mapToItem(nullptr, QPointF(0, facts->height())).y();
        EXPECT_NEAR(item(accept)->mapToItem(nullptr, QPointF(0, 0)).y() - factsEnd, 10, 0.5);
    }
    tap(accept);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", u"/kv/rest/offers/"_s) >= 1; }, 15000));
    EXPECT_TRUE(activityIndicatorShown(window->contentItem())) << "the answer runs under the activity indicator";
    ASSERT_TRUE(alertSays(u"The shift is no longer available."_s));
    EXPECT_FALSE(activityIndicatorShown(window->contentItem())) << "and it goes with the answer";
    QTest::qWait(300);
    tap(u"alertButton_0"_s);
    EXPECT_TRUE(shows(accept)) << "the card stays";
}

// A refused answer keeps the card and says so under the pick-up title.
TEST_P(ClassicScheduleScreen, ARefusedOfferSaysTheShiftIsNoLongerAvailable)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/offers/{id}/accept"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(409, u"TAKEN"_s, u"Another employee took the shift"_s);
        },
        testserver::TestServer::Access::Protected);
    const auto offered = dayWith([](const MyScheduleShiftsViewModel &row) {
        return row.shiftType.kind() == ShiftItemType::Kind::available
            && std::ranges::any_of(row.shiftType.shifts(), [](const ShiftDTOPtr &s) { return s && s->offered; });
    });
    ASSERT_TRUE(offered);
    ASSERT_NO_FATAL_FAILURE(openRow(offered->first, offered->second));
    const QString accept = u"classicCardAction%1"_s.arg(int(ShiftCardViewModel::Action::AcceptOffer));
    tap(accept);
    ASSERT_TRUE(alertSays(u"The shift is no longer available."_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *title = item(u"alertTitle"_s);
            return title && title->property("text").toString() == u"Shift Pickup"_s;
        },
        5000));
    picture(u"offered-refused"_s);
    QTest::qWait(300);
    tap(u"alertButton_0"_s);
    EXPECT_TRUE(shows(accept)) << "the card stays for another try";
    EXPECT_TRUE(shows(u"classicDayDetailsPage"_s));
}

// A swap from the day's card: the coworkers' shifts it may go for, one chosen, a reason and the request
// confirmed; the day then shows the swap asked for, which Cancel Swap withdraws.
TEST_P(ClassicScheduleScreen, ASwapGoesFromItsCandidatesToTheSentRequestAndIsWithdrawn)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    const auto own = dayWith(plainOwnShift);
    ASSERT_TRUE(own);
    const ShiftDTOPtr shift = own->first.shiftRows[std::size_t(own->second)].shiftType.shift();
    ASSERT_NO_FATAL_FAILURE(openRow(own->first, own->second));
    tap(u"classicCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Swap)));

    // The candidates, under the bar that names the shift's day and day part.
    ASSERT_TRUE(shows(u"classicSwapShiftView"_s));
    auto *candidates = presented<MyScheduleSwapWithViewModel>();
    ASSERT_TRUE(candidates);
    ASSERT_TRUE(QTest::qWaitFor([&] { return candidates->isDataFetched(); }, 15000));
    ASSERT_TRUE(shows(u"classicSwapCandidate0"_s)) << "Harbour Point's coworkers have shifts of his job";
    const QString barTitle = item(u"sheetNavigationTitle"_s)->property("text").toString();
    EXPECT_EQ(barTitle, candidates->navigationTitle());
    // The day and the day part, and " - Today" after them when the shift starts on the store's today.
    const bool startsToday = QDate::fromString(shift->startDate, Qt::ISODate) == kv::test::testToday();
    EXPECT_TRUE(barTitle.endsWith(u" - "_s + candidates->myShiftDayPart() + (startsToday ? u" - Today"_s : QString())))
        << barTitle.toStdString();
    QTest::qWait(300);
    picture(u"swap-candidates"_s);
    const ShiftDTOPtr theirs = candidates->possibleSwaps().front();
    const QString owner = candidates->ownerName(*theirs);
    // Each candidate ends in the chevron symbol, 8 by 13 points; the user's own row has none, and no row
    // draws a "›" in its place.
    QQuickItem *chevron = item(u"classicSwapCandidate0Chevron"_s);
    ASSERT_TRUE(chevron);
    EXPECT_TRUE(chevron->isVisible());
    EXPECT_TRUE(chevron->inherits("QQuickImage")) << chevron->metaObject()->className();
    // The picture may still be loading on a busy machine: the symbol is looked at once it has loaded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return chevron->property("status").toInt() != 2; }, 5000));
    EXPECT_EQ(chevron->property("status").toInt(), 1) << "the symbol is drawn";
    EXPECT_EQ(chevron->width(), 8);
    EXPECT_EQ(chevron->height(), 13);
    EXPECT_FALSE(item(u"classicSwapMyShiftChevron"_s)->isVisible());
    EXPECT_FALSE(drawsText(item(u"classicSwapCandidate0"_s), u"\u203A"_s));
    // The job lines: the user's schedule, the job and its place.
    const QString myJobLine = candidates->myShiftJobInfo();
    const QString theirJobLine = candidates->jobInfo(*theirs);
    EXPECT_FALSE(theirJobLine.isEmpty());
    EXPECT_TRUE(drawsText(item(u"classicSwapMyShift"_s), myJobLine)) << myJobLine.toStdString();
    EXPECT_TRUE(drawsText(item(u"classicSwapCandidate0"_s), theirJobLine)) << theirJobLine.toStdString();
    tap(u"classicSwapCandidate0"_s);

    // The request: both shifts, a reason, and Done asks first.
    ASSERT_TRUE(shows(u"classicSwapReasonView"_s));
    auto *request = presented<MyScheduleSwapWithReasonViewModel>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->swappingWithName(), owner);
    ASSERT_TRUE(shows(u"classicSwapReasonTheirShift"_s));
    // Both shifts carry the job lines of the candidate screen.
    EXPECT_TRUE(drawsText(item(u"classicSwapReasonMyShift"_s), myJobLine)) << myJobLine.toStdString();
    EXPECT_TRUE(drawsText(item(u"classicSwapReasonTheirShift"_s), theirJobLine)) << theirJobLine.toStdString();
    QTest::qWait(300);
    tap(u"classicSwapReason1"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return request->selectedReason() == MyScheduleSwapWithReasonViewModel::Reason::Sick; }, 5000));
    picture(u"swap-reason"_s);
    tap(u"classicSwapReasonDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return request->alerts()->isVisible(); }, 8000));
    picture(u"swap-confirm"_s);
    ASSERT_NO_FATAL_FAILURE(answerAlert(*request, u"You have initiated a shift swap."_s, u"Ok"_s));
    const QString swapPath = u"/kv/rest/shifts/%1/swap"_s.arg(shift->shiftID);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", swapPath) == 1; }, 15000)) << "the request went";
    for (const auto &sent : server.requests())
        if (sent.method == "POST" && sent.path == swapPath)
            EXPECT_EQ(sent.queryValue(u"reason"), u"Sick"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator->presentedPage().isEmpty(); }, 15000)) << "the flow closes";
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();
    ASSERT_NO_FATAL_FAILURE(backOnTheList());

    // The day now shows the swap asked for, with the coworker's shift below the band.
    std::optional<std::pair<MyScheduleDayRow, int>> pending;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            pending = dayWith(rowOf(shift->shiftID));
            return pending && pending->first.shiftRows[std::size_t(pending->second)].shiftType.shift()->hasTrade();
        },
        20000))
        << "the list loads the swap";
    ASSERT_NO_FATAL_FAILURE(openRow(pending->first, pending->second));
    ASSERT_TRUE(shows(u"classicSwapInitiatorCard"_s));
    ASSERT_TRUE(shows(u"classicSwapCoworker"_s));
    EXPECT_TRUE(showsText(item(u"classicSwapCoworker"_s), owner));
    EXPECT_TRUE(showsText(item(u"classicSwapInitiatorCard"_s), u"Shift Swap (Pending Accept)"_s));
    picture(u"swap-pending"_s);

    // Cancel Swap withdraws it at once, the trade named by the shift it started from.
    const QString cancelPath = u"/kv/rest/shifts/%1/cancel"_s.arg(shift->shiftID);
    tap(u"classicCancelSwap"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("DELETE", cancelPath) == 1; }, 15000)) << "withdrawn";
    ASSERT_NO_FATAL_FAILURE(backOnTheList());
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto day = dayWith(rowOf(shift->shiftID));
            return day && !day->first.shiftRows[std::size_t(day->second)].shiftType.shift()->hasTrade();
        },
        20000))
        << "the list loads the shift without its swap";
    if (isPad())
        EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"classicSwapInitiatorCard"_s); }, 15000))
            << "the column shows the day again";
}

// Eric's second-week Thursday at Harbour Point, which a coworker of the demo asks him to swap.
constexpr std::int64_t harbourSwapAskedShift = 880104;
// Her Saturday shift, offered for it.
constexpr std::int64_t harbourSwapOfferedShift = 920121;

// A coworker's request for one of Eric's shifts: a refused Deny keeps the card and says why; Accept
// answers it and the schedule loads again.
TEST_P(ClassicScheduleScreen, ACoworkersSwapRequestIsAnsweredFromItsCard)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    const auto asked = dayWith(rowOf(harbourSwapAskedShift));
    ASSERT_TRUE(asked) << "the demo's swap request at Harbour Point";
    ASSERT_NO_FATAL_FAILURE(openRow(asked->first, asked->second));
    ASSERT_TRUE(shows(u"classicSwapAcceptorCard"_s));
    ASSERT_TRUE(shows(u"classicSwapRequest0"_s));
    EXPECT_FALSE(item(u"classicSwapRequest1"_s)) << "one request";
    EXPECT_TRUE(showsText(item(u"classicSwapRequest0"_s), u"Shift Swap (Pending Accept)"_s));
    EXPECT_TRUE(showsText(item(u"classicSwapAcceptorCard"_s), u"My Shift"_s));
    picture(u"swap-asked"_s);

    // Deny withdraws the trade on her shift; refused, it keeps the card and tells why.
    server.addRoute(
        testserver::Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(409, u"CLOSED"_s, u"The swap window has closed."_s);
        },
        testserver::TestServer::Access::Protected);
    tap(u"classicDenySwap0"_s);
    ASSERT_TRUE(alertSays(u"The swap window has closed."_s));
    EXPECT_EQ(sentTo("DELETE", u"/kv/rest/shifts/%1/cancel"_s.arg(harbourSwapOfferedShift)), 1);
    EXPECT_EQ(sentTo("DELETE", u"/kv/rest/shifts/%1/cancel"_s.arg(harbourSwapAskedShift)), 0)
        << "never the own shift's";
    picture(u"swap-deny-refused"_s);
    QTest::qWait(300);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(shows(u"classicAcceptSwap0"_s)) << "the card stays for another try";
    EXPECT_TRUE(shows(u"classicDayDetailsPage"_s));

    // Accept names the trade the request carries.
    const qsizetype listLoads = sentTo("GET", u"/kv/rest/trades/shifts"_s);
    tap(u"classicAcceptSwap0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", u"/kv/rest/shifts/swap/9509/accept"_s) == 1; }, 15000))
        << "the accept reached the server";
    ASSERT_NO_FATAL_FAILURE(backOnTheList());
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sentTo("GET", u"/kv/rest/trades/shifts"_s) > listLoads; }, 15000))
        << "the schedule loads again";
    if (isPad())
        EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"classicAcceptSwap0"_s); }, 15000))
            << "the column shows the answered swap";
}

// A pulled reload runs under the app's busy indicator; when it fails the weeks stay and the failure is told,
// and the pull's header tells when the shifts last came, in the kit's words.
TEST_P(ClassicScheduleScreen, APulledReloadShowsTheBusyIndicatorAndAFailureKeepsTheWeeks)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(list->lastUpdatedDate().has_value());
    QQuickItem *header = item(u"classicScheduleRefresh"_s);
    ASSERT_TRUE(header);
    QQuickItem *headerText = test::findItem(header, u"refreshHeaderText"_s);
    ASSERT_TRUE(headerText);
    EXPECT_EQ(headerText->property("text").toString(), KVRefreshViewModel::formatLastUpdated(*list->lastUpdatedDate()));
    EXPECT_FALSE(headerText->property("text").toString().isEmpty());

    // The trades' answer is held back until the indicator has been seen, then it fails.
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/trades/sources"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    const auto indicatorShown = [this] { return activityIndicatorShown(window->contentItem()); };
    EXPECT_FALSE(indicatorShown());
    QQuickItem *weeks = item(u"classicScheduleWeeks"_s);
    ASSERT_TRUE(weeks);
    test::pullDown(window, weeks);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 30000)) << "the pull reloaded nothing";
    EXPECT_TRUE(list->isLoading());
    EXPECT_TRUE(QTest::qWaitFor(indicatorShown, 5000)) << "the app's busy indicator covers the screen";
    const auto firstWeekTop = [&] {
        QQuickItem *first = item(u"classicWeekHeader0"_s);
        return first ? first->mapToItem(weeks, QPointF(0, 0)).y() : -1000.0;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(firstWeekTop() - 68) < 1.0; }, 5000))
        << "the weeks rest below the pull's header: " << firstWeekTop();
    {
        // Its brand-blue arc turns in the middle of the window, over the list.
        QTest::qWait(300);
        const QImage image = window->grabWindow();
        const qreal scale = image.width() / qreal(window->width());
        const QPoint centre = QPointF(window->width() / 2.0 * scale, window->height() / 2.0 * scale).toPoint();
        const int reach = int(30 * scale);
        int blue = 0;
        for (int y = centre.y() - reach; y <= centre.y() + reach; ++y)
            for (int x = centre.x() - reach; x <= centre.x() + reach; ++x) {
                const QColor c = image.pixelColor(x, y);
                blue += c.blue() > 150 && c.red() < 90 && c.green() > 120;
            }
        EXPECT_GT(blue, 20) << "no arc is drawn in the middle of the window";
    }
    picture(u"list-reloading"_s);
    held.answerAll(testserver::Response::error(500, u"DOWN"_s, u"The trade service is down."_s));
    ASSERT_TRUE(alertSays(u"The trade service is down."_s)) << "the failure is told";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !indicatorShown(); }, 10000)) << "the indicator goes with the load";
    EXPECT_FALSE(list->isLoading());
    EXPECT_EQ(list->sections().size(), 22u) << "the weeks loaded before stay";
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(firstWeekTop()) < 1.0; }, 5000))
        << "back at the top: " << firstWeekTop();
    QTest::qWait(300);
    tap(u"alertButton_0"_s);
    EXPECT_TRUE(shows(u"classicWeekHeader0"_s));
    QQuickItem *empty = test::findItem(window, u"classicScheduleEmpty"_s);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isVisible()) << "a failed reload is not drawn as no data";
}

// A store switch reloads the list that is about to go: its busy indicator goes with it, none is left over the
// next store's screens.
TEST_P(ClassicScheduleScreen, AStoreSwitchLeavesNoBusyIndicatorBehind)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(switchStoreFromScreenTitle(u"Kelvaro Demo Market"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 30000))
        << "an indicator stays over the new store's screen";
    QTest::qWait(1500);
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
}

// A changed shift (a push) empties the list, loads it again and brings the shift's week to the top; a
// tablet's details column then shows that week's first day.
TEST_P(ClassicScheduleScreen, AChangedShiftBringsItsWeekToTheTop)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(list->sections().size(), 3u);
    const MyScheduleWeekSection third = list->sections()[2];
    ASSERT_FALSE(third.dayRows.empty());
    // Noon of the week's third day: the server's and the store's zones move it by hours, never out of its week.
    const double noon = (third.weekInfo.startDate.secondsSince1970 + (2 * 24 + 12) * 3600.0) * 1000.0;
    coordinator->store()->send(MyScheduleAction::shiftChanged(noon));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->hasSections(); }, 10000)) << "the list empties at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasSections() && !list->isLoading(); }, 30000));
    QQuickItem *weeks = item(u"classicScheduleWeeks"_s);
    ASSERT_TRUE(weeks);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *header = item(u"classicWeekHeader2"_s);
            return header && std::abs(header->mapToItem(weeks, QPointF(0, 0)).y()) < 1.0;
        },
        10000))
        << "the third week is at the top";
    EXPECT_EQ(list->scrollToSectionId(), -1) << "the screen took the target";
    if (isPad()) {
        const QString firstDay = QString::number(third.dayRows.front().id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->selectedDayId() == firstDay; }, 10000))
            << "the tablet picks the first day of the shift's week, not of the list";
        EXPECT_TRUE(shows(u"classicDay%1"_s.arg(firstDay)));
    }
    picture(u"list-changedshift"_s);
}

// A week's "My Pay" opens the My Pay screen of that week, not the older earnings modal.
TEST_P(ClassicScheduleScreen, AWeeksMyPayOpensTheMyPayScreen)
{
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(shows(u"classicWeekMyPay0"_s)) << "Harbour Point has the pay integration";
    tap(u"classicWeekMyPay0"_s);
    ASSERT_TRUE(shows(u"myPayView"_s));
    EXPECT_FALSE(item(u"myPayModal"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sentTo("GET", u"/kv/rest/shifts/estimated-pay"_s) >= 1; }, 15000));
    EXPECT_TRUE(shows(u"myPayWarning"_s));
    picture(u"mypay"_s);
    QTest::qWait(300);
    tap(u"myPayClose"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return coordinator->presentedPage().isEmpty(); }, 8000));
    EXPECT_TRUE(shows(u"classicScheduleList"_s));
}

// A phone's tapped day asks which of its rows to open on a card over the list, which a screen reader then
// reads alone; a tap beside the card, Escape and Cancel each close it and open nothing.
TEST_P(ClassicScheduleScreen, ThePhonesRowChooserClosesOnATapBesideEscapeAndCancel)
{
    if (isPad())
        GTEST_SKIP() << "a tablet opens the day beside the list";
    signInToHarbourPoint();
    ASSERT_FALSE(HasFatalFailure());
    const auto found = dayWith(plainOwnShift);
    ASSERT_TRUE(found) << "the demo gives Eric plain shifts in the first three weeks";
    QQuickItem *cover = item(u"shellCover"_s);
    ASSERT_TRUE(cover);
    const auto chooserShows = [&] {
        QQuickItem *chooser = item(u"classicShiftChooser"_s);
        return chooser && chooser->isVisible();
    };
    const auto closedAndNothingOpened = [&] {
        if (!QTest::qWaitFor([&] { return !chooserShows(); }, 5000))
            return false;
        // The press that closed it reaches nothing beneath, nor does its release.
        QTest::qWait(500);
        return !chooserShows() && !item(u"classicDayDetailsPage"_s) && !cover->property("covered").toBool();
    };

    ASSERT_NO_FATAL_FAILURE(tapDay(found->first));
    ASSERT_TRUE(shows(u"classicShiftChooser"_s));
    EXPECT_TRUE(cover->property("covered").toBool()) << "a screen reader reads the list under the chooser";
    QQuickItem *card = item(u"classicShiftChooser"_s);
    EXPECT_EQ(card->width(), window->width() - 32);
    QTest::qWait(400);
    picture(u"shiftchooser"_s);
    const QRectF shown(card->mapToScene({0, 0}), card->size());
    const QPointF beside(window->width() / 2.0, window->height() - 24);
    ASSERT_FALSE(shown.contains(beside));
    tapWhenDrawn(window->contentItem(), beside);
    EXPECT_TRUE(closedAndNothingOpened()) << "a tap beside the chooser";

    ASSERT_NO_FATAL_FAILURE(tapDay(found->first));
    ASSERT_TRUE(shows(u"classicShiftChooser"_s));
    QTest::qWait(300);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(closedAndNothingOpened()) << "Escape";

    ASSERT_NO_FATAL_FAILURE(tapDay(found->first));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"classicShiftChooserCancel"_s));
    EXPECT_TRUE(closedAndNothingOpened()) << "Cancel";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ClassicScheduleScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
