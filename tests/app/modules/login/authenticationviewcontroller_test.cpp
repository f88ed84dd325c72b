/*
 * Drives the login view controller through launch, password, token, biometric, store-choice,
 * first-login and logout roads, with fakes in place of the server session, the navigator, the
 * screens over the form and the device layer. The fixture wires a controller to these fakes and to
 * a real user manager, app delegate and app manager, which share one defaults store. A test sets
 * the fakes' answers or seeds the defaults, then calls the controller or posts a notification, and
 * reads the outcome from the controller's properties and the fakes' recorded lists. The fake
 * session's tasks finish at once, so a plain login is checked right after the call, while the
 * launch and logout roads are given event-loop time first.
 */
#include "login/authenticationenvironment.h"
#include "login/authenticationsession.h"
#include "login/authenticationviewcontroller.h"
#include "login/kvauthorizationsession.h"
#include "login/loginscreens.h"

#include "shell/appmanager/kvappmanager.h"
#include "shell/launch/kvappdelegate.h"
#include "shell/navigation/navigator.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"

#include "../../shell/fixedappmanagerenvironment.h"
#include "../../shell/recordingappdelegateenvironment.h"
#include "../../shell/recordingusermanagerenvironment.h"
#include "../../shell/shelltestsupport.h"

#include "dto/account/idmconfigdto.h"
#include "dto/coding/json.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/session/keychainerror.h"
#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/util/notificationcenter.h"
#include "uicomponents/alerts/alert.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Builds an error in the app's own domain, as the session would throw it. Leaving out the title
// keeps alertTitle unset, which is different from an empty one: the failure cases use that to see
// which title the controller picks by itself. The company travels along only for the
// single-sign-on answer.
DomainError error(int code, QString description, std::optional<QString> title = std::nullopt,
    std::shared_ptr<const IdmConfigDTO> company = nullptr)
{
    ErrorUserInfo info;
    info.localizedDescription = std::move(description);
    info.alertTitle = std::move(title);
    info.samlCompany = std::move(company);
    return DomainError(QString::fromLatin1(kvErrorDomain), code, info);
}

// The session as the controller sees it, with answers set through public fields. nextError is not
// used up: it fails each later login, by password or by token, until the test changes it. The
// renew and refresh calls do not read it.
class FakeSession final : public AuthenticationSession {
public:
    // One password login as it arrived. An empty clientId means the controller named no store. The
    // last argument of authorize() is not kept, so no test can check it.
    struct Login {
        QString username;
        QString password;
        std::optional<std::int64_t> clientId;
    };

    QCoro::Task<void> authorize(QString username, QString password, std::optional<std::int64_t> clientId, bool) override
    {
        // Recorded before the answer is made, so a login that fails is counted as well.
        logins.push_back({username, password, clientId});
        return answer(nextError);
    }
    QCoro::Task<void> authorizeWithToken(QString token, std::optional<QString> clientId) override
    {
        tokenLogins.emplace_back(token, clientId);
        return answer(nextError);
    }
    // A refusal does not throw. The task ends normally and only storedToken is gone, so the
    // controller notices the ended session only by reading the stored token after the renewal.
    // Both calls write to the same list, which lets the launch tests check that order.
    QCoro::Task<void> renewAccessToken() override
    {
        calls << u"renew"_s;
        // A refresh token the server refuses ends the session, stored token included.
        if (renewalRefused)
            storedToken.reset();
        return answer(std::nullopt);
    }
    QCoro::Task<void> refreshAuthInfo() override
    {
        ++refreshes;
        return answer(std::nullopt);
    }
    QCoro::Task<void> forceRefreshAuthInfo() override
    {
        ++forcedRefreshes;
        return answer(std::nullopt);
    }
    // Answers at once, as a session whose server has already replied.
    static QCoro::Task<void> answer(std::optional<DomainError> error)
    {
        // Thrown inside the coroutine, the error is kept in the returned task and reaches the
        // caller where it awaits, not where it calls authorize(). The parameter is taken by value,
        // so the coroutine works on its own copy of nextError.
        if (error)
            throw *error;
        co_return;
    }
    // A finished task holding the config. The by-value parameter lives in the coroutine itself, so
    // callers may pass a temporary.
    static QCoro::Task<std::optional<IdmConfigDTO>> value(std::optional<IdmConfigDTO> config) { co_return config; }
    std::optional<QString> storedAccessToken() const override
    {
        calls << u"storedToken"_s;
        return storedToken;
    }
    std::optional<QString> accessToken() const override { return token; }
    QString serviceUrl() const override { return u"http://127.0.0.1:7000"_s; }
    bool hasEmployeePermission(KV_PERM p) const override { return permissions.contains(p); }
    bool hasASCAccess() const override { return asc; }
    int additionalClientCount() const override { return additionalClients; }
    std::optional<QString> clientName() const override { return u"Harbour Street"_s; }
    // The store the session is in. An answer of "4021" from the store chooser therefore means
    // staying, and "4022" means a change that needs a new login.
    QString clientIdString() const override { return u"4021"_s; }
    bool shouldShowStartUpForm() const override { return startUpForm; }
    bool isDirectMarketingEnabled() const override { return directMarketing; }
    bool usesIdentityManagement() const override { return false; }
    std::uint64_t itunesId() const override { return 1234; }

