// The paid editor's rules against a recording service: a day without hours blocks the approval whatever
// kind it shows, an unpaid day keeps its hours in the total and the balance check but books nothing, the
// comment's limit counts characters as the user sees them, balances read as the device writes numbers, and
// a refused approval keeps the edits for a second try.
#include "approvalstestsupport.h"

#include "approvals/approvalpaidtimeoffeditviewmodel.h"

#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/util/errormodel.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Stands in for the server: the tests set its public fields directly, and its answers come from
// those fields or are plain empty results. It keeps what the editor sends for a paid approval and
// can be told to refuse one load or one approval, so the tests can tell an edit stopped on the
// screen from one that reached the service.
class RecordingApprovalsService final : public ApprovalsServiceProtocol {
public:
    // What each successful load hands out. Changing it affects only loads that follow, so a test
    // sets it before it calls loadIfNeeded on a new editor.
    ApprovalsPaidTimeOffData paidData;
    // One entry for each approval that reached the service, a refused one included.
    std::vector<AdjustmentsTimeOffContainer> paidApprovals;
    QStringList paidReasons;
    // Refuses a single approval: the call that meets it clears it, so a second try succeeds
    // without the test resetting anything.
    bool refuseNext = false;
    bool refuseLoad = false;
    // Counts attempts, not successes: a refused load is counted too.
    int paidLoads = 0;

    QCoro::Task<ApprovalsData> loadData() override { co_return ApprovalsData{}; }
    QCoro::Task<ApprovalsPaidTimeOffData> loadPaidTimeOffData(std::int64_t) override
    {
        ++paidLoads;
        // The exchange clears the flag before the throw, so the load after a refused one finds it
        // false and succeeds.
        if (std::exchange(refuseLoad, false))
            throw KVBasicError::genericError(u"No balances"_s, std::nullopt, std::nullopt);
        // A copy: a member handed to co_return is moved from, and the next load would find it empty.
        ApprovalsPaidTimeOffData loaded = paidData;
        co_return loaded;
    }
    QCoro::Task<void> approveImage(std::int64_t) override { co_return; }
    QCoro::Task<void> denyImage(std::int64_t) override { co_return; }
    QCoro::Task<void> approveUnpaidTimeOff(std::int64_t) override { co_return; }
    QCoro::Task<void> approvePaidTimeOff(std::int64_t, QString reason, AdjustmentsTimeOffContainer adjustments) override
    {
        // Recorded before the refusal below, so an approval that fails still leaves its reason and
        // its adjustments behind.
        paidReasons << reason;
        paidApprovals.push_back(std::move(adjustments));
        if (std::exchange(refuseNext, false))
            throw KVBasicError::genericError(u"Try again"_s, std::nullopt, std::nullopt);
        co_return;
    }
    QCoro::Task<void> denyTimeOff(std::int64_t, QString) override { co_return; }
};

