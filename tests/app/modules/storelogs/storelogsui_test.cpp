// Drives the real app offscreen against the demo store: the demo manager opens Store Logs from the side
// menu and finds both journals with their unread badges, opens an entry with its photo and replies, marks
// a reply read (the badge follows) and writes a reply; the demo employee searches the daily log, and a
// failed search keeps what the last one found.

#include "app/main/demoappscreentest.h"
#include "app/support/pictures.h"
#include "app/support/selectedbackground.h"
#include "support/openedurls.h"
#include "testserver/handlers.h"
#include "support/pinnedmoment.h"

#include "storelogs/storelogentryviewcontroller.h"
#include "storelogs/storelogformviewcontroller.h"
#include "storelogs/storeloglistviewcontroller.h"
#include "storelogs/storelogphotos.h"
#include "storelogs/storelogsearchviewcontroller.h"

#include "foundation/kvdatetimeformatter.h"
#include "mobilecore/util/notificationcenter.h"
#include "uicore/forms/formmodel.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/photos/photoattachments.h"
#include "uicore/reveal/shellnotifications.h"
#include "support/testenv.h"
#include "support/warningrecorder.h"

#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QImage>
#include <QTimeZone>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <functional>

// Plays a user's taps, typing and drags on the real screens and checks the outcome in the items on
// screen, in the controllers behind them and in the requests the test server recorded.
// StoreLogsScreen starts the app, signs in, opens the module and gives access to the controllers.
// A test typically notes a count, acts, waits until the awaited state holds and nothing is busy,
// and then compares. Some tests replace a server route so that an answer fails or is held back.
// The imports link the QML plugins into the binary; the suite at the end supplies the phone and
// tablet layouts.
Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_StoreLogsPlugin)

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// The number openStoreLogs() hands to openFromSideMenu(). It has to agree with the side menu's own
// numbering, or storeLogsModuleScreen does not appear.
constexpr int storeLogsModule = 6;

// The fixture shared by the tests below. Its helpers that contain ASSERT macros return void, as
// GoogleTest requires, and a failed ASSERT leaves just the helper it stands in. Callers therefore
// wrap those helpers in ASSERT_NO_FATAL_FAILURE; without it a test would go on against a screen
// that did not open.
class StoreLogsScreen : public DemoAppScreenTest {
protected:
    // The screens read the demo store's day in its late morning, once its entries of the morning are written (before
    // they are, they stand on the day before) and while the author's own entry of the day is still hers to change.
    PinnedMoment moment{QTime(10, 0)};

    /** The day list's controller, which makes the search's, the entry's and the form's. */
    [[nodiscard]] StoreLogListViewController *ctl() const
    {
        // Looks the screen up anew at each call, so the answer is null until the module is open
        // and no old pointer is kept. A controller property of an unrelated type would give null
        // as well, since value() returns a null pointer when it cannot convert.
        QQuickItem *screen = item(u"storeLogsModuleScreen"_s);
        return screen ? screen->property("controller").value<StoreLogListViewController *>() : nullptr;
    }
    // search(), entry() and form() follow ctl() without a null check, so they are for use once the
    // module's screen exists. A wait that may begin before that has to test ctl() first, as
    // openStoreLogs() does.
    [[nodiscard]] StoreLogSearchViewController *search() const { return ctl()->search(); }
    [[nodiscard]] StoreLogEntryViewController *entry() const { return ctl()->entry(); }
    [[nodiscard]] StoreLogFormViewController *form() const { return ctl()->form(); }
    /** Something of the module is on its way to the server. */
    [[nodiscard]] bool busy() const
    {
        // Four requests are asked because one action can set off work in several controllers, such
        // as a saved form followed by a new load of the list. "Not busy" also holds before a
        // request has started, so a wait for a result should name that result too and not rest on
        // busy() alone.
        return ctl()->request()->isBusy() || search()->request()->isBusy() || entry()->request()->isBusy()
            || form()->request()->isBusy();
    }

    void shot(const QString &name)
    {
        QTest::qWait(400); // animations settle
        picture(u"storelogs"_s, name);
    }

    /** The rows of the create menu as the device shows them: the phone's action sheet, the tablet's popover menu. */
    [[nodiscard]] QStringList composeMenuRows() const
    {
        // The phone's rows have fixed names, looked up in the order daily logs, staff journal, and
        // one that is missing or hidden is left out. The tablet's rows are numbered from 0 and
        // read until a number has no item: with rows 0 and 1 present, popoverMenuRow_2 is missing
        // and two titles come back. That numbering must therefore have no gaps.
        QStringList rows;
        if (GetParam().idiom != UserInterfaceIdiom::pad) {
            for (const QString &name : {u"ACTION_SHEET_MENU_DAILY_LOGS"_s, u"ACTION_SHEET_MENU_STAFF_JOURNAL"_s})
                if (QQuickItem *row = item(name); row && row->isVisible())
                    rows << row->property("text").toString();
            return rows;
        }
        for (int i = 0; QQuickItem *row = item(u"popoverMenuRow_%1"_s.arg(i)); ++i)
            rows << row->property("text").toString();
        return rows;
    }

    /** Opens the create menu from "+" and taps the journal (0 daily logs, 1 staff journal) in it. */
    void createEntryIn(int listType)
    {
        tap(u"storeLogsComposeButton"_s);
        ASSERT_TRUE(shows(u"storeLogComposeMenu"_s));
        if (GetParam().idiom != UserInterfaceIdiom::pad) {
            tap(listType == 0 ? u"ACTION_SHEET_MENU_DAILY_LOGS"_s : u"ACTION_SHEET_MENU_STAFF_JOURNAL"_s);
            return;
        }
        // On the tablet the row is found by its title, because its number depends on who is signed
        // in. With both journals the staff journal is row 1; for a user who may write in that
        // journal alone it is row 0.
        const QString title = listType == 0 ? u"Daily Logs"_s : u"Staff Journal"_s;
        const qsizetype row = composeMenuRows().indexOf(title);
        // indexOf() gives -1 for a title the menu does not have. Failing here reports the titles
        // it does have, instead of going on to tap a row that cannot exist.
        ASSERT_GE(row, 0) << composeMenuRows().join(u", "_s).toStdString();
        tap(u"popoverMenuRow_%1"_s.arg(row));
    }

    /** Signs in and opens the module from the side menu; `beforeSignIn` changes what the server serves first. */
    void openStoreLogs(
        const QString &user, const QString &password, const std::function<void()> &beforeSignIn = nullptr)
    {
        // The order matters: the app and its server are started, the caller's hook then changes
        // what the server serves, and the sign-in comes after that, so the profile asked for at
        // sign-in is the changed one. A hook that fails ends the opening before anyone is signed
        // in.
        ASSERT_NO_FATAL_FAILURE(startApp(u"storelogs"_s, false));
        if (beforeSignIn)
            ASSERT_NO_FATAL_FAILURE(beforeSignIn());
        ASSERT_TRUE(signIn(user, password));
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(storeLogsModule));
        ASSERT_TRUE(shows(u"storeLogsModuleScreen"_s));
        // ctl() is tested first because the screen may not exist yet and the calls after it would
        // follow a null pointer. loaded() tells a finished first load from the moment before it
        // starts, when nothing is busy either.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && ctl()->loaded() && !busy(); }, 30000));
    }

    [[nodiscard]] QString badgeOf(const QString &tab) const
    {
        // A badge that is missing and one that is hidden both read as an empty string, so a test
        // can compare with QString() to say that no badge is shown.
        QQuickItem *badge = item(tab + u"Badge"_s);
        if (!badge || !badge->isVisible())
            return {};
        // The number is read from the badge's first child item. The label has to stay the first
        // child for these checks to read it.
        const auto texts = badge->childItems();
        return texts.isEmpty() ? QString() : texts.front()->property("text").toString();
    }

    [[nodiscard]] bool idle() const
    {
        // Waits up to 20 seconds while events are handled, and its result tells whether the
        // requests ended in that time. It returns true at once when nothing is under way, so it
        // belongs after the step that starts a request.
        return QTest::qWaitFor([&] { return !busy(); }, 20000);
    }

    /** A finger goes down near the day list's top, pulls it down in steps, holds still and lets go. */
    void pullListDown()
    {
        QQuickItem *list = item(u"storeLogsList"_s);
        ASSERT_TRUE(list);
        // The list is put at its top first, because a pull begins there; from further down the
        // same drag would merely scroll the rows back.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, 60)).toPoint();
        // From 60 points below the list's top the finger travels 360 points in 20 steps of 18. The
        // last move goes to the same point after a pause of 100 ms, so the movement has died out
        // when the button is released and the gesture ends as a pull held and let go, not as a
        // flick.
        const QPoint by(0, 360);
        QTest::mouseMove(window, from, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + by * step / 20, 16);
        QTest::mouseMove(window, from + by, 100);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + by, 16);
    }

    /** Drags the day list up, as a finger would, until the row lies whole within it. */
    void scrollListTo(const QString &rowName)
    {
        QQuickItem *list = item(u"storeLogsList"_s);
        ASSERT_TRUE(list);
        // At most ten drags, each measured afresh from where the row then stands. The row's item
        // must already have been made by the list; one that does not exist cannot be measured and
        // fails the helper at once.
        for (int drag = 0; drag < 10; ++drag) {
            QQuickItem *row = item(rowName);
            ASSERT_TRUE(row) << rowName.toStdString();
            // Both rectangles are taken in scene coordinates, so that their edges can be compared
            // although the items have different parents. The lower edges decide: the list is drawn
            // up and not down, so this helper is for rows that are in view or below it.
            const QRectF box = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
            if (box.bottom() <= shown.bottom())
                return;
            const QPoint from = shown.center().toPoint();
            // The drag covers the missing distance plus 40 points, but at most a third of the
            // list's height, which keeps a finger that starts in the middle inside the list. In a
            // list 600 high, a row ending 100 below it takes a drag of 140; a row ending 500 below
            // it is drawn up by 200 at a time.
            const QPoint to = from - QPoint(0, int(std::min(box.bottom() - shown.bottom() + 40, shown.height() / 3)));
            QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
            for (int step = 1; step <= 12; ++step)
                QTest::mouseMove(window, from + (to - from) * step / 12, 20);
            // Held still before it lets go, so the list does not fling on.
            QTest::qWait(300);
            QTest::mouseMove(window, to, 300);
            QTest::mouseRelease(window, Qt::LeftButton, {}, to, 300);
            // Positions measured while the list still moves would be out of date a moment later,
            // so the next round starts when it rests.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->property("moving").toBool(); }, 10000));
        }
        FAIL() << rowName.toStdString() << " never came into the list";
    }
};

// Opens one entry from the manager's day list and follows it through reading, marking and
// answering. The steps build on each other: the daily log's badge starts at 3, the reply marked as
// read brings it to 2, and the reply she writes becomes the last row of the detail.
TEST_P(StoreLogsScreen, TheManagerReadsAnEntryWithItsRepliesAndAnswersIt)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_TRUE(shows(u"storeLogsTabDailyLogs"_s));
    ASSERT_TRUE(shows(u"storeLogsTabStaffJournal"_s));
    // Her daily log: one unread entry of each of two days and an unread reply; her staff journal: one reply.
    EXPECT_EQ(badgeOf(u"storeLogsTabDailyLogs"_s), u"3"_s);
    EXPECT_EQ(badgeOf(u"storeLogsTabStaffJournal"_s), u"1"_s);
    EXPECT_TRUE(shows(u"StoreLogsTodayLabel"_s));
    ASSERT_TRUE(shows(u"storeLogRow 1"_s));
    // Her freezer note's one reply is counted as one.
    EXPECT_TRUE(showsText(item(u"storeLogRow 1"_s), u"1 Reply"_s));
    EXPECT_FALSE(showsText(item(u"storeLogRow 1"_s), u"1 Replies"_s));
    shot(u"daylist"_s);

    // Today's earlier entry: her freezer note with its photo and the employee's unread reply.
    tap(u"storeLogRow 1"_s);
    ASSERT_TRUE(shows(u"storeLogDetail"_s));
    ASSERT_TRUE(shows(u"storeLogReply 17011"_s));
    // On a tablet the list and the detail stand side by side, so the tapped row is still on screen
    // and its background can be compared. On a phone the detail takes the list's place.
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        // The entry read beside the list is drawn with the shared cells' selected background.
        ASSERT_NO_FATAL_FAILURE(test::expectSharedSelectedBackground(window, item(u"storeLogRow 1"_s)));
    }
    ASSERT_TRUE(shows(u"storeLogAttachment freezer.jpg"_s));
    ASSERT_TRUE(idle());
    // Over the detail the front's bar names the module; the detail's own bar carries no other title.
    EXPECT_EQ(ctl()->moduleTitle(), u"Digital Tarnley"_s);
    // The back button serves as a way to the bar it sits in: its parent item is what is searched
    // for titles. It is asserted first because parentItem() is called on it next.
    ASSERT_TRUE(item(u"storeLogDetailBack"_s));
    QQuickItem *detailBar = item(u"storeLogDetailBack"_s)->parentItem();
    ASSERT_TRUE(detailBar);
    for (const char *unkeyed : {"Daily Log Entry", "Staff Journal Entry"})
        EXPECT_FALSE(showsText(detailBar, QString::fromLatin1(unkeyed))) << unkeyed;
    shot(u"detail"_s);

    // Who has read the entry and its reply, shown on request and hidden again.
    const auto readers = [&](const QString &name) {
        // A line that is missing and one that is hidden both give an empty text. The check before
        // the first tap therefore holds whether or not the readers' lines have been made yet.
        QQuickItem *line = item(name);
        return line && line->isVisible() ? line->property("text").toString() : QString();
    };
    EXPECT_EQ(readers(u"storeLogEntryReaders"_s), QString());
    tap(u"storeLogReadersButton"_s);
    ASSERT_TRUE(shows(u"storeLogEntryReaders"_s));
    EXPECT_EQ(readers(u"storeLogEntryReaders"_s), u"Read by Maria Alvarez"_s);
    ASSERT_TRUE(shows(u"storeLogReplyReaders 17011"_s));
    EXPECT_EQ(readers(u"storeLogReplyReaders 17011"_s), u"Read by Eric Chen"_s);
    shot(u"readers"_s);
    tap(u"storeLogReadersButton"_s);
    // One tap hides the lines of the entry and of the reply together. The reply's line is waited
    // for, and the entry's is then read without a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readers(u"storeLogReplyReaders 17011"_s).isEmpty(); }, 5000));
    EXPECT_EQ(readers(u"storeLogEntryReaders"_s), QString());

    // The unread reply offers Mark as Read; once read, its button reads Read and takes no tap.
    QQuickItem *markRead = item(u"storeLogReplyMarkRead 17011"_s);
    ASSERT_TRUE(markRead);
    EXPECT_EQ(markRead->property("text").toString(), u"Mark as Read"_s);
    EXPECT_TRUE(markRead->isEnabled());
    tap(u"storeLogReplyMarkRead 17011"_s);
    // The badge counted two unread entries and one unread reply, 3 in all, so marking the reply
    // leaves 2. The request counts below show that the mark went to reply 17011 and that none was
    // sent for entry 1701 itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->dailyLogsBadge() == u"2"_s; }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/dailylog/1701/17011/markAsRead"_s), 1);
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/dailylog/1701/markAsRead"_s), 0) << "the entry's own mark is not sent";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *button = item(u"storeLogReplyMarkRead 17011"_s);
            return button && button->property("text").toString() == u"Read"_s && !button->isEnabled();
        },
        5000));
    // This tap falls on a button that is already disabled. A request it set off would be over when
    // idle() returns, and would raise the count above 1.
    tap(u"storeLogReplyMarkRead 17011"_s);
    ASSERT_TRUE(idle());
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/dailylog/1701/17011/markAsRead"_s), 1);

    // Made before the editor opens and alive until the test ends, so that QML warnings raised
    // while the entry and its replies are laid out are on hand when qmlFaults() is read below. The
    // variable is not used by name; its lifetime is what counts.
    const WarningRecorder warnings;
    tap(u"storeLogReplyButton"_s);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    // She answers under the entry and the reply before hers, shown only: no buttons, no readers.
    ASSERT_TRUE(shows(u"storeLogReplyContext storeLogDetailEntry"_s));
    ASSERT_TRUE(shows(u"storeLogReplyContext storeLogReply 17011"_s));
    QQuickItem *replyContext = item(u"storeLogReplyContext"_s);
    ASSERT_TRUE(replyContext);
    // The first of the entry's rows is the entry itself and its replies come after it. The checks
    // after sending rely on the same order when they read the new reply from the last row.
    EXPECT_TRUE(showsText(replyContext, entry()->rows().items().front().message));
    // A std::function rather than a plain lambda variable, because the body has to call itself by
    // name. A hidden item ends the search of its branch, so a button that exists without being
    // shown does not count. The text must match as a whole: a line "Read by Maria Alvarez" is not
    // taken for "Read".
    const std::function<bool(QQuickItem *, const QString &)> showsVisibleText
        = [&](QQuickItem *under, const QString &text) {
              if (!under->isVisible())
                  return false;
              if (under->property("text").toString() == text)
                  return true;
              const auto children = under->childItems();
              return std::ranges::any_of(children, [&](QQuickItem *child) { return showsVisibleText(child, text); });
          };
    EXPECT_TRUE(showsVisibleText(replyContext, u"Maria Alvarez"_s) || showsVisibleText(replyContext, u"Eric Chen"_s));
    EXPECT_FALSE(showsVisibleText(replyContext, u"Mark as Read"_s));
    EXPECT_FALSE(showsVisibleText(replyContext, u"Read"_s));
    EXPECT_FALSE(showsVisibleText(replyContext, u"Edit"_s));
    // The replies before hers fit their height without writing it again while it is laid out.
    EXPECT_TRUE(WarningRecorder::qmlFaults().isEmpty()) << WarningRecorder::qmlFaults().toStdString();
    // A reply holds at most 4000 characters: a change past them is refused whole, one that keeps to them
    // (ten replaced by ten at the limit) is taken.
    QQuickItem *replyField = item(u"storeLogReplyText"_s);
    ASSERT_TRUE(replyField);
    const auto replyText = [&] { return replyField->property("text").toString(); };
    replyField->forceActiveFocus();
    // The text goes in through the clipboard, so that 4000 characters arrive as one change. That
    // fills the field to its limit, where the one character typed next would make 4001 and has to
    // be refused.
    QGuiApplication::clipboard()->setText(QString(4000, u'x'));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(replyText().size(), 4000);
    QTest::keyClick(window, 'y');
    EXPECT_EQ(replyText(), QString(4000, u'x'));
    // Ten times Shift and Left select the last ten characters. Pasting ten digits over them gives
    // 4000 - 10 + 10 = 4000, which is allowed, and leaves 3990 times x followed by the digits. A
    // limit that did not subtract the replaced characters would refuse this change.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(u"0123456789"_s);
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(replyText(), QString(3990, u'x') + u"0123456789"_s);
    // The field is still full here. With everything selected the typed text replaces it; added to
    // the end, its characters would go past the limit and be refused.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    type(u"storeLogReplyText"_s, u"Thanks for checking"_s);
    ASSERT_EQ(replyText(), u"Thanks for checking"_s);
    shot(u"replyeditor"_s);
    tap(u"storeLogReplySend"_s);
    // The editor closes once the reply has been taken. idle() then waits for requests still
    // running, so that the rows read below have settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->replyEditorOpen(); }, 20000));
    ASSERT_TRUE(idle());
    const auto &rows = entry()->rows().items();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().message, u"Thanks for checking"_s);
    EXPECT_EQ(rows.back().author, u"Maria Alvarez"_s);

    // On a phone the tabs lie behind the detail, which has to be closed before one can be tapped.
    // On a tablet they are in view beside it.
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        tap(u"storeLogDetailBack"_s);
        ASSERT_TRUE(shows(u"storeLogsList"_s));
    }
    tap(u"storeLogsTabStaffJournal"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->selectedTab() == 1; }, 5000));
    ASSERT_TRUE(shows(u"storeLogRow 0"_s));
    shot(u"staffjournal"_s);
}

