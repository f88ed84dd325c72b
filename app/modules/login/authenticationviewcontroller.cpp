/*
 * Runs the login screen from the launch decision to the shell, and back through logout.
 * refreshView() fills the fields and chooses between a remembered session and the form;
 * credential, token and remembered logins all meet in loginComplete(), which leads to the
 * first-login form, the store chooser or the shell. A logout ends in onLogoutCompleted(), which
 * calls refreshView() again. Each kind of request has its own ScreenRequest, and busy() joins
 * them. Steps that must not run inside the current call are posted to the object's thread, and
 * coroutines check a QPointer after a wait before they touch the controller.
 */
#include "login/authenticationviewcontroller.h"

#include "foundation/localized.h"
#include "login/authenticationenvironment.h"
#include "login/authenticationsession.h"
#include "login/loginscreens.h"

#include "shell/appmanager/kvappmanager.h"
#include "shell/launch/appnotifications.h"
#include "shell/launch/kvappdelegate.h"
#include "shell/navigation/navigator.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"

#include "dto/account/idmconfigdto.h"
#include "mobilecore/async/asyncevent.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/productanalyticsclient.h"
#include "uicomponents/alerts/alert.h"
#include "foundation/platformerror.h"
#include "foundation/utils.h"
#include "mobilecore/util/errormodel.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QString isSSOUserKey = u"IsSSOUser"_s;
const QString ssoLoginEnabledKey = u"SSOLoginEnabled"_s;
// Posted by changeHost() once the session's purge has ended.
const QString appDidCleanCachedData = u"KVAppDidCleanCachedData"_s;

// Accepts a real boolean or the exact text "true". An unset value, the number 1 and the text
// "True" all read as false.
bool storedBool(const QVariant &v)
{
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toString() == u"true";
}

// "15" gives 15; an absent text, an empty one, "15a" and a number too large for 64 bits give none.
std::optional<std::int64_t> storeNumber(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text->toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

// A login's failure as the screen reads it: none, or the session's DomainError.
QCoro::Task<std::optional<DomainError>> loginFailureOf(QCoro::Task<void> login)
{
    // Turns a throw into a value, so one result handler serves success and failure. DomainError is
    // caught first to keep its code and user info; other exceptions become code0, with the what()
    // text where there is one.
    try {
        co_await std::move(login);
    } catch (const DomainError &error) {
        co_return error;
    } catch (const std::exception &error) {
        co_return errorWith(KVErr::code0, {QString::fromUtf8(error.what()), {}, nullptr});
    } catch (...) {
        co_return errorWith(KVErr::code0, {});
    }
    co_return std::nullopt;
}

// The task, then a later turn of the event loop: what follows never runs inside the call that ended it.
QCoro::Task<void> thenLaterTurn(QCoro::Task<void> task)
{
    // A task that fails throws here, so the extra turn is skipped and the caller gets the
    // exception.
    co_await std::move(task);
    // Shared with the posted call, which may run after this coroutine's frame has been destroyed.
    auto turn = std::make_shared<AsyncEvent>();
    toMainThread().post([turn] { turn->set(); });
    co_await *turn;
}

} // namespace

AuthenticationViewController::AuthenticationViewController(Dependencies dependencies, QObject *parent)
    : ViewController(parent)
    , m_deps(std::move(dependencies))
    , m_profileRequest(this, [this](const std::exception_ptr &failure) {
        // Only the global profile request is given its own failure handler here; it shows the
        // error's description in the app's alert.
        m_deps.environment->showAlert(
            Alert{localized("Error"), localizedDescription(failure), {AlertButton::ok()}, {}});
    })
{
    // These dependencies must be set, as they are used without a test. screens and analytics are
    // not among them and may be null, so they are tested before use.
    Q_ASSERT(m_deps.session && m_deps.userManager && m_deps.appDelegate && m_deps.navigator);
    Q_ASSERT(m_deps.notifications && m_deps.standardDefaults && m_deps.environment);
    // A request added to the class belongs both in this list and in busy(); otherwise its changes
    // are not announced or not counted.
    for (const ScreenRequest *request : {&m_launchRequest, &m_signInRequest, &m_tokenLoginRequest, &m_companyRequest,
             &m_profileRequest, &m_storePageRequest, &m_logoutRequest})
        connect(request, &ScreenRequest::busyChanged, this, &AuthenticationViewController::requestBusyChanged);
}

AuthenticationViewController::~AuthenticationViewController() = default;

