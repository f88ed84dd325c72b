// The pre-approved cards: which offers make a card, and how cards fall into store days.

#include "offerstestsupport.h"

#include "offers/preapprovedoffersviewmodel.h"
#include "offers/preapprovedshiftcards.h"

#include "shell/launch/appnotifications.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "mobilecore/util/notificationcenter.h"

#include "dto/calendar/storeformatters.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Checks the pre-approved cards from the plain functions up to the whole view model. Grouping gets
// hand-made cards, the card builder gets one shift and one offer, and the model runs over a world
// of fixed services. Tests set fields on those services, call the model, then wait on a signal or
// a polled condition before they read sections, alerts and counters. Shift ids tie an offer, its
// card and its answer together. The configuration built here knows job 71 and schedule 31, so a
// shift with another job gets no card.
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

// The title is not derived from the date, so the caller has to pass two that belong to the same
// day. The card's other fields keep their defaults.
PreapprovedShiftCard cardAt(std::int64_t id, const QString &title, Instant date)
{
    PreapprovedShiftCard card;
    card.shiftId = id;
    card.dateTitle = title;
    card.date = date;
    return card;
}

// Keeps the section's stored order, so comparing one vector checks which cards are there, how
// many, and in which order.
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
    // Tuesday's card goes in first, so Monday can only lead by its date. Cards 2 and 4 both start
    // at 18:00 with the 09:00 card 3 between them: sorting by start without disturbing ties gives
    // 3, 2, 4.
    const auto sections = PreapprovedShiftsDateSectionModel::groupBySection(
        {cardAt(1, u"Tue, Mar 3"_s, tuesday), cardAt(2, u"Mon, Mar 2"_s, monday),
            cardAt(3, u"Mon, Mar 2"_s, mondayMorning), cardAt(4, u"Mon, Mar 2"_s, monday)},
        now);
    // Asserted, not expected, because the lines below index both sections.
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].title, u"Mon, Mar 2"_s);
    EXPECT_EQ(idsOf(sections[0]), (std::vector<std::int64_t>{3, 2, 4})) << "equal starts keep their offer order";
    // The day takes 09:00 from card 3, not 18:00 from card 2, which came earlier in the input.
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
    // Differs from the shift above only in its id and in job 99, which the configuration does not
    // hold, so the refusal below can be put down to the job.
    const auto orphan = scheduleShift(880014, u"2026-03-03"_s, u"16:00"_s, 240, true, true, 99);
    const Instant now = wallClock(scheduleZone, 2026, 3, 1, 12);
    // The closing 2 is the number that returns in the card's list as "2 others".
    const OfferModelDTO offer = offerFor(8801, 880013, true, 2);

    // Each refusal changes one argument of the call that succeeds further down.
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
    // Searches the whole list, so the test does not depend on where the item stands among the
    // others.
    const bool namesOthers = std::ranges::any_of(
        card->primaryListItems, [](const ListViewItem &item) { return item.description == u"2 others"_s; });
    EXPECT_TRUE(namesOthers) << "the offer says to how many others it went";

    // A shift whose times cannot be read is dated now, under today's title.
    const auto undated = scheduleShift(880015, QString(), QString(), 240, true, true);
    // The offer still names shift 880013 while this shift is 880015, and a card is expected all
    // the same: the builder does not compare the two ids. Here now is noon on Sunday 1 March,
    // which gives both the date and the title.
    const auto today = preapprovedShiftCard(undated.get(), offer, config.get(), session, now);
    ASSERT_TRUE(today);
    EXPECT_EQ(today->date, now);
    EXPECT_EQ(today->dateTitle, u"Sun, Mar 1"_s);
}