// Takes known demo entries by their keys and checks what a row adds to the entry's text: when it
// was written, whether she follows it and its priority. The time and the follow mark must then
// appear again in the entry's detail.
TEST_P(StoreLogsScreen, AnEntryRowSaysWhenItWasWrittenWhetherSheFollowsItAndHowUrgentItIs)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const auto rowOf = [&](const QString &key) {
        // The result is the row's index, which is also the number in item names such as
        // "storeLogWritten 1". -1 stands for a key the list does not hold, so the indexes are
        // asserted before names are built from them.
        for (const StoreLogListRow &row : ctl()->listRows().items())
            if (row.key == key)
                return row.index;
        return -1;
    };
    const int freezer = rowOf(u"d1701"_s);
    const int drawer = rowOf(u"d1704"_s);
    ASSERT_GE(freezer, 0);
    ASSERT_GE(drawer, 0);
    const auto textOf = [&](const QString &name) {
        QQuickItem *shown = item(name);
        return shown && shown->isVisible() ? shown->property("text").toString() : QString();
    };

    // Her freezer note, written this morning, whose replies she follows.
    const QTimeZone zone(u"America/New_York"_s.toUtf8());
    ASSERT_TRUE(shows(u"storeLogWritten %1"_s.arg(freezer)));
    EXPECT_TRUE(
        textOf(u"storeLogWritten %1"_s.arg(freezer)).startsWith(kv::test::testToday(zone).toString(u"M/d/yyyy"_s)))
        << textOf(u"storeLogWritten %1"_s.arg(freezer)).toStdString();
    EXPECT_TRUE(shows(u"storeLogSubscribed %1"_s.arg(freezer)));
    // Entry 1702 has an item for the mark as well, only hidden, so it is the visibility that is
    // checked and not whether the item exists.
    EXPECT_FALSE(item(u"storeLogSubscribed %1"_s.arg(rowOf(u"d1702"_s)))->isVisible()) << "not followed";

    // Its detail says the same, and when its reply was written.
    const QString written = textOf(u"storeLogWritten %1"_s.arg(freezer));
    // The row's time was copied into `written` before this tap. On a phone the row is hidden once
    // the detail is open, and textOf() would then give an empty text to compare with.
    tap(u"storeLogRow %1"_s.arg(freezer));
    ASSERT_TRUE(shows(u"storeLogReply 17011"_s));
    ASSERT_TRUE(idle());
    EXPECT_EQ(textOf(u"storeLogDetailWritten"_s), written);
    EXPECT_TRUE(shows(u"storeLogDetailSubscribed"_s));
    EXPECT_TRUE(textOf(u"storeLogReplyWritten 17011"_s).startsWith(kv::test::testToday(zone).toString(u"M/d/yyyy"_s)))
        << textOf(u"storeLogReplyWritten 17011"_s).toStdString();
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        tap(u"storeLogDetailBack"_s);
        ASSERT_TRUE(shows(u"storeLogsList"_s));
    }

    // The short register drawer is urgent: its marks and its name in red.
    ASSERT_NO_FATAL_FAILURE(scrollListTo(u"storeLogRow %1"_s.arg(drawer)));
    // The expected value is the label's rich text with its colours, so a change of the red or of
    // the markup shows up here. The marks and the word are coloured separately, which is why the
    // same colour stands there twice.
    EXPECT_EQ(textOf(u"storeLogPriority %1"_s.arg(drawer)),
        u"<font color=\"#CC0000\">!!!! </font><font color=\"#CC0000\">Urgent</font>"_s);
    shot(u"daylist-rows"_s);
}

// The model keeps the true number of unread entries while the badge stops at 99: 2 entries and 104
// shift notes make 106, shown as "99+", whereas 4 is shown as it is. Both are compared, so a model
// that capped its own count would fail as well.
TEST_P(StoreLogsScreen, TheEmployeesStaffJournalHoldsMoreUnreadEntriesThanItsBadgeCounts)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    // His daily log: the manager's freezer note, register and mat notes and the window cleaning; his staff
    // journal: two entries of hers and her 104 shift notes.
    EXPECT_EQ(ctl()->model().unreadCountDailyLogs(), 4);
    EXPECT_EQ(ctl()->model().unreadCountStaffJournal(), 106);
    EXPECT_EQ(badgeOf(u"storeLogsTabDailyLogs"_s), u"4"_s);
    EXPECT_EQ(badgeOf(u"storeLogsTabStaffJournal"_s), u"99+"_s);
    tap(u"storeLogsTabStaffJournal"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->selectedTab() == 1 && !busy(); }, 20000));
    ASSERT_TRUE(shows(u"storeLogRow 0"_s));
    // Showing the journal's list must not count as reading its entries, so the badge is compared
    // again after the tab was opened and its rows are there.
    EXPECT_EQ(badgeOf(u"storeLogsTabStaffJournal"_s), u"99+"_s);
    shot(u"unreadbadge"_s);
}

// Runs a search that succeeds and then one that fails, in that order, because the second needs
// results to keep. The first is started with the button and the second with the Return key, so
// both ways of starting a search are covered.
TEST_P(StoreLogsScreen, TheEmployeeSearchesAndAFailedSearchKeepsTheResults)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    ASSERT_TRUE(shows(u"storeLogsTabDailyLogs"_s));
    // Search waits for a text with more than spaces in it; Return sends nothing meanwhile.
    QQuickItem *searchButton = item(u"storeLogsSearchButton"_s);
    ASSERT_TRUE(searchButton);
    EXPECT_FALSE(searchButton->isEnabled());
    type(u"storeLogsSearchField"_s, u"   "_s);
    EXPECT_FALSE(searchButton->isEnabled());
    // Return over three spaces must send nothing. That is settled further down, where one request
    // is expected after the real search; a request for the spaces would make it two.
    QTest::keyClick(window, Qt::Key_Return);
    type(u"storeLogsSearchField"_s, u"freezer"_s);
    EXPECT_TRUE(searchButton->isEnabled());
    tap(u"storeLogsSearchButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search()->searchMode() && !busy(); }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/dailylog/search"_s), 1);
    ASSERT_TRUE(shows(u"storeLogsSearchSummary"_s));
    ASSERT_TRUE(shows(u"storeLogRow 0"_s));
    EXPECT_EQ(ctl()->listRows().items().size(), 2) << "one day with the one entry found";
    // The results stand alone: no tabs or badges, no day or filter to choose.
    for (const QString &name :
        {u"storeLogsTabDailyLogs"_s, u"storeLogsSingleTab"_s, u"storeLogsDayButton"_s, u"FILTER_BUTTON"_s}) {
        // An item may have been removed or merely hidden while results are shown. Either is
        // accepted, as the user sees no difference.
        QQuickItem *hidden = item(name);
        EXPECT_TRUE(!hidden || !hidden->isVisible()) << name.toStdString();
    }
    EXPECT_EQ(badgeOf(u"storeLogsTabDailyLogs"_s), QString());
    shot(u"search"_s);

    // From here on the search address answers with error 500. The route is added after the first
    // search, so the results on screen came from the demo store and the next search is the one
    // that fails.
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/qtl/storelog/dailylog/search"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    tap(u"storeLogsSearchField"_s);
    // Selecting the old text first makes "spill" replace "freezer" instead of being typed behind
    // it.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    type(u"storeLogsSearchField"_s, u"spill"_s);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search()->request()->hasError(); }, 20000));
    ASSERT_TRUE(shows(u"alertView"_s));
    EXPECT_TRUE(shows(u"storeLogRow 0"_s)) << "the previous results stay";
    // Still two rows, a day and its entry: the failure neither emptied the list nor brought the
    // day list back.
    EXPECT_EQ(ctl()->listRows().items().size(), 2);
}

// The counterpart of a failure after a good search. No search has succeeded here, so there are no
// results to stay with, and the screen has to remain the day list with searchMode() false.
TEST_P(StoreLogsScreen, AFirstSearchTheServerRefusesLeavesTheDaysList)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    ASSERT_TRUE(shows(u"storeLogsTabDailyLogs"_s));
    // Counted before the search and compared with the count afterwards, so the check does not
    // depend on how many demo entries the days hold.
    const qsizetype dayRows = ctl()->listRows().items().size();
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/qtl/storelog/dailylog/search"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    type(u"storeLogsSearchField"_s, u"freezer"_s);
    tap(u"storeLogsSearchButton"_s);
    // hasError() names the awaited result, and !busy() makes sure that no other request can still
    // change the rows that are counted below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return search()->request()->hasError() && !busy(); }, 20000));
    ASSERT_TRUE(shows(u"alertView"_s));
    shot(u"firstsearchfailed"_s);
    // No results to keep: the tabs, the day's entries and Search stay, with no summary of a search.
    EXPECT_FALSE(search()->searchMode());
    EXPECT_TRUE(shows(u"storeLogsTabDailyLogs"_s));
    EXPECT_TRUE(shows(u"storeLogsSearchButton"_s));
    QQuickItem *summary = item(u"storeLogsSearchSummary"_s);
    EXPECT_TRUE(!summary || !summary->isVisible());
    EXPECT_EQ(ctl()->listRows().items().size(), dayRows);
}

// Fills in a daily log in the order in which the form opens up: choosing a module brings the
// subject row, and the comment is what turns Save on. The entry is then looked for in the list,
// not just assumed from the closed form.
TEST_P(StoreLogsScreen, TheManagerWritesADailyLogEntry)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(createEntryIn(0));
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    EXPECT_FALSE(item(u"formRow_subject"_s)) << "the subject waits for a module";
    tap(u"formRow_module"_s);
    ASSERT_TRUE(shows(u"storeLogOption 0"_s));
    tap(u"storeLogOption 0"_s);
    ASSERT_TRUE(shows(u"formRow_subject"_s));
    EXPECT_FALSE(form()->canSave()) << "no comment yet";
    tap(u"formRow_comment"_s);
    ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
    type(u"storeLogCommentText"_s, u"Fire drill at noon"_s);
    tap(u"storeLogCommentDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    shot(u"dailylogform"_s);
    tap(u"storeLogFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 20000));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The new entry is found by its text, as its place in the list is not what this test
            // is about. Once found, its row must also name the manager as author and not be
            // unread; until both hold, the wait goes on.
            for (const auto &row : ctl()->listRows().items())
                if (row.message == u"Fire drill at noon"_s)
                    return row.author == u"Maria Alvarez"_s && !row.unread;
            return false;
        },
        20000));
}

// A new entry reads as the store's own do: its module, subject and issue, which the store names from
// the ids it was sent, and it stands first among today's entries, the latest written.
TEST_P(StoreLogsScreen, ANewEntryNamesItsModuleSubjectAndIssueAndStandsFirstOfItsDay)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    ASSERT_NO_FATAL_FAILURE(createEntryIn(0));
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    tap(u"formRow_module"_s);
    ASSERT_TRUE(shows(u"storeLogOption 0"_s));
    tap(u"storeLogOption 0"_s);
    ASSERT_TRUE(shows(u"formRow_subject"_s));
    // Choosing the module fills in a subject and an issue without further taps. The same subject
    // and issue are compared again on the saved row, which shows that the ids sent to the store
    // led back to the names the form displayed.
    EXPECT_EQ(form()->form()->row(u"module"_s)->value, u"Operations"_s);
    EXPECT_EQ(form()->form()->row(u"subject"_s)->value, u"Cleaning"_s);
    EXPECT_EQ(form()->form()->row(u"issue"_s)->value, u"Spill"_s);
    tap(u"formRow_comment"_s);
    ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
    type(u"storeLogCommentText"_s, u"Milk spilled by the cooler"_s);
    tap(u"storeLogCommentDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    tap(u"storeLogFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 20000));
    ASSERT_TRUE(idle());

    // Gives a pointer into the controller's own rows, or nullptr when none matches. Such a pointer
    // holds just until the rows are replaced, which is why the new row is copied into `created`:
    // its index and texts are needed after later steps.
    const auto rowWith = [&](const std::function<bool(const StoreLogListRow &)> &match) -> const StoreLogListRow * {
        for (const StoreLogListRow &row : ctl()->listRows().items())
            if (match(row))
                return &row;
        return nullptr;
    };
    const auto isNew = [](const StoreLogListRow &row) { return row.message == u"Milk spilled by the cooler"_s; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !busy() && rowWith(isNew); }, 20000));
    const StoreLogListRow created = *rowWith(isNew);
    EXPECT_EQ(created.subtitle, u"Cleaning"_s) << "the row shows the subject alone";
    EXPECT_EQ(created.detail, u"Spill"_s);
    const StoreLogListRow *freezer = rowWith([](const StoreLogListRow &row) { return row.key == u"d1701"_s; });
    ASSERT_TRUE(freezer);
    // Rows are numbered from the top, so the smaller index belongs to the entry that stands
    // higher.
    EXPECT_LT(created.index, freezer->index) << "written after this morning's freezer note";
    ASSERT_TRUE(shows(u"storeLogRow %1"_s.arg(created.index)));
    shot(u"dailylog-new-row"_s);

    tap(u"storeLogRow %1"_s.arg(created.index));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->isOpen() && !entry()->rows().items().empty(); }, 20000));
    ASSERT_TRUE(idle());
    // The detail reads as the row: the subject, then the issue on its own line.
    EXPECT_EQ(entry()->rows().items().front().subtitle, u"Cleaning"_s);
    ASSERT_TRUE(shows(u"storeLogDetailLine"_s));
    EXPECT_EQ(item(u"storeLogDetailLine"_s)->property("text").toString(), u"Spill"_s);
    shot(u"dailylog-new-detail"_s);
}

