// The to-do list as the demo employee meets it over a day: back in the app after a while its lists load
// again under the front's busy animation (fresh ones stay), a link that opens the module loads them afresh,
// and the create form shows the status a new to-do starts with.

#include "todosscreentest.h"
#include "app/support/pictures.h"

#include "mobilecore/util/notificationcenter.h"
#include "uicore/reveal/shellnotifications.h"
#include "support/pinnedmoment.h"
#include "kvkit/uicomponents/quickscene.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicomponents/theme/color.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Load counts below match GET requests against this path, and the failed-load test puts its error
// route on the same one. Tests compare a count with an earlier one, so the loads of the opening do
// not matter.
const QString listsPath = u"/kv/rest/qtl/new/todo"_s;

// Each test here runs on the phone and on the tablet layout, and asks isPhone() where the two
// differ. The helpers find their item anew on each call, so no pointer outlives a page that
// closes.
class ToDoListScreen : public ToDosScreenTest {
protected:
    // A spinner that does not exist reads the same as a hidden one. Waiting for it to go therefore
    // also succeeds before a load has begun, which is why tests wait for the request count first
    // and for the spinner second.
    [[nodiscard]] bool spinnerShows() const
    {
        QQuickItem *spinner = item(u"frontSpinner"_s);
        return spinner && spinner->isVisible();
    }

    /** The first to-do row of the list on show; 0 when it has none. */
    [[nodiscard]] std::int64_t firstListed() const
    {
        for (const todos::ToDoListRow &row : ctl()->listRows().items())
            if (row.kind == todos::ToDoListRow::toDo)
                return row.toDoId;
        // No row is a to-do, only headers or nothing. Callers compare this 0 with the detail's id
        // or take it to mean that the pane should be closed.
        return 0;
    }

    [[nodiscard]] bool chooserShows() const
    {
        // Absent and hidden both count as closed, so the check holds whether closing destroys the
        // chooser or only hides it.
        QQuickItem *chooser = item(u"toDoFilterChooser"_s);
        return chooser && chooser->isVisible();
    }

    /** A finger pulls the list well down and lets go, once it rests at its top. */
    void pullList()
    {
        QQuickItem *list = item(u"toDoList"_s);
        // A failed ASSERT leaves only this helper, not the test that called it. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_TRUE(list);
        ASSERT_TRUE(test::restsAtTop(list)) << "the list rests at its top";
        test::pullDown(window, list);
    }

    /** The banner the user sees: the list's own on a phone, the front's on a tablet. */
    [[nodiscard]] KVModuleLoadDataErrorView *banner() const
    {
        return isPhone() ? ctl()->loadDataErrorView() : ctl()->revealFrontViewController()->loadDataErrorBanner();
    }

    // Stands in for the shell's notice that the app is in front again. The window itself is not
    // touched, so only observers of the notice react.
    static void becomeActive()
    {
        NotificationCenter::defaultCenter().post(ShellNotifications::applicationDidBecomeActive(), nullptr);
    }
};

TEST_P(ToDoListScreen, BackInTheAppStaleListsLoadAgainUnderTheBusyAnimation)
{
    // The clock is pinned before the module opens, so the first load happens at 10:00 and the ages
    // below count from there: 10:01 is one minute, 10:06 is six.
    PinnedMoment moment(QTime(10, 0));
    ASSERT_NO_FATAL_FAILURE(openToDos());
    // The opening load must be over before the count is taken, or its request could be mistaken
    // for one caused by coming back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinnerShows(); }, 10000));
    const int loads = requestsMatching("GET", listsPath);

    // Back within a minute: what shows is fresh, nothing is asked.
    moment.moveDeviceTo(PinnedMoment::storeTime(QTime(10, 1)));
    becomeActive();
    // That nothing is sent cannot be waited for, so a request sent by mistake gets 300 ms to reach
    // the server before the count is compared.
    QTest::qWait(300);
    EXPECT_EQ(requestsMatching("GET", listsPath), loads);
    EXPECT_FALSE(spinnerShows());

    // Back after six minutes: the lists load again, the front busy until they are in.
    moment.moveDeviceTo(PinnedMoment::storeTime(QTime(10, 6)));
    becomeActive();
    // Checked with no wait in between: the spinner has to show by the time the post returns. A
    // handler that put the load off to a later turn of the event loop would fail here.
    EXPECT_TRUE(spinnerShows()) << "the front is busy while the lists load";
    // The module's own load is no store switch: the menu stays the user's meanwhile.
    EXPECT_TRUE(item(u"MagicMenuButton"_s)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsMatching("GET", listsPath) == loads + 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinnerShows(); }, 20000));
    EXPECT_FALSE(ctl()->showsProblemLoading());
    ASSERT_TRUE(shows(u"toDoRow 951"_s));

    // A pull on the list is busy the same way.
    ASSERT_NO_FATAL_FAILURE(pullList());
    // The clock still stands at 10:06, the minute of the load before, so these lists are fresh. A
    // pull asks all the same, unlike coming back to the app.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsMatching("GET", listsPath) == loads + 2; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinnerShows(); }, 20000));
}

