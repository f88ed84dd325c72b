// The store-log model over real HTTP against the demo store's journals: the day load and its unread
// counts, creating, editing (the server keeps the creation date and the author), replying, marking a
// reply read, adding and removing a photo and deleting an entry, each sent to its journal; only an
// entry's author changes it; a failed search keeps the previous results, and a day load in search mode
// repeats the search and answers a success, the failure kept as the load error.

#include "app/datacache/datacacheharness.h"
#include "app/modules/storelogs/fixedstorelogsenvironment.h"

#include "storelogs/kvqtlhelper.h"
#include "storelogs/kvqtlmodel.h"
#include "storelogs/kvqtlmodelhelper.h"
#include "storelogs/storeloglistviewcontroller.h"
#include "storelogs/storelogsearchviewcontroller.h"

#include "services/kvwebserviceclient.h"
#include "uicomponents/scene/screenrequest.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostorelogs.h"
#include "support/pinnedmoment.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Requests are counted by exact path, so the ending matters: the bare path is where a day's
// entries are asked for, with a slash at the end it takes a new entry, and the set-up and the
// search have their own endings below it.
const QString storeLogWritesDailyPath = u"/kv/rest/qtl/storelog/dailylog"_s;
const QString storeLogWritesStaffPath = u"/kv/rest/qtl/storelog/staffjournal"_s;

// Each test gets its own server, cache and model, so routes replaced or entries written in one
// test do not reach the next. The order of the members counts: the moment is pinned before the
// harness is built, and the model, which is handed a bare pointer to the harness's cache, is
// declared last and so destroyed first.
class StoreLogWrites : public testing::Test {
protected:
    StoreLogWrites()
    {
        testserver::registerDemoStoreLogs(h.server);
        h.signIn();
        environment->employeeRights = true;
        environment->zone = u"America/New_York"_s;
        KVQTLModel::Dependencies deps;
        deps.cache = h.cache.get();
        deps.environment = environment;
        model = std::make_shared<KVQTLModel>(std::move(deps));
    }

    // Looks only among daily log entries and answers null when the id is not listed. Placeholder
    // items have no logId, and an empty optional never equals an id, so they are passed over. The
    // pointer reaches into the model's own list; a test that compares across a later load copies
    // the entry first.
    [[nodiscard]] const older::DailyLogEntryDTO *dailyEntry(std::int64_t id) const
    {
        for (const StoreLogItem &item : model->dailyLogs())
            if (const auto *entry = std::get_if<older::DailyLogEntryDTO>(&item); entry && entry->logId == id)
                return entry;
        return nullptr;
    }

    // Asks the model for its request day at each call instead of working out a date here, so the
    // tests load and write on the very day the model considers current.
    [[nodiscard]] Instant today() const { return model->requestDateLoad(); }

    // The demo's journals as they stand in the store's late morning, its entries of the morning written (before they
    // are, they stand on the day before).
    PinnedMoment moment{QTime(10, 0)};
    // Shared with the model and the controllers, so a test can read back what they report to it,
    // such as the page views.
    const std::shared_ptr<FixedStoreLogsEnvironment> environment = std::make_shared<FixedStoreLogsEnvironment>();
    DataCacheHarness h;
    std::shared_ptr<KVQTLModel> model;
};

// Checks one load from both ends: the counts and the sections the model builds from the answers,
// and the requests the server saw.
TEST_F(StoreLogWrites, TheDayLoadGivesBothJournalsWithTheUsersUnreadCounts)
{
    const KVQTLDayLoad load = await(model->loadData(KVDataCacheRefreshPolicy::always, today()));
    ASSERT_TRUE(load.success);
    // Nothing of the demo journals was read by this user: six entries and two replies; three entries, the
    // manager's 104 shift notes and one reply.
    EXPECT_EQ(model->unreadCountDailyLogs(), 8);
    EXPECT_EQ(model->unreadCountStaffJournal(), 108);
    // The badge text is capped while the count is not: 108 unread items give 99+, and the model
    // still answers 108.
    EXPECT_EQ(KVQTLHelper::badgeText(model->unreadCountStaffJournal()), u"99+"_s);
    ASSERT_TRUE(dailyEntry(1701));
    EXPECT_EQ(dailyEntry(1701)->numberOfAttachments(), 1);
    EXPECT_FALSE(model->isDataStale());
    EXPECT_EQ(h.countAt(storeLogWritesDailyPath + u"/setup"_s), 1);
    // Today's three entries, newest first, under one day; the list holds 14 days.
    const KVIndexPathDataModel &source = model->dataSource();
    // A section is a day, not an entry: six daily entries spread over 14 sections leave days
    // without any, which the list still shows.
    EXPECT_EQ(source.numberOfSections(), 14);
    EXPECT_EQ(source.numberOfRowsInSection(0), 3);
    // Section 0 is the newest day and row 0 its newest entry. That is 1702 although the journal
    // also holds 1703, so ids say nothing about age.
    EXPECT_EQ(storeLogBase(*source.itemAtIndexPath({0, 0})).logId, 1702);
}

