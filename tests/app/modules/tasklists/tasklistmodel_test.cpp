/*
 * Exercises the task list model from its two sides: the notifications it passes on, and what it
 * reads from the cache. The relay tests give it a notification centre and nothing else, post as
 * the data manager would, and watch its signal and its own notifications. The others sign in to a
 * test server, fill the cache, and only then build a model over it, since the model reads what the
 * cache holds. Several build a second model over the same cache, to tell what the cache keeps from
 * what one model remembers.
 */
#include "modules/tasklists/tasklistmodel.h"

#include "app/datacache/datacacheharness.h"
#include "datacache/kvqtldatacache.h"
#include "mobilecore/util/notificationcenter.h"
#include "offline/logbookfollowupcache.h"
#include "offline/tasklistitems.h"
#include "testserver/response.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThread>

namespace {

using namespace Qt::StringLiterals;

// The model relays the data manager's refresh of module 17 on the main thread, and only that one.
class TaskListModelRelay : public testing::Test {
protected:
    // The order of these members matters: the model is given the centre's address and the spy the
    // model's, so each must be constructed before, and destroyed after, the one that uses it.
    kv::NotificationCenter center;
    // With a centre as its only dependency, the model has to cope with having no cache behind it.
    kv::TaskListModel model{kv::TaskListModel::Dependencies{nullptr, nullptr, &center, nullptr}};
    QSignalSpy finished{&model, &kv::TaskListModel::loadDataFinished};
    QStringList relayed;

    void SetUp() override
    {
        // Collects the sub-modules in the order relayed, so a test can check both which posts got
        // through and their sequence.
        center.observe(u"TaskListModelLoadDataNotification"_s, &model,
            [this](const kv::Notification &n) { relayed << n.userInfo.value(u"subModule"_s).toString(); });
    }

    // Posted without a sender: the model has to choose by the info alone. On the test's own thread
    // the relay is done when this returns, so results can be checked at once.
    void refresh(const QVariantMap &info) { center.post(u"KVDataManagerRefreshModuleNotification"_s, nullptr, info); }
};

// Of four posts two get through: the first lacks a sub-module and the second is of module 15. A
// failed refresh is relayed like a successful one, with its success flag intact.
TEST_F(TaskListModelRelay, RelaysOnlyTheTaskListModulesRefreshesWithASubModule)
{
    refresh({{u"moduleID"_s, 17}, {u"success"_s, true}});
    refresh({{u"moduleID"_s, 15}, {u"subModule"_s, u"TaskList"_s}});
    refresh({{u"moduleID"_s, 17}, {u"subModule"_s, u"FollowUp"_s}, {u"success"_s, false}});
    refresh({{u"moduleID"_s, 17}, {u"subModule"_s, u"TaskList"_s}, {u"success"_s, true}});
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(relayed, (QStringList{u"FollowUp"_s, u"TaskList"_s}));
    EXPECT_FALSE(finished.at(0).at(0).toMap().value(u"success"_s).toBool());
}

// Saves are filtered by module only; no sub-module is needed, unlike for refreshes. The relayed
// info is unchanged, but the sender becomes the model.
TEST_F(TaskListModelRelay, RelaysTheTaskListModulesSavesUnderItsOwnName)
{
    QList<QVariantMap> saved;
    QList<const QObject *> senders;
    center.observe(u"TaskListModelSaveDataNotification"_s, &model, [&](const kv::Notification &n) {
        saved << n.userInfo;
        senders << n.object.data();
    });
    const auto save
        = [this](const QVariantMap &info) { center.post(u"KVDataManagerSaveModuleNotification"_s, nullptr, info); };
    save({{u"moduleID"_s, 15}, {u"success"_s, true}});
    save({{u"moduleID"_s, 17}, {u"taskListID"_s, 601}, {u"success"_s, false}});
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.front().value(u"taskListID"_s).toInt(), 601);
    EXPECT_FALSE(saved.front().value(u"success"_s).toBool());
    EXPECT_EQ(senders.front(), &model);
    // The list filled by SetUp's observer stays empty, so saves and loads do not get mixed up.
    EXPECT_TRUE(relayed.isEmpty()) << "a save is no load";
}

TEST_F(TaskListModelRelay, AnswersOnTheMainThreadWhateverThreadTheManagerPostsFrom)
{
    QThread *seenOn = nullptr;
    QObject::connect(&model, &kv::TaskListModel::loadDataFinished, &model, [&] { seenOn = QThread::currentThread(); });
    // The thread is joined below before its owner goes out of scope; destroying a QThread that
    // still runs would abort the process.
    std::unique_ptr<QThread> worker(QThread::create([this] {
        refresh({{u"moduleID"_s, 17}, {u"subModule"_s, u"TaskList"_s}, {u"success"_s, true}});
    }));
    worker->start();
    worker->wait();
    // Waiting for the worker does not run this thread's event loop, so a queued relay arrives only
    // within finished.wait. The count is looked at first, because wait() counts only new signals
    // and would time out on one that had already come.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(5000));
    EXPECT_EQ(seenOn, model.thread());
    EXPECT_EQ(model.thread(), QThread::currentThread());
}

