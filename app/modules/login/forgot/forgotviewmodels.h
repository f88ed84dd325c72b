#pragma once

#include "login/forgot/forgotflowtypes.h"

#include "uicomponents/alerts/alertviewmodel.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QStringList>
#include <qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthenticationForgotServiceProtocol;

/** What every recovery screen's view model is made with. */
struct ForgotFlowContext {
    std::shared_ptr<AuthenticationForgotServiceProtocol> service;
    /**
     * The flow's coordinator, which also shows the app's alerts and takes this screen off the stack; the
     * screens keep it alive while the flow is on screen.
     */
    std::shared_ptr<AuthenticationCoordinatorProtocol> coordinator;
    /** The app's activity indicator, shown while the screen's request runs; none: no indicator. */
    SpinnerPresenterProtocol *spinner = nullptr;
};

/**
 * The common part of the recovery screens: the alert on screen (shown through the app's alert routine and
 * cleared when its button is tapped; one that ends the flow closes it), the screen's one request (busy
 * while it runs, a second tap meanwhile sends nothing, its failures shown as this screen's error alert),
 * and the coordinator.
 */
class ForgotFlowViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the recovery coordinator makes the view models")

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString navigationTitle READ navigationTitle CONSTANT)

public:
    ForgotFlowViewModel(
        ForgotFlowContext context, QString navigationTitle, QString flowEndButton, QObject *parent = nullptr);
    ~ForgotFlowViewModel() override;

    [[nodiscard]] bool busy() const { return m_request.isBusy(); }
    [[nodiscard]] const QString &navigationTitle() const { return m_navigationTitle; }
    [[nodiscard]] const std::optional<AlertViewModel> &showingAlert() const { return m_showingAlert; }
    /** Puts the model on screen; none takes the alert away. */
    void setShowingAlert(std::optional<AlertViewModel> alert);
    [[nodiscard]] const std::shared_ptr<AuthenticationCoordinatorProtocol> &coordinator() const
    {
        return m_context.coordinator;
    }

    /** Cancel in the bar: the whole flow closes. */
    Q_INVOKABLE void dismissModal();
    /** Back in the bar: the screen below shows again. */
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    void busyChanged();
    /** The page takes the keyboard away before a request starts. */
    void dismissKeyboardRequested();

protected:
    [[nodiscard]] AuthenticationForgotServiceProtocol &service() const { return *m_context.service; }
    [[nodiscard]] ScreenRequest &request() { return m_request; }
    /** An error alert of this screen: it never ends the flow. */
    void showAlert(QString title, std::optional<QString> message, QString buttonTitle);
    /** The alert of a failed request (time-outs read as such). */
    void showErrorAlert(const std::exception_ptr &error, QString buttonTitle);

private:
    ForgotFlowContext m_context;
    QString m_navigationTitle;
    QString m_flowEndButton;
    std::optional<AlertViewModel> m_showingAlert;
    ScreenRequest m_request;
    // Declared after the request: destroyed first, it takes a shown indicator off with it.
    ActivityIndicatorHold m_activity;
};

/** The forgot-user-name entry screen: e-mail or phone; it holds nothing. */
class AuthenticationForgotUsernameViewModel : public kv::ForgotFlowViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the recovery coordinator makes the view models")

public:
    explicit AuthenticationForgotUsernameViewModel(ForgotFlowContext context, QObject *parent = nullptr);

    Q_INVOKABLE void showEmail();
    Q_INVOKABLE void showPhone();
};

/** The forgot-user-name screens by e-mail and by phone: validate, look the stores up, send or choose. */
class AuthForgotUsernameContactViewModel : public kv::ForgotFlowViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the recovery coordinator makes the view models")

    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(bool byPhone READ byPhone CONSTANT)
    Q_PROPERTY(QString prompt READ prompt CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)

public:
    AuthForgotUsernameContactViewModel(
        ForgotFlowContext context, AuthForgotUsernameMultiAccountsType::Kind kind, QObject *parent = nullptr);

    [[nodiscard]] const QString &input() const { return m_input; }
    /** The phone field keeps only the digits of what is typed or pasted. */
    void setInput(const QString &text);
    [[nodiscard]] bool byPhone() const { return m_kind == AuthForgotUsernameMultiAccountsType::Kind::phone; }
    [[nodiscard]] QString prompt() const;
    [[nodiscard]] QString placeholder() const;
    [[nodiscard]] const std::vector<ClientItem> &clients() const { return m_clients; }

    /** The whole request for the current text; the chooser opens through the coordinator for several stores. */
    [[nodiscard]] QCoro::Task<void> reset();
    /** Continue: the keyboard goes, the indicator shows while reset() runs. */
    Q_INVOKABLE void continueTapped();

