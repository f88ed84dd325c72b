// The to-do model over real HTTP against the demo store, as the demo employee: the refresh sequence
// (nothing, loaded, failed), the status write and the copy it patches, create, update and comments as the
// server keeps them, and the photo upload and the batch deletion that stops at its first failure.

#include "todosscreentest.h"

#include "datacache/kvdatacachetypes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;
using older::ToDoItemDTO;

const QString modelToDosPath = u"/kv/rest/qtl/new/todo"_s;

class ToDoModelOverHttp : public ToDosScreenTest {};

TEST_P(ToDoModelOverHttp, RefreshSequenceNothingLoadedOrFailed)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ASSERT_EQ(model().myToDos().size(), 3u);
    ASSERT_EQ(model().otherToDos().size(), 2u) << "those he made: his own and the one he gave a coworker";
    EXPECT_FALSE(model().assignables().empty());
    // Sorted by full name.
    for (std::size_t i = 1; i < model().assignables().size(); ++i)
        EXPECT_LE(model().assignables()[i - 1].fullName(), model().assignables()[i].fullName());

    const int listCalls = requestsMatching("GET", modelToDosPath);
    const auto fresh = await(model().loadToDoData(KVDataCacheRefreshPolicy::ifExpired));
    EXPECT_EQ(fresh.result, KVDataCacheLoadResponse::unchanged);
    EXPECT_EQ(requestsMatching("GET", modelToDosPath), listCalls) << "fresh data: no call";

    const auto loaded = await(model().loadToDoData(KVDataCacheRefreshPolicy::always));
    EXPECT_EQ(loaded.result, KVDataCacheLoadResponse::loaded);
    EXPECT_FALSE(loaded.error);

    // The server fails the list: the old lists stay, the error is kept, the employees are not asked.
    server.addRoute(
        testserver::Method::Get, modelToDosPath,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"Down for maintenance"_s);
        },
        testserver::TestServer::Access::Protected);
    const int employeeCalls = requestsMatching("GET", u"/kv/rest/qtl/tasklist/employee"_s);
    const auto failed = await(model().loadToDoData(KVDataCacheRefreshPolicy::always));
    EXPECT_EQ(failed.result, KVDataCacheLoadResponse::failed);
    EXPECT_TRUE(failed.error);
    EXPECT_EQ(model().myToDos().size(), 3u);
    EXPECT_TRUE(model().dataLoadError());
    EXPECT_EQ(requestsMatching("GET", u"/kv/rest/qtl/tasklist/employee"_s), employeeCalls);
}

TEST_P(ToDoModelOverHttp, StatusWritePatchesTheHeldCopy)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    auto toDo = *model().findCachedToDoItemWithID(952);
    ASSERT_EQ(toDo.status, ToDoItemDTO::inProgressStatus);
    toDo.status = ToDoItemDTO::completeStatus;
    await(model().updateToDoStatus(toDo));
    auto held = *model().findCachedToDoItemWithID(952);
    EXPECT_EQ(held.status, ToDoItemDTO::completeStatus);
    ASSERT_TRUE(held.completionDate);
    EXPECT_LT(Instant::now().secondsSince(*held.completionDate), 60);
    EXPECT_EQ(book().toDo(952)->value(u"status"_s).toInt(), 2);

    // Back to in progress: the completion date becomes 1 January 1970, not none.
    toDo.status = ToDoItemDTO::inProgressStatus;
    await(model().updateToDoStatus(toDo));
    held = *model().findCachedToDoItemWithID(952);
    EXPECT_EQ(held.status, ToDoItemDTO::inProgressStatus);
    ASSERT_TRUE(held.completionDate);
    EXPECT_EQ(held.completionDate->toUDate(), 0.0);

    // A refused write throws and patches nothing.
    book().answerNext({500});
    toDo.status = ToDoItemDTO::completeStatus;
    EXPECT_TRUE(failureOf(model().updateToDoStatus(toDo)));
    EXPECT_EQ(model().findCachedToDoItemWithID(952)->status, ToDoItemDTO::inProgressStatus);
}

