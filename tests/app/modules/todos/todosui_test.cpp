// Drives the real app offscreen against the demo store: the demo employee opens To-Dos from the side menu
// and finds his to-dos in their sections by due day, opens the one his manager assigned him with its photo
// and comment and adds a comment, and offline finds it as last loaded; completes one with a double tap that
// writes once; creates one with an alert and a weekly recurrence made in the editor, whose alert waits in
// the local notifications; edits to-dos from their detail within his rights and deletes one from the edit
// form; picks ten photos at most, whose upload stops at the first failure; changes and deletes to-dos from
// their rows' swipe within his rights; and follows links.

#include "todosscreentest.h"
#include "app/support/pictures.h"

#include "todos/todophotos.h"

#include "mobilecore/util/notificationcenter.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "shell/devicelinks/devicelinks.h"
#include "shell/shiftlocation/localnotifications.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/shellnotifications.h"
#include "support/pinnedmoment.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/testenv.h"

#include "foundation/deviceenvironment.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimeZone>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QUrl>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ToDosPlugin)

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

class ToDosScreen : public ToDosScreenTest {
protected:
    /** The rows as "section kind id" lines, headers and placeholders included. */
    /** The list's row of the to-do; an empty row when there is none. */
    [[nodiscard]] todos::ToDoListRow listRow(qint64 toDoId) const
    {
        for (const todos::ToDoListRow &row : ctl()->listRows().items())
            if (row.kind == todos::ToDoListRow::toDo && row.toDoId == toDoId)
                return row;
        return {};
    }

    [[nodiscard]] QStringList listShape() const
    {
        QStringList shape;
        for (const todos::ToDoListRow &row : ctl()->listRows().items())
            shape << u"%1 %2 %3"_s.arg(row.section).arg(row.kind).arg(row.toDoId);
        return shape;
    }

    /** A finger's swipe to the left across the row. */
    void swipeLeft(const QString &rowName)
    {
        QQuickItem *row = item(rowName);
        ASSERT_TRUE(row) << rowName.toStdString();
        const QPoint from = row->mapToScene(QPointF(row->width() - 30, row->height() / 2)).toPoint();
        QTest::mouseMove(window, from, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from - QPoint(step * 15, 0), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(150, 0), 16);
    }

    [[nodiscard]] bool listsToDo(qint64 id) const
    {
        return std::ranges::any_of(
            ctl()->listRows().items(), [id](const todos::ToDoListRow &row) { return row.toDoId == id; });
    }

    /** "Add Photo", scrolled to as the form grows, then the `index`th picture of the chooser. */
    void pickPicture(int index)
    {
        ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"toDoAddPhoto"_s));
        tap(u"toDoAddPhoto"_s);
        ASSERT_TRUE(shows(u"toDoPhotoChoice %1"_s.arg(index)));
        tap(u"toDoPhotoChoice %1"_s.arg(index));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->photos()->chooserOpen(); }, 5000));
    }

    /** The item lies whole where the user sees it: inside the open form and the window. */
    [[nodiscard]] bool inForm(const QString &objectName) const
    {
        QQuickItem *page = item(u"toDoForm"_s);
        QQuickItem *target = item(objectName);
        if (!page || !target || !target->isVisible())
            return false;
        const QRectF shown = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()))
                                 .intersected(QRectF(0, 0, window->width(), window->height()));
        return shown.contains(target->mapRectToScene(QRectF(0, 0, target->width(), target->height())));
    }

    /** Selects the whole text of the field and types `text` over it. */
    void retype(const QString &fieldName, const QString &text)
    {
        QQuickItem *field = item(fieldName);
        ASSERT_TRUE(field) << fieldName.toStdString();
        field->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    /** Whether the app's analytics log holds `text` past `from` bytes, once it has been written out. */
    [[nodiscard]] static bool analyticsLogShows(const QByteArray &text, qint64 from = 0)
    {
        const QString path
            = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s);
        return QTest::qWaitFor(
            [&] {
                QFile log(path);
                return log.open(QIODevice::ReadOnly) && log.seek(from) && log.readAll().contains(text);
            },
            10000);
    }
    [[nodiscard]] static qint64 analyticsLogSize()
    {
        return QFileInfo(
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s))
            .size();
    }

    [[nodiscard]] int writesTo(const QString &path) const
    {
        int count = 0;
        for (const auto &write : testserver::ToDoBook::of(const_cast<testserver::TestServer &>(server))->writes())
            count += write.path == path ? 1 : 0;
        return count;
    }
};

TEST_P(ToDosScreen, ListInSectionsAndTheDetailWithPhotoAndComments)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    // The list models stay consistent through every change the test makes.
    const QAbstractItemModelTester rowsTester(
        ctl()->rowsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModelTester commentsTester(
        detail()->commentsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModelTester photosTester(
        detail()->photosModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(ctl()->moduleTitle(), u"To-Do"_s);
    EXPECT_TRUE(ctl()->offersAssignedSegment());
    // His own is due today, his manager's tomorrow (this work week while days of it are left), the
    // recurring one in nine days.
    const bool weekLeft = ctl()->remainingDays() > 0;
    const QStringList expected = weekLeft
        ? QStringList{u"0 0 0"_s, u"0 1 951"_s, u"1 0 0"_s, u"1 1 952"_s, u"2 0 0"_s, u"2 1 953"_s}
        : QStringList{u"0 0 0"_s, u"0 1 951"_s, u"2 0 0"_s, u"2 1 952"_s, u"2 1 953"_s};
    EXPECT_EQ(listShape(), expected);
    ASSERT_TRUE(shows(u"toDoRow 951"_s));
    EXPECT_FALSE(ctl()->listRows().items().at(0).title.isEmpty()) << "the Today header reads the store's day";
    // What the headers, the role lines and the filter read.
    QStringList headers;
    for (const todos::ToDoListRow &row : ctl()->listRows().items())
        if (row.kind == todos::ToDoListRow::header && row.section > 0)
            headers << row.title;
    const QStringList expectedHeaders
        = weekLeft ? QStringList{u"THIS WORK WEEK"_s, u"LATER"_s} : QStringList{u"LATER"_s};
    EXPECT_EQ(headers, expectedHeaders);
    EXPECT_EQ(listRow(952).roleText, u"Assigned by"_s);
    EXPECT_EQ(listRow(952).nameText, u"Maria Alvarez"_s);
    EXPECT_EQ(ctl()->filterTitles(),
        (QStringList{u"Show All"_s, u"Overdue"_s, u"Not Started"_s, u"In Progress"_s, u"High Priority"_s}));
    shot(u"list"_s);

    // The ones he assigned to others.
    tap(u"toDoSegment 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->segment() == 1; }, 5000));
    ASSERT_TRUE(shows(u"toDoRow 954"_s));
    EXPECT_FALSE(ctl()->listRows().items().at(ctl()->listRows().items().size() - 1).canComplete);
    tap(u"toDoSegment 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->segment() == 0; }, 5000));

    // The manager's to-do: its photo comes from the web, its comment is listed, and his comment joins it.
    ASSERT_TRUE(shows(u"toDoRow 952"_s));
    tap(u"toDoRow 952"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->toDoId() == 952 && !detail()->request()->isBusy(); }, 20000));
    ASSERT_TRUE(shows(u"toDoDetailSubject"_s));
    EXPECT_EQ(detail()->subject(), u"Wipe down the walk-in cooler shelves"_s);
    EXPECT_FALSE(detail()->offline());
    EXPECT_FALSE(detail()->canDelete()) << "only its creator deletes it";
    ASSERT_EQ(detail()->commentRows().items().size(), 1);
    EXPECT_EQ(detail()->commentRows().items().at(0).author, u"Maria Alvarez"_s);
    // The comment shows in the shared comment row: the writer, the text and the time on labels of their own.
    ASSERT_TRUE(shows(u"toDoComment 0"_s));
    {
        QQuickItem *row = item(u"toDoComment 0"_s);
        const auto label = [row](const QString &name) {
            QQuickItem *found = test::findItem(row, name);
            return found && found->isVisible() ? found->property("text").toString() : QString();
        };
        EXPECT_EQ(label(u"commenterNameLabel"_s), u"Maria Alvarez"_s);
        EXPECT_EQ(label(u"commentBodyLabel"_s), detail()->commentRows().items().at(0).text);
        EXPECT_EQ(label(u"commentDateLabel"_s), detail()->commentRows().items().at(0).dateText);
        EXPECT_FALSE(label(u"commentDateLabel"_s).isEmpty());
        EXPECT_TRUE(test::findItem(row, u"commentSeparator"_s));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &photos = detail()->photoRows().items();
            return photos.size() == 1 && photos.at(0).source.startsWith(u"http://127.0.0.1"_s);
        },
        20000));
    ASSERT_TRUE(shows(u"toDoPhoto 71"_s));
    shot(u"detail"_s);

    ASSERT_NO_FATAL_FAILURE(type(u"toDoCommentField"_s, u"Top shelf done"_s));
    tap(u"toDoCommentSend"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->commentRows().items().size() == 2; }, 20000));
    ASSERT_TRUE(shows(u"toDoComment 1"_s));
    EXPECT_EQ(detail()->commentRows().items().at(1).text, u"Top shelf done"_s);
    EXPECT_EQ(writesTo(u"/kv/rest/qtl/new/todo/952/comment"_s), 1);
    shot(u"detail-comment"_s);

    // Its assignee moves it on from the detail's status menu.
    ASSERT_TRUE(shows(u"toDoDetailStatus 2"_s));
    tap(u"toDoDetailStatus 2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->statusValue() == 2; }, 20000));
    EXPECT_EQ(book().toDo(952)->value(u"status"_s).toInt(), 2);
    EXPECT_TRUE(listRow(952).statusText.startsWith(u"Completed "_s)) << listRow(952).statusText.toStdString();
    tap(u"toDoDetailBack"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen(); }, 5000));
}

