#include "servicecalls.h"

#include "services/kvdigitaltarnleyservice.h"
#include "testserver/routes/multipartform.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using LogBook = KVDigitalTarnleyService;

std::map<QByteArray, QByteArray> logBookSession(std::map<QByteArray, QByteArray> more = {})
{
    more.emplace("Version", "1");
    return olderSession(std::move(more));
}

const std::map<QByteArray, QByteArray> logBookApi{
    {"Content-Type", "application/json"}, {"Accept", "application/json"}, {"Client-Pod", "pod-7"}};

older::ToDoItemDTO restockToDo()
{
    auto toDos = older::ToDoItemDTO::buildToDoWithJSONData(readSourceFile(u"testserver/fixtures/logbook/todos.json"_s));
    return toDos.front();
}

older::EventsCalendarEventDTO inventoryEvent()
{
    older::EventsCalendarEventDTO event;
    event.eventID = 61;
    event.eventTitle = u"Inventory"_s;
    return event;
}

older::TarnleyPhotoDTO photoWithKey(const QString &key)
{
    older::TarnleyPhotoDTO photo;
    photo.key = key;
    return photo;
}

class LogBookCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    LogBookCalls()
    {
        testserver::registerLogBookRoutes(h.server);
        testserver::registerLibraryRoutes(h.server);
        // The employee list the task lists share with the staff journal.
        testserver::registerStoreLogRoutes(h.server);
    }
    OlderRoadHarness h;
};