// A paid request of three days whose 12 available hours cannot fill three default days of 8. That
// shortage is what the tests lean on: the days start at 8, 4 and 0 hours, and any extra hour has
// to be freed on another day first.
class ApprovalsPaidEdit : public testing::Test {
protected:
    // Leaves the editor loaded, so each test starts with its cells filled and one load already
    // counted by the service.
    ApprovalsPaidEdit()
    {
        auto type = std::make_shared<PTOTypeDTO>();
        type->id = 1;
        type->name = u"Vacation"_s;
        type->defaultHoursValue = 8;
        // With a minimum of 2, a pick of 1 hour is refused even where the balance would have room
        // for it.
        type->minimumHoursValue = 2;
        auto balance = std::make_shared<PTOBalance>();
        balance->registerTypeDescription = u"Vacation"_s;
        balance->availableHours = 12;
        service->paidData = {{balance}, {type}};
        auto data = std::make_shared<ApprovalsData>();
        // The job list comes from the inbox's data, not from the paid time off load; editors built
        // on an empty ApprovalsData therefore have no job to pick.
        data->timeOffApprovals.jobs = std::vector<TimeOffApprovalsJobDTO>{{12, u"Cashier"_s}};
        set.id = 61;
        set.employeeId = 503;
        set.timeoffTypeId = 1;
        set.requestType = TimeOffRequestType::paid;
        const QTimeZone zone("America/New_York");
        set.startDate = double(QDateTime(QDate(2024, 3, 4), QTime(0, 0), zone).toMSecsSinceEpoch());
        // The end is midnight of 7 March and that day gets no cell: 4 March to 7 March gives the
        // 4th, 5th and 6th.
        set.endDate = double(QDateTime(QDate(2024, 3, 7), QTime(0, 0), zone).toMSecsSinceEpoch());
        edit = std::make_unique<ApprovalPaidTimeOffEditViewModel>(set, data,
            std::make_shared<const ApprovalsBuilder>(auth, QUrl()),
            ApprovalDecisionContext{
                service, {}, [this](const std::exception_ptr &error) { shown << localizedDescription(error); }});
        // Attached before the load, so the rows the load brings in are checked as well; a model
        // that breaks its own contract aborts the run.
        tester = std::make_unique<QAbstractItemModelTester>(
            edit->days(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        edit->loadIfNeeded();
        // An EXPECT because a constructor cannot use ASSERT, which returns from the function it
        // stands in.
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->isInitialDataLoaded(); }, 5000));
    }

    // The hours of each day in order. A day with no hours selected gives an empty string, which
    // keeps it apart from a day that holds "0".
    [[nodiscard]] QStringList hours() const
    {
        QStringList out;
        for (const auto &cell : edit->cells())
            out << cell.selectedHours.value_or(QString());
        return out;
    }

    std::shared_ptr<test::ApprovalsAuthorization> auth = std::make_shared<test::ApprovalsAuthorization>();
    std::shared_ptr<RecordingApprovalsService> service = std::make_shared<RecordingApprovalsService>();
    // Kept after the constructor so that a test can build further editors for the same request, or
    // for a changed copy of it.
    TimeOffApprovalsRequestSetDTO set;
    std::unique_ptr<ApprovalPaidTimeOffEditViewModel> edit;
    // Declared after the editor and so destroyed before it: the tester never outlives the model it
    // watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
    /** What the screen's error alert showed, in order. */
    QStringList shown;
};

TEST_F(ApprovalsPaidEdit, ADayWithoutHoursBlocksTheApprovalWhateverKindItShows)
{
    // The balance is dealt out from the first day: 8 of 12, then the 4 that are left, then
    // nothing.
    EXPECT_EQ(hours(), (QStringList{u"8"_s, u"4"_s, u"0"_s}));
    EXPECT_EQ(edit->totalHours(), u"12:00"_s);
    edit->pickJob(u"Cashier"_s);
    edit->approve();
    const QString jobAndHours = u"Please select a job and enter a number from 1-24 for hours"_s;
    EXPECT_EQ(shown, QStringList{jobAndHours}) << "every day books at least an hour";

    // Unpaid, the day would book nothing, but its 0 still blocks the approval.
    edit->pickType(2, u"Unpaid Time Off"_s);
    edit->approve();
    EXPECT_EQ(shown, (QStringList{jobAndHours, jobAndHours}));
    // Runs the event loop for a moment, so that an approval sent by mistake would have time to
    // reach the service before the check.
    QTest::qWait(50);
    EXPECT_TRUE(service->paidApprovals.empty());
    EXPECT_FALSE(edit->request()->isBusy()) << "a refused approval sends nothing";

    // Room made on the middle day, the last one takes 2 hours (8 + 2 + 2 of 12) and goes unpaid again.
    edit->pickType(2, u"Paid Time Off"_s);
    EXPECT_TRUE(edit->pickHours(1, u"2"_s));
    EXPECT_TRUE(edit->pickHours(2, u"2"_s));
    edit->pickType(2, u"Unpaid Time Off"_s);
    EXPECT_EQ(edit->totalHours(), u"12:00"_s) << "the unpaid day's hours stay in the total";
    edit->approve();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit->request()->isBusy() && !service->paidApprovals.empty(); }, 5000));
    EXPECT_EQ(shown.size(), 2) << shown.join(u"; "_s).toStdString();
    const auto &sent = service->paidApprovals.front().newAdjustments;
    ASSERT_EQ(sent.size(), 2u) << "the unpaid day books nothing";
    EXPECT_EQ(sent[0].hours, 8);
    EXPECT_EQ(sent[1].hours, 2);
    // The request came without a comment: the approval and each day carry an empty one.
    EXPECT_TRUE(edit->commentsText().isEmpty());
    // Of the three approvals tried in this test only the last one got as far as the service.
    ASSERT_EQ(service->paidReasons.size(), 1);
    EXPECT_TRUE(service->paidReasons.front().isEmpty());
    EXPECT_EQ(sent[0].reason, QString());
}