    std::optional<DomainError> nextError;
    // Decides the launch road: empty by default, so a controller finds no remembered session
    // unless the test sets one. It is separate from token below, which accessToken() hands out
    // whether or not anything is stored here.
    std::optional<QString> storedToken;
    std::optional<QString> token = u"jwt-1"_s;
    QList<KV_PERM> permissions;
    bool asc = false;
    // A value above zero brings up the store chooser after a login, and so does asc alone, unless
    // a default store is remembered for the user.
    int additionalClients = 0;
    bool startUpForm = false;
    bool directMarketing = false;
    std::vector<Login> logins;
    std::vector<std::pair<QString, std::optional<QString>>> tokenLogins;
    int refreshes = 0;
    int forcedRefreshes = 0;
    bool renewalRefused = false;
    // Mutable because storedAccessToken() is const and still has to log its read.
    mutable QStringList calls;
};

// Writes each navigation as one string, the verb and then the page, such as "push
// qrc:/Shell/MagicList.qml". The page's parameters are dropped, so tests can check where the
// controller went and in what order, but not what it passed along.
class RecordingNavigator final : public Navigator {
public:
    void push(const QUrl &page, const QVariantMap &) override { calls << u"push "_s + page.toString(); }
    void present(const QUrl &page, const QVariantMap &) override { calls << u"present "_s + page.toString(); }
    void dismiss() override { calls << u"dismiss"_s; }
    void popToRoot() override { calls << u"popToRoot"_s; }
    QStringList calls;
};

// Given to the controller as its shell page in makeController() and used again in the expected
// navigator calls, so the two cannot drift apart.
const QUrl shellPage(u"qrc:/Shell/MagicList.qml"_s);

// The screens over the login screen as a test sees them: what was asked to show and to go away, and the
// store chooser's answer, which the test gives.
class RecordingLoginScreens final : public LoginScreens {
public:
    // True tells the controller that the form is up and that it must wait for the form's
    // callbacks. The road where the form cannot show is tested by passing no screens at all.
    bool presentFirstTimeLogin(AuthenticationViewController &) override
    {
        ++firstLoginShown;
        return true;
    }
    // Only keeps the completion, so the chooser stays up for as long as the test wants. Calling
    // chooserDone is the user's choice of a store.
    void presentStoreChooser(std::function<void(std::optional<QString>)> completion) override
    {
        ++choosersShown;
        chooserDone = std::move(completion);
    }
    void showSSOLogin(std::shared_ptr<const IdmConfigDTO> config) override { ssoOpened.push_back(std::move(config)); }
    void showChangeHost() override {}
    void showForgotUsernameFlow() override {}
    void showForgotPasswordFlow() override {}
    void showQuestionsAboutLoggingView() override {}
    // The page counts as closed as soon as it opens. The check is needed because calling an empty
    // std::function throws.
    void openStoreProductPage(std::uint64_t, std::function<void()> closed) override
    {
        if (closed)
            closed();
    }
    void dismiss() override { ++dismissals; }

    int firstLoginShown = 0;
    int choosersShown = 0;
    int dismissals = 0;
    std::function<void(std::optional<QString>)> chooserDone;
    std::vector<std::shared_ptr<const IdmConfigDTO>> ssoOpened;
};

// What the login screen asks of the app, as a test sets it up: the device's biometric layer and stored
// credentials, the companies single sign-on knows, and what was asked for.
class RecordingAuthenticationEnvironment final : public AuthenticationEnvironment {
public:
    // Null until the fixture's constructor has built the app manager and put it here.
    std::shared_ptr<KVAppManager> appManager() override { return manager; }
    void showAlert(Alert alert) override { alerts.push_back(std::move(alert)); }
    QVariantMap makeShellScene() override { return {}; }
    bool isShiftLocationAuthorized() override { return false; }
    void startShiftLocation() override {}
    BiometricType biometricType() override { return biometric; }
    bool isDevicePasscodeSet() override { return passcode; }
    // Leaves no entry in prompts, unlike the method below, so a test can tell a look at whether a
    // password exists from a real biometric prompt.
    bool hasBiometricPassword(const QString &username) override { return storedPasswords.contains(username); }
    std::optional<QString> biometricPasswordFor(const QString &username) override
    {
        // Noted before the search, so a prompt that finds nothing is recorded too.
        prompts << username;
        const auto found = storedPasswords.find(username);
        return found == storedPasswords.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    QCoro::Task<std::optional<IdmConfigDTO>> samlConfig(QString company) override
    {
        // Keeps the spelling the controller sent, while the search uses lower case: a typed "ACME"
        // is logged as "ACME" and finds the key "acme". Keys in companies must therefore be lower
        // case, or they are never found.
        lookUps << company;
        const auto found = companies.find(company.toLower());
        return FakeSession::value(found == companies.end() ? std::nullopt : std::optional<IdmConfigDTO>(found->second));
    }
    QCoro::Task<std::optional<IdmConfigDTO>> loadGlobalProfileConfig() override
    {
        return FakeSession::value(std::nullopt);
    }
    void restartIdleTimer() override { ++idleRestarts; }
    QCoro::Task<void> purgeSession() override
    {
        ++purges;
        return FakeSession::answer(std::nullopt);
    }

    std::shared_ptr<KVAppManager> manager;
    BiometricType biometric = BiometricType::none;
    bool passcode = false;
    /** User name to stored biometric password. */
    std::map<QString, QString> storedPasswords;
    /** Single-sign-on companies by lower-case name. */
    std::map<QString, IdmConfigDTO> companies;
    std::vector<Alert> alerts;
    QStringList prompts;
    QStringList lookUps;
    int idleRestarts = 0;
    int purges = 0;
};

// Builds a fresh set of collaborators for each test. Declaration order matters: the defaults
// store, the notification center and the session come before the user manager and the app
// delegate, so they are destroyed after the objects that hold pointers or references to them.
class LoginTest : public testing::Test {
protected:
    LoginTest()
    {
        keychain = std::make_shared<KeychainGateway>(std::make_shared<InMemoryKeychainBackend>());
        // Blocks until the in-memory keychain has loaded, so the user manager's environment
        // receives one that is ready.
        QCoro::waitFor(keychain->load());

        auto userEnvironment = std::make_shared<test::RecordingUserManagerEnvironment>(keychain, *defaults, events);
        // Ties the purge on the user manager's side to the fake session, which is a separate
        // object and would otherwise still report a stored token after a logout.
        userEnvironment->whenPurged = [this] { session.storedToken.reset(); };
        userManager = std::make_unique<KVUserManager>(userEnvironment, *defaults, center);

        KVAppDelegate::Services appServices;
        appServices.notifications = &center;
        appServices.standardDefaults = defaults.get();
        appServices.environment = delegateEnvironment;
        appDelegate = std::make_unique<KVAppDelegate>(appServices);

        KVAppManager::Dependencies managerDeps;
        auto modules = std::make_shared<test::FixedAppManagerEnvironment>();
        modules->everyModule = true;
        // The app manager goes to the controller by way of the authentication environment, not
        // through the controller's dependencies, hence the assignment to environment->manager at
        // the end.
        managerDeps.environment = modules;
        managerDeps.sharedData = test::sharedDataFor(u"com.kelvaro.kelvaro"_s);
        managerDeps.standardDefaults = defaults.get();
        managerDeps.analytics = analytics;
        appManager = std::make_shared<KVAppManager>(managerDeps);
        environment->manager = appManager;
    }