TEST_P(ToDosScreen, TheDetailsCommentsTakeTheSharedHeaderAndItsEmptyRowWithoutTheHint)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    // His own to-do has no comments: under the shared header, the shared empty row with its hint hidden.
    ASSERT_TRUE(shows(u"toDoRow 951"_s));
    tap(u"toDoRow 951"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->toDoId() == 951 && !detail()->request()->isBusy(); }, 20000));
    ASSERT_TRUE(shows(u"toDoDetailSubject"_s));
    ASSERT_TRUE(detail()->commentRows().items().isEmpty());
    QQuickItem *header = item(u"toDoCommentsHeader"_s);
    ASSERT_TRUE(header) << "the detail draws a comments title of its own";
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->height(), 24);
    QQuickItem *title = test::findItem(header, u"commentsTitleLabel"_s);
    EXPECT_EQ(title->property("text").toString(), QCoreApplication::translate("Localizable", "COMMENTS"));
    EXPECT_EQ(title->property("color").value<QColor>().name(), u"#888c90"_s) << "the to-dos' grey of labels";
    ASSERT_TRUE(shows(u"toDoNoComments"_s));
    QQuickItem *none = item(u"toDoNoComments"_s);
    EXPECT_EQ(none->height(), 44);
    QQuickItem *hint = test::findItem(none, u"noCommentsHint"_s);
    ASSERT_TRUE(hint) << "the detail says there are no comments in a line of its own";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hint->isVisible(); }, 5000)) << "the detail hides the hint";
    shot(u"detail-no-comments"_s);

    // His comment replaces the empty row.
    ASSERT_NO_FATAL_FAILURE(type(u"toDoCommentField"_s, u"Napkins are in"_s));
    tap(u"toDoCommentSend"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->commentRows().items().size() == 1; }, 20000));
    ASSERT_TRUE(shows(u"toDoComment 0"_s));
    EXPECT_FALSE(none->isVisible());
}

TEST_P(ToDosScreen, OfflineTheDetailShowsTheHeldCopyAndAsksTheServerNothing)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_TRUE(shows(u"toDoRow 952"_s));

    // The network goes after the lists were loaded.
    auto *path = new ManualPathSource; // owned by the bridge
    ReachabilityBridge::shared().setPathSource(std::unique_ptr<NetworkPathSource>(path));
    path->setPath({NetworkPath::Status::unsatisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return !ReachabilityBridge::shared().isReachable(); }, 5000));

    tap(u"toDoRow 952"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    EXPECT_TRUE(detail()->offline()) << "what shows is the copy from the last list load";
    ASSERT_TRUE(shows(u"toDoDetailOffline"_s));
    ASSERT_TRUE(shows(u"toDoDetailSubject"_s));
    EXPECT_EQ(item(u"toDoDetailSubject"_s)->property("text").toString(), u"Wipe down the walk-in cooler shelves"_s);
    EXPECT_FALSE(detail()->alerts()->isVisible()) << "offline is no failure to report";
    EXPECT_EQ(requestsMatching("GET", u"/kv/rest/qtl/new/todo/952"_s), 0);
    EXPECT_EQ(requestsMatching("GET", u"/kv/rest/qtl/new/todo/952/attachment"_s), 0) << "no photo asked for";
    shot(u"detail-offline"_s);

    // Back online, the next opening loads it from the server and drops the notice.
    tap(u"toDoDetailBack"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen(); }, 5000));
    path->setPath({NetworkPath::Status::satisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return ReachabilityBridge::shared().isReachable(); }, 5000));
    tap(u"toDoRow 952"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    EXPECT_FALSE(detail()->offline());
    EXPECT_GE(requestsMatching("GET", u"/kv/rest/qtl/new/todo/952"_s), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"toDoDetailOffline"_s)->isVisible(); }, 5000));
}