TEST_F(ApprovalsPaidEdit, TheFirstLoadRunsUntilItSucceedsAndNeverAgain)
{
    // This one is the load the fixture's constructor ran.
    EXPECT_EQ(service->paidLoads, 1);
    edit->loadIfNeeded();
    QTest::qWait(50);
    EXPECT_EQ(service->paidLoads, 1) << "a later appearance loads nothing";

    // Set only now, after the fixture's own load, so it is the new editor's first load that uses
    // it up.
    service->refuseLoad = true;
    ApprovalPaidTimeOffEditViewModel failed(set, std::make_shared<ApprovalsData>(),
        std::make_shared<const ApprovalsBuilder>(auth, QUrl()),
        ApprovalDecisionContext{
            service, {}, [this](const std::exception_ptr &error) { shown << localizedDescription(error); }});
    failed.loadIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.request()->isBusy() && !shown.isEmpty(); }, 5000));
    EXPECT_EQ(shown, QStringList{u"No balances"_s});
    EXPECT_FALSE(failed.isInitialDataLoaded());
    EXPECT_TRUE(failed.cells().empty());
    EXPECT_FALSE(failed.isPTOBalancesShown());
    // Before a load succeeds the total is empty text, not a total of zero hours.
    EXPECT_EQ(failed.totalHours(), QString());
    failed.loadIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.isInitialDataLoaded(); }, 5000))
        << "the next appearance tries again";
    EXPECT_EQ(failed.cells().size(), 3u);
    // The fixture's load, the refused one and the one that succeeded.
    EXPECT_EQ(service->paidLoads, 3);
}

TEST_F(ApprovalsPaidEdit, ADayWithoutADefaultKindShowsNoDataAndCountsAsItsOwnKindUntilOneIsPicked)
{
    // A copy, so the fixture's request stays a paid one. A request of the kind "off" gives its
    // days neither the paid nor the unpaid kind to start with.
    auto off = set;
    off.requestType = TimeOffRequestType::off;
    ApprovalPaidTimeOffEditViewModel other(off, std::make_shared<ApprovalsData>(),
        std::make_shared<const ApprovalsBuilder>(auth, QUrl()), ApprovalDecisionContext{service, {}, {}});
    other.loadIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isInitialDataLoaded(); }, 5000));
    // Reads the row through the model's role, as a view would, and afresh on each call, so a check
    // after a pick sees the changed row.
    const auto row = [&](int day) {
        return other.days()
            ->index(day, 0)
            .data(GadgetListModel<AdjustmentTimeOffRow>::rowRole)
            .value<AdjustmentTimeOffRow>();
    };
    EXPECT_EQ(row(0).typeText, u"No data"_s);
    EXPECT_EQ(row(0).reasonText, u"No data"_s) << "no reasons were listed";
    EXPECT_TRUE(row(0).isDefaultTypeSelected) << "the reason shows and the hours can be changed";
    other.pickType(0, u"Paid Time Off"_s);
    EXPECT_FALSE(row(0).isDefaultTypeSelected);
    // The pick touches its own day only; the next day still counts as the default kind.
    EXPECT_TRUE(row(1).isDefaultTypeSelected);
}

