#pragma once

#include "dto/util/clientitem.h"
#include "uicomponents/alerts/alertviewmodel.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kv {

struct NetworkEnvironment;

/** The stores in which an account matches an e-mail address or a phone number; may be empty. */
struct ForgotMultistore {
    std::vector<ClientItem> clients;
};

/** The contacts on file for a user name; at least one is present. */
struct ForgotUserInfo {
    std::optional<QString> email;
    std::optional<QString> phone;
};

/** A store look-up's answer: a message to show instead of going on, or the stores found. */
using AuthenticationForgotUsernameResult = std::variant<AlertViewModel, ForgotMultistore>;
/** A user look-up's answer: a message to show instead of going on, or the contacts on file. */
using AuthenticationForgotPasswordResult = std::variant<AlertViewModel, ForgotUserInfo>;

/**
 * The only road of the recovery flows to the server. The user is signed out while they run, so no
 * request carries a session token. Look-ups answer data or a ready-made alert; the sends answer the alert
 * to show. Transport failures are thrown as they are; a server refusal is an alert, never a throw.
 */
class AuthenticationForgotServiceProtocol {
public:
    virtual ~AuthenticationForgotServiceProtocol();

    [[nodiscard]] virtual QCoro::Task<AuthenticationForgotUsernameResult> continueResetEmail(QString email) = 0;
    [[nodiscard]] virtual QCoro::Task<AuthenticationForgotUsernameResult> continueResetPhone(QString phone) = 0;
    [[nodiscard]] virtual QCoro::Task<AuthenticationForgotPasswordResult> continueResetUsername(QString username) = 0;
    [[nodiscard]] virtual QCoro::Task<AlertViewModel> performForgotUsernameEmail(QString email, StoreId storeId) = 0;
    [[nodiscard]] virtual QCoro::Task<AlertViewModel> performForgotUsernamePhone(QString phone, StoreId storeId) = 0;
    [[nodiscard]] virtual QCoro::Task<AlertViewModel> performForgotPasswordByEmail(QString username) = 0;
    [[nodiscard]] virtual QCoro::Task<AlertViewModel> performForgotPasswordByPhone(QString username) = 0;
    [[nodiscard]] virtual AlertViewModel successEmailOperation() const = 0;
    [[nodiscard]] virtual AlertViewModel successPhoneOperation() const = 0;
};

/** The recovery service over the request layer; holds nothing between calls. */
class AuthenticationForgotService final : public AuthenticationForgotServiceProtocol {
public:
    explicit AuthenticationForgotService(const NetworkEnvironment &network);
    ~AuthenticationForgotService() override;

    [[nodiscard]] QCoro::Task<AuthenticationForgotUsernameResult> continueResetEmail(QString email) override;
    [[nodiscard]] QCoro::Task<AuthenticationForgotUsernameResult> continueResetPhone(QString phone) override;
    [[nodiscard]] QCoro::Task<AuthenticationForgotPasswordResult> continueResetUsername(QString username) override;
    [[nodiscard]] QCoro::Task<AlertViewModel> performForgotUsernameEmail(QString email, StoreId storeId) override;
    [[nodiscard]] QCoro::Task<AlertViewModel> performForgotUsernamePhone(QString phone, StoreId storeId) override;
    [[nodiscard]] QCoro::Task<AlertViewModel> performForgotPasswordByEmail(QString username) override;
    [[nodiscard]] QCoro::Task<AlertViewModel> performForgotPasswordByPhone(QString username) override;
    [[nodiscard]] AlertViewModel successEmailOperation() const override;
    [[nodiscard]] AlertViewModel successPhoneOperation() const override;
    [[nodiscard]] static AlertViewModel successPasswordByEmailOperation();
    [[nodiscard]] static AlertViewModel successPasswordByPhoneOperation();

private:
    struct Private;
    std::shared_ptr<const Private> d;
};

} // namespace kv