// Follows a chosen day from the picker to the form's row, into the request and back to the list.
// The last part makes sure that the choice does not carry over to the next new entry.
TEST_P(StoreLogsScreen, ANewEntryTakesTheDayChosenOnThePicker)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const QTimeZone zone("America/New_York");
    // Today is worked out from the app's clock, Instant::now(), and in the store's time zone. The
    // date of the machine that runs the test may be a neighbouring one.
    const QDate today = QDateTime::fromMSecsSinceEpoch(qint64(Instant::now().toUDate()), zone).date();
    ASSERT_NO_FATAL_FAILURE(createEntryIn(0));
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    ASSERT_TRUE(shows(u"formRow_date"_s));
    EXPECT_TRUE(form()->form()->row(u"date"_s)->enabled) << "a new entry's day is chosen";

    // The 10th of last month, on the day picker.
    const QDate picked(today.addMonths(-1).year(), today.addMonths(-1).month(), 10);
    // The 10th exists in each month, and the year and the month both come from addMonths(-1), so
    // the step over New Year works too: with 15 January 2026 as today, the picked day is 10
    // December 2025. One tap on the previous month leads there.
    tap(u"formRow_date"_s);
    ASSERT_TRUE(shows(u"storeLogsDatePicker"_s));
    tap(u"datePickerPreviousMonth"_s);
    ASSERT_TRUE(shows(u"datePickerDay_10"_s));
    tap(u"datePickerDay_10"_s);
    tap(u"datePickerDoneButton"_s);
    // Both sides are waited for: the picker's item is gone from the screen, and the controller no
    // longer counts the picker as open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"storeLogsDatePicker"_s) && !form()->datePickerOpen(); }, 5000));
    // The expected text is made from midnight of the picked day in the store's zone and formatted
    // in the same zone. Formatted in a zone further west, that moment would still belong to the
    // 9th.
    const QString shown = KVDateTimeFormatter::initMonthDayYearClientTimeZone(u"America/New_York"_s)
                              .stringFromDate(Instant::fromMilliseconds(
                                  double(QDateTime(picked, QTime(0, 0), zone).toMSecsSinceEpoch())));
    EXPECT_EQ(form()->form()->row(u"date"_s)->value, shown);
    shot(u"dailylogformday"_s);

    tap(u"formRow_module"_s);
    ASSERT_TRUE(shows(u"storeLogOption 0"_s));
    tap(u"storeLogOption 0"_s);
    tap(u"formRow_comment"_s);
    ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
    type(u"storeLogCommentText"_s, u"Late note for the 10th"_s);
    tap(u"storeLogCommentDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    tap(u"storeLogFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 20000));
    std::optional<double> sent;
    // The address with the trailing slash is the one that creates daily logs. The loop keeps the
    // last such POST, and `sent` stays empty when there was none, which the ASSERT below catches
    // before the value is read.
    for (const auto &request : server.requests())
        if (request.method == "POST" && request.path == u"/kv/rest/qtl/storelog/dailylog/"_s)
            sent = QJsonDocument::fromJson(request.body).object().value(u"logDate"_s).toDouble();
    ASSERT_TRUE(sent);
    // Comparing two doubles for equality is exact here, because milliseconds since 1970 are whole
    // numbers far below 2^53, up to which a double holds whole numbers without loss.
    EXPECT_EQ(*sent, double(QDateTime(picked, QTime(0, 0), zone).toMSecsSinceEpoch()))
        << "the store's midnight of the day";
    // The list then shows the 14 days ending on that day, with the new entry.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The rows are searched once nothing is busy. By then the list must have moved to the
            // picked day, as an entry of last month would not be among the days it showed before.
            return !busy() && std::ranges::any_of(ctl()->listRows().items(), [](const StoreLogListRow &row) {
                return row.message == u"Late note for the 10th"_s;
            });
        },
        20000));

    // The next new entry starts on the business day again, not on the day the list shows.
    ASSERT_NO_FATAL_FAILURE(createEntryIn(0));
    ASSERT_TRUE(shows(u"formRow_date"_s));
    // The business day is asked of the controller, since it need not be the calendar day. Noon of
    // it is formatted below; the text has just month, day and year, so the hour chosen does not
    // show.
    const QDate businessToday = ctl()->pickerToday(0).date(); // the day the list marks Today
    EXPECT_EQ(form()->form()->row(u"date"_s)->value,
        KVDateTimeFormatter::initMonthDayYearClientTimeZone(u"America/New_York"_s)
            .stringFromDate(
                Instant::fromMilliseconds(double(QDateTime(businessToday, QTime(12, 0), zone).toMSecsSinceEpoch()))));
}

// Goes through the staff journal's conditions for Save. An empty topic counts differently
// depending on what was done last: with Kudos chosen first and the comment written after it, the
// entry may be saved; with Kudos chosen again under a written comment, it may not. The saved entry
// is finally opened for an edit to see which of its rows are locked.
TEST_P(StoreLogsScreen, TheManagerWritesAStaffJournalEntry)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    // Picks an option by its text. Its position among chooserOptions() is the number in the item's
    // name, so the third option is tapped as "storeLogOption 2". An option that is not offered
    // fails with the list of those that are.
    const auto choose = [&](const QString &row, const QString &option) {
        tap(u"formRow_"_s + row);
        ASSERT_TRUE(shows(u"storeLogChooser"_s));
        const int index = int(form()->chooserOptions().indexOf(option));
        ASSERT_GE(index, 0) << option.toStdString() << " among " << form()->chooserTitle().toStdString() << ": "
                            << form()->chooserOptions().join(u", "_s).toStdString();
        ASSERT_TRUE(shows(u"storeLogOption "_s + QString::number(index)));
        tap(u"storeLogOption "_s + QString::number(index));
        // Closed, and not opened again by the same tap on the row beneath.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"storeLogChooser"_s)->isVisible(); }, 5000))
            << "open: " << form()->chooserTitle().toStdString();
    };
    QQuickItem *save = nullptr;
    // Save has to be on in both places, as the button on screen and in the controller. `save` is
    // captured by reference, so the lambda can stand before the button is looked up; until then it
    // gives false.
    const auto saveIsOn = [&] { return save && save->isEnabled() && form()->canSave(); };

    ASSERT_NO_FATAL_FAILURE(createEntryIn(1));
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    EXPECT_EQ(form()->title(), u"Create Staff Journal Entry"_s);
    save = item(u"storeLogFormSave"_s);
    ASSERT_TRUE(save);
    EXPECT_FALSE(item(u"formRow_type"_s)) << "the type waits for an employee";
    ASSERT_NO_FATAL_FAILURE(choose(u"employee"_s, u"Zoe Park"_s));
    ASSERT_TRUE(shows(u"formRow_type"_s));
    EXPECT_FALSE(item(u"formRow_comment"_s)) << "the rest waits for a type";

    // Kudos has no topic in this store: Save waits for the comment, which may go without a topic.
    ASSERT_NO_FATAL_FAILURE(choose(u"type"_s, u"Kudos"_s));
    ASSERT_TRUE(shows(u"formRow_comment"_s));
    EXPECT_FALSE(saveIsOn()) << "no comment yet";
    tap(u"formRow_comment"_s);
    ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
    type(u"storeLogCommentText"_s, u"Stayed to help with the late delivery"_s);
    tap(u"storeLogCommentDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"storeLogCommentEditor"_s)->isVisible(); }, 5000));
    EXPECT_EQ(form()->message(), u"Stayed to help with the late delivery"_s);
    EXPECT_TRUE(QTest::qWaitFor(saveIsOn, 5000)) << "the comment is the gate";

    // A type with a topic brings its first topic and action: the comment stays and Save stays on.
    ASSERT_NO_FATAL_FAILURE(choose(u"type"_s, u"Sick Day"_s));
    ASSERT_TRUE(shows(u"formRow_topic"_s));
    EXPECT_TRUE(QTest::qWaitFor(saveIsOn, 5000));
    // Kudos chosen again under the written comment leaves the topic empty: Save goes off, and a tap on it
    // sends nothing, until a type with a topic is chosen or the comment is written again.
    ASSERT_NO_FATAL_FAILURE(choose(u"type"_s, u"Kudos"_s));
    EXPECT_FALSE(saveIsOn()) << "the topic was left empty";
    // The tap is really made on the disabled button. The checks after it show that the form did
    // not close and that no entry was sent.
    tap(u"storeLogFormSave"_s);
    EXPECT_TRUE(form()->isOpen());
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/staffjournal/"_s), 0);
    ASSERT_NO_FATAL_FAILURE(choose(u"type"_s, u"Sick Day"_s));
    EXPECT_TRUE(QTest::qWaitFor(saveIsOn, 5000));
    shot(u"staffjournalform"_s);

    // Without its comment, Save goes off again.
    tap(u"formRow_comment"_s);
    ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
    QQuickItem *comment = item(u"storeLogCommentText"_s);
    ASSERT_TRUE(comment);
    // Kept before the comment is removed. It is typed in again below, and later it serves to find
    // the saved entry in the list.
    const QString written = comment->property("text").toString();
    // Setting the property empties the field in one step. Done then has to take over the empty
    // text like a typed one, and Save goes off with it.
    comment->setProperty("text", QString());
    tap(u"storeLogCommentDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saveIsOn(); }, 5000)) << "no comment";
    tap(u"formRow_comment"_s);
    ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
    type(u"storeLogCommentText"_s, written);
    tap(u"storeLogCommentDone"_s);
    ASSERT_TRUE(QTest::qWaitFor(saveIsOn, 5000));

    tap(u"storeLogFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 20000));
    ASSERT_TRUE(idle());
    // One entry was created in all, and in the staff journal. Neither the tap on the disabled Save
    // nor the changes of type in between sent anything.
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/staffjournal/"_s), 1);
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/dailylog/"_s), 0);

    // The new entry is read on the staff-journal tab, which the list now shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->selectedTab() == 1; }, 5000));
    // -1 means not found yet. The wait stores the index of a row that has the right text, the
    // right author and is not unread, and it ends when there is one and no request is running.
    int index = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &row : ctl()->listRows().items())
                if (row.message == written && row.author == u"Maria Alvarez"_s && !row.unread)
                    index = row.index;
            return index >= 0 && !busy();
        },
        20000));
    ASSERT_TRUE(shows(u"storeLogRow "_s + QString::number(index)));
    const auto &saved = ctl()->listRows().items();
    const auto row = std::find_if(
        saved.begin(), saved.end(), [&](const StoreLogListRow &candidate) { return candidate.index == index; });
    ASSERT_NE(row, saved.end());
    EXPECT_EQ(row->title, u"Zoe Park"_s) << "the store names the employee the entry is about";
    // The type and its topic bear the same name in this store, hence "Sick Day" on both sides of
    // the dot. The action that came with the topic stands apart from them in the row's detail.
    EXPECT_EQ(row->subtitle, u"Sick Day \u00B7 Sick Day"_s);
    EXPECT_EQ(row->detail, u"Sent Home"_s);
    shot(u"staffjournalsaved"_s);

    // Edited, the entry keeps its day and the employee it is about: neither row takes a tap.
    {
        ASSERT_NO_FATAL_FAILURE(scrollListTo(u"storeLogRow "_s + QString::number(index)));
        tap(u"storeLogRow "_s + QString::number(index));
        ASSERT_TRUE(shows(u"storeLogEntryEdit"_s));
        ASSERT_TRUE(idle());
        // Opened, the entry names its type and topic, then its action on a line of its own, as its row does.
        EXPECT_EQ(entry()->rows().items().front().subtitle, u"Sick Day \u00B7 Sick Day"_s);
        ASSERT_TRUE(shows(u"storeLogDetailLine"_s));
        EXPECT_EQ(item(u"storeLogDetailLine"_s)->property("text").toString(), u"Sent Home"_s);
        tap(u"storeLogEntryEdit"_s);
        ASSERT_TRUE(shows(u"formRow_employee"_s));
        EXPECT_EQ(form()->title(), u"Edit Staff Journal Entry"_s);
        tap(u"formRow_employee"_s);
        // That nothing happens cannot be waited for, so the tap is given 300 ms before the check
        // that no chooser opened. The date row is treated in the same way. The type row tapped
        // last does open its chooser, which shows that the form was taking taps all along.
        QTest::qWait(300);
        EXPECT_TRUE(form()->chooserTitle().isEmpty()) << "no employee to choose";
        tap(u"formRow_date"_s);
        QTest::qWait(300);
        EXPECT_FALSE(form()->datePickerOpen()) << "no day to choose";
        tap(u"formRow_type"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->chooserTitle().isEmpty(); }, 5000)) << "the type may change";
    }
}

// Leaves out the side menu: after the sign-in a notification with the link's data is posted, and
// the module has to open by itself, on the right tab and with the right entry. The second half
// sends links whose targets do not exist.
TEST_P(StoreLogsScreen, AReplyLinkOpensTheEntryAtTheReply)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"storelogs"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    // The data names the action, the entry and the reply. The ids go in as numbers, while
    // linkedReplyId() gives the reply's id back as text, which is what the wait below compares.
    NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        QVariantMap{
            {u"action_type"_s, u"DailyLog_Replied"_s}, {u"long_action_id"_s, 1701}, {u"secondary_action_id"_s, 17011}});
    ASSERT_TRUE(shows(u"storeLogsModuleScreen"_s));
    // The module's screen comes into being because of the link, so ctl() may still be null when
    // this wait begins and has to be tested before entry() is used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && entry()->linkedReplyId() == u"17011"_s; }, 30000));
    EXPECT_EQ(ctl()->selectedTab(), 0);
    ASSERT_TRUE(shows(u"storeLogReply 17011"_s));
    ASSERT_TRUE(idle());
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(graph->sideMenu()->revealViewController(), false));
    shot(u"replylink"_s);

    // She came for the employee's reply, which she had not read: it is marked read once.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return requestsTo(u"/kv/rest/qtl/storelog/dailylog/1701/17011/markAsRead"_s) == 1; }, 20000));
    // The server has recorded the mark at this point, but the button changes when the app has
    // taken in the answer, so it gets a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *button = item(u"storeLogReplyMarkRead 17011"_s);
            return button && button->property("text").toString() == u"Read"_s;
        },
        20000));

    // Links to what is gone say so: a reply of an entry still there, a reply of an entry and an entry gone.
    struct GoneLink {
        const char *action;
        int entryId;
        // 0 stands for a link to an entry without a reply; the reply's key is then left out of the
        // data altogether.
        int replyId;
        QString message;
        // Says whose alert is expected: the entry controller's when the entry can still be opened,
        // the list controller's when there is no entry to show it over.
        bool onTheEntry;
    };
    // One line for each way in which a target can be missing. Entry 1703 exists and just its reply
    // does not; in the other two the entry is gone as well, and the words then depend on whether
    // the link was to a reply or to an entry.
    const GoneLink goneLinks[] = {
        {"DailyLog_Replied", 1703, 99999, u"The reply no longer exists."_s, true},
        {"DailyLog_Replied", 99998, 99999, u"Reply has been deleted"_s, false},
        {"StaffJournal_Created", 99997, 0, u"Entry has been deleted"_s, false},
    };
    for (const GoneLink &gone : goneLinks) {
        SCOPED_TRACE(gone.message.toStdString());
        QVariantMap push{{u"action_type"_s, QString::fromLatin1(gone.action)}, {u"long_action_id"_s, gone.entryId}};
        if (gone.replyId)
            push.insert(u"secondary_action_id"_s, gone.replyId);
        NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr, push);
        AlertPresenter *alerts = gone.onTheEntry ? entry()->alerts() : ctl()->alerts();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alerts->isVisible(); }, 20000));
        EXPECT_EQ(alerts->title(), u"Item no longer available"_s);
        EXPECT_EQ(alerts->message(), gone.message);
        ASSERT_TRUE(shows(u"alertButton_0"_s));
        // The alert is closed before the next link is sent. The second and the third case use the
        // same presenter, so an alert left open would end the next wait at once, with the old
        // message still in it.
        tap(u"alertButton_0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->isVisible(); }, 5000));
        ASSERT_TRUE(idle());
    }
}