// ---------------------------------------------------------------- properties

void AuthenticationViewController::setUsername(const QString &value)
{
    // An unchanged value emits nothing, so a text field bound in both directions does not keep
    // calling back.
    if (m_username == value)
        return;
    m_username = value;
    Q_EMIT usernameChanged();
}

void AuthenticationViewController::setPassword(const QString &value)
{
    if (m_password == value)
        return;
    m_password = value;
    Q_EMIT passwordChanged();
}

void AuthenticationViewController::setProviderName(const QString &value)
{
    if (m_providerName == value)
        return;
    m_providerName = value;
    Q_EMIT providerNameChanged();
}

void AuthenticationViewController::setFormVisible(bool visible)
{
    if (m_formVisible == visible)
        return;
    m_formVisible = visible;
    Q_EMIT formVisibleChanged();
}

void AuthenticationViewController::setSplashVisible(bool visible)
{
    if (m_splashVisible == visible)
        return;
    m_splashVisible = visible;
    Q_EMIT splashVisibleChanged();
}

// True while at least one request runs, so the indicator stays on when one of two overlapping
// requests ends.
bool AuthenticationViewController::busy() const
{
    return m_launchRequest.isBusy() || m_signInRequest.isBusy() || m_tokenLoginRequest.isBusy()
        || m_companyRequest.isBusy() || m_profileRequest.isBusy() || m_storePageRequest.isBusy()
        || m_logoutRequest.isBusy();
}

void AuthenticationViewController::requestBusyChanged()
{
    // Announced only when it changes: one request may hand over to the next within a turn.
    const bool now = busy();
    // m_busyShown is the value last announced. With two overlapping requests the signal goes out
    // once when the first starts and once when the last ends.
    if (m_busyShown == now)
        return;
    m_busyShown = now;
    Q_EMIT busyChanged();
}

// More than display state: while it is true, doLoginWithCheckForIdmUser() and
// authenticateWithToken() return at once, so it has to be cleared on the ways out of the chooser.
void AuthenticationViewController::setStoreSelectorPresented(bool presented)
{
    if (m_storeSelectorPresented == presented)
        return;
    m_storeSelectorPresented = presented;
    Q_EMIT storeSelectorPresentedChanged();
}

QString AuthenticationViewController::forgotText() const
{
    return localized("Forgot");
}

bool AuthenticationViewController::isIdmUser() const
{
    return m_deps.session->usesIdentityManagement();
}

// Stays true until an identity-management name is stored, which didFinishFirstTimeLoginWithArgs()
// does.
bool AuthenticationViewController::isIdmUserFirstLogin() const
{
    return isIdmUser() && !m_deps.userManager->userSettings()->idmUsername();
}

// The stored flag outlives the screen. It chooses the kind of logout and, at launch without a
// stored token, whether the default store is removed.
bool AuthenticationViewController::isSSOUser() const
{
    return storedBool(m_deps.standardDefaults->value(isSSOUserKey));
}

void AuthenticationViewController::setIsSSOUser(bool value)
{
    m_deps.standardDefaults->setValue(isSSOUserKey, value);
}

// ---------------------------------------------------------------- lifecycle

void AuthenticationViewController::viewDidLoad()
{
    setStoreSelectorPresented(false);
    NotificationCenter &center = *m_deps.notifications;
    // The single-sign-on setting may change while the app is in the background, so it is read
    // again when the app becomes active.
    center.observe(
        AppNotifications::applicationDidBecomeActive(), this, [this](const Notification &) { configureLoginBox(); });
    // This notice and the next only set a flag; the alert itself waits for viewWillAppear(), when
    // the login screen is on display again.
    center.observe(AppNotifications::showAlertOnMobileTimeout(), this,
        [this](const Notification &) { m_showTimeoutAlert = true; });
    center.observe(AppNotifications::showAlertOnSessionEnded(), this,
        [this](const Notification &) { m_showSessionEndedAlert = true; });
    m_deps.environment->appManager()->gaTrackScreen(u"Logout Screen"_s);
    onRefreshConfigureBiometricLogInUI();
    center.observe(AppNotifications::authenticationLogoutRequest(), this, [this](const Notification &) {
        // Read before the post, so the kind of logout is fixed by the flag's value at the time of
        // the request.
        const bool sso = isSSOUser();
        toThreadOf(this).post([this, sso] {
            if (sso)
                ssoLogoutSegueAction();
            else
                logoutSegueAction();
        });
    });
    // Posted, so the launch decision starts only after viewDidLoad() has returned.
    toThreadOf(this).post([this] { refreshView(); });
}

