// A follow-up's detail over real HTTP, by taps, as the demo employee: reached from the follow-up list
// (over it on a phone, beside it on a tablet), its texts, its photos in rows and one opened, Edit through
// the form, Edit held back on complete work the server numbered, and the creator's delete. Then a
// follow-up raised while the server refuses and edited before the server numbers it: created once, with
// the edit, and edited under its new id afterwards; a change saved while its creation is on its way goes
// once, as an edit of the numbered follow-up. Last, the follow-up lookup when two lists hold one id.

#include "tasklistsdemoscreen.h"
#include "app/main/demoappscreentest.h"

#include "tasklists/tasklistfollowupscontroller.h"
#include "tasklists/tasklistfollowupsdetailviewcontroller.h"
#include "tasklists/tasklistmodel.h"
#include "tasklists/tasklistsviewcontroller.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "datacache/kvqtldatacache.h"
#include "offline/tasklistitems.h"
#include "testserver/routes/tasklistwrites.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int followUpDetailModule = 17;

class FollowUpDetailScreen : public TaskListsDemoScreen {
protected:
    [[nodiscard]] TaskListFollowUpsDetailViewController *detail() const { return followUps()->detail(); }

    void shot(const QString &name)
    {
        QTest::qWait(400); // animations settle
        picture(u"tasklists"_s, name);
    }

    [[nodiscard]] int followUpWritesTo(const QByteArray &method, const QString &path) const
    {
        int count = 0;
        for (const auto &write :
            testserver::TaskListWrites::of(const_cast<testserver::TestServer &>(server))->accepted())
            count += write.method == method && write.path == path ? 1 : 0;
        return count;
    }

    [[nodiscard]] QList<testserver::TaskListWrite> followUpWritesUnder(const QString &part) const
    {
        QList<testserver::TaskListWrite> found;
        for (const auto &write :
            testserver::TaskListWrites::of(const_cast<testserver::TestServer &>(server))->accepted())
            if (write.path.contains(part))
                found << write;
        return found;
    }

    void openModule()
    {
        ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists"_s, false));
        ASSERT_TRUE(signIn());
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(followUpDetailModule));
        ASSERT_TRUE(shows(u"taskListsModuleScreen"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    }

    void openFollowUpList()
    {
        ASSERT_TRUE(shows(u"taskListsSegment 1"_s));
        tap(u"taskListsSegment 1"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return followUps()->loaded(); }, 30000));
        ASSERT_TRUE(shows(u"followUpsList"_s));
    }

    /** Scrolls the follow-up list to the follow-up's row, as a finger would before tapping it. */
    void scrollToRow(const QString &key)
    {
        const auto rows = followUps()->listRows().items();
        const auto at = std::find_if(rows.begin(), rows.end(), [&key](const auto &row) { return row.key == key; });
        ASSERT_NE(at, rows.end()) << key.toStdString();
        QQuickItem *list = item(u"followUpsList"_s);
        ASSERT_TRUE(list);
        constexpr int centre = 1; // ListView.Center
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, int(at - rows.begin())), Q_ARG(int, centre));
    }

    void tapTick(const QString &key)
    {
        ASSERT_NO_FATAL_FAILURE(scrollToRow(key));
        ASSERT_TRUE(shows(u"followUpTick "_s + key)) << key.toStdString();
        tap(u"followUpTick "_s + key);
    }

    /** A tap on the follow-up's row: its detail shows. */
    void openDetail(const QString &key)
    {
        ASSERT_NO_FATAL_FAILURE(scrollToRow(key));
        ASSERT_TRUE(shows(u"followUpRow "_s + key)) << key.toStdString();
        tap(u"followUpRow "_s + key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->key() == key; }, 5000));
        ASSERT_TRUE(shows(u"followUpDetail"_s));
        ASSERT_TRUE(shows(u"followUpDetailSubject"_s));
    }

    void backToList()
    {
        if (!isPhone())
            return;
        tap(u"followUpDetailBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->detailShown(); }, 5000));
        ASSERT_TRUE(shows(u"followUpsList"_s));
    }

    void retypeSubject(const QString &text)
    {
        ASSERT_TRUE(shows(u"followUpFormSubject"_s));
        QQuickItem *subject = item(u"followUpFormSubject"_s);
        subject->forceActiveFocus();
        subject->setProperty("text", QString());
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->formSubject() == text; }, 5000));
    }

    [[nodiscard]] std::optional<FollowUpListRow> listRow(const QString &key) const
    {
        for (const FollowUpListRow &row : followUps()->listRows().items())
            if (row.key == key)
                return row;
        return std::nullopt;
    }
};

