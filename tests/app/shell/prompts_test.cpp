// The shift-ratings prompt (once per pending shift and user, one check at a time, a push always checks)
// and the store-review prompt (only on the launch the store names, once in that run).

#include "shell/prompts/appratingpromptenvironment.h"
#include "shell/prompts/kvshiftratingshelper.h"
#include "shell/prompts/shiftratingscheck.h"

#include "shelltestsupport.h"

#include "kvkit/mobilecore/session/sessionharness.h"

#include "dto/account/clientsettingsdto.h"
#include "mobilecore/async/asyncevent.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

using Pending = std::optional<older::ShiftRatingPending>;

// Never suspends, so the task it returns is already finished. The answer is taken by value because
// a coroutine keeps its own copy of a value parameter.
QCoro::Task<Pending> readyPending(Pending pending)
{
    co_return pending;
}

// An update screen that stays until the user dismisses it; none without an event.
QCoro::Task<void> untilDismissed(std::shared_ptr<AsyncEvent> dismissed)
{
    // A null event ends the coroutine at once. The shared pointer is a by-value parameter, so the
    // event stays alive for as long as the coroutine waits on it.
    if (dismissed)
        co_await *dismissed;
}

QCoro::Task<std::optional<QStringList>> readyFactors(std::optional<QStringList> factors)
{
    co_return factors;
}

// Employee 77 matches the world's default `userId` and the key `lastShownShift77` that the tests
// read. Without an id the entry still exists but names no shift, which is a different case from
// having no entry at all.
older::ShiftRatingPending pendingShift(std::optional<std::int64_t> shiftId)
{
    older::ShiftRatingPending pending;
    pending.shiftId = shiftId;
    pending.employeeId = 77;
    return pending;
}

// Declared early because the two classes need each other: `WorldRatings` keeps a reference to the
// world, and the world creates a `WorldRatings`. The bodies that read the world's fields therefore
// come after both classes.
class RatingsWorld;

// The check's roads and screen over a world's hand-set answers.
class WorldRatings final : public ShiftRatingsCheckEnvironment, public ShiftRatingsScreens {
public:
    // Only binds the reference. It runs while the world is still being constructed, so it must not
    // read the world's fields here.
    explicit WorldRatings(RatingsWorld &world) : w(world) {}

    QCoro::Task<void> presentUpdateRequiredIfNeeded() override;
    void presentOfferedShiftsIfNeeded() override {}
    QString userIdString() override;
    bool isModuleEnabled() override;
    bool isReachable() override;
    QCoro::Task<Pending> loadShiftToRate(QString employeeId) override;
    QCoro::Task<std::optional<QStringList>> loadFactors() override;
    bool useThumbs() override;
    void present(ShiftRatingsPresentation presentation) override;
    void dismiss(std::function<void()> closed) override;

private:
    RatingsWorld &w;
};

/** A helper over hand-set answers that records what it asked and showed. */
class RatingsWorld {
public:
    // The helper is made in the body because it needs `defaults` and `roads`, which the member
    // initialisers have built by then. It is also the last member declared, so it is destroyed
    // first, while the defaults it was given still exist.
    RatingsWorld()
    {
        helper = std::make_unique<KVShiftRatingsHelper>(roads, *defaults);
        // One object serves as both environment and screens, so loads, presentations and
        // dismissals all land in the same world.
        helper->setScreens(roads);
    }

    /** Runs one check to its end (or to its screen). */
    bool check(bool fromPush)
    {
        // The check may end long after this returns (when its screen closes): the flag outlives the call.
        const auto completed = std::make_shared<bool>(false);
        // `shown` keeps the screens of earlier checks, so a new one is recognised by growth and
        // not by the list being non-empty. With one screen already recorded, `before` is 1 and
        // only a second entry counts.
        const std::size_t before = shown.size();
        helper->showShiftRatings(fromPush, [completed] { *completed = true; });
        spinUntil([&] { return *completed || shown.size() > before; });
        // False means a screen came up and the check is still open; true means the check ended
        // without waiting for a user.
        return *completed;
    }

    /** The user closes the screen on top. */
    void closeScreen(bool rated = true) { shown.back().completion(rated); }

    // The counter gives each world its own store name, `ratings-1`, `ratings-2` and so on, so a
    // shift stored by one case is not taken for an already shown one in the next.
    std::unique_ptr<DefaultsStore> defaults = freshDefaults(u"ratings-%1"_s.arg(++worlds));
    static inline int worlds = 0;
    bool moduleEnabled = true;
    bool reachable = true;
    bool thumbs = false;
    QString userId = u"77"_s;
    Pending due = pendingShift(5001);
    std::optional<QStringList> factors = QStringList{u"Staffing"_s, u"Tasks"_s};
    /** An update-required screen that stays until the event is set; none when unset. */
    std::shared_ptr<AsyncEvent> updateDismissed;
    bool updateShown = false;
    int pendingLoads = 0;
    int dismissals = 0;
    std::vector<ShiftRatingsPresentation> shown;
    std::shared_ptr<WorldRatings> roads = std::make_shared<WorldRatings>(*this);
    std::unique_ptr<KVShiftRatingsHelper> helper;
};