TEST_F(ApprovalsPaidEdit, PickedHoursAreADecimalWholeNumberOrNothing)
{
    // Refused quietly: no message, the day keeps its hours.
    for (const QString &text : {u""_s, u" 3"_s, u"3 "_s, u"3.0"_s, u"three"_s, u"0x3"_s})
        EXPECT_FALSE(edit->pickHours(1, text)) << text.toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u"; "_s).toStdString();
    EXPECT_EQ(hours(), (QStringList{u"8"_s, u"4"_s, u"0"_s}));
    EXPECT_TRUE(edit->pickHours(1, u"+3"_s)) << "a leading sign is a whole number";
    EXPECT_EQ(hours(), (QStringList{u"8"_s, u"3"_s, u"0"_s}));
    // 8 + 3 + 0: the hour taken off the middle day leaves the total at once.
    EXPECT_EQ(edit->totalHours(), u"11:00"_s);
}

TEST_F(ApprovalsPaidEdit, HoursBelowTheMinimumOrOverTheBalanceKeepTheDaysHours)
{
    EXPECT_FALSE(edit->pickHours(1, u"1"_s));
    EXPECT_EQ(shown.value(0),
        u"Vacation request must be at least 2 hours. Adjust hours or select different time off type to proceed"_s);
    // This pick breaks both rules, being under the minimum of 2 and making 8 + 4 + 1 = 13 of 12,
    // yet it raises a single message: the refusal after it is the third.
    EXPECT_FALSE(edit->pickHours(2, u"1"_s));
    EXPECT_FALSE(edit->pickHours(2, u"2"_s)) << "8 + 4 + 2 is more than 12";
    EXPECT_TRUE(shown.value(2).startsWith(u"Request exceeds the available hours for Vacation"_s));
    // Both limits are inclusive: 2 hours equal the minimum, and with the next pick 8 + 2 + 2
    // equals the balance of 12.
    EXPECT_TRUE(edit->pickHours(1, u"2"_s));
    EXPECT_TRUE(edit->pickHours(2, u"2"_s));
    EXPECT_EQ(shown.size(), 3) << "accepted hours raise nothing";
    EXPECT_EQ(hours(), (QStringList{u"8"_s, u"2"_s, u"2"_s}));
    EXPECT_EQ(edit->totalHours(), u"12:00"_s);

    // A day moved to the other kind keeps its hours on screen, in the total and in the other days' balance check.
    edit->pickType(2, u"Unpaid Time Off"_s);
    EXPECT_EQ(edit->totalHours(), u"12:00"_s);
    EXPECT_FALSE(edit->pickHours(1, u"4"_s)) << "8 + 4 and the unpaid day's 2 are more than 12";
    EXPECT_TRUE(shown.value(3).startsWith(u"Request exceeds the available hours for Vacation"_s));
    EXPECT_EQ(edit->totalHours(), u"12:00"_s);
    edit->pickType(2, u"Paid Time Off"_s);
    EXPECT_EQ(edit->totalHours(), u"12:00"_s) << "the kind alone changes no total";
    edit->pickType(2, u"Unpaid Time Off"_s);

    edit->pickJob(u"Cashier"_s);
    service->refuseNext = true;
    edit->approve();
    // The fifth message is the service's refusal, after three refused picks and the one refused
    // beside the unpaid day.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit->request()->isBusy() && shown.size() == 5; }, 5000));
    EXPECT_EQ(hours(), (QStringList{u"8"_s, u"2"_s, u"2"_s})) << "a refused approval keeps the edits";
    edit->approve();
    // Two, because the service records the refused approval as well as the second try.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->paidApprovals.size() == 2; }, 5000));
    EXPECT_EQ(service->paidApprovals.back().newAdjustments.size(), 2u);
}

