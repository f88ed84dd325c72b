/*
 * Drives the recovery screens from the typed or chosen input to an alert or the next screen. A tap
 * starts a coroutine through the screen's one request; the coroutine checks the input, asks the
 * service, and then either shows the answer as an alert or has the coordinator open another
 * screen. The base class owns the request, the busy indicator and the alert on screen, and the
 * screens differ only in their input and steps. The context's service is dereferenced without a
 * test, so it must be set, while a missing coordinator merely leaves alerts and navigation undone.
 */
#include "login/forgot/forgotviewmodels.h"

#include "login/forgot/authenticationforgotservice.h"
#include "shell/contacts/phonevalidator.h"

#include "foundation/platformerror.h"
#include "foundation/utils.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/util/errormodel.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The key is the English source text itself, which translate() returns when no translation is
// installed. Rewording a literal therefore also changes the key its translations are found by.
QString forgotVmText(const char *key)
{
    return QCoreApplication::translate("Localizable", key);
}

// Rethrows the stored exception to sort it by type into the one error shape that the alert texts
// are made from. The pointer must not be null, as std::rethrow_exception requires one that holds
// an exception.
PlatformError forgotPlatformError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const TransportError &e) {
        return {QString::fromLatin1(transportErrorDomain), e.code(), e.localizedDescription(), std::nullopt};
    } catch (const RequestLayerError &e) {
        // A wrapped transport failure is unwrapped, so it reads the same as a TransportError
        // thrown directly. Only without one does the layer's own message count, with code 0 in the
        // app's domain.
        if (const auto &underlying = e.underlyingError())
            return {QString::fromLatin1(transportErrorDomain), underlying->code(), underlying->localizedDescription(),
                std::nullopt};
        return {QString::fromLatin1(kvErrorDomain), 0, e.message(), std::nullopt};
    } catch (const DomainError &e) {
        // This is the one branch that passes on an alert title of the error's own; the others
        // leave it empty.
        return {e.domain(), e.code(), e.localizedDescription(), e.userInfo().alertTitle};
    } catch (...) {
        return {QString::fromLatin1(kvErrorDomain), 0, localizedDescription(error), std::nullopt};
    }
}

} // namespace

// ---------------------------------------------------------------- base

ForgotFlowViewModel::ForgotFlowViewModel(
    ForgotFlowContext context, QString navigationTitle, QString flowEndButton, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_navigationTitle(std::move(navigationTitle))
    , m_flowEndButton(std::move(flowEndButton))
    , m_request(this, [this](const std::exception_ptr &error) { showErrorAlert(error, m_flowEndButton); })
{
    m_activity.setSpinner(m_context.spinner);
    // Both the indicator and the QML property follow the request's signal, so no screen has to
    // switch them itself. The indicator is updated first, so whoever handles busyChanged finds it
    // already in its new state.
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] {
        // The indicator over the flow keeps every tap off its screens until the answer has come.
        m_activity.setShown(busy());
        Q_EMIT busyChanged();
    });
}

ForgotFlowViewModel::~ForgotFlowViewModel() = default;

void ForgotFlowViewModel::setShowingAlert(std::optional<AlertViewModel> alert)
{
    // Stored before the coordinator is tested, so showingAlert() reports the alert even when there
    // is nothing to show it with.
    m_showingAlert = std::move(alert);
    if (!m_showingAlert || !m_context.coordinator)
        return;
    // The button callbacks are handed to the coordinator and may run after this model is gone; the
    // QPointer then reads null.
    QPointer<ForgotFlowViewModel> self(this);
    Alert shown;
    shown.title = m_showingAlert->title;
    shown.message = m_showingAlert->message.value_or(QString());
    // An alert that ends the flow gets the screen's own end button, and any dissmissButton it
    // carries is not used.
    if (m_showingAlert->shouldDissmissFlow) {
        shown.buttons.append(AlertButton{m_flowEndButton, AlertButton::Style::defaultStyle, [self] {
                                             if (!self)
                                                 return;
                                             // Cleared before the flow closes, because
                                             // dismissModal() may destroy this model and its
                                             // members with it.
                                             self->m_showingAlert.reset();
                                             self->dismissModal();
                                         }});
    } else {
        AlertButton button = m_showingAlert->dissmissButton.value_or(AlertButton::ok());
        // The capture copies the button's original action before the assignment replaces it. The
        // wrapper clears the stored alert first and then runs that action, which happens even when
        // the model no longer exists.
        button.action = [self, own = button.action] {
            if (self)
                self->m_showingAlert.reset();
            // The buttons made by showAlert() carry an empty action, which must not be called.
            if (own)
                own();
        };
        shown.buttons.append(std::move(button));
    }
    m_context.coordinator->showAlert(std::move(shown));
}