void AuthenticationViewController::viewWillAppear()
{
    // Each flag is cleared before its alert is posted, so one notice gives one alert. With both
    // flags set, the session-ended alert is posted first.
    if (m_showSessionEndedAlert) {
        m_showSessionEndedAlert = false;
        toThreadOf(this).post([this] {
            Alert alert{localized("Session Ended"),
                localized("The server ended your session. Please log back in to access your account."), {}, {}};
            alert.accessibilityIdentifier = u"loginSessionEndedAlert"_s;
            m_deps.environment->showAlert(std::move(alert));
        });
    }
    if (m_showTimeoutAlert) {
        m_showTimeoutAlert = false;
        toThreadOf(this).post([this] {
            m_deps.environment->showAlert(
                Alert{localized("Session Timed Out"), localized("Please log back in to access your account."), {}, {}});
        });
    }
    configureLoginBox();
}

// Called at each appearance and activation; the signal goes out only when the stored setting
// differs from what is shown.
void AuthenticationViewController::configureLoginBox()
{
    const bool sso = storedBool(m_deps.standardDefaults->value(ssoLoginEnabledKey));
    if (m_ssoBoxVisible == sso)
        return;
    m_ssoBoxVisible = sso;
    Q_EMIT ssoBoxVisibleChanged();
}

// ---------------------------------------------------------------- A. launch decision

void AuthenticationViewController::refreshView(Completion completion)
{
    // The form stays hidden while the decision is open, so a remembered session does not flash the
    // login fields.
    setFormVisible(false);
    // Settings without a value give empty fields. After a logout this also replaces whatever had
    // been typed before.
    const auto settings = m_deps.userManager->userSettings();
    setUsername(settings->username().value_or(QString()));
    setPassword(settings->password().value_or(QString()));
    setProviderName(settings->ssoClient().value_or(QString()));

    // The indicator runs until the form starts to fade in, or until the remembered session goes on.
    m_launchRequest.run([this] { return decideLaunch(); },
        [this, completion = std::move(completion)](bool remembered) {
            // The completion runs once on either path: after the fade when the form is shown, or
            // straight after loginComplete() for a remembered session.
            if (!remembered) {
                showLoginBox(completion);
                return;
            }
            // Whatever the refresh reported: a session that is no longer valid ends through its own logout request.
            loginComplete();
            if (completion)
                completion();
        });
}

// Gives true when a stored token remains after the renewal, and false when the form is to be
// shown.
QCoro::Task<bool> AuthenticationViewController::decideLaunch()
{
    // The session's token is asked for first: that renews an expired one, and a session whose renewal the
    // server refuses is over before the keychain is read, so the shell never opens for it.
    QPointer<AuthenticationViewController> self(this);
    auto renewal = m_deps.session->renewAccessToken();
    co_await std::move(renewal);
    if (!self)
        co_return false; // its request went with it and calls nobody
    if (m_deps.session->storedAccessToken()) {
        // The extra turn lets the refresh call unwind before loginComplete() goes on to open the
        // next screen.
        auto refresh = thenLaterTurn(m_deps.session->refreshAuthInfo());
        co_await std::move(refresh);
        co_return true;
    }
    // Reached only when no token is stored, so a remembered single-sign-on session keeps its
    // default store.
    if (isSSOUser())
        m_deps.userManager->userSettings()->removeDefaultStoreForSSOUser();
    co_return false;
}

// The form appears first and the splash is hidden after the fade. With a fadeDurationMs of 300 the
// form is shown at 0 ms, and at 300 ms the splash goes and the completion runs.
void AuthenticationViewController::showLoginBox(Completion completion)
{
    setFormVisible(true);
    QPointer<AuthenticationViewController> self(this);
    QTimer::singleShot(m_deps.fadeDurationMs, this, [self, completion = std::move(completion)] {
        if (!self)
            return;
        self->setSplashVisible(false);
        if (completion)
            completion();
    });
}

// ---------------------------------------------------------------- B/C. credential login

void AuthenticationViewController::loginButtonAction()
{
    doLoginWithCheckForIdmUser(true);
}

// Return in the username field moves the focus and leaves the keyboard up; in the password and
// company fields it closes the keyboard and acts as the matching button.
void AuthenticationViewController::textFieldShouldReturn(TextField field)
{
    if (field == TextField::Username) {
        Q_EMIT focusPasswordRequested();
        return;
    }
    Q_EMIT dismissKeyboardRequested();
    if (field == TextField::Password)
        loginButtonAction();
    else if (field == TextField::Company)
        continueButtonPressed();
}

