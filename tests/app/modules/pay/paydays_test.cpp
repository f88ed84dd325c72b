// The week of My Pay: its days and title in the store's zone, the entries of each day, the two totals that
// leave scheduled tips and adjustments out, and the amounts in the store's currency.
#include "paytestsupport.h"

#include "pay/mypaydays.h"
#include "pay/paymoney.h"

#include "dto/calendar/storeformatters.h"
#include "foundation/deviceenvironment.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModelTester>

#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using test::payEntry;
using Type = EstimatedPayType;

// Reads a wall-clock time in the given zone. The result is dereferenced unchecked, so both the
// text and the zone must be ones the formatter can read.
Instant paydaysAt(const char *storeTime, const QString &zone = u"America/New_York"_s)
{
    return *iso8601DateTimeWithoutZ(zone).date(QString::fromLatin1(storeTime));
}

class PayDays : public testing::Test {
protected:
    // The builder is given this same object, so a test changes zone, currency or digits here
    // before it asks for a builder. GoogleTest makes a new fixture for each test, so such changes
    // do not carry over.
    std::shared_ptr<test::PayStore> store = std::make_shared<test::PayStore>();

    [[nodiscard]] MyPayDaysBuilder builderFor(const char *storeTime)
    {
        MyPayDaysBuilder builder(paydaysAt(storeTime, store->zone), store);
        // Pins now to Tuesday 5 March 2024, 10:00 at the store, so the card marked as today does
        // not depend on the day the tests run.
        builder.setNow(paydaysAt("2024-03-05T10:00:00", store->zone));
        return builder;
    }
};

TEST_F(PayDays, WeekOfAWednesdayRunsMondayToSundayAtItsTimeOfDay)
{
    const MyPayDaysBuilder builder = builderFor("2024-03-06T15:30:00");
    // Wednesday is weekday 3, so the store goes back 1 - 3 = -2 days to Monday 4 March and keeps
    // 15:30.
    EXPECT_EQ(builder.startDate(), paydaysAt("2024-03-04T15:30:00"));
    // Six calendar days after the start, still at 15:30 although the clocks change that Sunday.
    // Adding 6 times 86400 seconds instead would land on 16:30.
    EXPECT_EQ(builder.endDate(), paydaysAt("2024-03-10T15:30:00"));
    EXPECT_EQ(builder.periodInfo(), u"Mar 4 - Mar 10"_s);

    const std::vector<MyPayDayRow> days = builder.days({});
    ASSERT_EQ(days.size(), 7U);
    EXPECT_EQ(days.front().title, u"Mon, Mar 4"_s);
    EXPECT_EQ(days.back().title, u"Sun, Mar 10"_s);
    // The US clocks go forward early on Sunday 10 March 2024: that day is 23 hours after Saturday.
    for (std::size_t i = 1; i < days.size(); ++i)
        EXPECT_EQ(days[i].id() - days[i - 1].id(), i == 6 ? 82800 : 86400) << i;
    // Tuesday is today at the store: only that card says so.
    for (std::size_t i = 0; i < days.size(); ++i)
        EXPECT_EQ(days[i].isToday, i == 1) << i;
    // Without entries every day is inactive with the formatted zero.
    for (const MyPayDayRow &day : days) {
        EXPECT_FALSE(day.isActive());
        // An empty day shows a formatted zero here, where the schedule week's modal shows "- -".
        EXPECT_EQ(day.totalStr, u"$0.00"_s);
    }
}

TEST_F(PayDays, WeekAcrossTheClockChangeAndOnItsFirstDay)
{
    // They go back on Sunday 3 November 2024: that day is 25 hours after Saturday.
    const std::vector<MyPayDayRow> autumn = builderFor("2024-10-30T15:30:00").days({});
    ASSERT_EQ(autumn.size(), 7U);
    // Ids of neighbouring days differ by the seconds between them: 25 hours are 90000 seconds, as
    // 23 hours were 82800 in spring.
    EXPECT_EQ(autumn[6].id() - autumn[5].id(), 90000);
    EXPECT_EQ(autumn[6].title, u"Sun, Nov 3"_s);
    // 11 March 2024 is itself a Monday, the day after the clocks went forward: the week starts on
    // the date given, not seven days earlier.
    EXPECT_EQ(builderFor("2024-03-11T08:00:00").startDate(), paydaysAt("2024-03-11T08:00:00"));
    EXPECT_EQ(builderFor("2024-11-04T08:00:00").days({}).size(), 7U);
}