Q_SIGNALS:
    void inputChanged();

private:
    [[nodiscard]] QCoro::Task<void> handleMultistoreIfNeeded(std::vector<ClientItem> clients);
    [[nodiscard]] QCoro::Task<void> performForgotUsername(QString contact, StoreId storeId);

    AuthForgotUsernameMultiAccountsType::Kind m_kind;
    QString m_input;
    std::vector<ClientItem> m_clients;
};

/** The multiple-accounts chooser: one account of the list, then the user name is sent for it. */
class AuthForgotUsernameMultiAccountsViewModel : public kv::ForgotFlowViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the recovery coordinator makes the view models")

    Q_PROPERTY(QString descriptionText READ descriptionText CONSTANT)
    Q_PROPERTY(QStringList accountNames READ accountNames CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString selectionLabel READ selectionLabel NOTIFY selectedIndexChanged)

public:
    AuthForgotUsernameMultiAccountsViewModel(ForgotFlowContext context, AuthForgotUsernameMultiAccountsType type,
        std::vector<ClientItem> accounts, QObject *parent = nullptr);

    [[nodiscard]] const AuthForgotUsernameMultiAccountsType &type() const { return m_type; }
    [[nodiscard]] const std::vector<ClientItem> &accounts() const { return m_accounts; }
    [[nodiscard]] QString descriptionText() const;
    [[nodiscard]] QStringList accountNames() const;
    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    [[nodiscard]] std::optional<ClientItem> selectedAccount() const;
    /** The chosen account's name, or "Select account". */
    [[nodiscard]] QString selectionLabel() const;

    [[nodiscard]] QCoro::Task<void> reset();
    Q_INVOKABLE void continueTapped();

Q_SIGNALS:
    void selectedIndexChanged();

private:
    AuthForgotUsernameMultiAccountsType m_type;
    std::vector<ClientItem> m_accounts;
    int m_selectedIndex = -1;
};

/** The forgot-password screen: the user name, then where the reset link can go. */
class AuthenticationForgotPasswordViewModel : public kv::ForgotFlowViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the recovery coordinator makes the view models")

    Q_PROPERTY(QString inputUsername READ inputUsername WRITE setInputUsername NOTIFY inputUsernameChanged)

public:
    explicit AuthenticationForgotPasswordViewModel(ForgotFlowContext context, QObject *parent = nullptr);

    [[nodiscard]] const QString &inputUsername() const { return m_inputUsername; }
    void setInputUsername(const QString &text);
    [[nodiscard]] const std::optional<QString> &email() const { return m_email; }
    [[nodiscard]] const std::optional<QString> &phone() const { return m_phone; }

    [[nodiscard]] QCoro::Task<RetrievalDataType> continueReset();
    [[nodiscard]] QCoro::Task<void> sendEmailLink();
    [[nodiscard]] QCoro::Task<void> sendPhoneLink();
    /** Continue: look the user up, then send at once to the only contact or open the choice. */
    Q_INVOKABLE void continueTapped();

Q_SIGNALS:
    void inputUsernameChanged();

private:
    [[nodiscard]] QCoro::Task<void> continueAndSend();

    QString m_inputUsername;
    std::optional<QString> m_email;
    std::optional<QString> m_phone;
};

/** The reset-link delivery choice: the two contacts as the server sent them. */
class AuthForgotPasswordRetrievalViewModel : public kv::ForgotFlowViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the recovery coordinator makes the view models")

    Q_PROPERTY(QString email READ email CONSTANT)
    Q_PROPERTY(QString phone READ phone CONSTANT)

public:
    AuthForgotPasswordRetrievalViewModel(ForgotFlowContext context, RetrievalDataType data, QObject *parent = nullptr);

    [[nodiscard]] QString email() const { return m_data.email().value_or(QString()); }
    [[nodiscard]] QString phone() const { return m_data.phone().value_or(QString()); }
    [[nodiscard]] QString username() const { return m_data.username().value_or(QString()); }

    [[nodiscard]] QCoro::Task<void> sendEmailLink();
    [[nodiscard]] QCoro::Task<void> sendPhoneLink();
    Q_INVOKABLE void emailTapped();
    Q_INVOKABLE void phoneTapped();

private:
    RetrievalDataType m_data;
};

} // namespace kv