TEST_P(ToDosScreen, CompleteWritesOnceAndCreateWithAlertAndRecurrence)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());

    // Two taps while the write is on its way: one write; the row then reads complete. The server holds its
    // answer until the second tap has landed, however fast it would answer.
    ASSERT_TRUE(shows(u"toDoComplete 951"_s));
    // A tablet's pane loaded the first to-do by itself already.
    const int detailLoads = requestsMatching("GET", u"/kv/rest/qtl/new/todo/951"_s);
    book().holdAnswers();
    tap(u"toDoComplete 951"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return book().heldAnswers() == 1; }, 20000));
    tap(u"toDoComplete 951"_s);
    book().releaseAnswers();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model().findCachedToDoItemWithID(951)->status == older::ToDoItemDTO::completeStatus; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->request()->isBusy(); }, 20000));
    EXPECT_EQ(writesTo(u"/kv/rest/qtl/new/todo/951/status"_s), 1);
    EXPECT_EQ(requestsMatching("GET", u"/kv/rest/qtl/new/todo/951"_s), detailLoads)
        << "the busy button takes the second tap: it does not reach the row beneath";
    ASSERT_TRUE(shows(u"toDoStatus 951"_s));
    shot(u"completed"_s);
    // Its detail says when it was completed, as its row does, in the same grey.
    const QString rowStatus = item(u"toDoStatus 951"_s)->property("text").toString();
    EXPECT_TRUE(rowStatus.startsWith(u"Completed "_s)) << rowStatus.toStdString();
    tap(u"toDoRow 951"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->toDoId() == 951 && !detail()->request()->isBusy(); }, 20000));
    ASSERT_TRUE(shows(u"toDoDetailStatus"_s));
    EXPECT_EQ(item(u"toDoDetailStatus"_s)->property("text").toString(), rowStatus);
    EXPECT_EQ(item(u"toDoDetailStatus"_s)->property("color").value<QColor>(), QColor(u"#B0B0B0"_s));
    EXPECT_FALSE(item(u"toDoDetailOverdue"_s)->isVisible()) << "never for a completed to-do";
    if (isPhone()) {
        tap(u"toDoDetailBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen(); }, 5000));
    }

    // The form: Done waits for a subject.
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    EXPECT_FALSE(form()->canSave());
    ASSERT_NO_FATAL_FAILURE(type(u"toDoSubjectField"_s, u"Mop the back hall"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    EXPECT_EQ(form()->subject(), u"Mop the back hall"_s);

    // The hours offer 1 to 23; the alert set is half an hour before the due time, an hour from now.
    tap(u"formRow_alert"_s);
    ASSERT_TRUE(shows(u"toDoAlertPicker"_s));
    tap(u"toDoAlertUnit 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alertUnit() == 1; }, 5000));
    EXPECT_EQ(form()->alertNumberTexts().first(), u"1"_s);
    EXPECT_EQ(form()->alertNumberTexts().size(), 23);
    tap(u"toDoAlertUnit 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alertUnit() == 0; }, 5000));
    {
        // The panel's buttons are the app's capsules, the chosen unit and Done in the primary colour.
        const auto frameOf = [&](const QString &name) { return test::findItem(item(name), u"buttonFrame"_s); };
        for (const QString &name :
            {u"toDoAlertUnit 0"_s, u"toDoAlertUnit 1"_s, u"toDoAlertRemove"_s, u"toDoAlertDone"_s, u"toDoAddPhoto"_s}) {
            QQuickItem *frame = frameOf(name);
            ASSERT_TRUE(frame) << name.toStdString() << " is drawn as the app's buttons are";
            EXPECT_GT(frame->property("radius").toDouble(), 0) << name.toStdString();
        }
        EXPECT_EQ(frameOf(u"toDoAlertUnit 0"_s)->property("color").value<QColor>(),
            frameOf(u"toDoAlertDone"_s)->property("color").value<QColor>());
        EXPECT_NE(frameOf(u"toDoAlertUnit 0"_s)->property("color").value<QColor>(),
            frameOf(u"toDoAlertUnit 1"_s)->property("color").value<QColor>())
            << "the chosen unit stands out";
        // The bar's Cancel and Done read white on its blue.
        for (const QString &name : {u"toDoFormCancel"_s, u"toDoFormDone"_s}) {
            auto *label = item(name) ? item(name)->property("contentItem").value<QQuickItem *>() : nullptr;
            ASSERT_TRUE(label) << name.toStdString();
            EXPECT_EQ(label->property("color").value<QColor>(), QColor(Qt::white)) << name.toStdString();
        }
    }
    // Thirty minutes: the number turned up from 0 by the keyboard.
    QQuickItem *number = item(u"toDoAlertNumber"_s);
    ASSERT_TRUE(number);
    number->forceActiveFocus();
    for (int step = 0; step < 30; ++step)
        QTest::keyClick(window, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alertRow() == 30; }, 5000));
    // The kit's stepper reads the number with its unit; its plus and minus take a tap each way.
    EXPECT_EQ(test::readAsScreenReader(number).name, u"Minutes, 30"_s);
    tap(u"toDoAlertNumberIncrease"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alertRow() == 31; }, 5000));
    tap(u"toDoAlertNumberDecrease"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alertRow() == 30; }, 5000));
    shot(u"alert"_s);
    tap(u"toDoAlertDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->alertPickerOpen(); }, 5000));
    EXPECT_EQ(form()->form()->row(u"alert"_s)->value, u"30 minutes before"_s);

    // Weekly on Sunday, Monday and Wednesday.
    tap(u"formRow_recurrence"_s);
    ASSERT_TRUE(shows(u"toDoRecurrenceEditor"_s));
    tap(u"toDoRecurrenceKind 1"_s);
    ASSERT_TRUE(shows(u"toDoRecurrenceWeekday 2"_s));
    tap(u"toDoRecurrenceWeekday 2"_s);
    tap(u"toDoRecurrenceWeekday 4"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->days() == QList<int>({1, 2, 4}); }, 5000));
    shot(u"recurrence"_s);
    // Ending on a date: a year ahead at first, then the 15th of next month chosen on the month grid.
    const QTimeZone zone("America/New_York");
    const QDate today = QDateTime::fromMSecsSinceEpoch(qint64(Instant::now().toUDate()), zone).date();
    tap(u"toDoRecurrenceEndOn"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->endsOnDate(); }, 5000));
    EXPECT_EQ(editor()->endText(), today.addYears(1).toString(u"MMMM d, yyyy"_s));
    // Its month grid opens at once.
    ASSERT_TRUE(shows(u"datePickerPage"_s));
    tap(u"datePickerNextMonth"_s);
    // The grid opened on the month a year ahead.
    const QDate ends = today.addYears(1).addMonths(1);
    ASSERT_TRUE(shows(u"datePickerDay_15"_s));
    tap(u"datePickerDay_15"_s);
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->endDatePicker(); }, 5000));
    EXPECT_EQ(editor()->endText(), QDate(ends.year(), ends.month(), 15).toString(u"MMMM d, yyyy"_s));
    tap(u"toDoRecurrenceDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->isOpen(); }, 5000));
    EXPECT_TRUE(form()->form()->row(u"recurrence"_s)->value.startsWith(u"Repeats every week on Sun, Mon & Wed."_s));
    // A comment written here waits for the to-do; spaces alone are no comment.
    ASSERT_TRUE(shows(u"toDoFormNoComments"_s));
    {
        // The form's comments open with the shared header, and with none the shared empty row says so.
        QQuickItem *header = item(u"toDoFormCommentsHeader"_s);
        ASSERT_TRUE(header) << "the form draws a comments title of its own";
        EXPECT_EQ(header->height(), 24);
        EXPECT_EQ(test::findItem(header, u"commentsTitleLabel"_s)->property("text").toString(),
            QCoreApplication::translate("Localizable", "COMMENTS"));
        QQuickItem *none = item(u"toDoFormNoComments"_s);
        EXPECT_EQ(none->height(), 44);
        QQuickItem *hint = test::findItem(none, u"noCommentsHint"_s);
        ASSERT_TRUE(hint) << "the form says there are no comments in a line of its own";
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->property("text").toString(), QCoreApplication::translate("Localizable", "No comments yet"));
    }
    ASSERT_NO_FATAL_FAILURE(type(u"toDoFormCommentField"_s, u"   "_s));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(form()->commentRows().items().isEmpty());
    ASSERT_NO_FATAL_FAILURE(retype(u"toDoFormCommentField"_s, u"Use the yellow bucket"_s));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(shows(u"toDoFormComment 0"_s));
    EXPECT_EQ(form()->commentRows().items().at(0).text, u"Use the yellow bucket"_s);
    EXPECT_EQ(form()->commentRows().items().at(0).author, u"Eric Chen"_s);
    // The form lists it in the shared comment row too.
    QQuickItem *written = test::findItem(item(u"toDoFormComment 0"_s), u"commenterNameLabel"_s);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->property("text").toString(), u"Eric Chen"_s);
    shot(u"form"_s);

    QSignalSpy created(form(), &todos::ToDoFormViewController::created);
    tap(u"toDoFormDone"_s);
    ASSERT_TRUE(created.count() > 0 || created.wait(20000));
    const qint64 id = created.at(0).at(0).toLongLong();
    const auto kept = book().toDo(id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value(u"subject"_s).toString(), u"Mop the back hall"_s);
    const QJsonObject weekly = kept->value(u"recur"_s).toObject().value(u"weekly"_s).toObject();
    EXPECT_EQ(weekly.value(u"days"_s).toArray(), QJsonArray({1, 2, 4}));
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(weekly.value(u"endDate"_s).toDouble()), zone).date(),
        QDate(ends.year(), ends.month(), 15));
    EXPECT_EQ(kept->value(u"reminderSetting"_s).toObject(), QJsonObject({{u"unit"_s, u"Minute"_s}, {u"value"_s, 30}}));
    const QJsonArray comments = kept->value(u"comment"_s).toArray();
    ASSERT_EQ(comments.size(), 1) << "the comment went inside the new to-do";
    EXPECT_EQ(comments.at(0).toObject().value(u"text"_s).toString(), u"Use the yellow bucket"_s);
    EXPECT_EQ(writesTo(u"/kv/rest/qtl/new/todo/%1/comment"_s.arg(id)), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().findCachedToDoItemWithID(id).has_value(); }, 20000));
    bool scheduled = false;
    for (const auto &alert : graph->deviceLinks().localNotifications().pendingNotificationRequests())
        scheduled = scheduled || alert.identifier == u"todo-%1"_s.arg(id);
    EXPECT_TRUE(scheduled) << "its alert waits in the local notifications";
    ASSERT_TRUE(shows(u"toDoRow %1"_s.arg(id)));
    shot(u"created"_s);
}

