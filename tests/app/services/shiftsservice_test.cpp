/*
 * Exercises the shift and preference services against the harness's test server and checks both
 * ends of a call: the request that arrived, and the result or exception the caller got. The tests
 * sign in first and then build a service on the harness's network and session. The fixture
 * registers the routes they use; the refusal test puts its own answer on the costing route.
 * Awaiting a task hands its result, or its exception, straight to the test body.
 */
#include "olderroadharness.h"

#include "mobilecore/network/kvbasicerror.h"
#include "services/shiftsservice.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

class NewerServicesTest : public testing::Test {
protected:
    NewerServicesTest()
    {
        testserver::registerScheduleRoutes(h.server);
        testserver::registerNewerWriteRoutes(h.server);
    }

    OlderRoadHarness h;
};

TEST_F(NewerServicesTest, PostedShiftsAskTheirRangeAndTheCostingPricesTheWeekAsAWhole)
{
    h.signIn();
    const ShiftsService shifts(h.network, h.session);

    const auto own = await(shifts.postedShifts(77, u"2025-03-03"_s, u"2025-03-10"_s));
    EXPECT_EQ(h.server.lastRequest()->encodedPath, "/kv/rest/shifts/posted");
    EXPECT_EQ(h.server.lastRequest()->queryValue(u"employeeId"), u"77"_s);
    EXPECT_EQ(h.server.lastRequest()->queryValue(u"start"), u"2025-03-03"_s);
    // Fatal, because the costing below copies own.front(), which an empty list does not have.
    ASSERT_FALSE(own.empty());

    (void)await(shifts.postedShifts(std::nullopt, u"2025-03-03"_s, u"2025-03-10"_s));
    EXPECT_FALSE(h.server.lastRequest()->queryValue(u"employeeId")) << "no id, no employeeId";
    // Two items left are the two ends of the range; an employeeId sent with an empty value would
    // make three.
    EXPECT_EQ(h.server.lastRequest()->query.size(), 2);

    // Six shifts of 8 hours: the last 8 hours are past 40 and cost half as much again.
    std::vector<ShiftDTOPtr> week;
    // Six separate copies, so setting the duration leaves the shift in own unchanged.
    for (int i = 0; i < 6; ++i) {
        auto shift = std::make_shared<ShiftDTO>(*own.front());
        shift->duration = 480;
        week.push_back(shift);
    }
    const auto costed = await(shifts.costedShifts(week));
    ASSERT_EQ(costed.size(), 6u);
    // Durations are minutes. The first five shifts use up 5 * 480 = 2400 minutes, which is 40
    // hours, at 480 * 25 = 12000 each. The sixth lies wholly past that and comes to 12000 * 3 / 2
    // = 18000; priced alone it would be 12000 as well.
    EXPECT_EQ(costed.front()->totalCost, 480 * 25);
    EXPECT_EQ(costed.back()->totalCost, 480 * 25 * 3 / 2);
    EXPECT_EQ(h.server.lastRequest()->method, "POST");
    EXPECT_TRUE(QJsonDocument::fromJson(h.server.lastRequest()->body).isArray());
}

TEST_F(NewerServicesTest, ACostingRefusedForTheSessionIsTheUnauthorizedErrorOrTheGenericOneWithoutABody)
{
    h.signIn();
    const ShiftsService shifts(h.network, h.session);
    struct Case {
        const char *name;
        testserver::Response answer;
        KVBasicError::Case kind;
    };
    const std::vector<Case> cases{
        {"the server's error answer", testserver::Response::error(401, u"TOKEN_INVALID"_s, u"No"_s),
            KVBasicError::Case::unauthorized},
        {"an empty body", testserver::Response::empty(401), KVBasicError::Case::genericError},
    };
    for (const Case &c : cases) {
        // Emptied for each row, so the count at the end of the loop covers this row's call alone.
        h.server.clearRequests();
        // The handler holds its own copy of the answer, as the route outlives the list of cases.
        h.server.addRoute(testserver::Method::Post, u"/kv/rest/shifts/cost"_s,
            [answer = c.answer](const testserver::Request &) { return answer; });
        try {
            (void)await(shifts.costedShifts({}));
            ADD_FAILURE() << c.name;
        } catch (const KVBasicError &e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
            if (c.kind == KVBasicError::Case::genericError) {
                EXPECT_EQ(e.statusCode(), 401) << c.name;
            }
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
        EXPECT_EQ(h.requestsAt(u"/kv/rest/shifts/cost"_s).size(), 1) << c.name << ": never sent again";
    }
}

TEST_F(NewerServicesTest, PreferenceWritesGoOneAtATimeAndEachFailureReachesItsOwnCaller)
{
    h.signIn();
    PreferencesService preferences(h.network, h.session);
    // Handed in together: the server must see them in order, each after the one before has ended.
    auto show = preferences.updateShowHidePreferences(77, 12, true);
    // The tasks are kept and awaited only after all four exist. Awaiting each one before making
    // the next would put them in order by itself and prove nothing.
    auto push = preferences.updatePushPreferences({{3, true}, {10, false}});
    auto email = preferences.updateEmailPreferences({});
    auto hide = preferences.updateShowHidePreferences(77, 12, false);
    await(std::move(show));
    await(std::move(push));
    // The refusal must stay with this task: hide is awaited after it and still has to succeed.
    EXPECT_THROW(await(std::move(email)), KVBasicError) << "an empty write is the server's 400";
    await(std::move(hide));

    const auto sent = h.server.requests();
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[0].encodedPath, "/kv/rest/new/userprofile/setProfileShowHidePreference/77/12/true");
    EXPECT_EQ(sent[0].method, "GET") << "the values travel in the path";
    EXPECT_TRUE(sent[0].body.isEmpty());
    EXPECT_EQ(sent[1].method, "POST");
    EXPECT_EQ(sent[1].encodedPath, "/kv/rest/preferences/push");
    // Compared as parsed objects, so the order of the keys in the body does not matter.
    const QJsonObject pushed = QJsonDocument::fromJson(sent[1].body).object();
    EXPECT_EQ(pushed, (QJsonObject{{u"3"_s, true}, {u"10"_s, false}}));
    EXPECT_EQ(sent[2].encodedPath, "/kv/rest/preferences/email");
    EXPECT_EQ(sent[3].encodedPath, "/kv/rest/new/userprofile/setProfileShowHidePreference/77/12/false");
}

} // namespace