// Takes one entry through its whole life, each step using what the one before it returned. The
// created item is kept unchanged and passed as the address of the entry for the edit's check, the
// reply, the photo and the deletion.
TEST_F(StoreLogWrites, CreateEditReplyReadPhotoAndDelete)
{
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    // Holds before the entry is created and is the counterpart of the check after it; without it,
    // a model that never recalculates the day would pass as well.
    ASSERT_TRUE(model->shouldRecalculateRequestDate());

    older::DailyLogEntryDTO draft;
    draft.logDate = today();
    draft.title = u"Back door lock"_s;
    draft.message = u"The back door lock sticks."_s;
    draft.priorityType = 2;
    // The draft's type selects the journal: a daily log draft becomes that alternative of the
    // item, and the two request counts below show it was posted to the daily log and not to the
    // staff journal.
    const StoreLogItem created = await(model->createStoreLog(draft));
    ASSERT_TRUE(std::holds_alternative<older::DailyLogEntryDTO>(created));
    const auto &stored = storeLogBase(created);
    ASSERT_TRUE(stored.logId);
    // The draft names no author, so this name can only have been filled in from the signed-in
    // user.
    EXPECT_EQ(stored.author, u"Ann Ng"_s);
    EXPECT_FALSE(model->shouldRecalculateRequestDate()) << "a created entry fixes the request day";
    EXPECT_EQ(h.requestsAt(storeLogWritesDailyPath + u"/"_s).size(), 1);
    EXPECT_EQ(h.requestsAt(storeLogWritesStaffPath + u"/"_s).size(), 0);

    // An edit that carries another creation date leaves the server's.
    older::DailyLogEntryDTO changed = std::get<older::DailyLogEntryDTO>(created);
    changed.message = u"The back door lock is fixed."_s;
    // 86400 seconds is one day after the epoch, 2 January 1970, which cannot be mistaken for the
    // date the server gave the entry.
    changed.createDate = Instant::fromSecondsSince1970(86400);
    const StoreLogItem edited = await(model->editStoreLog(changed));
    EXPECT_EQ(storeLogBase(edited).message, changed.message);
    EXPECT_EQ(storeLogBase(edited).createDate, stored.createDate);

    older::ReplyEntryDTO reply;
    reply.message = u"Locksmith booked."_s;
    const older::ReplyEntryDTO sent = await(model->createReply(created, reply));
    EXPECT_TRUE(sent.replyID);
    EXPECT_EQ(sent.owner, u"Ann Ng"_s);
    // Copied from the answer, not from the draft: only the answer carries the replyID by which the
    // update finds the reply.
    older::ReplyEntryDTO rewritten = sent;
    rewritten.message = u"Locksmith booked for Monday."_s;
    await(model->updateReply(created, rewritten));
    // The replies are copied out because the reloaded item is a temporary that ends with this
    // statement. One reply in the result shows that the update replaced the text and did not add a
    // second reply.
    const auto afterEdit = storeLogBase(await(model->loadDetail(created))).replies;
    ASSERT_EQ(afterEdit.size(), 1U);
    EXPECT_EQ(afterEdit[0].message, rewritten.message);

    // Another's reply, read: the entry's detail shows this user among its readers.
    const older::DailyLogEntryDTO *freezer = dailyEntry(1701);
    ASSERT_TRUE(freezer);
    // 17011 is the reply under entry 1701. Reading the reply and reading the entry are separate
    // things: this call marks the reply, while the entry itself becomes read when its detail is
    // loaded on the next line.
    EXPECT_TRUE(await(model->markAsRead(StoreLogItem(*freezer), 17011)));
    const StoreLogItem reloaded = await(model->loadDetail(StoreLogItem(*freezer)));
    ASSERT_EQ(storeLogBase(reloaded).replies.size(), 1U);
    EXPECT_TRUE(KVQTLHelper::isReplyRead(storeLogBase(reloaded).replies[0], 77));
    EXPECT_EQ(storeLogBase(reloaded).read, true) << "opening an entry reads it";

    older::TarnleyLocalAttachmentDTO photo;
    photo.name = u"lock.jpg"_s;
    photo.data = QByteArrayLiteral("\xFF\xD8\xFF\xE0 demo");
    // Without a reply id the photo belongs to the entry itself, which is why the answer has no
    // replyId. The reply tests pass an id here and get it back on each photo.
    const auto uploaded = await(model->uploadAttachments({photo}, created, std::nullopt));
    ASSERT_EQ(uploaded.size(), 1U);
    EXPECT_EQ(uploaded[0].name, u"lock.jpg"_s);
    EXPECT_FALSE(uploaded[0].replyId);
    await(model->deleteAttachment(uploaded[0], created));

    await(model->deleteStoreLog(created));
    // The list is loaded anew so that the entry's absence comes from the server's answer and not
    // from a local removal.
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    EXPECT_FALSE(dailyEntry(*stored.logId));
}

