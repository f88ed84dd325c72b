// The follow-up form's own rules, without a screen: what Save and Delete hand back to the list, who may
// change what, the question before taking no action, and the photo limit with photos joined on the main
// thread.

#include "faketasklistsenvironment.h"
#include "modules/tasklists/followupwrites.h"
#include "modules/tasklists/tasklistfollowupformcontroller.h"
#include "modules/tasklists/tasklistmodel.h"

#include "offline/tasklistitems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using Form = kv::TaskListFollowUpFormController;

// A fixed clock of 10:00 UTC, so expected times can be written as exact offsets: 3600 seconds
// later is 11:00, 7200 seconds earlier is 8:00 AM.
const QDateTime followUpFormNow = QDateTime(QDate(2027, 6, 16), QTime(10, 0), QTimeZone::utc());

// Each test gets a fresh form over a model with four null dependencies and a fake environment.
// Tests drive the form through its public calls and read what it handed back from `written`. The
// form is declared after the model, the environment, `written` and both folders because its
// initializer reads them; as the later member it is also destroyed before them.
class FollowUpFormRules : public testing::Test {
protected:
    // The form stores its prepared photos here, while `library` holds the source pictures a test
    // picks from.
    QTemporaryDir photoFolder;
    QTemporaryDir library;
    std::shared_ptr<kv::TaskListModel> model
        = std::make_shared<kv::TaskListModel>(kv::TaskListModel::Dependencies{nullptr, nullptr, nullptr, nullptr});
    // User 502 is also the default raiser in followUp(), so a follow-up belongs to this user
    // unless a test passes another id.
    std::shared_ptr<kv::test::FakeTaskListsEnvironment> environment = [] {
        auto made = std::make_shared<kv::test::FakeTaskListsEnvironment>();
        made->user = 502;
        made->fullName = u"Eric Chen"_s;
        made->fixedNow = followUpFormNow;
        made->calendar.zone = QTimeZone::utc();
        return made;
    }();
    /** What the form handed back, with the form's state at that moment. */
    struct Seen {
        kv::FollowUpWriteKind kind;
        kv::TaskListFollowUp followUp;
        bool raisedHere;
        // Sampled inside the callback, since reading it after save() returns could not tell
        // whether the form closed before or after it reported the write.
        bool formOpenThen;
    };
    std::vector<Seen> written;
    // The callback names the form that is still being built here, so it must not run before
    // construction ends.
    Form form{Form::Dependencies{model, environment, {},
        [this](const Form::Written &write) {
            // The follow-up is copied, so the record outlives the form's draft. Its photos are
            // shared pointers, so the copy still points at the same photo objects.
            written.push_back({write.kind, *write.followUp, write.raisedHere, form.formOpen()});
        },
        {}, photoFolder.path(), library.path()}};

    // Makes an uncommented follow-up due at 11:00. Id 0 stands for one the server has not numbered
    // yet. Status 2 is complete, and then it also gets a completer, 17, who is not the user, and a
    // completion time ten minutes ago.
    static kv::TaskListFollowUp followUp(std::int64_t id, unsigned status, std::int64_t createdBy = 502)
    {
        kv::TaskListFollowUp made;
        made.followUpID = id;
        made.taskListID = 601;
        made.taskID = 50;
        made.status = status;
        made.createdBy = createdBy;
        made.assignedTo = createdBy;
        made.subject = u"Test strips"_s;
        made.dueDate = followUpFormNow.addSecs(3600);
        if (status == 2) {
            made.completeBy = 17;
            made.completeDate = followUpFormNow.addSecs(-600);
        }
        return made;
    }

    // Photo ids start at 1 while the addresses count from 0: the first photo has id 1 and ends in
    // 0.jpg.
    static void addPhotos(kv::TaskListFollowUp &to, int count)
    {
        for (int at = 0; at < count; ++at) {
            // A separate object for each photo, so marking one as removed leaves the others as
            // they were.
            auto photo = std::make_shared<kv::TaskRowPhoto>();
            photo->photoId = at + 1;
            photo->URL = u"https://photos.example/%1.jpg"_s.arg(at);
            to.attachments.push_back(std::move(photo));
        }
    }
};