// Works through the changes an author can make on one entry: the entry is edited, a reply is
// written, rewritten and deleted, and at last the entry itself is deleted. The replies come before
// that because they hang on the entry.
TEST_P(StoreLogsScreen, TheAuthorEditsAndDeletesHerEntryAndHerReply)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    // Her entry of this morning, read by nobody else: hers to change.
    ASSERT_TRUE(shows(u"storeLogRow 2"_s));
    tap(u"storeLogRow 2"_s);
    ASSERT_TRUE(shows(u"storeLogEntryEdit"_s));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(entry()->canEditEntry());

    tap(u"storeLogEntryEdit"_s);
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    EXPECT_EQ(form()->title(), u"Edit Daily Log Entry"_s);
    ASSERT_TRUE(shows(u"formRow_issue"_s)) << "an edit shows every row at once";
    EXPECT_TRUE(form()->canSave());
    tap(u"formRow_comment"_s);
    ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
    item(u"storeLogCommentText"_s)->forceActiveFocus();
    // Moves the cursor to the end of the text, so that what is typed next is added to the comment
    // and the check for its ending can hold.
    QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
    type(u"storeLogCommentText"_s, u" Swapped again at 2."_s);
    tap(u"storeLogCommentDone"_s);
    shot(u"editentry"_s);
    // Taken right before Save. The edit and the reload of the entry use the same address, so the
    // count has to rise by two; a rise of one would mean that the entry was not read again.
    const int entryCalls = requestsTo(u"/kv/rest/qtl/storelog/dailylog/1706"_s);
    tap(u"storeLogFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &rows = entry()->rows().items();
            return !busy() && !rows.empty() && rows.front().message.endsWith(u"Swapped again at 2."_s);
        },
        20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/dailylog/1706"_s), entryCalls + 2) << "the edit, then the reload";

    // Her own reply: written, rewritten in the same editor, then deleted after she confirms.
    tap(u"storeLogReplyButton"_s);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    type(u"storeLogReplyText"_s, u"Dry mat is out"_s);
    tap(u"storeLogReplySend"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->replyEditorOpen() && !busy(); }, 20000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return entry()->rows().items().back().kind == StoreLogDetailRow::Reply; }, 20000));
    // A copy, because the rows are replaced when the entry is read again. Its reply id goes into
    // the names of the reply's own buttons and into the address the reply is deleted at.
    const StoreLogDetailRow written = entry()->rows().items().back();
    ASSERT_TRUE(written.canEdit);
    const QString replyName = QString::number(qint64(written.replyId));
    ASSERT_TRUE(shows(u"storeLogReplyEdit "_s + replyName));
    tap(u"storeLogReplyEdit "_s + replyName);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    // Her reply is changed on its own, without the entry above it.
    EXPECT_FALSE(item(u"storeLogReplyContext storeLogDetailEntry"_s));
    QQuickItem *replyText = item(u"storeLogReplyText"_s);
    ASSERT_TRUE(replyText);
    EXPECT_EQ(replyText->property("text").toString(), u"Dry mat is out"_s) << "the editor starts with the reply";
    replyText->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
    type(u"storeLogReplyText"_s, u" by the door"_s);
    shot(u"editreply"_s);
    tap(u"storeLogReplySend"_s);
    // The wait names the new text itself. A closed editor and an idle app do not yet say that the
    // reply's row shows what was written.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !entry()->replyEditorOpen() && !busy()
                && entry()->rows().items().back().message == u"Dry mat is out by the door"_s;
        },
        20000));

    const QString replyPath = u"/kv/rest/qtl/storelog/dailylog/1706/"_s + replyName;
    ASSERT_TRUE(shows(u"storeLogReplyDelete "_s + replyName));
    tap(u"storeLogReplyDelete "_s + replyName);
    ASSERT_TRUE(shows(u"storeLogDeleteConfirmation"_s));
    EXPECT_EQ(entry()->alerts()->message(), u"Are you sure you want to delete? This action cannot be undone."_s);
    shot(u"deleteconfirmation"_s);
    tap(u"alertButton_1"_s); // Cancel
    // The alert must be seen to close after Cancel. The same confirmation is opened again right
    // away, and the check for it would otherwise be met by the first one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->alerts()->isVisible(); }, 5000));
    const int sentBefore = requestsTo(replyPath);
    tap(u"storeLogReplyDelete "_s + replyName);
    ASSERT_TRUE(shows(u"storeLogDeleteConfirmation"_s));
    tap(u"OPEN_ENTRY_DELETE_MODAL_DELETE_BUTTON"_s);
    // The entry's own row stays when its one reply is gone, so there is still a last row to read,
    // and its kind is no longer Reply.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !busy() && entry()->rows().items().back().kind != StoreLogDetailRow::Reply; }, 20000));
    EXPECT_EQ(requestsTo(replyPath), sentBefore + 1) << "the cancelled confirmation sent nothing";

    // The entry itself.
    ASSERT_TRUE(shows(u"storeLogEntryDelete"_s));
    tap(u"storeLogEntryDelete"_s);
    ASSERT_TRUE(shows(u"storeLogDeleteConfirmation"_s));
    tap(u"OPEN_ENTRY_DELETE_MODAL_DELETE_BUTTON"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->isOpen() && !busy(); }, 20000));
    // The detail closing says nothing about the list, which has its own load, so the list is
    // waited for separately: none of its rows may still carry the deleted entry's title.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &rows = ctl()->listRows().items();
            return std::none_of(rows.begin(), rows.end(),
                [](const StoreLogListRow &row) { return row.title == u"Wet entrance mat"_s; });
        },
        20000));
    shot(u"afterdelete"_s);
}

// For the employee this row holds an entry he did not write. canEditEntry() is the rule and the
// missing button its effect; a button that was not made at all is accepted as well as a hidden
// one.
TEST_P(StoreLogsScreen, AnotherUsersEntryOffersNoChanges)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    ASSERT_TRUE(shows(u"storeLogRow 2"_s));
    tap(u"storeLogRow 2"_s);
    ASSERT_TRUE(shows(u"storeLogDetailEntry"_s));
    ASSERT_TRUE(idle());
    EXPECT_FALSE(entry()->canEditEntry());
    QQuickItem *edit = item(u"storeLogEntryEdit"_s);
    EXPECT_TRUE(!edit || !edit->isVisible());
}

TEST_P(StoreLogsScreen, TheManagerShowsOnlyUnreadEntriesAndPicksAnotherDay)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    // The list mixes entries with other rows, such as those of days without any, so the entries
    // are counted by kind and not by the length of the list.
    const auto entryRows = [&] {
        const auto &rows = ctl()->listRows().items();
        return std::count_if(
            rows.begin(), rows.end(), [](const StoreLogListRow &row) { return row.kind == StoreLogListRow::Entry; });
    };
    ASSERT_EQ(entryRows(), 6);

    tap(u"FILTER_BUTTON"_s);
    ASSERT_TRUE(shows(u"storeLogFilterMenu"_s));
    shot(u"filtermenu"_s);
    tap(u"FILTER_MENU_UNREAD_ENTRIES_BUTTON"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->filterType() == 1 && !ctl()->filterMenuOpen(); }, 5000));
    // Her unread: the employee's delivery note, the window cleaning, and her freezer note's new reply.
    EXPECT_EQ(entryRows(), 3);
    // With the filter on, an entry stays when it is unread itself or when one of its replies is.
    // That is how the three come about: two unread entries, and her freezer note because of its
    // reply. A day left without entries keeps a row that says so.
    for (const StoreLogListRow &row : ctl()->listRows().items()) {
        if (row.kind == StoreLogListRow::Entry) {
            EXPECT_TRUE(row.unread || row.repliesUnread) << row.title.toStdString();
        }
        if (row.kind == StoreLogListRow::EmptyDay) {
            EXPECT_EQ(row.title, u"No unread entries"_s);
        }
    }
    shot(u"unreadonly"_s);
    ASSERT_TRUE(shows(u"storeLogRow 0"_s));
    tap(u"FILTER_BUTTON"_s);
    ASSERT_TRUE(shows(u"FILTER_MENU_SHOW_ALL_ENTRIES_BUTTON"_s));
    tap(u"FILTER_MENU_SHOW_ALL_ENTRIES_BUTTON"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->filterType() == 0; }, 5000));
    EXPECT_EQ(entryRows(), 6);

    // The 10th of last month: the list's 14 days end there, before any demo entry.
    const QDate today = kv::test::testToday();
    const QDate picked(today.addMonths(-1).year(), today.addMonths(-1).month(), 10);
    tap(u"storeLogsDayButton"_s);
    ASSERT_TRUE(shows(u"storeLogsDatePicker"_s));
    tap(u"datePickerPreviousMonth"_s);
    ASSERT_TRUE(shows(u"datePickerDay_10"_s));
    tap(u"datePickerDay_10"_s);
    shot(u"daypicker"_s);
    tap(u"datePickerDoneButton"_s);
    // The list has arrived when the moment its days were asked for falls on the picked date in the
    // store's time zone and no request is running. Read in another zone, the same moment could
    // belong to the day before or after.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !busy()
                && QDateTime::fromMSecsSinceEpoch(
                       qint64(ctl()->model().requestDateLoad().toUDate()), QTimeZone("America/New_York"))
                       .date()
                == picked;
        },
        20000));
    ASSERT_TRUE(shows(u"storeLogEmptyList"_s));
    EXPECT_EQ(entryRows(), 0);
    EXPECT_FALSE(ctl()->model().shouldRecalculateRequestDate()) << "the list now follows the picked day";
    shot(u"pickedday"_s);
}

// Keeps two choices apart, the journal to search and the tab of the list. Choosing the staff
// journal for the search leaves the daily logs' tab selected, and the search request still has to
// go to the staff journal's address alone.
TEST_P(StoreLogsScreen, TheManagerSearchesTheJournalSheChooses)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    EXPECT_EQ(search()->categories(), (QStringList{u"Daily Logs"_s, u"Staff Journal"_s}));
    EXPECT_EQ(search()->categoryText(), u"Daily Logs"_s);
    tap(u"storeLogsSearchCategory"_s);
    ASSERT_TRUE(shows(u"storeLogSearchCategoryMenu"_s));
    ASSERT_TRUE(shows(u"storeLogSearchCategory 1"_s));
    shot(u"searchcategory"_s);
    tap(u"storeLogSearchCategory 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search()->categoryMenuOpen(); }, 5000));
    EXPECT_EQ(search()->categoryText(), u"Staff Journal"_s);
    EXPECT_EQ(ctl()->selectedTab(), 0) << "choosing where to search leaves the list's tab";
    // The day picker's Today is the chosen journal's business day.
    tap(u"storeLogsSearchStart"_s);
    ASSERT_TRUE(shows(u"storeLogsDatePicker"_s));
    // 1 is the staff journal, numbered as its tab is. The picker therefore has to mark the day of
    // the journal just chosen and not that of the tab in front.
    EXPECT_EQ(item(u"storeLogsDatePicker"_s)->property("todayDate").toDateTime(), ctl()->pickerToday(1));
    tap(u"datePickerTodayButton"_s);
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"storeLogsDatePicker"_s); }, 5000));
    EXPECT_EQ(search()->startText(), search()->endText());

    type(u"storeLogsSearchField"_s, u"customer"_s);
    tap(u"storeLogsSearchButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search()->searchMode() && !busy(); }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/staffjournal/search"_s), 1);
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/dailylog/search"_s), 0);
    ASSERT_TRUE(shows(u"storeLogRow 0"_s));
    const auto &rows = ctl()->listRows().items();
    // A hit is an entry whose title is the employee it is about and whose text holds the word
    // searched for. Rows of other kinds, such as the day's own, are passed over.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const StoreLogListRow &row) {
        return row.kind == StoreLogListRow::Entry && row.title == u"Eric Chen"_s && row.message.contains(u"customer"_s);
    }));
    shot(u"searchstaffjournal"_s);

    // Cancelled, the search starts over with the first journal, and the day held comes back with its tabs
    // and badges without a new load.
    const qsizetype requestsBefore = server.requests().size();
    // The number of requests of whatever kind was noted before this tap and has to be the same at
    // the end, so a new load of either journal, or of anything else, would be noticed.
    tap(u"storeLogsSearchCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search()->searchMode(); }, 5000));
    EXPECT_EQ(search()->categoryText(), u"Daily Logs"_s);
    ASSERT_TRUE(shows(u"storeLogsTabDailyLogs"_s));
    EXPECT_EQ(badgeOf(u"storeLogsTabDailyLogs"_s), u"3"_s);
    ASSERT_TRUE(shows(u"storeLogsDayButton"_s));
    ASSERT_TRUE(idle());
    EXPECT_EQ(server.requests().size(), requestsBefore);
}

// Searches for the same word twice with different days. As the second search finds the entry, it
// was the range and not the word that left the first list empty. The last part checks that the two
// ends of the range cannot cross.
TEST_P(StoreLogsScreen, TheSearchLooksOnlyAtItsDays)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    // Today only, at first: yesterday's spill is not found.
    EXPECT_EQ(search()->startText(), search()->endText());
    type(u"storeLogsSearchField"_s, u"spill"_s);
    tap(u"storeLogsSearchButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search()->searchMode() && !busy(); }, 20000));
    ASSERT_TRUE(shows(u"storeLogEmptyList"_s));

    // From the 10th of last month: found, and the server was asked from that store day's midnight.
    const QTimeZone zone("America/New_York");
    const QDate today = kv::test::testToday(zone);
    const QDate first(today.addMonths(-1).year(), today.addMonths(-1).month(), 10);
    tap(u"storeLogsSearchStart"_s);
    ASSERT_TRUE(shows(u"storeLogsDatePicker"_s));
    tap(u"datePickerPreviousMonth"_s);
    ASSERT_TRUE(shows(u"datePickerDay_10"_s));
    tap(u"datePickerDay_10"_s);
    tap(u"datePickerDoneButton"_s);
    // At first both ends show the same day. As soon as the texts differ, the picked first day has
    // reached the search.
    ASSERT_TRUE(QTest::qWaitFor([&] { return search()->startText() != search()->endText(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"storeLogsDatePicker"_s); }, 5000));
    // The field still holds "spill", so giving it the focus and pressing Return repeats the search
    // with the new range.
    item(u"storeLogsSearchField"_s)->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(shows(u"storeLogRow 0"_s));
    ASSERT_TRUE(idle());
    std::optional<QString> start;
    // Both searches are on record. The loop overwrites the value each time, so what remains is the
    // start sent with the later one.
    for (const auto &request : server.requests())
        if (request.path == u"/kv/rest/qtl/storelog/dailylog/search"_s)
            start = request.queryValue(u"start");
    ASSERT_TRUE(start);
    // The start has to be midnight in New York and not midnight UTC, which comes some hours
    // earlier; with the latter, entries of the evening before would fall into the range.
    EXPECT_EQ(start->toDouble(), double(QDateTime(first, QTime(0, 0), zone).toMSecsSinceEpoch()));
    shot(u"searchrange"_s);

    // A last day before the first moves the first day back with it.
    tap(u"storeLogsSearchEnd"_s);
    ASSERT_TRUE(shows(u"storeLogsDatePicker"_s));
    // Two steps back from the current month, and so before the first day chosen above. With 15
    // March as today, the range starts on 10 February and the last day becomes 3 January; the
    // first day has to follow to 3 January, which makes the two texts equal.
    tap(u"datePickerPreviousMonth"_s);
    tap(u"datePickerPreviousMonth"_s);
    ASSERT_TRUE(shows(u"datePickerDay_3"_s));
    tap(u"datePickerDay_3"_s);
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search()->startText() == search()->endText(); }, 5000));
}