    // The controller gets bare pointers to the fixture's members and to the given screens, so it
    // must be destroyed before them. Tests that use RecordingLoginScreens declare it ahead of the
    // controller for this reason. Without screens the controller has nothing to show over the
    // form, which is enough for most roads and is itself the case under test for the first-login
    // form.
    std::unique_ptr<AuthenticationViewController> makeController(LoginScreens *screens = nullptr)
    {
        AuthenticationViewController::Dependencies deps;
        deps.session = &session;
        deps.userManager = userManager.get();
        deps.appDelegate = appDelegate.get();
        deps.environment = environment;
        deps.analytics = analytics;
        deps.navigator = &navigator;
        deps.notifications = &center;
        deps.standardDefaults = defaults.get();
        deps.magicListPage = shellPage;
        deps.screens = screens;
        // With no fade there is no animation to wait for before the form's visibility can be
        // checked.
        deps.fadeDurationMs = 0;
        return std::make_unique<AuthenticationViewController>(deps);
    }

    // Long enough for a chain of queued hops on a machine busy with other test processes.
    static void settle() { QTest::qWait(100); }

    // Returns copies in the order they were logged, or an empty vector. Callers that read the
    // first entry use at(0), which throws when nothing was logged and so fails the test instead of
    // reading past the end.
    [[nodiscard]] std::vector<test::RecordingAnalytics::Event> eventsNamed(const QString &name) const
    {
        std::vector<test::RecordingAnalytics::Event> found;
        for (const auto &e : analytics->events())
            if (e.name == name)
                found.push_back(e);
        return found;
    }

