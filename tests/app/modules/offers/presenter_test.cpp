// The offers presenter: who is checked, which design opens, and that one run presents at most once.

#include "offerstestsupport.h"

#include "offers/offeredshiftspresenter.h"
#include "offers/offeredshiftsviewmodel.h"

#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "mobilecore/util/notificationcenter.h"
#include "shell/launch/appnotifications.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

/** The presenter's session and sheets, recording what it presents and closes. */
class PresenterEnvironment final : public OfferedShiftsEnvironment {
public:
    std::shared_ptr<AuthorizationProtocol> auth() override { return session; }
    bool isNewDesign() override { return newDesign; }
    PreapprovedOffersViewModel::Dependencies dependencies() override
    {
        // The fields are read at the time of this call, so a test has to set schedule and center
        // before the check; left alone, both go out as null.
        PreapprovedOffersViewModel::Dependencies deps;
        deps.auth = session;
        deps.offersService = offers;
        deps.myScheduleService = schedule;
        deps.notificationCenter = center;
        return deps;
    }
    // Only records: nothing opens here. pages keeps every presentation, so a repeated one shows in
    // its size, while lastProperties holds just the latest.
    void present(const QUrl &page, const QVariantMap &properties, QObject *) override
    {
        pages.push_back(page);
        lastProperties = properties;
    }
    void dismiss() override
    {
        ++dismissals;
        // A copy of the count at the moment of closing fixes the order of events: 0 here with
        // posted at 1 later means the post came after the close.
        postedAtDismissal = posted;
    }

    std::shared_ptr<OffersSession> session = std::make_shared<OffersSession>();
    std::shared_ptr<FixedOffersService> offers = std::make_shared<FixedOffersService>();
    bool newDesign = true;
    std::vector<QUrl> pages;
    QVariantMap lastProperties;
    int dismissals = 0;
    std::shared_ptr<OfferedShiftsSchedule> schedule;
    NotificationCenter *center = nullptr;
    // Raised by the observer a test registers, not by this class; without such an observer it
    // stays 0.
    int posted = 0;
    // Starts at -1 so that a test expecting 0 also fails when dismiss() was never reached.
    int postedAtDismissal = -1;
};

struct PresenterWorld {
    /** Calls the check and lets its load end. */
    void check()
    {
        // The load counter is compared right after the call, so this relies on a load being
        // counted before the call returns. A check that asks for nothing costs no wait.
        const int before = env->offers->loads;
        presenter->presentOfferedShiftsIfNeeded();
        if (env->offers->loads > before)
            QTest::qWait(50);
    }

    // env has to stay above presenter: members are initialised in the order of declaration, and
    // the presenter is built from env.
    std::shared_ptr<PresenterEnvironment> env = std::make_shared<PresenterEnvironment>();
    std::unique_ptr<OfferedShiftsPresenter> presenter = std::make_unique<OfferedShiftsPresenter>(env);
};

TEST(OfferedShiftsPresenter, WithoutTheStoresOffersRightNothingIsAsked)
{
    PresenterWorld w;
    w.env->session->clientPermissions.clear();
    // The employee gets the very right the store lacks and an active offer is waiting, so a
    // presenter reading the wrong permission set would load and fail the test.
    w.env->session->employeePermissions.insert(static_cast<std::int64_t>(KV_PERM::offeredShifts));
    w.env->offers->offers = {offerFor(1, 10)};
    w.check();
    EXPECT_EQ(w.env->offers->loads, 0) << "the right is the store's, not the employee's";
    EXPECT_TRUE(w.env->pages.empty());
}

