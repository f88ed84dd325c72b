#include "olderroadharness.h"

#include "mobilecore/network/domainerror.h"
#include "services/kvstorelogsservice.h"
#include "testserver/routes/multipartform.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;
using testserver::Method;
using testserver::Response;

namespace {

using StoreLogs = KVStoreLogsService;
using Journal = StoreLogJournal;

// 2024-07-01 00:00 and 2024-07-08 00:00 UTC.
const Instant weekStart = Instant::fromSecondsSince1970(1719792000);
const Instant weekEnd = Instant::fromSecondsSince1970(1720396800);

// What a call came to: "ok", "KVErr <code>", "error <code>" or "http <status>".
QString outcomeOf(const std::function<void()> &run)
{
    try {
        run();
        return u"ok"_s;
    } catch (const DomainError &e) {
        return u"error %1"_s.arg(e.code());
    } catch (const KVWebServiceClientError &e) {
        return u"http %1"_s.arg(e.statusCode());
    }
}

class KVStoreLogsServiceTest : public testing::Test {
protected:
    KVStoreLogsServiceTest() : host(h.context, &h.center) { testserver::registerStoreLogRoutes(h.server); }

    StoreLogs::Client client() { return StoreLogs::sharedClient(host); }

    OlderRoadHarness h;
    KVWebClientHost host;
};

struct StoreLogCall {
    const char *name;
    std::function<void(StoreLogs::Client)> call;
    QByteArray method;
    QString path;
    QByteArray encodedQuery;
};

TEST_F(KVStoreLogsServiceTest, EveryCallSendsItsPathQueryAndVersion)
{
    const older::JSONObject reply{{u"message"_s, u"Seen"_s}};
    const std::vector<StoreLogCall> calls{
        {"range", [](auto c) { (void)await(StoreLogs::entries(c, Journal::dailyLog, weekStart, weekEnd)); }, "GET",
            u"/kv/rest/qtl/storelog/dailylog"_s, "start=1719792000000&end=1720396800000"},
        {"create",
            [](auto c) {
                (void)await(StoreLogs::createEntry(c, Journal::dailyLog,
                    {{u"logDate"_s, std::int64_t(1719792000000)}, {u"message"_s, u"Mop the aisle"_s}}));
            },
            "POST", u"/kv/rest/qtl/storelog/dailylog/"_s, "start=1719792000000"},
        {"update",
            [](auto c) {
                (void)await(StoreLogs::updateEntry(c, Journal::staffJournal, 301, 1719792000000.0, {{u"m"_s, 1}}));
            },
            "PUT", u"/kv/rest/qtl/storelog/staffjournal/301"_s, "start=1719792000000"},
        {"one_entry_without_start",
            [](auto c) { (void)await(StoreLogs::entry(c, Journal::staffJournal, 302, std::nullopt)); }, "GET",
            u"/kv/rest/qtl/storelog/staffjournal/302"_s, ""},
        {"search",
            [](auto c) {
                (void)await(
                    StoreLogs::search(c, Journal::dailyLog, weekStart, weekEnd, {{u"searchText"_s, u"freezer"_s}}));
            },
            "POST", u"/kv/rest/qtl/storelog/dailylog/search"_s, "start=1719792000000&end=1720396800000"},
        {"setup", [](auto c) { (void)await(StoreLogs::setup(c, Journal::staffJournal)); }, "GET",
            u"/kv/rest/qtl/storelog/staffjournal/setup"_s, ""},
        {"reply", [reply](auto c) { (void)await(StoreLogs::createReply(c, Journal::dailyLog, 301, weekStart, reply)); },
            "POST", u"/kv/rest/qtl/storelog/dailylog/301/reply"_s, "start=1719792000000"},
        {"reply_update",
            [reply](auto c) { await(StoreLogs::updateReply(c, Journal::dailyLog, 301, 3011, weekStart, reply)); },
            "PUT", u"/kv/rest/qtl/storelog/dailylog/301/3011"_s, "start=1719792000000"},
        {"reply_delete", [](auto c) { await(StoreLogs::deleteReply(c, Journal::staffJournal, 303, 3031, weekStart)); },
            "DELETE", u"/kv/rest/qtl/storelog/staffjournal/303/3031"_s, "start=1719792000000"},
        {"read_mark",
            [](auto c) { EXPECT_TRUE(await(StoreLogs::markAsRead(c, Journal::dailyLog, 301, 3011, weekStart))); },
            "PUT", u"/kv/rest/qtl/storelog/dailylog/301/3011/markAsRead"_s, "start=1719792000000"},
        {"delete", [](auto c) { await(StoreLogs::deleteEntry(c, Journal::dailyLog, 302, 1719878400000.0)); }, "DELETE",
            u"/kv/rest/qtl/storelog/dailylog/302"_s, "start=1719878400000"},
        {"attachment_delete_of_a_reply",
            [](auto c) {
                await(StoreLogs::deleteAttachment(c, Journal::staffJournal, 303, 3031, 42, 1720051200000.5));
            },
            "DELETE", u"/kv/rest/qtl/storelog/staffjournal/303/3031/attachment/42"_s, "start=1720051200000.5"},
    };
    h.signIn();
    for (const StoreLogCall &c : calls) {
        h.server.clearRequests();
        EXPECT_EQ(outcomeOf([&] { c.call(client()); }), u"ok"_s) << c.name;
        ASSERT_EQ(h.server.requestCount(), 1) << c.name;
        const testserver::Request sent = *h.server.lastRequest();
        EXPECT_EQ(sent.method, c.method) << c.name;
        EXPECT_EQ(sent.path, c.path) << c.name;
        EXPECT_EQ(sent.encodedQuery, c.encodedQuery) << c.name;
        EXPECT_EQ(sent.header("Client-Pod"), "pod-7") << c.name;
        EXPECT_EQ(sent.header("Authorization"), h.accessToken().toUtf8()) << c.name;
        if (!c.path.contains(u"attachment"_s)) {
            EXPECT_EQ(sent.header("Version"), "2") << c.name;
        }
    }
}

struct StatusCase {
    const char *name;
    std::function<void(StoreLogs::Client)> call;
    Method method;
    QString route;
    int status;
    QString outcome;
};

TEST_F(KVStoreLogsServiceTest, StatusesMapAsTheCallsSay)
{
    const older::JSONObject reply{{u"message"_s, u"Seen"_s}};
    const auto update = [](auto c) {
        (void)await(StoreLogs::updateEntry(c, Journal::dailyLog, 301, 1719792000000.0, {{u"m"_s, 1}}));
    };
    const auto remove = [](auto c) { await(StoreLogs::deleteEntry(c, Journal::dailyLog, 301, 1719792000000.0)); };
    const auto search = [](auto c) { (void)await(StoreLogs::search(c, Journal::dailyLog, weekStart, weekEnd, {})); };
    const auto createReply
        = [reply](auto c) { (void)await(StoreLogs::createReply(c, Journal::dailyLog, 301, weekStart, reply)); };
    const auto updateReply
        = [reply](auto c) { await(StoreLogs::updateReply(c, Journal::dailyLog, 301, 3011, weekStart, reply)); };
    const auto deleteReply = [](auto c) { await(StoreLogs::deleteReply(c, Journal::dailyLog, 301, 3011, weekStart)); };
    const auto upload = [](auto c) {
        older::TarnleyLocalAttachmentDTO photo;
        photo.name = u"a.jpg"_s;
        photo.data = QByteArrayLiteral("\xFF\xD8\xFF\xE0");
        (void)await(StoreLogs::uploadAttachments(c, Journal::dailyLog, {photo}, 301, std::nullopt, 1.0));
    };
    const auto deleteAttachment
        = [](auto c) { await(StoreLogs::deleteAttachment(c, Journal::dailyLog, 301, std::nullopt, 41, 1.0)); };
    const QString daily = u"/kv/rest/qtl/storelog/dailylog"_s;

    const std::vector<StatusCase> cases{
        {"update_conflict", update, Method::Put, daily + u"/{id}"_s, 409, u"error 14"_s},
        {"update_server_error", update, Method::Put, daily + u"/{id}"_s, 500, u"http 500"_s},
        {"delete_conflict", remove, Method::Delete, daily + u"/{id}"_s, 409, u"error 14"_s},
        {"delete_not_found", remove, Method::Delete, daily + u"/{id}"_s, 404, u"error 14"_s},
        {"delete_server_error", remove, Method::Delete, daily + u"/{id}"_s, 500, u"error 14"_s},
        {"search_no_content", search, Method::Post, daily + u"/search"_s, 204, u"error 15"_s},
        {"search_server_error", search, Method::Post, daily + u"/search"_s, 500, u"http 500"_s},
        {"reply_created_201", createReply, Method::Post, daily + u"/{id}/reply"_s, 201, u"error 23"_s},
        {"reply_update_conflict", updateReply, Method::Put, daily + u"/{id}/{reply}"_s, 409, u"error 14"_s},
        {"reply_update_accepted_202", updateReply, Method::Put, daily + u"/{id}/{reply}"_s, 202, u"error 23"_s},
        {"reply_delete_conflict", deleteReply, Method::Delete, daily + u"/{id}/{reply}"_s, 409, u"error 14"_s},
        {"reply_delete_server_error", deleteReply, Method::Delete, daily + u"/{id}/{reply}"_s, 500, u"error 14"_s},
        {"upload_conflict", upload, Method::Post, daily + u"/{id}/attachment"_s, 409, u"error 14"_s},
        {"upload_too_large", upload, Method::Post, daily + u"/{id}/attachment"_s, 413, u"http 413"_s},
        {"attachment_delete_conflict", deleteAttachment, Method::Delete, daily + u"/{id}/attachment/{a}"_s, 409,
            u"error 14"_s},
    };
    h.signIn();
    for (const StatusCase &c : cases) {
        const int status = c.status;
        h.server.addRoute(
            c.method, c.route,
            [status](const testserver::Request &) {
                return status < 300 ? Response::empty(status) : Response::error(status, u"E"_s, u"E"_s);
            },
            testserver::TestServer::Access::Protected);
        EXPECT_EQ(outcomeOf([&] { c.call(client()); }), c.outcome) << c.name;
    }

    // The entry the server keeps locked answers 409 through the real route as well.
    testserver::registerStoreLogRoutes(h.server);
    EXPECT_EQ(outcomeOf([&] { await(StoreLogs::deleteEntry(client(), Journal::dailyLog, 313, 1.0)); }), u"error 14"_s);
    EXPECT_EQ(outcomeOf([&] { await(StoreLogs::deleteEntry(client(), Journal::dailyLog, 999, 1.0)); }), u"error 14"_s);
    try {
        await(StoreLogs::updateReply(client(), Journal::dailyLog, 313, 1, weekStart, reply));
        ADD_FAILURE() << "locked";
    } catch (const DomainError &e) {
        EXPECT_EQ(e.code(), 14);
        EXPECT_FALSE(e.localizedDescription().isEmpty());
    }
}

TEST_F(KVStoreLogsServiceTest, PhotosGoAsFilePartsInOrderAndComeBackStored)
{
    h.signIn();
    std::vector<older::TarnleyLocalAttachmentDTO> photos(2);
    photos[0].name = u"front.jpg"_s;
    photos[0].data = QByteArrayLiteral("\xFF\xD8\xFF\xE0 front");
    photos[1].name = u"back \"2\".jpg"_s;
    photos[1].data = QByteArrayLiteral("\xFF\xD8\xFF\xE1 back\r\n--not-a-boundary");
    const auto stored
        = await(StoreLogs::uploadAttachments(client(), Journal::dailyLog, photos, 301, 3011, 1719792000000.0));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->contains("\"attachmentId\":902"));