// Tries all four changes on an entry and a reply the signed-in user did not write. Each must
// throw, and the reload at the end shows that nothing had been changed on the server before the
// refusal.
TEST_F(StoreLogWrites, OnlyTheAuthorChangesAnEntry)
{
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    ASSERT_TRUE(dailyEntry(1703));
    // A copy, not the pointer, because the load at the end fills the list again and the old texts
    // are needed to compare with.
    const older::DailyLogEntryDTO others = *dailyEntry(1703);
    older::DailyLogEntryDTO changed = others;
    changed.message = u"Not mine to change"_s;
    EXPECT_ANY_THROW(await(model->editStoreLog(changed)));
    EXPECT_ANY_THROW(await(model->deleteStoreLog(StoreLogItem(others))));
    ASSERT_EQ(others.replies.size(), 1U);
    older::ReplyEntryDTO othersReply = others.replies[0];
    othersReply.message = u"Not mine either"_s;
    EXPECT_ANY_THROW(await(model->updateReply(StoreLogItem(others), othersReply)));
    EXPECT_ANY_THROW(await(model->deleteReply(StoreLogItem(others), othersReply)));
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    ASSERT_TRUE(dailyEntry(1703));
    EXPECT_EQ(dailyEntry(1703)->message, others.message);
    ASSERT_EQ(dailyEntry(1703)->replies.size(), 1U);
    EXPECT_EQ(dailyEntry(1703)->replies[0].message, others.replies[0].message);
}

// The counterpart of the daily log creation: the same createStoreLog call with a staff journal
// draft must reach the other path and leave the daily log's untouched.
TEST_F(StoreLogWrites, AStaffJournalEntryGoesToTheStaffJournal)
{
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    older::StaffJournalEntryDTO draft;
    draft.logDate = today();
    draft.employee = u"Eric Chen"_s;
    draft.employeeId = 502;
    draft.evaluationOrdinal = 2;
    draft.message = u"Helped close early."_s;
    const StoreLogItem created = await(model->createStoreLog(draft));
    EXPECT_TRUE(std::holds_alternative<older::StaffJournalEntryDTO>(created));
    EXPECT_EQ(h.requestsAt(storeLogWritesStaffPath + u"/"_s).size(), 1);
    EXPECT_EQ(h.requestsAt(storeLogWritesDailyPath + u"/"_s).size(), 0);
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    // The count was 108 before the entry was written; had the new entry been taken as unread, it
    // would be 109.
    EXPECT_EQ(model->unreadCountStaffJournal(), 108) << "the author's own entry is read";
}

