// Drives the real app offscreen against the demo store: the demo employee opens Task List from the side
// menu and finds today's and this week's lists; on a phone he opens the opening checks, types a number out
// of range into a row (the write reaches the server through the synchronizer and the follow-up prompt
// holds the editor until it is answered), and works through the other control kinds; writes made while
// the server refuses them wait in the offline queue under the banner and reach it once each, in order.
// On a tablet he opens a long list as a grid, edits its rows in place and reads a probe into a row. On
// both, an open list's summary (name, due line, counts, chart, comment mark) follows its edits.

#include "tasklistsdemoscreen.h"
#include "app/main/demoappscreentest.h"
#include "app/support/compactjson.h"
#include "kvkit/uicomponents/quickscene.h"

#include "tasklists/tasklistmodel.h"
#include "tasklists/tasklistsviewcontroller.h"

#include "datacache/kvdatamanager.h"
#include "offline/requestqueuestore.h"
#include "foundation/localized.h"
#include "shell/devicelinks/devicelinks.h"
#include "shell/style/kvglobalproperties.h"
#include "shell/thermometers/kvtempservice.h"
#include "testserver/routes/tasklistwrites.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include "mobilecore/session/appmodule.h"
#include "models/tasklistlabelattachment.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "support/scopeddevicezone.h"
#include "support/testenv.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QUrl>
#include <QTimeZone>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TaskListsPlugin)

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int taskListModule = 17;

/** The Month section's title: the month of the demo store's day, upper-cased ("JANUARY 2027"). */
QString taskListsMonthTitle()
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(testToday(QTimeZone("America/New_York")), u"MMMM yyyy"_s)
        .toUpper();
}

class TaskListsScreen : public TaskListsDemoScreen {
protected:
    void shot(const QString &name)
    {
        QTest::qWait(400); // animations settle
        picture(u"tasklists"_s, name);
    }

    void openTaskLists()
    {
        ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
        ASSERT_TRUE(signIn());
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(taskListModule));
        ASSERT_TRUE(shows(u"taskListsModuleScreen"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    }

    /** The writes the server took, JSON bodies without their layout's blanks. */
    [[nodiscard]] QList<testserver::TaskListWrite> writes() const
    {
        QList<testserver::TaskListWrite> all
            = testserver::TaskListWrites::of(const_cast<testserver::TestServer &>(server))->accepted();
        for (testserver::TaskListWrite &write : all)
            if (write.contentType.startsWith("application/json"))
                write.body = test::compactJSONText(write.body);
        return all;
    }

    /** Replaces a field's text as a person does, and ends the editing with Return. */
    void typeValue(const QString &field, const QString &text)
    {
        ASSERT_TRUE(shows(field));
        QQuickItem *input = item(field);
        input->forceActiveFocus();
        input->setProperty("text", QString());
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        QTest::keyClick(window, Qt::Key_Return);
    }

    [[nodiscard]] bool visible(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }

    /**
     * The heights the named item takes from `cause` on until it stands `height` high (none when it never
     * gets there): an item that slides passes through heights between its two ends.
     */
    [[nodiscard]] QList<double> heightsUntil(const QString &name, double height, const std::function<void()> &cause)
    {
        QList<double> seen;
        QQuickItem *found = item(name);
        if (!found)
            return seen;
        const QMetaObject::Connection watch
            = QObject::connect(found, &QQuickItem::heightChanged, found, [&seen, found] { seen << found->height(); });
        cause();
        const bool there = QTest::qWaitFor([&] { return std::abs(found->height() - height) < 0.01; }, 5000);
        QObject::disconnect(watch);
        return there ? seen : QList<double>();
    }

    /** Some of the heights lie strictly between the two ends: the item slid rather than jumped. */
    [[nodiscard]] static bool slid(const QList<double> &heights, double from, double to)
    {
        return std::ranges::any_of(
            heights, [&](double h) { return h > std::min(from, to) + 0.5 && h < std::max(from, to) - 0.5; });
    }

    /** The comment the follow-up form a value opened carries last: the value's own. */
    [[nodiscard]] QString triggeredComment() const
    {
        const TaskListFollowUp *shown = followUpForm() ? followUpForm()->formFollowUp() : nullptr;
        return shown && shown->comments && !shown->comments->empty() ? shown->comments->back().text.value_or(QString())
                                                                     : QString();
    }

    /** Answers the follow-up form a value opened with Cancel, then its question's "Take No Action". */
    void takeNoActionOnFollowUp()
    {
        ASSERT_TRUE(shows(u"followUpFormCancel"_s));
        tap(u"followUpFormCancel"_s);
        ASSERT_TRUE(shows(u"followUpNoActionQuestion"_s));
        tap(u"alertButton_1"_s); // Take No Action
        ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));
    }

    /** Saves the follow-up form a value opened as it was made. */
    void saveTriggeredFollowUp()
    {
        ASSERT_TRUE(shows(u"followUpFormSave"_s));
        tap(u"followUpFormSave"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));
    }

    /** The row editor's line of the control at `index` in its row (the row's label comes first). */
    [[nodiscard]] TaskListControlRow editorControl(int index) const
    {
        for (const TaskListControlRow &row : editor()->controlRows().items())
            if (row.index == index)
                return row;
        return {};
    }

    void openRow(int rowId)
    {
        const QString row = u"taskRow %1"_s.arg(rowId);
        ASSERT_TRUE(shows(row));
        tap(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->editorOpen(); }, 5000));
        ASSERT_TRUE(shows(u"taskRowEditor"_s));
    }

    void closeEditor()
    {
        tap(u"taskRowEditorBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->editorOpen(); }, 5000));
    }

    /**
     * The summary above the open list as it reads on screen: the name, each count shown with its text (or
     * the no-required-tasks text), the chart's share ("chart off" while disabled) and the comment mark.
     */
    [[nodiscard]] QString summaryLine() const
    {
        const auto shownText = [&](const QString &name) {
            QQuickItem *found = item(name);
            return found && found->isVisible() ? found->property("text").toString() : QString();
        };
        QStringList parts{shownText(u"taskListSummaryName"_s)};
        for (const QString &counter : {u"taskListSummaryNotCompleted"_s, u"taskListSummaryCompleted"_s})
            if (const QString count = shownText(counter + u"Count"_s); !count.isEmpty())
                parts << count + u' ' + shownText(counter + u"Text"_s);
        if (const QString none = shownText(u"taskListSummaryNoRequiredTasks"_s); !none.isEmpty())
            parts << none;
        QQuickItem *chart = item(u"taskListSummaryChart"_s);
        parts << (chart && chart->property("enabled").toBool()
                ? u"chart %1%"_s.arg(qRound(chart->property("percentComplete").toDouble() * 100))
                : u"chart off"_s);
        if (QQuickItem *mark = item(u"taskListSummaryCommentMark"_s); mark && mark->isVisible())
            parts << u"comment mark"_s;
        return parts.join(u" | "_s);
    }

    /** The due line the summary shows: the day in front (none for a week's list) and the times. */
    [[nodiscard]] QString summaryDue() const
    {
        QStringList parts;
        for (const QString &name : {u"taskListSummaryDueDay"_s, u"taskListSummaryDue"_s})
            if (QQuickItem *found = item(name); found && found->isVisible())
                parts << found->property("text").toString();
        return parts.join(u' ');
    }

    /** The due line of the list's entry in the list of task lists. */
    [[nodiscard]] QString entryDue(qint64 taskListId) const
    {
        for (const TaskListEntryRow &row : lists()->listRows().items())
            if (!row.isSection && row.taskListId == taskListId)
                return QStringList{row.dueDay, row.dueText}.join(u' ').trimmed();
        return {};
    }

    void openList(qint64 taskListId)
    {
        const QString entry = u"taskListEntry %1"_s.arg(taskListId);
        ASSERT_TRUE(shows(entry));
        tap(entry);
        ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->detailOpen() && !detail()->detailLoading(); }, 20000));
        ASSERT_TRUE(shows(u"taskListSummary"_s));
        EXPECT_FALSE(visible(u"taskListProblemLoading"_s)) << "a list just read is not stale";
    }

    /** A cooler's reading, in its row editor on a phone and in its grid row on a tablet. */
    void enterReading(int rowId, const QString &reading)
    {
        if (isPhone()) {
            ASSERT_NO_FATAL_FAILURE(openRow(rowId));
            ASSERT_NO_FATAL_FAILURE(typeValue(u"taskControlField 1"_s, reading));
            ASSERT_NO_FATAL_FAILURE(closeEditor());
        } else {
            ASSERT_NO_FATAL_FAILURE(typeValue(u"taskGridField %1 1"_s.arg(rowId), reading));
        }
        EXPECT_FALSE(editor()->followUpPromptShown()) << "a reading in range calls for no follow-up";
    }

    void closeList()
    {
        tap(u"taskListBackButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->detailOpen(); }, 5000));
    }

    void openOpeningChecks()
    {
        ASSERT_TRUE(shows(u"taskListEntry 601"_s));
        tap(u"taskListEntry 601"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->detailOpen() && !detail()->detailLoading(); }, 20000));
        ASSERT_TRUE(shows(u"taskRow 3"_s));
    }

    // Picks the day in the open calendar, a month on or back first when it lies in another month than the one the
    // calendar opened on, and takes the picture of the choice before it is confirmed.
    void chooseCalendarDay(const QDate &day, const QDate &opensOn, const QString &pictureName)
    {
        if (day.month() != opensOn.month())
            tap(day < opensOn ? u"datePickerPreviousMonth"_s : u"datePickerNextMonth"_s);
        const QString cell = u"datePickerDay_%1"_s.arg(day.day());
        ASSERT_TRUE(shows(cell));
        tap(cell);
        shot(pictureName);
    }
};

TEST_P(TaskListsScreen, TodaysListsAndAnOutOfRangeNumberThatCallsForAFollowUp)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    EXPECT_EQ(lists()->moduleTitle(), u"Task Lists"_s) << "as the side menu names it";
    QStringList shown;
    for (const TaskListEntryRow &row : lists()->listRows().items())
        shown << (row.isSection ? row.title : row.title + u" | "_s + row.countsText);
    EXPECT_EQ(shown.join(u'\n').toStdString(),
        QStringList(
            {u"TODAY"_s, u"Opening checks | 4 Not Completed  1 Completed"_s, u"Cooler temperatures | 2 Not Completed"_s,
                u"Line checks | 120 Not Completed"_s, u"THIS WEEK"_s, u"Supplier visits | No Required Tasks"_s,
                u"Weekly deep clean | 1 Not Completed"_s, taskListsMonthTitle()})
            .join(u'\n')
            .toStdString());
    EXPECT_TRUE(shows(u"taskListSectionEmpty 2"_s)) << "no list this month";
    // The day's follow-ups are counted on their segment.
    EXPECT_EQ(lists()->followUpBadge(), u"4"_s);
    EXPECT_TRUE(shows(u"taskListsFollowUpBadge"_s));
    EXPECT_FALSE(lists()->showOfflineBanner());
    shot(u"lists"_s);
    if (!isPhone())
        return; // the tablet's grid of rows comes with the tablet detail

    ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    QStringList rows;
    for (const TaskListRowSummary &row : detail()->rowSummaries().items())
        rows << QStringList{row.title, row.summary, row.status}.join(u'|');
    EXPECT_EQ(rows.join(u'\n').toStdString(),
        QStringList({u"Opening||"_s, u"Probe the centre of the product and wait for the reading to settle.||"_s,
                        u"Fryer oil changes|2|Complete"_s, u"Walk-in cooler||Incomplete"_s,
                        u"Sanitizer strength (ppm)||Incomplete"_s, u"Oil changes and sanitizer, total|2|Optional"_s,
                        u"Floors swept||Incomplete"_s, u"Fryer condition||Incomplete"_s,
                        u"Delivery received||Optional"_s, u"Shift lead sign-off||Optional"_s,
                        u"Sanitizer pH||Optional"_s, u"Cleaning chart||Optional"_s, u"Shift lead on duty||Optional"_s})
            .join(u'\n')
            .toStdString());
    shot(u"rows"_s);

    // Five oil changes where at most three are expected: the value goes to the server, the box turns red
    // and the follow-up form opens on the follow-up it calls for.
    ASSERT_NO_FATAL_FAILURE(openRow(3));
    EXPECT_EQ(editor()->editorTitle(), u"Fryer oil changes"_s);
    ASSERT_NO_FATAL_FAILURE(typeValue(u"taskControlField 1"_s, u"5"_s));
    ASSERT_TRUE(shows(u"followUpForm"_s));
    EXPECT_EQ(followUpForm()->formSubject(), u"Task Out of Tolerance"_s);
    EXPECT_EQ(triggeredComment(),
        u"Task List: Opening checks\nTask: Fryer oil changes\nCaptured Value: 5\nAcceptable Range: 1 - 3"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes().isEmpty(); }, 20000));
    const auto sent = writes().constFirst();
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.path, u"/kv/rest/qtl/tasklist/601/task"_s);
    const QJsonObject task = QJsonDocument::fromJson(sent.body).array().at(0).toObject();
    EXPECT_EQ(task.value(u"id"_s).toInteger(), 30);
    EXPECT_EQ(task.value(u"controlValues"_s).toArray().at(0)[u"numberValue"_s][u"number"_s].toDouble(), 5);
    EXPECT_FALSE(sent.offline);
    shot(u"follow-up"_s);

    // The editor stays while the follow-up waits for an answer.
    EXPECT_FALSE(lists()->goBack());
    EXPECT_TRUE(editor()->editorOpen());
    ASSERT_NO_FATAL_FAILURE(takeNoActionOnFollowUp());
    EXPECT_FALSE(editor()->followUpPromptShown());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &write : writes())
                if (write.path == u"/kv/rest/qtl/tasklist/601/task/comments"_s)
                    return write.body.contains("No corrective action was taken by");
            return false;
        },
        20000));
    ASSERT_TRUE(shows(u"taskControlField 1"_s));
    EXPECT_TRUE(editorControl(1).redText);
    shot(u"editor-number"_s);
    ASSERT_NO_FATAL_FAILURE(closeEditor());
    EXPECT_TRUE(detail()->rowSummaries().items().at(2).outOfRange);
    // The computed total follows the new count at once.
    EXPECT_EQ(detail()->rowSummaries().items().at(5).summary, u"5"_s);
}

// The same summary stands above the rows on a phone and above the grid on a tablet.
TEST_P(TaskListsScreen, TheSummaryAboveTheRowsFollowsEditsAndComments)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());

    // The moment the list opens, before its answer: an empty name, no counts, the chart off, no mark.
    std::optional<QString> opening;
    const auto onOpen = QObject::connect(detail(), &TaskListDetailController::detailChanged, detail(), [&] {
        if (!opening && detail()->detailOpen())
            opening = (item(u"taskListSummary"_s)->isVisible() ? u"shown: "_s : u"hidden: "_s) + summaryLine();
    });
    ASSERT_NO_FATAL_FAILURE(openList(602));
    QObject::disconnect(onOpen);
    EXPECT_EQ(opening.value_or(u"never"_s), u"shown:  | chart off"_s);
    EXPECT_EQ(summaryLine(), u"Cooler temperatures | 2 Not Completed | chart 0%"_s);
    EXPECT_FALSE(summaryDue().isEmpty());
    EXPECT_EQ(summaryDue(), entryDue(602));
    EXPECT_FALSE(item(u"taskListSummaryOverdue"_s)->isVisible());
    shot(u"summary"_s);

    // A reading in range completes a row: the counts and the chart follow, and the completed count gets
    // the list's completion moment once nothing is left open.
    ASSERT_NO_FATAL_FAILURE(enterReading(2, u"36"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return summaryLine() == u"Cooler temperatures | 1 Not Completed | 1 Completed | chart 50%"_s; }, 5000))
        << summaryLine().toStdString();
    ASSERT_NO_FATAL_FAILURE(enterReading(3, u"38"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return summaryLine().endsWith(u" | chart 100%"_s); }, 5000))
        << summaryLine().toStdString();
    EXPECT_TRUE(summaryLine().startsWith(u"Cooler temperatures | 2 Completed - "_s)) << summaryLine().toStdString();
    EXPECT_DOUBLE_EQ(item(u"taskListSummaryChart"_s)->property("percentComplete").toDouble(), 1);

    // A comment written here shows the mark as soon as it is handed on.
    tap(u"taskListMoreButton"_s);
    ASSERT_TRUE(shows(u"taskListMenuComment"_s));
    tap(u"taskListMenuComment"_s);
    ASSERT_TRUE(shows(u"taskListComments"_s));
    tap(u"taskListCommentsList"_s);
    ASSERT_TRUE(shows(u"taskListCommentComposer"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"createCommentTextView"_s, u"Cooler 2 door gasket loose"_s));
    tap(u"taskListComposerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->composerOpen(); }, 5000));
    EXPECT_FALSE(summaryLine().endsWith(u"comment mark"_s)) << "nothing is kept before Done";
    tap(u"taskListCommentsDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->isOpen(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return summaryLine().endsWith(u" | comment mark"_s); }, 5000))
        << summaryLine().toStdString();
    shot(u"summary-completed"_s);
    ASSERT_NO_FATAL_FAILURE(closeList());

    // The server's comment on the opening checks; a list of notes only has no required tasks.
    ASSERT_NO_FATAL_FAILURE(openList(601));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return summaryLine() == u"Opening checks | 4 Not Completed | 1 Completed | chart 20% | comment mark"_s; },
        5000))
        << summaryLine().toStdString();
    ASSERT_NO_FATAL_FAILURE(closeList());
    ASSERT_NO_FATAL_FAILURE(openList(605));
    EXPECT_EQ(summaryLine(), u"Supplier visits | No Required Tasks | chart off"_s);
    EXPECT_EQ(summaryDue(), entryDue(605));
    EXPECT_FALSE(item(u"taskListSummaryDueDay"_s)->isVisible()) << "a week's list has no day in front";
    shot(u"summary-no-required"_s);
}

