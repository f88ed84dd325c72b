// The rating of a worked shift: the answers' ring and bars, the store day they cover, and the flow from
// the first face to the answers with a save that may fail.

#include "offerstestsupport.h"

#include "offers/ratings/shiftratingsummary.h"
#include "offers/ratings/shiftratingsserver.h"
#include "offers/ratings/shiftratingsviewmodel.h"

#include "kvkit/foundation/pinneddevice.h"
#include "testserver/fixtures.h"

#include "foundation/deviceenvironment.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

TEST(ShiftRatingRules, TheRingSentenceCutsThePercentAndCallsFiftyGood)
{
    struct Case {
        const char *name;
        ShiftRatingResults results;
        double share;
        int percent;
        bool good;
    };
    // Only the values 0 and 4 count: 6 up of 8 gives 0.75, and five answers of value 2 give 0.
    // Below a half the sentence tells the other side: 99 of 200 is 49.5, cut to 49, which leaves
    // 51. With no answers of either value the share is 0 instead of a division by zero.
    for (const Case &c :
        {Case{"three_quarters_up", {{0, 2}, {4, 6}}, 0.75, 75, true}, Case{"even", {{0, 3}, {4, 3}}, 0.5, 50, true},
            Case{"just_under_half", {{0, 101}, {4, 99}}, 0.495, 51, false},
            Case{"all_zero", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0.0, 100, false},
            Case{"only_up", {{4, 7}}, 1.0, 100, true}, Case{"middle_values_only", {{2, 5}}, 0.0, 100, false}}) {
        const ShiftRatingSentence s = ShiftRatingRules::sentence(c.results);
        EXPECT_DOUBLE_EQ(s.share, c.share) << c.name;
        EXPECT_EQ(s.percent, c.percent) << c.name;
        EXPECT_EQ(s.good, c.good) << c.name;
    }
}

TEST(ShiftRatingRules, TheMostFrequentValueFillsTheBarsWidth)
{
    // The index is the answer's value and the largest count is the measure: 10 answers of value 3
    // give 1, and 5 of value 2 give 0.5.
    EXPECT_EQ(ShiftRatingRules::barRatios({{2, 5}, {3, 10}}), (std::array<double, 5>{0, 0, 0.5, 1, 0}));
    // Here the largest count is 0, so the ratios have to stay 0 and not become the result of 0 /
    // 0. The empty table below ends the same way.
    EXPECT_EQ(ShiftRatingRules::barRatios({{0, 0}, {4, 0}}), (std::array<double, 5>{}));
    EXPECT_EQ(ShiftRatingRules::barRatios({}), (std::array<double, 5>{}));
}

TEST(ShiftRatingRules, AnswersAreReadByValueAndAnythingElseGivesNone)
{
    EXPECT_EQ(ShiftRatingRules::parseResults(R"({"0": 2, "4": 6})"), (ShiftRatingResults{{0, 2}, {4, 6}}));
    // A key that is no number is skipped on its own, and the readable entries beside it are kept.
    EXPECT_EQ(ShiftRatingRules::parseResults(R"({"x": 2, "3": 1})"), (ShiftRatingResults{{3, 1}}));
    for (const char *bad : {"", "[]", "{\"1\": \"many\"}", "not json"})
        EXPECT_TRUE(ShiftRatingRules::parseResults(bad).empty()) << bad;
    // The loopback server's answer for stores outside the demo is a count table too.
    const auto served = testserver::fixture(u"shiftrating/summary.json"_s);
    ASSERT_TRUE(served);
    EXPECT_EQ(ShiftRatingRules::parseResults(*served), (ShiftRatingResults{{0, 1}, {1, 2}, {2, 5}, {3, 12}, {4, 22}}));

    // The factors are their names, in the server's order; a record naming its factor as "text" reads the same.
    EXPECT_EQ(ShiftRatingRules::parseFactors(R"(["Too busy", "Well staffed"])"),
        QStringList({u"Too busy"_s, u"Well staffed"_s}));
    EXPECT_EQ(ShiftRatingRules::parseFactors(R"([{"id": 1, "text": "Well staffed"}, {"id": 3, "text": "Too busy"}])"),
        QStringList({u"Well staffed"_s, u"Too busy"_s}));
    // An empty list is a valid answer and differs from none: this comparison holds only if the
    // optional has a value, while the unreadable inputs below give an optional without one.
    EXPECT_EQ(ShiftRatingRules::parseFactors("[]"), QStringList());
    for (const char *bad : {"{}", "[1, 2]", "not json"})
        EXPECT_FALSE(ShiftRatingRules::parseFactors(bad)) << bad;
    const auto reasons = testserver::fixture(u"shiftrating/reasons.json"_s);
    ASSERT_TRUE(reasons);
    // value_or() and value(2) turn a missing list or a missing third entry into an empty string,
    // so the test fails by comparison and does not read out of range.
    EXPECT_EQ(ShiftRatingRules::parseFactors(*reasons).value_or(QStringList()).value(2), u"Too busy"_s);
}

