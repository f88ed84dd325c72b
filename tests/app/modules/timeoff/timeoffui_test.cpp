// Drives the real app offscreen against the demo store: the demo employee signs in, opens Time Off &
// Requests from the side menu and finds his requests of every kind with the balance block; then picks two
// requests in edit mode and deletes them, the server keeping the approved one, which the partial-failure
// alert reports. Phone and tablet, with pictures.

#include "app/main/demoappscreentest.h"
#include "app/support/selectedbackground.h"

#include "shell/launch/kvappdelegate.h"
#include "mobilecore/util/notificationcenter.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "uicore/reveal/shellnotifications.h"
#include "timeoffdemoprofile.h"
#include "timeoff/monthcalendargrid.h"
#include "timeoff/requestshelper.h"
#include "timeoff/requestsmodel.h"
#include "timeoff/requestsdelegateimpl.h"
#include "timeoff/requestsmasterlistviewcontroller.h"
#include "uicore/choosers/kvchooserviewcontroller.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/color.h"
#include "uicomponents/modifiers/tapguard.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "support/pageviews.h"
#include "support/pinnedmoment.h"
#include "support/scopeddevicezone.h"
#include "support/testenv.h"
#include "support/warningrecorder.h"
#include "dto/calendar/storecalendar.h"
#include "foundation/kvdatetime.h"
#include "testserver/fixtures.h"
#include "testserver/routes/demostate.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTimeZone>
#include <QTranslator>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

// Drives the app's own QML screens through a fixture that starts the app against the demo server,
// signs in, opens the module from the side menu and waits until its first load has ended. The
// tests then tap items found by object name and check two sides: what the items draw and what the
// controllers hold. Server routes and demo lists are shared state, so a test that needs different
// data changes them in the hook before sign-in, or before the load that has to see them. Signal
// spies are set up before the step that fires them. The cases run once for the phone layout and
// once for the tablet layout.
Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TimeOffPlugin)

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Number by which the side menu knows the module: openTimeOff() builds the row name sideMenuRow_18
// from it and then waits for selectedModuleId() to become the same number.
constexpr int timeOffModule = 18;

// Helpers shared by the tests below. They look items and controllers up afresh on each call,
// because the screens behind the names come and go. The helpers returning void use ASSERT macros,
// which leave just the helper itself; a caller has to wrap them in ASSERT_NO_FATAL_FAILURE or it
// runs on after a failed step.
class TimeOffScreen : public DemoAppScreenTest {
protected:
    /** An entry of the create menu: a tablet's is a row of the shared popover menu. */
    [[nodiscard]] QString createMenuItem(int index) const
    {
        // The index is the entry's place in the menu as shown, not a fixed number for a kind. With
        // four kinds on offer Request Off is entry 3; once paid time off is withheld it is entry
        // 2. The parentheses are needed because + binds tighter than the conditional operator.
        return (GetParam().idiom == UserInterfaceIdiom::pad ? u"popoverMenuRow_"_s : u"createMenuItem_"_s)
            + QString::number(index);
    }
    // Taken from the screen item's controller property at each call, and null while the module's
    // screen does not exist. The wait at the end of openTimeOff() relies on that null; after it
    // the tests use the pointer directly.
    [[nodiscard]] RequestsMasterListViewController *ctl() const
    {
        QQuickItem *screen = item(u"timeOffModuleScreen"_s);
        return screen ? screen->property("controller").value<RequestsMasterListViewController *>() : nullptr;
    }

    // Request ids in the order the list shows them. No controller and an empty list both give an
    // empty result, so a test that waits for the list to become empty also has to check that no
    // load is running.
    [[nodiscard]] QList<qint64> rows() const
    {
        QList<qint64> ids;
        if (ctl())
            for (const TimeOffRequestRow &row : ctl()->requestRows().items())
                ids << row.requestId;
        return ids;
    }

    /** The alert queue showing an alert over the screen or a screen holding it; none while none shows. */
    [[nodiscard]] AlertPresenter *shownAlert() const
    {
        // Climbs from the module's screen through its parents and takes the nearest presenter that
        // is visible, so an alert raised by an enclosing screen is found too. Ask again after each
        // step instead of keeping the pointer: null is how the tests see that the alert has
        // closed.
        for (QQuickItem *at = item(u"timeOffModuleScreen"_s); at; at = at->parentItem())
            if (AlertPresenter *alerts = ScreenAlertPresenter::alertPresenter(at); alerts && alerts->isVisible())
                return alerts;
        return nullptr;
    }

    // A missing item and an item without text both read as an empty string. Where the difference
    // matters, the caller first checks with shows() that the item is there.
    [[nodiscard]] QString textOf(const QString &objectName) const
    {
        QQuickItem *found = item(objectName);
        return found ? found->property("text").toString() : QString();
    }

    // Costs 400 ms of real time before the picture is taken, and the steps after it gain the same
    // settling time, so removing a shot also changes the timing of what follows.
    void shot(const QString &name)
    {
        QTest::qWait(400); // animations settle
        picture(u"timeoff"_s, name);
    }

    /** Types into the open text editor what it is to hold, in place of what it held. */
    void typeInEditor(const QString &text)
    {
        ASSERT_TRUE(shows(u"textEditorArea"_s));
        QQuickItem *area = item(u"textEditorArea"_s);
        area->forceActiveFocus();
        // Select all and Delete empty the editor by key events first. Without them the second text
        // of the form test would be typed onto the first, giving "Family trip" and "Family trip,
        // two days" in one string.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Delete);
        ASSERT_NO_FATAL_FAILURE(type(u"textEditorArea"_s, text));
        // The editor has to hold exactly the new text before the caller taps Done, because Done
        // hands on whatever the editor holds at that moment.
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->property("text").toString() == text; }, 5000))
            << area->property("text").toString().toStdString();
    }

    /** The month section and item of the calendar cell of a day key ("M/d/yyyy"); -1s when not shown. */
    [[nodiscard]] std::pair<int, int> cellOf(const QString &key) const
    {
        // Needs the module's screen, since ctl() is used unchecked, but not the calendar: without
        // one the month list is empty and the result is the pair of -1. The two indexes are the
        // ones in the calendar's object names, so section 1 and item 4 lead to calendarDay_1_4.
        RequestsCalendarViewController *calendar = ctl()->calendar();
        const QList<RequestsCalendarMonth> months
            = calendar ? calendar->monthRows().items() : QList<RequestsCalendarMonth>();
        for (int m = 0; m < months.size(); ++m)
            for (int i = 0; i < months[m].days.size(); ++i) {
                // A month's section also has cells that belong to the neighbouring months, marked
                // as not active. Skipping them makes the answer the cell in the day's own month,
                // the one that carries markers.
                const auto day = months[m].days[i].value<RequestsCalendarDay>();
                if (day.active && day.key == key)
                    return {m, i};
            }
        // Callers must check the month for -1 before using it as an index into the month rows.
        return {-1, -1};
    }

    /** The object name of the first shift marker on the calendar; empty when no active day has a shift. */
    [[nodiscard]] QString firstShiftMarker() const
    {
        // Searches section by section and day by day. The closing _0 in the name stands for the
        // first shift of that day, so a hit in section 1, item 4 gives calendarShift_1_4_0. The
        // name can be known before the marker exists as an item; bringIntoView() then makes it
        // appear.
        RequestsCalendarViewController *calendar = ctl()->calendar();
        const QList<RequestsCalendarMonth> months
            = calendar ? calendar->monthRows().items() : QList<RequestsCalendarMonth>();
        for (int m = 0; m < months.size(); ++m)
            for (int i = 0; i < months[m].days.size(); ++i) {
                const auto day = months[m].days[i].value<RequestsCalendarDay>();
                if (day.active && !day.shiftTitles.isEmpty())
                    return u"calendarShift_%1_%2_0"_s.arg(m).arg(i);
            }
        return {};
    }

    /** Scrolls the calendar until the named item stands in the upper part of the view. */
    void bringIntoView(const QString &objectName)
    {
        QQuickItem *months = item(u"calendarMonths"_s);
        ASSERT_TRUE(months);
        // A cell far from the visible part may have no item yet, so the view moves on in steps of
        // 300 points until the name can be found, for at most 40 steps or 12000 points. The search
        // runs downwards, so a target above the current place must still exist as an item.
        for (int attempt = 0; attempt < 40 && !item(objectName); ++attempt) {
            months->setProperty("contentY", months->property("contentY").toDouble() + 300);
            QTest::qWait(50);
        }
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        // The target's place is measured against the moving content and not against the view, so
        // the result is a scroll position and does not depend on how far the calendar is scrolled
        // already.
        auto *content = months->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(content);
        const QPointF at = target->mapToItem(content, QPointF(0, 0));
        // Leaves 60 points above the target. A target at 850 scrolls the content to 790; one at 40
        // would give -20 and is held at 0, the top of the content.
        months->setProperty("contentY", std::max(0.0, at.y() - 60));
        QTest::qWait(150);
    }

    // Holds the left button down long enough to count as a press and hold. Works for a day cell
    // and for a marker in one; the item must be in view, since the press goes to a point of the
    // window.
    void longPress(const QString &objectName)
    {
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        // Ten points above the lower edge: in a day cell that is away from the markers, which
        // stack from the top, and in a marker 27 points high it is 17 points down and still
        // inside.
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() - 10)).toPoint();
        // As a finger does: on a day that has come to rest after the scroll that brought it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return TapGuard::takesTapAt(window, at); }, 5000));
        QTest::mouseMove(window, at, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, at, 16);
        // Longer than Qt's default press-and-hold interval of 800 ms, so the hold is recognised
        // before the button comes up.
        QTest::qWait(1200);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at, 16);
    }

    /** `beforeSignIn` may change what the demo store holds before the app first asks for it. */
    void openTimeOff(const std::function<void()> &beforeSignIn = {})
    {
        ASSERT_NO_FATAL_FAILURE(startApp(u"timeoff"_s, false));
        // Runs when the app graph exists, which one caller needs to reach the registry, but before
        // sign-in, so the first load of the requests already meets the changed routes and lists.
        if (beforeSignIn)
            beforeSignIn();
        ASSERT_TRUE(signIn());
        RevealRearViewController *menu = graph->sideMenu();
        RevealContainer *container = menu->revealViewController();
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        const QString row = u"sideMenuRow_%1"_s.arg(timeOffModule);
        ASSERT_TRUE(shows(row));
        tap(row);
        // The module choice is confirmed before the menu is closed. Closing it at once could hide
        // a tap that was not taken, and the failure would then show up later as a missing screen.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == timeOffModule; }, 5000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(shows(u"timeOffModuleScreen"_s));
        // Loaded and idle are both required: the first says that a load has ended, the second that
        // no other one is about to replace the rows. The wait must also end after a failed load,
        // as two tests break a route before sign-in and still come through here.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return ctl() && ctl()->loaded() && !ctl()->loadRequest()->isBusy(); }, 30000));
    }
};

// One delete covers two requests with different outcomes: 9811 goes and 9821 stays. The test
// checks that the list follows the server's answer, and not the user's choice, and that edit mode
// ends although part of the delete was refused.
TEST_P(TimeOffScreen, TheEmployeesRequestsWithBalancesAndABulkDeleteTheServerPartlyRefuses)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    // The order is not that of the ids. The rows whose days are checked below start 3, 5, 7 and 24
    // days from today, which is the order they stand in here.
    EXPECT_EQ(rows(), (QList<qint64>{9822, 9811, 9812, 9821, 9823}));
    EXPECT_EQ(ctl()->moduleTitle(),
        GetParam().idiom == UserInterfaceIdiom::pad ? u"Time Off/Requests"_s : u"Time Off & Requests"_s);
    // Every kind and state, the paid ones with their reason type.
    const auto &items = ctl()->requestRows().items();
    EXPECT_EQ(items[0].title, u"Paid Time Off - Sick"_s);
    EXPECT_EQ(items[0].status, u"Denied"_s);
    EXPECT_FALSE(items[0].deletable) << "a denied request cannot be deleted";
    EXPECT_EQ(items[1].title, u"Request to Work"_s);
    EXPECT_EQ(items[2].title, u"Request Off"_s);
    EXPECT_EQ(items[3].title, u"Paid Time Off - Vacation"_s);
    EXPECT_EQ(items[3].status, u"Approved"_s);
    EXPECT_EQ(items[4].title, u"Unpaid Time Off"_s);
    EXPECT_EQ(items[4].status, u"Pending Approval"_s);
    // Requests with chosen shifts read their days by month, day and year and their shifts' names, even in a
    // store whose requests carry times of day; a day in the store's zone is one day, though the server's
    // zone starts it the evening before. Only time off has a state.
    const auto day = [](int days) { return testToday().addDays(days).toString(u"MMM d, yyyy"_s); };
    // Names of a row's parts are the part and the request id with a space between, for example
    // "requestDates 9811".
    const auto shown = [this](const QString &what, qint64 id) { return textOf(u"%1 %2"_s.arg(what).arg(id)); };
    // What a row has to read. An empty status means that the badge must be hidden and its text
    // empty, as for the two requests that are not time off.
    struct Expected {
        qint64 id;
        QString dates;
        QString subtitle;
        QString status;
    };
    for (const Expected &row : {Expected{9822, day(3), u"All Day"_s, u"Denied"_s},
             Expected{9811, day(5), u"Evening"_s, QString()}, Expected{9812, day(7), u"Morning"_s, QString()},
             Expected{9823, day(24) + u" - "_s + day(26), u"All Day"_s, u"Pending Approval"_s}}) {
        // Waiting for the row first guarantees that its badge exists, because the visibility check
        // below uses the item without testing it for null.
        ASSERT_TRUE(shows(u"requestRow %1"_s.arg(row.id)));
        EXPECT_EQ(shown(u"requestDates"_s, row.id), row.dates) << row.id;
        EXPECT_EQ(shown(u"requestSubtitle"_s, row.id), row.subtitle) << row.id;
        EXPECT_EQ(item(u"requestStatus %1"_s.arg(row.id))->isVisible(), !row.status.isEmpty()) << row.id;
        EXPECT_EQ(shown(u"requestStatusText"_s, row.id), row.status) << row.id;
    }
    EXPECT_EQ(item(u"requestIcon 9811"_s)->property("icon").toString(), u"ios7-icon-request-work-gray"_s);
    EXPECT_EQ(item(u"requestIcon 9812"_s)->property("icon").toString(), u"ios7-icon-request-off-gray"_s);

    // The balance block, sorted by description, hours in the device's locale with at most two digits.
    ASSERT_TRUE(shows(u"ptoBalanceBlock"_s));
    EXPECT_EQ(textOf(u"ptoBalanceHeader"_s), u"PTO Hours *"_s);
    // The two parts are joined with nothing between them, so the dash and the word "hours" come
    // from the rows themselves and are checked along with the number.
    QStringList lines;
    for (const PTOBalanceRow &row : ctl()->balanceRows().items())
        lines << row.description + row.hours;
    EXPECT_EQ(lines,
        (QStringList{u"Floating Holiday - 7.46 hours"_s, u"Sick - 12.12 hours"_s, u"Vacation - 1,234.5 hours"_s}));
    EXPECT_TRUE(shows(u"ptoBalanceLine Vacation"_s));
    EXPECT_FALSE(ctl()->showsLoadError());
    ASSERT_TRUE(shows(u"requestRow 9823"_s));
    shot(u"list"_s);

    // Edit mode: the denied request cannot be picked; the request to work and the approved vacation can.
    ASSERT_TRUE(shows(u"requestsEditButton"_s));
    tap(u"requestsEditButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->editing(); }, 5000));
    ASSERT_TRUE(shows(u"requestPick 9811"_s));
    ASSERT_TRUE(shows(u"requestPickRow 9822"_s));
    EXPECT_FALSE(item(u"requestPickRow 9822"_s)->isEnabled()) << "a denied request offers no box to tick";
    EXPECT_TRUE(item(u"requestPickRow 9811"_s)->isEnabled());
    // The tap on the denied request is meant to have no effect: three taps must leave two requests
    // selected.
    tap(u"requestPick 9822"_s);
    tap(u"requestPick 9811"_s);
    tap(u"requestPick 9821"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->selectedCount() == 2; }, 5000)) << ctl()->selectedCount();
    shot(u"editing"_s);

    tap(u"requestsDeleteButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert(); }, 5000));
    // The order of the titles gives the button numbers: 0 is Cancel and 1 is Delete. The other
    // tests rely on it when they press a button with trigger().
    EXPECT_EQ(shownAlert()->buttonTitles(), (QStringList{u"Cancel"_s, u"Delete"_s}));
    ASSERT_TRUE(shows(u"alertButton_1"_s));
    shot(u"confirm"_s);
    // Set up before the tap, since a quick answer could arrive before a later spy exists. For the
    // same reason the wait first looks at the count: wait() sees only signals that come after it
    // is called.
    QSignalSpy deletions(ctl(), &RequestsMasterListViewController::deletionFinished);
    tap(u"alertButton_1"_s);

    // The server deleted the request to work and kept the approved vacation.
    ASSERT_TRUE(deletions.count() > 0 || deletions.wait(20000));
    // The signal's first argument lists the requests that are still there, not the ones that went.
    EXPECT_EQ(deletions.at(0).at(0).value<QList<qint64>>(), QList<qint64>{9821});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() && shownAlert()->title() == u"Error"_s; }, 10000));
    EXPECT_EQ(shownAlert()->message(), u"Some requests weren't delete"_s);
    EXPECT_FALSE(ctl()->editing());
    // The rows change with the load that follows the delete, so this is waited for separately from
    // the signal. Only 9811 has left, and the order of the others is unchanged.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == QList<qint64>{9822, 9812, 9821, 9823}; }, 20000));
    shot(u"partial-delete"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAlert(); }, 5000));
}