TEST(OfferedShiftsPresenter, TwoQuickCallsLoadAndPresentOnce)
{
    PresenterWorld w;
    w.env->offers->offers = {offerFor(1, 10)};
    w.presenter->presentOfferedShiftsIfNeeded();
    EXPECT_TRUE(w.presenter->isProcessing()) << "set by the call, before the load answers";
    // No event loop runs between the two calls, so the second one meets the first still in
    // progress and has to be dropped.
    w.presenter->presentOfferedShiftsIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.env->pages.empty(); }, 5000));
    // The first page ends the wait above at once; the extra 50 ms give a second load or page the
    // time to appear before the counts are read.
    QTest::qWait(50);
    EXPECT_EQ(w.env->offers->loads, 1);
    EXPECT_EQ(w.env->pages.size(), 1u);
    EXPECT_TRUE(w.presenter->hasAutoCheckedSinceActive());
    EXPECT_FALSE(w.presenter->isProcessing());

    // The new offer gives a further load something to show, so an unchanged count comes from the
    // presenter refusing to ask and not from an empty answer.
    w.env->offers->offers.push_back(offerFor(2, 11));
    w.check();
    EXPECT_EQ(w.env->offers->loads, 1) << "a run presents at most once, whatever arrives later";
}

TEST(OfferedShiftsPresenter, NoActiveOfferShowsNothingAndIsNotAskedAgain)
{
    struct Case {
        const char *name;
        std::vector<OfferModelDTO> offers;
        bool fails;
    };
    // Three ways to end up with nothing to show: an empty list, an offer that is not active, and
    // an active offer whose load fails.
    for (const Case &c : {Case{"none", {}, false}, Case{"only_inactive", {offerFor(1, 10, false)}, false},
             Case{"load_fails", {offerFor(1, 10)}, true}}) {
        for (const bool newDesign : {true, false}) {
            PresenterWorld w;
            w.env->newDesign = newDesign;
            w.env->offers->offers = c.offers;
            w.env->offers->failLoads = c.fails;
            w.check();
            // The second check must not load, although hasAutoCheckedSinceActive() is still false
            // afterwards. That flag therefore marks a presentation, and something else in the
            // presenter remembers that the question was asked.
            w.check();
            EXPECT_EQ(w.env->offers->loads, 1) << c.name << newDesign;
            EXPECT_TRUE(w.env->pages.empty()) << c.name << newDesign;
            EXPECT_FALSE(w.presenter->hasAutoCheckedSinceActive()) << c.name;
        }
    }
}

TEST(OfferedShiftsPresenter, TheDesignFollowsTheNewScheduleAndThenThePreapprovedSwitch)
{
    struct Case {
        bool newDesign;
        std::optional<bool> preapprovedSwitch;
        QUrl page;
        OffersDesignType design;
    };
    // With the new design the page is the same whichever way the switch stands, and the design
    // column is left at {} because only the first design's branch compares it.
    for (const Case &c : {Case{true, true, OfferedShiftsPresenter::preapprovedOffersPage(), {}},
             Case{true, false, OfferedShiftsPresenter::preapprovedOffersPage(), {}},
             Case{false, true, OfferedShiftsPresenter::offeredShiftsPage(), OffersDesignType::PreapprovedOffersUI},
             Case{false, false, OfferedShiftsPresenter::offeredShiftsPage(), OffersDesignType::OfferedShiftsUI},
             Case{false, std::nullopt, OfferedShiftsPresenter::offeredShiftsPage(),
                 OffersDesignType::OfferedShiftsUI}}) {
        PresenterWorld w;
        w.env->newDesign = c.newDesign;
        // Without a value the session keeps the settings it was built with, which covers a store
        // where the test sets no switch: it is treated like one that says false.
        if (c.preapprovedSwitch)
            w.env->session->storeSettings = ClientSettingsDTO(std::map<QString, QString>{
                {u"enable_pre_approved_offers"_s, *c.preapprovedSwitch ? u"true"_s : u"false"_s}});
        w.env->offers->offers = {offerFor(1, 10)};
        w.check();
        ASSERT_EQ(w.env->pages.size(), 1u);
        EXPECT_EQ(w.env->pages[0], c.page);
        // Both properties are compared by address: the page has to receive the presenter and the
        // model that the presenter itself holds, not others of the same type.
        EXPECT_EQ(w.env->lastProperties.value(u"presenter"_s).value<OfferedShiftsPresenter *>(), w.presenter.get());
        if (c.newDesign) {
            ASSERT_TRUE(w.presenter->preapprovedModel());
            EXPECT_EQ(w.env->lastProperties.value(u"viewModel"_s).value<PreapprovedOffersViewModel *>(),
                w.presenter->preapprovedModel());
        } else {
            ASSERT_TRUE(w.presenter->firstDesignModel());
            EXPECT_EQ(w.presenter->firstDesignModel()->designType(), c.design);
            EXPECT_EQ(w.presenter->firstDesignModel()->rejectButtonTitle(),
                c.design == OffersDesignType::PreapprovedOffersUI ? u"Decline"_s : u"Reject"_s);
        }
        // The offers of the 22 work weeks, as store dates.
        EXPECT_EQ(w.env->offers->periods.at(0), u"2026-03-02/2026-08-03"_s);

        // The first call closes the sheet and drops the model; the second must then reach neither
        // the environment nor a model that is gone.
        w.presenter->dissmis();
        w.presenter->dissmis();
        EXPECT_EQ(w.env->dismissals, 1) << "a second close finds nothing to close";
        EXPECT_FALSE(w.presenter->preapprovedModel());
        EXPECT_FALSE(w.presenter->firstDesignModel());
    }
}