void ForgotFlowViewModel::dismissModal()
{
    // The flow, and this screen with it, may go while the coordinator closes it.
    const auto coordinator = m_context.coordinator;
    // The local shared_ptr keeps the coordinator alive through its own call, even if m_context is
    // destroyed meanwhile.
    if (coordinator)
        coordinator->dismissModal();
}

void ForgotFlowViewModel::goBack()
{
    // The screen, and this model with it, goes while the stack pops.
    const auto coordinator = m_context.coordinator;
    if (coordinator)
        coordinator->back();
}

// Wraps plain texts into an alert model and shows it by way of setShowingAlert(). With
// shouldDissmissFlow false, tapping the button closes the alert alone and the user can correct the
// input and try again.
void ForgotFlowViewModel::showAlert(QString title, std::optional<QString> message, QString buttonTitle)
{
    AlertViewModel alert;
    alert.title = std::move(title);
    alert.message = std::move(message);
    alert.dissmissButton = AlertButton{std::move(buttonTitle), AlertButton::Style::cancel, {}};
    alert.shouldDissmissFlow = false;
    setShowingAlert(std::move(alert));
}

// The request's failure handler calls this with the screen's flow-end label, so a failed request
// offers "Done" on the user-name screens and "OK" on the password ones.
void ForgotFlowViewModel::showErrorAlert(const std::exception_ptr &error, QString buttonTitle)
{
    const PlatformError platform = forgotPlatformError(error);
    showAlert(
        Utils::localizedTitleForError(platform), Utils::localizedMessageForError(platform), std::move(buttonTitle));
}

// ---------------------------------------------------------------- entry

AuthenticationForgotUsernameViewModel::AuthenticationForgotUsernameViewModel(ForgotFlowContext context, QObject *parent)
    : ForgotFlowViewModel(std::move(context), forgotVmText("Forgot Username"), forgotVmText("Done"), parent)
{
}

void AuthenticationForgotUsernameViewModel::showEmail()
{
    if (coordinator())
        coordinator()->showForgotUsernameEmailView();
}

void AuthenticationForgotUsernameViewModel::showPhone()
{
    if (coordinator())
        coordinator()->showForgotUsernamePhoneView();
}

// ---------------------------------------------------------------- by e-mail, by phone

AuthForgotUsernameContactViewModel::AuthForgotUsernameContactViewModel(
    ForgotFlowContext context, AuthForgotUsernameMultiAccountsType::Kind kind, QObject *parent)
    : ForgotFlowViewModel(std::move(context), forgotVmText("Forgot Username"), forgotVmText("Done"), parent)
    , m_kind(kind)
{
}

void AuthForgotUsernameContactViewModel::setInput(const QString &text)
{
    QString value = text;
    // Compares with the ASCII digits, so digits of other scripts go as well as spaces and signs:
    // "(555) 01-02" becomes "5550102".
    if (byPhone())
        value.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    // With "555" stored, typing "555-" filters back to "555". The value has not changed, but the
    // signal must still go out or the bound field would keep the dash.
    if (m_input == value) {
        // The field may still show the characters just dropped: tell it again.
        if (value != text)
            Q_EMIT inputChanged();
        return;
    }
    m_input = value;
    Q_EMIT inputChanged();
}

QString AuthForgotUsernameContactViewModel::prompt() const
{
    return byPhone() ? forgotVmText("Please enter your mobile phone number.")
                     : forgotVmText("Please enter your email address.");
}