TEST(ShiftRatingRules, TheDateLineIsArrangedByTheDeviceLocaleInTheStoreZone)
{
    const QString store = u"America/New_York"_s;
    older::ShiftRatingPending shift;
    // The shift is stored as instants built from the store's wall clock, so the zone handed to
    // dateLine() decides which hours are read back.
    shift.shiftStart = wallClock(store, 2026, 3, 2, 9);
    shift.shiftEnd = wallClock(store, 2026, 3, 2, 17);
    {
        // A device elsewhere still reads the store's hours.
        ScopedDeviceEnvironment pinned(test::device("Asia/Tokyo", "en_US"));
        // Nine in the morning in New York is 23:00 in Tokyo on this date, so a line made in the
        // device's zone would show. The last argument decides whether the end time is added.
        EXPECT_EQ(ShiftRatingRules::dateLine(shift, store, false), u"Mon, Mar 2, 9:00 AM"_s);
        EXPECT_EQ(ShiftRatingRules::dateLine(shift, store, true), u"Mon, Mar 2, 9:00 AM - 5:00 PM"_s);
    }
    {
        // The locale changes the order of day and month and the 24-hour form, but not the hours:
        // Berlin's own clock would read 15:00 to 23:00.
        ScopedDeviceEnvironment pinned(test::device("Europe/Berlin", "de_DE"));
        EXPECT_EQ(ShiftRatingRules::dateLine(shift, store, true), u"Mo., 2. März, 09:00 - 17:00"_s);
    }
}

TEST(ShiftRatingRules, TheAnswersCoverTheStoreDayEvenWhenTheClockChanges)
{
    const QString zone = u"America/New_York"_s;
    // The spring change: the day has 23 hours, so a day of 86,400 s would run into the next one.
    const auto [start, end] = ShiftRatingRules::resultsWindow(wallClock(zone, 2026, 3, 8, 14), zone);
    // The window runs from the store's midnight before the shift to the next one, whatever hour
    // the shift starts at.
    EXPECT_EQ(start, wallClock(zone, 2026, 3, 8));
    EXPECT_EQ(end, wallClock(zone, 2026, 3, 9));
    // 23 hours are 82,800 s; adding 86,400 s to the start would end at 01:00 on 9 March.
    EXPECT_EQ(end.secondsSince1970 - start.secondsSince1970, 23 * 3600);

    // One minute before midnight still belongs to 2 June. In UTC it is already 3 June, so taking
    // the day in UTC would move the window by a day.
    const auto [plainStart, plainEnd] = ShiftRatingRules::resultsWindow(wallClock(zone, 2026, 6, 2, 23, 59), zone);
    EXPECT_EQ(plainStart, wallClock(zone, 2026, 6, 2));
    EXPECT_EQ(plainEnd, wallClock(zone, 2026, 6, 3));
}

TEST(ShiftRatingRules, TheAnswerShowsItsPictureCommentAndGraph)
{
    struct Case {
        bool notWorked;
        bool thumbs;
        int rating;
        const char *image;
        const char *comment;
        int height;
    };
    // Not worked overrides the rest: the second case carries thumbs and a 4 and still gets the
    // middle picture, no comment and no graph. Otherwise the graph's height depends on thumbs
    // alone, 120 with them and 170 without.
    for (const Case &c : {Case{true, false, 0, "3_rating", "", 0}, Case{true, true, 4, "3_rating", "", 0},
             Case{false, true, 4, "thumbs_up_selected", "ShiftRatingThumbsComment4", 120},
             Case{false, true, 0, "thumbs_down_selected", "ShiftRatingThumbsComment0", 120},
             Case{false, false, 2, "2_rating_selected", "ShiftRatingComment2", 170}}) {
        EXPECT_EQ(ShiftRatingRules::emoteImageName(c.notWorked, c.thumbs, c.rating), QLatin1String(c.image));
        EXPECT_EQ(ShiftRatingRules::commentKey(c.notWorked, c.thumbs, c.rating), QLatin1String(c.comment));
        EXPECT_EQ(ShiftRatingRules::graphHeight(c.notWorked, c.thumbs), c.height);
    }
}

