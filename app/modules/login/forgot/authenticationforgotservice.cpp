/*
 * Sends the account-recovery requests and turns each HTTP answer into data or a ready alert. A
 * public method builds a target and a provider and passes them to one of three coroutines, which
 * share send for the transport and then call the handler for their kind of answer. The handlers
 * sort by status: 200 to 204 is success, 4xx shows the server's own message if it has one, and the
 * rest becomes a general error alert. Look-ups can also throw when a success body has the wrong
 * shape.
 */
#include "login/forgot/authenticationforgotservice.h"

#include "dto/coding/json.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/network/provider.h"
#include "mobilecore/network/targets/restoreusernamepasswordtarget.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

using ForgotTarget = RestoreUsernamePasswordTarget;

// Translates at the time of the call; Qt returns the key itself when it finds no translation, so
// the English text doubles as the key.
QString forgotLocalized(const char *key)
{
    return QCoreApplication::translate("Localizable", key);
}

// Narrower than http::isSuccess on purpose: the recovery roads treat the other 2xx statuses as a server error.
bool isForgotSuccess(int status)
{
    // Both ends count: 204 is a success, while 205 and 206 end in the unexpected-error alert.
    return status >= 200 && status <= 204;
}

bool isForgotRefusal(int status)
{
    return status >= 400 && status <= 499;
}

// With endsFlow set, the alert is marked to close the recovery flow as well; error alerts pass
// false so that the user can try again.
AlertViewModel forgotAlert(QString title, QString message, bool endsFlow)
{
    AlertViewModel alert;
    alert.title = std::move(title);
    alert.message = std::move(message);
    alert.dissmissButton = AlertButton{forgotLocalized("Done"), AlertButton::Style::defaultStyle, {}};
    alert.shouldDissmissFlow = endsFlow;
    return alert;
}

AlertViewModel forgotSuccessNotice(const char *message)
{
    return forgotAlert(QString(), forgotLocalized(message), true);
}

// The string "message" of a JSON object body; none for any other body.
std::optional<QString> forgotServerMessage(const QByteArray &body)
{
    try {
        const json::Document document(body);
        const json::Value &root = document.root();
        if (root.kind() != json::Kind::object)
            return std::nullopt;
        json::ObjectCursor members(root);
        std::string_view key;
        json::Value value;
        std::optional<QString> message;
        while (members.next(key, value)) {
            // The first "message" decides, whatever its type: {"message":5,"message":"Locked"}
            // gives none, because the loop stops after the number.
            if (key == "message" && !message)
                message = value.kind() == json::Kind::string
                    ? std::optional(QString::fromUtf8(value.stringView().data(), qsizetype(value.stringView().size())))
                    : std::optional<QString>();
            if (key == "message")
                break;
        }
        return message;
    } catch (const json::DecodingError &) {
        // A refusal body that is not JSON, such as an HTML error page, counts as having no
        // message, so the caller falls back to its general alert instead of throwing.
        return std::nullopt;
    }
}