QString AuthForgotUsernameContactViewModel::placeholder() const
{
    return byPhone() ? forgotVmText("Mobile Phone Number") : forgotVmText("Email Address");
}

// Works in three stages: a local check that ends in an alert, the look-up of stores for the
// contact, and the hand-over of the stores found to handleMultistoreIfNeeded(). The server is not
// asked before the input has passed the check.
QCoro::Task<void> AuthForgotUsernameContactViewModel::reset()
{
    const QString done = forgotVmText("Done");
    if (byPhone()) {
        // Empty input is tested ahead of the validator to get a message of its own.
        if (m_input.isEmpty()) {
            showAlert(forgotVmText("Phone Invalid"), forgotVmText("Mobile phone cannot be empty."), done);
            co_return;
        }
        // The validator sees digits only, since setInput() has already dropped everything else
        // from a phone entry.
        if (!PhoneValidator(10, 99).validated(m_input)) {
            showAlert(forgotVmText("Phone Invalid"), forgotVmText("Not a valid mobile phone."), done);
            co_return;
        }
    } else {
        if (m_input.isEmpty()) {
            showAlert(forgotVmText("Email Invalid"), forgotVmText("Email cannot be empty."), done);
            co_return;
        }
        if (!isForgotFlowEmail(m_input)) {
            showAlert(forgotVmText("Email Invalid"), forgotVmText("Please enter a valid email address."), done);
            co_return;
        }
    }
    auto lookup
        = request().attempt(byPhone() ? service().continueResetPhone(m_input) : service().continueResetEmail(m_input));
    // An empty result means the request failed; its handler has shown the error, so a second alert
    // here would be one too many.
    const std::optional<AuthenticationForgotUsernameResult> result = co_await std::move(lookup);
    if (!result)
        co_return;
    // The service answers with either a ready alert or a list of stores. The std::get below relies
    // on this test, as it throws when the variant holds another alternative.
    if (const auto *alert = std::get_if<AlertViewModel>(&*result)) {
        setShowingAlert(*alert);
        co_return;
    }
    auto next = handleMultistoreIfNeeded(std::get<ForgotMultistore>(*result).clients);
    co_await std::move(next);
}

// The number of stores decides: one is sent for at once, none shows the service's success alert
// without a send request, and two or more open the chooser.
QCoro::Task<void> AuthForgotUsernameContactViewModel::handleMultistoreIfNeeded(std::vector<ClientItem> clients)
{
    if (clients.size() == 1) {
        auto send = performForgotUsername(m_input, clients.front().id());
        co_await std::move(send);
        co_return;
    }
    if (clients.empty()) {
        setShowingAlert(byPhone() ? service().successPhoneOperation() : service().successEmailOperation());
        co_return;
    }
    // Kept only when there is a choice to make, so clients() stays untouched by the other two
    // outcomes.
    m_clients = std::move(clients);
    if (coordinator()) {
        const auto type = byPhone() ? AuthForgotUsernameMultiAccountsType::phone(m_input)
                                    : AuthForgotUsernameMultiAccountsType::email(m_input);
        coordinator()->showForgotUsernameMultiAccountsView(type, m_clients);
    }
}

// The contact is taken by value because a coroutine keeps its parameters in its frame, whereas a
// reference could dangle once it suspends.
QCoro::Task<void> AuthForgotUsernameContactViewModel::performForgotUsername(QString contact, StoreId storeId)
{
    auto send = request().attempt(byPhone() ? service().performForgotUsernamePhone(std::move(contact), storeId)
                                            : service().performForgotUsernameEmail(std::move(contact), storeId));
    auto answer = co_await std::move(send);
    if (answer)
        setShowingAlert(std::move(*answer));
}

void AuthForgotUsernameContactViewModel::continueTapped()
{
    // Sent before the request starts, so the keyboard is on its way out when an alert or the
    // indicator appears.
    Q_EMIT dismissKeyboardRequested();
    request().run([this] { return reset(); });
}

// ---------------------------------------------------------------- several accounts

