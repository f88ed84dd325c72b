// The first-design offers model over fixed services: which offers make rows, in which order, what the
// job line shows without a cost, and what removing a row does to the screen's two flags.

#include "offerstestsupport.h"

#include "myschedule/myscheduleservice.h"
#include "offers/offeredshiftsviewmodel.h"
#include "services/estimatedearingsservice.h"
#include "uicomponents/alerts/alertpresenter.h"

#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Loads the offers model from fixed services, then removes or rejects rows and reads back the
// rows, flags and alerts. A row joins an active offer with its shift, the job and schedule names
// from this configuration, and an estimated cost when there is one. The table test builds new
// services and a new model for each case, while the failure test takes one model through a failed
// load, a good load and a refused answer. Both wait for the loaded signal before they touch the
// rows.
std::shared_ptr<ScheduleConfigDTO> offeredShiftsConfig()
{
    auto config = std::make_shared<ScheduleConfigDTO>();
    config->dayParts.push_back(scheduleDayPart(1, 6));
    auto job = std::make_shared<JobDTO>();
    job->jobID = 71;
    job->name = u"Cashier"_s;
    config->jobs.push_back(job);
    auto schedule = std::make_shared<ScheduleDTO>();
    schedule->scheduleID = 31;
    schedule->name = u"Front"_s;
    config->schedules.push_back(schedule);
    return config;
}

// One table entry: the offers and removals to apply, then the expected outcome. The order of
// offers matters because it settles ties, removals run in sequence and may repeat an id, and rows
// holds shift ids, not offer ids.
struct OfferedShiftsCase {
    const char *name;
    std::vector<OfferModelDTO> offers;
    std::vector<std::int64_t> removed;
    std::vector<std::int64_t> rows;
    bool updateScheduleNeeded;
    bool dismiss;
};