void AuthenticationViewController::doLoginWithCheckForIdmUser(bool checkForIdm)
{
    if (m_storeSelectorPresented)
        return;
    // Copies are taken at the tap, so typing while the request is on its way changes neither the
    // name nor the password that is sent.
    const QString username = m_username;
    const QString password = m_password;
    // The default store is the one kept for the typed name, not for the last user. Without a
    // numeric id the login names no store, and the session opens the user's home store.
    const auto store = storeNumber(m_deps.userManager->userSettings()->defaultStoreIdForUsername(username));

    // One sign-in at a time: a second tap while the first is on its way sends nothing.
    m_signInRequest.run(
        [this, username, password, store, checkForIdm] {
            // The failure comes back as a value, so the handler below runs for a refused login as
            // well.
            return loginFailureOf(m_deps.session->authorize(username, password, store, checkForIdm));
        },
        [this](const std::optional<DomainError> &error) {
            handleLoginResult(error, [this](bool success) {
                // Set on failure too. handleLoginResult() has already run loginComplete() by the
                // time it reports success here.
                setIsSSOUser(false);
                if (success)
                    setFormVisible(false);
                else
                    toThreadOf(this).post([this] { showLoginBox(); });
            });
        });
}

// Reports exactly once on each path: true after the whole success sequence, false after the
// matching reaction to the error has been started.
void AuthenticationViewController::handleLoginResult(
    const std::optional<DomainError> &error, const SuccessCompletion &report)
{
    if (!error) {
        // Signed in, the typed password has done its work: the field (kept under the shell, and read by
        // accessibility tools) must not hold it for the rest of the session.
        setPassword(QString());
        sendLoginWatchMessage();
        loginComplete();
        m_deps.appDelegate->reloadWidgetTimelines();
        report(true);
        return;
    }
    const bool ownDomain = error->domain() == QLatin1String(kvErrorDomain);
    // A code that KVErr does not know gives none, matches no special case and ends in the general
    // failure alert.
    const std::optional<KVErr> code = kvErrFromRawValue(error->code());
    // Single sign-on is recognised whatever the error's domain; the other two only in the app's own.
    if (code == KVErr::singleSignOn) {
        const auto company = error->userInfo().samlCompany;
        // Hands over the configuration that came with the error, so the company is not looked up a
        // second time.
        if (company && !company->loginUrl.isEmpty() && m_deps.screens)
            m_deps.screens->showSSOLogin(company);
    } else if (ownDomain && code == KVErr::appUpdateRequired) {
        showUpdateRequired(*error);
    } else if (ownDomain && code == KVErr::temporaryAccountLock) {
        m_deps.environment->showAlert(Alert{
            localized("Temporary Lock"), error->localizedDescription(), {AlertButton{localized("Done"), {}, {}}}, {}});
    } else {
        showAuthenticationFailure(*error);
    }
    report(false);
}

void AuthenticationViewController::showUpdateRequired(const DomainError &error)
{
    // The alert's button may be pressed after this controller is gone, so the closure holds a
    // QPointer and tests it.
    QPointer<AuthenticationViewController> self(this);
    AlertButton update{localized("Update"), AlertButton::Style::defaultStyle, [self] {
                           if (self && self->m_deps.screens)
                               self->m_storePageRequest.run([self] { return self->openStorePage(); });
                       }};
    m_deps.environment->showAlert(Alert{error.userInfo().alertTitle.value_or(QString()), error.localizedDescription(),
        {AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}}, update}, {}});
}

QCoro::Task<void> AuthenticationViewController::openStorePage()
{
    // The indicator runs until the store's page has been handed the app.
    auto closed = std::make_shared<AsyncEvent>();
    // The event is shared with the callback, which may come after the coroutine's frame has been
    // destroyed.
    m_deps.screens->openStoreProductPage(m_deps.session->itunesId(), [closed] { closed->set(); });
    co_await *closed;
}