// The counts of the lists of the day are those their rows hold: a list opened and closed again, or
// another list opened after it (which loads the day anew), shows what was entered.
TEST_P(TaskListsScreen, TheListsCountsFollowWhatTheirRowsHoldAcrossLoadsOfTheDay)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    const auto countsOf = [&](qint64 taskListId) {
        for (const TaskListEntryRow &row : lists()->listRows().items())
            if (!row.isSection && row.taskListId == taskListId)
                return row.countsText;
        return QString();
    };
    ASSERT_EQ(countsOf(602), u"2 Not Completed"_s);
    ASSERT_NO_FATAL_FAILURE(openList(602));
    ASSERT_NO_FATAL_FAILURE(enterReading(2, u"36"_s));
    // The reading has reached the server before the lists are read again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::ranges::any_of(writes(), [](const auto &w) { return w.body.contains("\"number\":36"); }); },
        20000));
    ASSERT_NO_FATAL_FAILURE(closeList());
    EXPECT_TRUE(QTest::qWaitFor([&] { return countsOf(602) == u"1 Not Completed  1 Completed"_s; }, 5000))
        << countsOf(602).toStdString();

    const int dayLoads = requestsTo(u"/kv/rest/qtl/tasklist/view"_s) + requestsTo(u"/kv/rest/qtl/tasklist/view/"_s);
    ASSERT_NO_FATAL_FAILURE(openList(601));
    ASSERT_NO_FATAL_FAILURE(closeList());
    // However often the day is read again, the cooler list keeps its reading's count.
    QTest::qWait(1500);
    EXPECT_EQ(countsOf(602), u"1 Not Completed  1 Completed"_s)
        << "after "
        << requestsTo(u"/kv/rest/qtl/tasklist/view"_s) + requestsTo(u"/kv/rest/qtl/tasklist/view/"_s) - dayLoads
        << " loads of the day";
    EXPECT_EQ(countsOf(601), u"4 Not Completed  1 Completed"_s);
    shot(u"lists-after-reading"_s);
}

// On a tablet Tab goes from cell to cell of the grid with what was typed kept, each cell showing that it
// holds the keyboard, and from a row's last cell on to the next row; Shift+Tab goes back.
TEST_P(TaskListsScreen, TabMovesFromCellToCellOfTheGridKeepingWhatWasTyped)
{
    if (isPhone())
        GTEST_SKIP() << "the phone edits one row at a time";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_TRUE(shows(u"taskListEntry 604"_s));
    tap(u"taskListEntry 604"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail()->detailOpen() && !detail()->detailLoading() && detail()->gridRowItems().rowCount() > 0; },
        20000));
    ASSERT_TRUE(shows(u"taskGridField 2 1"_s));

    // Whether the keyboard is in the named item (or in the control it holds), shown as such.
    const auto holdsKeyboard = [&](const QString &name) {
        QQuickItem *target = item(name);
        for (QQuickItem *at = window->activeFocusItem(); at; at = at->parentItem())
            if (at == target)
                return true;
        return false;
    };
    const auto focusShown = [&] {
        QQuickItem *focused = window->activeFocusItem();
        if (!focused)
            return false;
        // A field shows its caret and blue frame; a button or a box its focus frame.
        return focused->inherits("QQuickTextInput") || focused->property("visualFocus").toBool();
    };
    const auto typeKeys = [&](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    };
    const auto pressTab = [&](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window, modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
    };
    const auto focusedName = [&] {
        QQuickItem *focused = window->activeFocusItem();
        QStringList chain;
        for (QQuickItem *at = focused; at; at = at->parentItem())
            if (!at->objectName().isEmpty())
                chain << at->objectName();
        return chain.join(u" < "_s).toStdString();
    };

    tap(u"taskGridField 2 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(u"taskGridField 2 1"_s); }, 5000));
    typeKeys(u"38"_s);
    pressTab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(u"taskGridField 2 2"_s); }, 5000)) << focusedName();
    typeKeys(u"5"_s);
    // The count typed after Tab is in its cell and reaches the server when Tab leaves it.
    pressTab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(u"taskGridToggle 2 3"_s); }, 5000)) << focusedName();
    EXPECT_TRUE(focusShown()) << "the box shows that it holds the keyboard: " << focusedName();
    QTest::qWait(300);
    EXPECT_TRUE(holdsKeyboard(u"taskGridToggle 2 3"_s)) << "the keyboard stays where Tab put it: " << focusedName();
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return detail()->gridRowItems().items().at(1).cells.at(3).control.checked; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(u"taskGridToggle 2 3"_s); }, 5000)) << focusedName();
    pressTab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(u"taskGridOption 2 4 Clean"_s); }, 5000)) << focusedName();
    EXPECT_TRUE(focusShown()) << focusedName();
    pressTab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(u"taskGridField 2 5"_s); }, 5000)) << focusedName();
    typeKeys(u"ok"_s);
    pressTab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(u"taskGridField 3 1"_s); }, 5000))
        << "the last cell of a row leads to the next row: " << focusedName();
    pressTab(Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(u"taskGridField 2 5"_s); }, 5000)) << focusedName();
    shot(u"grid-tab"_s);

    const auto cellText
        = [&](int index) { return detail()->gridRowItems().items().at(1).cells.at(index).control.valueText; };
    EXPECT_EQ(cellText(1), u"38.0"_s) << "a temperature reads with its tenth";
    EXPECT_EQ(cellText(2), u"5"_s);
    EXPECT_EQ(cellText(5), u"ok"_s);
    const auto written = [&](const QByteArray &part) {
        return QTest::qWaitFor(
            [&] { return std::ranges::any_of(writes(), [&](const auto &w) { return w.body.contains(part); }); }, 20000);
    };
    EXPECT_TRUE(written(R"("number":38)"));
    EXPECT_TRUE(written(R"("number":5)"));
    EXPECT_TRUE(written(R"("text":"ok")"));
}

// Rows completed without a network get no completion moment, so neither does the list.
TEST_P(TaskListsScreen, AListCompletedOfflineShowsNoCompletionMoment)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_NO_FATAL_FAILURE(openList(602));
    auto *path = new ManualPathSource; // owned by the bridge
    ReachabilityBridge::shared().setPathSource(std::unique_ptr<NetworkPathSource>(path));
    path->setPath({NetworkPath::Status::unsatisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return !ReachabilityBridge::shared().isReachable(); }, 5000));

    ASSERT_NO_FATAL_FAILURE(enterReading(2, u"36"_s));
    ASSERT_NO_FATAL_FAILURE(enterReading(3, u"38"_s));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return summaryLine() == u"Cooler temperatures | 2 Completed | chart 100%"_s; }, 5000))
        << summaryLine().toStdString();
    shot(u"summary-offline"_s);

    // Back in the list of lists, the entry counts the two rows completed offline.
    ASSERT_NO_FATAL_FAILURE(closeList());
    ASSERT_TRUE(shows(u"taskListBadge offline 602"_s));
    EXPECT_TRUE(showsText(item(u"taskListBadge offline 602"_s), u"2"_s));
    // Its icon beside the count says what is counted, and so does a screen reader.
    QQuickItem *icon = test::findItem(item(u"taskListBadge offline 602"_s), u"taskListBadgeIcon"_s);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(icon->property("source").toUrl().toString().contains(u"offline-round-icon"_s));
    EXPECT_EQ(icon->property("status").toInt(), 1) << "the icon is drawn";
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(item(u"taskListBadge offline 602"_s));
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->text(QAccessible::Name), u"Completed offline: 2"_s);
    EXPECT_FALSE(visible(u"taskListBadge offline 601"_s));
    // A list never loaded on the device is covered, and says why it does not open.
    ASSERT_TRUE(shows(u"taskListCover 603"_s));
    tap(u"taskListEntry 603"_s);
    ASSERT_TRUE(shows(u"taskListsAlert"_s));
    EXPECT_TRUE(lists()->alertText().startsWith(u"Task List Not Loaded\nDue to connectivity issues"_s))
        << lists()->alertText().toStdString();
    EXPECT_FALSE(detail()->detailOpen());
    tap(u"alertButton_0"_s);
    path->setPath({NetworkPath::Status::satisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return ReachabilityBridge::shared().isReachable(); }, 5000));
}

// The front spins while the day's lists are on their way; one that fails stops it and says why.
TEST_P(TaskListsScreen, TheFrontSpinsWhileTheDaysListsLoad)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
    // Shared with the route, which may still be asked after the test body.
    const auto held = std::make_shared<std::vector<testserver::Responder>>();
    for (const QString &path : {u"/kv/rest/qtl/tasklist/view"_s, u"/kv/rest/qtl/tasklist/view/"_s})
        server.addAsyncRoute(
            testserver::Method::Get, path,
            [held](const testserver::Request &, testserver::Responder answer) { held->push_back(std::move(answer)); },
            testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(taskListModule));
    ASSERT_TRUE(shows(u"taskListsModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held->empty(); }, 20000));
    RevealFrontViewController *front = lists()->revealFrontViewController();
    ASSERT_TRUE(front);
    EXPECT_TRUE(front->isRefreshing());
    EXPECT_TRUE(shows(u"frontSpinner"_s));
    EXPECT_FALSE(lists()->loaded());
    shot(u"lists-loading"_s);
    for (const auto &answer : *held)
        answer.send(testserver::Response::error(500, u"DOWN"_s, u"The task lists are down for maintenance"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->loaded(); }, 20000));
    EXPECT_FALSE(front->isRefreshing());
    EXPECT_FALSE(visible(u"frontSpinner"_s));
    EXPECT_TRUE(shows(u"taskListsAlert"_s)) << "a failed load is not an empty day";
}

// The covers of lists never read on the device come and go with the network, with no reload between.
TEST_P(TaskListsScreen, TheOfflineCoversFollowTheNetworkWhileTheListsShow)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_TRUE(shows(u"taskListEntry 603"_s));
    EXPECT_FALSE(visible(u"taskListCover 603"_s)) << "online, every list opens";
    auto *path = new ManualPathSource; // owned by the bridge
    ReachabilityBridge::shared().setPathSource(std::unique_ptr<NetworkPathSource>(path));
    path->setPath({NetworkPath::Status::unsatisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return !ReachabilityBridge::shared().isReachable(); }, 5000));
    EXPECT_TRUE(shows(u"taskListCover 603"_s)) << "the network went: the list not on the device is covered";
    shot(u"lists-offline-covered"_s);
    tap(u"taskListEntry 603"_s);
    ASSERT_TRUE(shows(u"taskListsAlert"_s));
    EXPECT_TRUE(lists()->alertText().startsWith(u"Task List Not Loaded\n"_s)) << lists()->alertText().toStdString();
    EXPECT_FALSE(detail()->detailOpen());
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->alertText().isEmpty(); }, 5000));

    path->setPath({NetworkPath::Status::satisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return ReachabilityBridge::shared().isReachable(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskListCover 603"_s); }, 5000)) << "back online, uncovered";
    ASSERT_NO_FATAL_FAILURE(openList(603));
}

TEST_P(TaskListsScreen, AFailedRefreshSaysWhyAndKeepsTheListsUnderTheProblemRow)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    EXPECT_FALSE(visible(u"taskListsProblemLoading"_s)) << "lists just loaded are not stale";
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/view"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"The task lists are down for maintenance"_s);
        },
        testserver::TestServer::Access::Protected);
    // Pulled down, the list asks again.
    QQuickItem *list = item(u"taskListsList"_s);
    ASSERT_TRUE(list);
    const QPoint from = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
    QTest::mouseMove(window, from, 16);
    QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(window, from + QPoint(0, step * 20), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 240), 16);
    ASSERT_TRUE(shows(u"taskListsAlert"_s));
    EXPECT_FALSE(lists()->alertText().isEmpty());
    shot(u"refresh-failed"_s);
    tap(u"alertButton_0"_s);
    EXPECT_TRUE(shows(u"taskListEntry 601"_s)) << "what was shown stays";
    EXPECT_FALSE(visible(u"taskListsProblemLoading"_s)) << "lists loaded a moment ago are not stale yet";
}

// The lists are laid out in the older lists' shared rows: a failed first load leaves them stale, and the
// problem-loading row stands on top of them, in the list; each section opens with the shared date header and an
// empty section shows the shared empty-list row.
TEST_P(TaskListsScreen, TheSectionsEmptyRowsAndProblemRowAreTheSharedCells)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
    ASSERT_TRUE(signIn());
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/view"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"The task lists are down for maintenance"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(taskListModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    if (shows(u"taskListsAlert"_s, 5000))
        tap(u"alertButton_0"_s);

    ASSERT_TRUE(shows(u"taskListsProblemLoading"_s));
    QQuickItem *problem = item(u"taskListsProblemLoading"_s);
    EXPECT_EQ(problem->height(), 56) << "the shared row's height";
    EXPECT_TRUE(drawsText(problem, u"Problem loading page"_s));
    EXPECT_TRUE(drawsText(problem, u"Pull Down to Refresh"_s));
    QQuickItem *list = item(u"taskListsList"_s);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isAncestorOf(problem)) << "the row scrolls with the lists";
    const QStringList titles{u"TODAY"_s, u"THIS WEEK"_s, taskListsMonthTitle()};
    const QStringList empties{
        u"No task lists for today"_s, u"No task lists this week"_s, u"No task lists this month"_s};
    for (int section = 0; section < 3; ++section) {
        const QString header = u"taskListSectionHeader %1"_s.arg(section);
        ASSERT_TRUE(shows(header)) << section;
        EXPECT_EQ(item(header)->height(), 53) << "the shared date header's height";
        EXPECT_TRUE(showsText(item(header), titles.at(section))) << section;
        // No list today: nothing to be active until.
        EXPECT_FALSE(test::findItem(item(header), u"activeTimeLabel"_s)->isVisible()) << section;
        const QString empty = u"taskListSectionEmpty %1"_s.arg(section);
        ASSERT_TRUE(shows(empty)) << section;
        EXPECT_EQ(item(empty)->height(), 56) << "the shared empty-list row's height";
        EXPECT_TRUE(showsText(item(empty), empties.at(section))) << section;
    }
    shot(u"lists-problem-loading"_s);
}

// A list that did not come is stale: the shared problem-loading row stands on top of its rows (a phone's list,
// a tablet's grid).
TEST_P(TaskListsScreen, AListThatDidNotComeShowsTheSharedProblemRowOverItsRows)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/{id}"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"The task lists are down for maintenance"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    tap(u"taskListEntry 601"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->detailOpen() && !detail()->detailLoading(); }, 20000));
    if (shows(u"taskListsAlert"_s, 5000))
        tap(u"alertButton_0"_s);
    ASSERT_TRUE(shows(u"taskListProblemLoading"_s));
    QQuickItem *problem = item(u"taskListProblemLoading"_s);
    EXPECT_EQ(problem->height(), 56) << "the shared row's height";
    EXPECT_TRUE(drawsText(problem, u"Problem loading page"_s));
    QQuickItem *rows = item(isPhone() ? u"taskListRows"_s : u"taskListGrid"_s);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->isAncestorOf(problem)) << "the row scrolls with the list's rows";
    shot(u"list-problem-loading"_s);
}

// A list without comments shows the shared no-comments row on its comments page, saying how to write one.
TEST_P(TaskListsScreen, AListWithoutCommentsShowsTheSharedNoCommentsRow)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_NO_FATAL_FAILURE(openList(602));
    ASSERT_TRUE(shows(u"taskListMoreButton"_s));
    tap(u"taskListMoreButton"_s);
    ASSERT_TRUE(shows(u"taskListMenuComment"_s));
    tap(u"taskListMenuComment"_s);
    ASSERT_TRUE(shows(u"taskListComments"_s));
    ASSERT_TRUE(shows(u"taskListNoComments"_s));
    QQuickItem *none = item(u"taskListNoComments"_s);
    EXPECT_EQ(none->height(), 44) << "the shared row's height";
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawsText(none, u"No comments yet. Tap to add one."_s); }, 2000));
}