// The list is pulled as the older lists are: an arrow turns in the gap above the rows over the last load's date,
// and a finger that lifts with the rows 60 points down loads the lists again; at 59 points nothing is asked.
TEST_P(ToDoListScreen, APullOfSixtyPointsLoadsTheListsAgainAndFiftyNineDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinnerShows(); }, 10000));
    QQuickItem *list = item(u"toDoList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::restsAtTop(list));
    const int loads = requestsMatching("GET", listsPath);
    // Both lambdas search from the window's content item when they are called, so they read the
    // arrow and the line as they stand in the middle of the pull.
    const auto arrowTurn = [&] { return test::refreshArrowTurn(window->contentItem()); };
    const auto updatedLine = [&] { return test::refreshUpdatedLine(window->contentItem()); };

    // The expected turns fit an arrow that turns over the 44 points from 16 to 60. At 59 points
    // that is (59 - 16) / 44 of 180, about 175.9 degrees; at 60 it is the full 180. The tolerance
    // is far smaller than the 4.1 degrees between them.
    ASSERT_TRUE(test::pullDownBy(window, list, 59, [&] {
        EXPECT_NEAR(arrowTurn(), 180.0 * 43 / 44, 1e-6);
        EXPECT_TRUE(updatedLine().startsWith(u"Updated "_s)) << updatedLine().toStdString();
    }));
    // The second pull is measured from the top, so the list has to be back at rest first; a
    // leftover offset would change how far the 60 points carry the rows.
    ASSERT_TRUE(test::restsAtTop(list));
    QTest::qWait(300);
    EXPECT_EQ(requestsMatching("GET", listsPath), loads) << "59 points ask for nothing";

    ASSERT_TRUE(test::pullDownBy(window, list, 60, [&] { EXPECT_NEAR(arrowTurn(), 180.0, 1e-6); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsMatching("GET", listsPath) == loads + 1; }, 20000));
}

TEST_P(ToDoListScreen, ALinkThatOpensTheModuleLoadsTheListsAfresh)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(landingModule));
    // The module's screen has to be gone before the link arrives. Otherwise the link would find
    // the module open, and the test would not show what opening it does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"toDosModuleScreen"_s); }, 10000));
    const int loads = requestsMatching("GET", listsPath);

    // The lists loaded a moment ago are fresh, yet the to-do linked may be new: they are asked again.
    NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        QVariantMap{{u"action_type"_s, u"ToDo_Assigned"_s}, {u"long_action_id"_s, 952}});
    ASSERT_TRUE(shows(u"toDosModuleScreen"_s));
    // ctl() is tested first because the module was closed and its controller may not be there yet
    // on the first polls; detail() is read only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && detail()->toDoId() == 952; }, 30000));
    // At least one more load is required, not exactly one, so the test leaves open whether opening
    // the module and following the link each ask.
    EXPECT_GE(requestsMatching("GET", listsPath), loads + 1);
}

TEST_P(ToDoListScreen, ANewToDoShowsItsStatusNotStartedAndFixed)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    ASSERT_TRUE(shows(u"formRow_status"_s));
    const FormRow *status = form()->form()->row(u"status"_s);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->value, u"Not Started"_s);
    EXPECT_FALSE(status->enabled) << "only the assignee moves it on, once it exists";
    EXPECT_EQ(form()->form()->row(u"priority"_s)->value, u"Normal"_s);

    // A tap changes nothing.
    tap(u"formRow_status"_s);
    QTest::qWait(200);
    // The row is looked up again by its key, so this does not rest on the pointer taken before the
    // tap. The draft is checked next, as it holds the status itself and not the text shown for it.
    EXPECT_EQ(form()->form()->row(u"status"_s)->value, u"Not Started"_s);
    EXPECT_EQ(form()->draft()->status, older::ToDoItemDTO::notStartedStatus);
    shot(u"create-status"_s);
}