TEST_P(FollowUpDetailScreen, ReachedFromTheListItShowsEditsAndDeletesAFollowUp)
{
    ASSERT_NO_FATAL_FAILURE(openModule());
    ASSERT_NO_FATAL_FAILURE(openFollowUpList());
    const QString sealKey = u"601,40,9101"_s;
    const QString mopKey = u"601,70,9103"_s;
    if (isPhone()) {
        EXPECT_FALSE(followUps()->detailShown()) << "the phone shows the list first";
    } else {
        // The tablet shows the first follow-up of the first bucket beside the list at once.
        ASSERT_TRUE(shows(u"followUpDetailSubject"_s));
        EXPECT_EQ(detail()->key(), sealKey);
    }

    // Someone else's overdue follow-up: its texts, its two photos in one row, no trash.
    ASSERT_NO_FATAL_FAILURE(openDetail(sealKey));
    EXPECT_EQ(detail()->subject(), u"Cooler door seal torn"_s);
    EXPECT_EQ(detail()->taskListName(), u"Opening checks"_s);
    EXPECT_EQ(detail()->taskName(), u"Walk-in cooler"_s);
    EXPECT_EQ(detail()->statusText(), u"Not Started"_s);
    EXPECT_TRUE(detail()->completedBy().isEmpty()) << "no completer before it is complete";
    EXPECT_TRUE(detail()->dueText().startsWith(u"Yesterday @ "_s)) << detail()->dueText().toStdString();
    EXPECT_TRUE(detail()->overdue());
    ASSERT_TRUE(shows(u"followUpDetailOverdue"_s));
    EXPECT_FALSE(detail()->createdText().isEmpty());
    EXPECT_FALSE(detail()->createdBy().isEmpty());
    EXPECT_TRUE(detail()->canEdit());
    EXPECT_FALSE(detail()->canDelete()) << "raised by someone else";
    QQuickItem *trash = item(u"followUpDetailDelete"_s);
    ASSERT_TRUE(trash);
    EXPECT_FALSE(trash->isVisible());
    // No comments: the shared no-comments row under the shared comments header (20 points here), its hint hidden.
    ASSERT_TRUE(shows(u"followUpDetailNoComments"_s));
    EXPECT_EQ(item(u"followUpDetailNoComments"_s)->height(), 44) << "the shared row's height";
    EXPECT_FALSE(drawsText(item(u"followUpDetailNoComments"_s), u"No comments yet"_s)) << "the hint is hidden";
    ASSERT_TRUE(shows(u"followUpDetailCommentsHeader"_s));
    EXPECT_EQ(item(u"followUpDetailCommentsHeader"_s)->height(), 20);
    EXPECT_TRUE(drawsText(item(u"followUpDetailCommentsHeader"_s), u"COMMENTS"_s));
    const QString served = server.url(u"/kv/rest/qtl/tasklist/followup/9101/attachment/8101"_s).toString();
    EXPECT_EQ(detail()->photos(), (QStringList{served, QString()}));
    EXPECT_EQ(detail()->photoRowCount(), 1);
    EXPECT_EQ(detail()->imagesPerCell(), isPhone() ? 3 : 4);
    ASSERT_TRUE(shows(u"followUpDetailPhoto 1"_s));
    EXPECT_EQ(item(u"followUpRow "_s + sealKey)->isVisible(), !isPhone()) << "over the list, or beside it";
    shot(u"follow-up-detail"_s);

    // A photo opens over the detail, to look at only.
    tap(u"followUpDetailPhoto 0"_s);
    ASSERT_TRUE(shows(u"followUpDetailPhotoViewer"_s));
    EXPECT_EQ(detail()->viewerSource(), served);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"followUpDetailPhotoViewerImage"_s)->property("status").toInt() == 1; }, 20000));
    shot(u"follow-up-detail-photo"_s);
    tap(u"followUpDetailPhotoViewerClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->viewerIndex() < 0; }, 5000));
    ASSERT_NO_FATAL_FAILURE(backToList());

    // The user's own: Edit opens the form on it, and the saved edit shows in the detail and in one write.
    ASSERT_NO_FATAL_FAILURE(openDetail(mopKey));
    EXPECT_TRUE(detail()->canDelete());
    ASSERT_TRUE(shows(u"followUpDetailDelete"_s));
    EXPECT_EQ(detail()->photoRowCount(), 0);
    tap(u"followUpDetailEdit"_s);
    ASSERT_TRUE(shows(u"followUpForm"_s));
    EXPECT_EQ(followUpForm()->formSubject(), u"Replace the mop heads"_s);
    // The form's comments sit in the shared rows too: the no-comments row with its hint, then the written one.
    ASSERT_TRUE(shows(u"followUpFormCommentsHeader"_s));
    EXPECT_EQ(item(u"followUpFormCommentsHeader"_s)->height(), 24) << "the shared comments header's height";
    ASSERT_TRUE(shows(u"followUpFormNoComments"_s));
    EXPECT_EQ(item(u"followUpFormNoComments"_s)->height(), 44) << "the shared row's height";
    EXPECT_TRUE(drawsText(item(u"followUpFormNoComments"_s), u"No comments yet"_s));
    ASSERT_NO_FATAL_FAILURE(retypeSubject(u"Mop heads on order"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"followUpFormComment"_s, u"Depot delivers Friday"_s));
    tapInFollowUpForm(u"followUpFormAddComment"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->formComments().size() == 1; }, 5000));
    ASSERT_TRUE(shows(u"followUpFormCommentRow 0"_s));
    QQuickItem *written = test::findItem(item(u"followUpFormCommentRow 0"_s), u"commentBodyLabel"_s);
    ASSERT_TRUE(written) << "the shared comment row";
    EXPECT_EQ(written->property("text").toString(), u"Depot delivers Friday"_s);
    EXPECT_FALSE(item(u"followUpFormNoComments"_s)->isVisible());
    tap(u"followUpFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return followUpWritesTo("PUT", u"/kv/rest/qtl/tasklist/followup/9103"_s) == 1; }, 20000));
    EXPECT_EQ(followUpWritesTo("POST", u"/kv/rest/qtl/tasklist/followup/9103/comment"_s), 1);
    EXPECT_EQ(detail()->key(), mopKey);
    EXPECT_EQ(detail()->subject(), u"Mop heads on order"_s);
    ASSERT_EQ(detail()->commentCount(), 1);
    EXPECT_EQ(detail()->commentRows().items().constFirst().text, u"Depot delivers Friday"_s);
    ASSERT_TRUE(shows(u"followUpDetailComment 0"_s));
    // In the shared comment row, the text on a label of its own.
    QQuickItem *body = test::findItem(item(u"followUpDetailComment 0"_s), u"commentBodyLabel"_s);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->property("text").toString(), u"Depot delivers Friday"_s);
    shot(u"follow-up-detail-edited"_s);

    // The trash asks first: Cancel keeps it, Delete sends one deletion.
    tap(u"followUpDetailDelete"_s);
    ASSERT_TRUE(shows(u"followUpDetailCancelDelete"_s));
    tap(u"followUpDetailCancelDelete"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->deleteConfirmOpen(); }, 5000));
    EXPECT_TRUE(listRow(mopKey).has_value());
    tap(u"followUpDetailDelete"_s);
    ASSERT_TRUE(shows(u"followUpDetailConfirmDelete"_s));
    shot(u"follow-up-detail-delete"_s);
    tap(u"followUpDetailConfirmDelete"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return followUpWritesTo("DELETE", u"/kv/rest/qtl/tasklist/followup/9103"_s) == 1; }, 20000));
    EXPECT_FALSE(listRow(mopKey).has_value());
    if (isPhone()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->detailShown(); }, 5000)) << "back to the list";
        EXPECT_FALSE(detail()->hasFollowUp());
    } else {
        EXPECT_EQ(detail()->key(), sealKey) << "the tablet moves on to the first follow-up";
    }
    EXPECT_EQ(followUpWritesTo("DELETE", u"/kv/rest/qtl/tasklist/followup/9103"_s), 1);
}