TEST_P(ToDosScreen, EditFromTheDetailSendsTheChangesWithinTheUsersRights)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());

    // His own to-do: he may change all but who takes it and how it recurs.
    ASSERT_TRUE(shows(u"toDoRow 951"_s));
    tap(u"toDoRow 951"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    ASSERT_TRUE(shows(u"toDoEditButton"_s));
    tap(u"toDoEditButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    EXPECT_TRUE(form()->editing());
    EXPECT_EQ(form()->subject(), u"Restock the napkin station"_s);
    EXPECT_TRUE(form()->canSave()) << "an edit starts savable";
    EXPECT_TRUE(form()->canDelete());
    EXPECT_EQ(form()->form()->row(u"assignee"_s)->title, u"Assigned By"_s);
    EXPECT_FALSE(form()->form()->row(u"assignee"_s)->enabled);
    EXPECT_FALSE(form()->form()->row(u"recurrence"_s)->enabled);
    EXPECT_EQ(form()->form()->row(u"alert"_s)->value, u"30 minutes before"_s) << "the alert as it was set";
    // Status: not started to in progress; priority: normal to low.
    tap(u"formRow_status"_s);
    tap(u"formRow_priority"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return form()->form()->row(u"status"_s)->value == u"In Progress"_s
                && form()->form()->row(u"priority"_s)->value == u"Low"_s;
        },
        5000));
    // Emptying the subject takes Done away again.
    ASSERT_NO_FATAL_FAILURE(retype(u"toDoSubjectField"_s, u"  "_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->canSave(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(retype(u"toDoSubjectField"_s, u"Restock the napkins"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->canSave(); }, 5000));
    EXPECT_EQ(form()->subject(), u"Restock the napkins"_s);
    // A comment written here goes after the changes.
    ASSERT_NO_FATAL_FAILURE(type(u"toDoFormCommentField"_s, u"Second shelf too"_s));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->commentRows().items().isEmpty(); }, 5000));
    EXPECT_EQ(form()->commentRows().items().back().text, u"Second shelf too"_s);
    shot(u"edit"_s);

    const qsizetype writesBeforeDone = book().writes().size();
    QSignalSpy updated(form(), &todos::ToDoFormViewController::updated);
    tap(u"toDoFormDone"_s);
    ASSERT_TRUE(updated.count() > 0 || updated.wait(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 5000));
    QStringList sent;
    for (qsizetype i = writesBeforeDone; i < book().writes().size(); ++i)
        sent << book().writes().at(i).path;
    EXPECT_EQ(sent, (QStringList{u"/kv/rest/qtl/new/todo/951"_s, u"/kv/rest/qtl/new/todo/951/comment"_s}));
    const auto kept = book().toDo(951);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value(u"subject"_s).toString(), u"Restock the napkins"_s);
    EXPECT_EQ(kept->value(u"status"_s).toInt(), 1);
    EXPECT_EQ(kept->value(u"priority"_s).toInt(), 1);
    EXPECT_EQ(kept->value(u"reminderSetting"_s).toObject(), QJsonObject({{u"unit"_s, u"Minute"_s}, {u"value"_s, 30}}));
    EXPECT_TRUE(detail()->isOpen());
    EXPECT_EQ(detail()->subject(), u"Restock the napkins"_s) << "the detail shows what the server holds";
    EXPECT_TRUE(detail()->lines().contains(u"Priority: Low"_s));
    shot(u"edited"_s);
    tap(u"toDoDetailBack"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen(); }, 5000));

    // His manager's: he changes its status and alert only, and Cancel sends nothing.
    ASSERT_TRUE(shows(u"toDoRow 952"_s));
    tap(u"toDoRow 952"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    tap(u"toDoEditButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    EXPECT_FALSE(form()->canDelete());
    EXPECT_FALSE(form()->subjectEditable());
    ASSERT_NO_FATAL_FAILURE(type(u"toDoSubjectField"_s, u"Mop"_s));
    EXPECT_EQ(item(u"toDoSubjectField"_s)->property("text").toString(), u"Wipe down the walk-in cooler shelves"_s);
    EXPECT_EQ(form()->subject(), u"Wipe down the walk-in cooler shelves"_s);
    EXPECT_FALSE(form()->form()->row(u"due"_s)->enabled);
    EXPECT_FALSE(form()->form()->row(u"priority"_s)->enabled);
    EXPECT_TRUE(form()->form()->row(u"status"_s)->enabled);
    EXPECT_TRUE(form()->form()->row(u"alert"_s)->enabled);
    EXPECT_EQ(form()->form()->row(u"notify"_s), nullptr) << "the switch is the creator's";
    tap(u"formRow_priority"_s);
    EXPECT_EQ(form()->form()->row(u"priority"_s)->value, u"High"_s);
    const int writesBefore = writesTo(u"/kv/rest/qtl/new/todo/952"_s);
    tap(u"toDoFormCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 5000));
    EXPECT_EQ(writesTo(u"/kv/rest/qtl/new/todo/952"_s), writesBefore);
}

TEST_P(ToDosScreen, AssignedToOpensAChooserOfThePeopleWhoTakeToDos)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"toDoSubjectField"_s, u"Sweep the loading bay"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->form()->row(u"assignee"_s)->enabled; }, 20000));
    EXPECT_EQ(form()->form()->row(u"assignee"_s)->value, u"Eric Chen"_s) << "a new to-do is his own";

    // The people who take to-dos, by name, he himself marked.
    tap(u"formRow_assignee"_s);
    ASSERT_TRUE(shows(u"chooserPage"_s));
    ASSERT_TRUE(shows(u"chooserCheck1"_s));
    EXPECT_TRUE(showsText(item(u"chooserRow1"_s), u"Eric Chen"_s));
    ASSERT_TRUE(showsText(item(u"chooserRow3"_s), u"Lena Hoffmann"_s));
    shot(u"assignee-chooser"_s);
    tap(u"chooserRow3"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->assigneeChooser(); }, 5000));
    EXPECT_EQ(form()->form()->row(u"assignee"_s)->value, u"Lena Hoffmann"_s) << "the one tapped, not the next";

    // Back again without a choice changes nothing.
    tap(u"formRow_assignee"_s);
    ASSERT_TRUE(shows(u"chooserCheck3"_s));
    tap(u"chooserBackButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->assigneeChooser(); }, 5000));
    EXPECT_EQ(form()->form()->row(u"assignee"_s)->value, u"Lena Hoffmann"_s);

    QSignalSpy created(form(), &todos::ToDoFormViewController::created);
    tap(u"toDoFormDone"_s);
    ASSERT_TRUE(created.count() > 0 || created.wait(20000));
    const auto kept = book().toDo(created.at(0).at(0).toLongLong());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value(u"assigneeId"_s).toInteger(), 507);
    // It is in the list of those he assigned to others.
    tap(u"toDoSegment 1"_s);
    ASSERT_TRUE(shows(u"toDoRow %1"_s.arg(created.at(0).at(0).toLongLong())));
}

TEST_P(ToDosScreen, AnOverdueToDoIsMovedOnTheMonthGrid)
{
    // One of his own, due yesterday at 9:00 in the store.
    ASSERT_NO_FATAL_FAILURE(startApp(u"todos"_s, false));
    const QTimeZone store("America/New_York");
    const QDate today = QDateTime::fromMSecsSinceEpoch(qint64(Instant::now().toUDate()), store).date();
    QJsonObject overdue = *book().toDo(951);
    overdue.insert(u"id"_s, 957);
    overdue.insert(u"subject"_s, u"Return the pallet jack"_s);
    overdue.insert(u"reminder"_s, false);
    overdue.insert(u"dueDate"_s, QDateTime(today.addDays(-1), QTime(9, 0), store).toMSecsSinceEpoch());
    book().put(overdue);
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(toDoModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && ctl()->loaded(); }, 30000));

    ASSERT_TRUE(shows(u"toDoOverdue 957"_s));
    tap(u"toDoRow 957"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    EXPECT_TRUE(shows(u"toDoDetailOverdue"_s)) << "the detail marks it overdue too";
    tap(u"toDoEditButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    tap(u"formRow_due"_s);
    ASSERT_TRUE(shows(u"datePickerPage"_s));
    ASSERT_TRUE(form()->dueDatePicker());
    // Ten years ahead at most.
    const Instant latest = *form()->dueDatePicker()->latestSelectableDate();
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(latest.toUDate()), store).date(), today.addYears(10));
    // It opens on its own day's month; the next month's 15th is tapped and Done.
    const QDate yesterday = today.addDays(-1);
    const QDate target = QDate(yesterday.year(), yesterday.month(), 15).addMonths(1);
    ASSERT_TRUE(shows(u"datePickerNextMonth"_s));
    tap(u"datePickerNextMonth"_s);
    ASSERT_TRUE(shows(u"datePickerDay_15"_s));
    tap(u"datePickerDay_15"_s);
    shot(u"due-date-picker"_s);
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->dueDatePicker(); }, 5000));
    const Instant due = form()->draft()->dueDate;
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(due.toUDate()), store), QDateTime(target, QTime(9, 0), store))
        << "the day tapped at the to-do's time";

    QSignalSpy updated(form(), &todos::ToDoFormViewController::updated);
    tap(u"toDoFormDone"_s);
    ASSERT_TRUE(updated.count() > 0 || updated.wait(20000));
    EXPECT_EQ(
        book().toDo(957)->value(u"dueDate"_s).toInteger(), QDateTime(target, QTime(9, 0), store).toMSecsSinceEpoch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listsToDo(957) || !item(u"toDoOverdue 957"_s)->isVisible(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"toDoDetailOverdue"_s)->isVisible(); }, 5000))
        << "moved ahead, it is no longer overdue";
}