TEST_F(FollowUpFormRules, SaveHandsTheDraftBackAsACreationOrAnUpdate)
{
    struct Case {
        const char *what;
        std::int64_t id;
        // Serves both as the number of cycleStatus() calls and as the status expected afterwards.
        // That works because each case starts at status 0, so two cycles end at 2.
        unsigned statusAfterCycles;
        bool raised;
        kv::FollowUpWriteKind kind;
        std::int64_t completeBy;
        bool completeDate;
        unsigned dirtyState;
        /** The completer's first name the save records. */
        std::optional<QString> completedFirstName;
    };
    // The id decides between creation and update; the way of opening decides only `raisedHere`.
    // The completer's name shows three outcomes: an open creation drops it, a completed creation
    // replaces it with the raiser's, and an update leaves it alone.
    for (const Case &c : {
             Case{"raised on a row, left open", 0, 0, true, kv::FollowUpWriteKind::create, 0, false, 0, std::nullopt},
             Case{"not numbered yet, completed: its raiser completed it", 0, 2, false, kv::FollowUpWriteKind::create,
                 502, true, 0, u"Eric"_s},
             Case{"numbered, in progress", 81, 1, false, kv::FollowUpWriteKind::update, 0, false, 2, u"Old"_s},
         }) {
        SCOPED_TRACE(c.what);
        // `written` belongs to the fixture and outlives one pass of the loop, so without this the
        // count of one would fail from the second case on.
        written.clear();
        kv::TaskListFollowUp listed = followUp(c.id, 0);
        listed.createdFirstName = u"Eric"_s;
        listed.createdLastName = u"Chen"_s;
        // A stale name planted in each case, so the checks can tell a name that was cleared or
        // overwritten from one left untouched.
        listed.completedFirstName = u"Old"_s;
        // Due tomorrow: a creation opens due an hour from now, an update keeps its due date.
        const QDateTime due = followUpFormNow.addDays(1);
        listed.dueDate = due;
        if (c.raised)
            form.openRaised(listed);
        else
            form.open(listed);
        ASSERT_TRUE(form.formOpen());
        EXPECT_EQ(form.formIsNew(), c.id == 0);
        for (unsigned cycle = 0; cycle < c.statusAfterCycles; ++cycle)
            form.cycleStatus();
        // The outer spaces are deliberate: the saved subject must come back without them.
        form.setSubject(u"  Order test strips  "_s);
        form.addComment(u"Two boxes"_s);
        // Attached after the form has opened, so the single signal it counts is the closing.
        QSignalSpy closed(&form, &Form::formOpenChanged);
        form.save();

        ASSERT_EQ(written.size(), 1U);
        const Seen &seen = written.front();
        EXPECT_EQ(seen.kind, c.kind);
        EXPECT_EQ(seen.raisedHere, c.raised);
        EXPECT_FALSE(seen.formOpenThen) << "the list hears of the write once the form has let go of it";
        EXPECT_EQ(seen.followUp.subject, u"Order test strips"_s);
        EXPECT_EQ(seen.followUp.status, c.statusAfterCycles);
        EXPECT_EQ(seen.followUp.completeBy, c.completeBy);
        EXPECT_EQ(seen.followUp.completeDate.has_value(), c.completeDate);
        EXPECT_EQ(seen.followUp.dirtyState, c.dirtyState);
        EXPECT_EQ(seen.followUp.completedFirstName, c.completedFirstName);
        if (c.completedFirstName == u"Eric"_s)
            EXPECT_EQ(seen.followUp.completedLastName, u"Chen"_s);
        // With id 0 the due date becomes 11:00 on 16 June, although the listed one said 10:00 on
        // 17 June; id 81 keeps 17 June.
        EXPECT_EQ(seen.followUp.dueDate, c.id == 0 ? followUpFormNow.addSecs(3600) : due);
        ASSERT_TRUE(seen.followUp.addedCommentList);
        ASSERT_EQ(seen.followUp.addedCommentList->size(), 1U);
        EXPECT_EQ(seen.followUp.addedCommentList->front().ownerName, u"Eric Chen"_s);
        EXPECT_FALSE(form.formOpen());
        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(listed.subject, u"Test strips"_s) << "the form edits a copy";
    }

    // A blank subject is not saved, and neither is a closed form.
    written.clear();
    // The refused save leaves the form open, so it has to be cancelled before the save on a closed
    // form can be tried. One empty check at the end covers both attempts.
    form.open(followUp(81, 0));
    form.setSubject(u"   "_s);
    EXPECT_FALSE(form.canSave());
    form.save();
    EXPECT_TRUE(form.formOpen());
    form.cancel();
    form.save();
    EXPECT_TRUE(written.empty());
}