// Takes one request through its whole life: created, read, changed and deleted. The server chooses
// the id, so the test finds the request by its comments and then holds on to the id to prove that
// the edit changed that same request.
TEST_P(TimeOffScreen, TheFormCreatesChangesAndDeletesARequestOverHttp)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    // Finds a request by its comments and returns 0 when none has them. The waits use the 0 both
    // ways: not yet listed after the create, and gone after the delete.
    const auto reasonOf = [this](const QString &reason) -> qint64 {
        for (const TimeOffRequestRow &row : ctl()->requestRows().items())
            if (row.reason == reason)
                return row.requestId;
        return 0;
    };

    // "+" offers the kinds the demo employee may ask for.
    ASSERT_TRUE(shows(u"requestsAddButton"_s));
    tap(u"requestsAddButton"_s);
    // Entry 1 is Paid Time Off, in the order of titles checked on the next line. This kind needs a
    // reason type as well as comments, so the test passes through both editors.
    ASSERT_TRUE(shows(createMenuItem(1)));
    EXPECT_EQ(ctl()->createMenuTitles(),
        (QStringList{u"Unpaid Time Off"_s, u"Paid Time Off"_s, u"Request to Work"_s, u"Request Off"_s}));
    shot(u"create-menu"_s);
    tap(createMenuItem(1));
    ASSERT_TRUE(shows(u"requestFormPage"_s));
    RequestsDetailViewController *form = ctl()->requestForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), u"Paid Time Off"_s);
    EXPECT_FALSE(form->doneEnabled()) << "a reason type and comments are still missing";
    shot(u"form-create"_s);

    // The reason type from its chooser, the comments from the editor.
    tap(u"formRow_reason"_s);
    ASSERT_TRUE(shows(u"chooserRow0"_s));
    shot(u"form-reason-chooser"_s);
    tap(u"chooserRow0"_s);
    // The chooser closes by itself after a choice. The form's working copy is read once the page
    // is gone, when the choice has been handed over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"chooserPage"_s); }, 5000));
    EXPECT_EQ(form->workingCopy().requestTypeInfoObject->name, u"Vacation"_s);
    tap(u"formRow_comments"_s);
    ASSERT_TRUE(shows(u"textEditorPage"_s));
    ASSERT_TRUE(form->textEditor());
    ASSERT_NO_FATAL_FAILURE(typeInEditor(u"Family trip"_s));
    tap(u"textEditorDoneButton"_s);
    // Both conditions are needed: the editor page has gone, and the form has taken over its text,
    // which was the last thing Done was waiting for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"textEditorPage"_s) && form->doneEnabled(); }, 5000))
        << form->workingCopy().reason.value_or(u"(none)"_s).toStdString() << " editor " << bool(form->textEditor())
        << " page " << bool(item(u"textEditorPage"_s));
    ASSERT_TRUE(shows(u"ptoBalanceBlock"_s));
    // The form's block lists the list's own balance lines.
    ASSERT_TRUE(form->balances());
    // Three lines, the same number the list's balance block shows for the demo employee.
    EXPECT_EQ(form->balances()->rowCount(), 3);
    shot(u"form-filled"_s);

    // The same spy serves the create, the edit and the delete. It has to be cleared before each
    // later write, or the earlier signal would satisfy the wait and its result would be read
    // again.
    QSignalSpy writes(ctl(), &RequestsMasterListViewController::writeFinished);
    tap(u"requestFormDoneButton"_s);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    EXPECT_TRUE(writes.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reasonOf(u"Family trip"_s) != 0; }, 20000));
    const qint64 created = reasonOf(u"Family trip"_s);

    // Read it, change its comments in place, save.
    const QString row = u"requestRow %1"_s.arg(created);
    // A load started by the write may still replace the rows. Waiting for it to end keeps the tap
    // from landing on a row that is about to change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->loadRequest()->isBusy(); }, 20000));
    ASSERT_TRUE(shows(row));
    tap(row);
    ASSERT_TRUE(shows(u"requestFormEditButton"_s));
    // Fetched again because this is a new opening of the form; the pointer from the create step
    // belongs to a form that has closed.
    form = ctl()->requestForm();
    EXPECT_EQ(form->mode(), RequestsDetailViewController::Mode::view);
    shot(u"form-view"_s);
    tap(u"requestFormEditButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->mode() == RequestsDetailViewController::Mode::edit; }, 5000));
    tap(u"formRow_comments"_s);
    ASSERT_TRUE(shows(u"textEditorPage"_s));
    ASSERT_NO_FATAL_FAILURE(typeInEditor(u"Family trip, two days"_s));
    tap(u"textEditorDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"textEditorPage"_s); }, 5000));
    shot(u"form-edit"_s);
    writes.clear();
    tap(u"requestFormDoneButton"_s);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    EXPECT_TRUE(writes.at(0).at(0).toBool());
    // The id must be the one from the create step. An edit saved as a second request would also
    // show the new comments, but under another id.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reasonOf(u"Family trip, two days"_s) == created; }, 20000));

    // Delete it from the form, confirming.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->loadRequest()->isBusy(); }, 20000));
    tap(row);
    ASSERT_TRUE(shows(u"requestFormDeleteButton"_s));
    // Under the balances: scrolled to the end of the form.
    QQuickItem *scroll = item(u"requestFormScroll"_s);
    ASSERT_TRUE(scroll);
    // The furthest scroll position is the content height less the view height: 900 in a view of
    // 700 gives 200. A form shorter than its view would give a negative number and stays at 0.
    scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
    QTest::qWait(150);
    tap(u"requestFormDeleteButton"_s);
    form = ctl()->requestForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->alerts()->isVisible(); }, 5000));
    EXPECT_EQ(form->alerts()->buttonTitles(), (QStringList{u"Cancel"_s, u"Delete"_s}));
    shot(u"form-delete-confirm"_s);
    writes.clear();
    // Presses button 1, Delete, directly on the form's own alert queue, which is separate from the
    // one that shownAlert() finds over the list.
    form->alerts()->trigger(1);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    EXPECT_TRUE(writes.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reasonOf(u"Family trip, two days"_s) == 0; }, 20000));
    // After the delete a tablet still has a form, because its pane turns to the first request in
    // the list; a phone's form was a sheet and is gone.
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->selectedRequestId() == u"9822"_s; }, 20000))
            << "the pane reads the first request again";
    else
        EXPECT_FALSE(ctl()->requestForm());
}

// In a store whose requests carry times of day, a request without shifts reads its day in the store's
// zone, with its weekday, and its times after an "@"; one left all day reads "All Day".
// The comments editor opens to be typed in: the keys typed at once go into its text, with no tap first.
TEST_P(TimeOffScreen, AFailedFirstCalendarLoadAsksForAPullAndTheCellsFillTheWidth)
{
    // The server cannot give the requests from the start: nothing was ever loaded.
    const auto requestsRoute = [this](bool fails) {
        // Called twice for the same path, first failing and then answering, so the later
        // registration has to take the place of the earlier one for the pull at the end to
        // succeed.
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/request/get/{start}/{end}/"_s,
            [fails](const testserver::Request &) {
                return fails ? testserver::Response::error(500, u"SERVER_ERROR"_s, u"Down"_s)
                             : testserver::Response::xml(*testserver::fixture(u"requests/requests.xml"_s));
            },
            testserver::TestServer::Access::Protected);
    };
    // The route fails before the first sign-in load, so there is no earlier load whose time could
    // be named. That is why the row asks for a pull here instead of telling a date.
    ASSERT_NO_FATAL_FAILURE(openTimeOff([&] { requestsRoute(true); }));
    // The failure may raise an alert over the list. It is closed if it shows up within three
    // seconds, since it would otherwise take the tap meant for the calendar button; its absence is
    // not an error here.
    if (shows(u"alertButton_0"_s, 3000))
        tap(u"alertButton_0"_s);
    ASSERT_TRUE(shows(u"requestsCalendarButton"_s));
    tap(u"requestsCalendarButton"_s);
    ASSERT_TRUE(shows(u"requestsCalendarPage"_s));
    RequestsCalendarViewController *calendar = ctl()->calendar();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->loadFailed() && !calendar->loadRequest()->isBusy(); }, 30000));
    if (shows(u"alertButton_0"_s, 3000))
        tap(u"alertButton_0"_s);
    QQuickItem *months = item(u"calendarMonths"_s);
    ASSERT_TRUE(months);

    ASSERT_TRUE(shows(u"calendarLoadError"_s));
    QQuickItem *errorRow = item(u"calendarLoadError"_s);
    EXPECT_EQ(int(errorRow->height()), 54);
    EXPECT_EQ(calendar->loadErrorText(), QCoreApplication::translate("Localizable", "PullDownToRefresh"));
    EXPECT_TRUE(drawsText(errorRow, calendar->loadErrorText()));
    // It is the grid's first row: under the weekday names, with the first month below it, scrolling with it.
    EXPECT_TRUE(months->isAncestorOf(errorRow)) << "the row stands outside the grid";
    EXPECT_NEAR(errorRow->mapToItem(months, QPointF(0, 0)).y(), 0, 0.5);
    QQuickItem *firstTitle = item(u"calendarMonthTitle_0"_s);
    ASSERT_TRUE(firstTitle);
    // The first month's title starts exactly where the error row of 54 points ends, so the row
    // pushes the months down and does not cover them.
    EXPECT_NEAR(firstTitle->mapToItem(errorRow, QPointF(0, 0)).y(), 54, 0.5);
    shot(u"calendar-load-error"_s);

    // Seven cells and the gaps between them fill the width, the odd points split left and right.
    const int width = int(months->width());
    QQuickItem *first = item(u"calendarDay_0_0"_s);
    ASSERT_TRUE(first);
    // Seven cells have six gaps of one point between them. At a width of 375 that leaves 369, so
    // cells of 52 points and 5 points over: the first cell starts at 2, and the other 3 points
    // fall on the right.
    EXPECT_EQ(int(first->width()), (width - 6) / 7);
    EXPECT_EQ(int(first->height()), 137);
    EXPECT_EQ(int(first->mapToItem(months, QPointF(0, 0)).x()), ((width - 6) % 7) / 2);

    // Pulled once the server answers again: the row goes.
    requestsRoute(false);
    // The pull has to begin with the calendar at rest at its top; from further down the same
    // movement would only scroll it.
    ASSERT_TRUE(test::restsAtTop(months));
    QSignalSpy loads(calendar, &RequestsCalendarViewController::loadFinished);
    test::pullDown(window, months);
    ASSERT_TRUE(loads.wait(30000));
    EXPECT_FALSE(calendar->loadFailed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !errorRow->isVisible(); }, 5000));
}

