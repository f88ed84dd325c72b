// The four-phase load over real HTTP against the seeded roster store: the day's rows and sections,
// staleness of overlapping loads, failures, hidden peers and the load's gates.

#include "rostertestsupport.h"

#include "dto/calendar/storeformatters.h"
#include "dto/rules/breakruleset.h"
#include "mobilecore/async/cancellationerror.h"
#include "roster/rostermodelerror.h"
#include "mobilecore/network/kvbasicerror.h"

#include <QTimer>

namespace kv::test {
namespace {

const QString loadMondayText = QStringLiteral("2026-03-09");

// Gives a pointer into the vector passed in, or null when no row has the id. It must not be kept
// once that vector changes, for example through another load.
const RosterShiftViewModel *rowOf(const std::vector<RosterShiftViewModel> &rows, std::int64_t shiftId)
{
    for (const auto &row : rows)
        if (row.shiftDTO->shiftID == shiftId)
            return &row;
    return nullptr;
}

// Treats an absent staff list like an empty one. value_or() makes a temporary copy of the list, so
// the employee is returned as a pointer by value and not as a reference into that copy.
EmployeeDTOPtr employeeOf(const RosterData &data, std::int64_t id)
{
    for (const auto &e : data.employees.value_or(std::vector<EmployeeDTOPtr>()))
        if (e->id == id)
            return e;
    return nullptr;
}

using RosterLoad = RosterStoreTest;

TEST_F(RosterLoad, AssemblesTheSeededDayIntoRowsAndSections)
{
    loadDay(9);
    const RosterData &data = model->data();
    EXPECT_EQ(model->selectedDateString(), loadMondayText);
    EXPECT_EQ(data.day, loadMondayText);

    EXPECT_EQ(
        idsOf(data.weekRosterShifts), (std::vector<std::int64_t>{9101, 9102, 9103, 9104, 9105, 9107, 9108, 9109, 9110}))
        << "the week without the offered shift; the manager sees every peer";
    // 9108, 9109 and 9110 are in the week's list but not here: the week is loaded whole and the
    // day is picked out of it.
    EXPECT_EQ(idsOf(data.rosterShifts), (std::vector<std::int64_t>{9101, 9102, 9103, 9104, 9105, 9107}));

    // Notes (newest first), then Breakfast: Front; Lunch: Front; Dinner: Kitchen; Overnight: Kitchen.
    QStringList kinds;
    // Flattens the mixed list into one text per item, so that headings and rows can be compared in
    // a single sequence. A schedule's heading is repeated under each day part that uses it, which
    // is why Front and Kitchen both appear twice, and rows do not follow their ids: 9105 comes
    // before 9102 under Lunch.
    for (const RosterListItem &item : data.dataSource) {
        if (const auto *notes = std::get_if<RosterDayNotesViewModel>(&item.value))
            kinds.append(QStringLiteral("notes:%1").arg(notes->dayNotes.front()->dayNoteId));
        else if (const auto *part = std::get_if<RosterDayPartPtr>(&item.value))
            kinds.append((*part)->name);
        else if (const auto *schedule = std::get_if<RosterSchedulePtr>(&item.value))
            kinds.append((*schedule)->name);
        else if (const auto *row = std::get_if<RosterRowPtr>(&item.value))
            kinds.append(QString::number((*row)->shiftDTO->shiftID));
    }
    EXPECT_EQ(kinds,
        (QStringList{QStringLiteral("notes:72"), QStringLiteral("Breakfast"), QStringLiteral("Front"),
            QStringLiteral("9101"), QStringLiteral("9103"), QStringLiteral("Lunch"), QStringLiteral("Front"),
            QStringLiteral("9105"), QStringLiteral("9102"), QStringLiteral("Dinner"), QStringLiteral("Kitchen"),
            QStringLiteral("9104"), QStringLiteral("Overnight"), QStringLiteral("Kitchen"), QStringLiteral("9107")}));

    // Hours: Eli's week is 4 + 4 + 8; the report projects 15.5; Noa is not in the report.
    const auto *eliMorning = rowOf(data.rosterShifts, 9101);
    ASSERT_TRUE(eliMorning);
    // The report's 15.5 wins over the 16 that Eli's shifts add up to.
    EXPECT_DOUBLE_EQ(eliMorning->shiftDTO->weekHours, 15.5);
    EXPECT_DOUBLE_EQ(eliMorning->shiftDTO->weekOvertimeHours, 1);
    EXPECT_DOUBLE_EQ(eliMorning->shiftDTO->totalDayOvt, 1);
    ASSERT_TRUE(eliMorning->shiftDTO->injectedNote);
    EXPECT_EQ(eliMorning->shiftDTO->injectedNote->note, QStringLiteral("Open the front registers"));
    // Noa's shift. Without an entry for her in the report, the 8 cannot have come from there.
    EXPECT_DOUBLE_EQ(rowOf(data.rosterShifts, 9103)->shiftDTO->weekHours, 8);
    EXPECT_DOUBLE_EQ(rowOf(data.rosterShifts, 9105)->shiftDTO->weekHours, 5) << "house shifts show scheduled hours";
    EXPECT_TRUE(eliMorning->hasPreConsent);
    EXPECT_TRUE(eliMorning->canEdit());
    EXPECT_FALSE(rowOf(data.rosterShifts, 9104)->canEdit()) << "the kitchen schedule is only saved";

    // Plans from the rules on the device: Kim follows the minors' rule, Mia's night earns a meal and two breaks.
    EXPECT_EQ(rowOf(data.rosterShifts, 9104)->shiftDTO->mbpCount->size(), 1u);
    EXPECT_EQ(rowOf(data.rosterShifts, 9107)->shiftDTO->mbpCount->size(), 2u);
    // A house shift has no plan at all, which is different from a plan that is present but empty.
    EXPECT_FALSE(rowOf(data.rosterShifts, 9105)->shiftDTO->mbpCount);

    // Employees: the inactive one is appended and marked; Kim turns 18 on the week's Monday, Lou a day later.
    ASSERT_TRUE(data.employees);
    EXPECT_EQ(data.employees->size(), 6u);
    EXPECT_TRUE(employeeOf(data, 509)->isScheduleInactiveCertificate);
    // On the eighteenth birthday itself an employee is no longer a minor; one day short of it
    // still is.
    EXPECT_FALSE(employeeOf(data, 504)->isMinor);
    EXPECT_TRUE(employeeOf(data, 505)->isMinor);
    // The break rule is kept apart from the age flag: Kim is not marked as a minor and still has
    // rule 42 as the default.
    EXPECT_EQ(employeeOf(data, 504)->defaultMbpRuleId, 42);
    const auto eli = employeeOf(data, 502);
    ASSERT_TRUE(eli->assignedJobs);
    ASSERT_EQ(eli->assignedJobs->size(), 1u) << "Eli cooks only from Tuesday";
    EXPECT_EQ(eli->assignedJobs->front()->jobID, 71);
    EXPECT_TRUE(eli->isVSLOptIn);
    // Eli, Noa and employee 501 give three different results. Missing consent and missing answers
    // are kept apart, and neither is read as a verdict on health.
    EXPECT_EQ(eli->assignedWellnessStatus, WellnessStatusAggregator::notSafeToWork);
    EXPECT_EQ(employeeOf(data, 503)->assignedWellnessStatus, WellnessStatusAggregator::noConsent);
    EXPECT_EQ(employeeOf(data, 501)->assignedWellnessStatus, WellnessStatusAggregator::noData);

    // The rest of the day.
    EXPECT_EQ(
        data.requiredEmployees, (RosterRequiredEmployees{{504}, RosterRequiredEmployees::Source::regularSchedule}));
    ASSERT_EQ(data.availabilityEmpMapping.at(502).size(), 2u);
    // An unavailable span is stored as the rest of its day: taking 8-17 out of 0-24 leaves two
    // ranges, so a single entry yields both.
    EXPECT_EQ(data.availabilityEmpMapping.at(502).front().ranges.size(), 2u) << "Monday 8-17 becomes 0-8 and 17-24";
    EXPECT_EQ(model->noticePeriod(), 14);
    EXPECT_EQ(model->availableSchedules()->size(), 1u);
    std::vector<std::int64_t> parts;
    for (const auto &part : model->dayPartsDataSource())
        parts.push_back(part->dayPartID);
    EXPECT_EQ(parts, (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(model->scheduleJobMapping()->at(31).size(), 2u);
}

TEST_F(RosterLoad, TheRequestsAskForTheWeekAndTheDay)
{
    // A Wednesday, so that the week's start and the day itself are different dates and a request
    // using the wrong one would show.
    loadDay(11);
    const auto week = sent("GET", QStringLiteral("/kv/rest/shifts/pending-shifts"));
    ASSERT_EQ(week.size(), 1);
    EXPECT_EQ(week.front().queryValue(u"start"), QStringLiteral("2026-03-09T00:00:00")) << "the store's Monday";
    // The end is exclusive: midnight of the next Monday, seven days after the start.
    EXPECT_EQ(week.front().queryValue(u"end"), QStringLiteral("2026-03-16T00:00:00"));
    EXPECT_EQ(week.front().queryValue(u"employeeId"), QStringLiteral("-1"));
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/scheduling/week-schedules-status/2026-03-11")).size(), 1);
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/new/dayNotes/7310/")).front().queryValue(u"endDate"),
        QStringLiteral("2026-03-11"));
    const auto dates = sent("GET", QStringLiteral("/kv/rest/client/job-effective-dates"));
    ASSERT_EQ(dates.size(), 1);
    // Counted from the 11th of March: 20 days to the end of March, 30 for April, 31 for May, 30
    // for June and 8 in July make 119.
    EXPECT_EQ(dates.front().queryValue(u"end"), QStringLiteral("2026-07-08")) << "119 days on";
    // This list and the next are alternatives: one is asked for and the other left alone, so an
    // employee is not required on both grounds.
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/employee/require-rs")).size(), 1);
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/employee/require-gfe")).size(), 0) << "396 wins over 397";
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/employee/hidden-peers")).size(), 0)
        << "the manager has no hidden peers";
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/shifts/shift-breaks")).size(), 0) << "the rules plan on the device";
}

TEST_F(RosterLoad, ALaterLoadMakesAnEarlierOnesResultStale)
{
    // Tuesday's week status answers late, so Tuesday's load finishes after Monday's.
    harness.server.addAsyncRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/scheduling/week-schedules-status/{date}"),
        [](const testserver::Request &request, testserver::Responder responder) {
            const QJsonObject week{{QStringLiteral("weekStartDate"), QStringLiteral("2026-03-09")},
                {QStringLiteral("forecastsExist"), false}, {QStringLiteral("statuses"), QJsonArray()}};
            // Only Tuesday's answer is held back, by 600 milliseconds. Monday's delay of 0 still
            // goes through the event loop, so both take the same route and differ in time alone.
            const int delay = request.param(QStringLiteral("date")) == QStringLiteral("2026-03-10") ? 600 : 0;
            // The responder is copied into the timer's callback because the route handler has
            // returned by the time the answer is sent. The lambda is mutable so that send() can be
            // called on that copy.
            QTimer::singleShot(
                delay, [responder, week]() mutable { responder.send(testserver::Response::json(week)); });
        },
        testserver::TestServer::Access::Protected);
    // Connected before either load starts, so that no publication can be missed.
    int published = 0;
    QObject::connect(model.get(), &RosterModel::dataChanged, [&published] { ++published; });
    // Both loads are started before either is awaited, so they overlap. The order of these two
    // calls, not the order in which they finish, decides which one counts as later.
    auto tuesday = model->loadRosterData(RefreshPolicy::reload, at(storeZone, 2026, 3, 10, 9));
    auto monday = model->loadRosterData(RefreshPolicy::reload, at(storeZone, 2026, 3, 9, 9));
    await(std::move(monday));
    // The overtaken load ends without an exception; it simply does not publish.
    await(std::move(tuesday));
    EXPECT_EQ(model->selectedDateString(), loadMondayText);
    EXPECT_EQ(model->data().day, loadMondayText) << "the later load's day, not the one that finished last";
    EXPECT_EQ(idsOf(model->data().rosterShifts).front(), 9101);
    // One signal for two loads. A second one would mean that the stale result had been shown, even
    // if only for a moment.
    EXPECT_EQ(published, 1);
}

TEST_F(RosterLoad, AFailedLoadKeepsTheLastPictureAndReportsTheFirstError)
{
    loadDay(9);
    const auto before = model->snapshot();
    // Set after the first load, so that there is a good picture to keep and only the second load
    // meets the failure.
    answerWith(QStringLiteral("/kv/rest/shifts/shift-notes"), 500);
    try {
        // Caught by hand rather than with EXPECT_THROW, because the status code has to be checked
        // as well.
        loadDay(10);
        FAIL() << "the features phase fails";
    } catch (const KVBasicError &e) {
        EXPECT_EQ(e.statusCode(), 500);
    }
    // After a failure the selected day and the day of the data can differ: here the 10th is
    // selected while the picture is still that of the 9th. Code that labels the data should go by
    // data().day.
    EXPECT_EQ(model->snapshot(), before);
    EXPECT_EQ(model->selectedDateString(), QStringLiteral("2026-03-10")) << "the new day is selected anyway";
}

TEST_F(RosterLoad, OptionalPartsThatFailDoNotFailTheLoad)
{
    answerWith(QStringLiteral("/kv/rest/new/preConsent/current-day-consents"), 500);
    answerWith(QStringLiteral("/kv/rest/client/break-rule-set"), 500);
    answerWith(QStringLiteral("/kv/rest/client/special-pay-template"), 503);
    answerWith(QStringLiteral("/kv/rest/employee/require-rs"), 500);
    // Completes without throwing although four requests fail. Each failure leaves its own part
    // absent, in contrast to the shift notes in the test above, whose failure ends the load.
    loadDay(9);
    const RosterData &data = model->data();
    EXPECT_FALSE(data.preConsentData);
    EXPECT_FALSE(data.mbpRuleSet);
    EXPECT_FALSE(rowOf(data.rosterShifts, 9107)->shiftDTO->mbpCount) << "no rule set: no plans";
    EXPECT_FALSE(data.specialPay);
    // A failed list gives no required employees, but the source is still named, so the result
    // differs from the seeded one only in the missing 504.
    EXPECT_EQ(data.requiredEmployees, (RosterRequiredEmployees{{}, RosterRequiredEmployees::Source::regularSchedule}));
}

// A store whose server plans the breaks: the week's planned breaks are asked for with the day, each shift
// shows its own (none planned: an empty plan, not none), the house shift none, and a failing list fails the load.
TEST_F(RosterLoad, AStoreWhoseServerPlansBreaksShowsEachShiftsPlannedBreaks)
{
    // With breakRules empty, these rules cannot plan anything on the device, so the break found
    // for 9104 below has to come from the server's list.
    const QJsonObject ruleSet{{QStringLiteral("id"), 4}, {QStringLiteral("companyId"), 31337},
        {QStringLiteral("nodeId"), 7}, {QStringLiteral("name"), QStringLiteral("Dock Road breaks")},
        {QStringLiteral("defaultRuleId"), 41}, {QStringLiteral("dateModified"), QStringLiteral("2026-02-02T09:00:00")},
        {QStringLiteral("applyToShifts"), true}, {QStringLiteral("stores"), QJsonArray{7310}},
        {QStringLiteral("breakRules"), QJsonArray()}};
    harness.server.addRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/client/break-rule-set"),
        [ruleSet](const testserver::Request &) { return testserver::Response::json(ruleSet); },
        testserver::TestServer::Access::Protected);
    loadDay(9);
    const auto asked = sent("GET", QStringLiteral("/kv/rest/shifts/shift-breaks"));
    ASSERT_EQ(asked.size(), 1);
    // One request carries a date within the week, not one request per shift.
    EXPECT_EQ(asked.front().queryValue(u"dateInWeek"), loadMondayText);
    const RosterData &data = model->data();
    // The optional list is copied out of the row, so it does not depend on the row staying in the
    // model.
    const auto planned = rowOf(data.rosterShifts, 9104)->shiftDTO->mbpCount;
    ASSERT_TRUE(planned);
    ASSERT_EQ(planned->size(), 1u);
    EXPECT_TRUE(planned->front()->shouldApplyToShift()) << "the server's break with its times";
    // This shift has two entries when the device plans from the seeded rules. Here the server
    // lists none for it, and the result is an empty plan.
    const auto unplanned = rowOf(data.rosterShifts, 9107)->shiftDTO->mbpCount;
    ASSERT_TRUE(unplanned);
    EXPECT_TRUE(unplanned->empty());
    EXPECT_FALSE(rowOf(data.rosterShifts, 9105)->shiftDTO->mbpCount) << "a house shift has no plan";