    std::unique_ptr<DefaultsStore> defaults = test::freshDefaults(u"login"_s);
    std::shared_ptr<KeychainGateway> keychain;
    NotificationCenter center;
    FakeSession session;
    RecordingNavigator navigator;
    std::shared_ptr<test::RecordingAnalytics> analytics = std::make_shared<test::RecordingAnalytics>();
    std::unique_ptr<KVUserManager> userManager;
    std::unique_ptr<KVAppDelegate> appDelegate;
    std::shared_ptr<KVAppManager> appManager;
    std::shared_ptr<RecordingAuthenticationEnvironment> environment
        = std::make_shared<RecordingAuthenticationEnvironment>();
    // A short name for the environment's list, not a copy. It has to be declared after
    // environment, and environment must not be replaced during a test, or the reference would
    // point into the old object.
    std::vector<Alert> &alerts = environment->alerts;
    // Declared before delegateEnvironment, which takes it by reference in its initializer. The
    // user manager's environment gets the same list in the constructor.
    QStringList events;
    // The app delegate's steps are recorded with the user manager's, in one list.
    std::shared_ptr<test::RecordingAppDelegateEnvironment> delegateEnvironment
        = std::make_shared<test::RecordingAppDelegateEnvironment>(events);
    std::vector<QVariantMap> &watchMessages = delegateEnvironment->watchMessages;
};

TEST_F(LoginTest, LaunchWithoutASessionShowsTheFormPrefilled)
{
    userManager->userSettings()->setUsername(u"ann.ng"_s);
    auto controller = makeController();
    controller->loadViewIfNeeded();
    // The form stays hidden until the launch decision is made, so that a remembered session does
    // not flash it. Here the decision comes while settle() runs the event loop, and with no stored
    // token it is to show the form.
    EXPECT_FALSE(controller->formVisible());
    settle();

    EXPECT_TRUE(controller->formVisible());
    EXPECT_FALSE(controller->splashVisible());
    EXPECT_FALSE(controller->busy());
    EXPECT_EQ(controller->username(), u"ann.ng"_s);
    EXPECT_EQ(session.refreshes, 0);
    EXPECT_TRUE(navigator.calls.isEmpty());
    EXPECT_EQ(test::textProperty(eventsNamed(u"view_item"_s).at(0), u"item_category"_s), u"Logout Screen"_s);
}

TEST_F(LoginTest, ARememberedSessionGoesStraightToTheShellWithoutTheForm)
{
    session.storedToken = u"stored-jwt"_s;
    auto controller = makeController();
    // Latches the form's visibility at each change. A check at the end alone would miss a form
    // that showed for a moment and went away again.
    bool formEverShown = false;
    QObject::connect(controller.get(), &AuthenticationViewController::formVisibleChanged,
        [&] { formEverShown = formEverShown || controller->formVisible(); });
    controller->loadViewIfNeeded();
    settle();

    // Only the first two calls are compared, because the stored token may be read again later.
    // What matters is that the renewal comes before the first read.
    EXPECT_EQ(session.calls.mid(0, 2), (QStringList{u"renew"_s, u"storedToken"_s}));
    EXPECT_EQ(session.refreshes, 1);
    EXPECT_FALSE(formEverShown);
    EXPECT_EQ(navigator.calls, QStringList{u"push "_s + shellPage.toString()});
    EXPECT_FALSE(controller->busy());
}

TEST_F(LoginTest, ASessionWhoseRenewalIsRefusedShowsTheFormWithoutOpeningTheShell)
{
    session.storedToken = u"expired-jwt"_s;
    session.renewalRefused = true;
    auto controller = makeController();
    controller->loadViewIfNeeded();
    settle();

    // The same two calls as for a good session, but the renewal has emptied the stored token by
    // the time it is read. The controller then has to stop: no refresh, no shell, only the form.
    EXPECT_EQ(session.calls.mid(0, 2), (QStringList{u"renew"_s, u"storedToken"_s}));
    EXPECT_EQ(session.refreshes, 0);
    EXPECT_TRUE(navigator.calls.isEmpty()) << "the shell opened for a session that was over";
    EXPECT_TRUE(controller->formVisible());
    EXPECT_FALSE(controller->busy());
}

TEST_F(LoginTest, LaunchWithoutATokenAfterSingleSignOnDropsThatUsersStore)
{
    userManager->userSettings()->setUsername(u"sara.sso"_s);
    defaults->setValue(u"IsSSOUser"_s, true);
    // The key is a fixed prefix followed directly by the user name, here "sara.sso" from the user
    // settings. With no token stored, both this entry and the marker are expected to go.
    defaults->setValue(u"lastSelectedStoreForSSOUsersara.sso"_s, u"6010"_s);
    auto controller = makeController();
    controller->refreshView();
    settle();
    EXPECT_FALSE(defaults->contains(u"lastSelectedStoreForSSOUsersara.sso"_s));
    EXPECT_FALSE(defaults->contains(u"IsSSOUser"_s));
}

TEST_F(LoginTest, SuccessfulLoginContinuesToTheShell)
{
    // Starts from the marker of an earlier single-sign-on login, so the check below proves that a
    // password login resets it.
    defaults->setValue(u"IsSSOUser"_s, true);
    session.permissions = {KV_PERM::messaging, KV_PERM::manager};
    auto controller = makeController();
    controller->setUsername(u"ann.ng"_s);
    controller->setPassword(u"Harbour-42"_s);
    controller->loginButtonAction();

    // No settle() is needed before these checks: the fake's tasks are already finished when
    // awaited, so the whole road to the shell runs inside loginButtonAction().
    ASSERT_EQ(session.logins.size(), 1u);
    EXPECT_EQ(session.logins[0].username, u"ann.ng"_s);
    EXPECT_EQ(session.logins[0].password, u"Harbour-42"_s);
    // No store is remembered for this user, so the login names none and the choice is left to the
    // server.
    EXPECT_FALSE(session.logins[0].clientId);
    ASSERT_EQ(watchMessages.size(), 1u);
    EXPECT_EQ(watchMessages[0].value(u"loginStatusKey"_s).toBool(), true);
    // Follows from the messaging permission set above, as the "manager" category of the login
    // event below follows from the manager permission.
    EXPECT_EQ(watchMessages[0].value(u"hasMessagePerm"_s).toBool(), true);
    EXPECT_EQ(watchMessages[0].value(u"serviceUrl"_s).toString(), u"http://127.0.0.1:7000"_s);
    EXPECT_EQ(navigator.calls, QStringList{u"push "_s + shellPage.toString()});
    EXPECT_TRUE(events.contains(u"setupUserForAnalytics"_s));
    EXPECT_FALSE(events.contains(u"startMessagingSDK"_s)) << "direct marketing is off";
    EXPECT_EQ(events.last(), u"reloadWidgetTimelines"_s);
    EXPECT_EQ(test::textProperty(eventsNamed(u"login"_s).at(0), u"item_category"_s), u"manager"_s);
    EXPECT_EQ(defaults->value(u"IsSSOUser"_s).toBool(), false);
    EXPECT_FALSE(controller->formVisible());
    EXPECT_FALSE(controller->busy());
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(controller->password().isEmpty()) << "the field under the shell holds no password once signed in";
    EXPECT_EQ(controller->username(), u"ann.ng"_s);
}

TEST_F(LoginTest, TheRememberedStoreOfTheTypedUserIsTheStoreOpened)
{
    userManager->userSettings()->setUsername(u"ann.ng"_s);
    // Remembered stores are kept as text and sent as a number: "4022" under ann.ng's key becomes
    // client id 4022. The second entry belongs to another user and is not a number, so a lookup
    // under the wrong name would not give 4022.
    defaults->setValue(u"lastSelectedStoreForann.ng"_s, u"4022"_s);
    defaults->setValue(u"lastSelectedStoreForomar"_s, u"x"_s);
    auto controller = makeController();
    controller->setUsername(u"ann.ng"_s);
    controller->setPassword(u"pw"_s);
    controller->loginButtonAction();
    EXPECT_EQ(session.logins.back().clientId, 4022);
}

// One failed login and what the user must see for it. A default-made title compares equal to an
// empty one, so it stands for an alert without a title.
struct FailureCase {
    const char *name;
    DomainError error;
    QString title;
    QString message;
    QStringList buttons;
    bool logsLoginFailed;
};

// Found by GoogleTest through the argument's namespace. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoginFailure : public LoginTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(LoginFailure, ShowsTheAlertOfItsCodeAndBringsTheFormBack)
{
    const FailureCase &c = GetParam();
    session.nextError = c.error;
    auto controller = makeController();
    controller->setUsername(u"ann.ng"_s);
    controller->setPassword(u"wrong"_s);
    controller->loginButtonAction();
    settle();

    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, c.title);
    EXPECT_EQ(alerts[0].message, c.message);
    QStringList buttons;
    for (const auto &b : alerts[0].buttons)
        buttons << b.title;
    EXPECT_EQ(buttons, c.buttons);
    // The view is not loaded in this test, so the launch road logs nothing here and a view_item
    // event can only come from the failure itself.
    EXPECT_EQ(!eventsNamed(u"view_item"_s).empty(), c.logsLoginFailed);
    if (c.logsLoginFailed) {
        const auto e = eventsNamed(u"view_item"_s).back();
        EXPECT_EQ(test::textProperty(e, u"select_content"_s), u"login_failed"_s);
        EXPECT_EQ(test::textProperty(e, u"item_name"_s), c.message);
        EXPECT_EQ(alerts[0].accessibilityIdentifier, u"loginScreenAuthErrorModal"_s);
    }
    EXPECT_TRUE(controller->formVisible());
    // Unlike a successful login, which empties the password field, a failed one keeps the text so
    // that the user can correct it.
    EXPECT_EQ(controller->password(), u"wrong"_s) << "typed values are kept";
    EXPECT_TRUE(navigator.calls.isEmpty());
    EXPECT_TRUE(watchMessages.empty());
    EXPECT_EQ(defaults->value(u"IsSSOUser"_s).toBool(), false);
}