AuthForgotUsernameMultiAccountsViewModel::AuthForgotUsernameMultiAccountsViewModel(ForgotFlowContext context,
    AuthForgotUsernameMultiAccountsType type, std::vector<ClientItem> accounts, QObject *parent)
    : ForgotFlowViewModel(std::move(context), forgotVmText("Forgot Username"), forgotVmText("Done"), parent)
    , m_type(std::move(type))
    , m_accounts(std::move(accounts))
{
}

QString AuthForgotUsernameMultiAccountsViewModel::descriptionText() const
{
    if (m_type.kind == AuthForgotUsernameMultiAccountsType::Kind::email)
        return forgotVmText("Your email appears in our system more than once. Select the account you are trying to "
                            "access. If you are unsure which account to select, please consult with your manager.");
    return forgotVmText("Your mobile phone number appears more than once. Select the account you are trying to "
                        "access. If you are unsure which account to select, please consult with your manager.");
}

// Keeps the order of m_accounts, because selectedIndex is a position in both lists.
QStringList AuthForgotUsernameMultiAccountsViewModel::accountNames() const
{
    QStringList names;
    for (const auto &account : m_accounts)
        names.append(account.name());
    return names;
}

void AuthForgotUsernameMultiAccountsViewModel::setSelectedIndex(int index)
{
    // With three accounts, -1 to 2 are accepted and 3 is ignored; -1 clears the choice. An
    // unchanged index returns too, so the signal marks real changes only.
    if (index < -1 || index >= int(m_accounts.size()) || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
}

std::optional<ClientItem> AuthForgotUsernameMultiAccountsViewModel::selectedAccount() const
{
    if (m_selectedIndex < 0)
        return std::nullopt;
    // The index is in range here: the setter bounds it and the list does not change after
    // construction.
    return m_accounts.at(std::size_t(m_selectedIndex));
}

QString AuthForgotUsernameMultiAccountsViewModel::selectionLabel() const
{
    const auto account = selectedAccount();
    return account ? account->name() : forgotVmText("Select account");
}

QCoro::Task<void> AuthForgotUsernameMultiAccountsViewModel::reset()
{
    // This is a copy held in the coroutine's frame, so a later change of selection cannot alter
    // the account being sent for.
    const auto account = selectedAccount();
    if (!account) {
        showAlert(forgotVmText("Error"), forgotVmText("Please select an account."), forgotVmText("Done"));
        co_return;
    }
    auto send = request().attempt(m_type.kind == AuthForgotUsernameMultiAccountsType::Kind::email
            ? service().performForgotUsernameEmail(m_type.contact, account->id())
            : service().performForgotUsernamePhone(m_type.contact, account->id()));
    auto answer = co_await std::move(send);
    if (answer)
        setShowingAlert(std::move(*answer));
}

void AuthForgotUsernameMultiAccountsViewModel::continueTapped()
{
    request().run([this] { return reset(); });
}

// ---------------------------------------------------------------- forgot password

AuthenticationForgotPasswordViewModel::AuthenticationForgotPasswordViewModel(ForgotFlowContext context, QObject *parent)
    : ForgotFlowViewModel(std::move(context), forgotVmText("Forgot Password"), forgotVmText("OK"), parent)
{
}

void AuthenticationForgotPasswordViewModel::setInputUsername(const QString &text)
{
    if (m_inputUsername == text)
        return;
    m_inputUsername = text;
    Q_EMIT inputUsernameChanged();
}

// Returns what the caller should do next and sends no link itself. An empty name, a failed request
// and an alert from the service all give none, each with its alert already shown, so the caller
// has nothing left to report.
QCoro::Task<RetrievalDataType> AuthenticationForgotPasswordViewModel::continueReset()
{
    if (m_inputUsername.isEmpty()) {
        showAlert(forgotVmText("Error"), forgotVmText("Username cannot be empty!"), forgotVmText("OK"));
        co_return RetrievalDataType::none();
    }
    auto lookup = request().attempt(service().continueResetUsername(m_inputUsername));
    const std::optional<AuthenticationForgotPasswordResult> result = co_await std::move(lookup);
    if (!result)
        co_return RetrievalDataType::none();
    if (const auto *alert = std::get_if<AlertViewModel>(&*result)) {
        setShowingAlert(*alert);
        co_return RetrievalDataType::none();
    }
    const auto &info = std::get<ForgotUserInfo>(*result);
    // Written only after a successful look-up; a failed one leaves the contacts of the previous
    // look-up in place.
    m_email = info.email;
    m_phone = info.phone;
    // With both contacts on file the user has to choose, so the result carries them and the user
    // name to the next screen. With only an e-mail address, emailOnly carries no texts, as
    // sendEmailLink() needs just the name typed here.
    if (m_email && m_phone)
        co_return RetrievalDataType::emailAndPhone(*m_email, *m_phone, m_inputUsername);
    if (m_email)
        co_return RetrievalDataType::emailOnly();
    // An account with only a phone number gets its link there, as one with only an e-mail address does.
    co_return RetrievalDataType::phoneOnly();
}

QCoro::Task<void> AuthenticationForgotPasswordViewModel::sendEmailLink()
{
    auto send = request().attempt(service().performForgotPasswordByEmail(m_inputUsername));
    auto answer = co_await std::move(send);
    if (answer)
        setShowingAlert(std::move(*answer));
}

QCoro::Task<void> AuthenticationForgotPasswordViewModel::sendPhoneLink()
{
    auto send = request().attempt(service().performForgotPasswordByPhone(m_inputUsername));
    auto answer = co_await std::move(send);
    if (answer)
        setShowingAlert(std::move(*answer));
}

// Joins the look-up and the follow-up in one coroutine, so that a single run of the request covers
// both. A result of none matches neither branch and ends quietly.
QCoro::Task<void> AuthenticationForgotPasswordViewModel::continueAndSend()
{
    auto lookup = continueReset();
    const RetrievalDataType next = co_await std::move(lookup);
    if (next.kind == RetrievalDataType::Kind::emailOnly || next.kind == RetrievalDataType::Kind::phoneOnly) {
        auto send = next.kind == RetrievalDataType::Kind::emailOnly ? sendEmailLink() : sendPhoneLink();
        co_await std::move(send);
    } else if (next.kind == RetrievalDataType::Kind::emailAndPhone && coordinator()) {
        coordinator()->showForgotPasswordRetrievalView(next);
    }
}

void AuthenticationForgotPasswordViewModel::continueTapped()
{
    Q_EMIT dismissKeyboardRequested();
    request().run([this] { return continueAndSend(); });
}

// ---------------------------------------------------------------- delivery choice

AuthForgotPasswordRetrievalViewModel::AuthForgotPasswordRetrievalViewModel(
    ForgotFlowContext context, RetrievalDataType data, QObject *parent)
    : ForgotFlowViewModel(std::move(context), forgotVmText("Forgot Password"), forgotVmText("OK"), parent)
    , m_data(std::move(data))
{
}

// The user name comes from the data handed over, which yields it for the emailAndPhone kind alone;
// any other kind would send an empty name. continueAndSend() opens this screen with that kind
// only.
QCoro::Task<void> AuthForgotPasswordRetrievalViewModel::sendEmailLink()
{
    auto send = request().attempt(service().performForgotPasswordByEmail(username()));
    auto answer = co_await std::move(send);
    if (answer)
        setShowingAlert(std::move(*answer));
}

QCoro::Task<void> AuthForgotPasswordRetrievalViewModel::sendPhoneLink()
{
    auto send = request().attempt(service().performForgotPasswordByPhone(username()));
    auto answer = co_await std::move(send);
    if (answer)
        setShowingAlert(std::move(*answer));
}

// Both delivery taps go through the same request, so while one link is being sent a tap on the
// other starts nothing.
void AuthForgotPasswordRetrievalViewModel::emailTapped()
{
    request().run([this] { return sendEmailLink(); });
}

void AuthForgotPasswordRetrievalViewModel::phoneTapped()
{
    request().run([this] { return sendPhoneLink(); });
}

} // namespace kv