// The list of lists is pulled as the older lists are: an arrow turns in the gap above the rows, and a finger that
// lifts with the rows 60 points down reads the lists again; at 59 points nothing is asked.
TEST_P(TaskListsScreen, APullOfSixtyPointsReadsTheListsAgainAndFiftyNineDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    QQuickItem *list = item(u"taskListsList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::restsAtTop(list));
    const auto loads
        = [&] { return requestsTo(u"/kv/rest/qtl/tasklist/view"_s) + requestsTo(u"/kv/rest/qtl/tasklist/view/"_s); };
    const auto arrowTurn = [&] { return test::refreshArrowTurn(window->contentItem()); };
    // Each list's page may ask for its day on its own: only a load of the lists counts.
    QTest::qWait(500);
    const int asked = loads();

    ASSERT_TRUE(test::pullDownBy(window, list, 59, [&] { EXPECT_NEAR(arrowTurn(), 180.0 * 43 / 44, 1e-6); }));
    ASSERT_TRUE(test::restsAtTop(list));
    QTest::qWait(500);
    EXPECT_EQ(loads(), asked) << "59 points ask for nothing";

    ASSERT_TRUE(test::pullDownBy(window, list, 60, [&] { EXPECT_NEAR(arrowTurn(), 180.0, 1e-6); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads() > asked; }, 20000));
    EXPECT_TRUE(shows(u"taskListEntry 601"_s));
}

// The gap a pull opens says when the lists last came, and a pull that reloads them moves that moment on.
TEST_P(TaskListsScreen, APullSaysWhenTheListsLastCame)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    QQuickItem *list = item(u"taskListsList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::restsAtTop(list));
    const auto updatedLine = [&] { return test::refreshUpdatedLine(window->contentItem()); };
    const auto loadDate = [&] { return lists()->lastUpdated(); };
    QTest::qWait(500);
    const QDateTime first = loadDate();

    QString shown;
    ASSERT_TRUE(test::pullDownBy(window, list, 40, [&] { shown = updatedLine(); }));
    EXPECT_TRUE(shown.startsWith(u"Updated "_s) && shown.size() > 8) << shown.toStdString();

    QTest::qWait(1100);
    test::pullDown(window, list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadDate() > first; }, 20000)) << "the reload moves the date on";
    ASSERT_TRUE(test::restsAtTop(list));
    ASSERT_TRUE(test::pullDownBy(window, list, 40, [&] { shown = updatedLine(); }));
    EXPECT_TRUE(shown.startsWith(u"Updated "_s)) << shown.toStdString();
}

TEST_P(TaskListsScreen, TheScreensShownAndARowCompletedOnlineAreRecorded)
{
    // The app's own log, once the app has named its folders; earlier tests of this process wrote to it too.
    const auto path = [] {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s);
    };
    qint64 from = 0;
    const auto written = [&] {
        QFile log(path());
        return log.open(QIODevice::ReadOnly) && log.seek(from) ? log.readAll() : QByteArray();
    };
    const auto logShows
        = [&](const QByteArray &text) { return QTest::qWaitFor([&] { return written().contains(text); }, 10000); };
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    EXPECT_TRUE(logShows("QTL Task Lists List View Screen"));
    from = QFileInfo(path()).size();
    tap(u"taskListsCalendarButton"_s);
    ASSERT_TRUE(shows(u"taskListsDatePicker"_s));
    EXPECT_TRUE(logShows("Date Picker Screen")) << "the day picker, on a phone as on a tablet";
    tap(u"datePickerCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskListsDatePicker"_s); }, 5000));
    ASSERT_NO_FATAL_FAILURE(openList(602));
    EXPECT_TRUE(logShows("QTL Task List Edit Screen"));
    from = QFileInfo(path()).size();
    ASSERT_NO_FATAL_FAILURE(enterReading(2, u"36"_s));
    EXPECT_TRUE(logShows("Complete Task Row Online"));
    EXPECT_FALSE(written().contains("Complete Task Row Offline"));
}

TEST_P(TaskListsScreen, AListThatAssignsARowToTheUserShowsTheirInitialOnceLoaded)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_TRUE(shows(u"taskListEntry 603"_s));
    EXPECT_FALSE(visible(u"taskListAssigned 603"_s)) << "the list itself is not on the device yet";
    ASSERT_NO_FATAL_FAILURE(openList(603));
    ASSERT_NO_FATAL_FAILURE(closeList());
    // The deep clean's lead is the demo employee; the opening checks name nobody.
    ASSERT_TRUE(shows(u"taskListAssigned 603"_s));
    EXPECT_TRUE(showsText(item(u"taskListAssigned 603"_s), u"E"_s));
    EXPECT_FALSE(visible(u"taskListAssigned 601"_s));
    shot(u"lists-assigned"_s);
}

// A value out of tolerance opens the follow-up form at once, titled "Create Follow Up", saying why and ready to
// save as it was made (due an hour from now, the value's comment on it). Cancel does not close it unanswered:
// it asks whether to take no action, and "Cancel" there keeps the form.
TEST_P(TaskListsScreen, AValueOutOfRangeOpensTheFollowUpFormReadyToSave)
{
    if (!isPhone())
        GTEST_SKIP() << "the tablet edits rows in its grid";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    ASSERT_NO_FATAL_FAILURE(openRow(3));
    ASSERT_NO_FATAL_FAILURE(typeValue(u"taskControlField 1"_s, u"5"_s));
    ASSERT_TRUE(shows(u"followUpForm"_s));
    ASSERT_TRUE(shows(u"followUpFormTitle"_s));
    EXPECT_EQ(item(u"followUpFormTitle"_s)->property("text").toString(), u"Create Follow Up"_s);
    ASSERT_TRUE(shows(u"followUpFormTriggered"_s));
    EXPECT_TRUE(showsText(item(u"followUpFormTriggered"_s), u"Please create a follow up to complete this task."_s));
    EXPECT_TRUE(followUpForm()->formIsNew());
    EXPECT_TRUE(followUpForm()->canEditFields()) << "the raiser sets subject, assignee and due date";
    EXPECT_TRUE(followUpForm()->canSave());
    ASSERT_TRUE(followUpForm()->formFollowUp() && followUpForm()->formFollowUp()->dueDate);
    const qint64 dueIn = kv::test::testNow().secsTo(*followUpForm()->formFollowUp()->dueDate);
    EXPECT_GT(dueIn, 3500);
    EXPECT_LE(dueIn, 3600);
    EXPECT_EQ(followUpForm()->formComments().size(), 1);
    shot(u"follow-up-create-form"_s);

    tap(u"followUpFormCancel"_s);
    ASSERT_TRUE(shows(u"followUpNoActionQuestion"_s));
    tap(u"alertButton_0"_s); // Cancel
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUpForm()->noActionQuestionShown(); }, 5000));
    EXPECT_TRUE(followUps()->formOpen()) << "only an answer closes the form";
    EXPECT_TRUE(editor()->followUpPromptShown());
    EXPECT_FALSE(lists()->goBack()) << "the editor stays under the form";

    const int badge = lists()->followUpBadgeCount();
    ASSERT_NO_FATAL_FAILURE(saveTriggeredFollowUp());
    EXPECT_FALSE(editor()->followUpPromptShown());
    EXPECT_EQ(lists()->followUpBadgeCount(), badge + 1) << "one more follow-up, counted once";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &write : writes())
                if (write.method == "POST" && write.path == u"/kv/rest/qtl/tasklist/601/task/30/followup/v2"_s)
                    return write.body.contains("Task Out of Tolerance");
            return false;
        },
        20000));
}

TEST_P(TaskListsScreen, TheRowEditorOfEachKindAndTheOfflineQueue)
{
    if (!isPhone())
        GTEST_SKIP() << "the tablet edits rows in its grid";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_NO_FATAL_FAILURE(openOpeningChecks());

    // A temperature out of both ranges: the subject names both.
    ASSERT_NO_FATAL_FAILURE(openRow(4));
    EXPECT_EQ(editorControl(1).rangeText, u"Safety: 33.0° - 41.0° | Quality: 35.0° - 38.0°"_s);
    ASSERT_NO_FATAL_FAILURE(typeValue(u"taskControlField 1"_s, u"45"_s));
    ASSERT_TRUE(shows(u"followUpForm"_s));
    EXPECT_EQ(followUpForm()->formSubject(), u"Task Out of Safety & Quality Tolerance"_s);
    shot(u"editor-temperature"_s);
    ASSERT_NO_FATAL_FAILURE(saveTriggeredFollowUp());
    EXPECT_EQ(lists()->followUpBadge(), u"5"_s) << "one more follow-up, counted once";
    ASSERT_NO_FATAL_FAILURE(closeEditor());
    EXPECT_TRUE(detail()->rowSummaries().items().at(3).hasFollowUp);

    // A keystroke that would make the text no number is refused as it is typed, without a word: a second minus
    // or one after a digit, a second decimal point, an eleventh digit. A lone minus is taken and leaves no value.
    ASSERT_NO_FATAL_FAILURE(openRow(5));
    const int before = int(writes().size());
    {
        ASSERT_TRUE(shows(u"taskControlField 1"_s));
        QQuickItem *field = item(u"taskControlField 1"_s);
        field->forceActiveFocus();
        field->setProperty("text", QString());
        struct Key {
            char typed;
            const char *shows;
        };
        for (const Key &key : {Key{'-', "-"}, Key{'-', "-"}, Key{'5', "-5"}, Key{'-', "-5"}, Key{'.', "-5."},
                 Key{'.', "-5."}, Key{'2', "-5.2"}, Key{'a', "-5.2"}}) {
            QTest::keyClick(window, key.typed);
            EXPECT_EQ(field->property("text").toString().toStdString(), key.shows) << "after " << key.typed;
        }
        field->setProperty("text", QString());
        for (const QChar c : u"12345678901"_s)
            QTest::keyClick(window, c.toLatin1());
        EXPECT_EQ(field->property("text").toString(), u"1234567890"_s) << "ten digits at most";
        field->setProperty("text", QString());
        QTest::keyClick(window, '-');
        QTest::keyClick(window, Qt::Key_Return);
    }
    QTest::qWait(300);
    EXPECT_FALSE(visible(u"taskListsAlert"_s)) << "nothing to say: the keystrokes that would not do were refused";
    EXPECT_TRUE(editorControl(1).valueText.isEmpty()) << "a lone minus is no value";
    EXPECT_FALSE(editor()->followUpPromptShown());
    ASSERT_NO_FATAL_FAILURE(closeEditor());

    // A pH value in range is written as typed and asks for nothing; one out of range calls for a follow-up.
    ASSERT_NO_FATAL_FAILURE(openRow(11));
    // Each control is headed by its column's label in the list's header, the row's own label too.
    EXPECT_EQ(editorControl(1).title, u"Reading"_s);
    ASSERT_TRUE(shows(u"taskControlLabel 0"_s));
    EXPECT_TRUE(showsText(item(u"taskControlLabel 0"_s), u"Sanitizer pH"_s));
    EXPECT_EQ(editorControl(0).title, u"Task"_s);
    ASSERT_NO_FATAL_FAILURE(typeValue(u"taskControlField 1"_s, u"7.2"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return writes().size() > before && writes().constLast().body.contains(R"("number":7.2)"); }, 20000))
        << writes().constLast().body.toStdString();
    EXPECT_TRUE(writes().constLast().body.contains("phValue")) << writes().constLast().body.toStdString();
    EXPECT_FALSE(editor()->followUpPromptShown());
    ASSERT_NO_FATAL_FAILURE(typeValue(u"taskControlField 1"_s, u"9.5"_s));
    ASSERT_TRUE(shows(u"followUpForm"_s));
    EXPECT_TRUE(triggeredComment().contains(u"Captured pH: 9.5"_s)) << triggeredComment().toStdString();
    shot(u"editor-ph"_s);
    ASSERT_NO_FATAL_FAILURE(takeNoActionOnFollowUp());
    EXPECT_EQ(editorControl(1).border, 3) << "out of range";
    ASSERT_NO_FATAL_FAILURE(closeEditor());

    // The check box and its not-applicable box: ticking the box completes the row and locks its controls.
    ASSERT_NO_FATAL_FAILURE(openRow(7));
    ASSERT_EQ(editor()->editorTitle(), u"Floors swept"_s);
    ASSERT_TRUE(shows(u"taskControlToggle 2"_s));
    tap(u"taskControlToggle 2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorControl(2).checked; }, 5000));
    EXPECT_FALSE(editorControl(1).enabled);
    // The locked control's title pales; the box's own stays blue.
    static const KVGlobalProperties style;
    ASSERT_TRUE(shows(u"taskControlTitle 1"_s));
    EXPECT_EQ(item(u"taskControlTitle 1"_s)->property("color").value<QColor>(), style.veryLightTextColor());
    EXPECT_EQ(item(u"taskControlTitle 2"_s)->property("color").value<QColor>(), style.blueTextColor());
    shot(u"editor-not-applicable"_s);
    ASSERT_NO_FATAL_FAILURE(closeEditor());
    EXPECT_EQ(detail()->rowSummaries().items().at(6).status, u"Complete"_s);

    // The server takes no writes for now: a choice outside the valid ones and a typed note wait in the
    // offline queue, the banner says so, and both reach the server once, in order, when it is back.
    auto *recorder = testserver::TaskListWrites::of(server);
    // Refused until the script is drained, whatever the synchronizer retries meanwhile.
    recorder->answerNext(QList<int>(200, 503));
    const qsizetype offlineFrom = writes().size();
    ASSERT_NO_FATAL_FAILURE(openRow(8));
    ASSERT_TRUE(shows(u"taskControlOption 1 Dirty"_s));
    tap(u"taskControlOption 1 Dirty"_s);
    ASSERT_TRUE(shows(u"followUpForm"_s));
    ASSERT_NO_FATAL_FAILURE(takeNoActionOnFollowUp());
    ASSERT_NO_FATAL_FAILURE(typeValue(u"taskControlField 2"_s, u"Filter changed"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->showOfflineBanner(); }, 20000));
    ASSERT_TRUE(shows(u"taskListsOfflineBanner"_s));
    EXPECT_TRUE(showsText(item(u"taskListsOfflineBanner"_s), u"No Network Connection."_s));
    EXPECT_TRUE(showsText(item(u"taskListsOfflineBanner"_s), u"within 5 days or it will be lost."_s));
    ASSERT_TRUE(shows(u"taskListsOfflineBannerIcon"_s)) << "the network's mark beside the text";
    EXPECT_EQ(item(u"taskListsOfflineBannerIcon"_s)->property("status").toInt(), 1) << "the icon is drawn";
    shot(u"editor-offline"_s);

    while (recorder->takeNextStatus() != 200) {}
    graph->dataManager()->saveModule(taskListModule);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->showOfflineBanner(); }, 60000));
    // Synchronized: the banner says so for a moment, then folds away.
    ASSERT_TRUE(shows(u"taskListsOfflineBannerRestored"_s));
    shot(u"editor-restored"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskListsOfflineBanner"_s); }, 6000));
    QList<testserver::TaskListWrite> replayed;
    for (const auto &write : writes().mid(offlineFrom))
        replayed << write;
    QStringList values;
    for (const auto &write : replayed) {
        const QJsonArray body = QJsonDocument::fromJson(write.body).array();
        if (write.path.endsWith(u"/task"_s))
            values << QString::fromUtf8(
                QJsonDocument(body.at(0)[u"controlValues"_s].toArray()).toJson(QJsonDocument::Compact));
        else
            values << write.path;
    }
    ASSERT_EQ(values.size(), 3) << values.join(u'\n').toStdString();
    for (const auto &write : replayed)
        EXPECT_TRUE(write.offline) << write.path.toStdString();
    EXPECT_TRUE(values[0].contains(u"\"text\":\"Dirty\""_s)) << values[0].toStdString();
    EXPECT_EQ(values[1], u"/kv/rest/qtl/tasklist/601/task/comments"_s);
    EXPECT_TRUE(values[2].contains(u"\"text\":\"Filter changed\""_s)) << values[2].toStdString();
}