// Each row checks one rule. Code 1 has no title and the alert has none either; code 19 has an
// empty description and falls back to "authentication_failed"; code 24 gets its title and its
// "Done" button from the controller; code 21 offers "Update" beside "Cancel". Codes 24 and 21 log
// no failed login. The names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, LoginFailure,
    testing::Values(FailureCase{"wrong_password", error(1, u"Invalid username or password"_s), QString(),
                        u"Invalid username or password"_s, {u"OK"_s}, true},
        FailureCase{"no_description", error(19, QString(), u"Authentication Failure"_s), u"Authentication Failure"_s,
            u"authentication_failed"_s, {u"OK"_s}, true},
        FailureCase{"missing_fields", error(4, u"UNPwdMissingMsg"_s, u"Error"_s), u"Error"_s, u"UNPwdMissingMsg"_s,
            {u"OK"_s}, true},
        FailureCase{"temporary_lock", error(24, u"Your account is temporarily locked."_s), u"Temporary Lock"_s,
            u"Your account is temporarily locked."_s, {u"Done"_s}, false},
        FailureCase{"update_required", error(21, u"Please update the app."_s, u"Update Required"_s),
            u"Update Required"_s, u"Please update the app."_s, {u"Cancel"_s, u"Update"_s}, false},
        // What the session facade makes of failures below the server's own answers: the user reads the
        // time-out texts or a plain sentence, never a decoder's or a keychain service's message.
        FailureCase{"timed_out",
            KVAuthorizationSession::domainError(
                std::make_exception_ptr(TransportError(TransportError::timedOut, u"The request timed out."_s))),
            u"ErrorMsgTimeoutTitle"_s, u"ErrorMsgTimeout"_s, {u"OK"_s}, true},
        FailureCase{"timed_out_in_the_request_layer",
            KVAuthorizationSession::domainError(std::make_exception_ptr(
                RequestLayerError::underlying(TransportError(TransportError::timedOut, u"The request timed out."_s)))),
            u"ErrorMsgTimeoutTitle"_s, u"ErrorMsgTimeout"_s, {u"OK"_s}, true},
        FailureCase{"undecodable_answer",
            KVAuthorizationSession::domainError(
                std::make_exception_ptr(json::DecodingError(json::ErrorKind::keyNotFound,
                    {json::PathComponent{u"name"_s, -1}}, u"No value associated with key \"name\"."_s))),
            QString(), u"The data couldn’t be read because it is missing."_s, {u"OK"_s}, true},
        FailureCase{"no_keychain_service",
            KVAuthorizationSession::domainError(std::make_exception_ptr(KeychainError(
                KeychainError::Kind::other, u"Keychain failure: Cannot autolaunch D-Bus without X11 $DISPLAY"_s))),
            QString(), u"Your sign-in cannot be kept on this device because its keychain is not available."_s,
            {u"OK"_s}, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoginTest, SingleSignOnCompanyOpensItsPageOnlyWithALoginAddress)
{
    RecordingLoginScreens screens;
    const auto &opened = screens.ssoOpened;
    auto controller = makeController(&screens);

    auto company = std::make_shared<IdmConfigDTO>(true, u"https://idp.example/login"_s, QString(), u"acme"_s);
    // The same code is used twice, and only the company's login address differs. With an address
    // the very same config object reaches the sign-on screen. With an empty one nothing opens and
    // no alert appears either. The typed name and password are still in the controller for the
    // second try.
    session.nextError = error(6, u"Internal mapping error"_s, std::nullopt, company);
    controller->setUsername(u"sam"_s);
    controller->setPassword(u"x"_s);
    controller->loginButtonAction();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], company);

    session.nextError = error(6, u"Internal mapping error"_s, std::nullopt,
        std::make_shared<IdmConfigDTO>(true, QString(), QString(), u"acme"_s));
    controller->loginButtonAction();
    settle();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(alerts.empty());
}