// A plain function that passes on a coroutine's task. `updateShown` is therefore set during the
// call itself, before anything waits for the dismissal.
QCoro::Task<void> WorldRatings::presentUpdateRequiredIfNeeded()
{
    if (!w.updateDismissed)
        return untilDismissed(nullptr);
    w.updateShown = true;
    return untilDismissed(w.updateDismissed);
}
QString WorldRatings::userIdString()
{
    return w.userId;
}
bool WorldRatings::isModuleEnabled()
{
    return w.moduleEnabled;
}
bool WorldRatings::isReachable()
{
    return w.reachable;
}
QCoro::Task<Pending> WorldRatings::loadShiftToRate(QString)
{
    // Counted before the answer is known, so a load that finds nothing due still shows that the
    // server was asked.
    ++w.pendingLoads;
    return readyPending(w.due);
}
QCoro::Task<std::optional<QStringList>> WorldRatings::loadFactors()
{
    return readyFactors(w.factors);
}
bool WorldRatings::useThumbs()
{
    return w.thumbs;
}
void WorldRatings::present(ShiftRatingsPresentation presentation)
{
    // Only records the screen. Its completion stays uncalled until a test closes it, which is what
    // keeps a check open.
    w.shown.push_back(std::move(presentation));
}
void WorldRatings::dismiss(std::function<void()> closed)
{
    // Reports the screen closed within the same call, so a test sees the final state as soon as
    // the completion returns, without spinning the event loop.
    ++w.dismissals;
    closed();
}

// One row of the conditions table: the state before the check, then what it must do. `shownBefore`
// seeds the stored shift and `storedAfter` is what must be stored at the end, where no value means
// nothing stored. Missing `factors` stand for a load that failed.
struct RatingCase {
    const char *name;
    bool autoCheckedBefore;
    bool fromPush;
    bool reachable;
    bool moduleEnabled;
    QString userId;
    Pending due;
    std::optional<QString> shownBefore;
    std::optional<QStringList> factors;
    bool asksServer;
    bool shows;
    std::optional<QString> storedAfter;
};