// The detail's screen is recorded as it shows, and its Edit and trash buttons as they are tapped.
TEST_P(FollowUpDetailScreen, TheDetailAndItsEditAndDeleteButtonsAreRecorded)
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
    ASSERT_NO_FATAL_FAILURE(openModule());
    from = QFileInfo(path()).size();
    ASSERT_NO_FATAL_FAILURE(openFollowUpList());
    const QString mopKey = u"601,70,9103"_s;
    if (isPhone()) {
        EXPECT_FALSE(written().contains("QTL Follow Up View Details Screen")) << "no detail shows yet";
        from = QFileInfo(path()).size();
    } else {
        EXPECT_TRUE(logShows("QTL Follow Up View Details Screen")) << "the detail beside the list";
    }
    ASSERT_NO_FATAL_FAILURE(openDetail(mopKey));
    EXPECT_TRUE(logShows("Follow Up Detail Screen"));
    if (isPhone())
        EXPECT_TRUE(logShows("QTL Follow Up View Details Screen")) << "the detail's own page";

    from = QFileInfo(path()).size();
    tap(u"followUpDetailEdit"_s);
    ASSERT_TRUE(shows(u"followUpForm"_s));
    EXPECT_TRUE(logShows("Edit Follow Ups from details view"));
    EXPECT_TRUE(written().contains("Edit button selected to edit Follow Up Details"));
    tap(u"followUpFormCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));

    from = QFileInfo(path()).size();
    tap(u"followUpDetailDelete"_s);
    ASSERT_TRUE(shows(u"followUpDetailCancelDelete"_s));
    EXPECT_TRUE(logShows("Delete Follow Up from details view"));
    EXPECT_TRUE(written().contains("Delete icon selected to Delete Follow Up Details"));
    tap(u"followUpDetailCancelDelete"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->deleteConfirmOpen(); }, 5000));
    EXPECT_EQ(followUpWritesTo("DELETE", u"/kv/rest/qtl/tasklist/followup/9103"_s), 0) << "kept";
}