void AuthenticationViewController::showAuthenticationFailure(const DomainError &error)
{
    const QString title = error.userInfo().alertTitle.value_or(QString());
    // An empty description is replaced by the text "authentication_failed", and the tracked event
    // and the alert carry the same message.
    const QString message
        = error.localizedDescription().isEmpty() ? u"authentication_failed"_s : error.localizedDescription();
    m_deps.environment->appManager()->gaTrackEventCategory(u"Alert"_s, u"login_failed"_s, message);
    // The alert is posted so that it opens after the login's result has been handled. Title and
    // message are copied, because the error reference does not last until then.
    toThreadOf(this).post([this, title, message] {
        m_deps.environment->showAlert(Alert{title, message, {AlertButton::ok()}, {}, authErrorModalIdentifier()});
    });
}

// Tells the watch that the user is signed in, with the server address and the messaging
// permission; onLogoutCompleted() sends the matching message with loginStatusKey false.
void AuthenticationViewController::sendLoginWatchMessage()
{
    m_deps.appDelegate->sendWatchMessage({
        {u"watchMessageType"_s, u"loginStatus"_s},
        {u"loginStatusKey"_s, true},
        {u"serviceUrl"_s, m_deps.session->serviceUrl()},
        {u"hasMessagePerm"_s, m_deps.session->hasEmployeePermission(KV_PERM::messaging)},
    });
}

// ---------------------------------------------------------------- continuation

void AuthenticationViewController::loginComplete()
{
    // Either manager permission makes the user a manager.
    const bool manager = m_deps.session->hasEmployeePermission(KV_PERM::manager)
        || m_deps.session->hasEmployeePermission(KV_PERM::managerAlternate);
    // Counts remembered sessions as well as typed logins, since both come through here.
    if (m_deps.analytics)
        m_deps.analytics->track(u"login"_s, {{u"item_category"_s, manager ? u"manager"_s : u"employee"_s}});

    // The first-login form goes before the shell and the store chooser, and
    // didFinishFirstTimeLoginWithArgs() or cancelFirstTimeLogin() carries on from it.
    if (m_deps.session->shouldShowStartUpForm() || isIdmUserFirstLogin()) {
        // When the form cannot be presented the user is logged out, so nobody reaches the shell
        // without having filled it in.
        const bool shown = m_deps.screens && m_deps.screens->presentFirstTimeLogin(*this);
        if (!shown)
            logout();
        return;
    }
    startSDKsOnLogin();
    injectMainFunctionality();
}

void AuthenticationViewController::startSDKsOnLogin()
{
    // The analytics user is set up for every store; the three messaging steps run only where
    // direct marketing is enabled.
    const bool directMarketing = m_deps.session->isDirectMarketingEnabled();
    KVAppDelegate &app = *m_deps.appDelegate;
    app.setupUserForAnalytics();
    if (directMarketing) {
        app.setupInAppMessageForMessagingSDK();
        app.startMessagingSDK();
        app.setupPushPreferencesForMessagingSDK();
    }
}

void AuthenticationViewController::injectMainFunctionality()
{
    if (m_deps.environment->isShiftLocationAuthorized())
        m_deps.environment->startShiftLocation();

    const auto settings = m_deps.userManager->userSettings();
    const auto defaultStore = settings->defaultStoreID();
    const bool asc = m_deps.session->hasASCAccess();
    const int additional = m_deps.session->additionalClientCount();
    // The chooser needs another store to choose (or ASC access), a client name and no default
    // store. With 2 additional clients, a name and no default it opens; with 0 additional clients
    // and no ASC access the shell opens directly.
    const bool wantsChooser = (additional > 0 || asc) && m_deps.session->clientName() && !defaultStore;
    if (!wantsChooser || !m_deps.screens) {
        performMagicListSegue();
        return;
    }

    // Set before the chooser is presented, so that no sign-in can start while it is open.
    setStoreSelectorPresented(true);
    QPointer<AuthenticationViewController> self(this);
    // The answer none means that no store was picked, and the shell opens for the store already
    // signed in.
    m_deps.screens->presentStoreChooser([self, asc](std::optional<QString> clientId) {
        if (!self)
            return;
        self->m_deps.screens->dismiss();
        if (clientId) {
            self->m_deps.userManager->userSettings()->setDefaultStoreID(*clientId);
            // Choosing the current store needs no second login; only a different id signs in again
            // with the token.
            if (*clientId != self->m_deps.session->clientIdString()) {
                const QString id = *clientId;
                // Posted, so the chooser's callback returns and the flag below is cleared before
                // the new login starts.
                toThreadOf(self.data()).post([self, id, asc] { self->reauthWithClientId(id, asc); });
                self->setStoreSelectorPresented(false);
                return;
            }
        }
        self->performMagicListSegue();
        self->setStoreSelectorPresented(false);
    });
}