/** A rating screen over saves and answers the test controls. */
struct RatingFlow;

// The flow's save and results as the rating screen's server.
class FlowServer final : public ShiftRatingsServer {
public:
    // Keeps a reference only, so the flow has to outlive this server. The methods are defined
    // below RatingFlow because they need its complete type.
    explicit FlowServer(RatingFlow &flow) : m_flow(flow) {}
    QCoro::Task<void> save(older::ShiftRating rating) override;
    QCoro::Task<std::optional<QByteArray>> loadResults(Instant start, Instant end) override;

private:
    RatingFlow &m_flow;
};

/** Counts the busy indicator's comings and goings. */
class CountingSpinner final : public SpinnerPresenterProtocol {
public:
    QObject *addActivityIndicator() override
    {
        ++shown;
        // The spinner hands itself out as the token of the indicator, and the removal below counts
        // only when that same token comes back.
        return this;
    }
    void removeActivityIndicator(QObject *from) override
    {
        if (from == this)
            ++removed;
    }
    void removeActivityIndicator() override { ++removed; }

    int shown = 0;
    int removed = 0;
};

struct RatingFlow {
    explicit RatingFlow(bool thumbs = false, bool submit = true)
    {
        ShiftRatingsPresentation presentation;
        presentation.shiftRatingPending.shiftId = 880001;
        presentation.shiftRatingPending.employeeId = 502;
        presentation.shiftRatingPending.shiftStart = wallClock(u"America/New_York"_s, 2026, 3, 2, 9);
        presentation.shiftRatingPending.shiftEnd = wallClock(u"America/New_York"_s, 2026, 3, 2, 17);
        presentation.factors = {u"Well staffed"_s, u"Too busy"_s};
        presentation.useThumbs = thumbs;
        presentation.submit = submit;
        // The callback holds the flow's address, as do the server and the spinner pointer below,
        // so the flow has to stay where it was constructed.
        presentation.completion = [this](bool rated) { completions.push_back(rated); };
        ShiftRatingsViewModel::Services services;
        services.timeZone = u"America/New_York"_s;
        services.server = std::make_shared<FlowServer>(*this);
        services.knowsStore = true;
        services.spinner = &spinner;
        model = std::make_unique<ShiftRatingsViewModel>(std::move(presentation), std::move(services));
    }

    QCoro::Task<void> save(older::ShiftRating rating)
    {
        // Recorded before the failure is decided, so a failed attempt counts as well: one failure
        // and one success leave two entries.
        saved.push_back(rating);
        if (failSave)
            throw KVBasicError::genericError(u"The rating could not be saved."_s, std::nullopt, 503);
        // This makes the function a coroutine even though it awaits nothing, so the error above
        // travels in the task and reaches the caller where it awaits the save.
        co_return;
    }
    QCoro::Task<std::optional<QByteArray>> results(Instant start, Instant end)
    {
        windows.emplace_back(start, end);
        // Two answers of value 0 and six of value 4, hence the share of 6 / 8 = 0.75 that the
        // tests expect.
        co_return QByteArray(R"({"0": 2, "4": 6})");
    }

    bool failSave = false;
    CountingSpinner spinner;
    std::vector<older::ShiftRating> saved;
    std::vector<std::pair<Instant, Instant>> windows;
    std::vector<bool> completions;
    // Declared last and so destroyed first, while the spinner, the lists and the other fields it
    // can reach through the server and the callback still exist.
    std::unique_ptr<ShiftRatingsViewModel> model;
};

QCoro::Task<void> FlowServer::save(older::ShiftRating rating)
{
    // Passes on the flow's own task without being a coroutine itself, so a failure in the flow's
    // save arrives at the model unchanged.
    return m_flow.save(std::move(rating));
}

QCoro::Task<std::optional<QByteArray>> FlowServer::loadResults(Instant start, Instant end)
{
    return m_flow.results(start, end);
}