TEST_P(TaskListsScreen, TheTabletGridOfALongListEditedInPlaceWithAProbe)
{
    if (isPhone())
        GTEST_SKIP() << "the phone edits one row at a time";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_TRUE(shows(u"taskListEntry 604"_s));
    tap(u"taskListEntry 604"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail()->detailOpen() && !detail()->detailLoading() && detail()->gridRowItems().rowCount() > 0; },
        20000));
    ASSERT_TRUE(shows(u"taskListGrid"_s));
    ASSERT_TRUE(shows(u"taskGridRow 2"_s));

    // Six headings and 120 task rows, each row's six columns spread over the width left of its strip
    // and marks; the heights come from the cached geometry, and only the rows in view are made.
    const auto &grid = detail()->gridRowItems().items();
    ASSERT_EQ(grid.size(), 126);
    EXPECT_EQ(grid.at(0).kind, u"header"_s);
    EXPECT_EQ(grid.at(21).kind, u"subheader"_s);
    const double gridWidth = item(u"taskListGrid"_s)->width();
    double spread = 0;
    for (const TaskListGridCell &cell : grid.at(1).cells)
        spread += cell.width;
    EXPECT_EQ(grid.at(1).cells.size(), 6);
    EXPECT_NEAR(spread, gridWidth - TaskListGridLayout::reservedWidth, 0.01);
    EXPECT_GT(grid.at(1).height, TaskListGridLayout::minimumRowHeight) << "the temperature's range needs a line";
    EXPECT_GT(grid.at(0).height, TaskListGridLayout::minimumHeaderHeight) << "a heading over its column labels";
    EXPECT_EQ(detail()->gridLayout().cachedCount(), 126u);
    int made = 0;
    for (QQuickItem *child : item(u"taskListGrid"_s)->childItems().constFirst()->childItems())
        made += child->objectName().startsWith(u"taskGridRow "_s) && child->isVisible();
    EXPECT_GT(made, 3);
    EXPECT_LT(made, 40) << "rows out of view are not made";
    EXPECT_FALSE(detail()->gridRowItems().items().at(1).cells.at(1).probe) << "no probe is connected";
    shot(u"grid"_s);

    // A count typed in place reaches the server; one out of range holds the list for its follow-up.
    ASSERT_NO_FATAL_FAILURE(typeValue(u"taskGridField 2 2"_s, u"7"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes().isEmpty(); }, 20000));
    EXPECT_EQ(writes().constLast().path, u"/kv/rest/qtl/tasklist/604/task"_s);
    EXPECT_TRUE(writes().constLast().body.contains("\"number\":7")) << writes().constLast().body.toStdString();
    ASSERT_NO_FATAL_FAILURE(typeValue(u"taskGridField 3 2"_s, u"60"_s));
    ASSERT_TRUE(shows(u"followUpForm"_s));
    EXPECT_FALSE(lists()->goBack()) << "the list stays until the follow-up is answered";
    ASSERT_NO_FATAL_FAILURE(takeNoActionOnFollowUp());
    EXPECT_TRUE(detail()->gridRowItems().items().at(2).cells.at(2).control.redText);
    tap(u"taskGridToggle 2 3"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return detail()->gridRowItems().items().at(1).cells.at(3).control.checked; }, 5000));
    tap(u"taskGridOption 2 4 Clean"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail()->gridRowItems().items().at(1).cells.at(4).control.valueText == u"Clean"_s; }, 5000));

    // A probe connects: the temperature cells get their read button. Before its first reading the cell
    // says "Error" and keeps its value; once it reads, the reading goes in, marked as a probe's.
    KVTempService &probe = graph->deviceLinks().directThermometers();
    probe.alarmServiceDidChangeStatus(true);
    ASSERT_TRUE(shows(u"taskGridProbe 2 1"_s));
    // The edits above go out one after the other; the last of them has landed before the count is taken.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::ranges::any_of(writes(), [](const auto &w) { return w.body.contains("\"Clean\""); }); },
        20000));
    const qsizetype before = writes().size();
    tap(u"taskGridProbe 2 1"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail()->gridRowItems().items().at(1).cells.at(1).control.valueText == u"Error"_s; }, 5000));
    EXPECT_TRUE(detail()->gridRowItems().items().at(1).cells.at(1).control.redText);
    EXPECT_TRUE(detail()->liveReading().isEmpty());
    const QList<double> opening = heightsUntil(
        u"taskListLiveReadingBanner"_s, 33, [&] { probe.alarmServiceDidChangeTemperature(38.4, u"F"_s, u"38.4"_s); });
    ASSERT_TRUE(shows(u"taskListLiveReadingBanner"_s));
    EXPECT_EQ(item(u"taskListLiveReadingBanner"_s)->height(), 33) << "as tall as the phone's";
    EXPECT_TRUE(slid(opening, 0, 33)) << "the banner slides in under the bar";
    EXPECT_EQ(detail()->liveReading(), u"38.4\u00ba F"_s);
    EXPECT_EQ(writes().size(), before) << "nothing is written without a reading";
    tap(u"taskGridProbe 2 1"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail()->gridRowItems().items().at(1).cells.at(1).control.valueText == u"38.4"_s; }, 5000));
    EXPECT_TRUE(detail()->gridRowItems().items().at(1).cells.at(1).bluetooth);
    // Writes go out one after the other: the reading's is the one that names the probe.
    const auto written = [&](const QByteArray &part) {
        return QTest::qWaitFor(
            [&] {
                for (const auto &write : writes().mid(before))
                    if (write.body.contains(part))
                        return true;
                return false;
            },
            20000);
    };
    EXPECT_TRUE(written(R"("number":38.4,"sensed":"BLUETOOTH")"));
    ASSERT_TRUE(shows(u"taskGridBluetooth 2 1"_s));
    shot(u"grid-probe"_s);

    // Typing over the reading marks it typed.
    ASSERT_NO_FATAL_FAILURE(typeValue(u"taskGridField 2 1"_s, u"39"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->gridRowItems().items().at(1).cells.at(1).bluetooth; }, 5000));
    EXPECT_TRUE(written(R"("number":39,"sensed":"MANUAL")"));

    // The end of the long list is reached by scrolling, its rows made as they come into view.
    auto *view = item(u"taskListGrid"_s);
    QMetaObject::invokeMethod(view, "positionViewAtEnd");
    ASSERT_TRUE(shows(u"taskGridRow 126"_s));
    shot(u"grid-end"_s);

    // Leaving the list lets the probe go.
    tap(u"taskListBackButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->detailOpen(); }, 5000));
    EXPECT_TRUE(detail()->liveReading().isEmpty());
    EXPECT_EQ(detail()->gridRowItems().rowCount(), 0);
}

TEST_P(TaskListsScreen, DatesTimesAndSignaturesAreSavedAsTheyAreSet)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    // The phone edits a row in its editor, the tablet in the grid; the rules are the same.
    const auto control = [&](const QString &what, int rowId, int index) {
        return isPhone() ? u"taskControl%1 %2"_s.arg(what).arg(index)
                         : u"taskGrid%1 %2 %3"_s.arg(what).arg(rowId).arg(index);
    };
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
        ASSERT_NO_FATAL_FAILURE(openRow(9));
    } else {
        tap(u"taskListEntry 601"_s);
        ASSERT_TRUE(shows(u"taskGridRow 9"_s));
    }
    const auto press = [&](const QString &name) {
        ASSERT_TRUE(shows(name)) << name.toStdString();
        tap(name);
    };
    const auto valueOf = [&](int rowId, int index) -> QString {
        if (isPhone()) {
            for (const TaskListControlRow &row : editor()->controlRows().items())
                if (row.index == index)
                    return row.valueText;
            return {};
        }
        for (const TaskListGridRow &row : detail()->gridRowItems().items())
            if (row.rowId == rowId)
                for (const TaskListGridCell &cell : row.cells)
                    if (!cell.empty && cell.control.index == index)
                        return cell.control.valueText;
        return {};
    };
    const auto lastValues = [&] {
        return QString::fromUtf8(QJsonDocument(
            QJsonDocument::fromJson(writes().constLast().body).array().at(0)[u"controlValues"_s].toArray())
                                     .toJson(QJsonDocument::Compact));
    };

    // An empty date takes the device's today when tapped (months travel from 0). The phone saves it at once;
    // the grid keeps it unsaved until the date is changed, so the first date that reaches the server is tomorrow.
    const QDate today = kv::test::testToday(kv::test::testDeviceZone());
    const QDate tomorrow = today.addDays(1);
    const auto holdsDate = [](const QString &values, const QDate &day) {
        return values.contains(u"\"day\":%1,"_s.arg(day.day()))
            && values.contains(u"\"month\":%1,\"year\":%2"_s.arg(day.month() - 1).arg(day.year()));
    };
    const auto datesWritten = [&](qsizetype from) {
        QStringList dates;
        const QList<testserver::TaskListWrite> all = writes();
        for (qsizetype i = from; i < all.size(); ++i) {
            const QString body = QString::fromUtf8(QJsonDocument::fromJson(all[i].body).toJson(QJsonDocument::Compact));
            for (const QDate &day : {today, tomorrow})
                if (holdsDate(body, day))
                    dates << day.toString(Qt::ISODate);
        }
        return dates;
    };
    // The phone's date and time open from the middle of their arrows, the grid's from the cell itself.
    const auto picker = [&](int rowId, int index) {
        return isPhone() ? control(u"Step"_s, rowId, index) + u" 0"_s : control(u"Picker"_s, rowId, index);
    };
    const qsizetype before = writes().size();
    ASSERT_NO_FATAL_FAILURE(press(picker(9, 1)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return valueOf(9, 1) == u"%1/%2/%3"_s.arg(today.month()).arg(today.day()).arg(today.year()); }, 5000));
    ASSERT_TRUE(shows(u"taskControlCalendar"_s));
    if (isPhone()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() > before; }, 20000));
        EXPECT_TRUE(holdsDate(lastValues(), today)) << lastValues().toStdString();
        // The phone's date opens its calendar on the day; Cancel leaves the day as it is.
        tap(u"datePickerCancelButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskControlCalendar"_s); }, 5000));
        ASSERT_NO_FATAL_FAILURE(press(control(u"Step"_s, 9, 1) + u" 1"_s));
    } else {
        // The grid's calendar opens on today; tomorrow is chosen in it (in the next month at a month's end).
        ASSERT_NO_FATAL_FAILURE(chooseCalendarDay(tomorrow, today, u"grid-date-calendar"_s));
        tap(u"datePickerDoneButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskControlCalendar"_s); }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return valueOf(9, 1) == u"%1/%2/%3"_s.arg(tomorrow.month()).arg(tomorrow.day()).arg(tomorrow.year()); },
        5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return datesWritten(before).contains(tomorrow.toString(Qt::ISODate)); }, 20000))
        << datesWritten(before).join(u", "_s).toStdString();
    const QStringList expectedDates = isPhone()
        ? QStringList{today.toString(Qt::ISODate), tomorrow.toString(Qt::ISODate)}
        : QStringList{tomorrow.toString(Qt::ISODate)};
    EXPECT_EQ(datesWritten(before).join(u", "_s), expectedDates.join(u", "_s));
    // A day is picked in the calendar, any day of any month, not a day at a time: today again, written once.
    ASSERT_NO_FATAL_FAILURE(press(picker(9, 1)));
    ASSERT_TRUE(shows(u"taskControlCalendar"_s));
    ASSERT_NO_FATAL_FAILURE(chooseCalendarDay(today, tomorrow, u"editor-date-calendar"_s));
    const qsizetype beforePick = writes().size();
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return valueOf(9, 1) == u"%1/%2/%3"_s.arg(today.month()).arg(today.day()).arg(today.year()); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() > beforePick; }, 20000));
    EXPECT_TRUE(holdsDate(lastValues(), today)) << lastValues().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskControlCalendar"_s); }, 5000));

    // An empty time takes now, rounded down to five minutes, and opens its wheel on it.
    const qsizetype beforeTime = writes().size();
    ASSERT_NO_FATAL_FAILURE(press(picker(9, 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !valueOf(9, 2).isEmpty(); }, 5000));
    const QTime set = QTime::fromString(valueOf(9, 2), u"hh:mm"_s);
    ASSERT_TRUE(set.isValid()) << valueOf(9, 2).toStdString();
    EXPECT_EQ(set.minute() % 5, 0);
    ASSERT_TRUE(shows(u"taskControlTimeWheel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() > beforeTime; }, 20000)) << "now is stored at once";
    if (isPhone()) {
        // Cancel leaves it as it is; the phone's arrows move it by five.
        tap(u"taskControlTimeWheelCancel"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskControlTimeWheel"_s); }, 5000));
        ASSERT_NO_FATAL_FAILURE(press(control(u"Step"_s, 9, 2) + u" -1"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return valueOf(9, 2) == set.addSecs(-300).toString(u"hh:mm"_s); }, 5000));
        ASSERT_NO_FATAL_FAILURE(press(picker(9, 2)));
        ASSERT_TRUE(shows(u"taskControlTimeWheel"_s));
    }
    {
        // The wheel opens on the time; its minutes turned a row (forward from the top row) and Done: the time
        // the wheel shows is written.
        ASSERT_TRUE(shows(u"dateWheel_1"_s));
        QQuickItem *minutes = item(u"dateWheel_1"_s);
        const QTime shown = isPhone() ? set.addSecs(-300) : set;
        const auto minuteShown = [&] {
            const QStringList rows = minutes->property("model").toStringList();
            const int at = minutes->property("currentIndex").toInt();
            return at >= 0 && at < rows.size() ? rows.at(at) : QString();
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return minuteShown() == shown.toString(u"mm"_s); }, 5000))
            << minuteShown().toStdString();
        ASSERT_TRUE(test::turnWheel(window, minutes, shown.minute() == 0 ? 1 : -1));
        // What the wheel shows after the turn is what Done writes.
        ASSERT_NE(minuteShown(), shown.toString(u"mm"_s));
        const QTime turned(shown.hour(), minuteShown().toInt());
        const qsizetype beforeWheel = writes().size();
        tap(u"taskControlTimeWheelDone"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return valueOf(9, 2) == turned.toString(u"hh:mm"_s); }, 5000))
            << valueOf(9, 2).toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() > beforeWheel; }, 20000));
        EXPECT_TRUE(lastValues().contains(u"\"minute\":%1"_s.arg(turned.minute()))) << lastValues().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskControlTimeWheel"_s); }, 5000));
    }
    shot(u"date-time"_s);
    ASSERT_NO_FATAL_FAILURE(press(control(u"Clear"_s, 9, 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return valueOf(9, 2).isEmpty(); }, 5000));

    // A signature takes the signed-in user's name; tapped again it is cleared.
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(closeEditor());
        ASSERT_NO_FATAL_FAILURE(openRow(10));
    }
    ASSERT_NO_FATAL_FAILURE(press(control(u"Sign"_s, 10, 1)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return lastValues().contains(u"textValue"_s) && valueOf(10, 1) != u"Sign"_s; }, 20000));
    EXPECT_FALSE(valueOf(10, 1).isEmpty());
    EXPECT_TRUE(lastValues().contains(valueOf(10, 1))) << lastValues().toStdString();
}

// The delivery window runs from six to ten and holds six sharp: a time set before it (the phone's arrow
// five minutes down, the grid's wheel an hour back) leaves it, one set back to six comes back.
TEST_P(TaskListsScreen, ATimeSteppedOutOfItsWindowCallsForAFollowUpAndOneSteppedBackDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_NO_FATAL_FAILURE(openList(605));
    const QString step = u"taskControlStep 1"_s;
    if (isPhone())
        ASSERT_NO_FATAL_FAILURE(openRow(2));
    const auto timeShown = [&]() -> QString {
        if (isPhone()) {
            for (const TaskListControlRow &row : editor()->controlRows().items())
                if (row.index == 1)
                    return row.valueText;
            return {};
        }
        for (const TaskListGridRow &row : detail()->gridRowItems().items())
            if (row.rowId == 2)
                for (const TaskListGridCell &cell : row.cells)
                    if (!cell.empty && cell.control.index == 1)
                        return cell.control.valueText;
        return {};
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeShown() == u"06:00"_s; }, 5000)) << timeShown().toStdString();

    // The grid's time: its wheel opened from the cell, the hours turned by one and Done.
    const auto turnHours = [&](int rows) {
        tap(u"taskGridPicker 2 1"_s);
        ASSERT_TRUE(shows(u"taskControlTimeWheel"_s));
        ASSERT_TRUE(shows(u"dateWheel_0"_s));
        QQuickItem *hours = item(u"dateWheel_0"_s);
        // Turned only once it shows the cell's hour.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QStringList shown = hours->property("model").toStringList();
                const int at = hours->property("currentIndex").toInt();
                return at >= 0 && at < shown.size() && shown.at(at).toInt() == timeShown().left(2).toInt();
            },
            5000));
        ASSERT_TRUE(test::turnWheel(window, hours, rows));
        tap(u"taskControlTimeWheelDone"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskControlTimeWheel"_s); }, 5000));
    };
    if (isPhone()) {
        ASSERT_TRUE(shows(step + u" -1"_s));
        tap(step + u" -1"_s);
    } else {
        ASSERT_TRUE(shows(u"taskGridPicker 2 1"_s));
        ASSERT_NO_FATAL_FAILURE(turnHours(-1));
    }
    const QString before = isPhone() ? u"05:55"_s : u"05:00"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeShown() == before; }, 5000)) << timeShown().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->followUpPromptShown(); }, 5000))
        << before.toStdString() << " is before the window opens";
    ASSERT_TRUE(shows(u"followUpForm"_s));
    EXPECT_TRUE(triggeredComment().contains(u"Supplier visits"_s)) << triggeredComment().toStdString();
    ASSERT_NO_FATAL_FAILURE(takeNoActionOnFollowUp());

    if (isPhone()) {
        ASSERT_TRUE(shows(step + u" 1"_s));
        tap(step + u" 1"_s);
    } else {
        ASSERT_NO_FATAL_FAILURE(turnHours(1));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeShown() == u"06:00"_s; }, 5000)) << timeShown().toStdString();
    QTest::qWait(200);
    EXPECT_FALSE(editor()->followUpPromptShown()) << "six sharp opens the window";
}