// Measures one busy day's markers from top to bottom, then looks at today and at a day outside its
// section's month. Each of the three follows its own rule on colour, markers and what a press
// opens.
TEST_P(TimeOffScreen, ADayCellStacksItsMarkersAndADayOfTheNextMonthShowsNothing)
{
    // The demo's requests, blocked days and shifts lie around its day: on a Sunday one coming day carries a
    // shift and a request together, which another weekday's demo need not hold.
    test::PinnedMoment moment{QDateTime(QDate(2027, 1, 3), QTime(10, 0), QTimeZone(pinnedNowTimeZone))};
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    tap(u"requestsCalendarButton"_s);
    ASSERT_TRUE(shows(u"requestsCalendarPage"_s));
    RequestsCalendarViewController *calendar = ctl()->calendar();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !calendar->loadRequest()->isBusy() && !calendar->requestsDelegate().dayParts().isEmpty(); },
        30000));
    // Kept as a copy, so the indexes worked out below go on describing the same days while the
    // test scrolls and taps.
    const QList<RequestsCalendarMonth> months = calendar->monthRows().items();

    // The day with the most kinds of marker: from the top shifts (19 points), the blocked day and the
    // requests (27), then the blank marker, 3 points apart; a request's marker is clear until chosen.
    int bestMonth = -1;
    int bestItem = -1;
    int bestKinds = 0;
    for (int m = 0; m < months.size(); ++m)
        for (int i = 0; i < months[m].days.size(); ++i) {
            const auto day = months[m].days[i].value<RequestsCalendarDay>();
            // Counts kinds of marker, from 0 to 3, not single markers: a day with two shifts and
            // no more counts 1.
            const int kinds
                = (day.shiftTitles.isEmpty() ? 0 : 1) + (day.blocked ? 1 : 0) + (day.requestTitles.isEmpty() ? 0 : 1);
            // Starting from 0 and asking for more, the search passes over days without markers and
            // keeps the first day among equals.
            if (day.active && kinds > bestKinds) {
                bestKinds = kinds;
                bestMonth = m;
                bestItem = i;
            }
        }
    // Two kinds are the least that can show the spacing between markers of different kinds. The
    // check also protects the indexes, which are still -1 when no day qualified.
    ASSERT_GE(bestKinds, 2);
    const auto day = months[bestMonth].days[bestItem].value<RequestsCalendarDay>();
    const QString at = u"%1_%2"_s.arg(bestMonth).arg(bestItem);
    // The blank marker is the lowest of the stack, so it is the one to bring into view before the
    // markers are looked up.
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"calendarBlank_"_s + at, u"calendarMonths"_s));
    // Expected markers from the top down, each with its height. The order in which they are added
    // here is the order the loop below demands on the screen.
    QList<std::pair<QQuickItem *, int>> stack;
    for (int k = 0; k < day.shiftTitles.size(); ++k)
        stack << std::pair{item(u"calendarShift_%1_%2"_s.arg(at).arg(k)), 19};
    if (day.blocked)
        stack << std::pair{item(u"calendarBlocked_"_s + at), 27};
    for (int k = 0; k < day.requestTitles.size(); ++k) {
        QQuickItem *request = item(u"calendarRequest_%1_%2"_s.arg(at).arg(k));
        ASSERT_TRUE(request);
        auto *background = request->property("background").value<QQuickItem *>();
        ASSERT_TRUE(background);
        EXPECT_EQ(background->property("color").value<QColor>().alpha(), 0) << "a request's marker is clear";
        stack << std::pair{request, 27};
    }
    stack << std::pair{item(u"calendarBlank_"_s + at), 27};
    QQuickItem *cell = item(u"calendarDay_"_s + at);
    ASSERT_TRUE(cell);
    // The place where the next marker has to begin; -1 means there is none above, so the first
    // one's own place is not judged. With a shift of 19 points at 20 the next must start at 42,
    // and after a marker of 27 points there the following one at 72.
    qreal next = -1;
    for (const auto &[marker, height] : stack) {
        ASSERT_TRUE(marker);
        EXPECT_TRUE(marker->isVisible()) << marker->objectName().toStdString();
        EXPECT_EQ(int(marker->height()), height) << marker->objectName().toStdString();
        const qreal y = marker->mapToItem(cell, QPointF(0, 0)).y();
        if (next >= 0)
            EXPECT_NEAR(y, next, 0.5) << marker->objectName().toStdString();
        next = y + marker->height() + 3;
    }

    // Today cannot be asked for: grey, ringed, and its markers still open what they mark.
    for (int i = 0; i < months[0].days.size(); ++i) {
        const auto shown = months[0].days[i].value<RequestsCalendarDay>();
        if (!shown.today)
            continue;
        QQuickItem *todayCell = item(u"calendarDay_0_%1"_s.arg(i));
        ASSERT_TRUE(todayCell);
        EXPECT_FALSE(shown.requestable);
        // Compared by name, so both colours are rounded to eight bits a channel first; the
        // fraction 0.9 need not be stored alike on both sides.
        EXPECT_EQ(todayCell->property("color").value<QColor>().name(), QColor::fromRgbF(0.9f, 0.9f, 0.9f).name());
        if (!shown.shiftTitles.isEmpty()) {
            tap(u"calendarShift_0_%1_0"_s.arg(i));
            ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->dayDetailsShown(); }, 5000));
            tap(u"calendarDayDetailsClose"_s);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->dayDetailsShown(); }, 5000));
        }
    }

    // A day of a neighbouring month in a section: white, no number, no markers; a long press opens nothing.
    int otherMonth = -1;
    int otherItem = -1;
    // The outer condition ends the search after the first hit, because the break leaves just the
    // inner loop. If no such day were found, the month would still be -1, and the assertion after
    // the loop stops the test.
    for (int m = 1; m < months.size() && otherMonth < 0; ++m)
        for (int i = 0; i < months[m].days.size(); ++i)
            if (!months[m].days[i].value<RequestsCalendarDay>().active) {
                otherMonth = m;
                otherItem = i;
                break;
            }
    ASSERT_GE(otherMonth, 0);
    const QString other = u"calendarDay_%1_%2"_s.arg(otherMonth).arg(otherItem);
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(other, u"calendarMonths"_s));
    QQuickItem *otherCell = item(other);
    EXPECT_EQ(otherCell->property("color").value<QColor>().name(), QColor(Qt::white).name());
    EXPECT_FALSE(drawsText(otherCell, months[otherMonth].days[otherItem].value<RequestsCalendarDay>().dayText));
    QQuickItem *otherBlank = item(u"calendarBlank_%1_%2"_s.arg(otherMonth).arg(otherItem));
    // Passes when the blank marker is hidden and also when it was not made at all; both leave the
    // cell empty for the user.
    EXPECT_FALSE(otherBlank && otherBlank->isVisible());
    {
        // The gesture of longPress() without its wait for the tap guard: a cell that shows nothing
        // need not accept a tap at this point.
        const QPoint press = otherCell->mapToScene(QPointF(otherCell->width() / 2, otherCell->height() - 10)).toPoint();
        QTest::mouseMove(window, press, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, press, 16);
        QTest::qWait(1200);
        QTest::mouseRelease(window, Qt::LeftButton, {}, press, 16);
    }
    // Nothing is expected to happen, so there is no condition to wait for. The pause gives a
    // wrongly opened menu or details pane the time to appear.
    QTest::qWait(300);
    EXPECT_FALSE(calendar->createMenuShown());
    EXPECT_FALSE(calendar->dayDetailsShown());
}

// Leaves typeInEditor() aside on purpose of the check: that helper sets the focus itself, and an
// editor that opened without the keyboard would then go unnoticed.
TEST_P(TimeOffScreen, TheCommentsEditorTakesTheKeysAsItOpens)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    ASSERT_TRUE(shows(u"requestsAddButton"_s));
    tap(u"requestsAddButton"_s);
    ASSERT_TRUE(shows(createMenuItem(1)));
    tap(createMenuItem(1));
    ASSERT_TRUE(shows(u"requestFormPage"_s));
    RequestsDetailViewController *form = ctl()->requestForm();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->title(), u"Paid Time Off"_s);
    tap(u"formRow_comments"_s);
    ASSERT_TRUE(shows(u"textEditorArea"_s));
    QQuickItem *area = item(u"textEditorArea"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->hasActiveFocus(); }, 5000))
        << "the keyboard is in "
        << (window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() : std::string("nothing"));
    // The keys are sent to the window and reach whichever item has the focus, so they arrive in
    // the editor only if it took the focus on its own.
    for (const QChar c : u"Dentist"_s)
        QTest::keyClick(window, c.toLatin1());
    EXPECT_EQ(area->property("text").toString(), u"Dentist"_s);
    shot(u"comments-editor-typed"_s);
    tap(u"textEditorDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"textEditorPage"_s); }, 5000));
    EXPECT_EQ(form->workingCopy().reason.value_or(QString()), u"Dentist"_s);
}

// Makes one request with times and one for the whole day, and compares the list's wording with the
// form's. The form gives the expected day and time, so the test does not depend on the clock.
TEST_P(TimeOffScreen, ARequestWithTimesOfDayReadsItsDayOnceAndItsTimesAfterAnAt)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    // Returns the new request's id, or 0 as soon as a step fails. ASSERT macros cannot be used
    // here because they return without a value; the callers check for 0 instead.
    const auto create = [this](bool allDay, const QString &comments) -> qint64 {
        tap(u"requestsAddButton"_s);
        if (!shows(createMenuItem(0)))
            return 0;
        tap(createMenuItem(0));
        RequestsDetailViewController *form = ctl()->requestForm();
        if (!shows(u"formSwitch_allDay"_s) || !form)
            return 0;
        // A new request starts as all day, so the switch is touched only when times are wanted.
        // The change is waited for because the form's rows depend on it.
        if (!allDay) {
            tap(u"formSwitch_allDay"_s);
            if (!QTest::qWaitFor([&] { return !form->form()->row(u"allDay"_s)->checked; }, 5000))
                return 0;
        }
        tap(u"formRow_comments"_s);
        typeInEditor(comments);
        tap(u"textEditorDoneButton"_s);
        if (!QTest::qWaitFor([&] { return !item(u"textEditorPage"_s) && form->doneEnabled(); }, 5000))
            return 0;
        QSignalSpy writes(ctl(), &RequestsMasterListViewController::writeFinished);
        tap(u"requestFormDoneButton"_s);
        if (!(writes.count() > 0 || writes.wait(20000)) || !writes.at(0).at(0).toBool())
            return 0;
        qint64 id = 0;
        // The condition also stores the id it finds. It holds out until the load has ended, so
        // that the row can be tapped right after this returns.
        const bool listed = QTest::qWaitFor(
            [&] {
                for (const TimeOffRequestRow &row : ctl()->requestRows().items())
                    if (row.reason == comments)
                        id = row.requestId;
                return id != 0 && !ctl()->loadRequest()->isBusy();
            },
            20000);
        return listed ? id : 0;
    };
    // The start as the form reads it ("Fri, Jun 18 @ 10:15AM"), in words.
    const auto formStart = [this]() -> QStringList {
        // Split at the spaces, a start with a time has five words: "Fri,", "Jun", "18", "@" and
        // "10:15AM". Without a form the list is empty, so the wait for five words covers the
        // form's opening as well.
        RequestsDetailViewController *form = ctl()->requestForm();
        return form ? form->form()->row(u"start"_s)->value.split(u' ') : QStringList();
    };

    const qint64 timed = create(false, u"Dentist"_s);
    ASSERT_NE(timed, 0);
    ASSERT_TRUE(shows(u"requestRow %1"_s.arg(timed)));
    const QString dates = textOf(u"requestDates %1"_s.arg(timed));
    const QString times = textOf(u"requestSubtitle %1"_s.arg(timed));
    // The weekday and a short date, for example "Fri, 6/18/27". The pattern runs from start to
    // end, so a second date after the first would fail.
    EXPECT_TRUE(QRegularExpression(u"^[A-Z][a-z]{2}, \\d{1,2}/\\d{1,2}/\\d{2}$"_s).match(dates).hasMatch())
        << dates.toStdString();
    EXPECT_TRUE(QRegularExpression(u"^@\\d{1,2}:\\d{2} [AP]M - \\d{1,2}:\\d{2} [AP]M$"_s).match(times).hasMatch())
        << times.toStdString();
    // The same day and times the form shows when the request is opened.
    tap(u"requestRow %1"_s.arg(timed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return formStart().size() == 5; }, 5000)) << formStart().join(u' ').toStdString();
    const QStringList start = formStart();
    EXPECT_TRUE(QRegularExpression(u"^[A-Z][a-z]{2}, [A-Z][a-z]{2} \\d{1,2} @ \\d{1,2}:\\d{2}[AP]M$"_s)
                    .match(start.join(u' '))
                    .hasMatch())
        << start.join(u' ').toStdString();
    EXPECT_TRUE(dates.startsWith(start[0])) << dates.toStdString();
    const QString &startTime = start[4];
    // The form writes the time without a space and the list with one. From "10:15AM" the last two
    // letters are cut off and put back after a space, so the row has to begin with "@10:15 AM - ".
    EXPECT_TRUE(times.startsWith(u"@"_s + startTime.chopped(2) + u' ' + startTime.right(2) + u" - "_s))
        << times.toStdString();
    shot(u"row-times"_s);
    // A phone's form covers the list and has to be closed before the next request can be made. On
    // a tablet it is read beside the list, and the add button stays within reach.
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        ASSERT_TRUE(shows(u"requestFormCancelButton"_s));
        tap(u"requestFormCancelButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->requestForm(); }, 5000));
    }

    const qint64 allDay = create(true, u"Moving day"_s);
    ASSERT_NE(allDay, 0);
    ASSERT_TRUE(shows(u"requestRow %1"_s.arg(allDay)));
    EXPECT_EQ(textOf(u"requestSubtitle %1"_s.arg(allDay)), u"All Day"_s);
    EXPECT_FALSE(textOf(u"requestDates %1"_s.arg(allDay)).contains(u" - "_s))
        << "one day, its end the midnight after it";
}

// A new request of a store with times of day comes all day, its times already set: switched off it runs
// from a quarter hour past the hour of the server's clock at noon, on its first requestable day, for an hour.
TEST_P(TimeOffScreen, ANewRequestSwitchedFromAllDayRunsAnHourFromAQuarterPast)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    tap(u"requestsAddButton"_s);
    ASSERT_TRUE(shows(createMenuItem(0)));
    tap(createMenuItem(0));
    RequestsDetailViewController *form = ctl()->requestForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(shows(u"formSwitch_allDay"_s));
    ASSERT_TRUE(form->form()->row(u"allDay"_s)->checked) << "a new request starts all day";
    // The store's first day open to requests, taken from the model before the switch is flipped
    // and compared with the start the form then chooses.
    const std::optional<Instant> firstDay = ctl()->model().earliestAvailableDate();
    ASSERT_TRUE(firstDay);
    tap(u"formSwitch_allDay"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->form()->row(u"allDay"_s)->checked; }, 5000));

    // A reference into the form's working copy, so the dates read below are those set when all day
    // was switched off. Both are optional and are checked before use.
    const older::UserRequestSet &set = form->workingCopy();
    ASSERT_TRUE(set.startDate && set.endDate);
    const Calendar store = clientCalendar(ctl()->helper().storeTimeZoneName());
    const DateComponents noon = serverCalendar().components(KVDateTime::today());
    // Adds 0.15 of a quarter and rounds up, so a full quarter moves on to the next: minute 0 gives
    // 1 quarter, 15. Minute 12 gives 0.95 and still 15, while minute 13 gives 1.02 and therefore
    // 30.
    const int quarterPast = int(std::ceil(noon.minute.value_or(0) / 15.0 + 0.15) * 15);
    const DateComponents start = store.components(*set.startDate);
    // Compared as minutes since midnight, so a result of 60 runs over into the next hour: minute
    // 50 gives 4 quarters, one full hour later. The hour is read on the server's clock, and the
    // same hour is expected on the store's.
    EXPECT_EQ(start.hour.value_or(-1) * 60 + start.minute.value_or(-1), noon.hour.value_or(0) * 60 + quarterPast)
        << "not midnight: " << form->form()->row(u"start"_s)->value.toStdString();
    EXPECT_TRUE(store.isSameDay(*set.startDate, *firstDay)) << "the store's first requestable day";
    EXPECT_EQ(set.endDate->secondsSince(*set.startDate), 3600.0);
    EXPECT_TRUE(form->form()->row(u"start"_s)->value.contains(u" @ "_s));
    shot(u"new-request-times"_s);
}