    const testserver::Request sent = *h.server.lastRequest();
    EXPECT_EQ(sent.path, u"/kv/rest/qtl/storelog/dailylog/301/3011/attachment"_s);
    EXPECT_EQ(sent.encodedQuery, "start=1719792000000");
    const auto parts = testserver::multipartFormParts(sent);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 2);
    EXPECT_EQ(parts->at(0).name, "file");
    EXPECT_EQ(parts->at(0).fileName, QByteArray("front.jpg"));
    EXPECT_EQ(parts->at(0).content, photos[0].data);
    EXPECT_EQ(parts->at(1).fileName, QByteArray("back %222%22.jpg")) << "a quote cannot end the name early";
    EXPECT_EQ(parts->at(1).content, photos[1].data);
}

TEST_F(KVStoreLogsServiceTest, TheVersionStaysOnTheClientUntilItIsMadeAnew)
{
    h.signIn();
    (void)await(StoreLogs::staffJournalSetupEmployee(client()));
    EXPECT_FALSE(h.server.lastRequest()->hasHeader("Version")) << "a new client holds no version";
    EXPECT_EQ(h.server.lastRequest()->encodedQuery, "overrideDefaultPerm=true&active=false");

    (void)await(StoreLogs::setup(client(), Journal::staffJournal));
    (void)await(StoreLogs::staffJournalSetupEmployee(client()));
    EXPECT_EQ(h.server.lastRequest()->header("Version"), "2");

    StoreLogs::resetClient(host);
    (void)await(StoreLogs::staffJournalSetupEmployee(client()));
    EXPECT_FALSE(h.server.lastRequest()->hasHeader("Version"));

    // The entry delete and the reply writes go on a copy: each carries "2", the shared client keeps none.
    const older::JSONObject reply{{u"message"_s, u"Seen"_s}};
    const std::vector<std::pair<const char *, std::function<void()>>> onCopy{
        {"entry delete", [&] { await(StoreLogs::deleteEntry(client(), Journal::staffJournal, 301, 1.0)); }},
        {"reply create",
            [&] { (void)await(StoreLogs::createReply(client(), Journal::staffJournal, 301, weekStart, reply)); }},
        {"reply update",
            [&] { await(StoreLogs::updateReply(client(), Journal::staffJournal, 301, 3011, weekStart, reply)); }},
        {"reply delete", [&] { await(StoreLogs::deleteReply(client(), Journal::staffJournal, 301, 3011, weekStart)); }},
    };
    for (const auto &[name, call] : onCopy) {
        StoreLogs::resetClient(host);
        try {
            call();
        } catch (const std::exception &) {
            // What the server answers is another test's; only the headers are read here.
        }
        EXPECT_EQ(h.server.lastRequest()->header("Version"), "2") << name;
        (void)await(StoreLogs::staffJournalSetupEmployee(client()));
        EXPECT_FALSE(h.server.lastRequest()->hasHeader("Version")) << name;
    }
}

TEST_F(KVStoreLogsServiceTest, ARejectedSessionIsRepeatedOnceWithTheVersion)
{
    h.signIn();
    h.expireAccessToken();
    const auto entries = await(StoreLogs::entries(client(), Journal::dailyLog, weekStart, weekEnd));
    ASSERT_TRUE(entries);
    const auto sent = h.requestsAt(u"/kv/rest/qtl/storelog/dailylog"_s);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].header("Version"), "2");
    EXPECT_EQ(sent[1].header("Authorization"), h.accessToken().toUtf8());
}

} // namespace