// The heading tells when the follow-up was raised: its create date, or the user date of one listed without it.
TEST_F(FollowUpFormRules, TheHeadingShowsWhenTheFollowUpWasRaised)
{
    // Told in the store's zone, whatever the device's.
    environment->storeZone = u"UTC"_s;
    const QDateTime raisedAt = followUpFormNow.addSecs(-7200);
    const QDateTime editedAt = followUpFormNow.addSecs(-1800);
    // Both dates are set and differ, 8:00 and 9:30, so the heading shows which one wins: the
    // create date.
    kv::TaskListFollowUp both = followUp(81, 0);
    both.createDate = raisedAt;
    both.userDate = editedAt;
    form.open(both);
    EXPECT_TRUE(form.formCreatedText().endsWith(u" @ 8:00 AM"_s)) << form.formCreatedText().toStdString();
    form.cancel();

    kv::TaskListFollowUp userDateOnly = followUp(82, 0);
    userDateOnly.userDate = editedAt;
    form.open(userDateOnly);
    EXPECT_TRUE(form.formCreatedText().endsWith(u" @ 9:30 AM"_s)) << form.formCreatedText().toStdString();
    form.cancel();

    // Raised here: created now, and saved so.
    written.clear();
    // The clock time passed here is the create date the saved follow-up must carry.
    form.openRaised(model->followUpRaisedBy(502, followUpFormNow));
    EXPECT_TRUE(form.formCreatedText().endsWith(u" @ 10:00 AM"_s)) << form.formCreatedText().toStdString();
    // Needed for the save to go through, as a blank subject is refused.
    form.setSubject(u"Order test strips"_s);
    form.save();
    ASSERT_EQ(written.size(), 1U);
    EXPECT_EQ(written.front().followUp.createDate, followUpFormNow);
}

TEST_F(FollowUpFormRules, WhoMayChangeWhatAndDelete)
{
    struct Case {
        const char *what;
        kv::TaskListFollowUp followUp;
        // Covers the subject and the due date; `addToIt` covers comments. The two differ for
        // someone else's follow-up, which takes comments but no edits.
        bool editFields;
        bool addToIt;
        bool deleteIt;
    };
    for (const Case &c : {
             // Deleting needs a numbered follow-up raised by the user. Completion blocks edits and
             // comments, yet its raiser may still delete it.
             Case{"the user's, open and numbered", followUp(81, 0), true, true, true},
             Case{"the user's, not on the server yet", followUp(0, 1), true, true, false},
             Case{"someone else's", followUp(81, 0, 17), false, true, false},
             Case{"complete when the form opened", followUp(81, 2), false, false, true},
         }) {
        SCOPED_TRACE(c.what);
        written.clear();
        form.open(c.followUp);
        EXPECT_EQ(form.canEditFields(), c.editFields);
        EXPECT_EQ(form.canAddToFollowUp(), c.addToIt);
        EXPECT_EQ(form.canDeleteFollowUp(), c.deleteIt);

        // setSubject() returns the text the form kept: 60 characters are cut to `subjectLimit`
        // when editing is allowed, and otherwise the old subject comes back.
        const QString kept = form.setSubject(QString(60, u'x'));
        EXPECT_EQ(kept, c.editFields ? QString(Form::subjectLimit, u'x') : u"Test strips"_s);
        // One day and two hours: 11:00 on 16 June becomes 13:00 on 17 June, or stays put when the
        // fields are locked.
        form.moveDueDate(1, 2);
        EXPECT_EQ(form.formFollowUp()->dueDate,
            c.editFields ? followUpFormNow.addSecs(3600).addDays(1).addSecs(7200) : followUpFormNow.addSecs(3600));
        form.addComment(u"Checked"_s);
        EXPECT_EQ(form.formComments().size(), c.addToIt ? 1 : 0);

        // Called even where deleting is not allowed, to show that the method itself refuses and
        // does not rely on a hidden button.
        form.deleteFormFollowUp();
        if (c.deleteIt) {
            ASSERT_EQ(written.size(), 1U);
            EXPECT_EQ(written.front().kind, kv::FollowUpWriteKind::remove);
            EXPECT_EQ(written.front().followUp.followUpID, 81);
            EXPECT_FALSE(form.formOpen());
        } else {
            EXPECT_TRUE(written.empty());
            EXPECT_TRUE(form.formOpen());
            // Nothing was deleted, so the form is still open and is closed here before the next
            // case opens it.
            form.cancel();
        }
    }
}

