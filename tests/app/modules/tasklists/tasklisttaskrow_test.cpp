// The row editor driven without QML, over the demo store's opening checks and real HTTP, at a pinned moment
// and with the device and the store in different zones: an empty date and an empty time take the device's
// day and time (rounded down to five minutes) and are saved at once; an out of range value whose follow-up
// form is answered with "Take No Action" sends the no-action comment written at that moment.

#include "faketasklistsenvironment.h"

#include "app/support/launchedgraph.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "datacache/kvqtldatacache.h"
#include "main/appgraph.h"
#include "tasklists/tasklistdetailcontroller.h"
#include "tasklists/tasklistfollowupscontroller.h"
#include "tasklists/tasklistmodel.h"
#include "tasklists/tasklistsviewcontroller.h"
#include "tasklists/tasklisttaskrowcontroller.h"

#include "foundation/deviceenvironment.h"
#include "mobilecore/util/notificationcenter.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/testserver.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 openingChecks = 601;

class TaskRowEditorOverHttp : public testing::Test {
protected:
    // 19:13:30 on Dec 31 in New York, the store; already 00:58:30 on Jan 1 in Kathmandu, the device.
    const QDateTime pinned{QDate(2026, 12, 31), QTime(19, 13, 30), QTimeZone::utc()};

    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(app.launch(server, u"taskrow-"_s + QString::fromLatin1(info->name())));
        ASSERT_TRUE(app.signInThroughFacade(u"eric.employee"_s, u"Harbour-Demo-2"_s));

        environment = std::make_shared<FakeTaskListsEnvironment>();
        environment->user = 502;
        environment->fullName = u"Eric Employee"_s;
        environment->storeZone = u"America/New_York"_s;
        environment->fixedNow = pinned;
        AppGraph &graph = *app.graph;
        KVDataManager *manager = graph.dataManager();
        TaskListModel::Dependencies modelDeps;
        modelDeps.dataManager = manager;
        modelDeps.cache = &graph.dataCache()->qtlDataCache();
        modelDeps.environment = environment;
        // The graph's own centre: the data manager posts its loads there.
        modelDeps.center = &NotificationCenter::defaultCenter();
        model = std::make_shared<TaskListModel>(std::move(modelDeps));
        const QPointer<KVDataManager> kept(manager);
        const auto synchronizer = [kept] { return taskListSynchronizerOf(kept); };
        TaskListFollowUpsController::Dependencies followUpDeps;
        followUpDeps.model = model;
        followUpDeps.synchronizer = synchronizer;
        followUpDeps.environment = environment;
        followUps = std::make_unique<TaskListFollowUpsController>(std::move(followUpDeps));
        TaskListTaskRowController::Dependencies editorDeps;
        editorDeps.model = model;
        editorDeps.environment = environment;
        editorDeps.synchronizer = synchronizer;
        editorDeps.followUps = followUps.get();
        editor = std::make_unique<TaskListTaskRowController>(std::move(editorDeps));
        TaskListDetailController::Dependencies detailDeps;
        detailDeps.model = model;
        detailDeps.environment = environment;
        detailDeps.synchronizer = synchronizer;
        detailDeps.rows = editor.get();
        detail = std::make_unique<TaskListDetailController>(std::move(detailDeps));
        QObject::connect(model.get(), &TaskListModel::loadDataFinished, detail.get(),
            [this](const QVariantMap &info) { detail->taskListLoaded(info); });