/** The pre-approved model over fixed services, with what it posted and showed. */
struct PreapprovedWorld {
    // The dependencies share the service objects with the world, so a test can change offers or
    // errors after the model is built. The observer captures this, so the world must stay at one
    // address while it is registered.
    PreapprovedWorld()
    {
        schedule->config = cardsConfig();
        deps.auth = std::make_shared<OffersSession>();
        deps.offersService = offers;
        deps.myScheduleService = schedule;
        deps.notificationCenter = &center;
        deps.alerts = &alerts;
        center.observe(AppNotifications::scheduleChanged(), &center, [this](const Notification &) { ++posted; });
    }

    /** Runs the full load to its end. */
    bool load(PreapprovedOffersViewModel &model) const
    {
        // QSignalSpy::wait only counts emissions that come after it starts, so this relies on the
        // signal arriving through the event loop and not inside fetchData. The model must also
        // have stopped being busy by then.
        QSignalSpy loaded(&model, &PreapprovedOffersViewModel::loaded);
        model.fetchData();
        return loaded.wait(10000) && !model.request()->isBusy();
    }

    std::shared_ptr<OfferedShiftsSchedule> schedule = std::make_shared<OfferedShiftsSchedule>();
    std::shared_ptr<FixedOffersService> offers = std::make_shared<FixedOffersService>();
    NotificationCenter center;
    AlertPresenter alerts;
    // Holds plain pointers to the center and the alerts above, so a model built from it must go
    // before the world does. The tests declare the world first for that reason.
    PreapprovedOffersViewModel::Dependencies deps;
    // Counts schedule-changed notifications and is never reset, so a test that looks at a single
    // answer compares with a value taken beforehand.
    int posted = 0;
};

// Pointers, not references: the two outlive the check, which the test waits for.
QCoro::Task<void> preapprovedCheck(PreapprovedOffersViewModel *model, std::optional<bool> *shows)
{
    // The optional stays empty while the check runs, which lets the caller tell a finished false
    // from no result yet.
    auto check = model->shouldShowOfferedScreen();
    *shows = co_await std::move(check);
}

TEST(PreapprovedOffersModel, WithoutAnActiveOfferNothingMoreIsAskedAndAnUnmatchedOfferStillOpensTheScreen)
{
    struct Case {
        const char *name;
        std::vector<OfferModelDTO> offers;
        bool fails;
        bool shows;
    };
    // The first three cases end at the offers: none, an inactive one, a failed load. The last has
    // an active offer for 880099 while the schedule holds only 880013, so the screen is to open
    // although no card can be built.
    for (const Case &c :
        {Case{"none", {}, false, false}, Case{"only_inactive", {offerFor(1, 880013, false)}, false, false},
            Case{"load_fails", {offerFor(1, 880013)}, true, false},
            Case{"shift_not_offered_to_him", {offerFor(1, 880099)}, false, true}}) {
        SCOPED_TRACE(c.name);
        PreapprovedWorld w;
        w.schedule->shifts = {scheduleShift(880013, u"2026-03-03"_s, u"16:00"_s, 240, true, true)};
        w.offers->offers = c.offers;
        w.offers->failLoads = c.fails;
        PreapprovedOffersViewModel model(w.deps);
        std::optional<bool> shows;
        (void)preapprovedCheck(&model, &shows);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows.has_value(); }, 5000));
        EXPECT_EQ(*shows, c.shows);
        EXPECT_EQ(w.posted, 0) << "the check changes nothing";

        ASSERT_TRUE(w.load(model));
        EXPECT_TRUE(model.sectionModels().empty());
        // The flag does not simply mirror the empty section list checked above; in the next test
        // it turns true once an answer removes the last card.
        EXPECT_FALSE(model.isEmptyOffers()) << "a load that builds no card leaves it";
        EXPECT_FALSE(model.request()->hasError()) << "load failures are silent";
        EXPECT_FALSE(w.alerts.isVisible());
        // The count covers the check and the load together, so 1 means the shifts were asked for
        // once across both, and 0 means neither got past the offers.
        EXPECT_EQ(w.schedule->shiftLoads, c.shows ? 1 : 0);
        EXPECT_EQ(w.schedule->configLoads, c.shows ? 1 : 0);
    }
}

