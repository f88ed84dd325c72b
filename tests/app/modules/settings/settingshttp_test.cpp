// The settings' server road through the app's own graph against the loopback demo store: the notification
// preferences load, push and e-mail saves kept by the server, a refused save putting its switch back, and
// the voluntary stand-by read and write with overlapping refreshes of the Preferences list.
#include "settings/notificationsviewmodel.h"
#include "settings/preferencesviewmodel.h"
#include "settings/settingsinfomanager.h"
#include "settings/settingsstore.h"

#include "main/appgraph.h"
#include "services/shiftsservice.h"
#include "shell/registry/registry.h"

#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "uicomponents/alerts/alertpresenter.h"

#include "app/support/launchedgraph.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The fixture runs a server inside the test process and the app against it, so a test can check
// both what a view model shows and what reached the server. A test calls signIn first, since
// registry() goes through the graph of the launched app. The server is declared before the app and
// so is destroyed after it; TearDown shuts the app down before either goes.
class SettingsServerRoad : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
    }

    void TearDown() override { app.shutDown(); }

    // The ASSERT macros return from this helper alone, not from the test, so a caller wraps it in
    // ASSERT_NO_FATAL_FAILURE; without that the test would go on with no signed-in app.
    void signIn(const QString &tag)
    {
        ASSERT_TRUE(app.launch(server, tag));
        ASSERT_TRUE(app.signIn(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    }

    [[nodiscard]] Registry &registry() const { return app.graph->registry(); }

    // Copies the matching requests in the order the server holds them. Refused requests count too,
    // which lets a test tell one refused write from a repeated one.
    [[nodiscard]] std::vector<testserver::Request> sent(const QByteArray &method, const QString &path) const
    {
        std::vector<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.method == method && request.path == path)
                out.push_back(request);
        return out;
    }

    [[nodiscard]] std::unique_ptr<NotificationsViewModel> notifications() const
    {
        NotificationsViewModel::Dependencies deps;
        deps.preferencesService = registry().resolve<PreferencesServiceProtocol>();
        deps.preferencesCache = registry().resolve<PreferencesCacheLayerProtocol>();
        deps.manager = registry().resolve<SettingsInfoManagerProtocol>();
        deps.locationManager = registry().resolveOptional<SettingsLocationReminderProtocol>();
        return std::make_unique<NotificationsViewModel>(std::move(deps));
    }

    [[nodiscard]] std::unique_ptr<PreferencesViewModel> preferences() const
    {
        PreferencesViewModel::Dependencies deps;
        deps.manager = registry().resolve<SettingsInfoManagerProtocol>();
        deps.employeeCache = registry().resolve<EmployeeCacheLayerProtocol>();
        // The view model gets a plain pointer, so the store has to be kept alive elsewhere for as
        // long as the model uses it.
        deps.store = registry().resolve<SettingsStoreProtocol>().get();
        return std::make_unique<PreferencesViewModel>(std::move(deps));
    }

    // Runs the event loop until the model is idle or 20 seconds have passed. A model that has not
    // yet become busy passes at once, so the call belongs after the one that starts the work.
    template <class Model> [[nodiscard]] static bool settled(const Model &model)
    {
        return QTest::qWaitFor([&] { return !model.isBusy(); }, 20000);
    }

    // A missing row gives an empty optional, which equals neither true nor false, so a lost row
    // fails the expectation instead of passing as off.
    static std::optional<bool> push(const NotificationsViewModel &model, std::int64_t key)
    {
        for (const auto &row : model.pushRows())
            if (row.key == key)
                return row.selected;
        return std::nullopt;
    }

    static std::optional<bool> email(const NotificationsViewModel &model, std::int64_t key)
    {
        for (const auto &row : model.emailRows())
            if (row.key == key)
                return row.selected;
        return std::nullopt;
    }

    testserver::TestServer server;
    test::LaunchedGraph app;
};