    // A failing break list is treated unlike a failing rule set, which merely leaves the plans
    // out: the load throws and the picture of the 9th stays.
    answerWith(QStringLiteral("/kv/rest/shifts/shift-breaks"), 500);
    EXPECT_THROW(loadDay(10), KVBasicError) << "the planned breaks are not optional";
    EXPECT_EQ(model->data().day, loadMondayText);
}

TEST_F(RosterLoad, ALoadOutlivingItsModelEndsAsCancelled)
{
    auto load = model->loadRosterData(RefreshPolicy::reload, at(storeZone, 2026, 3, 9, 9));
    // The load is started but not yet awaited, so the model goes away while it is in flight. The
    // caller still gets a definite end, an exception of its own type, and neither hangs nor
    // mistakes it for success.
    model.reset();
    EXPECT_THROW(await(std::move(load)), CancellationError) << "the caller hears that nobody is left to show it";
}

TEST_F(RosterLoad, WithoutADayTheWeekAndDayOfTodayAreLoaded)
{
    await(model->loadRosterData(RefreshPolicy::reload, std::nullopt));
    // Loading today does not select it: the selection stays empty, so "no day chosen" can still be
    // told apart from "today chosen".
    EXPECT_FALSE(model->selectedDate());
    EXPECT_FALSE(model->selectedDateString());
    const QString today = dateClientTz(storeZone).string(Instant::now());
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/scheduling/week-schedules-status/") + today).size(), 1);
    const auto week = sent("GET", QStringLiteral("/kv/rest/shifts/pending-shifts"));
    ASSERT_EQ(week.size(), 1);
    // The query value has the form 2026-03-09T00:00:00, and its first ten characters are the date.
    // The actual date depends on when the test runs, so the length of the week and its first
    // weekday are checked instead.
    const QDate start = QDate::fromString(week.front().queryValue(u"start")->left(10), Qt::ISODate);
    const QDate end = QDate::fromString(week.front().queryValue(u"end")->left(10), Qt::ISODate);
    EXPECT_EQ(start.daysTo(end), 7) << "the whole week, so its hours add up";
    // Qt counts weekdays from 1 for Monday.
    EXPECT_EQ(start.dayOfWeek(), 1);
}

TEST_F(RosterLoad, AFutureDayAsksTodaysWellnessAnswers)
{
    await(model->loadRosterData(RefreshPolicy::reload, std::nullopt));
    // A day far ahead of the first load's. The two requests are compared with each other and not
    // with fixed dates, because today changes from run to run.
    await(model->loadRosterData(RefreshPolicy::reload, at(storeZone, 2031, 1, 6, 9)));
    const auto asked = sent("GET", QStringLiteral("/kv/rest/wellness-survey/assessment-result"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].queryValue(u"start"), asked[0].queryValue(u"start")) << "never a range in the future";
    EXPECT_EQ(asked[1].queryValue(u"end"), asked[0].queryValue(u"end"));
}

TEST_F(RosterLoad, TheAvailabilityCalendarAsksBothDaysOrNeitherAndNeedsAList)
{
    const Instant monday = at(storeZone, 2026, 3, 9, 9);
    EXPECT_FALSE(await(model->availabilityCalendar(monday, monday)).empty());
    // back() takes the latest request, the one made by the call just above.
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/availability-calendar/")).back().queryValue(u"end"), loadMondayText);
    // The missing end also suppresses the start, so the server is not sent half a range.
    await(model->availabilityCalendar(monday, std::nullopt));
    const auto asked = sent("GET", QStringLiteral("/kv/rest/availability-calendar/")).back();
    EXPECT_FALSE(asked.queryValue(u"start")) << "a start without an end sends neither";
    EXPECT_FALSE(asked.queryValue(u"end"));

    // The later registration for the same method and path is the one that answers, so the same
    // call can be tried against two more replies.
    harness.server.addRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/availability-calendar/"),
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray()); },
        testserver::TestServer::Access::Protected);
    // An empty array is a valid answer: a calendar without entries, and no error.
    EXPECT_TRUE(await(model->availabilityCalendar(monday, monday)).empty());
    harness.server.addRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/availability-calendar/"),
        [](const testserver::Request &) { return testserver::Response::json(QJsonObject()); },
        testserver::TestServer::Access::Protected);
    EXPECT_ANY_THROW(await(model->availabilityCalendar(monday, monday))) << "an object is not an empty calendar";
}