TEST_P(ToDosScreen, PhotosPickedInTheFormAreSentAndTheViewerShowsTheDetailsPhotos)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_NO_FATAL_FAILURE(putPicture(u"shelf.png"_s, {2048, 1024}));

    // The manager's photo, full size, with the time it was taken.
    ASSERT_TRUE(shows(u"toDoRow 952"_s));
    tap(u"toDoRow 952"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &photos = detail()->photoRows().items();
            return photos.size() == 1 && !photos.at(0).source.isEmpty() && !detail()->request()->isBusy();
        },
        20000));
    ASSERT_TRUE(shows(u"toDoPhoto 71"_s));
    tap(u"toDoPhoto 71"_s);
    ASSERT_TRUE(shows(u"toDoPhotoViewer"_s));
    EXPECT_EQ(detail()->photos()->viewerIndex(), 0);
    EXPECT_EQ(detail()->photos()->viewerSource(), detail()->photoRows().items().at(0).source);
    EXPECT_FALSE(detail()->photos()->viewerTimeText().isEmpty());
    EXPECT_FALSE(item(u"toDoPhotoViewerNext"_s)->isVisible()) << "one photo: nothing to page to";
    shot(u"photo-viewer"_s);
    tap(u"toDoPhotoViewerClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->photos()->viewerIndex() < 0; }, 5000));

    // Editing it: the old photo removed and a picked one added; the removal goes first.
    tap(u"toDoEditButton"_s);
    ASSERT_TRUE(shows(u"toDoFormPhoto 0"_s));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"toDoFormPhoto 0"_s));
    tap(u"toDoFormPhotoRemove 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->photoRows().items().isEmpty(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(pickPicture(0));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form()->photoRows().items().size() == 1 && !form()->photos()->preparing(); }, 20000));
    const QString kept = form()->photoRows().items().at(0).source;
    EXPECT_TRUE(kept.startsWith(u"file:"_s));
    EXPECT_EQ(QImageReader(QUrl(kept).toLocalFile()).size(), QSize(1024, 512)) << "kept within 1024 × 1024";
    ASSERT_TRUE(shows(u"toDoFormPhoto 0"_s));
    shot(u"edit-photo"_s);
    // A tap on the thumbnail shows the photo over the form.
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"toDoFormPhoto 0"_s));
    tap(u"toDoFormPhotoOpen 0"_s);
    ASSERT_TRUE(shows(u"toDoFormPhotoViewer"_s));
    EXPECT_EQ(form()->photos()->viewerSource(), kept);
    tap(u"toDoFormPhotoViewerClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->photos()->viewerOpen(); }, 5000));
    QSignalSpy updated(form(), &todos::ToDoFormViewController::updated);
    tap(u"toDoFormDone"_s);
    ASSERT_TRUE(updated.count() > 0 || updated.wait(20000));
    const QJsonArray attachments = book().toDo(952)->value(u"attachments"_s).toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_NE(attachments.at(0)[u"id"_s].toInteger(), 71);
    QStringList photoWrites;
    for (const auto &write : book().writes())
        if (write.path.contains(u"/attachment"_s))
            photoWrites << QString::fromLatin1(write.method);
    EXPECT_EQ(photoWrites, QStringList({u"DELETE"_s, u"POST"_s}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->photoRows().items().size() == 1; }, 20000));
    tap(u"toDoDetailBack"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen(); }, 5000));

    // A new one with a photo: the pictures folder is offered (no camera here), the photo follows the create.
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"toDoSubjectField"_s, u"Fix the shelf label"_s));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"toDoAddPhoto"_s));
    tap(u"toDoAddPhoto"_s);
    ASSERT_TRUE(shows(u"toDoPhotoChoices"_s));
    EXPECT_TRUE(form()->photos()->chooserOpen());
    tap(u"toDoPhotoChooserCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->photos()->chooserOpen(); }, 5000));
    EXPECT_TRUE(form()->photoRows().items().isEmpty()) << "Cancel adds nothing";
    ASSERT_NO_FATAL_FAILURE(pickPicture(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->photoRows().items().size() == 1; }, 20000));
    QSignalSpy created(form(), &todos::ToDoFormViewController::created);
    tap(u"toDoFormDone"_s);
    ASSERT_TRUE(created.count() > 0 || created.wait(20000));
    const auto made = book().toDo(created.at(0).at(0).toLongLong());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->value(u"attachments"_s).toArray().size(), 1);
}

TEST_P(ToDosScreen, TheFormScrollsToEachPhotoPickedAndBackToItsSubject)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_NO_FATAL_FAILURE(putPicture(u"bay.png"_s, {64, 48}));
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"toDoSubjectField"_s, u"Face the bay shelves"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"toDoFormCommentField"_s, u"Front row first"_s));
    tap(u"toDoFormCommentAdd"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->commentRows().items().size() == 1; }, 5000));
    // More photos than the form's screen holds: three rows on a phone, two on a tablet's sheet.
    const int photos = isPhone() ? 8 : 6;
    for (int i = 1; i <= photos; ++i) {
        ASSERT_NO_FATAL_FAILURE(pickPicture(0)) << "photo " << i;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return form()->photoRows().items().size() == i && !form()->photos()->preparing(); }, 20000))
            << "photo " << i;
        // The photo just picked is shown where it went, inside the form.
        EXPECT_TRUE(QTest::qWaitFor([&] { return inForm(u"toDoFormPhoto %1"_s.arg(i - 1)); }, 5000)) << "photo " << i;
    }
    shot(u"form-scrolled-to-photo"_s);
    EXPECT_FALSE(inForm(u"toDoSubjectField"_s)) << "the subject went up out of view";
    // The wheel takes the form back up to its subject.
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"toDoSubjectField"_s));
    EXPECT_TRUE(inForm(u"toDoSubjectField"_s));
    EXPECT_FALSE(inForm(u"toDoFormPhoto %1"_s.arg(photos - 1)));
}

// The form's viewer deletes the photo shown once asked and adds another: deleting the last of three shows
// the new last, a photo added there is the one shown, and the only photo gone closes the viewer.
TEST_P(ToDosScreen, TheFormsViewerDeletesThePhotoShownAndAddsAnother)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_NO_FATAL_FAILURE(putPicture(u"bay.png"_s, {64, 48}));
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"toDoSubjectField"_s, u"Face the bay shelves"_s));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(pickPicture(0)) << "photo " << i;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return form()->photoRows().items().size() == i && !form()->photos()->preparing(); }, 20000))
            << "photo " << i;
    }
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"toDoFormPhoto 2"_s));
    tap(u"toDoFormPhotoOpen 2"_s);
    ASSERT_TRUE(shows(u"toDoFormPhotoViewer"_s));
    ASSERT_EQ(form()->photos()->viewerIndex(), 2);

    // Asked first: Cancel keeps it.
    tap(u"toDoFormPhotoDelete"_s);
    ASSERT_TRUE(shows(u"toDoFormPhotoDeleteCancel"_s));
    tap(u"toDoFormPhotoDeleteCancel"_s);
    const auto sheetGone = [&] {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *sheet = item(u"toDoFormPhotoDeleteConfirm"_s);
                return !sheet || !sheet->isVisible();
            },
            5000);
    };
    ASSERT_TRUE(sheetGone());
    EXPECT_EQ(form()->photoRows().items().size(), 3);
    tap(u"toDoFormPhotoDelete"_s);
    ASSERT_TRUE(shows(u"toDoFormPhotoDeleteConfirm"_s));
    tap(u"toDoFormPhotoDeleteConfirm"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->photoRows().items().size() == 2; }, 5000));
    EXPECT_EQ(form()->photos()->viewerIndex(), 1) << "the new last photo is shown";
    EXPECT_TRUE(form()->photos()->viewerOpen());

    // Another from the viewer: the pictures over it, and the one picked is shown.
    tap(u"toDoFormPhotoAdd"_s);
    ASSERT_TRUE(shows(u"toDoPhotoChoice 0"_s));
    tap(u"toDoPhotoChoice 0"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form()->photoRows().items().size() == 3 && !form()->photos()->preparing(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form()->photos()->viewerIndex() == 2; }, 5000));
    shot(u"form-viewer-added"_s);

    // Down to none: the viewer closes with the last.
    for (int left = 3; left > 0; --left) {
        tap(u"toDoFormPhotoDelete"_s);
        ASSERT_TRUE(shows(u"toDoFormPhotoDeleteConfirm"_s));
        tap(u"toDoFormPhotoDeleteConfirm"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form()->photoRows().items().size() == left - 1; }, 5000));
        ASSERT_TRUE(sheetGone());
    }
    EXPECT_FALSE(form()->photos()->viewerOpen()) << "the viewer stayed on no photo";
    EXPECT_TRUE(shows(u"toDoForm"_s));
}