// Goes round the calendar in one sitting: reading markers, opening details, reading a request,
// then creating one through the shift editor. The order matters, since the created request changes
// the day's markers and the list, which are checked last.
TEST_P(TimeOffScreen, TheCalendarShowsRequestsAndBlockedDaysAndALongPressCreatesARequest)
{
    // Made before the app starts and kept to the end of the test, so the warnings of every step
    // are on record when they are checked after the new markers have appeared.
    const WarningRecorder warnings;
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    ASSERT_TRUE(shows(u"requestsCalendarButton"_s));
    tap(u"requestsCalendarButton"_s);
    ASSERT_TRUE(shows(u"requestsCalendarPage"_s));
    RequestsCalendarViewController *calendar = ctl()->calendar();
    ASSERT_TRUE(calendar);
    // Idle alone is not enough, because it would also hold before a load has begun. The store's
    // day parts have to be there too, as the markers' texts and the shift editor are built on
    // them.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !calendar->loadRequest()->isBusy() && !calendar->requestsDelegate().dayParts().isEmpty(); },
        30000));
    EXPECT_FALSE(calendar->loadFailed());
    EXPECT_EQ(calendar->weekdayTitles().size(), 7);

    // The demo's request to work in five days, its request off in seven, the inventory day in fourteen.
    const QDate today = kv::test::testToday();
    // Days are addressed relative to the demo's today and written as the cells' keys are, without
    // leading zeros, for example "1/8/2027".
    const auto keyIn = [&today](int days) { return today.addDays(days).toString(u"M/d/yyyy"_s); };
    const auto [workMonth, workItem] = cellOf(keyIn(5));
    ASSERT_GE(workMonth, 0);
    const QVariantList workDays = calendar->monthRows().items()[workMonth].days;
    const auto workDay = workDays[workItem].value<RequestsCalendarDay>();
    // Titles and texts are lists with one entry for each request of the day. The entry's place is
    // also the last number in the marker's name, so this request is the one ending in _0.
    EXPECT_EQ(workDay.requestTitles, QStringList{u"Request to Work"_s});
    EXPECT_EQ(workDay.requestTexts, QStringList{u"Evening"_s});
    const auto [blockedMonth, blockedItem] = cellOf(keyIn(14));
    ASSERT_GE(blockedMonth, 0);
    const auto blockedDay = calendar->monthRows().items()[blockedMonth].days[blockedItem].value<RequestsCalendarDay>();
    EXPECT_TRUE(blockedDay.blocked);
    EXPECT_EQ(blockedDay.blockedText, u"Morning, Midday, Evening"_s);
    EXPECT_FALSE(calendar->isRequestable(calendar->grid().today())) << "the first requestable day is in two days";

    const QString workMarker = u"calendarRequest_%1_%2_0"_s.arg(workMonth).arg(workItem);
    ASSERT_NO_FATAL_FAILURE(bringIntoView(workMarker));
    shot(u"calendar"_s);
    // Each marker carries its kind's icon, drawn.
    const auto iconShown = [this](const QString &name, const QString &file) {
        // The right file name alone would also pass for a picture that cannot be loaded; the
        // image's status shows that it has been.
        QQuickItem *icon = item(name);
        return icon && icon->property("source").toString().endsWith(file)
            && icon->property("status").toInt() == 1; // Image.Ready
    };
    EXPECT_TRUE(
        iconShown(u"calendarRequestIcon_%1_%2_0"_s.arg(workMonth).arg(workItem), u"ios7-icon-request-work-gray.svg"_s));

    // The blocked day's details.
    const QString blockedMarker = u"calendarBlocked_%1_%2"_s.arg(blockedMonth).arg(blockedItem);
    ASSERT_NO_FATAL_FAILURE(bringIntoView(blockedMarker));
    EXPECT_TRUE(iconShown(
        u"calendarBlockedIcon_%1_%2"_s.arg(blockedMonth).arg(blockedItem), u"ios7-icon-request-blocked-gray.svg"_s));
    tap(blockedMarker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->dayDetailsShown(); }, 5000));
    // The lines from top to bottom: the heading, the parts of the day that are blocked, and the
    // reason.
    EXPECT_EQ(calendar->dayDetailsLines(), (QStringList{u"Blocked"_s, u"Morning, Midday, Evening"_s, u"Inventory"_s}));
    ASSERT_TRUE(shows(u"calendarDayDetailsClose"_s));
    shot(u"calendar-blocked-day"_s);
    tap(u"calendarDayDetailsClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->dayDetailsShown(); }, 5000));
    // A long press on the marker opens the same details, not the day's create menu.
    ASSERT_NO_FATAL_FAILURE(longPress(blockedMarker));
    // The marker takes the long press for itself. If it reached the day cell underneath, the
    // create menu would open instead, which the next check rules out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->dayDetailsShown(); }, 5000));
    EXPECT_FALSE(calendar->createMenuShown());
    tap(u"calendarDayDetailsClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->dayDetailsShown(); }, 5000));

    // The request to work opens to read.
    ASSERT_NO_FATAL_FAILURE(bringIntoView(workMarker));
    tap(workMarker);
    ASSERT_TRUE(shows(u"calendarReadPage"_s));
    ASSERT_TRUE(calendar->readScreen());
    EXPECT_EQ(calendar->readScreen()->title(), u"Request to Work"_s);
    shot(u"calendar-request"_s);
    // Its reason opens the text editor over it; Cancel leaves the request as it was. (A tablet shows a
    // request's form beside the calendar too, with a reason row of its own.)
    QQuickItem *readReason = test::findItem(item(u"calendarReadPage"_s), u"formRow_reason"_s);
    ASSERT_TRUE(readReason);
    // Taps the item just found inside the calendar's page. A tap by name could hit the reason row
    // of the form beside the calendar on a tablet.
    test::tap(window, readReason);
    ASSERT_TRUE(shows(u"textEditorPage"_s));
    shot(u"calendar-request-reason"_s);
    tap(u"textEditorCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"textEditorPage"_s); }, 5000));
    tap(u"calendarReadClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->readScreen(); }, 5000));

    // A long press on an empty requestable day: the create menu, then a request off for that day.
    const auto [freeMonth, freeItem] = cellOf(keyIn(20));
    ASSERT_GE(freeMonth, 0);
    const QString freeDay = u"calendarDay_%1_%2"_s.arg(freeMonth).arg(freeItem);
    ASSERT_NO_FATAL_FAILURE(bringIntoView(freeDay));
    ASSERT_NO_FATAL_FAILURE(longPress(freeDay));
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->createMenuShown(); }, 5000));
    ASSERT_TRUE(shows(u"popoverMenuRow_0"_s));
    // The shared popover menu: 44 points a title, under the menu's own title.
    QQuickItem *createMenu = item(u"popoverMenu"_s);
    ASSERT_TRUE(createMenu);
    // Two entries of 44 points each and nothing more, so the menu's own title is not part of this
    // item.
    EXPECT_EQ(createMenu->height(), 88);
    EXPECT_EQ(item(u"popoverMenuRow_0"_s)->property("text").toString(), calendar->createMenuTitles().at(0));
    EXPECT_EQ(item(u"popoverMenuRow_1"_s)->property("text").toString(), calendar->createMenuTitles().at(1));
    shot(u"calendar-create-menu"_s);
    tap(u"popoverMenuRow_0"_s);
    ASSERT_TRUE(shows(u"calendarCreatePage"_s));
    RequestsCalendarCreateRequestViewController *create = calendar->createScreen();
    ASSERT_TRUE(create);
    // The day pressed must arrive in the create screen as the grid's own date for that cell, not
    // as today or the first requestable day.
    EXPECT_EQ(create->startsDate(), calendar->grid().dateForCell(freeMonth, freeItem));
    EXPECT_EQ(create->clientShiftIDs().size(), 3u) << "every shift at first";
    // The create screen's own reason row (a tablet's form beside the calendar has one too).
    QQuickItem *createReason = test::findItem(item(u"calendarCreatePage"_s), u"formRow_reason"_s);
    ASSERT_TRUE(createReason);
    tapWhenDrawn(createReason);
    ASSERT_NO_FATAL_FAILURE(typeInEditor(u"Concert"_s));
    tap(u"textEditorDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"textEditorPage"_s); }, 5000));
    // Its shift editor: each flip applies at once, and the last shift on stays on.
    const std::vector<std::int64_t> shiftIds(create->clientShiftIDs().begin(), create->clientShiftIDs().end());
    ASSERT_EQ(shiftIds.size(), 3u);
    // Looks for the switch inside the shift editor each time, by the shift's id. Being a void
    // function it may use ASSERT, and the calls are wrapped so that a missing switch ends the
    // test.
    const auto flip = [this](std::int64_t id) {
        QQuickItem *shiftSwitch = test::findItem(item(u"calendarShiftEditor"_s), u"formSwitch_%1"_s.arg(id));
        ASSERT_TRUE(shiftSwitch) << id;
        tapWhenDrawn(shiftSwitch);
    };
    QQuickItem *createShifts = test::findItem(item(u"calendarCreatePage"_s), u"formRow_shifts"_s);
    ASSERT_TRUE(createShifts);
    tapWhenDrawn(createShifts);
    ASSERT_TRUE(shows(u"calendarShiftEditor"_s));
    ASSERT_NO_FATAL_FAILURE(flip(shiftIds[0]));
    ASSERT_NO_FATAL_FAILURE(flip(shiftIds[1]));
    // The first two shifts have to be off before the third is touched; otherwise the third would
    // not be the last one on, and switching it off would be allowed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return create->clientShiftIDs().size() == 1; }, 5000));
    ASSERT_NO_FATAL_FAILURE(flip(shiftIds[2]));
    // The set is not supposed to change, so there is nothing to wait for. The pause leaves time
    // for a wrong change to come through before the set is compared.
    QTest::qWait(200);
    EXPECT_EQ(create->clientShiftIDs(), std::set<std::int64_t>{shiftIds[2]}) << "the last shift on stays on";
    QQuickItem *lastSwitch = test::findItem(item(u"calendarShiftEditor"_s), u"formSwitch_%1"_s.arg(shiftIds[2]));
    ASSERT_TRUE(lastSwitch);
    // The tap has moved the switch itself, so it must be put back when the change is refused; a
    // switch shown off would contradict the set.
    EXPECT_TRUE(lastSwitch->property("checked").toBool()) << "its switch shows on again";
    shot(u"calendar-shift-editor"_s);
    // Turns the two shifts on again, so the request is sent for all three and the day ends with
    // the three markers expected below.
    ASSERT_NO_FATAL_FAILURE(flip(shiftIds[0]));
    ASSERT_NO_FATAL_FAILURE(flip(shiftIds[1]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return create->clientShiftIDs().size() == 3; }, 5000));
    tap(u"calendarShiftEditorDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"calendarShiftEditor"_s); }, 5000));
    shot(u"calendar-create"_s);
    QSignalSpy writes(calendar, &RequestsCalendarViewController::writeFinished);
    tap(u"calendarCreateDone"_s);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    EXPECT_TRUE(writes.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // While the load after the write is running, the rows may still be the old ones, so
            // the day is judged only once it has ended.
            if (calendar->loadRequest()->isBusy())
                return false;
            const auto day = calendar->monthRows().items()[freeMonth].days[freeItem].value<RequestsCalendarDay>();
            // One marker for each of the three chosen shifts, all with the same title, though the
            // user filled in a single form.
            return day.requestTitles == QStringList{u"Request Off"_s, u"Request Off"_s, u"Request Off"_s};
        },
        20000));
    ASSERT_NO_FATAL_FAILURE(bringIntoView(freeDay));
    shot(u"calendar-created"_s);
    // A day's markers made again when its requests change: none read the cell they are leaving.
    EXPECT_TRUE(WarningRecorder::qmlFaults().isEmpty()) << WarningRecorder::qmlFaults().toStdString();

    tap(u"calendarCloseButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->calendar(); }, 5000));
    // The list shows the calendar's request too.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The list is a separate view of the same requests and has to learn of the one made in
            // the calendar without being opened anew.
            return std::ranges::any_of(
                ctl()->requestRows().items(), [](const TimeOffRequestRow &row) { return row.reason == u"Concert"_s; });
        },
        20000));
}

// Checks the store's day in four places: the form, the date chooser, the address of the server
// call and the calendar cell. The device's zone is set before the app starts and stays until the
// test ends.
TEST_P(TimeOffScreen, TheCalendarsRequestIsForTheStoresDayTheUserPicksWithTheDeviceFarAway)
{
    // The device in Chatham, the better part of a day ahead of the store (in any season): the day chooser,
    // the form and the request the server receives all read the store's days, as the calendar does.
    const ScopedDeviceZone abroad(u"Pacific/Chatham"_s);
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    ASSERT_TRUE(shows(u"requestsCalendarButton"_s));
    tap(u"requestsCalendarButton"_s);
    ASSERT_TRUE(shows(u"requestsCalendarPage"_s));
    RequestsCalendarViewController *calendar = ctl()->calendar();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !calendar->loadRequest()->isBusy() && !calendar->requestsDelegate().dayParts().isEmpty(); },
        30000));

    // "+" opens the request off on the first requestable day, two days on in the store.
    tap(u"calendarAddButton"_s);
    ASSERT_TRUE(shows(u"popoverMenuRow_0"_s));
    tap(u"popoverMenuRow_0"_s);
    ASSERT_TRUE(shows(u"calendarCreatePage"_s));
    // The store's first requestable day, counted from the demo's today. A day taken from the
    // device's clock would differ for a large part of each day.
    const QDate earliest = kv::test::testToday().addDays(2);
    // Clear of the demo's requests and of its blocked day, two weeks on.
    const QDate picked = earliest.addDays(11);
    const auto shortDate = [](QDate day) { return day.toString(u"M/d/yy"_s); };
    // Reads a value inside the create page only, as a tablet also shows a form whose rows have the
    // same names.
    const auto valueOf = [this](const QString &key) {
        QQuickItem *value = test::findItem(item(u"calendarCreatePage"_s), u"formValue_"_s + key);
        return value ? value->property("text").toString() : QString();
    };
    EXPECT_EQ(valueOf(u"start"_s), shortDate(earliest));

    QQuickItem *startRow = test::findItem(item(u"calendarCreatePage"_s), u"formRow_start"_s);
    ASSERT_TRUE(startRow);
    tapWhenDrawn(startRow);
    ASSERT_TRUE(shows(u"datePickerPage"_s));
    EXPECT_EQ(textOf(u"datePickerZone"_s), u"America/New_York"_s) << "the store's zone";
    QQuickItem *opened = item(u"datePickerDay_%1"_s.arg(earliest.day()));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->property("isSelected").toBool()) << "opens on the form's day";
    const QString pickedMonth = QLocale(QLocale::English, QLocale::UnitedStates).toString(picked, u"MMMM yyyy"_s);
    // Eleven days can cross one month's end at most, so one step forward is enough. When both days
    // lie in the same month, the button must not be tapped.
    if (textOf(u"datePickerMonthTitle"_s) != pickedMonth)
        tap(u"datePickerNextMonth"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOf(u"datePickerMonthTitle"_s) == pickedMonth; }, 5000))
        << textOf(u"datePickerMonthTitle"_s).toStdString();
    tap(u"datePickerDay_%1"_s.arg(picked.day()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !textOf(u"datePickerSelection"_s).isEmpty(); }, 5000));
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"datePickerPage"_s); }, 5000));
    EXPECT_EQ(valueOf(u"start"_s), shortDate(picked));
    EXPECT_EQ(valueOf(u"end"_s), shortDate(picked)) << "the end follows a start past it";

    // Start and end are the same day, and arg() fills both places marked %1. For January 16, 2027
    // the address begins /kv/rest/request/add/1.16.2027/1.16.2027/0/.
    const QString path = u"/kv/rest/request/add/%1/%1/0/"_s.arg(picked.toString(u"M.d.yyyy"_s));
    // Collects the calls the server has really received, so the check covers what went over the
    // wire and not just what the form displayed.
    const auto added = [this] {
        QStringList paths;
        for (const testserver::Request &request : server.requests())
            if (request.path.startsWith(u"/kv/rest/request/add/"_s))
                paths << request.path;
        return paths;
    };
    QSignalSpy writes(calendar, &RequestsCalendarViewController::writeFinished);
    tap(u"calendarCreateDone"_s);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    // One call makes the request. A second one would point to a repeated send, even if the
    // calendar looked right.
    ASSERT_EQ(added().size(), 1);
    EXPECT_TRUE(added().first().startsWith(path)) << added().first().toStdString();
    // And the calendar shows it on the day picked.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto [month, cell] = cellOf(picked.toString(u"M/d/yyyy"_s));
            // The month is tested before it is used as an index, since cellOf() gives -1 when the
            // day has no cell.
            return !calendar->loadRequest()->isBusy() && month >= 0
                && !calendar->monthRows()
                        .items()[month]
                        .days[cell]
                        .value<RequestsCalendarDay>()
                        .requestTitles.isEmpty();
        },
        20000));
}