// The biometric control, over a device layer that reports the kind asked for.
struct BiometricCase {
    const char *name;
    BiometricType kind;
    bool passcode;
    bool visible;
    const char *text;
};

void PrintTo(const BiometricCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoginBiometricControl : public LoginTest, public testing::WithParamInterface<BiometricCase> {};

// Calls the refresh directly instead of loading the view, so the launch decision plays no part in
// the result.
TEST_P(LoginBiometricControl, ShowsOnlyWithBiometricsBehindAPasscode)
{
    const BiometricCase c = GetParam();
    environment->biometric = c.kind;
    environment->passcode = c.passcode;
    auto controller = makeController();
    controller->onRefreshConfigureBiometricLogInUI();
    EXPECT_EQ(controller->biometricVisible(), c.visible);
    EXPECT_EQ(controller->biometricText(), QString::fromUtf8(c.text));
}

// "noPasscode" shows that a face sensor alone is not enough, and "none" that a passcode alone is
// not either. For "other" the control is visible but its text is empty, since only the touch and
// face kinds have a wording here.
INSTANTIATE_TEST_SUITE_P(All, LoginBiometricControl,
    testing::Values(BiometricCase{"none", BiometricType::none, true, false, ""},
        BiometricCase{"noPasscode", BiometricType::faceID, false, false, ""},
        BiometricCase{"touch", BiometricType::touchID, true, true, "Log In with Touch ID"},
        BiometricCase{"face", BiometricType::faceID, true, true, "Log In with Face ID"},
        BiometricCase{"other", BiometricType::opticID, true, true, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoginTest, ThisDevicesBiometricLayerNeverShowsTheControl)
{
    // Takes the answers of the platform's own keychain layer in place of chosen ones, so this test
    // depends on the platform it is built for.
    environment->biometric = KeychainGateway::biometricType();
    environment->passcode = KeychainGateway::isDevicePasscodeSet();
    auto controller = makeController();
    controller->onRefreshConfigureBiometricLogInUI();
    EXPECT_FALSE(controller->biometricVisible());
}

TEST_F(LoginTest, TheBiometricTapLogsInWithTheTypedOrTheStoredPassword)
{
    environment->biometric = BiometricType::faceID;
    environment->passcode = true;
    environment->storedPasswords = {{u"sam"_s, u"stored-secret"_s}};
    const QStringList &prompts = environment->prompts;
    auto controller = makeController();

    // No user name: a warning and no prompt.
    controller->touchIdSelected();
    // The tap is tried from the least information to the most: no name, a name without a stored
    // password, a typed password, and at last a stored one. The lists are not cleared in between,
    // so the counts below add up over the whole test.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back().title, u"Enter your username"_s);
    EXPECT_EQ(alerts.back().message, u"Please fill in username field first"_s);

    // A user name without a stored credential.
    controller->setUsername(u"kim"_s);
    controller->touchIdSelected();
    EXPECT_EQ(alerts.back().title, u"There is no saved password"_s);
    EXPECT_TRUE(alerts.back().message.contains(u"\"kim\""_s)) << alerts.back().message.toStdString();
    EXPECT_TRUE(prompts.isEmpty());

    // A typed password wins at once.
    controller->setPassword(u"typed"_s);
    controller->touchIdSelected();
    settle();
    ASSERT_EQ(session.logins.size(), 1u);
    EXPECT_EQ(session.logins.back().password, u"typed"_s);

    // With single sign-on on, the stored credential is not asked for.
    controller->setUsername(u"sam"_s);
    controller->setPassword(QString());
    // "sam" does have a stored password, so the missing prompt can only be due to this setting.
    // Turning it off again below, with nothing else changed, leads to one prompt and the second
    // login.
    defaults->setValue(u"SSOLoginEnabled"_s, true);
    controller->touchIdSelected();
    settle();
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(session.logins.size(), 1u);

    defaults->setValue(u"SSOLoginEnabled"_s, false);
    controller->touchIdSelected();
    settle();
    EXPECT_EQ(prompts, QStringList{u"sam"_s});
    ASSERT_EQ(session.logins.size(), 2u);
    EXPECT_EQ(session.logins.back().username, u"sam"_s);
    EXPECT_EQ(session.logins.back().password, u"stored-secret"_s);
}

// First the empty company, which must end in the alert with no lookup made. Then "ACME" typed in
// capitals, sent by the Return key in the company field, which does the same as the Continue
// button. The name kept in the user settings is "Acme", as the found config spells it, not as it
// was typed.
TEST_F(LoginTest, ContinueWithAnEmptyCompanyIsAnUnknownProviderWithoutAsking)
{
    environment->companies.emplace(u"acme"_s, IdmConfigDTO(true, u"/sso/acme"_s, QString(), u"Acme"_s));
    RecordingLoginScreens screens;
    const auto &opened = screens.ssoOpened;
    auto controller = makeController(&screens);
    controller->continueButtonPressed();
    settle();
    EXPECT_TRUE(environment->lookUps.isEmpty());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back().message, u"Provider not found."_s);
    EXPECT_FALSE(controller->busy());

    controller->setProviderName(u"ACME"_s);
    controller->textFieldShouldReturn(AuthenticationViewController::TextField::Company);
    settle();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()->loginUrl, u"/sso/acme"_s);
    EXPECT_EQ(userManager->userSettings()->ssoClient(), u"Acme"_s);
}

// The marker follows the latest outcome: a token login that succeeds sets it, and a later one that
// fails clears it again. Otherwise the next logout would take the single-sign-on road for a user
// who is not signed in that way.
TEST_F(LoginTest, ATokenFromTheSingleSignOnPageLogsInOrBringsTheFormBack)
{
    auto controller = makeController();
    controller->authenticateWithToken(u"sso-token"_s);
    settle();
    ASSERT_EQ(session.tokenLogins.size(), 1u);
    EXPECT_EQ(session.tokenLogins.front().first, u"sso-token"_s);
    EXPECT_TRUE(defaults->value(u"IsSSOUser"_s).toBool());

    session.nextError = error(1, u"Token expired"_s, std::nullopt, nullptr);
    controller->authenticateWithToken(u"stale"_s);
    settle();
    EXPECT_FALSE(defaults->value(u"IsSSOUser"_s).toBool());
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().message, u"Token expired"_s);
    EXPECT_TRUE(controller->formVisible());
}