// GoogleTest finds this function by argument lookup and uses it to print the parameter; otherwise
// it would fall back to a dump of the struct's bytes.
void PrintTo(const RatingCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShiftRatingConditions : public testing::TestWithParam<RatingCase> {};

TEST_P(ShiftRatingConditions, ShowTheScreenOnlyWhenEverythingHolds)
{
    const RatingCase &c = GetParam();
    RatingsWorld w;
    // Stands for an automatic check made earlier in the same activation. With it set, an ordinary
    // check ends without a load, while a push still loads once.
    w.helper->setHasAutoCheckedSinceActive(c.autoCheckedBefore);
    w.reachable = c.reachable;
    w.moduleEnabled = c.moduleEnabled;
    w.userId = c.userId;
    w.due = c.due;
    w.factors = c.factors;
    if (c.shownBefore)
        w.defaults->setValue(u"lastShownShift77"_s, *c.shownBefore);

    const bool completedAtOnce = w.check(c.fromPush);
    EXPECT_EQ(w.pendingLoads > 0, c.asksServer);
    EXPECT_EQ(w.shown.size(), c.shows ? 1u : 0u);
    EXPECT_EQ(completedAtOnce, !c.shows) << "without a screen the check ends and says so";
    EXPECT_EQ(w.helper->lastShownShift(u"77"_s), c.storedAfter);
    // While a screen is up the check still counts as processing; the flag clears only when the
    // screen is closed.
    EXPECT_EQ(w.helper->isProcessing(), c.shows) << "a check that showed nothing leaves no flag behind";
}

const auto noFactors = std::optional<QStringList>();
const auto someFactors = std::optional<QStringList>(QStringList{u"Staffing"_s});

// Values follow the field order of `RatingCase`. The stored shift is compared with the loaded one,
// so `shown_before` still asks the server and only then stops. In `another_shift_than_before` the
// store holds 5001 and 5002 is due, so the screen shows and 5002 replaces 5001.
INSTANTIATE_TEST_SUITE_P(Table, ShiftRatingConditions,
    testing::Values(RatingCase{"first_check", false, false, true, true, u"77"_s, pendingShift(5001), {}, someFactors,
                        true, true, u"5001"_s},
        RatingCase{"second_check_of_the_activation", true, false, true, true, u"77"_s, pendingShift(5001), {},
            someFactors, false, false, {}},
        RatingCase{"push_checks_again", true, true, true, true, u"77"_s, pendingShift(5001), {}, someFactors, true,
            true, u"5001"_s},
        RatingCase{"offline", false, true, false, true, u"77"_s, pendingShift(5001), {}, someFactors, false, false, {}},
        RatingCase{
            "module_off", false, true, true, false, u"77"_s, pendingShift(5001), {}, someFactors, false, false, {}},
        RatingCase{
            "no_user", false, true, true, true, QString(), pendingShift(5001), {}, someFactors, false, false, {}},
        RatingCase{"nothing_due", false, true, true, true, u"77"_s, std::nullopt, {}, someFactors, true, false, {}},
        RatingCase{"due_without_shift_id", false, true, true, true, u"77"_s, pendingShift(std::nullopt), {},
            someFactors, true, false, {}},
        RatingCase{"shown_before", false, true, true, true, u"77"_s, pendingShift(5001), u"5001"_s, someFactors, true,
            false, u"5001"_s},
        RatingCase{"another_shift_than_before", false, true, true, true, u"77"_s, pendingShift(5002), u"5001"_s,
            someFactors, true, true, u"5002"_s},
        // The shift is stored as shown before its factors are asked: a failed load never offers it again.
        RatingCase{"factors_fail_shift_still_stored", false, true, true, true, u"77"_s, pendingShift(5001), {},
            noFactors, true, false, u"5001"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ShiftRatingsHelper, OneScreenAtATimeAndEachPendingShiftOnce)
{
    RatingsWorld w;
    w.thumbs = true;
    ASSERT_FALSE(w.check(true));
    ASSERT_EQ(w.shown.size(), 1u);
    EXPECT_TRUE(w.shown[0].useThumbs);
    EXPECT_EQ(w.shown[0].factors, QStringList({u"Staffing"_s, u"Tasks"_s}));
    EXPECT_EQ(w.shown[0].shiftRatingPending.shiftId, 5001);

    // Ends at once although the first check is still open. The load count stays at 1, so the
    // second push was turned away before it asked the server.
    EXPECT_TRUE(w.check(true)) << "a push while the screen shows does nothing but end";
    EXPECT_EQ(w.pendingLoads, 1);
    EXPECT_EQ(w.shown.size(), 1u);

    bool closed = false;
    // The capture copies the original completion before the assignment replaces it, so `inner`
    // calls the helper's function and not this wrapper. `closed` is set after the helper has
    // returned.
    w.shown[0].completion = [&closed, inner = w.shown[0].completion](bool rated) {
        inner(rated);
        closed = true;
    };
    w.closeScreen(false);
    w.closeScreen(true); // a second call of the screen's completion changes nothing
    EXPECT_TRUE(closed);
    EXPECT_EQ(w.dismissals, 1);
    EXPECT_FALSE(w.helper->isShowing());
    EXPECT_FALSE(w.helper->isProcessing());

    // The server is asked again, taking the loads from 1 to 2, and returns shift 5001 once more.
    // The stored id is what stops the screen, not a skipped load.
    EXPECT_TRUE(w.check(true)) << "the same shift is never shown twice";
    EXPECT_EQ(w.pendingLoads, 2);
    EXPECT_EQ(w.shown.size(), 1u);
    EXPECT_EQ(w.defaults->value(u"lastShownShift77"_s).toString(), u"5001"_s);
}

// Calls the helper directly because `check` would wait for an end or a ratings screen, and neither
// can come before the update screen is dismissed.
TEST(ShiftRatingsHelper, TheUpdateScreenGoesFirstAndTheCheckWaitsForIt)
{
    RatingsWorld w;
    // An update-required screen that stays until the test dismisses it.
    auto dismissed = std::make_shared<AsyncEvent>();
    w.updateDismissed = dismissed;
    // With nothing due the check ends by itself after its load, so `completed` can be awaited
    // without closing a ratings screen.
    w.due = std::nullopt;
    const bool &updateShown = w.updateShown;
    const int &loads = w.pendingLoads;
    KVShiftRatingsHelper &helper = *w.helper;
    bool completed = false;
    helper.showShiftRatings(true, [&completed] { completed = true; });
    EXPECT_TRUE(updateShown);
    // Runs the event loop for a while, so that a check which did not wait would have the chance to
    // load and be noticed.
    spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(loads, 0) << "nothing is asked while the update screen is up";
    dismissed->set();
    ASSERT_TRUE(spinUntil([&completed] { return completed; }));
    EXPECT_EQ(loads, 1);
}

// One row of the review table. `asks` holds the expected answers and its length also sets how
// often the prompt is tried. `requests` counts attempts, so an attempt the platform turned down
// gives 1 request and no true answer.
struct ReviewCase {
    const char *name;
    std::optional<QString> threshold; ///< none: no store settings
    int launches;
    bool windowActive;
    std::vector<bool> asks; ///< one per appearance of the schedule screen
    int requests; ///< review requests handed to the platform
};

void PrintTo(const ReviewCase &c, std::ostream *os)
{
    *os << c.name;
}

// The store's threshold as the case gives it; counts the review requests handed to the platform.
class FixedReview final : public AppRatingPromptEnvironment {
public:
    // Keeps a reference to the case, which must outlive this object and the helper that shares it.
    explicit FixedReview(const ReviewCase &c) : m_case(c) {}

    std::optional<ClientSettingsDTO> settings() override
    {
        if (!m_case.threshold)
            return std::nullopt;
        // The threshold goes in as unparsed text, so that values such as ` 3 ` or `5.5` reach the
        // code under test as the store would send them.
        return ClientSettingsDTO(
            std::map<QString, QString>{{u"app_store_rating_prompt_number_of_opens"_s, *m_case.threshold}});
    }
    bool requestReview() override
    {
        // Counted whether or not a window is active, since the tests need to tell an attempt from
        // a success.
        ++requests;
        return m_case.windowActive;
    }

    int requests = 0;

private:
    const ReviewCase &m_case;
};

class StoreReviewPrompt : public testing::TestWithParam<ReviewCase> {};

// One helper takes all the launches and appearances of a case, so the appearances belong to a
// single run. In `fifth_launch` five increments reach the threshold of 5: the first try returns
// true, the next two false, and one request is made.
TEST_P(StoreReviewPrompt, OnlyOnTheLaunchTheStoreNamesAndOnceInIt)
{
    const ReviewCase &c = GetParam();
    auto defaults = freshDefaults(u"review-"_s + QLatin1String(c.name));
    auto review = std::make_shared<FixedReview>(c);
    const int &requests = review->requests;
    KVAppRatingPromptHelper helper(review, *defaults);
    for (int i = 0; i < c.launches; ++i)
        helper.incrementOpenCount();
    std::vector<bool> asked;
    for (std::size_t i = 0; i < c.asks.size(); ++i)
        asked.push_back(helper.showPromptIfNecessary());
    EXPECT_EQ(asked, c.asks);
    EXPECT_EQ(requests, c.requests);
}

// The count must equal the threshold, not merely reach it: six launches against 5 ask nothing. In
// `zero` both are 0 and still nothing is asked, so a match alone is not enough; the threshold must
// be positive.
INSTANTIATE_TEST_SUITE_P(Table, StoreReviewPrompt,
    testing::Values(ReviewCase{"fifth_launch", u"5"_s, 5, true, {true, false, false}, 1},
        ReviewCase{"sixth_launch", u"5"_s, 6, true, {false, false}, 0},
        ReviewCase{"fourth_launch", u"5"_s, 4, true, {false}, 0},
        ReviewCase{"padded_setting", u" 3 "_s, 3, true, {true, false}, 1},
        ReviewCase{"zero", u"0"_s, 0, true, {false}, 0}, ReviewCase{"negative", u"-2"_s, 0, true, {false}, 0},
        ReviewCase{"not_a_number", u"five"_s, 5, true, {false}, 0},
        ReviewCase{"fraction", u"5.5"_s, 5, true, {false}, 0},
        ReviewCase{"signed_out", std::nullopt, 5, true, {false}, 0},
        // The run's flag is set before the platform is asked: one attempt, not one per appearance.
        ReviewCase{"no_active_window", u"2"_s, 2, false, {false, false}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Two helpers over the same defaults stand for two runs of the app; the second must read the 2
// that the first one stored.
TEST(StoreReviewPromptCount, SurvivesTheRunAndStopsAtTheLargestInteger)
{
    auto defaults = freshDefaults(u"review-count"_s);
    const ReviewCase signedOut{"signed_out", std::nullopt, 0, true, {}, 0};
    KVAppRatingPromptHelper first(std::make_shared<FixedReview>(signedOut), *defaults);
    first.incrementOpenCount();
    first.incrementOpenCount();
    KVAppRatingPromptHelper next(std::make_shared<FixedReview>(signedOut), *defaults);
    EXPECT_EQ(next.openCount(), 2);
    // Written behind the helper's back, so the next increment must start from the stored value. A
    // helper that had kept its earlier 2 would arrive at 3. At the maximum the count stays put, as
    // one more would overflow.
    defaults->setValue(u"app_store_rating_prompt_number_of_opens"_s, qlonglong(std::numeric_limits<qint64>::max()));
    next.incrementOpenCount();
    EXPECT_EQ(next.openCount(), std::numeric_limits<qint64>::max());
}

} // namespace
} // namespace kv::test