TEST_P(LogBookCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

INSTANTIATE_TEST_SUITE_P(All, LogBookCalls,
    testing::Values(ServiceCallCase{"todos", [](auto &c) { return LogBook(c).toDoCreator(false); }, "GET",
                        "/kv/rest/qtl/new/todo", "", logBookSession()},
        ServiceCallCase{"todos_of_creator", [](auto &c) { return LogBook(c).toDoCreator(true); }, "GET",
            "/kv/rest/qtl/new/todo", "creator=true", logBookSession()},
        ServiceCallCase{"assignable", [](auto &c) { return LogBook(c).assignableToDo(); }, "GET",
            "/kv/rest/qtl/new/todo/assignable", "", logBookSession()},
        ServiceCallCase{"one_todo", [](auto &c) { return LogBook(c).toDoID(901); }, "GET", "/kv/rest/qtl/new/todo/901",
            "", logBookSession()},
        ServiceCallCase{"unknown_todo", [](auto &c) { return LogBook(c).toDoID(5); }, "GET", "/kv/rest/qtl/new/todo/5",
            "", logBookSession(), {}, std::nullopt, 404},
        ServiceCallCase{"delete_series", [](auto &c) { return LogBook(c).deleteToDo(901, true); }, "DELETE",
            "/kv/rest/qtl/new/todo/901", "recurring=true", logBookSession()},
        ServiceCallCase{"delete_one_of_a_series", [](auto &c) { return LogBook(c).deleteToDo(901, false); }, "DELETE",
            "/kv/rest/qtl/new/todo/901", "", logBookSession(), {}, std::nullopt, 409},
        ServiceCallCase{"status", [](auto &c) { return LogBook(c).updateToDoStatus(restockToDo()); }, "PUT",
            "/kv/rest/qtl/new/todo/901/status", "", logBookSession({{"Content-Type", "application/json"}}), {},
            QByteArray(R"({"status":1})")},
        ServiceCallCase{"create", [](auto &c) { return LogBook(c).createToDo(restockToDo()); }, "POST",
            "/kv/rest/qtl/new/todo/", "", logBookSession({{"Content-Type", "application/json"}}), {},
            restockToDo().JSONData()},
        ServiceCallCase{"update", [](auto &c) { return LogBook(c).updateToDo(restockToDo()); }, "PUT",
            "/kv/rest/qtl/new/todo/901", "",
            logBookSession({{"Content-Type", "application/json"}, {"Accept", "application/json"}}), {},
            restockToDo().JSONData()},
        ServiceCallCase{"comment",
            [](auto &c) {
                older::ToDoCommentDTO comment;
                comment.text = u"Done"_s;
                return LogBook(c).addComment(comment, restockToDo());
            },
            "PUT", "/kv/rest/qtl/new/todo/901/comment", "",
            logBookSession({{"Content-Type", "application/json"}, {"Accept", "application/json"}})},
        ServiceCallCase{"photo_address_key_is_one_query_value",
            [](auto &c) { return LogBook(c).getToDoPhotoURL(restockToDo(), photoWithKey(u"shelf 2&x=1.jpg"_s)); },
            "GET", "/kv/rest/qtl/new/todo/901/attachment", "key=shelf%202%26x%3D1.jpg", logBookSession()},
        ServiceCallCase{"delete_photo", [](auto &c) { return LogBook(c).deleteToDoPhoto(restockToDo(), 71); }, "DELETE",
            "/kv/rest/qtl/new/todo/901/attachment/71", "", logBookSession()},
        ServiceCallCase{"dashboard", [](auto &c) { return LogBook(c).dashboard(); }, "GET", "/kv/rest/qtl/dashboard",
            "", logBookApi, {}},
        ServiceCallCase{"calendar_month", [](auto &c) { return LogBook(c).calendarView(2024, 7); }, "GET",
            "/kv/rest/qtl/calendar/view/2024/7", "", logBookApi, {}},
        ServiceCallCase{"calendar_week", [](auto &c) { return LogBook(c).calendarView(2024, 7, 4, 7); }, "GET",
            "/kv/rest/qtl/calendar/view/2024/7/4", "duration=7", logBookApi, {}},
        ServiceCallCase{"create_event", [](auto &c) { return LogBook(c).calendarCreateEvent(inventoryEvent()); },
            "POST", "/kv/rest/qtl/calendar", "", logBookApi, {},
            older::JSONValue(inventoryEvent().dictionary()).toJSON()},
        ServiceCallCase{"update_event", [](auto &c) { return LogBook(c).calendarUpdateEvent(inventoryEvent()); }, "PUT",
            "/kv/rest/qtl/calendar/61", "", logBookApi, {}, older::JSONValue(inventoryEvent().dictionary()).toJSON()},
        ServiceCallCase{"delete_unknown_event", [](auto &c) { return LogBook(c).calendarDeleteEvent(99); }, "DELETE",
            "/kv/rest/qtl/calendar/99", "", logBookApi, {}, std::nullopt, 404},
        ServiceCallCase{
            "library", [](auto &c) { return LogBook(c).library(); }, "GET", "/kv/rest/qtl/library", "", logBookApi, {}},
        ServiceCallCase{"library_categories", [](auto &c) { return LogBook(c).libraryCategory(); }, "GET",
            "/kv/rest/qtl/library/category", "", logBookApi, {}},
        ServiceCallCase{"library_document", [](auto &c) { return LogBook(c).libraryDocument(12, u"doc%2Fa.pdf"_s); },
            "GET", "/kv/rest/qtl/library/12/view", "key=doc%2Fa.pdf", logBookApi, {}},
        ServiceCallCase{"day_lists", [](auto &c) { return LogBook(c).tasklistView(std::nullopt); }, "GET",
            "/kv/rest/qtl/tasklist/view", "", logBookSession()},
        ServiceCallCase{"day_lists_of_a_date",
            [](auto &c) { return LogBook(c).tasklistView(Instant::fromSecondsSince1970(1720065600.9)); }, "GET",
            "/kv/rest/qtl/tasklist/view/", "date=1720065600900", logBookSession()},
        ServiceCallCase{"one_list", [](auto &c) { return LogBook(c).taskList(501); }, "GET",
            "/kv/rest/qtl/tasklist/501", "meta=false", logBookSession()},
        ServiceCallCase{"list_comments", [](auto &c) { return LogBook(c).tasklistComments(501); }, "GET",
            "/kv/rest/qtl/tasklist/501/comment", "", logBookSession()},
        ServiceCallCase{"row_comments", [](auto &c) { return LogBook(c).taskRowComments(501, 7001); }, "GET",
            "/kv/rest/qtl/tasklist/501/task/7001/comment", "", logBookSession()},
        ServiceCallCase{"employees_without_query", [](auto &c) { return LogBook(c).tasklistEmployee({}); }, "GET",
            "/kv/rest/qtl/tasklist/employee", "", logBookSession()},
        ServiceCallCase{"employees_of_two_perms",
            [](auto &c) { return LogBook(c).tasklistEmployee({{1126, 1128}, false, {}, {}}); }, "GET",
            "/kv/rest/qtl/tasklist/employee", "perms=1126&perms=1128&active=false", logBookSession()},
        ServiceCallCase{"employees_of_todos",
            [](auto &c) { return LogBook(c).tasklistEmployee({{1128}, true, false, true}); }, "GET",
            "/kv/rest/qtl/tasklist/employee", "perms=1128&active=true&asc=false&addSelf=true", logBookSession()},
        ServiceCallCase{"list_attachment", [](auto &c) { return LogBook(c).taskListAttachment(501, u"k%20y"_s); },
            "GET", "/kv/rest/qtl/tasklist/501/attachment", "key=k%20y", logBookSession()},
        ServiceCallCase{"supplement", [](auto &c) { return LogBook(c).taskListSupplement(501); }, "GET",
            "/kv/rest/qtl/tasklist/501/supplement", "", logBookApi, {}},
        ServiceCallCase{"follow_ups", [](auto &c) { return LogBook(c).tasklistFollowUps(); }, "GET",
            "/kv/rest/qtl/tasklist/followup/view", "supplement=true", logBookSession()},
        ServiceCallCase{"follow_up_attachment",
            [](auto &c) { return LogBook(c).tasklistFollowUpAttachment(81, u"followup%2F81"_s); }, "GET",
            "/kv/rest/qtl/tasklist/followup/81/attachment", "key=followup%2F81", logBookSession()}),
    [](const auto &info) { return std::string(info.param.name); });

class KVDigitalTarnleyServiceTest : public testing::Test {
protected:
    KVDigitalTarnleyServiceTest() { testserver::registerLogBookRoutes(h.server); }

    static QByteArray jpegBytes()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return jpeg;
    }

    OlderRoadHarness h;
};

