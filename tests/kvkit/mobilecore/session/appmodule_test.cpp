#include "mobilecore/session/appmodule.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;

TEST(AppModule, RawValuesCoverExactlyTheTable)
{
    std::vector<unsigned> known;
    for (unsigned raw = 0; raw <= 100000; ++raw)
        if (appModuleFromRawValue(raw))
            known.push_back(raw);
    const std::vector<unsigned> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
        22, 23, 24, 37, 38, 42, 44, 99999};
    EXPECT_EQ(known, expected);
    EXPECT_EQ(appModuleFromRawValue(42), AppModule::myScheduleNewUI);
    EXPECT_FALSE(appModuleFromRawValue(30));
}

struct NameCase {
    const char *serverName;
    AppModule module;
};

class AppModuleByName : public testing::TestWithParam<NameCase> {};

TEST_P(AppModuleByName, MatchesServerNamesExactly)
{
    EXPECT_EQ(appModuleFromName(QString::fromUtf8(GetParam().serverName)), GetParam().module);
}

INSTANTIATE_TEST_SUITE_P(All, AppModuleByName,
    testing::Values(NameCase{"MY_SCHEDULE", AppModule::mySchedule}, NameCase{"APPROVALS_V1", AppModule::approvalsV1},
        NameCase{"MY_SCHEDULE_V1", AppModule::myScheduleV1}, NameCase{"ROSTER_V1", AppModule::rosterV1},
        NameCase{"IN-APP_CUSTOM_SETTINGS", AppModule::settings}, NameCase{"my_schedule", AppModule::notDefined},
        NameCase{"", AppModule::notDefined}, NameCase{"NOT_DEFINED", AppModule::notDefined}));

TEST(AppModule, DisplayNamesAsShown)
{
    EXPECT_EQ(appModuleName(AppModule::staff), u"Stuff"_s);
    EXPECT_EQ(appModuleName(AppModule::toDo), u"ToDO"_s);
    EXPECT_EQ(appModuleName(AppModule::myScheduleNewUI), u"My Schedule"_s);
    EXPECT_EQ(appModuleServerName(AppModule::myScheduleNewUI), u"MY_SCHEDULE"_s);
    EXPECT_EQ(appModuleName(static_cast<AppModule>(30)), u"Unknown Module"_s);
    EXPECT_TRUE(appModuleServerName(static_cast<AppModule>(30)).isEmpty());
}