// Makes three searches in turn, one that succeeds and two that fail, and checks after each failure
// that the results of the first are still shown together with the error.
TEST_F(StoreLogWrites, AFailedSearchKeepsThePreviousResults)
{
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    model->setSearchMode(true);
    older::TarnleySearchEntryDTO criteria;
    criteria.searchText = u"freezer"_s;
    const auto found = await(model->search(KVQTLListType::dailyLog, criteria));
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(h.requestsAt(storeLogWritesDailyPath + u"/search"_s).size(), 1);

    // A route added later for the same method and path answers in place of the demo's, so from
    // here on every search fails while the day's entries and set-ups still load.
    h.server.addRoute(
        testserver::Method::Post, storeLogWritesDailyPath + u"/search"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    criteria.searchText = u"spill"_s;
    EXPECT_ANY_THROW(await(model->search(KVQTLListType::dailyLog, criteria)));
    // The one result is still 1701, found by the first search for the freezer; the failed search
    // for a spill neither emptied the list nor replaced it.
    ASSERT_EQ(model->searchResult().size(), 1U);
    EXPECT_EQ(storeLogBase(model->searchResult()[0]).logId, 1701);
    EXPECT_TRUE(model->dataLoadError());
    // In search mode the data source lists the search results and not the journal's days, hence a
    // single item.
    EXPECT_EQ(model->dataSource().items().size(), 1U);

    // The day load in search mode repeats the search; it answers a success whatever the search's outcome,
    // whose failure stays readable as the load error.
    const KVQTLDayLoad again = await(model->loadData(KVDataCacheRefreshPolicy::always, today()));
    // Three in all: the freezer search, the failed spill search and the one the day load repeated.
    EXPECT_EQ(h.requestsAt(storeLogWritesDailyPath + u"/search"_s).size(), 3);
    EXPECT_TRUE(again.success);
    // The failure of a repeated search is not reported as the daily log's own load error, so a
    // caller that looks only at the load's answer does not learn of it and has to ask the model's
    // dataLoadError.
    EXPECT_FALSE(again.dailyLogError);
    EXPECT_TRUE(model->dataLoadError());
    EXPECT_EQ(model->searchResult().size(), 1U);

    // Leaving search mode shows the journal again without a load.
    model->setSearchMode(false);
    EXPECT_EQ(model->dataSource().numberOfSections(), 14);
}

// Deleting a reply with photos takes several calls, the photos first and the reply last. A refusal
// midway must stop before the reply is deleted, since the reply is what the remaining photo hangs
// on.
TEST_F(StoreLogWrites, AReplyGoesOnlyOnceAllItsPhotosWent)
{
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    const older::DailyLogEntryDTO *freezer = dailyEntry(1701);
    ASSERT_TRUE(freezer);
    const StoreLogItem entry(*freezer);
    older::ReplyEntryDTO reply;
    reply.message = u"Photos of the seal"_s;
    // The draft is replaced by the server's answer, because the uploads and the deletion below
    // need its replyID.
    reply = await(model->createReply(entry, reply));
    ASSERT_TRUE(reply.replyID);
    older::TarnleyLocalAttachmentDTO photo;
    photo.data = QByteArrayLiteral("\xFF\xD8\xFF\xE0 demo");
    photo.name = u"seal-1.jpg"_s;
    std::vector<older::TarnleyLocalAttachmentDTO> photos{photo};
    photo.name = u"seal-2.jpg"_s;
    photos.push_back(photo);
    // The uploaded photos come back in the order they were given, so index 1 below is seal-2.jpg.
    // They are stored in the reply because the deletion works from the attachments of the reply it
    // is handed.
    reply.attachments = await(model->uploadAttachments(photos, entry, reply.replyID));
    ASSERT_EQ(reply.attachments.size(), 2U);
    EXPECT_EQ(reply.attachments[1].replyId, reply.replyID);

    // The server refuses the second photo: the first is gone, the reply stays, the error is the answer.
    const QString refused = QString::number(*reply.attachments[1].attachmentId);
    testserver::TestServer *server = &h.server;
    // Only the second photo's id is refused; any other is handed on to the demo's own answer, so
    // that the first photo is really deleted and the test meets a half-finished deletion. The
    // lambda keeps a plain pointer to the server that owns the route.
    h.server.addRoute(
        testserver::Method::Delete, storeLogWritesDailyPath + u"/{id}/{reply}/attachment/{attachment}"_s,
        [server, refused](const testserver::Request &request) {
            if (request.param(u"attachment"_s) == refused)
                return testserver::Response::error(500, u"DOWN"_s, u"Down"_s);
            return *testserver::demoStoreLogAnswer(*server, *testserver::AuthDirectory::of(*server), u"dailylog"_s,
                testserver::StoreLogDemoCall::deleteAttachment, request);
        },
        testserver::TestServer::Access::Protected);
    // Caught by hand and not with a throw macro, because the status and the body must be those of
    // the refused photo call. The explicit failure after the call covers the case where nothing is
    // thrown.
    try {
        await(KVQTLModelHelper::deleteReplyWithAttachments(model, entry, reply));
        ADD_FAILURE() << "a refused photo fails the deletion";
    } catch (const KVWebServiceClientError &e) {
        EXPECT_EQ(e.statusCode(), 500) << "the server's own refusal, not a later or a made-up error";
        EXPECT_TRUE(e.data().contains("DOWN")) << e.data().toStdString();
    }
    const StoreLogItem reloaded = await(model->loadDetail(entry));
    const auto &replies = storeLogBase(reloaded).replies;
    // Two replies: the demo's own 17011 and the one written here, which keeps only the refused
    // photo.
    ASSERT_EQ(replies.size(), 2U) << "the reply was not deleted";
    ASSERT_EQ(replies[1].attachments.size(), 1U);
    EXPECT_EQ(replies[1].attachments[0].name, u"seal-2.jpg"_s);

    // Without photos only the reply call is made.
    older::ReplyEntryDTO bare = replies[1];
    // The server still holds seal-2.jpg, and its deletion is still refused. With the list emptied
    // here the helper does not ask for it, so the call succeeds; had it looked the photos up on
    // the server, it would have failed again.
    bare.attachments.clear();
    // Forgets the earlier requests, so the count below covers this deletion alone.
    h.server.clearRequests();
    await(KVQTLModelHelper::deleteReplyWithAttachments(model, entry, bare));
    EXPECT_EQ(h.requestsAt(u"/kv/rest/qtl/storelog/dailylog/1701/%1"_s.arg(*bare.replyID)).size(), 1);
    EXPECT_EQ(storeLogBase(await(model->loadDetail(entry))).replies.size(), 1U);
}

// Follows an entry's photos all the way: saved with the entry, fetched back as files, refused for
// bad addresses, and finally an edit of which one part fails. The later steps rest on the two
// photos stored by the first.
TEST_F(StoreLogWrites, AnEntrysPhotosGoAfterItsSaveAndComeBackOnlyFromTheServer)
{
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    older::DailyLogEntryDTO draft;
    draft.logDate = today();
    draft.message = u"Shelf labels replaced."_s;
    older::TarnleyLocalAttachmentDTO first;
    first.name = u"IMAGE_20261218_101500.jpg"_s;
    first.data = QByteArrayLiteral("\xFF\xD8\xFF\xE0 first");
    older::TarnleyLocalAttachmentDTO second = first;
    second.name = u"IMAGE_20261218_101500-2.jpg"_s;
    second.data = QByteArrayLiteral("\xFF\xD8\xFF\xE0 second");
    // The last two arguments are the photos to add and the stored ones to remove. A failure is put
    // in the result's error and not thrown, so the error has to be checked before the other fields
    // are relied on.
    const KVQTLPhotoMerge created = await(KVQTLModelHelper::saveEntryWithPhotos(model, draft, {first, second}, {}));
    ASSERT_FALSE(created.error);
    ASSERT_EQ(created.uploadedAttachments.size(), 2U);
    const StoreLogItem loaded = await(model->loadDetail(created.saved));
    const auto &attachments = storeLogBase(loaded).attachments;
    ASSERT_TRUE(attachments);
    ASSERT_EQ(attachments->list.size(), 2U);

    // The files come back from their addresses under their names inside the folder, with no session header.
    QTemporaryDir folder;
    const older::TarnleyAttachmentDTO stored = attachments->list[1];
    ASSERT_TRUE(stored.url);
    // Downloads run on the plain network manager they are given and not through the model, which
    // is how they stay free of the session's headers.
    const QString path = await(KVQTLModelHelper::download(h.network.manager, folder.path(), stored));
    EXPECT_EQ(QFileInfo(path).fileName(), *stored.name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), second.data);
    file.close();
    // The same attachment gives the same path again, and the folder still holds one file, so no
    // numbered copies pile up.
    EXPECT_EQ(await(KVQTLModelHelper::download(h.network.manager, folder.path(), stored)), path);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "a second download replaces the file";
    // The check for an empty list is needed: all_of is true for no elements, so without it a
    // download that never reached the server would pass.
    const auto sessionFree = [](const QList<testserver::Request> &requests) {
        return !requests.isEmpty() && std::ranges::all_of(requests, [](const testserver::Request &request) {
            return !request.hasHeader("Authorization") && !request.hasHeader("Client-Pod");
        });
    };
    // Only the path of the address is used, since requests are recorded by path, without host or
    // query.
    EXPECT_TRUE(sessionFree(h.requestsAt(QUrl(*stored.url).path())));

    // A file kept by a storage host of its own is fetched too, and that host never sees the session.
    testserver::TestServer files;
    ASSERT_TRUE(files.listen());
    // This host answers the file only for the right key, so the download succeeds only if the
    // address's query is sent along unchanged.
    files.addRoute(testserver::Method::Get, u"/store/7/seal.jpg"_s, [](const testserver::Request &request) {
        if (request.queryValue(u"key") != u"k9"_s)
            return testserver::Response::error(403, u"KEY"_s, u"Wrong key"_s);
        return testserver::Response(200, QByteArrayLiteral("\xFF\xD8\xFF\xE0 stored"), "image/jpeg");
    });
    older::TarnleyAttachmentDTO elsewhere = stored;
    elsewhere.name = u"seal.jpg"_s;
    elsewhere.url = files.url(u"/store/7/seal.jpg?key=k9"_s).toString();
    const QString storedElsewhere = await(KVQTLModelHelper::download(h.network.manager, folder.path(), elsewhere));
    QFile copy(storedElsewhere);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArrayLiteral("\xFF\xD8\xFF\xE0 stored"));
    EXPECT_TRUE(sessionFree(files.requests()));

    // Anything but an http(s) address is refused before anything is sent; a refused file leaves nothing behind.
    struct Refused {
        const char *why;
        QString url;
    };
    // The first three addresses are turned down for their form, before any request. The last two
    // are proper addresses whose key is wrong, so the refusal comes from the server's answer. The
    // ftp address names the running host, which leaves its scheme as the reason for the refusal.
    for (const Refused &refused : {Refused{"a file address", u"file:///etc/hosts"_s}, Refused{"no address", QString()},
             Refused{"another scheme", u"ftp://"_s + files.url(QString()).authority() + u"/store/7/seal.jpg"_s},
             Refused{"a wrong key", stored.url->section(u'?', 0, 0) + u"?key=guess"_s},
             Refused{"a wrong key elsewhere", files.url(u"/store/7/seal.jpg?key=guess"_s).toString()}}) {
        older::TarnleyAttachmentDTO other = stored;
        other.name = u"refused.jpg"_s;
        other.url = refused.url;
        EXPECT_ANY_THROW(await(KVQTLModelHelper::download(h.network.manager, folder.path(), other))) << refused.why;
        // The name is the same in all rounds and no round may create it, so neither an empty file
        // nor an error body is left under the attachment's name.
        EXPECT_FALSE(QFile::exists(folder.filePath(u"refused.jpg"_s))) << refused.why;
    }

    // An edit whose photo removal the server refuses: the edit and the new photo went, the removal did not.
    const QString refusedId = QString::number(*stored.attachmentId);
    testserver::TestServer *server = &h.server;
    // Entry photos have a path of their own, without the reply part. As with the reply's photos,
    // one id is refused and the others go to the demo's answer.
    h.server.addRoute(
        testserver::Method::Delete, storeLogWritesDailyPath + u"/{id}/attachment/{attachment}"_s,
        [server, refusedId](const testserver::Request &request) {
            if (request.param(u"attachment"_s) == refusedId)
                return testserver::Response::error(500, u"DOWN"_s, u"Down"_s);
            return *testserver::demoStoreLogAnswer(*server, *testserver::AuthDirectory::of(*server), u"dailylog"_s,
                testserver::StoreLogDemoCall::deleteAttachment, request);
        },
        testserver::TestServer::Access::Protected);
    older::DailyLogEntryDTO changed = std::get<older::DailyLogEntryDTO>(loaded);
    changed.message = u"Shelf labels replaced in aisle 2."_s;
    older::TarnleyLocalAttachmentDTO third = first;
    third.name = u"IMAGE_20261218_111500.jpg"_s;
    // The order of the removals matters: the first goes through and the second is the refused one,
    // so the result must report one deletion and an error at once.
    const KVQTLPhotoMerge edited
        = await(KVQTLModelHelper::saveEntryWithPhotos(model, changed, {third}, {attachments->list[0], stored}));
    EXPECT_TRUE(edited.error);
    // The result tells the parts apart, so a caller can see that the new photo is already stored
    // and need not be sent again, although the save as a whole has an error.
    EXPECT_TRUE(edited.uploaded);
    EXPECT_EQ(edited.deleted, 1U) << "the first removal went, the second was refused";
    const auto after = storeLogBase(await(model->loadDetail(created.saved))).attachments;
    ASSERT_TRUE(after);
    // Two photos at the start, one added and one removed leave two: the one whose removal was
    // refused, then the new one.
    ASSERT_EQ(after->list.size(), 2U);
    EXPECT_EQ(after->list[0].name, second.name);
    EXPECT_EQ(after->list[1].name, third.name);
    EXPECT_EQ(storeLogBase(await(model->loadDetail(created.saved))).message, changed.message);
}

