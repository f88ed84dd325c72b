// The launch pop-up check: three checks at once, read in a fixed order, a failed preload load showing
// nothing, and the consent check always reloading the punch edits.
#include "uicore/popups/popuploader.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

namespace kv {
namespace {

/** Answers after a delay per check, so the checks finish out of order; records the refreshes asked. */
class ScriptedPopUps final : public PopUpDataSource {
public:
    // With delays of 60, 30 and 1 ms the checks finish in the reverse of the order listed here, so
    // an answer that depended on finishing order would show up in the table.
    QCoro::Task<bool> hasTermsAndConditions() override { return answer(terms, 60ms, false); }
    QCoro::Task<bool> hasPreloads() override { return answer(preloads, 30ms, preloadsFail); }
    QCoro::Task<bool> hasPunchEdits(PopUpRefresh refresh) override
    {
        // Noted at the call and not when the answer comes, so the list shows what the loader asked
        // for even if it never uses the result.
        refreshes.push_back(refresh);
        return answer(punchEdits, 1ms, false);
    }

    bool terms = false;
    bool preloads = false;
    bool punchEdits = false;
    bool preloadsFail = false;
    std::vector<PopUpRefresh> refreshes;

private:
    // Static with parameters by value: the coroutine keeps its own copies and does not touch the
    // object after it suspends.
    static QCoro::Task<bool> answer(bool value, std::chrono::milliseconds after, bool fail)
    {
        QTimer timer;
        timer.setSingleShot(true);
        // The timer must be running before it is awaited, since awaiting an inactive one returns
        // at once. It lives in the coroutine's frame and so survives the suspension.
        timer.start(after);
        co_await timer;
        // Throwing after the wait makes the failure arrive through the task, as a load that fails
        // late would, and not out of the call itself.
        if (fail)
            throw std::runtime_error("the preload load failed");
        co_return value;
    }
};

struct PopUpCase {
    const char *name;
    bool terms;
    bool preloads;
    bool punchEdits;
    bool preloadsFail;
    // In the order terms, preloads, punch edits, as the rows of the table show.
    PopUpPreloads expected;
};

class PopUpCheck : public testing::TestWithParam<PopUpCase> {};

TEST_P(PopUpCheck, AnswersInTheFixedOrder)
{
    const PopUpCase &c = GetParam();
    auto source = std::make_shared<ScriptedPopUps>();
    source->terms = c.terms;
    source->preloads = c.preloads;
    source->punchEdits = c.punchEdits;
    source->preloadsFail = c.preloadsFail;
    const PopUpLoader loader(source);
    // The optional tells "not answered yet" apart from an answer with everything false, which the
    // first row expects.
    std::optional<PopUpPreloads> answer;
    loader.loadAllPopUpPreloads([&](PopUpPreloads a) { answer = a; });
    EXPECT_FALSE(answer) << "never inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    EXPECT_EQ(*answer, c.expected);
    // Compares the whole list, so a second request for the punch edits would fail here as well as
    // a wrong kind of refresh.
    EXPECT_EQ(source->refreshes, std::vector<PopUpRefresh>{PopUpRefresh::ifStale});
}

// In the last row all three checks would say yes, yet the failed preloads clear the whole answer,
// terms and punch edits included.
INSTANTIATE_TEST_SUITE_P(Table, PopUpCheck,
    testing::Values(PopUpCase{"nothing", false, false, false, false, {false, false, false}},
        PopUpCase{"punch_edits_only", false, false, true, false, {false, false, true}},
        PopUpCase{"terms_and_punch_edits", true, false, true, false, {true, false, true}},
        PopUpCase{"all", true, true, true, false, {true, true, true}},
        PopUpCase{"failed_preloads_show_nothing", true, true, true, true, {false, false, false}}),
    [](const auto &info) { return std::string(info.param.name); });

// The counterpart of the launch check above, which asks with ifStale: consent has to ask with
// reload, and its answer is a single bool.
TEST(PopUpConsent, AlwaysReloadsThePunchEdits)
{
    auto source = std::make_shared<ScriptedPopUps>();
    source->punchEdits = true;
    const PopUpLoader loader(source);
    std::optional<bool> answer;
    loader.loadConsentPopUpPreloads([&](bool a) { answer = a; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    EXPECT_TRUE(*answer);
    EXPECT_EQ(source->refreshes, std::vector<PopUpRefresh>{PopUpRefresh::reload});

    // Without a source (signed out meanwhile) nothing is pending, and the caller still hears so.
    const PopUpLoader orphan{std::weak_ptr<PopUpDataSource>()};
    std::optional<PopUpPreloads> none;
    orphan.loadAllPopUpPreloads([&](PopUpPreloads a) { none = a; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return none.has_value(); }, 10000));
    EXPECT_EQ(*none, PopUpPreloads{});
}

} // namespace
} // namespace kv