// Without a cache every lookup has an empty answer, be it null, an empty list or no value, and the
// data counts as stale, so that callers go and load it.
TEST_F(TaskListModelRelay, AListNotCachedIsStaleAndLookupsOfUnknownIdsGiveNothing)
{
    EXPECT_TRUE(model.isDataStale(u"TaskLists"_s, 601));
    EXPECT_TRUE(model.isDataStale(u"FollowUps"_s));
    EXPECT_EQ(model.taskListForID(601), nullptr);
    EXPECT_EQ(model.taskListsEntryForID(601), nullptr);
    EXPECT_TRUE(model.taskListsForSectionType(u"Year"_s).empty());
    EXPECT_FALSE(model.taskListAndRowForFollowUpId(81).has_value());
    // A load for today clears the browsed day.
    model.loadTaskListData(std::nullopt, 0, true);
    EXPECT_FALSE(model.previousDate().has_value());
}

// The supplement's comments that name a task row or a follow-up belong to them: the list shows and counts
// only its own.
TEST(TaskListModelSupplement, OnlyTheListsOwnCommentsOfTheSupplementAreTheLists)
{
    kv::test::DataCacheHarness h;
    h.signIn();
    // Five comments, of which only 1 and 5 are the list's: 2 names a row, 3 a row and a follow-up,
    // 4 a follow-up.
    h.server.addRoute(
        kv::testserver::Method::Get, u"/kv/rest/qtl/tasklist/{id}/supplement"_s,
        [](const kv::testserver::Request &) {
            const auto comment = [](int id, const QString &text) {
                return QJsonObject{{u"id"_s, id}, {u"text"_s, text}};
            };
            QJsonObject ofRow = comment(2, u"of the row"_s);
            ofRow.insert(u"taskId"_s, 30);
            QJsonObject ofRowAndFollowUp = comment(3, u"of the row too"_s);
            ofRowAndFollowUp.insert(u"taskId"_s, 30);
            ofRowAndFollowUp.insert(u"followUpId"_s, 81);
            QJsonObject ofFollowUp = comment(4, u"of the follow-up"_s);
            ofFollowUp.insert(u"followUpId"_s, 81);
            QJsonObject namesNothing = comment(5, u"the list's too"_s);
            // Keys that are present but null must count as absent; a check for the key alone would
            // drop this comment.
            namesNothing.insert(u"taskId"_s, QJsonValue::Null);
            namesNothing.insert(u"followUpId"_s, QJsonValue::Null);
            return kv::testserver::Response::json(QJsonObject{{u"comments"_s,
                QJsonArray{comment(1, u"the list's"_s), ofRow, ofRowAndFollowUp, ofFollowUp, namesNothing}}});
        },
        kv::testserver::TestServer::Access::Protected);
    kv::KVQTLDataCache &qtl = h.cache->qtlDataCache();
    // The list itself goes into the cache first, and the supplement is held back until the list's
    // own comments have been counted.
    ASSERT_TRUE(kv::test::await(qtl.taskList(601, kv::KVDataCacheRefreshPolicy::always)));
    // The count before the supplement, from a model that lives only within this lambda. A missing
    // list gives -1, which the assertion below tells apart from a list with no comments.
    const auto withoutSupplement = [&] {
        kv::NotificationCenter center;
        kv::TaskListModel bare{kv::TaskListModel::Dependencies{nullptr, &qtl, &center, nullptr}};
        const auto list = bare.taskListForID(601);
        return list ? list->comments.size() : qsizetype(-1);
    }();
    ASSERT_GE(withoutSupplement, 0);
    ASSERT_FALSE(kv::test::await(qtl.taskListSupplement(601, kv::KVDataCacheRefreshPolicy::always)).failed());

    kv::NotificationCenter center;
    kv::TaskListModel model{kv::TaskListModel::Dependencies{nullptr, &qtl, &center, nullptr}};
    const auto list = model.taskListForID(601);
    ASSERT_TRUE(list);
    QStringList added;
    // The supplement's comments follow the list's own, so starting at the earlier count picks out
    // just the added ones.
    for (qsizetype i = withoutSupplement; i < list->comments.size(); ++i)
        added << list->comments.at(i).toObject().value(u"text"_s).toString();
    EXPECT_EQ(added, (QStringList{u"the list's"_s, u"the list's too"_s}));
    // Two more than before, not five: the count has to agree with the comments shown.
    EXPECT_EQ(list->commentCount, unsigned(withoutSupplement + 2));
}