// Copies the text into a QString, so the result does not depend on the JSON document. Callers
// check first that the value is a string.
QString forgotText(const json::Value &value)
{
    const std::string_view text = value.stringView();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

[[noreturn]] void throwWrongShape()
{
    throw errorWith(KVErr::code23);
}

AuthenticationForgotUsernameResult handleContinueUsernameResetResponse(const Response &response)
{
    if (isForgotSuccess(response.statusCode)) {
        // An empty or unreadable body (a 204 included) throws the decoding error: no match is "{}".
        const json::Document document(response.data);
        const json::Value &root = document.root();
        if (root.kind() != json::Kind::object)
            throwWrongShape();
        ForgotMultistore stores;
        json::ObjectCursor members(root);
        std::string_view key;
        json::Value value;
        while (members.next(key, value)) {
            // One value of another type spoils the whole answer: {"12":"North","13":5} throws, and
            // stores read before the bad member are discarded.
            if (value.kind() != json::Kind::string)
                throwWrongShape();
            const auto id = StoreId::fromText(QString::fromUtf8(key.data(), qsizetype(key.size())));
            // A key that is no store id makes the whole answer unusable rather than silently shorter.
            if (!id)
                throwWrongShape();
            stores.clients.emplace_back(*id, forgotText(value));
        }
        // For "{}" the loop never runs and the list comes back empty. That is a valid result, not
        // an alert, so callers must handle an empty list.
        return stores;
    }
    if (isForgotRefusal(response.statusCode)) {
        // The alert has no title here, unlike password refusals, which are titled "Error".
        if (auto message = forgotServerMessage(response.data))
            return forgotAlert(QString(), *message, false);
    }
    // Reached for statuses outside both ranges, such as 500, and for a 4xx without a usable
    // message.
    return forgotAlert(u"Error"_s, u"Unexpected error response"_s, false);
}

AuthenticationForgotPasswordResult handleContinuePasswordResetResponse(const Response &response)
{
    if (isForgotSuccess(response.statusCode)) {
        // The optional lets the document be built inside the try block and still be alive for the
        // reading below it.
        std::optional<json::Document> document;
        try {
            document.emplace(response.data);
        } catch (const json::DecodingError &) {
            // Unlike the store look-up, which lets the decoding error through, an unreadable body
            // is reported here as the same error as a wrong shape.
            throwWrongShape();
        }
        const json::Value &root = document->root();
        if (root.kind() != json::Kind::object)
            throwWrongShape();
        ForgotUserInfo info;
        json::ObjectCursor members(root);
        std::string_view key;
        json::Value value;
        while (members.next(key, value)) {
            // Members that are not strings are skipped, not refused:
            // {"email":null,"phoneNumber":"555"} yields a phone only. Of repeated string members
            // the first is kept.
            if (value.kind() != json::Kind::string)
                continue;
            if (key == "email" && !info.email)
                info.email = forgotText(value);
            else if (key == "phoneNumber" && !info.phone)
                info.phone = forgotText(value);
        }
        // Keeps the rule that a ForgotUserInfo holds at least one contact. A body of "{}"
        // therefore gives the notice about the e-mail, which also ends the flow, and the caller
        // never sees an empty record.
        if (!info.email && !info.phone)
            return AuthenticationForgotService::successPasswordByEmailOperation();
        return info;
    }
    if (isForgotRefusal(response.statusCode)) {
        if (auto message = forgotServerMessage(response.data))
            return forgotAlert(forgotLocalized("Error"), *message, false);
    }
    return forgotAlert(u"Error"_s, u"Unexpected error response"_s, false);
}

// Only the status matters on success; the body is not read, so an empty 204 is fine here.
// Otherwise the prepared alert is dropped: a 503 gives the title "Error 503", and a 404 with a
// message shows that message.
AlertViewModel handleForgotUsernamePasswordResponse(const Response &response, AlertViewModel successAlert)
{
    if (isForgotSuccess(response.statusCode))
        return successAlert;
    if (isForgotRefusal(response.statusCode)) {
        if (auto message = forgotServerMessage(response.data))
            return forgotAlert(forgotLocalized("Error"), *message, false);
    }
    return forgotAlert(u"Error "_s + QString::number(response.statusCode), u"Unexpected error response"_s, false);
}

} // namespace

struct AuthenticationForgotService::Private {
    // The service's own copy of the environment, held through a pointer to const; each call builds
    // its provider from it.
    NetworkEnvironment network;

    // A provider of its own for each call; no session plugin, so no token goes out.
    [[nodiscard]] Provider<ForgotTarget> provider() const
    {
        Provider<ForgotTarget>::Options options;
        options.session = network.manager;
        options.sharedData = network.sharedData;
        options.nonFatalReporter = network.nonFatalReporter;
        return Provider<ForgotTarget>(std::move(options));
    }
};

// Outside the anonymous namespace: the coroutine frames hold the provider.
namespace forgotservice {

// Provider and target are taken by value because a coroutine keeps its parameters in its frame.
// They stay alive until the answer arrives, even if the service that started the request is gone;
// references could dangle across the co_await.
QCoro::Task<Response> send(Provider<ForgotTarget> provider, ForgotTarget target)
{
    // Asks for the response unfiltered by status, since the handlers need the 4xx and 5xx answers
    // too.
    auto pending = provider.asyncRequestWithoutFilterResponse(std::move(target));
    Response response = co_await std::move(pending);
    co_return response;
}

QCoro::Task<AuthenticationForgotUsernameResult> lookUpStores(Provider<ForgotTarget> provider, ForgotTarget target)
{
    auto pending = send(std::move(provider), std::move(target));
    const Response response = co_await std::move(pending);
    // Runs inside the coroutine, so an exception for a bad body is stored in the task and rethrown
    // to whoever awaits it, just like a transport failure from send.
    AuthenticationForgotUsernameResult result = handleContinueUsernameResetResponse(response);
    co_return result;
}

// The success alert is made before the request goes out and waits in the frame; it is shown only
// if the status turns out to be a success.
QCoro::Task<AlertViewModel> perform(Provider<ForgotTarget> provider, ForgotTarget target, AlertViewModel success)
{
    auto pending = send(std::move(provider), std::move(target));
    const Response response = co_await std::move(pending);
    AlertViewModel alert = handleForgotUsernamePasswordResponse(response, std::move(success));
    co_return alert;
}

QCoro::Task<AuthenticationForgotPasswordResult> lookUpUser(Provider<ForgotTarget> provider, ForgotTarget target)
{
    auto pending = send(std::move(provider), std::move(target));
    const Response response = co_await std::move(pending);
    AuthenticationForgotPasswordResult result = handleContinuePasswordResetResponse(response);
    co_return result;
}

} // namespace forgotservice