void AuthenticationViewController::performMagicListSegue()
{
    // The shell's properties are made anew for each push, so nothing is carried over from an
    // earlier login.
    m_deps.navigator->push(m_deps.magicListPage, m_deps.environment->makeShellScene());
}

QCoro::Task<bool> AuthenticationViewController::performAuthenticationWithToken(
    QString token, std::optional<QString> clientId)
{
    // Without a given store the default of the remembered username is used, not that of the text
    // in the username field.
    if (!clientId) {
        const auto settings = m_deps.userManager->userSettings();
        clientId = settings->defaultStoreIdForUsername(settings->username());
    }
    QPointer<AuthenticationViewController> self(this);
    auto login = m_deps.session->authorizeWithToken(std::move(token), std::move(clientId));
    auto outcome = loginFailureOf(std::move(login));
    const std::optional<DomainError> error = co_await std::move(outcome);
    // The controller may have been destroyed during the wait, and the lines below use its members.
    if (!self)
        co_return false;
    if (error) {
        const QString title = error->userInfo().alertTitle.value_or(QString());
        const QString message
            = error->localizedDescription().isEmpty() ? u"authentication_failed"_s : error->localizedDescription();
        m_deps.environment->appManager()->gaTrackEventCategory(u"Alert"_s, u"login_failed"_s, message);
        m_deps.environment->showAlert(Alert{title, message, {AlertButton::ok()}, {}});
        co_return false;
    }
    sendLoginWatchMessage();
    // Posted, so the login's result is returned before the next screen is opened.
    toThreadOf(this).post([this] { loginComplete(); });
    co_return true;
}

void AuthenticationViewController::reauthWithClientId(const QString &clientId, bool isASCUser)
{
    Q_UNUSED(isASCUser);
    const auto token = m_deps.session->accessToken();
    // The switch to another store reuses the signed-in token; without one no request is made.
    if (!token || token->isEmpty())
        return;
    m_tokenLoginRequest.run(
        [this, token = *token, clientId] { return performAuthenticationWithToken(token, clientId); },
        [this](bool success) { tokenLoginEnded(success); });
}

// Shared by the store switch and the single-sign-on login: success hides the form, failure brings
// it back on a later turn.
void AuthenticationViewController::tokenLoginEnded(bool success)
{
    if (success)
        setFormVisible(false);
    else
        toThreadOf(this).post([this] { showLoginBox(); });
}

// ---------------------------------------------------------------- first-time form

void AuthenticationViewController::didFinishFirstTimeLoginWithArgs(const QVariantMap &args)
{
    if (args.contains(u"username"_s)) {
        const QString name = args.value(u"username"_s).toString();
        const auto settings = m_deps.userManager->userSettings();
        // Asked before setIdmUsername(), which would turn the answer to false. On an
        // identity-management user's first login the name goes only to the idmUsername setting; on
        // later ones it goes to both settings, and for other users only to the username.
        if (!isIdmUserFirstLogin()) {
            setUsername(name);
            settings->setUsername(name);
        }
        if (isIdmUser())
            settings->setIdmUsername(name);
    }
    (void)finishFirstTimeLogin();
}

QCoro::Task<void> AuthenticationViewController::finishFirstTimeLogin()
{
    // Nobody awaits this coroutine, so it checks for itself whether the controller outlived the
    // refresh.
    QPointer<AuthenticationViewController> self(this);
    // Awaited before the shell opens, so the permissions and stores read in
    // injectMainFunctionality() are the reloaded ones.
    auto refresh = m_deps.session->forceRefreshAuthInfo();
    co_await std::move(refresh);
    if (!self)
        co_return;
    toThreadOf(this).post([this] {
        if (m_deps.screens)
            m_deps.screens->dismiss();
        injectMainFunctionality();
    });
}

// Leaving the form unfinished ends the session, as the store requires the form before the shell
// opens.
void AuthenticationViewController::cancelFirstTimeLogin()
{
    if (m_deps.screens)
        m_deps.screens->dismiss();
    logout();
}

// ---------------------------------------------------------------- logout

void AuthenticationViewController::logout()
{
    logoutSegueAction();
}

void AuthenticationViewController::logoutSegueAction()
{
    // The indicator runs on until the form comes back, which the next launch decision holds.
    m_logoutRequest.run(
        [this] { return thenLaterTurn(m_deps.userManager->logout()); }, [this] { onLogoutCompleted(); });
}

