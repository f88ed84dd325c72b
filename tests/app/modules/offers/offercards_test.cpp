// The pre-approved cards: which offers make a card, and how cards fall into store days.

#include "offerstestsupport.h"

#include "offers/preapprovedshiftcards.h"

#include "dto/calendar/storeformatters.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

std::shared_ptr<ScheduleConfigDTO> cardsConfig()
{
    auto config = std::make_shared<ScheduleConfigDTO>();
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

PreapprovedShiftCard cardAt(std::int64_t id, const QString &title, Instant date)
{
    PreapprovedShiftCard card;
    card.shiftId = id;
    card.dateTitle = title;
    card.date = date;
    return card;
}

std::vector<std::int64_t> idsOf(const PreapprovedShiftsDateSectionModel &section)
{
    std::vector<std::int64_t> ids;
    for (const auto &card : section.viewModels)
        ids.push_back(card.shiftId);
    return ids;
}

TEST(PreapprovedShiftCards, DaysRunByTheirEarliestShiftAndCardsByStartKeepingTies)
{
    const Instant tuesday = wallClock(scheduleZone, 2026, 3, 3, 10);
    const Instant monday = wallClock(scheduleZone, 2026, 3, 2, 18);
    const Instant mondayMorning = wallClock(scheduleZone, 2026, 3, 2, 9);
    const Instant now = wallClock(scheduleZone, 2026, 3, 1);
    const auto sections = PreapprovedShiftsDateSectionModel::groupBySection(
        {cardAt(1, u"Tue, Mar 3"_s, tuesday), cardAt(2, u"Mon, Mar 2"_s, monday),
            cardAt(3, u"Mon, Mar 2"_s, mondayMorning), cardAt(4, u"Mon, Mar 2"_s, monday)},
        now);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].title, u"Mon, Mar 2"_s);
    EXPECT_EQ(idsOf(sections[0]), (std::vector<std::int64_t>{3, 2, 4})) << "equal starts keep their offer order";
    EXPECT_EQ(sections[0].date(), mondayMorning);
    EXPECT_EQ(idsOf(sections[1]), (std::vector<std::int64_t>{1}));

    EXPECT_TRUE(PreapprovedShiftsDateSectionModel::groupBySection({}, now).empty());
    EXPECT_EQ(PreapprovedShiftsDateSectionModel(u"x"_s, {}, now).date(), now) << "an empty day counts as now";
}

TEST(PreapprovedShiftCards, AnOfferMakesACardOnlyWithItsShiftAndItsJob)
{
    auto session = std::make_shared<OffersSession>();
    const auto config = cardsConfig();
    const auto shift = scheduleShift(880013, u"2026-03-03"_s, u"16:00"_s, 240, true, true);
    const auto orphan = scheduleShift(880014, u"2026-03-03"_s, u"16:00"_s, 240, true, true, 99);
    const Instant now = wallClock(scheduleZone, 2026, 3, 1, 12);
    const OfferModelDTO offer = offerFor(8801, 880013, true, 2);

    EXPECT_FALSE(preapprovedShiftCard(nullptr, offer, config.get(), session, now)) << "no shift";
    EXPECT_FALSE(preapprovedShiftCard(shift.get(), offer, nullptr, session, now)) << "no configuration";
    EXPECT_FALSE(preapprovedShiftCard(orphan.get(), offer, config.get(), session, now)) << "a job the store lacks";

    const auto card = preapprovedShiftCard(shift.get(), offer, config.get(), session, now);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->shiftId, 880013);
    EXPECT_EQ(card->jobName, u"Cashier"_s);
    EXPECT_EQ(card->dateTitle, u"Tue, Mar 3"_s);
    EXPECT_EQ(card->date, wallClock(scheduleZone, 2026, 3, 3, 16));
    EXPECT_FALSE(card->timeInterval.isEmpty());
    const bool namesOthers = std::ranges::any_of(
        card->primaryListItems, [](const ListViewItem &item) { return item.description == u"2 others"_s; });
    EXPECT_TRUE(namesOthers) << "the offer says to how many others it went";

    // A shift whose times cannot be read is dated now, under today's title.
    const auto undated = scheduleShift(880015, QString(), QString(), 240, true, true);
    const auto today = preapprovedShiftCard(undated.get(), offer, config.get(), session, now);
    ASSERT_TRUE(today);
    EXPECT_EQ(today->date, now);
    EXPECT_EQ(today->dateTitle, u"Sun, Mar 1"_s);
}

} // namespace
} // namespace kv::test