TEST_P(ToDoModelOverHttp, CreateUpdateAndCommentReachTheServer)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    ToDoItemDTO toDo;
    toDo.subject = u"Face the cereal aisle"_s;
    toDo.priority = 0;
    toDo.recurringId = -1;
    toDo.creatorId = 502;
    toDo.assigneeId = 502;
    toDo.dueDate = Instant::now().addingSeconds(7200);
    toDo.reminder = true;
    toDo.reminderUnit = 1;
    toDo.reminderValue = 1;
    const std::int64_t id = await(model().createToDo(toDo));
    ASSERT_GT(id, 0);
    const auto kept = book().toDo(id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value(u"subject"_s).toString(), u"Face the cereal aisle"_s);
    EXPECT_EQ(kept->value(u"reminderSetting"_s).toObject().value(u"unit"_s).toString(), u"Hour"_s);

    // The update reloads the lists and takes the server's answer into the held copy.
    await(model().loadToDoData(KVDataCacheRefreshPolicy::always));
    auto held = *model().findCachedToDoItemWithID(id);
    held.subject = u"Face the cereal and snack aisles"_s;
    await(model().updateToDo(held));
    EXPECT_EQ(model().findCachedToDoItemWithID(id)->subject, u"Face the cereal and snack aisles"_s);
    EXPECT_EQ(book().toDo(id)->value(u"subject"_s).toString(), u"Face the cereal and snack aisles"_s);

    older::ToDoCommentDTO comment;
    comment.ownerId = 502;
    comment.text = u"Done by noon"_s;
    comment.createDate = Instant::now();
    await(model().addComment(comment, *model().findCachedToDoItemWithID(952)));
    const auto withComment = *model().findCachedToDoItemWithID(952);
    ASSERT_TRUE(withComment.comments);
    EXPECT_EQ(withComment.comments->back().text, u"Done by noon"_s);
    EXPECT_TRUE(withComment.hasComments);
    const QJsonArray comments = book().toDo(952)->value(u"comment"_s).toArray();
    EXPECT_EQ(comments.last()[u"text"_s].toString(), u"Done by noon"_s);
    EXPECT_EQ(comments.last()[u"ownerId"_s].toInteger(), 502);

    // Somebody else's to-do is not his to change.
    auto foreign = *model().findCachedToDoItemWithID(952);
    foreign.toDoId = 4040;
    EXPECT_TRUE(failureOf(model().updateToDo(foreign)));
}

TEST_P(ToDoModelOverHttp, PhotoUploadAndBatchDeletionStopsAtTheFirstFailure)
{
    ASSERT_NO_FATAL_FAILURE(openToDos());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(u"shelf.jpg"_s);
    {
        QFile jpeg(file);
        ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
        jpeg.write(QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(64, 'j'));
    }
    const auto toDo = *model().findCachedToDoItemWithID(952);
    std::vector<std::int64_t> ids{71};
    for (int i = 0; i < 2; ++i) {
        older::TarnleyPhotoDTO photo;
        photo.fileURL = QUrl::fromLocalFile(file).toString();
        photo.timestamp = 1700000000000;
        const std::int64_t id = await(model().addPhoto(photo, toDo));
        ASSERT_GT(id, 0);
        ids.push_back(id);
    }
    EXPECT_EQ(book().toDo(952)->value(u"attachments"_s).toArray().size(), 3);

    // A photo without a readable file is no upload: 0, nothing sent.
    older::TarnleyPhotoDTO missing;
    missing.fileURL = QUrl::fromLocalFile(folder.filePath(u"gone.jpg"_s)).toString();
    EXPECT_EQ(await(model().addPhoto(missing, toDo)), 0);

    // The second deletion fails: the first stays deleted and the third is never asked for.
    book().answerNext({200, 500});
    EXPECT_FALSE(await(model().deletePhotos(ids, toDo)));
    const QString base = modelToDosPath + u"/952/attachment/"_s;
    EXPECT_EQ(requestsMatching("DELETE", base + QString::number(ids[0])), 1);
    EXPECT_GE(requestsMatching("DELETE", base + QString::number(ids[1])), 1);
    EXPECT_EQ(requestsMatching("DELETE", base + QString::number(ids[2])), 0);
    EXPECT_EQ(book().toDo(952)->value(u"attachments"_s).toArray().size(), 2);

    EXPECT_TRUE(await(model().deletePhotos({ids[1], ids[2]}, toDo)));
    EXPECT_TRUE(book().toDo(952)->value(u"attachments"_s).toArray().isEmpty());
}

// The model does not depend on the device: one layout is enough.
INSTANTIATE_TEST_SUITE_P(Phone, ToDoModelOverHttp, testing::Values(phoneLayout), screenLayoutName);

} // namespace
} // namespace kv::test