TEST(ShiftRatingsFlow, AFaceAFactorAndSubmitSaveTheLastChoiceAndShowTheDaysAnswers)
{
    RatingFlow flow(true);
    EXPECT_EQ(flow.model->dateLine(), u"Mon, Mar 2, 9:00 AM"_s) << "no end time without its permission";
    // A factor chosen before a rating must have no effect, so Submit stays off.
    flow.model->selectFactor(u"Too busy"_s);
    EXPECT_FALSE(flow.model->canSubmit()) << "the factors come with the first rating";
    // Both choices are made twice with different values, so the record sent shows whether the last
    // one replaced the first: 4 over 0, and one reason instead of two.
    flow.model->selectRating(0);
    flow.model->selectRating(4);
    flow.model->selectFactor(u"Too busy"_s);
    flow.model->selectFactor(u"Well staffed"_s);
    ASSERT_TRUE(flow.model->canSubmit());

    flow.failSave = true;
    flow.model->submit();
    EXPECT_EQ(flow.spinner.shown, 1) << "the shared indicator covers the rating while it is sent";
    // The save ends in the event loop, so the indicator's removal and the error text can be read
    // only after the request is no longer busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flow.model->request()->isBusy(); }, 5000));
    EXPECT_EQ(flow.spinner.removed, 1);
    EXPECT_FALSE(flow.model->showingSummary()) << "a failed save is no success";
    EXPECT_EQ(flow.model->request()->errorText(), u"The rating could not be saved."_s);
    EXPECT_EQ(flow.model->rating(), 4) << "the rating stays for another try";

    flow.failSave = false;
    flow.model->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow.model->hasResults(); }, 5000));
    // The failed attempt is the first entry, so back() is the one that went through.
    ASSERT_EQ(flow.saved.size(), 2u);
    const older::ShiftRating &sent = flow.saved.back();
    EXPECT_EQ(sent.rating, 4);
    EXPECT_EQ(sent.reason, u"Well staffed"_s);
    EXPECT_FALSE(sent.notWorked);
    EXPECT_EQ(sent.shiftId, 880001);
    EXPECT_TRUE(flow.model->showingSummary());
    // A single window after two submits shows that the failed save did not ask for the day's
    // answers.
    ASSERT_EQ(flow.windows.size(), 1u);
    EXPECT_EQ(flow.windows[0].first, wallClock(u"America/New_York"_s, 2026, 3, 2));
    EXPECT_EQ(flow.windows[0].second, wallClock(u"America/New_York"_s, 2026, 3, 3));
    EXPECT_DOUBLE_EQ(flow.model->share(), 0.75);
    EXPECT_EQ(flow.model->sentencePercent(), u"75%"_s);
    EXPECT_TRUE(flow.model->sentenceGood());
    EXPECT_EQ(flow.model->emoteImageName(), u"thumbs_up_selected"_s);

    flow.model->close();
    // The second close must not run the completion again, since whoever opened the screen would be
    // told twice.
    flow.model->close();
    EXPECT_EQ(flow.completions, std::vector<bool>{true});
}

TEST(ShiftRatingsFlow, NotWorkedSendsNoRatingAndClosingSendsNothing)
{
    RatingFlow flow;
    flow.model->markNotWorked();
    // Marking the shift as not worked needs no Submit: the call itself starts the save, and the
    // summary appears once that save has succeeded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow.model->showingSummary(); }, 5000));
    ASSERT_EQ(flow.saved.size(), 1u);
    EXPECT_TRUE(flow.saved[0].notWorked);
    EXPECT_EQ(flow.saved[0].reason, u"Not Worked"_s);
    EXPECT_FALSE(flow.saved[0].rating);
    EXPECT_EQ(flow.model->graphHeight(), 0);
    EXPECT_EQ(flow.model->emoteImageName(), u"3_rating"_s);

    EXPECT_EQ(flow.model->thanks(), u"Thanks!\n"_s);
    EXPECT_EQ(flow.model->comment(), u"Since you didn't work the shift, you don't need to rate it."_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flow.windows.empty(); }, 5000)) << "the day's answers still load";

    RatingFlow closed;
    closed.model->selectRating(2);
    closed.model->close();
    EXPECT_TRUE(closed.saved.empty());
    // The completion receives true although a rating was chosen and never sent, so its value says
    // nothing about whether the server was told.
    EXPECT_EQ(closed.completions, std::vector<bool>{true});
}

TEST(ShiftRatingsFlow, ARatingThatIsNotToBeSentGoesStraightToTheAnswers)
{
    // The second argument clears submit in the presentation, which is what keeps the rating from
    // being sent.
    RatingFlow flow(false, false);
    flow.model->selectRating(3);
    flow.model->selectFactor(u"Too busy"_s);
    flow.model->submit();
    // Read without waiting: with nothing to save, submit() switches to the summary before it
    // returns, and the spinner is never shown.
    EXPECT_TRUE(flow.model->showingSummary());
    EXPECT_TRUE(flow.saved.empty());
    EXPECT_EQ(flow.spinner.shown, 0);
    // The day's answers are loaded all the same, so skipping the save must not skip this request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow.model->hasResults(); }, 5000));
}

} // namespace
} // namespace kv::test