TEST_F(RosterLoad, FailingInactiveEmployeesFailTheLoadBeforeTheStaffIsAsked)
{
    answerWith(QStringLiteral("/kv/rest/client/employees"), 500);
    EXPECT_THROW(loadDay(9), KVBasicError);
    const auto asked = sent("GET", QStringLiteral("/kv/rest/client/employees"));
    // The inactive and the active employees share one path and differ in the `active` query, so
    // the 500 would meet both. A single request with active=false shows that the load stopped at
    // the first.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front().queryValue(u"active"), QStringLiteral("false"));
}

TEST_F(RosterLoad, WithoutASessionTheStoreZoneIsTheServersAndNoNoticeApplies)
{
    loadDay(9);
    // Checked first so that the missing notice period below can be put down to the missing session
    // and not to the store's data.
    ASSERT_EQ(model->noticePeriod(), 14) << "the signed-in store grants the notice period";
    // An empty weak pointer stands for having no session; the auth and network objects are the
    // same ones the fixture uses.
    RosterModel sessionless(std::weak_ptr<AuthCacheLayer>(), auth, harness.network);
    EXPECT_EQ(sessionless.clientTimeZoneName(), QStringLiteral("America/Chicago"));
    // Half past midnight in Chicago is still the day before on the store's west coast.
    sessionless.setSelectedDate(at(QStringLiteral("America/Chicago"), 2026, 3, 10, 0, 30));
    // 00:30 on the 10th in Chicago is 22:30 on the 9th on the west coast, so the 10th here shows
    // that the text was built in Chicago's zone.
    EXPECT_EQ(sessionless.selectedDateString(), QStringLiteral("2026-03-10"));
    EXPECT_FALSE(sessionless.noticePeriod());
    // With no day given the range starts today, in the model's own zone. The 119 days are the span
    // that turned 2026-03-11 into 2026-07-08 in the requests test.
    const auto [from, to] = sessionless.dateQuery(std::nullopt, 119);
    const QDate today
        = QDate::fromString(dateClientTz(QStringLiteral("America/Chicago")).string(Instant::now()), Qt::ISODate);
    EXPECT_EQ(from, today.toString(Qt::ISODate));
    EXPECT_EQ(to, today.addDays(119).toString(Qt::ISODate));
}