TEST_F(ApprovalsPaidEdit, TheJobChooserOpensOnlyWhenTheEmployeeHasJobs)
{
    QSignalSpy opened(edit.get(), &ApprovalPaidTimeOffEditViewModel::jobChooserRequested);
    edit->chooseJob();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(shown.isEmpty());

    ApprovalPaidTimeOffEditViewModel noJobs(set, std::make_shared<ApprovalsData>(),
        std::make_shared<const ApprovalsBuilder>(auth, QUrl()),
        ApprovalDecisionContext{
            service, {}, [this](const std::exception_ptr &error) { shown << localizedDescription(error); }});
    QSignalSpy none(&noJobs, &ApprovalPaidTimeOffEditViewModel::jobChooserRequested);
    // The check needs no load: this editor never ran one, and its inbox data lists no jobs.
    noJobs.chooseJob();
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(shown, QStringList{u"User has no configured jobs."_s});
    noJobs.approve();
    EXPECT_EQ(shown.value(1), u"Please select a job and enter a number from 1-24 for hours"_s);
}

TEST_F(ApprovalsPaidEdit, TheCommentHoldsAtMost128CharactersAsTheUserSeesThem)
{
    // 128 family emoji are 128 characters, though far more code units.
    const QString family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s;
    EXPECT_TRUE(edit->validateComment(family.repeated(128)));
    EXPECT_EQ(edit->commentsText(), family.repeated(128));
    EXPECT_FALSE(edit->validateComment(u"x"_s.repeated(129)));
    EXPECT_EQ(shown, QStringList{u"Reason shortened to 128 characters"_s});
    // The refused text does not reach the field: it still holds the last comment that was
    // accepted.
    EXPECT_EQ(edit->commentsText(), family.repeated(128));
}

TEST_F(ApprovalsPaidEdit, BalancesReadAsTheDeviceWritesNumbersWithAtMostTwoDecimals)
{
    const auto balanceOf = [](double available) {
        auto balance = std::make_shared<PTOBalance>();
        balance->registerTypeDescription = u"Vacation"_s;
        balance->availableHours = available;
        return balance;
    };
    // Four texts for the five balances below. 1234.567 is rounded to two decimals and grouped by
    // the locale, 40 gets no decimals, and 0.1 stands after the one that is no number to show that
    // the lines following it are still written.
    const struct {
        const char *locale;
        QStringList hours;
    } cases[] = {
        {"en_US", {u"40"_s, u"12.5"_s, u"1,234.57"_s, u"0.1"_s}},
        {"de_DE", {u"40"_s, u"12,5"_s, u"1.234,57"_s, u"0,1"_s}},
    };
    // A QLocale built without arguments takes the current default, which is put back after the
    // loop because the default holds for the whole process.
    const QLocale before;
    for (const auto &c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        service->paidData.ptoBalances = {balanceOf(40), balanceOf(12.5), balanceOf(1234.567),
            balanceOf(std::numeric_limits<double>::quiet_NaN()), balanceOf(0.1)};
        ApprovalPaidTimeOffEditViewModel other(set, std::make_shared<ApprovalsData>(),
            std::make_shared<const ApprovalsBuilder>(auth, QUrl()), ApprovalDecisionContext{service, {}, {}});
        other.loadIfNeeded();
        ASSERT_TRUE(QTest::qWaitFor([&] { return other.isInitialDataLoaded(); }, 5000));
        QStringList written;
        for (const auto &line : other.balanceLines()) {
            EXPECT_EQ(line.description, u"Vacation"_s);
            written << line.hours;
        }
        EXPECT_EQ(written, c.hours) << c.locale << ": a balance that is no number is left out";
        EXPECT_TRUE(other.isPTOBalancesShown());
    }
    QLocale::setDefault(before);

    // Only the balances go; the type with its 8 default hours stays, and with no balance to cap
    // them the three days come to 24.
    service->paidData.ptoBalances.clear();
    ApprovalPaidTimeOffEditViewModel none(set, std::make_shared<ApprovalsData>(),
        std::make_shared<const ApprovalsBuilder>(auth, QUrl()), ApprovalDecisionContext{service, {}, {}});
    none.loadIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return none.isInitialDataLoaded(); }, 5000));
    EXPECT_FALSE(none.isPTOBalancesShown()) << "no balances, no balances block";
    EXPECT_EQ(none.totalHours(), u"24:00"_s) << "without balances every day takes the type's 8 hours";
}

} // namespace
} // namespace kv
