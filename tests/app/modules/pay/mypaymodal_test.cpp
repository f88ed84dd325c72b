// The schedule week's estimated-earnings modal: a row per calendar day with its total or "- -", the week's
// summary without scheduled tips and adjustments, the cards that open only on days that earn, and what it
// reports.
#include "paytestsupport.h"

#include "pay/mypayhelper.h"
#include "pay/mypaymodalviewmodel.h"

#include "dto/account/clientinfodto.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/deviceenvironment.h"
#include "mobilecore/util/analyticsevent.h"
#include "mobilecore/util/analyticslogger.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using test::payEntry;
using Type = EstimatedPayType;

// The two fraction digits set the scale of the amounts in these tests: an entry of 1250 reads as
// 12.50 dollars.
ClientInfoDTO modalStore()
{
    ClientInfoDTO info;
    info.timeZone = u"America/New_York"_s;
    info.currencyCode = u"USD"_s;
    info.currencyFractionDigits = 2;
    return info;
}

// Gives midnight at the New York store for a day written as yyyy-MM-dd. The parsed result is
// dereferenced unchecked, so the text has to be a real date in that form.
Instant modalDay(const char *day)
{
    return *iso8601DateTimeWithoutZ(u"America/New_York"_s).date(QString::fromLatin1(day) + u"T00:00:00"_s);
}

// Keeps events from both log overloads in one list in the order they came, so a test can count
// reports whichever overload was used. An event logged without properties is stored with an empty
// set.
class ModalAnalytics final : public AnalyticsLoggerProtocol {
public:
    std::vector<std::pair<AnalyticsEvent, AnalyticsEventProperties>> logged;
    void log(AnalyticsEvent event) override { logged.emplace_back(event, AnalyticsEventProperties{}); }
    void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) override
    {
        logged.emplace_back(event, properties);
    }
};

// Builds the week straight from the given entries, without a load, which is why the second
// constructor argument can be null. The store is handed over twice: through the closure and
// directly to build().
std::unique_ptr<MyPayHelper> builtHelper(const std::vector<EstimatedPayDTO> &entries, const char *end = "2024-03-10")
{
    auto helper = std::make_unique<MyPayHelper>([] { return std::optional<ClientInfoDTO>(modalStore()); }, nullptr);
    helper->build(modalDay("2024-03-04"), modalDay(end), entries, modalStore());
    return helper;
}

TEST(MyPayWeek, DaysTotalsAndSummary)
{
    const auto empty = builtHelper({});
    // Both ends count as days here: 4 March to 10 March makes seven, even with no entries at all.
    ASSERT_EQ(empty->days().size(), 7U);
    for (const MyPayDayEarningVM &day : empty->days())
        EXPECT_EQ(day.estimatedEarningsDisplay(), u"- -"_s) << day.isoDate.toStdString();
    EXPECT_EQ(empty->summaryVM(), MyPaySummaryVM(Decimal(), Decimal(), u"$"_s));
    EXPECT_EQ(empty->days()[0].displayDate, u"Mon, Mar 4"_s);
    EXPECT_EQ(
        MyPayHelper::title(modalDay("2024-03-04"), modalDay("2024-03-10"), u"America/New_York"_s), u"Mar 4 - Mar 10"_s);

    const auto week = builtHelper({
        payEntry(1250, "2024-03-04", Type::regular, false), payEntry(800, "2024-03-04", Type::overtime, false),
        payEntry(1850, "2024-03-05", Type::tips, false), payEntry(-500, "2024-03-05", Type::payAdjustments, true),
        payEntry(-900, "2024-03-06", Type::payAdjustments, false),
        payEntry(4000, "2024-03-20", Type::regular, true), // outside the week: the summary only
    });
    const auto &days = week->days();
    ASSERT_EQ(days.size(), 7U);
    // 12.50 and 8.00 make 20.50, written as 205 times ten to the power of -1. The comparison is by
    // value, so the scale the helper used does not matter.
    EXPECT_EQ(days[0].estimatedEarnings, Decimal(205, -1));
    EXPECT_EQ(days[0].estimatedEarningsDisplay(), u"$20.50"_s);
    EXPECT_EQ(days[0].id(), u"2024-03-04, 20.5, 2"_s);
    // The scheduled tips of 18.50 and the actual adjustment of -5.00 both belong to the day's
    // total, which gives 13.50.
    EXPECT_EQ(days[1].estimatedEarningsDisplay(), u"$13.50"_s);
    EXPECT_EQ(days[2].estimatedEarningsDisplay(), u"- -"_s); // a negative day
    // Scheduled tips and adjustments raise their day only; actual entries of any type count as earned.
    EXPECT_EQ(week->summaryVM().earningSummary, Decimal(3500, -2));
    // Upcoming is 12.50 + 8.00 = 20.50; the scheduled tips of 18.50 and the scheduled adjustment
    // of -9.00 stay out. The earned 35.00 checked before it is the actual 40.00 from outside the
    // week less the actual 5.00.
    EXPECT_EQ(week->summaryVM().upcomingBase, Decimal(2050, -2));
    EXPECT_EQ(week->summaryVM().id, u"35, 20.5, $"_s);
    // Equality looks past the currency symbol, although the id includes it: the same amounts in
    // dollars and euros compare equal.
    EXPECT_EQ(MyPaySummaryVM(Decimal(1, 0), Decimal(), u"$"_s), MyPaySummaryVM(Decimal(1, 0), Decimal(), u"€"_s));

    // A week that ends where it starts lists no day.
    EXPECT_TRUE(builtHelper({}, "2024-03-04")->days().empty());
}