TEST_F(FollowUpFormRules, AFormAValueOpenedAsksBeforeTakingNoAction)
{
    QSignalSpy noAction(&form, &Form::noActionTaken);
    // The text passed in becomes the form's first comment. Only its ending is compared, so
    // whatever precedes it is left open.
    form.openTriggered(followUp(81, 1), u"Captured Value: 40"_s);
    EXPECT_TRUE(form.formTriggered());
    ASSERT_EQ(form.formComments().size(), 1);
    EXPECT_TRUE(form.formComments().constFirst().endsWith(u"Captured Value: 40"_s));

    form.cancel();
    EXPECT_TRUE(form.noActionQuestionShown());
    EXPECT_TRUE(form.formOpen()) << "the question comes first";
    form.keepForm();
    EXPECT_FALSE(form.noActionQuestionShown());
    EXPECT_TRUE(form.formOpen());

    // Asks again, because keepForm() withdrew the first question and takeNoAction() is the answer
    // to a question on show.
    form.cancel();
    form.takeNoAction();
    EXPECT_FALSE(form.formOpen());
    ASSERT_EQ(noAction.count(), 1);
    // The signal carries the task list's id and then the task's, as set by followUp().
    EXPECT_EQ(noAction.at(0).at(0).toLongLong(), 601);
    EXPECT_EQ(noAction.at(0).at(1).toLongLong(), 50);
    EXPECT_TRUE(written.empty()) << "no follow-up is written";

    // A form opened by hand closes at once, and has no question to answer.
    form.open(followUp(81, 1));
    EXPECT_FALSE(form.formTriggered());
    form.cancel();
    EXPECT_FALSE(form.formOpen());
    // With no question pending this must emit nothing, so the count stays at the one from the
    // triggered form.
    form.takeNoAction();
    EXPECT_EQ(noAction.count(), 1);
}

TEST_F(FollowUpFormRules, PhotosUpToTheLimitJoinOnTheMainThread)
{
    // Full: the limit's alert, and nothing prepared.
    auto full = followUp(81, 0);
    addPhotos(full, 10);
    form.open(full);
    const QString picture = library.filePath(u"a.png"_s);
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    // Refused within the call itself, so the alert can be checked without waiting and the form
    // never turns busy.
    form.addPhoto(picture);
    EXPECT_EQ(form.alertText(), u"A follow up can hold at most 10 photos."_s);
    EXPECT_FALSE(form.busy());
    form.dismissAlert();
    EXPECT_TRUE(form.alertText().isEmpty());

    // A photo the server holds is marked removed; one never uploaded goes; either way one fewer shows.
    form.removePhoto(0);
    EXPECT_EQ(form.formPhotos().size(), 9);
    QList<QThread *> changedOn;
    // A direct connection runs the lambda on the thread that emits. A queued one would run on the
    // main thread whatever the source and hide a change made by a worker.
    const auto watch = QObject::connect(
        &form, &Form::formChanged, &form, [&] { changedOn << QThread::currentThread(); }, Qt::DirectConnection);
    form.addPhoto(picture);
    EXPECT_TRUE(form.busy());
    EXPECT_FALSE(form.canSave()) << "not while a photo is prepared";
    // The wait also runs the event loop, which work handed to the main thread needs in order to
    // arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.formPhotos().size() == 10 && !form.busy(); }, 10000));
    // The lambda refers to a local list, while the form outlives this test body and goes on
    // changing below.
    QObject::disconnect(watch);
    for (QThread *thread : changedOn)
        EXPECT_EQ(thread, qApp->thread());
    const QString kept = QUrl(form.formPhotos().constLast()).toLocalFile();
    EXPECT_EQ(QFileInfo(kept).absolutePath(), QDir(photoFolder.path()).absolutePath());
    // The index counts shown photos, not attachments: nine of the server's come first, so 9 is the
    // new one. The draft drops from eleven attachments to ten.
    form.removePhoto(9);
    EXPECT_EQ(form.formPhotos().size(), 9);
    form.save();
    ASSERT_EQ(written.size(), 1U);
    const auto &photos = written.front().followUp.attachments;
    ASSERT_EQ(photos.size(), 10U) << "the removed photo of the server stays, marked";
    EXPECT_EQ(photos.front()->photoState, kv::TaskRowPhoto::removed);

    // A picture chosen for one follow-up never joins the next one the form opens; its file goes.
    const auto files = [this] { return QDir(photoFolder.path()).entryList(QDir::Files).size(); };
    // Counted at this point so that the check below does not depend on which files the earlier
    // steps left behind.
    const auto before = files();
    form.open(followUp(81, 0));
    form.addPhoto(picture);
    // Opens the next follow-up while the first picture may still be in preparation, so its result
    // arrives for a form that has moved on.
    form.open(followUp(82, 0));
    form.addPhoto(picture);
    // Two pictures were picked but only one file more may remain, so the wait ends once the first
    // picture's file is gone.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form.formPhotos().size() == 1 && !form.busy() && files() == before + 1; }, 10000));
    // Gives a late photo time to join wrongly before the same counts are checked again.
    QTest::qWait(200);
    EXPECT_EQ(form.formPhotos().size(), 1);
    EXPECT_EQ(files(), before + 1);
}

} // namespace
