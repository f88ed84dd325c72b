// The follow-up writes over real HTTP: the creation's answers (created, created without an id, a conflict
// merged from the server, a refusal), a creation and an edit made offline kept under their ids and
// replayed when the network returns, a photo's queued upload withdrawn by its parts' ids, the edit by the
// author and by anyone else, and the deletion of a follow-up the server never saw.

#include "offlinetestsupport.h"
#include "recordingtasklistsynchronizerenvironment.h"

#include "networktestsupport.h"
#include "datacache/kvqtldatacache.h"
#include "offline/followupcache.h"
#include "offline/logbookfollowupcache.h"
#include "offline/tasklistsynchronizer.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "support/testenv.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>

using namespace kv;
using namespace kv::offlinetest;
using testserver::TaskListWrites;
using testserver::TestServer;

namespace {

// The two paths differ only in their status, so switching between them through the manual path
// source changes reachability and nothing else.
const NetworkPath followUpsOffline{NetworkPath::Status::unsatisfied, false, false};
const NetworkPath followUpsOnline{NetworkPath::Status::satisfied, false, false};

/** The log-book cache as the follow-up writes see it: what they told it, and one cached task row 12/34. */
class RecordingFollowUpCache : public FollowUpCacheUpdating {
public:
    void updateWithOfflineFollowUp(const TaskListFollowUp &followUp) override { offline.push_back(followUp); }
    void updateFollowUp(const TaskListFollowUp &followUp) override { merged.push_back(followUp); }
    // Only the fresh copy is recorded; which cached follow-up it displaced is not kept, so a check
    // of the replaced one needs the real cache in FollowUpLists.
    void replaceCachedFollowUp(const TaskListFollowUp &, const TaskListFollowUp &fresh) override
    {
        replaced.push_back(fresh);
    }
    // Rows other than 12/34 answer false and leave the recorded values as they were. newFollowUp()
    // uses exactly those ids, so a write that mixed up its task list and task ids would leave
    // metaFollowUpId empty.
    bool updateTaskMeta(
        std::int64_t taskListId, std::int64_t taskId, std::int64_t followUpId, const QString &followUpStatus) override
    {
        if (taskListId != 12 || taskId != 34)
            return false;
        metaFollowUpId = followUpId;
        metaStatus = followUpStatus;
        return true;
    }

    std::vector<TaskListFollowUp> offline;
    std::vector<TaskListFollowUp> merged;
    std::vector<TaskListFollowUp> replaced;
    // Stays empty until a task row accepts the update, which tells "never called" apart from a
    // call made with id 0.
    std::optional<std::int64_t> metaFollowUpId;
    QString metaStatus;
};

// The default bytes double as a marker: the creation cases look for "jpeg-bytes" in the request
// body to prove that the photo travelled with it. A photo being removed passes empty bytes
// instead.
std::shared_ptr<TaskRowPhoto> followUpPhoto(std::int64_t photoId, unsigned state, QByteArray bytes = "jpeg-bytes")
{
    auto photo = std::make_shared<TaskRowPhoto>();
    photo->photoId = photoId;
    photo->photoState = state;
    photo->timestamp = 1700000000000;
    photo->localPhotoData = std::move(bytes);
    photo->fileURL = QStringLiteral("file:///photos/door.jpg");
    return photo;
}

older::ToDoCommentDTO addedComment(const QString &text)
{
    older::ToDoCommentDTO comment;
    comment.text = text;
    comment.createDate = Instant::fromMilliseconds(1000);
    // The same user as employeeId in SetUp, so the comment belongs to the signed-in user.
    comment.ownerId = 33;
    return comment;
}

/** A follow-up of task row 34 of task list 12, new on the device, with one photo and one comment added. */
std::shared_ptr<TaskListFollowUp> newFollowUp()
{
    auto followUp = std::make_shared<TaskListFollowUp>();
    followUp->taskListID = 12;
    followUp->taskID = 34;
    // Equal to the employeeId in SetUp, which makes the signed-in user the author. Tests that need
    // somebody else's follow-up overwrite it, for instance with 40.
    followUp->createdBy = 33;
    followUp->subject = QStringLiteral("Freezer door");
    followUp->templateName = QStringLiteral("Cold room");
    // Starting at 2 makes a reset visible: a write that settles or queues the follow-up brings it
    // to 0, while a refused creation leaves 2.
    followUp->dirtyState = 2;
    followUp->attachments = {followUpPhoto(0, TaskRowPhoto::added)};
    followUp->addedCommentList = std::vector<older::ToDoCommentDTO>{addedComment(QStringLiteral("Seal torn"))};
    return followUp;
}

class FollowUpWrites : public testing::Test {
protected:
    // The server comes up first because its port and base URL feed everything after it. The port
    // is kept so that a later bringServerUp() listens where the stored requests point; on another
    // port the replay of queued rows would find nobody.
    void SetUp() override
    {
        bringServerUp();
        port = server->port();
        base = server->baseUrl().toString();
        shared = std::make_shared<test::FixedSharedData>(server->baseUrl());
        // The file lies in a directory named after the running test, so rows queued by one test do
        // not show up in another's counts.
        store = std::make_shared<RequestQueueStore>(
            test::makeTempDir(QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()))
            + QStringLiteral("/q.sqlite"));
        bridge.startMonitoring();