TEST(OfferedShiftsViewModel, RowsFollowTheActiveOffersByStartAndRemovalsSetTheFlags)
{
    // 502 and 503 start together, 501 a day later; 504 is offered but its offer is withdrawn, and 505 is
    // offered to the user but no longer open in the store.
    const MyScheduleServiceProtocol::Shifts shifts{scheduleShift(501, u"2026-03-04"_s, u"09:00"_s, 240, true, true),
        scheduleShift(502, u"2026-03-03"_s, u"16:00"_s, 240, true, true),
        scheduleShift(503, u"2026-03-03"_s, u"16:00"_s, 240, true, true),
        scheduleShift(504, u"2026-03-02"_s, u"08:00"_s, 240, true, true),
        scheduleShift(505, u"2026-03-02"_s, u"07:00"_s, 240, true, false)};
    // Sits on both sides of the limit for showing a cost: 0 for 501 leaves the job line bare,
    // while 1 for 503 is already enough. Each shift needs an entry, since the lookup below uses
    // at(), which throws on a missing key.
    const std::map<std::int64_t, std::int64_t> costs{{501, 0}, {502, 4250}, {503, 1}, {504, 900}, {505, 900}};

    // Shifts 502 and 503 both start at 16:00 on 3 March, so two cases differ in which of them is
    // offered first: 8003 before 8002 gives 503, 502, and the reverse gives 502, 503. Shift 501
    // ends up last both times, wherever its offer stood.
    for (const OfferedShiftsCase &c : {
             OfferedShiftsCase{"active_offers_of_offered_shifts_only",
                 {offerFor(8001, 501), offerFor(8004, 504, false), offerFor(8005, 505)}, {}, {501}, false, false},
             OfferedShiftsCase{"equal_starts_keep_offer_order",
                 {offerFor(8001, 501), offerFor(8003, 503), offerFor(8002, 502)}, {}, {503, 502, 501}, false, false},
             OfferedShiftsCase{"equal_starts_keep_the_other_order_too",
                 {offerFor(8002, 502), offerFor(8001, 501), offerFor(8003, 503)}, {}, {502, 503, 501}, false, false},
             OfferedShiftsCase{"an_unknown_id_changes_nothing", {offerFor(8001, 501), offerFor(8002, 502)}, {999},
                 {502, 501}, false, false},
             OfferedShiftsCase{"a_removed_row_asks_for_a_schedule_update", {offerFor(8001, 501), offerFor(8002, 502)},
                 {502}, {501}, true, false},
             OfferedShiftsCase{"the_last_row_gone_dismisses", {offerFor(8001, 501)}, {501, 501}, {}, true, true},
         }) {
        SCOPED_TRACE(c.name);
        auto schedule = std::make_shared<OfferedShiftsSchedule>();
        schedule->config = offeredShiftsConfig();
        // Fresh records each time: the cost is written into them.
        for (const ShiftDTOPtr &shift : shifts)
            schedule->shifts.push_back(std::make_shared<ShiftDTO>(*shift));
        auto earnings = std::make_shared<OfferedShiftsCosts>();
        earnings->costs = costs;
        auto offers = std::make_shared<FixedOffersService>();
        offers->offers = c.offers;
        OfferedShiftsViewModel::Dependencies deps;
        deps.auth = std::make_shared<OffersSession>();
        deps.offersService = offers;
        deps.myScheduleService = schedule;
        deps.estimatedEaringsService = earnings;
        OfferedShiftsViewModel model(deps, OffersDesignType::OfferedShiftsUI);
        // Attached before the load so that it sees rows being inserted and removed. In Fatal mode
        // a breach of the item model's signalling rules aborts the run, even though no expectation
        // here mentions it.
        QAbstractItemModelTester tester(model.models(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy loaded(&model, &OfferedShiftsViewModel::loaded);
        QSignalSpy dismissed(&model, &OfferedShiftsViewModel::dismissChanged);

        model.fetchModels();
        ASSERT_TRUE(loaded.wait(10000));
        // Nothing waits after this loop, so removeModel has to update the rows and both flags
        // before it returns.
        for (const std::int64_t id : c.removed)
            model.removeModel(id);

        std::vector<std::int64_t> ids;
        for (const OfferedShiftRow &row : model.rows()) {
            ids.push_back(row.shiftId);
            // Below 1 the text must end after the job name. Otherwise only the beginning is
            // compared, which leaves the format of the amount open.
            if (costs.at(row.shiftId) < 1)
                EXPECT_EQ(row.jobLocationCost, u"Front | Cashier"_s) << row.shiftId;
            else
                EXPECT_TRUE(row.jobLocationCost.startsWith(u"Front | Cashier | Estimated Earning "_s))
                    << row.jobLocationCost.toStdString();
        }
        EXPECT_EQ(ids, c.rows);
        EXPECT_EQ(model.updateScheduleNeeded(), c.updateScheduleNeeded);
        EXPECT_EQ(model.dismiss(), c.dismiss);
        // The last case removes 501 twice; the second removal finds no row and must not signal
        // again, so the count stays 1.
        EXPECT_EQ(dismissed.count(), c.dismiss ? 1 : 0);
    }
}

TEST(OfferedShiftsViewModel, AFailedLoadIsToldUnderErrorAndAFailedAnswerUnderShiftPickupKeepingTheRow)
{
    auto schedule = std::make_shared<OfferedShiftsSchedule>();
    schedule->config = offeredShiftsConfig();
    schedule->shifts = {scheduleShift(601, u"2026-03-04"_s, u"09:00"_s, 240, true, true)};
    auto offers = std::make_shared<FixedOffersService>();
    offers->offers = {offerFor(8601, 601)};
    offers->failLoads = true;
    AlertPresenter alerts;
    // No earnings service is set, yet the second load below is expected to make its row, so a
    // missing cost source must not hold rows back.
    OfferedShiftsViewModel::Dependencies deps;
    deps.auth = std::make_shared<OffersSession>();
    deps.offersService = offers;
    deps.myScheduleService = schedule;
    deps.alerts = &alerts;
    OfferedShiftsViewModel model(deps, OffersDesignType::PreapprovedOffersUI);
    QSignalSpy loaded(&model, &OfferedShiftsViewModel::loaded);

    // The first load fails: "Error" with the failure's own text, no rows, and no shift is asked for.
    model.fetchModels();
    ASSERT_TRUE(loaded.wait(10000));
    ASSERT_TRUE(alerts.isVisible());
    EXPECT_EQ(alerts.title(), u"Error"_s);
    EXPECT_EQ(alerts.message(), u"down"_s);
    EXPECT_TRUE(model.rows().isEmpty());
    // Zero shows that the offers are loaded first and that their failure ends the load before the
    // schedule is asked.
    EXPECT_EQ(schedule->shiftLoads, 0);
    // The first alert has to be closed here, or the later wait for a visible alert would succeed
    // at once on this old one.
    alerts.trigger(0);

    // A refused answer, a reject too, is told under "Shift Pickup"; the row stays and nothing is to reload.
    offers->failLoads = false;
    model.fetchModels();
    // The same spy serves both loads: wait looks for a new emission, so the one from the failed
    // load does not count.
    ASSERT_TRUE(loaded.wait(10000));
    ASSERT_EQ(model.rows().size(), 1);
    // The error carries the title "Error" itself, so seeing "Shift Pickup" below proves that the
    // model replaces the title and keeps only the message.
    offers->answerError = KVBasicError::genericError(u"The shift is no longer available."_s, u"Error"_s, std::nullopt);
    // Takes the shift id as text, 601, not the offer id 8601.
    model.reject(u"601"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 10000));
    EXPECT_EQ(alerts.title(), u"Shift Pickup"_s);
    EXPECT_EQ(alerts.message(), u"The shift is no longer available."_s);
    EXPECT_EQ(model.rows().size(), 1);
    EXPECT_FALSE(model.updateScheduleNeeded());
    EXPECT_FALSE(model.dismiss());
    alerts.trigger(0);
}

} // namespace
} // namespace kv::test