TEST_P(ToDosScreen, TenPhotosAtMostAndTheirUploadStopsAtTheFirstFailure)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_NO_FATAL_FAILURE(putPicture(u"label.png"_s, {64, 48}));

    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"toDoSubjectField"_s, u"Label the new shelves"_s));
    for (int i = 1; i <= todos::toDoPhotoLimit; ++i) {
        ASSERT_NO_FATAL_FAILURE(pickPicture(0)) << "photo " << i;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return form()->photoRows().items().size() == i && !form()->photos()->preparing(); }, 20000))
            << "photo " << i;
    }

    // The add-photo button then says why instead of offering the pictures.
    ASSERT_TRUE(shows(u"toDoAddPhoto"_s));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"toDoAddPhoto"_s));
    tap(u"toDoAddPhoto"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alerts()->isVisible(); }, 5000));
    EXPECT_EQ(form()->alerts()->title(), u"A to-do can hold at most 10 photos."_s);
    EXPECT_FALSE(form()->photos()->chooserOpen());
    EXPECT_EQ(form()->photoRows().items().size(), todos::toDoPhotoLimit);
    shot(u"photo-limit"_s);
    // It shows over the form, whose sheet covers the screen.
    QQuickItem *ok = item(u"alertButton_0"_s);
    ASSERT_TRUE(ok && ok->isVisible());
    test::tap(window, ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->alerts()->isVisible(); }, 5000));

    // The create and the first photo pass, the second photo fails: the eight after it are never sent.
    book().answerNext({200, 200, 500});
    QSignalSpy created(form(), &todos::ToDoFormViewController::created);
    tap(u"toDoFormDone"_s);
    ASSERT_TRUE(created.count() > 0 || created.wait(20000));
    const qint64 id = created.at(0).at(0).toLongLong();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alerts()->isVisible(); }, 20000));
    EXPECT_EQ(form()->alerts()->title(), u"The photos could not be uploaded."_s);
    const QString attachments = u"/kv/rest/qtl/new/todo/%1/attachment"_s.arg(id);
    EXPECT_EQ(requestsMatching("POST", attachments), 2);
    EXPECT_EQ(book().toDo(id)->value(u"attachments"_s).toArray().size(), 1);
    EXPECT_FALSE(form()->isOpen()) << "the to-do exists: the form closes";
    shot(u"photo-upload-failed"_s);
}

TEST_P(ToDosScreen, AnEditWhosePhotoFailsSendsOnlyWhatIsLeftOnTheNextDone)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_NO_FATAL_FAILURE(putPicture(u"label.png"_s, {64, 48}));
    ASSERT_TRUE(shows(u"toDoRow 952"_s));
    tap(u"toDoRow 952"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail()->photoRows().items().size() == 1 && !detail()->request()->isBusy(); }, 20000));

    // The manager's photo removed and two pictures added; the server takes the change, the removal and the
    // first picture, and refuses the second.
    tap(u"toDoEditButton"_s);
    ASSERT_TRUE(shows(u"toDoFormPhoto 0"_s));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"toDoFormPhoto 0"_s));
    tap(u"toDoFormPhotoRemove 0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->photoRows().items().isEmpty(); }, 5000));
    for (int i = 1; i <= 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(pickPicture(0));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return form()->photoRows().items().size() == i && !form()->photos()->preparing(); }, 20000));
    }
    book().answerNext({200, 200, 200, 500});
    tap(u"toDoFormDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form()->alerts()->isVisible(); }, 20000));
    EXPECT_EQ(form()->alerts()->title(), u"The photos could not be uploaded."_s);
    EXPECT_TRUE(form()->isOpen()) << "the form stays with the photo still to send";
    QQuickItem *ok = item(u"alertButton_0"_s);
    ASSERT_TRUE(ok && ok->isVisible());
    test::tap(window, ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->alerts()->isVisible(); }, 5000));

    // Done again: the removed photo is not asked for again and the sent picture does not go twice.
    QSignalSpy updated(form(), &todos::ToDoFormViewController::updated);
    tap(u"toDoFormDone"_s);
    ASSERT_TRUE(updated.count() > 0 || updated.wait(20000));
    EXPECT_EQ(requestsMatching("DELETE", u"/kv/rest/qtl/new/todo/952/attachment/71"_s), 1);
    EXPECT_EQ(requestsMatching("POST", u"/kv/rest/qtl/new/todo/952/attachment"_s), 3) << "two sent, one refused";
    const QJsonArray attachments = book().toDo(952)->value(u"attachments"_s).toArray();
    EXPECT_EQ(attachments.size(), 2);
    EXPECT_FALSE(form()->alerts()->isVisible());
}

TEST_P(ToDosScreen, TheOverdueFilterReadsTheMomentOfTheLastLoad)
{
    // The napkins are due at 23:30 of the store's day: the list is loaded before that, at 10:00 on the device
    // and the server alike, and the device alone is moved past it later, by hand.
    PinnedMoment moment(QTime(10, 0));
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_TRUE(shows(u"toDoRow 951"_s)) << "the napkins, due at 23:30 today";

    // Past its due time, without a load, the Overdue filter still reads the list as it was loaded.
    moment.moveDeviceTo(PinnedMoment::storeTime(QTime(23, 45)));
    tap(u"toDoFilterButton"_s);
    ASSERT_TRUE(shows(u"toDoFilter 1"_s));
    tap(u"toDoFilter 1"_s);
    tap(u"toDoFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->filter() == 1; }, 5000));
    QTest::qWait(300);
    QQuickItem *napkins = item(u"toDoRow 951"_s);
    EXPECT_TRUE(!napkins || !napkins->isVisible()) << "not overdue until a load after its due time";
}

TEST_P(ToDosScreen, EachScreenAndMenuIsRecordedAsHeMeetsIt)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"QTL My ToDos List View Screen")"));

    // The filter: its chooser as it opens, the filter chosen by its title; then back to all.
    tap(u"toDoFilterButton"_s);
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"QTL ToDo Filter Screen")"));
    ASSERT_TRUE(shows(u"toDoFilter 1"_s));
    picture(u"todos"_s, u"filter-chooser"_s);
    const QString chosen = ctl()->filterTitles().value(1);
    tap(u"toDoFilter 1"_s);
    tap(u"toDoFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->filter() == 1; }, 5000));
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"Filter ToDo")"));
    EXPECT_TRUE(analyticsLogShows(R"("select_content":")" + chosen.toUtf8() + '"'));
    tap(u"toDoFilterButton"_s);
    ASSERT_TRUE(shows(u"toDoFilter 0"_s));
    tap(u"toDoFilter 0"_s);
    tap(u"toDoFilterDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->filter() == 0; }, 5000));

    // A row's status menu, before anything is chosen.
    ASSERT_TRUE(shows(u"toDoRow 952"_s));
    ASSERT_NO_FATAL_FAILURE(swipeLeft(u"toDoRow 952"_s));
    ASSERT_TRUE(shows(u"toDoSwipeStatus 952"_s));
    tap(u"toDoSwipeStatus 952"_s);
    ASSERT_TRUE(shows(u"toDoRowStatusCancel"_s));
    EXPECT_TRUE(analyticsLogShows(R"("select_content":"ToDo Status Menu")"));
    tap(u"toDoRowStatusCancel"_s);

    // His manager's to-do, which he takes: its detail and its edit form are his own.
    tap(u"toDoRow 952"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"QTL My ToDo Details View Screen")"));
    ASSERT_TRUE(shows(u"toDoEditButton"_s));
    tap(u"toDoEditButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    EXPECT_TRUE(analyticsLogShows(R"("select_content":"Edit My ToDos from details view")"));
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"QTL My ToDos Edit Details Screen")"));
    tap(u"toDoFormCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form()->isOpen(); }, 5000));
    if (isPhone()) {
        tap(u"toDoDetailBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen(); }, 5000));
    }

    // One he gave another: the other list, its detail and the delete menu before the choice.
    const qint64 before = analyticsLogSize();
    tap(u"toDoSegment 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->segment() == 1; }, 5000));
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"QTL Assigned to Others List View Screen")", before));
    ASSERT_TRUE(shows(u"toDoRow 954"_s));
    tap(u"toDoRow 954"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->toDoId() == 954 && !detail()->request()->isBusy(); }, 20000));
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"QTL Assigned to Others Details View Screen")", before));
    ASSERT_TRUE(shows(u"toDoDeleteButton"_s));
    tap(u"toDoDeleteButton"_s);
    ASSERT_TRUE(shows(u"toDoDeleteCancel"_s));
    EXPECT_TRUE(analyticsLogShows(R"("select_content":"Delete Assigned to Others ToDo from details view")", before));
    tap(u"toDoDeleteCancel"_s);
    EXPECT_TRUE(book().toDo(954)) << "the menu alone deletes nothing";
    if (isPhone()) {
        tap(u"toDoDetailBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen(); }, 5000));
    }

    // A new one: the add button, the create form and the recurrence editor.
    tap(u"toDoAddButton"_s);
    ASSERT_TRUE(shows(u"toDoForm"_s));
    EXPECT_TRUE(analyticsLogShows(R"("item_name":"Add icon selected to create a New ToDo")"));
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"QTL Create New ToDo Screen")"));
    tap(u"formRow_recurrence"_s);
    ASSERT_TRUE(shows(u"toDoRecurrenceEditor"_s));
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"ToDo Edit Recurring Screen")"));
}