TEST_P(FollowUpDetailScreen, CompleteWorkTheServerNumberedIsNotEditable)
{
    ASSERT_NO_FATAL_FAILURE(openModule());
    ASSERT_NO_FATAL_FAILURE(openFollowUpList());
    const QString recheckKey = u"602,101,9102"_s;
    ASSERT_NO_FATAL_FAILURE(tapTick(recheckKey));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return followUpWritesTo("PUT", u"/kv/rest/qtl/tasklist/followup/9102/status"_s) == 1; }, 20000));
    ASSERT_NO_FATAL_FAILURE(openDetail(recheckKey));
    EXPECT_EQ(detail()->status(), 2);
    EXPECT_TRUE(detail()->statusText().startsWith(u"Complete @ "_s)) << detail()->statusText().toStdString();
    EXPECT_FALSE(detail()->completedBy().isEmpty());
    EXPECT_NE(detail()->completedBy(), u"Unknown Employee"_s) << "the user completed it";
    EXPECT_FALSE(detail()->overdue()) << "complete work is never overdue";
    EXPECT_FALSE(detail()->canEdit());
    ASSERT_TRUE(shows(u"followUpDetailEdit"_s));
    EXPECT_FALSE(item(u"followUpDetailEdit"_s)->isEnabled());
    tap(u"followUpDetailEdit"_s);
    QTest::qWait(300); // a tap that would open the form has done so by now
    EXPECT_FALSE(followUps()->formOpen());
    shot(u"follow-up-detail-complete"_s);
}

