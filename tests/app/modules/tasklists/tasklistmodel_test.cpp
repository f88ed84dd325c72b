#include "modules/tasklists/tasklistmodel.h"

#include "mobilecore/util/notificationcenter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

namespace {

using namespace Qt::StringLiterals;

// The model relays the data manager's refresh of module 17 on the main thread, and only that one.
class TaskListModelRelay : public testing::Test {
protected:
    kv::NotificationCenter center;
    kv::TaskListModel model{kv::TaskListModel::Dependencies{nullptr, nullptr, &center, nullptr}};
    QSignalSpy finished{&model, &kv::TaskListModel::loadDataFinished};
    QStringList relayed;

    void SetUp() override
    {
        center.observe(u"TaskListModelLoadDataNotification"_s, &model,
            [this](const kv::Notification &n) { relayed << n.userInfo.value(u"subModule"_s).toString(); });
    }

    void refresh(const QVariantMap &info) { center.post(u"KVDataManagerRefreshModuleNotification"_s, nullptr, info); }
};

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

TEST_F(TaskListModelRelay, AnswersOnTheMainThreadWhateverThreadTheManagerPostsFrom)
{
    QThread *seenOn = nullptr;
    QObject::connect(&model, &kv::TaskListModel::loadDataFinished, &model, [&] { seenOn = QThread::currentThread(); });
    std::unique_ptr<QThread> worker(QThread::create([this] {
        refresh({{u"moduleID"_s, 17}, {u"subModule"_s, u"TaskList"_s}, {u"success"_s, true}});
    }));
    worker->start();
    worker->wait();
    ASSERT_TRUE(finished.count() > 0 || finished.wait(5000));
    EXPECT_EQ(seenOn, model.thread());
    EXPECT_EQ(model.thread(), QThread::currentThread());
}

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

} // namespace