// Checks the order of the calls themselves and not just the outcome, since the end state would
// look the same with the new photo sent before the old one was removed.
TEST_F(StoreLogWrites, AChangedReplySendsItsTextThenItsRemovalsThenItsNewPhotos)
{
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    const older::DailyLogEntryDTO *freezer = dailyEntry(1701);
    ASSERT_TRUE(freezer);
    const StoreLogItem entry(*freezer);
    older::TarnleyLocalAttachmentDTO photo;
    photo.name = u"IMAGE_20261218_090000.jpg"_s;
    photo.data = QByteArrayLiteral("\xFF\xD8\xFF\xE0 seal");
    older::ReplyEntryDTO reply;
    reply.message = u"Seal photo"_s;
    const KVQTLPhotoMerge created = await(KVQTLModelHelper::saveReplyWithPhotos(model, entry, reply, {photo}, {}));
    ASSERT_FALSE(created.error);
    ASSERT_TRUE(created.savedReply && created.savedReply->replyID);
    ASSERT_EQ(created.uploadedAttachments.size(), 1U);
    EXPECT_EQ(created.uploadedAttachments[0].replyId, created.savedReply->replyID);

    older::ReplyEntryDTO changed = *created.savedReply;
    changed.message = u"Seal photo, retaken"_s;
    photo.name = u"IMAGE_20261218_091000.jpg"_s;
    // Drops the requests of the load and of the first save, so that the list compared below holds
    // the edit's calls and nothing else.
    h.server.clearRequests();
    const KVQTLPhotoMerge edited = await(
        KVQTLModelHelper::saveReplyWithPhotos(model, entry, changed, {photo}, {created.uploadedAttachments[0]}));
    ASSERT_FALSE(edited.error);
    QStringList order;
    for (const auto &request : h.server.requests())
        order << QString::fromLatin1(request.method) + u' ' + request.path.section(u'/', 7);
    const QString replyId = QString::number(*changed.replyID);
    const QString photoId = QString::number(*created.uploadedAttachments[0].attachmentId);
    EXPECT_EQ(order,
        (QStringList{u"PUT "_s + replyId, u"DELETE "_s + replyId + u"/attachment/"_s + photoId,
            u"POST "_s + replyId + u"/attachment"_s}));
    const auto replies = storeLogBase(await(model->loadDetail(entry))).replies;
    ASSERT_EQ(replies.size(), 2U);
    EXPECT_EQ(replies[1].message, changed.message);
    ASSERT_EQ(replies[1].attachments.size(), 1U);
    EXPECT_EQ(replies[1].attachments[0].name, photo.name);
}