TEST_F(RosterLoad, TheCompletionFormReportsOnceOnTheMainThread)
{
    std::vector<std::exception_ptr> reports;
    // The callback keeps a reference to `reports`, so the test has to wait for it before the
    // vector goes out of scope.
    model->loadRosterData(
        RefreshPolicy::reload, at(storeZone, 2026, 3, 9, 9), std::nullopt, [&reports](std::exception_ptr error) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            reports.push_back(error);
        });
    // Spinning lets the main thread process its events; simply blocking here would keep a report
    // meant for this thread from arriving.
    ASSERT_TRUE(spinUntil([&reports] { return !reports.empty(); }));
    // A null exception pointer means that the load succeeded.
    EXPECT_FALSE(reports.front());
    // Spins a little longer after the first report, so that a second one would have time to arrive
    // and be counted.
    spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(reports.size(), 1u);
}

/** Eli (502) signed in: the store hides peers from him, and so does the server. */
class EmployeeRosterLoad : public RosterStoreTest {
protected:
    // The account passed to the base class replaces the manager that the other tests sign in as;
    // the store and its seeded data stay the same.
    EmployeeRosterLoad() : RosterStoreTest(QStringLiteral("eli.roster"), QStringLiteral("Dock-4096")) {}
};

TEST_F(EmployeeRosterLoad, HiddenPeersNeverReachAnEmployeeWithoutTheRight)
{
    loadDay(9);
    const std::vector<std::int64_t> day = idsOf(model->data().rosterShifts);
    // The manager's Monday list without 9103. The other shifts are unaffected, so the filter goes
    // by employee and does not drop a whole section.
    EXPECT_EQ(day, (std::vector<std::int64_t>{9101, 9102, 9104, 9105, 9107})) << "Noa's shift is gone, Eli's own stay";
    // Asked once here and not at all for the manager, so the request itself depends on who is
    // signed in.
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/employee/hidden-peers")).size(), 1);
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/new/dayNotes/7310/")).size(), 0) << "notes need permission 400";

    // The server refuses them too: asked directly, its answer has no shift of Noa's.
    const auto answer = await(model->rosterWeekSchedule(RefreshPolicy::reload, at(storeZone, 2026, 3, 9, 9), 503));
    EXPECT_TRUE(answer.empty());
}

} // namespace
} // namespace kv::test
