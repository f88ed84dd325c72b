// The day's cards open the trade flows with what the card knows: the release gets the schedule and job
// of the shift, the swap the coworkers by name, the pick-up whose shift it is.

#include "app/modules/myschedule/myscheduletestsupport.h"

#include "myschedule/daydetails/myshiftcards.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/shiftitemtype.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv::test {
namespace {

/** Records the flows a card opens. */
class FlowRecorder final : public MyScheduleCoordinatorProtocol {
public:
    [[nodiscard]] bool isNewDesignEnabled() const override { return true; }
    // These overrides do nothing, so a card that called one of them would leave `opened` and the
    // other recorded fields as they were.
    void showBroadcastMessagesView(std::vector<BroadcastMessageDTO>) override {}
    void showSelectStoreView(bool) override {}
    void dismissModal() override {}
    void dismissView(bool) override {}

    void showReleaseFlow(std::shared_ptr<ShiftDTO> shift, QString dayPartName, QString scheduleName,
        QString timeInterval, std::shared_ptr<const JobDTO> job) override
    {
        opened = u"release"_qs;
        // The parameters share their names with the fields, so `this->` is needed to reach the
        // field.
        this->shift = std::move(shift);
        this->dayPartName = std::move(dayPartName);
        this->scheduleName = std::move(scheduleName);
        this->timeInterval = std::move(timeInterval);
        this->job = std::move(job);
    }
    void showPickupFlow(std::shared_ptr<ShiftDTO> shift, QString title) override
    {
        opened = u"pickup"_qs;
        this->shift = std::move(shift);
        this->title = std::move(title);
    }
    // The job list and the last string are left unnamed and are not recorded, so a test can check
    // only the shift and the two maps.
    void showSwapFlow(std::shared_ptr<ShiftDTO> shift, std::map<std::int64_t, QString> employeeNames,
        std::vector<std::shared_ptr<const JobDTO>>, std::map<std::int64_t, QString> dayPartNames, QString) override
    {
        opened = u"swap"_qs;
        this->shift = std::move(shift);
        names = std::move(employeeNames);
        dayParts = std::move(dayPartNames);
    }

    // Holds the latest flow only. Nothing resets these fields between calls: after a release and
    // then a swap, `opened` is "swap" while `job` and `scheduleName` still come from the release.
    QString opened;
    std::shared_ptr<ShiftDTO> shift;
    QString dayPartName, scheduleName, timeInterval, title;
    std::shared_ptr<const JobDTO> job;
    std::map<std::int64_t, QString> names;
    std::map<std::int64_t, QString> dayParts;
};

/** Job 71 "Barista", schedule 31 "Cafe", day part 1 "Morning", and Omar (81) and Priya (83). */
MyShiftDayData cardFlowData()
{
    auto config = std::make_shared<ScheduleConfigDTO>();
    auto job = std::make_shared<JobDTO>();
    job->jobID = 71;
    job->name = u"Barista"_qs;
    config->jobs.push_back(job);
    auto schedule = std::make_shared<ScheduleDTO>();
    schedule->scheduleID = 31;
    schedule->name = u"Cafe"_qs;
    config->schedules.push_back(schedule);
    auto part = std::make_shared<DayPartDTO>();
    part->dayPartID = 1;
    part->name = u"Morning"_qs;
    config->dayParts.push_back(part);
    MyShiftDayData data;
    data.config = config;
    // `std::tuple` deduces `const char *` for the literals, so both entries have one type despite
    // names of different length, which the braced list needs.
    for (const auto &[id, first, last] : {std::tuple(81, "Omar", "Haddad"), std::tuple(83, "Priya", "Nair")}) {
        auto e = std::make_shared<EmployeeDTO>();
        e->id = id;
        e->firstname = QString::fromLatin1(first);
        e->lastname = QString::fromLatin1(last);
        data.employees.push_back(e);
    }
    return data;
}

class CardFlows : public testing::Test {
protected:
    // The body runs after the member initialisers, so `recorder` already exists and `context` is
    // complete.
    CardFlows() { context.coordinator = recorder; }