// The day picker's Today over the demo store's setups: the daily log's day starts at 4, the staff
// journal's at 5; at 04:45 in the store, with days starting at the business hour, the staff journal is
// still on yesterday.
class StoreLogPickerToday : public testing::TestWithParam<bool> {
protected:
    // Runs once per parameter value; the permission to choose the entry date is what makes days
    // start at the business hour. The environment's clock is set to 04:45 in the store's zone,
    // between the two journals' starting hours, the only stretch in which they disagree about
    // today.
    StoreLogPickerToday()
    {
        testserver::registerDemoStoreLogs(h.server);
        h.signIn();
        environment->employeeRights = true;
        if (GetParam())
            environment->clientRights = {KV_PERM::chooseStoreLogEntryDate};
        environment->zone = u"America/New_York"_s;
        environment->clock = Instant::fromUDate(double(QDateTime(storeToday, QTime(4, 45), zone).toMSecsSinceEpoch()));
        KVQTLModel::Dependencies deps;
        deps.cache = h.cache.get();
        deps.environment = environment;
        model = std::make_shared<KVQTLModel>(std::move(deps));
    }

    // The zone is declared before the day because members are initialised in that order and the
    // day is worked out from it.
    const QTimeZone zone{"America/New_York"};
    const QDate storeToday = kv::test::testToday(zone);
    const std::shared_ptr<FixedStoreLogsEnvironment> environment = std::make_shared<FixedStoreLogsEnvironment>();
    DataCacheHarness h;
    std::shared_ptr<KVQTLModel> model;
};

