// The error alert texts per kind of error, and the routine that shows them and records them.
#include "shelltestsupport.h"

#include "uicore/alerts/erroralerts.h"
#include "uicore/alerts/kvalertfactory.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"

#include "foundation/platformerror.h"
#include "dto/coding/json.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/session/keychainerror.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/kvtheme.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The name becomes the last part of the generated test's name, so each row needs its own, made of
// letters, digits and underscores. The two expected texts are read as UTF-8.
struct PlatformCase {
    const char *name;
    PlatformError error;
    const char *title;
    const char *message;
};

class OlderErrorAlert : public testing::TestWithParam<PlatformCase> {};

// No button is passed here, so the alert has to bring its own "OK". The button count is asserted
// rather than expected, because reading the first entry of an empty list is not allowed.
TEST_P(OlderErrorAlert, TakesItsTextsFromTheError)
{
    const PlatformCase &c = GetParam();
    const Alert alert = KVErrorAlertControllerFactory::errorAlertControllerWithError(c.error);
    EXPECT_EQ(alert.title, QString::fromUtf8(c.title));
    EXPECT_EQ(alert.message, QString::fromUtf8(c.message));
    ASSERT_EQ(alert.buttons.size(), 1);
    EXPECT_EQ(alert.buttons.first().title, u"OK"_s);
    // QColor compares its stored channel values exactly, so the expected tint is built from the
    // same kind of fractions instead of rounded 0 to 255 numbers.
    EXPECT_EQ(alert.tintColor, QColor::fromRgbF(0.05f, 0.64f, 0.82f));
}