// Takes photos through their stages in one run: a stored one is fetched and shown, a picked one
// waits in the form until Save, and a reply's photo is sent after the reply. The one picture put
// into the device's folder serves for all the picks.
TEST_P(StoreLogsScreen, PhotosOpenFromTheServerAndGoWithANewEntry)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    // The device's pictures: one photo beside a file that is none.
    ASSERT_NO_FATAL_FAILURE(putPicture(u"shelf.jpg"_s, {640, 480}, QColor(0xEC, 0xAE, 0x12)));
    // The text file lies in the platform's pictures folder next to the photo. The chooser has to
    // pass it over, which the count of one choice shows further down.
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    QFile notes(pictures.filePath(u"notes.txt"_s));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("shopping list");
    notes.close();

    // The freezer note's photo, fetched from the server and shown over the screen.
    ASSERT_TRUE(shows(u"storeLogRow 1"_s));
    tap(u"storeLogRow 1"_s);
    ASSERT_TRUE(shows(u"storeLogAttachment freezer.jpg"_s));
    ASSERT_TRUE(idle());
    tap(u"storeLogAttachment freezer.jpg"_s);
    ASSERT_TRUE(shows(u"storeLogPhotoViewer"_s));
    QQuickItem *image = item(u"storeLogPhotoViewerImage"_s);
    ASSERT_TRUE(image);
    // The viewer can be open while its picture is still loading. Once the status is ready the
    // source size can be relied on: 480 by 360, the stored picture's own size and not the size at
    // which it is drawn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->property("status").toInt() == 1; }, 20000)) << "Image.Ready";
    EXPECT_EQ(image->property("sourceSize").toSize(), QSize(480, 360));
    shot(u"photoviewer"_s);
    tap(u"storeLogPhotoViewerClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->viewer()->viewerSource().isEmpty(); }, 5000));
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        tap(u"storeLogDetailBack"_s);

    // A new entry with a photo from the pictures folder: nothing goes before Save.
    ASSERT_NO_FATAL_FAILURE(createEntryIn(0));
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    EXPECT_FALSE(form()->photos()->canAdd()) << "photos wait for a module";
    tap(u"formRow_module"_s);
    ASSERT_TRUE(shows(u"storeLogOption 0"_s));
    tap(u"storeLogOption 0"_s);
    ASSERT_TRUE(shows(u"storeLogAddPhoto"_s));
    tap(u"storeLogAddPhoto"_s);
    ASSERT_TRUE(shows(u"storeLogPhotoChooser"_s));
    EXPECT_EQ(form()->photos()->photos()->choices().size(), 1) << "only the picture is offered";
    ASSERT_TRUE(shows(u"storeLogPhotoChoice 0"_s));
    shot(u"photochooser"_s);
    tap(u"storeLogPhotoChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->photos()->rows().items().size() == 1; }, 20000));
    // Copied, because the draft's rows may change once the form is saved. The name is needed later
    // to find the attachment in the saved entry.
    const StoreLogPhotoRow picked = form()->photos()->rows().items().front();
    // A pending photo is one the server does not have yet. It carries a made-up name that starts
    // with IMAGE_ and not the name of the file it was picked from.
    EXPECT_TRUE(picked.pending);
    EXPECT_TRUE(picked.name.startsWith(u"IMAGE_"_s));
    tap(u"formRow_comment"_s);
    type(u"storeLogCommentText"_s, u"New shelf labels"_s);
    tap(u"storeLogCommentDone"_s);
    ASSERT_TRUE(shows(u"storeLogPhoto "_s + picked.name));
    shot(u"formphoto"_s);
    // An upload is recognised by the end of its address. The count has to be 0 here, after the
    // photo was picked and the comment written, because Save has not been tapped yet.
    int uploads = 0;
    for (const auto &request : server.requests())
        uploads += request.path.endsWith(u"/attachment"_s) ? 1 : 0;
    EXPECT_EQ(uploads, 0);
    tap(u"storeLogFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen() && !busy(); }, 20000));
    int index = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &row : ctl()->listRows().items())
                if (row.message == u"New shelf labels"_s && row.hasPhoto)
                    index = row.index;
            return index >= 0;
        },
        20000));
    // The list's row for it comes with the frame after the list changed.
    ASSERT_TRUE(shows(u"storeLogRow "_s + QString::number(index)));
    tap(u"storeLogRow "_s + QString::number(index));
    ASSERT_TRUE(shows(u"storeLogAttachment "_s + picked.name));
    ASSERT_TRUE(idle());

    // Its file, once the server no longer gives it, says so.
    server.addRoute(testserver::Method::Get, u"/kv/rest/qtl/storelog/dailylog/{id}/attachment/{attachment}"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); });
    // This photo has not been opened from the server before, so the app has to ask for it and
    // meets the refusal: an alert appears and the viewer's source stays empty.
    tap(u"storeLogAttachment "_s + picked.name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->alerts()->isVisible(); }, 20000));
    EXPECT_TRUE(entry()->viewer()->viewerSource().isEmpty());
    tap(u"alertButton_0"_s);

    // A reply with two photos, one taken off again before Send: the reply, then the one photo; nothing deleted.
    tap(u"storeLogReplyButton"_s);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    StoreLogPhotoDraft &replyPhotos = *entry()->replyPhotos();
    // Each pick is waited for by its number before the next one starts. Both rounds choose the
    // same file, so the draft has to take it twice and keep the two apart.
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(shows(u"storeLogReplyAddPhoto"_s));
        tap(u"storeLogReplyAddPhoto"_s);
        ASSERT_TRUE(shows(u"storeLogPhotoChoice 0"_s));
        tap(u"storeLogPhotoChoice 0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return replyPhotos.rows().items().size() == n; }, 20000));
    }
    // The photo to remove is named by its key. Both photos come from the same file, and the key is
    // what the item names for open and remove are built from.
    const QString removed = replyPhotos.rows().items().front().key;
    ASSERT_TRUE(shows(u"storeLogReplyPhotoRemove "_s + removed));
    tap(u"storeLogReplyPhotoRemove "_s + removed);
    ASSERT_TRUE(shows(u"storeLogPhotoDeleteConfirmation"_s));
    tap(u"alertButton_0"_s); // Delete Photo
    ASSERT_TRUE(QTest::qWaitFor([&] { return replyPhotos.rows().items().size() == 1; }, 5000));
    // The record is emptied here, so the writes gathered below are those of sending the reply and
    // not those of the entry saved earlier.
    server.clearRequests();
    type(u"storeLogReplyText"_s, u"Label photo attached"_s);
    tap(u"storeLogReplySend"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->replyEditorOpen() && !busy(); }, 20000));
    // Reads are left out, and each write is cut down to its method and the last part of its
    // address. Two are expected: the reply first, since a photo is attached to a reply the server
    // already has, and then one attachment. The photo taken off had not been sent, so there is no
    // DELETE for it.
    QStringList writes;
    for (const auto &request : server.requests())
        if (request.method != "GET")
            writes << QString::fromLatin1(request.method) + u' ' + request.path.section(u'/', -1);
    ASSERT_EQ(writes.size(), 2) << writes.join(u", "_s).toStdString();
    EXPECT_TRUE(writes.at(0).startsWith(u"POST"_s)) << "the reply first";
    EXPECT_EQ(writes.at(1), u"POST attachment"_s) << "then its one photo";
    EXPECT_FALSE(entry()->alerts()->isVisible());
}

// The server takes the entry and refuses its photo, so the form is left with half of its work
// done. What matters is the second Save: it has to change the entry the server already holds
// instead of creating another.
TEST_P(StoreLogsScreen, AnEntryWithoutATopicWhosePhotoFailsIsSavedOnce)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(putPicture(u"kudos.jpg"_s, {64, 48}, QColor(0xEC, 0xAE, 0x12)));
    const auto choose = [&](const QString &row, const QString &option) {
        tap(u"formRow_"_s + row);
        ASSERT_TRUE(shows(u"storeLogChooser"_s));
        const int index = int(form()->chooserOptions().indexOf(option));
        ASSERT_GE(index, 0) << option.toStdString();
        ASSERT_TRUE(shows(u"storeLogOption "_s + QString::number(index)));
        tap(u"storeLogOption "_s + QString::number(index));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"storeLogChooser"_s)->isVisible(); }, 5000));
    };

    // Kudos has no topic in this store: the entry goes with its comment alone, and a photo.
    ASSERT_NO_FATAL_FAILURE(createEntryIn(1));
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    ASSERT_NO_FATAL_FAILURE(choose(u"employee"_s, u"Zoe Park"_s));
    ASSERT_NO_FATAL_FAILURE(choose(u"type"_s, u"Kudos"_s));
    tap(u"formRow_comment"_s);
    ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
    type(u"storeLogCommentText"_s, u"Stayed to help with the late delivery"_s);
    tap(u"storeLogCommentDone"_s);
    ASSERT_TRUE(shows(u"storeLogAddPhoto"_s));
    tap(u"storeLogAddPhoto"_s);
    ASSERT_TRUE(shows(u"storeLogPhotoChoice 0"_s));
    tap(u"storeLogPhotoChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->photos()->rows().items().size() == 1; }, 20000));

    // The server keeps the entry and refuses its photo: the form stays with the photo still to send.
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/qtl/storelog/staffjournal/{id}/attachment"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    tap(u"storeLogFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alerts()->isVisible() && !busy(); }, 20000));
    EXPECT_TRUE(form()->isOpen());
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/staffjournal/"_s), 1);
    // The photos' own words, not the server's, and nothing else after them.
    EXPECT_EQ(form()->alerts()->title(), u"Error"_s);
    EXPECT_EQ(form()->alerts()->message(), u"The photos could not be uploaded."_s);
    // One button, and no alert waiting behind this one. Had the server's own "Down" been queued as
    // well, waitingCount() would not be 0.
    EXPECT_EQ(form()->alerts()->buttonTitles(), QStringList{u"OK"_s});
    EXPECT_EQ(form()->alerts()->waitingCount(), 0);
    tap(u"alertButton_0"_s);

    // Saved again, the entry the server holds is changed: there is still one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave() && !form()->alerts()->isVisible(); }, 5000));
    tap(u"storeLogFormSave"_s);
    // The route for photos still refuses, so the second Save ends in an alert too. The count of
    // creating requests must have stayed at 1 by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alerts()->isVisible() && !busy(); }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/staffjournal/"_s), 1) << "no second entry";
    int edits = 0;
    // The edit goes by PUT to an address that ends in the id the server gave the entry. The test
    // does not know that id, so the address is matched by its beginning. One such request is
    // expected, from the second Save.
    for (const auto &request : server.requests())
        edits += request.method == "PUT" && request.path.startsWith(u"/kv/rest/qtl/storelog/staffjournal/"_s) ? 1 : 0;
    EXPECT_EQ(edits, 1);
}

// Entry 1703 holds two photos and a PDF. The photos go into the app's viewer as a group, the PDF
// goes to the platform. The number of downloads tells what was fetched and when: 2 for the photos,
// 3 with the sheet, and still 3 after the photos were opened a second time.
TEST_P(StoreLogsScreen, AnEntrysPhotosOpenTogetherAndItsOtherFileAlone)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    // Made before anything is tapped and kept for the whole test, so that the file address the app
    // hands to the desktop ends up in opened(), where it can be read below.
    OpenedUrls desktop(QStringLiteral("file"));
    // Yesterday's spill: two photos with the cleaning sheet between them.
    int index = -1;
    for (const auto &row : ctl()->listRows().items())
        if (row.message.startsWith(u"Spill in aisle 4"_s))
            index = row.index;
    ASSERT_GE(index, 0);
    ASSERT_TRUE(shows(u"storeLogRow "_s + QString::number(index)));
    ASSERT_NO_FATAL_FAILURE(scrollListTo(u"storeLogRow "_s + QString::number(index)));
    tap(u"storeLogRow "_s + QString::number(index));
    ASSERT_TRUE(shows(u"storeLogAttachment spill-after.jpg"_s));
    ASSERT_TRUE(idle());
    const auto downloads = [&] {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path.startsWith(u"/kv/rest/qtl/storelog/dailylog/1703/attachment/"_s) ? 1 : 0;
        return count;
    };

    // The later photo opens on itself, the earlier one a page back; the sheet is not among them.
    tap(u"storeLogAttachment spill-after.jpg"_s);
    ASSERT_TRUE(shows(u"storeLogPhotoViewer"_s));
    PhotoAttachments &viewer = *entry()->viewer();
    // Two photos, and the index counts from 0, so 1 is the later one, the one that was tapped. The
    // PDF between them takes no place in this count.
    EXPECT_EQ(viewer.viewerCount(), 2);
    EXPECT_EQ(viewer.viewerIndex(), 1);
    EXPECT_EQ(viewer.viewerTitle(), u"spill-after.jpg"_s);
    EXPECT_EQ(downloads(), 2) << "both photos, not the sheet";
    tap(u"storeLogPhotoViewerPrevious"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.viewerIndex() == 0; }, 5000));
    EXPECT_EQ(viewer.viewerTitle(), u"spill-before.jpg"_s);
    shot(u"photogallery"_s);
    tap(u"storeLogPhotoViewerClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.viewerOpen(); }, 5000));

    // The sheet opens alone in the platform's viewer; its row marks it as a document, not a photo.
    ASSERT_TRUE(shows(u"storeLogAttachment cleaning-sheet.pdf"_s));
    // Reads the symbol in front of an attachment's name. The photo's symbol is compared exactly;
    // for the document it is enough that it differs, so that symbol can change without touching
    // the test.
    const auto markOf = [&](const QString &file) {
        QQuickItem *mark = item(u"storeLogAttachmentMark "_s + file);
        return mark ? mark->property("text").toString() : QString();
    };
    EXPECT_EQ(markOf(u"spill-after.jpg"_s), u"\U0001F4F7"_s);
    EXPECT_NE(markOf(u"cleaning-sheet.pdf"_s), markOf(u"spill-after.jpg"_s));
    tap(u"storeLogAttachment cleaning-sheet.pdf"_s);
    // The sheet has to be downloaded before it can be handed over, which is the third download. It
    // goes to the desktop as a local file that still bears its own name, and the app's viewer
    // stays closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.opened().size() == 1; }, 20000));
    EXPECT_TRUE(desktop.opened().front().toLocalFile().endsWith(u"cleaning-sheet.pdf"_s));
    EXPECT_FALSE(viewer.viewerOpen());
    EXPECT_EQ(downloads(), 3);

    // Opened again after the entry was read anew, the photos come from the files already fetched.
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        tap(u"storeLogDetailBack"_s);
    ASSERT_TRUE(shows(u"storeLogRow "_s + QString::number(index)));
    ASSERT_NO_FATAL_FAILURE(scrollListTo(u"storeLogRow "_s + QString::number(index)));
    tap(u"storeLogRow "_s + QString::number(index));
    ASSERT_TRUE(shows(u"storeLogAttachment spill-before.jpg"_s));
    ASSERT_TRUE(idle());
    tap(u"storeLogAttachment spill-before.jpg"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.viewerOpen(); }, 5000));
    EXPECT_EQ(viewer.viewerIndex(), 0);
    EXPECT_EQ(viewer.viewerCount(), 2);
    EXPECT_EQ(downloads(), 3);
}

// Interrupts the user three times: by a return to the app, by a link while a reply is being
// written and by a link while a new entry is open. The first must change nothing; the other two
// close what is open and show the linked entry.
TEST_P(StoreLogsScreen, ALinkClosesTheFormAndTheEditorOpenOverTheList)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    // 0 stands for no entry and also for an entry without an id. None of the ids compared below is
    // 0, so the two need not be told apart.
    const auto shownEntry = [&]() -> std::int64_t {
        return entry()->entry() ? std::int64_t(storeLogBase(*entry()->entry()).logId.value_or(0)) : 0;
    };
    // Counts the requests whose address begins with the module's, whichever journal or entry they
    // are for. The same number before and after means that the module asked the server for
    // nothing.
    const auto storeLogRequests = [&] {
        const auto &requests = server.requests();
        return std::count_if(requests.begin(), requests.end(),
            [](const auto &request) { return request.path.startsWith(u"/kv/rest/qtl/storelog"_s); });
    };

    // Her freezer note with a reply half written.
    tap(u"storeLogRow 1"_s);
    ASSERT_TRUE(shows(u"storeLogReply 17011"_s));
    ASSERT_TRUE(idle());
    tap(u"storeLogReplyButton"_s);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    type(u"storeLogReplyText"_s, u"Half written"_s);

    // Coming back to the app without a link leaves her where she was.
    const auto sentBefore = storeLogRequests();
    // Posted without any link data, so the app has merely come to the front. The 300 ms after it
    // give a reload that should not happen the time to start.
    NotificationCenter::defaultCenter().post(ShellNotifications::applicationDidBecomeActive(), nullptr);
    QTest::qWait(300);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(entry()->replyEditorOpen());
    EXPECT_EQ(item(u"storeLogReplyText"_s)->property("text").toString(), u"Half written"_s);
    EXPECT_EQ(shownEntry(), 1701);
    EXPECT_EQ(storeLogRequests(), sentBefore);

    // A link to another entry closes the editor and opens that entry.
    NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        QVariantMap{{u"action_type"_s, u"DailyLog_Created"_s}, {u"long_action_id"_s, 1703}});
    // The editor was open over entry 1701. The wait ends when the detail holds 1703 and its
    // requests are over, and the checks that follow look at what became of the editor.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownEntry() == 1703 && !busy(); }, 20000));
    EXPECT_FALSE(entry()->replyEditorOpen());
    ASSERT_TRUE(shows(u"storeLogDetailEntry"_s));
    // The editor's item is still there after closing and is just hidden, so its visibility is what
    // counts.
    EXPECT_FALSE(item(u"storeLogReplyEditor"_s)->isVisible());

    // So does a link that arrives while she writes a new entry: the form goes.
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        tap(u"storeLogDetailBack"_s);
        ASSERT_TRUE(shows(u"storeLogsList"_s));
    }
    ASSERT_NO_FATAL_FAILURE(createEntryIn(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->isOpen() && !busy(); }, 20000));
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        QVariantMap{
            {u"action_type"_s, u"DailyLog_Replied"_s}, {u"long_action_id"_s, 1701}, {u"secondary_action_id"_s, 17011}});
    // This link is to a reply, so the linked reply's id is the sign that it has been followed. The
    // entry shown changes back from 1703 to 1701 with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->linkedReplyId() == u"17011"_s; }, 20000));
    EXPECT_FALSE(form()->isOpen());
    EXPECT_EQ(shownEntry(), 1701);
    ASSERT_TRUE(shows(u"storeLogReply 17011"_s));
    ASSERT_TRUE(idle());
    shot(u"linkoverform"_s);
}

