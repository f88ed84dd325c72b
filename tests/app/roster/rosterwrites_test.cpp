// Shift writes and the checks that need the server, over real HTTP against the seeded store:
// every change reaches the server once, failures are reported and retries create nothing twice.

#include "rostertestsupport.h"

#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/network/kvbasicerror.h"
#include "roster/rostermodelerror.h"
#include "roster/shiftconsentservice.h"

#include <QJsonDocument>

namespace kv::test {
namespace {

// The seeded week starts on this Monday. The same date therefore stands for the edited day in the
// save and repost paths and for the week in the status and post-schedules paths.
const QString mondayText = QStringLiteral("2026-03-09");
const QString tuesdayText = QStringLiteral("2026-03-10");

// The hour is read on the store's clock, so the instant falls on the store's Monday whatever zone
// the test machine runs in.
Instant mondayAt(int hour)
{
    return at(storeZone, 2026, 3, 9, hour);
}

/** A new shift of Eli's on a day, as the form makes it. */
ShiftDTOPtr newShift(const QString &day, const QString &start, std::int64_t role = 31, std::int64_t owner = 502)
{
    // Id 0 stands for a record the server has not numbered yet. A start of 18:00 with 240 minutes
    // ends at 22:00. The default role 31 is the Front schedule, which is already posted; role 32
    // is the kitchen, which is not.
    auto shift = makeShift(0, owner, day, start, 240, role, 1, 4);
    // The mark makes the row count as a change. Stored rows carry `created`, and a batch does not
    // post a schedule on account of those.
    shift->operationId = OperationStatusId::added;
    return shift;
}

/** The stored record of a shift, as the roster loaded it. */
ShiftDTOPtr storedShift(const RosterData &data, std::int64_t id)
{
    // The week's rows are there once a day has been loaded, so tests call loadDay first. The copy
    // keeps a test's edits out of the model's own records, and an unknown id gives null.
    for (const auto &row : data.weekRosterShifts)
        if (row.shiftDTO->shiftID == id)
            return std::make_shared<ShiftDTO>(*row.shiftDTO);
    return nullptr;
}

using RosterWrites = RosterStoreTest;

// One batch carries an edit, an addition and a removal. The test follows it from the single
// request body through the stored shifts to the posting calls made after the save.
TEST_F(RosterWrites, ABatchSaveSendsEveryChangeOnceAndPostsWhatIsNotPosted)
{
    loadDay(9);
    const auto before = storedShift(model->data(), 9101);
    auto edited = std::make_shared<ShiftDTO>(*before);
    // Only the copy moves to 08:00. `before` keeps the loaded start time and goes in as the
    // original the edit is compared with.
    edited->startTime = QStringLiteral("08:00");
    edited->operationId = OperationStatusId::edited;
    const auto removed = storedShift(model->data(), 9102);
    const auto added = newShift(mondayText, QStringLiteral("18:00"), 32);
    auto reason = std::make_shared<const ShiftEditReasonDTO>(
        ShiftEditReasonDTO{QStringLiteral("Cover"), EditReasonType::voluntary, QStringLiteral("SICK")});

    // The form lists the removed shift only beside the edit: it still reaches the server.
    await(model->batchUpdate({before, removed}, {edited, added}, {removed}, 502, mondayAt(9), reason));

    const auto batches = sent("POST", QStringLiteral("/kv/rest/shifts/v1/batch-update/2026-03-09/502"));
    ASSERT_EQ(batches.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(batches.front().body).object();
    // The list of new forms held two records, the edit and the addition; the third entry is the
    // removed shift, which the model adds itself.
    EXPECT_EQ(body.value(QStringLiteral("shifts")).toArray().size(), 3);
    EXPECT_EQ(body.value(QStringLiteral("editReason")).toObject().value(QStringLiteral("reasonCode")),
        QStringLiteral("SICK"));
    EXPECT_EQ(removed->operationId, OperationStatusId::created) << "the caller's removed record is not marked";

    // Read back from the store, not from the model, so the counts show what the server really
    // kept.
    const std::vector<std::int64_t> monday = storedOn(mondayText);
    EXPECT_EQ(std::count(monday.begin(), monday.end(), 9102), 0) << "deleted";
    EXPECT_EQ(monday.size(), 7u) << "one added, one deleted";
    for (const QJsonValue &v : store().shifts()) {
        if (v.toObject().value(QStringLiteral("id")).toInteger() == 9101) {
            EXPECT_EQ(v.toObject().value(QStringLiteral("startTime")), QStringLiteral("08:00"));
        }
    }

    // Kitchen (32) was only saved: it is posted for the week, then the day is reposted.
    const auto posts = sent("POST", QStringLiteral("/kv/rest/scheduling/post-schedules/2026-03-09"));
    ASSERT_EQ(posts.size(), 1);
    // Role 31 was changed as well but is posted already, so the body names 32 alone. The repost of
    // the day covers the changes to both.
    EXPECT_EQ(QJsonDocument::fromJson(posts.front().body).array(), (QJsonArray{32}));
    EXPECT_EQ(sent("POST", QStringLiteral("/kv/rest/scheduling/repost-schedules/2026-03-09")).size(), 1);
}

// A record that comes along unchanged must not publish a schedule the manager has not posted yet.
// The edit in the same batch still has to trigger the repost.
TEST_F(RosterWrites, AnUnchangedShiftRidingInABatchNeverPostsItsSchedule)
{
    loadDay(9);
    // Eli's front shift is edited; the kitchen shift (not posted) only travels with the batch, unchanged.
    auto edited = storedShift(model->data(), 9101);
    edited->startTime = QStringLiteral("08:30");
    edited->operationId = OperationStatusId::edited;
    // The copy keeps its stored mark and is passed both as original and as new form, which is how
    // a shift travels without being a change.
    const auto kitchen = storedShift(model->data(), 9104);
    ASSERT_TRUE(kitchen);
    await(model->batchUpdate({kitchen}, {edited, kitchen}, {}, 502, mondayAt(9), nullptr));
    ASSERT_EQ(sent("POST", QStringLiteral("/kv/rest/shifts/v1/batch-update/2026-03-09/502")).size(), 1);
    EXPECT_TRUE(sent("POST", QStringLiteral("/kv/rest/scheduling/post-schedules/2026-03-09")).isEmpty())
        << "the kitchen was not changed: it is not posted on the manager's behalf";
    EXPECT_EQ(sent("POST", QStringLiteral("/kv/rest/scheduling/repost-schedules/2026-03-09")).size(), 1);
}

// Saving comes before posting, so a refused save must end the call there. The second attempt uses
// the same record and also shows how a missing reason is written.
TEST_F(RosterWrites, ABatchWithoutAReasonLeavesTheKeyOutAndAFailureSkipsThePosting)
{
    loadDay(9);
    // One refusal is queued: the first save fails and the next one is accepted without resetting
    // the store.
    store().refuseBatchSaves(1);
    const auto edited = storedShift(model->data(), 9101);
    edited->operationId = OperationStatusId::edited;
    EXPECT_THROW(await(model->batchUpdate({}, {edited}, {}, 502, mondayAt(9), nullptr)), KVBasicError);
    EXPECT_TRUE(sent("POST", QStringLiteral("/kv/rest/scheduling/repost-schedules/2026-03-09")).isEmpty());
    await(model->batchUpdate({}, {edited}, {}, 502, mondayAt(9), nullptr));
    const auto batches = sent("POST", QStringLiteral("/kv/rest/shifts/v1/batch-update/2026-03-09/502"));
    // The refused request counts too. `back()` below is therefore the accepted one.
    ASSERT_EQ(batches.size(), 2);
    // The key must be absent altogether; a null value under it would fail this check.
    EXPECT_FALSE(QJsonDocument::fromJson(batches.back().body).object().contains(QStringLiteral("editReason")));
}

// Creates go out one per shift, so a call can be stored in part. The same three records are passed
// to both attempts, and the second must leave alone those the first one stored.
TEST_F(RosterWrites, ACreateThatFailsHalfwayReportsItAndARetryCreatesOnlyWhatIsMissing)
{
    loadDay(9);
    // The refusal is tied to the start time, so it hits the middle shift. That shows whether the
    // one after it is still sent.
    store().refuseCreates(QStringLiteral("13:00"), 1);
    const std::vector<ShiftDTOPtr> shifts{newShift(tuesdayText, QStringLiteral("06:00")),
        newShift(tuesdayText, QStringLiteral("13:00")), newShift(tuesdayText, QStringLiteral("18:00"))};
    try {
        await(model->create(shifts, at(storeZone, 2026, 3, 10, 9)));
        // FAIL records the failure and returns from the test; it throws nothing, so the handler
        // below cannot swallow it.
        FAIL() << "the refused create is reported";
    } catch (const KVBasicError &e) {
        EXPECT_EQ(e.statusCode(), 500);
    }
    // The day held 9108 before. The shifts at 06:00 and 18:00 were stored around the refused one,
    // which makes three.
    EXPECT_EQ(storedOn(tuesdayText).size(), 3u) << "9108 and the two that were stored";
    // A day that is stored in part is not reposted. The repost waits for the attempt in which
    // every create succeeds.
    EXPECT_TRUE(sent("POST", QStringLiteral("/kv/rest/scheduling/repost-schedules/2026-03-10")).isEmpty());

    await(model->create(shifts, at(storeZone, 2026, 3, 10, 9)));
    EXPECT_EQ(storedOn(tuesdayText).size(), 4u) << "each new shift once";
    EXPECT_EQ(sent("POST", QStringLiteral("/kv/rest/shifts")).size(), 4) << "three, then the refused one again";
    EXPECT_EQ(sent("POST", QStringLiteral("/kv/rest/scheduling/repost-schedules/2026-03-10")).size(), 1);
    EXPECT_TRUE(sent("POST", QStringLiteral("/kv/rest/scheduling/post-schedules/2026-03-09")).isEmpty())
        << "the front schedule is posted already";
}

// No day is loaded here. An empty list skips the creates but not the steps around them: the week's
// status is still asked for first and the day is still reposted.
TEST_F(RosterWrites, ACreateOfNothingStillValidatesAndReposts)
{
    await(model->create({}, mondayAt(9)));
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/scheduling/week-schedules-status/2026-03-09")).size(), 1);
    EXPECT_TRUE(sent("POST", QStringLiteral("/kv/rest/shifts")).isEmpty());
    EXPECT_EQ(sent("POST", QStringLiteral("/kv/rest/scheduling/repost-schedules/2026-03-09")).size(), 1);
}

TEST_F(RosterWrites, UpdateAndDeleteSendOneRequestEach)
{
    loadDay(9);
    // Two separate copies are needed. With one shared record the new duration would show in the
    // original as well, and the update would have nothing to compare.
    auto shift = storedShift(model->data(), 9104);
    const auto original = storedShift(model->data(), 9104);
    shift->duration = 180;
    await(model->update(shift, original, mondayAt(9)));
    EXPECT_EQ(sent("PUT", QStringLiteral("/kv/rest/shifts/9104")).size(), 1);
    await(model->delete_(shift, mondayAt(9)));
    EXPECT_EQ(sent("DELETE", QStringLiteral("/kv/rest/shifts/9104")).size(), 1);
    const std::vector<std::int64_t> monday = storedOn(mondayText);
    EXPECT_EQ(std::count(monday.begin(), monday.end(), 9104), 0);
    // The second delete still goes to the server, which no longer has the shift. Its error reaches
    // the caller and is not taken as success.
    EXPECT_THROW(await(model->delete_(shift, mondayAt(9))), KVBasicError) << "a shift gone already";
}

TEST_F(RosterWrites, ASchedulePendingARepostRefusesTheWriteBeforeAnythingIsSent)
{
    // This answer takes the place of the seeded status route and must be in place before the first
    // write asks for it. It gives role 31 a pending repost date and does not mention role 32 at
    // all.
    harness.server.addRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/scheduling/week-schedules-status/{date}"),
        [](const testserver::Request &) {
            return testserver::Response::json(
                QJsonObject{{QStringLiteral("weekStartDate"), QStringLiteral("2026-03-09")},
                    {QStringLiteral("forecastsExist"), false},
                    {QStringLiteral("statuses"),
                        QJsonArray{QJsonObject{{QStringLiteral("roleId"), 31}, {QStringLiteral("status"), 100},
                            {QStringLiteral("pendingRepostSince"), QStringLiteral("2026-03-08")},
                            {QStringLiteral("submitDatetime"), QString()}, {QStringLiteral("statusSince"), QString()},
                            {QStringLiteral("employeeId"), 501}}}}});
        },
        testserver::TestServer::Access::Protected);
    loadDay(9);
    try {
        await(model->create({newShift(mondayText, QStringLiteral("18:00"))}, mondayAt(9)));
        FAIL() << "refused";
    } catch (const RosterModelError &e) {
        EXPECT_EQ(e.kind(), RosterModelError::Case::saveScheduleWithPendingState);
        // The status answer holds just the role id; the name comes from the roster data, which is
        // why the day is loaded before the write.
        EXPECT_EQ(e.scheduleName(), QStringLiteral("Front"));
    }
    // The refusal comes from the model's own check, so the server has not seen a single create.
    EXPECT_TRUE(sent("POST", QStringLiteral("/kv/rest/shifts")).isEmpty());
    // The check looks at the schedules of the shifts being written. Role 32 has nothing pending,
    // so its shift passes although role 31 is still blocked.
    EXPECT_NO_THROW(await(model->create({newShift(mondayText, QStringLiteral("18:00"), 32)}, mondayAt(9))))
        << "another schedule's shifts may still be written";
}

// The answer is split into the day before, the selected day and the day after. It needs the loaded
// roster, and a day without shifts is left unset.
TEST_F(RosterWrites, RelatedShiftsAreTheEmployeesPostedRowsAroundTheDay)
{
    EXPECT_THROW(await(model->loadRelatedShifts(502, at(storeZone, 2026, 3, 10, 9))), CacheableError)
        << "before the roster has loaded";
    EXPECT_EQ(sent("GET", QStringLiteral("/kv/rest/shifts/posted")).size(), 1) << "the request went out first";

    loadDay(9);
    const RelatedShifts related = await(model->relatedShifts(502, at(storeZone, 2026, 3, 10, 9)));
    ASSERT_TRUE(related.prevDayShifts);
    EXPECT_EQ(idsOf(*related.prevDayShifts), (std::vector<std::int64_t>{9101, 9102}));
    ASSERT_TRUE(related.selectedDayShifts);
    EXPECT_EQ(idsOf(*related.selectedDayShifts), (std::vector<std::int64_t>{9108}));
    EXPECT_FALSE(related.nextDayShifts) << "no shift on Wednesday: none, not empty";
    // The failed call at the top left a request of its own, so the latest one is taken.
    const auto asked = sent("GET", QStringLiteral("/kv/rest/shifts/posted")).back();
    // For 10 March the range runs from midnight on the 9th to midnight on the 12th. That is three
    // whole days, the end being the midnight after the last of them.
    EXPECT_EQ(asked.queryValue(u"start"), QStringLiteral("2026-03-09T00:00:00")) << "store midnights";
    EXPECT_EQ(asked.queryValue(u"end"), QStringLiteral("2026-03-12T00:00:00"));
}

// The check compares the rows of an edit with the employee's other rows of the day. Sharing an end
// and a start is allowed, and a real overlap is reported with the rows it hits.
TEST_F(RosterWrites, OverlapsWithTheEmployeesOtherShiftsAreRefused)
{
    loadDay(9);
    // The lambda runs at once, so `eliRows` is a fixed copy of the loaded day's rows: 9101 in the
    // morning and 9102 in the afternoon.
    const auto eliRows = [this] {
        std::vector<RosterShiftViewModel> rows;
        for (const auto &row : model->data().rosterShifts)
            if (row.shiftDTO->ownerID == 502)
                rows.push_back(row);
        return rows;
    }();
    ASSERT_EQ(eliRows.size(), 2u);
    // Moving the morning shift to end at 13:00 touches the afternoon one: allowed.
    auto touching = std::make_shared<ShiftDTO>(*eliRows[0].shiftDTO);
    auto overlapping = std::make_shared<ShiftDTO>(*eliRows[0].shiftDTO);
    // From 09:00, 300 minutes reach 14:00, one hour into the shift that starts at 13:00.
    overlapping->duration = 300;
    // The rows are built from the loaded config and employees, as for the roster itself. Both are
    // dereferenced here, so this works after loadDay and not before.
    const auto rowsOfEdit = [&](ShiftDTOPtr shift) {
        return RosterShiftViewModel::instance(
            RosterShiftViewModel::Context{*model->data().config, *model->data().employees, std::nullopt, std::nullopt,
                std::nullopt, storeZone, true},
            {shift});
    };
    EXPECT_NO_THROW((void)model->checkForOverlaps(rowsOfEdit(touching), eliRows, mondayAt(9)))
        << "the row being edited is compared in its new form only";
    try {
        (void)model->checkForOverlaps(rowsOfEdit(overlapping), eliRows, mondayAt(9));
        FAIL() << "09:00-14:00 overlaps 13:00-17:00";
    } catch (const RosterModelError &e) {
        EXPECT_EQ(e.kind(), RosterModelError::Case::overlaps);
        // The list passed in also contains 9101 in its stored form. It must not be reported,
        // because it is the very shift being edited.
        EXPECT_EQ(idsOf(e.shiftsVM()), (std::vector<std::int64_t>{9102}));
        EXPECT_EQ(e.date(), mondayText);
    }
}

// New shifts have no ids, yet their costs must be matched to them. The model gives them temporary
// negative ids, uses these for the cost and premium requests, and drops them once the edit is
// stored.
TEST_F(RosterWrites, CostAndPredictabilityPayOfAnEditWithNewShifts)
{
    loadDay(9);
    const auto first = newShift(mondayText, QStringLiteral("18:00"));
    const auto second = newShift(mondayText, QStringLiteral("20:00"));
    const auto kept = storedShift(model->data(), 9101);
    auto rows
        = RosterShiftViewModel::instance(RosterShiftViewModel::Context{*model->data().config, *model->data().employees,
                                             std::nullopt, std::nullopt, std::nullopt, storeZone, true},
            {kept, first, second});
    const auto costed = await(model->updatedShiftCost(rows, nullptr));
    ASSERT_TRUE(costed);
    ASSERT_EQ(costed->size(), 3u);
    // Ids are given in row order and count downwards, so they differ from each other and from the
    // positive ids of stored shifts. The kept shift 9101 gets none.
    EXPECT_EQ(model->justCreatedShiftsIDs(), (std::vector<std::int64_t>{-1, -2}));
    EXPECT_EQ((*costed)[1]->shiftID, -1);
    // 240 minutes at 25 each make 6000.
    EXPECT_EQ((*costed)[1]->totalCost, 240 * 25) << "the server's answer";
    EXPECT_EQ(first->shiftID, 0) << "the form's records are not numbered";

    const auto removed = storedShift(model->data(), 9102);
    // The costed list, now with its negative ids, goes in together with the added rows, so each
    // premium can be tied to its new shift.
    const auto premiums = await(
        model->predictabilityPay(costed, {rows[1], rows[2]}, std::vector<ShiftDTOPtr>{removed}, rows[0].employee));
    ASSERT_TRUE(premiums);
    EXPECT_EQ(premiums->size(), 3u) << "two added, one deleted";
    // The deletion is marked on a copy; the caller's record stays as loaded and can still be used
    // if the edit is given up.
    EXPECT_EQ(removed->operationId, OperationStatusId::created);

    // With nothing costed, added or removed there is nothing to ask. The answer is unset, and the
    // request count below stays at the one from the call before.
    const auto nothing = await(model->predictabilityPay(std::nullopt, {}, std::nullopt, rows[0].employee));
    EXPECT_FALSE(nothing);
    EXPECT_EQ(sent("POST", QStringLiteral("/kv/rest/shifts/predictability-pay/costs")).size(), 1);

    await(model->create({first, second}, mondayAt(9)));
    EXPECT_TRUE(model->justCreatedShiftsIDs().empty()) << "a stored edit ends the temporary ids";
}

TEST_F(RosterWrites, RuleChecksSendCopiesAndReturnTheAnswers)
{
    loadDay(9);
    const auto added = newShift(mondayText, QStringLiteral("18:00"));
    const auto server = storedShift(model->data(), 9101);
    // A copy with the same content as the server's record: it is sent along and still gets an
    // answer, hence two answers for one real change.
    const auto unchanged = std::make_shared<ShiftDTO>(*server);
    const auto answers = await(model->checkShiftsConsentViolations({added, unchanged}, {}, {server}));
    ASSERT_EQ(answers.size(), 2u);
    const auto kind = ShiftConsentService().resolve(answers);
    EXPECT_EQ(kind, (ShiftConsentType{ShiftConsentType::PredictabilityPay{12.5}}));

    // From 16:00, 300 minutes run until 21:00 on Wednesday. For this employee the server answers
    // with the daily hours rule.
    auto lou = newShift(QStringLiteral("2026-03-11"), QStringLiteral("16:00"), 32, 505);
    lou->duration = 300;
    const auto minors = await(model->loadMinorRulesViolations({lou}));
    ASSERT_EQ(minors.size(), 1u);
    EXPECT_EQ(minors.front().violatedRules, (std::vector{ViolatedRulesDTO::RuleType::nonSessionDailyMaxHours}));
}

TEST_F(RosterWrites, TheNewShiftTemplateStartsAtTheSelectedTime)
{
    loadDay(9);
    EmployeeDTOPtr mia;
    for (const auto &e : *model->data().employees)
        if (e->id == 501)
            mia = e;
    ASSERT_TRUE(mia);
    // The template takes its day and hour from the loaded selection, Monday at 9, and its job and
    // schedule from the employee. One without either gets no template, as the last check shows.
    const auto rows = model->defaultShiftVM(*mia);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const ShiftDTO &shift = *rows->front().shiftDTO;
    EXPECT_EQ(shift.startDate, mondayText);
    EXPECT_EQ(shift.startTime, QStringLiteral("09:00"));
    EXPECT_EQ(shift.duration, 60);
    EXPECT_EQ(shift.dayPartID, 1);
    EXPECT_EQ(shift.clientID, 7310);
    EXPECT_EQ(shift.locationID, -1);
    EXPECT_FALSE(shift.house);
    EXPECT_FALSE(model->defaultShiftVM(*makeEmployee(1, QStringLiteral("Nobody")))) << "no jobs or schedules";
}

TEST_F(RosterWrites, MealBreakInputsForTheOlderScreensArriveOnTheMainThread)
{
    // Unset means the callback has not run; false means it ran without a rule set. A plain bool
    // could not tell these apart.
    std::optional<bool> ruleSetLoaded;
    model->loadMBPForInjection(RefreshPolicy::reload, mondayAt(9),
        [&ruleSetLoaded](std::exception_ptr error, std::shared_ptr<const BreakRuleSet> ruleSet,
            std::optional<RosterModel::ShiftBreaks> breaks, std::optional<RosterModel::BreakRuleMappings> mapping) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            EXPECT_FALSE(error);
            EXPECT_FALSE(breaks) << "the device plans: no breaks asked";
            EXPECT_TRUE(mapping);
            ruleSetLoaded = ruleSet != nullptr;
        });
    // The callback arrives through the event loop, so the test has to run it. The wait also keeps
    // the captured local alive until the call is over.
    ASSERT_TRUE(spinUntil([&] { return ruleSetLoaded.has_value(); }));
    EXPECT_TRUE(*ruleSetLoaded);

    bool called = false;
    model->loadMBPForInjection(RefreshPolicy::reload, mondayAt(9),
        [&called](std::exception_ptr, std::shared_ptr<const BreakRuleSet>, std::optional<RosterModel::ShiftBreaks>,
            std::optional<RosterModel::BreakRuleMappings>) { called = true; });
    // The model is dropped before the event loop runs again, so the queued work finds it gone. The
    // time spent in the loop afterwards gives a stray callback the chance to show itself.
    model.reset();
    spinFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(called) << "a model gone before the work starts calls nobody";
}

} // namespace
} // namespace kv::test