// Opens the new request from outside the screen. It must end in the same create mode as the add
// button does, and Cancel must lead back to what each layout showed before.
TEST_P(TimeOffScreen, TheVoiceAssistantsTimeOffRequestOpensANewPaidRequest)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    EXPECT_TRUE(graph->appDelegate().continueUserActivity(u"Open_PTO_Request"_s));
    // A tablet's pane reads the selected request until the link, answered after a fresh load, opens the new one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The mode is part of the wait because a tablet has a form open already; waiting just
            // for a form would accept the one that is reading the selected request.
            return ctl()->requestForm() && ctl()->requestForm()->mode() == RequestsDetailViewController::Mode::create;
        },
        20000));
    RequestsDetailViewController *form = ctl()->requestForm();
    EXPECT_EQ(form->mode(), RequestsDetailViewController::Mode::create);
    EXPECT_EQ(form->workingCopy().requestType, older::RequestKind::paidTimeOff);
    ASSERT_TRUE(shows(u"requestFormPage"_s));
    shot(u"form-from-voice-assistant"_s);
    tap(u"requestFormCancelButton"_s);
    // A tablet's pane goes back to the request selected in the list.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            RequestsDetailViewController *now = ctl()->requestForm();
            return GetParam().idiom == UserInterfaceIdiom::pad
                ? now && now->mode() == RequestsDetailViewController::Mode::view
                : !now;
        },
        5000));
}

// Follows three links in turn: one while offline, one to a request the list does not have, and one
// that opens. The opened request then serves to show a delete from the keyboard that the server
// refuses.
TEST_P(TimeOffScreen, ARequestLinkOpensTheRequestOnlyOnlineAndWhileItIsListed)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    // Posts the notification the app's shell sends for a tapped push message, so the test needs no
    // push service. The id in it decides which request the link looks for.
    const auto follow = [](qint64 requestId) {
        NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
            QVariantMap{{u"action_type"_s, u"TimeOff_Approved"_s}, {u"long_action_id"_s, requestId}});
    };
    // Title and message are compared together, as the two refusals differ in both and an earlier
    // alert still on the screen must not pass for the new one.
    const auto alertShown = [&](const QString &title, const QString &message) {
        return QTest::qWaitFor(
            [&] { return shownAlert() && shownAlert()->title() == title && shownAlert()->message() == message; },
            20000);
    };
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;

    // Offline, the link is refused before anything opens, and forgotten.
    auto *path = new ManualPathSource; // owned by the bridge
    // Hands the path source over to the shared bridge, which now owns it. The plain pointer stays
    // useful for changing the network state later, as long as the bridge keeps this source.
    ReachabilityBridge::shared().setPathSource(std::unique_ptr<NetworkPathSource>(path));
    path->setPath({NetworkPath::Status::unsatisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return !ReachabilityBridge::shared().isReachable(); }, 5000));
    // On a tablet a form is open in any case, so an unchanged selection is the sign that the link
    // opened nothing. On a phone it is the absence of a form.
    const QString selected = ctl()->selectedRequestId();
    follow(9811);
    ASSERT_TRUE(alertShown(u"No internet connection"_s, u"Failed to link request"_s));
    shot(u"link-offline"_s);
    EXPECT_TRUE(pad ? ctl()->selectedRequestId() == selected : !ctl()->requestForm());
    shownAlert()->trigger(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAlert(); }, 5000));

    // Online again: a request the list does not hold is no longer there; a listed one opens.
    path->setPath({NetworkPath::Status::satisfied, false, false});
    // The link is followed only after the bridge reports the new state; before that it would be
    // refused once more for being offline.
    ASSERT_TRUE(QTest::qWaitFor([] { return ReachabilityBridge::shared().isReachable(); }, 5000));
    follow(99999);
    ASSERT_TRUE(alertShown(u"Item no longer available"_s, u"The request no longer exists."_s));
    shot(u"link-unknown"_s);
    shownAlert()->trigger(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAlert(); }, 5000));
    follow(9821);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctl()->requestForm() && ctl()->requestForm()->workingCopy().requestId == 9821; }, 20000));

    // The approved vacation offers Delete, a button the keyboard reaches (Return asks as a tap does); the
    // server keeps it, the refusal shows and the list still holds it.
    RequestsDetailViewController *form = ctl()->requestForm();
    ASSERT_TRUE(shows(u"requestFormDeleteButton"_s));
    const test::ScreenReaderView deleteRead = test::readAsScreenReader(item(u"requestFormDeleteButton"_s));
    EXPECT_EQ(deleteRead.role, QAccessible::Button);
    EXPECT_EQ(deleteRead.name, u"Delete Request"_s);
    // Reaches the button by moving the keyboard focus, not by tapping, and the Return key then has
    // to open the same question.
    ASSERT_TRUE(test::tabTo(window, item(u"requestFormDeleteButton"_s)));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->alerts()->isVisible(); }, 5000));
    QSignalSpy writes(ctl(), &RequestsMasterListViewController::writeFinished);
    form->alerts()->trigger(1);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    // The write ends with false when the server keeps the request. The signal still has to come,
    // or the screen could not report the refusal.
    EXPECT_FALSE(writes.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() != nullptr; }, 20000)) << "the refusal is reported";
    // The refusal is followed by a load. The list is checked after it, so the row seen is the
    // server's answer and not a leftover from before the delete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->loadRequest()->isBusy(); }, 20000));
    EXPECT_TRUE(rows().contains(9821));
    shot(u"approved-delete-refused"_s);
}

// The sheet reads the inventory day as "All Day", where the calendar names its three parts. Both
// come from the same blocked day of the demo store.
TEST_P(TimeOffScreen, TheStoresBlockedDays)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    tap(u"requestsBlockedDaysButton"_s);
    ASSERT_TRUE(shows(u"blockedDay_0"_s));
    EXPECT_TRUE(ctl()->blockedDayTitles().at(0).endsWith(u" - All Day"_s))
        << ctl()->blockedDayTitles().at(0).toStdString();
    EXPECT_EQ(ctl()->blockedDayReasons(), QStringList{u"Inventory"_s});
    shot(u"blocked-days"_s);
    tap(u"blockedDaysDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->blockedDaysShown(); }, 5000));
}

// Fills the sheet with more days than fit and scrolls by wheel events, so the list's own scrolling
// is tested and not a position set from outside.
TEST_P(TimeOffScreen, ALongListOfBlockedDaysScrollsToItsLastDay)
{
    constexpr int blockedDays = 30;
    // Counted in 64 bits because it is multiplied by the day number: 29 days are 2,505,600,000 ms,
    // more than a 32-bit int can hold.
    constexpr qint64 dayMs = qint64(24) * 3600 * 1000;
    ASSERT_NO_FATAL_FAILURE(openTimeOff([this] {
        testserver::DemoState::ensure(server).change([](testserver::DemoState::Lists &lists, const auto &) {
            QJsonArray &blocked = lists[u"timeoff/blockedRequestSets"_s];
            ASSERT_FALSE(blocked.isEmpty());
            // The demo's own blocked day is the pattern for the thirty, so fields that this test
            // does not set keep values the app can read.
            const QJsonObject first = blocked.first().toObject();
            QJsonArray days;
            for (int day = 0; day < blockedDays; ++day) {
                QJsonObject set = first;
                set.insert(u"id"_s, 9900 + day);
                // Start and end move by the same number of days, so every copy lasts as long as
                // the first one. Ids run from 9900 to 9929 and reasons from "Stocktake 1" to
                // "Stocktake 30".
                set.insert(u"startDate"_s, first.value(u"startDate"_s).toInteger() + day * dayMs);
                set.insert(u"endDate"_s, first.value(u"endDate"_s).toInteger() + day * dayMs);
                set.insert(u"reason"_s, u"Stocktake %1"_s.arg(day + 1));
                days.append(set);
            }
            blocked = days;
        });
    }));
    tap(u"requestsBlockedDaysButton"_s);
    ASSERT_TRUE(shows(u"blockedDay_0"_s));
    ASSERT_EQ(ctl()->blockedDayTitles().size(), blockedDays);
    QQuickItem *first = item(u"blockedDay_0"_s);
    QQuickItem *list = first->parentItem();
    // Climbs from the first row to the nearest item that can be flicked. Qt's list views inherit
    // from that type, so the kind of list does not matter.
    while (list && !list->inherits("QQuickFlickable"))
        list = list->parentItem();
    ASSERT_TRUE(list) << "the blocked days sit in a list that scrolls";
    const QString last = u"blockedDay_%1"_s.arg(blockedDays - 1);
    const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    // True when the whole row lies inside the list, with half a point of tolerance at both edges.
    // A row that has not been made yet, or is hidden, counts as not shown.
    const auto lastShown = [&] {
        QQuickItem *row = item(last);
        if (!row || !row->isVisible())
            return false;
        const QRectF box = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        return box.top() >= view.top() - 0.5 && box.bottom() <= view.bottom() + 0.5;
    };
    EXPECT_FALSE(lastShown()) << "thirty days do not fit on one sheet";
    // The wheel turned over the list, as a finger drags it, until the last day comes up.
    const QPointF centre = view.center();
    quint64 stamp = 1000;
    // Turns the wheel until the last day is wholly visible and gives up after 80 notches, so a
    // list that does not scroll fails at the check below and does not hang.
    for (int notch = 0; notch < 80 && !lastShown(); ++notch) {
        // An angle of -120 is one notch of an ordinary mouse wheel, turned towards the user, which
        // moves the list down.
        QWheelEvent wheel(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        // The events carry their own clock, 200 ms apart, so they read as separate turns of the
        // wheel however fast the loop runs.
        wheel.setTimestamp(stamp += 200);
        QCoreApplication::sendEvent(window, &wheel);
        (void)QTest::qWaitFor([&] { return !list->property("moving").toBool(); }, 3000);
    }
    ASSERT_TRUE(lastShown()) << "the last blocked day can be scrolled to";
    EXPECT_TRUE(showsText(item(last), u"Stocktake %1"_s.arg(blockedDays)));
    shot(u"blocked-days-scrolled"_s);
    tap(u"blockedDaysDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->blockedDaysShown(); }, 5000));
}

// With one kind withheld the menu lists three entries but keeps the height for four: 44 for the
// title and 176 for the kinds, 220 points in all.
TEST_P(TimeOffScreen, OnATabletTheCreateMenuKeepsAPlaceForEveryKindTheModuleOffers)
{
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        GTEST_SKIP() << "a phone's create menu is an action sheet";
    // A store without paid time off: the employee may ask for three of the four kinds.
    ASSERT_NO_FATAL_FAILURE(openTimeOff([this] { withoutClientPermission(27); }));
    tap(u"requestsAddButton"_s);
    ASSERT_TRUE(shows(createMenuItem(0)));
    EXPECT_EQ(ctl()->createMenuTitles(), (QStringList{u"Unpaid Time Off"_s, u"Request to Work"_s, u"Request Off"_s}));
    QQuickItem *entry = item(createMenuItem(0));
    // The entries are rows of the shared popover menu, under the menu's title.
    QQuickItem *shared = entry;
    // Climbs from an entry to the shared menu by its name. Reaching the top without finding it
    // leaves null, which means the entry belongs to some other menu.
    while (shared && shared->objectName() != u"popoverMenu"_s)
        shared = shared->parentItem();
    ASSERT_TRUE(shared) << "the tablet's create menu is the shared popover menu";
    QQuickItem *menu = shared->parentItem();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(showsText(menu, u"Create Time Off/Request"_s));
    EXPECT_EQ(entry->height(), 44);
    EXPECT_EQ(menu->width(), 320);
    // The title's bar, then 44 points for each of the four kinds, the one left out too.
    EXPECT_EQ(menu->height(), 44 + 4 * 44);
    // A popover under the "+" it came from, not a card in the middle of the window.
    QQuickItem *add = item(u"requestsAddButton"_s);
    ASSERT_TRUE(add);
    // Both rectangles are turned into window coordinates, because the button and the card have
    // different parents and their own positions cannot be compared.
    const QRectF button = add->mapRectToScene(QRectF(0, 0, add->width(), add->height()));
    const QRectF card = menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height()));
    // The card has to begin below the button, at most 16 points away, reach across the button's
    // centre and stay inside the window's right edge.
    EXPECT_GE(card.top(), button.bottom());
    EXPECT_LE(card.top(), button.bottom() + 16);
    EXPECT_LE(card.left(), button.center().x());
    EXPECT_GE(card.right(), button.center().x());
    EXPECT_LE(card.right(), window->width());
    shot(u"tablet-create-menu-three-kinds"_s);
    // The entries close ranks: Request Off is number 2 here, one less than in the full menu.
    tap(createMenuItem(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->requestForm() != nullptr; }, 5000));
    EXPECT_EQ(ctl()->requestForm()->title(), u"Request Off"_s);
}

// Goes through reading, deleting, editing and creating, and checks at each stage which texts
// depend on the layout. The delete is cancelled, as the same request is edited afterwards.
TEST_P(TimeOffScreen, TheDateChoosersAreTitledAndATabletShowsTheDeadlinesWhileReading)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    const auto deadlinesShown = [this] {
        QQuickItem *deadlines = item(u"requestFormDeadlines"_s);
        return deadlines && deadlines->isVisible();
    };
    // True when the form shows this very request and is in reading mode. The id alone would also
    // fit while the request is being edited.
    const auto reading = [this](qint64 requestId) {
        RequestsDetailViewController *form = ctl()->requestForm();
        return form && form->mode() == RequestsDetailViewController::Mode::view
            && form->workingCopy().requestId == requestId;
    };
    // Reading a request: beside the list on a tablet with the first requestable day and the cut-off; in a
    // phone's sheet without them.
    if (pad)
        ASSERT_TRUE(QTest::qWaitFor([&] { return reading(9822); }, 20000));
    // On a tablet the automatic choice of the first request has been waited for just above;
    // arriving after this tap, it could take the pane back.
    tap(u"requestRow 9812"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reading(9812); }, 20000));
    ASSERT_TRUE(shows(u"requestFormPage"_s));
    RequestsDetailViewController *form = ctl()->requestForm();
    ASSERT_FALSE(form->earliestText().isEmpty());
    // A single comparison covers both layouts: the deadlines must be visible on a tablet and must
    // not be on a phone.
    EXPECT_EQ(deadlinesShown(), pad);

    // Delete asks first: a tablet's alert is titled, a phone's sheet is not.
    QQuickItem *scroll = item(u"requestFormScroll"_s);
    ASSERT_TRUE(scroll);
    scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
    QTest::qWait(150);
    ASSERT_TRUE(shows(u"requestFormDeleteButton"_s));
    tap(u"requestFormDeleteButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->alerts()->isVisible(); }, 5000));
    // The same alert queue serves both layouts, with the title left empty for a phone.
    EXPECT_EQ(form->alerts()->title(), pad ? u"Delete?"_s : QString());
    EXPECT_EQ(form->alerts()->buttonTitles(), (QStringList{u"Cancel"_s, u"Delete"_s}));
    shot(u"delete-confirmation"_s);
    form->alerts()->trigger(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->alerts()->isVisible(); }, 5000));
    EXPECT_TRUE(reading(9812)) << "Cancel keeps the request";

    // Edit: a tablet's sheet reads "Edit" and the kind; a phone changes the request in place under its kind.
    tap(u"requestFormEditButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->mode() == RequestsDetailViewController::Mode::edit; }, 5000));
    EXPECT_EQ(form->title(), pad ? u"Edit Request Off"_s : u"Request Off"_s);
    tap(u"requestFormCancelButton"_s);
    // Waits for the list to be free again and not for the form to disappear, since a tablet goes
    // on showing a form beside the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->formCoversList(); }, 5000));

    tap(u"requestsAddButton"_s);
    ASSERT_TRUE(shows(createMenuItem(3)));
    tap(createMenuItem(3));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctl()->requestForm() && ctl()->requestForm()->mode() == RequestsDetailViewController::Mode::create;
        },
        5000));
    ASSERT_TRUE(shows(u"formRow_start"_s));
    EXPECT_TRUE(deadlinesShown());
    // Both choosers are opened and cancelled in turn. The page must have gone before the next
    // round, or the second title would be looked for on the first page.
    for (const auto &[row, title] :
        {std::pair{u"formRow_start"_s, u"Start Date"_s}, std::pair{u"formRow_end"_s, u"End Date"_s}}) {
        tap(row);
        ASSERT_TRUE(shows(u"datePickerPage"_s)) << row.toStdString();
        EXPECT_TRUE(showsText(item(u"datePickerPage"_s), title)) << row.toStdString();
        shot(u"date-chooser-"_s + row);
        tap(u"datePickerCancelButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"datePickerPage"_s); }, 5000));
    }
    tap(u"requestFormCancelButton"_s);
}

