// The to-do list as the controller builds it, with the clock and the device pinned: near midnight the
// device and the store are on different days, and the Today header and the days left in the work week
// follow the store's day, not the device's.

#include "todos/todomodel.h"
#include "todos/todomodelenvironment.h"
#include "todos/todosenvironment.h"
#include "todos/todolistviewcontroller.h"

#include "foundation/deviceenvironment.h"
#include "kvkit/dto/calendar/storewalltime.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace kv::todos {
namespace {

using namespace Qt::StringLiterals;

/** The store's zone as the test pins it, a week from Sunday, and no alerts. */
class PinnedToDosEnvironment final : public ToDosEnvironment, public ToDoModelEnvironment {
public:
    QString storeTimeZone() override { return zone; }
    int weekStart() override { return 1; }
    QString userFullName() override { return {}; }
    bool mayAssign() override { return false; }
    void scheduleAlert(const LocalNotificationRequest &) override {}
    void logToDoViewed() override {}
    void trackScreen(const QString &) override {}
    void trackEvent(const QString &, const QString &, const QString &) override {}
    bool isReachable() override { return true; }
    std::int64_t userId() override { return 0; }

    QString zone;
};

struct ToDoTodayCase {
    const char *name;
    const char *deviceZone;
    const char *storeZone;
    /** The pinned clock, as a wall time in the store's zone. */
    int day, hour, minute;
    const char *todayHeader;
    /** With the week starting on Sunday: 1 on a Friday, 0 on a Saturday. */
    int remainingDays;
};

class ToDoListToday : public testing::TestWithParam<ToDoTodayCase> {};

TEST_P(ToDoListToday, HeaderAndWorkWeekReadTheStoresDay)
{
    const ToDoTodayCase &c = GetParam();
    DeviceEnvironment device = DeviceEnvironment::system();
    device.timeZoneId = QString::fromLatin1(c.deviceZone);
    device.localeId = u"en_US"_s;
    device.clock = fixedClock(test::at(QString::fromLatin1(c.storeZone), 2026, 12, c.day, c.hour, c.minute));
    const ScopedDeviceEnvironment pinned(device);

    const auto environment = std::make_shared<PinnedToDosEnvironment>();
    environment->zone = QString::fromLatin1(c.storeZone);
    ToDoListViewController::Dependencies deps;
    // No data cache: the load ends at once with nothing held, which still builds the sections' headers.
    ToDoModel::Dependencies modelDeps;
    modelDeps.environment = environment;
    deps.model = std::make_shared<ToDoModel>(std::move(modelDeps));
    deps.environment = environment;
    ToDoListViewController controller(std::move(deps));
    controller.loadViewIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.loaded(); }, 5000));

    const auto &rows = controller.listRows().items();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.at(0).kind, ToDoListRow::header);
    EXPECT_EQ(rows.at(0).title.toStdString(), c.todayHeader);
    EXPECT_EQ(controller.remainingDays(), c.remainingDays);
    const bool workWeekShown = std::ranges::any_of(rows, [](const ToDoListRow &row) {
        return row.kind == ToDoListRow::header && row.section == int(ToDoSection::thisWorkWeek);
    });
    EXPECT_EQ(workWeekShown, c.remainingDays > 0);
}

INSTANTIATE_TEST_SUITE_P(NearMidnight, ToDoListToday,
    testing::Values(
        // Friday 23:50 in Los Angeles is already Saturday morning in Berlin.
        ToDoTodayCase{"store_still_on_friday", "Europe/Berlin", "America/Los_Angeles", 18, 23, 50, "FRI, DEC 18", 1},
        // Saturday 00:10 in Tokyo is still Friday afternoon in London.
        ToDoTodayCase{"store_already_on_saturday", "Europe/London", "Asia/Tokyo", 19, 0, 10, "SAT, DEC 19", 0}),
    [](const testing::TestParamInfo<ToDoTodayCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv::todos