        TaskListSynchronizer::Settings settings;
        settings.environment = NetworkEnvironment(&manager, shared, &bridge);
        settings.session = session;
        settings.store = store;
        settings.baseURL = base;
        settings.employeeId = 33;
        settings.storeId = 4;
        settings.reachability = &bridge;
        // Asked for here and not in a constructor, because the call is virtual: by the time SetUp
        // runs, a derived fixture is complete and its own cache is the one handed over.
        settings.followUpCache = followUpCache();
        auto environment = std::make_shared<test::RecordingTaskListSynchronizerEnvironment>();
        environment->front = AppModule::taskList;
        sync = std::make_unique<TaskListSynchronizer>(std::move(settings), std::move(environment));
        sync->start();
    }

    /** What the writes keep in step: a recording stand-in, or the log-book cache itself. */
    virtual FollowUpCacheUpdating *followUpCache() { return &cache; }

    // Called again after server.reset() to bring the network's far end back. Each call builds a
    // new server with its own routes, tokens and list of accepted writes, so counts taken
    // afterwards start from zero.
    void bringServerUp()
    {
        server.emplace();
        // On the first call port is still 0 and the port in use is read back afterwards; later
        // calls ask for that same port again.
        ASSERT_TRUE(server->listen(port));
        testserver::registerFollowUpWriteRoutes(*server);
        // The token has to come from the server now running, so the session's headers are replaced
        // each time. Queued rows need no change, since a replay takes its authorization from the
        // session.
        session->headers = {{QStringLiteral("Authorization"),
                                server->tokens().issueToken(QStringLiteral("jane"), std::chrono::hours(1))},
            {QStringLiteral("Client-Pod"), QStringLiteral("pod-7")}};
    }

    // Reads through the optional, so the server must be up: between server.reset() and
    // bringServerUp() there is nothing to ask.
    QList<testserver::TaskListWrite> accepted() { return TaskListWrites::of(*server)->accepted(); }

