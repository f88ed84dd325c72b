/*
 * Exercises the small store through which the app hands a schedule configuration, a shift list and
 * a use-the-cache flag to the widget. The fixture puts the store in a temporary directory, and a
 * second store opened on the same path plays the widget. The tests write on one side and read on
 * the other, then check clearing, undecodable entries and a field that is not carried over.
 */
#include "dto/coding/json.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftdto.h"
#include "mobilecore/upcoming/shiftglancewidgetcache.h"
#include "mobilecore/util/defaultsstore.h"
#include "support/testenv.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

const QByteArray configJson
    = R"({"dayParts":[],"jobs":[],"skills":[],"schedules":[{"id":3,"name":"Kitchen","disabled":false}]})";

ShiftDTOPtr shift(std::int64_t id)
{
    auto s = std::make_shared<ShiftDTO>();
    s->shiftID = id;
    s->ownerID = 77;
    s->startDate = QStringLiteral("2026-12-17");
    s->startTime = QStringLiteral("09:00");
    s->duration = 480;
    return s;
}

class ShiftGlanceWidgetCacheTest : public testing::Test {
protected:
    QString dir = makeTempDir(QStringLiteral("widget-cache"));
    // Declaration order matters: the store's path needs dir, and the cache is built on the store.
    DefaultsStore store{QDir(dir).filePath(QStringLiteral("group.ini"))};
    ShiftGlanceWidgetCache cache{store};
};

TEST_F(ShiftGlanceWidgetCacheTest, HandsOverConfigShiftsAndTheFlagUnderTheirKeys)
{
    EXPECT_FALSE(cache.shouldUseCache());
    EXPECT_FALSE(cache.getConfig());
    EXPECT_FALSE(cache.getShifts());

    cache.saveConfig(*json::decode<ScheduleConfigDTOPtr>(configJson));
    cache.saveShifts({shift(1), shift(2)});
    cache.setShouldUseCache(true);

    // Another reader of the same suite (the widget) sees what was written.
    DefaultsStore reader(store.path());
    // Separate store and cache objects make sure the values come through the shared path and not
    // from the writer's memory.
    ShiftGlanceWidgetCache widget(reader);
    EXPECT_TRUE(widget.shouldUseCache());
    ASSERT_TRUE(widget.getConfig());
    EXPECT_EQ(widget.getConfig()->schedules.front()->name, QStringLiteral("Kitchen"));
    ASSERT_TRUE(widget.getShifts());
    EXPECT_EQ(widget.getShifts()->size(), 2u);
    EXPECT_EQ(widget.getShifts()->at(1)->shiftID, 2);
    EXPECT_TRUE(reader.contains(QStringLiteral("widgetScheduleConfig")));
    EXPECT_TRUE(reader.contains(QStringLiteral("widgetShifts")));
    EXPECT_EQ(reader.value(QStringLiteral("widgetUseCache")).toBool(), true);

    // The layout key is a fixed prefix with the user name appended, so one user's choice is not
    // found for another.
    store.setValue(QStringLiteral("selectedShiftViewann.ng"), QStringLiteral("ScheduleJobShiftView"));
    EXPECT_EQ(widget.getSelectedShiftView(QStringLiteral("ann.ng")), QStringLiteral("ScheduleJobShiftView"));
    EXPECT_EQ(widget.getSelectedShiftView(QStringLiteral("omar.idle")), QString());

    // Cleared from the widget's side and checked from the app's, so the removal has to cross over
    // too.
    widget.clearCache();
    EXPECT_FALSE(cache.shouldUseCache());
    EXPECT_FALSE(cache.getConfig());
    EXPECT_FALSE(cache.getShifts());
    EXPECT_EQ(cache.getSelectedShiftView(QStringLiteral("ann.ng")), QStringLiteral("ScheduleJobShiftView"))
        << "the user's layout choice is not the hand-over's";
}

TEST_F(ShiftGlanceWidgetCacheTest, UndecodableEntriesCountAsAbsent)
{
    store.setValue(QStringLiteral("widgetScheduleConfig"), QByteArray(R"({"jobs": 5})"));
    // The id is text where a number is needed, which makes the whole list absent instead of
    // dropping one shift.
    store.setValue(QStringLiteral("widgetShifts"), QByteArray("[{\"id\": \"x\"}]"));
    EXPECT_FALSE(cache.getConfig());
    EXPECT_FALSE(cache.getShifts());
    store.setValue(QStringLiteral("widgetShifts"), QByteArray("[]"));
    ASSERT_TRUE(cache.getShifts());
    EXPECT_TRUE(cache.getShifts()->empty()) << "an empty list is a list";
}

TEST_F(ShiftGlanceWidgetCacheTest, ALocalOnlyShiftFieldDoesNotTravel)
{
    auto s = shift(3);
    // The 31.5 is set on the sender's object only and comes back as the default 0.0, while
    // startTime survives the same trip.
    s->weekHours = 31.5;
    cache.saveShifts({s});
    const auto back = cache.getShifts();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->front()->weekHours, 0.0);
    EXPECT_EQ(back->front()->startTime, QStringLiteral("09:00"));
}

} // namespace
} // namespace kv::test
