// The recovery flows without their pages: the service against the loopback server (its answers and
// what it sends), the device-side checks, and the view models moving through the real coordinator.
#include "login/forgot/authenticationcoordinator.h"
#include "login/forgot/authenticationmultistoreviewmodel.h"
#include "login/forgot/authenticationforgotservice.h"
#include "login/forgot/forgotflowenvironment.h"
#include "login/forgot/forgotviewmodels.h"
#include "shell/contacts/phonevalidator.h"

#include "kvkit/mobilecore/session/sessionharness.h"

#include "dto/coding/json.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/guardedtransfer.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/coordinators/navigationcontroller.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;
using testserver::Method;
using testserver::Request;
using testserver::Response;

// The notices are worded with "if", so one text serves a contact that matched and one that did
// not: the tests expect emailDone both after a real send and after a look-up that found no store.
// They are compared whole, so any change of wording in the service has to be made here too.
const QString emailDone
    = u"If your email matches an active username, you will be sent an email with your username details."_s;
const QString phoneDone
    = u"If your mobile number matches an active username, you will be sent a message with your username details."_s;
// Also the answer to a user name nobody has: that look-up returns this text without any send
// having taken place.
const QString passwordEmailDone
    = u"If your email matches an active username, you will be sent an email with a link to reset your password."_s;
const QString passwordPhoneDone
    = u"If your phone number matches an active username, you will be sent an SMS with a link to reset your password."_s;

// Flattens a look-up to id and name pairs in the order received, so one comparison covers content
// and order. std::get throws std::bad_variant_access when the result holds an alert, so a notice
// can never pass for an empty list of stores.
std::vector<std::pair<std::int64_t, QString>> storesOf(const AuthenticationForgotUsernameResult &result)
{
    std::vector<std::pair<std::int64_t, QString>> stores;
    for (const auto &client : std::get<ForgotMultistore>(result).clients)
        stores.emplace_back(client.id().value(), client.name());
    return stores;
}

// The login screen's side of a flow: the one service for every screen, and the alerts and dismissals.
class RecordingForgotFlow final : public ForgotFlowEnvironment {
public:
    // Takes a share of the service the fixture made, so the requests of every screen reach the
    // fixture's server and can be read back there.
    explicit RecordingForgotFlow(std::shared_ptr<AuthenticationForgotService> service) : m_service(std::move(service))
    {
    }
    // Hands out the same service on each call; a flow opened twice in one test therefore still
    // talks to the one server.
    [[nodiscard]] std::shared_ptr<AuthenticationForgotServiceProtocol> makeService() override { return m_service; }
    // Nothing is displayed. The alert is kept with its buttons, and a test "presses" one by
    // calling its action, which is how the closing of a flow is reached.
    void showAlert(Alert alert) override { alerts.push_back(std::move(alert)); }
    // A count rather than a flag, so a button that closed the flow twice would show as 2.
    void dismissFlow() override { ++dismissals; }
    // The flows run here with no spinner presenter at all, so the code under test has to cope with
    // a null one.
    [[nodiscard]] SpinnerPresenterProtocol *spinner() override { return nullptr; }

    std::vector<Alert> alerts;
    int dismissals = 0;

private:
    std::shared_ptr<AuthenticationForgotService> m_service;
};

// Every test gets its own server, service and environment, so request counts start from zero and a
// route replaced in one test does not reach the next.
class ForgotFlow : public testing::Test {
protected:
    // The body runs after the harness member is built, so its server and network exist by the time
    // the routes and the service need them.
    ForgotFlow()
    {
        testserver::registerForgotRoutes(harness.server);
        service = std::make_shared<AuthenticationForgotService>(harness.network);
        environment = std::make_shared<RecordingForgotFlow>(service);
    }