void AuthenticationViewController::ssoLogoutSegueAction()
{
    // The single-sign-on logout shows no indicator of its own.
    (void)logOut(m_deps.userManager->ssoLogout());
}

// Does for the single-sign-on logout what m_logoutRequest does for the ordinary one, without
// marking the screen busy; the post gives it the same later turn.
QCoro::Task<void> AuthenticationViewController::logOut(QCoro::Task<void> logout)
{
    QPointer<AuthenticationViewController> self(this);
    co_await std::move(logout);
    if (self)
        toThreadOf(this).post([this] { onLogoutCompleted(); });
}

void AuthenticationViewController::onLogoutCompleted()
{
    m_deps.appDelegate->sendWatchMessage({{u"watchMessageType"_s, u"loginStatus"_s}, {u"loginStatusKey"_s, false}});
    // The chooser may have been open when the session ended; with the flag left set, the next
    // sign-in would be ignored.
    setStoreSelectorPresented(false);
    // The shell is taken off the stack first, so the login screen is in front when refreshView()
    // decides again.
    m_deps.navigator->popToRoot();
    refreshView();
}

// ---------------------------------------------------------------- links

void AuthenticationViewController::changeHostURLGestureRecognizer()
{
    // Like the other links below, this does nothing when no screens object was given.
    if (m_deps.screens)
        m_deps.screens->showChangeHost();
}

void AuthenticationViewController::forgotUsernameButtonAction()
{
    if (m_deps.screens)
        m_deps.screens->showForgotUsernameFlow();
}

void AuthenticationViewController::forgotPasswordButtonAction()
{
    if (m_deps.screens)
        m_deps.screens->showForgotPasswordFlow();
}

void AuthenticationViewController::questionsAboutLoginAction()
{
    if (m_deps.screens)
        m_deps.screens->showQuestionsAboutLoggingView();
}

// ---------------------------------------------------------------- biometric login

void AuthenticationViewController::onRefreshConfigureBiometricLogInUI()
{
    AuthenticationEnvironment &bio = *m_deps.environment;
    const BiometricType kind = bio.biometricType();
    const bool passcode = bio.isDevicePasscodeSet();
    // A sensor alone is not enough: without a device passcode the button stays hidden and its text
    // and image stay empty.
    const bool visible = kind != BiometricType::none && passcode;
    QString text;
    QString image;
    if (visible && kind == BiometricType::touchID) {
        text = localized("Log In with Touch ID");
        image = u"touchId"_s;
    } else if (visible && kind == BiometricType::faceID) {
        text = localized("Log In with Face ID");
        image = u"faceId"_s;
    }
    m_biometricVisible = visible;
    m_biometricText = text;
    m_biometricImage = image;
    // Sent after all three fields are set, so a reader never sees the text of one kind with the
    // image of another.
    Q_EMIT biometricChanged();
}

// Tried in order: a typed password signs in at once, without a prompt; then a username is
// required; then a password must be stored for that name. Only after that is the system prompt
// shown.
void AuthenticationViewController::touchIdSelected()
{
    if (!m_password.isEmpty()) {
        doLoginWithCheckForIdmUser(true);
        return;
    }
    if (m_username.isEmpty()) {
        m_deps.environment->showAlert(Alert{localized("Enter your username"),
            localized("Please fill in username field first"), {AlertButton::ok()}, {}});
        return;
    }
    const bool stored = m_deps.environment->hasBiometricPassword(m_username);
    if (!stored) {
        // The text marks the name with %@, which QString::arg() does not fill, so the placeholder
        // is replaced by hand below.
        const QString format = QCoreApplication::translate("Localizable",
            "Please make sure you have used correct username and enter password for \"%@\" manually to be able to use "
            "saved item next time");
        m_deps.environment->showAlert(Alert{localized("There is no saved password"),
            QString(format).replace(u"%@"_s, m_username), {AlertButton::ok()}, {}});
        return;
    }
    readyToAskForTouchIdPassword(m_username);
}

void AuthenticationViewController::readyToAskForTouchIdPassword(const QString &username)
{
    // While the single-sign-on box is in use no stored password is asked for.
    if (username.isEmpty() || storedBool(m_deps.standardDefaults->value(ssoLoginEnabledKey)))
        return;
    if (!m_deps.environment->isDevicePasscodeSet())
        return;
    // Gives none when the prompt is cancelled or fails, and the posted step then leaves the form
    // as it is.
    const auto password = m_deps.environment->biometricPasswordFor(username);
    QPointer<AuthenticationViewController> self(this);
    toThreadOf(this).post([self, password] {
        if (!self || !password)
            return;
        // The field is filled first because doLoginWithCheckForIdmUser() reads the password from
        // it.
        self->setPassword(*password);
        self->doLoginWithCheckForIdmUser(true);
    });
}