// A follow-up the user deleted stays gone when the module is opened again over the same held list (offline,
// nothing newer comes): the held list forgets it, and the deleting model alone tells of it.
TEST(TaskListModelFollowUps, ADeletedFollowUpStaysGoneForTheModuleOpenedAgain)
{
    kv::test::DataCacheHarness h;
    h.signIn();
    kv::KVQTLDataCache &qtl = h.cache->qtlDataCache();
    ASSERT_TRUE(kv::test::await(qtl.taskListFollowUps(kv::KVDataCacheRefreshPolicy::always)));
    // Compares follow-ups by their key, since two models need not hand out the same objects.
    const auto keysOf = [](const kv::TaskListModel &model) {
        QStringList keys;
        for (const auto &followUp : model.globalFollowUps())
            keys << followUp->offlineOperationIdSuffix();
        return keys;
    };
    kv::NotificationCenter center;
    int told = 0;
    center.observe(u"TaskListModelDeleteFollowUpNotification"_s, &center, [&](const kv::Notification &) { ++told; });
    kv::TaskListModel first{kv::TaskListModel::Dependencies{nullptr, &qtl, &center, nullptr}};
    const auto followUps = first.globalFollowUps();
    ASSERT_EQ(followUps.size(), 2u);
    // The key is taken before the deletion. The local vector shares ownership of the follow-ups,
    // so the one passed in stays valid while the model forgets it.
    const QString deleted = followUps.front()->offlineOperationIdSuffix();
    first.deleteGlobalFollowUp(*followUps.front(), true);
    EXPECT_FALSE(keysOf(first).contains(deleted));
    EXPECT_EQ(told, 1) << "one deletion, one notification";

    // Nothing is fetched in between, so this model sees just what the cache still holds: of the
    // two follow-ups, the one not deleted.
    kv::TaskListModel reopened{kv::TaskListModel::Dependencies{nullptr, &qtl, &center, nullptr}};
    EXPECT_EQ(keysOf(reopened), QStringList{followUps.back()->offlineOperationIdSuffix()});
}

// A follow-up raised on the device is created now, and keeps that moment when it is listed from the cache and
// read back, apart from its user date and its due date.
TEST(TaskListModelFollowUps, AFollowUpRaisedHereIsCreatedNowAndKeepsItWhenListed)
{
    kv::test::DataCacheHarness h;
    h.signIn();
    kv::KVQTLDataCache &qtl = h.cache->qtlDataCache();
    ASSERT_TRUE(kv::test::await(qtl.taskListFollowUps(kv::KVDataCacheRefreshPolicy::always)));
    kv::TaskListModel model{kv::TaskListModel::Dependencies{nullptr, &qtl, nullptr, nullptr}};
    // A fixed moment is passed in, so the dates can be compared exactly whatever the clock says:
    // raised at 9:30, due at 10:30.
    const QDateTime at(QDate(2027, 6, 16), QTime(9, 30), QTimeZone::utc());
    kv::TaskListFollowUp raised = model.followUpRaisedBy(502, at);
    EXPECT_EQ(raised.createDate, at);
    EXPECT_EQ(raised.userDate, at);
    EXPECT_EQ(raised.dueDate, at.addSecs(3600));

    // The user date moves on with an edit; the moment it was raised does not.
    raised.taskListID = 605;
    raised.taskID = 2;
    // Moved to 10:00 so that the create date and the user date differ; were they equal, a mix-up
    // of the two on the way through the cache would go unseen.
    raised.userDate = at.addSecs(1800);
    qtl.mergeFollowUp(kv::followUpListJSON(raised));
    std::shared_ptr<kv::TaskListFollowUp> listed;
    // Nothing here gives the new follow-up an id of its own, so it is found by its list, its task
    // and an id of 0.
    for (const auto &followUp : model.globalFollowUps())
        if (followUp->taskListID == 605 && followUp->taskID == 2 && followUp->followUpID == 0)
            listed = followUp;
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->createDate, at);
    EXPECT_EQ(listed->userDate, at.addSecs(1800));

    // One listed without a create date reads as none, not as the epoch.
    QJsonObject bare = kv::followUpListJSON(raised);
    // The same JSON less one key, so nothing but the missing date can account for the result.
    bare.remove(u"createDate"_s);
    EXPECT_FALSE(kv::TaskListFollowUp::fromJSON(
        kv::older::JSONValue::fromJSON(QJsonDocument(bare).toJson(QJsonDocument::Compact)).toObject())
                     .createDate);
}

} // namespace
