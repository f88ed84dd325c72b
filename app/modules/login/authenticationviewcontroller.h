#pragma once

#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AuthenticationEnvironment;
class AuthenticationSession;
class DefaultsStore;
class DomainError;
struct IdmConfigDTO;
class KVAppDelegate;
class KVUserManager;
class Navigator;
class LoginScreens;
class NotificationCenter;
class ProductAnalyticsClient;

/**
 * The login screen's logic: the launch decision (resume a remembered session or show the form), the
 * credential login with its error alerts, the continuation to the side-menu shell after any login
 * (first-time form, analytics and messaging start, store choice, the shell), the token re-login for
 * another store, and every logout back to the form. The QML page binds to its properties and calls
 * its actions; nothing here knows the page's layout.
 */
class AuthenticationViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app makes the login screen's controller")

    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString providerName READ providerName WRITE setProviderName NOTIFY providerNameChanged)
    /** The current login box is shown (its alpha is 1). */
    Q_PROPERTY(bool formVisible READ formVisible NOTIFY formVisibleChanged)
    /** The launch splash still covers the screen. */
    Q_PROPERTY(bool splashVisible READ splashVisible NOTIFY splashVisibleChanged)
    /** The activity indicator over the screen. */
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /** The single-sign-on box is the current box instead of the credential box. */
    Q_PROPERTY(bool ssoBoxVisible READ ssoBoxVisible NOTIFY ssoBoxVisibleChanged)
    Q_PROPERTY(bool storeSelectorPresented READ isStoreSelectorPresented NOTIFY storeSelectorPresentedChanged)
    Q_PROPERTY(QString forgotText READ forgotText CONSTANT)
    /** How long the form takes to fade in, in milliseconds. */
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT)
    /** The biometric control: shown only where the device offers biometrics behind a passcode. */
    Q_PROPERTY(bool biometricVisible READ biometricVisible NOTIFY biometricChanged)
    Q_PROPERTY(QString biometricText READ biometricText NOTIFY biometricChanged)
    /** "touchId", "faceId" or empty: the control's icon. */
    Q_PROPERTY(QString biometricImage READ biometricImage NOTIFY biometricChanged)

public:
    /** The page's text fields, as Return in one of them names it. */
    enum class TextField { Username, Password, Company };
    Q_ENUM(TextField)

    using Completion = std::function<void()>;
    using SuccessCompletion = std::function<void(bool success)>;

    struct Dependencies {
        AuthenticationSession *session = nullptr;
        KVUserManager *userManager = nullptr;
        KVAppDelegate *appDelegate = nullptr;
        /** The app manager, alerts, shell scene, shift location, biometrics, single sign-on and purge. */
        std::shared_ptr<AuthenticationEnvironment> environment;
        std::shared_ptr<ProductAnalyticsClient> analytics;
        Navigator *navigator = nullptr;
        NotificationCenter *notifications = nullptr;
        DefaultsStore *standardDefaults = nullptr;
        /** The side-menu shell scene. */
        QUrl magicListPage;
        /** The screens the login screen opens; none: it opens none (no chooser, no first-time form). */
        LoginScreens *screens = nullptr;
        /** The form's fade-in; the launch splash stays until it ends. */
        int fadeDurationMs = 500;
    };

    /** The accessibility identifier of the login failure alert. */
    [[nodiscard]] static QString authErrorModalIdentifier() { return QStringLiteral("loginScreenAuthErrorModal"); }

    explicit AuthenticationViewController(Dependencies dependencies, QObject *parent = nullptr);
    ~AuthenticationViewController() override;

    [[nodiscard]] QString username() const { return m_username; }
    void setUsername(const QString &value);
    [[nodiscard]] QString password() const { return m_password; }
    void setPassword(const QString &value);
    [[nodiscard]] QString providerName() const { return m_providerName; }
    void setProviderName(const QString &value);
    [[nodiscard]] bool formVisible() const { return m_formVisible; }
    [[nodiscard]] bool splashVisible() const { return m_splashVisible; }
    /** One of the screen's requests runs. */
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool ssoBoxVisible() const { return m_ssoBoxVisible; }
    [[nodiscard]] bool isStoreSelectorPresented() const { return m_storeSelectorPresented; }
    [[nodiscard]] QString forgotText() const;
    [[nodiscard]] int fadeDuration() const { return m_deps.fadeDurationMs; }
    [[nodiscard]] bool biometricVisible() const { return m_biometricVisible; }
    [[nodiscard]] const QString &biometricText() const { return m_biometricText; }
    [[nodiscard]] const QString &biometricImage() const { return m_biometricImage; }

    [[nodiscard]] bool isIdmUser() const;
    [[nodiscard]] bool isIdmUserFirstLogin() const;

    // Actions of the page.
    Q_INVOKABLE void loginButtonAction();
    /** Return in a field: the user name moves on to the password, the password logs in. */
    Q_INVOKABLE void textFieldShouldReturn(kv::AuthenticationViewController::TextField field);
    Q_INVOKABLE void changeHostURLGestureRecognizer();
    Q_INVOKABLE void forgotUsernameButtonAction();
    Q_INVOKABLE void forgotPasswordButtonAction();
    Q_INVOKABLE void questionsAboutLoginAction();
    /** The biometric control: the typed password, a warning, or the stored credential. */
    Q_INVOKABLE void touchIdSelected();
    /** Continue in the single-sign-on box. */
    Q_INVOKABLE void continueButtonPressed();
    Q_INVOKABLE void globalProfileButtonAction();

    /** Configures the biometric control; run once at load. */
    void onRefreshConfigureBiometricLogInUI();
    /** Reads the user's biometric credential and logs in with it. */
    void readyToAskForTouchIdPassword(const QString &username);
    /** The single-sign-on page's token. */
    void authenticateWithToken(const QString &token);
    /** The change-host screen's address: the override from the next login on (empty: none). */
    void didChangeKelvaroURLto(const QString &address);

    /** The launch decision: resume a remembered session, or show the form. */
    void refreshView(Completion completion = {});
    /** Fades the current box in and the splash out; `completion` runs when the fade has ended. */
    void showLoginBox(Completion completion = {});
    void configureLoginBox();
    /** The credential login with the fields' values as typed. */
    void doLoginWithCheckForIdmUser(bool checkForIdm);

    /** The continuation after every successful login. */
    void loginComplete();
    void startSDKsOnLogin();
    void injectMainFunctionality();
    /** Token login into a store (none: the user's remembered one); true when it succeeded. */
    [[nodiscard]] QCoro::Task<bool> performAuthenticationWithToken(QString token, std::optional<QString> clientId);
    void reauthWithClientId(const QString &clientId, bool isASCUser);

    // First-time-login form callbacks.
    void didFinishFirstTimeLoginWithArgs(const QVariantMap &args);
    void cancelFirstTimeLogin();

    // Logout.
    void logoutSegueAction();
    void ssoLogoutSegueAction();
    void logout();