TEST(PreapprovedOffersModel, EachAnswerRemovesItsCardAndTellsTheScheduleOnceAFailureKeepsTheCard)
{
    PreapprovedWorld w;
    // The offers below name Tuesday 16:00, Tuesday 08:00 and Monday 18:00, the reverse of the
    // order the screen should show.
    w.schedule->shifts = {scheduleShift(880013, u"2026-03-03"_s, u"16:00"_s, 240, true, true),
        scheduleShift(880011, u"2026-03-03"_s, u"08:00"_s, 240, true, true),
        scheduleShift(880021, u"2026-03-02"_s, u"18:00"_s, 240, true, true)};
    w.offers->offers = {offerFor(1, 880013), offerFor(2, 880011), offerFor(3, 880021)};
    PreapprovedOffersViewModel model(w.deps);
    QSignalSpy answered(&model, &PreapprovedOffersViewModel::offerAnswered);
    ASSERT_TRUE(w.load(model));
    ASSERT_EQ(model.sectionModels().size(), 2u);
    EXPECT_EQ(model.sectionModels()[0].title, u"Mon, Mar 2"_s) << "the earliest day first";
    EXPECT_EQ(idsOf(model.sectionModels()[1]), (std::vector<std::int64_t>{880011, 880013})) << "by start";
    EXPECT_EQ(w.schedule->shiftLoads, 1);

    // A failed decline: the error shows, the card stays, nothing is posted or confirmed.
    w.offers->answerError
        = KVBasicError::genericError(u"The shift is no longer available."_s, u"Error"_s, std::nullopt);
    model.declineOffer(u"880021"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.alerts.isVisible(); }, 10000));
    EXPECT_EQ(w.alerts.title(), u"Error"_s);
    EXPECT_EQ(w.alerts.message(), u"The shift is no longer available."_s);
    EXPECT_TRUE(model.request()->hasError());
    // 880021 is Monday's only card, so a wrongly removed card would show here as one section
    // instead of two.
    EXPECT_EQ(model.sectionModels().size(), 2u);
    EXPECT_EQ(w.posted, 0);
    EXPECT_EQ(answered.count(), 0);
    // Closing the alert clears the model's error.
    w.alerts.trigger(0);
    EXPECT_FALSE(model.request()->hasError());

    // Answered one by one: each card goes and the schedule is told once per answer.
    w.offers->answerError.reset();
    // 880011 leaves 880013 on Tuesday, so both days remain; 880021 empties Monday and leaves one;
    // 880013 empties the last.
    for (const auto &[id, sections] :
        std::vector<std::pair<QString, std::size_t>>{{u"880011"_s, 2}, {u"880021"_s, 1}, {u"880013"_s, 0}}) {
        const int before = w.posted;
        model.acceptOffer(id);
        // The notification is the sign that the answer is finished: by then the busy state and the
        // sections must already be settled, as they are read without another wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.posted == before + 1; }, 10000)) << id.toStdString();
        EXPECT_FALSE(model.request()->isBusy());
        EXPECT_EQ(model.sectionModels().size(), sections) << id.toStdString();
        EXPECT_EQ(model.isEmptyOffers(), sections == 0);
    }
    EXPECT_EQ(answered.count(), 3);

    // An answer for a shift without a card still tells the schedule, and changes no section.
    model.acceptOffer(u"880077"_s);
    // Three answers posted before this one, so the total becomes 4; the refused decline added
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.posted == 4; }, 10000));
    EXPECT_TRUE(model.sectionModels().empty());
    EXPECT_TRUE(model.isEmptyOffers());
    // The service records refused answers too, so 880021 stands twice: first the failed decline,
    // then the acceptance.
    EXPECT_EQ(w.offers->answered, (std::vector<std::int64_t>{880021, 880011, 880021, 880013, 880077}));
}

} // namespace
} // namespace kv::test