// Holds the server's answer back to look at the time between Send and the reply's outcome, which
// would otherwise be too short to check. The answer is then a refusal, so the text has to survive
// it.
TEST_P(StoreLogsScreen, TheReplyEditorWaitsForTheServersAnswer)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    tap(u"storeLogRow 1"_s);
    ASSERT_TRUE(shows(u"storeLogReply 17011"_s));
    ASSERT_TRUE(idle());
    const QString replyPath = u"/kv/rest/qtl/storelog/dailylog/1701/reply"_s;
    // Gathers the requests that reach its route and leaves them open until answerAll() is called.
    // The one held here is answered further down, so none is still waiting when the test ends.
    testserver::HeldAnswers held;
    server.addAsyncRoute(
        testserver::Method::Post, replyPath, held.handler(), testserver::TestServer::Access::Protected);

    tap(u"storeLogReplyButton"_s);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    type(u"storeLogReplyText"_s, u"On my way"_s);
    tap(u"storeLogReplySend"_s);
    // From this point the server has the reply and the app has no answer. The checks on the two
    // buttons are true to life just in this state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 20000));
    // While the server holds the reply, neither Send nor Cancel takes a tap.
    EXPECT_FALSE(item(u"storeLogReplySend"_s)->isEnabled());
    EXPECT_FALSE(item(u"storeLogReplyCancel"_s)->isEnabled());
    tap(u"storeLogReplyCancel"_s);
    EXPECT_TRUE(entry()->replyEditorOpen());
    shot(u"replysending"_s);

    // Refused, the editor stays with her text, and Cancel closes it without sending anything more.
    held.answerAll(testserver::Response::error(500, u"DOWN"_s, u"Down"_s));
    // A refused reply leaves the editor open, unlike one that was taken and lost its photo, where
    // the editor closes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !busy() && entry()->alerts()->isVisible(); }, 20000));
    EXPECT_TRUE(entry()->replyEditorOpen());
    EXPECT_EQ(item(u"storeLogReplyText"_s)->property("text").toString(), u"On my way"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->alerts()->isVisible(); }, 5000));
    EXPECT_TRUE(item(u"storeLogReplySend"_s)->isEnabled());
    EXPECT_TRUE(item(u"storeLogReplyCancel"_s)->isEnabled());
    tap(u"storeLogReplyCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->replyEditorOpen(); }, 5000));
    ASSERT_TRUE(idle());
    // The refused request is the only one: the taps on Cancel, both the one that was ignored and
    // the one that closed the editor, sent no reply.
    EXPECT_EQ(requestsTo(replyPath), 1);
}

// After a reply is marked as read, the app reads the entry once more instead of changing the reply
// on its own. The test counts the requests for the entry before and after to see that one new read
// was made.
TEST_P(StoreLogsScreen, AReplyMarkedReadShowsTheEntryAsTheServerNowHoldsIt)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    tap(u"storeLogRow 1"_s);
    ASSERT_TRUE(shows(u"storeLogReplyMarkRead 17011"_s));
    ASSERT_TRUE(idle());
    const QString detailPath = u"/kv/rest/qtl/storelog/dailylog/1701"_s;
    // detailPath is the entry's own address. The mark goes to a longer one that is counted apart,
    // so the rise by one stands for the new read alone.
    const int readsBefore = requestsTo(detailPath);
    tap(u"storeLogReplyMarkRead 17011"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return requestsTo(u"/kv/rest/qtl/storelog/dailylog/1701/17011/markAsRead"_s) == 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !busy() && requestsTo(detailPath) == readsBefore + 1; }, 20000))
        << "the entry is read again after the mark";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *button = item(u"storeLogReplyMarkRead 17011"_s);
            return button && button->property("text").toString() == u"Read"_s && !button->isEnabled();
        },
        5000));
    // The list's badge follows the mark too: 3 less the one reply.
    EXPECT_EQ(ctl()->dailyLogsBadge(), u"2"_s);
}

// Fills the detail until it has to scroll and checks twice that it ends up at the right place:
// after writing a reply, and after a link to a reply that lies far down. The entry's own row must
// be out of view both times, which proves that there was something to scroll.
TEST_P(StoreLogsScreen, AReplyJustWrittenAndALinkedReplyShowAtTheBottomOfTheDetail)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    tap(u"storeLogRow 1"_s);
    ASSERT_TRUE(shows(u"storeLogReply 17011"_s));
    ASSERT_TRUE(idle());
    // Wholly within the detail's list, not merely made by it.
    const auto inView = [&](const QString &name) {
        // Having an item is not enough, because a list can make rows that lie outside its view.
        // The row's box has to lie between the list's top and bottom in scene coordinates; one
        // point either way is allowed for fractions left by the layout.
        QQuickItem *row = item(name);
        QQuickItem *list = item(u"storeLogDetailList"_s);
        if (!row || !list || !row->isVisible())
            return false;
        const QRectF box = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        return box.top() >= shown.top() - 1 && box.bottom() <= shown.bottom() + 1;
    };

    // Long replies, more than the screen holds: each one written shows at the bottom.
    QString lastReply;
    // Each reply is its number and 160 words, which makes 9 + 160 x 4 + 159 = 808 characters, well
    // within the 4000 a reply may hold. Five of them are higher than the screen on both layouts.
    for (int written = 0; written < 5; ++written) {
        SCOPED_TRACE(written);
        tap(u"storeLogReplyButton"_s);
        ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
        item(u"storeLogReplyText"_s)->forceActiveFocus();
        QGuiApplication::clipboard()->setText(u"Reply %1: "_s.arg(written) + QStringList(160, u"word"_s).join(u' '));
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        tap(u"storeLogReplySend"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->replyEditorOpen() && !busy(); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The number in the text tells this round's reply from the one before it, which
                // was the last row until now.
                const auto &rows = entry()->rows().items();
                return !rows.empty() && rows.back().message.startsWith(u"Reply %1:"_s.arg(written));
            },
            20000));
        lastReply = u"storeLogReply "_s + QString::number(qint64(entry()->rows().items().back().replyId));
        // The list scrolls after its rows have changed, so the position gets a wait of its own.
        // The name is built from the new reply's id, as the server gave it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return inView(lastReply); }, 5000)) << lastReply.toStdString();
    }
    EXPECT_FALSE(inView(u"storeLogDetailEntry"_s)) << "the replies fill more than the screen";
    shot(u"replywrittenatbottom"_s);

    // A link to that last reply opens the entry afresh and brings the reply into view.
    const QString replyId = lastReply.section(u' ', 1);
    // The reply's id was cut from the item's name, where it follows the space. The link carries it
    // as a number, and linkedReplyId() is compared with its text.
    NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        QVariantMap{{u"action_type"_s, u"DailyLog_Replied"_s}, {u"long_action_id"_s, 1701},
            {u"secondary_action_id"_s, replyId.toLongLong()}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->linkedReplyId() == replyId && !busy(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return inView(lastReply); }, 5000));
    EXPECT_FALSE(inView(u"storeLogDetailEntry"_s));
}

// Picking a photo leads through a chooser over the editor and back again, and the changed but
// unsent text has to outlast that. The reply is written first, because just a reply of her own
// offers to be edited.
TEST_P(StoreLogsScreen, AnEditedReplyKeepsItsChangedTextWhenAPhotoIsAdded)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(putPicture(u"mat.jpg"_s, {320, 240}, QColor(0x12, 0x6E, 0xEC)));

    // Her own entry of this morning, and a reply of hers to it.
    tap(u"storeLogRow 2"_s);
    ASSERT_TRUE(shows(u"storeLogReplyButton"_s));
    ASSERT_TRUE(idle());
    tap(u"storeLogReplyButton"_s);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    type(u"storeLogReplyText"_s, u"Mat is out"_s);
    tap(u"storeLogReplySend"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->replyEditorOpen() && !busy(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->rows().items().back().message == u"Mat is out"_s; }, 20000));
    // The id ties the result together: the changed text must belong to this same reply, and the
    // photo's row must name it as its owner.
    const std::int64_t replyId = entry()->rows().items().back().replyId;
    const QString replyName = QString::number(qint64(replyId));

    // Changed, then a photo added: the changed text stays, and both are saved.
    ASSERT_TRUE(shows(u"storeLogReplyEdit "_s + replyName));
    tap(u"storeLogReplyEdit "_s + replyName);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    QQuickItem *replyText = item(u"storeLogReplyText"_s);
    ASSERT_TRUE(replyText);
    replyText->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
    type(u"storeLogReplyText"_s, u" by the door"_s);
    ASSERT_TRUE(shows(u"storeLogReplyAddPhoto"_s));
    tap(u"storeLogReplyAddPhoto"_s);
    ASSERT_TRUE(shows(u"storeLogPhotoChoice 0"_s));
    tap(u"storeLogPhotoChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->replyPhotos()->rows().items().size() == 1; }, 20000));
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    EXPECT_EQ(item(u"storeLogReplyText"_s)->property("text").toString(), u"Mat is out by the door"_s);
    tap(u"storeLogReplySend"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &rows = entry()->rows().items();
            // Two searches over the same rows. A saved photo is a row of its own, of kind
            // Attachment, that carries the reply's id, so the text and the photo are looked for
            // separately and both have to be there.
            const bool changed = std::any_of(rows.begin(), rows.end(), [&](const StoreLogDetailRow &row) {
                return row.kind == StoreLogDetailRow::Reply && row.replyId == replyId
                    && row.message == u"Mat is out by the door"_s;
            });
            const bool photo = std::any_of(rows.begin(), rows.end(), [&](const StoreLogDetailRow &row) {
                return row.kind == StoreLogDetailRow::Attachment && row.replyId == replyId;
            });
            return !entry()->replyEditorOpen() && !busy() && changed && photo;
        },
        20000));
}

// Opens a photo that is still part of a draft, adds a second one from the viewer and removes it
// again there. The number in the viewer goes from 1 to 2, and after the removal the draft is back
// to the photo it started with, which is the one that gets sent.
TEST_P(StoreLogsScreen, AReplysPhotoOpensInTheEditorWithItsTrashAndItsAddButton)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(putPicture(u"drain.jpg"_s, {64, 48}, QColor(0x6A, 0x1B, 0x9A)));
    // The editor's button and the viewer's lead to the same chooser. The steps are shared, and the
    // item tapped first is what differs.
    const auto pick = [&](const QString &from) {
        tap(from);
        ASSERT_TRUE(shows(u"storeLogPhotoChoice 0"_s));
        tap(u"storeLogPhotoChoice 0"_s);
    };

    tap(u"storeLogRow 2"_s);
    ASSERT_TRUE(shows(u"storeLogReplyButton"_s));
    ASSERT_TRUE(idle());
    tap(u"storeLogReplyButton"_s);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    type(u"storeLogReplyText"_s, u"Drain cleared"_s);
    ASSERT_TRUE(shows(u"storeLogReplyAddPhoto"_s));
    ASSERT_NO_FATAL_FAILURE(pick(u"storeLogReplyAddPhoto"_s));
    // A reference, so the checks below see photos come and go. `first` is a copy and keeps the
    // first photo's key, name and source for comparison.
    StoreLogPhotoDraft &photos = *entry()->replyPhotos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return photos.rows().items().size() == 1; }, 20000));
    const StoreLogPhotoRow first = photos.rows().items().front();

    // Tapped, the photo opens over the editor, with its trash and the button adding another.
    ASSERT_TRUE(shows(u"storeLogReplyPhotoOpen "_s + first.key));
    tap(u"storeLogReplyPhotoOpen "_s + first.key);
    ASSERT_TRUE(shows(u"storeLogReplyPhotoViewer"_s));
    PhotoAttachments &viewer = *photos.viewer();
    // The title and the source are those of the draft's own row, so the viewer shows the picked
    // picture and not something fetched for it.
    EXPECT_EQ(viewer.viewerCount(), 1);
    EXPECT_EQ(viewer.viewerTitle(), first.name);
    EXPECT_EQ(viewer.viewerSource(), first.source);
    ASSERT_TRUE(shows(u"storeLogReplyPhotoDelete"_s));
    shot(u"replyphoto"_s);

    // A photo added from the viewer is shown at once.
    ASSERT_TRUE(shows(u"storeLogReplyPhotoAdd"_s));
    ASSERT_NO_FATAL_FAILURE(pick(u"storeLogReplyPhotoAdd"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.viewerCount() == 2; }, 20000));
    // Index 1 is the photo just added, so the viewer has moved on to it by itself. The trash
    // tapped next applies to that one.
    EXPECT_EQ(viewer.viewerIndex(), 1);
    EXPECT_EQ(photos.uploads().size(), 2U);

    // Its trash asks, removes the photo shown and closes the viewer over the editor, text kept.
    tap(u"storeLogReplyPhotoDelete"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->alerts()->isVisible(); }, 5000));
    ASSERT_TRUE(shows(u"alertButton_0"_s));
    EXPECT_EQ(item(u"alertButton_0"_s)->property("text").toString(), u"Delete Photo"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.viewerOpen(); }, 5000));
    ASSERT_EQ(photos.rows().items().size(), 1U);
    EXPECT_EQ(photos.rows().items().front().key, first.key) << "the photo shown went, not the one tapped";
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    EXPECT_EQ(item(u"storeLogReplyText"_s)->property("text").toString(), u"Drain cleared"_s);

    // Sent, the reply goes with the one photo left.
    tap(u"storeLogReplySend"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->replyEditorOpen() && !busy(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &rows = entry()->rows().items();
            const auto reply = std::find_if(rows.begin(), rows.end(), [](const StoreLogDetailRow &row) {
                return row.kind == StoreLogDetailRow::Reply && row.message == u"Drain cleared"_s;
            });
            // The count has to be exactly one. The photo removed in the viewer would turn up as a
            // second row with the same reply id.
            return reply != rows.end() && std::count_if(rows.begin(), rows.end(), [&](const StoreLogDetailRow &row) {
                return row.kind == StoreLogDetailRow::Attachment && row.replyId == reply->replyId;
            }) == 1;
        },
        20000));
}

// The counterpart for replies of an entry whose photo is refused. There the form stays open with
// its own text about photos; here the reply is stored, the editor closes, and the alert shows the
// server's "Down".
TEST_P(StoreLogsScreen, AReplysRefusedPhotoIsToldInTheErrorsOwnWords)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(putPicture(u"shelf.jpg"_s, {64, 48}, QColor(0x2E, 0x7D, 0x32)));
    // The refusal is set up for both journals before the reply exists. Its id is not known yet, so
    // the address has placeholders for the entry and the reply.
    for (const QString &journal : {u"dailylog"_s, u"staffjournal"_s})
        server.addRoute(
            testserver::Method::Post, u"/kv/rest/qtl/storelog/%1/{id}/{reply}/attachment"_s.arg(journal),
            [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
            testserver::TestServer::Access::Protected);

    tap(u"storeLogRow 2"_s);
    ASSERT_TRUE(shows(u"storeLogReplyButton"_s));
    ASSERT_TRUE(idle());
    tap(u"storeLogReplyButton"_s);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    type(u"storeLogReplyText"_s, u"Shelf fixed"_s);
    ASSERT_TRUE(shows(u"storeLogReplyAddPhoto"_s));
    tap(u"storeLogReplyAddPhoto"_s);
    ASSERT_TRUE(shows(u"storeLogPhotoChoice 0"_s));
    tap(u"storeLogPhotoChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->replyPhotos()->rows().items().size() == 1; }, 20000));

    // The reply is kept, its photo refused: the editor closes and the detail tells the server's own words in
    // the standard error alert, not the entry form's fixed photo text.
    tap(u"storeLogReplySend"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->alerts()->isVisible() && !busy(); }, 20000));
    EXPECT_FALSE(entry()->replyEditorOpen());
    EXPECT_EQ(entry()->alerts()->title(), u"Error"_s);
    EXPECT_EQ(entry()->alerts()->message(), u"Down"_s);
    EXPECT_EQ(entry()->alerts()->tintColor(), QColor::fromRgbF(0.05f, 0.64f, 0.82f)) << "the standard error alert";
    EXPECT_EQ(entry()->alerts()->waitingCount(), 0);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->alerts()->isVisible(); }, 5000));
}