    quint16 port = 0;
    QString base;
    // An optional so that a test can take the server away with reset() and put another in its
    // place.
    std::optional<TestServer> server;
    QNetworkAccessManager manager;
    std::shared_ptr<const test::FixedSharedData> shared;
    std::shared_ptr<test::RecordingSession> session = std::make_shared<test::RecordingSession>();
    std::shared_ptr<RequestQueueStore> store;
    // Must stay declared before bridge: members are initialized in order of declaration, and the
    // bridge's initializer takes this pointer over. The raw pointer remains here only to change
    // the path, and must not be deleted.
    ManualPathSource *path = new ManualPathSource(followUpsOnline); // owned by the bridge
    ReachabilityBridge bridge{std::unique_ptr<NetworkPathSource>(path)};
    RecordingFollowUpCache cache;
    // Declared last and so destroyed first, while the cache, bridge, store and network manager of
    // this fixture that it was given still exist.
    std::unique_ptr<TaskListSynchronizer> sync;
};

// One answer to a creation and the state expected afterwards: status goes to the server, created
// is what create() returns, and the rest describes the follow-up, the alert and the queue.
struct CreationCase {
    const char *name;
    int status;
    bool created;
    // The id the follow-up carries afterwards; 0 means it still has none.
    std::int64_t followUpID;
    unsigned dirtyState;
    const char *alertTitle; ///< "" for none
    const char *alertMessage;
    // Rows left in the queue for a later replay. Just the refusal with status 500 leaves one.
    int keptRows;
};

class FollowUpCreation : public FollowUpWrites, public testing::WithParamInterface<CreationCase> {};

TEST_P(FollowUpCreation, TheAnswerDecidesTheFollowUpTheCacheAndTheAlert)
{
    const CreationCase &c = GetParam();
    // The spy has to exist before create() runs, or an alert raised during the call would be
    // missed.
    QSignalSpy alert(sync.get(), &TaskListSynchronizer::followUpAlertRequested);
    const auto followUp = newFollowUp();
    // Holding the shared photo itself lets its state be checked at the end, whatever the creation
    // does with the attachment list.
    const auto photo = followUp->attachments[0];
    // Sets the status of the next answer only, so it must come directly before the request it is
    // meant for.
    TaskListWrites::of(*server)->answerNext({c.status});

    EXPECT_EQ(test::await(sync->create(followUp)), c.created);
    EXPECT_EQ(followUp->followUpID, c.followUpID);
    EXPECT_EQ(followUp->dirtyState, c.dirtyState);
    const auto request = server->lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, QStringLiteral("/kv/rest/qtl/tasklist/12/task/34/followup/v2"));
    EXPECT_TRUE(request->body.contains("jpeg-bytes")) << "the photos go with the creation";
    if (*c.alertTitle) {
        // wait() counts only signals emitted after it starts. The second half accepts an alert
        // that had already arrived while the creation was awaited.
        ASSERT_TRUE(alert.wait(10000) || !alert.isEmpty());
        EXPECT_EQ(alert.at(0).at(0).toString(), QString::fromUtf8(c.alertTitle));
        EXPECT_EQ(alert.at(0).at(1).toString(), QString::fromUtf8(c.alertMessage));
    } else {
        // The condition never holds, so this simply runs the event loop for 50 ms and gives an
        // unwanted alert the time to arrive before its absence is checked.
        spinUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_TRUE(alert.isEmpty());
    }
    EXPECT_EQ(store->count(sync->filter()), c.keptRows);
    if (c.keptRows > 0) {
        // The operation id is the name TLFollowUpCreateV2, the method POST, the path and the
        // suffix "12,34,0" (task list, task, follow-up id) joined without separators. That is why
        // the path's final "v2" runs into the 12 as "v212,34,0". A second creation for the same
        // row gets the same id and replaces the first.
        EXPECT_EQ(store->rows(sync->filter()).front().operationId,
            QStringLiteral("TLFollowUpCreateV2POST/kv/rest/qtl/tasklist/12/task/34/followup/v212,34,0"));
    }
    // Holds for the creation answered with 501 and for the conflict that yields 777. In both the
    // added comments are cleared, but the photo is expected to be settled only when the creation
    // itself succeeded.
    if (c.followUpID != 0) {
        EXPECT_EQ(cache.metaFollowUpId, c.followUpID) << "the task row names its follow-up";
        EXPECT_FALSE(followUp->addedCommentList);
        if (c.created) {
            EXPECT_EQ(photo->photoState, TaskRowPhoto::unchanged);
        }
    }
}

