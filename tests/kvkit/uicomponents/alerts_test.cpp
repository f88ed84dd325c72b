// The alert view model's one-button contract and the presenter's queue.
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/alerts/alertviewmodel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// A row sets whether the alert ends the flow, whether the model brings its own button and which
// message it has. The last three fields are the expected outcome.
struct ViewModelCase {
    const char *name;
    bool shouldDissmissFlow;
    bool hasDismissButton;
    std::optional<QString> message;
    const char *expectedButton;
    bool endsFlow;
    bool runsDismissAction;
};

class AlertViewModelButton : public testing::TestWithParam<ViewModelCase> {};

TEST_P(AlertViewModelButton, IsTheOneButtonTheScreenShows)
{
    const ViewModelCase &c = GetParam();
    int ended = 0;
    int dismissed = 0;
    AlertViewModel model{u"Password sent"_s, c.message, std::nullopt, std::nullopt, std::nullopt, c.shouldDissmissFlow};
    if (c.hasDismissButton)
        model.dissmissButton = AlertButton{u"Back to login"_s, AlertButton::Style::defaultStyle, [&] { ++dismissed; }};

    const Alert alert = model.alert([&] { ++ended; });
    EXPECT_EQ(alert.title, u"Password sent"_s);
    EXPECT_EQ(alert.message, c.message.value_or(QString()));
    // This has to be fatal, because taking the first element of an empty list is not allowed.
    ASSERT_EQ(alert.buttons.size(), 1);
    EXPECT_EQ(alert.buttons.first().title, QString::fromUtf8(c.expectedButton));
    // A button may come without an action, so it is tested before the call.
    if (alert.buttons.first().action)
        alert.buttons.first().action();
    EXPECT_EQ(ended, c.endsFlow ? 1 : 0);
    EXPECT_EQ(dismissed, c.runsDismissAction ? 1 : 0);
}

// The first row decides between two competing settings: ending the flow wins over the model's own
// button, so the title is OK, ended becomes 1 and dismissed stays 0.
INSTANTIATE_TEST_SUITE_P(All, AlertViewModelButton,
    testing::Values(
        ViewModelCase{"ends_flow_even_with_dismiss_button", true, true, u"Check your e-mail."_s, "OK", true, false},
        ViewModelCase{"ends_flow", true, false, std::nullopt, "OK", true, false},
        ViewModelCase{"own_dismiss_button", false, true, u"Check your e-mail."_s, "Back to login", false, true},
        ViewModelCase{"plain_ok_without_message", false, false, std::nullopt, "OK", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AlertViewModelIdentity, IsTheTitle)
{
    // Only the messages differ, so equal ids show that the message plays no part in them.
    const AlertViewModel a{u"Error"_s, u"one"_s, {}, {}, {}, false};
    const AlertViewModel b{u"Error"_s, u"two"_s, {}, {}, {}, false};
    EXPECT_EQ(a.id(), b.id());
}

Alert plain(const QString &title, const QString &message = {})
{
    return Alert{title, message, {AlertButton::ok()}, {}};
}

TEST(AlertPresenterQueue, ShowsOneAtATimeInOrderAndDropsRepeats)
{
    AlertPresenter presenter;
    QSignalSpy changes(&presenter, &AlertPresenter::currentChanged);
    presenter.present(plain(u"First"_s));
    presenter.present(plain(u"Second"_s));
    presenter.present(plain(u"First"_s)); // already on screen
    presenter.present(plain(u"Second"_s)); // already waiting
    EXPECT_TRUE(presenter.isVisible());
    EXPECT_EQ(presenter.title(), u"First"_s);
    // Four calls leave one alert on screen and one waiting. Both repeats are dropped, and the
    // count does not include the alert being shown.
    EXPECT_EQ(presenter.waitingCount(), 1);

    presenter.trigger(0);
    EXPECT_EQ(presenter.title(), u"Second"_s);
    presenter.trigger(0);
    EXPECT_FALSE(presenter.isVisible());
    EXPECT_EQ(presenter.buttonTitles(), QStringList{});
    // The three changes are First appearing, Second taking its place and the screen becoming
    // empty. A lower bound leaves room for closing and showing to be signalled separately.
    EXPECT_GE(changes.count(), 3);
}

TEST(AlertPresenterQueue, TheActionRunsAfterTheAlertClosedAndMayPresentTheNext)
{
    AlertPresenter presenter;
    // Starts as true, so the check for false passes only if the action really ran and found its
    // alert already closed.
    bool wasVisibleDuringAction = true;
    presenter.present(Alert{u"Delete?"_s, {},
        {AlertButton{u"Delete"_s, AlertButton::Style::destructive,
             [&] {
                 wasVisibleDuringAction = presenter.isVisible();
                 presenter.present(plain(u"Deleted"_s));
             }},
            AlertButton{u"Cancel"_s, AlertButton::Style::cancel, {}}},
        {}});
    presenter.present(plain(u"Waiting"_s));
    EXPECT_EQ(presenter.buttonStyles(), (QList<int>{AlertPresenter::DestructiveStyle, AlertPresenter::CancelStyle}));

    presenter.trigger(0);
    EXPECT_FALSE(wasVisibleDuringAction);
    // The waiting alert keeps its turn; the action's alert follows it.
    EXPECT_EQ(presenter.title(), u"Waiting"_s);
    presenter.trigger(0);
    EXPECT_EQ(presenter.title(), u"Deleted"_s);
}

TEST(AlertPresenterQueue, BadInputIsHarmless)
{
    AlertPresenter presenter;
    presenter.trigger(0); // nothing on screen
    presenter.present(Alert{u"No buttons"_s, {}, {}, {}});
    // An alert given no buttons gets an OK button, as otherwise there would be nothing to close it
    // with.
    EXPECT_EQ(presenter.buttonTitles(), QStringList{u"OK"_s});
    // The only valid index is 0 here. An index past the end or below zero is ignored and leaves
    // the alert up.
    presenter.trigger(5);
    presenter.trigger(-1);
    EXPECT_TRUE(presenter.isVisible());
    presenter.trigger(0);
    EXPECT_FALSE(presenter.isVisible());
}

} // namespace
} // namespace kv
