#pragma once

#include "dto/util/clientitem.h"
#include "uicomponents/lists/chooseritem.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class ScreenContainer;
struct Alert;

/** The two recovery actions. */
enum class ResetAction : int { forgotUsername = 0, forgotPassword = 1 };

/** The action of a raw value; none outside 0 and 1. */
[[nodiscard]] std::optional<ResetAction> resetActionFromRawValue(int rawValue);
[[nodiscard]] QString resetActionTitle(ResetAction action);
[[nodiscard]] QString resetActionPlaceholder(ResetAction action);
[[nodiscard]] QString resetActionHintMessage(ResetAction action);

/** Which contact led to the multiple-accounts chooser, with the text typed. */
struct AuthForgotUsernameMultiAccountsType {
    enum class Kind { email, phone };
    Kind kind = Kind::email;
    QString contact;

    [[nodiscard]] static AuthForgotUsernameMultiAccountsType email(QString address)
    {
        return {Kind::email, std::move(address)};
    }
    [[nodiscard]] static AuthForgotUsernameMultiAccountsType phone(QString number)
    {
        return {Kind::phone, std::move(number)};
    }
    bool operator==(const AuthForgotUsernameMultiAccountsType &) const = default;
};

/**
 * What the forgot-password look-up leads to: a choice between both contacts, a link sent at once to the
 * only contact on file, or nothing more to do.
 */
struct RetrievalDataType {
    enum class Kind { emailAndPhone, emailOnly, phoneOnly, none };
    Kind kind = Kind::none;
    QString emailText;
    QString phoneText;
    QString usernameText;

    [[nodiscard]] static RetrievalDataType emailAndPhone(QString email, QString phone, QString username)
    {
        return {Kind::emailAndPhone, std::move(email), std::move(phone), std::move(username)};
    }
    [[nodiscard]] static RetrievalDataType emailOnly() { return {Kind::emailOnly, {}, {}, {}}; }
    [[nodiscard]] static RetrievalDataType phoneOnly() { return {Kind::phoneOnly, {}, {}, {}}; }
    [[nodiscard]] static RetrievalDataType none() { return {}; }

    [[nodiscard]] std::optional<QString> email() const { return payload(emailText); }
    [[nodiscard]] std::optional<QString> phone() const { return payload(phoneText); }
    [[nodiscard]] std::optional<QString> username() const { return payload(usernameText); }
    bool operator==(const RetrievalDataType &) const = default;

private:
    [[nodiscard]] std::optional<QString> payload(const QString &text) const
    {
        return kind == Kind::emailAndPhone ? std::optional(text) : std::nullopt;
    }
};

/** How the recovery screens move forward or close their flow. */
class AuthenticationCoordinatorProtocol {
public:
    virtual ~AuthenticationCoordinatorProtocol();

    [[nodiscard]] virtual std::shared_ptr<ScreenContainer> showForgotUsernameFlow() = 0;
    virtual void showForgotUsernameEmailView() = 0;
    virtual void showForgotUsernamePhoneView() = 0;
    virtual void showForgotUsernameMultiAccountsView(
        AuthForgotUsernameMultiAccountsType type, std::vector<ClientItem> accounts)
        = 0;
    virtual void showForgotPasswordRetrievalView(RetrievalDataType data) = 0;
    [[nodiscard]] virtual std::shared_ptr<ScreenContainer> showQuestionsAboutLoggingView() = 0;
    virtual void dismissModal() = 0;
    /** The app's alert routine. */
    virtual void showAlert(Alert alert) = 0;
    /** Takes the top screen off the flow's stack. */
    virtual void back() = 0;
};

/** A store as an entry of the kit's chooser: its id and its name. */
[[nodiscard]] ChooserItem toChooserItem(const ClientItem &client);

/** The whole text is an e-mail address of the recovery forms' pattern (ASCII letters only). */
[[nodiscard]] bool isForgotFlowEmail(const QString &text);

} // namespace kv