TEST_F(PayDays, EntriesJoinTheirDayInServerOrder)
{
    const MyPayDaysBuilder builder = builderFor("2024-03-06T15:30:00");
    // The entries are matched to days by their date text. The two that match none must vanish from
    // the rows without disturbing the others.
    const std::vector<EstimatedPayDTO> entries{
        payEntry(1250, "2024-03-05", Type::regular, true), payEntry(800, "2024-03-05", Type::tips, false),
        payEntry(-500, "2024-03-06", Type::payAdjustments, false),
        payEntry(9999, "2024-03-11", Type::regular, false), // after the week: in no day
        payEntry(4000, "2024-3-7", Type::overtime, false), // not the day key's form: in no day
    };
    const std::vector<MyPayDayRow> days = builder.days(entries);
    ASSERT_EQ(days.size(), 7U);
    const MyPayDayRow &tuesday = days[1];
    EXPECT_TRUE(tuesday.isActive());
    // Titles and amounts run in parallel, in the order of the entries: regular before tips, as
    // they were given.
    EXPECT_EQ(tuesday.paymentTitles(), (QStringList{u"Regular"_s, u"Declared Tips"_s}));
    EXPECT_EQ(tuesday.paymentAmounts(), (QStringList{u"$12.50"_s, u"$8.00"_s}));
    EXPECT_EQ(tuesday.payments[0].amount, Decimal(125, -1));
    // 12.50 + 8.00 = 20.50: the scheduled tips count towards the day, though summaryInfo() leaves
    // them out.
    EXPECT_EQ(tuesday.totalStr, u"$20.50"_s);
    EXPECT_EQ(days[2].totalStr, u"-$5.00"_s);
    // Having an entry makes a day active, whatever its sign: Wednesday holds only -5.00 and is
    // active all the same.
    EXPECT_TRUE(days[2].isActive());
    for (const std::size_t empty : {0U, 3U, 4U, 5U, 6U})
        EXPECT_FALSE(days[empty].isActive()) << empty;
}

TEST_F(PayDays, AStoreZoneThatNamesNoZoneKeepsTheDevicesForTheDaysAndTheirKeys)
{
    DeviceEnvironment device = DeviceEnvironment::system();
    device.timeZoneId = u"Asia/Tokyo"_s;
    device.localeId = u"en_US"_s;
    // The pin has to stand before the builder is made, because the device's zone is what the days
    // fall back on. The builder is then made by hand, as builderFor() would read its times in the
    // store's unusable zone.
    const ScopedDeviceEnvironment pinned(device);
    store->zone = u"Nowhere/Harbour"_s;
    // Wednesday afternoon in Tokyo is still Wednesday early morning on the US east coast, and Tokyo's Tuesday
    // starts on the US Monday: only the device's zone puts the entries on these days.
    MyPayDaysBuilder builder(paydaysAt("2024-03-06T15:30:00", u"Asia/Tokyo"_s), store);
    // 07:00 on Tuesday in Tokyo is 17:00 on Monday in New York, so isToday on the Tuesday card
    // shows which zone was used.
    builder.setNow(paydaysAt("2024-03-05T07:00:00", u"Asia/Tokyo"_s));
    EXPECT_EQ(builder.startDate(), paydaysAt("2024-03-04T15:30:00", u"Asia/Tokyo"_s));
    EXPECT_EQ(builder.periodInfo(), u"Mar 4 - Mar 10"_s);
    const std::vector<MyPayDayRow> days = builder.days({payEntry(1250, "2024-03-05", Type::regular, true)});
    ASSERT_EQ(days.size(), 7U);
    EXPECT_EQ(days[1].title, u"Tue, Mar 5"_s);
    EXPECT_TRUE(days[1].isToday);
    EXPECT_TRUE(days[1].isActive());
    EXPECT_FALSE(days[0].isActive());
}