    /** The first card of `row`, kept until the test ends. */
    ShiftCardViewModel &firstCard(const ShiftItemType &row)
    {
        // `make` hands back raw pointers, and each goes into a `unique_ptr` here. Cards are
        // appended, so a second call without clearing `cards` would still return the first call's
        // card.
        for (auto *card : MyShiftCards::make(row, cardFlowData(), context))
            cards.emplace_back(card);
        // gtest's `ASSERT_*` macros only work in functions returning void; an exception ends the
        // test as a failure and avoids `front()` on an empty vector.
        if (cards.empty())
            throw std::runtime_error("the row gave no card");
        return *cards.front();
    }

    std::shared_ptr<FlowRecorder> recorder = std::make_shared<FlowRecorder>();
    ShiftCardContext context{std::make_shared<FixedSession>(), nullptr, nullptr, {}, false};
    // Declared after `recorder` and `context`, so the cards are destroyed before either of them.
    std::vector<std::unique_ptr<ShiftCardViewModel>> cards;
    const DayPartDTOPtr morning = scheduleDayPart(1, 6);
};

TEST_F(CardFlows, RegularCardOpensReleaseAndSwapWithWhatItKnows)
{
    auto shift = scheduleShift(5001, u"2026-03-10"_qs, u"09:00"_qs, 480);
    // 42 is neither of the employees in `cardFlowData()`, so both coworkers are expected in the
    // swap below.
    shift->ownerID = 42;
    auto &card = firstCard(ShiftItemType::regular(morning, shift));

    card.trigger(ShiftCardViewModel::Action::Release);
    EXPECT_EQ(recorder->opened, u"release");
    // Compares pointers: the flow must get this very shift object, not an equal copy.
    EXPECT_EQ(recorder->shift, shift);
    EXPECT_EQ(recorder->dayPartName, u"Morning");
    EXPECT_EQ(recorder->scheduleName, u"Cafe");
    // Stops the test on a null job, before the next line dereferences it.
    ASSERT_TRUE(recorder->job);
    EXPECT_EQ(recorder->job->name, u"Barista");
    EXPECT_FALSE(recorder->timeInterval.isEmpty());

    card.trigger(ShiftCardViewModel::Action::Swap);
    EXPECT_EQ(recorder->opened, u"swap");
    // Compares the whole map, so a missing or an additional coworker fails too. Each name is first
    // and last name joined by a space, keyed by employee id.
    EXPECT_EQ(recorder->names, (std::map<std::int64_t, QString>{{81, u"Omar Haddad"_qs}, {83, u"Priya Nair"_qs}}));
    EXPECT_EQ(recorder->dayParts, (std::map<std::int64_t, QString>{{1, u"Morning"_qs}})) << "the store's day parts";
}

TEST_F(CardFlows, PickupCardNamesWhoseShiftItIs)
{
    struct Case {
        bool house;
        std::int64_t owner;
        QString title;
    };
    // Owner 83 is in the employee list and gives a name, the house shift gives a fixed title with
    // owner 0, and 999 matches nobody, so the title is empty.
    for (const auto &c :
        {Case{false, 83, u"Priya Nair"_qs}, Case{true, 0, u"House Shift"_qs}, Case{false, 999, QString()}}) {
        // Without this, `firstCard` would return the first round's card again and the second round
        // would see "Priya Nair" instead of "House Shift".
        cards.clear();
        auto shift = scheduleShift(5100, u"2026-03-10"_qs, u"10:00"_qs, 240, true);
        shift->house = c.house;
        shift->ownerID = c.owner;
        auto &card = firstCard(ShiftItemType::available(morning, {shift}));
        card.trigger(ShiftCardViewModel::Action::PickUp);
        EXPECT_EQ(recorder->opened, u"pickup");
        // Neighbouring cases expect different titles, so one left over from the round before fails
        // here. The owner id in the message tells which case it was.
        EXPECT_EQ(recorder->title, c.title) << c.owner;
    }
}

} // namespace
} // namespace kv::test