TEST_P(ToDoListScreen, OnATabletTheDetailPaneShowsTheSelectedRowOfTheListOnShow)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    if (isPhone()) {
        // A to-do that opened by itself would do so shortly after the load, so the phone gets a
        // moment before the detail is checked to be still closed.
        QTest::qWait(300);
        EXPECT_FALSE(detail()->isOpen()) << "a phone opens a to-do only on a tap";
        return;
    }
    // After the load: the first to-do of the list.
    EXPECT_EQ(detail()->toDoId(), firstListed());
    ASSERT_TRUE(shows(u"toDoDetailSubject"_s));
    shot(u"pad-first-row"_s);

    // A tapped one, then the other list, which opens on its first; back, the one tapped shows again.
    tap(u"toDoRow 952"_s);
    // The id alone does not tell that the to-do's own request has ended, so the wait also needs
    // the request idle before the next tap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->toDoId() == 952 && !detail()->request()->isBusy(); }, 20000));
    tap(u"toDoSegment 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->segment() == 1; }, 5000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return detail()->toDoId() == firstListed() && !detail()->request()->isBusy(); }, 20000));
    // The second segment lists to-dos the user created, so the one its pane opened on must be
    // among them.
    EXPECT_TRUE(model().isCurrentUserTheCreatorOf(*model().findCachedToDoItemWithID(detail()->toDoId())));
    tap(u"toDoSegment 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->segment() == 0; }, 5000));
    // The first segment returns to 952 and not to its first row, so the selection outlives a visit
    // to the other segment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->toDoId() == 952 && !detail()->request()->isBusy(); }, 20000));

    // Another filter forgets it: the first to-do the filter leaves, and none when it leaves none.
    tap(u"toDoFilterButton"_s);
    ASSERT_TRUE(shows(u"toDoFilter 0"_s));
    tap(u"toDoFilter 4"_s);
    tap(u"toDoFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->filter() == 4; }, 5000));
    // Read only once the filter is in force, since before that the rows would still be those of
    // the unfiltered list. It is 0 when the filter leaves no to-do.
    const std::int64_t high = firstListed();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // With nothing left the pane has to close; otherwise it has to show the first to-do
            // left. Either way its request must have ended.
            return (high == 0 ? !detail()->isOpen() : detail()->toDoId() == high) && !detail()->request()->isBusy();
        },
        20000));
    tap(u"toDoFilterButton"_s);
    ASSERT_TRUE(shows(u"toDoFilter 0"_s));
    tap(u"toDoFilter 0"_s);
    tap(u"toDoFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->filter() == 0; }, 5000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return detail()->toDoId() == firstListed() && !detail()->request()->isBusy(); }, 20000));
    // The wait above already asks for the first row. This one makes sure that the first row is not
    // 952 itself, in which case a remembered selection would look just like a forgotten one.
    EXPECT_NE(detail()->toDoId(), 952) << "the row tapped before the filter is forgotten";
}