// The first row carries both a description and the reason "Slow", yet neither may appear: the
// time-out code outranks the error's own texts. In the second the reason becomes the title and the
// description the message. The third has no reason, so its title falls back to "Error".
INSTANTIATE_TEST_SUITE_P(All, OlderErrorAlert,
    testing::Values(PlatformCase{"timeout_wins",
                        {u"NSURLErrorDomain"_s, requestTimedOutCode, u"The request timed out."_s, u"Slow"_s},
                        "ErrorMsgTimeoutTitle", "ErrorMsgTimeout"},
        PlatformCase{"failure_reason_as_title", {u"KV"_s, 12, u"The shift was taken."_s, u"Pick-up failed"_s},
            "Pick-up failed", "The shift was taken."},
        PlatformCase{
            "no_reason", {u"KV"_s, 3, u"The server is busy."_s, std::nullopt}, "Error", "The server is busy."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OlderErrorAlertButtons, TheCallersActionIsTheOnlyButton)
{
    int pressed = 0;
    // A button handed in replaces the default "OK" instead of joining it, so the list still holds
    // one entry. Its action captures the counter by reference and must not be called after this
    // function ends.
    const Alert alert = KVErrorAlertControllerFactory::errorAlertControllerWithError(
        PlatformError{u"KV"_s, 1, u"Nope"_s, std::nullopt},
        AlertButton{u"Try again"_s, AlertButton::Style::defaultStyle, [&] { ++pressed; }});
    ASSERT_EQ(alert.buttons.size(), 1);
    EXPECT_EQ(alert.buttons.first().title, u"Try again"_s);
    // The action is called directly, with no presenter between, so this shows that the caller's
    // own function is what the alert carries.
    alert.buttons.first().action();
    EXPECT_EQ(pressed, 1);
    // This form takes finished texts instead of an error and brings the default "OK" again.
    const Alert titled = KVErrorAlertControllerFactory::errorAlertControllerWithTitle(u"Saved"_s, u"All done."_s);
    EXPECT_EQ(titled.title, u"Saved"_s);
    EXPECT_EQ(titled.buttons.first().title, u"OK"_s);
}

// A failure an older screen holds as an exception reads as the older roads map it: a timed-out call gives
// the time-out texts, an error's alert title becomes the title, anything else "Error" and its message.
TEST(OlderErrorAlertFromAFailure, ReadsTheFailureAsTheOlderRoadsMapIt)
{
    // The parameter type keeps the calls below on the overload that takes a held exception, not
    // the one that takes a PlatformError.
    const auto alertOf = [](std::exception_ptr failure) {
        return KVErrorAlertControllerFactory::errorAlertControllerWithError(failure);
    };
    // The exception has a sentence of its own, "The request timed out.", which must give way to
    // the time-out texts, just as the error code does in the table above.
    const Alert timedOut
        = alertOf(std::make_exception_ptr(TransportError(TransportError::timedOut, u"The request timed out."_s)));
    EXPECT_EQ(timedOut.title, u"ErrorMsgTimeoutTitle"_s);
    EXPECT_EQ(timedOut.message, u"ErrorMsgTimeout"_s);
    EXPECT_EQ(timedOut.tintColor, QColor::fromRgbF(0.05f, 0.64f, 0.82f));
    ASSERT_EQ(timedOut.buttons.size(), 1);
    EXPECT_EQ(timedOut.buttons.first().title, u"OK"_s);

    // The first text has to come out as the message and the second as the title; were the two
    // mixed up on the way, both checks below would fail.
    const Alert titled = alertOf(std::make_exception_ptr(
        DomainError(u"KV"_s, 409, ErrorUserInfo{u"The shift was taken."_s, u"Pick-up failed"_s, nullptr})));
    EXPECT_EQ(titled.title, u"Pick-up failed"_s);
    EXPECT_EQ(titled.message, u"The shift was taken."_s);

    const Alert plain = alertOf(std::make_exception_ptr(std::runtime_error("Dates can not overlap")));
    EXPECT_EQ(plain.title, u"Error"_s);
    EXPECT_EQ(plain.message, u"Dates can not overlap"_s);
}

// The standard alerts: brand tint, "OK" alone, or "Confirm" before "Cancel"; a missing handler still
// leaves the buttons, which then only close the alert.
TEST(StandardAlerts, OkOrConfirmBeforeCancelInTheBrandTint)
{
    // The names are close but the results differ: this call gives a tinted alert without buttons,
    // which the caller has to add, while kvDefaultAlertViewController further down already has its
    // "OK".
    const Alert plain = KVAlertFactory::kvDefaultAlertController(u"Title"_s, QString());
    EXPECT_TRUE(plain.buttons.isEmpty());
    EXPECT_EQ(plain.tintColor, KVTheme::kvBlueBrandColor());

    int confirmed = 0;
    const Alert bulk = KVAlertFactory::kvBulkAlertViewController(u"Approve all"_s, u"Sure?"_s, [&] { ++confirmed; });
    ASSERT_EQ(bulk.buttons.size(), 2);
    EXPECT_EQ(bulk.buttons[0].title, u"Confirm"_s);
    EXPECT_EQ(bulk.buttons[0].style, AlertButton::Style::defaultStyle);
    EXPECT_EQ(bulk.buttons[1].title, u"Cancel"_s);
    EXPECT_EQ(bulk.buttons[1].style, AlertButton::Style::cancel);
    // Cancel has no action at all rather than an empty one to run, so code that handles a press
    // must check that the action is set before calling it.
    EXPECT_FALSE(bulk.buttons[1].action);
    bulk.buttons[0].action();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(bulk.tintColor, KVTheme::kvBlueBrandColor());

    // With no handler "Confirm" stays in first place but has no action, so the positions of the
    // buttons do not depend on whether a handler was given.
    const Alert unhandled = KVAlertFactory::kvBulkAlertViewController({}, {});
    ASSERT_EQ(unhandled.buttons.size(), 2);
    EXPECT_FALSE(unhandled.buttons[0].action);

    const Alert ok = KVAlertFactory::kvDefaultAlertViewController(u"Saved"_s, u"Done."_s);
    ASSERT_EQ(ok.buttons.size(), 1);
    EXPECT_EQ(ok.buttons[0].title, u"OK"_s);
    EXPECT_EQ(ok.tintColor, KVTheme::kvBlueBrandColor());
}

// An unset title leaves the choice to the alert; a set one replaces "Error". The exception pointer
// may be null, which stands for a failure without any details.
struct NewerCase {
    const char *name;
    std::exception_ptr error;
    std::optional<QString> title;
    const char *expectedTitle;
    const char *expectedMessage;
};

class NewerErrorAlert : public testing::TestWithParam<NewerCase> {};

TEST_P(NewerErrorAlert, ReadsErrorUnlessTitledAndNeverShowsAnEmptyMessage)
{
    const NewerCase &c = GetParam();
    // The texts are worked out by a static call that needs neither a presenter nor analytics, so
    // the table can check them without showing anything.
    const Alert alert = ErrorAlerts::alertFor(c.error, c.title);
    EXPECT_EQ(alert.title, QString::fromUtf8(c.expectedTitle));
    EXPECT_EQ(alert.message, QString::fromUtf8(c.expectedMessage));
    ASSERT_EQ(alert.buttons.size(), 1);
    EXPECT_EQ(alert.buttons.first().title, u"OK"_s);
}

// An exception with an empty text and a null pointer both end in "Something went wrong". The
// time-out row shows the difference from the older alerts: only the message changes and the title
// stays "Error". It also wraps the transport error in a RequestLayerError, so the cause has to be
// found inside it.
INSTANTIATE_TEST_SUITE_P(All, NewerErrorAlert,
    testing::Values(
        NewerCase{"plain_exception", std::make_exception_ptr(std::runtime_error("The roster could not be saved.")),
            std::nullopt, "Error", "The roster could not be saved."},
        NewerCase{"given_title", std::make_exception_ptr(std::runtime_error("Try again later.")), u"Swap"_s, "Swap",
            "Try again later."},
        NewerCase{"empty_description", std::make_exception_ptr(std::runtime_error("")), std::nullopt, "Error",
            "Something went wrong"},
        NewerCase{"no_error", std::exception_ptr(), std::nullopt, "Error", "Something went wrong"},
        NewerCase{"generic_server_error",
            std::make_exception_ptr(KVBasicError::genericError(u"Shift is locked"_s, std::nullopt, 409)), std::nullopt,
            "Error", "Shift is locked"},
        NewerCase{"unauthorized_without_message",
            std::make_exception_ptr(KVBasicError::unauthorized(std::nullopt, std::nullopt, std::nullopt)), std::nullopt,
            "Error", "Your access token expired"},
        // Details of a decoder or a keychain service are for the log; the user reads a plain sentence.
        NewerCase{"undecodable_answer",
            std::make_exception_ptr(json::DecodingError(json::ErrorKind::typeMismatch,
                {json::PathComponent{u"shifts"_s, -1}, json::PathComponent{{}, 3}}, u"Expected String."_s)),
            std::nullopt, "Error", "The data couldn’t be read because it isn’t in the correct format."},
        NewerCase{"no_keychain_service",
            std::make_exception_ptr(KeychainError(KeychainError::Kind::noBackend,
                u"No keychain service is available: Cannot autolaunch D-Bus without X11 $DISPLAY"_s)),
            std::nullopt, "Error", "Your sign-in cannot be kept on this device because its keychain is not available."},
        NewerCase{"timed_out",
            std::make_exception_ptr(
                RequestLayerError::underlying(TransportError(TransportError::timedOut, u"The request timed out."_s))),
            std::nullopt, "Error", "ErrorMsgTimeout"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ErrorAlertRoutine, ShowsTheAlertAndRecordsTheEvent)
{
    // The presenter is declared before the ErrorAlerts objects that use it, so it is destroyed
    // after them.
    AlertPresenter presenter;
    auto analytics = std::make_shared<test::RecordingAnalytics>();
    ErrorAlerts alerts(presenter, analytics);
    alerts.showError(std::make_exception_ptr(std::runtime_error("The store could not be reached.")));
    EXPECT_TRUE(presenter.isVisible());
    EXPECT_EQ(presenter.title(), u"Error"_s);
    EXPECT_EQ(presenter.message(), u"The store could not be reached."_s);
    ASSERT_EQ(analytics->names(), QStringList{u"error_alert"_s});
    EXPECT_EQ(analytics->text(0, u"title"_s), u"Error"_s);
    EXPECT_EQ(analytics->text(0, u"message"_s), u"The store could not be reached."_s);

    // The first alert is still open. The second event is recorded at once, although its alert has
    // to wait: the count is already 2 before any button is pressed.
    alerts.showError(PlatformError{u"KV"_s, 4, QString(), u"Upload failed"_s});
    EXPECT_EQ(analytics->names().size(), 2);
    // Pressing the only button closes the first alert and brings up the waiting one. Its
    // description is empty, so the fallback message appears under the error's own title.
    presenter.trigger(0);
    EXPECT_EQ(presenter.title(), u"Upload failed"_s);
    EXPECT_EQ(presenter.message(), u"Something went wrong"_s);

    // Without analytics the alert is still handed to the presenter. "Upload failed" is showing at
    // this point, so the new one is counted as waiting.
    ErrorAlerts silent(presenter, nullptr);
    silent.showError(std::exception_ptr());
    EXPECT_EQ(presenter.waitingCount(), 1);
}

} // namespace
} // namespace kv