    // Filters the server's log by path alone and keeps its order, which is what lets tests read
    // first(), last() or at(1) as the order of sending. Query values are not part of the path:
    // both kinds of password reset land under one path and are told apart by their query.
    [[nodiscard]] QList<Request> requestsTo(const QString &path) const
    {
        QList<Request> found;
        for (const auto &request : harness.server.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    // Gives the first field of that name. A missing field yields a null QString, which compares
    // equal to an empty one, so a check against empty text could not tell "sent empty" from "not
    // sent"; the tests compare with real values.
    [[nodiscard]] static QString formValue(const Request &request, const QString &name)
    {
        for (const auto &[key, value] : request.formItems()) {
            if (key == name)
                return value;
        }
        return {};
    }

    // The flow as the login screen starts it: a real coordinator over a real stack, alerts recorded.
    std::shared_ptr<AuthenticationCoordinator> makeCoordinator()
    {
        // Each call builds a new coordinator over the same environment, so alerts and dismissals
        // of several flows would gather in one place.
        return AuthenticationCoordinator::create(environment);
    }

    // The view model of the screen on top of the flow's stack.
    template <class VM> VM *top(const std::shared_ptr<ScreenContainer> &stack)
    {
        // The depth is checked first because an empty stack would ask for the properties at index
        // -1.
        auto *controller = dynamic_cast<NavigationController *>(stack.get());
        if (!controller || controller->depth() == 0)
            return nullptr;
        // The cast gives null when the top screen has another view model, so asserting on the
        // result also proves which screen is showing. The pointer is borrowed; the caller must not
        // delete it.
        return qobject_cast<VM *>(
            controller->propertiesAt(controller->depth() - 1).value(u"viewModel"_s).template value<QObject *>());
    }

    // Declared first so that it is destroyed last: the service is built on harness.network, and
    // the environment shares that service, so both must go before the harness does.
    SessionHarness harness;
    std::shared_ptr<AuthenticationForgotService> service;
    std::shared_ptr<RecordingForgotFlow> environment;
};

// ---------------------------------------------------------------- the service

TEST_F(ForgotFlow, StoreLookUpsListTheStoresInTheServersOrderAndNoMatchIsAnEmptyList)
{
    const auto several = await(service->continueResetEmail(u"ben.marsh@example.com"_s));
    // The names are not in alphabetical order, so a list sorted by name on the way would fail
    // here.
    EXPECT_EQ(storesOf(several),
        (std::vector<std::pair<std::int64_t, QString>>{
            {2200, u"Alder Park"_s}, {3100, u"Harbor Street"_s}, {4700, u"Bayview"_s}}));
    const auto byPhone = await(service->continueResetPhone(u"5550104050"_s));
    EXPECT_EQ(storesOf(byPhone).size(), 2u);

    // A contact that matches nothing is an empty object: no store, not a failure.
    const auto none = await(service->continueResetEmail(u"nobody@example.com"_s));
    // storesOf throws on an alert, so reaching an empty list shows that "no match" came back as
    // data.
    EXPECT_TRUE(storesOf(none).empty());

    const QList<Request> sent = requestsTo(u"/kv/rest/loginDetails/multistoreInfo"_s);
    // Three look-ups were made but two are expected: the phone look-up goes to a path of its own,
    // and only the two by e-mail are counted here.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.first().method, "GET");
    EXPECT_EQ(sent.first().queryValue(u"email"_s), u"ben.marsh@example.com"_s);
    EXPECT_FALSE(sent.first().hasHeader("Authorization")) << "the user is signed out: no token goes out";
}

TEST_F(ForgotFlow, UserLookUpGivesTheContactsOnFileOrTheNeutralNotice)
{
    const auto both = await(service->continueResetUsername(u"ada.lowe"_s));
    // A reference is enough because the result is a named local. The look-ups below that copy the
    // value out do so because their result is a temporary that ends with the statement.
    const auto &info = std::get<ForgotUserInfo>(both);
    // The server never shows a signed-out caller the whole address or number.
    EXPECT_EQ(info.email, u"a***@example.com"_s);
    EXPECT_EQ(info.phone, u"***-***-2030"_s);

    const auto phoneOnly = std::get<ForgotUserInfo>(await(service->continueResetUsername(u"cy.reed"_s)));
    // A contact that is not on file is nullopt, not empty text. The password flow branches on
    // which of the two contacts are there.
    EXPECT_EQ(phoneOnly.email, std::nullopt);
    EXPECT_EQ(phoneOnly.phone, u"***-***-6070"_s);

    const auto unknown = await(service->continueResetUsername(u"no.such.user"_s));
    // The unknown name is answered with an alert in place of contacts, in the very words of a
    // successful send by e-mail, and it ends the flow just as that would.
    const auto &notice = std::get<AlertViewModel>(unknown);
    EXPECT_EQ(notice.message, passwordEmailDone);
    EXPECT_TRUE(notice.shouldDissmissFlow);
    EXPECT_EQ(requestsTo(u"/kv/rest/loginDetails/password"_s).size(), 0) << "nothing further is sent";

    const auto locked = std::get<AlertViewModel>(await(service->continueResetUsername(u"locked.user"_s)));
    EXPECT_EQ(locked.title, u"Error"_s);
    EXPECT_EQ(locked.message, u"This account is locked. Please contact your manager."_s);
    // Unlike the neutral notice this one leaves the flow open, so the user stays on the screen
    // after reading it.
    EXPECT_FALSE(locked.shouldDissmissFlow);
}

TEST_F(ForgotFlow, SendsCarryTheirFormsAndAnswerTheirNotices)
{
    EXPECT_EQ(
        await(service->performForgotUsernameEmail(u"ben.marsh@example.com"_s, kv::StoreId(2200))).message, emailDone);
    EXPECT_EQ(await(service->performForgotUsernamePhone(u"5550104050"_s, kv::StoreId(4700))).message, phoneDone);
    // The password sends take the user name, not a contact; the address or number shown to the
    // user is masked and could not be used to send to.
    EXPECT_EQ(await(service->performForgotPasswordByEmail(u"ada.lowe"_s)).message, passwordEmailDone);
    EXPECT_EQ(await(service->performForgotPasswordByPhone(u"ada.lowe"_s)).message, passwordPhoneDone);

    const auto byEmail = requestsTo(u"/kv/rest/loginDetails/multistoreUsername"_s);
    ASSERT_EQ(byEmail.size(), 1);
    EXPECT_EQ(byEmail.first().method, "POST");
    EXPECT_EQ(formValue(byEmail.first(), u"email"_s), u"ben.marsh@example.com"_s);
    // The store id travels as its decimal text: StoreId(2200) becomes "2200".
    EXPECT_EQ(formValue(byEmail.first(), u"storeId"_s), u"2200"_s);
    const auto byPhone = requestsTo(u"/kv/rest/loginDetails/multistore-username-by-phone"_s);
    ASSERT_EQ(byPhone.size(), 1);
    EXPECT_EQ(formValue(byPhone.first(), u"phone"_s), u"5550104050"_s);
    const auto resets = requestsTo(u"/kv/rest/loginDetails/password"_s);
    ASSERT_EQ(resets.size(), 2);
    // The sends above were awaited one after the other, so index 0 is the e-mail reset and index 1
    // the one by phone.
    EXPECT_EQ(resets.at(0).queryValue(u"reset-method"_s), u"email"_s);
    EXPECT_EQ(resets.at(1).queryValue(u"reset-method"_s), u"phone-number"_s);
    EXPECT_EQ(formValue(resets.at(1), u"username"_s), u"ada.lowe"_s);
    for (const auto &request : resets)
        EXPECT_FALSE(request.hasHeader("Authorization"));

    // A refused send keeps the screen open with the server's words.
    const auto refused = await(service->performForgotUsernameEmail(u"ben.marsh@example.com"_s, kv::StoreId(9999)));
    EXPECT_EQ(refused.title, u"Error"_s);
    EXPECT_EQ(refused.message, u"No account in that store uses this contact."_s);
    EXPECT_FALSE(refused.shouldDissmissFlow);
}

// Answers the server may give that the fixtures do not: each route is replaced for the case.
struct OddAnswer {
    // Becomes part of the test's name, so it must be unique in the suite and hold only characters
    // GoogleTest accepts there, without spaces.
    const char *name;
    int status;
    QByteArray body;
    // Empty leaves the content type that rawJson sets; only the HTML cases replace it.
    QByteArray contentType;
    // What a store look-up, the user look-up and a send make of it: "throw:<code>" (23, or -1 for the
    // decoding error) or "alert:<title>|<message>".
    const char *storeLookUp;
    // Differs from the store look-up for the same answer in most cases, which is why each
    // operation has its own expectation.
    const char *userLookUp;
    const char *send;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const OddAnswer &c, std::ostream *os)
{
    *os << c.name;
}

// Takes the parameter interface alone, since ForgotFlow already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class ForgotOddAnswers : public ForgotFlow, public testing::WithParamInterface<OddAnswer> {};

// Reduces whatever an operation does to one line of text, so a table row can name it. A title of
// "Error" with the message "No such account" reads "alert:Error|No such account", an empty title
// leaves "alert:|No such account", and a result without an alert reads "data". Any other exception
// is not caught and fails the test.
template <class T> QString outcome(QCoro::Task<T> task)
{
    try {
        const T value = await(std::move(task));
        const AlertViewModel *alert = nullptr;
        // A send returns the alert itself while the look-ups return a variant. The branch must be
        // decided at compile time, because std::get_if does not compile for a type that is not a
        // variant.
        if constexpr (std::is_same_v<T, AlertViewModel>)
            alert = &value;
        else
            alert = std::get_if<AlertViewModel>(&value);
        if (!alert)
            return u"data"_s;
        // A missing message and an empty one give the same text here.
        return u"alert:"_s + alert->title + u'|' + alert->message.value_or(QString());
    } catch (const DomainError &e) {
        // The code alone is compared, so the rows expecting "throw:23" say nothing about the
        // error's wording.
        return u"throw:"_s + QString::number(e.code());
    } catch (const json::DecodingError &) {
        return u"throw:-1"_s;
    }
}

TEST_P(ForgotOddAnswers, BecomeTheAlertOrErrorOfTheirOperation)
{
    // Copied, and copied again into the handler, because the server belongs to the fixture and
    // keeps the handler after this body and its locals are gone.
    const OddAnswer c = GetParam();
    const auto answer = [c](const Request &) {
        Response response = Response::rawJson(c.body, c.status);
        if (!c.contentType.isEmpty())
            response.setHeader("Content-Type", c.contentType);
        return response;
    };
    // All three routes give the identical answer, so a row shows how the operations differ in
    // reading one and the same response.
    harness.server.addRoute(Method::Get, u"/kv/rest/loginDetails/multistoreInfo"_s, answer);
    harness.server.addRoute(Method::Get, u"/kv/rest/loginDetails/user-info"_s, answer);
    harness.server.addRoute(Method::Post, u"/kv/rest/loginDetails/multistoreUsername"_s, answer);

    // The rows expect two failures to stay apart: a body that is not JSON, or is absent, is -1,
    // while well-formed JSON that is no list of stores, such as {"12":7} or {"north":"North"}, is
    // 23.
    EXPECT_EQ(outcome(service->continueResetEmail(u"a@b.co"_s)), QString::fromUtf8(c.storeLookUp));
    // Here an unreadable body is 23 rather than -1, and an object with neither contact in it
    // counts as an unknown user, giving the neutral notice instead of an error.
    EXPECT_EQ(outcome(service->continueResetUsername(u"ada.lowe"_s)), QString::fromUtf8(c.userLookUp));
    // On 200 and 204 the body does not matter to a send, so even "<html>" yields the usual notice.
    // The store id is arbitrary, as the replaced route ignores it.
    EXPECT_EQ(outcome(service->performForgotUsernameEmail(u"a@b.co"_s, kv::StoreId(1))), QString::fromUtf8(c.send));
}

// The last four rows cover statuses that are not plain successes. 206 is an error although it lies
// in the 2xx range, and its message is not used. 404 shows the server's message when the body is
// JSON that has one; as HTML it falls back to the general text. 500 never shows its message. Only
// the send puts the status in the title, and only with the general text: "Error 404" for the HTML
// page, but plain "Error" beside "No such account".
INSTANTIATE_TEST_SUITE_P(All, ForgotOddAnswers,
    testing::Values(OddAnswer{"emptyObject", 200, "{}", {}, "data",
                        "alert:|"
                        "If your email matches an active "
                        "username, you will be sent an email with a "
                        "link to reset your password.",
                        "alert:|If your email matches an active username, you will be sent an email with your "
                        "username details."},
        OddAnswer{"noContent", 204, "", {}, "throw:-1", "throw:23",
            "alert:|If your email matches an active username, you will be sent an email with your username details."},
        OddAnswer{"numberValue", 200, R"({"12":7})", {}, "throw:23",
            "alert:|If your email matches an active username, you will be sent an email with a link to reset your "
            "password.",
            "alert:|If your email matches an active username, you will be sent an email with your username details."},
        OddAnswer{"keyNotAStoreId", 200, R"({"north":"North"})", {}, "throw:23",
            "alert:|If your email matches an active username, you will be sent an email with a link to reset your "
            "password.",
            "alert:|If your email matches an active username, you will be sent an email with your username details."},
        OddAnswer{"notJson", 200, "<html>", "text/html", "throw:-1", "throw:23",
            "alert:|If your email matches an active username, you will be sent an email with your username details."},
        OddAnswer{"partialContent", 206, R"({"message":"later"})", {}, "alert:Error|Unexpected error response",
            "alert:Error|Unexpected error response", "alert:Error 206|Unexpected error response"},
        OddAnswer{"refusedWithMessage", 404, R"({"message":"No such account"})", {}, "alert:|No such account",
            "alert:Error|No such account", "alert:Error|No such account"},
        OddAnswer{"refusedAsHtml", 404, "<html>Not found</html>", "text/html", "alert:Error|Unexpected error response",
            "alert:Error|Unexpected error response", "alert:Error 404|Unexpected error response"},
        OddAnswer{"serverErrorMessageIgnored", 500, R"({"message":"stack trace"})", {},
            "alert:Error|Unexpected error response", "alert:Error|Unexpected error response",
            "alert:Error 500|Unexpected error response"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- device-side checks

struct FieldCase {
    const char *name;
    // Read as UTF-8, which matters for the accented row.
    const char *text;
    bool accepted;
};

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << c.name;
}

// No server or session is needed: the check is a plain function of the text.
class ForgotEmailPattern : public testing::TestWithParam<FieldCase> {};

TEST_P(ForgotEmailPattern, MatchesTheWholeText)
{
    EXPECT_EQ(isForgotFlowEmail(QString::fromUtf8(GetParam().text)), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(All, ForgotEmailPattern,
    testing::Values(FieldCase{"plain", "ada.lowe@example.com", true},
        FieldCase{"upperCase", "Ada.Lowe@Example.COM", true}, FieldCase{"plusAndPercent", "a+b%c@ex-ample.io", true},
        FieldCase{"twoLetterEnd", "a@b.co", true}, FieldCase{"oneLetterEnd", "a@b.c", false},
        FieldCase{"sixtyFourLetterEnd", "a@b.abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcd", true},
        FieldCase{"sixtyFiveLetterEnd", "a@b.abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcde", false},
        FieldCase{"digitInEnd", "a@b.c0m", false}, FieldCase{"spaces", " a@b.co ", false},
        FieldCase{"onlySpaces", "   ", false}, FieldCase{"accent", "zoé@example.com", false},
        FieldCase{"noAt", "example.com", false}, FieldCase{"twoAts", "a@b@c.com", false}),
    [](const auto &info) { return std::string(info.param.name); });

class ForgotPhoneValidator : public testing::TestWithParam<FieldCase> {};

TEST_P(ForgotPhoneValidator, TakesTenToNinetyNineCharactersTheFirstADigitOrPlus)
{
    // The limits count characters, the plus included: "+555010203" passes with nine digits because
    // it is ten characters long, while the same nine digits alone fail.
    EXPECT_EQ(PhoneValidator(10, 99).validated(QString::fromUtf8(GetParam().text)), GetParam().accepted);
}

// Both ends are inclusive, shown by pairs on either side: 9 and 10, 99 and 100. "5+55010203" has
// the right length and fails only because its plus is not first.
INSTANTIATE_TEST_SUITE_P(All, ForgotPhoneValidator,
    testing::Values(FieldCase{"nineDigits", "555010203", false}, FieldCase{"tenDigits", "5550102030", true},
        FieldCase{"leadingZeros", "0005550102", true}, FieldCase{"plusFirst", "+555010203", true},
        FieldCase{"plusLater", "5+55010203", false}, FieldCase{"empty", "", false},
        FieldCase{"ninetyNineDigits",
            "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789",
            true},
        FieldCase{"hundredDigits",
            "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890",
            false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ForgotFlow, ThePhoneFieldKeepsOnlyTheDigitsOfWhatIsPasted)
{
    auto coordinator = makeCoordinator();
    auto stack = coordinator->showForgotUsernameFlow();
    // Opens the phone screen through the coordinator directly, without going through the entry
    // screen's view model.
    coordinator->showForgotUsernamePhoneView();
    auto *phone = top<AuthForgotUsernameContactViewModel>(stack);
    ASSERT_TRUE(phone);
    // The plus goes as well, although the validator would take it in first place; the country
    // digit stays, leaving eleven digits.
    phone->setInput(u"+1 (555) 010-2030"_s);
    EXPECT_EQ(phone->input(), u"15550102030"_s);

    // A cleared field is empty, not invalid.
    phone->setInput(QString());
    await(phone->reset());
    ASSERT_TRUE(phone->showingAlert());
    EXPECT_EQ(phone->showingAlert()->title, u"Phone Invalid"_s);
    EXPECT_EQ(phone->showingAlert()->message, u"Mobile phone cannot be empty."_s);
    // Filtered to "555010203", nine digits and so one short of the minimum. The field is not
    // empty, hence the other message.
    phone->setInput(u"555-0102-03"_s);
    await(phone->reset());
    EXPECT_EQ(phone->showingAlert()->message, u"Not a valid mobile phone."_s);
    EXPECT_TRUE(requestsTo(u"/kv/rest/loginDetails/multistore-by-phone"_s).isEmpty()) << "nothing is sent";
}

// ---------------------------------------------------------------- stores as chooser entries

TEST(ForgotFlowStores, AreOneEntryPerIdAndTheChooserModelOnlyKeepsWhatItIsGiven)
{
    // Same id, different names: enough to tell what the hash reads from what equality reads.
    const ClientItem north(kv::StoreId(2200), u"North"_s);
    const ClientItem renamed(kv::StoreId(2200), u"North (old name)"_s);
    EXPECT_EQ(qHash(north), qHash(renamed)) << "the hash is the id's alone";
    EXPECT_FALSE(north == renamed) << "equality still reads both fields";
    // Equal hashes only put the two in the same bucket; the set drops an item when it is equal as
    // well, so both stay.
    EXPECT_EQ(QSet<ClientItem>({north, renamed}).size(), 2);
    EXPECT_EQ(toChooserItem(north), (ChooserItem{2200, u"North"_s}));

    // Declared before the model because its callbacks hold references to them.
    int confirmed = 0;
    int cancelled = 0;
    const ClientItem harbor(kv::StoreId(3100), u"Harbor Street"_s);
    AuthenticationMultistoreViewModel model(
        u"Stores"_s, std::nullopt, {north, harbor}, std::nullopt, u"Send"_s, [&] { ++confirmed; },
        [&] { ++cancelled; });
    // Attached before the first setter, since a spy counts only what is emitted after it is
    // created.
    QSignalSpy changed(&model, &ChooserViewModelProtocol::changed);
    EXPECT_EQ(model.displayChoices(), (QList<ChooserItem>{{2200, u"North"_s}, {3100, u"Harbor Street"_s}}));
    EXPECT_EQ(model.selectedChoice(), std::nullopt);
    model.setSelectedChoice(ChooserItem{3100, u"Harbor Street"_s});
    // The choice goes in as a chooser entry and comes back as the store it stands for, matched in
    // both id and name.
    EXPECT_EQ(model.selectedStore(), harbor);
    model.setHeaderMessage(u"Choose one"_s);
    EXPECT_EQ(model.headerMessage(), u"Choose one"_s);
    EXPECT_EQ(changed.count(), 0) << "plain stored values: a change announces nothing";
    // The model's part ends with calling the callback it was given; sending is left to whoever
    // supplied it. Each counter at exactly 1 also shows that neither action triggers the other.
    model.action();
    model.cancelAction();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1);
}

// ---------------------------------------------------------------- the flows

TEST_F(ForgotFlow, UserNameByEmailGoesOnByTheNumberOfStoresFound)
{
    auto coordinator = makeCoordinator();
    auto stack = coordinator->showForgotUsernameFlow();
    auto *entry = top<AuthenticationForgotUsernameViewModel>(stack);
    ASSERT_TRUE(entry);
    // Pushes the contact screen, so top must be asked again; the entry's view model is now one
    // level down.
    entry->showEmail();
    auto *email = top<AuthForgotUsernameContactViewModel>(stack);
    ASSERT_TRUE(email);
    ASSERT_FALSE(email->byPhone());

    // Local checks first; nothing is sent for them.
    await(email->reset());
    EXPECT_EQ(email->showingAlert()->message, u"Email cannot be empty."_s);
    // Two spaces are not empty, so this passes the first check and is stopped by the address
    // pattern, with the other message.
    email->setInput(u"  "_s);
    await(email->reset());
    EXPECT_EQ(email->showingAlert()->message, u"Please enter a valid email address."_s);
    EXPECT_EQ(email->showingAlert()->dissmissButton->title, u"Done"_s);
    EXPECT_FALSE(email->showingAlert()->shouldDissmissFlow);

    // No store: the neutral notice, which ends the flow, and nothing further is sent.
    email->setInput(u"nobody@example.com"_s);
    await(email->reset());
    EXPECT_EQ(email->showingAlert()->message, emailDone);
    EXPECT_TRUE(email->showingAlert()->shouldDissmissFlow);
    // The look-up itself did go out; what must be absent is the send that would follow a match.
    EXPECT_TRUE(requestsTo(u"/kv/rest/loginDetails/multistoreUsername"_s).isEmpty());

    // One store: its user name is sent at once.
    email->setInput(u"ada.lowe@example.com"_s);
    await(email->reset());
    const auto sent = requestsTo(u"/kv/rest/loginDetails/multistoreUsername"_s);
    // Exactly one in the whole test so far, which confirms that the three earlier attempts sent
    // nothing.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(formValue(sent.first(), u"storeId"_s), u"3100"_s);
    EXPECT_EQ(email->showingAlert()->message, emailDone);
    // The entry screen and the contact screen, nothing above them.
    EXPECT_EQ(dynamic_cast<NavigationController *>(stack.get())->depth(), 2) << "no chooser";

    // The notice's button closes the whole flow.
    ASSERT_FALSE(environment->alerts.empty());
    ASSERT_EQ(environment->alerts.back().buttons.size(), 1);
    EXPECT_EQ(environment->alerts.back().buttons.first().title, u"Done"_s);
    // Showing the notice closes nothing by itself; the dismissal comes from the button's action.
    environment->alerts.back().buttons.first().action();
    EXPECT_EQ(environment->dismissals, 1);
}

TEST_F(ForgotFlow, SeveralAccountsOpenTheChooserWhichSendsForTheChosenStore)
{
    auto coordinator = makeCoordinator();
    auto stack = coordinator->showForgotUsernameFlow();
    top<AuthenticationForgotUsernameViewModel>(stack)->showEmail();
    auto *email = top<AuthForgotUsernameContactViewModel>(stack);
    email->setInput(u"ben.marsh@example.com"_s);
    await(email->reset());

    auto *chooser = top<AuthForgotUsernameMultiAccountsViewModel>(stack);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->accountNames(), (QStringList{u"Alder Park"_s, u"Harbor Street"_s, u"Bayview"_s}));
    // The chooser carries the contact typed on the screen before, because the send needs it
    // together with the store.
    EXPECT_EQ(chooser->type(), AuthForgotUsernameMultiAccountsType::email(u"ben.marsh@example.com"_s));
    EXPECT_EQ(chooser->selectionLabel(), u"Select account"_s);

    await(chooser->reset());
    EXPECT_EQ(chooser->showingAlert()->title, u"Error"_s);
    EXPECT_EQ(chooser->showingAlert()->message, u"Please select an account."_s);
    // Without a selection the chooser stops locally, as it has no store id to send.
    EXPECT_TRUE(requestsTo(u"/kv/rest/loginDetails/multistoreUsername"_s).isEmpty());

    // The index counts from zero in the server's order: 2 is Bayview, whose id 4700 is what the
    // form must carry.
    chooser->setSelectedIndex(2);
    EXPECT_EQ(chooser->selectionLabel(), u"Bayview"_s);
    await(chooser->reset());
    const auto sent = requestsTo(u"/kv/rest/loginDetails/multistoreUsername"_s);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(formValue(sent.first(), u"email"_s), u"ben.marsh@example.com"_s);
    EXPECT_EQ(formValue(sent.first(), u"storeId"_s), u"4700"_s);
    EXPECT_TRUE(chooser->showingAlert()->shouldDissmissFlow);

    // Going back and continuing again looks up again and opens a fresh chooser.
    dynamic_cast<NavigationController *>(stack.get())->popViewController(false);
    await(email->reset());
    auto *again = top<AuthForgotUsernameMultiAccountsViewModel>(stack);
    ASSERT_TRUE(again);
    // -1 means nothing chosen: the earlier index 2 must not carry over, or the user could send for
    // a store not picked this time.
    EXPECT_EQ(again->selectedIndex(), -1);
}

TEST_F(ForgotFlow, UserNameByPhoneSendsTheDigitsForTheOnlyStore)
{
    auto coordinator = makeCoordinator();
    auto stack = coordinator->showForgotUsernameFlow();
    top<AuthenticationForgotUsernameViewModel>(stack)->showPhone();
    auto *phone = top<AuthForgotUsernameContactViewModel>(stack);
    phone->setInput(u"(555) 010-6070"_s);
    await(phone->reset());
    const auto sent = requestsTo(u"/kv/rest/loginDetails/multistore-username-by-phone"_s);
    ASSERT_EQ(sent.size(), 1);
    // The filtered digits are what is sent: "(555) 010-6070" goes out as "5550106070".
    EXPECT_EQ(formValue(sent.first(), u"phone"_s), u"5550106070"_s);
    EXPECT_EQ(formValue(sent.first(), u"storeId"_s), u"4700"_s);
    EXPECT_EQ(phone->showingAlert()->message, phoneDone);

    // Two accounts on one number: the chooser carries the phone contact.
    phone->setInput(u"5550104050"_s);
    await(phone->reset());
    auto *chooser = top<AuthForgotUsernameMultiAccountsViewModel>(stack);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->type(), AuthForgotUsernameMultiAccountsType::phone(u"5550104050"_s));
}

TEST_F(ForgotFlow, ForgotPasswordGoesOnByTheContactsOnFile)
{
    auto coordinator = makeCoordinator();
    auto stack = coordinator->showForgotPasswordFlow();
    auto *password = top<AuthenticationForgotPasswordViewModel>(stack);
    ASSERT_TRUE(password);
    auto *controller = dynamic_cast<NavigationController *>(stack.get());

    // none() tells the caller there is no choice screen to open. An empty name ends that way too,
    // with the reason in the alert.
    EXPECT_EQ(await(password->continueReset()), RetrievalDataType::none());
    EXPECT_EQ(password->showingAlert()->message, u"Username cannot be empty!"_s);
    EXPECT_EQ(password->showingAlert()->dissmissButton->title, u"OK"_s);

    // E-mail only: the link goes by e-mail at once.
    password->setInputUsername(u"ben.marsh"_s);
    password->continueTapped();
    // continueTapped only starts the work, so the test runs the event loop until it is over. This
    // relies on busy being set before the tap returns; otherwise the wait would end at once and
    // the checks below would run too early.
    ASSERT_TRUE(spinUntil([&] { return !password->busy(); }));
    EXPECT_EQ(password->showingAlert()->message, passwordEmailDone);
    EXPECT_EQ(requestsTo(u"/kv/rest/loginDetails/password"_s).size(), 1);
    // With a single contact there is nothing to choose, so no screen is pushed.
    EXPECT_EQ(controller->depth(), 1);

    // Phone only: the link goes by text message at once, rather than the screen doing nothing.
    password->setInputUsername(u"cy.reed"_s);
    password->continueTapped();
    ASSERT_TRUE(spinUntil([&] { return !password->busy(); }));
    EXPECT_EQ(password->showingAlert()->message, passwordPhoneDone);
    const auto resets = requestsTo(u"/kv/rest/loginDetails/password"_s);
    // The log is cumulative: the e-mail reset from before plus this one, which is therefore the
    // last.
    ASSERT_EQ(resets.size(), 2);
    EXPECT_EQ(resets.last().queryValue(u"reset-method"_s), u"phone-number"_s);

    // Both: the choice, with the contacts as the server sent them and the user name as typed.
    password->setInputUsername(u"ada.lowe"_s);
    password->continueTapped();
    ASSERT_TRUE(spinUntil([&] { return !password->busy(); }));
    ASSERT_EQ(controller->depth(), 2);
    auto *choice = top<AuthForgotPasswordRetrievalViewModel>(stack);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->email(), u"a***@example.com"_s);
    EXPECT_EQ(choice->phone(), u"***-***-2030"_s);
    await(choice->sendPhoneLink());
    // Copied, since the list it comes from is a temporary.
    const auto last = requestsTo(u"/kv/rest/loginDetails/password"_s).last();
    EXPECT_EQ(last.queryValue(u"reset-method"_s), u"phone-number"_s);
    EXPECT_EQ(formValue(last, u"username"_s), u"ada.lowe"_s) << "the user name, not the contact shown";
    EXPECT_EQ(choice->showingAlert()->message, passwordPhoneDone);
    ASSERT_FALSE(environment->alerts.empty());
    EXPECT_EQ(environment->alerts.back().buttons.first().title, u"OK"_s);
    environment->alerts.back().buttons.first().action();
    EXPECT_EQ(environment->dismissals, 1) << "OK on the notice closes the whole flow";
}

TEST_F(ForgotFlow, AFailedRequestShowsItsErrorAndKeepsWhatWasTyped)
{
    auto coordinator = makeCoordinator();
    auto stack = coordinator->showForgotPasswordFlow();
    auto *password = top<AuthenticationForgotPasswordViewModel>(stack);
    password->setInputUsername(u"ada.lowe"_s);
    // A server that takes the look-up and never answers: the call ends at the time-out.
    setTransferLimits(harness.manager, TransferLimits{std::chrono::milliseconds(500), qint64(1) << 20});
    // Keeps the responders so that the request stays open and unanswered. It is shared with the
    // handler because the server holds that beyond the end of this body.
    auto held = std::make_shared<std::vector<testserver::Responder>>();
    harness.server.addAsyncRoute(Method::Get, u"/kv/rest/loginDetails/user-info"_s,
        [held](const Request &, testserver::Responder responder) { held->push_back(responder); });
    // A failed request does not escape as an exception: the view model turns it into an alert and
    // returns none(), as for an empty name.
    EXPECT_EQ(await(password->continueReset()), RetrievalDataType::none());
    ASSERT_TRUE(password->showingAlert());
    // Looked up the same way on this side, so the check holds with or without a translation
    // loaded; Qt returns the key itself when it finds none.
    EXPECT_EQ(password->showingAlert()->title, QCoreApplication::translate("Localizable", "ErrorMsgTimeoutTitle"));
    EXPECT_EQ(password->showingAlert()->message, QCoreApplication::translate("Localizable", "ErrorMsgTimeout"));
    EXPECT_EQ(password->showingAlert()->dissmissButton->title, u"OK"_s);
    EXPECT_EQ(password->inputUsername(), u"ada.lowe"_s);
}

TEST_F(ForgotFlow, EveryFlowStartsFromNewViewModels)
{
    auto first = makeCoordinator();
    auto stack = first->showForgotUsernameFlow();
    top<AuthenticationForgotUsernameViewModel>(stack)->showEmail();
    top<AuthForgotUsernameContactViewModel>(stack)->setInput(u"typed@example.com"_s);
    dynamic_cast<NavigationController *>(stack.get())->popViewController(false);
    top<AuthenticationForgotUsernameViewModel>(stack)->showEmail();
    // The contact screen is built anew each time it is opened within one flow, so the address
    // typed before going back is gone.
    EXPECT_EQ(top<AuthForgotUsernameContactViewModel>(stack)->input(), QString());

    // A flow opened again from the login screen starts from its own coordinator and stack.
    auto second = makeCoordinator();
    auto other = second->showForgotUsernameFlow();
    // The first stack is still held at this point, so the two addresses cannot match through
    // reused memory.
    EXPECT_NE(other.get(), stack.get());
    EXPECT_EQ(dynamic_cast<NavigationController *>(other.get())->depth(), 1);
}

} // namespace
} // namespace kv::test