TEST_F(LoginTest, ANewServerAddressIsStoredTheSessionPurgedAndTheCacheNoticePosted)
{
    // A reference, so it shows the count as it grows after the address change.
    const int &purges = environment->purges;
    QStringList posted;
    center.observe(u"KVAppDidCleanCachedData"_s, &center, [&](const Notification &n) { posted << n.name; });
    auto controller = makeController();
    controller->didChangeKelvaroURLto(u"https://kv.example.test"_s);
    settle();
    EXPECT_EQ(defaults->value(u"baseURL"_s).toString(), u"https://kv.example.test"_s);
    EXPECT_EQ(purges, 1);
    EXPECT_EQ(posted, QStringList{u"KVAppDidCleanCachedData"_s});

    controller->didChangeKelvaroURLto(QString());
    settle();
    EXPECT_FALSE(defaults->contains(u"baseURL"_s)) << "an empty address clears the override";
}

TEST_F(LoginTest, NoLoginWhileTheStoreChooserIsUp)
{
    RecordingLoginScreens screens;
    // Also a reference: the completion is empty now and is filled only when the controller opens
    // the chooser. A copy taken here would stay empty.
    const auto &chooserDone = screens.chooserDone;
    session.additionalClients = 2;
    auto controller = makeController(&screens);
    controller->setUsername(u"ann.ng"_s);
    controller->setPassword(u"pw"_s);
    controller->loginButtonAction();
    ASSERT_TRUE(chooserDone);
    EXPECT_TRUE(controller->isStoreSelectorPresented());

    // The login has already succeeded but the store is still open. A second press now must neither
    // send another login nor open the shell.
    controller->loginButtonAction();
    EXPECT_EQ(session.logins.size(), 1u);
    EXPECT_TRUE(navigator.calls.isEmpty());

    chooserDone(u"4021"_s);
    EXPECT_FALSE(controller->isStoreSelectorPresented());
    EXPECT_EQ(navigator.calls, QStringList{u"push "_s + shellPage.toString()}) << "the current store goes straight on";
    // The key ends without a user name because this test puts none in the user settings, unlike
    // the tests that seed a remembered store.
    EXPECT_EQ(defaults->value(u"lastSelectedStoreFor"_s).toString(), u"4021"_s);
}

TEST_F(LoginTest, ChoosingAnotherStoreLogsInAgainWithTheSessionToken)
{
    RecordingLoginScreens screens;
    const auto &chooserDone = screens.chooserDone;
    // Opens the chooser with no additional clients set, so this flag is enough by itself.
    session.asc = true;
    auto controller = makeController(&screens);
    controller->setUsername(u"ann.ng"_s);
    controller->setPassword(u"pw"_s);
    controller->loginButtonAction();
    ASSERT_TRUE(chooserDone);

    chooserDone(u"4022"_s);
    // The chosen "4022" is not the session's "4021", so the shell has to wait for a second login.
    // That login uses the access token "jwt-1" with the new store and needs no password. The two
    // watch messages are one for each login.
    EXPECT_TRUE(navigator.calls.isEmpty());
    settle();
    ASSERT_EQ(session.tokenLogins.size(), 1u);
    EXPECT_EQ(session.tokenLogins[0].first, u"jwt-1"_s);
    EXPECT_EQ(session.tokenLogins[0].second, u"4022"_s);
    EXPECT_EQ(watchMessages.size(), 2u);
}

TEST_F(LoginTest, ARememberedDefaultStoreSkipsTheChooser)
{
    RecordingLoginScreens screens;
    session.additionalClients = 3;
    userManager->userSettings()->setUsername(u"ann.ng"_s);
    // The counterpart of the chooser tests: three additional clients would bring the chooser up,
    // but a store remembered under the user's name settles the question, and the road goes
    // straight to one navigation.
    defaults->setValue(u"lastSelectedStoreForann.ng"_s, u"4021"_s);
    auto controller = makeController(&screens);
    controller->setUsername(u"ann.ng"_s);
    controller->setPassword(u"pw"_s);
    controller->loginButtonAction();
    EXPECT_EQ(screens.choosersShown, 0);
    EXPECT_EQ(navigator.calls.size(), 1);
}