// Both ways of choosing have to end in the same state: the new kind in the working copy and in the
// form's title. Only the control that offers the kinds differs.
TEST_P(TimeOffScreen, TheKindChangesFromAnActionSheetOnAPhoneAndAChooserOnATablet)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    tap(u"requestsAddButton"_s);
    ASSERT_TRUE(shows(createMenuItem(3)));
    // Starts from Request Off, so that choosing Request to Work is a real change and Cancel has a
    // kind to keep.
    tap(createMenuItem(3));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctl()->requestForm() && ctl()->requestForm()->mode() == RequestsDetailViewController::Mode::create;
        },
        5000));
    RequestsDetailViewController *form = ctl()->requestForm();
    ASSERT_TRUE(shows(u"formRow_kind"_s));
    tap(u"formRow_kind"_s);
    if (pad) {
        ASSERT_TRUE(shows(u"chooserPage"_s));
        EXPECT_TRUE(showsText(item(u"chooserPage"_s), u"Request Type"_s));
        // The sheet's titles stay empty on a tablet, which shows that the chooser has taken the
        // sheet's place and is not opened in addition to it.
        EXPECT_TRUE(form->kindSheetTitles().isEmpty());
        shot(u"kind-chooser"_s);
        tap(u"chooserRow0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"chooserPage"_s); }, 5000));
    } else {
        // The request's family, the kinds the employee may ask for, then Cancel.
        ASSERT_TRUE(shows(u"kindSheetItem_1"_s));
        EXPECT_EQ(form->kindSheetTitles(), (QStringList{u"Request to Work"_s, u"Request Off"_s}));
        EXPECT_FALSE(form->chooser()) << "no chooser page on a phone";
        ASSERT_TRUE(shows(u"kindSheetCancel"_s));
        shot(u"kind-sheet"_s);
        tap(u"kindSheetCancel"_s);
        // The sheet has to be gone before the row is tapped again; otherwise the tap could fall on
        // the sheet.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"kindSheetItem_0"_s); }, 5000));
        EXPECT_EQ(form->workingCopy().requestType, older::RequestKind::requestOff) << "Cancel keeps the kind";
        tap(u"formRow_kind"_s);
        ASSERT_TRUE(shows(u"kindSheetItem_0"_s));
        tap(u"kindSheetItem_0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->kindSheetTitles().isEmpty(); }, 5000));
    }
    EXPECT_EQ(form->workingCopy().requestType, older::RequestKind::requestToWork);
    EXPECT_EQ(form->title(), u"Request to Work"_s);
    tap(u"requestFormCancelButton"_s);
}

TEST_P(TimeOffScreen, ATimeOffRowShowsItsStateInTheStatesColour)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    // The colour is read from the badge item and compared as QColor::name() writes it, in lower
    // case with six digits.
    for (const auto &[id, text, colour] : {std::tuple{9822, u"Denied"_s, u"#cc0000"_s},
             std::tuple{9821, u"Approved"_s, u"#0099cc"_s}, std::tuple{9823, u"Pending Approval"_s, u"#ff9933"_s}}) {
        const QString state = u"requestStatus %1"_s.arg(id);
        ASSERT_TRUE(shows(state)) << id;
        EXPECT_EQ(textOf(u"requestStatusText %1"_s.arg(id)), text) << id;
        EXPECT_EQ(item(state)->property("color").value<QColor>().name(), colour) << id;
    }
    EXPECT_FALSE(item(u"requestStatus 9811"_s)->isVisible()) << "a request to work has no state";
}

// The form's state row reads the state's own key in the string table, as the list's badge does.
class RequestStateStrings final : public QTranslator {
public:
    // Answers for one key and returns a null string for the rest, on which Qt goes on to ask the
    // translators installed before it, so the other texts of the screen stay as they were.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QLatin1StringView(context) == "Localizable"_L1 && QLatin1StringView(sourceText) == "PendingApproval"_L1)
            return u"Awaiting a manager"_s;
        return {};
    }
    // A translator without a loaded file counts as empty by default, and installing an empty one
    // does not announce a change of language to the application.
    bool isEmpty() const override { return false; }
};

// Replaces the text of one key and opens the pending request. The form can show the new text only
// if it looks the state up by that key and does not print the state as the server words it.
TEST_P(TimeOffScreen, TheFormsStateRowReadsTheStatesKeyInTheStringTable)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    RequestStateStrings strings;
    QCoreApplication::installTranslator(&strings);
    // Runs on every way out of the test, including a failed assertion. It is declared after the
    // translator and therefore runs before it is destroyed, so the application is not left with a
    // dangling pointer.
    const auto removeStrings = qScopeGuard([&] { QCoreApplication::removeTranslator(&strings); });
    ASSERT_TRUE(shows(u"requestRow 9823"_s));
    tap(u"requestRow 9823"_s);
    // The id is part of the wait, as on a tablet the pane may still be reading the first request
    // when the tap has just been made.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            RequestsDetailViewController *form = ctl()->requestForm();
            return form && form->workingCopy().requestId == 9823;
        },
        20000));
    const FormRow *status = ctl()->requestForm()->form()->row(u"status"_s);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->value, u"Awaiting a manager"_s);
}

// Swipes by single mouse moves, as the row has to recognise a drag, and then deletes through the
// same question and the same write signal as the form does.
TEST_P(TimeOffScreen, ASwipeToTheLeftOffersDelete)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    // Swiping the request off to the left offers Delete.
    const QString row = u"requestRow 9812"_s;
    ASSERT_TRUE(shows(row));
    QQuickItem *target = item(row);
    // Starts 30 points inside the right edge, which leaves the whole width of the row for the
    // movement to the left.
    const QPoint from = target->mapToScene(QPointF(target->width() - 30, target->height() / 2)).toPoint();
    QTest::mouseMove(window, from, 16);
    QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
    // Ten moves of 15 points make 150 in all. The release below is at the same last point, so it
    // adds no further movement.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, from - QPoint(step * 15, 0), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(150, 0), 16);
    ASSERT_TRUE(shows(u"requestSwipeDelete 9812"_s));
    shot(u"swiped"_s);
    tap(u"requestSwipeDelete 9812"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert(); }, 5000));
    QSignalSpy writes(ctl(), &RequestsMasterListViewController::writeFinished);
    shownAlert()->trigger(1);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    EXPECT_TRUE(writes.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rows().contains(9812); }, 20000));
}

// Follows the pane through selection, create, cancel, edit and delete on one running app. The
// steps build on each other: each one starts from the selection the step before it left.
TEST_P(TimeOffScreen, OnATabletTheFormSitsBesideTheListAndFollowsItsSelection)
{
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        GTEST_SKIP() << "a phone's form is a sheet over the list";
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    // The form's mode, its request and the list's selection must all agree. Checking one of them
    // would miss a pane that lags behind the list.
    const auto reads = [this](qint64 requestId) {
        RequestsDetailViewController *form = ctl()->requestForm();
        return form && form->mode() == RequestsDetailViewController::Mode::view
            && form->workingCopy().requestId == requestId && ctl()->selectedRequestId() == QString::number(requestId);
    };
    // Climbs from the form to see whether the pane is one of its parents. A missing pane is null,
    // which no item on the way can equal, so the answer is then no.
    const auto inPane = [this] {
        QQuickItem *pane = item(u"requestDetailPane"_s);
        for (QQuickItem *at = item(u"requestFormPage"_s); at; at = at->parentItem())
            if (at == pane)
                return true;
        return false;
    };

    // The first request is selected by itself and read beside the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads(9822); }, 20000));
    ASSERT_TRUE(shows(u"requestFormPage"_s));
    EXPECT_TRUE(inPane());
    QQuickItem *close = item(u"requestFormCancelButton"_s);
    EXPECT_TRUE(!close || !close->isVisible()) << "reading beside the list needs no Close";
    shot(u"tablet-first-request"_s);

    // A tapped request replaces it.
    tap(u"requestRow 9812"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads(9812); }, 5000));
    ASSERT_TRUE(shows(u"requestFormPage"_s));
    EXPECT_TRUE(inPane());
    // The request read is drawn with the shared cells' selected background, over the row's white.
    ASSERT_NO_FATAL_FAILURE(test::expectSharedSelectedBackground(window, item(u"requestRow 9812"_s)));
    shot(u"tablet-selected-request"_s);

    // "+" puts a new request into the pane; while it is made, the list waits.
    tap(u"requestsAddButton"_s);
    ASSERT_TRUE(shows(createMenuItem(3)));
    tap(createMenuItem(3));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctl()->requestForm() && ctl()->requestForm()->mode() == RequestsDetailViewController::Mode::create;
        },
        5000));
    ASSERT_TRUE(shows(u"requestFormPage"_s));
    // The button exists although it cannot be used yet; the check is for its presence, as a form
    // that is being filled in has to offer it.
    ASSERT_TRUE(item(u"requestFormDoneButton"_s)) << "Done waits for the comments";
    EXPECT_TRUE(inPane());
    EXPECT_TRUE(ctl()->formCoversList());
    EXPECT_EQ(ctl()->requestForm()->title(), u"Request Off"_s);
    tap(u"requestRow 9811"_s);
    QTest::qWait(300); // a tap the list should not take
    // The tap on another row must leave the new request alone, or what the user has typed so far
    // would be lost.
    EXPECT_EQ(ctl()->requestForm()->mode(), RequestsDetailViewController::Mode::create);
    shot(u"tablet-create"_s);
    tap(u"requestFormCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads(9812); }, 5000)) << "Cancel goes back to the selected request";

    // Edit and Done: the list reloads and, as after every write, reads its first request.
    ASSERT_TRUE(shows(u"requestFormEditButton"_s));
    tap(u"requestFormEditButton"_s);
    RequestsDetailViewController *form = ctl()->requestForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->mode() == RequestsDetailViewController::Mode::edit; }, 5000));
    tap(u"formRow_comments"_s);
    ASSERT_TRUE(shows(u"textEditorPage"_s));
    ASSERT_NO_FATAL_FAILURE(typeInEditor(u"Moving day"_s));
    tap(u"textEditorDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"textEditorPage"_s); }, 5000));
    shot(u"tablet-edit"_s);
    QSignalSpy writes(ctl(), &RequestsMasterListViewController::writeFinished);
    tap(u"requestFormDoneButton"_s);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    EXPECT_TRUE(writes.at(0).at(0).toBool());
    // Three things are waited for together: the load has ended, the pane reads the first request
    // again, and the edited one carries its new comments in the list.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &items = ctl()->requestRows().items();
            return !ctl()->loadRequest()->isBusy() && reads(9822)
                && std::ranges::any_of(items, [](const TimeOffRequestRow &row) {
                       return row.requestId == 9812 && row.reason == u"Moving day"_s;
                   });
        },
        20000));
    shot(u"tablet-after-edit"_s);

    // Deleting the third request: the load after it reads the first; later loads the one now third.
    tap(u"requestRow 9812"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads(9812); }, 5000));
    ASSERT_TRUE(shows(u"requestFormDeleteButton"_s));
    QQuickItem *scroll = item(u"requestFormScroll"_s);
    ASSERT_TRUE(scroll);
    scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
    QTest::qWait(150);
    tap(u"requestFormDeleteButton"_s);
    form = ctl()->requestForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->alerts()->isVisible(); }, 5000));
    writes.clear();
    form->alerts()->trigger(1);
    ASSERT_TRUE(writes.count() > 0 || writes.wait(20000));
    EXPECT_TRUE(writes.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !ctl()->loadRequest()->isBusy() && !rows().contains(9812) && reads(9822); }, 20000));
    QSignalSpy loads(ctl(), &RequestsMasterListViewController::loadFinished);
    // A load that follows no write keeps the place in the list and not the first request, which is
    // what the next two checks show.
    ctl()->reload(); // a pull to refresh
    ASSERT_TRUE(loads.count() > 0 || loads.wait(20000));
    EXPECT_EQ(rows(), (QList<qint64>{9822, 9811, 9821, 9823}));
    // The deleted request stood third. In 9822, 9811, 9821, 9823 the third is now 9821, so that is
    // the one to be read.
    EXPECT_TRUE(reads(9821)) << qPrintable(ctl()->selectedRequestId());
    shot(u"tablet-after-delete"_s);
}