TEST_P(TaskListsScreen, ARowsCommentsAndPhotosGoOutOnDone)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(u"#3b7dd8"_s));
    ASSERT_TRUE(picture.save(pictures.filePath(u"counter.png"_s)));
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    editor()->rowItems()->setPhotoLibrary(pictures.path());
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
        ASSERT_NO_FATAL_FAILURE(openRow(3));
        tap(u"taskRowMoreButton"_s);
    } else {
        tap(u"taskListEntry 601"_s);
        ASSERT_TRUE(shows(u"taskGridMore 3"_s));
        tap(u"taskGridMore 3"_s);
    }
    ASSERT_TRUE(shows(u"taskRowMenuItems"_s));
    tap(u"taskRowMenuItems"_s);
    ASSERT_TRUE(shows(u"taskRowItems"_s));
    // The note the row came with; Done waits for something to hand on.
    ASSERT_TRUE(shows(u"taskRowItemsComment 0"_s));
    EXPECT_TRUE(showsText(item(u"taskRowItemsComment 0"_s), u"Oil topped up at close."_s));
    // Its writer goes by her nick name, as on every comment row: the shared comment row, under the shared
    // comments header, its writer, text and date read as one by a screen reader.
    EXPECT_TRUE(drawsText(item(u"taskRowItemsComment 0"_s), u"Mia"_s));
    EXPECT_FALSE(showsText(item(u"taskRowItemsComment 0"_s), u"Maria Alvarez"_s));
    ASSERT_TRUE(shows(u"taskRowItemsCommentsHeader"_s));
    EXPECT_EQ(item(u"taskRowItemsCommentsHeader"_s)->height(), 24) << "the shared comments header's height";
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(item(u"taskRowItemsComment 0"_s));
    ASSERT_TRUE(spoken);
    EXPECT_TRUE(spoken->text(QAccessible::Name).startsWith(u"Mia, Oil topped up at close."_s))
        << spoken->text(QAccessible::Name).toStdString();
    EXPECT_FALSE(visible(u"taskRowItemsNoComments"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"taskRowItemsCommentField"_s, u"Checked again at six"_s));
    tap(u"taskRowItemsAddComment"_s);
    ASSERT_TRUE(shows(u"taskRowItemsComment 1"_s));
    tap(u"taskRowItemsAddPhoto"_s);
    ASSERT_TRUE(shows(u"taskRowItemsPhotoChoice 0"_s));
    // The spinner covers the page while the picked photo is stored, and goes with it.
    QQuickItem *busy = item(u"taskRowItemsBusy"_s);
    ASSERT_TRUE(busy);
    EXPECT_FALSE(busy->isVisible());
    bool spun = false;
    const auto watchBusy
        = QObject::connect(busy, &QQuickItem::visibleChanged, busy, [&] { spun = spun || busy->isVisible(); });
    tap(u"taskRowItemsPhotoChoice 0"_s);
    ASSERT_TRUE(shows(u"taskRowItemsPhoto 0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->rowItems()->doneEnabled(); }, 10000));
    QObject::disconnect(watchBusy);
    EXPECT_TRUE(spun) << "a spinner while the photo is stored";
    EXPECT_FALSE(busy->isVisible());
    shot(u"row-items"_s);
    // A tap on the photo shows it in the viewer.
    tap(u"taskRowItemsOpenPhoto 0"_s);
    ASSERT_TRUE(shows(u"taskRowItemsPhotoViewer"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"taskRowItemsPhotoViewerImage"_s)->property("status").toInt() == 1; }, 10000))
        << "the photo is on screen";
    shot(u"row-items-viewer"_s);
    tap(u"taskRowItemsPhotoViewerClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskRowItemsPhotoViewer"_s); }, 5000));

    const qsizetype before = writes().size();
    tap(u"taskRowItemsDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->rowItems()->isOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() >= before + 2; }, 20000));
    QStringList paths;
    for (const auto &write : writes().mid(before))
        paths << QString::fromLatin1(write.method) + u' ' + write.path;
    EXPECT_TRUE(paths.contains(u"POST /kv/rest/qtl/tasklist/601/task/comments"_s)) << paths.join(u'\n').toStdString();
    EXPECT_TRUE(paths.contains(u"POST /kv/rest/qtl/tasklist/601/task/3/attachment"_s))
        << paths.join(u'\n').toStdString();
    for (const auto &write : writes().mid(before)) {
        if (write.path.endsWith(u"/comments"_s)) {
            EXPECT_TRUE(write.body.contains("Checked again at six")) << write.body.toStdString();
        }
    }

    // The editor says the row holds comments and photos now.
    if (isPhone()) {
        ASSERT_TRUE(shows(u"taskRowMarkComments"_s));
        EXPECT_TRUE(visible(u"taskRowMarkPhotos"_s));
        EXPECT_FALSE(visible(u"taskRowMarkFollowUp"_s));
        shot(u"editor-marks"_s);
    }

    // Opened again, the row holds both.
    if (isPhone())
        tap(u"taskRowMoreButton"_s);
    else
        tap(u"taskGridMore 3"_s);
    ASSERT_TRUE(shows(u"taskRowMenuItems"_s));
    tap(u"taskRowMenuItems"_s);
    ASSERT_TRUE(shows(u"taskRowItemsComment 1"_s));
    EXPECT_EQ(editor()->rowItems()->photos().size(), 1);
    tap(u"taskRowItemsCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->rowItems()->isOpen(); }, 5000));
}

TEST_P(TaskListsScreen, EachRowsMarksStandWhereTheirCountPutsThem)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(u"#3b7dd8"_s));
    ASSERT_TRUE(picture.save(pictures.filePath(u"counter.png"_s)));
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    editor()->rowItems()->setPhotoLibrary(pictures.path());
    const QString prefix = isPhone() ? u"taskRow"_s : u"taskGrid"_s;
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    } else {
        tap(u"taskListEntry 601"_s);
        ASSERT_TRUE(shows(u"taskGridRow 3"_s));
    }
    // The images shown in a row's five places, "-" where a place is empty.
    const auto marks = [&](int rowId) {
        QStringList shown;
        for (int place = 0; place < 5; ++place) {
            QQuickItem *found = item(u"%1Indicator %2 %3"_s.arg(prefix).arg(rowId).arg(place));
            const QString image = found ? found->property("imageName").toString() : u"?"_s;
            shown << (image.isEmpty() ? u"-"_s : image);
        }
        return shown.join(u' ');
    };
    if (isPhone()) {
        // Each line's bar tells its state: done, still to do, or optional (grey).
        const auto bar
            = [&](int rowId) { return item(u"taskRowCompletion %1"_s.arg(rowId))->property("color").value<QColor>(); };
        ASSERT_TRUE(shows(u"taskRowCompletion 3"_s));
        EXPECT_EQ(bar(6), QColor(u"#E2E2E2"_s)) << "the total counts for nothing";
        EXPECT_NE(bar(3), bar(4));
        EXPECT_NE(bar(4), bar(6));
        EXPECT_NE(bar(3), bar(6));
        // The header above them reads white on black.
        EXPECT_EQ(item(u"taskRow 1"_s)->property("color").value<QColor>(), QColor(Qt::black));
    }
    // The oil changes come with a comment: one mark, in the middle place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return marks(3) == u"- ios7-icon-comment - - -"_s; }, 5000))
        << marks(3).toStdString();
    EXPECT_EQ(marks(4), u"- - - - -"_s);

    // A photo from the row's more button in the list: two marks, side by side in the last places.
    tap(u"%1More 3"_s.arg(prefix));
    ASSERT_TRUE(shows(u"taskRowMenuItems"_s));
    tap(u"taskRowMenuItems"_s);
    ASSERT_TRUE(shows(u"taskRowItemsAddPhoto"_s));
    tap(u"taskRowItemsAddPhoto"_s);
    ASSERT_TRUE(shows(u"taskRowItemsPhotoChoice 0"_s));
    tap(u"taskRowItemsPhotoChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->rowItems()->doneEnabled(); }, 10000));
    tap(u"taskRowItemsDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->rowItems()->isOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return marks(3) == u"- - - ios7-icon-comment ios7-icon-photo"_s; }, 5000))
        << marks(3).toStdString();

    // Five oil changes call for a follow-up; once raised it leads the marks, red while it is open.
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openRow(3));
        ASSERT_NO_FATAL_FAILURE(typeValue(u"taskControlField 1"_s, u"5"_s));
    } else {
        ASSERT_NO_FATAL_FAILURE(typeValue(u"taskGridField 3 1"_s, u"5"_s));
    }
    ASSERT_NO_FATAL_FAILURE(saveTriggeredFollowUp());
    if (isPhone())
        ASSERT_NO_FATAL_FAILURE(closeEditor());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return marks(3) == u"ios7-icon-follow-up-red ios7-icon-comment ios7-icon-photo - -"_s; }, 5000))
        << marks(3).toStdString();
    shot(u"row-marks"_s);
}

TEST_P(TaskListsScreen, APhotoStillQueuedIsDeletedAloneAfterTheRowIsOpenedAgain)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    for (const auto &[name, colour] :
        {std::pair{u"left.png"_s, u"#3b7dd8"_s}, std::pair{u"right.png"_s, u"#d8a13b"_s}}) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(colour));
        ASSERT_TRUE(picture.save(pictures.filePath(name)));
    }
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    editor()->rowItems()->setPhotoLibrary(pictures.path());
    const auto openItems = [&] {
        if (isPhone())
            tap(u"taskRowMoreButton"_s);
        else
            tap(u"taskGridMore 3"_s);
        ASSERT_TRUE(shows(u"taskRowMenuItems"_s));
        tap(u"taskRowMenuItems"_s);
        ASSERT_TRUE(shows(u"taskRowItems"_s));
    };
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
        ASSERT_NO_FATAL_FAILURE(openRow(3));
    } else {
        tap(u"taskListEntry 601"_s);
        ASSERT_TRUE(shows(u"taskGridMore 3"_s));
    }

    // Two photos while the server refuses: both uploads wait in the offline queue, neither has a server id.
    auto *recorder = testserver::TaskListWrites::of(server);
    recorder->answerNext(QList<int>(200, 503));
    const qsizetype before = writes().size();
    ASSERT_NO_FATAL_FAILURE(openItems());
    for (int choice : {0, 1}) {
        tap(u"taskRowItemsAddPhoto"_s);
        ASSERT_TRUE(shows(u"taskRowItemsPhotoChoice %1"_s.arg(choice)));
        tap(u"taskRowItemsPhotoChoice %1"_s.arg(choice));
        ASSERT_TRUE(shows(u"taskRowItemsPhoto %1"_s.arg(choice)));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->rowItems()->doneEnabled(); }, 10000));
    const QStringList added = editor()->rowItems()->photos();
    ASSERT_EQ(added.size(), 2);
    tap(u"taskRowItemsDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->showOfflineBanner(); }, 20000));

    // Opened again: deleting the first takes that one only, and Cancel keeps it deleted.
    ASSERT_NO_FATAL_FAILURE(openItems());
    ASSERT_EQ(editor()->rowItems()->photos(), added);
    ASSERT_TRUE(shows(u"taskRowItemsRemovePhoto 0"_s));
    tap(u"taskRowItemsRemovePhoto 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->rowItems()->photos().size() == 1; }, 5000));
    EXPECT_EQ(editor()->rowItems()->photos(), QStringList{added.at(1)});
    EXPECT_FALSE(QFile::exists(QUrl(added.at(0)).toLocalFile())) << "its file is of no use now";
    tap(u"taskRowItemsCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->rowItems()->isOpen(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(openItems());
    EXPECT_EQ(editor()->rowItems()->photos(), QStringList{added.at(1)});
    tap(u"taskRowItemsCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->rowItems()->isOpen(); }, 5000));

    // The server is back: only the photo kept goes out, and no deletion of a photo it never had.
    while (recorder->takeNextStatus() != 200) {}
    graph->dataManager()->saveModule(taskListModule);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->showOfflineBanner(); }, 60000));
    QStringList paths;
    for (const auto &write : writes().mid(before))
        paths << QString::fromLatin1(write.method) + u' ' + write.path;
    EXPECT_EQ(paths, QStringList{u"POST /kv/rest/qtl/tasklist/601/task/3/attachment"_s})
        << paths.join(u'\n').toStdString();
}

TEST_P(TaskListsScreen, TheRowEditorTurnsFromTaskToTaskAcrossTheListsHeadings)
{
    if (!isPhone())
        GTEST_SKIP() << "the tablet shows every row in its grid";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    std::vector<qint64> taskRows;
    for (const TaskListRowSummary &row : detail()->rowSummaries().items())
        if (row.kind == u"taskRow"_s)
            taskRows.push_back(row.rowId);
    ASSERT_GE(taskRows.size(), 3u);
    const auto count = qsizetype(taskRows.size());
    ASSERT_NO_FATAL_FAILURE(openRow(int(taskRows.front())));
    EXPECT_TRUE(showsText(item(u"taskRowEditor"_s), u"1 of %1"_s.arg(count)));
    // The bar says which task of the list this is, and names the business day at its right end.
    EXPECT_TRUE(drawsText(item(u"taskRowEditor"_s), u"1 of %1"_s.arg(count))) << "the bar's title";
    ASSERT_TRUE(shows(u"taskRowEditorBackTrailing"_s));
    EXPECT_FALSE(detail()->detailDate().isEmpty());
    EXPECT_EQ(item(u"taskRowEditorBackTrailing"_s)->property("text").toString(), detail()->detailDate());
    EXPECT_FALSE(item(u"taskRowPrevious"_s)->isEnabled()) << "nothing before the first task";
    tap(u"taskRowNext"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->editorRowId() == taskRows.at(1); }, 5000));
    EXPECT_TRUE(showsText(item(u"taskRowEditor"_s), u"2 of %1"_s.arg(count)));
    EXPECT_EQ(editor()->editorTitle(), u"Walk-in cooler"_s);
    // A swipe to the left turns on as well; one to the right goes back.
    QQuickItem *page = item(u"taskRowEditor"_s);
    const QPoint from = page->mapToScene(QPointF(page->width() - 40, page->height() / 2)).toPoint();
    QTest::mouseMove(window, from, 16);
    QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, from - QPoint(step * 20, 0), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(200, 0), 16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->editorRowId() == taskRows.at(2); }, 5000));
    tap(u"taskRowPrevious"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->editorRowId() == taskRows.at(1); }, 5000));
    shot(u"editor-paged"_s);
    ASSERT_NO_FATAL_FAILURE(closeEditor());
}

// A phone's list draws a heading only where the heading has text, a spacer as a blank instruction line, and
// an instruction whole however long it is.
TEST_P(TaskListsScreen, APhonesListDrawsSpacersAndLongInstructionsAndNoBandForAnEmptyHeading)
{
    if (!isPhone())
        GTEST_SKIP() << "the tablet draws its headings over the grid";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    const QString instruction = u"Probe the centre of the product and wait for the reading to settle, then write "
                                u"down what the probe reads. Check the probe against iced water first, clean it "
                                u"between products, and call the shift lead when a reading stays out of range."_s;
    const QJsonObject task{{u"taskRow"_s,
        QJsonObject{{u"id"_s, 6}, {u"taskId"_s, 60}, {u"completionDate"_s, QJsonValue()},
            {u"completedOffline"_s, false},
            {u"controls"_s,
                QJsonArray{
                    QJsonObject{{u"label"_s, QJsonObject{{u"columnNumber"_s, 1}, {u"text"_s, u"Floors swept"_s}}}},
                    QJsonObject{{u"checkbox"_s,
                        QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, false},
                            {u"value"_s,
                                QJsonObject{
                                    {u"booleanValue"_s, QJsonObject{{u"id"_s, 6071}, {u"value"_s, false}}}}}}}}}}}}};
    const QJsonArray rows{QJsonObject{{u"header"_s,
                              QJsonObject{{u"id"_s, 1}, {u"heading"_s, u"Opening"_s}, {u"labels"_s, QJsonArray()}}}},
        QJsonObject{{u"instruction"_s, QJsonObject{{u"id"_s, 2}, {u"text"_s, instruction}}}},
        QJsonObject{{u"subheader"_s, QJsonObject{{u"id"_s, 3}, {u"heading"_s, u""_s}, {u"labels"_s, QJsonArray()}}}},
        QJsonObject{{u"spacer"_s, QJsonObject{{u"id"_s, 4}}}}, QJsonObject{{u"hidden"_s, QJsonObject{{u"id"_s, 5}}}},
        task};
    const QJsonObject list{{u"id"_s, 601}, {u"name"_s, u"Opening checks"_s}, {u"columnCount"_s, 2},
        {u"columnWidths"_s, QJsonArray{60}}, {u"rows"_s, rows}, {u"taskMeta"_s, QJsonArray()}};
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/{id}"_s,
        [list](const testserver::Request &) { return testserver::Response::json(list); },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    tap(u"taskListEntry 601"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->detailOpen() && !detail()->detailLoading(); }, 20000));
    ASSERT_TRUE(shows(u"taskRow 6"_s));

    EXPECT_TRUE(shows(u"taskRow 1"_s)) << "a heading with text is drawn";
    EXPECT_EQ(item(u"taskRow 3"_s), nullptr) << "a heading without text draws no band";
    EXPECT_EQ(item(u"taskRow 5"_s), nullptr) << "a hidden row takes no place";
    ASSERT_TRUE(shows(u"taskRow 4"_s)) << "a spacer is drawn";
    EXPECT_GE(item(u"taskRow 4"_s)->height(), 48);
    EXPECT_TRUE(item(u"taskRowTitle 4"_s)->property("text").toString().trimmed().isEmpty());

    QQuickItem *text = item(u"taskRowTitle 2"_s);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("text").toString(), instruction);
    EXPECT_FALSE(text->property("truncated").toBool()) << "an instruction is read whole";
    EXPECT_GT(text->property("lineCount").toInt(), 2);
    EXPECT_GE(item(u"taskRow 2"_s)->height(), text->height()) << "its line grows with it";
    shot(u"list-spacer-and-instruction"_s);
}