TEST_P(ToDosScreen, ARowsSwipeOffersStatusInHisOwnListAndDeleteToTheCreator)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());

    // His manager's to-do: Status only; its menu moves it back to not started and closes the swipe.
    ASSERT_TRUE(shows(u"toDoRow 952"_s));
    ASSERT_NO_FATAL_FAILURE(swipeLeft(u"toDoRow 952"_s));
    ASSERT_TRUE(shows(u"toDoSwipeStatus 952"_s));
    EXPECT_FALSE(item(u"toDoSwipeDelete 952"_s)->isVisible()) << "only its creator deletes it";
    shot(u"swipe-status"_s);
    tap(u"toDoSwipeStatus 952"_s);
    ASSERT_TRUE(shows(u"toDoRowStatus 0"_s));
    shot(u"swipe-status-menu"_s);
    tap(u"toDoRowStatus 0"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return model().findCachedToDoItemWithID(952)->status == older::ToDoItemDTO::notStartedStatus
                && !ctl()->request()->isBusy();
        },
        20000));
    EXPECT_EQ(book().toDo(952)->value(u"status"_s).toInt(), 0);
    EXPECT_EQ(writesTo(u"/kv/rest/qtl/new/todo/952/status"_s), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"toDoSwipeStatus 952"_s)->isVisible(); }, 5000));

    // His own: Delete at the edge and Status; Delete asks nothing more for a single to-do.
    ASSERT_NO_FATAL_FAILURE(swipeLeft(u"toDoRow 951"_s));
    ASSERT_TRUE(shows(u"toDoSwipeDelete 951"_s));
    ASSERT_TRUE(shows(u"toDoSwipeStatus 951"_s));
    EXPECT_GT(item(u"toDoSwipeDelete 951"_s)->mapToScene({}).x(), item(u"toDoSwipeStatus 951"_s)->mapToScene({}).x());
    shot(u"swipe-both"_s);
    tap(u"toDoSwipeDelete 951"_s);
    ASSERT_TRUE(shows(u"toDoRowDeleteOne"_s));
    EXPECT_FALSE(item(u"toDoRowDeleteAll"_s)->isVisible()) << "not a series";
    tap(u"toDoRowDeleteOne"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model().findCachedToDoItemWithID(951) && !listsToDo(951); }, 20000));
    EXPECT_FALSE(book().toDo(951));

    // Those he assigned: Delete only, and Cancel deletes nothing.
    tap(u"toDoSegment 1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->segment() == 1; }, 5000));
    ASSERT_TRUE(shows(u"toDoRow 954"_s));
    ASSERT_NO_FATAL_FAILURE(swipeLeft(u"toDoRow 954"_s));
    ASSERT_TRUE(shows(u"toDoSwipeDelete 954"_s));
    EXPECT_FALSE(item(u"toDoSwipeStatus 954"_s)->isVisible()) << "not in his own list";
    const auto writesBefore = book().writes().size();
    tap(u"toDoSwipeDelete 954"_s);
    ASSERT_TRUE(shows(u"toDoRowDeleteCancel"_s));
    tap(u"toDoRowDeleteCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"toDoSwipeDelete 954"_s)->isVisible(); }, 5000));
    EXPECT_TRUE(book().toDo(954));
    EXPECT_EQ(book().writes().size(), writesBefore);

    // Back from another module within minutes: the list answers from what the app holds, which must be the
    // server's state after his writes, not the list as first loaded.
    ASSERT_NE(landingModule, toDoModule);
    const int listLoads = requestsMatching("GET", u"/kv/rest/qtl/new/todo"_s);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(landingModule));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(toDoModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && ctl()->loaded(); }, 30000));
    EXPECT_EQ(requestsMatching("GET", u"/kv/rest/qtl/new/todo"_s), listLoads) << "answered from memory";
    ASSERT_TRUE(shows(u"toDoRow 952"_s));
    EXPECT_FALSE(listsToDo(951)) << "the deleted to-do stays gone";
    ASSERT_TRUE(model().findCachedToDoItemWithID(952));
    EXPECT_EQ(model().findCachedToDoItemWithID(952)->status, older::ToDoItemDTO::notStartedStatus);
}

TEST_P(ToDosScreen, ASeriesGoesFromItsRowOneOccurrenceOrWhole)
{
    // Three occurrences of a series of his own, overdue by an hour: at the top of Today.
    ASSERT_NO_FATAL_FAILURE(startApp(u"todos"_s, false));
    QJsonObject occurrence = *book().toDo(954);
    occurrence.insert(u"subject"_s, u"Water the window plants"_s);
    occurrence.insert(u"assigneeId"_s, book().toDo(951)->value(u"assigneeId"_s));
    occurrence.insert(u"dueDate"_s, kv::test::testNow().toMSecsSinceEpoch() - qint64(3600000));
    occurrence.insert(u"recurringId"_s, 957);
    occurrence.insert(u"recur"_s, QJsonObject{{u"daily"_s, QJsonObject{{u"occurrences"_s, 3}, {u"interval"_s, 1}}}});
    for (const qint64 id : {957, 958, 959}) {
        occurrence.insert(u"id"_s, id);
        book().put(occurrence);
    }
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(toDoModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && ctl()->loaded(); }, 30000));

    // This one only: the other two stay.
    ASSERT_TRUE(shows(u"toDoRow 958"_s));
    ASSERT_NO_FATAL_FAILURE(swipeLeft(u"toDoRow 958"_s));
    ASSERT_TRUE(shows(u"toDoSwipeDelete 958"_s));
    tap(u"toDoSwipeDelete 958"_s);
    ASSERT_TRUE(shows(u"toDoRowDeleteAll"_s));
    ASSERT_TRUE(shows(u"toDoRowDeleteOne"_s));
    shot(u"swipe-delete-series"_s);
    tap(u"toDoRowDeleteOne"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listsToDo(958) && !ctl()->request()->isBusy(); }, 20000));
    EXPECT_FALSE(book().toDo(958));
    EXPECT_TRUE(listsToDo(957));
    EXPECT_TRUE(listsToDo(959));

    // All of them: the reload takes the rest off the lists too.
    ASSERT_NO_FATAL_FAILURE(swipeLeft(u"toDoRow 957"_s));
    ASSERT_TRUE(shows(u"toDoSwipeDelete 957"_s));
    tap(u"toDoSwipeDelete 957"_s);
    ASSERT_TRUE(shows(u"toDoRowDeleteAll"_s));
    tap(u"toDoRowDeleteAll"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !model().findCachedToDoItemWithID(957) && !model().findCachedToDoItemWithID(959); }, 20000));
    EXPECT_FALSE(book().toDo(959));
    EXPECT_FALSE(listsToDo(959));
    EXPECT_TRUE(book().toDo(954)) << "only the series went";
}

TEST_P(ToDosScreen, TheCreatorDeletesFromTheEditForm)
{
    // A recurring one of his own, beside the demo's.
    ASSERT_NO_FATAL_FAILURE(startApp(u"todos"_s, false));
    QJsonObject series = *book().toDo(954);
    series.insert(u"id"_s, 958);
    series.insert(u"subject"_s, u"Water the window plants"_s);
    series.insert(u"assigneeId"_s, book().toDo(951)->value(u"assigneeId"_s));
    series.insert(u"recurringId"_s, 958);
    series.insert(u"recur"_s, QJsonObject{{u"daily"_s, QJsonObject{{u"occurrences"_s, 5}, {u"interval"_s, 1}}}});
    book().put(series);
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(toDoModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && ctl()->loaded(); }, 30000));

    ASSERT_TRUE(shows(u"toDoRow 958"_s));
    tap(u"toDoRow 958"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    tap(u"toDoEditButton"_s);
    ASSERT_TRUE(shows(u"toDoFormDelete"_s));
    EXPECT_TRUE(form()->recurring());
    tap(u"toDoFormDelete"_s);
    ASSERT_TRUE(shows(u"toDoFormDeleteAll"_s));
    ASSERT_TRUE(shows(u"toDoFormDeleteOne"_s));
    shot(u"edit-delete"_s);
    tap(u"toDoFormDeleteAll"_s);
    // A tablet's pane then shows the first to-do left.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !form()->isOpen() && (isPhone() ? !detail()->isOpen() : detail()->toDoId() != 958); }, 20000));
    EXPECT_FALSE(book().toDo(958));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model().findCachedToDoItemWithID(958); }, 20000));
    EXPECT_TRUE(book().toDo(954)) << "only the series went";
}

TEST_P(ToDosScreen, ALinkOpensItsToDoAndSaysWhenItIsGone)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"todos"_s, false));
    ASSERT_TRUE(signIn());
    NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        QVariantMap{{u"action_type"_s, u"ToDo_Assigned"_s}, {u"long_action_id"_s, 954}});
    ASSERT_TRUE(shows(u"toDosModuleScreen"_s));
    // The one he assigned is in the second list, which comes up with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && detail()->toDoId() == 954; }, 30000));
    EXPECT_EQ(ctl()->segment(), 1);
    ASSERT_TRUE(shows(u"toDoDetailSubject"_s));
    EXPECT_EQ(detail()->subject(), u"Update the shelf price tags"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->request()->isBusy(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(graph->sideMenu()->revealViewController(), false));
    shot(u"link"_s);

    // While the module is open: a link to one deleted meanwhile.
    NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        QVariantMap{{u"action_type"_s, u"ToDo_Overdue"_s}, {u"long_action_id"_s, 99999}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->alerts()->isVisible(); }, 20000));
    EXPECT_EQ(ctl()->alerts()->title(), u"Item no longer available"_s);
    EXPECT_EQ(ctl()->alerts()->message(), u"ToDo has been deleted"_s);
}