TEST_P(FollowUpDetailScreen, OneRaisedOfflineAndEditedBeforeTheServerNumbersItIsCreatedOnceWithTheEdit)
{
    ASSERT_NO_FATAL_FAILURE(openModule());
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    tap(u"taskListEntry 601"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return lists()->detail()->detailOpen() && !lists()->detail()->detailLoading(); }, 20000));

    // The server refuses every write from here: the follow-up raised by hand waits on the device, unnumbered.
    auto *recorder = testserver::TaskListWrites::of(server);
    recorder->answerNext(QList<int>(200, 503));
    if (isPhone()) {
        ASSERT_TRUE(shows(u"taskRow 5"_s));
        tap(u"taskRow 5"_s);
        ASSERT_TRUE(shows(u"taskRowMoreButton"_s));
        tap(u"taskRowMoreButton"_s);
    } else {
        ASSERT_TRUE(shows(u"taskGridMore 5"_s));
        tap(u"taskGridMore 5"_s);
    }
    ASSERT_TRUE(shows(u"taskRowMenuFollowUp"_s));
    tap(u"taskRowMenuFollowUp"_s);
    ASSERT_TRUE(shows(u"followUpForm"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"followUpFormSubject"_s, u"Test strips running low"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->canSave(); }, 5000));
    tap(u"followUpFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->showOfflineBanner(); }, 20000));
    // Each refused creation is told of; it waits in the queue all the same.
    const auto dismissRefusal = [&] {
        ASSERT_TRUE(shows(u"taskListFollowUpAlert"_s));
        EXPECT_EQ(graph->alertPresenter().title(), u"Error"_s);
        EXPECT_EQ(graph->alertPresenter().message(), u"Status code 503"_s);
        tap(u"alertButton_0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->alertPresenter().isVisible(); }, 5000));
    };
    ASSERT_NO_FATAL_FAILURE(dismissRefusal());
    if (isPhone()) {
        tap(u"taskRowEditorBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->editorOpen(); }, 5000));
    }
    tap(u"taskListBackButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->detail()->detailOpen(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(openFollowUpList());

    // Listed under no id yet; its detail edits it, and a tick closes it.
    const QString unnumbered = u"601,50,0"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRow(unnumbered).has_value(); }, 20000)) << [&] {
        std::string keys;
        for (const FollowUpListRow &row : followUps()->listRows().items())
            keys += row.key.toStdString() + " " + row.title.toStdString() + "; ";
        return keys;
    }();
    ASSERT_NO_FATAL_FAILURE(openDetail(unnumbered));
    EXPECT_TRUE(detail()->canDelete()) << "its raiser";
    tap(u"followUpDetailEdit"_s);
    ASSERT_TRUE(shows(u"followUpForm"_s));
    EXPECT_TRUE(followUpForm()->formIsNew());
    ASSERT_NO_FATAL_FAILURE(retypeSubject(u"Test strips reordered"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"followUpFormComment"_s, u"Two boxes"_s));
    tapInFollowUpForm(u"followUpFormAddComment"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->formComments().size() == 1; }, 5000));
    tap(u"followUpFormSave"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !followUps()->formOpen(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(dismissRefusal());
    EXPECT_EQ(detail()->key(), unnumbered);
    EXPECT_EQ(detail()->subject(), u"Test strips reordered"_s);
    ASSERT_NO_FATAL_FAILURE(backToList());
    ASSERT_NO_FATAL_FAILURE(tapTick(unnumbered));
    ASSERT_NO_FATAL_FAILURE(dismissRefusal());
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRow(unnumbered) && listRow(unnumbered)->status == 2; }, 5000));
    // Complete, but not on the server yet: still editable.
    ASSERT_NO_FATAL_FAILURE(openDetail(unnumbered));
    EXPECT_EQ(detail()->status(), 2);
    EXPECT_TRUE(detail()->canEdit());
    shot(u"follow-up-detail-unnumbered"_s);
    const QString created = u"/kv/rest/qtl/tasklist/601/task/50/followup/v2"_s;
    EXPECT_EQ(followUpWritesTo("POST", created), 0);

    // Back again: one creation, carrying the edit and the close; nothing written under id 0.
    while (recorder->takeNextStatus() != 200) {}
    graph->dataManager()->saveModule(followUpDetailModule);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->showOfflineBanner(); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpWritesTo("POST", created) >= 1; }, 30000));
    EXPECT_EQ(followUpWritesTo("POST", created), 1);
    const auto creation = followUpWritesUnder(created).constFirst();
    EXPECT_TRUE(creation.body.contains("Test strips reordered")) << creation.body.toStdString();
    EXPECT_FALSE(creation.body.contains("Test strips running low")) << "the edit replaced the first save";
    EXPECT_TRUE(creation.body.contains("Two boxes"));
    EXPECT_TRUE(followUpWritesUnder(u"/followup/0"_s).isEmpty());

    // What the server holds: numbered, edited and closed; the detail follows it to its new id.
    const QString numbered = u"601,50,501"_s;
    followUps()->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRow(numbered).has_value(); }, 20000));
    EXPECT_FALSE(listRow(unnumbered).has_value());
    EXPECT_EQ(listRow(numbered)->title, u"Test strips reordered"_s);
    EXPECT_EQ(listRow(numbered)->status, 2);
    EXPECT_TRUE(listRow(numbered)->hasComments);
    EXPECT_EQ(detail()->key(), numbered);

    // Edited again, now by its id: one edit of that follow-up, and no second creation.
    ASSERT_TRUE(shows(u"followUpDetailEdit"_s));
    EXPECT_FALSE(detail()->canEdit()) << "complete and numbered";
    ASSERT_NO_FATAL_FAILURE(backToList());
    ASSERT_NO_FATAL_FAILURE(tapTick(numbered));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return followUpWritesTo("PUT", u"/kv/rest/qtl/tasklist/followup/501/status"_s) == 1; }, 20000));
    ASSERT_NO_FATAL_FAILURE(openDetail(numbered));
    tap(u"followUpDetailEdit"_s);
    ASSERT_TRUE(shows(u"followUpForm"_s));
    EXPECT_FALSE(followUpForm()->formIsNew());
    ASSERT_NO_FATAL_FAILURE(retypeSubject(u"Test strips in stock"_s));
    tap(u"followUpFormSave"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return followUpWritesTo("PUT", u"/kv/rest/qtl/tasklist/followup/501"_s) == 1; }, 20000));
    EXPECT_EQ(followUpWritesTo("POST", created), 1);
    EXPECT_TRUE(followUpWritesUnder(u"/followup/0"_s).isEmpty());
    EXPECT_EQ(detail()->subject(), u"Test strips in stock"_s);
}