// The three successes differ in what they settle: 201 gives id 501 and clears dirtyState, 204
// without a body leaves id 0 and dirtyState 2, and 200 with an answer naming no id clears
// dirtyState but leaves id 0. A conflict reports failure yet queues nothing, because the follow-up
// takes over id 777. A 500 keeps both the unsent state and one row.
INSTANTIATE_TEST_SUITE_P(Table, FollowUpCreation,
    testing::Values(CreationCase{"created_with_an_id", 201, true, 501, 0, "", "", 0},
        CreationCase{"created_without_a_body", 204, true, 0, 2, "", "", 0},
        CreationCase{"created_with_an_answer_that_names_no_id", 200, true, 0, 0, "", "", 0},
        CreationCase{"the_row_has_one_already", 409, false, 777, 2, "One Follow Up Per Task",
            "We were unable to sync the Follow Up, Freezer door because a Follow Up already exists.", 0},
        CreationCase{"refused", 500, false, 0, 2, "Error", "Status code 500", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FollowUpWrites, AConflictTakesTheServersCommentsAndASubjectlessOneSaysSoPlainly)
{
    QSignalSpy alert(sync.get(), &TaskListSynchronizer::followUpAlertRequested);
    const auto followUp = newFollowUp();
    // Without a subject the alert drops the name: "the Follow Up, Freezer door because" becomes
    // "the Follow Up, because".
    followUp->subject.reset();
    TaskListWrites::of(*server)->answerNext({409});
    EXPECT_FALSE(test::await(sync->create(followUp)));
    ASSERT_TRUE(followUp->comments);
    // A single comment, the server's "On it": the device's own "Seal torn" is not mixed into the
    // merged list.
    ASSERT_EQ(followUp->comments->size(), 1u);
    EXPECT_EQ(followUp->comments->front().text, QStringLiteral("On it"));
    ASSERT_EQ(cache.merged.size(), 1u);
    EXPECT_EQ(cache.merged[0].followUpID, 777);
    ASSERT_TRUE(spinUntil([&] { return !alert.isEmpty(); }));
    EXPECT_EQ(alert.at(0).at(1).toString(),
        QStringLiteral("We were unable to sync the Follow Up, because a Follow Up already exists."));
}

TEST_F(FollowUpWrites, WorkDoneOfflineIsKeptUnderItsIdsAndReplayedWhenTheNetworkReturns)
{
    // Both steps are needed: the path tells the synchronizer that it is offline, and removing the
    // server makes sure that nothing could be delivered anyway.
    path->setPath(followUpsOffline);
    server.reset();

    // A new follow-up, created and then saved again while offline: one creation waits, with its photo.
    const auto fresh = newFollowUp();
    // Creating offline throws although the work is kept, so the caller learns that no answer came.
    // Saving the same follow-up again through update() below does not throw.
    EXPECT_ANY_THROW(test::await(sync->create(fresh)));
    ASSERT_EQ(cache.offline.size(), 1u) << "the lists show the follow-up meanwhile";
    // Drops from 2 to 0 despite the exception, because the queue now holds the change.
    EXPECT_EQ(fresh->dirtyState, 0u);
    fresh->subject = QStringLiteral("Freezer door, left");
    test::await(sync->update(fresh));
    ASSERT_TRUE(spinUntil([&] { return sync->pendingCount() == 1; }));
    const NetworkQueue creation = store->rows(sync->filter()).front();
    // Part 0 carries the follow-up's fields and the others come with its one photo. The count
    // staying at three shows that the second save replaced the parts and did not add to them.
    EXPECT_EQ(creation.multipartsData.size(), 3u);
    EXPECT_TRUE(creation.multipartsData[0].data.contains("Freezer door, left")) << "the newer save replaced it";
    EXPECT_TRUE(creation.outgoingCompletionMessage->startsWith(QStringLiteral("Cold room ")));

    // A follow-up the server knows, edited by someone else: two comments, a photo added, one removed.
    auto known = newFollowUp();
    // A server id together with an author other than user 33 sends update() down the path for
    // foreign follow-ups: comments, photos and status go out as separate writes and the fields are
    // not saved.
    known->followUpID = 501;
    known->createdBy = 40;
    known->addedCommentList->push_back(addedComment(QStringLiteral("Still open")));
    const auto added = known->attachments[0];
    const auto removed = followUpPhoto(88, TaskRowPhoto::removed, {});
    known->attachments.push_back(removed);
    test::await(sync->update(known));
    // Six rows: the waiting creation, two comments, one photo upload, one photo removal and the
    // status edit.
    ASSERT_TRUE(spinUntil([&] { return sync->pendingCount() == 6; }));
    EXPECT_FALSE(known->addedCommentList);
    EXPECT_EQ(added->photoState, TaskRowPhoto::unchanged) << "its upload is the queue's now";
    // These keys name the parts of the queued upload, which is how deleteLocal() can find and
    // withdraw it.
    ASSERT_TRUE(added->localMultipartKeys);

    // The photo is taken off again before it ever reached the server: its queued upload goes.
    EXPECT_TRUE(sync->deleteLocal(added));
    EXPECT_EQ(store->count(sync->filter()), 5);

    // The server must listen before the path turns satisfied, as the change of path starts the
    // replay; the other way round the first sends would meet a closed port.
    bringServerUp();
    path->setPath(followUpsOnline);
    ASSERT_TRUE(spinUntil([&] { return sync->pendingCount() == 0; }));
    const auto writes = accepted();
    // The five rows left after the withdrawn upload, each accepted once.
    ASSERT_EQ(writes.size(), 5);
    EXPECT_EQ(writes[0].path, QStringLiteral("/kv/rest/qtl/tasklist/12/task/34/followup/v2"));
    EXPECT_TRUE(writes[0].body.contains("Freezer door, left"));
    // The two comments and the photo removal may arrive in any order, so they are sorted before
    // comparing. Only the creation at the front and the status edit at the end have a fixed place.
    QStringList middle;
    for (int i = 1; i < 4; ++i)
        middle << QString::fromLatin1(writes[i].method) + QLatin1Char(' ') + writes[i].path;
    middle.sort();
    EXPECT_EQ(middle,
        (QStringList{QStringLiteral("DELETE /kv/rest/qtl/tasklist/followup/501/attachment/88"),
            QStringLiteral("POST /kv/rest/qtl/tasklist/followup/501/comment"),
            QStringLiteral("POST /kv/rest/qtl/tasklist/followup/501/comment")}));
    EXPECT_EQ(writes[4].path, QStringLiteral("/kv/rest/qtl/tasklist/followup/501/status")) << "the edit comes last";
    // The rows were queued before this server existed, so being accepted as jane shows that each
    // was sent with the session's new token.
    for (const auto &write : writes)
        EXPECT_EQ(write.user, QStringLiteral("jane"));
}

TEST_F(FollowUpWrites, TheAuthorSavesTheFieldsAndTheServersCopyReplacesTheCachedOne)
{
    auto followUp = newFollowUp();
    followUp->followUpID = 501;
    // With no comments or photos left to send, the save is a single request, which the count of
    // accepted writes below relies on.
    followUp->addedCommentList.reset();
    followUp->attachments.clear();
    followUp->status = 1;
    test::await(sync->update(followUp));
    ASSERT_EQ(accepted().size(), 1);
    EXPECT_EQ(accepted()[0].method, QByteArray("PUT"));
    // The author's save is a PUT on the follow-up itself; an edit by anybody else goes to its
    // /status address instead.
    EXPECT_EQ(accepted()[0].path, QStringLiteral("/kv/rest/qtl/tasklist/followup/501"));
    ASSERT_EQ(cache.replaced.size(), 1u);
    EXPECT_EQ(cache.replaced[0].followUpID, 501);
    EXPECT_EQ(cache.replaced[0].subject, QStringLiteral("Freezer door"));
    EXPECT_EQ(cache.replaced[0].status, 1u);

    // The write succeeds but its answer has no body, so there is no server copy to put into the
    // cache.
    TaskListWrites::of(*server)->answerNext({204});
    test::await(sync->update(followUp));
    EXPECT_EQ(cache.replaced.size(), 1u) << "an answer without the follow-up leaves the cache alone";
    EXPECT_EQ(store->count(sync->filter()), 0);
}

TEST_F(FollowUpWrites, StatusAndDeletionGoToTheServerAndAnUnsentFollowUpOnlyLeavesTheQueue)
{
    auto known = newFollowUp();
    known->followUpID = 501;
    test::await(sync->updateStatus(known));
    test::await(sync->deleteFollowUp(known));
    TaskListWrites::of(*server)->answerNext({404});
    // The 404 is reported to the caller and the deletion is still kept as a row, so an exception
    // here does not mean that the request was dropped.
    EXPECT_ANY_THROW(test::await(sync->deleteFollowUp(known)));
    ASSERT_GE(accepted().size(), 2);
    EXPECT_EQ(accepted()[0].path, QStringLiteral("/kv/rest/qtl/tasklist/followup/501/status"));
    EXPECT_EQ(accepted()[1].method, QByteArray("DELETE"));
    EXPECT_EQ(store->count(sync->filter()), 1) << "the refused deletion waits for the replay";

    path->setPath(followUpsOffline);
    server.reset();
    const auto unsent = newFollowUp();
    EXPECT_ANY_THROW(test::await(sync->create(unsent)));
    // Two rows: the refused deletion from above and the new creation.
    ASSERT_TRUE(spinUntil([&] { return sync->pendingCount() == 2; }));
    // This follow-up has id 0, so there is nothing to delete on the server. Its queued creation is
    // removed instead, which works offline and without an exception, and the count falls from 2 to
    // 1.
    test::await(sync->deleteFollowUp(unsent));
    EXPECT_EQ(store->count(sync->filter()), 1);

    // Nothing is stored for it any more: a second deletion only says so on the console.
    const OfflineLogRecorder recorder;
    // The recorder was created just before, so the expected line can only stem from this second
    // deletion. The refused deletion of follow-up 501 must survive it, hence the unchanged count.
    test::await(sync->deleteFollowUp(unsent));
    EXPECT_EQ(store->count(sync->filter()), 1);
    EXPECT_EQ(recorder.lines(), (QStringList{QStringLiteral("Something went wrong! Please DEBUG")}));
}

/** The writes keeping the log-book cache itself in step, as the app wires them. */
class FollowUpLists : public FollowUpWrites {
protected:
    FollowUpCacheUpdating *followUpCache() override { return &lists; }

    /** The listed follow-ups as the screens read them. */
    std::vector<TaskListFollowUp> listed() const
    {
        // Each entry is written out as JSON and parsed again with the app's own reader, so a field
        // the cache stores in a form fromJSON() cannot read shows up as a difference. A missing
        // list counts as empty.
        std::vector<TaskListFollowUp> followUps;
        for (const QJsonValue &entry : qtl.followUpsList().value_or(QJsonArray())) {
            const QByteArray json = QJsonDocument(entry.toObject()).toJson();
            followUps.push_back(TaskListFollowUp::fromJSON(older::JSONValue::fromJSON(json).toObject()));
        }
        return followUps;
    }

    // Must stay declared before lists, which is given its address.
    KVQTLDataCache qtl{KVWebServiceContext{}, nullptr, {}, nullptr};
    LogBookFollowUpCache lists{&qtl};
};

TEST_F(FollowUpLists, AnOfflineCreationIsListedOnceThenTakesTheServersIdAndCopy)
{
    // Two follow-ups the lists hold already; the new one goes after them.
    qtl.mergeFollowUp(followUpListJSON(TaskListFollowUp::fromJSON(
        older::JSONValue::fromJSON(R"({"id": 81, "taskListId": 12, "taskRowId": 30, "subject": "Shelf"})")
            .toObject())));
    // The follow-up merged above has id 81 and belongs to row 30, not 34, so it must stay
    // untouched at index 0 while the new one is expected at index 1.
    path->setPath(followUpsOffline);
    server.reset();
    const auto fresh = newFollowUp();
    fresh->dueDate = QDateTime::fromMSecsSinceEpoch(1700000000000, QTimeZone::utc());
    EXPECT_ANY_THROW(test::await(sync->create(fresh)));
    fresh->subject = QStringLiteral("Freezer door, left");
    // The same row and id 0 give the same suffix "12,34,0" as the first attempt, and by that the
    // list recognises the entry and updates its subject.
    EXPECT_ANY_THROW(test::await(sync->create(fresh)));
    auto held = listed();
    ASSERT_EQ(held.size(), 2u) << "a second save of the same creation is merged, not listed again";
    EXPECT_EQ(held[0].followUpID, 81);
    EXPECT_EQ(held[1].offlineOperationIdSuffix(), QStringLiteral("12,34,0"));
    EXPECT_EQ(held[1].subject, QStringLiteral("Freezer door, left"));
    EXPECT_EQ(held[1].templateName, QStringLiteral("Cold room"));
    EXPECT_EQ(held[1].createdBy, 33);
    EXPECT_EQ(held[1].dueDate, fresh->dueDate) << "the lists read back what the device wrote";
    EXPECT_EQ(held[1].attachments.size(), 1u);

    // The row had a follow-up on the server already: the listed one takes its id and comments.
    bringServerUp();
    path->setPath(followUpsOnline);
    // The queue has to drain before the 409 is set up, or the replayed creation would take that
    // answer and the create() below would meet an ordinary one.
    ASSERT_TRUE(spinUntil([&] { return sync->pendingCount() == 0; }));
    TaskListWrites::of(*server)->answerNext({409});
    EXPECT_FALSE(test::await(sync->create(fresh)));
    held = listed();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[1].followUpID, 777);
    ASSERT_TRUE(held[1].comments);
    ASSERT_EQ(held[1].comments->size(), 1u);
    EXPECT_EQ(held[1].comments->front().text, QStringLiteral("On it"));
    EXPECT_EQ(held[1].subject, QStringLiteral("Freezer door, left")) << "the device's own fields stay";

    // The author's edit: the server's copy takes the listed one's place; an answer without one does not.
    fresh->addedCommentList.reset();
    fresh->attachments.clear();
    fresh->status = 1;
    // The conflict gave the follow-up id 777 and its author is still user 33, so this goes out as
    // a PUT of the fields and the answer's copy lands at index 1.
    test::await(sync->update(fresh));
    held = listed();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[1].followUpID, 777);
    EXPECT_EQ(held[1].status, 1u);
    // From here on a PUT succeeds with an empty array: valid JSON, but with no follow-up in it to
    // take over.
    server->addRoute(
        testserver::Method::Put, QStringLiteral("/kv/rest/qtl/tasklist/followup/{id}"),
        [](const testserver::Request &) { return testserver::Response::rawJson("[]", 200); },
        TestServer::Access::Protected);
    test::await(sync->update(fresh));
    ASSERT_EQ(listed().size(), 2u);
    EXPECT_EQ(listed()[1].followUpID, 777) << "an answer naming no follow-up leaves the listed one";
}

} // namespace