TEST(MyPayModal, OnlyDaysThatEarnOpenAndTheOpeningIsReported)
{
    const auto analytics = std::make_shared<ModalAnalytics>();
    int closed = 0;
    // Both entries are actual and fall on Monday, so that day alone can open and nothing is
    // upcoming. The last argument counts how often the modal asks to be closed.
    MyPayModalViewModel modal(builtHelper({payEntry(12000, "2024-03-04", Type::regular, true),
                                  payEntry(-500, "2024-03-04", Type::payAdjustments, true)}),
        modalDay("2024-03-04"), modalDay("2024-03-10"), analytics, [&] { ++closed; });
    // In Fatal mode an inconsistent model signal or index aborts the run, so the toggles below
    // also check the model's notifications. Declared after the modal, the tester is destroyed
    // before the model it watches.
    QAbstractItemModelTester tester(modal.daysModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Shown, the page records its view.
    modal.loadViewIfNeeded();
    ASSERT_EQ(analytics->logged.size(), 1U);
    EXPECT_EQ(analytics->logged[0].first, AnalyticsEvent::pageViewed);
    EXPECT_EQ(analytics->logged[0].second.at(AnalyticsProperty::pageName), u"My Pay"_s);
    // The page view is dropped so that the counts below cover the toggles and the close only.
    analytics->logged.clear();
    EXPECT_EQ(modal.weekTitle(), u"Mar 4 - Mar 10"_s);
    EXPECT_EQ(modal.earningSummaryText(), u"$115.00"_s);
    EXPECT_FALSE(modal.hasUpcoming());
    ASSERT_EQ(modal.rows().size(), 7);
    EXPECT_EQ(modal.rows()[0].entryTitles, (QStringList{u"Regular"_s, u"Adjustments"_s}));
    // The modal puts the minus after the currency symbol, unlike formatCurrency, which writes
    // -$5.00.
    EXPECT_EQ(modal.rows()[0].entryAmounts, (QStringList{u"$120.00"_s, u"$-5.00"_s}));

    modal.toggle(1); // nothing earned that day
    EXPECT_FALSE(modal.rows()[1].expanded);
    EXPECT_TRUE(analytics->logged.empty());
    modal.toggle(0);
    EXPECT_TRUE(modal.rows()[0].expanded);
    // The second toggle folds the row again and logs nothing: after opening and folding, the one
    // event is the "Expand" from the opening.
    modal.toggle(0);
    EXPECT_FALSE(modal.rows()[0].expanded);
    ASSERT_EQ(analytics->logged.size(), 1U);
    EXPECT_EQ(analytics->logged[0].first, AnalyticsEvent::buttonClicked);
    EXPECT_EQ(analytics->logged[0].second.at(AnalyticsProperty::buttonName), u"Expand"_s);
    EXPECT_EQ(analytics->logged[0].second.at(AnalyticsProperty::businessDate), u"Mon, Mar 4"_s);

    // Pulled down, the sheet goes without a report; its button reports the close.
    modal.pulledDown();
    EXPECT_EQ(closed, 1);
    // Still the one "Expand" event: pulledDown() ran the close callback but added no report.
    EXPECT_EQ(analytics->logged.size(), 1U);
    modal.close();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(analytics->logged.back().second.at(AnalyticsProperty::buttonName), u"Close"_s);
}

TEST(MyPayModal, CloseReportsTheWholeSecondsTheModalWasOpen)
{
    struct Case {
        const char *name;
        // Tells whether the view is loaded before the clock moves. The time open counts from that
        // load, so without it the report is 0 even after 5 seconds.
        bool loaded;
        double secondsOpen;
        std::int64_t reported;
    };
    const Case cases[] = {
        {"closed at once", true, 0.0, 0},
        {"cut toward zero", true, 2.9, 2},
        {"never loaded", false, 5.0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The clock's closure holds this shared instant and reads it at each call, so moving the
        // instant later moves the modal's time too.
        auto at = std::make_shared<Instant>(modalDay("2024-03-06").addingSeconds(9 * 3600));
        DeviceEnvironment pinned = DeviceEnvironment::system();
        pinned.clock = [at] { return *at; };
        // Has to be in place before the modal is created, and being declared first it also
        // outlives the modal.
        const ScopedDeviceEnvironment environment(pinned);
        std::vector<std::pair<QString, AnalyticsProperties>> events;
        // The logger is null in this test; the close record arrives through the separate event
        // callback at the end.
        MyPayModalViewModel modal(
            builtHelper({}), modalDay("2024-03-04"), modalDay("2024-03-10"), nullptr, [] {},
            [&](const QString &event, const AnalyticsProperties &parameters) {
                events.emplace_back(event, parameters);
            });
        if (c.loaded)
            modal.loadViewIfNeeded();
        *at = at->addingSeconds(c.secondsOpen);
        modal.pulledDown();
        EXPECT_TRUE(events.empty()) << "pulled down, the sheet goes without a close record";
        modal.close();
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(events[0].first, u"MyPayCloseEvent"_s);
        // The whole parameter set is compared, so a further parameter would fail the test as well
        // as a wrong time. An opening of 2.9 seconds must arrive as the integer 2, not rounded to
        // 3.
        EXPECT_EQ(events[0].second, (AnalyticsProperties{{u"Time"_s, c.reported}}));
    }
}

} // namespace
} // namespace kv