// Renames two kinds through the store's own terms and checks screen by screen which titles use
// them. Screen views are checked in the log the app writes, since they leave no trace on the
// screen.
TEST_P(TimeOffScreen, TheCalendarsRequestScreensAreTitledByTheStoresTermsAndRecordedAsViewed)
{
    // Reads the whole log on each call. A log that does not exist yet gives an empty result, so
    // its size is then 0 and the search below still works.
    const auto analyticsLog = [] {
        QFile log(
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    // Searches only what was written after a given size. The caller takes that size before the
    // step under test, so an equal entry from an earlier step cannot satisfy the check.
    const auto logged = [&](qsizetype from, const QByteArray &text) {
        return QTest::qWaitFor([&] { return analyticsLog().mid(from).contains(text); }, 10000);
    };
    ASSERT_NO_FATAL_FAILURE(openTimeOff([this] {
        // Served before sign-in, as the app reads the profile's terms when the user signs in.
        // Request Off becomes "Day Off" and Request to Work "Extra Shift".
        serveDemoEmployeeProfile(server, [](QJsonObject &profile) {
            profile.insert(u"replaceStrings"_s,
                QJsonObject{{u"Request Off"_s, u"Day Off"_s}, {u"Unpaid Time Off"_s, u"Unpaid Time Off"_s},
                    {u"Request to Work"_s, u"Extra Shift"_s}});
        });
    }));
    ASSERT_TRUE(shows(u"requestsCalendarButton"_s));
    tap(u"requestsCalendarButton"_s);
    ASSERT_TRUE(shows(u"requestsCalendarPage"_s));
    RequestsCalendarViewController *calendar = ctl()->calendar();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !calendar->loadRequest()->isBusy() && !calendar->requestsDelegate().dayParts().isEmpty(); },
        30000));
    const QDate today = kv::test::testToday();
    const auto keyIn = [&today](int days) { return today.addDays(days).toString(u"M/d/yyyy"_s); };

    // The demo's request to work: read under the plain name, its reason edited under the store's term.
    const auto [workMonth, workItem] = cellOf(keyIn(5));
    ASSERT_GE(workMonth, 0);
    const QString workMarker = u"calendarRequest_%1_%2_0"_s.arg(workMonth).arg(workItem);
    ASSERT_NO_FATAL_FAILURE(bringIntoView(workMarker));
    tap(workMarker);
    ASSERT_TRUE(shows(u"calendarReadPage"_s));
    ASSERT_TRUE(calendar->readScreen());
    EXPECT_EQ(calendar->readScreen()->title(), u"Request to Work"_s);
    const qsizetype beforeEdit = analyticsLog().size();
    QQuickItem *readReason = test::findItem(item(u"calendarReadPage"_s), u"formRow_reason"_s);
    ASSERT_TRUE(readReason);
    test::tap(window, readReason);
    ASSERT_TRUE(shows(u"textEditorPage"_s));
    ASSERT_TRUE(calendar->readScreen()->textEditor());
    // The page that reads the request keeps the plain name, checked above, while the editor opened
    // from it uses the store's term.
    EXPECT_EQ(calendar->readScreen()->textEditor()->textEditorTitle(), u"Extra Shift"_s);
    EXPECT_TRUE(logged(beforeEdit, R"("item_category":"Request Edit To Work Screen")"));
    tap(u"textEditorCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"textEditorPage"_s); }, 5000));
    tap(u"calendarReadClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->readScreen(); }, 5000));

    // A request off from a free day's menu.
    const auto [freeMonth, freeItem] = cellOf(keyIn(20));
    ASSERT_GE(freeMonth, 0);
    const QString freeDay = u"calendarDay_%1_%2"_s.arg(freeMonth).arg(freeItem);
    ASSERT_NO_FATAL_FAILURE(bringIntoView(freeDay));
    ASSERT_NO_FATAL_FAILURE(longPress(freeDay));
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->createMenuShown(); }, 5000));
    const qsizetype beforeCreate = analyticsLog().size();
    ASSERT_TRUE(shows(u"popoverMenuRow_0"_s));
    tap(u"popoverMenuRow_0"_s);
    ASSERT_TRUE(shows(u"calendarCreatePage"_s));
    ASSERT_TRUE(calendar->createScreen());
    // The store's term is set into the longer title: "Create " and the replacement for Request
    // Off.
    EXPECT_EQ(calendar->createScreen()->title(), u"Create Day Off"_s);
    EXPECT_TRUE(logged(beforeCreate, R"("item_category":"Request Create Off Screen")"));

    // Its shifts open the shift editor, recorded as viewed.
    const qsizetype beforeShifts = analyticsLog().size();
    QQuickItem *createShifts = test::findItem(item(u"calendarCreatePage"_s), u"formRow_shifts"_s);
    ASSERT_TRUE(createShifts);
    test::tap(window, createShifts);
    ASSERT_TRUE(shows(u"calendarShiftEditor"_s));
    EXPECT_TRUE(logged(beforeShifts, R"("item_category":"Requested Shifts Screen")"));
}

// The calendar's create screen writes the first requestable day and the deadline in 11 points, each key
// part with its ": " lighter than the date; a blocked day's row is a row high and grows by what its reason,
// in 12 points over the row's width less 84, needs past 14 points.
TEST_P(TimeOffScreen, TheCreateScreensDeadlinesAndTheBlockedDaysRowsTakeTheirFontsAndHeights)
{
    const QString longReason = u"Stocktake of the whole store, every aisle and the back room, before the "
                               u"spring delivery comes in and the new counters are fitted"_s;
    ASSERT_NO_FATAL_FAILURE(openTimeOff([&] {
        testserver::DemoState::ensure(server).change([&](testserver::DemoState::Lists &lists, const auto &) {
            QJsonArray &blocked = lists[u"timeoff/blockedRequestSets"_s];
            ASSERT_FALSE(blocked.isEmpty());
            // The second day is a copy of the first, moved on by 24 hours and given its own id and
            // a long reason, so the two rows differ in nothing else that affects their height.
            QJsonObject second = blocked.first().toObject();
            second.insert(u"id"_s, 9950);
            second.insert(u"startDate"_s, second.value(u"startDate"_s).toInteger() + qint64(24) * 3600 * 1000);
            second.insert(u"endDate"_s, second.value(u"endDate"_s).toInteger() + qint64(24) * 3600 * 1000);
            second.insert(u"reason"_s, longReason);
            blocked.append(second);
        });
    }));
    tap(u"requestsBlockedDaysButton"_s);
    ASSERT_TRUE(shows(u"blockedDay_1"_s));
    for (const int row : {0, 1}) {
        QQuickItem *day = item(u"blockedDay_%1"_s.arg(row));
        QQuickItem *reason = test::findItem(day, u"blockedDayReason_%1"_s.arg(row));
        ASSERT_TRUE(reason);
        const QFont font = reason->property("font").value<QFont>();
        // A font has either a pixel size or a point size, and the one not set reads as -1. Taking
        // whichever is set lets the check hold for both.
        EXPECT_EQ(font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF()), 12);
        EXPECT_DOUBLE_EQ(reason->width(), day->width() - 84);
        const double h = std::ceil(reason->implicitHeight());
        // Up to 14 points of text fit in the row's own 44. A reason 43 points high needs 29 more
        // and makes the row 73; a lower one leaves it at 44, because the difference is held at 0.
        EXPECT_DOUBLE_EQ(day->height(), 44 + std::max(0.0, h - 14)) << "row " << row;
    }
    EXPECT_GT(item(u"blockedDay_1"_s)->height(), item(u"blockedDay_0"_s)->height()) << "a long reason grows its row";
    tap(u"blockedDaysDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->blockedDaysShown(); }, 5000));

    tap(u"requestsCalendarButton"_s);
    ASSERT_TRUE(shows(u"requestsCalendarPage"_s));
    RequestsCalendarViewController *calendar = ctl()->calendar();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !calendar->loadRequest()->isBusy() && !calendar->requestsDelegate().dayParts().isEmpty(); },
        30000));
    tap(u"calendarAddButton"_s);
    ASSERT_TRUE(shows(u"popoverMenuRow_0"_s));
    tap(u"popoverMenuRow_0"_s);
    ASSERT_TRUE(shows(u"calendarCreatePage"_s));
    // One line of the create screen: the row's object name, its fixed caption, and the colours of
    // the caption and of the date after it.
    struct Line {
        QString name;
        QString key;
        QColor caption;
        QColor value;
    };
    const std::vector<Line> lines{
        {u"calendarCreateEarliest"_s, u"Earliest day available: "_s, QColor::fromRgbF(0.4f, 0.4f, 0.4f),
            QColor::fromRgbF(0.13333333f, 0.13333333f, 0.13333333f)},
        {u"calendarCreateDeadline"_s, u"Deadline to request this day: "_s, Color::lightTextColor(),
            Color::darkTextColor()},
    };
    for (const Line &line : lines) {
        QQuickItem *row = item(line.name);
        ASSERT_TRUE(row && row->isVisible()) << line.name.toStdString();
        // The caption comes first and the date second. The count is checked before the two are
        // addressed by number.
        const QList<QQuickItem *> texts = row->childItems();
        ASSERT_EQ(texts.size(), 2) << line.name.toStdString();
        EXPECT_EQ(texts[0]->property("text").toString(), line.key);
        EXPECT_FALSE(texts[1]->property("text").toString().isEmpty()) << line.name.toStdString();
        EXPECT_EQ(texts[0]->property("color").value<QColor>().rgb(), line.caption.rgb()) << line.name.toStdString();
        EXPECT_EQ(texts[1]->property("color").value<QColor>().rgb(), line.value.rgb()) << line.name.toStdString();
        for (QQuickItem *text : texts) {
            const QFont font = text->property("font").value<QFont>();
            EXPECT_EQ(font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF()), 11) << line.name.toStdString();
        }
    }
    shot(u"calendar-create-deadlines"_s);
}

// The calendar's create screen writes the first requestable day and the deadline as short dates (the
// deadline with its time), and its date chooser says the same over its month, for the start and the end.
TEST_P(TimeOffScreen, TheCalendarsCreateScreenAndItsDateChooserWriteTheFirstDayAndTheDeadlineAsShortDates)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    tap(u"requestsCalendarButton"_s);
    ASSERT_TRUE(shows(u"requestsCalendarPage"_s));
    RequestsCalendarViewController *calendar = ctl()->calendar();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !calendar->loadRequest()->isBusy() && !calendar->requestsDelegate().dayParts().isEmpty(); },
        30000));
    tap(u"calendarAddButton"_s);
    ASSERT_TRUE(shows(u"popoverMenuRow_0"_s));
    tap(u"popoverMenuRow_0"_s);
    ASSERT_TRUE(shows(u"calendarCreatePage"_s));
    // Joins the texts of a row's parts in their order, so a caption and its date can be compared
    // as one line, such as "Earliest day available: 1/5/27". A missing row gives an empty string.
    const auto lineOf = [this](const QString &name) {
        QString text;
        if (QQuickItem *row = item(name))
            for (QQuickItem *part : row->childItems())
                text += part->property("text").toString();
        return text;
    };
    // Short dates: the first requestable day two days on; the deadline with its time, the day before it.
    const auto shortDate = [](QDate day) { return day.toString(u"M/d/yy"_s); };
    const QString earliest = lineOf(u"calendarCreateEarliest"_s);
    const QString deadline = lineOf(u"calendarCreateDeadline"_s);
    EXPECT_EQ(earliest, u"Earliest day available: "_s + shortDate(kv::test::testToday().addDays(2)));
    EXPECT_TRUE(
        deadline.startsWith(u"Deadline to request this day: "_s + shortDate(kv::test::testToday().addDays(1)) + u", "_s)
        && (deadline.endsWith(u" AM"_s) || deadline.endsWith(u" PM"_s)))
        << deadline.toStdString();

    for (const QString &row : {u"start"_s, u"end"_s}) {
        SCOPED_TRACE(row.toStdString());
        QQuickItem *dateRow = test::findItem(item(u"calendarCreatePage"_s), u"formRow_"_s + row);
        ASSERT_TRUE(dateRow);
        tapWhenDrawn(dateRow);
        ASSERT_TRUE(shows(u"datePickerPage"_s));
        ASSERT_TRUE(shows(u"datePickerNote_1"_s));
        // The chooser's notes are compared with the lines read from the create screen, so the two
        // places cannot drift apart, not even in the deadline's time.
        EXPECT_EQ(textOf(u"datePickerNote_0"_s), earliest);
        EXPECT_EQ(textOf(u"datePickerNote_1"_s), deadline);
        if (row == u"start"_s)
            shot(u"calendar-date-chooser-notes"_s);
        tap(u"datePickerCancelButton"_s);
        // Waits for the controller to drop its chooser. The next round opens another one and must
        // not find the last one still there.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->createScreen()->datePicker(); }, 5000));
    }
}

// The requests came, the time off did not: the grid's first row says when the requests last loaded,
// and a pull once the server answers again takes the row away.
TEST_P(TimeOffScreen, ACalendarLoadThatFailsAfterTheRequestsCameSaysWhenTheyLastLoaded)
{
    // The counterpart of the failing route in the earlier test, for the time-off call alone. The
    // requests call keeps working, which gives the calendar a load whose time it can name. The
    // answer after the failure is a valid, empty list.
    const auto timeOffRoute = [this](bool fails) {
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/request/getTimeOff/{start}/{end}"_s,
            [fails](const testserver::Request &) {
                return fails ? testserver::Response::error(500, u"SERVER_ERROR"_s, u"Down"_s)
                             : testserver::Response::xml(
                                 QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                   "<envelope><success>true</success><requests/></envelope>"));
            },
            testserver::TestServer::Access::Protected);
    };
    ASSERT_NO_FATAL_FAILURE(openTimeOff([&] { timeOffRoute(true); }));
    if (shows(u"alertButton_0"_s, 3000))
        tap(u"alertButton_0"_s);
    ASSERT_TRUE(shows(u"requestsCalendarButton"_s));
    tap(u"requestsCalendarButton"_s);
    ASSERT_TRUE(shows(u"requestsCalendarPage"_s));
    RequestsCalendarViewController *calendar = ctl()->calendar();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->loadFailed() && !calendar->loadRequest()->isBusy(); }, 30000));
    // The list's load and the calendar's each tell their failure.
    for (int alert = 0; alert < 3 && shows(u"alertButton_0"_s, 3000); ++alert)
        tap(u"alertButton_0"_s);
    ASSERT_TRUE(shows(u"calendarLoadError"_s));
    QQuickItem *errorRow = item(u"calendarLoadError"_s);
    QQuickItem *months = item(u"calendarMonths"_s);
    ASSERT_TRUE(months && months->isAncestorOf(errorRow));
    // The translated text has the date at the mark %@. What stands before it is enough for the
    // check, so the test need not know the date or how it is written.
    QString prefix = QCoreApplication::translate("Localizable", "LastUpdatedLabelWithFormat");
    prefix = prefix.left(prefix.indexOf(u"%@"_s));
    ASSERT_FALSE(prefix.isEmpty());
    const QString text = calendar->loadErrorText();
    EXPECT_TRUE(text.startsWith(prefix)) << text.toStdString();
    EXPECT_GT(text.size(), prefix.size()) << "the date of the last load is missing";
    EXPECT_TRUE(drawsText(errorRow, text));
    shot(u"calendar-last-updated"_s);
    // The calendar is pulled as the older lists are: the gap above the first day tells the same last load.
    QQuickItem *pull = item(u"calendarMonthsPull"_s);
    ASSERT_TRUE(pull) << "the calendar's own pull";
    EXPECT_EQ(test::findItem(months, u"refreshHeader"_s), nullptr) << "not the kit's spinning header";
    // Kept as the time of the load before the pull. The pull's header must show the same time now,
    // and one that is not earlier once the new load is done.
    const QDateTime first = calendar->lastRefresh();
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(pull->property("updatedDate").toDateTime(), first);
    QQuickItem *updatedLine = test::findItem(months, u"refreshControlUpdated"_s);
    ASSERT_TRUE(updatedLine);

    // The server answers again from here on, so the pull's result depends on the distance pulled
    // and no longer on the route.
    timeOffRoute(false);
    ASSERT_TRUE(test::restsAtTop(months));
    QSignalSpy loads(calendar, &RequestsCalendarViewController::loadFinished);
    // A finger that lifts 59 points down asks for nothing; 60 points load the requests again.
    ASSERT_TRUE(test::pullDownBy(window, months, 59, [&] {
        EXPECT_TRUE(updatedLine->isVisible());
        EXPECT_TRUE(updatedLine->property("text").toString().startsWith(u"Updated "_s))
            << updatedLine->property("text").toString().toStdString();
    }));
    ASSERT_TRUE(test::restsAtTop(months));
    // No load may start, so the wait is expected to run out after half a second. The full pull of
    // 60 points then shows that the limit lies exactly between the two distances.
    EXPECT_FALSE(loads.wait(500)) << "59 points ask for nothing";
    ASSERT_TRUE(test::pullDownBy(window, months, 60));
    ASSERT_TRUE(!loads.isEmpty() || loads.wait(30000));
    EXPECT_FALSE(calendar->loadFailed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !errorRow->isVisible(); }, 5000));
    // The gap then reads the new load.
    EXPECT_GE(pull->property("updatedDate").toDateTime(), first);
    EXPECT_EQ(pull->property("updatedDate").toDateTime(), calendar->lastRefresh());
}