// One field of the request, evaluationOrdinal, carries two different numbers: the type's id when
// an entry is created and its ordinal when the entry is edited. "Sick Day" has id 3 and ordinal 1,
// so a mix-up of the two would be seen in either request.
TEST_P(StoreLogsScreen, ANewStaffJournalEntrySendsItsTypesIdAndAnEditTheTypesOrdinal)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const auto choose = [&](const QString &row, const QString &option) {
        tap(u"formRow_"_s + row);
        ASSERT_TRUE(shows(u"storeLogChooser"_s));
        const int index = int(form()->chooserOptions().indexOf(option));
        ASSERT_GE(index, 0) << option.toStdString();
        ASSERT_TRUE(shows(u"storeLogOption "_s + QString::number(index)));
        tap(u"storeLogOption "_s + QString::number(index));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"storeLogChooser"_s)->isVisible(); }, 5000));
    };
    // Replaces the comment as a whole. The field is emptied first, so the same steps work for a
    // new entry and for one that already has a text.
    const auto write = [&](const QString &text) {
        tap(u"formRow_comment"_s);
        ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
        QQuickItem *comment = item(u"storeLogCommentText"_s);
        ASSERT_TRUE(comment);
        comment->setProperty("text", QString());
        type(u"storeLogCommentText"_s, text);
        tap(u"storeLogCommentDone"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"storeLogCommentEditor"_s)->isVisible(); }, 5000));
    };
    // Reads the field from the last request of the given method. An empty result means there was
    // no such request, and -1 that the field was missing or no whole number. The entry written
    // here has no photo, so no upload's POST falls under the same beginning of the path.
    const auto sentOrdinal = [&](const QByteArray &method) {
        std::optional<qint64> ordinal;
        for (const auto &request : server.requests())
            if (request.method == method && request.path.startsWith(u"/kv/rest/qtl/storelog/staffjournal/"_s))
                ordinal = QJsonDocument::fromJson(request.body).object().value(u"evaluationOrdinal"_s).toInteger(-1);
        return ordinal;
    };

    // "Sick Day" is the store's type 3, its first in order (ordinal 1).
    ASSERT_NO_FATAL_FAILURE(createEntryIn(1));
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    ASSERT_NO_FATAL_FAILURE(choose(u"employee"_s, u"Zoe Park"_s));
    ASSERT_NO_FATAL_FAILURE(choose(u"type"_s, u"Sick Day"_s));
    ASSERT_NO_FATAL_FAILURE(write(u"Went home with a fever"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    tap(u"storeLogFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 20000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(sentOrdinal("POST"), 3) << "a new entry names its type by the type's id";

    int index = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &row : ctl()->listRows().items())
                if (row.message == u"Went home with a fever"_s)
                    index = row.index;
            return index >= 0 && !busy();
        },
        20000));
    const auto &rows = ctl()->listRows().items();
    const auto row = std::find_if(
        rows.begin(), rows.end(), [&](const StoreLogListRow &candidate) { return candidate.index == index; });
    ASSERT_NE(row, rows.end());
    // The POST sent 3, and the server filed the entry under "Sick Day", so both sides take the
    // number of a new entry as the type's id.
    EXPECT_EQ(row->subtitle, u"Sick Day \u00B7 Sick Day"_s) << "the store filed it under the type chosen";

    // Edited, the same entry names its type by the ordinal.
    ASSERT_NO_FATAL_FAILURE(scrollListTo(u"storeLogRow "_s + QString::number(index)));
    tap(u"storeLogRow "_s + QString::number(index));
    ASSERT_TRUE(shows(u"storeLogEntryEdit"_s));
    ASSERT_TRUE(idle());
    tap(u"storeLogEntryEdit"_s);
    ASSERT_TRUE(shows(u"formRow_comment"_s));
    ASSERT_NO_FATAL_FAILURE(write(u"Went home with a fever at 11"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    tap(u"storeLogFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 20000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(sentOrdinal("PUT"), 1) << "an edit names the matched type by its ordinal";
}

// Keeps the server from answering so that the form can be looked at while it saves, then lets the
// save fail and checks that the form is usable again. Cancel is tapped in both states: without
// effect during the save, closing the form after it.
TEST_P(StoreLogsScreen, TheFormShowsItsSpinnerAndHoldsCancelWhileItSaves)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    // The server takes the entry and answers only when the test lets it; shared with the route.
    const auto held = std::make_shared<std::vector<testserver::Responder>>();
    // Moving the responder into the list leaves the request open. The shared pointer is captured
    // by value, so the list exists for as long as the route may still be called, even when a
    // failed ASSERT ends the test early.
    server.addAsyncRoute(
        testserver::Method::Post, u"/kv/rest/qtl/storelog/dailylog/"_s,
        [held](const testserver::Request &, testserver::Responder answer) { held->push_back(std::move(answer)); },
        testserver::TestServer::Access::Protected);

    ASSERT_NO_FATAL_FAILURE(createEntryIn(0));
    ASSERT_TRUE(shows(u"formRow_module"_s));
    // The spinner's item exists before any save and is hidden, so its state can be read here as
    // well as during the save and after it.
    EXPECT_FALSE(item(u"storeLogFormBusy"_s)->isVisible());
    // On a tablet the form is a sheet of 540 by 500 points over the dimmed screen; on a phone it fills the screen.
    QQuickItem *sheet = item(u"storeLogForm"_s);
    ASSERT_TRUE(sheet);
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        EXPECT_EQ(sheet->width(), 540);
        EXPECT_EQ(sheet->height(), 500);
        EXPECT_TRUE(shows(u"storeLogFormBackdrop"_s));
    } else {
        EXPECT_EQ(sheet->width(), item(u"storeLogsModuleScreen"_s)->width());
    }
    tap(u"formRow_module"_s);
    ASSERT_TRUE(shows(u"storeLogOption 0"_s));
    tap(u"storeLogOption 0"_s);
    tap(u"formRow_comment"_s);
    ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
    type(u"storeLogCommentText"_s, u"Cooler door sticks"_s);
    tap(u"storeLogCommentDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    tap(u"storeLogFormSave"_s);
    // A responder in the list is the sign that the request has reached the server and is still
    // unanswered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held->empty(); }, 20000));

    ASSERT_TRUE(shows(u"storeLogFormBusy"_s)) << "the spinner over the form while it saves";
    EXPECT_FALSE(item(u"storeLogFormCancel"_s)->isEnabled());
    EXPECT_FALSE(item(u"storeLogFormSave"_s)->isEnabled());
    tap(u"storeLogFormCancel"_s);
    EXPECT_TRUE(form()->isOpen()) << "Cancel waits for the server";

    // The refusal ends the save. The form has to return to the state before it, with the spinner
    // gone, the text kept and both buttons on, and stays open until the user cancels.
    held->front().send(testserver::Response::error(500, u"DOWN"_s, u"Down"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->request()->isBusy(); }, 20000));
    EXPECT_FALSE(item(u"storeLogFormBusy"_s)->isVisible());
    EXPECT_TRUE(form()->isOpen()) << "the form keeps what was written";
    EXPECT_EQ(form()->message(), u"Cooler door sticks"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alerts()->isVisible(); }, 5000));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->alerts()->isVisible(); }, 5000));
    EXPECT_TRUE(item(u"storeLogFormCancel"_s)->isEnabled());
    EXPECT_TRUE(item(u"storeLogFormSave"_s)->isEnabled());
    tap(u"storeLogFormCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 5000));
}

// The form's version of adding and removing photos in the viewer. The viewer belongs to the form
// here, the trash asks through the form's alerts, and no entry is saved, so the whole exchange has
// to stay on the device.
TEST_P(StoreLogsScreen, AFormsPhotoOpensWithItsTrashAndItsAddButton)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(putPicture(u"crate.jpg"_s, {64, 48}, QColor(0x2E, 0x7D, 0x32)));
    const auto pick = [&](const QString &from) {
        tap(from);
        ASSERT_TRUE(shows(u"storeLogPhotoChoice 0"_s));
        tap(u"storeLogPhotoChoice 0"_s);
    };

    ASSERT_NO_FATAL_FAILURE(createEntryIn(0));
    ASSERT_TRUE(shows(u"formRow_module"_s));
    tap(u"formRow_module"_s);
    ASSERT_TRUE(shows(u"storeLogOption 0"_s));
    tap(u"storeLogOption 0"_s);
    ASSERT_TRUE(shows(u"storeLogAddPhoto"_s));
    ASSERT_NO_FATAL_FAILURE(pick(u"storeLogAddPhoto"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->photos()->rows().items().size() == 1; }, 20000));
    const StoreLogPhotoRow first = form()->photos()->rows().items().front();

    // Tapped, the photo opens over the form, with its trash and the button adding another.
    ASSERT_TRUE(shows(u"storeLogPhotoOpen "_s + first.key));
    tap(u"storeLogPhotoOpen "_s + first.key);
    ASSERT_TRUE(shows(u"storeLogFormPhotoViewer"_s));
    PhotoAttachments &viewer = *form()->viewer();
    EXPECT_EQ(viewer.viewerCount(), 1);
    EXPECT_EQ(viewer.viewerTitle(), first.name);
    EXPECT_EQ(viewer.viewerSource(), first.source);
    ASSERT_TRUE(shows(u"storeLogFormPhotoDelete"_s));
    shot(u"formphoto"_s);

    // A photo added from the viewer is shown at once.
    ASSERT_TRUE(shows(u"storeLogFormPhotoAdd"_s));
    ASSERT_NO_FATAL_FAILURE(pick(u"storeLogFormPhotoAdd"_s));
    // The added photo becomes the one shown, at index 1, and both photos are now waiting to be
    // uploaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.viewerCount() == 2; }, 20000));
    EXPECT_EQ(viewer.viewerIndex(), 1);
    EXPECT_EQ(form()->photos()->uploads().size(), 2U);

    // Its trash asks, removes the photo shown and closes the viewer; nothing went to the server.
    tap(u"storeLogFormPhotoDelete"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alerts()->isVisible(); }, 5000));
    ASSERT_TRUE(shows(u"alertButton_0"_s));
    EXPECT_EQ(item(u"alertButton_0"_s)->property("text").toString(), u"Delete Photo"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.viewerOpen(); }, 5000));
    ASSERT_EQ(form()->photos()->rows().items().size(), 1U);
    EXPECT_EQ(form()->photos()->rows().items().front().key, first.key) << "the photo shown went, not the one tapped";
    // No request went to the address that creates daily logs, although photos were picked, shown
    // and removed, because Save was not tapped.
    EXPECT_EQ(requestsTo(u"/kv/rest/qtl/storelog/dailylog/"_s), 0);
}

// Needs a photo the server holds, so it first saves an entry with one and then opens that entry
// for an edit. From there the photo behaves differently from a picked one: it has to be fetched to
// be shown, and removing it takes a request to the server.
TEST_P(StoreLogsScreen, AnEditedEntrysStoredPhotoOpensFromTheServerInTheForm)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(putPicture(u"cart.jpg"_s, {64, 48}, QColor(0x15, 0x65, 0xC0)));

    // Her entry of this morning goes with a photo, which the server keeps.
    ASSERT_NO_FATAL_FAILURE(createEntryIn(0));
    ASSERT_TRUE(shows(u"formRow_module"_s));
    tap(u"formRow_module"_s);
    ASSERT_TRUE(shows(u"storeLogOption 0"_s));
    tap(u"storeLogOption 0"_s);
    tap(u"formRow_comment"_s);
    ASSERT_TRUE(shows(u"storeLogCommentEditor"_s));
    type(u"storeLogCommentText"_s, u"Broken cart by the door"_s);
    tap(u"storeLogCommentDone"_s);
    ASSERT_TRUE(shows(u"storeLogAddPhoto"_s));
    tap(u"storeLogAddPhoto"_s);
    ASSERT_TRUE(shows(u"storeLogPhotoChoice 0"_s));
    tap(u"storeLogPhotoChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->photos()->rows().items().size() == 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    tap(u"storeLogFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 20000));
    int index = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &row : ctl()->listRows().items())
                if (row.message == u"Broken cart by the door"_s)
                    index = row.index;
            return index >= 0 && !busy();
        },
        20000));

    // Edited, the form holds the stored photo; tapped, it is fetched and opens.
    ASSERT_TRUE(shows(u"storeLogRow "_s + QString::number(index)));
    ASSERT_NO_FATAL_FAILURE(scrollListTo(u"storeLogRow "_s + QString::number(index)));
    tap(u"storeLogRow "_s + QString::number(index));
    ASSERT_TRUE(shows(u"storeLogEntryEdit"_s));
    ASSERT_TRUE(idle());
    tap(u"storeLogEntryEdit"_s);
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->photos()->rows().items().size() == 1; }, 5000));
    const StoreLogPhotoRow stored = form()->photos()->rows().items().front();
    // Not pending, so the server has this photo. That is why the trash has to note a deletion for
    // it, where a picked photo would merely leave the draft.
    ASSERT_FALSE(stored.pending);
    // Counts reads of single attachments. The slash after "attachment" keeps out the address that
    // uploads go to, which ends without one.
    const auto fetches = [&] {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.method == "GET" && request.path.contains(u"/attachment/"_s) ? 1 : 0;
        return count;
    };
    const int before = fetches();
    ASSERT_TRUE(shows(u"storeLogPhotoOpen "_s + stored.key));
    tap(u"storeLogPhotoOpen "_s + stored.key);
    ASSERT_TRUE(shows(u"storeLogFormPhotoViewer"_s));
    ASSERT_TRUE(idle());
    PhotoAttachments &viewer = *form()->viewer();
    EXPECT_EQ(viewer.viewerTitle(), stored.name);
    QQuickItem *image = item(u"storeLogFormPhotoViewerImage"_s);
    ASSERT_TRUE(image);
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->property("status").toInt() == 1; }, 20000)) << "Image.Ready";
    EXPECT_GT(fetches(), before) << "fetched to be shown";

    // Its trash leaves the stored photo to be deleted with Save: nothing goes before.
    tap(u"storeLogFormPhotoDelete"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alerts()->isVisible(); }, 5000));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.viewerOpen(); }, 5000));
    EXPECT_TRUE(form()->photos()->rows().items().empty());
    // The photo has left the form's rows but is noted in deletions(), to be carried out with Save.
    // The loop goes over the requests of the whole test to show that no DELETE has been sent so
    // far.
    ASSERT_EQ(form()->photos()->deletions().size(), 1U);
    for (const auto &request : server.requests())
        EXPECT_NE(request.method, "DELETE") << request.path.toStdString();

    // Saved, the server keeps the change and refuses the removal: the photos' own words, and the form stays.
    server.addRoute(
        testserver::Method::Delete, u"/kv/rest/qtl/storelog/dailylog/{id}/attachment/{attachment}"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    tap(u"storeLogFormSave"_s);
    // As with a refused upload, the entry's change is saved, the form stays open and one alert
    // with the photos' own text appears. waitingCount() at 0 rules out the server's message behind
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alerts()->isVisible() && !busy(); }, 20000));
    EXPECT_EQ(form()->alerts()->title(), u"Error"_s);
    EXPECT_EQ(form()->alerts()->message(), u"The photos could not be deleted."_s);
    EXPECT_EQ(form()->alerts()->waitingCount(), 0);
    EXPECT_TRUE(form()->isOpen());
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->alerts()->isVisible(); }, 5000));
    tap(u"storeLogFormCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 5000));
}

/** The day list's row of that key; -1 when the list has none. */
int storeLogRowOf(const StoreLogListViewController *controller, const QString &key)
{
    // Keys such as "d1701" belong to the entry, while indexes belong to its place in the current
    // list. After a reload a row has to be looked up again by its key.
    for (const StoreLogListRow &row : controller->listRows().items())
        if (row.key == key)
            return row.index;
    return -1;
}

/** From the next sign-in on, the signed-in user's profile lacks that employee permission. */
void serveWithoutEmployeePermission(testserver::TestServer &server, int permission)
{
    // The directory supplies the profile that is changed below. Without one no route could be
    // built, so the function ends here and the caller's ASSERT_NO_FATAL_FAILURE notices.
    testserver::AuthDirectory *directory = testserver::AuthDirectory::of(server);
    ASSERT_TRUE(directory);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/info"_s,
        [directory, permission](const testserver::Request &request) {
            // Starts from the signed-in user's own profile at each request, so apart from the
            // permission the answer is what the store would serve. An unknown user gets 404.
            auto profile = directory->storeProfile(request.user);
            if (!profile)
                return testserver::Response::error(404, u"NO_PROFILE"_s, u"No profile"_s);
            // value() hands out copies, so the shortened list has to be put back into employeeInfo
            // and that back into the profile; without both inserts the old permissions would be
            // served. With 1102 to be dropped, a list of 1102 and 1200 becomes one of 1200.
            QJsonObject info = profile->value(u"employeeInfo"_s).toObject();
            QJsonArray kept;
            for (const QJsonValue &value : info.value(u"employeePermissions"_s).toArray())
                if (value.toInt() != permission)
                    kept.append(value);
            info.insert(u"employeePermissions"_s, kept);
            profile->insert(u"employeeInfo"_s, info);
            return testserver::Response::json(*profile);
        },
        testserver::TestServer::Access::Protected);
}