// A pull over an open list's rows (a phone's lines, a tablet's grid) reads that list again; the rows stay.
TEST_P(TaskListsScreen, APullOverAnOpenListsRowsReadsTheListAgain)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    tap(u"taskListEntry 601"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return detail()->detailOpen() && !detail()->detailLoading()
                && (isPhone() || detail()->gridRowItems().rowCount() > 0);
        },
        20000));
    const QString rowsName = isPhone() ? u"taskListRows"_s : u"taskListGrid"_s;
    ASSERT_TRUE(shows(rowsName));
    QQuickItem *rows = item(rowsName);
    ASSERT_TRUE(test::restsAtTop(rows));
    QTest::qWait(500);
    const int asked = requestsTo(u"/kv/rest/qtl/tasklist/601"_s);

    ASSERT_TRUE(test::pullDownBy(window, rows, 60, [] {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/qtl/tasklist/601"_s) > asked; }, 20000))
        << "the open list is read again";
    ASSERT_TRUE(test::restsAtTop(rows));
    EXPECT_TRUE(detail()->detailOpen());
    EXPECT_TRUE(shows(isPhone() ? u"taskRow 3"_s : u"taskGridRow 3"_s)) << "its rows stay";
}

// A choice's option tapped again takes the choice back, on the phone's editor and in the tablet's grid, and
// the emptied choice is written.
TEST_P(TaskListsScreen, TheChosenOptionTappedAgainTakesTheChoiceBack)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    QString option;
    std::function<QString()> shownValue;
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
        ASSERT_NO_FATAL_FAILURE(openRow(8));
        option = u"taskControlOption 1 Clean"_s;
        shownValue = [&] { return editorControl(1).valueText; };
    } else {
        ASSERT_TRUE(shows(u"taskListEntry 604"_s));
        tap(u"taskListEntry 604"_s);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return detail()->detailOpen() && !detail()->detailLoading() && detail()->gridRowItems().rowCount() > 0;
            },
            20000));
        option = u"taskGridOption 2 4 Clean"_s;
        shownValue = [&] { return detail()->gridRowItems().items().at(1).cells.at(4).control.valueText; };
    }
    ASSERT_TRUE(shows(option));
    tap(option);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownValue() == u"Clean"_s; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::ranges::any_of(writes(), [](const auto &w) { return w.body.contains("\"Clean\""); }); },
        20000));
    const qsizetype before = writes().size();

    tap(option);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownValue().isEmpty(); }, 5000)) << "the choice is taken back";
    if (!isPhone())
        EXPECT_FALSE(item(option)->property("selected").toBool()) << "no option shows chosen";
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() > before; }, 20000)) << "the emptied choice is written";
    EXPECT_FALSE(writes().constLast().body.contains("\"Clean\"")) << writes().constLast().body.toStdString();
}

// A number, temperature or pH field of the tablet's grid refuses the keystroke that would stop it being a
// number: a second minus or one after a digit, a second decimal mark, a letter, an eleventh digit. A text
// field refuses a paste that would make it longer than 1000 characters, whole.
TEST_P(TaskListsScreen, AGridFieldRefusesTheKeystrokesAndPastesItsControlCannotHold)
{
    if (isPhone())
        GTEST_SKIP() << "the tablet's grid";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_NO_FATAL_FAILURE(openList(601));
    const auto focus = [&](const QString &name) -> QQuickItem * {
        if (!shows(name))
            return nullptr;
        QQuickItem *found = item(name);
        tapWhenDrawn(found);
        return QTest::qWaitFor([&] { return found->hasActiveFocus(); }, 5000) ? found : nullptr;
    };

    // The pasted text, 1001 characters; with one less it goes in.
    QQuickItem *text = focus(u"taskGridField 8 2"_s);
    ASSERT_TRUE(text);
    const QString long1001 = QString(1001, u'x');
    QGuiApplication::clipboard()->setText(long1001);
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(text->property("text").toString().isEmpty()) << "a paste over the limit is refused whole";
    QGuiApplication::clipboard()->setText(long1001.left(1000));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text->property("text").toString().size(), 1000) << "1000 characters are taken";
    text->setProperty("text", QString());

    QQuickItem *field = focus(u"taskGridField 4 1"_s);
    ASSERT_TRUE(field);
    const auto typed = [&](const char *keys) {
        for (const char *key = keys; *key; ++key)
            QTest::keyClick(window, *key);
        return field->property("text").toString();
    };
    EXPECT_EQ(typed("-"), u"-"_s) << "a lone minus is taken, and leaves the value empty";
    EXPECT_EQ(typed("-"), u"-"_s) << "a second minus is refused";
    EXPECT_EQ(typed("3a3-"), u"-33"_s) << "a letter and a minus after a digit are refused";
    EXPECT_EQ(typed(".5."), u"-33.5"_s) << "a second decimal mark is refused";
    EXPECT_EQ(typed("12345678"), u"-33.51234567"_s) << "ten digits at most";
    // Nothing of it is kept.
    field->setProperty("text", QString());
}

// A label cut in its cell of the tablet's grid shows its whole text in a popover under it when tapped; a tap
// anywhere else closes it and does nothing more, as Escape closes it. A label that fits offers nothing to tap.
TEST_P(TaskListsScreen, ALabelCutInItsGridCellShowsItsWholeTextWhenTapped)
{
    if (isPhone())
        GTEST_SKIP() << "a phone's row editor shows its label whole";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    const QString whole = u"Check the seals of both cooler doors, wipe the gaskets with sanitizer, and note any "
                          u"frost on the back wall, on the evaporator fan or around the drain of the floor"_s;
    const auto taskRow = [](qint64 id, const QString &label) {
        const QJsonObject value{{u"id"_s, 6300 + id}, {u"number"_s, QJsonValue()}};
        const QJsonObject temperature{{u"columnNumber"_s, 2}, {u"optional"_s, false}, {u"scale"_s, u"F"_s},
            {u"min"_s, 33}, {u"max"_s, 41}, {u"temperature"_s, QJsonObject{{u"temperatureValue"_s, value}}}};
        const QJsonArray controls{QJsonObject{{u"label"_s, QJsonObject{{u"columnNumber"_s, 1}, {u"text"_s, label}}}},
            QJsonObject{{u"temperature"_s, temperature}}};
        return QJsonObject{{u"taskRow"_s,
            QJsonObject{{u"id"_s, id}, {u"taskId"_s, 100 + id}, {u"completionDate"_s, QJsonValue()},
                {u"completedOffline"_s, false}, {u"controls"_s, controls}}}};
    };
    const QJsonObject list{{u"id"_s, 602}, {u"name"_s, u"Cooler temperatures"_s}, {u"columnCount"_s, 2},
        {u"columnWidths"_s, QJsonArray{30}},
        {u"rows"_s,
            QJsonArray{QJsonObject{{u"header"_s,
                           QJsonObject{{u"id"_s, 1}, {u"heading"_s, u"Coolers"_s}, {u"labels"_s, QJsonArray()}}}},
                taskRow(2, whole), taskRow(3, u"Cooler 2"_s)}},
        {u"taskMeta"_s, QJsonArray()}};
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/{id}"_s,
        [list](const testserver::Request &) { return testserver::Response::json(list); },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openList(602));
    ASSERT_TRUE(shows(u"taskGridLabel 2 0"_s));
    EXPECT_TRUE(item(u"taskGridLabel 2 0"_s)->property("truncated").toBool()) << "the row holds a part of it";
    EXPECT_FALSE(visible(u"taskGridLabelButton 3 0"_s)) << "a label that fits has nothing more to show";

    ASSERT_TRUE(shows(u"taskGridLabelButton 2 0"_s));
    tap(u"taskGridLabelButton 2 0"_s);
    ASSERT_TRUE(shows(u"taskGridLongText 2 0"_s));
    QQuickItem *text = item(u"taskGridLongText 2 0"_s);
    EXPECT_EQ(text->property("text").toString(), whole);
    EXPECT_FALSE(text->property("truncated").toBool()) << "the whole text shows";
    QQuickItem *popover = text->parentItem();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->width(), 400);
    QQuickItem *label = item(u"taskGridLabel 2 0"_s);
    EXPECT_NEAR(popover->mapToScene({0, 0}).y(), label->mapToScene({0, label->height()}).y() + 8, 0.5)
        << "the popover sits right under the label";
    EXPECT_TRUE(item(u"shellCover"_s)->property("covered").toBool()) << "a screen reader reads the grid beneath";
    shot(u"grid-long-label"_s);

    // A tap elsewhere, on another cell's field, only closes it.
    tap(u"taskGridField 3 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskGridLongText 2 0"_s); }, 5000));
    QQuickItem *field = item(u"taskGridField 3 1"_s);
    ASSERT_TRUE(field);
    EXPECT_FALSE(field->hasActiveFocus()) << "the tap that closed the popover reached nothing beneath";

    // Escape closes it as well.
    tap(u"taskGridLabelButton 2 0"_s);
    ASSERT_TRUE(shows(u"taskGridLongText 2 0"_s));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskGridLongText 2 0"_s); }, 5000)) << "Escape left it up";
}

TEST_P(TaskListsScreen, TheRowEditorReadsTheProbeUnderItsLiveReading)
{
    if (!isPhone())
        GTEST_SKIP() << "the tablet reads probes in its grid";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    ASSERT_NO_FATAL_FAILURE(openRow(4));
    EXPECT_FALSE(editorControl(1).probe) << "no probe is connected";

    // A probe connects: the temperature gets its read button. Before its first reading the field says
    // "Error" and nothing is written; once it reads, the banner follows it and a tap puts the reading in.
    KVTempService &probe = graph->deviceLinks().directThermometers();
    probe.alarmServiceDidChangeStatus(true);
    ASSERT_TRUE(shows(u"taskControlProbe 1"_s));
    const qsizetype before = writes().size();
    tap(u"taskControlProbe 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorControl(1).valueText == u"Error"_s; }, 5000));
    EXPECT_TRUE(editorControl(1).redText);
    EXPECT_FALSE(item(u"taskRowLiveReadingBanner"_s)->isVisible());
    const QList<double> opening = heightsUntil(
        u"taskRowLiveReadingBanner"_s, 33, [&] { probe.alarmServiceDidChangeTemperature(36.6, u"F"_s, u"36.6"_s); });
    EXPECT_TRUE(slid(opening, 0, 33)) << "the banner slides in under the bar";
    ASSERT_TRUE(shows(u"taskRowLiveReadingBanner"_s));
    EXPECT_TRUE(showsText(item(u"taskRowLiveReadingBanner"_s), u"36.6\u00ba F"_s));
    probe.alarmServiceDidChangeTemperature(36.8, u"F"_s, u"36.8"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->liveReading() == u"36.8\u00ba F"_s; }, 5000));
    EXPECT_EQ(writes().size(), before) << "nothing is written without a reading";
    tap(u"taskControlProbe 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorControl(1).valueText == u"36.8"_s; }, 5000));
    EXPECT_TRUE(editorControl(1).bluetooth);
    ASSERT_TRUE(shows(u"taskControlBluetooth 1"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &write : writes().mid(before))
                if (write.body.contains(R"("number":36.8,"sensed":"BLUETOOTH")"))
                    return true;
            return false;
        },
        20000));
    EXPECT_FALSE(editor()->followUpPromptShown()) << "a reading in range asks for nothing";
    shot(u"editor-probe"_s);

    // A row without a temperature shows no reading; the list's rows neither.
    ASSERT_NO_FATAL_FAILURE(closeEditor());
    EXPECT_TRUE(editor()->liveReading().isEmpty());
    ASSERT_NO_FATAL_FAILURE(openRow(3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"taskRowLiveReadingBanner"_s)->isVisible(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(closeEditor());
    ASSERT_NO_FATAL_FAILURE(openRow(4));
    ASSERT_TRUE(shows(u"taskRowLiveReadingBanner"_s));

    // The probe going away slides the banner away and takes the read button with it.
    const QList<double> closing
        = heightsUntil(u"taskRowLiveReadingBanner"_s, 0, [&] { probe.alarmServiceDidChangeStatus(false); });
    EXPECT_TRUE(slid(closing, 33, 0)) << "the banner slides away";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"taskRowLiveReadingBanner"_s)->isVisible(); }, 5000));
    EXPECT_FALSE(editorControl(1).probe);
}

TEST_P(TaskListsScreen, AValueOutOfRangeAgainOpensTheRowsFollowUpForEditing)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    // The sanitizer's strength, on the phone in its editor, on the tablet in the grid.
    const QString field = isPhone() ? u"taskControlField 1"_s : u"taskGridField 5 1"_s;
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
        ASSERT_NO_FATAL_FAILURE(openRow(5));
    } else {
        tap(u"taskListEntry 601"_s);
        ASSERT_TRUE(shows(u"taskGridRow 5"_s));
    }
    ASSERT_NO_FATAL_FAILURE(typeValue(field, u"50"_s));
    ASSERT_TRUE(shows(u"followUpForm"_s));
    ASSERT_NO_FATAL_FAILURE(saveTriggeredFollowUp());
    // The server numbers the new follow-up.
    std::int64_t followUpId = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &followUp : lists()->model().globalFollowUps())
                if (followUp->taskListID == 601 && followUp->taskID == 50)
                    followUpId = followUp->followUpID;
            return followUpId != 0;
        },
        20000));

    // Out of range again: no prompt, the row's follow-up opens for editing with the new value's comment last.
    ASSERT_NO_FATAL_FAILURE(typeValue(field, u"40"_s));
    ASSERT_TRUE(shows(u"followUpForm"_s));
    ASSERT_TRUE(shows(u"followUpFormTriggered"_s)) << "the form says why it opened";
    EXPECT_TRUE(showsText(item(u"followUpFormTriggered"_s), u"A comment has been added to this follow up."_s));
    EXPECT_EQ(item(u"followUpFormTitle"_s)->property("text").toString(), u"Edit Follow Up"_s);
    EXPECT_FALSE(followUpForm()->formTriggeredCreation()) << "the row's own follow-up, opened for editing";
    EXPECT_FALSE(followUpForm()->formIsNew());
    ASSERT_FALSE(followUpForm()->formComments().isEmpty());
    EXPECT_TRUE(followUpForm()->formComments().constLast().contains(u"Captured Value: 40"_s))
        << followUpForm()->formComments().constLast().toStdString();
    EXPECT_FALSE(lists()->goBack()) << "the list stays while the form is open";
    shot(u"edit-follow-up"_s);
    const auto sentTo = [&](const QByteArray &method, const QString &path) {
        int count = 0;
        for (const auto &write : writes())
            count += write.method == method && write.path == path;
        return count;
    };
    const QString followUpPath = u"/kv/rest/qtl/tasklist/followup/%1"_s.arg(followUpId);
    tap(u"followUpFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->followUps()->formOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", followUpPath + u"/comment"_s) == 1; }, 20000));
    for (const auto &write : writes())
        if (write.path == followUpPath + u"/comment"_s) {
            EXPECT_TRUE(write.body.contains("Captured Value: 40")) << write.body.toStdString();
        }
    EXPECT_EQ(sentTo("POST", u"/kv/rest/qtl/tasklist/601/task/50/followup/v2"_s), 1) << "created once";

    // Cancel asks first; kept, the form stays. "Take No Action" writes nothing on the follow-up but one
    // comment on the row saying no action was taken on the new value.
    ASSERT_NO_FATAL_FAILURE(typeValue(field, u"30"_s));
    ASSERT_TRUE(shows(u"followUpForm"_s));
    QSignalSpy handedOn(lists()->followUps(), &TaskListFollowUpsController::followUpWritten);
    tap(u"followUpFormCancel"_s);
    ASSERT_TRUE(shows(u"followUpNoActionQuestion"_s));
    EXPECT_TRUE(showsText(item(u"followUpNoActionQuestion"_s),
        u"If no action is taken, a comment will be added to the task about your decision. Are you sure you don't "
        u"want to take any action?"_s));
    shot(u"take-no-action"_s);
    tap(u"alertButton_0"_s); // Cancel
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUpForm()->noActionQuestionShown(); }, 5000));
    EXPECT_TRUE(lists()->followUps()->formOpen());
    tap(u"followUpFormCancel"_s);
    ASSERT_TRUE(shows(u"followUpNoActionQuestion"_s));
    const QString rowComments = u"/kv/rest/qtl/tasklist/601/task/comments"_s;
    const int commentsBefore = sentTo("POST", rowComments);
    tap(u"alertButton_1"_s); // Take No Action
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->followUps()->formOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", rowComments) == commentsBefore + 1; }, 20000));
    for (const auto &write : writes())
        if (write.path == rowComments && write.body.contains("Captured Value: 30")) {
            EXPECT_TRUE(write.body.contains("No corrective action was taken by")) << write.body.toStdString();
        }
    EXPECT_EQ(handedOn.count(), 0);
    EXPECT_EQ(sentTo("POST", followUpPath + u"/comment"_s), 1);
    EXPECT_TRUE(lists()->goBack()) << "nothing holds the list any more";
}

