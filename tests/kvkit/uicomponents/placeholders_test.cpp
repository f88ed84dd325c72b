// The empty states of the lists (texts, illustration, when the action shows), the progress ring's arc and
// checkmark, and the no-connection banner above a screen.
#include "uicomponents/placeholders/circleprogressbarview.h"
#include "uicomponents/placeholders/emptystateviewmodel.h"
#include "uicomponents/theme/image.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using Type = EmptyStateViewModel::EmptyStateViewType;

// One row per kind: raw and handler are fed in, the other values are what the model must answer.
// The title is UTF-16 so that it can hold the emoji of the messages kind.
struct EmptyCase {
    const char *name;
    int raw;
    const char16_t *title;
    const char *buttonTitle; // null: none
    Image::KVSymbol illustration;
    bool handler;
    bool showsButton;
};

class EmptyState : public testing::TestWithParam<EmptyCase> {};

// The button needs both a title for the kind and a handler. Kind 1 has a handler but no title,
// kind 3 a title but no handler, and neither shows one.
TEST_P(EmptyState, ShowsItsKindAndTheActionOnlyWhenHandled)
{
    const EmptyCase &c = GetParam();
    const std::optional<Type> type = EmptyStateViewModel::fromRaw(c.raw);
    // Stops the case here, since the optional is dereferenced below.
    ASSERT_TRUE(type);
    EmptyStateViewModel model;
    model.setViewType(*type);
    model.setHasButtonHandler(c.handler);
    EXPECT_EQ(model.title(), QString::fromUtf16(c.title));
    // Asked of the kind alone, so the requests kind still has its "Create request" title in the
    // case where the missing handler hides the button.
    EXPECT_EQ(EmptyStateViewModel::buttonTitle(*type),
        c.buttonTitle ? std::optional(QString::fromUtf8(c.buttonTitle)) : std::nullopt);
    EXPECT_EQ(model.illustration(), Image::url(c.illustration));
    EXPECT_EQ(model.showsButton(), c.showsButton);
}

// The name in each row becomes part of the test's name, so it must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(All, EmptyState,
    testing::Values(EmptyCase{"messages_with_wave", 0, u"Say hi \U0001F44B", "New message",
                        Image::KVSymbol::sendingReceivingMessages, true, true},
        EmptyCase{
            "approvals_never_have_an_action", 1, u"All caught up!", nullptr, Image::KVSymbol::emptyState, true, false},
        EmptyCase{"shifts", 2, u"No shifts scheduled", nullptr, Image::KVSymbol::timeManagement, false, false},
        EmptyCase{"requests_without_handler_show_no_button", 3, u"Your requests start here!", "Create request",
            Image::KVSymbol::workLifeBalance, false, false},
        EmptyCase{"auto_pickup", 4, u"Your schedule, your way!", "Create request", Image::KVSymbol::personalAssistant,
            true, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EmptyStateRaw, OutsideZeroToFourIsNoKind)
{
    // The neighbours of the valid range 0 to 4 on either side. An unknown number gives no value
    // instead of falling back to some kind.
    EXPECT_FALSE(EmptyStateViewModel::fromRaw(-1));
    EXPECT_FALSE(EmptyStateViewModel::fromRaw(5));
}

// An empty arc value means there is no progress to draw, which differs from an arc of 0.0.
struct RingCase {
    const char *name;
    std::optional<double> progress;
    std::optional<double> arc;
    bool checkmark;
};

class ProgressRing : public testing::TestWithParam<RingCase> {};

TEST_P(ProgressRing, DrawsTheArcHeldToTheRingAndTheMarkWhenComplete)
{
    const RingCase &c = GetParam();
    // Progress is clamped to 0 to 1, so 1.7 gives 1.0 and -0.4 gives 0.0. Exact comparison works
    // because a value is either passed through or replaced by an end of the range.
    EXPECT_EQ(CircleProgressBarView::arcFraction(c.progress), c.arc);
    EXPECT_EQ(CircleProgressBarView::showsCheckmark(c.progress), c.checkmark);
}

// The mark appears from exactly 1.0 on, and progress past the end still counts as complete.
INSTANTIATE_TEST_SUITE_P(All, ProgressRing,
    testing::Values(RingCase{"no_progress_track_only", std::nullopt, std::nullopt, false},
        RingCase{"quarter", 0.25, 0.25, false}, RingCase{"past_complete_is_full_with_mark", 1.7, 1.0, true},
        RingCase{"exactly_complete", 1.0, 1.0, true}, RingCase{"negative_no_arc", -0.4, 0.0, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