TEST_F(LoginTest, AFirstLoginFormThatCannotShowLogsOut)
{
    session.startUpForm = true;
    // No screens are passed, so the form that the session demands cannot be shown. The user must
    // not reach the shell without filling it in, so the login is undone, on the server as well.
    auto controller = makeController();
    controller->setUsername(u"ann.ng"_s);
    controller->setPassword(u"pw"_s);
    controller->loginButtonAction();
    settle();
    EXPECT_TRUE(navigator.calls.contains(u"popToRoot"_s));
    EXPECT_FALSE(navigator.calls.contains(u"push "_s + shellPage.toString()));
    EXPECT_TRUE(events.contains(u"serverLogout"_s));
}

TEST_F(LoginTest, TheFirstLoginFormsCallbacksContinueOrLogOut)
{
    RecordingLoginScreens screens;
    const int &formShown = screens.firstLoginShown;
    const int &formDismissed = screens.dismissals;
    session.startUpForm = true;
    auto controller = makeController(&screens);
    // Enters the road after a login directly, without logging in, so the form is the only thing
    // that can hold it up.
    controller->loginComplete();
    EXPECT_EQ(formShown, 1);
    EXPECT_FALSE(events.contains(u"setupUserForAnalytics"_s));

    // The form may change the user name. The new one has to arrive both in the login field and in
    // the user settings, since remembered stores are looked up by name. The session's information
    // is then fetched anew by the forced refresh before the shell opens.
    controller->didFinishFirstTimeLoginWithArgs({{u"username"_s, u"ann.new"_s}});
    settle();
    EXPECT_EQ(session.forcedRefreshes, 1);
    EXPECT_EQ(formDismissed, 1);
    EXPECT_EQ(controller->username(), u"ann.new"_s);
    EXPECT_EQ(userManager->userSettings()->username(), u"ann.new"_s);
    EXPECT_EQ(navigator.calls.size(), 1);
    EXPECT_FALSE(events.contains(u"setupUserForAnalytics"_s)) << "the SDKs are not started on this road";

    controller->cancelFirstTimeLogin();
    settle();
    EXPECT_EQ(formDismissed, 2);
    EXPECT_TRUE(events.contains(u"serverLogout"_s));
}

// A password login is signed out on the server, while a single-sign-on login only has its local
// data purged. Both must end in the same state: watch told, navigation back at the root, form
// shown and nothing busy.
TEST_F(LoginTest, ALogoutRequestUsesTheLogoutKindOfTheLastLogin)
{
    struct Case {
        bool sso;
        bool serverSignOut;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        // Both passes share one fixture, so the recorded lists are emptied first; otherwise the
        // first pass's entries would satisfy the second. Each pass makes its own controller, and
        // the earlier one is gone by then, so only one answers the posted request.
        events.clear();
        watchMessages.clear();
        navigator.calls.clear();
        auto controller = makeController();
        controller->loadViewIfNeeded();
        settle();
        // Marked after the launch decision, which drops a stale single-sign-on marker when no token is stored.
        defaults->setValue(u"IsSSOUser"_s, c.sso);
        center.post(u"KVAuthenticationLogoutRequestNotification"_s);
        // The logout runs over several event-loop turns; a loaded machine needs more than one short wait.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The server sign-out is left out of this condition because the single-sign-on
                // pass must not have one. It is checked afterwards, when the controller is no
                // longer busy and its absence means something.
                return events.contains(u"purgeAuthData"_s) && !watchMessages.empty()
                    && navigator.calls.contains(u"popToRoot"_s) && controller->formVisible() && !controller->busy();
            },
            5000));

        EXPECT_EQ(events.contains(u"serverLogout"_s), c.serverSignOut);
        EXPECT_TRUE(events.contains(u"purgeAuthData"_s));
        ASSERT_FALSE(watchMessages.empty());
        EXPECT_EQ(watchMessages.back().value(u"loginStatusKey"_s).toBool(), false);
        EXPECT_TRUE(navigator.calls.contains(u"popToRoot"_s));
        EXPECT_TRUE(controller->formVisible()) << "the form is back";
        EXPECT_FALSE(controller->busy());
    }
}

TEST_F(LoginTest, TheTimeOutAlertShowsOnTheNextAppearance)
{
    auto controller = makeController();
    controller->loadViewIfNeeded();
    center.post(u"KVShowAlertOnMobileTimeout"_s);
    // The notice arrives while the login screen may be covered, so it is only remembered. The next
    // appearance shows it and uses it up, which is why the second transition below adds no alert.
    EXPECT_TRUE(alerts.empty());
    controller->beginAppearanceTransition(true);
    settle();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, u"Session Timed Out"_s);
    EXPECT_EQ(alerts[0].message, u"Please log back in to access your account."_s);
    controller->beginAppearanceTransition(true);
    settle();
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(LoginTest, ReturnInTheFieldsMovesOnThenLogsIn)
{
    auto controller = makeController();
    int focusMoves = 0;
    // Counts the requests to move the cursor. Return in the user name field must only ask for that
    // and send nothing, even though both fields are already filled; Return in the password field
    // is what logs in.
    QObject::connect(controller.get(), &AuthenticationViewController::focusPasswordRequested, [&] { ++focusMoves; });
    controller->setUsername(u"ann.ng"_s);
    controller->setPassword(u"pw"_s);
    controller->textFieldShouldReturn(AuthenticationViewController::TextField::Username);
    EXPECT_EQ(focusMoves, 1);
    EXPECT_TRUE(session.logins.empty());
    controller->textFieldShouldReturn(AuthenticationViewController::TextField::Password);
    EXPECT_EQ(session.logins.size(), 1u);
}

} // namespace
} // namespace kv