TEST_P(TaskListsScreen, AnEarlierDayIsChosenInTheCalendarAndShownReadOnly)
{
    // The device in Chatham, most of a day ahead of the store: the days offered and "Today" are the store's.
    const ScopedDeviceZone abroad(u"Pacific/Chatham"_s);
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    const QDate today = kv::test::testToday();
    const QDate yesterday = today.addDays(-1);
    ASSERT_TRUE(shows(u"taskListsCalendarButton"_s));
    tap(u"taskListsCalendarButton"_s);
    ASSERT_TRUE(shows(u"taskListsDatePicker"_s));
    ASSERT_NO_FATAL_FAILURE(chooseCalendarDay(yesterday, today, u"day-picker"_s));
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->browsingPast() && lists()->loaded(); }, 20000));
    const QDateTime shownDay = QDateTime::fromMSecsSinceEpoch(
        qint64(lists()->model().previousDate()->toUDate()), QTimeZone("America/New_York"));
    EXPECT_EQ(shownDay.date(), yesterday);
    EXPECT_EQ(shownDay.time(), QTime(0, 0));
    EXPECT_EQ(lists()->listRows().items().at(0).title, lists()->model().pastDayTitle().toUpper());
    // The day's header says an earlier day's lists are no longer active.
    ASSERT_TRUE(shows(u"taskListSectionHeader 0"_s));
    QQuickItem *activeTime = test::findItem(item(u"taskListSectionHeader 0"_s), u"activeTimeLabel"_s);
    ASSERT_TRUE(activeTime);
    EXPECT_TRUE(activeTime->isVisible());
    EXPECT_EQ(activeTime->property("text").toString(), u"inactive"_s);
    shot(u"past-day"_s);

    // Nothing on a past day takes a change.
    const qsizetype before = writes().size();
    QSignalSpy written(editor(), &TaskListTaskRowController::controlWritten);
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
        ASSERT_NO_FATAL_FAILURE(openRow(7));
        ASSERT_EQ(editor()->controlRows().rowCount(), 3) << "the row's label and its two boxes";
        ASSERT_TRUE(shows(u"taskControlToggle 2"_s));
        for (const TaskListControlRow &row : editor()->controlRows().items())
            EXPECT_FALSE(row.enabled) << row.title.toStdString();
        tap(u"taskControlToggle 2"_s);
        tap(u"taskRowMoreButton"_s);
    } else {
        tap(u"taskListEntry 601"_s);
        ASSERT_TRUE(shows(u"taskGridRow 7"_s));
        tap(u"taskGridToggle 7 1"_s);
        tap(u"taskGridMore 7"_s);
    }
    EXPECT_EQ(written.count(), 0);
    EXPECT_EQ(writes().size(), before);
    // Nor a new follow-up: the row's menu says why instead of opening the form.
    ASSERT_TRUE(shows(u"taskRowMenuFollowUp"_s));
    tap(u"taskRowMenuFollowUp"_s);
    ASSERT_TRUE(shows(u"taskListsAlert"_s));
    EXPECT_TRUE(lists()->alertText().startsWith(u"Follow Up\n"_s)) << lists()->alertText().toStdString();
    EXPECT_FALSE(followUps()->formOpen());
    tap(u"alertButton_0"_s);
    if (isPhone())
        ASSERT_NO_FATAL_FAILURE(closeEditor());
    tap(u"taskListBackButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->detailOpen(); }, 5000));

    // Today again: the lists take changes once more.
    tap(u"taskListsCalendarButton"_s);
    ASSERT_TRUE(shows(u"datePickerTodayButton"_s));
    tap(u"datePickerTodayButton"_s);
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->browsingPast() && lists()->loaded(); }, 20000));
    EXPECT_EQ(lists()->listRows().items().at(0).title, u"TODAY"_s);
}

// However many comments a list has, the composer opens on the latest, just above its field.
TEST_P(TaskListsScreen, TheComposerOpensOnTheLatestComments)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    } else {
        tap(u"taskListEntry 601"_s);
    }
    ASSERT_TRUE(shows(u"taskListMoreButton"_s));
    tap(u"taskListMoreButton"_s);
    ASSERT_TRUE(shows(u"taskListMenuComment"_s));
    tap(u"taskListMenuComment"_s);
    ASSERT_TRUE(shows(u"taskListComments"_s));
    const auto openComposer = [&] {
        tap(u"taskListCommentsList"_s);
        ASSERT_TRUE(shows(u"taskListCommentComposer"_s));
    };
    const auto composerRows = [&] { return item(u"taskListComposerComments"_s); };
    // Enough comments to fill more than the composer shows above its field.
    for (int written = 1; written <= 30; ++written) {
        ASSERT_NO_FATAL_FAILURE(openComposer());
        QQuickItem *rows = composerRows();
        ASSERT_TRUE(rows);
        if (rows->property("contentHeight").toReal() > rows->height() + 100)
            break;
        ASSERT_NO_FATAL_FAILURE(type(u"createCommentTextView"_s, u"Checked the walk-in door, round %1"_s.arg(written)));
        tap(u"taskListComposerDone"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->composerOpen(); }, 5000));
    }
    QQuickItem *rows = composerRows();
    ASSERT_TRUE(rows && rows->isVisible());
    ASSERT_GT(rows->property("contentHeight").toReal(), rows->height() + 100);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return rows->property("contentY").toReal() + rows->height() >= rows->property("contentHeight").toReal() - 1;
        },
        5000))
        << "rests at its end: " << rows->property("contentY").toReal();
    shot(u"list-comments-composer-latest"_s);
    tap(u"taskListComposerBack"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->composerOpen(); }, 5000));
    tap(u"taskListCommentsCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->isOpen(); }, 5000));
}

TEST_P(TaskListsScreen, TheListsOwnCommentsAreWrittenFromItsMoreMenu)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    } else {
        tap(u"taskListEntry 601"_s);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return detail()->detailHasComments(); }, 20000)) << "the morning's note";
    const auto openComments = [&] {
        ASSERT_TRUE(shows(u"taskListMoreButton"_s));
        tap(u"taskListMoreButton"_s);
        ASSERT_TRUE(shows(u"taskListMenuComment"_s));
        tap(u"taskListMenuComment"_s);
        ASSERT_TRUE(shows(u"taskListComments"_s));
    };
    const auto compose = [&](const QString &text) {
        tap(u"taskListCommentsList"_s);
        ASSERT_TRUE(shows(u"taskListCommentComposer"_s));
        ASSERT_NO_FATAL_FAILURE(type(u"createCommentTextView"_s, text));
        tap(u"taskListComposerDone"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->composerOpen(); }, 5000));
    };
    const QString listComments = u"/kv/rest/qtl/tasklist/601/comments"_s;
    const auto sent = [&] {
        QList<QByteArray> bodies;
        for (const auto &write : writes())
            if (write.method == "POST" && write.path == listComments)
                bodies << write.body;
        return bodies;
    };

    ASSERT_NO_FATAL_FAILURE(openComments());
    ASSERT_TRUE(shows(u"taskListComment 0"_s));
    EXPECT_TRUE(showsText(item(u"taskListComment 0"_s), u"Walk-in door sticks, push firmly."_s));
    // In the shared comment row: the text on its own label, the writer and the time on theirs.
    QQuickItem *commentBody = test::findItem(item(u"taskListComment 0"_s), u"commentBodyLabel"_s);
    ASSERT_TRUE(commentBody);
    EXPECT_EQ(commentBody->property("text").toString(), u"Walk-in door sticks, push firmly."_s);
    ASSERT_TRUE(test::findItem(item(u"taskListComment 0"_s), u"commenterNameLabel"_s));
    EXPECT_FALSE(
        test::findItem(item(u"taskListComment 0"_s), u"commentDateLabel"_s)->property("text").toString().isEmpty());
    EXPECT_FALSE(item(u"taskListCommentsDone"_s)->isEnabled());
    shot(u"list-comments"_s);
    // Blanks add nothing.
    ASSERT_NO_FATAL_FAILURE(compose(u"   "_s));
    EXPECT_FALSE(item(u"taskListCommentsDone"_s)->isEnabled());
    ASSERT_NO_FATAL_FAILURE(compose(u"Door planed at seven"_s));
    ASSERT_TRUE(shows(u"taskListComment 1"_s));
    ASSERT_NO_FATAL_FAILURE(compose(u"Told the manager"_s));
    ASSERT_TRUE(shows(u"taskListComment 2"_s));
    EXPECT_TRUE(item(u"taskListCommentsDone"_s)->isEnabled());
    shot(u"list-comments-added"_s);

    // Done: both go out in one write, in the order written, through the synchronizer.
    tap(u"taskListCommentsDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->isOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent().size() == 1; }, 20000));
    const QJsonArray body = QJsonDocument::fromJson(sent().constFirst()).array();
    ASSERT_EQ(body.size(), 2) << sent().constFirst().toStdString();
    EXPECT_EQ(body.at(0)[u"text"_s].toString(), u"Door planed at seven"_s);
    EXPECT_EQ(body.at(1)[u"text"_s].toString(), u"Told the manager"_s);

    // Opened again the list holds all three; a comment added and cancelled goes nowhere.
    ASSERT_NO_FATAL_FAILURE(openComments());
    ASSERT_TRUE(shows(u"taskListComment 2"_s));
    EXPECT_EQ(detail()->listComments()->comments().size(), 3);
    ASSERT_NO_FATAL_FAILURE(compose(u"Not this one"_s));
    tap(u"taskListCommentsCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->isOpen(); }, 5000));
    EXPECT_EQ(sent().size(), 1);

    // Written while the server refuses: the comment waits in the offline queue under the banner and
    // reaches the server once when it is back.
    auto *recorder = testserver::TaskListWrites::of(server);
    recorder->answerNext(QList<int>(200, 503));
    ASSERT_NO_FATAL_FAILURE(openComments());
    ASSERT_NO_FATAL_FAILURE(compose(u"Written offline"_s));
    tap(u"taskListCommentsDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->showOfflineBanner(); }, 20000));
    EXPECT_EQ(sent().size(), 1);
    while (recorder->takeNextStatus() != 200) {}
    graph->dataManager()->saveModule(taskListModule);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->showOfflineBanner(); }, 60000));
    ASSERT_EQ(sent().size(), 2);
    EXPECT_TRUE(sent().constLast().contains("Written offline")) << sent().constLast().toStdString();
    for (const auto &write : writes())
        if (write.path == listComments && write.body.contains("Written offline")) {
            EXPECT_TRUE(write.offline);
        }
}

// The module's tabs, bar buttons and the comments' invitation answer the keyboard and a screen reader as a
// tap does: the segments read as page tabs, Return and Space press what Tab reaches.
TEST_P(TaskListsScreen, TheTabsBarsAndCommentsAnswerTheKeyboardAndAScreenReader)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_TRUE(shows(u"taskListsSegment 1"_s));
    const test::ScreenReaderView followUpsTab = test::readAsScreenReader(item(u"taskListsSegment 1"_s));
    EXPECT_EQ(followUpsTab.role, QAccessible::PageTab);
    EXPECT_EQ(followUpsTab.name, u"Follow Ups"_s);
    ASSERT_TRUE(test::tabTo(window, item(u"taskListsSegment 1"_s)));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->segment() == 1; }, 5000)) << "Return chooses the tab";
    ASSERT_TRUE(test::pressAsScreenReader(item(u"taskListsSegment 0"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->segment() == 0; }, 5000)) << "so does the reader's press";

    ASSERT_TRUE(shows(u"taskListsCalendarButton"_s));
    ASSERT_TRUE(test::tabTo(window, item(u"taskListsCalendarButton"_s)));
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(shows(u"taskListsDatePicker"_s)) << "Space opens the calendar";
    ASSERT_TRUE(shows(u"datePickerTodayButton"_s));
    tap(u"datePickerTodayButton"_s);
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->browsingPast() && lists()->loaded(); }, 20000));

    // A list's More, its comments' invitation and the composer's Back.
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    tap(u"taskListEntry 601"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->detailOpen() && !detail()->detailLoading(); }, 20000));
    ASSERT_TRUE(shows(u"taskListMoreButton"_s));
    ASSERT_TRUE(test::tabTo(window, item(u"taskListMoreButton"_s)));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(shows(u"taskListMenuComment"_s)) << "Return opens the list's menu";
    tap(u"taskListMenuComment"_s);
    ASSERT_TRUE(shows(u"taskListCommentsAdd"_s));
    EXPECT_EQ(test::readAsScreenReader(item(u"taskListCommentsAdd"_s)).name, u"Add a comment"_s);
    ASSERT_TRUE(test::tabTo(window, item(u"taskListCommentsAdd"_s)));
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->listComments()->composerOpen(); }, 5000))
        << "Space opens the composer";
    ASSERT_TRUE(shows(u"taskListComposerBack"_s));
    ASSERT_TRUE(test::tabTo(window, item(u"taskListComposerBack"_s)));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->composerOpen(); }, 5000));
    tap(u"taskListCommentsCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->isOpen(); }, 5000));
    ASSERT_TRUE(test::pressAsScreenReader(item(u"taskListBackButton"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->detailOpen(); }, 5000)) << "the reader's press goes back";
}

// A follow-up whose creation the server refuses because its task row has one already says so, over the row.
TEST_P(TaskListsScreen, AFollowUpTheServerRefusesAsASecondOneOfItsRowIsToldToTheUser)
{
    if (!isPhone())
        GTEST_SKIP() << "the tablet edits rows in its grid";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    ASSERT_NO_FATAL_FAILURE(openRow(4));
    ASSERT_NO_FATAL_FAILURE(typeValue(u"taskControlField 1"_s, u"45"_s));
    ASSERT_TRUE(shows(u"followUpForm"_s));
    // The reading itself has reached the server; the next write is the creation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes().isEmpty(); }, 20000));
    testserver::TaskListWrites::of(server)->answerNext({409});
    tap(u"followUpFormSave"_s);
    ASSERT_TRUE(shows(u"taskListFollowUpAlert"_s));
    AlertPresenter &alert = graph->alertPresenter();
    EXPECT_EQ(alert.title(), u"One Follow Up Per Task"_s);
    EXPECT_EQ(alert.message(),
        u"We were unable to sync the Follow Up, Task Out of Safety & Quality Tolerance because a Follow Up already "
        "exists."_s);
    shot(u"follow-up-conflict"_s);
    tap(u"alertButton_0"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alert.isVisible(); }, 5000));
}

// Writes kept while the server was down reach it while the user is in another module: the app tells him so
// there, and "Go to Task List" takes him back to the lists.
TEST_P(TaskListsScreen, KeptWritesThatReachTheServerAreReportedInAnotherModuleAndLeadBackToTheLists)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
    ASSERT_TRUE(signIn());
    const int landing = graph->sideMenu()->selectedModuleId();
    ASSERT_NE(landing, taskListModule);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(taskListModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    } else {
        tap(u"taskListEntry 601"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->detailOpen() && !detail()->detailLoading(); }, 20000));
    }

    // The server refuses for now: the list's comment waits in the offline queue.
    auto *recorder = testserver::TaskListWrites::of(server);
    recorder->answerNext(QList<int>(200, 503));
    ASSERT_TRUE(shows(u"taskListMoreButton"_s));
    tap(u"taskListMoreButton"_s);
    ASSERT_TRUE(shows(u"taskListMenuComment"_s));
    tap(u"taskListMenuComment"_s);
    ASSERT_TRUE(shows(u"taskListComments"_s));
    tap(u"taskListCommentsList"_s);
    ASSERT_TRUE(shows(u"taskListCommentComposer"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"createCommentTextView"_s, u"Written while the server was down"_s));
    tap(u"taskListComposerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->composerOpen(); }, 5000));
    tap(u"taskListCommentsDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->showOfflineBanner(); }, 20000));

    // He moves on; the server comes back and the kept write goes out on its next try.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(landing));
    while (recorder->takeNextStatus() != 200) {}
    ASSERT_TRUE(shows(u"taskListSyncCompletedAlert"_s, 60000));
    AlertPresenter &alert = graph->alertPresenter();
    EXPECT_EQ(alert.title(), u"Task List Data Sync Completed"_s);
    EXPECT_TRUE(alert.message().startsWith(u"Your offline Task List data has synced successfully.\n"_s))
        << alert.message().toStdString();
    EXPECT_TRUE(alert.message().contains(u"Opening checks"_s)) << alert.message().toStdString();
    EXPECT_EQ(alert.buttonTitles(), (QStringList{u"Go to Task List"_s, u"Cancel"_s}));
    shot(u"sync-completed-alert"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == taskListModule; }, 20000));
    EXPECT_FALSE(alert.isVisible());
}