TEST_P(ToDoListScreen, TheRecurrenceEditorReadsItsChoicesByName)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    tap(u"formRow_recurrence"_s);
    ASSERT_TRUE(shows(u"toDoRecurrenceEditor"_s));

    // Monthly, every 2 months, by week: the week reads "1st" to "last", the weekday its long name.
    tap(u"toDoRecurrenceKind 2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->kind() == 2; }, 5000));
    ASSERT_TRUE(shows(u"toDoRecurrenceIntervalText"_s));
    EXPECT_EQ(item(u"toDoRecurrenceIntervalText"_s)->property("text").toString(), u"Every month"_s);
    // Key clicks sent to the window go to the item with active focus, so the stepper must hold it.
    // One Up then takes the interval from 1 to 2, and the text gains its number and its plural.
    item(u"toDoRecurrenceInterval"_s)->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->interval() == 2; }, 5000));
    EXPECT_EQ(item(u"toDoRecurrenceIntervalText"_s)->property("text").toString(), u"Every 2 months"_s);
    // The kit's stepper: a tap on its plus and on its minus steps it each way; a screen reader reads the
    // number with what it counts, and the buttons by what they do.
    tap(u"toDoRecurrenceIntervalIncrease"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->interval() == 3; }, 5000));
    EXPECT_EQ(item(u"toDoRecurrenceIntervalText"_s)->property("text").toString(), u"Every 3 months"_s);
    // The name joins the visible text and the bare number, hence the 3 twice; the minus button's
    // name puts its action before that same text.
    EXPECT_EQ(test::readAsScreenReader(item(u"toDoRecurrenceInterval"_s)).name, u"Every 3 months, 3"_s);
    EXPECT_EQ(test::readAsScreenReader(item(u"toDoRecurrenceIntervalDecrease"_s)).name, u"Decrease, Every 3 months"_s);
    tap(u"toDoRecurrenceIntervalDecrease"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->interval() == 2; }, 5000));
    EXPECT_EQ(item(u"toDoRecurrenceRepeatTitle"_s)->property("text").toString(), u"Repeat by"_s);
    EXPECT_EQ(item(u"toDoRecurrenceByWeek"_s)->property("text").toString(), u"Day of Week"_s);
    tap(u"toDoRecurrenceByWeek"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->byWeek(); }, 5000));
    ASSERT_TRUE(shows(u"toDoRecurrenceWeek"_s));
    EXPECT_EQ(item(u"toDoRecurrenceWeek"_s)->property("displayText").toString(), u"1st"_s);
    EXPECT_EQ(item(u"toDoRecurrenceDay"_s)->property("displayText").toString(), u"Sunday"_s);
    EXPECT_EQ(editor()->valueText(), u"The 1st Sunday"_s);
    // The last week of the month.
    item(u"toDoRecurrenceWeek"_s)->forceActiveFocus();
    // The week starts at 1, shown as "1st". Four Downs lead over 2, 3 and 4 to 5, which reads
    // "last" and not "5th".
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(window, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->week() == 5; }, 5000));
    EXPECT_EQ(item(u"toDoRecurrenceWeek"_s)->property("displayText").toString(), u"last"_s);
    EXPECT_EQ(editor()->valueText(), u"The last Sunday"_s);
    shot(u"recurrence-monthly"_s);

    // Yearly by day: the 13th of March reads its ordinal and its month by name.
    tap(u"toDoRecurrenceKind 3"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->kind() == 3; }, 5000));
    ASSERT_TRUE(shows(u"toDoRecurrenceMonth"_s));
    // This box offered weekdays in the monthly form and offers days of the month here. The month
    // box, waited for above, shows that the yearly form is up before keys are sent.
    item(u"toDoRecurrenceDay"_s)->forceActiveFocus();
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(window, Qt::Key_Down);
    item(u"toDoRecurrenceMonth"_s)->forceActiveFocus();
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(window, Qt::Key_Down);
    // Days count from 1 and months from 0: twelve Downs lead from 1 to 13, and two lead from 0 to
    // 2, which is March.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->day() == 13 && editor()->month() == 2; }, 5000));
    EXPECT_EQ(item(u"toDoRecurrenceDay"_s)->property("displayText").toString(), u"13th"_s);
    EXPECT_EQ(editor()->valueText(), u"The 13th of March"_s);
    tap(u"toDoRecurrenceDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->isOpen(); }, 5000));
    // The form's text joins the rule and its end. The end was never touched, so it is the one
    // to-do the editor starts with, and the two months chosen under monthly leave no trace in
    // "every year".
    EXPECT_EQ(form()->form()->row(u"recurrence"_s)->value, u"Repeats every year on the 13th of March for 1 to-do"_s);
}