// Opening the list is recorded as the module's page view; a lone request stands without a separator, and once
// it is deleted the empty state offers to make the first request, which opens the create menu.
TEST_P(TimeOffScreen, ALoneRequestHasNoSeparatorAndTheEmptyListOffersTheFirstRequest)
{
    // Filled in the hook below, when the app graph exists but the module has not been opened, so
    // the recorder is in place before the page view it has to count.
    std::shared_ptr<PageViews> views;
    ASSERT_NO_FATAL_FAILURE(openTimeOff([&] {
        views = recordPageViews(graph->registry());
        testserver::DemoState::ensure(server).change([](testserver::DemoState::Lists &lists, const auto &) {
            // Clears the time off and leaves one user request, 9812. The count is checked at once,
            // as a demo without that request would make the rest of the test meaningless.
            lists[u"timeoff/timeOffRequestSets"_s] = QJsonArray();
            QJsonArray kept;
            for (const QJsonValue &set : lists[u"timeoff/userRequestSets"_s])
                if (set.toObject().value(u"id"_s).toInteger() == 9812)
                    kept.append(set);
            ASSERT_EQ(kept.size(), 1);
            lists[u"timeoff/userRequestSets"_s] = kept;
        });
    }));
    // Recorded once, and under the same name in both layouts, although a tablet's title reads
    // "Time Off/Requests".
    EXPECT_EQ(views->pages.count(u"Time Off & Requests"_s), 1) << views->pages.join(u", "_s).toStdString();
    ASSERT_EQ(rows(), QList<qint64>{9812});
    ASSERT_TRUE(shows(u"requestRow 9812"_s));
    QQuickItem *separator = item(u"requestSeparator 9812"_s);
    ASSERT_TRUE(separator);
    EXPECT_FALSE(separator->isVisible()) << "a list of one request shows no separator";

    // The request goes by a swipe; the list is empty and offers the first request.
    QQuickItem *target = item(u"requestRow 9812"_s);
    const QPoint from = target->mapToScene(QPointF(target->width() - 30, target->height() / 2)).toPoint();
    QTest::mouseMove(window, from, 16);
    QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, from - QPoint(step * 15, 0), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(150, 0), 16);
    ASSERT_TRUE(shows(u"requestSwipeDelete 9812"_s));
    tap(u"requestSwipeDelete 9812"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert(); }, 5000));
    shownAlert()->trigger(1);
    // An empty list is also what a missing controller would give, so the end of the load is part
    // of the condition.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().isEmpty() && !ctl()->loadRequest()->isBusy(); }, 20000));
    ASSERT_TRUE(shows(u"requestsEmptyState"_s));
    QQuickItem *button = test::findItem(item(u"requestsEmptyState"_s), u"emptyStateButton"_s);
    ASSERT_TRUE(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }, 5000)) << "the empty state has no button";
    EXPECT_TRUE(showsText(button, u"Create request"_s));
    shot(u"empty-with-create"_s);
    test::tap(window, button);
    // The empty state's button opens the menu of kinds and not a form, exactly as the add button
    // does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->createMenuShown(); }, 5000));
    ASSERT_TRUE(shows(createMenuItem(0)));
    tap(createMenuItem(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->requestForm() != nullptr; }, 5000));
    EXPECT_EQ(ctl()->requestForm()->mode(), RequestsDetailViewController::Mode::create);
}

// A marker is lit while what it opened shows, and goes back as it closes: a shift green, a blocked day and a
// request blue.
TEST_P(TimeOffScreen, AMarkerIsLitWhileItsDetailsOrItsRequestShow)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    tap(u"requestsCalendarButton"_s);
    ASSERT_TRUE(shows(u"requestsCalendarPage"_s));
    RequestsCalendarViewController *calendar = ctl()->calendar();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !calendar->loadRequest()->isBusy() && !calendar->requestsDelegate().dayParts().isEmpty(); },
        30000));
    const QDate today = kv::test::testToday();
    const auto keyIn = [&today](int days) { return today.addDays(days).toString(u"M/d/yyyy"_s); };
    // The colour lies on the marker's background item. A marker that cannot be found gives a
    // default colour, which is opaque, so it does not pass for the clear background of an unlit
    // marker.
    const auto colourOf = [this](const QString &marker) {
        QQuickItem *found = item(marker);
        auto *background = found ? found->property("background").value<QQuickItem *>() : nullptr;
        return background ? background->property("color").value<QColor>() : QColor();
    };
    const QColor lit = QColor(u"#0CA2D0"_s);

    // The first shift of the calendar.
    const QString shiftMarker = firstShiftMarker();
    ASSERT_FALSE(shiftMarker.isEmpty()) << "the demo employee has no shift in the calendar";
    ASSERT_NO_FATAL_FAILURE(bringIntoView(shiftMarker));
    EXPECT_EQ(colourOf(shiftMarker).name(), QColor::fromRgbF(0.13f, 0.13f, 0.13f).name());
    tap(shiftMarker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->dayDetailsShown(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return colourOf(shiftMarker).name() == QColor::fromRgbF(0.63f, 0.75f, 0.23f).name(); }, 5000))
        << colourOf(shiftMarker).name().toStdString();
    shot(u"calendar-shift-lit"_s);
    // A shift's details: the date's row and one of 88 points, 320 wide.
    QQuickItem *details = item(u"calendarDayDetailsPane"_s);
    ASSERT_TRUE(details);
    // The date's row of 44 points and one shift of 88, together 132.
    EXPECT_DOUBLE_EQ(details->height(), 44 + 88.0);
    EXPECT_DOUBLE_EQ(details->width(), 320.0);
    tap(u"calendarDayDetailsClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->dayDetailsShown(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return colourOf(shiftMarker).name() == QColor::fromRgbF(0.13f, 0.13f, 0.13f).name(); }, 5000));

    // The blocked day.
    const auto [blockedMonth, blockedItem] = cellOf(keyIn(14));
    ASSERT_GE(blockedMonth, 0);
    const QString blockedMarker = u"calendarBlocked_%1_%2"_s.arg(blockedMonth).arg(blockedItem);
    ASSERT_NO_FATAL_FAILURE(bringIntoView(blockedMarker));
    EXPECT_EQ(colourOf(blockedMarker).alpha(), 0);
    tap(blockedMarker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->dayDetailsShown(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return colourOf(blockedMarker) == lit; }, 5000));
    // A blocked day's details grow by what its reason, in 12 points over 228, needs past 14 points.
    QQuickItem *reason = item(u"calendarDayDetailsReason"_s);
    ASSERT_TRUE(reason && reason->isVisible());
    EXPECT_EQ(reason->property("text").toString(), u"Inventory"_s);
    const QFont reasonFont = reason->property("font").value<QFont>();
    EXPECT_EQ(reasonFont.pixelSize() > 0 ? reasonFont.pixelSize() : int(reasonFont.pointSizeF()), 12);
    EXPECT_DOUBLE_EQ(reason->width(), 228.0);
    EXPECT_DOUBLE_EQ(
        item(u"calendarDayDetailsPane"_s)->height(), 44 + 88 + std::max(0.0, std::ceil(reason->implicitHeight()) - 14));
    tap(u"calendarDayDetailsClose"_s);
    // The marker has to go back by itself after the details close. It is waited for, since the
    // colour may change later than the pane.
    ASSERT_TRUE(QTest::qWaitFor([&] { return colourOf(blockedMarker).alpha() == 0; }, 5000));

    // The request to work, while it is open to read.
    const auto [workMonth, workItem] = cellOf(keyIn(5));
    ASSERT_GE(workMonth, 0);
    const QString workMarker = u"calendarRequest_%1_%2_0"_s.arg(workMonth).arg(workItem);
    ASSERT_NO_FATAL_FAILURE(bringIntoView(workMarker));
    EXPECT_EQ(colourOf(workMarker).alpha(), 0);
    tap(workMarker);
    ASSERT_TRUE(shows(u"calendarReadPage"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return colourOf(workMarker) == lit; }, 5000));
    tap(u"calendarReadClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->readScreen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return colourOf(workMarker).alpha() == 0; }, 5000));
}

// A shift the employee released reads its trade state in its details, led by the swap icon; one in no trade
// has neither.
TEST_P(TimeOffScreen, AShiftInATradeShowsItsStateWithTheSwapIcon)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff([this] {
        testserver::DemoState::ensure(server).change([](testserver::DemoState::Lists &lists, const auto &) {
            // Works on a copy of the list, which is stored back after the loop. Each shift is a
            // copy as well and has to be written back to its place.
            QJsonArray shifts = lists[u"shifts"_s];
            for (qsizetype i = 0; i < shifts.size(); ++i) {
                QJsonObject shift = shifts[i].toObject();
                // All shifts are marked as released, so it does not matter which of them is the
                // first one on the calendar.
                shift.insert(u"olderTrade"_s, u"released"_s);
                shifts[i] = shift;
            }
            lists[u"shifts"_s] = shifts;
        });
    }));
    tap(u"requestsCalendarButton"_s);
    ASSERT_TRUE(shows(u"requestsCalendarPage"_s));
    RequestsCalendarViewController *calendar = ctl()->calendar();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !calendar->loadRequest()->isBusy() && !calendar->requestsDelegate().dayParts().isEmpty(); },
        30000));
    const QString shiftMarker = firstShiftMarker();
    ASSERT_FALSE(shiftMarker.isEmpty()) << "the demo employee has no shift in the calendar";
    ASSERT_NO_FATAL_FAILURE(bringIntoView(shiftMarker));
    tap(shiftMarker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->dayDetailsShown(); }, 5000));
    ASSERT_TRUE(shows(u"calendarDayDetailsPane"_s));
    // The trade's state is the fourth line. Reading it with value() gives an empty string when
    // there are fewer lines, so the check fails with the full text in its message.
    EXPECT_EQ(calendar->dayDetailsLines().value(3), u"Released, Not Picked Up"_s)
        << calendar->dayDetailsLines().join(u" | "_s).toStdString();
    QQuickItem *icon = item(u"calendarDayDetailsSwapIcon"_s);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isVisible()) << "a traded shift's state carries the swap icon";
    EXPECT_TRUE(icon->property("source").toString().endsWith(u"ios7-icon-swap-gray.svg"_s));
    EXPECT_EQ(icon->property("status").toInt(), 1) << "the icon is drawn"; // Image.Ready
    shot(u"calendar-traded-shift"_s);
    tap(u"calendarDayDetailsClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->dayDetailsShown(); }, 5000));
}

// Without the rights to ask to work, for time off or paid time off, the empty list offers nothing to make:
// no Edit, no "+", and its empty state has no button.
TEST_P(TimeOffScreen, WithoutTheRightsToAskTheEmptyListOffersNoRequest)
{
    ASSERT_NO_FATAL_FAILURE(openTimeOff([this] {
        serveDemoEmployeeProfile(server, [](QJsonObject &profile) {
            // The permissions lie one level down in the profile. Qt's JSON objects are values, so
            // the changed list is put back into the inner object and that one into the profile.
            QJsonObject info = profile.value(u"employeeInfo"_s).toObject();
            QJsonArray kept;
            for (const QJsonValue &permission : info.value(u"employeePermissions"_s).toArray())
                if (permission.toInt() != 2 && permission.toInt() != 5 && permission.toInt() != 27)
                    kept.append(permission);
            info.insert(u"employeePermissions"_s, kept);
            profile.insert(u"employeeInfo"_s, info);
        });
        // Both lists are emptied as well, because the empty state shows only when there is no
        // request left to list.
        testserver::DemoState::ensure(server).change([](testserver::DemoState::Lists &lists, const auto &) {
            lists[u"timeoff/timeOffRequestSets"_s] = QJsonArray();
            lists[u"timeoff/userRequestSets"_s] = QJsonArray();
        });
    }));
    ASSERT_FALSE(ctl()->canEdit());
    ASSERT_TRUE(rows().isEmpty());
    ASSERT_TRUE(shows(u"requestsEmptyState"_s));
    QQuickItem *edit = item(u"requestsEditButton"_s);
    // The button may be missing or hidden; either way the user has nothing to tap.
    EXPECT_FALSE(edit && edit->isVisible());
    QQuickItem *add = item(u"requestsAddButton"_s);
    EXPECT_FALSE(add && add->isVisible());
    QQuickItem *button = test::findItem(item(u"requestsEmptyState"_s), u"emptyStateButton"_s);
    EXPECT_FALSE(button && button->isVisible()) << "the empty state offers a request the user may not make";
}

// A link to a request loads the list afresh before it opens the request: one the manager approved since the
// last load reads as approved. On a phone it first brings the list back from an open form.
TEST_P(TimeOffScreen, ARequestLinkLoadsTheListAfreshAndOnAPhoneComesBackFromAnOpenForm)
{
    // The list is loaded while the request is still pending, which the check on its badge makes
    // sure of. The approval then reaches the app only if the link makes it load again.
    ASSERT_NO_FATAL_FAILURE(openTimeOff());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    ASSERT_EQ(textOf(u"requestStatusText 9823"_s), u"Pending Approval"_s);
    if (!pad) {
        // The user reads another request when the link comes.
        tap(u"requestRow 9811"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->requestForm() != nullptr; }, 5000));
        ASSERT_TRUE(shows(u"requestFormPage"_s));
    }
    // Changes the demo store directly and tells the app nothing. The request is written back into
    // the list because the loop works on a copy of it.
    testserver::DemoState::ensure(server).change([](testserver::DemoState::Lists &lists, const auto &) {
        QJsonArray &sets = lists[u"timeoff/timeOffRequestSets"_s];
        for (qsizetype i = 0; i < sets.size(); ++i)
            if (QJsonObject set = sets[i].toObject(); set.value(u"id"_s).toInteger() == 9823) {
                set.insert(u"currentStatus"_s, u"Approved"_s);
                sets[i] = set;
            }
    });
    NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        QVariantMap{{u"action_type"_s, u"TimeOff_Approved"_s}, {u"long_action_id"_s, 9823}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ctl()->requestForm() && ctl()->requestForm()->workingCopy().requestId == 9823; }, 20000))
        << "the link did not open its request";
    // The rows are read after the load has ended, as a reload in between could replace the entries
    // the reference below leads to.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->loadRequest()->isBusy(); }, 20000));
    const auto &items = ctl()->requestRows().items();
    const auto row = std::ranges::find_if(items, [](const TimeOffRequestRow &r) { return r.requestId == 9823; });
    ASSERT_NE(row, items.end());
    EXPECT_EQ(row->status, u"Approved"_s) << "the request reads as the server holds it now";
    EXPECT_FALSE(shownAlert()) << "no alert: the request is listed";
}

// Runs each test for the phone and for the tablet layout; the name function gives the two runs
// different names. Tests meant for a tablet alone skip themselves on the phone.
INSTANTIATE_TEST_SUITE_P(Devices, TimeOffScreen, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