TEST_P(StoreLogPickerToday, FollowsTheBusinessHourOfTheJournalChosenForTheSearch)
{
    const bool businessDays = GetParam();
    // The load comes first because the business hours are read from the journals' set-ups; the two
    // checks after it make sure that 4 and 5 are known before any day is compared.
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, model->requestDateLoad())).success);
    ASSERT_EQ(model->businessHourForList(KVQTLListType::dailyLog), 4U);
    ASSERT_EQ(model->businessHourForList(KVQTLListType::staffJournal), 5U);
    StoreLogListViewController::Dependencies deps;
    deps.model = model;
    deps.environment = environment;
    StoreLogListViewController controller(std::move(deps));
    StoreLogSearchViewController &search = *controller.search();
    const QDateTime today(storeToday, QTime(0, 0));
    // At 04:45 the daily log's day has begun at 4 and is today, while the staff journal's begins
    // at 5 and is still yesterday. With days starting at midnight both are today.
    const QDateTime staffJournalToday = businessDays ? QDateTime(storeToday.addDays(-1), QTime(0, 0)) : today;

    EXPECT_EQ(controller.pickerToday(1), today) << "the search starts on the daily log";
    // Category 1 is the staff journal. Pickers 1 and 2 follow the category chosen in the search,
    // while picker 0 follows the tab of the list, so each choice must move its own pickers and
    // leave the others.
    search.chooseCategory(1);
    ASSERT_EQ(search.categoryText(), u"Staff Journal"_s);
    EXPECT_EQ(controller.pickerToday(1), staffJournalToday);
    EXPECT_EQ(controller.pickerToday(2), staffJournalToday);
    EXPECT_EQ(controller.pickerToday(0), today) << "the list's picker keeps its tab's hour";
    search.chooseCategory(0);
    EXPECT_EQ(controller.pickerToday(2), today);

    model->setSelectedTab(KVQTLListType::staffJournal);
    EXPECT_EQ(controller.pickerToday(0), staffJournalToday);
}

// The list and the search are set to different journals on purpose. With business days the list's
// today is yesterday's date, so search days taken from the list's tab would show up as one day
// early; with midnight days the two cannot be told apart.
TEST_P(StoreLogPickerToday, TheSearchDaysStartOnTheFirstCategorysBusinessDay)
{
    const bool businessDays = GetParam();
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, model->requestDateLoad())).success);
    StoreLogListViewController::Dependencies deps;
    deps.model = model;
    deps.environment = environment;
    StoreLogListViewController controller(std::move(deps));
    StoreLogSearchViewController &search = *controller.search();
    const QDateTime today(storeToday, QTime(0, 0));
    // The list shows the staff journal, still on yesterday under business days; the search starts on the daily log.
    model->setSelectedTab(KVQTLListType::staffJournal);
    ASSERT_EQ(controller.pickerToday(0), businessDays ? QDateTime(storeToday.addDays(-1), QTime(0, 0)) : today);
    ASSERT_EQ(search.categoryText(), u"Daily Logs"_s);
    EXPECT_EQ(search.startDate(), today);
    EXPECT_EQ(search.endDate(), today);
}