TEST(OfferedShiftsPresenter, TheFirstDesignTellsTheScheduleOnceItHasClosedAndOnlyAfterAnAnsweredOffer)
{
    // The two rounds differ only in whether an offer is accepted, so the difference in posts can
    // come from nothing else.
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "answered" : "only_dismissed");
        PresenterWorld w;
        NotificationCenter center;
        // The center belongs to this round alone, so posts made elsewhere through the default
        // center are not counted.
        center.observe(AppNotifications::scheduleChanged(), &center, [&](const Notification &) { ++w.env->posted; });
        auto config = std::make_shared<ScheduleConfigDTO>();
        config->dayParts.push_back(scheduleDayPart(1, 6));
        auto job = std::make_shared<JobDTO>();
        job->jobID = 71;
        job->name = u"Cashier"_s;
        config->jobs.push_back(job);
        w.env->schedule = std::make_shared<OfferedShiftsSchedule>();
        w.env->schedule->config = config;
        w.env->schedule->shifts = {scheduleShift(701, u"2026-03-04"_s, u"09:00"_s, 240, true, true),
            scheduleShift(702, u"2026-03-05"_s, u"09:00"_s, 240, true, true)};
        // Set before the check, since dependencies() hands over whatever pointer it finds when it
        // is called.
        w.env->center = &center;
        w.env->newDesign = false;
        // The second number of each offer matches a shift in the schedule above, and it is also
        // the key by which accept() finds the row.
        w.env->offers->offers = {offerFor(1, 701), offerFor(2, 702)};
        w.check();
        OfferedShiftsViewModel *model = w.presenter->firstDesignModel();
        ASSERT_TRUE(model);
        // The spy is connected before the fetch starts, so the signal of this load cannot slip
        // past it.
        QSignalSpy loaded(model, &OfferedShiftsViewModel::loaded);
        model->fetchModels();
        ASSERT_TRUE(loaded.wait(10000));
        ASSERT_EQ(model->rows().size(), 2);
        if (answered) {
            model->accept(u"701"_s);
            // Accepting ends later, so the test waits for the row to leave, from two rows to one,
            // before it closes the screen.
            ASSERT_TRUE(QTest::qWaitFor([&] { return model->rows().size() == 1; }, 10000));
        }
        EXPECT_EQ(w.env->posted, 0) << "nothing is posted while the screen shows";

        w.presenter->dissmis();
        EXPECT_EQ(w.env->postedAtDismissal, 0) << "the schedule is told after the screen has gone";
        EXPECT_EQ(w.env->posted, answered ? 1 : 0);
    }
}

} // namespace
} // namespace kv::test
