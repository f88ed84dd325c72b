/*
 * Checks the week, interval, default and profile answers of Authorization, both with nobody signed
 * in and with a signed-in test user. Each test has its own harness, signs in through it where
 * needed, and then builds Authorization on the harness's facade. The week tests run from a table
 * whose dates are wall times in a named zone, compared as text so that a failure is readable. The
 * interval test has no fixed date and compares results with one another.
 */
#include "facadeharness.h"

#include "authorization/authorization.h"
#include "dto/account/replacestringsdto.h"
#include "dto/util/clientitem.h"
#include "foundation/deviceenvironment.h"
#include "mobilecore/network/domainerror.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

// Reads the numbers as wall time in the given zone, not in the zone of the machine running the
// test. Instant counts seconds, so the milliseconds are divided by 1000.
Instant at(const char *zone, int y, int mo, int d, int h, int mi = 0)
{
    const QDateTime dt(QDate(y, mo, d), QTime(h, mi), QTimeZone(QByteArray(zone)));
    return Instant{double(dt.toMSecsSinceEpoch()) / 1000.0};
}

// Wall time of an instant in a zone, "yyyy-MM-dd HH:mm", for readable failures.
QString wall(const char *zone, std::optional<Instant> instant)
{
    if (!instant)
        return u"none"_s;
    return QDateTime::fromMSecsSinceEpoch(qint64(instant->secondsSince1970 * 1000), QTimeZone(QByteArray(zone)))
        .toString(u"yyyy-MM-dd HH:mm"_s);
}

} // namespace

// One row of the table. The expected times are wall times in the row's zone, in the format wall()
// produces.
struct WorkWeekCase {
    const char *name;
    const char *user; ///< null: nobody signed in (week start 0, zone UTC)
    const char *password;
    const char *zone;
    Instant date;
    const char *start;
    const char *end;
    // Null skips the last-day check, as in the rows with nobody signed in.
    const char *lastDay;
};

class AuthorizationWorkWeek : public testing::TestWithParam<WorkWeekCase> {
protected:
    FacadeHarness h;
};

// The results keep the time of day and move only the date. For Tuesday 14 May at 09:00 and a week
// starting on Wednesday, the start lies six days back, on 8 May at 09:00. The end is 15 May, the
// first day of the next week, and the end without the last day is 14 May.
TEST_P(AuthorizationWorkWeek, FollowsTheStoresWeekStart)
{
    const auto &c = GetParam();
    // The last day's week starts on the device's calendar, the other two on the store's: with the device in
    // the store's zone they agree, as the cases expect; abroad, near midnight, they may not.
    DeviceEnvironment device = *DeviceEnvironment::current();
    device.timeZoneId = QString::fromUtf8(c.zone);
    // A named local, so it lives until the end of the test body and covers every call below.
    const ScopedDeviceEnvironment inTheStoresZone(device);
    if (c.user) {
        // A login that worked returns a value that tests false. ASSERT leaves the test at once, so
        // a failed login does not cause a string of misleading date failures.
        ASSERT_FALSE(h.facadeLogin(QString::fromUtf8(c.user), QString::fromUtf8(c.password)));
    }
    Authorization authorization(h.facade);
    EXPECT_EQ(wall(c.zone, authorization.workWeekStart(c.date)), QString::fromUtf8(c.start));
    EXPECT_EQ(wall(c.zone, authorization.workWeekEnd(c.date)), QString::fromUtf8(c.end));
    if (c.lastDay) {
        EXPECT_EQ(wall(c.zone, authorization.workWeekEndExcludingLastDay(c.date)), QString::fromUtf8(c.lastDay));
    }
    // No date in must give no date out, whoever is signed in.
    EXPECT_FALSE(authorization.workWeekStart(std::nullopt));
    EXPECT_FALSE(authorization.workWeekEnd(std::nullopt));
    EXPECT_FALSE(authorization.workWeekEndExcludingLastDay(std::nullopt));
}