TEST_P(ToDoListScreen, TheFormsThumbnailsGoThreeARowOnAPhoneAndFiveOnATablet)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_NO_FATAL_FAILURE(putPicture(u"shelf.png"_s, {64, 48}));
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    for (int i = 1; i <= 7; ++i) {
        tap(u"toDoAddPhoto"_s);
        ASSERT_TRUE(shows(u"toDoPhotoChoice 0"_s));
        tap(u"toDoPhotoChoice 0"_s);
        // The next photo is added only when this one is listed and prepared. The same picture is
        // picked seven times and still makes seven entries, as duplicates are kept.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return form()->photoRows().items().size() == i && !form()->photos()->preparing(); }, 20000))
            << "photo " << i;
    }
    // The rows the seven thumbnails take, each as wide as its share of the row.
    ASSERT_TRUE(shows(u"toDoFormPhoto 6"_s));
    QQuickItem *rows = item(u"toDoFormPhotoRows"_s);
    ASSERT_TRUE(rows);
    // Seven photos make rows of 3, 3 and 1 on a phone, starting at photos 0, 3 and 6. On a tablet
    // they make rows of 5 and 2, starting at 0 and 5. The distinct y positions collected below
    // count those rows.
    const int perRow = isPhone() ? 3 : 5;
    QSet<qreal> tops;
    for (int i = 0; i < 7; ++i) {
        QQuickItem *photo = item(u"toDoFormPhoto %1"_s.arg(i));
        ASSERT_TRUE(photo) << i;
        tops << photo->y();
        EXPECT_EQ(photo->x() == 0, i % perRow == 0) << "photo " << i << " starts a row";
    }
    EXPECT_EQ(tops.size(), isPhone() ? 3 : 2);
    // Up to 8 points per thumbnail may go to gaps. In a row 375 points wide with three thumbnails,
    // each must be at least (375 - 24) / 3 = 117 points wide.
    EXPECT_GE(item(u"toDoFormPhoto 0"_s)->width() * perRow, rows->width() - 8 * perRow);
    shot(u"form-thumbnails"_s);
}

TEST_P(ToDoListScreen, TheFilterTakesEffectOnDoneAndCancelLeavesTheListAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    const int rowsBefore = int(ctl()->listRows().items().size());
    tap(u"toDoFilterButton"_s);
    ASSERT_TRUE(shows(u"toDoFilterChooser"_s));
    ASSERT_TRUE(shows(u"toDoFilter 4"_s));
    // A choice alone changes nothing; Cancel closes the chooser as the list was.
    tap(u"toDoFilter 4"_s);
    QTest::qWait(200);
    EXPECT_EQ(ctl()->filter(), 0);
    EXPECT_TRUE(chooserShows());
    tap(u"toDoFilterCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chooserShows(); }, 5000));
    EXPECT_EQ(ctl()->filter(), 0);
    EXPECT_EQ(int(ctl()->listRows().items().size()), rowsBefore);

    // Opened again it marks the filter in force; Done with another applies it.
    tap(u"toDoFilterButton"_s);
    ASSERT_TRUE(shows(u"toDoFilter 0"_s));
    // The mark is part of the button's text, so the choice cancelled before must not have stayed
    // behind as the marked one.
    EXPECT_TRUE(item(u"toDoFilter 0"_s)->property("text").toString().startsWith(u"✓"_s));
    tap(u"toDoFilter 2"_s);
    tap(u"toDoFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->filter() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chooserShows(); }, 5000));
    for (const todos::ToDoListRow &row : ctl()->listRows().items())
        if (row.kind == todos::ToDoListRow::toDo)
            EXPECT_EQ(model().findCachedToDoItemWithID(row.toDoId)->status, older::ToDoItemDTO::notStartedStatus);
}

TEST_P(ToDoListScreen, ThePhotosPickedForAToDoAreNotKeptOnceTheModuleGoes)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_NO_FATAL_FAILURE(putPicture(u"crate.png"_s, {64, 48}));
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"toDoSubjectField"_s, u"Stack the crates"_s));
    tap(u"toDoAddPhoto"_s);
    ASSERT_TRUE(shows(u"toDoPhotoChoice 0"_s));
    tap(u"toDoPhotoChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form()->photoRows().items().size() == 1 && !form()->photos()->preparing(); }, 20000));
    // The path is taken while the form is open and its draft still holds the photo. QFile needs a
    // local path, not the file URL the draft carries.
    const QString file = QUrl(form()->draft()->photoInfo->at(0).fileURL.value_or(QString())).toLocalFile();
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    tap(u"toDoFormDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 20000));
    EXPECT_TRUE(QFile::exists(file)) << "kept while the module is open";

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(landingModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"toDosModuleScreen"_s); }, 10000));
    // The screen disappearing and the file being removed are awaited separately, so the removal
    // may come a little after the screen is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(file); }, 10000)) << "gone with the module";
}