        // The day's lists, then the opening checks in full.
        bool dayLoaded = false;
        const auto day = QObject::connect(model.get(), &TaskListModel::loadDataFinished, model.get(),
            [&](const QVariantMap &info) { dayLoaded = info.value(u"taskListID"_s).toULongLong() == 0; });
        model->loadTaskListData(std::nullopt, 0, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dayLoaded; }, 20000));
        QObject::disconnect(day);
        detail->open(openingChecks, u"Opening checks"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->detailLoading(); }, 20000));
        ASSERT_NE(detail->currentList(), nullptr);
        // The device moves to Kathmandu; the screens' clock is pinned, the session's tokens keep the real one.
        DeviceEnvironment device = *DeviceEnvironment::current();
        device.timeZoneId = u"Asia/Kathmandu"_s;
        pinnedDevice.emplace(device);
    }

    void TearDown() override
    {
        detail.reset();
        editor.reset();
        followUps.reset();
        model.reset();
        pinnedDevice.reset();
        app.shutDown();
        // Writes still on their way end with the graph: what wakes their waiters runs now, not never.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    [[nodiscard]] QList<testserver::TaskListWrite> writes() const
    {
        return testserver::TaskListWrites::of(const_cast<testserver::TestServer &>(server))->accepted();
    }

    /** The control values of the last write of a row's controls. */
    [[nodiscard]] QJsonArray lastValues() const
    {
        for (qsizetype i = writes().size() - 1; i >= 0; --i)
            if (writes().at(i).path.endsWith(u"/task"_s))
                return QJsonDocument::fromJson(writes().at(i).body).array().at(0)[u"controlValues"_s].toArray();
        return {};
    }

    [[nodiscard]] QString valueOf(int index) const
    {
        for (const TaskListControlRow &row : editor->controlRows().items())
            if (row.index == index)
                return row.valueText;
        return {};
    }

    testserver::TestServer server;
    LaunchedGraph app;
    std::optional<ScopedDeviceEnvironment> pinnedDevice;
    std::shared_ptr<FakeTaskListsEnvironment> environment;
    std::shared_ptr<TaskListModel> model;
    std::unique_ptr<TaskListFollowUpsController> followUps;
    std::unique_ptr<TaskListTaskRowController> editor;
    std::unique_ptr<TaskListDetailController> detail;
};

TEST_F(TaskRowEditorOverHttp, AnEmptyDateAndTimeTakeTheDevicesDayAndTimeAndAreSavedAtOnce)
{
    editor->openRow(9);
    ASSERT_TRUE(editor->editorOpen());
    ASSERT_TRUE(valueOf(1).isEmpty() && valueOf(2).isEmpty()) << "the delivery row starts empty";

    qsizetype before = writes().size();
    editor->step(9, 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() > before; }, 20000));
    EXPECT_EQ(valueOf(1), u"1/1/2027"_s) << "the device's day, not the store's";
    const QJsonObject date = lastValues().at(0)[u"dateValue"_s].toObject();
    EXPECT_EQ(date.value(u"year"_s).toInt(), 2027);
    EXPECT_EQ(date.value(u"month"_s).toInt(), 0) << "months travel from 0";
    EXPECT_EQ(date.value(u"day"_s).toInt(), 1);

    before = writes().size();
    editor->step(9, 2, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() > before; }, 20000));
    EXPECT_EQ(valueOf(2), u"00:55"_s) << "00:58 rounded down to five minutes";
    const QJsonObject time = lastValues().at(0)[u"timeValue"_s].toObject();
    EXPECT_EQ(time.value(u"hour"_s).toInt(), 0);
    EXPECT_EQ(time.value(u"minute"_s).toInt(), 55);

    // The same editor serves a tablet's cell, given the row: no page needs to be open.
    ASSERT_TRUE(editor->close());
    before = writes().size();
    editor->step(9, 2, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes().size() > before; }, 20000));
    EXPECT_EQ(lastValues().at(0)[u"timeValue"_s][u"minute"_s].toInt(), 50);
}

TEST_F(TaskRowEditorOverHttp, ADeclinedFollowUpSendsTheNoActionCommentWrittenAtThePinnedMoment)
{
    ASSERT_TRUE(editor->commitText(3, 1, u"5"_s));
    ASSERT_TRUE(editor->followUpPromptShown()) << "five oil changes where at most three are expected";
    ASSERT_TRUE(followUps->formOpen()) << "the follow-up form opens at once";
    EXPECT_TRUE(followUps->form()->formTriggeredCreation());
    EXPECT_TRUE(followUps->form()->formIsNew());
    EXPECT_TRUE(followUps->form()->canSave()) << "ready to save as it was made";
    EXPECT_FALSE(detail->close()) << "the list stays while the form waits";
    // Cancel asks first; "Take No Action" closes the form and the row gets the no-action comment.
    followUps->form()->cancel();
    ASSERT_TRUE(followUps->form()->noActionQuestionShown());
    followUps->form()->takeNoAction();
    EXPECT_FALSE(followUps->formOpen());
    EXPECT_FALSE(editor->followUpPromptShown());
    std::optional<QJsonObject> comment;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &write : writes())
                if (write.path == u"/kv/rest/qtl/tasklist/601/task/comments"_s)
                    comment = QJsonDocument::fromJson(write.body).array().at(0).toObject();
            return comment.has_value();
        },
        20000));
    EXPECT_TRUE(comment->value(u"text"_s).toString().startsWith(u"No corrective action was taken by Eric Employee"_s));
    EXPECT_EQ(comment->value(u"createDate"_s).toInteger(), pinned.toMSecsSinceEpoch());
    EXPECT_TRUE(detail->close());
}

} // namespace
} // namespace kv::test