TEST_P(ToDosScreen, TheDetailsPhotosFillRowsOfThreeOnAPhoneAndFourOnATablet)
{
    // His manager's to-do with five photos of the shelves.
    ASSERT_NO_FATAL_FAILURE(startApp(u"todos"_s, false));
    QJsonObject shelves = *book().toDo(952);
    QJsonArray photos;
    for (int i = 0; i < 5; ++i)
        photos.append(QJsonObject{{u"id"_s, 71 + i}, {u"attachmentKey"_s, u"todo/952/shelf-%1.png"_s.arg(i)},
            {u"fileType"_s, u"image/png"_s}, {u"userTimestamp"_s, 0}});
    shelves.insert(u"attachments"_s, photos);
    book().put(shelves);
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(toDoModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && ctl()->loaded(); }, 30000));

    ASSERT_TRUE(shows(u"toDoRow 952"_s));
    tap(u"toDoRow 952"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail()->photoRows().items().size() == 5 && !detail()->request()->isBusy(); }, 20000));
    // No alert: the row keeps its title and shows no value.
    EXPECT_TRUE(detail()->lines().contains(u"Alert: "_s)) << detail()->lines().join(u" | "_s).toStdString();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(shows(u"toDoPhoto %1"_s.arg(71 + i))) << i;
    QSignalSpy frame(window, &QQuickWindow::frameSwapped);
    ASSERT_TRUE(frame.wait(5000));
    const auto at = [&](int i) { return item(u"toDoPhoto %1"_s.arg(71 + i))->mapToScene(QPointF(0, 0)); };
    const int perRow = isPhone() ? 3 : 4;
    EXPECT_EQ(detail()->imagesPerCell(), perRow);
    // The first photo of the second row stands under the first of the first; the rest of a row beside it.
    EXPECT_GT(at(perRow).y(), at(0).y());
    EXPECT_EQ(at(perRow).x(), at(0).x());
    for (int i = 1; i < perRow; ++i)
        EXPECT_EQ(at(i).y(), at(0).y()) << i;
    // Every thumbnail lies within the screen's width.
    for (int i = 0; i < 5; ++i)
        EXPECT_LE(at(i).x() + item(u"toDoPhoto %1"_s.arg(71 + i))->width(), qreal(window->width())) << i;
    shot(u"detail-five-photos"_s);

    // The fifth photo (second row) opens the viewer on it.
    tap(u"toDoPhotoOpen 75"_s);
    ASSERT_TRUE(shows(u"toDoPhotoViewer"_s));
    EXPECT_EQ(detail()->photos()->viewerIndex(), 4);
    // A finger's swipe across the photo: to the left pages on, to the right back; neither past an end.
    const auto swipe = [&](int dx) {
        QQuickItem *photo = item(u"toDoPhotoViewerImage"_s);
        const QPoint from = photo->mapToScene(QPointF((photo->width() - dx) / 2, photo->height() / 2)).toPoint();
        QTest::mouseMove(window, from, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + QPoint(step * dx / 10, 0), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0), 16);
    };
    swipe(-150);
    QTest::qWait(200);
    EXPECT_EQ(detail()->photos()->viewerIndex(), 4) << "no page after the last";
    swipe(150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->photos()->viewerIndex() == 3; }, 5000));
    for (int i = 0; i < 3; ++i)
        swipe(150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->photos()->viewerIndex() == 0; }, 5000));
    swipe(150);
    QTest::qWait(200);
    EXPECT_EQ(detail()->photos()->viewerIndex(), 0) << "no page before the first";
    swipe(-150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->photos()->viewerIndex() == 1; }, 5000));
    tap(u"toDoPhotoViewerClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->photos()->viewerIndex() < 0; }, 5000));
    tap(u"toDoDetailBack"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen(); }, 5000));

    // A to-do without photos keeps the photo title.
    ASSERT_TRUE(shows(u"toDoRow 951"_s));
    tap(u"toDoRow 951"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    EXPECT_TRUE(shows(u"toDoDetailPhotoTitle"_s));
    EXPECT_TRUE(detail()->lines().contains(u"Alert: 30 minutes before"_s));
    tap(u"toDoDetailBack"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen(); }, 5000));

    // The weekly one tells its days in the string table's words, under the row's title.
    ASSERT_TRUE(shows(u"toDoRow 953"_s));
    tap(u"toDoRow 953"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    EXPECT_TRUE(detail()->lines().contains(u"Recurring To-Do: Repeats every week on Mon, Wed & Fri. for 18 to-dos"_s))
        << detail()->lines().join(u" | "_s).toStdString();
}

TEST_P(ToDosScreen, TheDetailsDeleteOffersOneOrAllOccurrencesOfASeriesAndOnlyDeleteOtherwise)
{
    // A series of his own, three occurrences due in two days.
    ASSERT_NO_FATAL_FAILURE(startApp(u"todos"_s, false));
    QJsonObject occurrence = *book().toDo(954);
    occurrence.insert(u"subject"_s, u"Water the window plants"_s);
    occurrence.insert(u"assigneeId"_s, book().toDo(951)->value(u"assigneeId"_s));
    occurrence.insert(u"dueDate"_s, kv::test::testNow().toMSecsSinceEpoch() + qint64(2 * 86400000));
    occurrence.insert(u"recurringId"_s, 957);
    occurrence.insert(u"recur"_s, QJsonObject{{u"daily"_s, QJsonObject{{u"occurrences"_s, 3}, {u"interval"_s, 1}}}});
    for (const qint64 id : {957, 958, 959}) {
        occurrence.insert(u"id"_s, id);
        book().put(occurrence);
    }
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(toDoModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && ctl()->loaded(); }, 30000));
    QSignalSpy deleted(detail(), &todos::ToDoDetailViewController::deleted);

    // One occurrence: the other two stay.
    ASSERT_TRUE(shows(u"toDoRow 958"_s));
    tap(u"toDoRow 958"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    ASSERT_TRUE(shows(u"toDoDeleteButton"_s));
    tap(u"toDoDeleteButton"_s);
    ASSERT_TRUE(shows(u"toDoDeleteOne"_s));
    ASSERT_TRUE(shows(u"toDoDeleteAll"_s));
    EXPECT_EQ(item(u"toDoDeleteOne"_s)->property("text").toString(), u"Delete Only This To-Do"_s);
    EXPECT_EQ(item(u"toDoDeleteAll"_s)->property("text").toString(), u"Delete All To-Dos"_s);
    tap(u"toDoDeleteOne"_s);
    ASSERT_TRUE(deleted.count() > 0 || deleted.wait(20000));
    EXPECT_FALSE(deleted.takeFirst().at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen() && !listsToDo(958); }, 20000));
    EXPECT_FALSE(book().toDo(958));
    EXPECT_TRUE(book().toDo(957));
    EXPECT_TRUE(book().toDo(959));

    // All of them: the delegate hears so and the rest go from the list.
    ASSERT_TRUE(shows(u"toDoRow 957"_s));
    tap(u"toDoRow 957"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    tap(u"toDoDeleteButton"_s);
    ASSERT_TRUE(shows(u"toDoDeleteAll"_s));
    tap(u"toDoDeleteAll"_s);
    ASSERT_TRUE(deleted.count() > 0 || deleted.wait(20000));
    EXPECT_TRUE(deleted.takeFirst().at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listsToDo(957) && !listsToDo(959); }, 20000));
    EXPECT_FALSE(book().toDo(959));

    // A to-do of his own that does not recur: Delete alone.
    ASSERT_TRUE(shows(u"toDoRow 951"_s));
    tap(u"toDoRow 951"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 20000));
    tap(u"toDoDeleteButton"_s);
    ASSERT_TRUE(shows(u"toDoDeleteOne"_s));
    EXPECT_EQ(item(u"toDoDeleteOne"_s)->property("text").toString(), u"Delete"_s);
    EXPECT_FALSE(item(u"toDoDeleteAll"_s)->isVisible());
    tap(u"toDoDeleteOne"_s);
    ASSERT_TRUE(deleted.count() > 0 || deleted.wait(20000));
    EXPECT_FALSE(deleted.takeFirst().at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->isOpen() && !listsToDo(951); }, 20000));
    EXPECT_FALSE(book().toDo(951));
    EXPECT_TRUE(book().toDo(954)) << "only what was chosen went";
}

INSTANTIATE_TEST_SUITE_P(Devices, ToDosScreen, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