Q_SIGNALS:
    void usernameChanged();
    void passwordChanged();
    void providerNameChanged();
    void formVisibleChanged();
    void splashVisibleChanged();
    void busyChanged();
    void ssoBoxVisibleChanged();
    void storeSelectorPresentedChanged();
    void biometricChanged();
    /** Return in the user-name field: the page moves the focus to the password field. */
    void focusPasswordRequested();
    /** The page takes the keyboard away from both fields. */
    void dismissKeyboardRequested();

protected:
    /** Observes the app's notifications and schedules the launch decision. */
    void viewDidLoad() override;
    /** The time-out alert when one is due, and the box choice. */
    void viewWillAppear() override;

private:
    void handleLoginResult(const std::optional<DomainError> &error, const SuccessCompletion &report);
    void showAuthenticationFailure(const DomainError &error);
    void showUpdateRequired(const DomainError &error);
    void performMagicListSegue();
    void sendLoginWatchMessage();
    void setFormVisible(bool visible);
    void setSplashVisible(bool visible);
    void requestBusyChanged();
    void setStoreSelectorPresented(bool presented);
    [[nodiscard]] bool isSSOUser() const;
    void setIsSSOUser(bool value);
    void onLogoutCompleted();
    // The screen's waits: none touches the screen after a wait once it is gone (a request calls its handlers
    // only while the screen lives).
    /** Asks for the session's token first, then refreshes a remembered session; true when there is one. */
    [[nodiscard]] QCoro::Task<bool> decideLaunch();
    /** After a token login into a store: the form goes, or comes back after a failure. */
    void tokenLoginEnded(bool success);
    [[nodiscard]] QCoro::Task<void> finishFirstTimeLogin();
    [[nodiscard]] QCoro::Task<void> logOut(QCoro::Task<void> logout);
    /** The company's single-sign-on set-up; none for an unknown company or a failed look-up. */
    [[nodiscard]] QCoro::Task<std::optional<IdmConfigDTO>> recognizedCompany(QString company);
    void companyChecked(const std::optional<IdmConfigDTO> &config);
    [[nodiscard]] QCoro::Task<void> openGlobalProfile();
    /** Hands the app's store page over; ends once it has opened. */
    [[nodiscard]] QCoro::Task<void> openStorePage();
    [[nodiscard]] QCoro::Task<void> changeHost(QString address);

    Dependencies m_deps;
    QString m_username;
    QString m_password;
    QString m_providerName;
    bool m_formVisible = false;
    bool m_splashVisible = true;
    /** `busy` as last announced. */
    bool m_busyShown = false;
    bool m_ssoBoxVisible = false;
    bool m_storeSelectorPresented = false;
    bool m_showTimeoutAlert = false;
    bool m_showSessionEndedAlert = false;
    bool m_biometricVisible = false;
    QString m_biometricText;
    QString m_biometricImage;
    /** The global profile's look-up: one at a time, its failure in the error alert. */
    ScreenRequest m_profileRequest;
    /** The credential sign-in: one at a time; its failure is the login's own alert, shown by the screen. */
    ScreenRequest m_signInRequest{this};
    // The screen's other flows, each one at a time; each reports its own failure.
    /** The launch decision: the token's renewal and a remembered session's refresh. */
    ScreenRequest m_launchRequest{this};
    /** A token login: the single-sign-on page's, or the re-login into the store the chooser gave. */
    ScreenRequest m_tokenLoginRequest{this};
    /** The single-sign-on box's company look-up. */
    ScreenRequest m_companyRequest{this};
    /** The update alert's hand-off to the store page. */
    ScreenRequest m_storePageRequest{this};
    /** The logout back to the form (the single-sign-on logout shows no indicator). */
    ScreenRequest m_logoutRequest{this};
};

} // namespace kv