TEST_F(PayDays, SummaryLeavesScheduledTipsAndAdjustmentsOut)
{
    struct Case {
        const char *name;
        std::vector<EstimatedPayDTO> entries;
        Decimal earnings;
        Decimal notRealized;
    };
    // Actual entries go to the earnings: 120.00 + 18.50 - 5.00 = 133.50. Of the scheduled ones,
    // 120.00 + 22.50 = 142.50 is not yet realized, while tips of 18.50 and the adjustment of -5.00
    // go to neither total.
    const std::vector<Case> cases{
        {"none", {}, Decimal(), Decimal()},
        {"actual of every type counts as earned",
            {payEntry(12000, "2024-03-04", Type::regular, true), payEntry(1850, "2024-03-04", Type::tips, true),
                payEntry(-500, "2024-03-04", Type::payAdjustments, true)},
            Decimal(13350, -2), Decimal()},
        {"scheduled tips and adjustments are skipped",
            {payEntry(12000, "2024-03-07", Type::regular, false), payEntry(2250, "2024-03-07", Type::overtime, false),
                payEntry(1850, "2024-03-07", Type::tips, false),
                payEntry(-500, "2024-03-07", Type::payAdjustments, false)},
            Decimal(), Decimal(14250, -2)},
        {"an entry outside the week still counts", {payEntry(700, "2024-04-01", Type::pto, false)}, Decimal(),
            Decimal(7, 0)},
    };
    const MyPayDaysBuilder builder = builderFor("2024-03-06T15:30:00");
    for (const Case &c : cases) {
        // The summary is optional: no entries give two zeros, whereas a sum that cannot be held
        // gives no summary. The overflow check below starts from the largest 64-bit amount, so
        // adding 1 is enough.
        const auto summary = builder.summaryInfo(c.entries);
        ASSERT_TRUE(summary) << c.name;
        EXPECT_EQ(summary->earnings, c.earnings) << c.name;
        EXPECT_EQ(summary->notRealized, c.notRealized) << c.name;
    }
    // A total past the amount type is no figure at all, never a wrapped one.
    EXPECT_FALSE(
        builder.summaryInfo({payEntry(std::numeric_limits<std::int64_t>::max(), "2024-03-04", Type::regular, true),
            payEntry(1, "2024-03-04", Type::regular, true)}));
}

TEST_F(PayDays, AmountsFollowTheStoresCurrencyAndDigits)
{
    struct Case {
        QString currency;
        std::int16_t digits;
        std::int64_t amount;
        QString shown;
    };
    // The store's digits scale the amount but do not set the decimals shown: 1250 with three
    // digits is 1.250 and appears as $1.25.
    const std::vector<Case> cases{
        {u"USD"_s, 2, 2050, u"$20.50"_s},
        {u"CAD"_s, 2, 1250, u"CA$12.50"_s},
        {u"USD"_s, 3, 1250, u"$1.25"_s},
        {u"USD"_s, 2, 123456789, u"$1,234,567.89"_s},
    };
    for (const Case &c : cases) {
        // Set before the builder is made in each round, so the rows of this round cannot carry the
        // previous currency or digits.
        store->currency = c.currency;
        store->fractionDigits = c.digits;
        const std::vector<MyPayDayRow> days
            = builderFor("2024-03-06T15:30:00").days({payEntry(c.amount, "2024-03-04", Type::regular, true)});
        ASSERT_EQ(days.size(), 7U);
        EXPECT_EQ(days[0].paymentAmounts(), QStringList{c.shown}) << c.shown.toStdString();
        EXPECT_EQ(days[0].totalStr, c.shown);
        EXPECT_EQ(days[0].payments[0].currencyCode, c.currency);
    }
    EXPECT_EQ(formatCurrency(Decimal(-500, -2), u"USD"_s, u"en_US"_s), u"-$5.00"_s);
}

TEST_F(PayDays, DayListModelKeepsItsRowsAcrossReloads)
{
    GadgetListModel<MyPayDayRow> model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const MyPayDaysBuilder builder = builderFor("2024-03-06T15:30:00");
    // The builder returns a std::vector and the model takes a QList, so the rows are copied
    // across.
    const auto asList
        = [](const std::vector<MyPayDayRow> &rows) { return QList<MyPayDayRow>(rows.begin(), rows.end()); };
    model.setItems(asList(builder.days({})));
    // The second load brings the same seven days with only Tuesday changed. The tester, attached
    // before the first load, aborts if the model's signals do not match what it did to its rows.
    model.setItems(asList(builder.days({payEntry(1250, "2024-03-05", Type::regular, false)})));
    ASSERT_EQ(model.rowCount(), 7);
    EXPECT_TRUE(model.items()[1].isActive());
}

} // namespace
} // namespace kv