// The set-up is loaded before a journal's entries, and without it they are not asked for. The
// failure must stay with that journal: its earlier entries remain listed, and the other journal
// loads as usual.
TEST_F(StoreLogWrites, ASetupThatFailsIsTheJournalsLoadErrorAndItsEntriesStay)
{
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    ASSERT_FALSE(model->dataLoadError());
    // Taken after the first load as the mark to compare with: an unchanged count after the second
    // load shows that the entries were not asked for again.
    const auto entriesAsked = h.requestsAt(storeLogWritesDailyPath).size();
    h.server.addRoute(
        testserver::Method::Get, storeLogWritesDailyPath + u"/setup"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);

    const KVQTLDayLoad load = await(model->loadData(KVDataCacheRefreshPolicy::always, today()));
    EXPECT_FALSE(load.success);
    EXPECT_TRUE(load.dailyLogError);
    EXPECT_TRUE(model->dataLoadError()) << "the day list's banner reads it";
    EXPECT_EQ(h.requestsAt(storeLogWritesDailyPath).size(), entriesAsked) << "no entries asked without a set-up";
    EXPECT_TRUE(dailyEntry(1701)) << "what was shown stays";
    // The load error answers for the selected tab, so switching to the staff journal hides the
    // daily log's failure without clearing it through another load.
    model->setSelectedTab(KVQTLListType::staffJournal);
    EXPECT_FALSE(model->dataLoadError()) << "the staff journal loaded";
}

// An entry the detail reloaded (opened, so read) goes into the journal the data cache holds too: when the next
// day load fails, the list built again from what is held still shows it read.
TEST_F(StoreLogWrites, AReloadedEntryStaysAsReloadedWhenTheNextDayLoadFails)
{
    ASSERT_TRUE(await(model->loadData(KVDataCacheRefreshPolicy::always, today())).success);
    ASSERT_TRUE(dailyEntry(1701));
    // The read flag is optional, and an unset one counts as unread here.
    ASSERT_FALSE(dailyEntry(1701)->read.value_or(false));
    const std::int64_t unread = model->unreadCountDailyLogs();
    older::DailyLogEntryDTO opened = *dailyEntry(1701);
    opened.read = true;
    model->updateDataSourceForEntry(StoreLogItem(opened));
    // The count falls by exactly one, for the entry. Its reply 17011 is counted separately and
    // stays unread.
    EXPECT_EQ(model->unreadCountDailyLogs(), unread - 1);
    const auto heldJournal = h.cache->dailyLogs();
    ASSERT_TRUE(heldJournal);
    const auto &held = heldJournal->entries;
    const auto heldEntry
        = std::find_if(held.begin(), held.end(), [](const older::DailyLogEntryDTO &e) { return e.logId == 1701; });
    ASSERT_NE(heldEntry, held.end());
    EXPECT_TRUE(heldEntry->read.value_or(false));
    // The model's list also has items without a logId, which stand for no entry. Only those with
    // an id are counted, and that number must match the journal in the cache.
    EXPECT_EQ(held.size(),
        std::size_t(std::count_if(model->dailyLogs().begin(), model->dailyLogs().end(),
            [](const StoreLogItem &item) { return storeLogBase(item).logId.has_value(); })))
        << "the held journal takes no placeholders";

    // This time the set-up still answers and the entries themselves fail, so the load gets further
    // than in the test before and the list has to be rebuilt from the cache.
    h.server.addRoute(
        testserver::Method::Get, storeLogWritesDailyPath,
        [](const testserver::Request &) { return testserver::Response::error(503, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    const KVQTLDayLoad load = await(model->loadData(KVDataCacheRefreshPolicy::always, today()));
    EXPECT_FALSE(load.success);
    ASSERT_TRUE(dailyEntry(1701));
    EXPECT_TRUE(dailyEntry(1701)->read.value_or(false)) << "the list is built again from what is held";
    EXPECT_EQ(model->unreadCountDailyLogs(), unread - 1);

    // An entry the lists do not hold changes nothing held.
    older::DailyLogEntryDTO stranger = opened;
    stranger.logId = 999999;
    // An unknown id is neither added to the cached journal nor treated as an error, so its size
    // stays as it was.
    model->updateDataSourceForEntry(StoreLogItem(stranger));
    EXPECT_EQ(h.cache->dailyLogs()->entries.size(), held.size());
}

// The page view belongs to the opening of the view: building the controller logs none, loading the
// view logs one, and a reload adds none.
TEST_F(StoreLogWrites, TheDayListLogsItsPageViewOnceAsItOpens)
{
    StoreLogListViewController::Dependencies deps;
    deps.model = model;
    deps.environment = environment;
    StoreLogListViewController controller(std::move(deps));
    EXPECT_EQ(environment->pageViews, 0);
    controller.loadViewIfNeeded();
    // The load finishes through the event loop, which this wait keeps running; it gives up after
    // 20 seconds and fails the test instead of hanging.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.loaded(); }, 20000));
    controller.reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.request()->isBusy(); }, 20000));
    EXPECT_EQ(environment->pageViews, 1) << "a reload is no new opening";
}

// Runs every picker test twice, with false and with true, and names the runs after the rule for
// the start of the day, so a failure says which one broke.
INSTANTIATE_TEST_SUITE_P(
    BusinessDayPermission, StoreLogPickerToday, testing::Bool(), [](const testing::TestParamInfo<bool> &info) {
        return info.param ? "DaysStartAtTheBusinessHour" : "DaysStartAtMidnight";
    });

} // namespace
} // namespace kv::test