// Without a queue to keep them, writes made offline would be lost: the lists say so as they open, and the user
// may go on (OK) or end the app (Terminate) to free space.
TEST_P(TaskListsScreen, WithoutItsOfflineQueueTheListsSayWritesCannotBeKeptAndOfferToEndTheApp)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
    // A folder where the queue's file belongs: the first synchronizer of the sign-in cannot open it.
    const QString queue = RequestQueueStore::defaultPath();
    for (const QString &suffix : {u""_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(queue + suffix);
    ASSERT_TRUE(QDir().mkpath(queue));
    const auto restore = qScopeGuard([&] { QDir(queue).removeRecursively(); });
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(taskListModule));
    ASSERT_TRUE(shows(u"taskListsAlert"_s));
    const AlertPresenter &alert = *lists()->alerts();
    const QStringList full{u"Storage Full"_s,
        u"You have < 1% free disk space.\nOffline features disabled.\nFree up space by deleting unneeded apps, "
        "videos, or music"_s};
    const QStringList broken{u"Failed to load offline module"_s, u"Offline editing not available"_s};
    EXPECT_TRUE((QStringList{alert.title(), alert.message()}) == full
        || (QStringList{alert.title(), alert.message()}) == broken)
        << alert.title().toStdString() << " / " << alert.message().toStdString();
    EXPECT_EQ(alert.buttonTitles(), (QStringList{u"OK"_s, u"Terminate"_s}));
    EXPECT_EQ(alert.buttonStyles(), (QList<int>{AlertPresenter::DefaultStyle, AlertPresenter::DestructiveStyle}));
    shot(u"offline-broken-alert"_s);
    tap(u"alertButton_0"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alert.isVisible(); }, 5000)) << "OK leaves the app running";
}

TEST_P(TaskListsScreen, AttachmentsOpenByTheirTypeAndAnEmployeeIsChosen)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    // The phone opens the row in its editor, the tablet works in the grid.
    const auto control = [&](const QString &what, int rowId, int index) {
        return isPhone() ? u"taskControl%1 %2"_s.arg(what).arg(index)
                         : u"taskGrid%1 %2 %3"_s.arg(what).arg(rowId).arg(index);
    };
    const auto toRow = [&](int rowId) {
        if (isPhone()) {
            if (editor()->editorOpen()) {
                ASSERT_NO_FATAL_FAILURE(closeEditor());
            }
            QMetaObject::invokeMethod(item(u"taskListRows"_s), "positionViewAtEnd");
            ASSERT_NO_FATAL_FAILURE(openRow(rowId));
        } else {
            QMetaObject::invokeMethod(item(u"taskListGrid"_s), "positionViewAtEnd");
            ASSERT_TRUE(shows(u"taskGridRow %1"_s.arg(rowId)));
        }
    };
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    } else {
        tap(u"taskListEntry 601"_s);
        ASSERT_TRUE(shows(u"taskGridRow 3"_s));
    }
    ASSERT_NO_FATAL_FAILURE(toRow(12));

    // A picture: its address asked for by its key, the file fetched once and shown here.
    const QString chart = control(u"Attachment"_s, 12, 1);
    ASSERT_TRUE(shows(chart)) << chart.toStdString();
    tap(chart);
    ASSERT_TRUE(shows(u"taskAttachmentViewer"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return item(u"taskAttachmentViewerImage"_s)->property("status").toInt() == 1; }, 20000))
        << "the picture is shown";
    EXPECT_EQ(editor()->attachmentTitle(), u"cleaning-chart.png"_s);
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/tasklist/601/file/cleaning-chart"_s), 1);
    shot(u"attachment"_s);
    tap(u"taskAttachmentViewerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->attachmentOpen(); }, 5000));
    // Opened again, the kept file is shown without another download.
    tap(chart);
    ASSERT_TRUE(shows(u"taskAttachmentViewer"_s));
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/tasklist/601/file/cleaning-chart"_s), 1);
    tap(u"taskAttachmentViewerDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->attachmentOpen(); }, 5000));

    // An archive is no allowed type: refused before anything is fetched.
    const int asked = requestsTo(u"/kv/rest/qtl/tasklist/601/attachment"_s);
    tap(control(u"Attachment"_s, 12, 2));
    ASSERT_TRUE(shows(u"taskListsAlert"_s));
    EXPECT_EQ(lists()->alertText(), localized("Error") + u'\n' + localized("ErrorCannotOpenAttachment"));
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/tasklist/601/attachment"_s), asked);
    EXPECT_FALSE(editor()->attachmentOpen());
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->alertText().isEmpty(); }, 5000));

    // The employee control: chosen from the store's assignable employees, saved as the employee's id.
    ASSERT_NO_FATAL_FAILURE(toRow(13));
    const QString employee = control(u"Employee"_s, 13, 1);
    ASSERT_TRUE(shows(employee)) << employee.toStdString();
    tap(employee);
    ASSERT_TRUE(shows(u"taskEmployeeChoice 1"_s));
    EXPECT_EQ(editor()->employeeChoice(), 0) << "nobody yet";
    ASSERT_GE(editor()->employeeChoices().size(), 2);
    const QString chosen = editor()->employeeChoices().at(1);
    shot(u"employee-chooser"_s);
    const qsizetype before = writes().size();
    tap(u"taskEmployeeChoice 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->employeeChooserOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() > before; }, 20000));
    const QJsonObject task = QJsonDocument::fromJson(writes().constLast().body).array().at(0).toObject();
    EXPECT_EQ(task.value(u"id"_s).toInteger(), 130);
    const QString value
        = QString::fromUtf8(QJsonDocument(task.value(u"controlValues"_s).toArray()).toJson(QJsonDocument::Compact));
    EXPECT_TRUE(value.contains(u"\"text\":\"17\""_s)) << value.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsText(item(employee), chosen); }, 5000)) << chosen.toStdString();
    shot(u"employee"_s);
    // None again clears it.
    tap(employee);
    ASSERT_TRUE(shows(u"taskEmployeeChoice 0"_s));
    EXPECT_EQ(editor()->employeeChoice(), 1);
    tap(u"taskEmployeeChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsText(item(employee), u"Employee"_s); }, 5000));
}

TEST_P(TaskListsScreen, ClosingTheModuleCleansItsFolderButForQueuedPhotos)
{
    if (!isPhone())
        GTEST_SKIP() << "the folder is the same on both devices";
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(u"#d83b3b"_s));
    ASSERT_TRUE(picture.save(pictures.filePath(u"shelf.png"_s)));
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    editor()->rowItems()->setPhotoLibrary(pictures.path());
    const QString folder = older::TaskListAttachmentControlDTO::temporaryDirectoryForTaskList();
    const QString stray = QDir(folder).filePath(u"left-behind.jpg"_s);
    {
        QFile file(stray);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // The server refuses for now: the row's photo waits in the offline queue.
    testserver::TaskListWrites::of(server)->answerNext(QList<int>(200, 503));
    ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    ASSERT_NO_FATAL_FAILURE(openRow(3));
    tap(u"taskRowMoreButton"_s);
    ASSERT_TRUE(shows(u"taskRowMenuItems"_s));
    tap(u"taskRowMenuItems"_s);
    tap(u"taskRowItemsAddPhoto"_s);
    ASSERT_TRUE(shows(u"taskRowItemsPhotoChoice 0"_s));
    tap(u"taskRowItemsPhotoChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->rowItems()->doneEnabled(); }, 10000));
    const QString queued = QUrl(editor()->rowItems()->photos().constFirst()).toLocalFile();
    ASSERT_TRUE(queued.startsWith(folder)) << queued.toStdString();
    tap(u"taskRowItemsDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->showOfflineBanner(); }, 20000));

    // Another module in front: the task lists' screen goes and takes its leftovers with it.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(int(appModuleRawValue(AppModule::myScheduleNewUI))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(stray); }, 20000)) << "the folder is cleaned";
    EXPECT_TRUE(QFile::exists(queued)) << "the queued photo's file stays";
}

TEST_P(TaskListsScreen, TheCommentWriterOpensWithTheKeyboardOnItsRow)
{
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    if (isPhone()) {
        ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    } else {
        tap(u"taskListEntry 601"_s);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->detailHasComments(); }, 20000));
    ASSERT_TRUE(shows(u"taskListMoreButton"_s));
    tap(u"taskListMoreButton"_s);
    ASSERT_TRUE(shows(u"taskListMenuComment"_s));
    tap(u"taskListMenuComment"_s);
    ASSERT_TRUE(shows(u"taskListComments"_s));
    // Each time the writer comes up the keys go to its row at once, with no tap on it.
    for (const QString &text : {u"Gasket"_s, u"Hinge"_s}) {
        tap(u"taskListCommentsList"_s);
        ASSERT_TRUE(shows(u"taskListCommentComposer"_s));
        QQuickItem *editor = item(u"createCommentTextView"_s);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasActiveFocus(); }, 5000)) << text.toStdString();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        EXPECT_EQ(editor->property("text").toString(), text);
        tap(u"taskListComposerBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->listComments()->composerOpen(); }, 5000));
    }
}

// A typed field brings the field bar over the keyboard's place: Clear empties the field, Done ends the
// edit (and writes it), and previous and next go through the list's typed fields, over rows that have none.
TEST_P(TaskListsScreen, TheFieldBarMovesThroughTheTypedFieldsClearsAndEndsTheEdit)
{
    if (!isPhone())
        GTEST_SKIP() << "the tablet edits rows in its grid";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_NO_FATAL_FAILURE(openOpeningChecks());
    ASSERT_NO_FATAL_FAILURE(openRow(3));
    EXPECT_FALSE(visible(u"taskListAccessoryBar"_s)) << "no field is being edited";
    const auto focused = [&](const QString &field) {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *input = item(field);
                return input && input->hasActiveFocus();
            },
            5000);
    };
    const auto enabled = [&](const QString &button) { return item(button) && item(button)->isEnabled(); };

    tap(u"taskControlField 1"_s);
    ASSERT_TRUE(focused(u"taskControlField 1"_s));
    ASSERT_TRUE(shows(u"taskListAccessoryBar"_s));
    EXPECT_FALSE(enabled(u"accessoryPreviousButton"_s)) << "the list's first typed field";
    EXPECT_TRUE(enabled(u"accessoryNextButton"_s));
    shot(u"editor-field-bar"_s);

    const qsizetype before = writes().size();
    tap(u"accessoryClearButton"_s);
    EXPECT_EQ(item(u"taskControlField 1"_s)->property("text").toString(), QString());
    EXPECT_TRUE(focused(u"taskControlField 1"_s)) << "cleared, and still being edited";
    EXPECT_TRUE(visible(u"taskListAccessoryBar"_s));
    EXPECT_EQ(editorControl(1).valueText, u"2"_s) << "nothing is written before the edit ends";
    tap(u"accessoryDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskListAccessoryBar"_s); }, 5000));
    EXPECT_FALSE(item(u"taskControlField 1"_s)->hasActiveFocus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorControl(1).valueText.isEmpty(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() > before; }, 20000)) << "the emptied value is written";

    // Next: the cooler's temperature, the sanitizer, then over the total, the check boxes and the choice to
    // the fryer's note; previous comes back.
    tap(u"taskControlField 1"_s);
    ASSERT_TRUE(shows(u"taskListAccessoryBar"_s));
    const QList<std::pair<QString, QString>> forward{{u"Walk-in cooler"_s, u"taskControlField 1"_s},
        {u"Sanitizer strength (ppm)"_s, u"taskControlField 1"_s}, {u"Fryer condition"_s, u"taskControlField 2"_s}};
    for (const auto &[title, field] : forward) {
        tap(u"accessoryNextButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->editorTitle() == title; }, 5000))
            << title.toStdString() << " / " << editor()->editorTitle().toStdString();
        ASSERT_TRUE(focused(field)) << title.toStdString();
        EXPECT_TRUE(visible(u"taskListAccessoryBar"_s));
        EXPECT_TRUE(enabled(u"accessoryPreviousButton"_s)) << title.toStdString();
    }
    tap(u"accessoryPreviousButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->editorTitle() == u"Sanitizer strength (ppm)"_s; }, 5000));
    ASSERT_TRUE(focused(u"taskControlField 1"_s));
    tap(u"accessoryDoneButton"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskListAccessoryBar"_s); }, 5000));
}

TEST_P(TaskListsScreen, OnATabletTheFieldBarMovesThroughTheGridsTypedFieldsClearsAndEndsTheEdit)
{
    if (isPhone())
        GTEST_SKIP() << "the phone's row editor has its own test";
    ASSERT_NO_FATAL_FAILURE(openTaskLists());
    ASSERT_TRUE(shows(u"taskListEntry 604"_s));
    tap(u"taskListEntry 604"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail()->detailOpen() && !detail()->detailLoading() && detail()->gridRowItems().rowCount() > 0; },
        20000));
    ASSERT_TRUE(shows(u"taskGridField 2 1"_s));
    EXPECT_FALSE(visible(u"taskListAccessoryBar"_s)) << "no field is being edited";
    const auto focused = [&](const QString &field) {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *input = item(field);
                return input && input->hasActiveFocus();
            },
            5000);
    };
    const auto enabled = [&](const QString &button) { return item(button) && item(button)->isEnabled(); };
    const auto cellText
        = [&](int index) { return detail()->gridRowItems().items().at(1).cells.at(index).control.valueText; };

    // Done ends the edit and writes what was typed.
    tap(u"taskGridField 2 1"_s);
    ASSERT_TRUE(focused(u"taskGridField 2 1"_s));
    ASSERT_TRUE(shows(u"taskListAccessoryBar"_s));
    EXPECT_FALSE(enabled(u"accessoryPreviousButton"_s)) << "the grid's first typed field";
    EXPECT_TRUE(enabled(u"accessoryNextButton"_s));
    for (const QChar c : u"38"_s)
        QTest::keyClick(window, c.toLatin1());
    shot(u"grid-field-bar"_s);
    tap(u"accessoryDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskListAccessoryBar"_s); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cellText(1) == u"38.0"_s; }, 5000)) << cellText(1).toStdString();
    QTest::qWait(200);
    EXPECT_FALSE(item(u"taskGridField 2 1"_s)->hasActiveFocus())
        << "no cell takes the keyboard back: "
        << (window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() : std::string());
    EXPECT_FALSE(visible(u"taskListAccessoryBar"_s));

    // Clear empties the field and keeps it in the edit; the empty value is written when the edit ends.
    tap(u"taskGridField 2 1"_s);
    ASSERT_TRUE(focused(u"taskGridField 2 1"_s));
    ASSERT_TRUE(shows(u"taskListAccessoryBar"_s));
    tap(u"accessoryClearButton"_s);
    ASSERT_TRUE(focused(u"taskGridField 2 1"_s)) << "cleared, and still being edited";
    EXPECT_EQ(item(u"taskGridField 2 1"_s)->property("text").toString(), QString());
    EXPECT_TRUE(visible(u"taskListAccessoryBar"_s));
    EXPECT_EQ(cellText(1), u"38.0"_s) << "nothing is written before the edit ends";
    tap(u"accessoryDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskListAccessoryBar"_s); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cellText(1).isEmpty(); }, 5000)) << cellText(1).toStdString();

    // Next: the count, then over the box and the choice to the note, then the next row's temperature;
    // previous comes back.
    tap(u"taskGridField 2 1"_s);
    ASSERT_TRUE(shows(u"taskListAccessoryBar"_s));
    for (const QString &field : {u"taskGridField 2 2"_s, u"taskGridField 2 5"_s, u"taskGridField 3 1"_s}) {
        tap(u"accessoryNextButton"_s);
        ASSERT_TRUE(focused(field)) << field.toStdString();
        EXPECT_TRUE(visible(u"taskListAccessoryBar"_s)) << field.toStdString();
        EXPECT_TRUE(enabled(u"accessoryPreviousButton"_s)) << field.toStdString();
    }
    tap(u"accessoryPreviousButton"_s);
    ASSERT_TRUE(focused(u"taskGridField 2 5"_s));
    tap(u"accessoryDoneButton"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(u"taskListAccessoryBar"_s); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Devices, TaskListsScreen, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