TEST_F(KVDigitalTarnleyServiceTest, WithoutATokenTheSessionRoadSendsNothingAndTheApiRoadIsRefusedByTheServer)
{
    const LogBook service(h.context);
    const RawAnswer toDos = await(service.toDoCreator(false));
    EXPECT_EQ(KVAuthorization::domainAndCode(toDos.error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}));
    EXPECT_FALSE(toDos.response);
    EXPECT_EQ(h.server.requestCount(), 0);

    const RawAnswer calendar = await(service.calendarView(2024, 7, 1, 7));
    ASSERT_TRUE(calendar.response);
    EXPECT_EQ(calendar.response->statusCode, 401);
    EXPECT_EQ(h.server.requestCount(), 1);
}

TEST_F(KVDigitalTarnleyServiceTest, APhotoReachesTheServerAsTimestampAndJpegParts)
{
    h.signIn();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray jpeg = jpegBytes();
    QFile file(folder.filePath(u"shelf 2.jpg"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();

    older::TarnleyPhotoDTO photo;
    photo.timestamp = 1720000000123;
    photo.fileURL = QUrl::fromLocalFile(file.fileName()).toString();
    const RawAnswer answer = await(LogBook(h.context).addToDoPhoto(restockToDo(), photo));
    ASSERT_TRUE(answer.response);
    EXPECT_EQ(answer.response->statusCode, 200) << answer.data.value_or(QByteArray()).constData();

    const testserver::Request sent = *h.server.lastRequest();
    EXPECT_EQ(sent.path, u"/kv/rest/qtl/new/todo/901/attachment"_s);
    EXPECT_TRUE(sent.header("Content-Type").startsWith("multipart/form-data; boundary=Kelvaro-"));
    EXPECT_EQ(sent.header("Content-Length").toLongLong(), sent.body.size());
    const auto parts = testserver::multipartFormParts(sent);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 2);
    EXPECT_EQ(parts->at(0).name, "timestamp");
    EXPECT_EQ(parts->at(0).content, "1720000000123");
    EXPECT_EQ(parts->at(1).fileName, QByteArray("shelf 2.jpg"));
    EXPECT_EQ(parts->at(1).content, jpeg) << "the photo's bytes unchanged";

    // A photo whose file is gone sends nothing and says so.
    photo.fileURL = folder.filePath(u"gone.jpg"_s);
    h.server.clearRequests();
    const RawAnswer missing = await(LogBook(h.context).addToDoPhoto(restockToDo(), photo));
    EXPECT_EQ(KVAuthorization::domainAndCode(missing.error)->second, 13);
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(KVDigitalTarnleyServiceTest, APhotoLargerThanTheCopyBufferArrivesWholeAndItsUploadFileIsRemoved)
{
    h.signIn();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Two and a half copy buffers of bytes behind a JPEG's start, well past the largest answer accepted.
    QByteArray photoBytes = jpegBytes();
    photoBytes.reserve(6'250'000);
    for (qsizetype i = photoBytes.size(); i < 6'250'000; ++i)
        photoBytes.append(char(i * 31 % 251));
    h.context.settings.maximumBodySize = qint64{1024} * 1024;
    QFile file(folder.filePath(u"aisle.jpg"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(photoBytes);
    file.close();

    // The upload file goes into the temporary folder; this one is the test's own.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    older::TarnleyPhotoDTO photo;
    photo.timestamp = 1720000000456;
    photo.fileURL = QUrl::fromLocalFile(file.fileName()).toString();
    const RawAnswer answer = await(LogBook(h.context).addToDoPhoto(restockToDo(), photo));
    const QStringList leftOver = QDir(temporary.filePath(u"Upload"_s)).entryList(QDir::Files);
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);

    ASSERT_TRUE(answer.response) << "no answer";
    EXPECT_EQ(answer.response->statusCode, 200) << answer.data.value_or(QByteArray()).constData();
    const testserver::Request sent = *h.server.lastRequest();
    EXPECT_EQ(sent.header("Content-Length").toLongLong(), sent.body.size()) << "head, file and tail together";
    const auto parts = testserver::multipartFormParts(sent);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 2);
    EXPECT_EQ(parts->at(0).content, "1720000000456");
    EXPECT_EQ(parts->at(1).fileName, QByteArray("aisle.jpg"));
    EXPECT_TRUE(parts->at(1).content == photoBytes) << "the photo's bytes unchanged";
    EXPECT_TRUE(QFileInfo::exists(temporary.filePath(u"Upload"_s))) << "the upload folder was made";
    EXPECT_TRUE(leftOver.isEmpty()) << "the upload file is removed once the answer is in";
}

TEST_F(KVDigitalTarnleyServiceTest, AnOversizedOrCutAnswerIsAnErrorNotACrash)
{
    h.signIn();
    h.context.settings.maximumBodySize = qint64{1024} * 1024;
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/followup/view"_s,
        [](const testserver::Request &) {
            return testserver::Response::rawJson(QByteArray(qsizetype{50} * 1024 * 1024, ' ') + "[]");
        },
        testserver::TestServer::Access::Protected);
    const RawAnswer huge = await(LogBook(h.context).tasklistFollowUps());
    ASSERT_TRUE(huge.error);
    EXPECT_EQ(KVAuthorization::domainAndCode(huge.error)->second, int(URLTransferError::dataLengthExceedsMaximum));
}

} // namespace