TEST_P(ToDoListScreen, AFailedLoadKeepsTheListsAndShowsTheBannerWithTheLastLoadsDate)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    EXPECT_EQ(banner()->height(), 0) << "fresh lists need no banner";

    // The failing route is added only after a load has succeeded. Without that load there would be
    // no rows to keep and no date for the banner to show.
    server.addRoute(
        testserver::Method::Get, listsPath,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"Down for maintenance"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(pullList());
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner()->height() > 0; }, 20000));
    EXPECT_TRUE(banner()->descriptionText().startsWith(u"Last Updated "_s))
        << banner()->descriptionText().toStdString();
    EXPECT_TRUE(shows(u"toDoRow 951"_s)) << "the lists of the last load stay";
    if (isPhone())
        EXPECT_TRUE(shows(u"toDoProblemLoading"_s));
    else
        EXPECT_EQ(ctl()->loadDataErrorView()->height(), 0) << "a tablet shows the front's banner alone";
    shot(u"list-load-failed"_s);
}

TEST_P(ToDoListScreen, TheStoreChangedNoticeDropsWhatShowsAndLoadsAfresh)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    tap(u"toDoRow 952"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->toDoId() == 952 && !detail()->request()->isBusy(); }, 20000));
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    const int loads = requestsMatching("GET", listsPath);

    // The detail and the form were opened first so that the notice has something to drop. The form
    // is checked right after the post, so it must close while the notice is being handled and not
    // after the new load.
    NotificationCenter::defaultCenter().post(ShellNotifications::revealFrontDidStoreChanged(), nullptr);
    EXPECT_FALSE(form()->isOpen()) << "the form of the store left behind closes";
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsMatching("GET", listsPath) == loads + 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinnerShows(); }, 20000));
    if (isPhone())
        EXPECT_FALSE(detail()->isOpen()) << "the list shows, not the old store's to-do";
    else
        ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->toDoId() == firstListed(); }, 20000));
}

TEST_P(ToDoListScreen, EndingOnADateOpensItsMonthGridAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    tap(u"formRow_recurrence"_s);
    ASSERT_TRUE(shows(u"toDoRecurrenceEditor"_s));
    // Daily every weekday: no number to choose, the text greyed.
    tap(u"toDoRecurrenceByWeek"_s);
    // The same switch means something else in each kind: here, under daily, it gives every
    // weekday, while under monthly it picks a weekday of a week.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->byWeek(); }, 5000));
    EXPECT_EQ(item(u"toDoRecurrenceValue"_s)->property("text").toString(), u"Every weekday"_s);
    EXPECT_EQ(item(u"toDoRecurrenceValue"_s)->property("color").value<QColor>(), Color::disabledTextColor());

    tap(u"toDoRecurrenceEndOn"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->endsOnDate(); }, 5000));
    // Nothing but the choice of ending on a date was tapped, so the picker has to open by itself.
    // Done then closes it without a day being tapped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->endDatePicker() != nullptr; }, 5000));
    ASSERT_TRUE(shows(u"datePickerPage"_s));
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->endDatePicker(); }, 5000));
    // Back to after a number of to-dos: one, and no grid.
    tap(u"toDoRecurrenceEndAfter"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->endsOnDate(); }, 5000));
    EXPECT_EQ(editor()->occurrences(), 1);
    EXPECT_FALSE(editor()->endDatePicker());
}

TEST_P(ToDoListScreen, AnEditThatMovesTheToDoOutOfTheListMovesATabletsPaneOn)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    tap(u"toDoRow 951"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->toDoId() == 951 && !detail()->request()->isBusy(); }, 20000));
    tap(u"toDoEditButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    // Due two months ahead: further than the list shows.
    tap(u"formRow_due"_s);
    ASSERT_TRUE(shows(u"datePickerPage"_s));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(shows(u"datePickerNextMonth"_s));
        tap(u"datePickerNextMonth"_s);
    }
    // Each month has a 15th, and two months ahead it always lies in the future, so the tap works
    // whatever day the test runs on.
    ASSERT_TRUE(shows(u"datePickerDay_15"_s));
    tap(u"datePickerDay_15"_s);
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->dueDatePicker(); }, 5000));
    // The spy is set up before Done is tapped; a signal sent during the tap would otherwise go
    // unseen.
    QSignalSpy updated(form(), &todos::ToDoFormViewController::updated);
    tap(u"toDoFormDone"_s);
    // wait() only sees signals sent after it is called. The count is looked at first, or an update
    // that came during the tap would end in a 20 second timeout.
    ASSERT_TRUE(updated.count() > 0 || updated.wait(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 20000));
    if (isPhone()) {
        EXPECT_EQ(detail()->toDoId(), 951) << "a phone stays on the to-do it edited";
        return;
    }
    // Both conditions are needed: until the lists are in again, 951 may still be the first row,
    // and the pane would match it without having moved.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return detail()->toDoId() != 951 && detail()->toDoId() == firstListed(); }, 20000));
}