// ann.ng's store starts its week on Sunday (1) in Chicago; omar.idle's on Wednesday (4).
INSTANTIATE_TEST_SUITE_P(All, AuthorizationWorkWeek,
    testing::Values(
        WorkWeekCase{"sunday_start_wednesday", "ann.ng", "Harbour-42", "America/Chicago",
            at("America/Chicago", 2024, 5, 15, 14), "2024-05-12 14:00", "2024-05-19 14:00", "2024-05-18 14:00"},
        WorkWeekCase{"sunday_start_on_sunday", "ann.ng", "Harbour-42", "America/Chicago",
            at("America/Chicago", 2024, 5, 12, 10), "2024-05-12 10:00", "2024-05-19 10:00", "2024-05-18 10:00"},
        WorkWeekCase{"wednesday_start_tuesday", "omar.idle", "Quay-1981", "America/Chicago",
            at("America/Chicago", 2024, 5, 14, 9), "2024-05-08 09:00", "2024-05-15 09:00", "2024-05-14 09:00"},
        WorkWeekCase{"wednesday_start_thursday", "omar.idle", "Quay-1981", "America/Chicago",
            at("America/Chicago", 2024, 5, 16, 9), "2024-05-15 09:00", "2024-05-22 09:00", "2024-05-21 09:00"},
        WorkWeekCase{"across_daylight_saving", "ann.ng", "Harbour-42", "America/Chicago",
            at("America/Chicago", 2024, 3, 13, 14), "2024-03-10 14:00", "2024-03-17 14:00", "2024-03-16 14:00"},
        WorkWeekCase{"nobody_sunday", nullptr, nullptr, "UTC", at("UTC", 2024, 5, 12, 12), "2024-05-11 12:00",
            "2024-05-18 12:00", nullptr},
        WorkWeekCase{"nobody_saturday", nullptr, nullptr, "UTC", at("UTC", 2024, 5, 18, 12), "2024-05-11 12:00",
            "2024-05-18 12:00", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// No date is passed in, so the results move with the clock. The test therefore checks the
// distances between intervals, the weekday and the midnight start.
TEST(AuthorizationIntervals, CountWeeksFromTheCurrentOneAtStoreMidnight)
{
    FacadeHarness h;
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    Authorization authorization(h.facade);
    const auto one = authorization.workInterval(1);
    const auto two = authorization.workInterval(2);
    // Both are optionals and are dereferenced below, so the test must stop here if either is
    // empty.
    ASSERT_TRUE(one && two);
    // Leaving out the second argument gives the same interval as passing 1.
    EXPECT_EQ(authorization.workInterval(1, 1), one);
    EXPECT_EQ(two->first, one->first);
    EXPECT_TRUE(wall("America/Chicago", one->first).endsWith(u"00:00"_s));
    // Qt numbers Monday 1 to Sunday 7, so 7 is the Sunday on which this store's week starts; the
    // store's own number for Sunday is 1.
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(qint64(one->first.secondsSince1970), QTimeZone("America/Chicago"))
                  .date()
                  .dayOfWeek(),
        7);
    EXPECT_NEAR(two->second.secondsSince(two->first), 14 * 86400, 3600); // a daylight change may shift an hour
    // With 0 and 2 the interval opens one week before the current week and closes two weeks after
    // the current week's start, about 21 days in all.
    const auto around = authorization.workInterval(0, 2);
    ASSERT_TRUE(around);
    EXPECT_NEAR(one->first.secondsSince(around->first), 7 * 86400, 3600);
    EXPECT_NEAR(around->second.secondsSince(one->first), 14 * 86400, 3600);
}

TEST(AuthorizationDefaults, NobodySignedInAnswersTheDefaults)
{
    FacadeHarness h;
    Authorization authorization(h.facade);
    EXPECT_EQ(authorization.currencyCode(), u"USD"_s);
    EXPECT_EQ(authorization.currencyFractionDigits(), 2);
    EXPECT_EQ(authorization.clientId(), KVAuthorization::noId);
    EXPECT_EQ(authorization.userId(), KVAuthorization::noId);
    const ReplaceStringsDTO texts = authorization.replacingStrings();
    EXPECT_EQ(texts.requestOff, u"Request Off"_s);
    EXPECT_EQ(texts.unpaidTimeOff, u"Unpaid Time Off"_s);
    EXPECT_EQ(texts.requestToWork, u"Request to Work"_s);
    // An empty optional is expected here, which is not the same as an empty list.
    EXPECT_FALSE(authorization.additionalClients());
    EXPECT_FALSE(authorization.minutesForShiftOverlap());
    EXPECT_TRUE(authorization.minorRules().empty());
    EXPECT_FALSE(authorization.hasMyPayIntegration());
    EXPECT_TRUE(authorization.clientAddress().isEmpty());
    // The switch must throw. If await returns, ADD_FAILURE marks the test as failed; an exception
    // of another type is not caught here, and the test framework reports it as a failure.
    try {
        await(authorization.switchStore(StoreId(4022)));
        ADD_FAILURE() << "a store switch without a session went through";
    } catch (const DomainError &error) {
        EXPECT_EQ(error.code(), 19);
        EXPECT_EQ(error.domain(), u"com.kelvaro.kelvaro.KVErrorDomain"_s);
    }
}

TEST(AuthorizationDefaults, SignedInAnswersComeFromTheProfile)
{
    FacadeHarness h;
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    Authorization authorization(h.facade);
    EXPECT_EQ(authorization.replacingStrings().requestOff, u"Day Off"_s);
    EXPECT_EQ(authorization.clientIdString(), u"4021"_s);
    const auto clients = authorization.additionalClients();
    ASSERT_TRUE(clients);
    // Vector equality also checks the order, and the list includes the store the user is already
    // signed in to.
    EXPECT_EQ(*clients,
        (std::vector<ClientItem>{
            ClientItem(kv::StoreId(4021), u"Harbour Street"_s), ClientItem(kv::StoreId(4022), u"Mill Lane"_s)}));

    await(authorization.switchStore(StoreId(4022)));
    // The same object now answers with the new store, so the id is not fixed when Authorization is
    // built.
    EXPECT_EQ(authorization.clientId(), 4022);
}