// The shell says the store changed (the data cache was purged): the day list asks the server for both
// journals' days again instead of showing the old store's.
TEST_P(StoreLogsScreen, AStoreSwitchAsksForBothJournalsAgain)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const QString daily = u"/kv/rest/qtl/storelog/dailylog"_s;
    const QString staff = u"/kv/rest/qtl/storelog/staffjournal"_s;
    // Opening the module has already asked for both journals, so the test compares with these
    // counts and not with zero.
    const int dailyAsked = requestsTo(daily);
    const int staffAsked = requestsTo(staff);
    ASSERT_GE(dailyAsked, 1);
    ASSERT_GE(staffAsked, 1);
    NotificationCenter::defaultCenter().post(ShellNotifications::revealFrontDidStoreChanged());
    // idle() is reached in this condition just when both counts have risen, so the quiet moment
    // before the new loads start cannot satisfy it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return requestsTo(daily) > dailyAsked && requestsTo(staff) > staffAsked && idle(); }, 20000));
    EXPECT_TRUE(shows(u"storeLogRow 0"_s));
}

// A user who may write only in the staff journal gets the compose menu with that one journal.
// The store does not take photos with its log entries: a form and a reply offer no photo to add.
TEST_P(StoreLogsScreen, WithoutTheStoresPhotoSettingNothingOffersToAddAPhoto)
{
    // The setting comes with the profile, so the changed route has to be there before the sign-in
    // asks for it. That is what the hook of openStoreLogs() is for.
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s, [this] {
        testserver::AuthDirectory *directory = testserver::AuthDirectory::of(server);
        ASSERT_TRUE(directory);
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/client/info"_s,
            [directory](const testserver::Request &request) {
                auto profile = directory->storeProfile(request.user);
                if (!profile)
                    return testserver::Response::error(404, u"NO_PROFILE"_s, u"No profile"_s);
                QJsonObject settings = profile->value(u"settings"_s).toObject();
                // The value is the text "false" and not a JSON boolean. The rest of the settings
                // go out as the store has them.
                settings.insert(u"enable_store_log_attachments"_s, u"false"_s);
                profile->insert(u"settings"_s, settings);
                return testserver::Response::json(*profile);
            },
            testserver::TestServer::Access::Protected);
    }));
    // A missing item and a hidden one both count as not visible.
    const auto visible = [&](const QString &name) {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    };
    ASSERT_NO_FATAL_FAILURE(createEntryIn(0));
    ASSERT_TRUE(shows(u"formRow_module"_s));
    tap(u"formRow_module"_s);
    ASSERT_TRUE(shows(u"storeLogOption 0"_s));
    tap(u"storeLogOption 0"_s);
    ASSERT_TRUE(shows(u"formRow_comment"_s)) << "the module is chosen";
    // The photo button waits for a module in any case, so its absence says something just after a
    // module was chosen. The button and the controller's canAdd() are both checked.
    EXPECT_FALSE(visible(u"storeLogAddPhoto"_s)) << "the form offers no photo";
    EXPECT_FALSE(form()->photos()->canAdd());
    tap(u"storeLogFormCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 5000));

    tap(u"storeLogRow 2"_s);
    ASSERT_TRUE(shows(u"storeLogReplyButton"_s));
    ASSERT_TRUE(idle());
    tap(u"storeLogReplyButton"_s);
    ASSERT_TRUE(shows(u"storeLogReplyEditor"_s));
    EXPECT_FALSE(visible(u"storeLogReplyAddPhoto"_s)) << "nor does a reply";
}

// On a tablet "+" opens the shared popover menu under it: "Create Entry" over a row of 44 points a journal,
// 320 wide, and no action sheet; a tap on a journal opens its form and closes the menu.
TEST_P(StoreLogsScreen, OnATabletTheCreateMenuIsTheSharedPopoverUnderThePlus)
{
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        GTEST_SKIP() << "a phone offers the journals in an action sheet";
    const auto visible = [&](const QString &name) {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    };
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    tap(u"storeLogsComposeButton"_s);
    ASSERT_TRUE(shows(u"storeLogComposeMenu"_s));
    QQuickItem *menu = item(u"ACTION_SHEET_MENU"_s);
    ASSERT_TRUE(menu);
    // The height is that of two rows of 44 points, 88 in all, one for each journal she may write
    // in.
    EXPECT_EQ(menu->width(), 320);
    EXPECT_EQ(menu->height(), 88);
    EXPECT_EQ(composeMenuRows(), (QStringList{u"Daily Logs"_s, u"Staff Journal"_s}));
    EXPECT_TRUE(showsText(item(u"storeLogComposeMenu"_s), u"Create Entry"_s));
    EXPECT_FALSE(visible(u"ACTION_SHEET_MENU_DAILY_LOGS"_s)) << "no action sheet on a tablet";
    QQuickItem *plus = item(u"storeLogsComposeButton"_s);
    // The button and the menu have different parents, so both edges are taken into scene
    // coordinates: the menu's top has to lie lower than the button's bottom.
    EXPECT_GT(
        item(u"storeLogComposeMenu"_s)->mapToScene(QPointF(0, 0)).y(), plus->mapToScene(QPointF(0, plus->height())).y())
        << "under the button it opens from";
    shot(u"compose-menu-tablet"_s);

    // Row 1 is the staff journal, as the titles compared above stand in the order daily logs,
    // staff journal.
    tap(u"popoverMenuRow_1"_s);
    ASSERT_TRUE(shows(u"storeLogForm"_s));
    EXPECT_EQ(form()->title(), u"Create Staff Journal Entry"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(u"storeLogComposeMenu"_s); }, 5000));
}

// The user is the same manager, with permission 1102 taken out of the profile. The day list then
// opens on tab 1 with a single title where two tabs would be, and the create menu still appears
// although it has just one row.
TEST_P(StoreLogsScreen, AStaffJournalOnlyUserComposesFromAMenuOfOne)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(
        u"maria.manager"_s, u"Harbour-Demo-1"_s, [this] { serveWithoutEmployeePermission(server, 1102); }));
    EXPECT_EQ(ctl()->availableTab(), 1);
    EXPECT_EQ(ctl()->selectedTab(), 1);
    ASSERT_TRUE(shows(u"storeLogsSingleTab"_s));
    EXPECT_EQ(item(u"storeLogsSingleTab"_s)->property("title").toString(), u"Staff Journal"_s);
    EXPECT_FALSE(item(u"storeLogsTabDailyLogs"_s)->isVisible());

    tap(u"storeLogsComposeButton"_s);
    ASSERT_TRUE(shows(u"storeLogComposeMenu"_s));
    QTest::qWait(100); // a menu of one that picked itself would have done so by now
    EXPECT_EQ(composeMenuRows(), QStringList{u"Staff Journal"_s}) << "no daily log without its permission";
    EXPECT_FALSE(form()->isOpen()) << "the menu comes first, as for both journals";
    shot(u"compose-one-journal"_s);
    // The staff journal is the only row here, so on a tablet it has number 0 and not 1 as in the
    // menu with both journals.
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        tap(u"popoverMenuRow_0"_s);
    else
        tap(u"ACTION_SHEET_MENU_STAFF_JOURNAL"_s);
    ASSERT_TRUE(shows(u"storeLogForm"_s));
}

// On a tablet the entry shown beside the list stands out in the list; a day without entries empties the
// detail, and so does a pull that reloads the days. A phone's rows stay white and a day without entries opens
// nothing.
TEST_P(StoreLogsScreen, TheTabletMarksTheShownEntryAndADayWithoutEntriesEmptiesTheDetail)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    const int freezer = storeLogRowOf(ctl(), u"d1701"_s);
    const int other = storeLogRowOf(ctl(), u"d1702"_s);
    ASSERT_GE(freezer, 0);
    ASSERT_GE(other, 0);
    const QColor selected = QColor::fromRgbF(0.91f, 0.94f, 0.98f);
    // What the window shows inside the row, near its top trailing corner.
    const auto colourOf = [&](int row) {
        // Reads the colour from a picture of the window, so it is the drawn result that counts.
        // The point lies 4 points in from the row's top right corner. The picture is in device
        // pixels, hence the factor: at a ratio of 2, the point (300, 100) is the pixel (600, 200).
        // A row that does not exist gives an invalid colour.
        QQuickItem *shown = item(u"storeLogRow %1"_s.arg(row));
        if (!shown)
            return QColor();
        const QPointF inside = shown->mapToScene(QPointF(shown->width() - 4, 4));
        return window->grabWindow().pixelColor((inside * window->effectiveDevicePixelRatio()).toPoint());
    };
    // The list makes its rows with the frame after the load.
    ASSERT_TRUE(shows(u"storeLogRow %1"_s.arg(freezer)));
    EXPECT_EQ(colourOf(freezer), QColor(Qt::white));

    tap(u"storeLogRow %1"_s.arg(freezer));
    ASSERT_TRUE(shows(u"storeLogReply 17011"_s));
    ASSERT_TRUE(idle());
    if (pad) {
        EXPECT_EQ(ctl()->selectedKey(), u"d1701"_s);
        // rgb() brings both colours down to 8 bits a channel. QColor holds 16, so 0.91 is kept
        // more finely than the picture's 232 of 255 and the two would not be equal directly. White
        // is the same in both, so it can be compared as it is.
        EXPECT_EQ(colourOf(freezer).rgb(), selected.rgb());
        EXPECT_EQ(colourOf(other), QColor(Qt::white));
        shot(u"tablet-selected-row"_s);

        // A pull reloads the days and empties the detail.
        QQuickItem *list = item(u"storeLogsList"_s);
        ASSERT_TRUE(list);
        const int asked = requestsTo(u"/kv/rest/qtl/storelog/dailylog"_s);
        ASSERT_NO_FATAL_FAILURE(pullListDown());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/qtl/storelog/dailylog"_s) > asked && idle(); }, 20000));
        // The days shown after a pull are a new list, so neither an open entry nor a selected key
        // may be left over from the old one.
        EXPECT_FALSE(entry()->isOpen()) << "the new list's detail waits for a row";
        EXPECT_TRUE(ctl()->selectedKey().isEmpty());
        EXPECT_EQ(colourOf(storeLogRowOf(ctl(), u"d1701"_s)), QColor(Qt::white));

        // The entry is opened once more so that the day without entries tapped below has a detail
        // to empty.
        tap(u"storeLogRow %1"_s.arg(storeLogRowOf(ctl(), u"d1701"_s)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return entry()->isOpen() && idle(); }, 20000));
    } else {
        // On a phone the list is hidden while an entry is open, so no key is kept as selected and
        // the row is white again on return.
        EXPECT_TRUE(ctl()->selectedKey().isEmpty());
        tap(u"storeLogDetailBack"_s);
        ASSERT_TRUE(shows(u"storeLogsList"_s));
        EXPECT_EQ(colourOf(freezer), QColor(Qt::white));
    }

    // A day without entries.
    int emptyDay = -1;
    // Takes the first day without entries. Which one that is depends on the demo store's days, so
    // it is looked up by kind and not by a fixed index.
    for (const StoreLogListRow &row : ctl()->listRows().items())
        if (row.kind == StoreLogListRow::EmptyDay) {
            emptyDay = row.index;
            break;
        }
    ASSERT_GE(emptyDay, 0);
    const QString emptyRow = u"storeLogEmptyDay %1"_s.arg(emptyDay);
    ASSERT_NO_FATAL_FAILURE(scrollListTo(emptyRow));
    // The tablet's row has a button over it, and tapping that closes the entry shown. On a phone
    // the same button is hidden, the tap goes to the row, and after 300 ms no entry may have
    // opened.
    if (pad) {
        ASSERT_TRUE(shows(u"storeLogEmptyDayButton %1"_s.arg(emptyDay)));
        tap(u"storeLogEmptyDayButton %1"_s.arg(emptyDay));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !entry()->isOpen(); }, 5000));
        EXPECT_TRUE(ctl()->selectedKey().isEmpty());
        EXPECT_TRUE(shows(u"storeLogDetailEmpty"_s));
    } else {
        EXPECT_FALSE(item(u"storeLogEmptyDayButton %1"_s.arg(emptyDay))->isVisible());
        tap(emptyRow);
        QTest::qWait(300);
        EXPECT_FALSE(entry()->isOpen()) << "a phone opens nothing for a day without entries";
        EXPECT_TRUE(shows(u"storeLogsList"_s));
    }
}

// A pull whose days the server refuses keeps the entries shown and opens the module's load-data banner with the
// last good load's date: the list's own on a phone, the front's on a tablet.
TEST_P(StoreLogsScreen, AFailedPullKeepsTheEntriesAndTheBannerDatesTheLastLoad)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    const auto bannerText = [&] {
        QQuickItem *shown = item(u"loadDataErrorDescription"_s);
        return shown && shown->isVisible() ? shown->property("text").toString() : QString();
    };
    EXPECT_TRUE(bannerText().isEmpty()) << "a fresh list shows no banner";
    const int freezer = storeLogRowOf(ctl(), u"d1701"_s);
    ASSERT_GE(freezer, 0);
    ASSERT_TRUE(ctl()->model().dataLoadDate());
    // Turned into text before the failing pull. The failed load must not move the date, and the
    // banner is compared with this text below.
    const QString lastLoad
        = KVDateTimeFormatter::initMonthDayYearHourMinutePeriod3().stringFromDate(*ctl()->model().dataLoadDate());

    const int asked = requestsTo(u"/kv/rest/qtl/storelog/dailylog"_s);
    // Just the daily log's days are refused, and the staff journal's address is left as it was.
    // One journal that fails is enough for the banner to open.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/storelog/dailylog"_s,
        [](const testserver::Request &) { return testserver::Response::error(503, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(pullListDown());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/qtl/storelog/dailylog"_s) > asked && idle(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bannerText().isEmpty(); }, 5000));
    EXPECT_EQ(bannerText(), u"Last Updated "_s + lastLoad);
    // The list has a banner of its own that takes up height on a phone. On a tablet that height
    // stays 0 although the text was found, because the banner shown there is the front's.
    EXPECT_EQ(ctl()->loadDataErrorView()->height() > 0, !pad) << "a tablet opens the front's banner instead";
    EXPECT_EQ(storeLogRowOf(ctl(), u"d1701"_s), freezer) << "the entries held stay";
    ASSERT_TRUE(shows(u"storeLogRow %1"_s.arg(freezer)));
    shot(u"load-error-banner"_s);
}

// The day list's pull: an arrow turns in the gap above the rows over the last load's date, and a finger that
// lifts with the rows 60 points down reloads the days; at 59 points nothing is asked.
TEST_P(StoreLogsScreen, APullOfSixtyPointsReloadsTheDaysAndFiftyNineDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(openStoreLogs(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    QQuickItem *list = item(u"storeLogsList"_s);
    ASSERT_TRUE(list);
    // The distance of a pull is counted from where the list rests, so it has to be at its top
    // before the first pull and again before the second.
    ASSERT_TRUE(test::restsAtTop(list));
    const QString dailyLogs = u"/kv/rest/qtl/storelog/dailylog"_s;
    const int asked = requestsTo(dailyLogs);
    const auto arrowTurn = [&] { return test::refreshArrowTurn(window->contentItem()); };
    const auto updatedLine = [&] { return test::refreshUpdatedLine(window->contentItem()); };

    // The phone's day list lays out rows it had only guessed while it is pulled, which moves its origin by
    // fractions of a point on a busy machine: the whole-point pulls to the 59/60 edge are held on the tablet
    // (the same control); the phone's finger pulls far past it once.
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        // One point short of the edge, the arrow has made 43 of the 44 parts of its half turn, 180
        // x 43 / 44 or about 175.9 degrees; at 60 points it has made the full 180. The turn is
        // read while the list is pulled down.
        ASSERT_TRUE(test::pullDownBy(window, list, 59, [&] {
            EXPECT_NEAR(arrowTurn(), 180.0 * 43 / 44, 1e-6);
            EXPECT_TRUE(updatedLine().startsWith(u"Updated "_s)) << updatedLine().toStdString();
        }));
        ASSERT_TRUE(test::restsAtTop(list));
        // A request that should not come cannot be waited for, so the list gets 300 ms to start
        // one before the count is compared.
        QTest::qWait(300);
        EXPECT_EQ(requestsTo(dailyLogs), asked) << "59 points ask for nothing";

        ASSERT_TRUE(test::pullDownBy(window, list, 60, [&] {
            EXPECT_NEAR(arrowTurn(), 180.0, 1e-6);
            shot(u"pull-to-refresh"_s);
        }));
    } else {
        test::pullDown(window, list);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(dailyLogs) > asked && idle(); }, 20000));
    // Exactly one more request than at the start. On the tablet two pulls were made, and the
    // shorter of them adds nothing to the count.
    EXPECT_EQ(requestsTo(dailyLogs), asked + 1) << "one reload";
}

// Runs the tests above once with the phone layout and once with the tablet layout. GetParam()
// gives them the layout, whose idiom decides which of the two behaviours a test expects.
INSTANTIATE_TEST_SUITE_P(
    Devices, StoreLogsScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv::test