TEST_P(ToDoListScreen, TheAssigneesStatusReadsOrangeWhileNotStarted)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    tap(u"toDoRow 951"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->toDoId() == 951 && !detail()->request()->isBusy(); }, 20000));
    tap(u"toDoEditButton"_s);
    ASSERT_TRUE(shows(u"formValue_status"_s));
    const auto statusColour = [&] { return item(u"formValue_status"_s)->property("color").value<QColor>(); };
    EXPECT_EQ(item(u"formValue_status"_s)->property("text").toString(), u"Not Started"_s);
    EXPECT_EQ(statusColour(), Color::orangeBackgroundColor());
    tap(u"formRow_status"_s);
    // One tap moves the status a step on without opening a chooser, and its colour changes along
    // with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->form()->row(u"status"_s)->value == u"In Progress"_s; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusColour() == Color::darkTextColor(); }, 5000));
    // Cancel drops the step to In Progress, so the to-do on the server is not changed by this
    // test.
    tap(u"toDoFormCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 5000));

    // A new to-do's status is nobody's to change: greyed.
    if (isPhone()) {
        tap(u"toDoDetailBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen(); }, 5000));
    }
    tap(u"toDoAddButton"_s);
    // The edit form has the same rows, so the wait also asks for a form that is not editing before
    // the colour is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->isOpen() && !form()->editing(); }, 5000));
    ASSERT_TRUE(shows(u"formValue_status"_s));
    EXPECT_EQ(statusColour(), Color::disabledTextColor());
}

TEST_P(ToDoListScreen, NoAlertAndNoRecurrenceReadGreyedUntilOneIsSet)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->isOpen() && !form()->editing(); }, 5000));
    const auto colourOf
        = [&](const QString &key) { return item(u"formValue_"_s + key)->property("color").value<QColor>(); };
    ASSERT_TRUE(shows(u"formValue_alert"_s));
    ASSERT_TRUE(shows(u"formValue_due"_s));
    // The due date serves as the measure of an ordinary value, so the checks below hold on to no
    // particular colour for a row that is set.
    const QColor valueColour = colourOf(u"due"_s);
    for (const QString &key : {u"alert"_s, u"recurrence"_s}) {
        EXPECT_EQ(item(u"formValue_"_s + key)->property("text").toString(), u"None Listed"_s) << key.toStdString();
        EXPECT_EQ(colourOf(key), Color::disabledTextColor()) << key.toStdString();
    }

    // Set, each reads as the form's other values.
    tap(u"formRow_alert"_s);
    ASSERT_TRUE(shows(u"toDoAlertDone"_s));
    // Done without touching the picker takes the alert it offers, which is enough to turn "None
    // Listed" into a value. The recurrence below is set the same way.
    tap(u"toDoAlertDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->alertPickerOpen(); }, 5000));
    EXPECT_EQ(colourOf(u"alert"_s), valueColour);
    tap(u"formRow_recurrence"_s);
    ASSERT_TRUE(shows(u"toDoRecurrenceDone"_s));
    tap(u"toDoRecurrenceDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->isOpen(); }, 5000));
    EXPECT_EQ(colourOf(u"recurrence"_s), valueColour);

    // Removed again, the alert reads greyed once more.
    tap(u"formRow_alert"_s);
    ASSERT_TRUE(shows(u"toDoAlertRemove"_s));
    tap(u"toDoAlertRemove"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return colourOf(u"alert"_s) == Color::disabledTextColor(); }, 5000));
}

// Each test above is run once per layout listed here, with screenLayoutName supplying the suffix
// of its name. A further layout would have to fit the phone or tablet expectations that the tests
// choose by isPhone().
INSTANTIATE_TEST_SUITE_P(Devices, ToDoListScreen, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