// ---------------------------------------------------------------- single sign-on

void AuthenticationViewController::continueButtonPressed()
{
    // The name is copied at the tap, so later typing does not change the company being looked up.
    m_companyRequest.run([this, company = m_providerName] { return recognizedCompany(company); },
        [this](const std::optional<IdmConfigDTO> &config) { companyChecked(config); });
}

QCoro::Task<std::optional<IdmConfigDTO>> AuthenticationViewController::recognizedCompany(QString company)
{
    std::optional<IdmConfigDTO> config;
    // An empty name is not sent; it ends like an unknown company, with the provider-not-found
    // alert.
    if (!company.isEmpty()) {
        try {
            auto lookup = m_deps.environment->samlConfig(company);
            auto found = co_await std::move(lookup);
            config = std::move(found);
        } catch (...) {
            // A failed look-up reads as an unknown company.
        }
    }
    co_return config;
}

void AuthenticationViewController::companyChecked(const std::optional<IdmConfigDTO> &config)
{
    if (config) {
        // Stores the configuration's own spelling, not the typed one: with "acme" typed and a
        // configuration named "Acme", the next refreshView() fills in "Acme".
        m_deps.userManager->userSettings()->setSsoClient(config->name);
        if (m_deps.screens)
            m_deps.screens->showSSOLogin(std::make_shared<const IdmConfigDTO>(*config));
        return;
    }
    const DomainError unknown = errorWith(KVErr::providerNotFound,
        ErrorUserInfo{QCoreApplication::translate("Localizable", "Provider not found."), std::nullopt, nullptr});
    // The Utils functions take a PlatformError, so the domain, code and description are copied
    // over into one.
    const PlatformError platform{unknown.domain(), unknown.code(), unknown.localizedDescription(), std::nullopt};
    m_deps.environment->showAlert(Alert{
        Utils::localizedTitleForError(platform), Utils::localizedMessageForError(platform), {AlertButton::ok()}, {}});
}

void AuthenticationViewController::globalProfileButtonAction()
{
    m_profileRequest.run([this] { return openGlobalProfile(); });
}

QCoro::Task<void> AuthenticationViewController::openGlobalProfile()
{
    std::optional<IdmConfigDTO> config;
    auto load = m_profileRequest.attempt(m_deps.environment->loadGlobalProfileConfig());
    auto found = co_await std::move(load);
    if (found)
        config = std::move(*found);
    // Without a login address there is no page to open, so the request simply ends.
    if (config && !config->loginUrl.isEmpty() && m_deps.screens)
        m_deps.screens->showSSOLogin(std::make_shared<const IdmConfigDTO>(*config));
}

void AuthenticationViewController::authenticateWithToken(const QString &token)
{
    // A token that arrives while the store chooser is open is ignored.
    if (m_storeSelectorPresented)
        return;
    m_tokenLoginRequest.run([this, token] { return performAuthenticationWithToken(token, std::nullopt); },
        [this](bool success) {
            // Records the outcome either way, so a refused token also clears the flag that chooses
            // the kind of logout.
            setIsSSOUser(success);
            // Permissions belong to the session just opened, so they are asked only after a
            // successful login.
            if (success && m_deps.session->hasEmployeePermission(KV_PERM::inactivityLogout))
                m_deps.environment->restartIdleTimer();
            tokenLoginEnded(success);
        });
}

// ---------------------------------------------------------------- change host

void AuthenticationViewController::didChangeKelvaroURLto(const QString &address)
{
    (void)changeHost(address);
}

QCoro::Task<void> AuthenticationViewController::changeHost(QString address)
{
    QPointer<AuthenticationViewController> self(this);
    // An empty address is passed as none. It is set before the purge, since afterwards the kit
    // reads the server address again and must find the new one.
    m_deps.environment->appManager()->setKelvaroServiceURL(
        address.isEmpty() ? std::nullopt : std::optional<QString>(address));
    auto purge = m_deps.environment->purgeSession();
    co_await std::move(purge);
    // Announced only after the purge has finished, so observers do not read the old session's data
    // again.
    if (self)
        m_deps.notifications->post(appDidCleanCachedData);
}

} // namespace kv