TEST_P(FollowUpDetailScreen, AChangeSavedWhileTheCreationIsOnItsWayGoesOnceAsAnEditOfTheNumberedOne)
{
    ASSERT_NO_FATAL_FAILURE(openModule());
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    tap(u"taskListEntry 601"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return lists()->detail()->detailOpen() && !lists()->detail()->detailLoading(); }, 20000));
    if (isPhone()) {
        ASSERT_TRUE(shows(u"taskRow 5"_s));
        tap(u"taskRow 5"_s);
        ASSERT_TRUE(shows(u"taskRowMoreButton"_s));
        tap(u"taskRowMoreButton"_s);
    } else {
        ASSERT_TRUE(shows(u"taskGridMore 5"_s));
        tap(u"taskGridMore 5"_s);
    }
    ASSERT_TRUE(shows(u"taskRowMenuFollowUp"_s));
    tap(u"taskRowMenuFollowUp"_s);
    ASSERT_TRUE(shows(u"followUpForm"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"followUpFormSubject"_s, u"Test strips running low"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return followUpForm()->canSave(); }, 5000));

    // Saved, opened again and saved once more before the creation's answer can arrive (one turn of the loop).
    followUpForm()->save();
    followUps()->openFollowUp(u"601,50,0"_s);
    ASSERT_TRUE(followUps()->formOpen());
    followUpForm()->setSubject(u"Test strips reordered"_s);
    followUpForm()->addComment(u"Two boxes"_s);
    followUpForm()->save();

    const QString created = u"/kv/rest/qtl/tasklist/601/task/50/followup/v2"_s;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return followUpWritesTo("PUT", u"/kv/rest/qtl/tasklist/followup/501"_s) == 1; }, 20000));
    EXPECT_EQ(followUpWritesTo("POST", created), 1) << "created once";
    EXPECT_TRUE(followUpWritesUnder(created).constFirst().body.contains("Test strips running low"));
    const auto edit = followUpWritesUnder(u"/kv/rest/qtl/tasklist/followup/501"_s);
    EXPECT_TRUE(std::any_of(edit.begin(), edit.end(),
        [](const auto &write) { return write.method == "PUT" && write.body.contains("Test strips reordered"); }));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return followUpWritesTo("POST", u"/kv/rest/qtl/tasklist/followup/501/comment"_s) == 1; }, 20000));
    QTest::qWait(300); // a second creation, refused as a conflict with the first, would have come by now
    EXPECT_EQ(followUpWritesTo("POST", created), 1);
    EXPECT_TRUE(followUpWritesUnder(u"/followup/0"_s).isEmpty());
    // What the lists hold: the numbered follow-up with the later change, and nothing left under no id.
    int numbered = 0;
    for (const auto &followUp : lists()->model().globalFollowUps()) {
        EXPECT_FALSE(followUp->followUpID == 0 && followUp->taskListID == 601 && followUp->taskID == 50);
        if (followUp->followUpID != 501)
            continue;
        ++numbered;
        EXPECT_EQ(followUp->subject, u"Test strips reordered"_s);
    }
    EXPECT_EQ(numbered, 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, FollowUpDetailScreen, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

// Two cached task lists whose meta records name one follow-up id: the lists are searched in id order, so
// the one with the higher id answers, whichever was loaded first.
class FollowUpLookup : public DemoAppScreenTest {};

TEST_P(FollowUpLookup, TwoListsHoldingOneFollowUpIdAnswerWithTheHigherListWhicheverLoadedFirst)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklists-lookup"_s, false));
    ASSERT_TRUE(signIn());
    KVQTLDataCache &cache = graph->dataCache()->qtlDataCache();
    // Loaded the other way round from the id order.
    ASSERT_TRUE(QCoro::waitFor(cache.taskList(602, KVDataCacheRefreshPolicy::always)));
    ASSERT_TRUE(QCoro::waitFor(cache.taskList(601, KVDataCacheRefreshPolicy::always)));
    constexpr std::int64_t shared = 9999;
    ASSERT_TRUE(cache.updateTaskMeta(601, 40, shared, u"NotComplete"_s));
    ASSERT_TRUE(cache.updateTaskMeta(602, 101, shared, u"NotComplete"_s));

    TaskListModel model(TaskListModel::Dependencies{graph->dataManager(), &cache, nullptr, nullptr});
    const auto place = model.taskListAndRowForFollowUpId(shared);
    ASSERT_TRUE(place.has_value());
    ASSERT_TRUE(place->taskList);
    EXPECT_EQ(place->taskList->taskListId, 602u);
    EXPECT_EQ(place->taskID, 101u);
    // Each list alone still finds its own row.
    ASSERT_TRUE(cache.updateTaskMeta(602, 101, 0, u"NotComplete"_s));
    TaskListModel fresh(TaskListModel::Dependencies{graph->dataManager(), &cache, nullptr, nullptr});
    const auto alone = fresh.taskListAndRowForFollowUpId(shared);
    ASSERT_TRUE(alone && alone->taskList);
    EXPECT_EQ(alone->taskList->taskListId, 601u);
    EXPECT_EQ(alone->taskID, 40u);
}

INSTANTIATE_TEST_SUITE_P(Devices, FollowUpLookup, testing::Values(phoneLayout), screenLayoutName);

} // namespace
} // namespace kv::test