AuthenticationForgotServiceProtocol::~AuthenticationForgotServiceProtocol() = default;

AuthenticationForgotService::AuthenticationForgotService(const NetworkEnvironment &network)
    : d(std::make_shared<const Private>(Private{network}))
{
}

AuthenticationForgotService::~AuthenticationForgotService() = default;

QCoro::Task<AuthenticationForgotUsernameResult> AuthenticationForgotService::continueResetEmail(QString email)
{
    return forgotservice::lookUpStores(d->provider(), ForgotTarget::multistoreInfo(std::move(email)));
}

QCoro::Task<AuthenticationForgotUsernameResult> AuthenticationForgotService::continueResetPhone(QString phone)
{
    return forgotservice::lookUpStores(d->provider(), ForgotTarget::multistoreInfoByPhone(std::move(phone)));
}

QCoro::Task<AuthenticationForgotPasswordResult> AuthenticationForgotService::continueResetUsername(QString username)
{
    // Unlike the e-mail and phone look-ups, this one answers with contacts instead of stores,
    // hence its own coroutine and handler.
    return forgotservice::lookUpUser(d->provider(), ForgotTarget::userInfo(std::move(username)));
}

QCoro::Task<AlertViewModel> AuthenticationForgotService::performForgotUsernameEmail(QString email, StoreId storeId)
{
    // The store id comes from an earlier look-up's list or another caller; it is sent as given,
    // with no check here.
    return forgotservice::perform(d->provider(),
        ForgotTarget::forgotLoginMultistoreUsername(std::move(email), storeId.value()), successEmailOperation());
}

QCoro::Task<AlertViewModel> AuthenticationForgotService::performForgotUsernamePhone(QString phone, StoreId storeId)
{
    return forgotservice::perform(d->provider(),
        ForgotTarget::forgotLoginMultistoreUsernameByPhone(std::move(phone), storeId.value()), successPhoneOperation());
}

QCoro::Task<AlertViewModel> AuthenticationForgotService::performForgotPasswordByEmail(QString username)
{
    return forgotservice::perform(d->provider(), ForgotTarget::forgotLoginPasswordDetailsByEmail(std::move(username)),
        successPasswordByEmailOperation());
}

QCoro::Task<AlertViewModel> AuthenticationForgotService::performForgotPasswordByPhone(QString username)
{
    return forgotservice::perform(d->provider(), ForgotTarget::forgotLoginPasswordDetailsByPhone(std::move(username)),
        successPasswordByPhoneOperation());
}

// This notice and the three below end the flow when shown, and their conditional wording does not
// confirm that an account exists.
AlertViewModel AuthenticationForgotService::successEmailOperation() const
{
    return forgotSuccessNotice(
        "If your email matches an active username, you will be sent an email with your username details.");
}

AlertViewModel AuthenticationForgotService::successPhoneOperation() const
{
    return forgotSuccessNotice("If your mobile number matches an active username, you will be sent a message with "
                               "your username details.");
}

// Static, because the password look-up's handler is a free function that needs this notice without
// having a service object.
AlertViewModel AuthenticationForgotService::successPasswordByEmailOperation()
{
    return forgotSuccessNotice(
        "If your email matches an active username, you will be sent an email with a link to reset your password.");
}

AlertViewModel AuthenticationForgotService::successPasswordByPhoneOperation()
{
    return forgotSuccessNotice("If your phone number matches an active username, you will be sent an SMS with a "
                               "link to reset your password.");
}

} // namespace kv