TEST_F(SettingsServerRoad, NotificationChangesAreKeptByTheServerAndARefusedOneGoesBack)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"settings-notifications"_s));
    auto model = notifications();
    QAbstractItemModelTester pushTester(
        model->pushPreferenceRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester emailTester(
        model->emailPreferenceRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    model->fetchData();
    ASSERT_TRUE(settled(*model));
    ASSERT_EQ(model->pushRows().size(), 5) << "the daily logs and staff journal are one switch";
    EXPECT_EQ(model->pushRows().last().title, u"Store Logs"_s);
    EXPECT_EQ(push(*model, 44), true) << "on while the staff journal is";
    EXPECT_EQ(push(*model, 12), false);
    ASSERT_EQ(model->emailRows().size(), 3);
    EXPECT_TRUE(model->hasEmail());

    // Waiting after each toggle fixes the order of the requests, so pushes[0] below is the change
    // of 12 and pushes[1] that of 44.
    model->pushToggled(12, true);
    ASSERT_TRUE(settled(*model));
    model->emailToggled(152, true);
    ASSERT_TRUE(settled(*model));
    model->pushToggled(44, false);
    ASSERT_TRUE(settled(*model));
    const auto pushes = sent("POST", u"/kv/rest/preferences/push"_s);
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(QJsonDocument::fromJson(pushes[0].body).object(), (QJsonObject{{u"12"_s, true}}));
    // One switch stands for two keys, so turning off 44 sends 45 along in the same body. The body
    // holds just the changed keys, not the whole list.
    EXPECT_EQ(QJsonDocument::fromJson(pushes[1].body).object(), (QJsonObject{{u"44"_s, false}, {u"45"_s, false}}));
    EXPECT_EQ(sent("POST", u"/kv/rest/preferences/email"_s).size(), 1u);

    // A fresh screen loads what the server kept.
    auto again = notifications();
    again->fetchData();
    ASSERT_TRUE(settled(*again));
    EXPECT_EQ(push(*again, 12), true);
    EXPECT_EQ(push(*again, 44), false);
    EXPECT_EQ(email(*again, 152), true);

    // The server refuses the next change: the switch shows its old state, the user is told, nothing is repeated.
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/preferences/push"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Try later"_s); },
        testserver::TestServer::Access::Protected);
    again->pushToggled(2, false);
    ASSERT_TRUE(settled(*again));
    EXPECT_EQ(push(*again, 2), true);
    EXPECT_TRUE(again->alerts()->isVisible());
    // The two accepted pushes and the refused one make three; putting the switch back must not go
    // out as a fourth.
    EXPECT_EQ(sent("POST", u"/kv/rest/preferences/push"_s).size(), 3u);
}

TEST_F(SettingsServerRoad, VoluntaryStandByIsReadAndWrittenOnceWhateverTheRefreshes)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"settings-standby"_s));
    auto model = preferences();
    QAbstractItemModelTester tester(model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The screen's appearance and two broadcasts, while the first answer is still on its way.
    model->fetchUpdateData();
    registry().resolve<SettingsStoreProtocol>()->send(SettingsAction::reloadData);
    model->fetchUpdateData();
    // Idle alone is not enough: the list must also end in the toggle, the row that shows the
    // stand-by answer has come. The isEmpty test comes before last(), which must not be called on
    // an empty list.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !model->isBusy() && !model->rowItems().isEmpty() && model->rowItems().last().isToggle(); },
        20000));
    QList<int> menus;
    for (const auto &row : model->rowItems())
        menus.append(row.menu);
    // Overlapping answers that each added their own row would give a list such as 0, 1, 2, 3, 4,
    // 4.
    EXPECT_EQ(menus, (QList<int>{0, 1, 2, 3, 4})) << "one set of rows, stand-by last";
    EXPECT_FALSE(model->voluntaryIsOn()) << "the server has no value yet";
    EXPECT_TRUE(sent("POST", u"/kv/rest/voluntary-standby-list"_s).empty()) << "a loaded value is not sent back";

    model->setVoluntaryIsOn(true);
    ASSERT_TRUE(settled(*model));
    const auto writes = sent("POST", u"/kv/rest/voluntary-standby-list"_s);
    ASSERT_EQ(writes.size(), 1u);
    const QJsonObject entry = QJsonDocument::fromJson(writes[0].body).object();
    // With no value on the server yet, the entry goes out with the id -1.
    EXPECT_EQ(entry.value(u"id"_s).toInteger(), -1);
    EXPECT_EQ(entry.value(u"employeeId"_s).toInteger(), 502);
    EXPECT_TRUE(entry.value(u"optIn"_s).toBool());

    auto again = preferences();
    again->fetchUpdateData();
    // The wait covers the value as well as the busy flag, so a model whose answer has not been
    // applied yet does not pass early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again->isBusy() && again->voluntaryIsOn(); }, 20000));

    // The new answer is for the POST alone and takes effect on the running server; the read that
    // this model needed is already done.
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/voluntary-standby-list"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Try later"_s); },
        testserver::TestServer::Access::Protected);
    again->setVoluntaryIsOn(false);
    ASSERT_TRUE(settled(*again));
    EXPECT_TRUE(again->voluntaryIsOn()) << "a refused change puts the switch back";
    EXPECT_TRUE(again->alerts()->isVisible());
    // One accepted write and one refused write; restoring the switch sends no third.
    EXPECT_EQ(sent("POST", u"/kv/rest/voluntary-standby-list"_s).size(), 2u);
}

} // namespace
} // namespace kv
